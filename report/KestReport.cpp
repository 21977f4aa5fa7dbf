/*
 * Produces an HTML report by replacing macro names in a template with texts from the document, the
 * report settings and the result curves. GenerateReportAt first runs the nitrous comparison, saves
 * the chart pictures and copies the logo, because the macros read what these steps leave behind.
 * It then sends the template through ProcessFile twice, by way of an intermediate file.
 * ResolveMacro finds a name in a table that is built once and shared, and whose entries receive
 * the report they work for. PrintReport and PreviewReport pass the finished file to a hand-off
 * shared by the whole process and refuse until a generation has succeeded.
 */
#include "report/KestReport.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>

#include "base/Assert.h"
#include "base/ErrCode.h"
#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "base/Util.h"
#include "report/ReportSpecs.h"
#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"
#include "sim/PartTypeSpec.h"
#include "sim/SimSpec.h"

namespace kst {
namespace fs = std::filesystem;

namespace {

// Shown where a record is missing or holds no value. "NA" below means something else: the chosen
// exhaust style or forced-induction kind does not have such a value.
constexpr const char* kNoValue = "***";
constexpr const char* kNotApplicable = "NA";

// Returns a reference to the static pointer, so the same function serves to read and to set it. It
// stays null until SetHandOff is called, and printing and previewing then count as failed.
CReportHandOff*& HandOff() {
    static CReportHandOff* pHandOff = nullptr;
    return pHandOff;
}

// Fuel types of the baseline run: a methanol and nitrous mix compares with
// methanol, every other fuel with gasoline.
constexpr int kGasoline = 1;
constexpr int kMethanol = 10;
// Both ends of the range belong to it: fuels 12 and 17 compare with methanol, 11 and 18 with
// gasoline.
constexpr int kFirstMethanolNitrous = 12;
constexpr int kLastMethanolNitrous = 17;

// A null record and a record of another type both come back as null, so callers need a single test
// for the two cases.
const CFloatPtSpec* AsFloat(const CSimSpec* pSpec) {
    return dynamic_cast<const CFloatPtSpec*>(pSpec);
}

// The chosen id of a part-type or integer record; 0 without a value.
int IndexOf(const CSimSpec* pSpec) {
    // Zero also comes back for a record of any other type. A caller that must tell "no value" from
    // an id tests HasValue first, as the _IWARTYPE macro does.
    if (pSpec == nullptr || !pSpec->HasValue()) return 0;
    if (const auto* part = dynamic_cast<const CPartTypeSpec*>(pSpec)) return part->GetValue();
    if (const auto* integer = dynamic_cast<const CIntegerSpec*>(pSpec)) return integer->GetValue();
    return 0;
}

// Decides whether an include file is taken as it is or converted from Windows-1252. The lead byte
// gives the number n of bytes that must follow. For example, C3 B6 passes with n = 1, while a lone
// F6, the same letter in Windows-1252, is refused because it lies above F4. Empty and plain ASCII
// text pass.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        if (c < 0x80) n = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2) n = 1;
        else if ((c & 0xF0) == 0xE0) n = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4) n = 3;
        else return false;
        // i + n is the index of the sequence's last byte, so a sequence cut off at the end is
        // refused here, before the loop could read past the text.
        if (n > 0 && i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            // Each following byte must have 10 as its top two bits.
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n + 1;
    }
    return true;
}

// English names, whatever the process locale: the report's own language.
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

// The per-RPM result families, in table order.
enum class ResultMode { Value, Baseline, Gain, Rated };
// The macro name is the stem plus a point number counted from 1. The format is applied to the
// figure after the mode has been worked out, so gains are rounded once, after the subtraction.
struct ResultFamily {
    const char* stem;
    int nKind;  // result curve
    const char* format;
    ResultMode mode;
};
// Table entries keep an index into this array. The Baseline and Gain modes go with kinds 2 and 3
// only, and ResultText relies on that when it chooses between the power and torque baselines.
constexpr ResultFamily kResultFamilies[] = {
    {"_RPM", 1, "%.0f", ResultMode::Value},      {"_HP", 2, "%.0f", ResultMode::Value},
    {"_HPGAS", 2, "%.0f", ResultMode::Baseline}, {"_HPNINC", 2, "%.0f", ResultMode::Gain},
    {"_TORQ", 3, "%.0f", ResultMode::Value},     {"_TQGAS", 3, "%.0f", ResultMode::Baseline},
    {"_TQNINC", 3, "%.0f", ResultMode::Gain},    {"_IMPRES", 4, "%.2f", ResultMode::Value},
    {"_VEFF", 6, "%.1f", ResultMode::Value},     {"_BMEP", 8, "%.1f", ResultMode::Value},
    {"_IHP", 10, "%.0f", ResultMode::Value},     {"_FHP", 11, "%.0f", ResultMode::Value},
    {"_PHP", 12, "%.0f", ResultMode::Value},     {"_MEFF", 13, "%.1f", ResultMode::Value},
    {"_INDFLOW", 14, "%.1f", ResultMode::Value}, {"_RINDFLOW", 14, "%.0f", ResultMode::Rated},
    {"_PFORCE", 15, "%.0f", ResultMode::Value},  {"_PSPEED", 16, "%.0f", ResultMode::Value},
    {"_IMEP", 7, "%.1f", ResultMode::Value},     {"_FMEP", 9, "%.1f", ResultMode::Value},
    {"_PMEP", 17, "%.1f", ResultMode::Value},
};
// Applied by _RINDFLOW to the same curve that _INDFLOW shows as it is: a flow of 500 reads 650.
constexpr float kRatedAirflowFactor = 1.3f;

