#pragma once
// What an engine import takes from a foreign engine file, in this program's
// terms and domestic units, before it touches a document: the DOS record's
// fields translated into part-type numbers, timing events and flow pairs.
// And the bookkeeping of the values an import had to adjust to the
// document's limits, so the user hears once which ones changed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/MessageSink.h"
#include "calc/FlowBenchFile.h"

namespace kst {

struct DosEngineRecord;
class CFloatPtSpec;
class CIntegerSpec;

struct ImportedSide {
    int nValves = 0;              // per cylinder
    float fValveDiameter = 0.0f;  // in
    float fTestDiameter = 0.0f;   // in, of the flow-bench test
    float fTestPressure = 0.0f;   // inH2O, of the flow-bench test
    float fCenterline = 0.0f;     // deg, nominal lobe centerline
    float fLash = 0.0f;           // in
    float fRockerRatio = 0.0f;
    float fValveLift = 0.0f;  // in
    float fOpening = 0.0f;    // seat-to-seat: IVO deg BTDC / EVO deg BBDC
    float fClosing = 0.0f;    // seat-to-seat: IVC deg ABDC / EVC deg ATDC
    ImportedPortFlow flow;    // measured pairs, as many as the file holds
};

struct ImportedEngine {
    int nCycles = 0;
    int nAccuracyType = 0;  // 1 "Fine", 2 "Coarse"
    int nStartRpm = 0;
    int nFinishRpm = 0;
    int nRpmStep = 0;
    std::string notes;  // UTF-8, trailing blanks removed
    int nCylinders = 0;
    float fBore = 0.0f;  // in
    float fStroke = 0.0f;
    float fRodLength = 0.0f;
    float fPinOffset = 0.0f;
    float fCompressionRatio = 0.0f;
    float fRunnerLength = 0.0f;     // in
    float fRunnerBeginArea = 0.0f;  // sq in
    float fRunnerMinArea = 0.0f;    // sq in
    int nExhaustStyleType = 0;      // 1 "Normal", 2 "Megaphone To Pipe", 3 "Megaphone To Collector"
    int nHeaderPipes = 0;
    float fExhaustPortArea = 0.0f;  // sq in
    float fHeaderLength = 0.0f;     // in
    float fHeaderInlet = 0.0f;
    float fHeaderExit = 0.0f;
    float fCollectorLength = 0.0f;
    float fCollectorInlet = 0.0f;
    float fCollectorExit = 0.0f;
    float fMegaphoneLength = 0.0f;
    float fMegaphoneEnd = 0.0f;
    int nCarbLayoutType = 0;  // 1 "One Cylinder/Carb", 2 "Multiple Cylinders/Carb"
    std::optional<int>
        nThrottleStyleType;       // 1 "Butterfly", 2 "Flat Side"; one cylinder per carb only
    float fThrottleBore = 0.0f;   // in
    float fInductionFlow = 0.0f;  // cfm
    float fPressureDrop = 0.0f;   // inHg
    int nFuelType = 0;            // 1 "Gasoline", 10 "Methanol"
    float fAirFuelRatio = 0.0f;
    // The ratios of the custom air/fuel table, when the file's table replaces
    // the second value of each of the document's 100 pairs.
    std::optional<std::array<float, 100>> tableRatios;
    int nLifterType = 0;  // 2 "Solid", 3 "Roller Solid"
    ImportedSide intake;
    ImportedSide exhaust;
};

// Translates a decoded DOS record. Throws CFileException(226) when a value
// the import uses is not a finite number: such a record is damaged, and
// there is nothing sensible to clamp it to.
ImportedEngine MapDosRecord(const DosEngineRecord& record);

// The DOS notes (code page 437, blank- or NUL-padded) as UTF-8 with the
// trailing blanks removed; CR LF and LF become line breaks, other control
// bytes blanks.
std::string DosNotesToUtf8(std::string_view bytes);

// The values an import changed to fit the document's limits. The import
// stores through these setters; the caller shows one message at the end.
class CImportAdjustments {
public:
    // Stores a domestic value, clamped into the record's domestic limits.
    // A value that had to be changed is noted under the record's label; a
    // value that is not finite is refused (the record keeps no value) and
    // noted. Returns whether the value was stored unchanged.
    bool SetFloat(CFloatPtSpec& spec, float fDomestic);
    bool SetFloat(CFloatPtSpec& spec, float fDomestic, const char* pszLabel);
    bool SetInteger(CIntegerSpec& spec, int nValue);
    // Notes a label (once) for a change the setters do not see.
    void Note(std::string_view label);

    bool Empty() const { return m_labels.empty(); }
    const std::vector<std::string>& Labels() const { return m_labels; }
    // Information message 129 of the catalogue followed by the labels.
    MessageBoxRequest BuildMessage() const;

private:
    std::vector<std::string> m_labels;  // in the order they were first noted
};

}  // namespace kst
