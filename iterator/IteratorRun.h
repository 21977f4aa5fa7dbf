#pragma once
// The run of an iterator pair that both iterator dialogs share: starting
// (prepare when nothing was tested yet, then validate), one test per step,
// the hand-over from phase one to phase two, stopping after the current
// test and resuming where the odometer stands. Qt-free: a window drives it
// one step at a time (iterator/ui/IteratorRunner.h).
//
// With workers (SetWorkers) the engine runs go to a pool of threads, each
// with its own models, while this object takes the combinations in
// odometer order and records each test in that order: the counts, scores,
// best ten, messages and hand-over are those of a run on one thread. A
// step then records one test; Stop takes no new combination and the steps
// that follow record the runs in flight before the run ends, so Resume
// continues with the next combination.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "iterator/RunPool.h"

namespace kst {

class CIterator;
class CKestDoc;

class CIteratorRun {
public:
    // The dialogs' run state.
    enum class State { Idle = 0, Ready = 1, Running = 2, Finished = 3 };
    // Parameter groups that phase two re-centres on phase one's best engine.
    enum Group : unsigned { kLowCam = 1, kHighCam = 2, kBoreStroke = 4 };
    // Re-centre every enabled group (the Morvane) or only the first of them
    // (the Tessick sweeps one group at a time).
    enum class HandOver { EveryGroup, FirstGroup };

    CIteratorRun(CIterator& phaseOne, CIterator& phaseTwo);
    // Records the runs in flight first (quitting waits for them).
    ~CIteratorRun();
    CIteratorRun(const CIteratorRun&) = delete;
    CIteratorRun& operator=(const CIteratorRun&) = delete;

    // Engine runs on this many worker threads; 0 (the default) runs each
    // test on the calling thread. Not while running.
    void SetWorkers(int nWorkers);
    int Workers() const { return m_pPool ? m_pPool->Workers() : 0; }
    // Runs whose results are not recorded yet.
    int InFlight() const { return static_cast<int>(m_inFlight.size()); }

    void SetTwoPhases(bool bTwo) { m_bTwoPhases = bTwo; }
    bool IsTwoPhases() const { return m_bTwoPhases; }
    void SetHandOver(HandOver handOver) { m_handOver = handOver; }

    // Step 1 of a Run press: 0 and the run is started, else the message
    // number of the iterator that cannot run (shown by the caller).
    std::uint16_t Begin();
    struct StepResult {
        bool bTested = false;  // a combination was tried
        bool bKept = false;    // and entered the best ten
        bool bHandedOver = false;
        bool bEnded = false;  // the run stopped or finished with this step
    };
    // One test of the current iterator (nothing when not running).
    StepResult Step();
    // The run ends after the current test.
    void RequestStop() { m_bStopRequested = true; }
    bool IsRunning() const { return m_state == State::Running; }
    State GetState() const { return m_state; }
    // Derives the state from the pair as it stands (a dialog opening on a
    // pair that has run before).
    void DeriveState();
    // Phase two while phase one is done and two phases run, else phase one.
    CIterator& Current();
    int CurrentPhase() const;
    CIterator& PhaseOne() { return m_one; }
    CIterator& PhaseTwo() { return m_two; }
    std::int64_t TotalTests() const;
    std::int64_t CompletedTests() const;

    // Phase two attached to phase one's best engine, re-centred, prepared.
    // False when phase one kept nothing to start from.
    bool HandOverToPhaseTwo();

private:
    bool AllDone() const;
    void End();

    // One engine of the pipeline with its job.
    struct Lane {
        std::unique_ptr<CKestDoc> engine;
        CRunJob job;
        bool bValid = false;
        bool bSubmitted = false;
    };
    StepResult StepOnPool();
    // Takes combinations of `it` into free lanes and hands them to the pool.
    void Fill(CIterator& it);
    // Records the oldest run in flight (waiting for it) into `it`.
    void RecordOldest(CIterator& it, bool& bKept);
    // Records every run in flight, then settles the engines they leave.
    void RecordRunsInFlight();

    CIterator& m_one;
    CIterator& m_two;
    bool m_bTwoPhases = true;
    HandOver m_handOver = HandOver::EveryGroup;
    State m_state = State::Idle;
    bool m_bStopRequested = false;
    bool m_bPhaseTwoStarted = false;

    std::vector<std::unique_ptr<Lane>> m_lanes;  // made once per pool
    std::vector<Lane*> m_free;
    std::deque<Lane*> m_inFlight;       // in test order
    Lane* m_pShown = nullptr;           // the last recorded, kept until the next record
    std::unique_ptr<CRunPool> m_pPool;  // after the lanes: it ends before them
};

}  // namespace kst