// Cam member numbers (the cam's declaration order).
namespace CamMember {
// These numbers go to CamRecord as they stand, so they must follow any change in the cam's order
// of members.
constexpr int kLobeCenter = 5, kOverlap = 6, kIntakeAdvance = 7, kExhaustAdvance = 8;
constexpr int kIntakeLift = 9, kExhaustLift = 10, kIntakeDuration = 12, kExhaustDuration = 13;
constexpr int kTimingMethodA = 14, kIvoA = 15, kIntakeCenterline = 19, kExhaustCenterline = 20;
constexpr int kActualIvo = 21, kActualIntakeCenterline = 25, kActualExhaustCenterline = 26;
// The events IVO, IVC, EVO and EVC must be neighbours in each set, since EventText adds 0 to 3 to
// the first: 15 to 18, 21 to 24 and 28 to 31.
constexpr int kIvoB = 28, kRampRate = 32;
constexpr int kCamshaftType = 3, kLifterType = 4;
}  // namespace CamMember

}  // namespace

// The expansion gets the report as an argument instead of capturing one, which lets a single
// static table serve every report object.
struct CKestReport::Entry {
    std::string name;
    std::function<std::string(const CKestReport&)> expand;
    bool raw = false;  // an include file: report HTML, not escaped
};

CKestReport::CKestReport(CReportSource* pDocument, CReportSpecs* pSettings)
    : m_pDoc(pDocument), m_pSettings(pSettings) {
    // Both pointers are used later without another null check, and both objects must outlive the
    // report.
    KST_ASSERT(pDocument != nullptr && pSettings != nullptr);
}

// Returns the former hand-off so that a caller can put it back. Nothing here deletes either one,
// so the caller must keep the object alive while it is installed.
CReportHandOff* CKestReport::SetHandOff(CReportHandOff* pHandOff) {
    CReportHandOff* previous = HandOff();
    HandOff() = pHandOff;
    return previous;
}

// Makes a text fit for the report's HTML and keeps it from being expanded again. The underscore
// matters for the second pass: a note that contains _HP1 becomes &#95;HP1, which no longer matches
// a macro name, while a browser still shows the underscore.
std::string CKestReport::EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            case '_': out += "&#95;"; break;
            case '\r':
                // The CR of a CR LF pair is dropped and the LF writes the break, so a Windows line
                // end gives one <br> and not two. A lone CR gives its own.
                if (i + 1 < text.size() && text[i + 1] == '\n') break;
                out += "<br>";
                break;
            case '\n': out += "<br>"; break;
            default: out += c; break;
        }
    }
    return out;
}

// --- expansion pieces ---------------------------------------------------------------

namespace {
// The shared end of the record, flow and cam lookups. They pass on what they found, null included,
// and the missing case is settled here.
std::string SpecText(const CSimSpec* pSpec, bool bUnit) {
    if (pSpec == nullptr || !pSpec->HasValue()) return kNoValue;
    std::string text;
    if (bUnit) {
        pSpec->GetStringWithUnits(text);
    } else {
        pSpec->GetString(text);
    }
    return text;
}
}  // namespace

std::string CKestReport::RecordText(std::string_view label, bool bUnit) const {
    return SpecText(m_pDoc->FindRecord(label), bUnit);
}

std::string CKestReport::FlowText(std::string_view label, int nPoint, bool bUnit) const {
    return SpecText(m_pDoc->FindFlowRecord(label, nPoint), bUnit);
}

std::string CKestReport::CamText(bool bHighSpeed, int nMember, bool bUnit) const {
    return SpecText(m_pDoc->CamRecord(bHighSpeed, nMember), bUnit);
}

// nForm 1 to 6, nEvent 0 IVO, 1 IVC, 2 EVO, 3 EVC.
std::string CKestReport::EventText(bool bHighSpeed, int nForm, int nEvent) const {
    // Forms 1, 2 and 5 show the recorded events of set A, the actual events and set B with their
    // units. Forms 3, 4 and 6 start from the same three sets but calculate an angle, which the
    // code after the switch does.
    switch (nForm) {
        case 1: return CamText(bHighSpeed, CamMember::kIvoA + nEvent, true);
        case 2: return CamText(bHighSpeed, CamMember::kActualIvo + nEvent, true);
        case 5: return CamText(bHighSpeed, CamMember::kIvoB + nEvent, true);
        default: break;
    }
    const int nFirst =
        nForm == 3 ? CamMember::kIvoA : (nForm == 4 ? CamMember::kActualIvo : CamMember::kIvoB);
    // The calculated forms need the number itself, so a record that is not a floating-point one
    // reads as missing.
    const CFloatPtSpec* pEvent = AsFloat(m_pDoc->CamRecord(bHighSpeed, nFirst + nEvent));
    if (pEvent == nullptr || !pEvent->HasValue()) return kNoValue;
    const float v = pEvent->GetValue();
    if (nForm == 6) {
        // Set B moved by the lobe's advance: openings later, closings earlier.
        const bool bIntake = nEvent < 2;
        // Events 0 and 1 belong to the intake lobe, 2 and 3 to the exhaust lobe, and each lobe has
        // its own advance. Without that advance the moved event cannot be given, so the macro
        // reads "***".
        const CFloatPtSpec* pAdvance = AsFloat(m_pDoc->CamRecord(
            bHighSpeed, bIntake ? CamMember::kIntakeAdvance : CamMember::kExhaustAdvance));
        if (pAdvance == nullptr || !pAdvance->HasValue()) return kNoValue;
        const float a = pAdvance->GetValue();
        const bool bOpening = nEvent % 2 == 0;
        // With an event of 30 and an advance of 4, an opening reads 34.0 and a closing 26.0.
        return StrFormat("%3.1f Deg", bOpening ? v + a : v - a);
    }
    // The events on the 720-degree cycle that starts at TDC of the power stroke.
    static constexpr float kBase[] = {360.0f, 540.0f, 180.0f, 360.0f};
    // Openings are counted back from their dead centre and closings forward. IVO 20 gives 360 - 20
    // = 340, IVC 60 gives 540 + 60 = 600, EVO 60 gives 180 - 60 = 120 and EVC 20 gives 360 + 20 =
    // 380.
    static constexpr float kSign[] = {-1.0f, 1.0f, -1.0f, 1.0f};
    return StrFormat("%3.1f Deg", NormalizeCrankAngle(kBase[nEvent] + kSign[nEvent] * v));
}

