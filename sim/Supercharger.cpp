#include "sim/Supercharger.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/FileError.h"
#include "base/Units.h"
#include "sim/Intercooler.h"

namespace kst {

namespace {

// Turbine and drive constants, typical of automotive turbochargers and
// blowers (Watson & Janota, "Turbocharging the Internal Combustion Engine").
constexpr float kTurbineEfficiency = 0.70f;     // total-to-static, small radial turbine
constexpr float kMechanicalEfficiency = 0.95f;  // turbocharger bearings
constexpr float kExhaustGamma = 1.33f;
constexpr float kExhaustGasConstant = 287.0f;  // J/(kg K)
constexpr float kExhaustCp = kExhaustGamma * kExhaustGasConstant / (kExhaustGamma - 1.0f);
// Critical pressure ratio of the exhaust through the turbine nozzle.
const float kExhaustCriticalRatio =
    std::pow(2.0f / (kExhaustGamma + 1.0f), kExhaustGamma / (kExhaustGamma - 1.0f));
constexpr float kTurbineDischarge = 0.8f;    // turbine (volute and wheel) as a nozzle
constexpr float kVoluteRadiusFactor = 0.6f;  // volute centroid radius / wheel diameter
constexpr float kMaxTurbineRatio = 10.0f;    // highest p3 / p4 the solver looks at
constexpr int kMaxTurbos = 8;

// Centrifugal work input factor (slip and backsweep): actual head = s U^2.
constexpr float kWorkInputFactor = 0.9f;

// Positive-displacement leakage: slip through the rotor clearances grows with
// the square root of the pressure rise (orifice law) and not with speed, so
// its share of the swept flow falls as the blower speeds up.
constexpr float kRootsLeakage = 0.10f;
constexpr float kScrewLeakage = 0.06f;
constexpr float kLeakageReferenceRpm = 10000.0f;
constexpr float kMinVolumetricEfficiency = 0.2f;

constexpr float kUnlimitedRatio = 6.0f;  // highest pressure ratio without a boost limit
constexpr float kMinEfficiency = 0.05f;  // floor of the efficiency in the temperature rise
constexpr int kBisectionSteps = 48;
constexpr int kFlowPasses = 4;  // efficiency <-> flow passes of the dynamic compressors

// Margins of the compressor indicators' amber states.
constexpr float kSurgeMargin = 1.10f;      // flow within 10 % of the surge-edge flow
constexpr float kOverspeedMargin = 0.95f;  // ratio within 5 % of the top speed line

bool PositiveFinite(float f) { return f > 0.0f && std::isfinite(f); }

float IsentropicOutletTemperature(float fInletTemperature, float fRatio, float fEfficiency) {
    const float k = (Gas::kGamma - 1.0f) / Gas::kGamma;
    return fInletTemperature *
           (1.0f + (std::pow(fRatio, k) - 1.0f) / std::max(fEfficiency, kMinEfficiency));
}

// Map of each catalog model, by its size class.
struct ModelMap {
    const char* pszFile;
    float fFlowScale;  // model flow / class map flow
};
constexpr const char* kSmall = "TurboSmall.map";
constexpr const char* kMedium = "TurboMedium.map";
constexpr const char* kLarge = "TurboLarge.map";
constexpr ModelMap kTurboModels[] = {
    {kLarge, 0.85f},  {kLarge, 0.95f},  {kMedium, 1.00f}, {kMedium, 1.05f}, {kMedium, 0.80f},
    {kMedium, 1.00f}, {kMedium, 1.05f}, {kMedium, 0.90f}, {kMedium, 0.95f}, {kMedium, 1.10f},
    {kMedium, 0.80f}, {kMedium, 0.90f}, {kMedium, 1.00f}, {kMedium, 1.10f}, {kLarge, 0.85f},
    {kLarge, 0.90f},  {kLarge, 0.80f},  {kLarge, 0.90f},  {kLarge, 0.95f},  {kLarge, 1.00f},
    {kSmall, 0.85f},  {kSmall, 0.90f},  {kSmall, 0.95f},  {kSmall, 1.05f},  {kSmall, 1.20f},
    {kSmall, 1.30f},  {kSmall, 1.10f},  {kSmall, 1.20f},  {kSmall, 1.25f},  {kMedium, 1.00f},
    {kSmall, 0.70f},  {kSmall, 0.90f},  {kSmall, 1.10f},  {kMedium, 0.80f}, {kMedium, 0.90f},
    {kSmall, 0.75f},  {kSmall, 0.85f},  {kSmall, 0.95f},  {kSmall, 1.15f},  {kMedium, 0.75f},
    {kMedium, 0.80f}, {kMedium, 0.85f}, {kMedium, 0.85f}, {kMedium, 0.95f}, {kMedium, 1.00f},
    {kMedium, 1.10f},
};
constexpr int kTurboModelCount = static_cast<int>(std::size(kTurboModels));
// Centrifugal models follow the turbochargers in the catalog's numbering.
constexpr float kCentrifugalScales[] = {1.00f, 1.10f, 1.20f, 1.35f, 1.60f};
constexpr int kFirstCentrifugalModel = kTurboModelCount + 1;

}  // namespace

std::string CSupercharger::MapFileFor(int nBlowerType, int nModel, float& fFlowScale) {
    fFlowScale = 1.0f;
    switch (nBlowerType) {
        case kTurbocharger:
            if (nModel >= 1 && nModel <= kTurboModelCount) {
                fFlowScale = kTurboModels[nModel - 1].fFlowScale;
                return kTurboModels[nModel - 1].pszFile;
            }
            return kMedium;
        case kCentrifugal: {
            const int i = nModel - kFirstCentrifugalModel;
            if (i >= 0 && i < static_cast<int>(std::size(kCentrifugalScales)))
                fFlowScale = kCentrifugalScales[i];
            return "Centrifugal.map";
        }
        case kRoots: return "Roots.map";
        case kScrew: return "Screw.map";
        default: return {};
    }
}

bool CSupercharger::Reset() {
    CFlowDevice::Reset();
    m_fMassFlow = m_fEfficiency = m_fDrivePower = m_fCompressorPower = 0.0f;
    m_fBackPressure = m_fBlowerRpm = 0.0f;
    m_nFlags = 0;
    m_state = CompressorState{};
    m_nMapError = 0;
    m_fFlowScale = 1.0f;
    m_bReady = false;

    const Settings& s = m_settings;
    if (s.nBlowerType == kNone) return m_bReady = true;
    if (s.nBlowerType < kTurbocharger || s.nBlowerType > kScrew) return false;
    if (!(s.fBoostLimit >= 0.0f) || !std::isfinite(s.fBoostLimit) ||
        !PositiveFinite(s.fAmbientPressure))
        return false;
    const bool bDisplacement = s.nBlowerType == kRoots || s.nBlowerType == kScrew;
    if (s.nBlowerType == kTurbocharger) {
        if (!PositiveFinite(s.fTurbineDiameter) || !PositiveFinite(s.fTurbineAR) || s.nTurbos < 1 ||
            s.nTurbos > kMaxTurbos)
            return false;
    } else {
        if (!PositiveFinite(s.fBeltRatio) || !PositiveFinite(s.fInternalRatio)) return false;
        if (bDisplacement && !PositiveFinite(s.fDisplacementPerRev)) return false;
    }

    float fScale = 1.0f;
    const std::string file =
        s.strMapFile.empty() ? MapFileFor(s.nBlowerType, s.nModel, fScale) : s.strMapFile;
    if (!CCompressorMap::IsPlainFileName(file)) {
        m_nMapError = CCompressorMap::kMessageCannotOpen;
        return false;
    }
    try {
        CCompressorMap map;
        map.ReadFile(CCompressorMap::PathOf(file));
        m_map = std::move(map);
    } catch (const CFileException& e) {
        m_nMapError = e.GetMessageNumber();
        m_map = CCompressorMap();
        return false;
    }
    // A map of another kind of machine, a displacement map without its
    // displacement or an impeller map without its wheel is the wrong file.
    const bool bWrongMap = m_map.GetKind() != s.nBlowerType ||
                           (bDisplacement && !(m_map.GetReferenceDisplacement() > 0.0f)) ||
                           (s.nBlowerType == kCentrifugal && !(m_map.GetWheelDiameter() > 0.0f));
    if (bWrongMap) {
        m_nMapError = FileError::InvalidValue;
        m_map = CCompressorMap();
        return false;
    }
    if (bDisplacement) fScale = s.fDisplacementPerRev / m_map.GetReferenceDisplacement();
    m_fFlowScale = fScale;
    m_fPeakEfficiency = m_map.PeakEfficiency().fEfficiency;
    return m_bReady = true;
}

float CSupercharger::EngineFlow(const Input& input, const CIntercooler* pIntercooler,
                                float fOutletPressure, float fOutletTemperature) const {
    // Four-stroke: each cylinder fills once every two revolutions.
    const float fVolumeRate =
        input.fVolumetricEfficiency * input.fDisplacement * input.fEngineRpm / 120.0f;  // m^3/s
    float fFlow = Gas::Density(fOutletPressure, fOutletTemperature) * fVolumeRate;
    if (pIntercooler) {
        // The cooler's drop depends on the flow it passes: a few passes settle it.
        for (int k = 0; k < 3; ++k) {
            float pm = 0.0f, tm = 0.0f;
            pIntercooler->Evaluate(fOutletPressure, fOutletTemperature, fFlow, pm, tm);
            fFlow = Gas::Density(pm, tm) * fVolumeRate;
        }
    }
    return fFlow;
}

float CSupercharger::DisplacementFlow(float fBlowerRpm, float fRatio) const {
    const float fLeak = m_settings.nBlowerType == kRoots ? kRootsLeakage : kScrewLeakage;
    const float fVolEff = std::clamp(1.0f - fLeak * std::sqrt(std::max(fRatio - 1.0f, 0.0f)) *
                                                (kLeakageReferenceRpm / std::max(fBlowerRpm, 1.0f)),
                                     kMinVolumetricEfficiency, 1.0f);
    const float fSwept = m_settings.fDisplacementPerRev * fBlowerRpm / 60.0f;  // m^3/s
    return Gas::Density(m_fInletPressure, m_fInletTemperature) * fSwept * fVolEff;
}

CSupercharger::Point CSupercharger::Evaluate(const Input& input, const CIntercooler* pIntercooler,
                                             float fRatio) const {
    Point pt;
    pt.fRatio = fRatio;
    const float p1 = m_fInletPressure, t1 = m_fInletTemperature;
    const float p2 = p1 * fRatio;
    const Settings& s = m_settings;
    if (s.nBlowerType == kRoots || s.nBlowerType == kScrew) {
        const float fBlowerRpm = input.fEngineRpm * s.fBeltRatio * s.fInternalRatio;
        pt.fCompressorFlow = DisplacementFlow(fBlowerRpm, fRatio);
        const auto look =
            m_map.Efficiency(m_map.CorrectedFlow(pt.fCompressorFlow, p1, t1), fRatio, m_fFlowScale);
        pt.fEfficiency = look.fEfficiency;
        pt.nFlags = look.nFlags;
        pt.fOutletTemperature = IsentropicOutletTemperature(t1, fRatio, pt.fEfficiency);
        pt.fEngineFlow = EngineFlow(input, pIntercooler, p2, pt.fOutletTemperature);
        return pt;
    }
    // Dynamic compressors pass what the engine takes; the efficiency at that
    // flow sets the temperature, which sets the flow again.
    const int nShare = s.nBlowerType == kTurbocharger ? std::max(s.nTurbos, 1) : 1;
    pt.fEfficiency = m_fPeakEfficiency;
    for (int k = 0; k < kFlowPasses; ++k) {
        pt.fOutletTemperature = IsentropicOutletTemperature(t1, fRatio, pt.fEfficiency);
        pt.fEngineFlow = EngineFlow(input, pIntercooler, p2, pt.fOutletTemperature);
        const float fEach = pt.fEngineFlow / static_cast<float>(nShare);
        const auto look =
            m_map.Efficiency(m_map.CorrectedFlow(fEach, p1, t1), fRatio, m_fFlowScale);
        pt.fEfficiency = look.fEfficiency;
        pt.nFlags = look.nFlags;
    }
    pt.fOutletTemperature = IsentropicOutletTemperature(t1, fRatio, pt.fEfficiency);
    pt.fCompressorFlow = pt.fEngineFlow;
    return pt;
}

// The boost at which the blower's delivery meets the engine's demand; 1 when
// even then the engine wants more (the bypass opens), the limit when the
// blower could give more (the bypass holds the limit).
float CSupercharger::SolveDisplacement(const Input& input, const CIntercooler* pIntercooler,
                                       float fMaxRatio) const {
    const auto excess = [&](float r) {
        const Point pt = Evaluate(input, pIntercooler, r);
        return pt.fCompressorFlow - pt.fEngineFlow;
    };
    if (excess(1.0f) <= 0.0f) return 1.0f;
    if (excess(fMaxRatio) >= 0.0f) return fMaxRatio;
    float lo = 1.0f, hi = fMaxRatio;
    for (int k = 0; k < kBisectionSteps; ++k) {
        const float mid = 0.5f * (lo + hi);
        (excess(mid) > 0.0f ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

// Impeller tip speed U gives the actual head s U^2, of which the isentropic
// part eta s U^2 raises the pressure: PR = (1 + eta s U^2 / (cp T1))^(g/(g-1)).
float CSupercharger::SolveCentrifugal(const Input& input, const CIntercooler* pIntercooler,
                                      float fMaxRatio) const {
    const Settings& s = m_settings;
    const float fImpellerRpm = input.fEngineRpm * s.fBeltRatio * s.fInternalRatio;
    const float fTipSpeed = units::kPiF * m_map.GetWheelDiameter() * fImpellerRpm / 60.0f;  // m/s
    const float fHead = kWorkInputFactor * fTipSpeed * fTipSpeed / (Gas::kCp * m_fInletTemperature);
    const float fExponent = Gas::kGamma / (Gas::kGamma - 1.0f);
    // The efficiency changes little with the ratio, so a damped fixed point
    // settles in a few passes; the bypass then caps it at the limit.
    float r = 1.0f;
    for (int k = 0; k < 40; ++k) {
        const Point pt = Evaluate(input, pIntercooler, std::min(r, fMaxRatio));
        const float fNext = std::pow(1.0f + pt.fEfficiency * fHead, fExponent);
        const bool bSettled = std::fabs(fNext - r) < 1e-5f;
        r = 0.5f * (r + fNext);
        if (bSettled) break;
    }
    return std::clamp(r, 1.0f, fMaxRatio);
}

float CSupercharger::TurbineDiameterFor(float fExhaustFlow, float fTurbineAR, float fInletPressure,
                                        float fOutletPressure, float fInletTemperature) {
    if (!PositiveFinite(fExhaustFlow) || !PositiveFinite(fTurbineAR) ||
        !PositiveFinite(fInletPressure) || !PositiveFinite(fOutletPressure) ||
        !PositiveFinite(fInletTemperature))
        return 0.0f;
    const float g = kExhaustGamma;
    const float r = std::clamp(fOutletPressure / fInletPressure, kExhaustCriticalRatio, 1.0f);
    const float psi = std::sqrt(std::max(
        2.0f * g / (g - 1.0f) * (std::pow(r, 2.0f / g) - std::pow(r, (g + 1.0f) / g)), 0.0f));
    const float fFluxPerArea =
        fInletPressure * psi / std::sqrt(kExhaustGasConstant * fInletTemperature);
    if (!PositiveFinite(fFluxPerArea)) return 0.0f;
    return fExhaustFlow / fFluxPerArea / (kTurbineDischarge * fTurbineAR * kVoluteRadiusFactor);
}

float CSupercharger::TurbineArea() const {
    return kTurbineDischarge * m_settings.fTurbineAR * kVoluteRadiusFactor *
           m_settings.fTurbineDiameter;
}

// Compressible nozzle flow (Saint-Venant and Wantzel), choked below the
// critical pressure ratio.
float CSupercharger::TurbineFlow(float fInletPressure, const Input& input) const {
    const float g = kExhaustGamma;
    const float r = std::max(input.fTurbineOutletPressure / fInletPressure, kExhaustCriticalRatio);
    const float psi = std::sqrt(std::max(
        2.0f * g / (g - 1.0f) * (std::pow(r, 2.0f / g) - std::pow(r, (g + 1.0f) / g)), 0.0f));
    return TurbineArea() * fInletPressure * psi /
           std::sqrt(kExhaustGasConstant * input.fExhaustTemperature);
}

float CSupercharger::TurbinePressure(float fExhaustFlow, const Input& input, bool& bChoked) const {
    const float p4 = input.fTurbineOutletPressure;
    bChoked = false;
    if (!(fExhaustFlow > 0.0f)) return p4;
    float lo = p4, hi = p4 * kMaxTurbineRatio;
    if (TurbineFlow(hi, input) < fExhaustFlow) {
        bChoked = true;
        return hi;
    }
    for (int k = 0; k < kBisectionSteps; ++k) {
        const float mid = 0.5f * (lo + hi);
        (TurbineFlow(mid, input) < fExhaustFlow ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

float CSupercharger::TurbinePower(float fExhaustFlow, float fInletPressure,
                                  const Input& input) const {
    const float k = (kExhaustGamma - 1.0f) / kExhaustGamma;
    const float fDrop = 1.0f - std::pow(input.fTurbineOutletPressure / fInletPressure, k);
    return kTurbineEfficiency * fExhaustFlow * kExhaustCp * input.fExhaustTemperature *
           std::max(fDrop, 0.0f);
}

// The boost at which the turbine's power meets the compressor's; the limit
// when the turbine has power to spare (the wastegate opens).
float CSupercharger::SolveTurbo(const Input& input, const CIntercooler* pIntercooler,
                                float fMaxRatio) const {
    const float fTurbos = static_cast<float>(m_settings.nTurbos);
    const float fFuelShare = input.fAirFuelRatio > 0.0f ? 1.0f / input.fAirFuelRatio : 0.0f;
    const auto surplus = [&](float r) {
        const Point pt = Evaluate(input, pIntercooler, r);
        const float fExhaust = pt.fEngineFlow * (1.0f + fFuelShare) / fTurbos;
        bool bChoked = false;
        const float p3 = TurbinePressure(fExhaust, input, bChoked);
        const float fTurbine = TurbinePower(fExhaust, p3, input) * fTurbos * kMechanicalEfficiency;
        const float fCompressor =
            pt.fCompressorFlow * Gas::kCp * (pt.fOutletTemperature - m_fInletTemperature);
        return fTurbine - fCompressor;
    };
    if (surplus(fMaxRatio) >= 0.0f) return fMaxRatio;
    float lo = 1.0f, hi = fMaxRatio;
    for (int k = 0; k < kBisectionSteps; ++k) {
        const float mid = 0.5f * (lo + hi);
        (surplus(mid) > 0.0f ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

// The indicators' reading of the operating point (the corrected flow of one
// compressor at the pressure ratio it makes), against the map's edges at
// that ratio:
// - surge: 2 left of the surge edge, 1 within 10 % of the surge-edge flow.
//   Below the map's lowest speed line the surge edge is taken on the straight
//   line from the lowest line's edge to no flow at a ratio of 1, as surge lines
//   run: a compressor that hardly compresses does not surge. A Roots or screw
//   blower has no surge; its map's left edge is only its slowest speed.
// - choke: at or beyond the choke edge.
// - overspeed: 2 above the top row's ratio (the fastest speed line), 1 within
//   5 % of it.
CompressorState CSupercharger::ClassifyPoint(float fRatio) const {
    CompressorState state;
    const int nShare =
        m_settings.nBlowerType == kTurbocharger ? std::max(m_settings.nTurbos, 1) : 1;
    const float fFlow = m_map.CorrectedFlow(m_fMassFlow / static_cast<float>(nShare),
                                            m_fInletPressure, m_fInletTemperature);
    float fSurge = 0.0f, fChoke = 0.0f;
    m_map.FlowRange(fRatio, fSurge, fChoke, m_fFlowScale);
    const float fLowest = m_map.GetRatio(0);
    if (fRatio < fLowest && fLowest > 1.0f)
        fSurge *= std::clamp((fRatio - 1.0f) / (fLowest - 1.0f), 0.0f, 1.0f);
    const bool bDisplacement = m_settings.nBlowerType == kRoots || m_settings.nBlowerType == kScrew;
    if (!bDisplacement && fSurge > 0.0f) {
        if (fFlow < fSurge) state.nSurge = 2;
        else if (fFlow < fSurge * kSurgeMargin) state.nSurge = 1;
    }
    state.bChoke = fFlow >= fChoke;
    const float fTop = m_map.GetRatio(m_map.GetRows() - 1);
    if (fRatio > fTop) state.nOverspeed = 2;
    else if (fRatio > fTop * kOverspeedMargin) state.nOverspeed = 1;
    return state;
}

void CSupercharger::Compute(const Input& input, const CIntercooler* pIntercooler) {
    m_fMassFlow = m_fEfficiency = m_fDrivePower = m_fCompressorPower = 0.0f;
    m_fBackPressure = m_fBlowerRpm = 0.0f;
    m_nFlags = 0;
    m_state = CompressorState{};
    const Settings& s = m_settings;
    const bool bUsable =
        m_bReady && s.nBlowerType != kNone && m_map.IsLoaded() &&
        PositiveFinite(input.fEngineRpm) && PositiveFinite(input.fDisplacement) &&
        PositiveFinite(input.fVolumetricEfficiency) && PositiveFinite(m_fInletPressure) &&
        PositiveFinite(m_fInletTemperature) &&
        (s.nBlowerType != kTurbocharger || (PositiveFinite(input.fExhaustTemperature) &&
                                            PositiveFinite(input.fTurbineOutletPressure)));
    if (!bUsable) {
        PassThrough();
        return;
    }

    const float fMaxRatio =
        s.fBoostLimit > 0.0f
            ? std::max((s.fAmbientPressure + s.fBoostLimit) / m_fInletPressure, 1.0f)
            : kUnlimitedRatio;
    float fRatio = 1.0f;
    switch (s.nBlowerType) {
        case kTurbocharger: fRatio = SolveTurbo(input, pIntercooler, fMaxRatio); break;
        case kCentrifugal: fRatio = SolveCentrifugal(input, pIntercooler, fMaxRatio); break;
        default: fRatio = SolveDisplacement(input, pIntercooler, fMaxRatio); break;
    }
    const Point pt = Evaluate(input, pIntercooler, fRatio);

    SetOutlet(m_fInletPressure * fRatio, pt.fOutletTemperature);
    m_fMassFlow = pt.fCompressorFlow;
    m_fEfficiency = pt.fEfficiency;
    m_fCompressorPower =
        pt.fCompressorFlow * Gas::kCp * (pt.fOutletTemperature - m_fInletTemperature);
    m_nFlags = pt.nFlags;
    if (s.fBoostLimit > 0.0f && fRatio >= fMaxRatio && fMaxRatio > 1.0f) m_nFlags |= kBoostLimited;
    m_state = ClassifyPoint(fRatio);

    if (s.nBlowerType != kTurbocharger) {
        m_fDrivePower = m_fCompressorPower;
        m_fBlowerRpm = input.fEngineRpm * s.fBeltRatio * s.fInternalRatio;
        return;
    }

    // Exhaust back pressure: with the wastegate shut all exhaust drives the
    // turbine; with it open the turbine inlet pressure falls until the
    // turbine gives just the compressor's power.
    const float fTurbos = static_cast<float>(s.nTurbos);
    const float fFuelShare = input.fAirFuelRatio > 0.0f ? 1.0f / input.fAirFuelRatio : 0.0f;
    const float fExhaust = pt.fEngineFlow * (1.0f + fFuelShare) / fTurbos;
    bool bChoked = false;
    float p3 = TurbinePressure(fExhaust, input, bChoked);
    if (bChoked) m_nFlags |= kTurbineChoked;
    if (m_nFlags & kBoostLimited) {
        const float fNeed = m_fCompressorPower / (fTurbos * kMechanicalEfficiency);
        float lo = input.fTurbineOutletPressure, hi = p3;
        for (int k = 0; k < kBisectionSteps; ++k) {
            const float mid = 0.5f * (lo + hi);
            const float fFlow = std::min(TurbineFlow(mid, input), fExhaust);
            (TurbinePower(fFlow, mid, input) < fNeed ? lo : hi) = mid;
        }
        p3 = 0.5f * (lo + hi);
    }
    m_fBackPressure = p3 - input.fTurbineOutletPressure;
}

}  // namespace kst
