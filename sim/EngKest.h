#pragma once
// CEngKest: the fixed-grid filling-and-emptying engine model.
//
// No pipe solver: one cylinder is filled and emptied through two valves
// whose upstream pressures are closed-form wave terms (an exhaust pressure
// wave tuned by the header, an intake ram pulse tuned by the runner); the
// valves lift on fitted three-arc cam curves and flow by the isentropic
// orifice function; the cylinder's pressure, temperature and mass follow the
// first law, advanced by the two-step Adams-Bashforth rule at a crank step
// proportional to the RPM. Each of the 29 grid points (500 to 14500 rpm)
// integrates one cycle of 720 crank degrees from exhaust opening, started
// from the weighted mean end pressure of the points before it; friction,
// overlap corrections and empirical efficiency factors turn the cycle's work
// into brake power. The 28 points from 1000 rpm on are stored.
//
// Domestic units and single precision throughout: psia, deg R, in, in^3, lb,
// BTU, crank degrees (0 firing TDC, 360 overlap TDC).

#include <array>
#include <cstdint>
#include <filesystem>

#include "sim/Airfilter.h"
#include "sim/CompressorState.h"
#include "sim/FixedGridInputs.h"
#include "sim/Intercooler.h"
#include "sim/Supercharger.h"

namespace kst {

class CEngineSource;

// One stored grid point (domestic units).
struct FixedGridRow {
    float fRpm = 0.0f;                // rev/min
    float fPower = 0.0f;              // hp, brake
    float fTorque = 0.0f;             // lb ft
    float fMinIntakePressure = 0.0f;  // psia, lowest intake-port pressure while the valve is open
    float fBoost = 0.0f;              // psi, intake pressure - 14.7
    float fVolEff = 0.0f;             // %
    float fBmep = 0.0f;               // psi
    float fImep = 0.0f;               // psi
    float fFmep = 0.0f;               // psi, friction after the reserve is taken off
    float fFrictionMepA = 0.0f;       // psi, the friction mean pressure (slot "friction MEP")
    float fLossMep = 0.0f;            // psi, the reserve term g (slot "loss MEP")
    float fIndicatedPower = 0.0f;     // hp
    float fFrictionPowerA = 0.0f;     // hp
    float fLossPower = 0.0f;          // hp
    float fMechEff = 0.0f;            // %
    float fAirflow = 0.0f;            // cfm
    float fPistonForce = 0.0f;        // lbf, IMEP on the piston
    float fPistonSpeed = 0.0f;        // ft/min
    float fPeakPressure = 0.0f;       // psia, peak cylinder pressure of the cycle
    float fPeakTemp = 0.0f;           // deg R, hottest gas from the burn on
    float fIntakeTemp = 0.0f;         // deg R, charge temperature
    float fSuperchargerDrive = 0.0f;  // psi, drive as a mean pressure
};
// The row's former name, still used by callers outside the model.
using EngKestRow = FixedGridRow;

// A fitted three-arc valve lift curve: opening flank arc, nose arc, closing
// flank arc, each seen by a flat follower through a 1.5 rocker.
struct FixedGridLiftCurve {
    float fOpen = 0.0f;       // crank deg, lift starts
    float fClose = 0.0f;      // crank deg, lift ends
    float fMaxLift = 0.0f;    // in, valve lift at the nose
    float fBaseLift = 0.0f;   // in, flank arc radius B (lobe scale)
    float fRamp = 0.0f;       // cam deg, end of the opening flank
    float fCentre = 0.0f;     // cam deg, the nose (half the cam duration)
    float fFlankEnd = 0.0f;   // cam deg, start of the closing flank
    float fAmplitude = 0.0f;  // in, nose circle centre's distance from the cam centre
    float fNoseBase = 0.0f;   // in, nose circle radius
};

// Valve events and curves of one cam set.
struct FixedGridCamSet {
    float fIntakeOpen = 0.0f, fIntakeClose = 0.0f;    // crank deg, model frame
    float fExhaustOpen = 0.0f, fExhaustClose = 0.0f;  // crank deg
    FixedGridLiftCurve intake, exhaust;
    float fTimingTerm = 0.0f;  // H of the lifter ladder, deg (0 for a seat-to-seat card)
};

// Discharge coefficient of one port against valve lift, referred to the
// valve curtain (pi d L): ten lift breakpoints and eleven coefficients, the
// first of which belongs to zero lift.
struct FixedGridFlowTable {
    static constexpr int kBreakpoints = 10;
    int nBreakpoints = 0;
    std::array<float, kBreakpoints> afLift{};             // in, increasing
    std::array<float, kBreakpoints + 1> afCoefficient{};  // [0] at zero lift
};

// Exhaust wave constants of a header code at one RPM.
struct FixedGridExhaust {
    float fBasePressure = 0.0f;   // psia, mean level the wave rides on
    float fWaveFactor = 0.0f;     // share of the wave in the suction half
    float fTuningRpm = 0.0f;      // rev/min where the suction meets the overlap
    float fExponent = 1.0f;       // growth of the wave with RPM
    float fAmplitudeKnee = 0.0f;  // psi, largest intake ram amplitude the system lets through
};

class CEngKest {
public:
    static constexpr int kGridPoints = FixedGridInputs::kGridPoints;  // 500 to 14500 rpm
    static constexpr int kRows = 28;                                  // 1000 to 14500 rpm
    static constexpr int kGridStepRpm = 500;
    static constexpr std::uint16_t kStatusOk = 0;
    static constexpr std::uint16_t kStatusFailed = 42;