std::string CKestReport::ResultText(int nFamily, int nPoint) const {
    // A point the run did not compute has no figures: its curves hold
    // zeros, which a reader would take for a measured 0 hp.
    if (nPoint >= m_pDoc->ResultPointCount()) return {};
    const ResultFamily& family = kResultFamilies[nFamily];
    const float* pCurve = m_pDoc->ResultCurve(family.nKind);
    // A curve that the document does not have reads as zero, unlike a point outside the run, which
    // gives an empty text above.
    const float value = pCurve != nullptr ? pCurve[nPoint] : 0.0f;
    // Any kind other than 2 gets the torque figures, which is right as long as the Baseline and
    // Gain families use kinds 2 and 3 alone.
    const auto& base = family.nKind == 2 ? baseline.power : baseline.torque;
    float shown = value;
    switch (family.mode) {
        case ResultMode::Value: break;
        // Without a baseline run, the comparison shows the run's own figure and the gain is 0.
        // With 400 hp against a baseline of 300, _HPGAS reads 300 and _HPNINC 100; without nitrous
        // they read 400 and 0.
        case ResultMode::Baseline: shown = nitrousBaseline ? base[nPoint] : value; break;
        case ResultMode::Gain: shown = nitrousBaseline ? value - base[nPoint] : 0.0f; break;
        case ResultMode::Rated: shown = kRatedAirflowFactor * value; break;
    }
    return StrFormat(family.format, shown);
}

std::string CKestReport::IncludeText(bool bIncluded, const std::string& name, int nOpenError,
                                     int nCloseError) const {
    // An include that is switched off gives an empty text without looking for the file. One that
    // cannot be opened shows an error and also gives an empty text, so the report still goes on.
    if (!bIncluded) return {};
    const std::optional<fs::path> path = CReportSpecs::FindReportFile(name);
    std::ifstream in;
    if (path) in.open(*path, std::ios::binary);
    // Covers a file that was not found as well as one that would not open, since the stream is
    // never opened without a path.
    if (!in.is_open()) {
        ShowErrorMessage(ErrorMsg::FromNumber(nOpenError));
        return {};
    }
    std::string content;
    content.reserve(100 * 1024);
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        ShowErrorMessage(ErrorMsg::FromNumber(nCloseError));
        return {};
    }
    // An include written with a Windows editor is Windows-1252; the report is UTF-8.
    if (!IsValidUtf8(content)) content = Cp1252ToUtf8(content);
    return content;
}

std::string CKestReport::DateTimeText(bool bTime) const {
    // A set m_when fixes the moment for both the date and the time. Otherwise the clock is read
    // anew at each expansion.
    const std::time_t when = m_when ? *m_when : std::time(nullptr);
    std::tm t{};
    localtime_r(&when, &t);
    if (bTime) {
        // The remainder is 0 at midnight and at noon, which a 12-hour clock writes as 12: hour 0
        // gives 12 AM, hour 12 gives 12 PM and hour 13 gives 01 PM.
        const int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
        return StrFormat("%02d:%02d %s", hour, t.tm_min, t.tm_hour < 12 ? "AM" : "PM");
    }
    // tm_wday and tm_mon count from 0, as the name arrays do, and tm_year counts from 1900. The
    // remainders keep the indices inside the arrays.
    return StrFormat("%s, %s %02d, %d", kDayNames[t.tm_wday % 7], kMonthNames[t.tm_mon % 12],
                     t.tm_mday, t.tm_year + 1900);
}

int CKestReport::ForcedKind() const { return m_pDoc->ForcedInductionKind(); }

// Gives 0 when no style is chosen. No list of excluded styles below contains 0, so the exhaust
// macros then show their records.
int CKestReport::ExhaustStyle() const { return IndexOf(m_pDoc->FindRecord("Exhaust Style")); }

// --- the table ------------------------------------------------------------------------

