// Component selection by part-catalog command id, the document's menu
// commands and the hooks through which windows open tools on the document.

#include <algorithm>
#include <cmath>
#include <map>

#include "app/KestDoc.h"
#include "base/Assert.h"
#include "base/ErrCode.h"
#include "base/FileError.h"
#include "base/Units.h"
#include "catalog/PartCat.h"
#include "iterator/Iterator.h"
#include "sim/CompressorMap.h"
#include "sim/FlowDevice.h"
#include "sim/SpecLines.h"
#include "sim/Supercharger.h"

namespace kst {

namespace {
std::map<unsigned, CKestDoc::ToolHook>& ToolHooks() {
    static std::map<unsigned, CKestDoc::ToolHook> hooks;
    return hooks;
}

constexpr unsigned kCustomShortBlock = 34504;
constexpr int kCustomHeadType = 25;

// Commands that a window's tool serves (dialogs and file choosers).
bool IsToolCommand(unsigned nId) {
    switch (nId) {
        case DocCommand::kCompressionMath:
        case DocCommand::kAirflowConverter:
        case DocCommand::kAirflowFileOpen:
        case DocCommand::kAirflowFileSave:
        case DocCommand::kCamFileOpen:
        case DocCommand::kCamFileSave:
        case DocCommand::kCustomPortFlow:
        case DocCommand::kCamManager:
        case DocCommand::kMorvaneTesting:
        case DocCommand::kTessickTesting:
        case DocCommand::kReportPrint:
        case DocCommand::kReportPreview:
        case DocCommand::kReportSetup:
        case DocCommand::kCamMath:
        case DocCommand::kCustomCamType:
        case DocCommand::kImportCam:
        case DocCommand::kInductionCalculator:
        case DocCommand::kAirFuelTable: return true;
        default: return false;
    }
}

// A catalog value for a record, in domestic units, kept inside the
// record's limits: the catalog is constant data, but a value outside a
// record's limits must never reach the checked setter.
float FitToRecord(const CFloatPtSpec& spec, float fDomestic) {
    if (!std::isfinite(fDomestic)) return spec.GetMinDomestic();
    return std::clamp(fDomestic, spec.GetMinDomestic(), spec.GetMaxDomestic());
}

// The turbine wheel (in) that lets a turbocharger's compressor work at the
// best-efficiency point of its map: the exhaust (the air of that point plus
// its fuel, by the air/fuel ratio) through a 0.7 A/R turbine whose inlet
// stands at the compressor's outlet pressure. False when the map cannot be
// read.
constexpr float kEstimateAR = 0.7f;                   // in, the A/R the estimate sizes for
constexpr float kAmbientPressure = units::kPaPerAtm;  // Pa, the maps' reference inlet
constexpr float kTurbineInletTemperature = 1150.0f;   // K, spark-ignition exhaust at full load
bool EstimateTurbineSize(int nModel, float fAirFuelRatio, float& fDiameterIn) {
    float fScale = 1.0f;
    const std::string file = CSupercharger::MapFileFor(1, nModel, fScale);
    CCompressorMap map;
    try {
        map.ReadFile(CCompressorMap::PathOf(file));
    } catch (const CFileException&) {
        return false;
    }
    if (!map.IsLoaded() || !(fAirFuelRatio > 0.0f)) return false;
    const CCompressorMap::Lookup best = map.PeakEfficiency(fScale);
    // The maps' corrected flow is the mass flow at their reference inlet.
    const float fExhaust = best.fFlow * (1.0f + 1.0f / fAirFuelRatio);
    const float fWheel = CSupercharger::TurbineDiameterFor(
        fExhaust, kEstimateAR * Gas::kMetresPerInch, best.fRatio * map.GetReferencePressure(),
        kAmbientPressure, kTurbineInletTemperature);
    if (!(fWheel > 0.0f)) return false;
    fDiameterIn = fWheel / Gas::kMetresPerInch;
    return true;
}

// Of a variable-timing pair only the first entry is a command: the second
// holds the high-speed lobe and its activation RPM, no camshaft of its own.
bool IsSecondOfCamPair(unsigned nId) {
    const PartCatGroupInfo& vvt = PartCatGroupInfoOf(PartCatGroup::VariableTimingCams);
    return nId >= vvt.m_nFirstID && nId <= vvt.m_nLastID && (nId - vvt.m_nFirstID) % 2 != 0;
}
}  // namespace

std::optional<std::uint16_t> CKestDoc::FindCatalogIndex(unsigned nCommandId) {
    return PartCatFindIndex(nCommandId);
}

void CKestDoc::SetToolHook(unsigned nCommandId, ToolHook hook) {
    if (hook) {
        ToolHooks()[nCommandId] = std::move(hook);
    } else {
        ToolHooks().erase(nCommandId);
    }
}

bool CKestDoc::HasToolHook(unsigned nCommandId) { return ToolHooks().count(nCommandId) != 0; }

bool CKestDoc::RunTool(unsigned nCommandId) {
    auto it = ToolHooks().find(nCommandId);
    if (it == ToolHooks().end()) return false;
    const ToolHook hook = it->second;  // the hook may replace itself
    if (hook(*this, nCommandId)) {
        SetModifiedFlag();
        RecalculateEngine();
        UpdateAllViews(DocHint::kRecords);
    }
    return true;
}

// --- the change guard -------------------------------------------------------------

bool CKestDoc::ConfirmSpecChange(const CSimSpec& record) {
    // Every question first, then their effects: a Cancel on any of them
    // leaves everything as it was.
    const CIterator* phaseOne = GetIterator(0);
    const bool bBaseline = phaseOne != nullptr && phaseOne->HasResults() && !bBaselineChanged;
    if (bBaseline && ShowWarningMessage(205) != IDOK) return false;
    // Changing the bore or stroke (203) or the compression ratio (202)
    // drops the calculator's volumes.
    const bool bBlock = bCompressionFromCalc && (&record == &bore || &record == &stroke);
    const bool bRatio = bCompressionFromCalc && &record == &compressionRatio;
    if (bBlock && ShowWarningMessage(203) != IDOK) return false;
    if (bRatio && ShowWarningMessage(202) != IDOK) return false;
    if (bBaseline) bBaselineChanged = true;
    if (bBlock || bRatio) ClearCompressionData();
    return true;
}

// --- setting records from catalog values -------------------------------------------

bool CKestDoc::SetFromCatalog(CFloatPtSpec& spec, float fDomestic, bool bUnits) {
    (void)bUnits;  // selections run in domestic units, so both kinds store alike
    spec.ConvertUnits(true);
    spec.SetValue(FitToRecord(spec, fDomestic));
    return true;
}

bool CKestDoc::SetFromCatalog(CIntegerSpec& spec, float fValue) {
    // Integer records take the value truncated toward zero.
    const float f = std::isfinite(fValue) ? std::trunc(fValue) : 0.0f;
    const int n = static_cast<int>(
        std::clamp(f, static_cast<float>(spec.GetMin()), static_cast<float>(spec.GetMax())));
    spec.SetValue(n);
    return true;
}

bool CKestDoc::SetFromCatalog(CPartTypeSpec& spec, const PartCatEntry& entry) {
    // A few catalog names end in a blank ("Ford 330 "). The engine file drops
    // trailing blanks from a name line, so the record takes the name as a
    // saved and opened engine would show it.
    return spec.SetValue(entry.m_nPartNum, spec_lines::TrimRight(entry.m_pszName).c_str(), false);
}

// --- component selection ---------------------------------------------------------------

bool CKestDoc::SelectComponent(unsigned nCommandId) {
    const std::optional<PartCatGroup> group = PartCatGroupOf(nCommandId);
    const PartCatEntry* entry = PartCatFind(nCommandId);
    if (!group || entry == nullptr) return false;
    if (IsToolCommand(nCommandId)) return RunTool(nCommandId);
    if (IsSecondOfCamPair(nCommandId)) return false;

    // The record the guard is asked about: the ones with a question of their own.
    const CSimSpec* target = &shortBlockType;
    if (*group == PartCatGroup::CompressionRatio) target = &compressionRatio;
    if (*group == PartCatGroup::ShortBlocks && nCommandId != kCustomShortBlock) target = &bore;
    if (!ConfirmSpecChange(*target)) return false;

    // Catalog values are domestic: apply them with the engine in domestic units.
    const int nUnits = nMetric;
    SetMetricUnits(0);
    const bool bApplied = ApplyEntry(nCommandId, *entry);
    SetMetricUnits(nUnits);
    if (!bApplied) return false;
    // A picked value obeys the rules a typed one does.
    if (const CSimSpec* picked = RecordOfPick(*group)) ApplyRecordRules(*picked);

    SetModifiedFlag();
    RecalculateEngine();
    UpdateAllViews(DocHint::kRecords | DocHint::kEditPopup);
    return true;
}

bool CKestDoc::ApplyEntry(unsigned nCommandId, const PartCatEntry& entry) {
    const float* v = entry.m_fValues;
    CCam& cam = EditedCam();
    switch (*PartCatGroupOf(nCommandId)) {
        case PartCatGroup::AccuracyMode: return SetFromCatalog(accuracyMode, entry);
        case PartCatGroup::ShortBlocks: return ApplyShortBlock(entry);
        case PartCatGroup::RodRatio: return SetFromCatalog(rodRatio, v[0], false);
        case PartCatGroup::CylinderHeads: return ApplyCylinderHead(entry);
        case PartCatGroup::IntakeValveDiameter: return SetFromCatalog(intakeValveDia, v[0], true);
        case PartCatGroup::ExhaustValveDiameter: return SetFromCatalog(exhaustValveDia, v[0], true);
        case PartCatGroup::IntakeValveLift: return SetFromCatalog(cam.intakeValveLift, v[0], true);
        case PartCatGroup::ExhaustValveLift:
            return SetFromCatalog(cam.exhaustValveLift, v[0], true);
        case PartCatGroup::CompressionRatio: return SetFromCatalog(compressionRatio, v[0], false);
        case PartCatGroup::InductionAirflow:
            return SetFromCatalog(inductionFlow, v[0], true) &&
                   SetFromCatalog(pressureDrop, v[1], true);
        case PartCatGroup::CylindersPerCarb: return SetFromCatalog(cylindersPerCarb, entry);
        case PartCatGroup::ThrottleStyle: return SetFromCatalog(throttleStyle, entry);
        case PartCatGroup::Manifolds: return SetFromCatalog(manifoldType, entry);
        case PartCatGroup::ForcedInduction: return ApplyForcedInduction(entry);
        case PartCatGroup::IntercoolerEfficiency:
            return SetFromCatalog(intercoolerEff, v[0], false) &&
                   SetFromCatalog(intercoolerDrop, v[1], false);
        case PartCatGroup::IntercoolerPressureDrop:
            return SetFromCatalog(intercoolerDrop, v[0], false);
        case PartCatGroup::TurbineSize: return SetFromCatalog(turbineDia, v[0], true);
        case PartCatGroup::TurbineAR: return SetFromCatalog(turbineAR, v[0], false);
        case PartCatGroup::NumberOfTurbos: return SetFromCatalog(turbos, v[0]);
        case PartCatGroup::BoostLimit: return SetFromCatalog(boostLimit, v[0], false);
        case PartCatGroup::BeltRatio: return SetFromCatalog(beltRatio, v[0], false);
        case PartCatGroup::InternalRatio: return SetFromCatalog(internalRatio, v[0], false);
        case PartCatGroup::NumberOfCylinders: return SetFromCatalog(cylinders, v[0]);
        case PartCatGroup::Fuels: return ApplyFuel(entry);
        case PartCatGroup::NitrousFlow: return SetFromCatalog(fuel.nitrousFlow, v[0], false);
        case PartCatGroup::Exhausts: return SetFromCatalog(exhaustSystem, entry);
        case PartCatGroup::ExhaustStyle: return SetFromCatalog(exhaustStyle, entry);
        case PartCatGroup::CamTypes: return ApplyCamType(entry, cam);
        case PartCatGroup::VariableTimingCams: return ApplyVariableTimingCams(nCommandId, entry);
        case PartCatGroup::CamTiming: {
            const int nMethod = entry.m_nPartNum;
            if (cam.timingMethodA.IsValid() && cam.timingMethodA.GetValue() == nMethod) return true;
            // The two sets change places, so the other method's events stay
            // with the cam and a second switch brings the first set back.
            const bool bHadMethod = cam.timingMethodA.IsValid();
            const std::uint16_t nMessage = cam.SelectTimingMethod(nMethod);
            if (bHadMethod && nMessage != 0) ShowImportantMessage(InfoMsg::FromNumber(nMessage));
            return true;
        }
        case PartCatGroup::LifterTypes: return SetFromCatalog(cam.lifterType, entry);
        case PartCatGroup::LifterRampRate: {
            SetFromCatalog(cam.rampRate, v[0], false);
            cam.autoRampRate = false;
            // A preset replaces what an imported profile measured.
            if (cam.intakeProfileValid || cam.exhaustProfileValid) {
                cam.intakeProfileValid = false;
                cam.exhaustProfileValid = false;
                ShowImportantMessage(118);
            }
            return true;
        }
        case PartCatGroup::IntakeCamAdvance: return SetFromCatalog(cam.intakeAdvance, v[0], false);
        case PartCatGroup::ExhaustCamAdvance:
            return SetFromCatalog(cam.exhaustAdvance, v[0], false);
        case PartCatGroup::CamActivationRpm:
            camshaft.autoActivationRpm = false;
            return SetFromCatalog(camshaft.activationRpm, v[0], false);
        case PartCatGroup::AirFuelRatio:
            // A single ratio picked is the one the run uses: the table goes out of use.
            fuel.bCustomTable = false;
            return SetFromCatalog(fuel.airFuelRatio, v[0], false);
        case PartCatGroup::WaveActionCycles: return SetFromCatalog(cycles, v[0]);
        case PartCatGroup::WaveActionStep: return SetFromCatalog(rpmStep, v[0]);
        case PartCatGroup::StartRpm: return SetFromCatalog(startRpm, v[0]);
        case PartCatGroup::FinishRpm: return SetFromCatalog(finishRpm, v[0]);
        case PartCatGroup::RodLength: return SetFromCatalog(rodLength, v[0], true);
        case PartCatGroup::PinOffset: return SetFromCatalog(pinOffset, v[0], true);
        case PartCatGroup::RunnerLength: return SetFromCatalog(runnerLength, v[0], true);
        case PartCatGroup::RunnerBeginningArea: return SetFromCatalog(runnerBeginArea, v[0], true);
        case PartCatGroup::MinimumPortArea: return SetFromCatalog(runnerMinArea, v[0], true);
        case PartCatGroup::ExhaustMinimumPortArea:
            return SetFromCatalog(exhaustPortArea, v[0], true);
        case PartCatGroup::HeaderLength: return SetFromCatalog(headerLength, v[0], true);
        case PartCatGroup::HeaderInletDiameter: return SetFromCatalog(headerInlet, v[0], true);
        case PartCatGroup::HeaderExitDiameter: return SetFromCatalog(headerExit, v[0], true);
        case PartCatGroup::CollectorLength: return SetFromCatalog(collectorLength, v[0], true);
        case PartCatGroup::CollectorInletDiameter:
            return SetFromCatalog(collectorInlet, v[0], true);
        case PartCatGroup::CollectorExitDiameter: return SetFromCatalog(collectorExit, v[0], true);
        case PartCatGroup::MegaphoneLength: return SetFromCatalog(megaphoneLength, v[0], true);
        case PartCatGroup::MegaphoneEndDiameter: return SetFromCatalog(megaphoneEnd, v[0], true);
    }
    return false;
}

bool CKestDoc::ApplyShortBlock(const PartCatEntry& entry) {
    if (!SetFromCatalog(shortBlockType, entry)) return false;
    if (entry.m_nID == kCustomShortBlock) return true;  // the user enters the dimensions
    const float* v = entry.m_fValues;
    SetFromCatalog(bore, v[0], true);
    SetFromCatalog(stroke, v[1], true);
    SetFromCatalog(cylinders, v[2]);
    SetFromCatalog(rodRatio, v[3], false);
    SetFromCatalog(pinOffset, 0.0f, true);
    return true;
}

bool CKestDoc::ApplyCylinderHead(const PartCatEntry& entry) {
    const int nType = entry.m_nPartNum;
    if (nType < 1 || nType >= kCustomHeadType) return false;
    airflowFile.SetText("");
    headFlow.ApplyHeadType(nType);
    const char* pszName = headFlow.DescriptionOrNull();
    if (pszName == nullptr) pszName = CCylHeadFlow::HeadTypeName(nType);
    if (!headType.SetValue(nType, pszName, false)) return false;
    intakeValves.SetValue(
        std::clamp(headFlow.IntakeValvesPerPort(), intakeValves.GetMin(), intakeValves.GetMax()));
    exhaustValves.SetValue(std::clamp(headFlow.ExhaustValvesPerPort(), exhaustValves.GetMin(),
                                      exhaustValves.GetMax()));
    const int nValves = intakeValves.GetValue() + exhaustValves.GetValue();
    if (nValves == 3) ShowImportantMessage(103);
    if (nValves == 4) ShowImportantMessage(104);
    return true;
}

bool CKestDoc::ApplyForcedInduction(const PartCatEntry& entry) {
    const float* v = entry.m_fValues;
    const int nKind = static_cast<int>(v[0]);
    if (nKind < 0 || nKind > 4) return false;
    if (!SetFromCatalog(forcedType, entry)) return false;
    nBlowerKind = nKind;
    nBlowerMap = static_cast<int>(v[2]);
    if (entry.m_nPartNum == 1) return true;  // "None"

    if (nSimModel == SimModel::kWaveAction || nSimModel == SimModel::kHybrid) {
        ShowImportantMessage(126);
        nSimModel = SimModel::kFillingEmptying;
    }
    if (nKind == 1 && !turbineDia.IsValid()) {
        // A turbine matched to the compressor's map, as the nearest listed
        // wheel; without an estimate the entry's own wheel size and A/R stand.
        float fEstimate = 0.0f;
        if (fuel.airFuelRatio.IsValid() &&
            EstimateTurbineSize(nBlowerMap, fuel.airFuelRatio.GetValue(), fEstimate)) {
            SetFromCatalog(turbineDia, PartCatNearestTurbineSize(fEstimate).m_fValues[0], true);
            SetFromCatalog(turbineAR, kEstimateAR, false);
        } else {
            SetFromCatalog(turbineDia, v[3], true);
            SetFromCatalog(turbineAR, v[9], false);
        }
    }
    if (nKind == 3 || nKind == 4) SetFromCatalog(blowerFlow, v[1], true);
    fBlowerConst1 = v[4];
    fBlowerConst2 = v[5];
    SetFromCatalog(internalRatio, v[6], true);
    SetFromCatalog(beltRatio, v[7], true);
    if (!boostLimit.IsValid()) SetFromCatalog(boostLimit, v[8], true);
    fScrewConst = nKind == 4 ? v[11] : 0.0f;
    if (nKind == 1) {
        if (!turbos.IsValid()) turbos.SetValue(1);
        if (!intercoolerEff.IsValid()) {
            intercoolerEff.SetValue(0.0f);
            intercoolerDrop.SetValue(4.0f);
        }
    }
    return true;
}

bool CKestDoc::ApplyFuel(const PartCatEntry& entry) {
    if (!SetFromCatalog(fuelType, entry)) return false;
    SetFromCatalog(fuel.nitrousFlow, entry.m_fValues[0], true);
    SetFromCatalog(fuel.airFuelRatio, entry.m_fValues[1], false);
    return true;
}

bool CKestDoc::ApplyCamType(const PartCatEntry& entry, CCam& cam) {
    if (entry.m_nID == DocCommand::kCustomCamType || entry.m_nID == DocCommand::kImportCam)
        return false;
    const float* v = entry.m_fValues;
    CCam applied(cam);
    applied.Clear();
    applied.SetUnits(0);
    if (!applied.camshaftType.SetValue(entry.m_nPartNum, entry.m_pszName, false)) return false;
    // Set A seat-to-seat, set B at 0.050 in.
    applied.SetLimitsA(kSeatToSeat);
    applied.SetTimingMethodA(kSeatToSeat);
    applied.SetLimitsB(kFiftyThou);
    applied.SetTimingMethodB(kFiftyThou);
    SetFromCatalog(applied.ivoA, v[0], false);
    SetFromCatalog(applied.ivcA, v[1], false);
    SetFromCatalog(applied.evoA, v[2], false);
    SetFromCatalog(applied.evcA, v[3], false);
    SetFromCatalog(applied.ivoB, v[8], false);
    SetFromCatalog(applied.ivcB, v[9], false);
    SetFromCatalog(applied.evoB, v[10], false);
    SetFromCatalog(applied.evcB, v[11], false);
    SetFromCatalog(applied.intakeAdvance, 0.0f, false);
    SetFromCatalog(applied.exhaustAdvance, 0.0f, false);
    SetFromCatalog(applied.intakeValveLift, v[4], true);
    SetFromCatalog(applied.exhaustValveLift, v[5], true);
    SetFromCatalog(applied.rampRate, v[6], false);
    // V7 names the lifter-type entry; in the second cam of a variable-timing
    // pair it holds the activation RPM instead, and the lifter is kept.
    if (const PartCatEntry* lifter = PartCatFind(static_cast<unsigned>(v[7]));
        lifter != nullptr && PartCatGroupOf(lifter->m_nID) == PartCatGroup::LifterTypes) {
        if (!applied.lifterType.SetValue(lifter->m_nPartNum, lifter->m_pszName, false))
            return false;
    }
    applied.ComputeDerived();
    cam.CopyFrom(applied);
    return true;
}

bool CKestDoc::ApplyVariableTimingCams(unsigned nCommandId, const PartCatEntry& entry) {
    const PartCatEntry* second = PartCatFind(nCommandId + 1);
    if (second == nullptr || PartCatGroupOf(second->m_nID) != PartCatGroup::VariableTimingCams)
        return false;
    CCamshaft applied(camshaft);
    if (!ApplyCamType(entry, applied.lowSpeedCam) || !ApplyCamType(*second, applied.highSpeedCam))
        return false;
    applied.highSpeedCam.lifterType = applied.lowSpeedCam.lifterType;
    applied.variableValveTiming = true;
    applied.autoActivationRpm = false;
    SetFromCatalog(applied.activationRpm, second->m_fValues[7], false);
    camshaft = applied;
    return true;
}

// --- menu commands -------------------------------------------------------------------------

bool CKestDoc::OnCommand(unsigned nId) {
    switch (nId) {
        case DocCommand::kRun:
            RunSimulation(true, true);
            UpdateAllViews(DocHint::kResults);
            return true;
        case DocCommand::kAutoRun:
            // The engine form shows the flag too: its views are told.
            bAutoRun = !bAutoRun;
            UpdateAllViews(DocHint::kRecords);
            return true;
        case DocCommand::kDomesticUnits:
        case DocCommand::kMetricUnits: {
            const int nWanted = nId == DocCommand::kMetricUnits ? 1 : 0;
            if (nMetric != nWanted && ConfirmSpecChange(cylinderVolume)) {
                SetMetricUnits(nWanted);
                SetModifiedFlag();
            }
            UpdateAllViews(DocHint::kUnits);
            return true;
        }
        case DocCommand::kAutoValveSizes:
            // The flag is saved with the engine and, switched on, sizes the
            // valves: either is a change the save prompt must know of.
            bAutoValveSizes = !bAutoValveSizes;
            SetModifiedFlag();
            if (bAutoValveSizes) RecalculateEngine();
            UpdateAllViews(DocHint::kEditPopup);
            return true;
        case DocCommand::kAutoValveLift: {
            CCam& cam = camshaft.lowSpeedCam;
            SetModifiedFlag();
            if (cam.liftsFromCamType) {
                cam.liftsFromCamType = false;
            } else {
                cam.liftsFromCamType = true;
                cam.intakeValveLift.ClearValue();
                cam.exhaustValveLift.ClearValue();
                RecalculateEngine();
            }
            UpdateAllViews(DocHint::kEditPopup);
            return true;
        }
        case DocCommand::kAutoRampRate: {
            CCam& cam = EditedCam();
            if (!cam.autoRampRate && !cam.HasBothTimingSets()) {
                ShowImportantMessage(107);
                return true;
            }
            cam.autoRampRate = !cam.autoRampRate;
            SetModifiedFlag();
            RecalculateEngine();
            UpdateAllViews(DocHint::kEditPopup);
            return true;
        }
        case DocCommand::kCompressionMath:
            if (!shortBlockType.IsValid() || !bore.IsValid() || !stroke.IsValid() ||
                !cylinders.IsValid()) {
                ShowErrorMessage(88);
                return true;
            }
            return RunTool(nId);
        case DocCommand::kMorvaneTesting:
        case DocCommand::kTessickTesting: {
            if (nSimModel != SimModel::kFillingEmptying) {
                if (ShowImportantMessage(117, true) == IDOK) {
                    nSimModel = SimModel::kFillingEmptying;
                    SetModifiedFlag();
                    // The results of the other model must not stand as this
                    // model's (Auto Run or not): the iterator takes its
                    // baseline from them.
                    RunIfResultsOfAnotherModel();
                    UpdateAllViews(DocHint::kRecords);
                }
                return true;
            }
            std::uint16_t nCode = 0;
            if (!ValidateEngine(nCode)) {
                ShowErrorMessage(ErrorMsg::FromNumber(nCode));
                return true;
            }
            // A switch of model without a run since: the baseline's curve and
            // score come from a run of the model the variants run on.
            if (!RunIfResultsOfAnotherModel()) return true;
            bool bPower = false;
            for (int i = 0; i < results.Count(); ++i) bPower = bPower || results.Curve(2)[i] > 0.0f;
            if (!bPower) {
                ShowErrorMessage(62);
                return true;
            }
            EnsureIterators(0);
            return RunTool(nId);
        }
        default: break;
    }
    if (IsToolCommand(nId)) return RunTool(nId);
    if (PartCatGroupOf(nId)) {
        SelectComponent(nId);
        return true;
    }
    return false;
}

bool CKestDoc::IsCommandEnabled(unsigned nId) const {
    switch (nId) {
        case DocCommand::kRun:
        case DocCommand::kAutoRun:
        case DocCommand::kDomesticUnits:
        case DocCommand::kMetricUnits:
        case DocCommand::kAutoValveLift:
        case DocCommand::kAutoRampRate: return true;
        case DocCommand::kAutoValveSizes:
            return headType.IsValid() && headType.GetValue() != kCustomHeadType;
        default: break;
    }
    if (IsToolCommand(nId)) return HasToolHook(nId);
    return PartCatGroupOf(nId).has_value() && PartCatFind(nId) != nullptr &&
           !IsSecondOfCamPair(nId);
}

bool CKestDoc::IsCommandChecked(unsigned nId) const {
    switch (nId) {
        case DocCommand::kAutoRun: return bAutoRun;
        case DocCommand::kDomesticUnits: return nMetric == 0;
        case DocCommand::kMetricUnits: return nMetric == 1;
        case DocCommand::kAutoValveSizes: return bAutoValveSizes;
        case DocCommand::kAutoValveLift: return camshaft.lowSpeedCam.liftsFromCamType;
        case DocCommand::kAutoRampRate:
            return (camshaft.variableValveTiming && nCamSelector == 1)
                       ? camshaft.highSpeedCam.autoRampRate
                       : camshaft.lowSpeedCam.autoRampRate;
        case DocCommand::kSeatToSeatTiming:
        case DocCommand::kFiftyThouTiming: {
            const CCam& cam = (camshaft.variableValveTiming && nCamSelector == 1)
                                  ? camshaft.highSpeedCam
                                  : camshaft.lowSpeedCam;
            const int nMethod = nId == DocCommand::kSeatToSeatTiming ? kSeatToSeat : kFiftyThou;
            return cam.timingMethodA.IsValid() && cam.timingMethodA.GetValue() == nMethod;
        }
        default: return false;
    }
}

}  // namespace kst
