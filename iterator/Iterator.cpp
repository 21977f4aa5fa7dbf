/*
 * Works through the combinations of the active parameters: each is written into the one working
 * engine, checked and, if valid, simulated and scored, and the highest scores stay in the result
 * slots. A plan starts with AttachBaseline, since the range setters read the baseline; Validate
 * checks the plan and Prepare starts a fresh series. From there NextTest does a whole test on the
 * working engine, or TakeTest hands out a copy to run and RecordTest takes it back, with
 * FinishTaking closing the series. Both ways share the odometer, counters and slots.
 */
#include "iterator/Iterator.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "app/KestDoc.h"
#include "base/Assert.h"
#include "base/ErrCode.h"
#include "base/MessageSink.h"
#include "base/Units.h"
#include "cam/Cam.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {

// One runner serves all iterators. It is empty until SetRunner installs one, and RunTestEngine
// then falls back on the engine's own simulation.
CIterator::Runner& InstalledRunner() {
    static CIterator::Runner runner;
    return runner;
}

// The engine records of `from` into `to`, without the results: `to` keeps
// its own result buffers for its run to fill. A run's crank-angle traces
// are some 2 MB, copied only when a result enters the best ten.
void CopyWithoutResults(CKestDoc& to, CKestDoc& from) {
    // Both result sets are moved aside and moved back afterwards. `from` is therefore not const
    // and is briefly without results, so nothing else may read it meanwhile.
    CSimResults fromResults = std::move(from.results);
    CSimResults toResults = std::move(to.results);
    to.CopyEngine(from);  // copies the emptied results, which costs nothing
    from.results = std::move(fromResults);
    to.results = std::move(toResults);
}

// Collects the messages of the calling thread (answered OK).
class CCollectSink final : public MessageSink {
public:
    // The previous sink is put back by the destructor, so these objects must end in the reverse
    // order of their creation.
    explicit CCollectSink(std::vector<MessageBoxRequest>& target)
        : m_target(target), m_pPrevious(SetThreadMessageSink(this)) {}
    ~CCollectSink() override { SetThreadMessageSink(m_pPrevious); }
    CCollectSink(const CCollectSink&) = delete;
    CCollectSink& operator=(const CCollectSink&) = delete;
    int Show(const MessageBoxRequest& request) override {
        m_target.push_back(request);
        return IDOK;
    }

private:
    std::vector<MessageBoxRequest>& m_target;
    MessageSink* m_pPrevious;
};

// During one series a message is shown the first time it comes up; the
// same message for the next thousand combinations is answered OK unseen.
class COncePerSeriesSink final : public MessageSink {
public:
    // The sink in force is read before this one is installed; otherwise Show would forward to
    // itself.
    explicit COncePerSeriesSink(std::set<int>& shown)
        : m_shown(shown), m_pPrevious(&CurrentMessageSink()) {
        SetMessageSink(this);
    }
    ~COncePerSeriesSink() override { SetMessageSink(m_pPrevious); }
    COncePerSeriesSink(const COncePerSeriesSink&) = delete;
    COncePerSeriesSink& operator=(const COncePerSeriesSink&) = delete;

    int Show(const MessageBoxRequest& request) override {
        // The key joins icon and number, so number 63 under an icon of value 2 becomes 2063 and
        // the same number under another icon is still shown once. Messages numbered 0 bypass the
        // filter.
        const int key = static_cast<int>(request.icon) * 1000 + request.number;
        if (request.number != 0 && !m_shown.insert(key).second) return IDOK;
        return m_pPrevious->Show(request);
    }

private:
    std::set<int>& m_shown;
    MessageSink* m_pPrevious;
};

// The units are switched before the value is set, because fValue is given in the units that
// bForeign selects. A value outside the limits is pulled to the nearest one instead of being
// refused.
CFloatPtSpec MadeRecord(const char* pszLabel, int nUnits, float fMin, float fMax, int nForeign,
                        float fFactor, float fValue, bool bForeign) {
    CFloatPtSpec spec(pszLabel, nUnits, fMin, fMax, nForeign, fFactor);
    spec.ConvertUnits(!bForeign);
    spec.SetValue(std::clamp(fValue, spec.GetMin(), spec.GetMax()));
    return spec;
}

// The four nominal events (set A) of a cam in the order IVO, IVC, EVO, EVC.
std::array<const CFloatPtSpec*, 4> EventsOf(const CCam& cam) {
    // The order must match the parameter types, since ApplyValue finds an event by its type minus
    // kLowIvo or kHighIvo. The pointers are good only as long as the cam exists.
    return {&cam.ivoA, &cam.ivcA, &cam.evoA, &cam.evcA};
}
std::array<CFloatPtSpec*, 4> EventsOf(CCam& cam) {
    return {&cam.ivoA, &cam.ivcA, &cam.evoA, &cam.evcA};
}

// The individual-runner manifolds (ids 28 to 32) feed one cylinder each.
bool IsIndividualRunner(int nId) { return nId >= 28 && nId <= 32; }

}  // namespace

// An installed runner takes precedence even when the caller passes models.
bool CIterator::RunTestEngine(CKestDoc& engine, CSimModels* pModels) {
    const Runner& runner = InstalledRunner();
    if (runner) return runner(engine);
    return pModels != nullptr ? engine.RunSimulationWith(*pModels, false, false)
                              : engine.RunSimulation(false, false);
}

