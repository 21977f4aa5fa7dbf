#pragma once
// Gas properties of the wave-action models' cylinder and valve flows (SI,
// T in K). The cylinder gas has c_v(T) = 659.58 + 0.4254 T - 0.00011019 T^2
// + 9.6896e-9 T^3 J/(kg K) with R = 290.6 J/(kg K); the fresh charge has its
// own c_p(T) = 900.39 + 0.31904 T - 0.000089293 T^2 + 8.8328e-9 T^3.
//
// Energies are integrals of these heats from 0 K: with a c_v that rises with
// T, u = c_v(T) T would have the slope c_v + T dc_v/dT, 12 to 25 % above c_v,
// and the gas would compress and expand as if gamma were about 1.25.

namespace kst {

class CWaveGas {
public:
    // c_v of cylinder gas, J/(kg K).
    static float SpecificHeatCv(float fT);
    // Internal energy of cylinder gas, the integral of c_v from 0 K (J/kg).
    static float InternalEnergy(float fT);
    // Enthalpy of cylinder gas, u + R T (J/kg): what gas leaving the
    // cylinder carries, the cylinder being a reservoir at rest.
    static float Enthalpy(float fT);
    // Enthalpy of fresh charge, the integral of its c_p from 0 K (J/kg).
    static float FreshEnthalpy(float fT);
    // The temperature whose internal energy is fEnergy (J/kg), by Newton
    // iterations from a guess near it (c_v > 0 over the whole range).
    static float TemperatureOfEnergy(float fEnergy, float fGuess, int nIterations = 3);
};

}  // namespace kst
