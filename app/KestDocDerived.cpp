// Derived values of the engine and the completeness check before a run.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "app/KestDoc.h"
#include "base/ErrCode.h"
#include "base/StrFormat.h"
#include "base/Units.h"
#include "calc/CompressionRatioCalc.h"
#include "calc/CylHeadFlow.h"
#include "catalog/PartCat.h"
#include "sim/EngineMath.h"

namespace kst {

namespace {
constexpr float kCcPerCi = units::kRecordCcPerCubicInch;
constexpr int kCustomHeadType = 25;

// A derived value goes into its record only when it fits the record's
// limits; one that does not leaves the record without value.
void StoreDerived(CFloatPtSpec& spec, float fDomestic) {
    spec.ConvertUnits(true);
    if (std::isfinite(fDomestic) && spec.IsValueInRange(fDomestic)) {
        spec.SetValue(fDomestic);
    } else {
        spec.ClearValue();
    }
}

float Clamped(const CFloatPtSpec& spec, float fDomestic) {
    return std::clamp(fDomestic, spec.GetMinDomestic(), spec.GetMaxDomestic());
}

// Intake valve diameter as a share of the bore, and exhaust as a share of
// intake, by built-in head type. Wedge and pentroof two-valve heads fit an
// intake of about half the bore, canted-valve heads about 0.55 (the SBC
// 2.02/4.00 and BBC 2.19/4.25 layouts); four-valve heads two valves of about
// 0.37 bore each. Exhaust valves run 0.78 to 0.85 of the intake (Heisler,
// Advanced Engine Technology, ch. 3). Types that name large valves or
// all-out porting take the larger share.
struct ValveShares {
    float fIntakeOfBore;
    float fExhaustOfIntake;
};
constexpr ValveShares kValveShares[24] = {
    {0.48f, 0.80f}, {0.48f, 0.80f}, {0.51f, 0.80f},  // 2-valve wedge, low performance
    {0.50f, 0.80f}, {0.50f, 0.80f}, {0.52f, 0.80f},  // 2-valve wedge, high performance
    {0.52f, 0.80f}, {0.53f, 0.79f},                  // fully ported, all-out
    {0.54f, 0.79f}, {0.54f, 0.79f}, {0.56f, 0.79f},  // 2-valve hemi/canted
    {0.56f, 0.78f}, {0.57f, 0.78f}, {0.36f, 0.85f},
    {0.38f, 0.85f}, {0.39f, 0.84f},                  // 4-valve hemi
    {0.48f, 0.82f}, {0.48f, 0.82f}, {0.50f, 0.82f},  // 2-valve pentroof
    {0.51f, 0.81f}, {0.52f, 0.81f}, {0.36f, 0.85f},
    {0.38f, 0.85f}, {0.39f, 0.84f},  // 4-valve pentroof
};

// Automatic valve lift: the intake lift is the intake valve diameter times a
// ratio of the camshaft type, the exhaust lift 0.95 of the intake lift. The
// catalog lists each type's lifts for the stock intake valve of its head
// class, the 2.02 in valve of the stock two-valve wedge heads and the
// 1.303 in valves of the stock four-valve pentroof heads, so a type's ratio
// is its listed intake lift over that diameter (0.25 for a stock street cam,
// 0.43 for a pro-stock one): with the stock valve the automatic lift is the
// cam card's. A type the catalog gives no lifts (custom, imported) has no
// ratio and leaves its lifts as they are.
constexpr float kTwoValveStockIntake = 2.02f;
constexpr float kFourValveStockIntake = 1.303f;
constexpr float kExhaustLiftShare = 0.95f;

std::optional<float> LiftRatioOfCamType(const CPartTypeSpec& type) {
    if (!type.IsValid()) return std::nullopt;
    for (PartCatGroup group : {PartCatGroup::CamTypes, PartCatGroup::VariableTimingCams}) {
        for (const PartCatEntry& entry : PartCatGroupEntries(group)) {
            if (entry.m_nPartNum != type.GetValue() || !(entry.m_fValues[4] > 0.0f)) continue;
            const bool bFourValve = std::string_view(entry.m_pszName).starts_with("4-Valve");
            return entry.m_fValues[4] / (bFourValve ? kFourValveStockIntake : kTwoValveStockIntake);
        }
    }
    return std::nullopt;
}

// A record's value (domestic here), or NaN when it has none.
float ValueOrNan(const CFloatPtSpec& spec) {
    return spec.IsValid() ? spec.GetValue() : std::numeric_limits<float>::quiet_NaN();
}

// The taper of a pipe from diameter d0 to d1 over its length (inches): the
// angle whose tangent is the growth of the diameter per unit of length, as
// the wave-action model lays out its tapered pipes. A missing value (NaN)
// leaves the angle without value.
void StoreTaper(CFloatPtSpec& taper, float d0, float d1, float fLength) {
    if (!(fLength > 0.0f) || !std::isfinite(d0) || !std::isfinite(d1)) {
        taper.ClearValue();
        return;
    }
    StoreDerived(taper, std::atan((d1 - d0) / fLength) * units::kRadToDegF);
}

// The taper angles the engine form shows: the intake runner from its
// minimum port section to its plenum end, and the exhaust pipes the style
// uses (1 normal: tapered header and collector; 2 pipe to megaphone: a
// straight header into the megaphone; 3 pipe to collector to megaphone).
void RecalculateTapers(CKestDoc& d) {
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    const auto diameter = [](const CFloatPtSpec& area) {
        return 2.0f * std::sqrt(ValueOrNan(area) / units::kPiF);  // NaN for a negative area too
    };
    StoreTaper(d.runnerTaper, diameter(d.runnerMinArea), diameter(d.runnerBeginArea),
               ValueOrNan(d.runnerLength));
    const int nStyle = d.exhaustStyle.IsValid() ? d.exhaustStyle.GetValue() : 1;
    StoreTaper(d.headerTaper, ValueOrNan(d.headerInlet), ValueOrNan(d.headerExit),
               nStyle != 2 ? ValueOrNan(d.headerLength) : kNone);
    StoreTaper(d.collectorTaper, ValueOrNan(d.collectorInlet), ValueOrNan(d.collectorExit),
               nStyle == 1 ? ValueOrNan(d.collectorLength) : kNone);
    StoreTaper(d.megaphoneTaper, ValueOrNan(nStyle == 2 ? d.headerInlet : d.collectorInlet),
               ValueOrNan(d.megaphoneEnd), nStyle != 1 ? ValueOrNan(d.megaphoneLength) : kNone);
}
}  // namespace

void CKestDoc::RecalculateEngine() {
    UpdateDerivedSpecs();
    if (bAutoRun && !m_bRunning) RunSimulation(false, true);
}

void CKestDoc::UpdateDerivedSpecs() {
    const int nUnits = nMetric;
    SetMetricUnits(0);

    // 1. The wave-action and hybrid models take no forced induction: the
    //    user is told to select "None" (126 is the catalogue's, for a blower
    //    chosen while such a model is set; 4 is the wave-action model under
    //    its second selector).
    if (forcedType.IsValid() && forcedType.GetValue() != 1 &&
        (nSimModel == SimModel::kWaveAction || nSimModel == SimModel::kWaveActionAlias ||
         nSimModel == SimModel::kHybrid)) {
        ShowImportantMessage(125);
        nSimModel = SimModel::kFillingEmptying;
        SetModifiedFlag();
    }
    RecalculateRodGeometry();
    RecalculateCompressionCalculator();
    RecalculateVolumes();
    RecalculateValveSizes();
    RecalculateValveLifts();
    RecalculateCams();
    RecalculateTapers(*this);
    if (inductionFlow.IsValid() && pressureDrop.IsValid()) ConvertInductionFlow();
    RefreshModelValues();
    SetMetricUnits(nUnits);
}

void CKestDoc::RecalculateRodGeometry() {
    if (bRodRatioMaster) {
        if (!stroke.IsValid() || !rodRatio.IsValid()) return;
        const float fRod = stroke.GetValue() * rodRatio.GetValue();
        if (rodLength.IsValueInRange(fRod)) {
            rodLength.SetValue(fRod);
        } else {
            const std::string detail = StrFormat("%.3f %s", fRod, rodLength.GetUnitsText());
            ShowErrorMessage(170, false, detail.c_str());
            rodLength.ClearValue();
            rodRatio.ClearValue();
        }
    } else {
        if (!stroke.IsValid() || !rodLength.IsValid()) return;
        const float fRatio = rodLength.GetValue() / stroke.GetValue();
        if (rodRatio.IsValueInRange(fRatio)) {
            rodRatio.SetValue(fRatio);
        } else {
            const std::string detail = StrFormat("%.3f", fRatio);
            ShowErrorMessage(169, false, detail.c_str());
            rodLength.ClearValue();
            rodRatio.ClearValue();
        }
    }
}

// Keeps the calculator's volumes in line with the engine, worked out as the
// calculator works them out (each volume to two decimals), so the form
// shows what the calculator showed: the gasket bore follows the bore until
// the user sets it; the gasket volume is the compressed gasket's cylinder;
// the deck volume is the volume above the piston at top dead centre (the
// deck cylinder less the dome plus the reliefs, or the measured volume less
// the cylinder the piston was lowered down the bore). With the calculator's
// ratio in use, the combustion space (chamber + gasket + deck) and the
// ratio follow from the volumes.
void CKestDoc::RecalculateCompressionCalculator() {
    if (bore.IsValid() && !gasketBore.IsValid())
        StoreDerived(gasketBore, Clamped(gasketBore, bore.GetValue()));
    CompressionEntries e;
    e.nMethod = nCompressionMethod == 1 ? 1 : 2;
    e.bore = DomesticEntry(bore);
    e.chamber = DomesticEntry(chamberVolume);
    e.gasketBore = DomesticEntry(gasketBore);
    e.gasketThickness = DomesticEntry(gasketThickness);
    e.dome = DomesticEntry(domeVolume);
    e.reliefs = DomesticEntry(reliefVolume);
    e.deckClearance = DomesticEntry(deckDistance);
    e.downBore = DomesticEntry(downBoreDistance);
    e.measured = DomesticEntry(deckMeasuredVolume);
    // The swept volume as the volume step stores it in "Cylinder Volume".
    if (bore.IsValid() && stroke.IsValid())
        e.swept = CylinderVolumeCc(bore.GetValue(), stroke.GetValue());
    const CompressionResults r = ComputeCompression(e);
    if (r.gasketVolume) StoreDerived(gasketVolume, *r.gasketVolume);
    if (r.deckVolume) StoreDerived(deckVolume, *r.deckVolume);
    if (!bCompressionFromCalc || !r.totalVolume || !r.ratio || !(*r.totalVolume > 0.0f)) return;
    StoreDerived(combustionSpace, *r.totalVolume);
    StoreDerived(compressionRatio, *r.ratio);
}

void CKestDoc::RecalculateVolumes() {
    if (!shortBlockType.IsValid() || !bore.IsValid() || !stroke.IsValid() || !cylinders.IsValid())
        return;
    const float fCylinderCc = CylinderVolumeCc(bore.GetValue(), stroke.GetValue());
    StoreDerived(cylinderVolume, fCylinderCc);
    StoreDerived(blockVolume, fCylinderCc / kCcPerCi * static_cast<float>(cylinders.GetValue()));
    // The calculator's own combustion space stands while its ratio is in use.
    if (!bCompressionFromCalc && compressionRatio.IsValid() && compressionRatio.GetValue() > 1.0f)
        StoreDerived(combustionSpace, fCylinderCc / (compressionRatio.GetValue() - 1.0f));
}

void CKestDoc::RecalculateValveSizes() {
    if (!bAutoValveSizes || !headType.IsValid() || !bore.IsValid()) return;
    const int nType = headType.GetValue();
    if (nType < 1 || nType > 24) return;
    const ValveShares& shares = kValveShares[nType - 1];
    const float fIntake = Clamped(intakeValveDia, bore.GetValue() * shares.fIntakeOfBore);
    StoreDerived(intakeValveDia, fIntake);
    StoreDerived(exhaustValveDia, Clamped(exhaustValveDia, fIntake * shares.fExhaustOfIntake));
}

void CKestDoc::RecalculateValveLifts() {
    if (!intakeValveDia.IsValid()) return;
    auto apply = [this](CCam& cam) {
        const std::optional<float> ratio = LiftRatioOfCamType(cam.camshaftType);
        if (!ratio) return;
        const float fLift = intakeValveDia.GetValue() * *ratio;
        cam.SetUnits(0);
        StoreDerived(cam.intakeValveLift, Clamped(cam.intakeValveLift, fLift));
        StoreDerived(cam.exhaustValveLift,
                     Clamped(cam.exhaustValveLift, fLift * kExhaustLiftShare));
    };
    if (camshaft.lowSpeedCam.liftsFromCamType) apply(camshaft.lowSpeedCam);
    if (camshaft.variableValveTiming && camshaft.highSpeedCam.liftsFromCamType)
        apply(camshaft.highSpeedCam);
}

void CKestDoc::RecalculateCams() {
    for (CCam* cam : {&camshaft.lowSpeedCam, &camshaft.highSpeedCam}) {
        cam->ComputeDerived();
        if (!cam->autoRampRate) continue;
        if (cam->HasBothTimingSets()) {
            const std::uint16_t nWarning = cam->ComputeRampRate();
            if (nWarning != 0) ShowWarningMessage(WarningMsg::FromNumber(nWarning));
        } else {
            cam->rampRate.ClearValue();
        }
    }
    // The 720-degree events of the low-speed cam, advance included:
    // 0 firing TDC, 180 BDC, 360 overlap TDC, 540 BDC.
    const CCam& cam = camshaft.lowSpeedCam;
    if (cam.actualIvo.IsValid() && cam.actualIvc.IsValid() && cam.actualEvo.IsValid() &&
        cam.actualEvc.IsValid()) {
        StoreDerived(ivo720, 360.0f - cam.actualIvo.GetValue());
        StoreDerived(ivc720, 540.0f + cam.actualIvc.GetValue());
        StoreDerived(evo720, 180.0f - cam.actualEvo.GetValue());
        StoreDerived(evc720, 360.0f + cam.actualEvc.GetValue());
    } else {
        for (CFloatPtSpec* spec : {&ivo720, &ivc720, &evo720, &evc720}) spec->ClearValue();
    }
}

void CKestDoc::ConvertInductionFlow() {
    if (!pressureDrop.IsValid() || !inductionFlow.IsValid()) return;
    const float fFlow = CCylHeadFlow::DomesticValue(inductionFlow);
    fInductionFactor = CCylHeadFlow::DomesticValue(pressureDrop) >= 3.0f ? fFlow * 0.00003810418f
                                                                         : fFlow * 0.00005387931f;
}

// --- completeness check ---------------------------------------------------------------

bool CKestDoc::ValidateEngine(std::uint16_t& nCode) const {
    auto fail = [&nCode](std::uint16_t n) {
        nCode = n;
        return false;
    };
    const bool bFixedGrid = nSimModel == SimModel::kFillingEmptying;

    if (!cycles.IsValid()) return fail(188);
    if (!accuracyMode.IsValid()) return fail(189);
    if (!startRpm.IsValid()) return fail(190);
    if (!finishRpm.IsValid()) return fail(191);
    if (!rpmStep.IsValid()) return fail(192);
    // A sweep that starts at or above its finish cannot run: the finish is
    // named, as the value the user must raise.
    if (startRpm.GetValue() >= finishRpm.GetValue()) return fail(191);

    if (!shortBlockType.IsValid()) return fail(1);
    if (!bore.IsValid()) return fail(2);
    if (!stroke.IsValid()) return fail(3);
    if (!cylinders.IsValid()) return fail(4);
    if (!rodRatio.IsValid()) return fail(168);
    if (!pinOffset.IsValid()) return fail(193);

    if (bFixedGrid && !headType.IsValid()) return fail(5);
    if (!intakeValves.IsValid()) return fail(6);
    if (!exhaustValves.IsValid()) return fail(7);
    // The models read the port flow of every engine, head type or not.
    std::uint16_t nFlow = 0;
    if (!headFlow.Validate(nFlow)) return fail(nFlow);
    if (!intakeValveDia.IsValid()) return fail(8);
    if (!exhaustValveDia.IsValid()) return fail(9);

    if (!compressionRatio.IsValid()) return fail(10);

    if (!inductionFlow.IsValid()) return fail(11);
    if (!pressureDrop.IsValid()) return fail(12);
    if (bFixedGrid && !manifoldType.IsValid()) return fail(13);
    // The message that names the carburettor count (the number the check
    // has always quoted, 195, names the air/fuel ratio).
    if (!carburetors.IsValid()) return fail(196);
    if (!bFixedGrid) {
        if (!runnerLength.IsValid()) return fail(199);
        if (!runnerBeginArea.IsValid()) return fail(200);
        if (!runnerMinArea.IsValid()) return fail(201);
    }
    if (!ValidateForcedInduction(nCode)) return false;

    if (!fuelType.IsValid()) return fail(14);
    std::uint16_t nFuel = 0;
    if (!fuel.Validate(nFuel)) return fail(nFuel);

    if (!ValidateExhaust(nCode)) return false;

    std::uint16_t nCam = 0;
    if (!camshaft.lowSpeedCam.Validate(nCam)) return fail(nCam);
    if (camshaft.variableValveTiming && !camshaft.Validate(nCam)) return fail(nCam);
    for (const CFloatPtSpec* spec : {&ivo720, &ivc720, &evo720, &evc720}) {
        if (!spec->IsValid()) return fail(221);
    }
    return true;
}

bool CKestDoc::ValidateForcedInduction(std::uint16_t& nCode) const {
    if (!forcedType.IsValid() || forcedType.GetValue() == 1) return true;
    auto fail = [&nCode](std::uint16_t n) {
        nCode = n;
        return false;
    };
    if (nBlowerKind >= 2 && nBlowerKind <= 4 && !beltRatio.IsValid()) return fail(23);
    if (nBlowerKind == 2 && !internalRatio.IsValid()) return fail(22);
    if (nBlowerKind == 1) {
        if (!turbineDia.IsValid()) return fail(20);
        if (!turbineAR.IsValid() || !turbos.IsValid()) return fail(21);
    }
    if ((nBlowerKind == 3 || nBlowerKind == 4) && !blowerFlow.IsValid()) return fail(17);
    if (!boostLimit.IsValid()) return fail(24);
    if (!intercoolerEff.IsValid()) return fail(25);
    if (!intercoolerDrop.IsValid()) return fail(18);
    return true;
}

bool CKestDoc::ValidateExhaust(std::uint16_t& nCode) const {
    auto fail = [&nCode](std::uint16_t n) {
        nCode = n;
        return false;
    };
    if (nSimModel == SimModel::kFillingEmptying) {
        if (!exhaustSystem.IsValid()) return fail(26);
        return true;
    }
    if (!exhaustStyle.IsValid()) return fail(203);
    const int nStyle = exhaustStyle.GetValue();
    if (!exhaustPortArea.IsValid()) return fail(204);
    if (!headerPipes.IsValid()) return fail(205);
    if (!headerLength.IsValid()) return fail(206);
    if (!headerInlet.IsValid()) return fail(207);
    if (nStyle != 2 && !headerExit.IsValid()) return fail(208);
    if (nStyle != 2) {
        if (!collectorLength.IsValid()) return fail(210);
        if (!collectorInlet.IsValid()) return fail(211);
        if (nStyle == 1 && !collectorExit.IsValid()) return fail(212);
    }
    if (nStyle == 2 || nStyle == 3) {
        if (!megaphoneLength.IsValid()) return fail(214);
        if (!megaphoneEnd.IsValid()) return fail(215);
    }
    return true;
}

}  // namespace kst
