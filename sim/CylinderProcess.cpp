#include "sim/CylinderProcess.h"

#include <algorithm>
#include <cmath>

#include "sim/WaveActionConstants.h"

namespace kst {

namespace {
constexpr float kFeetPerMetre = 0.00328084f * 1000.0f;  // lengths to ft
constexpr float kRefDensity = 1.1629612f;               // kg/m^3 of the reference charge
}  // namespace

float CCylinderProcess::PistonTopTerm(float fCrankRadius, float fRod, float fPinOffset) {
    const float r = fCrankRadius, l = fRod, o = fPinOffset;
    return std::sqrt((r + l) * (r + l) - o * o);
}

float CCylinderProcess::PistonPositionFrom(float fTopTerm, float fCrankRadius, float fRod,
                                           float fPinOffset, float fCrankAngle) {
    const float r = fCrankRadius, l = fRod, o = fPinOffset;
    const float t = fCrankAngle * 0.017453292f;
    const float s = r * std::sin(t) + o;
    return fTopTerm - r * std::cos(t) - std::sqrt(l * l - s * s);
}

float CCylinderProcess::PistonPosition(float fCrankRadius, float fRod, float fPinOffset,
                                       float fCrankAngle) {
    return PistonPositionFrom(PistonTopTerm(fCrankRadius, fRod, fPinOffset), fCrankRadius, fRod,
                              fPinOffset, fCrankAngle);
}

float CCylinderProcess::SpecificHeatCv(float fT) {
    return 659.58f + 0.4254f * fT - 0.00011019f * fT * fT + 9.6896e-9f * fT * fT * fT;
}

float CCylinderProcess::TemperatureOfEnergy(float fEnergy, float fGuess, int nIterations) {
    // Newton on u(T) = c_v(T) T, whose slope c_v + T dc_v/dT stays positive
    // over the whole range of cylinder temperatures.
    float t = fGuess;
    for (int i = 0; i < nIterations; ++i) {
        const float slope =
            SpecificHeatCv(t) + t * (0.4254f - 2.0f * 0.00011019f * t + 3.0f * 9.6896e-9f * t * t);
        t -= (SpecificHeatCv(t) * t - fEnergy) / slope;
    }
    return t;
}

float CCylinderProcess::HeatLoss(const CylinderSetup& setup, float fP, float fT, float fPiston,
                                 float fDt) {
    // Film coefficient after Annand's form: (p T)^(1/3) with a piston-speed
    // factor, against a wall at 850 R; BTU to J by 1055.
    const float strokeFt = setup.fStroke * kFeetPerMetre;
    const float boreFt = setup.fBore * kFeetPerMetre;
    const float xFt = fPiston * kFeetPerMetre;
    const float film = std::pow(fP * 0.0209f * 1.8f * fT * 0.00047221206f, 0.333f);
    return film * (strokeFt * setup.fRpm * 0.0019f + 1.0f) * 0.0002f * 3.1415927f *
           (xFt * boreFt + boreFt * boreFt) * (850.0f - 1.8f * fT) * fDt * 1055.0f;
}

float CCylinderProcess::HeatReleaseRate(float fTheta, float fScale) {
    // A fixed triangular burn from 9.17 deg before to 45.83 deg after firing TDC.
    if (fTheta > 710.8333f && fTheta < 725.0f) return (fTheta - 710.8333f) * fScale * 0.054545455f;
    if (fTheta > 0.0f && fTheta < 9.166667f) return (fTheta + 9.166667f) * fScale * 0.054545455f;
    if (fTheta > 9.166667f && fTheta < 27.5f) return (27.5f - fTheta) * fScale * 0.045454547f;
    if (fTheta > 27.5f && fTheta < 45.833332f) return (45.833332f - fTheta) * fScale * 0.009090909f;
    return 0.0f;
}

void CCylinderProcess::Start(float fP, float fT, float fVolume) {
    *this = CCylinderProcess{};
    m_fP = fP;
    m_fT = fT;
    m_fV1 = fVolume;
    m_fMass = fP * 1.8111348e-6f * fVolume;  // density of the start state
}

void CCylinderProcess::GasExchangeStep(const CylinderSetup& setup, float fTheta, float fV2,
                                       float fPiston, const ValveFlows& flows, float fDt) {
    if (fTheta < setup.fIntakeOpen) {
        m_fIntakeMass = 0.0f;
        m_fBackflow = 0.0f;
    }
    const float mi = flows.fIntakeMassFlow * fDt;
    const float me = flows.fExhaustMassFlow * fDt;
    const float stepBackflow = (fTheta < 380.0f && mi < 0.0f) ? -mi : 0.0f;
    const float m2 = m_fMass + mi - me;

    m_fIntakeMass += mi;
    m_fVolEffIntake = m_fIntakeMass / (m_fIntakeDensity * setup.fSweptVolume);
    m_fVolEffRef = m_fIntakeMass / (kRefDensity * setup.fSweptVolume);

    if (fTheta > setup.fIntakeOpen && fTheta < setup.fExhaustClose) {
        m_fRetained += std::max(0.0f, mi * (1.0f - m_fRetained / m_fMass));
        m_fOverlapLoss = m_fIntakeMass - m_fRetained;
    } else if (fTheta < setup.fIntakeOpen) {
        m_fRetained = 0.0f;
        m_fOverlapLoss = 0.0f;
    }
    const float backflow = stepBackflow + m_fBackflow;
    m_fTrapped = m_fIntakeMass - m_fOverlapLoss - backflow;

    const float ei =
        mi * (flows.fIntakeVelocity * flows.fIntakeVelocity * 0.5f + flows.fIntakeEnthalpy);
    const float ee =
        me * (flows.fExhaustVelocity * flows.fExhaustVelocity * 0.5f + flows.fExhaustEnthalpy);
    const float w = m_fP * (fV2 - m_fV1);
    const float cv = SpecificHeatCv(m_fT);
    const float internal = cv * m_fT * m_fMass;
    const float tEst = (ei + m_fHeatPrev - ee + internal - w) / (cv * m2);
    const float q = HeatLoss(setup, m_fP, m_fT, fPiston, fDt);
    const float t2 = (ei + q - ee + internal - w) / (SpecificHeatCv(tEst) * m2);
    const float p2 = t2 * m2 * wave::kGasR / fV2;

    const float work = (fV2 - m_fV1) * (m_fP + p2) * 0.5f;
    if (fTheta > 180.0f && fTheta < 540.0f) {
        m_fPumpingWork += work;
        m_fPumpingMep = m_fPumpingWork / setup.fSweptVolume;
    } else if (fTheta <= 180.0f) {
        m_fPumpingWork = 0.0f;
    }
    m_fStepWork = work;
    m_fStepHeatRelease = 0.0f;
    m_fHeatPrev = q;
    m_fP = p2;
    m_fT = t2;
    m_fMass = m2;
    m_fV1 = fV2;
    m_fBackflow = backflow;
}

void CCylinderProcess::ClosedCycleStep(const CylinderSetup& setup, float fTheta, float fV2,
                                       float fScale, float fDTheta, float fDt) {
    // First law for the closed gas, in the form of the gas-exchange step:
    // internal energy c_v(T) T m changes by the released heat, the wall heat
    // and the work p dV; the pressure follows from T, m and V. (A fixed
    // polytrope with the heat turned into pressure at gamma 1.4 gives gas
    // near 3,400 K and more work than the Otto cycle of the real gas.)
    const float q = HeatReleaseRate(fTheta, fScale);
    float heat = 0.0f;
    m_fStepHeatRelease = 0.0f;
    if (q > 0.0f) {
        // Wall heat is counted while the charge burns, from the state at the
        // start of the step (heat-transfer area of the head, piston at TDC).
        const float qw = HeatLoss(setup, m_fP, m_fT, 0.0f, fDt);
        m_fStepHeatRelease = (m_fRatePrev + q) * fDTheta * 0.5f;
        heat = m_fStepHeatRelease + qw;
    }
    // Work over the step at its mean pressure: predictor at the start
    // pressure, then twice at the mean of the start and the new pressure, so
    // that a motored cycle gives its compression work back.
    const float dv = fV2 - m_fV1;
    const float energy = SpecificHeatCv(m_fT) * m_fT + heat / m_fMass;  // J/kg
    const float mr = m_fMass * wave::kGasR;
    // A step changes T by a few kelvin, so Newton from the old temperature
    // converges in two iterations and from the predictor in one.
    float t2 = TemperatureOfEnergy(energy - m_fP * dv / m_fMass, m_fT, 2);
    float p2 = t2 * mr / fV2;
    for (int i = 0; i < 2; ++i) {
        t2 = TemperatureOfEnergy(energy - 0.5f * (m_fP + p2) * dv / m_fMass, t2, 1);
        p2 = t2 * mr / fV2;
    }
    m_fStepWork = dv * (m_fP + p2) * 0.5f;
    m_fP = p2;
    m_fT = t2;
    m_fV1 = fV2;
    m_fRatePrev = q;
}

bool CCylinderProcess::IsFinite() const {
    return std::isfinite(m_fP) && std::isfinite(m_fT) && std::isfinite(m_fMass) && m_fP > 0.0f &&
           m_fT > 0.0f && m_fMass > 0.0f;
}

}  // namespace kst
