// The rules that tie one engine record to others. They are keyed by the
// record that took a new value, not by the window it was typed in, so a
// value typed in the engine form, picked from a pop-up, set by a tool window
// or by an iterator leaves the same engine behind.

#include <array>

#include "app/KestDoc.h"
#include "base/ErrCode.h"
#include "catalog/PartCat.h"

namespace kst {

namespace {

bool BothSet(const CFloatPtSpec& a, const CFloatPtSpec& b) { return a.IsValid() && b.IsValid(); }

// `target` takes `source`'s value (same record kind and unit).
void CopyValue(CFloatPtSpec& target, const CFloatPtSpec& source) {
    target.ConvertUnits(source.IsDomestic());
    if (target.IsValueInRange(source.GetValue())) target.SetValue(source.GetValue());
}

bool IsOneOf(const CSimSpec& record, std::initializer_list<const CSimSpec*> records) {
    for (const CSimSpec* r : records)
        if (r == &record) return true;
    return false;
}

// Exhaust styles: 1 normal (header, collector), 2 pipe to megaphone,
// 3 pipe to collector to megaphone.
constexpr int kNormalExhaust = 1;
constexpr int kPipeToMegaphone = 2;
constexpr int kPipeToCollectorToMegaphone = 3;

}  // namespace

bool CKestDoc::ApplyRecordRules(const CSimSpec& record) {
    bool bChanged = false;
    for (CCam* cam : {&camshaft.lowSpeedCam, &camshaft.highSpeedCam})
        bChanged = ApplyCamRules(*cam, record) || bChanged;
    return ApplyPipeRules(record) || bChanged;
}

bool CKestDoc::ApplyCamRules(CCam& cam, const CSimSpec& record) {
    bool bChanged = false;
    // A centerline entered places the lobe's events around it.
    if (IsOneOf(record, {&cam.intakeCenterline, &cam.exhaustCenterline})) {
        cam.RecomputeFromCenterline();
        bChanged = true;
    }
    // Timing or lift typed over an imported profile no longer matches it;
    // the lifter rate shapes both sides.
    const bool bIntake =
        IsOneOf(record, {&cam.ivoA, &cam.ivcA, &cam.ivoB, &cam.ivcB, &cam.intakeValveLift});
    const bool bExhaust =
        IsOneOf(record, {&cam.evoA, &cam.evcA, &cam.evoB, &cam.evcB, &cam.exhaustValveLift});
    const bool bBoth = &record == &cam.rampRate;
    bool bWarn = false;
    if ((bIntake || bBoth) && cam.intakeProfileValid) {
        cam.intakeProfileValid = false;
        bWarn = true;
    }
    if ((bExhaust || bBoth) && cam.exhaustProfileValid) {
        cam.exhaustProfileValid = false;
        bWarn = true;
    }
    if (bWarn) ShowImportantMessage(118);
    bChanged = bChanged || bWarn;
    // Cam advance: under variable timing an advance set on the high-speed
    // lobe is the low-speed lobe's too; without it, differing intake and
    // exhaust advances make a dual-cam engine, which the user is told of.
    if (IsOneOf(record, {&cam.intakeAdvance, &cam.exhaustAdvance})) {
        CCam& low = camshaft.lowSpeedCam;
        if (camshaft.variableValveTiming) {
            if (&cam != &low) {
                if (&record == &cam.intakeAdvance) CopyValue(low.intakeAdvance, cam.intakeAdvance);
                else CopyValue(low.exhaustAdvance, cam.exhaustAdvance);
                bChanged = true;
            }
        } else if (BothSet(cam.intakeAdvance, cam.exhaustAdvance) &&
                   cam.intakeAdvance.GetValue() != cam.exhaustAdvance.GetValue()) {
            ShowImportantMessage(130);
        }
    }
    return bChanged;
}

bool CKestDoc::ApplyPipeRules(const CSimSpec& record) {
    bool bChanged = false;
    // A header never narrows from inlet to exit.
    if (IsOneOf(record, {&headerInlet, &headerExit}) && BothSet(headerInlet, headerExit) &&
        headerInlet.GetValue() > headerExit.GetValue()) {
        ShowImportantMessage(119);
        CopyValue(headerExit, headerInlet);
        bChanged = true;
    }
    // A runner never widens from its beginning to its minimum section.
    if (IsOneOf(record, {&runnerBeginArea, &runnerMinArea}) &&
        BothSet(runnerBeginArea, runnerMinArea) &&
        runnerMinArea.GetValue() > runnerBeginArea.GetValue()) {
        ShowImportantMessage(120);
        CopyValue(runnerBeginArea, runnerMinArea);
        bChanged = true;
    }
    // A normal collector, like a header, never narrows to its exit (message
    // 121 says so, and nothing else would raise it); a megaphone ends at
    // least as wide as the collector or the header that feeds it.
    const int nStyle = exhaustStyle.IsValid() ? exhaustStyle.GetValue() : kNormalExhaust;
    if (nStyle == kNormalExhaust && IsOneOf(record, {&collectorInlet, &collectorExit}) &&
        BothSet(collectorInlet, collectorExit) &&
        collectorInlet.GetValue() > collectorExit.GetValue()) {
        ShowImportantMessage(121);
        CopyValue(collectorExit, collectorInlet);
        bChanged = true;
    }
    if (nStyle == kPipeToCollectorToMegaphone &&
        IsOneOf(record, {&collectorInlet, &collectorExit, &megaphoneEnd}) &&
        BothSet(collectorInlet, megaphoneEnd) &&
        collectorInlet.GetValue() > megaphoneEnd.GetValue()) {
        ShowImportantMessage(122);
        CopyValue(megaphoneEnd, collectorInlet);
        bChanged = true;
    }
    if (nStyle == kPipeToMegaphone && IsOneOf(record, {&megaphoneEnd, &headerExit}) &&
        BothSet(headerExit, megaphoneEnd) && headerExit.GetValue() > megaphoneEnd.GetValue()) {
        ShowImportantMessage(123);
        CopyValue(megaphoneEnd, headerExit);
        bChanged = true;
    }
    return bChanged;
}

void CKestDoc::OnRecordChanged(const CSimSpec& record) {
    ApplyRecordRules(record);
    SetModifiedFlag();
    RecalculateEngine();
    UpdateAllViews(DocHint::kRecords);
}

const CSimSpec* CKestDoc::RecordOfPick(PartCatGroup group) {
    CCam& cam = EditedCam();
    switch (group) {
        case PartCatGroup::IntakeValveLift: return &cam.intakeValveLift;
        case PartCatGroup::ExhaustValveLift: return &cam.exhaustValveLift;
        case PartCatGroup::LifterRampRate: return &cam.rampRate;
        case PartCatGroup::IntakeCamAdvance: return &cam.intakeAdvance;
        case PartCatGroup::ExhaustCamAdvance: return &cam.exhaustAdvance;
        case PartCatGroup::RunnerBeginningArea: return &runnerBeginArea;
        case PartCatGroup::MinimumPortArea: return &runnerMinArea;
        case PartCatGroup::HeaderInletDiameter: return &headerInlet;
        case PartCatGroup::HeaderExitDiameter: return &headerExit;
        case PartCatGroup::CollectorInletDiameter: return &collectorInlet;
        case PartCatGroup::CollectorExitDiameter: return &collectorExit;
        case PartCatGroup::MegaphoneEndDiameter: return &megaphoneEnd;
        default: return nullptr;  // groups that set several records or none with a rule
    }
}

void CKestDoc::SetIndividualRunners(bool bIndividual) {
    // The wave-action model's plenum is the cylinders-per-carburettor
    // record: 1 one cylinder per carburettor (individual runners), 2 many.
    if (bIndividual) {
        ShowImportantMessage(105);
        cylindersPerCarb.SetValue(1, "One Cylinder/Carb", false);
    } else {
        cylindersPerCarb.SetValue(2, "Multiple Cylinders/Carb", false);
    }
    // The filling/emptying manifold should model the same layout: the
    // catalog's individual-runner manifolds are types 28 to 32.
    const int nManifold = manifoldType.IsValid() ? manifoldType.GetValue() : 0;
    const bool bManifoldIndividual = nManifold >= 28 && nManifold <= 32;
    if (bManifoldIndividual != bIndividual) ShowImportantMessage(124);
    SetModifiedFlag();
    RecalculateEngine();
    UpdateAllViews(DocHint::kRecords);
}

void CKestDoc::ToggleVariableValveTiming() {
    camshaft.variableValveTiming = !camshaft.variableValveTiming;
    nCamSelector = 0;
    SetModifiedFlag();
    RecalculateEngine();
    UpdateAllViews(DocHint::kRecords);
}

bool CKestDoc::FuelHasNitrous() const {
    if (!fuelType.IsValid()) return false;
    switch (fuelType.GetValue()) {
        case 1:
        case 10:
        case 19:
        case 20:
        case 21: return false;
        default: return true;
    }
}

bool CKestDoc::IsRecordInUse(const CSimSpec& record) const {
    // Forced induction by blower kind: 1 turbo, 2 centrifugal, 3 Roots, 4 screw.
    const int nKind = nBlowerKind;
    if (IsOneOf(record, {&turbineDia, &turbineAR, &turbos})) return nKind == 1;
    if (&record == &internalRatio) return nKind == 2;
    if (&record == &beltRatio) return nKind >= 2;
    if (IsOneOf(record, {&boostLimit, &intercoolerEff, &intercoolerDrop})) return nKind != 0;
    if (&record == &fuel.nitrousFlow) return FuelHasNitrous();
    // Every exhaust style starts with the header pipes (the engine check
    // asks for their count, length and inlet in all three, and a pipe to
    // megaphone keeps its exit within the megaphone's end).
    const int nStyle = exhaustStyle.IsValid() ? exhaustStyle.GetValue() : kNormalExhaust;
    if (IsOneOf(record, {&collectorLength, &collectorInlet})) return nStyle != kPipeToMegaphone;
    if (IsOneOf(record, {&collectorExit, &collectorTaper})) return nStyle == kNormalExhaust;
    if (IsOneOf(record, {&megaphoneLength, &megaphoneEnd, &megaphoneTaper}))
        return nStyle != kNormalExhaust;
    if (&record == &camshaft.activationRpm) return camshaft.variableValveTiming;
    return true;
}

bool CKestDoc::IsRecordComputed(const CSimSpec& record) const {
    if (&record == &rodLength) return bRodRatioMaster;
    if (&record == &rodRatio) return !bRodRatioMaster;
    if (IsOneOf(record, {&intakeValveDia, &exhaustValveDia})) return bAutoValveSizes;
    for (const CCam* cam : {&camshaft.lowSpeedCam, &camshaft.highSpeedCam}) {
        if (IsOneOf(record, {&cam->intakeValveLift, &cam->exhaustValveLift}))
            return cam->liftsFromCamType;
        if (&record == &cam->rampRate) return cam->autoRampRate;
    }
    return false;
}

bool CKestDoc::IsAskedForByModel(const CSimSpec& record) const {
    const bool bFillingEmptyingOnly = IsOneOf(record, {&headType, &manifoldType, &exhaustSystem});
    const bool bWavePipesOnly = IsOneOf(
        record, {&runnerLength, &runnerBeginArea, &runnerMinArea, &exhaustStyle, &exhaustPortArea,
                 &headerPipes, &headerLength, &headerInlet, &headerExit, &collectorLength,
                 &collectorInlet, &collectorExit, &megaphoneLength, &megaphoneEnd});
    if (nSimModel == SimModel::kFillingEmptying) return !bWavePipesOnly;
    return !bFillingEmptyingOnly;
}

void CKestDoc::Compute720Events(const CCam& cam, const std::array<CFloatPtSpec*, 4>& targets) {
    const CFloatPtSpec* events[4] = {&cam.actualIvo, &cam.actualIvc, &cam.actualEvo,
                                     &cam.actualEvc};
    constexpr float kBase[4] = {360.0f, 540.0f, 180.0f, 360.0f};
    constexpr float kSign[4] = {-1.0f, 1.0f, -1.0f, 1.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        CFloatPtSpec& target = *targets[i];
        target.ConvertUnits(true);
        const float f = events[i]->IsValid() ? kBase[i] + kSign[i] * events[i]->GetValue() : -1.0f;
        if (events[i]->IsValid() && target.IsValueInRange(f)) target.SetValue(f);
        else target.ClearValue();
    }
}

}  // namespace kst
