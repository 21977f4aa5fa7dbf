/*
 * Evaluates the gas polynomials in nested form and inverts the energy one by Newton's method.
 */
#include "sim/WaveGas.h"

#include "sim/WaveActionConstants.h"

namespace kst {

float CWaveGas::SpecificHeatCv(float t) {
    return 659.58f + t * (0.4254f + t * (-0.00011019f + t * 9.6896e-9f));
}

float CWaveGas::InternalEnergy(float t) {
    // Term by term: 0.4254 / 2, 0.00011019 / 3, 9.6896e-9 / 4.
    return t * (659.58f + t * (0.2127f + t * (-3.673e-5f + t * 2.4224e-9f)));
}

float CWaveGas::Enthalpy(float t) { return InternalEnergy(t) + wave::kGasR * t; }

float CWaveGas::FreshEnthalpy(float t) {
    // 0.31904 / 2, 0.000089293 / 3, 8.8328e-9 / 4.
    return t * (900.39f + t * (0.15952f + t * (-2.9764333e-5f + t * 2.2082e-9f)));
}

float CWaveGas::TemperatureOfEnergy(float fEnergy, float fGuess, int nIterations) {
    float t = fGuess;
    // c_v is the exact slope of InternalEnergy, so it serves as the Newton derivative. There is no
    // convergence test: with nIterations zero or less the guess comes back unchanged.
    for (int i = 0; i < nIterations; ++i) t -= (InternalEnergy(t) - fEnergy) / SpecificHeatCv(t);
    return t;
}

}  // namespace kst
