/*
 * Runs an engine's wave simulation over a sweep of RPM points and keeps each point's results,
 * traces and energy terms. Loading checks the inputs and copies them into m_in; Run then builds
 * the valve lifts, derives the SI constants in m_setup and sweeps the points. Each point picks its
 * cam set, sets the induction state, hands m_setup to m_cycle and turns the returned sums into a
 * result row. With forced induction a second sweep repeats the points, with the compressor fed by
 * the first sweep's volumetric efficiencies. The point steps pass data through members such as
 * m_nRpm, m_fTin and m_fExhaustRefC, so their order matters: loading before Run, and a point's
 * constants before its cycles.
 */
#include "sim/EngKst.h"

#include <algorithm>
#include <cmath>

#include "base/Assert.h"
#include "base/ErrCode.h"
#include "base/Units.h"
#include "sim/EngineInputs.h"
#include "sim/EngineSource.h"
#include "sim/FloatPtSpec.h"
#include "sim/IntegerSpec.h"
#include "sim/PartTypeSpec.h"

namespace kst {

using namespace wave;

namespace {

constexpr float kMetresPerInch = units::kMetresPerInch;
constexpr float kCubicInchesPerM3 = 61023.7421875f;

}  // namespace

// Both blocks are laid out point by point and sized for the largest sweep here, so storing a point
// needs no allocation. Results hold kResultCount floats per point, traces kTraceCount runs of
// kMaxSamples floats.
CWaveResults::CWaveResults()
    : m_afResults(static_cast<std::size_t>(kMaxStoredPoints * kResultCount), 0.0f),
      m_afTraces(static_cast<std::size_t>(kMaxStoredPoints * kTraceCount * kMaxSamples), 0.0f) {}

void CWaveResults::Clear() {
    m_nStored = 0;
    // Only the points handed out for writing since the last clear can hold
    // values: the trace block is 2 MB, and a full clear on every load was
    // most of the fixed cost of a short run.
    const auto touched = static_cast<std::size_t>(m_nTouched);
    std::fill_n(m_afResults.begin(), touched * kResultCount, 0.0f);
    std::fill_n(m_afTraces.begin(), touched * kTraceCount * kMaxSamples, 0.0f);
    m_nTouched = 0;
    m_anSamples.fill(0);
    m_aEnergy.fill(WavePointEnergy{});
}

// Starts a new sweep without wiping the blocks. m_nTouched is kept on purpose: rows of an earlier
// sweep still hold values, and the next Clear must know how far they reach.
void CWaveResults::BeginRun() {
    m_nStored = 0;
    m_anSamples.fill(0);
}

// The assertion bounds the point by the block's capacity, not by m_nStored, so a point that was
// never stored can be read and gives whatever its slot holds: zero after a Clear, an older sweep's
// value after BeginRun.
float CWaveResults::Get(SimResult what, int nPoint) const {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    return m_afResults[static_cast<std::size_t>(nPoint * kResultCount + static_cast<int>(what))];
}

int CWaveResults::SampleCount(int nPoint) const {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    return m_anSamples[static_cast<std::size_t>(nPoint)];
}

// SimTrace values start at kFirstSimTrace, while the block and TraceRow count traces from zero,
// hence the subtraction. The second trace of point 2 starts at float (2 * kTraceCount + 1) *
// kMaxSamples, the same address TraceRow(1, 2) returns.
const float* CWaveResults::Trace(SimTrace what, int nPoint) const {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    return m_afTraces.data() +
           static_cast<std::size_t>(
               (nPoint * kTraceCount + static_cast<int>(what) - kFirstSimTrace) * kMaxSamples);
}

// Peak power and its RPM come from one point; peak torque is searched separately and usually
// belongs to another. With equal powers the earlier point wins, because the comparison is strict.
// Without stored points all three stay zero.
void CWaveResults::Summary(float& fPeakPower, float& fPeakRpm, float& fPeakTorque) const {
    fPeakPower = fPeakRpm = fPeakTorque = 0.0f;
    for (int i = 0; i < m_nStored; ++i) {
        const float p = Get(SimResult::BrakePower, i);
        if (p > fPeakPower) {
            fPeakPower = p;
            fPeakRpm = Get(SimResult::Rpm, i);
        }
        fPeakTorque = std::max(fPeakTorque, Get(SimResult::Torque, i));
    }
}

const WavePointEnergy& CWaveResults::Energy(int nPoint) const {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    return m_aEnergy[static_cast<std::size_t>(nPoint)];
}

// The values are matched to WavePointEnergy by position, so the order here must follow the order
// of its fields. The sums go in as they come, not divided by the cycle count as FillWaveResultRow
// does with its own.
void CWaveResults::SetEnergy(int nPoint, const CWavePointSums& sums) {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    m_aEnergy[static_cast<std::size_t>(nPoint)] = {sums.fPeakTemperature, sums.fHeatReleased,
                                                   sums.fCycleWork,       sums.fWallHeat,
                                                   sums.fFlowEnergy,      sums.fEnergyChange};
}

// Handing out a writable pointer counts as touching the point, whether or not anything is written
// or the point is stored later. That is what lets Clear find the values of a point that was
// abandoned halfway.
float* CWaveResults::Row(int nPoint) {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    m_nTouched = std::max(m_nTouched, nPoint + 1);
    return m_afResults.data() + static_cast<std::size_t>(nPoint * kResultCount);
}

float* CWaveResults::TraceRow(int nTrace, int nPoint) {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    m_nTouched = std::max(m_nTouched, nPoint + 1);
    return m_afTraces.data() +
           static_cast<std::size_t>((nPoint * kTraceCount + nTrace) * kMaxSamples);
}

void CWaveResults::SetSampleCount(int nPoint, int nSamples) {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    m_anSamples[static_cast<std::size_t>(nPoint)] = nSamples;
}

// Keeps a high-water mark, not a count: storing point 5 makes m_nStored 6 even if points 0 to 4
// were never stored. The points may therefore be stored in any order, but Summary reads every row
// below the mark.
void CWaveResults::Store(int nPoint) {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    m_nStored = std::max(m_nStored, nPoint + 1);
}

// The lifts array holds intake and exhaust of the first set at 0 and 1, of the high-speed set at 2
// and 3. With a changeover at 5000, 4999 rpm uses the first set and 5000 the second; zero keeps
// the first throughout. The changeover must be the one BuildValveLifts was given, otherwise the
// second pair is null and is dereferenced below. The setup borrows the pointers, so the array must
// outlive its use.
void SelectCamSet(CWavePointSetup& s, const std::array<std::unique_ptr<CValveLift>, 4>& lifts,
                  int nChangeoverRpm, int nRpm) {
    const int set = (nChangeoverRpm > 0 && nRpm >= nChangeoverRpm) ? 1 : 0;
    s.pIntakeLift = lifts[static_cast<std::size_t>(set * 2)].get();
    s.pExhaustLift = lifts[static_cast<std::size_t>(set * 2 + 1)].get();
    s.cylinder.fRpm = static_cast<float>(nRpm);
    s.cylinder.fIntakeOpen = s.pIntakeLift->GetOpenAngle();
    s.cylinder.fIntakeClose = s.pIntakeLift->GetCloseAngle();
    s.cylinder.fExhaustClose = s.pExhaustLift->GetCloseAngle();
    s.fExhaustOpen = s.pExhaustLift->GetOpenAngle();
}

std::uint16_t BuildValveLifts(std::array<std::unique_ptr<CValveLift>, 4>& lifts,
                              const EngineCamValues (&cams)[2], int nChangeoverRpm) {
    // The high-speed set exists only where a changeover RPM selects it: an
    // unused second cam (variable timing off) is neither built nor checked.
    const int sets = nChangeoverRpm > 0 ? 2 : 1;
    // All four are dropped first, so a high-speed set from an earlier run cannot linger when the
    // changeover has since been switched off.
    for (auto& lift : lifts) lift.reset();
    for (int set = 0; set < sets; ++set) {
        const EngineCamValues& cam = cams[set];
        float ivo, ivc, evo, evc;
        // The events come out in the crank frame that SelectCamSet later reads back from the lift
        // objects; the midpoint passed below is the mean of the two, 465 for an intake open from
        // 326 to 604.
        CEngKst::ValveEvents(cam, ivo, ivc, evo, evc);
        // Entry 180 of a profile table stands for the lobe centre: the middle
        // of the opening events in the model's frame.
        auto& intake = lifts[static_cast<std::size_t>(set * 2)];
        auto& exhaust = lifts[static_cast<std::size_t>(set * 2 + 1)];
        intake = std::make_unique<CValveLift>(
            cam.fIntakeLash * units::kMmPerInch, cam.fIntakeRocker,
            cam.fIntakeMaxLift * units::kMmPerInch, ivo, ivc, (ivo + ivc) * 0.5f,
            cam.nIntakeProfileKind, cam.nRollerLifter, cam.fLifterRampRate,
            cam.afIntakeProfile.data());
        exhaust = std::make_unique<CValveLift>(
            cam.fExhaustLash * units::kMmPerInch, cam.fExhaustRocker,
            cam.fExhaustMaxLift * units::kMmPerInch, evo, evc, (evo + evc) * 0.5f,
            cam.nExhaustProfileKind, cam.nRollerLifter, cam.fLifterRampRate,
            cam.afExhaustProfile.data());
        // The first failing lift ends the build with its own status. Lifts after it stay null, so
        // the array must not be used for a point unless the result is kStatusOk.
        if (intake->GetStatus() != 0) return intake->GetStatus();
        if (exhaust->GetStatus() != 0) return exhaust->GetStatus();
    }
    return kStatusOk;
}

// Sets the loss terms that depend on speed and geometry alone, once per point before the cycles
// run. The inputs are in inches while fSwept is in cubic metres, so the geometry must not be
// converted beforehand.
void SetFixedLossTerms(CWavePointSetup& s, const WaveEngineInputs& in, float rpm, float fSwept) {
    const float n = rpm / 60.0f;
    const float strokeFt = in.fStroke / 12.0f;
    // Stroke in feet times revolutions per second: half the mean piston speed. A 3.48 in stroke at
    // 6000 rpm gives 0.29 * 100 = 29, so the piston averages 58 ft/s. The ring term grows with the
    // square of this value.
    const float sp = strokeFt * n;
    // Proportional to the volume swept per second. It scales the bore-stroke, valve and speed
    // terms, but not the ring term, which works from bore and piston speed.
    const float k = n * fSwept * 67.0f;
    const float r = rpm * 0.001f;
    const float boreMm = in.fBore * units::kMmPerInch, strokeMm = in.fStroke * units::kMmPerInch;
    s.fRingTerm = sp * 2.0f * (sp * 23999.998f) * in.fBore * 0.000016362463f * 0.0018181818f;
    s.fBoreStrokeTerm = in.fBore / in.fStroke * r * 0.05720207f * k;
    s.fValveTerm = std::pow(in.fIntakeValveDia * units::kMmPerInch, 1.75f) * (1.0f - r * 0.133f) *
                   1.2e7f / (boreMm * boreMm * strokeMm * 101325.01f) * k;
    s.fSpeedTerm = (2.0f * rpm * strokeFt * 0.002142857f + 1.0f) * 0.06802721f * k;
}

// Bore, stroke and swept volume arrive in SI units already; the other lengths and the port area
// are converted here from inches. The two flow tables are kept as pointers, so they may be filled
// after this call, but they must be ready before a point runs and stay alive as long as the setup
// is used.
void SetWaveEngine(CWavePointSetup& s, const WaveEngineInputs& in, float fBore, float fStroke,
                   float fSwept, const CPortFlowTable* pIntake, const CPortFlowTable* pExhaust) {
    s.nCycles = in.nCycles;
    s.nCylinders = in.nCylinders;
    s.cylinder.fBore = fBore;
    s.cylinder.fStroke = fStroke;
    s.cylinder.fRod = in.fRod * kMetresPerInch;
    s.cylinder.fPinOffset = in.fPinOffset * 0.025400002f;
    s.cylinder.fSweptVolume = fSwept;
    s.pIntakeTable = pIntake;
    s.pExhaustTable = pExhaust;
    s.fIntakeValveDia = in.fIntakeValveDia * kMetresPerInch;
    s.fExhaustValveDia = in.fExhaustValveDia * kMetresPerInch;
    s.nIntakeValves = in.nIntakeValves;
    s.nExhaustValves = in.nExhaustValves;
    s.nPrimaries = in.nPrimariesPerCylinder;
    s.fExhaustPortArea = in.fExhaustPortArea * 0.000645138f;
    s.fPowerCorrection = in.fPowerCorrection;
    s.layout = MakeWaveLayout(in);
}

CEngKst::CEngKst() { Reset(); }

CEngKst::~CEngKst() = default;

void CEngKst::Reset() {
    m_in = EngKstInputs{};
    m_pSource = nullptr;
    m_nPoints = 0;
    m_cycle.ResetNodeUpdates();
    m_nWorkerNodeUpdates = 0;
    m_results.Clear();
    m_compressor = CompressorState{};
    m_afMaxExhaustU.fill(0.0f);
    m_afMaxExhaustAngle.fill(0.0f);
    m_afMaxIntakeU.fill(0.0f);
    m_afMaxIntakeAngle.fill(0.0f);
}

// Validates first and copies second: on any message returned here the output is still untouched.
// The range checks follow the check for missing values, so an absent entry is reported before a
// wrong one. The rod test is written as a negated comparison so that a NaN fails it too; a 3.48 in
// stroke with a 0.06 in pin offset needs a rod above 1.80 in.
EngineMessage FillWaveInputs(const EngineInputs& b, WaveEngineInputs& in) {
    using M = EngineMessage;
    const M missing =
        b.FirstMissing({M::CyclesRequired, M::AccuracyRequired, M::RunnerLengthRequired,
                        M::RunnerBeginningAreaRequired, M::RunnerPortAreaRequired,
                        M::ExhaustStyleRequired, M::ExhaustPortAreaRequired});
    if (missing != M::None) return missing;
    if (b.nCycles < 1 || b.nCycles > 30) return M::CyclesRequired;
    if (b.nMeshLevel < 1 || b.nMeshLevel > 3) return M::AccuracyRequired;
    if (b.nExhaustStyle < 1 || b.nExhaustStyle > 3) return M::ExhaustStyleRequired;
    // The piston-position formula needs a rod longer than the throw.
    if (!(b.fRod > b.fStroke * 0.5f + std::fabs(b.fPinOffset))) return M::RodTooShort;
    in.nCycles = b.nCycles;
    in.nMeshLevel = b.nMeshLevel;
    in.nFirstRpm = b.nFirstRpm;
    in.nLastRpm = b.nLastRpm;
    in.nRpmStep = b.nRpmStep;
    in.nCylinders = b.nCylinders;
    in.fBore = b.fBore;
    in.fStroke = b.fStroke;
    in.fRod = b.fRod;
    in.fPinOffset = b.fPinOffset;
    in.fCompression = b.fCompression;
    in.fRunnerLength = b.fRunnerLength;
    in.fRunnerPortArea = b.fRunnerPortArea;
    in.fRunnerPlenumArea = b.fRunnerPlenumArea;
    in.fExhaustPortArea = b.fExhaustPortArea;
    // The input counts styles from 1 to 3, the wave model from 0 to 2.
    in.nExhaustType = b.nExhaustStyle - 1;
    in.nPrimariesPerCylinder = b.nPrimariesPerCylinder;
    in.fHeaderLength = b.fHeaderLength;
    in.fHeaderInlet = b.fHeaderInlet;
    in.fHeaderExit = b.fHeaderExit;
    in.fCollectorLength = b.fCollectorLength;
    in.fCollectorInlet = b.fCollectorInlet;
    in.fCollectorExit = b.fCollectorExit;
    in.fMegaphoneLength = b.fMegaphoneLength;
    in.fMegaphoneEnd = b.fMegaphoneEnd;
    in.fIntakeValveDia = b.fIntakeValveDia;
    in.fExhaustValveDia = b.fExhaustValveDia;
    in.nIntakeValves = b.nIntakeValves;
    in.nExhaustValves = b.nExhaustValves;
    in.cams[0] = b.cams[0];
    in.cams[1] = b.cams[1];
    // Zero is the signal for a single cam: BuildValveLifts then builds one set and SelectCamSet
    // never looks for the second.
    in.nChangeoverRpm = b.run.bDualCam ? b.run.nChangeoverRpm : 0;
    in.fPowerCorrection = b.run.fPowerCorrection;
    in.fInductionFlow = b.fInductionFlow;
    in.fRatingDepression = b.fRatingDepression;
    in.nFuelCode = b.fuel.nFuelCode;
    in.fAirFuelRatio = b.fuel.fAirFuelRatio > 0.0f ? b.fuel.fAirFuelRatio : 12.5f;
    // A fixed advance is copied into every slot, so the point code can index the array without
    // knowing which kind of timing was entered.
    for (int i = 0; i < kMaxRpmPoints; ++i) {
        const auto k = static_cast<std::size_t>(i);
        in.afAdvance[k] = b.fuel.bFixedAdvance ? b.fuel.fFixedAdvance : b.fuel.afAdvance[k];
    }
    in.intakeFlow = b.intakeFlow;
    in.exhaustFlow = b.exhaustFlow;
    return M::None;
}

std::uint16_t CEngKst::LoadFromDoc(const CEngineSource& src) {
    Reset();
    // Must follow Reset, which sets the source pointer to null. RunSweep reports its progress
    // through this pointer, so the source has to outlive the runs.
    m_pSource = &src;
    EngineInputs block;
    const EngineMessage read = ReadEngineInputs(src, block);
    if (read != EngineMessage::None) return MessageNumber(read);
    return LoadInputs(block);
}

// Can be called without LoadFromDoc, but does no Reset itself: stored results and the source
// pointer stay as they were. The induction rating is tested after m_in has been filled, so a
// message from that test leaves new wave inputs behind and the flow devices still at their former
// settings.
std::uint16_t CEngKst::LoadInputs(const EngineInputs& b) {
    EngKstInputs& in = m_in;
    if (const EngineMessage e = FillWaveInputs(b, in); e != EngineMessage::None)
        return MessageNumber(e);
    // The restriction coefficient comes from the induction's flow rating.
    if (b.FirstMissing({EngineMessage::InductionFlowRequired}) != EngineMessage::None ||
        !(b.fInductionFlow > 0.0f))
        return MessageNumber(EngineMessage::InductionFlowRequired);
    const EngineRunValues& run = b.run;
    in.bForcedInduction = run.bForcedInduction;
    // Flow devices. The model's own restriction coefficient stands for the
    // induction rating, so the air filter passes its inlet through.
    m_airfilter.SetSettings(CAirfilter::Settings{});
    // Starts from default settings and passes them on even for a naturally aspirated engine, so
    // that a blower from an earlier load does not stay configured.
    CSupercharger::Settings sc;
    if (in.bForcedInduction) {
        sc.nBlowerType = run.nBlowerKind;
        // Turbocharger types are counted from 1 and models from 0; the max keeps type 0 on model
        // 0. Other blower kinds have no model choice here.
        sc.nModel =
            run.nBlowerKind == CSupercharger::kTurbocharger ? std::max(b.nForcedType - 1, 0) : 0;
        sc.fDisplacementPerRev = b.fBlowerFlowPerRev * Gas::kCubicMetresPerCubicFoot;
        sc.fInternalRatio = b.fBlowerInternalRatio;
        sc.fBeltRatio = b.fBlowerBeltRatio;
        sc.fBoostLimit = b.fBoostLimit * Gas::kPaPerPsi;
        sc.fAmbientPressure = units::kPsiPerAtm * Gas::kPaPerPsi;
        sc.fTurbineDiameter = b.fTurbineDiameter * Gas::kMetresPerInch;
        sc.fTurbineAR = b.fTurbineAR * Gas::kMetresPerInch;
        sc.nTurbos = b.nTurbos;
    }
    m_supercharger.SetSettings(sc);
    CIntercooler::Settings ic;
    ic.bPresent = in.bForcedInduction && run.bIntercooler;
    // The input is a percentage: 70 becomes 0.70. The coolant below is taken at 539.67 R, about
    // 299.8 K, the same temperature SetInduction uses for the ambient air.
    ic.fEffectiveness = b.fIntercoolerEfficiency * 0.01f;
    ic.fPressureDrop = b.fIntercoolerPressureDrop * Gas::kPaPerPsi;
    ic.fCoolantTemperature = 539.67f * Gas::kKelvinPerRankine;
    m_intercooler.SetSettings(ic);
    return kStatusOk;
}

// RunRpmPoint multiplies heating value and fuel factor together, so the two must be changed as a
// pair: 20.9 million * 2.22 is 46.4 million for codes 10 to 18, against 43 million for the
// default. The offset shifts the spark advance before CombustionEfficiency evaluates it. Codes
// without a branch of their own take the default values.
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
    // The fit is evaluated between 1 and 36 only; a ninth-degree polynomial runs away quickly
    // outside its range. An advance of 30 with an offset of -3.1 is read at 27.4, while 40 without
    // an offset is held at 36.
    const float c = std::clamp(fAdvance + fTimingOffset + 0.5f, 1.0f, 36.0f);
    // Ninth-degree fit of the combustion-efficiency factor against timing.
    static constexpr float k[10] = {-0.62178f,   0.45085f,    -0.13411f,  0.021949f,   -0.0021365f,
                                    0.00012871f, -4.8437e-6f, 1.1085e-7f, -1.4111e-9f, 7.6625e-12f};
    float eta = 0.0f;
    // Horner's scheme from the highest power down, so k[i] belongs to the i-th power of c.
    for (int i = 9; i >= 0; --i) eta = eta * c + k[i];
    return eta;
}

