#pragma once
// The engine record of the older DOS version of the program (".kvr", binary).
//
// One fixed block of 4929 bytes: little-endian, no padding; "short" is a
// signed 16-bit integer, "int" a signed 32-bit integer and "real" a 32-bit
// IEEE 754 float. Values are domestic: inches, square inches, cfm, degrees.
// The record starts with a seven-byte signature whose first five bytes are
// "DRDef"; two side records of 1955 bytes (intake at 1019, exhaust at 2974)
// carry the valves, cam events and flow-bench data of each side.
//
// This file only decodes the bytes into their fields; DosImport maps the
// fields onto an engine document.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kst {

namespace dos_layout {
inline constexpr std::size_t kRecordSize = 4929;
inline constexpr std::size_t kSideSize = 1955;
inline constexpr std::string_view kSignature = "DRDef";
inline constexpr std::size_t kNotesSize = 312;
inline constexpr int kAirFuelValues = 100;
inline constexpr int kFlowPairs = 41;  // pair 0 is not a point
inline constexpr std::size_t kBenchBlockSize = 1444;

// Engine fields, bytes from the start of the record.
inline constexpr std::size_t kCycles = 69;
inline constexpr std::size_t kAccuracy = 71;
inline constexpr std::size_t kStartRpm = 73;
inline constexpr std::size_t kFinishRpm = 75;
inline constexpr std::size_t kRpmStep = 77;
inline constexpr std::size_t kNotes = 79;
inline constexpr std::size_t kCylinders = 391;
inline constexpr std::size_t kBore = 393;
inline constexpr std::size_t kStroke = 397;
inline constexpr std::size_t kRodLength = 401;
inline constexpr std::size_t kPinOffset = 405;
inline constexpr std::size_t kCompressionRatio = 409;
inline constexpr std::size_t kRunnerLength = 413;
inline constexpr std::size_t kRunnerBeginArea = 417;
inline constexpr std::size_t kRunnerMinArea = 421;
inline constexpr std::size_t kExhaustStyle = 425;
inline constexpr std::size_t kHeaderPipes = 427;
inline constexpr std::size_t kExhaustPortArea = 429;
inline constexpr std::size_t kHeaderLength = 433;
inline constexpr std::size_t kHeaderInlet = 437;
inline constexpr std::size_t kHeaderExit = 441;
inline constexpr std::size_t kCollectorLength = 445;
inline constexpr std::size_t kCollectorInlet = 449;
inline constexpr std::size_t kCollectorExit = 453;
inline constexpr std::size_t kMegaphoneLength = 457;
inline constexpr std::size_t kMegaphoneEnd = 461;
inline constexpr std::size_t kCarbLayout = 465;
inline constexpr std::size_t kThrottleStyle = 467;
inline constexpr std::size_t kThrottleBore = 469;
inline constexpr std::size_t kInductionFlow = 473;
inline constexpr std::size_t kPressureDrop = 477;
inline constexpr std::size_t kFuel = 485;
inline constexpr std::size_t kCustomTableFlag = 487;
inline constexpr std::size_t kAirFuelTable = 489;
inline constexpr std::size_t kLifters = 1017;
inline constexpr std::size_t kIntakeSide = 1019;
inline constexpr std::size_t kExhaustSide = 2974;

// Side fields, bytes from the start of a side record.
inline constexpr std::size_t kSideValves = 0;
inline constexpr std::size_t kSideValveDiameter = 2;
inline constexpr std::size_t kSideBenchValue1 = 8;
inline constexpr std::size_t kSideBenchValue2 = 78;
inline constexpr std::size_t kSideCenterline = 155;
inline constexpr std::size_t kSideLash = 163;
inline constexpr std::size_t kSideRocker = 167;
inline constexpr std::size_t kSideLift = 171;
inline constexpr std::size_t kSideOpenAngle = 175;
inline constexpr std::size_t kSideCloseAngle = 179;
inline constexpr std::size_t kSideBenchBlock = 183;
inline constexpr std::size_t kSideFlowTable = 1627;

static_assert(kAirFuelTable + 4 * kAirFuelValues + 128 == kLifters);
static_assert(kIntakeSide + kSideSize == kExhaustSide);
static_assert(kExhaustSide + kSideSize == kRecordSize);
static_assert(kSideBenchBlock + kBenchBlockSize == kSideFlowTable);
static_assert(kSideFlowTable + 8 * kFlowPairs == kSideSize);
}  // namespace dos_layout

