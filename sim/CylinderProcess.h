#pragma once
// The cylinder of the wave-action model: one zone of ideal gas (R = 290.6
// J/(kg K)) advanced once per time step. From exhaust opening to intake
// closing the gas-exchange step integrates the first law with the valve mass
// and energy flows; otherwise the closed step integrates it with the imposed
// heat release and the wall heat of the burn. Both keep the gas's internal
// energy as CWaveGas gives it (du = c_v dT) and count the work of a step at
// its mean pressure, so a cycle's work, heats and flow energies balance.

namespace kst {

// Geometry and per-point conditions the steps need (SI).
struct CylinderSetup {
    float fBore = 0.0f;         // m
    float fStroke = 0.0f;       // m
    float fRod = 0.0f;          // m
    float fPinOffset = 0.0f;    // m
    float fSweptVolume = 0.0f;  // m^3
    float fRpm = 0.0f;          // rev/min
    float fIntakeOpen = 0.0f;   // crank deg of the 0..720 frame
    float fIntakeClose = 0.0f;
    float fExhaustClose = 0.0f;
};

// Mass flows, velocities and enthalpies of one gas-exchange step. Fresh
// charge flowing in carries its static enthalpy at the valve and its
// velocity; gas leaving the cylinder (out of either valve, or back in
// through the exhaust) carries the cylinder gas's enthalpy u + R T, the
// cylinder being at rest.
struct ValveFlows {
    float fIntakeMassFlow = 0.0f;   // kg/s, into the cylinder positive
    float fIntakeVelocity = 0.0f;   // m/s
    float fIntakeEnthalpy = 0.0f;   // J/kg
    float fExhaustMassFlow = 0.0f;  // kg/s, out of the cylinder positive
    float fExhaustVelocity = 0.0f;
    float fExhaustEnthalpy = 0.0f;
};

class CCylinderProcess {
public:
    // Distance of the piston from top dead centre (m), pin offset included.
    static float PistonPosition(float fCrankRadius, float fRod, float fPinOffset,
                                float fCrankAngle);
    // The same with the engine's fixed term sqrt((r + l)^2 - o^2) of
    // PistonTopTerm already known, for the time loop.
    static float PistonPositionFrom(float fTopTerm, float fCrankRadius, float fRod,
                                    float fPinOffset, float fCrankAngle);
    static float PistonTopTerm(float fCrankRadius, float fRod, float fPinOffset);
    // Wall heat of one step (J, into the gas positive) for a wall at 850 R;
    // fPiston the piston distance from TDC (m), 0 in the closed step.
    static float HeatLoss(const CylinderSetup& setup, float fP, float fT, float fPiston, float fDt);
    // Heat-release rate (J per crank degree) of scale D at a crank angle.
    static float HeatReleaseRate(float fTheta, float fScale);

    // Starts a cycle state at pressure, temperature and volume.
    void Start(float fP, float fT, float fVolume);

    // One step of exchange with both pipes to the new volume fV2.
    void GasExchangeStep(const CylinderSetup& setup, float fTheta, float fV2, float fPiston,
                         const ValveFlows& flows, float fDt);

    // One closed step to fV2 with the heat-release scale (eta HV ff m_trapped
    // 0.046753246, J per degree) and the crank step fDTheta.
    void ClosedCycleStep(const CylinderSetup& setup, float fTheta, float fV2, float fScale,
                         float fDTheta, float fDt);

    // Leaves the state untouched but follows the volume (first cycle before
    // the exhaust opens).
    void Hold(float fV2) {
        m_fV1 = fV2;
        m_fStepWork = 0.0f;
        m_fStepHeatRelease = 0.0f;
        m_fStepWallHeat = 0.0f;
        m_fStepFlowEnergy = 0.0f;
    }

    // Internal energy of the gas in the cylinder (J).
    float InternalEnergy() const;

    bool IsFinite() const;  // state finite, mass, pressure and temperature positive

    float m_fP = 0.0f;                    // Pa
    float m_fT = 0.0f;                    // K
    float m_fMass = 0.0f;                 // kg
    float m_fV1 = 0.0f;                   // m^3, volume before the step
    float m_fRatePrev = 0.0f;             // J/deg, heat-release rate of the previous step
    float m_fIntakeMass = 0.0f;           // kg, accumulated over the cycle's intake
    float m_fBackflow = 0.0f;             // kg, counted backflow
    float m_fOverlapLoss = 0.0f;          // kg, fresh charge lost through the overlap
    float m_fRetained = 0.0f;             // kg, fresh charge retained during the overlap
    float m_fTrapped = 0.0f;              // kg, trapped fresh charge
    float m_fStepWork = 0.0f;             // J, p dV of the last step
    float m_fStepHeatRelease = 0.0f;      // J, combustion heat of the last step
    float m_fStepWallHeat = 0.0f;         // J, wall heat of the last step, into the gas positive
    float m_fStepFlowEnergy = 0.0f;       // J, net energy the valve flows brought in
    float m_fPumpingWork = 0.0f;          // J, 180..540 deg
    float m_fPumpingMep = 0.0f;           // Pa
    float m_fVolEffIntake = 0.0f;         // against the intake density
    float m_fVolEffRef = 0.0f;            // against the reference density 1.1629612 kg/m^3
    float m_fIntakeDensity = 1.1629612f;  // kg/m^3, intake pressure / (R T_in)

private:
    // The temperature after a step to fV2 of gas of mass fMass whose energy
    // before the step's work is fEnergy (J); fP2 gets its pressure.
    float SolveEnergy(float fEnergy, float fMass, float fV2, float& fP2) const;
};

}  // namespace kst
