/*
 * Tests the report from the bottom up: the macro processor on streams and files, the table of
 * macro names, the text of single names, and then whole report runs. A fake engine source supplies
 * records, curves and settings, and each test changes it before it expands a name or makes a
 * report. File tests work in scratch folders and count the messages shown, so a failure must both
 * return false and say why. Report runs go through two passes, and several tests check what the
 * second pass may still change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "base/Assert.h"
#include "base/TextStream.h"
#include "base/tests/SpecialFiles.h"
#include "report/KestReport.h"
#include "report/ReportMacroProcessor.h"
#include "report/tests/ReportTestSupport.h"

namespace kst {
namespace {

namespace fs = std::filesystem;
using test::CFakeReportSource;
using test::CMessageLog;
using test::CScratchFolders;

// A processor that knows three names.
class CSmallProcessor : public CReportMacroProcessor {
protected:
    // The name arrives with its leading underscore. A false return makes the processor write the
    // name out unchanged.
    bool ResolveMacro(const std::string& name, std::string& text) override {
        if (name == "_HP1") text = "412";
        else if (name == "_RPM1") text = "2500";
        else if (name == "_A_B") text = "[ab]";
        else return false;
        return true;
    }
};

// Runs a single pass. A failed pass is noted but does not stop the test, so the caller still
// compares whatever was written.
std::string Process(CReportMacroProcessor& processor, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_TRUE(processor.ProcessStream(in, out));
    return out.str();
}

TEST(ReportMacroProcessor, NamesEndAtTheFirstCharacterOutsideThemAndUnknownNamesPassThrough) {
    const struct {
        const char* input;
        const char* output;
    } cases[] = {
        {"<p>no macros at all: plain text, 100% & more</p>\r\n",
         "<p>no macros at all: plain text, 100% & more</p>\r\n"},
        {"_HP1 hp", "412 hp"},
        {"_HP1a", "412a"},   // a lower-case letter ends the name
        {"_hp1", "_hp1"},    // names are case-sensitive
        {"_HP12", "_HP12"},  // the whole collected name must match
        {"_NOTAMACRO, then", "_NOTAMACRO, then"},
        {"_A_B.", "[ab]."},  // underscores belong to the name
        {"x_HP1", "x412"},
        {"_ lone", "_ lone"},
        {"__HP1", "__HP1"},  // one name "__HP1", unknown
        {"(_RPM1)", "(2500)"},
        {"ends with _RPM1", "ends with 2500"},  // a name at the end is expanded
        {"_", "_"},
        {"Grüße _HP1 ©", "Grüße 412 ©"},  // UTF-8 outside names passes as it is
    };
    // One processor serves all the cases, so a name left over from an input that ends in one would
    // show up in the next result.
    CSmallProcessor processor;
    for (const auto& c : cases) EXPECT_EQ(Process(processor, c.input), c.output) << c.input;
}

// Goes through a missing input, an output in a folder that does not exist, and then a good run, to
// show that the earlier failures do not spoil the processor.
TEST(ReportMacroProcessor, FileErrorsAreShownAndTheBaseResolverIsAnInternalFault) {
    CScratchFolders folders;
    CMessageLog log;
    CSmallProcessor processor;
    EXPECT_FALSE(processor.ProcessFile(folders.root / "missing.html", folders.root / "out.html"));
    EXPECT_EQ(log.Count("Unable to Open the Sollent Input File"), 1);
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the processor opens it.
    std::ofstream(folders.root / "in.html") << "_HP1";
    EXPECT_FALSE(processor.ProcessFile(folders.root / "in.html", folders.root / "no" / "out.html"));
    EXPECT_EQ(log.Count("Unable to Open the Sollent Output File"), 1);
    EXPECT_TRUE(processor.ProcessFile(folders.root / "in.html", folders.root / "out.html"));
    EXPECT_EQ(ReadFileBytes(folders.root / "out.html"), "412");

    // Makes a failed assertion throw, so that the test can catch it. The base class is no fallback
    // that passes names through: a derived class must resolve them.
    ThrowingAsserts asserts;
    CReportMacroProcessor base;
    std::istringstream in("_HP1");
    std::ostringstream out;
    EXPECT_THROW(base.ProcessStream(in, out), AssertionFailureException);
}

TEST(ReportMacroProcessor, WhatStandsAtTheOutputIsReplacedWholeOrLeftAsItWas) {
    const std::string old = "<html>last week's report</html>";
    for (const test::StandingCase& c : test::StandingCases()) {
        SCOPED_TRACE(c.name);
        CScratchFolders folders;
        CMessageLog log;
        const fs::path in = folders.root / "in.html";
        // Far longer than the 4096 given to the full disk below, so the writing fails part way and
        // not at the opening.
        std::ofstream(in, std::ios::binary) << "_HP1 " << std::string(200000, 'x');
        const fs::path out = folders.root / "out.html";
        // A case that cannot be set up here is skipped and does not fail the test.
        if (!test::MakeStanding(c.what, out, old)) continue;
        // Taken once the output is standing, so the later comparison covers that entry as well as
        // leftovers.
        const auto before = test::Entries(folders.root);
        CSmallProcessor processor;
        {
            // A named pipe is refused at once; the run never waits on it.
            std::optional<test::CFullDisk> full;
            // The optional creates the full disk just for the cases that need it, and the inner
            // block ends it before the checks below read the folder.
            if (c.bFullDisk) full.emplace(4096);
            EXPECT_FALSE(processor.ProcessFile(in, out));
        }
        // A full disk shows up when writing; the other cases are refused when the output is
        // opened.
        EXPECT_EQ(log.Count(c.bFullDisk ? "Unable to Write to the Sollent Output File"
                                        : "Unable to Open the Sollent Output File"),
                  1);
        EXPECT_TRUE(test::StillStanding(c.what, out, old));
        EXPECT_EQ(test::Entries(folders.root), before) << "a temporary file was left behind";
        // The changed permissions would outlast the check, so they are lifted before the scratch
        // folders go out of scope.
        if (c.what == test::Standing::ReadOnlyFile) fs::permissions(out, fs::perms::owner_all);
    }
}

// Opening a pipe for reading normally waits for a writer, and none ever comes here. A processor
// that simply opened its input would hang the test.
TEST(ReportMacroProcessor, AnInputThatIsNotARegularFileIsRefusedWithoutWaiting) {
    CScratchFolders folders;
    CMessageLog log;
    const fs::path pipe = folders.root / "in.html";
    // An assertion and not a skip: without the pipe the refusal below would prove something else.
    ASSERT_TRUE(test::MakeStanding(test::Standing::NamedPipe, pipe, ""));
    CSmallProcessor processor;
    EXPECT_FALSE(processor.ProcessFile(pipe, folders.root / "out.html"));
    // The input here is the scratch folder itself, which makes the second of the two counted
    // messages.
    EXPECT_FALSE(processor.ProcessFile(folders.root, folders.root / "out.html"));
    EXPECT_EQ(log.Count("Unable to Open the Sollent Input File"), 2);
    EXPECT_FALSE(fs::exists(folders.root / "out.html"));
}

// Pins the position of names as well as their spelling, so an insertion in the middle of the table
// fails even if all the names are still there.
TEST(KestReportTable, HasTheNamesInTheirOrderWithTheirOddSpellings) {
    const std::vector<std::string>& names = CKestReport::MacroNames();
    ASSERT_EQ(names.size(), 816u);
    // A set drops repeats, so a duplicate shows as a size below 816.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 816u) << "duplicate name";
    for (const std::string& n : names) {
        EXPECT_EQ(n.front(), '_') << n;
        // The processor ends a name at the first character that is not a name character, so a
        // table name holding another one could never be matched whole.
        EXPECT_TRUE(std::all_of(n.begin(), n.end(), IsMacroNameChar)) << n;
    }
    // A missing name gives 816, the table's size, which matches no expected place and so fails
    // without reading past the end.
    const auto at = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    const struct {
        const char* name;
        long index;
    } fixedPlaces[] = {
        {"_VERSION", 0},     {"_GLOSSARY", 18},   {"_SSTYPE", 19},      {"_SBPINOFF", 33},
        {"_CHTYPE", 34},     {"_CHFIVFLOW1", 49}, {"_CHFIVLIFT1", 59},  {"_CHFEVLIFT10", 88},
        {"_CHFNOTES2", 90},  {"_CRVALUE", 91},    {"_IFEMANTYPE", 101}, {"_FWARATIO", 125},
        {"_EMODEL", 126},    {"_EPPCYL", 129},    {"_EMTANG", 140},     {"_CMNAME", 141},
        {"_CMILIFTLS", 145}, {"_CMETCLLS", 155},  {"_CMICTLHS", 161},   {"_CMTICTLHS", 162},
        {"_CMTECTLHS", 169}, {"_CMLCTAHS", 175},  {"_CMMETHHS", 178},   {"_IVOL1", 179},
        {"_EVCH1", 186},     {"_IVOL6", 219},     {"_EVCH6", 226},      {"_NOTES", 227},
        {"_RPM1", 228},      {"_RPM28", 255},     {"_HP1", 256},        {"_HPGAS1", 284},
        {"_RINDFLOW1", 648}, {"_PMEP1", 788},     {"_PMEP28", 815},
    };
    // The result names come in runs of 28 points from place 228. _RINDFLOW1 starts the sixteenth
    // run: 228 + 15 × 28 = 648. Twenty-one runs end the table: 228 + 21 × 28 = 816. The valve
    // events step by 8 for each set, so _IVOL6 is at 179 + 5 × 8 = 219.
    for (const auto& f : fixedPlaces) EXPECT_EQ(at(f.name), f.index) << f.name;
    // The low-speed exhaust centreline keeps its short spelling.
    EXPECT_EQ(at("_CMECTLS"), 154);
}

// An engine with the few records the group rules read.
class KestReportGroups : public ::testing::Test {
protected:
    // Some records are left out on purpose, such as the collector length, so that tests can see
    // how an absent one reads.
    void SetUp() override {
        src.Float("Blower Belt Gear Ratio", kUnitNone, 2.5f);
        src.Float("Blower Boost Level Limit", kUnitPsi, 8.0f);
        src.Integer("Number of Turbos", 2);
        src.Float("Blower Turbine Diameter", kUnitInch, 2.75f);
        src.Float("Blower Internal Gear Ratio", kUnitNone, 3.6f);
        src.Float("Intercooler Pressure Drop", kUnitPsi, 1.5f);
        src.Float("Header Pipe Exit Diameter", kUnitInch, 1.875f);
        src.Float("Collector Exit Diameter", kUnitInch, 3.5f);
        src.Float("Megaphone Length", kUnitInch, 12.0f);
        src.Float("Cylinder Head Chamber Volume", kUnitCubicCm, 64.0f);
        src.Float("Piston Dome Volume", kUnitCubicCm, 5.0f);
        src.Float("Piston Down Bore Distance from TDC", kUnitInch, 0.5f);
        src.Float("Bore", kUnitInch, 4.03f);
        // The last argument makes a record that exists but has no value, which must read the same
        // as an absent one.
        src.Float("Stroke", kUnitInch, 3.48f, false);
        src.Part("Cylinders per Carburetor", 1, "Individual");
        src.settings.SetDefaults("Dyno Test");
    }
    // Builds a new report for each name, so a change a test makes to the source between two calls
    // is seen by the next.
    std::string Expand(const char* name) {
        CKestReport report(&src, &src.settings);
        std::string text;
        EXPECT_TRUE(report.Expand(name, text)) << name;
        return text;
    }
    CFakeReportSource src;
};

// "NA" says that the value does not apply to this kind; "***" says that it applies but the engine
// has no figure. The ratio texts end in two blanks, in the place where other values show a unit.
TEST_F(KestReportGroups, ForcedInductionValuesReadNaForTheKindsWithoutThem) {
    // kind: 0 none, 1 turbocharger, 2 to 4 belt-driven blowers
    const struct {
        const char* name;
        const char* byKind[5];
    } cases[] = {
        {"_INUMTURBO", {"NA", "2", "NA", "NA", "NA"}},
        {"_ITURBSIZE", {"NA", "2.750 in", "NA", "NA", "NA"}},
        {"_IIRATIO", {"NA", "NA", "3.60  ", "NA", "NA"}},
        {"_IBELTR", {"NA", "NA", "2.50  ", "2.50  ", "2.50  "}},
        {"_IBOOST", {"NA", "8.0 psi", "8.0 psi", "8.0 psi", "8.0 psi"}},
        {"_IARRATIO", {"NA", "***", "NA", "NA", "NA"}},  // a turbo without the record
    };
    // The kind is also the column of the table, so kind 1 compares _INUMTURBO with "2".
    for (int kind = 0; kind <= 4; ++kind) {
        src.forcedKind = kind;
        for (const auto& c : cases) EXPECT_EQ(Expand(c.name), c.byKind[kind]) << c.name << kind;
    }
}

TEST_F(KestReportGroups, ExhaustStylesIntercoolerAndCompressionFollowTheirRules) {
    const struct {
        const char* name;
        const char* byStyle[3];  // styles 1, 2, 3
    } exhaust[] = {
        {"_EHEXDIA", {"1.875 in", "NA", "1.875 in"}},
        {"_ECEXDIA", {"3.500 in", "NA", "NA"}},
        {"_EMLEN", {"NA", "12.000 in", "12.000 in"}},
        {"_ECLEN", {"***", "NA", "***"}},  // no collector length record
    };
    // Styles count from 1 and columns from 0. Style 2 turns the header and collector values to
    // "NA" although the header and exit diameter records hold figures.
    for (int style = 1; style <= 3; ++style) {
        src.Part("Exhaust Style", style, "style");
        for (const auto& c : exhaust) EXPECT_EQ(Expand(c.name), c.byStyle[style - 1]) << c.name;
    }

    EXPECT_EQ(Expand("_IINTRCOOL"), "***");  // no efficiency record yet
    // An efficiency of zero means there is no intercooler, so the pressure drop reads "None" too,
    // although its record holds 1.5.
    src.Float("Intercooler Efficiency", kUnitPercent, 0.0f);
    EXPECT_EQ(Expand("_IINTRCOOL"), "None");
    EXPECT_EQ(Expand("_IICPD"), "None");
    src.Float("Intercooler Efficiency", kUnitPercent, 70.0f);
    EXPECT_EQ(Expand("_IINTRCOOL"), "70.0 %");
    EXPECT_EQ(Expand("_IICPD"), "1.5 psi");

    // The calculator's volumes read "***" until they were entered.
    for (const char* name : {"_CRTYPE", "_CRCHVOL", "_CRKDMVOL", "_CRBDIST"})
        EXPECT_EQ(Expand(name), "***") << name;
    src.compressionData = true;
    // The method decides which volumes are shown. The dome volume belongs to method 2 and the bore
    // distance to method 1; under the other method each reads "***" although its record has a
    // value.
    src.compressionMethod = 2;
    EXPECT_EQ(Expand("_CRTYPE"), "Known Volumes");
    EXPECT_EQ(Expand("_CRCHVOL"), "64.00 cc");
    EXPECT_EQ(Expand("_CRKDMVOL"), "5.00 cc");
    EXPECT_EQ(Expand("_CRBDIST"), "***");  // a measured-volume value
    src.compressionMethod = 1;
    EXPECT_EQ(Expand("_CRTYPE"), "Measured Volumes");
    EXPECT_EQ(Expand("_CRKDMVOL"), "***");
    EXPECT_EQ(Expand("_CRBDIST"), "0.500 in");
}

TEST_F(KestReportGroups, ModelCamAndRecordTextsReadAsTheReportShowsThem) {
    // Models count from 1, so the first entry only fills place 0. Models 1, 4 and 5 share one
    // text.
    const char* kModelNames[] = {"",          "Wave Action", "Filling/Emptying",
                                 "HybridSim", "Wave Action", "Wave Action"};
    for (int model = 1; model <= 5; ++model) {
        src.model = model;
        EXPECT_EQ(Expand("_SSTYPE"), kModelNames[model]) << model;
    }
    EXPECT_EQ(Expand("_SBBORE"), "4.030 in");
    EXPECT_EQ(Expand("_SBSTROKE"), "***");  // a record without value
    EXPECT_EQ(Expand("_SBRODLEN"), "***");  // a record the engine does not hold
    // Type 1 gives a fixed "IR" and not the record's own "Individual"; type 2 below shows the
    // record's text.
    EXPECT_EQ(Expand("_IWARTYPE"), "IR");
    src.Part("Cylinders per Carburetor", 2, "Plenum");
    EXPECT_EQ(Expand("_IWARTYPE"), "Plenum");
    EXPECT_EQ(Expand("_CHFIPFNAME"), "***");
    EXPECT_EQ(Expand("_VERSION"), "4.23.0308");

    EXPECT_EQ(Expand("_CMVT"), "Off");
    src.vvt = true;
    EXPECT_EQ(Expand("_CMVT"), "On");
    EXPECT_EQ(Expand("_CMIWAHS"), "10-Point");
    // The first index is the high-speed cam and the second the intake, so the exhaust text two
    // lines on must stay "10-Point".
    src.profile[1][0] = true;
    EXPECT_EQ(Expand("_CMIWAHS"), "Profile");
    EXPECT_EQ(Expand("_CMEWAHS"), "10-Point");

    // Events: set A 15..18, actual 21..24, set B 28..31, advances 7 and 8.
    src.CamFloat(false, 15, 30.0f);   // IVO
    src.CamFloat(false, 16, 70.0f);   // IVC
    src.CamFloat(false, 17, 75.0f);   // EVO
    // 360 + 400 = 760 passes the end of the cycle, and taking off 720 leaves the expected 40.
    src.CamFloat(false, 18, 400.0f);  // EVC, wraps past 720 on the cycle
    src.CamFloat(false, 28, 10.0f);
    src.CamFloat(false, 29, 40.0f);
    // An advance of 4 moves both intake events of set B earlier: the opening grows from 10 to 14
    // and the closing shrinks from 40 to 36. The exhaust records of that set are absent, so _EVOL6
    // reads "***".
    src.CamFloat(false, 7, 4.0f);
    const struct {
        const char* name;
        const char* text;
    } events[] = {
        {"_IVOL1", "30.0 Deg"},  {"_IVOL3", "330.0 Deg"}, {"_IVCL3", "610.0 Deg"},
        {"_EVOL3", "105.0 Deg"}, {"_EVCL3", "40.0 Deg"},  {"_IVOL6", "14.0 Deg"},
        {"_IVCL6", "36.0 Deg"},  {"_EVOL6", "***"},       {"_IVOH1", "***"},
        {"_IVOL2", "***"},
    };
    for (const auto& e : events) EXPECT_EQ(Expand(e.name), e.text) << e.name;
}

TEST_F(KestReportGroups, ResultsUseCLocaleFormatsAndTheBaselineOnlyWithNitrous) {
    // The first index is the curve number and the second the point, counted from 0, so _HP28 reads
    // curves[2][27].
    src.curves[1][0] = 2500.0f;
    src.curves[2][0] = 412.4f;
    src.curves[2][27] = 99.6f;
    src.curves[4][0] = 28.456f;
    // A float holds 97.25 exactly, so one decimal is a true tie, and it goes to the even digit:
    // 97.2 and not 97.3.
    src.curves[6][0] = 97.25f;
    src.curves[14][0] = 600.0f;
    src.curves[3][0] = 450.0f;
    // Numbers never take the user's decimal comma.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied, because the next setlocale call may overwrite the text behind the returned pointer.
    const std::string saved = previous ? previous : "C";
    // If this locale is not installed the call changes nothing, and the cases below must hold all
    // the same.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"_RPM1", "2500"},  {"_HP1", "412"},        {"_HP28", "100"},      {"_IMPRES1", "28.46"},
        {"_VEFF1", "97.2"}, {"_INDFLOW1", "600.0"}, {"_RINDFLOW1", "780"}, {"_HPGAS1", "412"},
        {"_HPNINC1", "0"},  {"_TQNINC1", "0"},      {"_RPM2", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Expand(c.name), c.text) << c.name;

    CKestReport report(&src, &src.settings);
    // Setting the baseline by hand spares the engine run. The gain is then 412.4 - 300 = 112.4,
    // shown as 112, and 450 - 400 = 50 for torque. Without a baseline, as in the cases above, the
    // gains are 0 and _HPGAS1 repeats _HP1.
    report.nitrousBaseline = true;
    report.baseline.power[0] = 300.0f;
    report.baseline.torque[0] = 400.0f;
    std::string text;
    report.Expand("_HPNINC1", text);
    EXPECT_EQ(text, "112");
    report.Expand("_HPGAS1", text);
    EXPECT_EQ(text, "300");
    report.Expand("_TQNINC1", text);
    EXPECT_EQ(text, "50");
    // The locale belongs to the whole process, so later tests would inherit it. The checks above
    // are all EXPECT, which do not return early and so cannot skip this line.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(KestReportGroups, PointsTheRunDidNotComputeExpandToNothing) {
    // An 11-point sweep: 2000 to 7000 rpm in steps of 500.
    src.pointCount = 11;
    for (int i = 0; i < 11; ++i) {
        // The eleventh point gets 2000 + 500 × 10 = 7000 and, below, 200 + 10 = 210. These are the
        // last figures that may appear.
        src.curves[1][i] = 2000.0f + 500.0f * static_cast<float>(i);
        src.curves[2][i] = 200.0f + static_cast<float>(i);
    }
    CKestReport report(&src, &src.settings);
    report.nitrousBaseline = true;  // the gain of a missing point is no 0 either
    struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"_RPM11", "7000"}, {"_HP11", "210"}, {"_RPM12", ""},      {"_HP12", ""},
        {"_HPNINC12", ""},  {"_TQGAS28", ""}, {"_RINDFLOW20", ""}, {"_PMEP28", ""},
    };
    for (const auto& c : cases) {
        // Starts as a word no name gives, so an Expand that left the text untouched would not pass
        // for one that emptied it.
        std::string text = "unset";
        EXPECT_TRUE(report.Expand(c.name, text)) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
    // Without a run no point has figures.
    src.pointCount = 0;
    EXPECT_EQ(Expand("_RPM1"), "");
}

// The cases include midnight and half past noon, where a twelve-hour clock shows 12 and not 0,
// with AM for the first and PM for the second.
TEST_F(KestReportGroups, DateAndTimeAreEnglishWithTwelveHourClock) {
    const struct {
        int year, month, day, hour, minute;
        const char* date;
        const char* time;
    } cases[] = {
        {2024, 3, 5, 14, 7, "Tuesday, March 05, 2024", "02:07 PM"},
        {2026, 12, 31, 0, 0, "Thursday, December 31, 2026", "12:00 AM"},
        {2025, 7, 4, 12, 30, "Friday, July 04, 2025", "12:30 PM"},
    };
    for (const auto& c : cases) {
        std::tm t{};
        // The fields count years from 1900 and months from 0, hence the two shifts.
        t.tm_year = c.year - 1900;
        t.tm_mon = c.month - 1;
        t.tm_mday = c.day;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        // Lets mktime find out whether summer time applies. A fixed 0 would move the July case an
        // hour on wherever it does.
        t.tm_isdst = -1;
        CKestReport report(&src, &src.settings);
        report.SetClock(std::mktime(&t));
        std::string text;
        report.Expand("_DATE", text);
        EXPECT_EQ(text, c.date);
        report.Expand("_TIME", text);
        EXPECT_EQ(text, c.time);
    }
}

// Outside text (notes, titles, names) stays text through both passes.
TEST_F(KestReportGroups, TypedTextIsEscapedAndSurvivesTheSecondPass) {
    // Mixes markup, quotes, a path, an address, a line break and the names of real macros in one
    // text.
    const std::string hostile =
        "<script>alert(\"x\")</script> it's ../../etc/passwd http://evil.example/_HP1 _NOTES\n"
        "line two & _RPM1";
    src.Text("Notes", hostile, true);
    src.Text("Airflow File", "SBC_HP3.kfw", false);
    src.settings.m_strCompanyName = "<b>Acme & Sons</b>";
    src.settings.m_strTestEngine = "\"><img src=http://evil.example/x.bmp> _SBBORE";
    // Gives _HP3 a figure, so that an underscore left bare in "SBC_HP3.kfw" would turn the file
    // name into "SBC500.kfw" and be noticed.
    src.curves[2][2] = 500.0f;

    CKestReport report(&src, &src.settings);
    const std::string firstPass =
        Process(report, "<p>_NOTES</p><p>_CHFFILENAME</p>_COMPANYNAME<h1>_TESTENGINE</h1>");
    // Underscores in expanded text are written as &#95;, so this pass finds no names in it and
    // must return the text unchanged.
    const std::string secondPass = Process(report, firstPass);
    EXPECT_EQ(secondPass, firstPass) << "the second pass rewrote expanded text";
    EXPECT_EQ(secondPass.find("<script"), std::string::npos);
    EXPECT_EQ(secondPass.find("<b>"), std::string::npos);
    // Holds for the whole text, as the four names of the template are gone after the first pass
    // and typed underscores are escaped.
    EXPECT_EQ(secondPass.find('_'), std::string::npos);
    EXPECT_NE(secondPass.find("SBC&#95;HP3.kfw"), std::string::npos);
    EXPECT_NE(secondPass.find("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; it&#39;s "
                              "../../etc/passwd http://evil.example/&#95;HP1 &#95;NOTES<br>"
                              "line two &amp; &#95;RPM1"),
              std::string::npos)
        << secondPass;
    EXPECT_NE(secondPass.find("&lt;b&gt;Acme &amp; Sons&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(
        secondPass.find("<h1>&quot;&gt;&lt;img src=http://evil.example/x.bmp&gt; &#95;SBBORE</h1>"),
        std::string::npos);
    EXPECT_EQ(secondPass.find("<img"), std::string::npos);
}

// --- the report run ----------------------------------------------------------------------

class KestReportRun : public ::testing::Test {
protected:
    // No contents file is shipped although the defaults include one, so a test either switches
    // that part off or gets a message. The bars in the template keep neighbouring values apart, so
    // that a test can search for a run such as "|420|300|120|".
    void SetUp() override {
        src.settings.SetDefaults("Run Test");
        Ship("DefaultFileInput.html",
             "<html><body>_TESTENGINE|_HP1|_HPGAS1|_HPNINC1|_INCLUDEATBOTTOM|_TABLEOFCONTENTS|"
             "_LOGOFILE|_LEFTCHARTFILE</body></html>");
        Ship("DefaultCopyright.txt", "<p>&copy; _COMPANYNAME</p>");
        Ship("DefaultLogo.bmp", "BM");
        src.settings.m_strCompanyName = "Acme_Co";
        src.curves[2][0] = 420.0f;
        src.Part("Fuel Type", 1, "Gasoline");
        // A flow of zero means no nitrous, so a run makes no baseline unless a test raises it.
        src.Float("Nitrous Flow Rate", kUnitHorsepower, 0.0f);
    }
    // Writes to the read-only side of the look-up; Report below reads from the user's side, where
    // the output goes.
    void Ship(const char* name, const std::string& text) {
        std::ofstream(folders.Shipped() / name, std::ios::binary) << text;
    }
    std::string Report() { return ReadFileBytes(folders.User() / "DefaultFileOutput.html"); }

    CScratchFolders folders;
    CMessageLog log;
    CFakeReportSource src;
};

// Stands in for the real print and open steps: it notes the paths and returns a chosen result, so
// no application is started. It installs itself when built and puts the former one back when
// destroyed, so it must outlive the calls it is to catch, and two of them must be nested.
class CRecordingHandOff : public CReportHandOff {
public:
    CRecordingHandOff() : m_previous(CKestReport::SetHandOff(this)) {}
    ~CRecordingHandOff() override { CKestReport::SetHandOff(m_previous); }
    Result Print(const fs::path& report, const std::vector<fs::path>&) override {
        printed.push_back(report);
        return result;
    }
    Result Open(const fs::path& report) override {
        opened.push_back(report);
        return result;
    }
    Result result = Result::Done;
    std::vector<fs::path> printed, opened;

private:
    CReportHandOff* m_previous;
};

// The first pass puts the page bottom in with its _COMPANYNAME still unexpanded, and the second
// expands it. The contents part is off, so its place between two bars stays empty.
TEST_F(KestReportRun, BothPassesExpandIncludesAndTheLogoGoesBesideTheReport) {
    src.settings.m_bIncludeToc = false;
    CRecordingHandOff handOff;
    CKestReport report(&src, &src.settings);
    ASSERT_TRUE(report.GenerateReport());
    // The page bottom's macro is expanded by the second pass; the company's
    // underscore stays text.
    EXPECT_EQ(Report(),
              "<html><body>Run Test|420|420|0|<p>&copy; Acme&#95;Co</p>||DefaultLogo.bmp|"
              "</body></html>");
    // The report names the logo without a folder, so the shipped file has to be copied to where
    // the report stands.
    EXPECT_TRUE(fs::exists(folders.User() / "DefaultLogo.bmp"));
    EXPECT_TRUE(src.baselineFuels.empty()) << "no nitrous, no baseline run";
    EXPECT_EQ(src.pictureSaves, 1);
    EXPECT_TRUE(log.texts.empty());

    EXPECT_TRUE(report.PrintReport());
    EXPECT_TRUE(report.PreviewReport());
    ASSERT_EQ(handOff.printed.size(), 1u);
    EXPECT_EQ(handOff.printed[0], folders.User() / "DefaultFileOutput.html");
    // A hand-off that fails makes the call return false and shows one message, although the report
    // itself is good.
    handOff.result = CReportHandOff::Result::Failed;
    EXPECT_FALSE(report.PreviewReport());
    EXPECT_EQ(log.Count("Unable to start the Application"), 1);
}

// The table pairs each fuel with the one its baseline must run on: 12 and 17 go back to 10, the
// others listed to 1. The gain is 420 - 300 = 120.
TEST_F(KestReportRun, NitrousComparesWithTheMatchingBaseFuelAndAFailedBaselineReadsAsNone) {
    src.Float("Nitrous Flow Rate", kUnitHorsepower, 100.0f);
    src.baselineResult.power[0] = 300.0f;
    const struct {
        int fuel;
        int baseFuel;
    } fuels[] = {{3, 1}, {8, 1}, {11, 1}, {12, 10}, {17, 10}, {18, 1}};
    for (const auto& f : fuels) {
        src.Part("Fuel Type", f.fuel, "fuel");
        // Emptied for each fuel, so a size of one proves exactly one baseline run per report.
        src.baselineFuels.clear();
        CKestReport report(&src, &src.settings);
        ASSERT_TRUE(report.GenerateReport());
        ASSERT_EQ(src.baselineFuels.size(), 1u);
        EXPECT_EQ(src.baselineFuels[0], f.baseFuel) << f.fuel;
        EXPECT_NE(Report().find("|420|300|120|"), std::string::npos) << Report();
    }
    // A failed baseline does not stop the report. It reads as a run without nitrous: the same
    // power twice and a gain of 0.
    src.baselineSucceeds = false;
    CKestReport report(&src, &src.settings);
    EXPECT_TRUE(report.GenerateReport());
    EXPECT_FALSE(report.nitrousBaseline);
    EXPECT_NE(Report().find("|420|420|0|"), std::string::npos) << Report();
}

// Each place is replaced by nothing and only the blanks around it remain. Two messages and not
// four show that the second pass no longer meets the names.
TEST_F(KestReportRun, AMissingIncludeIsShownAtEachPlaceAndLeftEmpty) {
    Ship("DefaultFileInput.html", "a_TABLEOFCONTENTS b_TABLEOFCONTENTS c");
    CKestReport report(&src, &src.settings);
    ASSERT_TRUE(report.GenerateReport());
    EXPECT_EQ(Report(), "a b c");
    EXPECT_EQ(log.Count("Unable to Open the Sollent Table of Contents File"), 2);
}

// The first report leaves a finished file in the user's folder. The second object fails, and must
// not print or open that older file just because it is there.
TEST_F(KestReportRun, OnlyAReportThisRunMadeIsPrinted) {
    CRecordingHandOff handOff;
    {
        CKestReport report(&src, &src.settings);
        ASSERT_TRUE(report.GenerateReport());
    }
    // Without the template the next run fails at its input, before it makes anything.
    fs::remove(folders.Shipped() / "DefaultFileInput.html");
    CKestReport report(&src, &src.settings);
    EXPECT_FALSE(report.GenerateReport());
    EXPECT_EQ(log.Count("Unable to Open the Sollent Input File"), 1);
    EXPECT_FALSE(report.PrintReport());
    EXPECT_FALSE(report.PreviewReport());
    EXPECT_TRUE(handOff.printed.empty());
    EXPECT_TRUE(handOff.opened.empty());
    EXPECT_EQ(log.Count("Unable to start"), 0) << "nothing to print is not a viewer failure";
}

TEST_F(KestReportRun, AFailedSecondPassLeavesTheLastReportWhole) {
    // The page bottom's names grow only in the second pass, which then
    // meets a full disk: the report of the last run stays as it was.
    std::string footer;
    // In the first pass this is 200 × 12 = 2400 characters, which fits on the limited disk. With a
    // title of 1000 letters the second pass makes it 200 × 1001 = 200200, which does not fit in
    // 16384.
    for (int i = 0; i < 200; ++i) footer += "_TESTENGINE ";
    Ship("DefaultCopyright.txt", footer);
    fs::create_directories(folders.User());
    const fs::path output = folders.User() / "DefaultFileOutput.html";
    std::ofstream(output, std::ios::binary) << "last report";
    src.settings.m_strTestEngine = std::string(1000, 'T');
    CRecordingHandOff handOff;
    CKestReport report(&src, &src.settings);
    {
        // Lives just for the run, so the checks below work with a normal disk again.
        test::CFullDisk full(16384);
        EXPECT_FALSE(report.GenerateReport());
    }
    EXPECT_EQ(log.Count("Unable to Write to the Sollent Output File"), 1);
    EXPECT_EQ(Report(), "last report");
    EXPECT_FALSE(report.PrintReport());
    EXPECT_TRUE(handOff.printed.empty());
}

// Files of the same names are shipped by SetUp, so the expected text can only come from the user's
// copies.
TEST_F(KestReportRun, AUserTemplateAndIncludeWinOverTheShippedOnesAndSettingsAreRecalled) {
    fs::create_directories(folders.User());
    std::ofstream(folders.User() / "DefaultFileInput.html") << "mine _INCLUDEATBOTTOM";
    // A footer saved by a Windows editor: Windows-1252 bytes.
    std::ofstream(folders.User() / "DefaultCopyright.txt", std::ios::binary) << "\xA9 2026";
    src.settings.Clear();  // never set up: recalled, else the defaults
    CKestReport report(&src, &src.settings);
    ASSERT_TRUE(report.GenerateReport());
    // The single byte 0xA9 comes out as the UTF-8 pair C2 A9, so an include that is not valid
    // UTF-8 is converted on the way in.
    EXPECT_EQ(Report(), "mine \xC2\xA9 2026");
    EXPECT_TRUE(src.settings.isSetUp);
    // The title comes from the document and not from the "Run Test" of SetUp, which Clear removed.
    EXPECT_EQ(src.settings.m_strTestEngine, "Dyno Test");
}

}  // namespace
}  // namespace kst