// Returns the runner that was in force, so the caller can install it again later.
CIterator::Runner CIterator::SetRunner(Runner runner) {
    Runner previous = std::move(InstalledRunner());
    InstalledRunner() = std::move(runner);
    return previous;
}

// The working engine has to exist before Reset, which clears it.
CIterator::CIterator() : m_pWorking(std::make_unique<CKestDoc>()) { Reset(); }

CIterator::~CIterator() = default;

// --- configuration ----------------------------------------------------------------

CIterationParam& CIterator::Param(int nSlot) {
    KST_ASSERT(nSlot >= 0 && nSlot < kParams);
    return m_params[static_cast<std::size_t>(nSlot)];
}

const CIterationParam& CIterator::Param(int nSlot) const {
    KST_ASSERT(nSlot >= 0 && nSlot < kParams);
    return m_params[static_cast<std::size_t>(nSlot)];
}

// The baseline is borrowed, so the document must outlive its use here.
const CKestDoc& CIterator::Base() const {
    KST_ASSERT(m_pBaseline != nullptr);
    return *m_pBaseline;
}

int CIterator::WorkingUnits() const { return m_pWorking->IsForeignUnits(); }

bool CIterator::IsDualCam() const { return m_pWorking->camshaft.variableValveTiming; }

// Low-speed events fill slots 1 to 4, high-speed events 7 to 10 and the activation speed slot 11.
// The records clamp what is passed: an event step of 0.5 becomes 1, and the activation step is 500
// whatever is given. For a baseline without variable timing slots 7 to 11 are left as they were,
// and BuildActiveList passes over them.
void CIterator::SetCamRanges(float fEventTolerance, float fEventStep, float fActivationTolerance,
                             float fActivationStep) {
    KST_ASSERT(fEventTolerance >= 0.0f && fEventStep > 0.0f && fActivationTolerance >= 0.0f &&
               fActivationStep > 0.0f);
    const CKestDoc& base = Base();
    const CFloatPtSpec tolerance = MadeRecord("Valve Event Tolerance", kUnitDegree, 0, 32,
                                              kUnitDegree, 1, fEventTolerance, false);
    const CFloatPtSpec step =
        MadeRecord("Valve Event Step", kUnitDegree, 1, 30, kUnitDegree, 1, fEventStep, false);
    const CFloatPtSpec rpmTolerance = MadeRecord("Activation Rpm Tolerance", kUnitRpm, 0, 5500,
                                                 kUnitRpm, 1, fActivationTolerance, false);
    const CFloatPtSpec rpmStep =
        MadeRecord("Activation Rpm Step", kUnitRpm, 500, 500, kUnitRpm, 1, fActivationStep, false);
    const auto low = EventsOf(base.camshaft.lowSpeedCam);
    for (int i = 0; i < 4; ++i)
        Param(1 + i).SetRange(ParamType::kLowIvo + i, *low[i], tolerance, step);
    if (base.camshaft.variableValveTiming) {
        const auto high = EventsOf(base.camshaft.highSpeedCam);
        for (int i = 0; i < 4; ++i)
            Param(7 + i).SetRange(ParamType::kHighIvo + i, *high[i], tolerance, step);
        Param(11).SetRange(ParamType::kActivationRpm, base.camshaft.activationRpm, rpmTolerance,
                           rpmStep);
    }
}

// Tolerance and step are read in the baseline's own units. A derived dimension is passed over,
// because its range must keep the zero tolerance set by SetConstantDisplacement.
void CIterator::SetBoreStrokeRanges(float fTolerance, float fStep) {
    KST_ASSERT(fTolerance >= 0.0f && fStep > 0.0f);
    const CKestDoc& base = Base();
    const bool bForeign = base.IsForeignUnits() != 0;
    const float kMm = units::kMmPerInch;
    const CFloatPtSpec boreTol =
        MadeRecord("Bore Tolerance", kUnitInch, 0, 2, kUnitMillimeter, kMm, fTolerance, bForeign);
    const CFloatPtSpec strokeTol =
        MadeRecord("Stroke Tolerance", kUnitInch, 0, 2, kUnitMillimeter, kMm, fTolerance, bForeign);
    const CFloatPtSpec step = MadeRecord("Bore Stroke Step", kUnitInch, 0.0001f, 0.5f,
                                         kUnitMillimeter, kMm, fStep, bForeign);
    if (!m_bBoreDerived) Param(5).SetRange(ParamType::kBore, base.bore, boreTol, step);
    if (!m_bStrokeDerived) Param(6).SetRange(ParamType::kStroke, base.stroke, strokeTol, step);
}

// The list starts empty: the baseline's manifold id is returned to the caller but not added.
int CIterator::SetManifoldList(int nCapacity) {
    KST_ASSERT(nCapacity > 0);
    const CKestDoc& base = Base();
    Param(0).SetList(ParamType::kManifold, nCapacity);
    return base.manifoldType.GetValue();
}

// Set the ranges first and then enable or disable, as setting a range enables its parameter again.
void CIterator::EnableLowCamParams(bool bOn) {
    for (int slot = 1; slot <= 4; ++slot) Param(slot).SetEnabled(bOn);
}

void CIterator::EnableHighCamParams(bool bOn) {
    for (int slot = 7; slot <= 11; ++slot) Param(slot).SetEnabled(bOn);
}

void CIterator::EnableBoreStrokeParams(bool bOn) {
    Param(5).SetEnabled(bOn);
    Param(6).SetEnabled(bOn);
}