// Degrees Celsius; the callers add 273.15. The sloped part meets the flat ends: 4500 rpm gives 450
// and 7000 gives 700, while code 10 lies about 38 degrees lower throughout. The last return
// divides integers, so 4555 rpm gives 455.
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

// Kelvin, falling with speed as an exponential that is steeper for longer strokes. At 3000 rpm the
// factor is 1 and the result 354.7 K for any stroke; at 6000 rpm with an 88.4 mm stroke the factor
// is 0.49 and the result 328.4 K. The limit at high speed is 303.15 K.
float CEngKst::IntakeReferenceTemperature(float fRpm, float fStrokeMm) {
    const float f = std::pow(2.71828f, -(fRpm - 3000.0f) * fStrokeMm * 2.6902887e-6f);
    return (f * 92.81f + 36.0f) * 0.5555556f + 283.15f;
}

float CEngKst::LifterAdvance(float d) {
    // Seat-to-seat minus 0.050-inch timing per event (crank deg) for a lifter
    // ramp rate d: a gentle ramp (1) leaves the seat 34 deg before it reaches
    // 0.050 in, the steepest (6) 15 deg.
    if (d >= 1.0f && d < 2.0f) return 34.0f - 7.0f * (d - 1.0f);
    if (d >= 2.0f && d < 3.0f) return 27.0f - 6.0f * (d - 2.0f);
    if (d >= 3.0f && d < 4.0f) return 21.0f - 3.0f * (d - 3.0f);
    if (d >= 4.0f && d < 5.0f) return 18.0f - 2.0f * (d - 4.0f);
    return 16.0f - (d - 5.0f);
}

