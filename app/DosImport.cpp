#include "app/DosImport.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/DosRecord.h"
#include "app/KestDoc.h"
#include "base/Assert.h"
#include "base/ErrCode.h"
#include "base/FileError.h"
#include "base/TextStream.h"
#include "calc/AirFuelTable.h"

namespace kst {

namespace {
constexpr std::uint16_t kInvalidDosFile = 226;
constexpr const char* kIntakeFlowTable = "Intake Flow Table";
constexpr const char* kExhaustFlowTable = "Exhaust Flow Table";
constexpr const char* kAirFuelTable = "Air/Fuel Ratio Table";

void SetPart(CPartTypeSpec& spec, int nType, const char* pszName) {
    const bool bStored = spec.SetValue(nType, pszName, false);
    KST_ASSERT(bStored);  // the import's own type numbers lie in every record's range
}

// An integer record clamped into its limits, the label noted when changed.
void SetClampedRpm(CIntegerSpec& spec, int nValue, bool& bClamped) {
    const int n = std::clamp(nValue, spec.GetMin(), spec.GetMax());
    spec.SetValue(n);
    bClamped = n != nValue;
}

// The pairs as the flow data take them: lifts and flows clamped into the
// point records' limits, and a pair whose lift does not rise above the one
// before it dropped (the data need ascending lifts). `bChanged` tells
// whether anything had to be changed.
ImportedPortFlow FitFlowPairs(const ImportedPortFlow& in, const CCylHeadFlow& flow, FlowSide side,
                              bool& bChanged) {
    const CFloatPtSpec& lift = flow.Lift(side, 0);
    const CFloatPtSpec& airflow = flow.Flow(side, 0);
    ImportedPortFlow out;
    bChanged = false;
    for (int i = 0; i < in.nCount && i < ImportedPortFlow::kMaxPairs; ++i) {
        const float fLift = std::clamp(in.afLift[i], lift.GetMinDomestic(), lift.GetMaxDomestic());
        const float fFlow =
            std::clamp(in.afFlow[i], airflow.GetMinDomestic(), airflow.GetMaxDomestic());
        if (fLift != in.afLift[i] || fFlow != in.afFlow[i]) bChanged = true;
        if (out.nCount > 0 && !(fLift > out.afLift[out.nCount - 1])) {
            bChanged = true;
            continue;
        }
        out.afLift[out.nCount] = fLift;
        out.afFlow[out.nCount] = fFlow;
        ++out.nCount;
    }
    return out;
}

// One side's valves, valve size and flow-bench data.
void ApplySideValves(const ImportedSide& s, FlowSide side, CKestDoc& doc,
                     CImportAdjustments& adjust) {
    const bool bIntake = side == FlowSide::Intake;
    adjust.SetInteger(bIntake ? doc.intakeValves : doc.exhaustValves, s.nValves);
    adjust.SetFloat(bIntake ? doc.intakeValveDia : doc.exhaustValveDia, s.fValveDiameter);
    CCylHeadFlow& flow = doc.headFlow;
    adjust.SetInteger(flow.ValvesPerPortSpec(side), s.nValves);
    adjust.SetFloat(flow.TestDiameter(side), s.fTestDiameter);
    adjust.SetFloat(flow.TestPressureDrop(side), s.fTestPressure);

    const char* pszTable = bIntake ? kIntakeFlowTable : kExhaustFlowTable;
    bool bChanged = false;
    const ImportedPortFlow pairs = FitFlowPairs(s.flow, flow, side, bChanged);
    if (bChanged) adjust.Note(pszTable);
    // Fewer than two points make no flow curve: the side keeps the points of
    // a fresh data set, and the user hears that the table was not taken.
    if (pairs.nCount < CCylHeadFlow::kMinPoints || flow.LoadSidePoints(side, pairs) != 0)
        adjust.Note(pszTable);
}

// One side's lash, rocker ratio and cam values (seat-to-seat events).
void ApplySideCam(const ImportedSide& s, bool bIntake, CKestDoc& doc, CImportAdjustments& adjust) {
    CCam& cam = doc.camshaft.lowSpeedCam;
    // The document's records are the ones the models read; the cam's own
    // copies are kept the same so the cam manager shows what runs.
    adjust.SetFloat(bIntake ? doc.intakeLash : doc.exhaustLash, s.fLash);
    adjust.SetFloat(bIntake ? cam.intakeLash : cam.exhaustLash, s.fLash);
    adjust.SetFloat(bIntake ? doc.intakeRocker : doc.exhaustRocker, s.fRockerRatio);
    adjust.SetFloat(bIntake ? cam.intakeRockerRatio : cam.exhaustRockerRatio, s.fRockerRatio);
    if (bIntake) {
        adjust.SetFloat(cam.intakeCenterline, s.fCenterline, "Nominal Intake Centerline Angle");
        adjust.SetFloat(cam.intakeValveLift, s.fValveLift);
        adjust.SetFloat(cam.ivoA, s.fOpening, "Nominal Intake Valve Opening");
        adjust.SetFloat(cam.ivcA, s.fClosing, "Nominal Intake Valve Closing");
    } else {
        adjust.SetFloat(cam.exhaustCenterline, s.fCenterline, "Nominal Exhaust Centerline Angle");
        adjust.SetFloat(cam.exhaustValveLift, s.fValveLift);
        adjust.SetFloat(cam.evoA, s.fOpening, "Nominal Exhaust Valve Opening");
        adjust.SetFloat(cam.evcA, s.fClosing, "Nominal Exhaust Valve Closing");
    }
}

// Everything read and stored into a fresh document, or null with
// outcome.nMessage set.
std::unique_ptr<CKestDoc> PrepareImport(const std::filesystem::path& path,
                                        DosImportOutcome& outcome) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const CFileException& e) {
        outcome.nMessage = e.GetMessageNumber();
        return nullptr;
    }
    auto fresh = std::make_unique<CKestDoc>();
    if (!ImportDosEngineBytes(bytes, *fresh, outcome)) return nullptr;
    return fresh;
}

