#pragma once
// The time loop of one RPM point of the wave-action models: several complete
// 720-degree cycles of one cylinder with its intake runner and exhaust system,
// from the exhaust-opening state, with per-cycle power, mean pressures and
// volumetric efficiency summed over the averaged cycles and crank-angle traces
// of the last cycle. The models fill a CWavePointSetup from their own inputs
// (fuel, induction, mesh, temperatures) and keep the results.
//
// Each time step is a short list of phases: Courant step, crank advance and
// cycle bookkeeping, piston, intake pipe, exhaust pipes, cylinder, work and
// crank-angle capture.

#include <array>
#include <cstdint>

#include "sim/CylinderProcess.h"
#include "sim/WaveActionConstants.h"
#include "sim/WaveSystem.h"

namespace kst {

class CValveLift;
class CPortFlowTable;

// Everything one point needs (SI unless stated).
struct CWavePointSetup {
    int nCycles = 8;
    int nCylinders = 1;
    CylinderSetup cylinder;                         // geometry, RPM, intake events, exhaust closing
    float fExhaustOpen = 0.0f;                      // crank deg
    float fClearance = 0.0f;                        // m^3
    float fBoreArea = 0.0f;                         // m^2
    float fCrankRadius = 0.0f;                      // m
    const CValveLift* pIntakeLift = nullptr;        // not owned
    const CValveLift* pExhaustLift = nullptr;       // not owned
    const CPortFlowTable* pIntakeTable = nullptr;   // not owned
    const CPortFlowTable* pExhaustTable = nullptr;  // not owned
    float fIntakeValveDia = 0.0f;                   // m
    float fExhaustValveDia = 0.0f;                  // m
    int nIntakeValves = 1;
    int nExhaustValves = 1;
    int nPrimaries = 1;             // exhaust primaries per cylinder
    float fExhaustPortArea = 0.0f;  // m^2, upper limit of the exhaust valve's effective area
    WaveLayout layout;
    float fMeshMm = 35.0f;              // nominal node spacing
    float fK1 = 5.0f, fK2 = 6.0f;       // shock-limiter constants
    float fTex = 873.15f;               // K, exhaust reference temperature
    float fTin = 330.0f;                // K, intake reference temperature
    float fIntakePressure = 101325.0f;  // Pa ahead of the induction restriction
    // Pressure drop of the induction restriction (Pa) at the full reference
    // charge; the plenum at the runner's open end sees it scaled by the
    // square of the charge the engine actually draws.
    float fRestrictionLoss = 0.0f;
    float fOutletPressure = 101325.0f;  // Pa at the exhaust outlet
    float fBackPressurePsi = 0.0f;      // added to the exhaust-port trace (psi x 0.068947576)
    // Heat-release scale per kg of trapped charge: eta x heating value x
    // fuel-mass factor x 0.046753246 (J per crank degree per kg).
    float fHeatRelease = 0.0f;
    // Fixed losses, hp per cylinder, and power terms of the whole engine, hp.
    float fRingTerm = 0.0f, fBoreStrokeTerm = 0.0f, fValveTerm = 0.0f, fSpeedTerm = 0.0f;
    float fDrivePower = 0.0f;
    float fPowerCorrection = 0.0f;
};

// Sums over the averaged cycles; averages divide by nCycles.
struct CWavePointSums {
    int nCycles = 0;
    float fPower = 0, fVolEff = 0, fBmep = 0, fFriction = 0, fOther = 0, fImep = 0;  // hp, %, psi
    float fMinIntake = 0, fMinIntakeAngle = 0;  // pressure ratio, deg after overlap TDC
    float fVolEffLast = 0;                      // % of the last cycle
    float fPlenumPressure = 0;                  // Pa at the runner's open end, last cycle
    // Energy figures of the last complete cycle of one cylinder: the highest
    // gas temperature, the heat released by combustion, the indicated work
    // p dV over the 720 degrees, the wall heat (into the gas positive), the
    // net energy the valve flows brought in and the change of the gas's
    // internal energy. Released heat + wall heat + flow energy = work +
    // internal-energy change.
    float fPeakTemperature = 0;  // K
    float fHeatReleased = 0;     // J
    float fCycleWork = 0;        // J
    float fWallHeat = 0;         // J
    float fFlowEnergy = 0;       // J
    float fEnergyChange = 0;     // J
};

// Crank-angle capture of the last cycle (traces in the model's order).
struct CWaveTraces {
    std::array<float*, wave::kTraceCount> apTrace{};  // kMaxSamples values each, not owned
    int nSamples = 0;
    float fMaxExhaustU = 0, fMaxExhaustAngle = 0;
    float fMaxIntakeU = 0, fMaxIntakeAngle = 0;
};

class CWaveCycle {
public:
    // Runs the cycles of one point. 0, 239 (a boundary lookup left its table;
    // the sums so far stand) or 42 (no usable solution: the crank step stopped,
    // the state went non-finite, the plenum has no pressure or an averaged
    // cycle delivered no air; the sums do not stand). pTraces may be null.
    std::uint16_t RunPoint(const CWavePointSetup& setup, CWavePointSums& sums,
                           CWaveTraces* pTraces);

    // First cycle summed into the averages: the last four of five or more
    // cycles, otherwise from cycle 2 on.
    static int FirstAveragedCycle(int nCycles) { return nCycles >= 5 ? nCycles - 3 : 2; }

    long long GetNodeUpdates() const { return m_nNodeUpdates; }  // accumulated
    void ResetNodeUpdates() { m_nNodeUpdates = 0; }
    const CWaveSystem& Pipes() const { return m_pipes; }

    // Effective-area ratio of the intake valve for a lift (m): curtain area
    // times the coefficient, corrected for the port-to-cylinder pressure ratio.
    static float IntakeAreaRatio(const CWavePointSetup& s, float fLift, float fPortRatio,
                                 float fCylRatio, float fPortArea);
    // Effective-area ratio of the exhaust valve for a lift (m), with the
    // blowdown correction of the first part of the opening.
    static float ExhaustAreaRatio(const CWavePointSetup& s, float fLift, float fTheta,
                                  float fCylRatio, float fPortRatio, float fPrimaryArea);

private:
    void RecordCrankData(const CWavePointSetup& s, CWaveTraces* pTraces, bool bLastCycle,
                         float fTheta);

    CWaveSystem m_pipes;
    CCylinderProcess m_cyl;
    float m_fMinIntake = 1.0f, m_fMinIntakeAngle = 0.0f;
    float m_fLastSample = 0.0f;
    float m_fIntakeLiftIn = 0.0f, m_fExhaustLiftIn = 0.0f;
    long long m_nNodeUpdates = 0;
};

}  // namespace kst