void CEngKst::ValveEvents(const EngineCamValues& cam, float& fIvo, float& fIvc, float& fEvo,
                          float& fEvc) {
    // The valves open over the seat-to-seat events. A card given at 0.050 in
    // of lifter rise is widened by the gap its lifter ramp rate opens
    // between the two timings; the lifter type never widens a card (with no
    // lash a solid lifter follows the cam as a hydraulic one does).
    const float adv = cam.nTimingMethod == 2 ? LifterAdvance(cam.fLifterRampRate) : 0.0f;
    // Crank degrees with the overlap centre at 360. An intake opening 10 BTDC and closing 40 ABDC
    // at 0.050 in, with ramp rate 2.5 and no centre offset, gets 24 degrees on each side: it opens
    // at 360 - 34 = 326 and closes at 540 + 64 = 604. A positive centre offset moves both events
    // earlier.
    fIvo = 360.0f - (cam.fIntakeOpenBtdc + adv) - cam.fIntakeCenterOffset;
    fIvc = 540.0f + cam.fIntakeCloseAbdc + adv - cam.fIntakeCenterOffset;
    fEvo = 180.0f - (cam.fExhaustOpenBbdc + adv) - cam.fExhaustCenterOffset;
    fEvc = 360.0f + cam.fExhaustCloseAtdc + adv - cam.fExhaustCenterOffset;
}

