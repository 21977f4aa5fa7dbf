/*
 * Turns the bytes of a DOS engine record into a DosEngineRecord, one field at a time from the
 * fixed offsets in dos_layout. ParseDosEngineRecord tests length and signature once; the small
 * readers then index the view without a check of their own, so they depend on that test and on the
 * layout staying inside the record. Both side records go through one function that works with
 * side-relative offsets. Numbers come out as stored, with no range check.
 */
#include "app/DosRecord.h"

#include <bit>

#include "base/FileError.h"

namespace kst {

namespace {
// The number travels in the exception; ImportDosEngineBytes hands it on as outcome.nMessage.
constexpr std::uint16_t kInvalidDosFile = 226;

// Little-endian decoding by shifts, so the host's byte order and alignment
// do not matter.
std::uint32_t U32(std::string_view b, std::size_t at) {
    // The cast to unsigned char comes first because a plain char may be signed, and a byte such as
    // 0x80 would then spread ones over the higher bytes.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::int16_t Short(std::string_view b, std::size_t at) {
    // Joined unsigned, then reinterpreted as signed: FF FF gives 65535 and comes out as -1. The
    // sign matters, since nCarbLayout tells its layouts apart by it.
    const auto u = static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                              static_cast<unsigned char>(b[at + 1]) << 8);
    return static_cast<std::int16_t>(u);
}

// Keeps the bit pattern instead of converting the number: the bytes 00 00 80 3F form 0x3F800000,
// which is 1.0f.
float Real(std::string_view b, std::size_t at) { return std::bit_cast<float>(U32(b, at)); }

DosSideRecord ParseSide(std::string_view side) {
    namespace L = dos_layout;
    DosSideRecord s;
    s.nValves = Short(side, L::kSideValves);
    s.fValveDiameter = Real(side, L::kSideValveDiameter);
    s.fBenchValue1 = Real(side, L::kSideBenchValue1);
    s.fBenchValue2 = Real(side, L::kSideBenchValue2);
    s.fCenterline = Real(side, L::kSideCenterline);
    s.fLash = Real(side, L::kSideLash);
    s.fRockerRatio = Real(side, L::kSideRocker);
    s.fValveLift = Real(side, L::kSideLift);
    s.fOpenAngle = Real(side, L::kSideOpenAngle);
    s.fCloseAngle = Real(side, L::kSideCloseAngle);
    for (int i = 0; i < L::kFlowPairs; ++i) {
        // Lift and flow alternate, 8 bytes a pair: pair 1 has its lift at 1635 and its flow at
        // 1639, and pair 40 ends exactly at byte 1955, the side's size.
        const std::size_t at = L::kSideFlowTable + 8 * static_cast<std::size_t>(i);
        s.afFlowLift[i] = Real(side, at);
        s.afFlowValue[i] = Real(side, at + 4);
    }
    return s;
}
}  // namespace

bool HasDosSignature(std::string_view bytes) { return bytes.starts_with(dos_layout::kSignature); }

DosEngineRecord ParseDosEngineRecord(std::string_view bytes) {
    namespace L = dos_layout;
    // A short file is refused rather than padded: a cut record would import
    // zeros as engine values without anyone noticing.
    if (bytes.size() < L::kRecordSize || !HasDosSignature(bytes))
        throw CFileException(kInvalidDosFile);
    const std::string_view b = bytes.substr(0, L::kRecordSize);
    DosEngineRecord r;
    r.nCycles = Short(b, L::kCycles);
    r.nAccuracy = Short(b, L::kAccuracy);
    r.nStartRpm = Short(b, L::kStartRpm);
    r.nFinishRpm = Short(b, L::kFinishRpm);
    r.nRpmStep = Short(b, L::kRpmStep);
    // Takes all 312 bytes, zero bytes and padding included.
    r.notes.assign(b.substr(L::kNotes, L::kNotesSize));
    r.nCylinders = Short(b, L::kCylinders);
    r.fBore = Real(b, L::kBore);
    r.fStroke = Real(b, L::kStroke);
    r.fRodLength = Real(b, L::kRodLength);
    r.fPinOffset = Real(b, L::kPinOffset);
    r.fCompressionRatio = Real(b, L::kCompressionRatio);
    r.fRunnerLength = Real(b, L::kRunnerLength);
    r.fRunnerBeginArea = Real(b, L::kRunnerBeginArea);
    r.fRunnerMinArea = Real(b, L::kRunnerMinArea);
    r.nExhaustStyle = Short(b, L::kExhaustStyle);
    r.nHeaderPipes = Short(b, L::kHeaderPipes);
    r.fExhaustPortArea = Real(b, L::kExhaustPortArea);
    r.fHeaderLength = Real(b, L::kHeaderLength);
    r.fHeaderInlet = Real(b, L::kHeaderInlet);
    r.fHeaderExit = Real(b, L::kHeaderExit);
    r.fCollectorLength = Real(b, L::kCollectorLength);
    r.fCollectorInlet = Real(b, L::kCollectorInlet);
    r.fCollectorExit = Real(b, L::kCollectorExit);
    r.fMegaphoneLength = Real(b, L::kMegaphoneLength);
    r.fMegaphoneEnd = Real(b, L::kMegaphoneEnd);
    r.nCarbLayout = Short(b, L::kCarbLayout);
    r.nThrottleStyle = Short(b, L::kThrottleStyle);
    r.fThrottleBore = Real(b, L::kThrottleBore);
    r.fInductionFlow = Real(b, L::kInductionFlow);
    r.fPressureDrop = Real(b, L::kPressureDrop);
    r.nFuel = Short(b, L::kFuel);
    r.nCustomTable = Short(b, L::kCustomTableFlag);
    for (int i = 0; i < L::kAirFuelValues; ++i)
        r.afAirFuel[i] = Real(b, L::kAirFuelTable + 4 * static_cast<std::size_t>(i));
    r.nLifters = Short(b, L::kLifters);
    // Each view starts at its side's first byte, so the kSide offsets fit both.
    r.intake = ParseSide(b.substr(L::kIntakeSide, L::kSideSize));
    r.exhaust = ParseSide(b.substr(L::kExhaustSide, L::kSideSize));
    return r;
}

}  // namespace kst
