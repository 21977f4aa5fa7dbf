#pragma once
// The narrow interface through which the engine models read an engine
// description. The engine document implements it; tests and benchmarks use
// the reference engines of sim/tests/ReferenceEngines.h. sim/ never sees the
// document itself.
//
// Records are returned by const reference as the document holds them. A
// float record keeps its value in its current unit (domestic or metric); the
// models read domestic values through the record's own conversion. What lives
// in higher layers (cams, cylinder-head flow, the fuel record, run settings)
// comes as plain structs in domestic units.

#include <array>
#include <cstdint>

namespace kst {

class CFloatPtSpec;
class CIntegerSpec;
class CPartTypeSpec;

// One cam of the cam set (domestic units). Timing values are the cam card's
// in its timing method, before the centre-line offset.
struct EngineCamValues {
    float fIntakeOpenBtdc = 0.0f;       // deg before TDC
    float fIntakeCloseAbdc = 0.0f;      // deg after BDC
    float fExhaustOpenBbdc = 0.0f;      // deg before BDC
    float fExhaustCloseAtdc = 0.0f;     // deg after TDC
    float fIntakeMaxLift = 0.0f;        // in, valve lift
    float fExhaustMaxLift = 0.0f;       // in, valve lift
    float fIntakeLash = 0.0f;           // in
    float fExhaustLash = 0.0f;          // in
    float fIntakeRocker = 1.5f;         // ratio
    float fExhaustRocker = 1.5f;        // ratio
    float fIntakeCenterOffset = 0.0f;   // deg, centre-line offset (advance positive)
    float fExhaustCenterOffset = 0.0f;  // deg
    int nLifterType = 1;                // lifter part-type code, 2 "Solid", 3 "Roller Solid"
    // Catalog ramp rate 1 to 6: shapes the generated profile and sets the gap
    // between seat-to-seat and 0.050-inch timing.
    float fLifterRampRate = 1.0f;
    int nRollerLifter = 0;  // 1 for roller lifters
    int nTimingMethod = 2;  // 1 seat to seat, 2 at 0.050 in
    // Measured or imported profiles: kind 0 = none (generate one),
    // 4 = valve-lift table, other = lobe-lift table; 360 values in inches.
    int nIntakeProfileKind = 0;
    int nExhaustProfileKind = 0;
    std::array<float, 360> afIntakeProfile{};
    std::array<float, 360> afExhaustProfile{};
};

// Measured port flow of one side of the cylinder head (domestic units).
struct EnginePortFlow {
    static constexpr int kMaxPoints = 40;
    bool bUseTable = false;                  // use the measured points, else the default line
    int nPoints = 0;                         // valid points, 0 to 40
    float fTestDiameter = 0.0f;              // in, valve diameter of the flow test
    float fTestPressure = 28.0f;             // inches of water, test depression
    std::array<float, kMaxPoints> afLift{};  // in
    std::array<float, kMaxPoints> afFlow{};  // cfm
};

// Fuel, nitrous and ignition values of the engine (domestic units).
struct EngineFuelValues {
    int nFuelCode = 0;                   // model fuel code (see CEngKst::SetFuelConstants)
    float fAirFuelRatio = 12.5f;         // ratio
    float fNitrousFlow = 0.0f;           // lb/min, 0 = none
    bool bFixedAdvance = true;           // one advance for all points
    float fFixedAdvance = 32.0f;         // deg BTDC
    std::array<float, 100> afAdvance{};  // deg BTDC per RPM point when not fixed
};

// Run settings that have no record of their own.
struct EngineRunValues {
    float fPowerCorrection = 0.0f;  // hp added to the brake power
    bool bDualCam = false;          // cam set 2 is used from the changeover RPM
    int nChangeoverRpm = 0;         // rev/min, 0 = none
    bool bForcedInduction = false;  // forced-induction type other than "None"
    int nBlowerKind = 0;            // 0 none, 1 turbocharger, 2 to 4 blowers
    bool bIntercooler = false;
    int nTemperatureMode = 0;        // intake-temperature mode of the older model
    bool bPeakPressureList = false;  // the fixed-grid model writes its peak-pressure list
};

class CEngineSource {
public:
    virtual ~CEngineSource() = default;

    // Simulation settings
    virtual const CIntegerSpec& Cycles() const = 0;  // "Number of Simulation Cycles at each RPM"
    virtual const CPartTypeSpec& AccuracyMode() const = 0;  // "Simulation Accuracy Mode", 1 to 3
    virtual const CIntegerSpec& StartRpm() const = 0;
    virtual const CIntegerSpec& FinishRpm() const = 0;
    virtual const CIntegerSpec& RpmStep() const = 0;

