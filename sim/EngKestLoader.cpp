// CEngKest::LoadFromDoc: the fixed-grid model's inputs from an engine
// description. A plain mapping of records to FixedGridInputs in domestic
// units; the model derives everything else when it runs.

#include <algorithm>

#include "sim/EngKest.h"
#include "sim/EngineSource.h"
#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"
#include "sim/PartTypeSpec.h"

namespace kst {

namespace {

float Domestic(const CFloatPtSpec& spec) {
    return spec.IsDomestic() || spec.GetFactor() == 0.0f ? spec.GetValue()
                                                         : spec.GetValue() / spec.GetFactor();
}

float DomesticOr(const CFloatPtSpec& spec, float fDefault) {
    return spec.IsValid() ? Domestic(spec) : fDefault;
}

template <class Spec>
int IntOr(const Spec& spec, int nDefault) {
    return spec.IsValid() ? spec.GetValue() : nDefault;
}

}  // namespace

std::uint16_t CEngKest::LoadFromDoc(const CEngineSource& doc) {
    // Required values, each with the number of its "required" message.
    if (!doc.Bore().IsValid())
        return 2;
    if (!doc.Stroke().IsValid())
        return 3;
    if (!doc.Cylinders().IsValid())
        return 4;
    if (!doc.IntakeValveDiameter().IsValid())
        return 8;
    if (!doc.ExhaustValveDiameter().IsValid())
        return 9;
    if (!doc.CompressionRatio().IsValid())
        return 10;
    if (!doc.InductionFlow().IsValid())
        return 11;
    if (!doc.InductionPressureDrop().IsValid())
        return 12;

    FixedGridInputs in;
    in.fBore = Domestic(doc.Bore());
    in.fStroke = Domestic(doc.Stroke());
    in.nCylinders = doc.Cylinders().GetValue();
    in.fRodLength = DomesticOr(doc.RodLength(), in.fStroke * 1.64f);
    in.fPinOffset = DomesticOr(doc.WristPinOffset(), 0.0f);
    in.fCompressionRatio = Domestic(doc.CompressionRatio());
    in.fIntakeValveDia = Domestic(doc.IntakeValveDiameter());
    in.fExhaustValveDia = Domestic(doc.ExhaustValveDiameter());
    in.nIntakeValves = IntOr(doc.IntakeValves(), 1);
    in.nExhaustValves = IntOr(doc.ExhaustValves(), 1);
    in.intakeFlow = doc.PortFlow(true);
    in.exhaustFlow = doc.PortFlow(false);

    const EngineRunValues& run = doc.RunValues();
    in.cams[0] = doc.Cam(0);
    in.cams[1] = run.bDualCam ? doc.Cam(1) : doc.Cam(0);
    in.nChangeoverRpm = run.bDualCam ? run.nChangeoverRpm : 0;

    in.fInductionFlow = Domestic(doc.InductionFlow());
    in.fRatingDepression = Domestic(doc.InductionPressureDrop());
    in.nInductionType = IntOr(doc.ManifoldType(), 1);
    in.nRunnerCount = IntOr(doc.Carburetors(), 1);
    in.fRunnerLength = DomesticOr(doc.RunnerLength(), 6.0f);
    in.bForcedInduction = run.bForcedInduction;
    if (in.bForcedInduction) {
        CSupercharger::Settings& sc = in.supercharger;
        sc.nBlowerType = run.nBlowerKind;
        sc.nModel =
            run.nBlowerKind == CSupercharger::kTurbocharger && doc.ForcedInductionType().IsValid()
                ? std::max(doc.ForcedInductionType().GetValue() - 1, 0)
                : 0;
        sc.fDisplacementPerRev =
            DomesticOr(doc.BlowerFlowPerRev(), 0.0f) * Gas::kCubicMetresPerCubicFoot;
        sc.fInternalRatio = DomesticOr(doc.BlowerInternalRatio(), 1.0f);
        sc.fBeltRatio = DomesticOr(doc.BlowerBeltRatio(), 1.0f);
        sc.fBoostLimit = DomesticOr(doc.BoostLimit(), 0.0f) * Gas::kPaPerPsi;
        sc.fAmbientPressure = 14.7f * Gas::kPaPerPsi;
        sc.fTurbineDiameter = DomesticOr(doc.TurbineDiameter(), 0.0f) * Gas::kMetresPerInch;
        sc.fTurbineAR = DomesticOr(doc.TurbineAR(), 0.0f) * Gas::kMetresPerInch;
        sc.nTurbos = IntOr(doc.Turbos(), 1);
        CIntercooler::Settings& ic = in.intercooler;
        ic.bPresent = run.bIntercooler;
        ic.fEffectiveness = DomesticOr(doc.IntercoolerEfficiency(), 0.0f) * 0.01f;
        ic.fPressureDrop = DomesticOr(doc.IntercoolerPressureDrop(), 0.0f) * Gas::kPaPerPsi;
        ic.fCoolantTemperature = 539.67f * Gas::kKelvinPerRankine;
    }

    in.nHeaderCode = IntOr(doc.ExhaustSystem(), 1);
    in.fHeaderLength = DomesticOr(doc.HeaderLength(), 30.0f);

    const EngineFuelValues& fuel = doc.Fuel();
    in.nFuelCode = fuel.nFuelCode;
    in.fAirFuelRatio = fuel.fAirFuelRatio > 0.0f ? fuel.fAirFuelRatio : 12.5f;
    in.fNitrousFlow = std::max(0.0f, fuel.fNitrousFlow);
    in.fPowerAdder = run.fPowerCorrection;
    in.bPeakList = run.bPeakPressureList;

    SetInputs(in);
    m_pDoc = &doc;
    ResetResults();
    return kStatusOk;
}

}  // namespace kst
