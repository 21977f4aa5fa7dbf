/*
 * Builds the engine's specification records with their labels, units and limits, and lets callers
 * visit them by kind or all together. The constructor sets what each record accepts, using small
 * factories for the common unit pairs. Tables of member pointers then list the records of each
 * kind, and the ForEach methods walk those tables on the object they are called on. A record
 * therefore needs both an initializer and a table entry: without the entry it still works by name,
 * but the visits pass it by. The notes record stands in no table and is visited separately.
 */
#include "app/EngineRecords.h"

#include <cfloat>

#include "base/Units.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {
// Factors from the domestic to the metric unit. Limits in this file are written in the domestic
// unit, so a factor never has to be worked into them.
constexpr float kInToMm = units::kMmPerInch;
// Used for the block volume alone; the other volume records are in cubic centimetres in both unit
// systems.
constexpr float kCiToCc = units::kRecordCcPerCubicInch;
// An area needs the square of the length factor: 1 sq in is about 645 sq mm, not 25.4.
constexpr float kSqinToSqmm = units::kRecordSqMmPerSqInch;
// Litres per cubic foot: the metric display of the blower's displacement.
constexpr float kCuftToLitre = units::kRecordLitresPerCubicFoot;

using FloatMember = CFloatPtSpec CEngineRecords::*;
using IntegerMember = CIntegerSpec CEngineRecords::*;
using PartMember = CPartTypeSpec CEngineRecords::*;
using FileMember = CFileSpec CEngineRecords::*;

// The order here is the order of the visits. Member pointers belong to no object, so one constant
// table serves every instance, and a wrong record type in it does not compile. Calculated records
// such as the tapers and volumes are listed beside the entered ones; a visitor that should skip
// them has to do so itself.
constexpr FloatMember kFloats[] = {
    &CEngineRecords::bore,
    &CEngineRecords::stroke,
    &CEngineRecords::cylinderVolume,
    &CEngineRecords::blockVolume,
    &CEngineRecords::rodLength,
    &CEngineRecords::rodRatio,
    &CEngineRecords::pinOffset,
    &CEngineRecords::intakeValveDia,
    &CEngineRecords::exhaustValveDia,
    &CEngineRecords::compressionRatio,
    &CEngineRecords::combustionSpace,
    &CEngineRecords::inductionFlow,
    &CEngineRecords::pressureDrop,
    &CEngineRecords::throttleBore,
    &CEngineRecords::runnerLength,
    &CEngineRecords::runnerBeginArea,
    &CEngineRecords::runnerMinArea,
    &CEngineRecords::runnerTaper,
    &CEngineRecords::blowerFlow,
    &CEngineRecords::turbineDia,
    &CEngineRecords::turbineAR,
    &CEngineRecords::internalRatio,
    &CEngineRecords::beltRatio,
    &CEngineRecords::boostLimit,
    &CEngineRecords::intercoolerEff,
    &CEngineRecords::intercoolerDrop,
    &CEngineRecords::exhaustPortArea,
    &CEngineRecords::headerLength,
    &CEngineRecords::headerInlet,
    &CEngineRecords::headerExit,
    &CEngineRecords::headerTaper,
    &CEngineRecords::collectorLength,
    &CEngineRecords::collectorInlet,
    &CEngineRecords::collectorExit,
    &CEngineRecords::collectorTaper,
    &CEngineRecords::megaphoneLength,
    &CEngineRecords::megaphoneEnd,
    &CEngineRecords::megaphoneTaper,
    &CEngineRecords::ivo720,
    &CEngineRecords::ivc720,
    &CEngineRecords::evo720,
    &CEngineRecords::evc720,
    &CEngineRecords::intakeLash,
    &CEngineRecords::exhaustLash,
    &CEngineRecords::intakeRocker,
    &CEngineRecords::exhaustRocker,
    &CEngineRecords::chamberVolume,
    &CEngineRecords::gasketBore,
    &CEngineRecords::gasketThickness,
    &CEngineRecords::domeVolume,
    &CEngineRecords::reliefVolume,
    &CEngineRecords::deckDistance,
    &CEngineRecords::downBoreDistance,
    &CEngineRecords::deckMeasuredVolume,
    &CEngineRecords::gasketVolume,
    &CEngineRecords::deckVolume,
};