    // Short block
    virtual const CPartTypeSpec& ShortBlockType() const = 0;
    virtual const CFloatPtSpec& Bore() const = 0;
    virtual const CFloatPtSpec& Stroke() const = 0;
    virtual const CIntegerSpec& Cylinders() const = 0;
    virtual const CFloatPtSpec& RodLength() const = 0;
    virtual const CFloatPtSpec& WristPinOffset() const = 0;

    // Cylinder heads and compression
    virtual const CPartTypeSpec& CylinderHeadType() const = 0;
    virtual const CIntegerSpec& IntakeValves() const = 0;  // per cylinder
    virtual const CIntegerSpec& ExhaustValves() const = 0;
    virtual const CFloatPtSpec& IntakeValveDiameter() const = 0;
    virtual const CFloatPtSpec& ExhaustValveDiameter() const = 0;
    virtual const CFloatPtSpec& CompressionRatio() const = 0;

    // Induction
    virtual const CFloatPtSpec& InductionFlow() const = 0;          // cfm rating
    virtual const CFloatPtSpec& InductionPressureDrop() const = 0;  // inHg of the rating
    virtual const CPartTypeSpec& ManifoldType() const = 0;
    virtual const CIntegerSpec& Carburetors() const = 0;
    virtual const CPartTypeSpec& CylindersPerCarburetor() const = 0;
    virtual const CFloatPtSpec& ThrottleBoreDiameter() const = 0;
    virtual const CPartTypeSpec& ThrottleStyle() const = 0;
    virtual const CFloatPtSpec& RunnerLength() const = 0;
    virtual const CFloatPtSpec& RunnerBeginningArea() const = 0;    // plenum end, sq in
    virtual const CFloatPtSpec& RunnerMinimumPortArea() const = 0;  // port end, sq in
    virtual const CFloatPtSpec& RunnerTaperAngle() const = 0;

    // Forced induction
    virtual const CPartTypeSpec& ForcedInductionType() const = 0;
    virtual const CFloatPtSpec& BlowerFlowPerRev() const = 0;
    virtual const CFloatPtSpec& TurbineDiameter() const = 0;
    virtual const CFloatPtSpec& TurbineAR() const = 0;
    virtual const CIntegerSpec& Turbos() const = 0;
    virtual const CFloatPtSpec& BlowerInternalRatio() const = 0;
    virtual const CFloatPtSpec& BlowerBeltRatio() const = 0;
    virtual const CFloatPtSpec& BoostLimit() const = 0;
    virtual const CFloatPtSpec& IntercoolerEfficiency() const = 0;
    virtual const CFloatPtSpec& IntercoolerPressureDrop() const = 0;

    // Fuel
    virtual const CPartTypeSpec& FuelType() const = 0;

    // Exhaust
    virtual const CPartTypeSpec& ExhaustSystem() const = 0;  // header code 1 to 10
    virtual const CPartTypeSpec& ExhaustStyle()
        const = 0;  // 1 normal, 2 pipe to megaphone, 3 collector to megaphone
    virtual const CFloatPtSpec& ExhaustPortArea() const = 0;
    virtual const CIntegerSpec& HeaderPipesPerCylinder() const = 0;
    virtual const CFloatPtSpec& HeaderLength() const = 0;
    virtual const CFloatPtSpec& HeaderInletDiameter() const = 0;
    virtual const CFloatPtSpec& HeaderExitDiameter() const = 0;
    virtual const CFloatPtSpec& CollectorLength() const = 0;
    virtual const CFloatPtSpec& CollectorInletDiameter() const = 0;
    virtual const CFloatPtSpec& CollectorExitDiameter() const = 0;
    virtual const CFloatPtSpec& MegaphoneLength() const = 0;
    virtual const CFloatPtSpec& MegaphoneEndDiameter() const = 0;

    // Values of higher layers, in domestic units
    virtual const EngineCamValues& Cam(int nSet) const = 0;  // 0 first cam, 1 second cam
    virtual const EnginePortFlow& PortFlow(bool bIntake) const = 0;
    virtual const EngineFuelValues& Fuel() const = 0;
    virtual const EngineRunValues& RunValues() const = 0;

    // Progress of a run, once per RPM point: percent done (0 to 99).
    virtual void ReportProgress(int nPercent) const { (void)nPercent; }
};

}  // namespace kst