std::uint16_t CEngKst::PrepareInputs() {
    EngKstInputs& in = m_in;
    if (in.nFirstRpm > in.nLastRpm) return kStatusBadRange;
    // Without a step the sweep runs just its two ends: 2000 to 6000 becomes two points 4000 apart.
    // Equal ends need a step of 1, because the division below would otherwise be by zero. The
    // filled-in step is written back to m_in.
    if (in.nRpmStep <= 0)
        in.nRpmStep = in.nFirstRpm == in.nLastRpm ? 1 : in.nLastRpm - in.nFirstRpm;
    // The division rounds down, so the last RPM is reached only if the step fits: 2000 to 6500 by
    // 1000 gives five points and ends at 6000.
    m_nPoints = std::min((in.nLastRpm - in.nFirstRpm) / in.nRpmStep + 1, kMaxRpmPoints);

    return BuildValveLifts(m_lifts, in.cams, in.nChangeoverRpm);
}

std::uint16_t CEngKst::Run() {
    // Emptied before the inputs are checked, so a run that is refused shows no points of the run
    // before it.
    m_results.BeginRun();
    m_compressor = CompressorState{};
    m_bSuperchargerRefused = false;
    m_cycle.ResetNodeUpdates();
    m_nWorkerNodeUpdates = 0;
    std::uint16_t status = PrepareInputs();
    if (status != kStatusOk) return status;

    // Derived constants (SI).
    const EngKstInputs& in = m_in;
    CWavePointSetup& s = m_setup;
    const float bore = in.fBore * units::kMmPerInch * 0.001f;
    const float stroke = in.fStroke * units::kMmPerInch * 0.001f;
    s.fBoreArea = 0.7853982f * bore * bore;
    m_fSwept = s.fBoreArea * stroke;
    s.fCrankRadius = stroke * 0.5f;
    // Compression is (swept + clearance) / clearance, solved for the clearance: a ratio of 10
    // leaves a ninth of the swept volume. The ratio must be above 1.
    s.fClearance = m_fSwept / (in.fCompression - 1.0f);
    m_fDisplacementCi =
        stroke * static_cast<float>(in.nCylinders) * s.fBoreArea * kCubicInchesPerM3;
    KST_ASSERT(in.nMeshLevel >= 1 && in.nMeshLevel <= 3);
    const MeshLevel& mesh = kMeshLevels[in.nMeshLevel - 1];
    s.fMeshMm = mesh.fSpacingMm;
    s.fK1 = mesh.fK1;
    s.fK2 = mesh.fK2;
    // Passes the addresses of the member tables while their contents may still be old; RunSweep
    // prepares them before its first point.
    SetWaveEngine(s, in, bore, stroke, m_fSwept, &m_intakeTable, &m_exhaustTable);

    // Has to come before the sweep, since every point's combustion efficiency uses the timing
    // offset set here.
    SetFuelConstants(in.nFuelCode, m_fHeatingValue, m_fTimingOffset, m_fFuelFactor);

    m_airfilter.Reset();
    m_intercooler.Reset();
    status = RunSweep(0);
    if (status != kStatusOk || !in.bForcedInduction) return status;
    // Second pass: the supercharger works at the first pass's volumetric
    // efficiencies and its results replace the first pass's.
    for (int i = 0; i < kMaxStoredPoints; ++i) {
        // Taken before the second sweep overwrites the rows. Percent becomes a fraction, 92 to
        // 0.92, and a negative value is held at zero. Slots beyond the sweep are copied as well,
        // but no point uses them.
        m_afFirstPassVolEff[static_cast<std::size_t>(i)] =
            std::max(GetResult(SimResult::VolEff, i) * 0.01f, 0.0f);
    }
    if (!m_supercharger.Reset() || !m_intercooler.Reset()) {
        // The compressor cannot be set up (usually its map): the warning names
        // it and the run ends with the first pass's results.
        ShowWarningMessage(211);
        m_bSuperchargerRefused = true;
        return kStatusOk;
    }
    return RunSweep(1);
}