void CIterator::EnableManifoldParam(bool bOn) { Param(0).SetEnabled(bOn); }

// The high-speed slots follow the switch only if the working engine has variable timing; otherwise
// they are turned off.
void CIterator::EnableCamParams(bool bOn) {
    EnableLowCamParams(bOn);
    EnableHighCamParams(bOn && IsDualCam());
}

// Exactly one dimension is derived. It gets a range of zero tolerance, which counts as no values,
// so it stays off the active list and ApplyValue computes it from the other dimension instead.
void CIterator::SetConstantDisplacement(bool bDeriveBore, bool bDeriveStroke) {
    KST_ASSERT(bDeriveBore != bDeriveStroke);
    const CKestDoc& base = Base();
    m_bConstantDisplacement = true;
    m_bBoreDerived = bDeriveBore;
    m_bStrokeDerived = bDeriveStroke;
    const int nSlot = bDeriveBore ? 5 : 6;
    const CFloatPtSpec& centre = bDeriveBore ? base.bore : base.stroke;
    CIterationParam& derived = Param(nSlot);
    if (derived.Type() == ParamType::kNone) {
        // Not set up yet: a range of the record with a zero tolerance.
        const bool bForeign = base.IsForeignUnits() != 0;
        const CFloatPtSpec zero = MadeRecord("Bore Tolerance", kUnitInch, 0, 2, kUnitMillimeter,
                                             units::kMmPerInch, 0, bForeign);
        const CFloatPtSpec step = MadeRecord("Bore Stroke Step", kUnitInch, 0.0001f, 0.5f,
                                             kUnitMillimeter, units::kMmPerInch, 0.01f, bForeign);
        derived.SetRange(bDeriveBore ? ParamType::kBore : ParamType::kStroke, centre, zero, step);
    } else {
        derived.SetCentreAndTolerance(centre.GetValue(), 0.0f);
    }
}

void CIterator::ClearConstantDisplacement() {
    m_bConstantDisplacement = false;
    m_bBoreDerived = false;
    m_bStrokeDerived = false;
}

// Codes 0 and 1 score torque, 2 and 3 brake power; the even ones take the peak, the odd ones the
// area under the curve.
void CIterator::SetCriterion(int nCode) {
    KST_ASSERT(nCode >= 0 && nCode <= 3);
    m_nCriterion = nCode;
}

void CIterator::SetRpmRange(float fFrom, float fTo) {
    KST_ASSERT(fFrom >= kMinRpm && fFrom < fTo && fTo <= kMaxRpm);
    m_fRpmFrom = fFrom;
    m_fRpmTo = fTo;
}

// --- life cycle ------------------------------------------------------------------------

void CIterator::ResetScores() {
    m_nKept = 0;
    // KeepResult increments this before using it, so -1 makes slot 0 the first one filled.
    m_nLastFilled = -1;
    m_fWorstScore = 0.0f;
    m_nWorstSlot = -1;
    m_fBestScore = 0.0f;
    m_nBestSlot = -1;
    m_fCurrentScore = 0.0f;
}

void CIterator::ResetSlots() {
    // Engines stay allocated: a phase-two baseline may point at one.
    for (Slot& slot : m_slots) {
        if (slot.engine) slot.engine->ResetEngine();
        slot.selected = false;
        slot.testNumber = 0;
        slot.score = 0.0f;
    }
}

// Forgets the plan and the baseline as well as the series, whereas Prepare keeps both. The default
// criterion, 2, is peak brake power.
void CIterator::Reset() {
    m_bDone = false;
    m_nTotalTests = 0;
    m_nCompleted = 0;
    m_pBaseline = nullptr;
    m_pWorking->ResetEngine();
    for (CIterationParam& param : m_params) param.Clear();
    m_nActive = 0;
    m_bStarted = false;
    ResetSlots();
    ResetScores();
    m_nCriterion = 2;
    m_fRpmFrom = kMinRpm;
    m_fRpmTo = kMaxRpm;
    m_bConstantDisplacement = m_bBoreDerived = m_bStrokeDerived = false;
    m_bIrFlowIncrease = false;
    m_bHasResults = false;
    m_fBaselineScore = 0.0f;
    m_nInvalid = 0;
    m_shown.clear();
    m_nTaken = 0;
    m_bTakenAll = false;
    m_pTested = nullptr;
}

// Keeps a pointer to the document as the baseline and a copy of it as the working engine. When the
// document is refused, the earlier baseline and working engine stay as they were.
bool CIterator::AttachBaseline(const CKestDoc& doc) {
    std::uint16_t nCode = 0;
    if (!doc.ValidateEngine(nCode)) {
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        return false;
    }
    m_pBaseline = &doc;
    if (m_pWorking.get() != &doc) m_pWorking->CopyEngine(doc);
    m_pWorking->bAutoRun = false;
    KST_ASSERT(m_pWorking->ValidateEngine(nCode));
    return true;
}

