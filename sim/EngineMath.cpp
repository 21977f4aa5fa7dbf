/*
 * Works out cylinder volumes, solves the volume formula backwards for bore or stroke, and scales
 * flow between pressure drops. The functions keep no state, and callers must meet the asserted
 * preconditions on divisors and roots.
 */
#include "sim/EngineMath.h"

#include <cmath>

#include "base/Assert.h"
#include "base/Units.h"

namespace kst {

namespace {
constexpr float kCcPerCubicInch = units::kRecordCcPerCubicInch;
}  // namespace

// A bore of 4 and a stroke of 3.48 give 16 x 3.48 x pi / 4, about 43.7; BoreFromDisplacement with
// eight times that volume returns the 4.
float CylinderVolume(float fBore, float fStroke) {
    return fBore * fBore * fStroke * units::kPiF * 0.25f;
}

float CylinderVolumeCc(float fDiameterIn, float fHeightIn) {
    return fDiameterIn * fDiameterIn * fHeightIn * units::kPiF * 0.25f * kCcPerCubicInch;
}

float BoreFromDisplacement(float fDisplacement, int nCylinders, float fStroke) {
    KST_ASSERT(fDisplacement > 0.0f && nCylinders > 0 && fStroke > 0.0f);
    return std::sqrt(4.0f * fDisplacement /
                     (fStroke * static_cast<float>(nCylinders) * units::kPiF));
}

float StrokeFromDisplacement(float fDisplacement, int nCylinders, float fBore) {
    KST_ASSERT(fDisplacement > 0.0f && nCylinders > 0 && fBore > 0.0f);
    return 4.0f * fDisplacement / (fBore * fBore * static_cast<float>(nCylinders) * units::kPiF);
}

float CompressionRatioOf(float fSweptVolume, float fClearanceVolume) {
    // Negative clearances are no geometry either, and would divide by a
    // number that can be arbitrarily near zero.
    KST_ASSERT(fClearanceVolume > 0.0f);
    return (fClearanceVolume + fSweptVolume) / fClearanceVolume;
}

// 600 cfm rated at 1.5 inHg becomes about 849 cfm at 3.0 inHg, and a target drop of 0 gives 0.
float ConvertFlowToPressure(float fFlow, float fPressure1, float fPressure2) {
    KST_ASSERT(fFlow >= 0.0f && fPressure1 > 0.0f && fPressure2 >= 0.0f);
    return fFlow * std::sqrt(fPressure2 / fPressure1);
}

}  // namespace kst
