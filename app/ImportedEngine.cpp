/*
 * Turns a decoded DOS engine record into document values in two separate stages. MapDosRecord
 * fills a local ImportedEngine, using MapSide for the intake and exhaust valves and DosNotesToUtf8
 * for the text, and throws on a non-finite number, so a caller gets a whole result or none.
 * CImportAdjustments then takes single values into spec records, where a misfit is clamped or
 * refused and its label remembered instead of thrown. BuildMessage belongs after the last setter
 * call, since it lists just the labels noted so far.
 */
#include "app/ImportedEngine.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "app/DosRecord.h"
#include "base/ErrCode.h"
#include "base/FileError.h"
#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"

namespace kst {

namespace {
constexpr std::uint16_t kInvalidDosFile = 226;
constexpr float kMethanolAirFuelRatio = 6.5f;

// Code page 437, bytes 0x80 to 0xFF, as Unicode code points: the DOS
// program's text was written in the PC's own character set.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Three bytes are the longest form, enough for code points up to U+FFFF; the code page table above
// ends well below that. For example, U+00E9 becomes C3 A9 and U+2592 becomes E2 96 92.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Rejects NaN and infinity only. Zero, negative and oversized numbers pass through, to be clamped
// when they are stored in a record.
float Finite(float f) {
    if (!std::isfinite(f)) throw CFileException(kInvalidDosFile);
    return f;
}

ImportedSide MapSide(const DosSideRecord& s, bool bIntake) {
    ImportedSide side;
    side.nValves = s.nValves;
    side.fValveDiameter = Finite(s.fValveDiameter);
    side.fTestDiameter = Finite(s.fBenchValue1);
    side.fTestPressure = Finite(s.fBenchValue2);
    side.fCenterline = Finite(s.fCenterline);
    side.fLash = Finite(s.fLash);
    side.fRockerRatio = Finite(s.fRockerRatio);
    side.fValveLift = Finite(s.fValveLift);
    // The record counts its events on a 720-degree crank scale from the
    // exhaust stroke's TDC: the intake opens at 360 - IVO and closes at
    // 540 + IVC, the exhaust opens at 180 - EVO and closes at 360 + EVC.
    side.fOpening = (bIntake ? 360.0f : 180.0f) - Finite(s.fOpenAngle);
    // With an intake opening at 330 and closing at 600 this gives IVO 30 and IVC 60; an exhaust
    // opening at 110 and closing at 385 gives EVO 70 and EVC 25. A negative result is legal and
    // means the event lies on the other side of its dead centre: an intake opening at 370 gives
    // -10.
    side.fClosing = Finite(s.fCloseAngle) - (bIntake ? 540.0f : 360.0f);
    // Pair 0 is not a point; the table ends at the first pair without lift.
    for (int i = 1; i < dos_layout::kFlowPairs; ++i) {
        // Tested before Finite, so whatever follows the end of the table cannot reject the record.
        // A NaN lift does not equal zero and therefore still throws.
        if (s.afFlowLift[i] == 0.0f) break;
        side.flow.afLift[side.flow.nCount] = Finite(s.afFlowLift[i]);
        side.flow.afFlow[side.flow.nCount] = Finite(s.afFlowValue[i]);
        ++side.flow.nCount;
    }
    return side;
}
}  // namespace

// NUL padding turns into blanks in the loop, which is why trimming comes last. Byte 0xFF becomes a
// no-break space, which the trimming keeps.
std::string DosNotesToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Where char is signed, a high byte would be negative without this cast and be taken for a
        // control character.
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Dropping the CR leaves the LF to make the single break; a lone CR makes its own.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (c == '\n' || c == '\r') out += '\n';
        else if (c < 0x20 || c == 0x7F) out += ' ';
        else if (c < 0x80) out += static_cast<char>(c);
        else AppendUtf8(out, kCp437High[c - 0x80]);
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
    return out;
}

