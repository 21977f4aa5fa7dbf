// An iterator series on worker threads against the same series on one
// thread: the counts, the best ten (scores, test numbers, slot order, the
// engines and their curves), the messages and the hand-over to phase two
// must be the same, however the runs' ends interleave. The real fixed-grid
// model runs the searches; a scripted run whose time varies with the
// combination makes the workers finish out of order.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/KestDoc.h"
#include "app/RunDriver.h"
#include "app/tests/KestDocTestSupport.h"
#include "base/ErrCode.h"
#include "cam/Cam.h"
#include "iterator/Iterator.h"
#include "iterator/IteratorRun.h"
#include "iterator/RunPool.h"
#include "iterator/tests/DemoBaseline.h"

namespace kst {
namespace {

using test::CRecordingSink;

// The demonstration V8, run once.
std::unique_ptr<CKestDoc> Baseline() {
    auto doc = test::DemoBaseline();
    doc->RunSimulation(false, false);
    return doc;
}

// What one iterator of a series ended with.
struct SlotOutcome {
    float score;
    int testNumber;
    float ivo, ivc, bore, stroke;
    std::vector<float> power;
    bool operator==(const SlotOutcome&) const = default;
};
struct Outcome {
    std::int64_t completed;
    int invalid, kept, lastFilled, bestSlot, worstSlot;
    float best, worst, current, baseline;
    std::vector<float> workingPower;
    std::vector<SlotOutcome> slots;
    bool operator==(const Outcome&) const = default;
};

std::vector<float> PowerOf(const float* p, int n) { return std::vector<float>(p, p + n); }

Outcome OutcomeOf(const CIterator& it) {
    Outcome o{it.CompletedTests(),
              it.InvalidCount(),
              it.KeptCount(),
              it.LastFilled(),
              it.BestSlot(),
              it.WorstSlot(),
              it.BestScore(),
              it.WorstScore(),
              it.CurrentScore(),
              it.BaselineScore(),
              {},
              {}};
    o.workingPower = PowerOf(it.WorkingHorsepower(), it.WorkingPointCount());
    for (int i = 0; i < it.KeptCount(); ++i) {
        const CKestDoc& e = it.ResultEngine(i);
        const CCam& cam = e.camshaft.lowSpeedCam;
        o.slots.push_back({it.ResultScore(i), it.ResultTestNumber(i), cam.ivoA.GetValue(),
                           cam.ivcA.GetValue(), e.bore.GetValue(), e.stroke.GetValue(),
                           PowerOf(it.ResultHorsepower(i), it.ResultPointCount(i))});
    }
    return o;
}

// A plan for both phases of a pair.
using Plan = std::function<void(CIterator& one, CIterator& two)>;

// The Tessick's cam search: every low-speed event, phase two re-centres
// the cam group alone.
void TessickCamSearch(CIterator& one, CIterator& two, const CKestDoc& base) {
    for (CIterator* it : {&one, &two}) {
        ASSERT_TRUE(it->AttachBaseline(base));
        it->SetCamRanges(it == &one ? 8.0f : 2.0f, it == &one ? 8.0f : 2.0f, 0.0f, 500.0f);
        it->EnableCamParams(true);
        it->SetCriterion(2);
        it->SetRpmRange(4000.0f, 7000.0f);
        it->Prepare();
    }
}

// A Morvane preset: intake events and the bore at constant displacement
// (bores far from the baseline need strokes past their limits, which the
// engine check refuses), every group re-centred, scored by the torque area.
void MorvanePreset(CIterator& one, CIterator& two, const CKestDoc& base) {
    for (CIterator* it : {&one, &two}) {
        ASSERT_TRUE(it->AttachBaseline(base));
        it->SetCamRanges(8.0f, 8.0f, 0.0f, 500.0f);
        it->EnableCamParams(true);
        for (int slot : {3, 4}) it->Param(slot).SetEnabled(false);
        it->SetConstantDisplacement(false, true);
        it->SetBoreStrokeRanges(it == &one ? 2.0f : 0.2f, it == &one ? 1.0f : 0.2f);
        it->EnableBoreStrokeParams(true);
        it->SetCriterion(1);
        it->SetRpmRange(2500.0f, 8000.0f);
        it->Prepare();
    }
}

struct SeriesOutcome {
    Outcome one, two;
    std::vector<MessageBoxRequest> shown;
};

// Runs a whole series with `nWorkers` (0: on this thread); stops and
// resumes after every `nStopEvery` steps when that is not 0.
template <class MakePlan>
SeriesOutcome RunSeries(MakePlan makePlan, CIteratorRun::HandOver handOver, int nWorkers,
                        int nStopEvery = 0) {
    CRecordingSink sink;
    auto base = Baseline();
    CIterator one, two;
    makePlan(one, two, *base);
    CIteratorRun run(one, two);
    run.SetHandOver(handOver);
    run.SetWorkers(nWorkers);
    int nSteps = 0;
    while (run.GetState() != CIteratorRun::State::Finished) {
        EXPECT_EQ(run.Begin(), 0);
        while (run.IsRunning()) {
            run.Step();
            if (nStopEvery != 0 && ++nSteps % nStopEvery == 0) run.RequestStop();
        }
        EXPECT_EQ(run.InFlight(), 0);  // a stopped run has recorded what it started
    }
    EXPECT_EQ(one.CompletedTests(), one.TotalTests());
    EXPECT_EQ(two.CompletedTests(), two.TotalTests());
    EXPECT_EQ(two.Baseline(), &one.BestResultEngine());
    return {OutcomeOf(one), OutcomeOf(two), sink.shown};
}

void ExpectSameMessages(const std::vector<MessageBoxRequest>& a,
                        const std::vector<MessageBoxRequest>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].number, b[i].number);
        EXPECT_EQ(a[i].text, b[i].text);
    }
}