// The target takes the imported engine whole, in the units it showed.
void CommitImport(const CKestDoc& fresh, CKestDoc& into) {
    const int nUnits = into.IsForeignUnits();
    const std::string title = into.GetTitle();
    into.ClearComponents();
    into.CopyEngine(fresh);
    into.SetTitle(title);
    into.SetSimulationModel(SimModel::kWaveAction);
    into.SetMetricUnits(nUnits);
    into.SetModifiedFlag(true);
    into.RecalculateEngine();
    into.UpdateAllViews();
}
}  // namespace

void ApplyImportedEngine(const ImportedEngine& e, CKestDoc& doc, DosImportOutcome& outcome) {
    CImportAdjustments& adjust = outcome.adjustments;

    // Simulation settings and notes.
    adjust.SetInteger(doc.cycles, e.nCycles);
    SetPart(doc.accuracyMode, e.nAccuracyType, e.nAccuracyType == 1 ? "Fine" : "Coarse");
    SetClampedRpm(doc.startRpm, e.nStartRpm, outcome.bStartRpmClamped);
    SetClampedRpm(doc.finishRpm, e.nFinishRpm, outcome.bFinishRpmClamped);
    adjust.SetInteger(doc.rpmStep, e.nRpmStep);
    if (!e.notes.empty()) doc.notes.SetFromString(e.notes.c_str(), false);

    // Short block: the rod length is the record's, the rod ratio follows.
    adjust.SetInteger(doc.cylinders, e.nCylinders);
    adjust.SetFloat(doc.bore, e.fBore);
    adjust.SetFloat(doc.stroke, e.fStroke);
    adjust.SetFloat(doc.rodLength, e.fRodLength);
    adjust.SetFloat(doc.pinOffset, e.fPinOffset);
    adjust.SetFloat(doc.compressionRatio, e.fCompressionRatio);
    doc.bRodRatioMaster = false;
    SetPart(doc.shortBlockType, 525, "Custom");

    // Induction.
    adjust.SetFloat(doc.runnerLength, e.fRunnerLength);
    adjust.SetFloat(doc.runnerBeginArea, e.fRunnerBeginArea);
    adjust.SetFloat(doc.runnerMinArea, e.fRunnerMinArea);
    SetPart(doc.cylindersPerCarb, e.nCarbLayoutType,
            e.nCarbLayoutType == 1 ? "One Cylinder/Carb" : "Multiple Cylinders/Carb");
    if (e.nThrottleStyleType)
        SetPart(doc.throttleStyle, *e.nThrottleStyleType,
                *e.nThrottleStyleType == 2 ? "Flat Side" : "Butterfly");
    adjust.SetFloat(doc.throttleBore, e.fThrottleBore);
    adjust.SetFloat(doc.inductionFlow, e.fInductionFlow);
    adjust.SetFloat(doc.pressureDrop, e.fPressureDrop);

    // Exhaust.
    static constexpr const char* kStyles[] = {"Normal", "Megaphone To Pipe",
                                              "Megaphone To Collector"};
    SetPart(doc.exhaustStyle, e.nExhaustStyleType, kStyles[e.nExhaustStyleType - 1]);
    adjust.SetInteger(doc.headerPipes, e.nHeaderPipes);
    adjust.SetFloat(doc.exhaustPortArea, e.fExhaustPortArea);
    adjust.SetFloat(doc.headerLength, e.fHeaderLength);
    adjust.SetFloat(doc.headerInlet, e.fHeaderInlet);
    adjust.SetFloat(doc.headerExit, e.fHeaderExit);
    adjust.SetFloat(doc.collectorLength, e.fCollectorLength);
    adjust.SetFloat(doc.collectorInlet, e.fCollectorInlet);
    adjust.SetFloat(doc.collectorExit, e.fCollectorExit);
    adjust.SetFloat(doc.megaphoneLength, e.fMegaphoneLength);
    adjust.SetFloat(doc.megaphoneEnd, e.fMegaphoneEnd);

    // Fuel.
    SetPart(doc.fuelType, e.nFuelType, e.nFuelType == 10 ? "Methanol" : "Gasoline");
    if (e.tableRatios) {
        // 0 marks an unused entry; any other ratio is kept within the
        // table's range, which the engine file holds it to.
        for (int i = 0; i < CFuelSpecs::kTableSize; ++i) {
            float fRatio = (*e.tableRatios)[i];
            if (fRatio != 0.0f && !CAirFuelTable::IsRatioInRange(fRatio)) {
                fRatio = std::clamp(fRatio, CAirFuelTable::kMinRatio, CAirFuelTable::kMaxRatio);
                adjust.Note(kAirFuelTable);
            }
            doc.fuel.table[i].fRatio = fRatio;
        }
    }
    adjust.SetFloat(doc.fuel.airFuelRatio, e.fAirFuelRatio);

    // Cam lifters, then both sides' valves and flow data.
    CCam& cam = doc.camshaft.lowSpeedCam;
    SetPart(cam.lifterType, e.nLifterType, e.nLifterType == 3 ? "Roller Solid" : "Solid");
    ApplySideValves(e.intake, FlowSide::Intake, doc, adjust);
    ApplySideValves(e.exhaust, FlowSide::Exhaust, doc, adjust);
    SetPart(doc.headType, 25, "Custom Airflow");
    doc.airflowFile.SetText("Imported");
    // A flow data set without description does not pass its check; the
    // imported one is named after where it came from.
    doc.headFlow.SetDescription("Imported");

    // The record's events are seat-to-seat.
    cam.SelectTimingMethod(kSeatToSeat);
    cam.SetSeatToSeatLimitsA();
    ApplySideCam(e.intake, true, doc, adjust);
    ApplySideCam(e.exhaust, false, doc, adjust);
    SetPart(doc.camshaft.lowSpeedCam.camshaftType, 14, "Imported Cam");
    SetPart(doc.camshaft.highSpeedCam.camshaftType, 14, "Imported Cam");
}

