/*
 * Builds three ready-to-run engines for the engine-model tests and lets a test change their sweep.
 * The constructor gives the records their labels, units and limits. A maker function then runs
 * SetCommon for the shared values and writes its own engine's values over them, so SetCommon has
 * to come first. Dimensions are stored in inches and square inches, cam events in crank degrees,
 * and valve flow as lift and cfm tables filled by SetFlow. The caller owns the returned engine and
 * can alter its public records before handing it to the model as a CEngineSource.
 */
#include "sim/tests/ReferenceEngines.h"

#include <cstddef>
#include <initializer_list>

#include "sim/SpecUnits.h"

namespace kst {

namespace {

// One row of a flow-bench table. It stays a plain aggregate so that the makers can write rows as
// {lift, flow}.
struct FlowPoint {
    float fLift;  // in
    float fFlow;  // cfm at the test depression
};

// Replaces the whole table of one port with the given rows, kept in the order they are listed; the
// makers list them by rising lift. The list has to fit afLift and afFlow, since the length is not
// checked here. The longest table in use has eight rows.
void SetFlow(EnginePortFlow& flow, float fDiameter, float fPressure,
             std::initializer_list<FlowPoint> points) {
    // Start from a fresh record, so that a shorter table leaves no rows of an earlier, longer one
    // behind.
    flow = EnginePortFlow{};
    flow.bUseTable = true;
    flow.fTestDiameter = fDiameter;
    flow.fTestPressure = fPressure;
    // Serves as the write index and, after the loop, as the row count: six rows fill indexes 0 to
    // 5 and leave i at 6.
    int i = 0;
    for (const FlowPoint& p : points) {
        flow.afLift[static_cast<std::size_t>(i)] = p.fLift;
        flow.afFlow[static_cast<std::size_t>(i)] = p.fFlow;
        ++i;
    }
    flow.nPoints = i;
}

// Stores a part's number together with its display name. The two are passed separately and not
// checked against each other, so a caller that changes one must change the other.
void SetPart(CPartTypeSpec& spec, int nType, const char* pszName) {
    spec.SetValue(nType, pszName, false);
}

}  // namespace

// A float record takes its label, main unit, lower and upper limit, then a second unit and a
// factor. For lengths the factor is millimetres per inch, so a 4.00 in bore is 101.6 mm; for areas
// it is 25.4 squared, 645.16. Where both units are the same the factor is 1. The limits are in the
// main unit. The initialisers follow the declaration order of the members, which is the order C++
// runs them in.
CReferenceEngine::CReferenceEngine()
    : m_cycles("Number of Simulation Cycles at each RPM", 3, 30),
      m_startRpm("Simulation Starting RPM", 1000, 8500),
      m_finishRpm("Simulation Finish RPM", 2500, 14500),
      m_rpmStep("Simulation RPM step size increment", 200, 2000),
      m_accuracy("Simulation Accuracy Mode", 1, 3),
      m_shortBlock("Short Block Type", 1, 525),
      m_bore("Bore", kUnitInch, 2.0f, 7.5f, kUnitMillimeter, 25.4f),
      m_stroke("Stroke", kUnitInch, 1.5f, 11.0f, kUnitMillimeter, 25.4f),
      m_rodLength("Rod Length", kUnitInch, 1.0f, 18.0f, kUnitMillimeter, 25.4f),
      m_pinOffset("Wrist Pin Offset", kUnitInch, -0.5f, 0.5f, kUnitMillimeter, 25.4f),
      m_cylinders("Number of Cylinders", 1, 12),
      m_headType("Cylinder Head Type", 1, 25),
      m_intakeValves("Number of Intake Valves per Cylinder", 1, 3),
      m_exhaustValves("Number of Exhaust Valves per Cylinder", 1, 3),
      m_intakeValveDia("Intake Valve Diameter", kUnitInch, 0.75f, 4.0f, kUnitMillimeter, 25.4f),
      m_exhaustValveDia("Exhaust Valve Diameter", kUnitInch, 0.5f, 3.25f, kUnitMillimeter, 25.4f),
      m_compression("Compression Ratio", kUnitPlain2, 3.0f, 18.0f, kUnitPlain2, 1.0f),
      m_inductionFlow("Induction Flow", kUnitCfm, 40.0f, 7000.0f, kUnitCfm, 1.0f),
      m_pressureDrop("Pressure Drop", kUnitInHg, 1.5f, 3.0f, kUnitInHg, 1.0f),
      m_manifold("Manifold Type", 1, 32),
      m_carburetors("Number of Carburetors", 1, 12),
      m_cylPerCarb("Cylinders per Carburetor", 1, 2),
      m_throttleBore("Throttle Bore Diameter", kUnitInch, 0.25f, 5.0f, kUnitMillimeter, 25.4f),
      m_throttleStyle("Throttle Style", 1, 2),
      m_runnerLength("Intake Runner Length", kUnitInch, 2.0f, 36.0f, kUnitMillimeter, 25.4f),
      m_runnerBeginArea("Intake Runner Beginning Area", kUnitSquareInch, 1.0f, 15.0f, kUnitSquareMm,
                        645.16f),
      m_runnerPortArea("Intake Runner Minimum Port Area", kUnitSquareInch, 0.5f, 10.0f,
                       kUnitSquareMm, 645.16f),
      m_runnerTaper("Intake Runner Taper Angle", kUnitDegree, 0.0f, 20.0f, kUnitDegree, 1.0f),
      m_forcedType("Forced Induction Type", 1, 97),
      m_blowerFlow("Blower Flow Per Revolution", kUnitCfm, 0.00706f, 0.353147f, kUnitLitrePerMin,
                   0.0353147f),
      m_turbineDia("Blower Turbine Diameter", kUnitInch, 1.0f, 10.0f, kUnitMillimeter, 25.4f),
      m_turbineAR("Blower Turbine A/R Ratio", kUnitNone, 0.3f, 2.0f, kUnitNone, 1.0f),
      m_turbos("Number of Turbos", 1, 4),
      m_internalRatio("Blower Internal Gear Ratio", kUnitNone, 0.1f, 10.0f, kUnitNone, 1.0f),
      m_beltRatio("Blower Belt Gear Ratio", kUnitNone, 0.1f, 10.0f, kUnitNone, 1.0f),
      m_boostLimit("Blower Boost Level Limit", kUnitPsi, 0.5f, 80.0f, kUnitPsi, 1.0f),
      m_icEfficiency("Intercooler Efficiency", kUnitPercent, 0.0f, 150.0f, kUnitPercent, 1.0f),
      m_icPressureDrop("Intercooler Pressure Drop", kUnitPsi, 0.0f, 50.0f, kUnitPsi, 1.0f),
      m_fuelType("Fuel Type", 1, 21),
      m_exhaustSystem("Exhaust System", 1, 10),
      m_exhaustStyle("Exhaust Style", 1, 3),
      m_exhaustPortArea("Exhaust Minimum Port Area", kUnitSquareInch, 0.25f, 10.0f, kUnitSquareMm,
                        645.16f),
      m_headerPipes("Header Piper per Cylinder", 1, 2),
      m_headerLength("Header Pipe Length", kUnitInch, 3.0f, 60.0f, kUnitMillimeter, 25.4f),
      m_headerInlet("Header Pipe Inlet Diameter", kUnitInch, 0.5f, 3.0f, kUnitMillimeter, 25.4f),
      m_headerExit("Header Pipe Exit Diameter", kUnitInch, 0.5f, 3.5f, kUnitMillimeter, 25.4f),
      m_collectorLength("Collector Length", kUnitInch, 1.0f, 36.0f, kUnitMillimeter, 25.4f),
      m_collectorInlet("Collector Inlet Diameter", kUnitInch, 0.5f, 8.0f, kUnitMillimeter, 25.4f),
      m_collectorExit("Collector Exit Diameter", kUnitInch, 0.5f, 8.0f, kUnitMillimeter, 25.4f),
      m_megaphoneLength("Megaphone Length", kUnitInch, 2.0f, 30.0f, kUnitMillimeter, 25.4f),
      m_megaphoneEnd("Megaphone End Diameter", kUnitInch, 1.0f, 8.0f, kUnitMillimeter, 25.4f) {}

// Appends to a mutable list, which is what lets a const engine record its progress. Nothing in the
// class empties the list, so reports of successive runs on one engine pile up until the test
// clears it. The append takes no lock, so calls must not overlap.
void CReferenceEngine::ReportProgress(int nPercent) const { m_anProgress.push_back(nPercent); }

// Sets the accuracy mode as well as the range, step and cycles. nAccuracy must be at least 1,
// because it is turned into an array index by subtracting 1.
void SetSweep(CReferenceEngine& engine, int nStart, int nFinish, int nStep, int nCycles,
              int nAccuracy) {
    engine.m_startRpm.SetValue(nStart);
    engine.m_finishRpm.SetValue(nFinish);
    engine.m_rpmStep.SetValue(nStep);
    engine.m_cycles.SetValue(nCycles);
    // Ordered by mode number, not by fineness: 1 is Fine, 2 is Coarse, 3 is SuperFine. Mode 2
    // gives index (2 - 1) % 3 = 1, hence "Coarse".
    static const char* const kNames[] = {"Fine", "Coarse", "SuperFine"};
    SetPart(engine.m_accuracy, nAccuracy, kNames[(nAccuracy - 1) % 3]);
}

namespace {

// Records shared by both engines: naturally aspirated, gasoline, no second cam.
void SetCommon(CReferenceEngine& e) {
    // Default sweep and, below, default pressure drop; MakeFormV8 replaces both after this call.
    SetSweep(e, 2000, 8000, 500, 8, 2);
    e.m_pinOffset.SetValue(0.0f);
    e.m_pressureDrop.SetValue(1.5f);
    e.m_carburetors.SetValue(1);
    SetPart(e.m_cylPerCarb, 2, "All");
    SetPart(e.m_throttleStyle, 1, "***");
    e.m_runnerTaper.SetValue(0.0f);
    SetPart(e.m_forcedType, 1, "None");
    // With no forced induction chosen, the blower, turbo and intercooler records still get a
    // value, since their accessors can be called regardless. Each is set to the lower limit given
    // in the constructor, so a change of those limits should be carried over here.
    e.m_blowerFlow.SetValue(0.00706f);
    e.m_turbineDia.SetValue(1.0f);
    e.m_turbineAR.SetValue(0.3f);
    e.m_turbos.SetValue(1);
    e.m_internalRatio.SetValue(0.1f);
    e.m_beltRatio.SetValue(0.1f);
    e.m_boostLimit.SetValue(0.5f);
    e.m_icEfficiency.SetValue(0.0f);
    e.m_icPressureDrop.SetValue(0.0f);
    SetPart(e.m_fuelType, 1, "Gasoline (Detonation Free)");
    // Reset the whole record first, so that fields not named below keep their defaults.
    e.m_fuel = EngineFuelValues{};
    e.m_fuel.nFuelCode = 0;
    e.m_fuel.fAirFuelRatio = 12.5f;
    // The combustion-efficiency fit of the wave model peaks near 12.5 deg.
    e.m_fuel.bFixedAdvance = true;
    // In degrees; it only happens to equal the 12.5 air-fuel ratio above, and the two can be
    // changed independently.
    e.m_fuel.fFixedAdvance = 12.5f;
    e.m_run = EngineRunValues{};
}

}  // namespace

// Bore and stroke give pi/4 x 4.00 x 4.00 x 3.48 x 8, about 350 cubic inches, so a change to
// either makes the short block's name untrue.
std::unique_ptr<CReferenceEngine> MakeSmallBlockV8() {
    auto p = std::make_unique<CReferenceEngine>();
    CReferenceEngine& e = *p;
    SetCommon(e);
    SetPart(e.m_shortBlock, 1, "Small Block V8 350");
    e.m_bore.SetValue(4.00f);
    e.m_stroke.SetValue(3.48f);
    e.m_cylinders.SetValue(8);
    e.m_rodLength.SetValue(5.7f);
    SetPart(e.m_headType, 3, "Ported Production Iron");
    e.m_intakeValves.SetValue(1);
    e.m_exhaustValves.SetValue(1);
    e.m_intakeValveDia.SetValue(1.94f);
    e.m_exhaustValveDia.SetValue(1.50f);
    e.m_compression.SetValue(10.0f);
    e.m_inductionFlow.SetValue(600.0f);
    SetPart(e.m_manifold, 2, "Dual Plane");
    e.m_throttleBore.SetValue(1.6875f);
    e.m_runnerLength.SetValue(10.0f);
    e.m_runnerBeginArea.SetValue(2.60f);
    e.m_runnerPortArea.SetValue(2.00f);
    SetPart(e.m_exhaustSystem, 4, "Small Tube Headers");
    SetPart(e.m_exhaustStyle, 1, "Normal");
    e.m_exhaustPortArea.SetValue(1.60f);
    e.m_headerPipes.SetValue(1);
    e.m_headerLength.SetValue(30.0f);
    e.m_headerInlet.SetValue(1.625f);
    e.m_headerExit.SetValue(1.625f);
    e.m_collectorLength.SetValue(12.0f);
    e.m_collectorInlet.SetValue(3.0f);
    e.m_collectorExit.SetValue(3.0f);
    e.m_megaphoneLength.SetValue(12.0f);
    e.m_megaphoneEnd.SetValue(4.0f);

    // 224/230 deg at 0.050 in on a 110 deg lobe separation, installed 4 deg
    // advanced; seat-to-seat 270/276 deg with 0.454/0.469 in valve lift.
    EngineCamValues cam;
    cam.nTimingMethod = 1;
    // Seat-to-seat duration is opening + 180 + closing: 29 + 180 + 61 = 270 for the intake and 72
    // + 180 + 24 = 276 for the exhaust. The lobe centres follow as 270/2 - 29 = 106 deg after and
    // 276/2 - 24 = 114 deg before top dead centre. Their mean is the 110 deg separation, and 110 -
    // 106 is the 4 deg advance. Moving one event shifts duration and centre together.
    cam.fIntakeOpenBtdc = 29.0f;
    cam.fIntakeCloseAbdc = 61.0f;
    cam.fExhaustOpenBbdc = 72.0f;
    cam.fExhaustCloseAtdc = 24.0f;
    cam.fIntakeMaxLift = 0.454f;
    cam.fExhaustMaxLift = 0.469f;
    // The lifts above are at the valve, so with this ratio the intake lobe itself rises 0.454 /
    // 1.5, about 0.303 in.
    cam.fIntakeRocker = 1.5f;
    cam.fExhaustRocker = 1.5f;
    cam.nLifterType = 1;
    cam.fLifterRampRate = 3.0f;
    // Cam() returns slot 1 for any index other than 0, so both slots hold the same cam. A test
    // that varies the cam should change both copies to keep them alike.
    e.m_cams[0] = cam;
    e.m_cams[1] = cam;

    // A mild production-based head at 28 in of water.
    SetFlow(e.m_intakeFlow, 1.94f, 28.0f,
            {{0.1f, 65.0f},
             {0.2f, 130.0f},
             {0.3f, 180.0f},
             {0.4f, 215.0f},
             {0.5f, 232.0f},
             {0.6f, 238.0f}});
    // The rows run to 0.6 in, past the 0.469 in peak lift, so the cam stays inside the table at
    // its upper end.
    SetFlow(e.m_exhaustFlow, 1.50f, 28.0f,
            {{0.1f, 55.0f},
             {0.2f, 105.0f},
             {0.3f, 140.0f},
             {0.4f, 160.0f},
             {0.5f, 172.0f},
             {0.6f, 178.0f}});
    return p;
}

// Metric sizes are divided by 25.4 because the records hold inches: 86 mm becomes 3.386 in. Four
// cylinders of 86 x 86 mm make about 1998 cc.
std::unique_ptr<CReferenceEngine> MakeFourValveFour() {
    auto p = std::make_unique<CReferenceEngine>();
    CReferenceEngine& e = *p;
    SetCommon(e);
    SetPart(e.m_shortBlock, 2, "Inline Four 2.0");
    e.m_bore.SetValue(86.0f / 25.4f);
    e.m_stroke.SetValue(86.0f / 25.4f);
    e.m_cylinders.SetValue(4);
    e.m_rodLength.SetValue(145.0f / 25.4f);
    SetPart(e.m_headType, 20, "Four Valve DOHC");
    e.m_intakeValves.SetValue(2);
    e.m_exhaustValves.SetValue(2);
    e.m_intakeValveDia.SetValue(33.0f / 25.4f);
    e.m_exhaustValveDia.SetValue(28.0f / 25.4f);
    e.m_compression.SetValue(10.5f);
    e.m_inductionFlow.SetValue(450.0f);
    SetPart(e.m_manifold, 10, "Individual Runner Plenum");
    e.m_throttleBore.SetValue(2.36f);
    e.m_runnerLength.SetValue(14.0f);
    e.m_runnerBeginArea.SetValue(2.40f);
    e.m_runnerPortArea.SetValue(1.80f);
    SetPart(e.m_exhaustSystem, 4, "Small Tube Headers");
    SetPart(e.m_exhaustStyle, 1, "Normal");
    e.m_exhaustPortArea.SetValue(1.40f);
    e.m_headerPipes.SetValue(1);
    e.m_headerLength.SetValue(30.0f);
    e.m_headerInlet.SetValue(1.5f);
    e.m_headerExit.SetValue(1.5f);
    e.m_collectorLength.SetValue(10.0f);
    e.m_collectorInlet.SetValue(2.25f);
    e.m_collectorExit.SetValue(2.25f);
    e.m_megaphoneLength.SetValue(10.0f);
    e.m_megaphoneEnd.SetValue(3.0f);

    // Sporty DOHC bucket-tappet cams: 248 deg seat to seat, 10 mm lift.
    EngineCamValues cam;
    cam.nTimingMethod = 1;
    // 12 + 180 + 56 and 54 + 180 + 14 both come to 248 deg.
    cam.fIntakeOpenBtdc = 12.0f;
    cam.fIntakeCloseAbdc = 56.0f;
    cam.fExhaustOpenBbdc = 54.0f;
    cam.fExhaustCloseAtdc = 14.0f;
    // 10 mm is 0.394 in, just under the last intake row at 0.4 in; a higher-lift cam would need
    // more rows.
    cam.fIntakeMaxLift = 10.0f / 25.4f;
    cam.fExhaustMaxLift = 9.5f / 25.4f;
    // A bucket tappet is driven directly by the lobe, so valve lift equals lobe lift and the ratio
    // is 1.
    cam.fIntakeRocker = 1.0f;
    cam.fExhaustRocker = 1.0f;
    cam.nLifterType = 1;
    cam.fLifterRampRate = 4.0f;
    e.m_cams[0] = cam;
    e.m_cams[1] = cam;

    // Flow of one valve's share of the port (the bench flows both valves at
    // once; the model multiplies by the valve count).
    SetFlow(e.m_intakeFlow, 33.0f / 25.4f, 28.0f,
            {{0.05f, 23.0f},
             {0.1f, 43.0f},
             {0.15f, 61.0f},
             {0.2f, 77.0f},
             {0.25f, 90.0f},
             {0.3f, 99.0f},
             {0.35f, 104.0f},
             {0.4f, 106.0f}});
    // Per valve here too: 76 cfm at 0.4 in stands for 152 cfm through the port with two exhaust
    // valves. Entering whole-port figures would count the flow twice.
    SetFlow(e.m_exhaustFlow, 28.0f / 25.4f, 28.0f,
            {{0.05f, 18.0f},
             {0.1f, 34.0f},
             {0.15f, 48.0f},
             {0.2f, 59.0f},
             {0.25f, 67.0f},
             {0.3f, 72.0f},
             {0.35f, 75.0f},
             {0.4f, 76.0f}});
    return p;
}

// The overbore brings the engine to about 337 cubic inches (pi/4 x 4.06 x 4.06 x 3.25 x 8),
// although the short block keeps its 287 name.
std::unique_ptr<CReferenceEngine> MakeFormV8() {
    auto p = std::make_unique<CReferenceEngine>();
    CReferenceEngine& e = *p;
    SetCommon(e);
    // Must follow SetCommon, which would otherwise put back the 2000 to 8000 sweep.
    SetSweep(e, 3000, 5000, 500, 8, 2);
    SetPart(e.m_shortBlock, 25, "AMC 287");
    e.m_bore.SetValue(4.06f);
    e.m_stroke.SetValue(3.25f);
    e.m_cylinders.SetValue(8);
    e.m_rodLength.SetValue(6.3765f);
    SetPart(e.m_headType, 4, "2-Valve, Wedge, HP/Stock Ports And Valves");
    e.m_intakeValves.SetValue(1);
    e.m_exhaustValves.SetValue(1);
    e.m_intakeValveDia.SetValue(2.03f);
    e.m_exhaustValveDia.SetValue(1.624f);
    e.m_compression.SetValue(6.0f);
    e.m_inductionFlow.SetValue(300.0f);
    // Replaces the 1.5 from SetCommon and sits exactly on the record's upper limit.
    e.m_pressureDrop.SetValue(3.0f);
    SetPart(e.m_manifold, 1, "Single-Plane Max-Flow");
    e.m_runnerLength.SetValue(5.0f);
    e.m_runnerBeginArea.SetValue(1.5f);
    e.m_runnerPortArea.SetValue(1.0f);
    SetPart(e.m_exhaustSystem, 1, "Stock Manifolds, Mufflers W/Cat");
    SetPart(e.m_exhaustStyle, 1, "Normal");
    // This area, the 0.5 in header inlet and both megaphone sizes lie exactly on the lower limits
    // set in the constructor, so raising those limits would leave this engine out of range.
    e.m_exhaustPortArea.SetValue(0.25f);
    e.m_headerPipes.SetValue(1);
    e.m_headerLength.SetValue(31.5f);
    e.m_headerInlet.SetValue(0.5f);
    e.m_headerExit.SetValue(0.75f);
    e.m_collectorLength.SetValue(6.0f);
    e.m_collectorInlet.SetValue(2.0f);
    e.m_collectorExit.SetValue(2.5f);
    e.m_megaphoneLength.SetValue(2.0f);
    e.m_megaphoneEnd.SetValue(1.0f);

    EngineCamValues cam;
    cam.nTimingMethod = 1;
    // Durations are 20 + 180 + 52 = 252 deg for the intake and 63 + 180 + 18 = 261 deg for the
    // exhaust.
    cam.fIntakeOpenBtdc = 20.0f;
    cam.fIntakeCloseAbdc = 52.0f;
    cam.fExhaustOpenBbdc = 63.0f;
    cam.fExhaustCloseAtdc = 18.0f;
    cam.fIntakeMaxLift = 0.51f;
    cam.fExhaustMaxLift = 0.51f;
    cam.fIntakeRocker = 1.5f;
    cam.fExhaustRocker = 1.5f;
    cam.nLifterType = 4;
    cam.fLifterRampRate = 2.83f;
    // Set for this cam alone; the other two engines leave the field as EngineCamValues constructs
    // it.
    cam.nRollerLifter = 1;
    e.m_cams[0] = cam;
    e.m_cams[1] = cam;

    // The test diameter describes the valve on the bench, 2.02 in, and is separate from the
    // engine's own 2.03 in valve. The rows start at 0.2 in and go from 0.1 in steps to 0.05 in
    // steps above 0.5 in, so a reader of the table cannot assume even spacing.
    SetFlow(e.m_intakeFlow, 2.02f, 28.0f,
            {{0.2f, 134.0f},
             {0.3f, 176.0f},
             {0.4f, 213.0f},
             {0.5f, 219.0f},
             {0.55f, 223.0f},
             {0.6f, 223.0f},
             {0.65f, 227.0f},
             {0.7f, 227.0f}});
    // Also measured on a slightly smaller valve, 1.6 in against 1.624 in. Equal flows in
    // neighbouring rows, such as 131 at 0.55 and 0.6 in, mark a port that has stopped gaining; the
    // lifts themselves still rise.
    SetFlow(e.m_exhaustFlow, 1.6f, 28.0f,
            {{0.2f, 97.0f},
             {0.3f, 116.0f},
             {0.4f, 125.0f},
             {0.5f, 130.0f},
             {0.55f, 131.0f},
             {0.6f, 131.0f},
             {0.65f, 132.0f},
             {0.7f, 132.0f}});
    return p;
}

}  // namespace kst
