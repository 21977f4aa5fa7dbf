#pragma once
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

// Specific internal energy (J/kg) and its derivative c_v (J/(kg K)).
double KestInternalEnergy(double fTempK);
double KestCv(double fTempK);

// The same fit in the model's traditional units: BTU/lb against deg R.
double KestInternalEnergyBtu(double fTempR);
double KestCvBtu(double fTempR);

// Compressible orifice flow function Phi(r) for r = p_down / p_up in [0, 1]:
// mass flow = Cd A p_up / sqrt(R T_up) * Phi (Heywood, Internal Combustion
// Engine Fundamentals, eq. C.8 and C.9); choked below the critical ratio.
double KestFlowFunction(double fRatio);

// Mass flow (kg/s) through an effective area (Cd * A, m^2) from side 1 to
// side 2; negative when the flow runs from 2 to 1. Each side gives its
// stagnation pressure (Pa) and temperature (K).
double KestOrificeFlow(double fEffArea, double fP1, double fT1, double fP2, double fT2);

}  // namespace kst