bool ImportDosEngineBytes(std::string_view bytes, CKestDoc& fresh, DosImportOutcome& outcome) {
    ImportedEngine engine;
    try {
        engine = MapDosRecord(ParseDosEngineRecord(bytes));
    } catch (const CFileException& e) {
        outcome.nMessage = e.GetMessageNumber();
        return false;
    }
    ApplyImportedEngine(engine, fresh, outcome);
    outcome.nMessage = 0;
    return true;
}

bool ImportDosEngineFile(const std::filesystem::path& path, CKestDoc& into,
                         DosImportOutcome& outcome) {
    outcome = DosImportOutcome{};
    const std::unique_ptr<CKestDoc> fresh = PrepareImport(path, outcome);
    if (!fresh) return false;
    CommitImport(*fresh, into);
    return true;
}

bool ImportDosEngineFile(const std::filesystem::path& path, CKestDoc& into) {
    DosImportOutcome outcome;
    const std::unique_ptr<CKestDoc> fresh = PrepareImport(path, outcome);
    if (!fresh) {
        ShowErrorMessage(ErrorMsg::FromNumber(outcome.nMessage));
        return false;
    }
    // Each clamped end of the RPM range is told as it is found; Cancel
    // leaves the document as it was.
    for (bool bClamped : {outcome.bStartRpmClamped, outcome.bFinishRpmClamped}) {
        if (bClamped && ShowWarningMessage(208) != IDOK) return false;
    }
    CommitImport(*fresh, into);
    if (!outcome.adjustments.Empty()) CurrentMessageSink().Show(outcome.adjustments.BuildMessage());
    return true;
}

}  // namespace kst