// Moves the ranges to the baseline's present values and keeps their tolerances and steps.
// Parameters that are not set up are passed over. Each range must be in the same units as its
// record, because only the number is carried across.
void CIterator::SyncCentres() {
    const CKestDoc& base = Base();
    auto sync = [](CIterationParam& param, const CFloatPtSpec& record) {
        if (param.Type() == ParamType::kNone || !param.Tolerance().HasValue() || !record.IsValid())
            return;
        KST_ASSERT(param.Low().GetUnits() == record.GetUnits());
        param.SetCentre(record.GetValue());
    };
    const auto low = EventsOf(base.camshaft.lowSpeedCam);
    for (int i = 0; i < 4; ++i) sync(Param(1 + i), *low[i]);
    const auto high = EventsOf(base.camshaft.highSpeedCam);
    for (int i = 0; i < 4; ++i) sync(Param(7 + i), *high[i]);
    sync(Param(5), base.bore);
    sync(Param(6), base.stroke);
}

// Takes in only enabled parameters with at least two values. Slot order decides the sweep: the
// last entry changes fastest.
void CIterator::BuildActiveList() {
    m_nActive = 0;
    const bool bDual = IsDualCam();
    for (int slot = 0; slot < kParams; ++slot) {
        CIterationParam& param = Param(slot);
        // The high-speed cam takes part only while the engine has one.
        if (slot >= 7 && !bDual) continue;
        if (param.Type() == ParamType::kNone || !param.IsEnabled()) continue;
        if (param.CountValues() > 1) m_active[static_cast<std::size_t>(m_nActive++)] = slot;
    }
}

// Multiplies the value counts: 5, 4 and 3 values make 60 tests. Stopping at kMaxTests inside the
// loop keeps the product from overflowing, so a total equal to kMaxTests means that many or more.
void CIterator::CountTests() {
    if (m_nActive == 0) {
        m_nTotalTests = 0;
        return;
    }
    std::int64_t nTotal = 1;
    for (int i = 0; i < m_nActive; ++i) {
        nTotal *= Param(m_active[static_cast<std::size_t>(i)]).CountValues();
        if (nTotal >= kMaxTests) {
            nTotal = kMaxTests;
            break;
        }
    }
    m_nTotalTests = nTotal;
}

void CIterator::RestartActive() {
    m_bStarted = false;
    for (int i = 0; i < m_nActive; ++i) Param(m_active[static_cast<std::size_t>(i)]).Restart();
}

void CIterator::Prepare() {
    m_bDone = false;
    m_nTotalTests = 0;
    m_nCompleted = 0;
    ResetSlots();
    ResetScores();
    m_nInvalid = 0;
    m_shown.clear();
    m_nTaken = 0;
    m_bTakenAll = false;
    m_pTested = nullptr;
    // The list must come first, since counting and restarting both work through it.
    BuildActiveList();
    CountTests();
    RestartActive();
    // The baseline is scored once, here, so the criterion and the rpm range must be set before
    // this call.
    m_fBaselineScore = m_pBaseline ? Score(*m_pBaseline) : 0.0f;
}

// Returns 0 for a plan that can run, or else the number of the first message that applies. The
// active list and the total are rebuilt on the way.
std::uint16_t CIterator::Validate() {
    if (m_pBaseline == nullptr) return 62;
    std::uint16_t nCode = 0;
    if (!m_pWorking->ValidateEngine(nCode)) return nCode;
    BuildActiveList();
    CountTests();
    // Each active parameter has at least two values, so this total means that nothing varies.
    if (m_nTotalTests <= 1 || m_nActive == 0) return 63;
    if (m_nTotalTests >= kMaxTests) return 86;
    if (m_bConstantDisplacement) {
        auto hasTolerance = [](const CIterationParam& param) {
            return param.Type() != ParamType::kNone && param.Tolerance().IsValid() &&
                   param.Tolerance().GetValue() > 0.0f;
        };
        // The derived dimension has zero tolerance, so it is the other one that must have a range.
        if (!hasTolerance(Param(5)) && !hasTolerance(Param(6))) return 109;
    }
    const CIterationParam& manifold = Param(0);
    // A manifold list of one item or none would otherwise just drop out of the active list without
    // a word.
    if (manifold.Type() == ParamType::kManifold && manifold.IsEnabled() &&
        manifold.ValueCount() <= 1)
        return 110;
    return 0;
}

