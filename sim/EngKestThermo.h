#pragma once

#include <cmath>
// Gas properties and quasi-steady valve flow of the fixed-grid
// (filling-and-emptying) engine model. SI units: K, Pa, kg, J, m^2.
//
// The internal energy is the fifth-degree fit of air that the model has always
// used (BTU/lb against deg R), converted once to SI; its derivative is c_v, so
// the energy equation and the caloric state stay consistent.

namespace kst {

inline constexpr double kKestGasConstant = 287.05;   // J/(kg K), air
inline constexpr double kKestFlowGamma = 1.4;         // ratio of specific heats of the orifice flow
inline constexpr double kKestCriticalRatio = 0.528282; // (2/(g+1))^(g/(g-1)) for g = 1.4
// Above this downstream/upstream pressure ratio the flow function is taken
// linear in (1 - r): the exact function has an infinite slope at r = 1,
// which makes any explicit step ring when the two sides nearly balance.
inline constexpr double kKestLinearRatio = 0.99;

// The fit in the model's traditional units: BTU/lb against deg R.
inline double KestInternalEnergyBtu(double t) {
    return t * (0.16528 + t * (5.1979e-6 + t * (3.9016e-9 + t * (-9.3632e-13 + t * 6.3156e-17))));
}
inline double KestCvBtu(double t) {
    return 0.16528 + t * (1.03958e-5 + t * (1.17048e-8 + t * (-3.74528e-12 + t * 3.1578e-16)));
}

// Specific internal energy (J/kg) and its derivative c_v (J/(kg K)):
// 1 BTU/lb = 2326 J/kg, 1 K = 1.8 deg R.
inline double KestInternalEnergy(double fTempK) { return KestInternalEnergyBtu(fTempK * 1.8) * 2326.0; }
inline double KestCv(double fTempK) { return KestCvBtu(fTempK * 1.8) * 2326.0 * 1.8; }

namespace detail {
// The subsonic branch of the flow function tabulated (the model evaluates
// it some 10^5 times a run); linear interpolation on 2048 intervals keeps it
// within 1e-5.
struct KestPhiTable {
    static constexpr int kIntervals = 2048;
    static constexpr double kStep = (kKestLinearRatio - kKestCriticalRatio) / kIntervals;
    double fChoked;
    double fLinearSlope;
    double afValue[kIntervals + 1];
};
const KestPhiTable& PhiTable();
}  // namespace detail

// Compressible orifice flow function Phi(r) for r = p_down / p_up in [0, 1]:
// mass flow = Cd A p_up / sqrt(R T_up) * Phi (Heywood, Internal Combustion
// Engine Fundamentals, eq. C.8 and C.9); choked below the critical ratio.
inline double KestFlowFunction(double r) {
    const detail::KestPhiTable& t = detail::PhiTable();
    if (!(r > kKestCriticalRatio)) return t.fChoked;
    if (r >= 1.0) return 0.0;
    if (r > kKestLinearRatio) return t.fLinearSlope * (1.0 - r);
    const double x = (r - kKestCriticalRatio) / detail::KestPhiTable::kStep;
    const int i = x < detail::KestPhiTable::kIntervals - 1 ? static_cast<int>(x)
                                                          : detail::KestPhiTable::kIntervals - 1;
    const double f = x - i;
    return t.afValue[i] + f * (t.afValue[i + 1] - t.afValue[i]);
}

// Mass flow (kg/s) through an effective area (Cd * A, m^2) from side 1 to
// side 2; negative when the flow runs from 2 to 1. Each side gives its
// stagnation pressure (Pa) and temperature (K).
inline double KestOrificeFlow(double fEffArea, double fP1, double fT1, double fP2, double fT2) {
    if (fEffArea <= 0.0) return 0.0;
    if (fP1 >= fP2) {
        if (fP1 <= 0.0) return 0.0;
        return fEffArea * fP1 / std::sqrt(kKestGasConstant * fT1) * KestFlowFunction(fP2 / fP1);
    }
    return -fEffArea * fP2 / std::sqrt(kKestGasConstant * fT2) * KestFlowFunction(fP1 / fP2);
}

}  // namespace kst