const std::vector<CKestReport::Entry>& CKestReport::Table() {
    // Built on the first call and kept until the program ends. The entries must therefore hold
    // nothing that belongs to one report, and they read document and settings anew at each
    // expansion.
    static const std::vector<Entry> table = [] {
        std::vector<Entry> t;
        t.reserve(kMacroCount);
        using Fn = std::function<std::string(const CKestReport&)>;
        const auto add = [&t](std::string name, Fn fn, bool raw = false) {
            t.push_back(Entry{std::move(name), std::move(fn), raw});
        };
        const auto value = [&add](const char* name, const char* label) {
            // The lambda keeps just the pointer to the label. That works because the labels are
            // string literals, which live as long as the program; a temporary string's text would
            // be gone by the time of expansion.
            add(name, [label](const CKestReport& r) { return r.RecordText(label, false); });
        };
        const auto valueUnit = [&add](const char* name, const char* label) {
            add(name, [label](const CKestReport& r) { return r.RecordText(label, true); });
        };
        const auto fixed = [&add](const char* name, const char* text) {
            add(name, [text](const CKestReport&) { return std::string(text); });
        };
        using Member = std::string CReportSpecs::*;
        // Keeps a pointer to member and not the text, so a setting changed after the table was
        // built shows in the next report.
        const auto setting = [&add](const char* name, Member member) {
            add(name, [member](const CKestReport& r) { return (*r.m_pSettings).*member; });
        };

        // Report identity and included files.
        add("_VERSION", [](const CKestReport&) { return std::string(kProgramVersion); });
        add("_DATE", [](const CKestReport& r) { return r.DateTimeText(false); });
        add("_TIME", [](const CKestReport& r) { return r.DateTimeText(true); });
        setting("_TESTENGINE", &CReportSpecs::m_strTestEngine);
        setting("_COMPANYNAME", &CReportSpecs::m_strCompanyName);
        setting("_ADDRESSLINE1", &CReportSpecs::m_strAddressLine1);
        setting("_ADDRESSLINE2", &CReportSpecs::m_strAddressLine2);
        setting("_PHONEFAX", &CReportSpecs::m_strPhoneFax);
        setting("_EMAILWEB", &CReportSpecs::m_strEmailWeb);
        setting("_TESTEDBY", &CReportSpecs::m_strTestedBy);
        setting("_DESIGNBY", &CReportSpecs::m_strDesignBy);
        add("_LOGOFILE", [](const CKestReport& r) { return r.m_pSettings->LogoMacroText(); });
        for (int n = 0; n < CReportSpecs::kChartPictures; ++n) {
            add(CReportSpecs::kChartMacroNames[n], [n](const CKestReport& r) {
                // A picture the charts could not make is left out of the report.
                std::error_code ec;
                // The file is looked for at expansion time, so the charts must have been saved
                // before the first pass. With m_bPictures off, the names expand to nothing even if
                // picture files exist.
                return r.m_bPictures && fs::exists(CReportSpecs::ChartPicturePath(n), ec)
                           ? std::string(CReportSpecs::kChartPictureNames[n])
                           : std::string();
            });
        }
        // The true at the end marks the text as HTML, which goes in without escaping. Macro names
        // inside it therefore survive the first pass and are expanded in the second.
        add(
            "_INCLUDEATBOTTOM",
            [](const CKestReport& r) {
                const CReportSpecs& s = *r.m_pSettings;
                return r.IncludeText(s.m_bIncludePageBottom, s.m_strPageBottomFile, 135, 136);
            },
            true);
        add(
            "_TABLEOFCONTENTS",
            [](const CKestReport& r) {
                const CReportSpecs& s = *r.m_pSettings;
                return r.IncludeText(s.m_bIncludeToc, s.m_strTocFile, 142, 143);
            },
            true);
        add(
            "_GLOSSARY",
            [](const CKestReport& r) {
                const CReportSpecs& s = *r.m_pSettings;
                return r.IncludeText(
                    s.m_bIncludeGlossary,
                    s.m_bFullGlossary ? s.m_strFullGlossaryFile : s.m_strMiniGlossaryFile, 140,
                    141);
            },
            true);

        // Simulation settings and short block.
        add("_SSTYPE", [](const CKestReport& r) -> std::string {
            // Any number other than 2 and 3 reads "Wave Action", so a new model needs its own case
            // here.
            switch (r.m_pDoc->SimulationModel()) {
                case 2: return "Filling/Emptying";
                case 3: return "HybridSim";
                default: return "Wave Action";  // 1, 4 and the older 5
            }
        });
        value("_SSWCYCLE", "Number of Simulation Cycles at each RPM");
        value("_SSWMODE", "Simulation Accuracy Mode");
        value("_SSSTEP", "Simulation RPM step size increment");
        value("_SSSTART", "Simulation Starting RPM");
        value("_SSFINISH", "Simulation Finish RPM");
        value("_SBTYPE", "Short Block Type");
        valueUnit("_SBBORE", "Bore");
        valueUnit("_SBSTROKE", "Stroke");
        value("_SBNUMCYL", "Number of Cylinders");
        valueUnit("_SBCYLVOL", "Cylinder Volume");
        valueUnit("_SBTOTVOL", "Total Block Volume");
        valueUnit("_SBRODLEN", "Rod Length");
        value("_SBRODRAT", "Rod Ratio");
        valueUnit("_SBPINOFF", "Wrist Pin Offset");

        // Cylinder head and flow-bench data.
        value("_CHTYPE", "Cylinder Head Type");
        value("_CHNUMIV", "Number of Intake Valves per Cylinder");
        value("_CHNUMEV", "Number of Exhaust Valves per Cylinder");
        valueUnit("_CHIVDIA", "Intake Valve Diameter");
        valueUnit("_CHEVDIA", "Exhaust Valve Diameter");
        value("_CHFTYPE", "Cylinder Head Type");
        value("_CHFFILENAME", "Airflow File");
        fixed("_CHFIPFNAME", kNoValue);
        fixed("_CHFEPFNAME", kNoValue);
        const auto flow = [&add](const char* name, const char* label, bool bUnit) {
            // These test conditions are read at flow point 0, whatever number of points the flow
            // data has.
            add(name, [=](const CKestReport& r) { return r.FlowText(label, 0, bUnit); });
        };
        flow("_CHFIVTDIA", "Intake Valve Test Diameter", true);
        flow("_CHFIVTP", "Intake Test Pressure Drop", true);
        flow("_CHFIVTNUM", "Number of Intake Valves Per Port", false);
        flow("_CHFEVTDIA", "Exhaust Valve Test Diameter", true);
        flow("_CHFEVTP", "Exhaust Test Pressure Drop", true);
        flow("_CHFEVTNUM", "Number of Exhaust Valves Per Port", false);
        const std::pair<const char*, const char*> kPoints[] = {
            {"_CHFIVFLOW", "Intake Valve Airflow"},
            {"_CHFIVLIFT", "Intake Valve Lift"},
            {"_CHFEVFLOW", "Exhaust Valve Airflow"},
            {"_CHFEVLIFT", "Exhaust Valve Lift"},
        };
        for (const auto& [stem, label] : kPoints) {
            for (int i = 0; i < 10; ++i) {
                // Names count from 1 and points from 0: _CHFIVFLOW1 is point 0 and _CHFIVFLOW10 is
                // point 9. The capture is spelled label = label because a structured binding
                // cannot be captured by plain name before C++20.
                add(StrFormat("%s%d", stem, i + 1), [label = label, i](const CKestReport& r) {
                    return r.FlowText(label, i, false);
                });
            }
        }
        add("_CHFNOTES1", [](const CKestReport& r) { return r.m_pDoc->FlowNotes(0); });
        add("_CHFNOTES2", [](const CKestReport& r) { return r.m_pDoc->FlowNotes(1); });

        // Compression ratio: the calculator's values only once its volumes were entered.
        value("_CRVALUE", "Compression Ratio");
        // nMethod 0 any method, else only that one.
        const auto volume = [&add](const char* name, const char* label, int nMethod) {
            // A volume that belongs to the other method reads "***" even if its record still holds
            // a number, so the report does not mix the inputs of two methods.
            add(name, [=](const CKestReport& r) -> std::string {
                if (!r.m_pDoc->HasCompressionData()) return kNoValue;
                if (nMethod != 0 && r.m_pDoc->CompressionRatioMethod() != nMethod) return kNoValue;
                return r.RecordText(label, true);
            });
        };
        // Method 2 is named here and all others count as measured, in step with the 2 and 1 passed
        // to the volume entries below.
        add("_CRTYPE", [](const CKestReport& r) -> std::string {
            if (!r.m_pDoc->HasCompressionData()) return kNoValue;
            return r.m_pDoc->CompressionRatioMethod() == 2 ? "Known Volumes" : "Measured Volumes";
        });
        volume("_CRCHVOL", "Cylinder Head Chamber Volume", 0);
        volume("_CRHGVOL", "Head Gasket Volume", 0);
        volume("_CRKDMVOL", "Piston Dome Volume", 2);
        volume("_CRKRLVOL", "Piston Valve Reliefs Volume", 2);
        volume("_CRKDECK", "Piston To Deck Distance At TDC", 2);
        volume("_CRDECKVOL", "Deck Volume", 0);
        volume("_CRBDIST", "Piston Down Bore Distance from TDC", 1);
        volume("_CRBMVOL", "Piston to Deck Measured Volume", 1);

        // Induction, forced induction and fuel.
        value("_IFEMANTYPE", "Manifold Type");
        valueUnit("_IFLOW", "Induction Flow");
        valueUnit("_IPRES", "Pressure Drop");
        valueUnit("_IIRTBDIA", "Throttle Bore Diameter");
        value("_IIRTSTYLE", "Throttle Style");
        // The coefficient is worked out at each expansion and not read from a record, so it has no
        // "***" case.
        add("_IFCOEF", [](const CKestReport& r) {
            return StrFormat("%1.5f", r.m_pDoc->RecomputedInductionFlowCoefficient());
        });
        value("_IPCARBN", "Number of Carburetors");
        fixed("_IPCARBF", kNoValue);
        valueUnit("_IWARL", "Intake Runner Length");
        valueUnit("_IWABRA", "Intake Runner Beginning Area");
        valueUnit("_IWAPTA", "Intake Runner Taper Angle");
        add("_IWARTYPE", [](const CKestReport& r) -> std::string {
            // The value is tested first because IndexOf gives 0 for a missing one, which would
            // otherwise read as "Plenum". One cylinder per carburetor means "IR".
            const CSimSpec* pSpec = r.m_pDoc->FindRecord("Cylinders per Carburetor");
            if (pSpec == nullptr || !pSpec->HasValue()) return kNoValue;
            return IndexOf(pSpec) == 1 ? "IR" : "Plenum";
        });
        valueUnit("_IWAMPA", "Intake Runner Minimum Port Area");
        value("_IFORCED", "Forced Induction Type");
        // Values that only some forced-induction kinds have; "NA" for the others.
        const auto forced = [&add](const char* name, const char* label, bool bUnit,
                                   std::function<bool(int)> applies) {
            // The kind is tested before the record, so a number left over from another kind does
            // not appear and "NA" wins over "***".
            add(name, [=](const CKestReport& r) -> std::string {
                if (!applies(r.ForcedKind())) return kNotApplicable;
                return r.RecordText(label, bUnit);
            });
        };
        forced("_INUMTURBO", "Number of Turbos", false, [](int k) { return k == 1; });
        forced("_ITURBSIZE", "Blower Turbine Diameter", true, [](int k) { return k == 1; });
        forced("_IARRATIO", "Blower Turbine A/R Ratio", true, [](int k) { return k == 1; });
        forced("_IIRATIO", "Blower Internal Gear Ratio", true, [](int k) { return k == 2; });
        // Covers each kind except 0 and 1, so kind 2 shows a belt ratio as well as the internal
        // ratio above.
        forced("_IBELTR", "Blower Belt Gear Ratio", true, [](int k) { return k != 0 && k != 1; });
        forced("_IBOOST", "Blower Boost Level Limit", true, [](int k) { return k != 0; });
        const auto intercooler = [&add](const char* name, const char* label) {
            // An efficiency of exactly 0 means that there is no intercooler. The pressure drop
            // then reads "None" too, whatever its own record holds.
            add(name, [=](const CKestReport& r) -> std::string {
                const CFloatPtSpec* pEff = AsFloat(r.m_pDoc->FindRecord("Intercooler Efficiency"));
                if (pEff == nullptr || !pEff->HasValue()) return kNoValue;
                if (pEff->GetValue() == 0.0f) return "None";
                return r.RecordText(label, true);
            });
        };
        intercooler("_IINTRCOOL", "Intercooler Efficiency");
        intercooler("_IICPD", "Intercooler Pressure Drop");
        value("_FTYPE", "Fuel Type");
        valueUnit("_FNITROUSHP", "Nitrous Flow Rate");
        valueUnit("_FWARATIO", "Air Fuel Ratio");

        // Exhaust: style 1 has no megaphone, 2 (pipe to megaphone) no header
        // exit or collector, 3 (collector to megaphone) no collector exit.
        value("_EMODEL", "Exhaust System");
        value("_ESTYLE", "Exhaust Style");
        valueUnit("_EMINAREA", "Exhaust Minimum Port Area");
        value("_EPPCYL", "Header Piper per Cylinder");
        valueUnit("_EHLEN", "Header Pipe Length");
        valueUnit("_EHINDIA", "Header Pipe Inlet Diameter");
        const auto styled = [&add](const char* name, const char* label, std::vector<int> na) {
            // The list of excluded styles is copied into the lambda, since the parameter is gone
            // once the entry has been added.
            add(name, [=](const CKestReport& r) -> std::string {
                const int style = r.ExhaustStyle();
                for (int s : na) {
                    if (s == style) return kNotApplicable;
                }
                return r.RecordText(label, true);
            });
        };
        styled("_EHEXDIA", "Header Pipe Exit Diameter", {2});
        styled("_EHTANG", "Header Pipe Taper Angle", {2});
        styled("_ECLEN", "Collector Length", {2});
        styled("_ECINDIA", "Collector Inlet Diameter", {2});
        styled("_ECEXDIA", "Collector Exit Diameter", {2, 3});
        styled("_ECTANG", "Collector Taper Angle", {2, 3});
        styled("_EMLEN", "Megaphone Length", {1});
        styled("_EMEXDIA", "Megaphone End Diameter", {1});
        styled("_EMTANG", "Megaphone Taper Angle", {1});

        // Camshaft.
        const auto cam = [&add](const char* name, bool bHigh, int nMember, bool bUnit) {
            add(name, [=](const CKestReport& r) { return r.CamText(bHigh, nMember, bUnit); });
        };
        const auto profile = [&add](const char* name, bool bHigh, bool bIntake) {
            add(name, [=](const CKestReport& r) -> std::string {
                return r.m_pDoc->CamHasProfile(bHigh, bIntake) ? "Profile" : "10-Point";
            });
        };
        // The camshaft and lifter types are read from the low-speed cam alone and have no
        // high-speed macro.
        cam("_CMNAME", false, CamMember::kCamshaftType, false);
        cam("_CMLTYPE", false, CamMember::kLifterType, false);
        add("_CMVT", [](const CKestReport& r) -> std::string {
            return r.m_pDoc->VariableValveTiming() ? "On" : "Off";
        });
        valueUnit("_CMHSRPM", "High Speed Activation RPM");
        // The high-speed names keep their historical spellings.
        struct CamNames {
            // The two lists below fill these members by position. Names swapped there would still
            // compile and put a value under the wrong macro.
            const char *intakeLift, *intakeDuration, *intakeCenterline, *actualIntakeCenterline,
                *intakeAdvance, *intakeProfile, *intakeRamp, *exhaustLift, *exhaustDuration,
                *exhaustCenterline, *actualExhaustCenterline, *exhaustAdvance, *exhaustProfile,
                *exhaustRamp;
        };
        const CamNames kLowSpeed = {"_CMILIFTLS", "_CMIDURLS", "_CMICTLLS", "_CMITCTLLS",
                                    "_CMIARLS",   "_CMIWALS",  "_CMILALS",  "_CMELIFTLS",
                                    "_CMEDURLS",  "_CMECTLS",  "_CMETCLLS", "_CMEARLS",
                                    "_CMEWALS",   "_CMELALS"};
        const CamNames kHighSpeed = {"_CMILIFTHS", "_CMIDURHS", "_CMICTLHS",  "_CMTICTLHS",
                                     "_CMIARHS",   "_CMIWAHS",  "_CMILAHS",   "_CMELIFTHS",
                                     "_CMEDURHS",  "_CMECTLHS", "_CMTECTLHS", "_CMEARHS",
                                     "_CMEWAHS",   "_CMELAHS"};
        // The name lists are local to this function, which is fine because add copies each name
        // into the entry and the lambdas capture numbers and flags alone.
        for (const bool bHigh : {false, true}) {
            const CamNames& n = bHigh ? kHighSpeed : kLowSpeed;
            cam(n.intakeLift, bHigh, CamMember::kIntakeLift, true);
            cam(n.intakeDuration, bHigh, CamMember::kIntakeDuration, true);
            cam(n.intakeCenterline, bHigh, CamMember::kIntakeCenterline, true);
            cam(n.actualIntakeCenterline, bHigh, CamMember::kActualIntakeCenterline, true);
            cam(n.intakeAdvance, bHigh, CamMember::kIntakeAdvance, true);
            profile(n.intakeProfile, bHigh, true);
            cam(n.intakeRamp, bHigh, CamMember::kRampRate, true);
            cam(n.exhaustLift, bHigh, CamMember::kExhaustLift, true);
            cam(n.exhaustDuration, bHigh, CamMember::kExhaustDuration, true);
            cam(n.exhaustCenterline, bHigh, CamMember::kExhaustCenterline, true);
            cam(n.actualExhaustCenterline, bHigh, CamMember::kActualExhaustCenterline, true);
            cam(n.exhaustAdvance, bHigh, CamMember::kExhaustAdvance, true);
            profile(n.exhaustProfile, bHigh, false);
            // The cam has one ramp rate, so this macro reads the same member as the intake ramp.
            cam(n.exhaustRamp, bHigh, CamMember::kRampRate, true);
        }
        cam("_CMCLLS", false, CamMember::kLobeCenter, true);
        cam("_CMOVLLS", false, CamMember::kOverlap, true);
        cam("_CMLCTAHS", true, CamMember::kLobeCenter, true);
        cam("_CMOVLHS", true, CamMember::kOverlap, true);
        cam("_CMMETHLS", false, CamMember::kTimingMethodA, false);
        cam("_CMMETHHS", true, CamMember::kTimingMethodA, false);

        // Valve events, form by form.
        static constexpr const char* kEventStems[] = {"_IVOL", "_IVCL", "_EVOL", "_EVCL",
                                                      "_IVOH", "_IVCH", "_EVOH", "_EVCH"};
        // Adds 48 entries. The first four stems are the low-speed cam and the last four the
        // high-speed one: k = 6 with form 3 makes _EVOH3, which calls EventText(true, 3, 2), the
        // high-speed EVO.
        for (int form = 1; form <= 6; ++form) {
            for (int k = 0; k < 8; ++k) {
                add(StrFormat("%s%d", kEventStems[k], form),
                    [form, k](const CKestReport& r) { return r.EventText(k >= 4, form, k % 4); });
            }
        }
        value("_NOTES", "Notes");

        // The per-RPM results of points 0 to 27.
        for (int f = 0; f < static_cast<int>(std::size(kResultFamilies)); ++f) {
            for (int i = 0; i < kResultPointsInMacros; ++i) {
                // For example, f = 1 and i = 0 make _HP1, the power at the first point.
                add(StrFormat("%s%d", kResultFamilies[f].stem, i + 1),
                    [f, i](const CKestReport& r) { return r.ResultText(f, i); });
            }
        }
        // Any macro added or removed above must be matched in kMacroCount.
        KST_ASSERT(t.size() == static_cast<std::size_t>(kMacroCount));
        return t;
    }();
    return table;
}