// Expects m_nRpm and m_fExhaustRefC to be set for this point. The first pass treats every engine
// as naturally aspirated, blown ones included, with the charge temperature taken from the
// reference curve. The second pass replaces pressure and temperature with those leaving the
// intercooler and adds the drive power and the back pressure.
void CEngKst::SetInduction(int nPass, int nPoint) {
    // Ambient 539.67 R and 14.7 psia through the air filter.
    const float ambientP = units::kPsiPerAtm * Gas::kPaPerPsi;
    const float ambientT = 539.67f * Gas::kKelvinPerRankine;
    m_airfilter.SetInlet(ambientP, ambientT);
    m_airfilter.PassThrough();
    m_fIntakePsia = m_airfilter.GetOutletPressure() / Gas::kPaPerPsi;
    // Cleared ahead of the early return, so that values from a blown point cannot carry over into
    // a first-pass point.
    m_fDrivePower = 0.0f;
    m_fBackPressurePsi = 0.0f;
    m_fTin =
        IntakeReferenceTemperature(static_cast<float>(m_nRpm), m_in.fStroke * units::kMmPerInch);
    if (nPass == 0) return;

    CSupercharger::Input input;
    input.fEngineRpm = static_cast<float>(m_nRpm);
    input.fDisplacement = m_fSwept * static_cast<float>(m_in.nCylinders);
    input.fVolumetricEfficiency = m_afFirstPassVolEff[static_cast<std::size_t>(nPoint)];
    input.fExhaustTemperature = m_fExhaustRefC + 273.15f;
    input.fTurbineOutletPressure = ambientP;
    input.fAirFuelRatio = m_in.fAirFuelRatio;
    m_supercharger.SetInlet(m_airfilter.GetOutletPressure(), m_airfilter.GetOutletTemperature());
    // The order of the chain matters: the intercooler takes its inlet state and mass flow from the
    // supercharger, so its own Compute has to come after this one.
    m_supercharger.Compute(input, &m_intercooler);
    m_compressor.Include(m_supercharger.GetCompressorState());
    m_intercooler.SetInlet(m_supercharger.GetOutletPressure(),
                           m_supercharger.GetOutletTemperature());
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
    // Without a rated depression, 1.5 is assumed (1.5 * 5624.6 = 8436.9) and the rating is divided
    // by the cylinder count to the power 0.55: 600 cfm on eight cylinders counts as about 191.
    if (in.fRatingDepression > 0.0f) {
        root = std::sqrt(in.fRatingDepression * 5624.6f);
        flow = in.fInductionFlow * 0.0005664f;
    } else {
        root = std::sqrt(8436.9f);
        flow = in.fInductionFlow / std::pow(static_cast<float>(in.nCylinders), 0.55f) * 0.0005664f;
    }
    // Despite its name a larger value means less restriction: RunRpmPoint divides the engine's air
    // demand by it.
    m_fRestriction = flow / (root * 1.2f);
    m_intakeTable.Prepare(in.intakeFlow, true);
    m_exhaustTable.Prepare(in.exhaustFlow, false);

    m_results.BeginRun();
    if (m_pWorkers && m_nPoints > 1) return RunPointsOnWorkers(nPass);
    for (int i = 0; i < m_nPoints; ++i) {
        if (i >= kMaxStoredPoints) break;  // the result block holds 68 points
        if (m_pSource != nullptr) m_pSource->ReportProgress(i * 100 / m_nPoints);
        SetRpmPointConstants(i);
        // The first status other than kStatusOk ends the sweep; the points stored before it remain
        // readable.
        const std::uint16_t status = RunRpmPoint(nPass, i);
        if (status != kStatusOk) return status;
    }
    return kStatusOk;
}