struct DosSideRecord {
    std::int16_t nValves = 0;     // per cylinder
    float fValveDiameter = 0.0f;  // in
    float fBenchValue1 = 0.0f;    // flow-bench test valve diameter, in
    float fBenchValue2 = 0.0f;    // flow-bench test pressure drop, inH2O
    float fCenterline = 0.0f;     // deg
    float fLash = 0.0f;           // in
    float fRockerRatio = 0.0f;
    float fValveLift = 0.0f;   // in
    float fOpenAngle = 0.0f;   // deg on the record's own crank scale
    float fCloseAngle = 0.0f;  // deg
    // The pairs (lift in, flow cfm) as stored; pair 0 is not a point.
    std::array<float, dos_layout::kFlowPairs> afFlowLift{};
    std::array<float, dos_layout::kFlowPairs> afFlowValue{};
};

struct DosEngineRecord {
    std::int16_t nCycles = 0;
    std::int16_t nAccuracy = 0;  // non-zero fine, 0 coarse
    std::int16_t nStartRpm = 0;
    std::int16_t nFinishRpm = 0;
    std::int16_t nRpmStep = 0;
    std::string notes;  // the 312 bytes as stored (code page 437)
    std::int16_t nCylinders = 0;
    float fBore = 0.0f;  // in
    float fStroke = 0.0f;
    float fRodLength = 0.0f;
    float fPinOffset = 0.0f;
    float fCompressionRatio = 0.0f;
    float fRunnerLength = 0.0f;      // in
    float fRunnerBeginArea = 0.0f;   // sq in
    float fRunnerMinArea = 0.0f;     // sq in
    std::int16_t nExhaustStyle = 0;  // 0 normal, 1 megaphone to pipe, other megaphone to collector
    std::int16_t nHeaderPipes = 0;
    float fExhaustPortArea = 0.0f;  // sq in
    float fHeaderLength = 0.0f;     // in
    float fHeaderInlet = 0.0f;
    float fHeaderExit = 0.0f;
    float fCollectorLength = 0.0f;
    float fCollectorInlet = 0.0f;
    float fCollectorExit = 0.0f;
    float fMegaphoneLength = 0.0f;
    float fMegaphoneEnd = 0.0f;
    std::int16_t nCarbLayout = 0;     // negative: one cylinder per carburetor
    std::int16_t nThrottleStyle = 0;  // non-zero flat side, 0 butterfly
    float fThrottleBore = 0.0f;       // in
    float fInductionFlow = 0.0f;      // cfm
    float fPressureDrop = 0.0f;       // inHg
    std::int16_t nFuel = 0;           // 2 methanol, else gasoline
    std::int16_t nCustomTable = 0;    // non-zero: the table below was in use
    std::array<float, dos_layout::kAirFuelValues> afAirFuel{};
    std::int16_t nLifters = 0;  // > 0 roller
    DosSideRecord intake;
    DosSideRecord exhaust;
};

// True when `bytes` begin with the record's signature.
bool HasDosSignature(std::string_view bytes);

// Decodes a whole record. Throws CFileException(226) ("Invalid Kestrune DOS
// file.") when the signature is missing or the bytes are fewer than a whole
// record; nothing is read beyond the given bytes. Bytes after the record are
// ignored.
DosEngineRecord ParseDosEngineRecord(std::string_view bytes);

}  // namespace kst