// Gives the names in table order, copied once on the first call.
const std::vector<std::string>& CKestReport::MacroNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : Table()) n.push_back(e.name);
        return n;
    }();
    return names;
}

bool CKestReport::ResolveMacro(const std::string& name, std::string& text) {
    // The whole name must match, including case, so _HP1 does not catch _HP10. If a name stood in
    // the table twice, the first entry would win.
    for (const Entry& entry : Table()) {
        if (entry.name != name) continue;
        // Set before the expansion runs, so the text already reads "***" if expand throws.
        text = kNoValue;
        const std::string expansion = entry.expand(*this);
        text = entry.raw ? expansion : EscapeHtml(expansion);
        return true;
    }
    // An unknown name leaves the caller's text as it was.
    return false;
}

// --- the run ----------------------------------------------------------------------------

bool CKestReport::RunBaseline() {
    const CFloatPtSpec* pNitrous = AsFloat(m_pDoc->FindRecord("Nitrous Flow Rate"));
    // Both members are cleared first, so a report without nitrous cannot show the comparison of an
    // earlier one.
    nitrousBaseline = false;
    baseline = ReportBaseline{};
    // No nitrous is a success with nothing to do. The negated comparison also sends a flow that is
    // not a number down this path.
    if (pNitrous == nullptr || !pNitrous->HasValue() || !(pNitrous->GetValue() > 0.0f)) return true;
    const int nFuel = IndexOf(m_pDoc->FindRecord("Fuel Type"));
    const bool bMethanol = nFuel >= kFirstMethanolNitrous && nFuel <= kLastMethanolNitrous;
    // The run fills a local copy, and the members change only after it succeeds. Figures from a
    // run that failed halfway do not reach the macros.
    ReportBaseline run;
    if (!m_pDoc->RunNitrousBaseline(bMethanol ? kMethanol : kGasoline, run)) {
        // The nitrous macros then read as for an engine without nitrous.
        return false;
    }
    baseline = run;
    nitrousBaseline = true;
    return true;
}

