#include "sim/EngKestThermo.h"

#include <algorithm>
#include <cmath>

namespace kst {

namespace {
constexpr double kBtuPerLbToJPerKg = 2326.0;
constexpr double kRankinePerKelvin = 1.8;
}  // namespace

double KestInternalEnergyBtu(double t) {
    return t * (0.16528 + t * (5.1979e-6 + t * (3.9016e-9 + t * (-9.3632e-13 + t * 6.3156e-17))));
}

double KestCvBtu(double t) {
    return 0.16528 + t * (1.03958e-5 + t * (1.17048e-8 + t * (-3.74528e-12 + t * 3.1578e-16)));
}

double KestInternalEnergy(double fTempK) {
    return KestInternalEnergyBtu(fTempK * kRankinePerKelvin) * kBtuPerLbToJPerKg;
}

double KestCv(double fTempK) {
    return KestCvBtu(fTempK * kRankinePerKelvin) * kBtuPerLbToJPerKg * kRankinePerKelvin;
}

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
}  // namespace

double KestFlowFunction(double r) {
    if (!(r > kKestCriticalRatio)) return kChokedPhi;
    if (r >= 1.0) return 0.0;
    if (r > kKestLinearRatio) return kLinearPhiSlope * (1.0 - r);
    return ExactFlowFunction(r);
}

double KestOrificeFlow(double fEffArea, double fP1, double fT1, double fP2, double fT2) {
    if (fEffArea <= 0.0) return 0.0;
    if (fP1 >= fP2) {
        if (fP1 <= 0.0) return 0.0;
        return fEffArea * fP1 / std::sqrt(kKestGasConstant * fT1) * KestFlowFunction(fP2 / fP1);
    }
    return -fEffArea * fP2 / std::sqrt(kKestGasConstant * fT2) * KestFlowFunction(fP1 / fP2);
}

}  // namespace kst