// Copies the other iterator with engines of its own. A baseline that points into a result slot has
// to be moved to the matching slot on this side; one that lies elsewhere stays shared.
void CIterator::Assign(const CIterator& other, const CIterator* otherPeer, const CIterator* peer) {
    if (&other == this) return;
    m_bDone = other.m_bDone;
    m_nTotalTests = other.m_nTotalTests;
    m_nCompleted = other.m_nCompleted;
    m_pBaseline = other.m_pBaseline;
    // If the baseline is slot 3 of otherPeer, it becomes slot 3 of peer. The peer should have been
    // copied first, since its slot engine is taken as it stands, null included.
    if (otherPeer != nullptr && peer != nullptr) {
        for (int i = 0; i < kMaxResults; ++i) {
            const Slot& from = otherPeer->m_slots[static_cast<std::size_t>(i)];
            if (from.engine && from.engine.get() == other.m_pBaseline)
                m_pBaseline = peer->m_slots[static_cast<std::size_t>(i)].engine.get();
        }
    }
    // A baseline in the source's own slots would dangle as well.
    for (int i = 0; i < kMaxResults; ++i) {
        const Slot& from = other.m_slots[static_cast<std::size_t>(i)];
        if (from.engine && from.engine.get() == other.m_pBaseline &&
            m_pBaseline == other.m_pBaseline) {
            // The engine is created now only to have its address; the loop over the slots below
            // fills it.
            if (!m_slots[static_cast<std::size_t>(i)].engine)
                m_slots[static_cast<std::size_t>(i)].engine = std::make_unique<CKestDoc>();
            m_pBaseline = m_slots[static_cast<std::size_t>(i)].engine.get();
        }
    }
    m_pWorking->CopyEngine(*other.m_pWorking);
    m_pWorking->bAutoRun = false;
    m_params = other.m_params;
    // This has to follow the copy of the working engine, whose cam setup decides which slots
    // count. Counting the values again leaves each parameter's position alone, so a stopped sweep
    // can go on in the copy.
    BuildActiveList();
    m_bStarted = other.m_bStarted;
    for (int i = 0; i < kMaxResults; ++i) {
        const Slot& from = other.m_slots[static_cast<std::size_t>(i)];
        Slot& to = m_slots[static_cast<std::size_t>(i)];
        if (from.engine) {
            if (!to.engine) to.engine = std::make_unique<CKestDoc>();
            to.engine->CopyEngine(*from.engine);
        } else if (to.engine) {
            // The engine is emptied but not freed, because a baseline pointer may still refer to
            // it.
            to.engine->ResetEngine();
        }
        to.selected = from.selected;
        to.testNumber = from.testNumber;
        to.score = from.score;
    }
    m_nKept = other.m_nKept;
    m_nLastFilled = other.m_nLastFilled;
    m_nCriterion = other.m_nCriterion;
    m_fRpmFrom = other.m_fRpmFrom;
    m_fRpmTo = other.m_fRpmTo;
    m_fWorstScore = other.m_fWorstScore;
    m_nWorstSlot = other.m_nWorstSlot;
    m_fBestScore = other.m_fBestScore;
    m_nBestSlot = other.m_nBestSlot;
    m_fCurrentScore = other.m_fCurrentScore;
    m_fBaselineScore = other.m_fBaselineScore;
    m_bConstantDisplacement = other.m_bConstantDisplacement;
    m_bBoreDerived = other.m_bBoreDerived;
    m_bStrokeDerived = other.m_bStrokeDerived;
    m_bIrFlowIncrease = other.m_bIrFlowIncrease;
    m_bHasResults = other.m_bHasResults;
    m_nInvalid = other.m_nInvalid;
    m_shown = other.m_shown;
    m_nTaken = other.m_nTaken;
    m_bTakenAll = other.m_bTakenAll;
    m_pTested = nullptr;  // the other's engines are its own
    // With its results in the working engine, Tested() shows the same curves here as in the
    // source.
    if (other.m_pTested != nullptr) m_pWorking->results = other.m_pTested->results;
}

bool CIterator::HasPlan() const {
    return std::any_of(m_params.begin(), m_params.end(), [](const CIterationParam& param) {
        return param.Type() != ParamType::kNone;
    });
}

// Compares the cams copied into the plan with those the document has now. A timing method without
// a valid value counts as 0, and the high-speed cams matter only with variable timing.
bool CIterator::PlanDiffersInCams(const CKestDoc& doc) const {
    if (!HasPlan()) return false;
    const CCamshaft& planned = m_pWorking->camshaft;
    const CCamshaft& now = doc.camshaft;
    if (planned.variableValveTiming != now.variableValveTiming) return true;
    auto method = [](const CCam& cam) {
        return cam.timingMethodA.IsValid() ? cam.timingMethodA.GetValue() : 0;
    };
    if (method(planned.lowSpeedCam) != method(now.lowSpeedCam)) return true;
    return now.variableValveTiming && method(planned.highSpeedCam) != method(now.highSpeedCam);
}

// --- the run ----------------------------------------------------------------------------------

float CIterator::Score(const CKestDoc& engine) const {
    const CSimResults& results = engine.GetSimResults();
    const int n = results.Count();
    const float* rpm = results.Curve(SimResult::Rpm);
    const bool bTorque = m_nCriterion == 0 || m_nCriterion == 1;
    const float* y = results.Curve(bTorque ? SimResult::Torque : SimResult::BrakePower);
    // Both bounds are included, and the peak starts at 0, so a run with no point in range scores
    // 0.
    if (m_nCriterion == 0 || m_nCriterion == 2) {
        float fPeak = 0.0f;
        for (int i = 0; i < n; ++i)
            if (rpm[i] >= m_fRpmFrom && rpm[i] <= m_fRpmTo && y[i] > fPeak) fPeak = y[i];
        return fPeak;
    }
    // Trapezoids between valid points from the first point at or above the
    // lower bound; the sum stops at the first point at or above the upper one.
    int i = 0;
    while (i < n && rpm[i] < m_fRpmFrom) ++i;
    double fArea = 0.0;
    // Each interval adds a triangle for the change and a rectangle for the height at its start.
    // Torque of 300 at 2000 rpm and 320 at 2500 adds 5000 + 150000, which is 155 after scaling. An
    // interval that starts below the upper bound counts whole, even if it ends above it.
    for (; i + 1 < n && rpm[i] < m_fRpmTo; ++i) {
        const double w = double(rpm[i + 1]) - double(rpm[i]);
        fArea += (double(y[i + 1]) - double(y[i])) * w * 0.5;
        if (y[i] > 0.0f) fArea += double(y[i]) * w;
    }
    return static_cast<float>(fArea * 0.001);
}

const CIterationParam& CIterator::ActiveParam(int n) const {
    KST_ASSERT(n >= 0 && n < m_nActive);
    return Param(m_active[static_cast<std::size_t>(n)]);
}