void CEngKst::SetRpmPointConstants(int nPoint) {
    m_nRpm = m_in.nFirstRpm + nPoint * m_in.nRpmStep;
    // The advance array is indexed by point, not by RPM, so a different first RPM or step pairs
    // the same entries with other speeds.
    m_fEta =
        CombustionEfficiency(m_in.afAdvance[static_cast<std::size_t>(nPoint)], m_fTimingOffset);
    m_fExhaustRefC = ExhaustReferenceTemperature(m_in.nFuelCode, m_nRpm);
}

// Relies on SetRpmPointConstants having run for the same point. It fills the speed-dependent part
// of m_setup; the geometry in it comes from Run and stays the same over the sweep.
std::uint16_t CEngKst::RunRpmPoint(int nPass, int nPoint) {
    const EngKstInputs& in = m_in;
    CWavePointSetup& s = m_setup;
    const float rpm = static_cast<float>(m_nRpm);
    const float n = rpm / 60.0f;

    // 1. Cam set and its events.
    SelectCamSet(s, m_lifts, in.nChangeoverRpm, m_nRpm);

    // 3.-4. Induction state and reference temperatures.
    SetInduction(nPass, nPoint);
    s.fTex = m_fExhaustRefC + 273.15f;
    s.fTin = m_fTin;

    // 5. Fixed losses (hp per cylinder), intake pressure after the restriction.
    SetFixedLossTerms(s, in, rpm, m_fSwept);
    // Air demand over the restriction's opening. The loss derived from it goes with the square, so
    // twice the RPM costs four times as much.
    const float q =
        static_cast<float>(in.nCylinders) * n * m_fSwept * 0.75f / (m_fRestriction * 1.2f);
    s.fIntakePressure = m_fIntakePsia * 6894.7573f;
    s.fRestrictionLoss = 0.6f * q * q;
    s.fDrivePower = m_fDrivePower;
    s.fBackPressurePsi = m_fBackPressurePsi;
    // A turbine in the exhaust holds its inlet above the atmosphere.
    s.fOutletPressure = units::kPaPerAtm + m_fBackPressurePsi * Gas::kPaPerPsi;
    s.fHeatRelease = m_fEta * m_fHeatingValue * m_fFuelFactor * 0.046753246f;

    // 6.-8. The cycles, then the point's row.
    CWaveTraces traces;
    // The cycles write their samples straight into the result block, without a copy. Asking for
    // the rows also marks the point as touched, even if it then fails.
    for (int t = 0; t < kTraceCount; ++t)
        traces.apTrace[static_cast<std::size_t>(t)] = m_results.TraceRow(t, nPoint);
    CWavePointSums sums;
    const std::uint16_t status = m_cycle.RunPoint(s, sums, &traces);
    const auto p = static_cast<std::size_t>(nPoint);
    m_results.SetSampleCount(nPoint, traces.nSamples);
    m_afMaxExhaustU[p] = traces.fMaxExhaustU;
    m_afMaxExhaustAngle[p] = traces.fMaxExhaustAngle;
    m_afMaxIntakeU[p] = traces.fMaxIntakeU;
    m_afMaxIntakeAngle[p] = traces.fMaxIntakeAngle;
    // Without progress no row is stored, though the sample count and velocity peaks above are
    // already set. With any other status the row is stored first and the status returned
    // afterwards, which still ends the sweep if it is not kStatusOk.
    if (status == kStatusNoProgress) return status;
    StoreRpmResults(nPoint, sums);
    return status;
}