ImportedEngine MapDosRecord(const DosEngineRecord& r) {
    ImportedEngine e;
    e.nCycles = r.nCycles;
    e.nAccuracyType = r.nAccuracy != 0 ? 1 : 2;
    e.nStartRpm = r.nStartRpm;
    e.nFinishRpm = r.nFinishRpm;
    e.nRpmStep = r.nRpmStep;
    e.notes = DosNotesToUtf8(r.notes);
    e.nCylinders = r.nCylinders;
    e.fBore = Finite(r.fBore);
    e.fStroke = Finite(r.fStroke);
    e.fRodLength = Finite(r.fRodLength);
    e.fPinOffset = Finite(r.fPinOffset);
    e.fCompressionRatio = Finite(r.fCompressionRatio);
    e.fRunnerLength = Finite(r.fRunnerLength);
    e.fRunnerBeginArea = Finite(r.fRunnerBeginArea);
    e.fRunnerMinArea = Finite(r.fRunnerMinArea);
    e.nExhaustStyleType = r.nExhaustStyle == 0 ? 1 : r.nExhaustStyle == 1 ? 2 : 3;
    e.nHeaderPipes = r.nHeaderPipes;
    e.fExhaustPortArea = Finite(r.fExhaustPortArea);
    e.fHeaderLength = Finite(r.fHeaderLength);
    e.fHeaderInlet = Finite(r.fHeaderInlet);
    e.fHeaderExit = Finite(r.fHeaderExit);
    e.fCollectorLength = Finite(r.fCollectorLength);
    e.fCollectorInlet = Finite(r.fCollectorInlet);
    e.fCollectorExit = Finite(r.fCollectorExit);
    e.fMegaphoneLength = Finite(r.fMegaphoneLength);
    e.fMegaphoneEnd = Finite(r.fMegaphoneEnd);
    e.nCarbLayoutType = r.nCarbLayout < 0 ? 1 : 2;
    // Left empty for layout 2, so the caller can tell "not given" from a real style.
    if (e.nCarbLayoutType == 1) e.nThrottleStyleType = r.nThrottleStyle != 0 ? 2 : 1;
    e.fThrottleBore = Finite(r.fThrottleBore);
    e.fInductionFlow = Finite(r.fInductionFlow);
    e.fPressureDrop = Finite(r.fPressureDrop);
    if (r.nFuel == 2) {
        // Methanol runs at its own ratio; the file's table is not used.
        e.nFuelType = 10;
        e.fAirFuelRatio = kMethanolAirFuelRatio;
    } else {
        e.nFuelType = 1;
        // The first table value doubles as the single ratio, whether or not the custom table is in
        // use.
        e.fAirFuelRatio = Finite(r.afAirFuel[0]);
        if (r.nCustomTable != 0) {
            // Entries past kAirFuelValues stay 0, which CFuelSpecs treats as an unused pair.
            std::array<float, 100> ratios{};
            for (int i = 0; i < dos_layout::kAirFuelValues; ++i) ratios[i] = Finite(r.afAirFuel[i]);
            e.tableRatios = ratios;
        }
    }
    e.nLifterType = r.nLifters > 0 ? 3 : 2;
    e.intake = MapSide(r.intake, true);
    e.exhaust = MapSide(r.exhaust, false);
    return e;
}

bool CImportAdjustments::SetFloat(CFloatPtSpec& spec, float fDomestic) {
    return SetFloat(spec, fDomestic, spec.GetLabel());
}

bool CImportAdjustments::SetFloat(CFloatPtSpec& spec, float fDomestic, const char* pszLabel) {
    spec.ConvertToDomestic();
    // Must precede the clamp, which would pass NaN through and turn infinity into a plausible
    // limit.
    if (!std::isfinite(fDomestic)) {
        spec.ClearValue();
        Note(pszLabel);
        return false;
    }
    const float fValue = std::clamp(fDomestic, spec.GetMinDomestic(), spec.GetMaxDomestic());
    spec.SetValue(fValue);
    // Exact comparison is right here, because clamp returns an in-range value untouched. For
    // limits 1 to 25, 12.5 is stored as is, while 30 is stored as 25 and noted.
    if (fValue == fDomestic) return true;
    Note(pszLabel);
    return false;
}

bool CImportAdjustments::SetInteger(CIntegerSpec& spec, int nValue) {
    const int n = std::clamp(nValue, spec.GetMin(), spec.GetMax());
    spec.SetValue(n);
    if (n == nValue) return true;
    Note(spec.GetLabel());
    return false;
}

void CImportAdjustments::Note(std::string_view label) {
    if (std::find(m_labels.begin(), m_labels.end(), label) == m_labels.end())
        m_labels.emplace_back(label);
}

// Labels "Bore" and "Stroke" follow the message text after one blank line, each on its own line.
// With no labels the message is still built, so check Empty() first.
MessageBoxRequest CImportAdjustments::BuildMessage() const {
    MessageBoxRequest request = BuildImportantMessage(InfoMsg(129));
    request.text += "\n";
    for (const std::string& label : m_labels) request.text += "\n" + label;
    return request;
}

}  // namespace kst