// The series is done only when a step past the last combination fails, so the flag comes one call
// after the last test.
void CIterator::Advance() {
    if (m_bDone) return;
    if (!StepOdometer()) m_bDone = true;
}

// Works like an odometer. Two parameters of two values each give (1,1), (1,2), (2,1) and (2,2),
// and the fifth call returns false without changing a value.
bool CIterator::StepOdometer() {
    if (m_nActive == 0) return false;
    auto param = [this](int i) -> CIterationParam& {
        return Param(m_active[static_cast<std::size_t>(i)]);
    };
    if (!m_bStarted) {
        // The first combination: every parameter on its first value.
        for (int i = 0; i < m_nActive; ++i) {
            param(i).Restart();
            param(i).TakeNextValue();
        }
        m_bStarted = true;
        return true;
    }
    // Looks for the rightmost parameter that still has a value left; if none has, the sweep is
    // over.
    int i = m_nActive - 1;
    while (i >= 0 && param(i).IsAtEnd()) --i;
    if (i < 0) return false;
    param(i).TakeNextValue();
    // Everything to the right of it starts over on its first value.
    for (int j = i + 1; j < m_nActive; ++j) {
        param(j).Restart();
        param(j).TakeNextValue();
    }
    return true;
}

CCam& CIterator::WorkingCam(bool bHigh) {
    return bHigh ? m_pWorking->camshaft.highSpeedCam : m_pWorking->camshaft.lowSpeedCam;
}

// Writes one parameter's current value into the working engine. Quantities worked out from others
// start from the baseline, not from the working engine, so they do not drift from test to test.
void CIterator::ApplyValue(const CIterationParam& param) {
    CKestDoc& work = *m_pWorking;
    const CKestDoc& base = Base();
    const float f = param.CurrentValue();
    const int nType = param.Type();
    if (nType == ParamType::kBore || nType == ParamType::kStroke) {
        const bool bBore = nType == ParamType::kBore;
        (bBore ? work.bore : work.stroke).SetValue(f);
        if (work.bCompressionFromCalc) work.ClearCompressionData();
        // Only the varied dimension drives the derived one.
        if (!m_bConstantDisplacement || !(bBore ? m_bStrokeDerived : m_bBoreDerived)) return;
        // Solves volume = cylinders * pi / 4 * bore² * stroke for the dimension that is not
        // varied. 350 cubic inches, 8 cylinders and a bore of 4.0 give a stroke of 1400 / 402.1,
        // about 3.48.
        double v = base.blockVolume.GetValue();
        if (base.blockVolume.GetUnits() != kUnitCubicInch) v *= 1000.0;  // cc to cubic millimetres
        const double n = base.cylinders.GetValue();
        const double pi = 3.1415927;
        CFloatPtSpec& derived = bBore ? work.stroke : work.bore;
        const double d =
            bBore ? 4.0 * v / (double(f) * f * n * pi) : std::sqrt(4.0 * v / (double(f) * n * pi));
        // A derived dimension outside its record's limits cannot be built;
        // the combination is left for ApplyCurrentValues to refuse.
        if (derived.IsValueInRange(static_cast<float>(d))) {
            derived.SetValue(static_cast<float>(d));
        } else {
            derived.ClearValue();
        }
        return;
    }
    if (nType == ParamType::kManifold) {
        const CPartTypeSpec& item = param.CurrentItem();
        work.manifoldType.SetValue(item.GetValue(), item.GetText().c_str(), false);
        // With the flow increase on, an individual-runner manifold scales the flow by half the
        // cylinder count: 150 on 8 cylinders becomes 600. The record's own limits are applied
        // afterwards in either case.
        float fFlow = base.inductionFlow.GetValue();
        if (IsIndividualRunner(item.GetValue()) && m_bIrFlowIncrease)
            fFlow = std::clamp(fFlow * float(base.cylinders.GetValue()) * 0.5f, 40.0f, 7000.0f);
        work.inductionFlow.SetValue(
            std::clamp(fFlow, work.inductionFlow.GetMin(), work.inductionFlow.GetMax()));
        return;
    }
    if (nType >= ParamType::kLowIvo && nType <= ParamType::kLowEvc) {
        EventsOf(WorkingCam(false))[static_cast<std::size_t>(nType - ParamType::kLowIvo)]->SetValue(
            f);
    } else if (nType >= ParamType::kHighIvo && nType <= ParamType::kHighEvc) {
        // BuildActiveList leaves out the high-speed slots for a single-cam engine, so this holds
        // for parameters taken from the active list.
        KST_ASSERT(IsDualCam());
        EventsOf(WorkingCam(true))[static_cast<std::size_t>(nType - ParamType::kHighIvo)]->SetValue(
            f);
    } else {
        KST_ASSERT(nType == ParamType::kActivationRpm && IsDualCam());
        work.camshaft.activationRpm.SetValue(f);
    }
}