    CEngKest();

    // Fills the inputs from an engine description. Returns 0, or the number
    // of the message that names a missing required value.
    std::uint16_t LoadFromDoc(const CEngineSource& doc);
    void SetInputs(const FixedGridInputs& inputs);
    const FixedGridInputs& Inputs() const { return m_in; }

    // Runs the grid (a second pass follows with forced induction). 0 on
    // success, 42 when a flow table, a lift curve or a cycle fails,
    // kSimStatusShown when the supercharger refuses its settings (warning
    // 211 shown); the rows stored before a failure stay.
    std::uint16_t Run();
    std::uint16_t RunPass(int nPass);
    void ResetResults();

    static std::filesystem::path PeakListPath();

    // Results of the last run.
    int RowCount() const { return m_nRows; }
    const FixedGridRow& Row(int i) const { return m_rows[static_cast<std::size_t>(i)]; }
    const std::array<FixedGridRow, kRows>& Rows() const { return m_rows; }
    // The peak table: the intake tuning amplitude (psi) each grid point ran
    // with, 500 rpm first; what the peak-pressure list prints.
    const std::array<float, kGridPoints>& PeakTable() const { return m_afPeak; }
    int PointsComputed() const { return m_nPointsComputed; }
    float PeakPower() const { return m_fPeakPower; }
    float PeakPowerRpm() const { return m_fPeakPowerRpm; }
    float PeakTorque() const { return m_fPeakTorque; }
    const CompressorState& GetCompressorState() const { return m_compressor; }

    // Grid RPM of stored row i (1000 + 500 i).
    static float RowRpm(int i) { return static_cast<float>(kGridStepRpm * (i + 2)); }