// Turns sums over the cycles into averages and derives the row's other figures from them. The
// airflow is the exception: it uses the last volumetric efficiency as it stands. The RPM must not
// be zero, since the torque divides by it.
void FillWaveResultRow(float* pRow, const CWavePointSums& sums, float fRpm, float fIntakePsia,
                       const WaveRowGeometry& geometry) {
    // Zero cycles give a factor of zero, so the averaged figures come out as zero instead of
    // dividing by zero.
    const float c = sums.nCycles > 0 ? 1.0f / static_cast<float>(sums.nCycles) : 0.0f;
    const float power = sums.fPower * c;
    const float bmep = sums.fBmep * c;
    const float imep = sums.fImep * c;
    const float friction = sums.fFriction * c;
    // Friction is reported in two shares: 60 percent joins the other losses and 40 percent stands
    // alone. An average friction of 10 with other losses of 3 gives 9 here and 4 below.
    const float lossMep = 0.6f * friction + sums.fOther * c;
    const float frictionA = 0.4f * friction;
    const float boreM = geometry.fBoreM;
    const float disp = geometry.fDisplacementCi;
    // Uses the enum value as the index, exactly as CWaveResults::Get does, so the row passed in
    // must have room for kResultCount floats.
    const auto set = [pRow](SimResult what, float v) { pRow[static_cast<int>(what)] = v; };
    set(SimResult::Rpm, fRpm);
    set(SimResult::BrakePower, power);
    set(SimResult::Torque, power * units::kHpTorqueRpm / fRpm);
    set(SimResult::BrakePower85, power * 0.85f);
    set(SimResult::Torque85, power * units::kHpTorqueRpm / fRpm * 0.85f);
    set(SimResult::VolEff, sums.fVolEff * c);
    set(SimResult::Bmep, bmep);
    set(SimResult::FrictionMep, frictionA);
    set(SimResult::Imep, imep);
    set(SimResult::LossMep, lossMep);
    set(SimResult::MechEff, (bmep == 0.0f || imep == 0.0f) ? 0.0f : bmep / imep * 100.0f);
    set(SimResult::MinIntakePressure, sums.fMinIntake * c * units::kPsiPerAtm);
    set(SimResult::MinIntakeAngle, sums.fMinIntakeAngle * c);
    set(SimResult::Boost, fIntakePsia - units::kPsiPerAtm);
    set(SimResult::Airflow, fRpm * sums.fVolEffLast * disp * 2.8935185e-6f);
    set(SimResult::ImepForce, boreM * boreM * imep * 1217.3696f);
    set(SimResult::PistonSpeed, fRpm * geometry.fStrokeM * 39.37008f / 6.0f);
    set(SimResult::IndicatedPower, fRpm * imep * disp * 1.2626263e-6f);
    set(SimResult::LossPower, fRpm * lossMep * disp * 1.2626263e-6f);
    set(SimResult::FrictionPower, fRpm * frictionA * disp * 1.2626263e-6f);
}

void CEngKst::StoreRpmResults(int nPoint, const CWavePointSums& sums) {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    FillWaveResultRow(m_results.Row(nPoint), sums, static_cast<float>(m_nRpm), m_fIntakePsia,
                      {m_fDisplacementCi, m_setup.cylinder.fBore, m_setup.cylinder.fStroke});
    m_results.SetEnergy(nPoint, sums);
    // Comes last, so that the point counts as stored only once its row and energy terms are
    // complete.
    m_results.Store(nPoint);
}

// The peaks live outside the result block: Reset clears them but starting a run does not, so a
// point the latest run did not reach still shows an older value. The angle is optional; pass null
// to leave it out.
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

}  // namespace kst