// All varied values go in before the derived ones are updated, so the update sees the complete
// combination and runs once.
void CIterator::ApplyCurrentValues() {
    for (int i = 0; i < m_nActive; ++i) ApplyValue(ActiveParam(i));
    CKestDoc& work = *m_pWorking;
    // The derived values follow the combination (volumes, rod, valve sizes,
    // the cams' derived values) without a run. In metric units that update
    // goes through the domestic unit and back; a record it moves by no more
    // than that round trip's rounding keeps the value it had.
    std::vector<std::pair<float, bool>> before;
    // Old and new values are paired by position, so both passes must visit the records in the same
    // order.
    if (work.IsForeignUnits()) {
        work.ForEachFloat(
            [&](CFloatPtSpec& spec) { before.emplace_back(spec.GetValue(), spec.HasValue()); });
    }
    // ApplyValue clears a derived bore or stroke that is out of limits, and the update is then
    // left out for want of both dimensions.
    const bool bHadStroke = work.stroke.HasValue() && work.bore.HasValue();
    if (bHadStroke) work.UpdateDerivedSpecs();
    if (!before.empty()) {
        std::size_t k = 0;
        work.ForEachFloat([&](CFloatPtSpec& spec) {
            const auto [fOld, bHad] = before[k++];
            if (!bHad || !spec.HasValue()) return;
            const float fNew = spec.GetValue();
            // A record at 100 that comes back within 0.0004 gets its old value again, while one
            // that moved by 0.01 keeps the new value. Below 1 the limit stays at 4e-6, so values
            // near zero are covered too.
            if (fNew != fOld && std::fabs(fNew - fOld) <= 4e-6f * std::max(std::fabs(fOld), 1.0f))
                spec.SetValue(fOld);
        });
    }
    // Constant displacement: every test keeps the baseline's displacement.
    if (m_bConstantDisplacement) work.blockVolume = Base().blockVolume;
}

// Does one test from start to finish. False can mean the end of the series, a refused combination
// or a failed run, so a caller must check the done state before it stops.
bool CIterator::NextTest(bool& bKept) {
    bKept = false;
    if (m_bDone) return false;
    Advance();
    if (m_bDone) return false;
    ++m_nCompleted;
    // A test is taken and recorded in one call here, so both counters move together.
    ++m_nTaken;
    // Installed before the values are applied, so that messages from that step are filtered as
    // well.
    COncePerSeriesSink once(m_shown);
    ApplyCurrentValues();
    std::uint16_t nCode = 0;
    if (!m_pWorking->ValidateEngine(nCode)) {
        // Shown once per series; the combination is skipped and counted.
        ++m_nInvalid;
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        // Without this the curves of the previous test would still show for a combination that
        // never ran.
        m_pWorking->ResetResults();
        return false;
    }
    if (!RunTestEngine(*m_pWorking, nullptr)) return false;
    bKept = RecordResult();
    return true;
}

// The first half of a split test: sets up the next combination and copies it into the caller's
// engine, so several can be out at once. A refused combination also returns true, with bValid
// false, and must still go to RecordTest, or the counts would never meet.
bool CIterator::TakeTest(CKestDoc& engine, bool& bValid, std::vector<MessageBoxRequest>& messages) {
    bValid = false;
    messages.clear();
    if (m_bDone || m_bTakenAll) return false;
    if (!StepOdometer()) {
        // Marks the end of taking only; m_bDone waits for the tests still out.
        m_bTakenAll = true;
        return false;
    }
    ++m_nTaken;
    ApplyCurrentValues();
    std::uint16_t nCode = 0;
    bValid = m_pWorking->ValidateEngine(nCode);
    if (!bValid) {
        // Messages are stored and shown by RecordTest, so they come up with the test they belong
        // to.
        CCollectSink collect(messages);
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        return true;
    }
    // The engine must be a separate one, as the next call overwrites the working engine.
    KST_ASSERT(&engine != m_pWorking.get());
    CopyWithoutResults(engine, *m_pWorking);
    return true;
}

// The second half of a split test. Result numbers follow the order of these calls, so tests should
// be recorded in the order they were taken. The engine is remembered for Tested() and must stay
// alive until another test is recorded or FinishTaking copies its results.
bool CIterator::RecordTest(CKestDoc& engine, bool bValid, bool bRan,
                           const std::vector<MessageBoxRequest>& messages, bool& bKept) {
    bKept = false;
    KST_ASSERT(m_nCompleted < m_nTaken);
    ++m_nCompleted;
    m_pTested = &engine;
    {
        COncePerSeriesSink once(m_shown);
        for (const MessageBoxRequest& request : messages) CurrentMessageSink().Show(request);
    }
    if (!bValid) {
        ++m_nInvalid;
        engine.ResetResults();
        return false;
    }
    if (!bRan) return false;
    // The score is computed here and not where the engine ran, so the slots are touched only by
    // the recording side.
    bKept = KeepResult(engine, Score(engine));
    return true;
}

// Does nothing while a combination is still to be taken or a taken one is not yet recorded, so it
// can be called after each record.
void CIterator::FinishTaking() {
    if (!m_bTakenAll || m_nCompleted != m_nTaken) return;
    // The results come over to the working engine before the series is marked done; after that the
    // caller's engine is no longer referred to.
    SettleTested();
    m_bDone = true;
}

const CKestDoc& CIterator::Tested() const {
    if (m_pTested != nullptr) return *m_pTested;
    return *m_pWorking;
}

void CIterator::SettleTested() {
    if (m_pTested == nullptr) return;
    m_pWorking->results = m_pTested->results;
    m_pTested = nullptr;
}

bool CIterator::RecordResult() { return KeepResult(*m_pWorking, Score(*m_pWorking)); }

