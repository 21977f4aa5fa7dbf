// CEngKest: the pass over the fixed grid and the bookkeeping of each point
// (induction, friction, corrections, efficiency factors, stored rows). The
// cycle itself is in EngKestCycle.cpp, the model's terms in EngKestTerms.cpp.

#include "sim/EngKest.h"

#include <algorithm>
#include <cmath>

#include "base/ErrCode.h"
#include "base/Paths.h"
#include "base/Units.h"
#include "sim/EngineSource.h"
#include "sim/FlowDevice.h"
#include "sim/PeakPressureList.h"
#include "sim/SimInterface.h"

namespace kst {

namespace {

constexpr float kAmbientPsia = 14.7f;
constexpr float kAmbientRankine = 539.67f;
constexpr float kExhaustRankine = 1999.67f;  // exhaust gas at the port
constexpr float kStartPressure = 29.4f;      // psia at exhaust opening of the first point
constexpr float kMaxAmplitude = 30.0f;       // psi, top of the amplitude fit

// Lower heating value (BTU/lb) and stoichiometric air/fuel ratio of the
// fuel type codes of the engine description: gasoline and its nitrous
// mixtures, methanol (10 to 18), ethanol (19), propane (20) and natural gas
// (21). The gases take the heating value the wave model gives them
// (46 MJ/kg); the alcohols theirs (Heywood, table D.4).
struct Fuel {
    float fHeatingValue, fStoichiometric;
};
Fuel FuelOf(int nCode) {
    if (nCode >= 10 && nCode <= 18) return {8600.0f, 6.45f};
    if (nCode == 19) return {11500.0f, 9.0f};
    if (nCode == 20) return {19800.0f, 15.7f};
    if (nCode == 21) return {19800.0f, 17.2f};
    return {18600.0f, 14.6f};
}

// Induction codes whose charge factor rises to 1.15 (max- and high-flow
// designs) and whose torque-rise factor is squared.
bool IsFreeFlowing(int n) {
    switch (n) {
        case 1:
        case 2:
        case 4:
        case 6:
        case 8:
        case 9:
        case 20:
        case 21:
        case 24:
        case 25:
        case 28:
        case 29: return true;
        default: return false;
    }
}

bool Finite(float x) { return std::isfinite(x); }

}  // namespace

struct CEngKest::PointOutcome {
    PointInduction ind;
    CycleResult cycle;
    float fVolEff = 0.0f;       // %
    float fImep = 0.0f;         // psi
    float fFmep = 0.0f;         // psi, after the reserve
    float fReserve = 0.0f;      // psi, g
    float fCycleTorque = 0.0f;  // lb ft before the efficiency factors
    float fRatio = 1.0f;        // b
    float fEfficiency = 1.0f;   // e, averaged
    float fFactor = 1.0f;       // the type's factor, averaged
    float fPower = 0.0f;        // hp, l
    float fTorque = 0.0f;       // lb ft, o
    float fBmep = 0.0f;         // psi, t
    float fAmplitude = 0.0f;    // psi
};

CEngKest::CEngKest() { ResetResults(); }

void CEngKest::SetInputs(const FixedGridInputs& inputs) {
    m_in = inputs;
    m_pDoc = nullptr;
}

void CEngKest::ResetResults() {
    m_rows.fill(FixedGridRow{});
    for (int i = 0; i < kRows; ++i) m_rows[static_cast<std::size_t>(i)].fRpm = RowRpm(i);
    m_afPeak.fill(0.0f);
    m_nRows = 0;
    m_nPointsComputed = 0;
    m_fPeakPower = m_fPeakPowerRpm = m_fPeakTorque = 0.0f;
    m_compressor = CompressorState{};
}

std::filesystem::path CEngKest::PeakListPath() { return UserDataDir() / "pmaxlist.txt"; }

std::uint16_t CEngKest::Run() {
    const std::uint16_t status = RunPass(0);
    if (status != kStatusOk || !m_in.bForcedInduction) return status;
    // Second pass: the compressor works at the first pass's volumetric
    // efficiencies, and its results replace the first pass's.
    return RunPass(1);
}

std::uint16_t CEngKest::PrepareFlowTables() {
    if (PrepareFlowTable(m_in.intakeFlow, m_in.fIntakeValveDia, true, m_intakeTable) != 0)
        return kStatusFailed;
    if (PrepareFlowTable(m_in.exhaustFlow, m_in.fExhaustValveDia, false, m_exhaustTable) != 0)
        return kStatusFailed;
    return kStatusOk;
}

std::uint16_t CEngKest::SetValveEvents() {
    // Both sets are fitted; a set that cannot be fitted fails only the
    // points that use it.
    for (int set = 0; set < 2; ++set)
        m_anCamStatus[static_cast<std::size_t>(set)] =
            CamSetFromCard(m_in.cams[set], m_cams[static_cast<std::size_t>(set)]);
    return m_anCamStatus[0] != 0 ? kStatusFailed : kStatusOk;
}

float CEngKest::CrankStep(float fStroke, float fRpm) {
    // 0.3 deg per 1000 rpm for a stroke of 3 in or more (a fixed 0.05 ms).
    float w = 0.3f;
    if (fStroke < 1.0f) w = 0.1f;
    else if (fStroke < 3.0f) w = fStroke * 0.1f;
    return w * fRpm * 0.001f;
}

std::uint16_t CEngKest::RunPass(int nPass) {
    const FixedGridInputs& in = m_in;
    if (nPass == 0) m_afFirstPassVolEff.fill(0.0f);
    const auto firstPass = m_afFirstPassVolEff;
    ResetResults();
    m_afFirstPassVolEff = firstPass;
    m_nPass = nPass;
    // The air filter passes the ambient state on; the induction's own
    // restriction is the plenum drop of the cycle.
    m_airfilter.SetSettings(CAirfilter::Settings{});
    m_supercharger.SetSettings(in.supercharger);
    m_intercooler.SetSettings(in.intercooler);
    if (!m_airfilter.Reset() || !m_intercooler.Reset()) return kStatusFailed;
    if (!m_supercharger.Reset()) {
        // The warning names the cause (usually the map); a run-time error
        // after it would send the user to the induction flow instead.
        ShowWarningMessage(211);
        return kSimStatusShown;
    }

    // Geometry. The clearance is the swept volume over (CR - 1).
    m_fSweptArea = in.fBore * in.fBore * 0.7853982f;
    m_fSweptVolume = m_fSweptArea * in.fStroke;
    m_fClearance = m_fSweptVolume / std::max(in.fCompressionRatio - 1.0f, 0.05f);
    m_fDisplacement =
        static_cast<float>(in.nCylinders) * in.fBore * in.fBore * in.fStroke * 0.7853982f;
    m_fInductionRating = InductionRating(in.fInductionFlow, in.fRatingDepression);
    m_fVolEff = 40.0f;
    if (PrepareFlowTables() != kStatusOk) return kStatusFailed;
    SetValveEvents();
    m_fHeatingValue = FuelOf(in.nFuelCode).fHeatingValue;
    m_fStoichiometric = FuelOf(in.nFuelCode).fStoichiometric;

    m_nEndPressures = 0;
    m_afEndPressure.fill(0.0f);
    m_fStartPressure = kStartPressure;
    m_fPrevTorque = 0.0f;
    m_fPrevRatio = 1.0f;
    m_fPrevEfficiency = 1.0f;
    m_fPrevRiseFactor = 1.0f;
    m_fAmplitude = 0.0f;
    m_exhaust =
        ExhaustConstants(in.nHeaderCode, static_cast<float>(kGridStepRpm), in.fHeaderLength);

    std::uint16_t status = kStatusOk;
    for (int i = 0; i < kGridPoints; ++i) {
        if (m_pDoc) m_pDoc->ReportProgress(i * 100 / kGridPoints);
        const float rpm = static_cast<float>(kGridStepRpm * (i + 1));
        PointOutcome pt;
        status = RunPoint(i, rpm, pt);
        if (status != kStatusOk) break;
        StorePoint(i, rpm, pt);
    }
    if (in.bPeakList) {
        // A list that cannot be written is skipped; the run stands.
        CPeakPressureList::Write(PeakListPath(), 1, m_afPeak.data(), m_nPointsComputed,
                                 kGridStepRpm);
    }
    return status;
}

void CEngKest::SetInduction(int nIndex, float fRpm, PointInduction& ind) {
    const FixedGridInputs& in = m_in;
    m_airfilter.SetInlet(kAmbientPsia * Gas::kPaPerPsi, kAmbientRankine * Gas::kKelvinPerRankine);
    m_airfilter.PassThrough();
    ind = PointInduction{};
    ind.fIntakePressure = m_airfilter.GetOutletPressure() / Gas::kPaPerPsi;
    ind.fIntakeTemp = m_airfilter.GetOutletTemperature() / Gas::kKelvinPerRankine;
    if (m_nPass == 1 && in.bForcedInduction) {
        CSupercharger::Input sc;
        sc.fEngineRpm = fRpm;
        sc.fDisplacement = m_fDisplacement * units::kCcPerCubicInch * 1e-6f;  // m^3
        sc.fVolumetricEfficiency = m_afFirstPassVolEff[static_cast<std::size_t>(nIndex)];
        sc.fExhaustTemperature = kExhaustRankine * Gas::kKelvinPerRankine;
        sc.fTurbineOutletPressure = m_exhaust.fBasePressure * Gas::kPaPerPsi;
        sc.fAirFuelRatio = in.fAirFuelRatio;
        m_supercharger.SetInlet(m_airfilter.GetOutletPressure(),
                                m_airfilter.GetOutletTemperature());
        m_supercharger.Compute(sc, &m_intercooler);
        // The 500 rpm point only starts the pressure history: the indicators
        // read the stored rows.
        if (nIndex > 0) m_compressor.Include(m_supercharger.GetCompressorState());
        m_intercooler.SetInlet(m_supercharger.GetOutletPressure(),
                               m_supercharger.GetOutletTemperature());
        m_intercooler.Compute(m_supercharger.GetMassFlow());
        ind.fIntakePressure = m_intercooler.GetOutletPressure() / Gas::kPaPerPsi;
        ind.fIntakeTemp = m_intercooler.GetOutletTemperature() / Gas::kKelvinPerRankine;
        ind.fDrive = m_supercharger.GetDrivePower() / Gas::kWattsPerHorsepower * 792000.0f /
                     (m_fDisplacement * fRpm);
        ind.fBackPressure = m_supercharger.GetExhaustBackPressure() / Gas::kPaPerPsi;
    }
    // Charge heating on the way to the valve, by induction code: a plenum
    // manifold on the block (codes below 10) heats the charge most at low
    // speed, where it stays longest; tunnel rams and runner manifolds (10 to
    // 19) deliver it as it comes; the tuned runners, stacks and individual
    // carburettors of codes 20 on pick up heat from the head at low speed,
    // 90 deg R less 0.01272 per rpm, and a steady 20 deg R from 5500 rpm on.
    const int code = in.nInductionType;
    ind.fChargeTemp = ind.fIntakeTemp;
    if (code < 10 && fRpm < 5500.0f) ind.fChargeTemp += 70.0f - fRpm * 0.01272f;
    else if (code >= 20) ind.fChargeTemp += fRpm < 5500.0f ? 90.0f - fRpm * 0.01272f : 20.0f;
    // Plenum: the induction's drop at the previous point's airflow.
    ind.fPlenumPressure = std::max(
        ind.fIntakePressure - PlenumDrop(m_fDisplacement, fRpm, m_fVolEff, m_fInductionRating),
        0.0f);
}

void CEngKest::SetTuningAmplitude(float fRpm) {
    // The ram amplitude of the manifold's runners at this speed.
    m_fAmplitude = TuningAmplitude(m_in.nInductionType, fRpm, m_in.fRunnerLength);
}

void CEngKest::SetExhaustConstants(float fRpm) {
    m_exhaust = ExhaustConstants(m_in.nHeaderCode, fRpm, m_in.fHeaderLength);
    m_fAmplitude = std::min(m_fAmplitude, m_exhaust.fAmplitudeKnee);
}

float CEngKest::InductionRating(float fFlow, float fDepression) {
    // The effective flow area (ft^2) of a carburettor or throttle body rated
    // at fFlow cfm: the document's factor of the rating at 3.0 inHg or at
    // 1.5 (any lower depression, or none given).
    return std::max(fFlow * (fDepression >= 3.0f ? 0.00003810418f : 0.00005387931f), 1e-6f);
}

float CEngKest::PlenumDrop(float fDisplacement, float fRpm, float fVolEff, float fRating) {
    // The velocity head of the induction's airflow in its effective area:
    // at the rated flow it is the rated depression (within 3 %).
    const float q = fDisplacement * fRpm * fVolEff * 0.01f / (fRating * 207360.0f);
    return q * q * 7.916e-6f;
}

bool CEngKest::IsPlausible(float fPeakTemp, float fVolEff, bool bForcedInduction, bool bNitrous) {
    // Air and fuel burnt in a cylinder stay below 3000 K (adiabatic flame
    // temperatures are below 2700 K at the start of the burn); nitrous
    // oxide carries more oxygen than air and burns hotter, so a charge with
    // a nitrous shot is not held to it. An engine without a blower cannot
    // fill its cylinders one and a half times over, however well it is tuned.
    constexpr float kMaxGasRankine = 3000.0f / Gas::kKelvinPerRankine;
    constexpr float kMaxNaturalVolEff = 150.0f;  // %
    if (!std::isfinite(fPeakTemp) || !std::isfinite(fVolEff)) return false;
    if (!bNitrous && fPeakTemp > kMaxGasRankine) return false;
    return bForcedInduction || fVolEff <= kMaxNaturalVolEff;
}

float CEngKest::PistonPosition(float fTheta, float& fVolumeRate) const {
    const float r = m_in.fStroke * 0.5f;
    const float o = m_in.fPinOffset;
    // A rod shorter than the crank throw cannot be built; the records allow
    // the pair, so the rod is kept just long enough.
    const float l = std::max(m_in.fRodLength, r + std::fabs(o) + 0.05f);
    const float a = fTheta * units::kDegToRadF;
    const float s = std::sin(a), c = std::cos(a);
    const float side = r * s + o;
    const float root = std::sqrt(std::max(l * l - side * side, 1e-6f));
    const float x = std::sqrt((r + l) * (r + l) - o * o) - r * c - root;
    fVolumeRate = m_fSweptArea * (r * s + side * r * c / root) * units::kDegToRadF;
    return m_fClearance + m_fSweptArea * x;
}

float CEngKest::IntakeValveArea(float fTheta, float u) const {
    const float lift = Lift(m_pCam->intake, fTheta);
    const float t = IntakeRatioCoefficient(FlowCoefficient(m_intakeTable, lift), u);
    return lift * t * m_in.fIntakeValveDia * units::kPiF * static_cast<float>(m_in.nIntakeValves);
}

float CEngKest::ExhaustValveArea(float fTheta) const {
    const float lift = Lift(m_pCam->exhaust, fTheta);
    const float t = std::clamp(FlowCoefficient(m_exhaustTable, lift), 0.0f, 1.0f);
    return lift * t * m_in.fExhaustValveDia * units::kPiF * static_cast<float>(m_in.nExhaustValves);
}

// The rise factor's ladder: each threshold of the torque ratio b that is
// reached replaces the factor; past 1.18 it is 1.
float CEngKest::RiseFactor(float b) {
    struct Step {
        float fRatio, fFactor;
    };
    static constexpr Step kLadder[] = {
        {1.01f, 1.01f},  {1.02f, 1.0125f}, {1.03f, 1.0175f}, {1.04f, 1.02f},
        {1.05f, 1.025f}, {1.07f, 1.03f},   {1.09f, 1.035f},  {1.1f, 1.04f},
        {1.11f, 1.045f}, {1.12f, 1.045f},  {1.13f, 1.04f},   {1.14f, 1.035f},
        {1.15f, 1.03f},  {1.16f, 1.025f},  {1.17f, 1.02f},   {1.18f, 1.01f},
    };
    if (b > 1.18f) return 1.0f;
    float f = 1.0f;
    for (const Step& s : kLadder)
        if (b >= s.fRatio) f = s.fFactor;
    return f;
}

void CEngKest::CorrectForOverlap(int nIndex, float& fPower) const {
    fPower *= OverlapFactor(nIndex, *m_pCam);
}

float CEngKest::OverlapFactor(int nIndex, const FixedGridCamSet& cam) {
    // The lobe centres of the cam (the model's 20 degree exhaust shift taken
    // out): intake centre after TDC, exhaust centre before TDC, and the lobe
    // separation between them. A separation past 115 degrees (or an intake
    // centre that late) leaves too little overlap to scavenge at speed; lobe
    // centres far apart put the overlap off TDC. Both cost more the higher
    // the point, up to the 15th.
    const float intakeCentre = 0.5f * (cam.fIntakeOpen + cam.fIntakeClose) - 360.0f;
    const float exhaustCentre = 360.0f - 0.5f * (cam.fExhaustOpen - 20.0f + cam.fExhaustClose);
    const float separation = 0.5f * (intakeCentre + exhaustCentre);
    const float d = static_cast<float>(std::min(nIndex, 15));
    float factor = 1.0f;
    bool bIntakeBranch = false;
    if (separation > 115.0f) {
        factor *= 1.0f - (1.0f - 115.0f / separation) * d * 0.06666667f;
    } else if (intakeCentre > 115.0f) {
        factor *= 1.0f - (1.0f - 115.0f / intakeCentre) * d * 0.06666667f;
        bIntakeBranch = true;
    }
    const float spread = std::fabs(intakeCentre - exhaustCentre);
    const float limit = bIntakeBranch ? 12.0f : 8.0f;
    if (spread > limit)
        factor *=
            1.0f - d * (1.0f - limit / spread) * (bIntakeBranch ? 0.006666667f : 0.0046666665f);
    return factor;
}

void CEngKest::ApplyEfficiency(int nIndex, float fRpm, float fVolEff, PointOutcome& pt) const {
    const FixedGridInputs& in = m_in;
    const int type = in.nInductionType;
    const float power = pt.fPower;  // hp after the overlap corrections
    const float charge = IsFreeFlowing(type) || type == 17 || type == 18
                             ? std::min(fVolEff * 0.0135f, 1.15f)
                             : std::min(fVolEff * 0.011f, 1.0f);
    const float torque = power * 5252.0f / fRpm;
    // Torque ratio to the previous point (1 where there is none to compare).
    float b = 1.0f;
    if (nIndex > 0 && torque > 0.0f && m_fPrevTorque > 0.0f) {
        b = m_fPrevTorque / torque;
        if (b < 1.0f) b = 0.5f * (b + m_fPrevRatio);
    }
    const float rise = (nIndex > 0 && torque <= m_fPrevTorque) ? RiseFactor(b) : 1.0f;
    float e = torque > 0.0f ? 0.965f + charge * 0.1f * rise / b : 1.045f;
    float factor = 1.0f;
    if (IsFreeFlowing(type) || ((type == 17 || type == 18) && in.nRunnerCount <= 1))
        factor = rise * rise;
    else if (type == 17 || type == 18) factor = 0.85f;
    e = 0.5f * (std::min(e, 1.3f) + m_fPrevEfficiency);
    factor = 0.5f * (std::min(factor, 1.3f) + m_fPrevRiseFactor);

    pt.fCycleTorque = torque;
    pt.fRatio = b;
    pt.fEfficiency = e;
    pt.fFactor = factor;
    float l = power * e * factor;
    float o = l * 5252.0f / fRpm;
    float t = l * 792000.0f / (m_fDisplacement * fRpm);
    float imep = t + pt.fFmep;
    const float g = (imep < 0.0f || pt.fFmep == 0.0f) ? 0.0f : imep * fRpm * 4e-6f;
    pt.fFmep -= g;
    if (l < 0.0f) l = o = t = 0.0f;
    if (imep < 0.0f) imep = 0.0f;
    pt.fPower = l;
    pt.fTorque = o;
    pt.fBmep = t;
    pt.fImep = imep;
    pt.fReserve = g;
}

std::uint16_t CEngKest::RunPoint(int nIndex, float fRpm, PointOutcome& pt) {
    const FixedGridInputs& in = m_in;
    const int set =
        (in.nChangeoverRpm > 0 && fRpm >= static_cast<float>(in.nChangeoverRpm)) ? 1 : 0;
    if (m_anCamStatus[static_cast<std::size_t>(set)] != 0) return kStatusFailed;
    m_pCam = &m_cams[static_cast<std::size_t>(set)];

    SetInduction(nIndex, fRpm, pt.ind);
    if (!Finite(pt.ind.fIntakePressure) || !(pt.ind.fIntakePressure > 0.0f) ||
        !Finite(pt.ind.fChargeTemp) || !(pt.ind.fChargeTemp > 0.0f) || !Finite(pt.ind.fDrive))
        return kStatusFailed;
    if (!in.bAmplitudeFit) SetTuningAmplitude(fRpm);
    const float start = nIndex == 0 ? kStartPressure : m_fStartPressure;
    SetExhaustConstants(fRpm);

    const float target = in.afTargetPower[static_cast<std::size_t>(nIndex)];
    for (;;) {
        const std::uint16_t status = RunCycle(fRpm, start, m_fAmplitude, pt.ind, pt.cycle);
        if (status != kStatusOk) return status;
        // Indicated work and volumetric efficiency of the cycle.
        const CycleResult& c = pt.cycle;
        const float work = std::max(c.fWork, 0.0f);
        float imep = work / m_fSweptVolume;
        pt.fVolEff = c.fIntakeMass / c.fRefMass * 100.0f;
        // More air leaving through the intake than entering it cannot be a
        // breathing engine's result.
        if (!Finite(pt.fVolEff) || pt.fVolEff < 0.0f || !Finite(imep)) return kStatusFailed;
        // A stored point whose figures no engine gives ends the run (the
        // 500 rpm point only starts the pressure history and is not shown).
        if (nIndex > 0 &&
            !IsPlausible(c.fPeakTemp, pt.fVolEff, in.bForcedInduction, in.fNitrousFlow > 0.0f))
            return kStatusFailed;
        if (in.fPowerAdder != 0.0f && imep != 0.0f)
            imep += in.fPowerAdder * 792000.0f / (m_fDisplacement * fRpm);
        const float fmep = FrictionMep(fRpm) + pt.ind.fDrive;
        float power = (imep - fmep) * m_fDisplacement * fRpm * 1.2626263e-6f;
        CorrectForOverlap(nIndex, power);
        pt.fFmep = fmep;
        pt.fPower = power;
        ApplyEfficiency(nIndex, fRpm, pt.fVolEff, pt);
        if (!Finite(pt.fPower) || !Finite(pt.fImep)) return kStatusFailed;
        if (in.bAmplitudeFit && target > 0.0f && pt.fPower < target &&
            m_fAmplitude < kMaxAmplitude) {
            m_fAmplitude = std::min(m_fAmplitude + 0.01f, kMaxAmplitude);
            continue;
        }
        break;
    }
    pt.fAmplitude = m_fAmplitude;
    return kStatusOk;
}

void CEngKest::StorePoint(int nIndex, float fRpm, const PointOutcome& pt) {
    const FixedGridInputs& in = m_in;
    m_afPeak[static_cast<std::size_t>(nIndex)] = pt.fAmplitude;
    // With the fit, the next point starts from a third of the amplitude reached.
    if (in.bAmplitudeFit) m_fAmplitude = pt.fAmplitude / 3.0f;
    m_nPointsComputed = nIndex + 1;
    m_fVolEff = pt.fVolEff;
    if (m_nPass == 0)
        m_afFirstPassVolEff[static_cast<std::size_t>(nIndex)] = std::max(pt.fVolEff * 0.01f, 0.0f);
    m_fPrevTorque = pt.fCycleTorque;
    m_fPrevRatio = pt.fRatio;
    m_fPrevEfficiency = pt.fEfficiency;
    m_fPrevRiseFactor = pt.fFactor;
    // Start pressure of the next point: the last three end pressures and
    // three times this one, over the weights present (6 once three are kept).
    {
        const float end = pt.cycle.fEndPressure;
        float sum = 3.0f * end;
        for (int k = 0; k < m_nEndPressures; ++k)
            sum += m_afEndPressure[static_cast<std::size_t>(k)];
        m_fStartPressure = sum / static_cast<float>(m_nEndPressures + 3);
        if (m_nEndPressures == 3) {
            m_afEndPressure[0] = m_afEndPressure[1];
            m_afEndPressure[1] = m_afEndPressure[2];
            m_nEndPressures = 2;
        }
        m_afEndPressure[static_cast<std::size_t>(m_nEndPressures++)] = end;
    }
    if (nIndex == 0) return;  // 500 rpm only starts the pressure history

    const float toHp = m_fDisplacement * fRpm / 792000.0f;
    FixedGridRow r;
    r.fRpm = fRpm;
    r.fPower = pt.fPower;
    r.fTorque = pt.fTorque;
    r.fBmep = pt.fBmep;
    r.fImep = pt.fImep;
    r.fFmep = pt.fFmep;
    r.fFrictionMepA = pt.fFmep;
    r.fLossMep = pt.fReserve;
    r.fIndicatedPower = pt.fImep * toHp;
    r.fFrictionPowerA = r.fFrictionMepA * toHp;
    r.fLossPower = r.fLossMep * toHp;
    r.fMechEff = (pt.fBmep != 0.0f && pt.fImep > 0.0f) ? pt.fBmep / pt.fImep * 100.0f : 0.0f;
    r.fVolEff = pt.fVolEff;
    r.fAirflow = m_fDisplacement * fRpm * pt.fVolEff * 2.8935185e-6f;
    r.fPistonForce = pt.fImep * in.fBore * in.fBore * 0.7853982f;
    r.fPistonSpeed = in.fStroke * fRpm * 0.16666667f;
    r.fMinIntakePressure = pt.cycle.fMinPort;
    r.fBoost = pt.ind.fIntakePressure - kAmbientPsia;
    r.fPeakPressure = pt.cycle.fPeakPressure;
    r.fPeakTemp = pt.cycle.fPeakTemp;
    r.fIntakeTemp = pt.ind.fChargeTemp;
    r.fSuperchargerDrive = pt.ind.fDrive;
    m_rows[static_cast<std::size_t>(nIndex - 1)] = r;
    m_nRows = nIndex;
    if (r.fPower > m_fPeakPower) {
        m_fPeakPower = r.fPower;
        m_fPeakPowerRpm = fRpm;
    }
    m_fPeakTorque = std::max(m_fPeakTorque, r.fTorque);
}

}  // namespace kst