// Plain counts and RPM values. They carry no unit pair, so a visitor concerned with unit
// conversion has nothing to do here.
constexpr IntegerMember kIntegers[] = {
    &CEngineRecords::cycles,        &CEngineRecords::startRpm,    &CEngineRecords::finishRpm,
    &CEngineRecords::rpmStep,       &CEngineRecords::cylinders,   &CEngineRecords::intakeValves,
    &CEngineRecords::exhaustValves, &CEngineRecords::carburetors, &CEngineRecords::turbos,
    &CEngineRecords::headerPipes,
};

// Choices stored as a type number together with a name. They are kept apart from the integers
// because CPartTypeSpec is set with both, as the DOS import does.
constexpr PartMember kPartTypes[] = {
    &CEngineRecords::accuracyMode,     &CEngineRecords::shortBlockType,
    &CEngineRecords::headType,         &CEngineRecords::manifoldType,
    &CEngineRecords::cylindersPerCarb, &CEngineRecords::throttleStyle,
    &CEngineRecords::forcedType,       &CEngineRecords::fuelType,
    &CEngineRecords::exhaustSystem,    &CEngineRecords::exhaustStyle,
};

// Records that name a data file, one for the airflow and one for the cam.
constexpr FileMember kFiles[] = {&CEngineRecords::airflowFile, &CEngineRecords::camFile};

// Limits are in inches. The bore's upper limit of 7.5 in, for example, corresponds to 190.5 mm in
// metric display.
CFloatPtSpec Length(const char* label, float fMin, float fMax) {
    return CFloatPtSpec(label, kUnitInch, fMin, fMax, kUnitMillimeter, kInToMm);
}
// Limits are in square inches, with square millimetres as the metric unit.
CFloatPtSpec Area(const char* label, float fMin, float fMax) {
    return CFloatPtSpec(label, kUnitSquareInch, fMin, fMax, kUnitSquareMm, kSqinToSqmm);
}
// Cubic centimetres on both sides with a factor of 1, so a change of unit system leaves the number
// alone. Code that combines such a volume with lengths in inches has to convert it first.
CFloatPtSpec Cc(const char* label, float fMin, float fMax) {
    return CFloatPtSpec(label, kUnitCubicCm, fMin, fMax, kUnitCubicCm, 1.0f);
}
// For quantities shown alike in both systems: ratios and angles, but also cfm, inHg and psi. The
// factor of 1 keeps the value unchanged when the units switch.
CFloatPtSpec Same(const char* label, int nUnits, float fMin, float fMax) {
    return CFloatPtSpec(label, nUnits, fMin, fMax, nUnits, 1.0f);
}
}  // namespace