void CKestReport::CopyLogoBesideReport(const fs::path& folder) const {
    // A browser that opens the report finds its pictures beside it.
    const std::string name = m_pSettings->LogoMacroText();
    const std::optional<fs::path> source = CReportSpecs::FindReportFile(name);
    if (!source) return;
    const fs::path target = folder / name;
    std::error_code ec;
    // symlink_status looks at the link itself, so even a link that leads nowhere counts as
    // present. Whatever already stands at the target is kept, including an older logo of the same
    // name.
    if (fs::exists(fs::symlink_status(target, ec))) return;
    try {
        WriteFileAtomically(target, ReadFileBytes(*source));
    } catch (const CFileException&) {
        // The report reads without its logo; nothing else depends on it.
    }
}

void CKestReport::SetUpSettings() {
    // GenerateReport and GenerateReportAt both call this, as the second can also be used alone.
    // Settings already set up are left as they are.
    if (m_pSettings->isSetUp) return;
    const std::string title = m_pDoc->ReportTitle();
    int nCode = 0;
    if (!m_pSettings->Recall(title, &nCode)) {
        // A recall that fails with code 0 falls back to the defaults silently; any other code is
        // shown first, and the defaults are used just the same.
        if (nCode != 0) ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        m_pSettings->SetDefaults(title);
    }
}