    // --- the model's terms, each testable on its own ----------------------
    // Specific internal energy of the cylinder gas (BTU/lb) at T (deg R),
    // zero at 0 deg R; its derivative is SpecificHeat.
    static float InternalEnergy(float fTemp);
    static float SpecificHeat(float fTemp);  // c_v, BTU/(lb deg R)
    // Timing term H (deg) and base lift B (in) of the lifter value d, the
    // cam's lifter ramp rate (1 to 6).
    static void LifterTerms(float d, float& fTimingTerm, float& fBaseLift);
    // Fits the lift curve of a valve opening at fOpen and closing at fClose
    // (crank deg). 1 when the arcs cannot be joined (|g| > 1, which a lobe
    // of no lift reaches), when the flank would end outside the lobe or the
    // nose would lift past the maximum lift; else 0.
    static int FitLiftCurve(float fOpen, float fClose, float fMaxLift, float fBaseLift,
                            FixedGridLiftCurve& out);
    // Valve lift (in) at crank angle theta (0 outside the event).
    static float Lift(const FixedGridLiftCurve& curve, float fTheta);
    // Valve events and lift curves of one cam card. 1 when a curve cannot be
    // fitted, else 0.
    static int CamSetFromCard(const EngineCamValues& cam, FixedGridCamSet& out);
    // Discharge coefficients from a measured port; 1 when the table is unusable.
    static int PrepareFlowTable(const EnginePortFlow& flow, float fValveDia, bool bIntake,
                                FixedGridFlowTable& out);
    static float FlowCoefficient(const FixedGridFlowTable& table, float fLift);
    // Intake coefficient t corrected for the port/cylinder pressure ratio u.
    static float IntakeRatioCoefficient(float t, float u);
    // Isentropic flow function of the pressure ratio r (down/up), held at
    // its critical value below the critical ratio.
    static float FlowFunction(float r);
    static FixedGridExhaust ExhaustConstants(int nHeaderCode, float fRpm, float fHeaderLength);
    // The header's wave (psi) at crank angle theta of an exhaust valve that
    // opened at fOpen, to be added to the exhaust level.
    static float ExhaustWave(const FixedGridExhaust& e, float fRpm, float fOpen, float fTheta);
    // Level (psia) the wave rides on while the exhaust valve is open (fOpen
    // to fClose, crank steps of fStep): the code's base pressure, raised
    // where the wave would otherwise hold the mean port pressure below the
    // atmosphere the system discharges into.
    static float ExhaustLevel(const FixedGridExhaust& e, float fRpm, float fOpen, float fClose,
                              float fStep);
    static constexpr float kAtmospherePsia = 14.7f;
    static float TuningAmplitude(int nRunnerType, float fRpm, float fRunnerLength);
    // Burn rate (fraction of the charge per crank degree) at theta.
    static float BurnRate(float fTheta);
    // Factor of the torque-rise ladder for a torque ratio b (previous / this).
    static float RiseFactor(float b);
    // Overlap correction of the brake power at grid point nIndex for a cam set.
    static float OverlapFactor(int nIndex, const FixedGridCamSet& cam);
    // Effective flow area (ft^2) of an induction rated at fFlow cfm at a
    // depression of fDepression inHg.
    static float InductionRating(float fFlow, float fDepression);
    // Pressure drop (psi) of the induction of rating fRating (ft^2) for an
    // engine of fDisplacement in^3 at fRpm breathing fVolEff %.
    static float PlenumDrop(float fDisplacement, float fRpm, float fVolEff, float fRating);
    // False for a point whose figures no engine gives: gas (deg R) above
    // 3000 K without a nitrous shot, or a volumetric efficiency (%) above
    // 150 without forced induction.
    static bool IsPlausible(float fPeakTemp, float fVolEff, bool bForcedInduction, bool bNitrous);
    // Crank step (deg) of a point: 0.3 deg per 1000 rpm from a 3 in stroke on.
    static float CrankStep(float fStroke, float fRpm);
    // Friction mean pressure (psi) of the loaded engine at an RPM, without
    // the supercharger drive.
    float FrictionMep(float fRpm) const;

private:
    // Induction state of a point.
    struct PointInduction {
        float fIntakePressure = 14.7f;  // psia, after the air filter (or intercooler)
        float fIntakeTemp = 539.67f;    // deg R
        float fChargeTemp = 539.67f;    // deg R, at the valve
        float fPlenumPressure = 14.7f;  // psia, after the induction's drop
        float fDrive = 0.0f;            // psi, supercharger drive as a mean pressure
        float fBackPressure = 0.0f;     // psi, supercharger (turbine) back pressure
    };
    // What one cycle gives.
    struct CycleResult {
        float fWork = 0.0f;          // in lbf, one cylinder
        float fIntakeMass = 0.0f;    // lb, net through the intake valve
        float fRefMass = 0.0f;       // lb, air of the volume at exhaust opening
        float fEndPressure = 0.0f;   // psia
        float fPeakPressure = 0.0f;  // psia
        float fPeakTemp = 0.0f;      // deg R, hottest gas of the cycle
        float fMinPort = 0.0f;       // psia, lowest intake-port pressure while open
    };
    struct PointOutcome;

