/*
 * Computes in a chain in which a missing entry leaves its result, and each result built on it,
 * without a value. CheckCompressionEntries then turns the first gap into a message number, and
 * CompressionRatioText turns the results into display text.
 */
#include "calc/CompressionRatioCalc.h"

#include "base/StrFormat.h"
#include "base/Units.h"
#include "base/Util.h"
#include "calc/CylHeadFlow.h"

namespace kst {

namespace {
constexpr float kCcPerCubicInch = units::kRecordCcPerCubicInch;

float Round2(float f) { return RoundToDecimals(f, 2); }
}  // namespace

float CylinderCc(float fDiameterIn, float fHeightIn) {
    return fDiameterIn * fDiameterIn * fHeightIn * units::kPiF * 0.25f * kCcPerCubicInch;
}

std::optional<float> DomesticEntry(const CFloatPtSpec& spec) {
    if (!spec.IsValid()) return std::nullopt;
    return CCylHeadFlow::DomesticValue(spec);
}

CompressionResults ComputeCompression(const CompressionEntries& e) {
    CompressionResults r;
    if (e.gasketBore && e.gasketThickness)
        r.gasketVolume = Round2(CylinderCc(*e.gasketBore, *e.gasketThickness));
    // Method 2 adds the reliefs, which make room, and subtracts the dome, which takes it up; any
    // other method number is treated as the burette measurement.
    if (e.nMethod == 2) {
        if (e.dome && e.reliefs && e.deckClearance && e.bore)
            r.deckVolume = Round2(*e.reliefs + (CylinderCc(*e.bore, *e.deckClearance) - *e.dome));
    } else {
        if (e.downBore && e.measured && e.bore)
            r.deckVolume = Round2(*e.measured - CylinderCc(*e.bore, *e.downBore));
    }
    if (e.chamber && r.gasketVolume && r.deckVolume)
        r.totalVolume = Round2(*e.chamber + (*r.gasketVolume + *r.deckVolume));
    // Works on the rounded total, so one that rounds to 0.00 gives no ratio. A total of 70 cc with
    // 630 cc swept gives 700 / 70 = 10.00.
    if (r.totalVolume && *r.totalVolume != 0.0f && e.swept)
        r.ratio = Round2((*r.totalVolume + *e.swept) / *r.totalVolume);
    return r;
}

std::uint16_t CheckCompressionEntries(const CompressionEntries& e, const CompressionResults& r) {
    if (!e.chamber) return 90;
    if (!e.gasketBore) return 91;
    if (!e.gasketThickness) return 92;
    if (e.nMethod == 2) {
        if (!e.dome) return 177;
        if (!e.reliefs) return 178;
        if (!e.deckClearance) return 179;
    } else {
        if (!e.downBore) return 180;
        if (!e.measured) return 181;
    }
    // A missing bore or swept volume has no message of its own and ends here.
    if (!r.ratio) return 96;
    return 0;
}

std::string CompressionRatioText(const CompressionResults& r) {
    if (r.totalVolume && *r.totalVolume == 0.0f) return "Infinity";
    if (!r.ratio) return {};
    return StrFormat("%.2f", *r.ratio);
}

}  // namespace kst
