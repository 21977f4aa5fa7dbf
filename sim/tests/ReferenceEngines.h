#pragma once
// Two complete reference engines for the engine-model tests and benchmarks,
// in domestic units, with realistic values:
// - a 350 cubic-inch small-block V8 (4.00 x 3.48 in, 5.7 in rods, CR 10) with
//   a mild hydraulic cam (224/230 at 0.050 in on a 110 lobe separation) and
//   1-5/8 x 30 in headers;
// - a 2-litre four-valve DOHC four-cylinder (86 x 86 mm).
// Every record is a public member so a test can vary one value.

#include <memory>
#include <vector>

#include "sim/EngineSource.h"
#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"
#include "sim/PartTypeSpec.h"

namespace kst {

class CReferenceEngine : public CEngineSource {
public:
    CReferenceEngine();  // records built with the document's labels and limits, no values

    const CIntegerSpec& Cycles() const override { return m_cycles; }
    const CPartTypeSpec& AccuracyMode() const override { return m_accuracy; }
    const CIntegerSpec& StartRpm() const override { return m_startRpm; }
    const CIntegerSpec& FinishRpm() const override { return m_finishRpm; }
    const CIntegerSpec& RpmStep() const override { return m_rpmStep; }
    const CPartTypeSpec& ShortBlockType() const override { return m_shortBlock; }
    const CFloatPtSpec& Bore() const override { return m_bore; }
    const CFloatPtSpec& Stroke() const override { return m_stroke; }
    const CIntegerSpec& Cylinders() const override { return m_cylinders; }
    const CFloatPtSpec& RodLength() const override { return m_rodLength; }
    const CFloatPtSpec& WristPinOffset() const override { return m_pinOffset; }
    const CPartTypeSpec& CylinderHeadType() const override { return m_headType; }
    const CIntegerSpec& IntakeValves() const override { return m_intakeValves; }
    const CIntegerSpec& ExhaustValves() const override { return m_exhaustValves; }
    const CFloatPtSpec& IntakeValveDiameter() const override { return m_intakeValveDia; }
    const CFloatPtSpec& ExhaustValveDiameter() const override { return m_exhaustValveDia; }
    const CFloatPtSpec& CompressionRatio() const override { return m_compression; }
    const CFloatPtSpec& InductionFlow() const override { return m_inductionFlow; }
    const CFloatPtSpec& InductionPressureDrop() const override { return m_pressureDrop; }
    const CPartTypeSpec& ManifoldType() const override { return m_manifold; }
    const CIntegerSpec& Carburetors() const override { return m_carburetors; }
    const CPartTypeSpec& CylindersPerCarburetor() const override { return m_cylPerCarb; }
    const CFloatPtSpec& ThrottleBoreDiameter() const override { return m_throttleBore; }
    const CPartTypeSpec& ThrottleStyle() const override { return m_throttleStyle; }
    const CFloatPtSpec& RunnerLength() const override { return m_runnerLength; }
    const CFloatPtSpec& RunnerBeginningArea() const override { return m_runnerBeginArea; }
    const CFloatPtSpec& RunnerMinimumPortArea() const override { return m_runnerPortArea; }
    const CFloatPtSpec& RunnerTaperAngle() const override { return m_runnerTaper; }
    const CPartTypeSpec& ForcedInductionType() const override { return m_forcedType; }
    const CFloatPtSpec& BlowerFlowPerRev() const override { return m_blowerFlow; }
    const CFloatPtSpec& TurbineDiameter() const override { return m_turbineDia; }
    const CFloatPtSpec& TurbineAR() const override { return m_turbineAR; }
    const CIntegerSpec& Turbos() const override { return m_turbos; }
    const CFloatPtSpec& BlowerInternalRatio() const override { return m_internalRatio; }
    const CFloatPtSpec& BlowerBeltRatio() const override { return m_beltRatio; }
    const CFloatPtSpec& BoostLimit() const override { return m_boostLimit; }
    const CFloatPtSpec& IntercoolerEfficiency() const override { return m_icEfficiency; }
    const CFloatPtSpec& IntercoolerPressureDrop() const override { return m_icPressureDrop; }
    const CPartTypeSpec& FuelType() const override { return m_fuelType; }
    const CPartTypeSpec& ExhaustSystem() const override { return m_exhaustSystem; }
    const CPartTypeSpec& ExhaustStyle() const override { return m_exhaustStyle; }
    const CFloatPtSpec& ExhaustPortArea() const override { return m_exhaustPortArea; }
    const CIntegerSpec& HeaderPipesPerCylinder() const override { return m_headerPipes; }
    const CFloatPtSpec& HeaderLength() const override { return m_headerLength; }
    const CFloatPtSpec& HeaderInletDiameter() const override { return m_headerInlet; }
    const CFloatPtSpec& HeaderExitDiameter() const override { return m_headerExit; }
    const CFloatPtSpec& CollectorLength() const override { return m_collectorLength; }
    const CFloatPtSpec& CollectorInletDiameter() const override { return m_collectorInlet; }
    const CFloatPtSpec& CollectorExitDiameter() const override { return m_collectorExit; }
    const CFloatPtSpec& MegaphoneLength() const override { return m_megaphoneLength; }
    const CFloatPtSpec& MegaphoneEndDiameter() const override { return m_megaphoneEnd; }
    const EngineCamValues& Cam(int nSet) const override { return m_cams[nSet == 0 ? 0 : 1]; }
    const EnginePortFlow& PortFlow(bool bIntake) const override {
        return bIntake ? m_intakeFlow : m_exhaustFlow;
    }
    const EngineFuelValues& Fuel() const override { return m_fuel; }
    const EngineRunValues& RunValues() const override { return m_run; }
    void ReportProgress(int nPercent) const override;