    // Phases of a pass and of a point.
    std::uint16_t PrepareFlowTables();
    std::uint16_t SetValveEvents();
    void SetInduction(int nIndex, float fRpm, PointInduction& ind);
    void SetTuningAmplitude(float fRpm);
    void SetExhaustConstants(float fRpm);
    float PistonPosition(float fTheta, float& fVolumeRate) const;  // volume in^3, rate in^3/deg
    float IntakeValveArea(float fTheta, float u) const;
    float ExhaustValveArea(float fTheta) const;
    std::uint16_t RunCycle(float fRpm, float fStartPressure, float fAmplitude,
                           const PointInduction& ind, CycleResult& out) const;
    void CorrectForOverlap(int nIndex, float& fPower) const;
    void ApplyEfficiency(int nIndex, float fRpm, float fVolEff, PointOutcome& pt) const;
    std::uint16_t RunPoint(int nIndex, float fRpm, PointOutcome& pt);
    void StorePoint(int nIndex, float fRpm, const PointOutcome& pt);

    FixedGridInputs m_in;
    const CEngineSource* m_pDoc = nullptr;  // not owned; progress reports during a run

    // Induction devices
    CAirfilter m_airfilter;
    CSupercharger m_supercharger;
    CIntercooler m_intercooler;
    std::array<float, kGridPoints> m_afFirstPassVolEff{};  // fraction, per grid point

    // Derived once per pass
    float m_fSweptArea = 0.0f;        // in^2
    float m_fSweptVolume = 0.0f;      // in^3, one cylinder
    float m_fClearance = 0.0f;        // in^3
    float m_fDisplacement = 0.0f;     // in^3, all cylinders
    float m_fInductionRating = 0.0f;  // ft^2, effective area of the induction
    float m_fHeatingValue = 0.0f;     // BTU/lb
    float m_fStoichiometric = 14.6f;  // air/fuel ratio of complete combustion
    FixedGridFlowTable m_intakeTable, m_exhaustTable;
    std::array<FixedGridCamSet, 2> m_cams{};
    std::array<int, 2> m_anCamStatus{};       // 0, or 1 when the set's curves cannot be fitted
    const FixedGridCamSet* m_pCam = nullptr;  // the active set, not owned

    // Set per point
    FixedGridExhaust m_exhaust;
    float m_fAmplitude = 0.0f;  // psi, intake tuning amplitude

    // Carried from point to point within a pass
    float m_fVolEff = 40.0f;                 // %, previous point's value
    std::array<float, 3> m_afEndPressure{};  // psia, end pressures of the last points
    int m_nEndPressures = 0;
    float m_fStartPressure = 29.4f;  // psia, start of the next point
    float m_fPrevTorque = 0.0f;      // lb ft before the efficiency factors
    float m_fPrevRatio = 1.0f;       // torque ratio b
    float m_fPrevEfficiency = 1.0f;  // e
    float m_fPrevRiseFactor = 1.0f;  // the type's factor
    int m_nPass = 0;

    // Results
    std::array<FixedGridRow, kRows> m_rows{};
    std::array<float, kGridPoints> m_afPeak{};
    int m_nRows = 0;
    int m_nPointsComputed = 0;
    float m_fPeakPower = 0.0f;
    float m_fPeakPowerRpm = 0.0f;
    float m_fPeakTorque = 0.0f;
    CompressorState m_compressor;
};

}  // namespace kst
