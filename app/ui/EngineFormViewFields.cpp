/*
 * Holds the engine form's layout as data: one table of framed groups and one of fields, each
 * handed out by reference through its own function. A field row ties together a field id, the id
 * of its group, a label, an input mode, a catalog group for the pop-up menu, extra menu commands
 * and a small function that finds the row's record in a document. The rows keep no values and no
 * pointers to a document, so one table serves any document. A row finds its group by id, so an id
 * used in the field table must also stand in the group table.
 */
#include "app/ui/EngineFormViewFields.h"

#include "app/KestDoc.h"
#include "app/ui/EngineFormView.h"
#include "app/ui/FormGroupField.h"
#include "catalog/PartCat.h"

namespace kst {

namespace {

// A record of the document, or of the camshaft lobe the form shows.
#define KST_REC(expr) [](CKestDoc& d) -> CSimSpec* { return &(expr); }
// Both macros make a lambda without captures that takes the record's address when it is called,
// not when the table is built. KST_REC rows spell out the path from the parameter d, while KST_CAM
// rows give only a member of the lobe that EditedCam() returns at that moment. For example,
// rampRate becomes &d.EditedCam().rampRate, so the same row follows a switch between lobes. Ask
// for the record again after such a switch, since a pointer kept from before still refers to the
// earlier lobe. The document keeps ownership of the record. The stated return type lets records of
// different classes share one signature.
#define KST_CAM(member) [](CKestDoc& d) -> CSimSpec* { return &d.EditedCam().member; }

// Turns a catalog group into a plain int, because the pop-up column has to hold either a group or
// kNoPopup.
constexpr int G(PartCatGroup g) { return static_cast<int>(g); }
// Marks a row that names no catalog group, and works only as long as no PartCatGroup value is -1.
// It says nothing about the input mode: Bore (1021) is still typed, Total Volume (1028) is only
// shown, and Rated At (1057) is pick-only although its row supplies neither a catalog group nor a
// command for a menu.
constexpr int kNoPopup = -1;
// Also used for rows with no catalog group, such as Bore, Stroke and the IVO to EVC events, where
// the table offers nothing to pick and typing is what remains.
constexpr int kType = FieldMode::kTypeOrPick;
// Used where the value is a choice from a set, such as the manifold, the fuel or the cam type, and
// not a free number.
constexpr int kPick = FieldMode::kPickOnly;
// Used mostly for results that follow from other fields, such as the tapers and the True timing
// events. Rod Length (1026) is the exception: it is the one row in this mode that names a catalog
// group, because it forms a pair with Rod Ratio (1025) and the form has a radio button for each of
// the two.
constexpr int kShow = FieldMode::kDisplay;

}  // namespace

// Lists the groups in the same order in which the field table arranges its rows. The ids do not
// rise with the position (2710 comes before 1003), so sorting by id would lose this order. Notes
// is the only entry whose flag is false, and it is also the only group without a row in the field
// table, as its text belongs to the form's plain text editor.
const std::vector<FormGroupDef>& EngineFormGroups() {
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // or pointers to entries. The language makes this first build safe when several threads call
    // at once.
    static const std::vector<FormGroupDef> groups = {
        {FormId::kSimulationGroup, "Simulation", true},
        {FormId::kShortBlockGroup, "Short Block", true},
        {FormId::kCylinderHeadsGroup, "Cylinder Heads", true},
        {FormId::kCompressionGroup, "Compression", true},
        {FormId::kInductionGroup, "Induction", true},
        {FormId::kFuelGroup, "Fuel", true},
        {FormId::kExhaustGroup, "Exhaust", true},
        {FormId::kCamshaftGroup, "Camshaft", true},
        {FormId::kNotesGroup, "Notes", false},
    };
    return groups;
}

// Field ids must stay unique, because the form keeps its fields in a map by id. The number after
// the command list is no key: 21 stands in both Turbine A/R and Number Of Turbos, and 34 in both
// IVO and Other IVO. Most camshaft rows follow the shown lobe, but High-Speed Activation reads
// d.camshaft directly, so it stays the same for either lobe. The 720 rows also read the document's
// own records, which hold the low-speed lobe's events; the form keeps separate records for the
// high-speed lobe. The macros end with this file, so new rows belong inside this table.
const std::vector<FormFieldDef>& EngineFormFields() {
    using PC = PartCatGroup;
    // clang-format off
    static const std::vector<FormFieldDef> fields = {
        // Simulation
        {2711, FormId::kSimulationGroup, "Wave-Action Cycles:", kType, G(PC::WaveActionCycles), {}, 188, true, KST_REC(d.cycles)},
        {2713, FormId::kSimulationGroup, "Wave-Action Mode:", kPick, G(PC::AccuracyMode), {}, 189, true, KST_REC(d.accuracyMode)},
        {2715, FormId::kSimulationGroup, "RPM Step:", kType, G(PC::WaveActionStep), {}, 192, true, KST_REC(d.rpmStep)},
        {2717, FormId::kSimulationGroup, "Start RPM:", kType, G(PC::StartRpm), {}, 190, true, KST_REC(d.startRpm)},
        {2719, FormId::kSimulationGroup, "Finish RPM:", kType, G(PC::FinishRpm), {}, 191, true, KST_REC(d.finishRpm)},
        // Short block
        {1014, FormId::kShortBlockGroup, "Short Block:", kType, G(PC::ShortBlocks), {}, 1, true, KST_REC(d.shortBlockType)},
        {1021, FormId::kShortBlockGroup, "Bore:", kType, kNoPopup, {}, 2, true, KST_REC(d.bore)},
        {1024, FormId::kShortBlockGroup, "Stroke:", kType, kNoPopup, {}, 3, true, KST_REC(d.stroke)},
        {1017, FormId::kShortBlockGroup, "Number Of Cylinders:", kType, G(PC::NumberOfCylinders), {}, 4, true, KST_REC(d.cylinders)},
        {1028, FormId::kShortBlockGroup, "Total Volume:", kShow, kNoPopup, {}, 0, true, KST_REC(d.blockVolume)},
        {1026, FormId::kShortBlockGroup, "Rod Length:", kShow, G(PC::RodLength), {}, 170, true, KST_REC(d.rodLength)},
        {1025, FormId::kShortBlockGroup, "Rod Ratio:", kType, G(PC::RodRatio), {}, 168, true, KST_REC(d.rodRatio)},
        {1055, FormId::kShortBlockGroup, "Pin Offset:", kType, G(PC::PinOffset), {}, 193, true, KST_REC(d.pinOffset)},
        // Cylinder heads
        {1036, FormId::kCylinderHeadsGroup, "Cylinder Head:", kPick, G(PC::CylinderHeads), {DocCommand::kCustomPortFlow, DocCommand::kAirflowFileOpen, DocCommand::kAirflowFileSave}, 5, true, KST_REC(d.headType)},
        {1056, FormId::kCylinderHeadsGroup, "Intake Valves/Cyl:", kShow, kNoPopup, {}, 0, true, KST_REC(d.intakeValves)},
        {1068, FormId::kCylinderHeadsGroup, "Exhaust Valves/Cyl:", kShow, kNoPopup, {}, 0, true, KST_REC(d.exhaustValves)},
        {1038, FormId::kCylinderHeadsGroup, "Intake Valve Dia:", kType, G(PC::IntakeValveDiameter), {DocCommand::kAutoValveSizes}, 8, true, KST_REC(d.intakeValveDia)},
        {1040, FormId::kCylinderHeadsGroup, "Exhaust Valve Dia:", kType, G(PC::ExhaustValveDiameter), {DocCommand::kAutoValveSizes}, 9, true, KST_REC(d.exhaustValveDia)},
        // Compression
        {1042, FormId::kCompressionGroup, "Compression Ratio:", kType, G(PC::CompressionRatio), {}, 10, true, KST_REC(d.compressionRatio)},
        {1044, FormId::kCompressionGroup, "Combustion Space:", kShow, kNoPopup, {}, 0, true, KST_REC(d.combustionSpace)},
        {1031, FormId::kCompressionGroup, "Cylinder Volume:", kShow, kNoPopup, {}, 0, true, KST_REC(d.cylinderVolume)},
        // Induction
        {1046, FormId::kInductionGroup, "Induction Flow:", kType, G(PC::InductionAirflow), {}, 11, true, KST_REC(d.inductionFlow)},
        {1057, FormId::kInductionGroup, "Rated At:", kPick, kNoPopup, {}, 12, true, KST_REC(d.pressureDrop)},
        {1048, FormId::kInductionGroup, "Manifold:", kPick, G(PC::Manifolds), {}, 13, true, KST_REC(d.manifoldType)},
        {1079, FormId::kInductionGroup, "Runner Length:", kType, G(PC::RunnerLength), {}, 199, true, KST_REC(d.runnerLength)},
        {1106, FormId::kInductionGroup, "Beginning Area:", kType, G(PC::RunnerBeginningArea), {}, 200, true, KST_REC(d.runnerBeginArea)},
        {1108, FormId::kInductionGroup, "Minimum Port Area:", kType, G(PC::MinimumPortArea), {}, 201, true, KST_REC(d.runnerMinArea)},
        {1110, FormId::kInductionGroup, "Average Taper:", kShow, kNoPopup, {}, 0, true, KST_REC(d.runnerTaper)},
        {1070, FormId::kInductionGroup, "Forced Induction:", kPick, G(PC::ForcedInduction), {}, 16, true, KST_REC(d.forcedType)},
        {1094, FormId::kInductionGroup, "Turbine Size:", kType, G(PC::TurbineSize), {}, 20, true, KST_REC(d.turbineDia)},
        {1095, FormId::kInductionGroup, "Turbine A/R:", kType, G(PC::TurbineAR), {}, 21, true, KST_REC(d.turbineAR)},
        {1096, FormId::kInductionGroup, "Number Of Turbos:", kType, G(PC::NumberOfTurbos), {}, 21, true, KST_REC(d.turbos)},
        {1088, FormId::kInductionGroup, "Internal Ratio:", kType, G(PC::InternalRatio), {}, 22, true, KST_REC(d.internalRatio)},
        {1090, FormId::kInductionGroup, "Belt Ratio:", kType, G(PC::BeltRatio), {}, 23, true, KST_REC(d.beltRatio)},
        {1086, FormId::kInductionGroup, "Boost Limit:", kType, G(PC::BoostLimit), {}, 24, true, KST_REC(d.boostLimit)},
        {1072, FormId::kInductionGroup, "Intercooler Eff:", kType, G(PC::IntercoolerEfficiency), {}, 25, true, KST_REC(d.intercoolerEff)},
        {1074, FormId::kInductionGroup, "Intercooler Drop:", kType, G(PC::IntercoolerPressureDrop), {}, 18, true, KST_REC(d.intercoolerDrop)},
        // Fuel
        {1050, FormId::kFuelGroup, "Fuel:", kPick, G(PC::Fuels), {}, 14, true, KST_REC(d.fuelType)},
        {1052, FormId::kFuelGroup, "Nitrous Flow:", kType, G(PC::NitrousFlow), {}, 15, true, KST_REC(d.fuel.nitrousFlow)},
        {1073, FormId::kFuelGroup, "Air/Fuel Ratio:", kType, G(PC::AirFuelRatio), {}, 194, true, KST_REC(d.fuel.airFuelRatio)},
        // Exhaust
        {1060, FormId::kExhaustGroup, "Exhaust System:", kPick, G(PC::Exhausts), {}, 26, true, KST_REC(d.exhaustSystem)},
        {1114, FormId::kExhaustGroup, "Exhaust Style:", kPick, G(PC::ExhaustStyle), {}, 203, true, KST_REC(d.exhaustStyle)},
        {1112, FormId::kExhaustGroup, "Min Port Area:", kType, G(PC::ExhaustMinimumPortArea), {}, 204, true, KST_REC(d.exhaustPortArea)},
        {1117, FormId::kExhaustGroup, "Pipes Per Cylinder:", kType, kNoPopup, {}, 205, true, KST_REC(d.headerPipes)},
        {1119, FormId::kExhaustGroup, "Header Length:", kType, G(PC::HeaderLength), {}, 206, true, KST_REC(d.headerLength)},
        {1152, FormId::kExhaustGroup, "Header Inlet Dia:", kType, G(PC::HeaderInletDiameter), {}, 207, true, KST_REC(d.headerInlet)},
        {1219, FormId::kExhaustGroup, "Header Exit Dia:", kType, G(PC::HeaderExitDiameter), {}, 208, true, KST_REC(d.headerExit)},
        {1221, FormId::kExhaustGroup, "Header Taper:", kShow, kNoPopup, {}, 0, true, KST_REC(d.headerTaper)},
        {1223, FormId::kExhaustGroup, "Collector Length:", kType, G(PC::CollectorLength), {}, 210, true, KST_REC(d.collectorLength)},
        {1225, FormId::kExhaustGroup, "Collector Inlet Dia:", kType, G(PC::CollectorInletDiameter), {}, 211, true, KST_REC(d.collectorInlet)},
        {1227, FormId::kExhaustGroup, "Collector Exit Dia:", kType, G(PC::CollectorExitDiameter), {}, 212, true, KST_REC(d.collectorExit)},
        {1229, FormId::kExhaustGroup, "Collector Taper:", kShow, kNoPopup, {}, 0, true, KST_REC(d.collectorTaper)},
        {1231, FormId::kExhaustGroup, "Megaphone Length:", kType, G(PC::MegaphoneLength), {}, 214, true, KST_REC(d.megaphoneLength)},
        {1233, FormId::kExhaustGroup, "Megaphone End Dia:", kType, G(PC::MegaphoneEndDiameter), {}, 215, true, KST_REC(d.megaphoneEnd)},
        {1234, FormId::kExhaustGroup, "Megaphone Taper:", kShow, kNoPopup, {}, 0, true, KST_REC(d.megaphoneTaper)},
        // Camshaft (the lobe the form shows)
        {1122, FormId::kCamshaftGroup, "Cam Type:", kPick, G(PC::CamTypes), {DocCommand::kCustomCamType, DocCommand::kCamFileOpen, DocCommand::kCamFileSave}, 27, true, KST_CAM(camshaftType)},
        {1174, FormId::kCamshaftGroup, "High-Speed Activation:", kType, G(PC::CamActivationRpm), {}, 171, true, KST_REC(d.camshaft.activationRpm)},
        {1150, FormId::kCamshaftGroup, "Lifter Accel Rate:", kType, G(PC::LifterRampRate), {DocCommand::kAutoRampRate}, 105, true, KST_CAM(rampRate)},
        {1124, FormId::kCamshaftGroup, "Timing Based On:", kPick, G(PC::CamTiming), {}, 30, true, KST_CAM(timingMethodA)},
        {1139, FormId::kCamshaftGroup, "Lobe Centerline:", kShow, kNoPopup, {}, 0, false, KST_CAM(lobeCenterAngle)},
        {1173, FormId::kCamshaftGroup, "Valve Overlap:", kShow, kNoPopup, {}, 0, false, KST_CAM(valveOverlap)},
        {1177, FormId::kCamshaftGroup, "Intake Advance:", kType, G(PC::IntakeCamAdvance), {}, 31, false, KST_CAM(intakeAdvance)},
        {1179, FormId::kCamshaftGroup, "Exhaust Advance:", kType, G(PC::ExhaustCamAdvance), {}, 172, false, KST_CAM(exhaustAdvance)},
        {1171, FormId::kCamshaftGroup, "Intake Lift:", kType, G(PC::IntakeValveLift), {DocCommand::kAutoValveLift}, 32, true, KST_CAM(intakeValveLift)},
        {1175, FormId::kCamshaftGroup, "Exhaust Lift:", kType, G(PC::ExhaustValveLift), {DocCommand::kAutoValveLift}, 33, true, KST_CAM(exhaustValveLift)},
        {1145, FormId::kCamshaftGroup, "Intake Duration:", kShow, kNoPopup, {}, 0, false, KST_CAM(intakeDuration)},
        {1169, FormId::kCamshaftGroup, "Exhaust Duration:", kShow, kNoPopup, {}, 0, false, KST_CAM(exhaustDuration)},
        {1137, FormId::kCamshaftGroup, "Intake Centerline:", kType, kNoPopup, {}, 38, false, KST_CAM(intakeCenterline)},
        {1182, FormId::kCamshaftGroup, "Exhaust Centerline:", kType, kNoPopup, {}, 39, false, KST_CAM(exhaustCenterline)},
        {1194, FormId::kCamshaftGroup, "True Int Centerline:", kShow, kNoPopup, {}, 0, false, KST_CAM(trueIntakeCenterline)},
        {1211, FormId::kCamshaftGroup, "True Exh Centerline:", kShow, kNoPopup, {}, 0, false, KST_CAM(trueExhaustCenterline)},
        {1141, FormId::kCamshaftGroup, "IVO:", kType, kNoPopup, {}, 34, false, KST_CAM(ivoA)},
        {1143, FormId::kCamshaftGroup, "IVC:", kType, kNoPopup, {}, 35, false, KST_CAM(ivcA)},
        {1165, FormId::kCamshaftGroup, "EVO:", kType, kNoPopup, {}, 36, false, KST_CAM(evoA)},
        {1167, FormId::kCamshaftGroup, "EVC:", kType, kNoPopup, {}, 37, false, KST_CAM(evcA)},
        {1156, FormId::kCamshaftGroup, "Other IVO:", kType, kNoPopup, {}, 34, false, KST_CAM(ivoB)},
        {1157, FormId::kCamshaftGroup, "Other IVC:", kType, kNoPopup, {}, 35, false, KST_CAM(ivcB)},
        {1187, FormId::kCamshaftGroup, "Other EVO:", kType, kNoPopup, {}, 36, false, KST_CAM(evoB)},
        {1188, FormId::kCamshaftGroup, "Other EVC:", kType, kNoPopup, {}, 37, false, KST_CAM(evcB)},
        {1198, FormId::kCamshaftGroup, "True IVO:", kShow, kNoPopup, {}, 0, false, KST_CAM(actualIvo)},
        {1201, FormId::kCamshaftGroup, "True IVC:", kShow, kNoPopup, {}, 0, false, KST_CAM(actualIvc)},
        {1204, FormId::kCamshaftGroup, "True EVO:", kShow, kNoPopup, {}, 0, false, KST_CAM(actualEvo)},
        {1206, FormId::kCamshaftGroup, "True EVC:", kShow, kNoPopup, {}, 0, false, KST_CAM(actualEvc)},
        {1154, FormId::kCamshaftGroup, "720 IVO:", kShow, kNoPopup, {}, 0, false, KST_REC(d.ivo720)},
        {1155, FormId::kCamshaftGroup, "720 IVC:", kShow, kNoPopup, {}, 0, false, KST_REC(d.ivc720)},
        {1168, FormId::kCamshaftGroup, "720 EVO:", kShow, kNoPopup, {}, 0, false, KST_REC(d.evo720)},
        {1181, FormId::kCamshaftGroup, "720 EVC:", kShow, kNoPopup, {}, 0, false, KST_REC(d.evc720)},
    };
    // clang-format on
    return fields;
}

#undef KST_REC
#undef KST_CAM

}  // namespace kst
