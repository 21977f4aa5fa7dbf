#include "sim/EngKestThermo.h"

#include <algorithm>
#include <cmath>

namespace kst {

namespace {
double ExactFlowFunction(double r) {
    // sqrt(2g/(g-1) (r^(2/g) - r^((g+1)/g))) with g = 1.4
    const double r1 = std::pow(r, 1.0 / kKestFlowGamma);  // r^(1/g)
    const double r2 = r1 * r1;                               // r^(2/g)
    const double r3 = r2 * r / r1;                           // r^((g+1)/g)
    return std::sqrt(std::max(0.0, 7.0 * (r2 - r3)));
}
const double kChokedPhi = ExactFlowFunction(kKestCriticalRatio);
const double kLinearPhiSlope = ExactFlowFunction(kKestLinearRatio) / (1.0 - kKestLinearRatio);

// The subsonic branch tabulated (the model evaluates it some 10^5 times a
// run); linear interpolation on 2048 intervals keeps it within 1e-5.
constexpr int kPhiIntervals = 2048;
constexpr double kPhiStep = (kKestLinearRatio - kKestCriticalRatio) / kPhiIntervals;
struct PhiTable {
    double afValue[kPhiIntervals + 1];
    PhiTable() {
        for (int i = 0; i <= kPhiIntervals; ++i)
            afValue[i] = ExactFlowFunction(kKestCriticalRatio + i * kPhiStep);
    }
};
const PhiTable kPhi;
}  // namespace

double KestFlowFunction(double r) {
    if (!(r > kKestCriticalRatio)) return kChokedPhi;
    if (r >= 1.0) return 0.0;
    if (r > kKestLinearRatio) return kLinearPhiSlope * (1.0 - r);
    const double x = (r - kKestCriticalRatio) / kPhiStep;
    const int i = std::min(static_cast<int>(x), kPhiIntervals - 1);
    const double f = x - i;
    return kPhi.afValue[i] + f * (kPhi.afValue[i + 1] - kPhi.afValue[i]);
}

}  // namespace kst
