#include "sim/EngKst.h"

#include <algorithm>
#include <cmath>

#include "base/Assert.h"
#include "sim/EngineSource.h"
#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"
#include "sim/PartTypeSpec.h"

namespace kst {

using namespace wave;

namespace {

constexpr float kMetresPerInch = 0.0254f;
constexpr float kRefChargeDensity = 1.1629612f;  // kg/m^3
constexpr float kCubicInchesPerM3 = 61023.7421875f;

float Domestic(const CFloatPtSpec& spec) {
    return spec.IsDomestic() ? spec.GetValue() : spec.GetValue() / spec.GetFactor();
}


}  // namespace

// Sums over the averaged cycles of one point.
struct CEngKst::PointSums {
    int nCycles = 0;
    float fPower = 0, fVolEff = 0, fBmep = 0, fFriction = 0, fOther = 0, fImep = 0;
    float fMinIntake = 0, fMinIntakeAngle = 0;
};

CEngKst::CEngKst()
    : m_afResults(static_cast<std::size_t>(kMaxStoredPoints * kResultCount), 0.0f),
      m_afTraces(static_cast<std::size_t>(kMaxStoredPoints * kTraceCount * kMaxSamples), 0.0f) {
    Reset();
}

CEngKst::~CEngKst() = default;

void CEngKst::Reset() {
    m_in = EngKstInputs{};
    m_pSource = nullptr;
    m_pipes.Free();
    m_nStored = 0;
    m_nPoints = 0;
    m_nStatus = 0;
    m_nNodeUpdates = 0;
    std::fill(m_afResults.begin(), m_afResults.end(), 0.0f);
    std::fill(m_afTraces.begin(), m_afTraces.end(), 0.0f);
    m_anSamples.fill(0);
    m_afMaxExhaustU.fill(0.0f);
    m_afMaxExhaustAngle.fill(0.0f);
    m_afMaxIntakeU.fill(0.0f);
    m_afMaxIntakeAngle.fill(0.0f);
    m_afDrivePower.fill(0.0f);
}

std::uint16_t CEngKst::LoadFromDoc(const CEngineSource& src) {
    Reset();
    m_pSource = &src;
    EngKstInputs& in = m_in;
    in.nCycles = src.Cycles().GetValue();
    in.nMeshLevel = src.AccuracyMode().GetValue();
    in.nFirstRpm = src.StartRpm().GetValue();
    in.nLastRpm = src.FinishRpm().GetValue();
    in.nRpmStep = src.RpmStep().GetValue();
    in.nCylinders = src.Cylinders().GetValue();
    in.fBore = Domestic(src.Bore());
    in.fStroke = Domestic(src.Stroke());
    in.fRod = Domestic(src.RodLength());
    in.fPinOffset = src.WristPinOffset().HasValue() ? Domestic(src.WristPinOffset()) : 0.0f;
    in.fCompression = Domestic(src.CompressionRatio());
    in.fRunnerLength = Domestic(src.RunnerLength());
    in.fRunnerPortArea = Domestic(src.RunnerMinimumPortArea());
    in.fRunnerPlenumArea = Domestic(src.RunnerBeginningArea());
    in.fExhaustPortArea = Domestic(src.ExhaustPortArea());
    in.nExhaustType = src.ExhaustStyle().GetValue() - 1;
    in.nPrimariesPerCylinder = src.HeaderPipesPerCylinder().GetValue();
    in.fHeaderLength = Domestic(src.HeaderLength());
    in.fHeaderInlet = Domestic(src.HeaderInletDiameter());
    in.fHeaderExit = Domestic(src.HeaderExitDiameter());
    in.fCollectorLength = Domestic(src.CollectorLength());
    in.fCollectorInlet = Domestic(src.CollectorInletDiameter());
    in.fCollectorExit = Domestic(src.CollectorExitDiameter());
    in.fMegaphoneLength = Domestic(src.MegaphoneLength());
    in.fMegaphoneEnd = Domestic(src.MegaphoneEndDiameter());
    in.fIntakeValveDia = Domestic(src.IntakeValveDiameter());
    in.fExhaustValveDia = Domestic(src.ExhaustValveDiameter());
    in.nIntakeValves = src.IntakeValves().GetValue();
    in.nExhaustValves = src.ExhaustValves().GetValue();
    in.cams[0] = src.Cam(0);
    in.cams[1] = src.Cam(1);
    const EngineRunValues& run = src.RunValues();
    in.nChangeoverRpm = run.bDualCam ? run.nChangeoverRpm : 0;
    in.fPowerCorrection = run.fPowerCorrection;
    in.bForcedInduction = run.bForcedInduction;
    in.fAirFuelRatio = src.Fuel().fAirFuelRatio;
    in.intakeFlow = src.PortFlow(true);
    in.exhaustFlow = src.PortFlow(false);
    const EngineFuelValues& fuel = src.Fuel();
    in.nFuelCode = fuel.nFuelCode;
    for (int i = 0; i < kMaxRpmPoints; ++i) {
        in.afAdvance[static_cast<std::size_t>(i)] =
            fuel.bFixedAdvance ? fuel.fFixedAdvance : fuel.afAdvance[static_cast<std::size_t>(i)];
    }
    // Flow devices. The model's own restriction coefficient stands for the
    // induction rating, so the air filter passes its inlet through.
    m_airfilter.SetSettings(CAirfilter::Settings{});
    CSupercharger::Settings sc;
    if (in.bForcedInduction) {
        sc.nBlowerType = run.nBlowerKind;
        sc.nModel = run.nBlowerKind == CSupercharger::kTurbocharger
                        ? std::max(src.ForcedInductionType().GetValue() - 1, 0)
                        : 0;
        sc.fDisplacementPerRev = Domestic(src.BlowerFlowPerRev()) * Gas::kCubicMetresPerCubicFoot;
        sc.fInternalRatio = Domestic(src.BlowerInternalRatio());
        sc.fBeltRatio = Domestic(src.BlowerBeltRatio());
        sc.fBoostLimit = Domestic(src.BoostLimit()) * Gas::kPaPerPsi;
        sc.fAmbientPressure = 14.7f * Gas::kPaPerPsi;
        sc.fTurbineDiameter = Domestic(src.TurbineDiameter()) * Gas::kMetresPerInch;
        sc.fTurbineAR = Domestic(src.TurbineAR()) * Gas::kMetresPerInch;
        sc.nTurbos = src.Turbos().GetValue();
    }
    m_supercharger.SetSettings(sc);
    CIntercooler::Settings ic;
    ic.bPresent = in.bForcedInduction && run.bIntercooler;
    ic.fEffectiveness = Domestic(src.IntercoolerEfficiency()) * 0.01f;
    ic.fPressureDrop = Domestic(src.IntercoolerPressureDrop()) * Gas::kPaPerPsi;
    ic.fCoolantTemperature = 539.67f * Gas::kKelvinPerRankine;
    m_intercooler.SetSettings(ic);

    in.fInductionFlow = Domestic(src.InductionFlow());
    in.fRatingDepression =
        src.InductionPressureDrop().HasValue() ? Domestic(src.InductionPressureDrop()) : 0.0f;

    // Values a file or an unchecked document can carry that the model cannot
    // run with: the number of the matching engine check.
    if (in.nCycles < 1 || in.nCycles > 30) return 188;
    if (in.nMeshLevel < 1 || in.nMeshLevel > 3) return 189;
    if (in.nExhaustType < 0 || in.nExhaustType > 2) return 203;
    if (in.nCylinders < 1) return 4;
    if (!(in.fBore > 0.0f)) return 2;
    if (!(in.fStroke > 0.0f)) return 3;
    if (!(in.fRod > in.fStroke * 0.5f + std::fabs(in.fPinOffset))) return 168;
    if (!(in.fCompression > 1.0f)) return 10;
    return kStatusOk;
}

void CEngKst::SetFuelConstants(int nFuelCode, float& fHeatingValue, float& fTimingOffset,
                               float& fFuelFactor) {
    if (nFuelCode >= 10 && nFuelCode <= 18) {
        fHeatingValue = 20900000.0f, fTimingOffset = 6.0f, fFuelFactor = 2.22f;
    } else if (nFuelCode == 19) {
        fHeatingValue = 26800000.0f, fTimingOffset = 3.5f, fFuelFactor = 1.61f;
    } else if (nFuelCode == 20) {
        fHeatingValue = 46300000.0f, fTimingOffset = -3.1f, fFuelFactor = 0.917f;
    } else if (nFuelCode == 21) {
        fHeatingValue = 46100000.0f, fTimingOffset = -3.0f, fFuelFactor = 0.924f;
    } else if (nFuelCode == 22) {
        fHeatingValue = 43000000.0f, fTimingOffset = 10.5f, fFuelFactor = 4.67f;
    } else {
        fHeatingValue = 43000000.0f, fTimingOffset = 0.0f, fFuelFactor = 1.0f;
    }
}

float CEngKst::CombustionEfficiency(float fAdvance, float fTimingOffset) {
    const float c = std::clamp(fAdvance + fTimingOffset + 0.5f, 1.0f, 36.0f);
    // Ninth-degree fit of the combustion-efficiency factor against timing.
    static constexpr float k[10] = {-0.62178f,   0.45085f,   -0.13411f,  0.021949f,  -0.0021365f,
                                    0.00012871f, -4.8437e-6f, 1.1085e-7f, -1.4111e-9f, 7.6625e-12f};
    float eta = 0.0f;
    for (int i = 9; i >= 0; --i) eta = eta * c + k[i];
    return eta;
}

float CEngKst::ExhaustReferenceTemperature(int nFuelCode, int nRpm) {
    if (nFuelCode == 10) {
        if (nRpm < 4500) return 412.0f;
        if (nRpm > 7000) return 662.0f;
        return static_cast<float>(nRpm) * 0.1f - 37.77f;
    }
    if (nRpm < 4500) return 450.0f;
    if (nRpm > 7000) return 700.0f;
    return static_cast<float>(nRpm / 10);
}

float CEngKst::IntakeReferenceTemperature(float fRpm, float fStrokeMm) {
    const float f = std::pow(2.71828f, -(fRpm - 3000.0f) * fStrokeMm * 2.6902887e-6f);
    return (f * 92.81f + 36.0f) * 0.5555556f + 283.15f;
}

float CEngKst::LifterAdvance(float d) {
    if (d >= 1.0f && d < 2.0f) return 34.0f - 7.0f * (d - 1.0f);
    if (d >= 2.0f && d < 3.0f) return 27.0f - 6.0f * (d - 2.0f);
    if (d >= 3.0f && d < 4.0f) return 21.0f - 3.0f * (d - 3.0f);
    if (d >= 4.0f && d < 5.0f) return 18.0f - 2.0f * (d - 4.0f);
    return 16.0f - (d - 5.0f);
}

void CEngKst::ValveEvents(const EngineCamValues& cam, float& fIvo, float& fIvc, float& fEvo,
                          float& fEvc) {
    const float adv = cam.nLifterType == 2 ? LifterAdvance(cam.fLifterValue) : 0.0f;
    fIvo = 360.0f - (cam.fIntakeOpenBtdc + adv) - cam.fIntakeCenterOffset;
    fIvc = 540.0f + cam.fIntakeCloseAbdc + adv - cam.fIntakeCenterOffset;
    fEvo = 180.0f - (cam.fExhaustOpenBbdc + adv) - cam.fExhaustCenterOffset;
    fEvc = 360.0f + cam.fExhaustCloseAtdc + adv - cam.fExhaustCenterOffset;
}

std::uint16_t CEngKst::PrepareInputs() {
    EngKstInputs& in = m_in;
    if (in.nFirstRpm > in.nLastRpm) return kStatusBadRange;
    if (in.nRpmStep <= 0) in.nRpmStep = in.nFirstRpm == in.nLastRpm ? 1 : in.nLastRpm - in.nFirstRpm;
    m_nPoints = std::min((in.nLastRpm - in.nFirstRpm) / in.nRpmStep + 1, kMaxRpmPoints);

    for (int set = 0; set < 2; ++set) {
        const EngineCamValues& cam = in.cams[set];
        float ivo, ivc, evo, evc;
        ValveEvents(cam, ivo, ivc, evo, evc);
        // Entry 180 of a profile table stands for the lobe centre: the middle
        // of the opening events in the model's frame.
        const float intakeCentre = (ivo + ivc) * 0.5f;
        const float exhaustCentre = (evo + evc) * 0.5f;
        auto& intake = m_lifts[static_cast<std::size_t>(set * 2)];
        auto& exhaust = m_lifts[static_cast<std::size_t>(set * 2 + 1)];
        intake = std::make_unique<CValveLift>(
            cam.fIntakeLash * 25.4f, cam.fIntakeRocker, cam.fIntakeMaxLift * 25.4f, ivo, ivc,
            intakeCentre, cam.nIntakeProfileKind, cam.nRollerLifter, cam.fLifterRampRate,
            cam.afIntakeProfile.data());
        exhaust = std::make_unique<CValveLift>(
            cam.fExhaustLash * 25.4f, cam.fExhaustRocker, cam.fExhaustMaxLift * 25.4f, evo, evc,
            exhaustCentre, cam.nExhaustProfileKind, cam.nRollerLifter, cam.fLifterRampRate,
            cam.afExhaustProfile.data());
        if (intake->GetStatus() != 0) return intake->GetStatus();
        if (exhaust->GetStatus() != 0) return exhaust->GetStatus();
    }
    return kStatusOk;
}

std::uint16_t CEngKst::Run() {
    m_nStored = 0;
    m_nNodeUpdates = 0;
    std::uint16_t status = PrepareInputs();
    if (status != kStatusOk) return status;

    // Derived constants (SI).
    const EngKstInputs& in = m_in;
    const float bore = in.fBore * 25.4f * 0.001f;
    const float stroke = in.fStroke * 25.4f * 0.001f;
    m_fBoreArea = 0.7853982f * bore * bore;
    m_fSwept = m_fBoreArea * stroke;
    m_fCrankRadius = stroke * 0.5f;
    m_fClearance = m_fSwept / (in.fCompression - 1.0f);
    m_fBdcVolume = m_fClearance + m_fSwept;
    m_fDisplacementCi = stroke * static_cast<float>(in.nCylinders) * m_fBoreArea * kCubicInchesPerM3;
    KST_ASSERT(in.nMeshLevel >= 1 && in.nMeshLevel <= 3);
    const MeshLevel& mesh = kMeshLevels[in.nMeshLevel - 1];
    m_fMeshMm = mesh.fSpacingMm;
    m_pipes.m_fK1 = mesh.fK1;
    m_pipes.m_fK2 = mesh.fK2;

    m_setup.fBore = bore;
    m_setup.fStroke = stroke;
    m_setup.fRod = in.fRod * 25.4f * 0.001f;
    m_setup.fPinOffset = in.fPinOffset * 0.025400002f;
    m_setup.fSweptVolume = m_fSwept;

    // Runner: effective length adds 0.8 of the port radius (end correction);
    // diameters from the two areas, tapered along the effective length.
    const float dPort = 2.0f * std::sqrt(in.fRunnerPortArea * 205.3608f);     // mm
    const float dPlenum = 2.0f * std::sqrt(in.fRunnerPlenumArea * 205.3608f); // mm
    const float lengthMm = in.fRunnerLength * 25.4f;
    const float lEff = lengthMm + 0.8f * dPort * 0.5f;
    const float taper = std::atan((dPlenum - dPort) / lengthMm);
    m_layout.fRunnerLength = lEff * 0.001f;
    m_layout.fRunnerPortDia = dPort * 0.001f;
    m_layout.fRunnerEndDia = (dPort + lEff * std::sin(taper)) * 0.001f;
    m_layout.eExhaust = static_cast<ExhaustLayout>(in.nExhaustType);
    m_layout.fHeaderLength = in.fHeaderLength * kMetresPerInch;
    m_layout.fHeaderInlet = in.fHeaderInlet * kMetresPerInch;
    m_layout.fHeaderExit = in.fHeaderExit * kMetresPerInch;
    m_layout.fCollectorLength = in.fCollectorLength * kMetresPerInch;
    m_layout.fCollectorInlet = in.fCollectorInlet * kMetresPerInch;
    m_layout.fCollectorExit = in.fCollectorExit * kMetresPerInch;
    m_layout.fMegaphoneLength = in.fMegaphoneLength * kMetresPerInch;
    m_layout.fMegaphoneEnd = in.fMegaphoneEnd * kMetresPerInch;

    SetFuelConstants(in.nFuelCode, m_fHeatingValue, m_fTimingOffset, m_fFuelFactor);

    m_airfilter.Reset();
    m_intercooler.Reset();
    status = RunSweep(0);
    if (status != kStatusOk || !in.bForcedInduction) return status;
    // Second pass: the supercharger works at the first pass's volumetric
    // efficiencies and its results replace the first pass's.
    for (int i = 0; i < kMaxStoredPoints; ++i) {
        m_afFirstPassVolEff[static_cast<std::size_t>(i)] =
            std::max(GetResult(EngKstResult::VolEff, i) * 0.01f, 0.0f);
    }
    if (!m_supercharger.Reset() || !m_intercooler.Reset()) return kStatusBlowerRefused;
    return RunSweep(1);
}

void CEngKst::SetInduction(int nPass, int nPoint) {
    // Ambient 539.67 R and 14.7 psia through the air filter.
    const float ambientP = 14.7f * Gas::kPaPerPsi;
    const float ambientT = 539.67f * Gas::kKelvinPerRankine;
    m_airfilter.SetInlet(ambientP, ambientT);
    m_airfilter.PassThrough();
    m_fIntakePsia = m_airfilter.GetOutletPressure() / Gas::kPaPerPsi;
    m_fDrivePower = 0.0f;
    m_fBackPressurePsi = 0.0f;
    m_fTin = IntakeReferenceTemperature(static_cast<float>(m_nRpm), m_in.fStroke * 25.4f);
    if (nPass == 0) return;

    CSupercharger::Input input;
    input.fEngineRpm = static_cast<float>(m_nRpm);
    input.fDisplacement = m_fSwept * static_cast<float>(m_in.nCylinders);
    input.fVolumetricEfficiency = m_afFirstPassVolEff[static_cast<std::size_t>(nPoint)];
    input.fExhaustTemperature = m_fExhaustRefC + 273.15f;
    input.fTurbineOutletPressure = ambientP;
    input.fAirFuelRatio = m_in.fAirFuelRatio;
    m_supercharger.SetInlet(m_airfilter.GetOutletPressure(), m_airfilter.GetOutletTemperature());
    m_supercharger.Compute(input, &m_intercooler);
    m_intercooler.SetInlet(m_supercharger.GetOutletPressure(), m_supercharger.GetOutletTemperature());
    m_intercooler.Compute(m_supercharger.GetMassFlow());
    m_fIntakePsia = m_intercooler.GetOutletPressure() / Gas::kPaPerPsi;
    m_fTin = m_intercooler.GetOutletTemperature();
    m_fDrivePower = m_supercharger.GetDrivePower() / Gas::kWattsPerHorsepower;
    m_fBackPressurePsi = m_supercharger.GetExhaustBackPressure() / Gas::kPaPerPsi;
}

std::uint16_t CEngKst::RunSweep(int nPass) {
    const EngKstInputs& in = m_in;
    // Induction restriction from the flow rating (cfm at its depression).
    float root, flow;
    if (in.fRatingDepression > 0.0f) {
        root = std::sqrt(in.fRatingDepression * 5624.6f);
        flow = in.fInductionFlow * 0.0005664f;
    } else {
        root = std::sqrt(8436.9f);
        flow = in.fInductionFlow / std::pow(static_cast<float>(in.nCylinders), 0.55f) * 0.0005664f;
    }
    m_fRestriction = flow / (root * 1.2f);
    m_fRefCharge = kRefChargeDensity * m_fSwept;
    m_intakeTable.Prepare(in.intakeFlow, true);
    m_exhaustTable.Prepare(in.exhaustFlow, false);

    m_nStored = 0;
    for (int i = 0; i < m_nPoints; ++i) {
        if (i >= kMaxStoredPoints) break;  // the result block holds 68 points
        if (m_pSource != nullptr) m_pSource->ReportProgress(i * 100 / m_nPoints);
        SetRpmPointConstants(i);
        const std::uint16_t status = RunRpmPoint(nPass, i);
        if (status != kStatusOk) return status;
    }
    return kStatusOk;
}

void CEngKst::SetRpmPointConstants(int nPoint) {
    m_nRpm = m_in.nFirstRpm + nPoint * m_in.nRpmStep;
    m_fEta = CombustionEfficiency(m_in.afAdvance[static_cast<std::size_t>(nPoint)], m_fTimingOffset);
    m_fExhaustRefC = ExhaustReferenceTemperature(m_in.nFuelCode, m_nRpm);
}

float CEngKst::ShaftTorque(float fIndicated) const {
    return (fIndicated - m_fRingTerm - m_fBoreStrokeTerm - m_fValveTerm - m_fSpeedTerm) *
               static_cast<float>(m_in.nCylinders) -
           m_fDrivePower + m_in.fPowerCorrection;
}

float CEngKst::IntakeValveArea(float fTheta, float fPortRatio, float fCylRatio,
                               float& fLiftIn) const {
    const CValveLift& lift = *m_lifts[static_cast<std::size_t>(m_nCamSet * 2)];
    const float l = lift.LiftAt(fTheta);
    fLiftIn = l * 39.37008f;
    const float k = m_intakeTable.Coefficient(l);
    const float r = fPortRatio / fCylRatio;
    const float curtain = l * (m_in.fIntakeValveDia * 25.4f) * 0.003141593f *
                          static_cast<float>(m_in.nIntakeValves);
    return (k + (r - 1.0f) * (1.0f - k) * (k - 0.1f) * 0.78396237f) * curtain /
           m_pipes.Intake().Area(1);
}

float CEngKst::ExhaustValveArea(float fTheta, float fCylRatio, float fPortRatio,
                                float& fLiftIn) const {
    const CValveLift& lift = *m_lifts[static_cast<std::size_t>(m_nCamSet * 2 + 1)];
    const float l = lift.LiftAt(fTheta);
    fLiftIn = l * 39.37008f;
    const float d = m_in.fExhaustValveDia * kMetresPerInch;  // m, same unit as the lift
    float k;
    if (l / d >= 0.1f || fTheta >= 250.0f) {
        k = m_exhaustTable.Coefficient(l);
    } else {
        // Early opening: the blowdown's high pressure ratio lowers the
        // coefficient of the first part of the lift.
        const float k1 = m_exhaustTable.Coefficient(0.02f * d);
        const float k2 = m_exhaustTable.Coefficient(0.1f * d);
        const float r = fCylRatio / fPortRatio;
        k = k1 - (std::min(r, 3.0f) - 1.0f) * 0.08f + (l / d - 0.02f) * (k2 - k1) * 12.5f;
    }
    float area = l * d * 3.1415927f * static_cast<float>(m_in.nExhaustValves) * k;
    area = std::min(area, m_in.fExhaustPortArea * 0.000645138f);
    return area / (m_pipes.Primary().Area(1) * static_cast<float>(m_in.nPrimariesPerCylinder));
}

std::uint16_t CEngKst::RunRpmPoint(int nPass, int nPoint) {
    const EngKstInputs& in = m_in;
    m_nStatus = kStatusOk;
    const float rpm = static_cast<float>(m_nRpm);
    const float n = rpm / 60.0f;

    // 1. Cam set and its events.
    m_nCamSet = (in.nChangeoverRpm > 0 && m_nRpm >= in.nChangeoverRpm) ? 1 : 0;
    const CValveLift& intakeLift = *m_lifts[static_cast<std::size_t>(m_nCamSet * 2)];
    const CValveLift& exhaustLift = *m_lifts[static_cast<std::size_t>(m_nCamSet * 2 + 1)];
    m_fIvo = intakeLift.GetOpenAngle();
    m_fIvc = intakeLift.GetCloseAngle();
    m_fEvo = exhaustLift.GetOpenAngle();
    m_fEvc = exhaustLift.GetCloseAngle();
    m_setup.fRpm = rpm;
    m_setup.fIntakeOpen = m_fIvo;
    m_setup.fIntakeClose = m_fIvc;
    m_setup.fExhaustClose = m_fEvc;

    // 2. Volume at exhaust opening.
    const float v0 = m_fClearance +
                     m_fBoreArea * CCylinderProcess::PistonPosition(m_fCrankRadius, m_setup.fRod,
                                                                    m_setup.fPinOffset, m_fEvo);

    // 3. Induction state (and 4. intake reference temperature).
    SetInduction(nPass, nPoint);

    // 4. Reference temperatures and sound speeds.
    m_fTex = m_fExhaustRefC + 273.15f;
    m_fAex = std::sqrt(kGammaR * m_fTex);
    m_fAin = std::sqrt(kGammaR * m_fTin);

    // 5. Fixed losses (hp per cylinder), start state, intake pressure.
    const float strokeFt = in.fStroke / 12.0f;
    const float s = strokeFt * n;
    const float k = n * m_fSwept * 67.0f;
    const float r = rpm * 0.001f;
    const float boreMm = in.fBore * 25.4f, strokeMm = in.fStroke * 25.4f;
    m_fRingTerm = s * 2.0f * (s * 23999.998f) * in.fBore * 0.000016362463f * 0.0018181818f;
    m_fBoreStrokeTerm = in.fBore / in.fStroke * r * 0.05720207f * k;
    m_fValveTerm = std::pow(in.fIntakeValveDia * 25.4f, 1.75f) * (1.0f - r * 0.133f) * 1.2e7f /
                   (boreMm * boreMm * strokeMm * 101325.01f) * k;
    m_fSpeedTerm = (2.0f * rpm * strokeFt * 0.002142857f + 1.0f) * 0.06802721f * k;
    m_cyl.Start(755300.0f, 1900.0f, v0);
    const float q = static_cast<float>(in.nCylinders) * n * m_fSwept * 0.75f / (m_fRestriction * 1.2f);
    m_fIntakePressure = m_fIntakePsia * 6894.7573f - 0.6f * q * q;
    m_cyl.m_fIntakeDensity = m_fIntakePressure / (kGasR * m_fTin);
    // An induction too small for the airflow would leave no pressure at the
    // plenum: the point cannot run (the message suggests more induction flow).
    if (!(m_fIntakePressure > 0.0f)) return kStatusNoProgress;

    // 6. Pipes and counters.
    m_pipes.Allocate(m_layout, m_fMeshMm, m_fTex, m_fTin);
    // A turbine in the exhaust holds its inlet above the atmosphere.
    m_pipes.SetOutletPressure(101325.0f + m_fBackPressurePsi * Gas::kPaPerPsi);
    const long long nodesPerStep =
        m_pipes.Intake().Nodes() + m_pipes.Primary().Nodes() + m_pipes.Collector().Nodes();
    const int firstAveraged = in.nCycles >= 5 ? in.nCycles - 3 : 2;
    PointSums sums;
    float theta = 0.0f;
    int cycle = 1;
    int zeroSteps = 0;
    int stepsInCycle = 0;
    float cycleWork = 0.0f;
    float volEffLast = 0.0f;
    bool blowUp = false;
    m_fMinIntake = 1.0f;
    m_fMinIntakeAngle = 0.0f;
    m_anSamples[static_cast<std::size_t>(nPoint)] = 0;
    m_afMaxExhaustU[static_cast<std::size_t>(nPoint)] = 0.0f;
    m_afMaxIntakeU[static_cast<std::size_t>(nPoint)] = 0.0f;
    ValveFlows flows;

    // 7. Time steps.
    for (;;) {
        // a. Courant step over all pipes.
        float dt = 0.0f;
        if (!m_pipes.SetTimeStep(m_fAin, m_fAex, dt)) {
            blowUp = true;
            break;
        }
        const float dtheta = dt * 6.0f * rpm;
        // b. Advance the crank; a stalled or runaway step ends the point.
        theta += dtheta;
        const bool cycleEnd = theta > 720.0f;
        if (dtheta == 0.0f && ++zeroSteps > kZeroStepLimit) {
            blowUp = true;
            break;
        }
        if (++stepsInCycle > kMaxStepsPerCycle) {
            blowUp = true;
            break;
        }
        m_nNodeUpdates += nodesPerStep;

        // d.-f. Cycle-end bookkeeping.
        if (cycleEnd) {
            if (cycle >= 2) {
                const float indicated = cycleWork * n * 0.67f * 0.001f;
                const float brake = ShaftTorque(indicated);
                const auto mep = [&](float hp) {
                    return hp * 745.6999f / (n * m_fSwept * 1e5f) * 29.007547f;
                };
                const float volEff = m_cyl.m_fIntakeMass / (kRefChargeDensity * m_fSwept) * 100.0f;
                volEffLast = volEff;
                if (cycle >= firstAveraged) {
                    ++sums.nCycles;
                    sums.fPower += brake;
                    sums.fVolEff += volEff;
                    sums.fBmep += mep(brake / static_cast<float>(in.nCylinders));
                    sums.fFriction += mep(m_fRingTerm);
                    sums.fOther += mep(m_fBoreStrokeTerm + m_fValveTerm + m_fSpeedTerm);
                    sums.fImep += mep(indicated);
                    sums.fMinIntake += m_fMinIntake + 1.0f;
                    sums.fMinIntakeAngle += m_fMinIntakeAngle - 360.0f;
                    if (sums.fPower < 0.0f) {
                        // No brake power: 0 hp and 0 BMEP, the rest of the point stands.
                        sums.fPower = 0.0f;
                        sums.fBmep = 0.0f;
                        break;
                    }
                }
            }
            ++cycle;
            m_fMinIntake = 1.0f;
            if (cycle > in.nCycles) break;
            theta -= 720.0f;
            cycleWork = 0.0f;
            stepsInCycle = 0;
        }
        const bool lastCycle = cycle == in.nCycles;

        // g. Piston and volume.
        const float x = CCylinderProcess::PistonPosition(m_fCrankRadius, m_setup.fRod,
                                                         m_setup.fPinOffset, theta);
        const float v2 = m_fClearance + m_fBoreArea * x;
        const float prevV = m_cyl.m_fV1;

        // h. Pipes.
        const float cylRatio = m_cyl.m_fP / 101325.0f;
        ValveStepInput valve;
        valve.fCylPressure = m_cyl.m_fP;
        valve.fCylTemperature = m_cyl.m_fT;
        m_fIntakeLiftIn = 0.0f;
        m_fExhaustLiftIn = 0.0f;
        valve.bOpen = theta > m_fIvo && theta < m_fIvc;
        if (valve.bOpen) {
            valve.fAreaRatio =
                IntakeValveArea(theta, m_pipes.IntakePortPressureRatio(), cylRatio, m_fIntakeLiftIn);
        }
        m_pipes.StepIntake(valve, m_fIntakePressure, m_fTin, flows, m_nStatus);
        valve.bOpen = theta > m_fEvo && theta < m_fEvc;
        if (valve.bOpen) {
            valve.fAreaRatio = ExhaustValveArea(theta, cylRatio, m_pipes.ExhaustPortPressureRatio(),
                                                m_fExhaustLiftIn);
        }
        m_pipes.StepExhaust(valve, flows, m_nStatus);

        // i. Cylinder.
        if (theta > m_fEvo && theta < m_fIvc) {
            m_cyl.GasExchangeStep(m_setup, theta, v2, x, flows, dt);
        } else if (cycle == 1 && theta <= m_fEvo) {
            m_cyl.Hold(v2);
        } else {
            const float scale = m_fEta * m_fHeatingValue * m_fFuelFactor * m_cyl.m_fTrapped * 0.046753246f;
            m_cyl.ClosedCycleStep(m_setup, theta, v2, scale, dtheta, dt);
        }
        if (!m_cyl.IsFinite()) {
            blowUp = true;
            break;
        }

        // j.-k. Work and crank-angle capture.
        cycleWork += m_cyl.m_fStepWork;
        RecordCrankData(nPoint, lastCycle, theta, prevV);
        if (m_nStatus != kStatusOk) break;
    }

    // 8. Free the pipes, store the point.
    m_pipes.Free();
    if (blowUp) return kStatusNoProgress;
    StoreRpmResults(nPoint, sums, volEffLast);
    return m_nStatus;
}

void CEngKst::RecordCrankData(int nPoint, bool bLastCycle, float fTheta, float fPrevV) {
    const float intakeRatio = m_pipes.IntakePortPressureRatio();
    if (fTheta >= 350.0f && intakeRatio - 1.0f < m_fMinIntake) {
        m_fMinIntake = intakeRatio - 1.0f;
        m_fMinIntakeAngle = fTheta;
    }
    if (!bLastCycle) return;
    const auto p = static_cast<std::size_t>(nPoint);
    const float intakeU = -m_pipes.IntakeVelocity();
    const float exhaustU = m_pipes.ExhaustVelocity();
    if (exhaustU > m_afMaxExhaustU[p]) {
        m_afMaxExhaustU[p] = exhaustU;
        m_afMaxExhaustAngle[p] = fTheta;
    }
    if (intakeU > m_afMaxIntakeU[p]) {
        m_afMaxIntakeU[p] = intakeU;
        m_afMaxIntakeAngle[p] = fTheta;
    }
    int& count = m_anSamples[p];
    if (count >= kMaxSamples) return;
    if (count > 0 && fTheta - m_fLastSample < 1.0f) return;
    m_fLastSample = fTheta;
    const float values[kTraceCount] = {
        fTheta,
        intakeRatio,
        m_pipes.ExhaustPortPressureRatio() + m_fBackPressurePsi * 0.068947576f,
        m_cyl.m_fP * 9.869232e-6f,
        m_cyl.m_fMass * 2.2046225f,
        intakeU,
        exhaustU,
        // Swept volume of the engine at this angle.
        (m_cyl.m_fV1 - m_fClearance) * static_cast<float>(m_in.nCylinders) * kCubicInchesPerM3,
        m_fIntakeLiftIn,
        m_fExhaustLiftIn,
    };
    (void)fPrevV;
    for (int t = 0; t < kTraceCount; ++t) TraceRow(t, nPoint)[count] = values[t];
    ++count;
}

float* CEngKst::TraceRow(int nTrace, int nPoint) {
    return m_afTraces.data() +
           static_cast<std::size_t>((nPoint * kTraceCount + nTrace) * kMaxSamples);
}

float& CEngKst::ResultCell(EngKstResult what, int nPoint) {
    return m_afResults[static_cast<std::size_t>(nPoint * kResultCount + static_cast<int>(what))];
}

void CEngKst::StoreRpmResults(int nPoint, const PointSums& sums, float fVolEffLast) {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    // Averages over the cycles actually summed (a point that ends early on
    // negative power keeps its true volumetric efficiency and pressures).
    const float c = sums.nCycles > 0 ? 1.0f / static_cast<float>(sums.nCycles) : 0.0f;
    const float rpm = static_cast<float>(m_nRpm);
    const float power = sums.fPower * c;
    const float bmep = sums.fBmep * c;
    const float imep = sums.fImep * c;
    const float friction = sums.fFriction * c;
    const float lossMep = 0.6f * friction + sums.fOther * c;
    const float frictionA = 0.4f * friction;
    const float boreM = m_setup.fBore;
    const auto set = [&](EngKstResult what, float v) { ResultCell(what, nPoint) = v; };
    set(EngKstResult::Rpm, rpm);
    set(EngKstResult::Power, power);
    set(EngKstResult::Torque, power * 5252.0f / rpm);
    set(EngKstResult::VolEff, sums.fVolEff * c);
    set(EngKstResult::Bmep, bmep);
    set(EngKstResult::FrictionA, frictionA);
    set(EngKstResult::Imep, imep);
    set(EngKstResult::LossMep, lossMep);
    set(EngKstResult::MechEff, (bmep == 0.0f || imep == 0.0f) ? 0.0f : bmep / imep * 100.0f);
    set(EngKstResult::MinIntakePressure, sums.fMinIntake * c * 14.7f);
    set(EngKstResult::MinIntakeAngle, sums.fMinIntakeAngle * c);
    set(EngKstResult::Boost, m_fIntakePsia - 14.7f);
    set(EngKstResult::Airflow, rpm * fVolEffLast * m_fDisplacementCi * 2.8935185e-6f);
    set(EngKstResult::ImepForce, boreM * boreM * imep * 1217.3696f);
    set(EngKstResult::PistonSpeed, rpm * m_setup.fStroke * 39.37008f / 6.0f);
    set(EngKstResult::IndicatedPower, rpm * imep * m_fDisplacementCi * 1.2626263e-6f);
    set(EngKstResult::LossPower, rpm * lossMep * m_fDisplacementCi * 1.2626263e-6f);
    set(EngKstResult::FrictionPowerA, rpm * frictionA * m_fDisplacementCi * 1.2626263e-6f);
    m_afDrivePower[static_cast<std::size_t>(nPoint)] = m_fDrivePower;
    m_nStored = std::max(m_nStored, nPoint + 1);
}

float CEngKst::GetResult(EngKstResult what, int nPoint) const {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    return m_afResults[static_cast<std::size_t>(nPoint * kResultCount + static_cast<int>(what))];
}

int CEngKst::GetSampleCount(int nPoint) const {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    return m_anSamples[static_cast<std::size_t>(nPoint)];
}

const float* CEngKst::GetTrace(EngKstTrace what, int nPoint) const {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    return m_afTraces.data() +
           static_cast<std::size_t>((nPoint * kTraceCount + static_cast<int>(what)) * kMaxSamples);
}

float CEngKst::GetMaxExhaustVelocity(int nPoint, float* pAngle) const {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    if (pAngle != nullptr) *pAngle = m_afMaxExhaustAngle[static_cast<std::size_t>(nPoint)];
    return m_afMaxExhaustU[static_cast<std::size_t>(nPoint)];
}

float CEngKst::GetMaxIntakeVelocity(int nPoint, float* pAngle) const {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    if (pAngle != nullptr) *pAngle = m_afMaxIntakeAngle[static_cast<std::size_t>(nPoint)];
    return m_afMaxIntakeU[static_cast<std::size_t>(nPoint)];
}

void CEngKst::GetRunSummary(float& f1, float& f2, float& f3) const {
    f1 = f2 = f3 = 0.0f;
    for (int i = 0; i < m_nStored; ++i) {
        const float p = GetResult(EngKstResult::Power, i);
        if (p > f1) {
            f1 = p;
            f2 = GetResult(EngKstResult::Rpm, i);
        }
        f3 = std::max(f3, GetResult(EngKstResult::Torque, i));
    }
}

}  // namespace kst