    // Progress reports seen, in order (mutable: reporting does not change the engine).
    mutable std::vector<int> m_anProgress;

    CIntegerSpec m_cycles, m_startRpm, m_finishRpm, m_rpmStep;
    CPartTypeSpec m_accuracy, m_shortBlock;
    CFloatPtSpec m_bore, m_stroke, m_rodLength, m_pinOffset;
    CIntegerSpec m_cylinders;
    CPartTypeSpec m_headType;
    CIntegerSpec m_intakeValves, m_exhaustValves;
    CFloatPtSpec m_intakeValveDia, m_exhaustValveDia, m_compression;
    CFloatPtSpec m_inductionFlow, m_pressureDrop;
    CPartTypeSpec m_manifold;
    CIntegerSpec m_carburetors;
    CPartTypeSpec m_cylPerCarb;
    CFloatPtSpec m_throttleBore;
    CPartTypeSpec m_throttleStyle;
    CFloatPtSpec m_runnerLength, m_runnerBeginArea, m_runnerPortArea, m_runnerTaper;
    CPartTypeSpec m_forcedType;
    CFloatPtSpec m_blowerFlow, m_turbineDia, m_turbineAR;
    CIntegerSpec m_turbos;
    CFloatPtSpec m_internalRatio, m_beltRatio, m_boostLimit, m_icEfficiency, m_icPressureDrop;
    CPartTypeSpec m_fuelType, m_exhaustSystem, m_exhaustStyle;
    CFloatPtSpec m_exhaustPortArea;
    CIntegerSpec m_headerPipes;
    CFloatPtSpec m_headerLength, m_headerInlet, m_headerExit;
    CFloatPtSpec m_collectorLength, m_collectorInlet, m_collectorExit;
    CFloatPtSpec m_megaphoneLength, m_megaphoneEnd;
    EngineCamValues m_cams[2];
    EnginePortFlow m_intakeFlow, m_exhaustFlow;
    EngineFuelValues m_fuel;
    EngineRunValues m_run;
};

// 350 ci small-block V8, mild cam, headers; 2000 to 8000 rpm in steps of 500,
// 8 cycles, accuracy level 2.
std::unique_ptr<CReferenceEngine> MakeSmallBlockV8();

// 2.0 litre four-valve DOHC four-cylinder; 2000 to 8000 rpm in steps of 500,
// 8 cycles, accuracy level 2.
std::unique_ptr<CReferenceEngine> MakeFourValveFour();

// The complete engine the engine form builds from its pop-ups: an AMC 287
// block bored to 4.060 in (3.25 in stroke, 6.3765 in rods), a stock wedge
// head (2.03/1.624 in valves), compression 6, a 300 cfm two-barrel rated at
// 3.0 inHg on a single plane, 5 in runners, the smallest exhaust parts of
// the pop-ups (0.25 sq in port, 0.5 to 0.75 in headers of 31.5 in) and the
// stock street cam (seat to seat 20/52/63/18, 0.51 in); 3000 to 5000 rpm in
// steps of 500, 8 cycles, accuracy level 2.
std::unique_ptr<CReferenceEngine> MakeFormV8();

// Sets the RPM range and cycle count of a reference engine.
void SetSweep(CReferenceEngine& engine, int nStart, int nFinish, int nStep, int nCycles,
              int nAccuracy);

}  // namespace kst