// The two numbers after a label are the lowest and highest accepted value, in domestic units. Each
// record is limited on its own: a start of 8000 and a finish of 2500 RPM both pass, so the order
// of the two is not ensured here. The part type limits must keep covering the numbers the DOS
// import stores, such as 525 for the short block and 25 for the head, or its assertion fails.
// Gasket and deck volume accept negative values and have practically no upper limit. Initializers
// use only constants, so none depends on another member being built first.
CEngineRecords::CEngineRecords()
    : cycles("Number of Simulation Cycles at each RPM", 3, 30),
      accuracyMode("Simulation Accuracy Mode", 1, 3),
      startRpm("Simulation Starting RPM", 1000, 8500),
      finishRpm("Simulation Finish RPM", 2500, 14500),
      rpmStep("Simulation RPM step size increment", 200, 2000),
      shortBlockType("Short Block Type", 1, 525),
      bore(Length("Bore", 2.0f, 7.5f)),
      stroke(Length("Stroke", 1.5f, 11.0f)),
      cylinders("Number of Cylinders", 1, 12),
      cylinderVolume(Cc("Cylinder Volume", 1.0f, 8000.0f)),
      blockVolume("Total Block Volume", kUnitCubicInch, 1.0f, 6000.0f, kUnitCubicCm, kCiToCc),
      rodLength(Length("Rod Length", 1.0f, 18.0f)),
      rodRatio(Same("Rod Ratio", kUnitPlain3, 1.0f, 3.0f)),
      pinOffset(Length("Wrist Pin Offset", -0.5f, 0.5f)),
      headType("Cylinder Head Type", 1, 25),
      airflowFile("Airflow File"),
      intakeValves("Number of Intake Valves per Cylinder", 1, 3),
      exhaustValves("Number of Exhaust Valves per Cylinder", 1, 3),
      intakeValveDia(Length("Intake Valve Diameter", 0.75f, 4.0f)),
      exhaustValveDia(Length("Exhaust Valve Diameter", 0.5f, 3.25f)),
      compressionRatio(Same("Compression Ratio", kUnitPlain2, 3.0f, 18.0f)),
      combustionSpace(Cc("Combustion Space", 0.1f, 5000.0f)),
      inductionFlow(Same("Induction Flow", kUnitCfm, 40.0f, 7000.0f)),
      pressureDrop(Same("Pressure Drop", kUnitInHg, 1.5f, 3.0f)),
      manifoldType("Manifold Type", 1, 32),
      carburetors("Number of Carburetors", 1, 12),
      cylindersPerCarb("Cylinders per Carburetor", 1, 2),
      throttleBore(Length("Throttle Bore Diameter", 0.25f, 5.0f)),
      throttleStyle("Throttle Style", 1, 2),
      runnerLength(Length("Intake Runner Length", 2.0f, 36.0f)),
      runnerBeginArea(Area("Intake Runner Beginning Area", 1.0f, 15.0f)),
      runnerMinArea(Area("Intake Runner Minimum Port Area", 0.5f, 10.0f)),
      runnerTaper(Same("Intake Runner Taper Angle", kUnitDegree, 0.0f, 20.0f)),
      forcedType("Forced Induction Type", 1, 97),
      blowerFlow("Blower Flow Per Revolution", kUnitCfm, 0.00706f, 0.353147f, kUnitLitrePerMin,
                 kCuftToLitre),
      turbineDia(Length("Blower Turbine Diameter", 1.0f, 10.0f)),
      turbineAR(Same("Blower Turbine A/R Ratio", kUnitNone, 0.3f, 2.0f)),
      turbos("Number of Turbos", 1, 4),
      internalRatio(Same("Blower Internal Gear Ratio", kUnitNone, 0.1f, 10.0f)),
      beltRatio(Same("Blower Belt Gear Ratio", kUnitNone, 0.1f, 10.0f)),
      boostLimit(Same("Blower Boost Level Limit", kUnitPsi, 0.5f, 80.0f)),
      intercoolerEff(Same("Intercooler Efficiency", kUnitPercent, 0.0f, 150.0f)),
      intercoolerDrop(Same("Intercooler Pressure Drop", kUnitPsi, 0.0f, 50.0f)),
      fuelType("Fuel Type", 1, 21),
      exhaustSystem("Exhaust System", 1, 10),
      exhaustStyle("Exhaust Style", 1, 3),
      exhaustPortArea(Area("Exhaust Minimum Port Area", 0.25f, 10.0f)),
      headerPipes("Header Piper per Cylinder", 1, 2),
      headerLength(Length("Header Pipe Length", 3.0f, 60.0f)),
      headerInlet(Length("Header Pipe Inlet Diameter", 0.5f, 3.0f)),
      headerExit(Length("Header Pipe Exit Diameter", 0.5f, 3.5f)),
      headerTaper(Same("Header Pipe Taper Angle", kUnitDegree, -45.0f, 45.0f)),
      collectorLength(Length("Collector Length", 1.0f, 36.0f)),
      collectorInlet(Length("Collector Inlet Diameter", 0.5f, 8.0f)),
      collectorExit(Length("Collector Exit Diameter", 0.5f, 8.0f)),
      collectorTaper(Same("Collector Taper Angle", kUnitDegree, -45.0f, 45.0f)),
      megaphoneLength(Length("Megaphone Length", 2.0f, 30.0f)),
      megaphoneEnd(Length("Megaphone End Diameter", 1.0f, 8.0f)),
      megaphoneTaper(Same("Megaphone Taper Angle", kUnitDegree, -45.0f, 45.0f)),
      camFile("Cam Data File"),
      ivo720(Same("720-Based Intake Opening", kUnitDegree, 0.0f, 720.0f)),
      ivc720(Same("720-Based Intake Closing", kUnitDegree, 0.0f, 720.0f)),
      evo720(Same("720-Based Exhaust Opening", kUnitDegree, 0.0f, 720.0f)),
      evc720(Same("720-Based Exhaust Closing", kUnitDegree, 0.0f, 720.0f)),
      intakeLash(Length("Intake Valve Lash", 0.0f, 0.1f)),
      exhaustLash(Length("Exhaust Valve Lash", 0.0f, 0.1f)),
      intakeRocker(Same("Intake Rocker Arm Ratio", kUnitNone, 0.5f, 2.0f)),
      exhaustRocker(Same("Exhaust Rocker Arm Ratio", kUnitNone, 0.5f, 2.0f)),
      chamberVolume(Cc("Cylinder Head Chamber Volume", 0.1f, 500.0f)),
      // The bore limits widened by 1.0 in on each side.
      gasketBore(Length("Head Gasket Bore Diameter", 1.0f, 8.5f)),
      gasketThickness(Length("Head Gasket Compressed Thickness", 0.0f, 0.15f)),
      domeVolume(Cc("Piston Dome Volume", 0.0f, 500.0f)),
      reliefVolume(Cc("Piston Valve Reliefs Volume", 0.0f, 500.0f)),
      deckDistance(Length("Piston To Deck Distance At TDC", -0.5f, 2.0f)),
      downBoreDistance(Length("Piston Down Bore Distance from TDC", 0.1f, 2.0f)),
      deckMeasuredVolume(Cc("Piston to Deck Measured Volume", 0.1f, 6000.0f)),
      gasketVolume(Cc("Head Gasket Volume", -100000.0f, FLT_MAX)),
      deckVolume(Cc("Deck Volume", -100000.0f, FLT_MAX)),
      notes("Notes") {
    // Each slot is told its own index, so the defaults can differ from chart to chart. The chart
    // settings are not specification records, and none of the ForEach methods reaches them.
    for (int slot = 0; slot < kChartSlots; ++slot) chartSettings[slot].SetSlotDefaults(slot);
}

