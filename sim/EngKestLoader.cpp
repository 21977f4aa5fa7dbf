// CEngKest::LoadFromDoc: the fixed-grid model's inputs from an engine
// description, in domestic units.

#include <algorithm>
#include <cmath>

#include "sim/EngKest.h"
#include "sim/EngineSource.h"
#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"
#include "sim/PartTypeSpec.h"

namespace kst {

namespace {

constexpr float kPi = 3.1415927f;

float Domestic(const CFloatPtSpec& spec) {
    return spec.IsDomestic() || spec.GetFactor() == 0.0f ? spec.GetValue()
                                                         : spec.GetValue() / spec.GetFactor();
}

float DomesticOr(const CFloatPtSpec& spec, float fDefault) {
    return spec.IsValid() ? Domestic(spec) : fDefault;
}

float CircleArea(float d) { return 0.25f * kPi * d * d; }

// Discharge coefficients of a measured port against L/D, referred to the
// curtain area of the test valve, from flow at the bench depression. At most
// ten points are kept (evenly chosen from longer tables). False when the
// table cannot be used (lifts not increasing, flows not positive).
bool BuildFlowTable(const EnginePortFlow& flow, float fValveDia, EngKestFlowTable& out) {
    out = EngKestFlowTable{};
    if (!flow.bUseTable || flow.nPoints < 2) return true;  // plain-port default curve
    const int n = std::min(flow.nPoints, EnginePortFlow::kMaxPoints);
    const float d = flow.fTestDiameter > 0.0f ? flow.fTestDiameter : fValveDia;
    if (d <= 0.0f || flow.fTestPressure <= 0.0f) return false;
    // Ideal velocity through the curtain at the bench depression (ft/min),
    // air at 1.2 kg/m^3: sqrt(2 dp / rho), dp = inches of water x 249.089 Pa.
    const float velocity = std::sqrt(2.0f * flow.fTestPressure * 249.089f / 1.2f) * 196.850394f;
    const int kept = std::min(n, EngKestFlowTable::kMaxPoints);
    float lastLift = 0.0f;
    for (int k = 0; k < kept; ++k) {
        const int src = kept == n ? k : (k * (n - 1)) / (kept - 1);
        const float lift = flow.afLift[static_cast<std::size_t>(src)];
        const float cfm = flow.afFlow[static_cast<std::size_t>(src)];
        if (!(lift > lastLift) || !(cfm > 0.0f) || !std::isfinite(cfm)) return false;
        lastLift = lift;
        const float curtainSqFt = kPi * d * lift / 144.0f;
        out.afLiftRatio[static_cast<std::size_t>(k)] = lift / d;
        out.afCoefficient[static_cast<std::size_t>(k)] = cfm / (curtainSqFt * velocity);
    }
    out.nPoints = kept;
    return true;
}

// Valve events and lifts of one cam card in the model frame.
EngKestCamSet CamFromCard(const EngineCamValues& cam) {
    const float h = cam.nLifterType == 2 ? CEngKest::LifterAdvanceTerm(cam.fLifterValue) : 0.0f;
    EngKestCamSet c = CEngKest::CamSetFromCard(cam.fIntakeOpenBtdc, cam.fIntakeCloseAbdc,
                                               cam.fExhaustOpenBbdc, cam.fExhaustCloseAtdc, h,
                                               cam.fIntakeCenterOffset, cam.fExhaustCenterOffset);
    c.fIntakeLift = cam.fIntakeMaxLift;
    c.fExhaustLift = cam.fExhaustMaxLift;
    if (cam.nTimingMethod == 2) {
        // Timing at 0.050 in of lift: widen each event to the seat of the
        // model's lobe (L sin^1.5), whose lift reaches 0.050 in at the
        // fraction asin((0.05 / L)^(2/3)) / pi of its seat-to-seat duration.
        auto widen = [](float& open, float& close, float lift) {
            if (lift <= 0.05f) return;
            const float frac = std::asin(std::pow(0.05f / lift, 2.0f / 3.0f)) / kPi;
            const float dur = close - open;
            const float extra = 0.5f * (dur / (1.0f - 2.0f * frac) - dur);
            open -= extra;
            close += extra;
        };
        widen(c.fIntakeOpen, c.fIntakeClose, c.fIntakeLift);
        widen(c.fExhaustOpen, c.fExhaustClose, c.fExhaustLift);
    }
    if (cam.nLifterType == 2 || cam.nLifterType == 3 || cam.nLifterType == 11) {
        // These lifters open a degree late and close a degree early.
        c.fIntakeOpen += 1.0f;
        c.fExhaustOpen += 1.0f;
        c.fIntakeClose -= 1.0f;
        c.fExhaustClose -= 1.0f;
    }
    return c;
}

}  // namespace

std::uint16_t CEngKest::LoadFromDoc(const CEngineSource& doc) {
    // Required values, each with the number of its "required" message.
    if (!doc.Bore().IsValid()) return 2;
    if (!doc.Stroke().IsValid()) return 3;
    if (!doc.Cylinders().IsValid()) return 4;
    if (!doc.IntakeValveDiameter().IsValid()) return 8;
    if (!doc.ExhaustValveDiameter().IsValid()) return 9;
    if (!doc.CompressionRatio().IsValid()) return 10;
    if (!doc.InductionFlow().IsValid()) return 11;
    if (!doc.InductionPressureDrop().IsValid()) return 12;

    EngKestInputs in;
    in.fBore = Domestic(doc.Bore());
    in.fStroke = Domestic(doc.Stroke());
    in.nCylinders = doc.Cylinders().GetValue();
    in.fRodLength = DomesticOr(doc.RodLength(), in.fStroke * 1.64f);
    in.fPinOffset = DomesticOr(doc.WristPinOffset(), 0.0f);
    in.fCompressionRatio = Domestic(doc.CompressionRatio());
    in.fIntakeValveDia = Domestic(doc.IntakeValveDiameter());
    in.fExhaustValveDia = Domestic(doc.ExhaustValveDiameter());
    in.nIntakeValves = doc.IntakeValves().IsValid() ? doc.IntakeValves().GetValue() : 1;
    in.nExhaustValves = doc.ExhaustValves().IsValid() ? doc.ExhaustValves().GetValue() : 1;
    in.fIntakePortArea = DomesticOr(doc.RunnerMinimumPortArea(),
                                    0.8f * CircleArea(in.fIntakeValveDia) * in.nIntakeValves);
    in.fExhaustPortArea = DomesticOr(doc.ExhaustPortArea(),
                                     0.8f * CircleArea(in.fExhaustValveDia) * in.nExhaustValves);
    if (!BuildFlowTable(doc.PortFlow(true), in.fIntakeValveDia, in.intakeFlow) ||
        !BuildFlowTable(doc.PortFlow(false), in.fExhaustValveDia, in.exhaustFlow))
        return kStatusFailed;

    in.cams[0] = CamFromCard(doc.Cam(0));
    in.cams[1] = doc.RunValues().bDualCam ? CamFromCard(doc.Cam(1)) : in.cams[0];
    in.nChangeoverRpm = doc.RunValues().bDualCam ? doc.RunValues().nChangeoverRpm : 0;

    in.fInductionFlow = Domestic(doc.InductionFlow());
    in.fRatingDrop = Domestic(doc.InductionPressureDrop());
    in.nManifoldType = doc.ManifoldType().IsValid() ? doc.ManifoldType().GetValue() : 1;
    in.fRunnerLength = DomesticOr(doc.RunnerLength(), 6.0f);
    const float begin = DomesticOr(doc.RunnerBeginningArea(), in.fIntakePortArea);
    in.fRunnerArea = 0.5f * (begin + in.fIntakePortArea);
    in.bForcedInduction = doc.RunValues().bForcedInduction;
    if (in.bForcedInduction) {
        const EngineRunValues& run = doc.RunValues();
        CSupercharger::Settings& sc = in.supercharger;
        sc.nBlowerType = run.nBlowerKind;
        sc.nModel = run.nBlowerKind == CSupercharger::kTurbocharger && doc.ForcedInductionType().IsValid()
                        ? std::max(doc.ForcedInductionType().GetValue() - 1, 0)
                        : 0;
        sc.fDisplacementPerRev = DomesticOr(doc.BlowerFlowPerRev(), 0.0f) * Gas::kCubicMetresPerCubicFoot;
        sc.fInternalRatio = DomesticOr(doc.BlowerInternalRatio(), 1.0f);
        sc.fBeltRatio = DomesticOr(doc.BlowerBeltRatio(), 1.0f);
        sc.fBoostLimit = DomesticOr(doc.BoostLimit(), 0.0f) * Gas::kPaPerPsi;
        sc.fAmbientPressure = 14.7f * Gas::kPaPerPsi;
        sc.fTurbineDiameter = DomesticOr(doc.TurbineDiameter(), 0.0f) * Gas::kMetresPerInch;
        sc.fTurbineAR = DomesticOr(doc.TurbineAR(), 0.0f) * Gas::kMetresPerInch;
        sc.nTurbos = doc.Turbos().IsValid() ? doc.Turbos().GetValue() : 1;
        CIntercooler::Settings& ic = in.intercooler;
        ic.bPresent = run.bIntercooler;
        ic.fEffectiveness = DomesticOr(doc.IntercoolerEfficiency(), 0.0f) * 0.01f;
        ic.fPressureDrop = DomesticOr(doc.IntercoolerPressureDrop(), 0.0f) * Gas::kPaPerPsi;
        ic.fCoolantTemperature = 539.67f * Gas::kKelvinPerRankine;
    }

    in.nExhaustSystem = doc.ExhaustSystem().IsValid() ? doc.ExhaustSystem().GetValue() : 1;
    in.fHeaderLength = DomesticOr(doc.HeaderLength(), 12.0f);
    const int pipes = doc.HeaderPipesPerCylinder().IsValid()
                          ? doc.HeaderPipesPerCylinder().GetValue() : 1;
    in.fHeaderArea = CircleArea(DomesticOr(doc.HeaderInletDiameter(), 1.5f)) * pipes;
    in.fCollectorArea = CircleArea(DomesticOr(doc.CollectorExitDiameter(), 3.0f));

    in.nFuelCode = doc.Fuel().nFuelCode;
    in.fAirFuelRatio = doc.Fuel().fAirFuelRatio > 0.0f ? doc.Fuel().fAirFuelRatio : 12.5f;
    in.fNitrousFlow = std::max(0.0f, doc.Fuel().fNitrousFlow);
    in.fPowerAdder = doc.RunValues().fPowerCorrection;

    SetInputs(in);
    m_pDoc = &doc;
    ResetResults();
    return kStatusOk;
}

}  // namespace kst