// Fills the free slots first and then replaces the worst result, so the slots are not in order of
// score. The current score is updated even when the result is not kept.
bool CIterator::KeepResult(const CKestDoc& engine, float fScore) {
    m_fCurrentScore = fScore;
    int nSlot = 0;
    if (m_nKept < kMaxResults) {
        ++m_nKept;
        nSlot = ++m_nLastFilled;
    } else {
        // The negated comparison also turns away a score that is not a number.
        if (!(fScore > m_fWorstScore)) return false;  // equal scores never replace
        nSlot = m_nWorstSlot;
    }
    Slot& slot = m_slots[static_cast<std::size_t>(nSlot)];
    if (!slot.engine) slot.engine = std::make_unique<CKestDoc>();
    if (slot.engine.get() != &engine) slot.engine->CopyEngine(engine);
    slot.testNumber = static_cast<int>(m_nCompleted);
    slot.score = fScore;
    slot.selected = false;
    // Ties keep the lower slot.
    m_fWorstScore = m_fBestScore = m_slots[0].score;
    m_nWorstSlot = m_nBestSlot = 0;
    // Replacing the worst can change both extremes, so all kept slots are scanned. If scores 300,
    // 310 and 305 were full and 320 came in, slot 0 would become the best and slot 2, with 305,
    // the worst.
    for (int i = 1; i < m_nKept; ++i) {
        const float f = m_slots[static_cast<std::size_t>(i)].score;
        if (f < m_fWorstScore) {
            m_fWorstScore = f;
            m_nWorstSlot = i;
        }
        if (f > m_fBestScore) {
            m_fBestScore = f;
            m_nBestSlot = i;
        }
    }
    return true;
}

// Rounds down, so 199 of 200 tests show 99 and 100 appears only when all are completed.
int CIterator::PercentDone() const {
    if (m_nTotalTests <= 0) return 0;
    return static_cast<int>(m_nCompleted * 100 / m_nTotalTests);
}

float CIterator::ResultScore(int nSlot) const {
    KST_ASSERT(nSlot >= 0 && nSlot < m_nKept);
    return m_slots[static_cast<std::size_t>(nSlot)].score;
}

int CIterator::ResultTestNumber(int nSlot) const {
    KST_ASSERT(nSlot >= 0 && nSlot < m_nKept);
    return m_slots[static_cast<std::size_t>(nSlot)].testNumber;
}

// The reference stays usable, but the engine behind it changes when a better result takes over the
// slot.
const CKestDoc& CIterator::ResultEngine(int nSlot) const {
    KST_ASSERT(nSlot >= 0 && nSlot < m_nKept);
    return *m_slots[static_cast<std::size_t>(nSlot)].engine;
}

const CKestDoc& CIterator::BestResultEngine() const {
    KST_ASSERT(m_nKept > 0 && m_nBestSlot >= 0);
    return ResultEngine(m_nBestSlot);
}

const float* CIterator::ResultHorsepower(int nSlot) const {
    return ResultEngine(nSlot).GetSimResults().Curve(SimResult::BrakePower);
}
const float* CIterator::ResultTorque(int nSlot) const {
    return ResultEngine(nSlot).GetSimResults().Curve(SimResult::Torque);
}
const float* CIterator::ResultRpm(int nSlot) const {
    return ResultEngine(nSlot).GetSimResults().Curve(SimResult::Rpm);
}
int CIterator::ResultPointCount(int nSlot) const {
    return ResultEngine(nSlot).GetSimResults().Count();
}
// The Working functions read the engine recorded last when tests are split, and otherwise the
// working engine.
const float* CIterator::WorkingHorsepower() const {
    return Tested().GetSimResults().Curve(SimResult::BrakePower);
}
const float* CIterator::WorkingTorque() const {
    return Tested().GetSimResults().Curve(SimResult::Torque);
}
const float* CIterator::WorkingRpm() const {
    return Tested().GetSimResults().Curve(SimResult::Rpm);
}
int CIterator::WorkingPointCount() const { return Tested().GetSimResults().Count(); }

// Accepts places not yet filled, which read as unselected after a reset; SelectResult takes only
// kept ones.
bool CIterator::IsResultSelected(int nSlot) const {
    KST_ASSERT(nSlot >= 0 && nSlot < kMaxResults);
    return m_slots[static_cast<std::size_t>(nSlot)].selected;
}

void CIterator::SelectResult(int nSlot, bool bOn) {
    KST_ASSERT(nSlot >= 0 && nSlot < m_nKept);
    m_slots[static_cast<std::size_t>(nSlot)].selected = bOn;
}

// Clears the other marks, so exactly one result is selected afterwards; with nothing kept the
// marks stay as they are.
void CIterator::SelectBestResult() {
    if (m_nKept == 0) return;
    for (Slot& slot : m_slots) slot.selected = false;
    m_slots[static_cast<std::size_t>(m_nBestSlot)].selected = true;
}

int CIterator::SelectedCount() const {
    int n = 0;
    for (int i = 0; i < m_nKept; ++i) n += m_slots[static_cast<std::size_t>(i)].selected ? 1 : 0;
    return n;
}

// Indexed by the criterion code. The "x 1000" of the two area scores matches the factor 0.001 in
// Score.
const char* CIterator::ScoreUnits(int nCriterion) {
    static const char* const kUnits[] = {"lb-ft", "lb-ft-rpm x 1000", "hp", "hp-rpm x 1000"};
    KST_ASSERT(nCriterion >= 0 && nCriterion <= 3);
    return kUnits[nCriterion];
}

}  // namespace kst