bool CKestReport::GenerateReport() {
    SetUpSettings();
    // The name comes from the settings, so they must be set up before this test. It runs before a
    // path is made from the name, which keeps the report inside its folder.
    if (!CReportSpecs::IsPlainFileName(m_pSettings->m_strOutputFile)) {
        m_bGenerated = false;
        ShowErrorMessage(126);
        return false;
    }
    return GenerateReportAt(m_pSettings->ReportPath(), m_pSettings->IntermediatePath(), true);
}

bool CKestReport::GenerateReportAt(const fs::path& output, const fs::path& intermediate,
                                   bool bPictures) {
    // Cleared first, so each early return below leaves printing and previewing refused, even if an
    // older report still stands at the output.
    m_bGenerated = false;
    m_bPictures = bPictures;
    SetUpSettings();

    // The result is not needed, because a failed comparison does not stop the report. The call
    // must come before the first pass, in which ResultText reads the baseline.
    RunBaseline();

    // The pictures first, so that the report names only pictures of this
    // engine: old ones go before the charts save theirs. Only a picture is
    // removed: a link, a folder or whatever else stands at a picture's name
    // is left alone (and refused when the chart saves).
    std::error_code ec;
    if (bPictures) {
        std::array<fs::path, CReportSpecs::kChartPictures> pictures;
        for (int n = 0; n < CReportSpecs::kChartPictures; ++n) {
            pictures[n] = CReportSpecs::ChartPicturePath(n);
            // symlink_status does not follow links, so a link to a regular file is not taken for
            // one. The error code overloads keep a failed removal from throwing and ending the
            // report.
            if (fs::is_regular_file(fs::symlink_status(pictures[n], ec)))
                fs::remove(pictures[n], ec);
        }
        m_pDoc->SaveChartPictures(pictures);
    }
    CopyLogoBesideReport(output.parent_path());

    // Looked up after the pictures and the logo, so a missing template ends the run with those
    // files already renewed.
    const std::optional<fs::path> input = CReportSpecs::FindReportFile(m_pSettings->m_strInputFile);
    if (!input) {
        ShowErrorMessage(123);
        return false;
    }
    // The first pass puts the include files' text into the intermediate file, which then serves as
    // the input of the second.
    if (!ProcessFile(*input, intermediate)) return false;
    // The second pass expands the names the includes brought in. A pass
    // that fails leaves the report that stood at the output whole.
    if (!ProcessFile(intermediate, output)) return false;
    // The path and the flag change only after both passes, so PrintReport and PreviewReport never
    // get a half-made report.
    m_reportPath = output;
    m_bGenerated = true;
    return true;
}

bool CKestReport::PrintReport() {
    // Refuses without a message, unlike a failed hand-off, which shows error 130.
    if (!m_bGenerated) return false;
    CReportHandOff* pHandOff = HandOff();
    const CReportHandOff::Result result =
        pHandOff ? pHandOff->Print(m_reportPath, CReportSpecs::ResourceFolders())
                 : CReportHandOff::Result::Failed;
    // Anything but Failed counts as done. A missing hand-off was turned into Failed above, so it
    // shows the same error.
    if (result == CReportHandOff::Result::Failed) {
        ShowErrorMessage(130);
        return false;
    }
    return true;
}

bool CKestReport::PreviewReport() {
    if (!m_bGenerated) return false;
    CReportHandOff* pHandOff = HandOff();
    // Opening needs just the report's path, while printing also passes the resource folders.
    const CReportHandOff::Result result =
        pHandOff ? pHandOff->Open(m_reportPath) : CReportHandOff::Result::Failed;
    if (result == CReportHandOff::Result::Failed) {
        ShowErrorMessage(130);
        return false;
    }
    return true;
}

}  // namespace kst
