#include "sim/WaveCycle.h"

#include <algorithm>
#include <cmath>

#include "base/Units.h"
#include "sim/PipeBoundary.h"
#include "sim/ValveLift.h"

namespace kst {

using namespace wave;

namespace {
constexpr float kRefChargeDensity = 1.1629612f;  // kg/m^3
constexpr float kCubicInchesPerM3 = 61023.7421875f;
}  // namespace

float CWaveCycle::IntakeAreaRatio(const CWavePointSetup& s, float fLift, float fPortRatio,
                                  float fCylRatio, float fPortArea) {
    const float k = s.pIntakeTable->Coefficient(fLift);
    const float r = fPortRatio / fCylRatio;
    const float curtain =
        fLift * (s.fIntakeValveDia * 1000.0f) * 0.003141593f * static_cast<float>(s.nIntakeValves);
    return (k + (r - 1.0f) * (1.0f - k) * (k - 0.1f) * 0.78396237f) * curtain / fPortArea;
}

float CWaveCycle::ExhaustAreaRatio(const CWavePointSetup& s, float fLift, float fTheta,
                                   float fCylRatio, float fPortRatio, float fPrimaryArea) {
    const float d = s.fExhaustValveDia;  // m, the lift's unit
    float k;
    if (fLift / d >= 0.1f || fTheta >= 250.0f) {
        k = s.pExhaustTable->Coefficient(fLift);
    } else {
        // Early opening: the blowdown's high pressure ratio lowers the
        // coefficient of the first part of the lift.
        const float k1 = s.pExhaustTable->Coefficient(0.02f * d);
        const float k2 = s.pExhaustTable->Coefficient(0.1f * d);
        const float r = fCylRatio / fPortRatio;
        k = k1 - (std::min(r, 3.0f) - 1.0f) * 0.08f + (fLift / d - 0.02f) * (k2 - k1) * 12.5f;
    }
    float area = fLift * d * 3.1415927f * static_cast<float>(s.nExhaustValves) * k;
    area = std::min(area, s.fExhaustPortArea);
    return area / (fPrimaryArea * static_cast<float>(s.nPrimaries));
}

std::uint16_t CWaveCycle::RunPoint(const CWavePointSetup& s, CWavePointSums& sums,
                                   CWaveTraces* pTraces) {
    sums = CWavePointSums{};
    if (pTraces != nullptr) {
        pTraces->nSamples = 0;
        pTraces->fMaxExhaustU = pTraces->fMaxIntakeU = 0.0f;
        pTraces->fMaxExhaustAngle = pTraces->fMaxIntakeAngle = 0.0f;
    }
    const CylinderSetup& geo = s.cylinder;
    const float rpm = geo.fRpm;
    const float n = rpm / 60.0f;
    const float cylinders = static_cast<float>(s.nCylinders);
    const float ivo = geo.fIntakeOpen, ivc = geo.fIntakeClose;
    const float evo = s.fExhaustOpen, evc = geo.fExhaustClose;

    // The induction restriction drops the plenum pressure by the square of
    // the flow through it: the loss at the full reference charge, scaled by
    // the charge the engine draws. That charge comes from the cycles
    // themselves, so it is carried from cycle to cycle and relaxed (the
    // plenum and the charge pull against each other: undamped, a tight
    // restriction overshoots into a plenum below the exhaust and drives gas
    // backwards through the engine).
    // The first cycle starts from the charge at which an engine filling 90 %
    // of the plenum density would balance the restriction (L c^2 + S c / 0.9
    // = S), and no cycle draws the plenum below a tenth of the supply.
    const float supply = std::max(s.fIntakePressure, 0.0f);
    const float loss = s.fRestrictionLoss;
    const float chargeLimit = loss > 0.0f ? std::sqrt(0.9f * supply / loss) : 1e30f;
    float charge = 0.9f;  // delivered charge / reference charge
    if (loss > 0.0f) {
        const float b = supply / 0.9f;
        charge = (std::sqrt(b * b + 4.0f * loss * supply) - b) / (2.0f * loss);
    }
    const auto plenumPressure = [&] { return supply - loss * charge * charge; };
    float plenum = plenumPressure();
    // Without a supply pressure there is no plenum.
    if (!(plenum > 0.0f)) return kStatusNoProgress;
    sums.fPlenumPressure = plenum;

    // Start state at exhaust opening: 755300 Pa, 1900 K.
    const float v0 =
        s.fClearance + s.fBoreArea * CCylinderProcess::PistonPosition(s.fCrankRadius, geo.fRod,
                                                                      geo.fPinOffset, evo);
    m_cyl.Start(755300.0f, 1900.0f, v0);
    const float pistonTop =
        CCylinderProcess::PistonTopTerm(s.fCrankRadius, geo.fRod, geo.fPinOffset);
    m_cyl.m_fIntakeDensity = plenum / (kGasR * s.fTin);
    const float aex = std::sqrt(kGammaR * s.fTex);
    const float ain = std::sqrt(kGammaR * s.fTin);

    m_pipes.m_fK1 = s.fK1;
    m_pipes.m_fK2 = s.fK2;
    m_pipes.Allocate(s.layout, s.fMeshMm, s.fTex, s.fTin);
    m_pipes.SetOutletPressure(s.fOutletPressure);
    const long long nodesPerStep =
        m_pipes.Intake().Nodes() + m_pipes.Primary().Nodes() + m_pipes.Collector().Nodes();
    const int firstAveraged = FirstAveragedCycle(s.nCycles);
    const auto mep = [&](float hp) {
        return hp * 745.6999f / (n * geo.fSweptVolume * 1e5f) * 29.007547f;
    };

    std::uint16_t status = kStatusOk;
    float theta = 0.0f;
    int cycle = 1;
    int zeroSteps = 0;
    int stepsInCycle = 0;
    float cycleWork = 0.0f;
    float cycleHeat = 0.0f, cyclePeakT = 0.0f;
    float cycleWall = 0.0f, cycleFlow = 0.0f, cycleStartEnergy = 0.0f;
    bool blowUp = false;
    m_fMinIntake = 1.0f;
    m_fMinIntakeAngle = 0.0f;
    ValveFlows flows;

    for (;;) {
        // Courant step over all pipes.
        float dt = 0.0f;
        if (!m_pipes.SetTimeStep(ain, aex, dt)) {
            blowUp = true;
            break;
        }
        const float dtheta = dt * 6.0f * rpm;

        // Crank advance; a stalled or runaway step ends the point.
        theta += dtheta;
        const bool cycleEnd = theta > 720.0f;
        if ((dtheta == 0.0f && ++zeroSteps > kZeroStepLimit) ||
            ++stepsInCycle > kMaxStepsPerCycle) {
            blowUp = true;
            break;
        }
        m_nNodeUpdates += nodesPerStep;

        // Cycle end: powers, mean pressures and volumetric efficiency.
        if (cycleEnd) {
            const float volEff =
                m_cyl.m_fIntakeMass / (kRefChargeDensity * geo.fSweptVolume) * 100.0f;
            if (cycle >= 2) {
                const float indicated = cycleWork * n * 0.67f * 0.001f;  // hp per cylinder
                const float brake =
                    (indicated - s.fRingTerm - s.fBoreStrokeTerm - s.fValveTerm - s.fSpeedTerm) *
                        cylinders -
                    s.fDrivePower + s.fPowerCorrection;
                sums.fVolEffLast = volEff;
                sums.fPlenumPressure = plenum;
                sums.fPeakTemperature = cyclePeakT;
                sums.fHeatReleased = cycleHeat;
                sums.fCycleWork = cycleWork;
                sums.fWallHeat = cycleWall;
                sums.fFlowEnergy = cycleFlow;
                sums.fEnergyChange = m_cyl.InternalEnergy() - cycleStartEnergy;
                if (cycle >= firstAveraged) {
                    // Gas driven backwards through the engine over a whole
                    // cycle is no answer an engine gives: the valve events
                    // and pipes cannot breathe at this speed.
                    if (!(volEff >= 0.0f)) {
                        blowUp = true;
                        break;
                    }
                    ++sums.nCycles;
                    sums.fPower += brake;
                    sums.fVolEff += volEff;
                    sums.fBmep += mep(brake / cylinders);
                    sums.fFriction += mep(s.fRingTerm);
                    sums.fOther += mep(s.fBoreStrokeTerm + s.fValveTerm + s.fSpeedTerm);
                    sums.fImep += mep(indicated);
                    sums.fMinIntake += m_fMinIntake + 1.0f;
                    sums.fMinIntakeAngle += m_fMinIntakeAngle - 360.0f;
                    if (sums.fPower < 0.0f) {
                        // No brake power: 0 hp and 0 BMEP, the rest of the point stands.
                        sums.fPower = 0.0f;
                        sums.fBmep = 0.0f;
                        break;
                    }
                }
            }
            {
                // Relaxed towards the cycle's charge by the Newton factor of
                // an engine whose charge follows the plenum pressure:
                // 1 / (1 + 2 L c c' / p), near 1 for an open induction.
                const float drawn = std::max(volEff * 0.01f, 0.0f);
                const float w = 1.0f / (1.0f + 2.0f * loss * charge * drawn / plenum);
                charge = std::min(charge + w * (drawn - charge), chargeLimit);
            }
            plenum = plenumPressure();
            m_cyl.m_fIntakeDensity = plenum / (kGasR * s.fTin);
            ++cycle;
            m_fMinIntake = 1.0f;
            if (cycle > s.nCycles) break;
            theta -= 720.0f;
            cycleWork = 0.0f;
            cycleHeat = 0.0f;
            cyclePeakT = 0.0f;
            cycleWall = 0.0f;
            cycleFlow = 0.0f;
            cycleStartEnergy = m_cyl.InternalEnergy();
            stepsInCycle = 0;
        }
        const bool lastCycle = cycle == s.nCycles;

        // Piston and volume.
        const float x = CCylinderProcess::PistonPositionFrom(pistonTop, s.fCrankRadius, geo.fRod,
                                                             geo.fPinOffset, theta);
        const float v2 = s.fClearance + s.fBoreArea * x;

        // Intake pipe, then exhaust pipes, against the cylinder of the last step.
        const float cylRatio = m_cyl.m_fP / units::kPaPerAtm;
        ValveStepInput valve;
        valve.fCylPressure = m_cyl.m_fP;
        valve.fCylTemperature = m_cyl.m_fT;
        m_fIntakeLiftIn = 0.0f;
        m_fExhaustLiftIn = 0.0f;
        // The cylinder's back-pressure ratio, once for both valves.
        if ((theta > ivo && theta < ivc) || (theta > evo && theta < evc))
            valve.fCylSoundRatio = CPipeBoundary::BackSoundRatio(m_cyl.m_fP);
        valve.bOpen = theta > ivo && theta < ivc;
        if (valve.bOpen) {
            const float lift = s.pIntakeLift->LiftAt(theta);
            m_fIntakeLiftIn = lift * 39.37008f;
            valve.fAreaRatio = IntakeAreaRatio(s, lift, m_pipes.IntakePortPressureRatio(), cylRatio,
                                               m_pipes.Intake().Area(1));
        }
        m_pipes.StepIntake(valve, plenum, s.fTin, flows, status);
        valve.bOpen = theta > evo && theta < evc;
        if (valve.bOpen) {
            const float lift = s.pExhaustLift->LiftAt(theta);
            m_fExhaustLiftIn = lift * 39.37008f;
            valve.fAreaRatio =
                ExhaustAreaRatio(s, lift, theta, cylRatio, m_pipes.ExhaustPortPressureRatio(),
                                 m_pipes.Primary().Area(1));
        }
        m_pipes.StepExhaust(valve, flows, status);

        // Cylinder: gas exchange between exhaust opening and intake closing,
        // closed otherwise; untouched in the first cycle until the exhaust opens.
        if (theta > evo && theta < ivc) {
            m_cyl.GasExchangeStep(geo, theta, v2, x, flows, dt);
        } else if (cycle == 1 && theta <= evo) {
            m_cyl.Hold(v2);
        } else {
            m_cyl.ClosedCycleStep(geo, theta, v2, s.fHeatRelease * m_cyl.m_fTrapped, dtheta, dt);
        }
        if (!m_cyl.IsFinite()) {
            blowUp = true;
            break;
        }

        // Work and crank-angle capture.
        cycleWork += m_cyl.m_fStepWork;
        cycleHeat += m_cyl.m_fStepHeatRelease;
        cycleWall += m_cyl.m_fStepWallHeat;
        cycleFlow += m_cyl.m_fStepFlowEnergy;
        cyclePeakT = std::max(cyclePeakT, m_cyl.m_fT);
        RecordCrankData(s, pTraces, lastCycle, theta);
        if (status != kStatusOk) break;
    }
    m_pipes.Free();
    return blowUp ? kStatusNoProgress : status;
}

void CWaveCycle::RecordCrankData(const CWavePointSetup& s, CWaveTraces* pTraces, bool bLastCycle,
                                 float fTheta) {
    const float intakeRatio = m_pipes.IntakePortPressureRatio();
    if (fTheta >= 350.0f && intakeRatio - 1.0f < m_fMinIntake) {
        m_fMinIntake = intakeRatio - 1.0f;
        m_fMinIntakeAngle = fTheta;
    }
    if (!bLastCycle || pTraces == nullptr) return;
    CWaveTraces& t = *pTraces;
    const float intakeU = -m_pipes.IntakeVelocity();
    const float exhaustU = m_pipes.ExhaustVelocity();
    if (exhaustU > t.fMaxExhaustU) {
        t.fMaxExhaustU = exhaustU;
        t.fMaxExhaustAngle = fTheta;
    }
    if (intakeU > t.fMaxIntakeU) {
        t.fMaxIntakeU = intakeU;
        t.fMaxIntakeAngle = fTheta;
    }
    if (t.nSamples >= kMaxSamples) return;
    if (t.nSamples > 0 && fTheta - m_fLastSample < 1.0f) return;
    m_fLastSample = fTheta;
    const float values[kTraceCount] = {
        fTheta,
        intakeRatio,
        m_pipes.ExhaustPortPressureRatio() + s.fBackPressurePsi * 0.068947576f,
        m_cyl.m_fP * 9.869232e-6f,
        m_cyl.m_fMass * 2.2046225f,
        intakeU,
        exhaustU,
        // The cylinder's volume above the piston at this angle, clearance
        // included: one cylinder, as every other trace is.
        m_cyl.m_fV1 * kCubicInchesPerM3,
        m_fIntakeLiftIn,
        m_fExhaustLiftIn,
    };
    for (int i = 0; i < kTraceCount; ++i) {
        if (t.apTrace[static_cast<std::size_t>(i)] != nullptr) {
            t.apTrace[static_cast<std::size_t>(i)][t.nSamples] = values[i];
        }
    }
    ++t.nSamples;
}

}  // namespace kst
