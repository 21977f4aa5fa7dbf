#include "sim/EngKstOrg.h"

#include <algorithm>
#include <cmath>

#include "base/Assert.h"
#include "base/Units.h"

namespace kst {

using namespace wave;

namespace {

constexpr float kMetresPerInch = units::kMetresPerInch;
constexpr float kCubicInchesPerM3 = 61023.7421875f;

// Isentropic efficiency of the older model's compressor against the charge
// flow (kg/min): an island peaking at 0.72 near 20 kg/min.
float CompressorEfficiency(float fFlow) {
    const float x = std::log(std::max(fFlow, 0.1f) / 20.0f);
    return std::clamp(0.72f * (1.0f - 0.15f * x * x), 0.5f, 0.72f);
}

}  // namespace

CEngKstOrg::CEngKstOrg() { Reset(); }

CEngKstOrg::~CEngKstOrg() = default;

void CEngKstOrg::Reset() {
    m_in = EngKstOrgInputs{};
    m_nStatus = 0;
    m_nPoints = 0;
    m_results.Clear();
}

float CEngKstOrg::CombustionEfficiency(int nFuelCode, float b) {
    if (nFuelCode != 0) return 0.85f;
    return b > 12.5f ? b * 0.045f + 0.2885f : b * 0.1f - 0.4f;
}

float CEngKstOrg::ExhaustReferenceTemperature(int nFuelCode, int nRpm) {
    if (nFuelCode == 2) {
        if (nRpm < 4500) return 412.0f;
        if (nRpm > 7000) return 662.0f;
        return static_cast<float>(nRpm) / 10.0f - 37.77f;
    }
    if (nRpm < 4500) return 450.0f;
    if (nRpm > 7000) return 700.0f;
    return static_cast<float>(nRpm) * 0.1f;
}

float CEngKstOrg::HeatingValue(int nFuelCode) { return nFuelCode == 2 ? 20900000.0f : 43000000.0f; }

float CEngKstOrg::MeshSpacing(int nLevel) { return nLevel == 1 ? 20.0f : 35.0f; }

void CEngKstOrg::BoostState(float b, float fChargeFlow, float& fPressure, float& fTemperature,
                            float& fDrivePower) {
    const float eta = CompressorEfficiency(fChargeFlow);
    fPressure = b * 6891.0f + units::kPaPerAtm;
    const float pr = fPressure * 9.869232e-6f;
    fTemperature = 299.81665f + (std::pow(pr, 0.28571f) * 299.81665f - 299.81665f) / eta;
    const float pr2 = fPressure * 0.00014511682f * 0.06802721f;
    fDrivePower = (std::pow(pr2, 0.286f) - 1.0f) * fChargeFlow * 30.17949f * 0.22450909f / eta;
}

std::uint16_t CEngKstOrg::LoadFromDoc(const CEngineSource& src) {
    Reset();
    EngineInputs block;
    const EngineMessage read = ReadEngineInputs(src, block);
    if (read != EngineMessage::None) return MessageNumber(read);
    return LoadInputs(block);
}

std::uint16_t CEngKstOrg::LoadInputs(const EngineInputs& b) {
    EngKstOrgInputs& in = m_in;
    if (const EngineMessage e = FillWaveInputs(b, in); e != EngineMessage::None)
        return MessageNumber(e);
    in.nTemperatureMode = b.run.nTemperatureMode;
    // The older model knows boost only as a pressure: the boost limit when
    // forced induction is on.
    in.fBoostPsi = b.run.bForcedInduction ? b.fBoostLimit : 0.0f;
    // Without a flow rating the throttle bores set the restriction.
    in.fThrottleBore = b.fThrottleBore;
    in.nThrottles = b.nCarburetors;
    in.bSecondThrottle = b.nThrottleStyle == 2;
    // Its fuel codes: 2 methanol, 0 gasoline.
    in.nFuelCode = (b.fuel.nFuelCode >= 10 && b.fuel.nFuelCode <= 18) ? 2 : 0;
    return 0;
}

std::uint16_t CEngKstOrg::Prepare() {
    EngKstOrgInputs& in = m_in;
    if (in.nFirstRpm > in.nLastRpm) return kStatusBadRange;
    if (in.nRpmStep <= 0)
        in.nRpmStep = in.nFirstRpm == in.nLastRpm ? 1 : in.nLastRpm - in.nFirstRpm;
    m_nPoints = std::min((in.nLastRpm - in.nFirstRpm) / in.nRpmStep + 1, kMaxRpmPoints);

    // Valve lifts: cam set 2 only where a changeover selects it.
    if (const std::uint16_t lifts = BuildValveLifts(m_lifts, in.cams, in.nChangeoverRpm);
        lifts != kStatusOk)
        return lifts;

    // Geometry (SI).
    CWavePointSetup& s = m_setup;
    const float bore = in.fBore * kMetresPerInch;
    const float stroke = in.fStroke * kMetresPerInch;
    s.fBoreArea = 0.7853982f * bore * bore;
    m_fSwept = s.fBoreArea * stroke;
    s.fCrankRadius = stroke * 0.5f;
    s.fClearance = m_fSwept / (in.fCompression - 1.0f);
    m_fDisplacementCi = m_fSwept * static_cast<float>(in.nCylinders) * kCubicInchesPerM3;
    // Mesh: 20 mm at level 1, 35 mm at any other, with the limiter constants
    // the newer model uses at those spacings.
    s.fMeshMm = MeshSpacing(in.nMeshLevel);
    const MeshLevel& mesh = kMeshLevels[in.nMeshLevel == 1 ? 0 : 1];
    s.fK1 = mesh.fK1;
    s.fK2 = mesh.fK2;
    SetWaveEngine(s, in, bore, stroke, m_fSwept, &m_intakeTable, &m_exhaustTable);
    s.fOutletPressure = units::kPaPerAtm;
    s.fBackPressurePsi = 0.0f;

    // Induction restriction: from the flow rating, or from the throttle
    // bores when the engine has none.
    if (in.fInductionFlow > 0.0f) {
        float root, flow;
        if (in.fRatingDepression > 0.0f) {
            root = std::sqrt(in.fRatingDepression * 5624.6f);
            flow = in.fInductionFlow * 0.0005664f;
        } else {
            root = std::sqrt(8436.9f);
            flow =
                in.fInductionFlow / std::pow(static_cast<float>(in.nCylinders), 0.55f) * 0.0005664f;
        }
        m_fRestriction = flow / (root * 1.2f);
    } else {
        const float t = in.fThrottleBore * 0.083333336f;
        float c = t * t * static_cast<float>(std::max(in.nThrottles, 1)) * 12914.3f;
        if (in.bSecondThrottle) c *= 0.75f;
        m_fRestriction = c * 0.0005664f / 110.2231261034935658f;
    }
    if (!(m_fRestriction > 0.0f)) return kStatusNoProgress;
    m_intakeTable.Prepare(in.intakeFlow, true);
    m_exhaustTable.Prepare(in.exhaustFlow, false);
    m_fHeatingValue = HeatingValue(in.nFuelCode);
    return kStatusOk;
}

int CEngKstOrg::Run() {
    m_results.BeginRun();
    m_nStatus = Prepare();
    if (m_nStatus != kStatusOk) return 0;
    if (m_pWorkers && m_nPoints > 1) return RunPointsOnWorkers();
    for (int i = 0; i < m_nPoints && i < kMaxStoredPoints; ++i) {
        if (RunRpmPoint(i) == 0) return 0;
    }
    return 1;
}

int CEngKstOrg::RunRpmPoint(int nPoint) {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    const EngKstOrgInputs& in = m_in;
    CWavePointSetup& s = m_setup;
    const int nRpm = in.nFirstRpm + nPoint * in.nRpmStep;
    const float rpm = static_cast<float>(nRpm);
    const float n = rpm / 60.0f;

    // Cam set and its events.
    SelectCamSet(s, m_lifts, in.nChangeoverRpm, nRpm);

    // Per-point constants of the older model.
    s.fTex = ExhaustReferenceTemperature(in.nFuelCode, nRpm) + 273.15f;
    const float advance = in.afAdvance[static_cast<std::size_t>(nPoint)];
    // Its efficiency is the share of the fuel's heat released; the fuel is
    // the charge over (air/fuel ratio + 1).
    s.fHeatRelease = CombustionEfficiency(in.nFuelCode, advance) * m_fHeatingValue /
                     (in.fAirFuelRatio + 1.0f) * 0.046753246f;
    float intakePa = units::kPaPerAtm;
    s.fDrivePower = 0.0f;
    s.fRestrictionLoss = 0.0f;
    if (in.fBoostPsi > 0.0f) {
        const float bore = in.fBore * kMetresPerInch, stroke = in.fStroke * kMetresPerInch;
        const float charge =
            (in.fBoostPsi + units::kPsiPerAtm) * 0.057823133f * bore * bore * stroke * 0.8089601f;
        const float flow = static_cast<float>(in.nCylinders) * charge * rpm * 0.5f;  // kg/min
        BoostState(in.fBoostPsi, flow, intakePa, s.fTin, s.fDrivePower);
    } else {
        // Referred to 3000 rpm only in temperature mode 1.
        const float r = in.nTemperatureMode == 1 ? rpm : rpm + 3000.0f;
        s.fTin = CEngKst::IntakeReferenceTemperature(r, in.fStroke * units::kMmPerInch);
        // The restriction loss of the newer model's law with this model's coefficient.
        const float q =
            static_cast<float>(in.nCylinders) * n * m_fSwept * 0.75f / (m_fRestriction * 1.2f);
        s.fRestrictionLoss = 0.6f * q * q;
    }
    s.fIntakePressure = intakePa;

    // Fixed losses, hp per cylinder (the newer model's terms).
    SetFixedLossTerms(s, in, rpm, m_fSwept);

    CWaveTraces traces;
    for (int t = 0; t < kTraceCount; ++t)
        traces.apTrace[static_cast<std::size_t>(t)] = m_results.TraceRow(t, nPoint);
    CWavePointSums sums;
    const std::uint16_t status = m_cycle.RunPoint(s, sums, &traces);
    m_results.SetSampleCount(nPoint, traces.nSamples);
    if (status == kStatusNoProgress) {
        m_nStatus = status;
        return 0;
    }
    StoreRpmResults(nPoint, sums, sums.fPlenumPressure / 6894.7573f);
    m_nStatus = status;
    return status == kStatusOk ? 1 : 0;
}

void CEngKstOrg::StoreRpmResults(int nPoint, const CWavePointSums& sums, float fIntakePsia) {
    const float rpm = static_cast<float>(m_in.nFirstRpm + nPoint * m_in.nRpmStep);
    FillWaveResultRow(m_results.Row(nPoint), sums, rpm, fIntakePsia,
                      {m_fDisplacementCi, m_setup.cylinder.fBore, m_setup.cylinder.fStroke});
    m_results.SetEnergy(nPoint, sums);
    m_results.Store(nPoint);
}

}  // namespace kst