TEST(IteratorPool, SearchesOnWorkersEqualTheSearchOnOneThread) {
    struct Case {
        const char* name;
        void (*plan)(CIterator&, CIterator&, const CKestDoc&);
        CIteratorRun::HandOver handOver;
    };
    const Case cases[] = {
        {"Tessick cam search", TessickCamSearch, CIteratorRun::HandOver::FirstGroup},
        {"Morvane preset", MorvanePreset, CIteratorRun::HandOver::EveryGroup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeriesOutcome serial = RunSeries(c.plan, c.handOver, 0);
        ASSERT_EQ(serial.one.kept, CIterator::kMaxResults);
        ASSERT_GT(serial.two.kept, 0);
        for (int nWorkers : {1, 8}) {
            SCOPED_TRACE(nWorkers);
            const SeriesOutcome pooled = RunSeries(c.plan, c.handOver, nWorkers);
            EXPECT_EQ(pooled.one, serial.one);
            EXPECT_EQ(pooled.two, serial.two);
            ExpectSameMessages(pooled.shown, serial.shown);
        }
    }
    // The refused combinations were told once in the series, as on one thread.
    const SeriesOutcome morvane = RunSeries(MorvanePreset, CIteratorRun::HandOver::EveryGroup, 8);
    EXPECT_GT(morvane.one.invalid, 0);
    EXPECT_EQ(morvane.shown.size(), 1u);
}

TEST(IteratorPool, StopAndResumeOnWorkersNeitherRepeatNorSkipATest) {
    const SeriesOutcome whole = RunSeries(TessickCamSearch, CIteratorRun::HandOver::FirstGroup, 0);
    for (int nStopEvery : {1, 7, 40}) {
        SCOPED_TRACE(nStopEvery);
        const SeriesOutcome stopped =
            RunSeries(TessickCamSearch, CIteratorRun::HandOver::FirstGroup, 4, nStopEvery);
        EXPECT_EQ(stopped.one, whole.one);
        EXPECT_EQ(stopped.two, whole.two);
    }
}

// A scripted run that takes longer for some combinations than for others,
// so the workers finish in a shuffled order; its score is a function of
// the swept records alone.
class CUnevenRun {
public:
    CUnevenRun() : m_previous(CIterator::SetRunner([](CKestDoc& e) { return Run(e); })) {}
    ~CUnevenRun() { CIterator::SetRunner(m_previous); }
    CUnevenRun(const CUnevenRun&) = delete;
    CUnevenRun& operator=(const CUnevenRun&) = delete;

private:
    static bool Run(CKestDoc& e) {
        const CCam& cam = e.camshaft.lowSpeedCam;
        const float ivo = cam.ivoA.GetValue(), ivc = cam.ivcA.GetValue();
        const float evo = cam.evoA.GetValue(), evc = cam.evcA.GetValue();
        const int n = static_cast<int>(ivo * 7 + ivc * 13 + evo * 5 + evc * 3);
        std::this_thread::sleep_for(std::chrono::microseconds((n * 7919) % 900));
        if (n % 11 == 0) return false;  // some runs fail, as a model's may
        CSimResults& r = e.GetSimResults();
        r.Reset();
        r.SetCount(28);
        for (int i = 0; i < 28; ++i) {
            const float rpm = 1000.0f + 500.0f * float(i);
            r.Curve(1)[i] = rpm;
            // Coarse steps, so equal scores meet the tie rules.
            const float fPeak = std::round((400.0f - std::fabs(ivo - 30.0f) -
                                            std::fabs(ivc - 70.0f) + 0.1f * evo - 0.1f * evc) /
                                           5.0f) *
                                5.0f;
            r.Curve(2)[i] = fPeak * (1.0f - std::fabs(rpm - 6000.0f) / 14000.0f);
            r.Curve(3)[i] = r.Curve(2)[i] * 5252.0f / rpm;
        }
        return true;
    }
    CIterator::Runner m_previous;
};

TEST(IteratorPool, ResultsAreRecordedInTestOrderWhateverOrderRunsEnd) {
    CUnevenRun uneven;
    auto plan = [](CIterator& one, CIterator& two, const CKestDoc& base) {
        for (CIterator* it : {&one, &two}) {
            ASSERT_TRUE(it->AttachBaseline(base));
            it->SetCamRanges(it == &one ? 16.0f : 4.0f, it == &one ? 8.0f : 2.0f, 0.0f, 500.0f);
            it->EnableCamParams(true);
            it->Prepare();
        }
    };
    const SeriesOutcome serial = RunSeries(plan, CIteratorRun::HandOver::FirstGroup, 0);
    const SeriesOutcome pooled = RunSeries(plan, CIteratorRun::HandOver::FirstGroup, 8);
    EXPECT_EQ(pooled.one, serial.one);
    EXPECT_EQ(pooled.two, serial.two);
    const SeriesOutcome stopped = RunSeries(plan, CIteratorRun::HandOver::FirstGroup, 8, 13);
    EXPECT_EQ(stopped.one, serial.one);
    EXPECT_EQ(stopped.two, serial.two);
}

TEST(RunPool, EveryWorkerHasItsOwnModelsAndJobsWaitTheirTurn) {
    // Jobs queued beyond the workers all run, each once, and a job's
    // messages come back with it rather than reaching the program's sink;
    // an assertion report (ownerless) reaches neither: it is written out at
    // once, as the process ends after it.
    CRecordingSink sink;
    std::vector<std::unique_ptr<CKestDoc>> engines;
    std::vector<CRunJob> jobs(12);
    auto base = Baseline();
    {
        std::atomic<int> nRuns{0};
        CRunPool pool(3, [&nRuns](CKestDoc& engine, CSimModels& models) {
            ++nRuns;
            MessageBoxRequest report;
            report.caption = "ASSERTION FAILURE";
            report.ownerless = true;
            CurrentMessageSink().Show(report);
            ShowWarningMessage(211);
            return engine.RunSimulationWith(models, false, false);
        });
        for (CRunJob& job : jobs) {
            engines.push_back(std::make_unique<CKestDoc>());
            engines.back()->CopyEngine(*base);
            engines.back()->SetQuietRuns(true);
            job.pEngine = engines.back().get();
            pool.Submit(job);
        }
        for (CRunJob& job : jobs) pool.Wait(job);
        EXPECT_EQ(nRuns.load(), 12);
    }
    EXPECT_TRUE(sink.shown.empty());
    const CSimResults& expected = base->GetSimResults();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_TRUE(jobs[i].bRan);
        ASSERT_EQ(jobs[i].messages.size(), 1u);
        EXPECT_EQ(jobs[i].messages[0].number, 211);
        const CSimResults& r = engines[i]->GetSimResults();
        ASSERT_EQ(r.Count(), expected.Count());
        for (int p = 0; p < r.Count(); ++p) EXPECT_EQ(r.Curve(2)[p], expected.Curve(2)[p]);
    }
}

}  // namespace
}  // namespace kst
