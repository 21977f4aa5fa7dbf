/*
 * Drives a pair of iterators one test per Step(), on the calling thread or through a pool of
 * worker engines. Begin() validates and enters Running, Step() records tests and hands phase one's
 * best engine to phase two, and End() settles the state. With a pool, lanes circulate from m_free
 * to m_inFlight to m_pShown and back, and the front of m_inFlight is recorded first, whichever run
 * finishes first. A failed hand-over clears m_bTwoPhases, which lets AllDone() hold on phase one
 * alone.
 */
#include "iterator/IteratorRun.h"

#include <array>

#include "app/KestDoc.h"
#include "base/Assert.h"
#include "cam/Cam.h"
#include "iterator/Iterator.h"

namespace kst {

CIteratorRun::CIteratorRun(CIterator& phaseOne, CIterator& phaseTwo)
    : m_one(phaseOne), m_two(phaseTwo) {
    DeriveState();
}

CIteratorRun::~CIteratorRun() { RecordRunsInFlight(); }

// Without a pool nothing is in flight and the state is left alone. With one, End() takes the run
// out of Running even when there was nothing to record.
void CIteratorRun::RecordRunsInFlight() {
    if (!m_pPool) return;
    bool bKept = false;
    while (!m_inFlight.empty()) RecordOldest(Current(), bKept);
    End();
}

void CIteratorRun::RecordOldest(CIterator& it, bool& bKept) {
    Lane* lane = m_inFlight.front();
    m_inFlight.pop_front();
    // A refused combination was never queued, so waiting on a lane that has not run yet would
    // block for good. A reused lane still holds bRan from its previous job, hence the second test
    // of bSubmitted below.
    if (lane->bSubmitted) m_pPool->Wait(lane->job);
    // A refused combination keeps the messages TakeTest collected.
    const bool bRan = lane->bSubmitted && lane->job.bRan;
    it.RecordTest(*lane->engine, lane->bValid, bRan, lane->job.messages, bKept);
    // The lane recorded last is held out of m_free so that Fill cannot load a new combination over
    // its results. With 2 workers there are 4 lanes: the first full step leaves 3 in flight and 1
    // held here.
    if (m_pShown != nullptr) m_free.push_back(m_pShown);
    m_pShown = lane;
}

void CIteratorRun::SetWorkers(int nWorkers) {
    KST_ASSERT(m_state != State::Running && nWorkers >= 0);
    if (nWorkers == Workers()) return;
    RecordRunsInFlight();
    m_pShown = nullptr;
    // The pool goes before the lanes: its destructor joins the workers, and its queue points at
    // jobs inside the lanes.
    m_pPool.reset();
    m_lanes.clear();
    m_free.clear();
    if (nWorkers == 0) return;
    m_pPool = std::make_unique<CRunPool>(nWorkers, [](CKestDoc& engine, CSimModels& models) {
        return CIterator::RunTestEngine(engine, &models);
    });
    // Two engines a worker: one running, one waiting in the queue, so a
    // worker never idles while this thread records the oldest test.
    for (int i = 0; i < 2 * nWorkers; ++i) {
        auto lane = std::make_unique<Lane>();
        lane->engine = std::make_unique<CKestDoc>();
        lane->engine->bAutoRun = false;
        lane->engine->SetQuietRuns(true);
        lane->job.pEngine = lane->engine.get();
        m_free.push_back(lane.get());
        m_lanes.push_back(std::move(lane));
    }
}

void CIteratorRun::Fill(CIterator& it) {
    while (!m_free.empty()) {
        Lane* lane = m_free.back();
        // The lane is popped only after TakeTest succeeds, so it stays free when there is no
        // combination to take.
        if (!it.TakeTest(*lane->engine, lane->bValid, lane->job.messages)) return;
        m_free.pop_back();
        lane->bSubmitted = lane->bValid;
        if (lane->bValid) m_pPool->Submit(lane->job);
        // Refused combinations queue here too, which keeps their place in the recording order.
        m_inFlight.push_back(lane);
    }
}

CIteratorRun::StepResult CIteratorRun::StepOnPool() {
    StepResult result;
    if (m_inFlight.empty() && (m_bStopRequested || AllDone())) {
        End();
        result.bEnded = true;
        return result;
    }
    CIterator& current = Current();
    // After a stop request the steps only drain: with 3 runs in flight, three more steps record
    // them and the third ends the run.
    if (!m_bStopRequested) Fill(current);
    if (!m_inFlight.empty()) {
        RecordOldest(current, result.bKept);
        result.bTested = true;
    } else if (current.AllTaken()) {
        // Every combination was taken and recorded: the odometer's end.
        current.FinishTaking();  // the working engine takes the last results
        if (m_pShown != nullptr) m_free.push_back(m_pShown);
        m_pShown = nullptr;
    }
    if (m_bTwoPhases && &current == &m_one && m_one.IsDone()) {
        result.bHandedOver = HandOverToPhaseTwo();
        if (!result.bHandedOver) m_bTwoPhases = false;  // nothing to centre phase two on
    }
    if (m_inFlight.empty() && (AllDone() || m_bStopRequested)) {
        End();
        result.bEnded = true;
    }
    return result;
}

void CIteratorRun::DeriveState() {
    m_bPhaseTwoStarted = m_two.CompletedTests() > 0 || m_one.IsDone();
    // Checked first, so an untested pair is Ready even if AllDone() already holds.
    if (m_one.CompletedTests() == 0 && m_two.CompletedTests() == 0) {
        m_state = State::Ready;
    } else {
        m_state = AllDone() ? State::Finished : State::Ready;
    }
}

CIterator& CIteratorRun::Current() { return (m_bTwoPhases && m_one.IsDone()) ? m_two : m_one; }

int CIteratorRun::CurrentPhase() const { return (m_bTwoPhases && m_one.IsDone()) ? 2 : 1; }

std::int64_t CIteratorRun::TotalTests() const {
    // With 500 and 300 combinations the total is 800, and it drops to 500 once a failed hand-over
    // clears m_bTwoPhases.
    return m_one.TotalTests() + (m_bTwoPhases ? m_two.TotalTests() : 0);
}

std::int64_t CIteratorRun::CompletedTests() const {
    return m_one.CompletedTests() + (m_bTwoPhases ? m_two.CompletedTests() : 0);
}

bool CIteratorRun::AllDone() const { return m_one.IsDone() && (!m_bTwoPhases || m_two.IsDone()); }

std::uint16_t CIteratorRun::Begin() {
    if (m_state == State::Running) {
        RequestStop();
        return 0;
    }
    // 0 is also returned here and for a stop request, so it does not by itself mean that a run has
    // started.
    if (AllDone()) return 0;
    for (CIterator* it : {&m_one, &m_two}) {
        if (it == &m_two && !m_bTwoPhases) break;
        // Phase two is prepared at the hand-over; before that it is checked
        // on the baseline it has.
        if (it->CompletedTests() == 0 && !(it == &m_two && m_one.IsDone())) it->Prepare();
        if (const std::uint16_t nCode = it->Validate()) return nCode;
    }
    m_bStopRequested = false;
    m_state = State::Running;
    return 0;
}

bool CIteratorRun::HandOverToPhaseTwo() {
    if (m_one.KeptCount() == 0) return false;
    const CKestDoc& best = m_one.BestResultEngine();
    if (!m_two.AttachBaseline(best)) return false;
    // Moves the centre of a range parameter in use; other kinds, and records that are not valid,
    // leave the slot as it was.
    auto centre = [this](int nSlot, const CFloatPtSpec& record) {
        CIterationParam& param = m_two.Param(nSlot);
        if (param.Type() != ParamType::kNone && param.GetKind() == CIterationParam::kRange &&
            record.IsValid())
            param.SetCentre(record.GetValue());
    };
    auto enabled = [this](int nSlot) {
        const CIterationParam& param = m_two.Param(nSlot);
        return param.Type() != ParamType::kNone && param.IsEnabled();
    };
    const CCam& low = best.camshaft.lowSpeedCam;
    const CCam& high = best.camshaft.highSpeedCam;
    bool bDone = false;
    // The first slot of a group decides for the whole group: slot 1 covers 1 to 4, slot 7 covers 7
    // to 11, slot 5 covers 5 and 6.
    if (enabled(1)) {
        const std::array<const CFloatPtSpec*, 4> events{&low.ivoA, &low.ivcA, &low.evoA, &low.evcA};
        for (int i = 0; i < 4; ++i) centre(1 + i, *events[std::size_t(i)]);
        // Under EveryGroup bDone stays false and the later groups are tried as well. Under
        // FirstGroup, an enabled slot 1 leaves slots 5 to 11 untouched.
        bDone = m_handOver == HandOver::FirstGroup;
    }
    if (!bDone && enabled(7) && m_two.IsDualCam()) {
        const std::array<const CFloatPtSpec*, 4> events{&high.ivoA, &high.ivcA, &high.evoA,
                                                        &high.evcA};
        for (int i = 0; i < 4; ++i) centre(7 + i, *events[std::size_t(i)]);
        centre(11, best.camshaft.activationRpm);
        bDone = m_handOver == HandOver::FirstGroup;
    }
    if (!bDone && enabled(5)) {
        centre(5, best.bore);
        centre(6, best.stroke);
    }
    m_two.Prepare();
    m_bPhaseTwoStarted = true;
    return true;
}

void CIteratorRun::End() {
    if (m_pPool) {
        // The engines are reused by a later Run: the working engines take
        // the results they show.
        m_one.SettleTested();
        // Both iterators settle before the shown lane is freed, since a later Fill may overwrite
        // its engine.
        m_two.SettleTested();
        if (m_pShown != nullptr) m_free.push_back(m_pShown);
        m_pShown = nullptr;
    }
    m_state = AllDone() ? State::Finished : State::Ready;
    m_bStopRequested = false;
}

CIteratorRun::StepResult CIteratorRun::Step() {
    StepResult result;
    if (m_state != State::Running) return result;
    if (m_pPool) return StepOnPool();
    if (m_bStopRequested || AllDone()) {
        End();
        result.bEnded = true;
        return result;
    }
    CIterator& current = Current();
    const std::int64_t nBefore = current.CompletedTests();
    current.NextTest(result.bKept);
    // Taken from the count, so a call that completes no test reports false.
    result.bTested = current.CompletedTests() > nBefore;
    if (m_bTwoPhases && &current == &m_one && m_one.IsDone()) {
        result.bHandedOver = HandOverToPhaseTwo();
        if (!result.bHandedOver) {
            // Nothing to centre phase two on: it cannot run.
            m_bTwoPhases = false;
        }
    }
    // Tested after the hand-over: a failed one makes this true in the same step, while a
    // successful one lets the run go on until phase two is done.
    if (AllDone()) {
        End();
        result.bEnded = true;
    }
    return result;
}

}  // namespace kst