// Hands out the records themselves, not copies, so fn can change them in place. Like the other
// visits it calls fn at once for each entry and keeps no reference to it; an exception from fn
// ends the walk with the earlier records already handled.
void CEngineRecords::ForEachFloat(const std::function<void(CFloatPtSpec&)>& fn) {
    for (FloatMember m : kFloats) fn(this->*m);
}

// Covers the integer records only; the part types also hold a number but have their own visit.
void CEngineRecords::ForEachInteger(const std::function<void(CIntegerSpec&)>& fn) {
    for (IntegerMember m : kIntegers) fn(this->*m);
}

// Visits the choices in table order, starting with the accuracy mode.
void CEngineRecords::ForEachPartType(const std::function<void(CPartTypeSpec&)>& fn) {
    for (PartMember m : kPartTypes) fn(this->*m);
}

// Passes the airflow file first, then the cam file.
void CEngineRecords::ForEachFile(const std::function<void(CFileSpec&)>& fn) {
    for (FileMember m : kFiles) fn(this->*m);
}

// The read-only visit across all kinds, through the common base CSimSpec. Since the method is
// const, the same member pointers yield const records here, and fn cannot alter them.
void CEngineRecords::ForEachRecord(const std::function<void(const CSimSpec&)>& fn) const {
    // Goes kind by kind, not in the constructor's order: 56 floats, 10 integers, 10 part types and
    // 2 files, then the notes, 79 calls in all. The sequence is the same for every object, so the
    // records of two engines can be matched by position.
    for (FloatMember m : kFloats) fn(this->*m);
    for (IntegerMember m : kIntegers) fn(this->*m);
    for (PartMember m : kPartTypes) fn(this->*m);
    for (FileMember m : kFiles) fn(this->*m);
    // This is the only visit that includes the notes; code that changes records through the four
    // visits above has to treat them separately.
    fn(notes);
}

}  // namespace kst
