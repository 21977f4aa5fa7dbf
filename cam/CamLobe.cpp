/*
 * Normalises a lobe's lift table so that its peak sits at a fixed index, and checks that the lifts
 * are within range.
 */
#include "cam/CamLobe.h"

namespace kst {

void CamLobe::RotatePeakToCenter() {
    int nPeak = 0;
    for (int i = 1; i < kPoints; ++i) {
        // The strict comparison keeps the first index of a flat top. With the peak at 10, entry 0
        // of the turned table comes from (10 + 0 - 180) mod 360 = 190.
        if (lift[i] > lift[nPeak]) nPeak = i;
    }
    std::array<float, kPoints> turned{};
    for (int k = 0; k < kPoints; ++k) {
        // (peak + k - 180) mod 360, brought into 0..359.
        turned[k] = lift[((nPeak + k - kPeakIndex) % kPoints + kPoints) % kPoints];
    }
    lift = turned;
    maxLobeLift = lift[kPeakIndex];
}

bool CamLobe::LiftsAreACamsLifts() const {
    for (float f : lift) {
        if (!(f >= 0.0f && f <= kMaxLift)) return false;  // NaN too
    }
    return true;
}

}  // namespace kst
