#include "sim/CylinderProcess.h"

#include <algorithm>
#include <cmath>

#include "sim/WaveActionConstants.h"
#include "sim/WaveGas.h"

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

    // Energy the valves bring in: fresh charge at its stagnation enthalpy
    // (static enthalpy at the valve and its velocity head); gas leaving, or
    // coming back through the exhaust, at the cylinder gas's enthalpy.
    const float vi = flows.fIntakeVelocity;
    const float ei = mi * (flows.fIntakeEnthalpy + (mi > 0.0f ? 0.5f * vi * vi : 0.0f));
    const float ee = me * flows.fExhaustEnthalpy;
    const float q = HeatLoss(setup, m_fP, m_fT, fPiston, fDt);
    float p2 = 0.0f;
    const float t2 = SolveEnergy(InternalEnergy() + ei - ee + q, m2, fV2, p2);
    const float work = (fV2 - m_fV1) * (m_fP + p2) * 0.5f;
    if (fTheta > 180.0f && fTheta < 540.0f) {
        m_fPumpingWork += work;
        m_fPumpingMep = m_fPumpingWork / setup.fSweptVolume;
    } else if (fTheta <= 180.0f) {
        m_fPumpingWork = 0.0f;
    }
    m_fStepWork = work;
    m_fStepHeatRelease = 0.0f;
    m_fStepWallHeat = q;
    m_fStepFlowEnergy = ei - ee;
    m_fP = p2;
    m_fT = t2;
    m_fMass = m2;
    m_fV1 = fV2;
    m_fBackflow = backflow;
}

void CCylinderProcess::ClosedCycleStep(const CylinderSetup& setup, float fTheta, float fV2,
                                       float fScale, float fDTheta, float fDt) {
    // First law for the closed gas: its internal energy changes by the
    // released heat, the wall heat and the work p dV; the pressure follows
    // from T, m and V. (A fixed polytrope with the heat turned into pressure
    // at gamma 1.4 gives gas near 3,400 K and more work than the Otto cycle
    // of the real gas.)
    const float q = HeatReleaseRate(fTheta, fScale);
    m_fStepHeatRelease = 0.0f;
    m_fStepWallHeat = 0.0f;
    m_fStepFlowEnergy = 0.0f;
    if (q > 0.0f) {
        // Wall heat is counted while the charge burns, from the state at the
        // start of the step (heat-transfer area of the head, piston at TDC).
        m_fStepWallHeat = HeatLoss(setup, m_fP, m_fT, 0.0f, fDt);
        m_fStepHeatRelease = (m_fRatePrev + q) * fDTheta * 0.5f;
    }
    float p2 = 0.0f;
    const float t2 =
        SolveEnergy(InternalEnergy() + m_fStepHeatRelease + m_fStepWallHeat, m_fMass, fV2, p2);
    m_fStepWork = (fV2 - m_fV1) * (m_fP + p2) * 0.5f;
    m_fP = p2;
    m_fT = t2;
    m_fV1 = fV2;
    m_fRatePrev = q;
}

float CCylinderProcess::SolveEnergy(float fEnergy, float fMass, float fV2, float& fP2) const {
    // Work over the step at its mean pressure: predictor at the start
    // pressure, then twice at the mean of the start and the new pressure, so
    // that a motored cycle gives its compression work back and the step's
    // work is the one its energy paid for. A step changes T by a few kelvin,
    // so Newton from the old temperature converges in two iterations and
    // from the predictor in one.
    const float dv = fV2 - m_fV1;
    const float e = fEnergy / fMass;  // J/kg before the work
    const float mr = fMass * wave::kGasR;
    float t2 = CWaveGas::TemperatureOfEnergy(e - m_fP * dv / fMass, m_fT, 2);
    fP2 = t2 * mr / fV2;
    for (int i = 0; i < 2; ++i) {
        t2 = CWaveGas::TemperatureOfEnergy(e - 0.5f * (m_fP + fP2) * dv / fMass, t2, 1);
        fP2 = t2 * mr / fV2;
    }
    return t2;
}

float CCylinderProcess::InternalEnergy() const { return CWaveGas::InternalEnergy(m_fT) * m_fMass; }

bool CCylinderProcess::IsFinite() const {
    return std::isfinite(m_fP) && std::isfinite(m_fT) && std::isfinite(m_fMass) && m_fP > 0.0f &&
           m_fT > 0.0f && m_fMass > 0.0f;
}

}  // namespace kst
