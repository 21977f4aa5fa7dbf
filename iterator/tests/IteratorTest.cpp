// The iterator's plan and run on the demo V8, with a scripted simulation:
// each test engine gets 28 result points whose power is a fixed function of
// the swept records, so the order of the combinations, the scores and the
// best ten can be checked exactly.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "app/KestDoc.h"
#include "app/RunDriver.h"
#include "app/tests/KestDocTestSupport.h"
#include "base/Assert.h"
#include "cam/Cam.h"
#include "iterator/Iterator.h"
#include "iterator/IteratorRun.h"
#include "iterator/tests/DemoBaseline.h"

namespace kst {
namespace {

using test::CRecordingSink;
using test::CThrowingAsserts;

std::unique_ptr<CKestDoc> Baseline() { return test::DemoBaseline(); }

// The swept values a scripted run saw, in run order.
struct Seen {
    float ivo, ivc, evo, evc, bore, stroke;
    int manifold;
    bool operator==(const Seen&) const = default;
};

Seen SeenOf(const CKestDoc& e) {
    const CCam& cam = e.camshaft.lowSpeedCam;
    return {cam.ivoA.GetValue(), cam.ivcA.GetValue(), cam.evoA.GetValue(),      cam.evcA.GetValue(),
            e.bore.GetValue(),   e.stroke.GetValue(), e.manifoldType.GetValue()};
}

// A score surface over the swept records (its peak at IVO 30, IVC 70).
float Surface(const Seen& s) {
    return 400.0f - 0.1f * (s.ivo - 30.0f) * (s.ivo - 30.0f) -
           0.05f * (s.ivc - 70.0f) * (s.ivc - 70.0f) + 0.01f * s.evo - 0.02f * s.evc +
           10.0f * s.bore + 5.0f * s.stroke + 0.5f * float(s.manifold);
}

class CScriptedRun {
public:
    CScriptedRun() : m_previous(CIterator::SetRunner([this](CKestDoc& e) { return Run(e); })) {}
    ~CScriptedRun() { CIterator::SetRunner(m_previous); }

    std::vector<Seen> seen;
    std::function<bool(const Seen&)> fails;  // combinations whose "simulation" fails

private:
    bool Run(CKestDoc& e) {
        const Seen s = SeenOf(e);
        seen.push_back(s);
        CSimResults& r = e.GetSimResults();
        r.Reset();
        if (fails && fails(s)) return false;
        r.SetCount(28);
        for (int i = 0; i < 28; ++i) {
            const float rpm = 1000.0f + 500.0f * float(i);
            r.Curve(1)[i] = rpm;
            // Power rises to the surface's value at 6000 and falls after.
            r.Curve(2)[i] = Surface(s) * (1.0f - std::fabs(rpm - 6000.0f) / 14000.0f);
            r.Curve(3)[i] = r.Curve(2)[i] * 5252.0f / rpm;
        }
        return true;
    }
    CIterator::Runner m_previous;
};

std::vector<Seen> RunToEnd(CIterator& it) {
    std::vector<Seen> order;
    bool bKept = false;
    while (!it.IsDone()) {
        if (it.NextTest(bKept)) order.push_back(SeenOf(it.WorkingEngine()));
    }
    return order;
}

TEST(IterationParam, ValueCountsFollowTheRangeAndItsLimits) {
    struct Case {
        float centre, tolerance, step, min, max;
        int count;
        std::vector<float> values;
    };
    const Case cases[] = {
        {40, 16, 8, 0, 120, 5, {24, 32, 40, 48, 56}},
        {40, 15, 8, 0, 120, 5, {25, 33, 41, 49, 55}},  // the last step is shorter
        {40, 4, 8, 0, 120, 2, {36, 44}},               // width equal to the step
        {40, 0, 8, 0, 120, 0, {}},                     // no tolerance: not a sweep
        {0, 16, 8, -10, 80, 5, {-10, -2, 6, 14, 16}},  // narrowed at the lower limit only
        {40, 2, 8, 0, 120, 0, {}},                     // narrower than one step
    };
    for (const Case& c : cases) {
        CFloatPtSpec centre("Nominal Intake Valve Opening", 12, c.min, c.max, 12, 1);
        centre.SetValue(c.centre);
        CFloatPtSpec tolerance("Valve Event Tolerance", 12, 0, 32, 12, 1);
        tolerance.SetValue(c.tolerance);
        CFloatPtSpec step("Valve Event Step", 12, 1, 30, 12, 1);
        step.SetValue(c.step);
        CIterationParam param;
        param.SetRange(4, centre, tolerance, step);
        EXPECT_EQ(param.ValueCount(), c.count) << c.centre << " +-" << c.tolerance;
        std::vector<float> values;
        for (int i = 0; i < param.ValueCount(); ++i) {
            param.TakeNextValue();
            values.push_back(param.CurrentValue());
        }
        EXPECT_EQ(values, c.values) << c.centre << " +-" << c.tolerance;
        EXPECT_EQ(param.IsAtEnd(), c.count > 0);
    }
}

TEST(IterationParam, ListsKeepTheirItemsInFrontAndCopyDeeply) {
    CThrowingAsserts asserts;
    CIterationParam list;
    list.SetList(3, 4);
    for (int id : {5, 6, 7}) {
        CPartTypeSpec item("Manifold Type", 1, 32);
        item.SetValue(id, "M", false);
        list.AddItem(item);
    }
    CIterationParam copy = list;
    CPartTypeSpec six("Manifold Type", 1, 32);
    six.SetValue(6, "M", false);
    list.RemoveItem(six);
    EXPECT_EQ(list.ValueCount(), 2);
    EXPECT_TRUE(list.HasItem(7));
    EXPECT_FALSE(list.HasItem(6));
    EXPECT_EQ(copy.ValueCount(), 3);
    EXPECT_TRUE(copy.HasItem(6));
    // Setting a list up again on a parameter that holds one starts empty.
    list.SetList(3, 32);
    EXPECT_EQ(list.ValueCount(), 0);
}

// Counts 5, 3 and 4: the plain odometer, last parameter fastest; done one
// call after the 60th combination. Stopping anywhere (and validating,
// copying the pair away and back) resumes on the next combination.
TEST(Iterator, TestsFollowTheOdometerAndResumeWhereTheyStopped) {
    CRecordingSink sink;
    CScriptedRun run;
    auto base = Baseline();
    CIterator it;
    ASSERT_TRUE(it.AttachBaseline(*base));
    it.SetCamRanges(16, 8, 0, 500);  // 5 values each
    it.Param(2).SetCentreAndTolerance(base->camshaft.lowSpeedCam.ivcA.GetValue(), 8);  // 3 values
    it.Param(3).SetStep(4);
    it.Param(3).SetCentreAndTolerance(base->camshaft.lowSpeedCam.evoA.GetValue(), 6);  // 4 values
    it.Param(4).SetEnabled(false);
    it.Prepare();
    ASSERT_EQ(it.Validate(), 0);
    ASSERT_EQ(it.TotalTests(), 60);
    const std::vector<Seen> whole = RunToEnd(it);
    ASSERT_EQ(whole.size(), 60u);
    EXPECT_EQ(it.CompletedTests(), 60);
    for (std::size_t k = 1; k < whole.size(); ++k) {
        const Seen& a = whole[k - 1];
        const Seen& b = whole[k];
        const bool bLess = a.ivo < b.ivo ||
                           (a.ivo == b.ivo && (a.ivc < b.ivc || (a.ivc == b.ivc && a.evo < b.evo)));
        EXPECT_TRUE(bLess) << k;
        EXPECT_EQ(a.evc, b.evc);
    }
    EXPECT_NE(whole[0].evo, whole[1].evo);  // the last parameter changes every test

    for (int stopAt : {1, 7, 12, 59}) {
        it.Prepare();
        std::vector<Seen> resumed;
        bool bKept = false;
        for (int k = 0; k < stopAt; ++k)
            if (it.NextTest(bKept)) resumed.push_back(SeenOf(it.WorkingEngine()));
        EXPECT_EQ(it.Validate(), 0);  // Run again validates first
        CIterator away;
        away.Assign(it);
        it.Reset();
        it.Assign(away);
        const std::vector<Seen> rest = RunToEnd(it);
        resumed.insert(resumed.end(), rest.begin(), rest.end());
        EXPECT_EQ(resumed, whole) << "stopped after " << stopAt;
    }
}

TEST(Iterator, ScoresPeakAndAreaInRange) {
    CIterator it;
    CKestDoc e;
    CSimResults& r = e.GetSimResults();
    r.SetCount(3);
    const float rpm[] = {1000, 1500, 2000}, hp[] = {100, 200, 200};
    for (int i = 0; i < 3; ++i) {
        r.Curve(1)[i] = rpm[i];
        r.Curve(2)[i] = hp[i];
        r.Curve(3)[i] = -hp[i];
    }
    struct Case {
        int criterion;
        float from, to, score;
    };
    const Case cases[] = {
        {3, 1000, 2000, 175.0f},  // (50 + 100) x 500 + 200 x 500, x 0.001
        {3, 1200, 2000, 100.0f},  // a bound between points starts at the next point
        {3, 1000, 1500, 75.0f},   // stops at the first point at or above the upper bound
        {2, 1000, 14500, 200.0f}, {2, 1100, 1400, 0.0f},  // no point in range
        {0, 1000, 14500, 0.0f},                           // only negative values
    };
    for (const Case& c : cases) {
        it.SetCriterion(c.criterion);
        it.SetRpmRange(c.from, c.to);
        EXPECT_FLOAT_EQ(it.Score(e), c.score) << c.criterion << " " << c.from << ".." << c.to;
    }
    EXPECT_STREQ(CIterator::ScoreUnits(1), "lb-ft-rpm x 1000");
}

TEST(Iterator, BestTenFillInOrderAndTiesKeepTheLowerSlot) {
    CIterator it;
    CKestDoc e;
    const float scores[] = {5, 3, 9, 3, 7, 1, 8, 1, 6, 2};
    for (float f : scores) EXPECT_TRUE(it.KeepResult(e, f));
    EXPECT_EQ(it.KeptCount(), 10);
    EXPECT_EQ(it.LastFilled(), 9);
    EXPECT_EQ(it.WorstSlot(), 5);  // 1 in slots 5 and 7: the lower slot
    EXPECT_EQ(it.BestSlot(), 2);
    EXPECT_FALSE(it.KeepResult(e, 1.0f));  // equal to the worst: dropped
    EXPECT_TRUE(it.KeepResult(e, 4.0f));   // replaces exactly the worst slot
    EXPECT_FLOAT_EQ(it.ResultScore(5), 4.0f);
    EXPECT_FLOAT_EQ(it.ResultScore(7), 1.0f);
    EXPECT_EQ(it.WorstSlot(), 7);
    EXPECT_TRUE(it.KeepResult(e, 9.0f));  // a tie with the best keeps the best in slot 2
    EXPECT_EQ(it.BestSlot(), 2);
    EXPECT_EQ(it.WorstSlot(), 9);
}

TEST(Iterator, ValidateRecountsAndAnswersInOrder) {
    CRecordingSink sink;
    auto base = Baseline();
    CIterator it;
    EXPECT_EQ(it.Validate(), 62);
    ASSERT_TRUE(it.AttachBaseline(*base));
    EXPECT_EQ(it.Validate(), 63);  // nothing planned
    it.SetManifoldList(32);
    CPartTypeSpec one("Manifold Type", 1, 32);
    one.SetValue(3, "Dual-Plane", false);
    it.Param(0).AddItem(one);
    EXPECT_EQ(it.Validate(), 63);  // 110 only comes after another active parameter
    it.SetCamRanges(16, 8, 0, 500);
    it.Prepare();
    EXPECT_EQ(it.TotalTests(), 625);
    EXPECT_EQ(it.Validate(), 110);
    it.EnableManifoldParam(false);
    EXPECT_EQ(it.Validate(), 0);
    // A plan changed after Prepare is judged as it stands.
    it.EnableLowCamParams(false);
    EXPECT_EQ(it.Validate(), 63);
    EXPECT_EQ(it.TotalTests(), 0);
    it.EnableLowCamParams(true);
    it.SetConstantDisplacement(false, true);
    EXPECT_EQ(it.Validate(), 109);
    it.ClearConstantDisplacement();
    // Products past the cap, in 64 bits: exactly the cap, and 86.
    it.SetBoreStrokeRanges(0.25f, 0.0001f);  // 5001 values each
    EXPECT_EQ(it.Validate(), 86);
    EXPECT_EQ(it.TotalTests(), CIterator::kMaxTests);
}

// The manifold list is set up again by presets and Reset All; individual
// runners raise the induction flow when asked.
TEST(Iterator, ManifoldListsCanBeSetUpAgainAndRaiseTheFlowOfRunners) {
    CRecordingSink sink;
    CThrowingAsserts asserts;
    CScriptedRun run;
    auto base = Baseline();
    CIterator it;
    ASSERT_TRUE(it.AttachBaseline(*base));
    EXPECT_EQ(it.SetManifoldList(32), 1);
    EXPECT_EQ(it.SetManifoldList(32), 1);
    for (int id : {1, 28}) {
        CPartTypeSpec item("Manifold Type", 1, 32);
        item.SetValue(id, "M", false);
        it.Param(0).AddItem(item);
    }
    it.SetIrFlowIncrease(true);
    for (float flow : {600.0f, 2000.0f}) {
        base->inductionFlow.SetValue(flow);
        it.Prepare();
        ASSERT_EQ(it.Validate(), 0);
        RunToEnd(it);
        ASSERT_EQ(run.seen.size() % 2, 0u);
        EXPECT_EQ(it.WorkingEngine().manifoldType.GetValue(), 28);
        EXPECT_FLOAT_EQ(it.WorkingEngine().inductionFlow.GetValue(),
                        flow == 600.0f ? 2400.0f : 7000.0f);
    }
}

TEST(Iterator, ConstantDisplacementKeepsTheVolumeAndDerivesTheStroke) {
    CRecordingSink sink;
    CScriptedRun run;
    auto base = Baseline();
    base->bore.SetValue(4.0f);
    base->stroke.SetValue(3.48f);
    base->UpdateDerivedSpecs();
    const float fVolume = base->blockVolume.GetValue();
    CIterator it;
    ASSERT_TRUE(it.AttachBaseline(*base));
    it.SetConstantDisplacement(false, true);
    it.SetBoreStrokeRanges(0.05f, 0.01f);
    it.Prepare();
    ASSERT_EQ(it.Validate(), 0);
    EXPECT_EQ(it.TotalTests(), 11);
    RunToEnd(it);
    ASSERT_EQ(it.KeptCount(), 10);
    for (int i = 0; i < it.KeptCount(); ++i) {
        const CKestDoc& r = it.ResultEngine(i);
        EXPECT_EQ(r.blockVolume.GetValue(), fVolume);
        const double b = r.bore.GetValue();
        EXPECT_NEAR(r.stroke.GetValue(), 4.0 * fVolume / (b * b * 8 * 3.1415927), 1e-4);
    }
    // The formula itself: 350 ci, 8 cylinders, bore 4.0.
    base->blockVolume.SetValue(350.0f);
    it.Param(5).SetCentreAndTolerance(4.01f, 0.01f);  // first value 4.0
    it.Param(5).TakeNextValue();
    it.ApplyCurrentValues();
    EXPECT_NEAR(it.WorkingEngine().stroke.GetValue(), 3.4815f, 1e-4f);
    EXPECT_EQ(it.WorkingEngine().blockVolume.GetValue(), 350.0f);
}

// Every test engine is whole: derived values follow the swept bore without
// a run, and on a metric baseline the records not swept stay exactly the
// baseline's.
TEST(Iterator, TestEnginesAreWholeAndKeepWhatWasNotSwept) {
    CRecordingSink sink;
    CScriptedRun run;
    auto base = Baseline();
    base->SetMetricUnits(1);
    CIterator it;
    ASSERT_TRUE(it.AttachBaseline(*base));
    it.SetBoreStrokeRanges(2.0f, 1.0f);  // mm
    it.Param(6).SetEnabled(false);
    it.Prepare();
    ASSERT_EQ(it.Validate(), 0);
    bool bKept = false;
    ASSERT_TRUE(it.NextTest(bKept));
    CKestDoc check;
    check.CopyEngine(it.WorkingEngine());
    check.UpdateDerivedSpecs();
    EXPECT_NE(it.WorkingEngine().bore.GetValue(), base->bore.GetValue());
    EXPECT_NEAR(it.WorkingEngine().cylinderVolume.GetValue(), check.cylinderVolume.GetValue(),
                1e-3f);
    EXPECT_LT(it.WorkingEngine().cylinderVolume.GetValue(), base->cylinderVolume.GetValue());

    // A cam series: nothing outside the cam differs from the baseline.
    it.Reset();
    ASSERT_TRUE(it.AttachBaseline(*base));
    it.SetCamRanges(8, 4, 0, 500);
    it.Prepare();
    RunToEnd(it);
    ASSERT_GT(it.KeptCount(), 0);
    CKestDoc& work = const_cast<CKestDoc&>(it.ResultEngine(it.BestSlot()));
    std::vector<std::pair<std::string, float>> got, want;
    work.ForEachFloat([&](CFloatPtSpec& s) {
        got.emplace_back(s.GetLabel(), s.HasValue() ? s.GetValue() : -1e9f);
    });
    base->ForEachFloat([&](CFloatPtSpec& s) {
        want.emplace_back(s.GetLabel(), s.HasValue() ? s.GetValue() : -1e9f);
    });
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        // The 720-degree events are the cam's, expressed for the cycle.
        if (got[k].first.find("720") != std::string::npos) continue;
        EXPECT_EQ(got[k].second, want[k].second) << got[k].first;
    }
}

// A combination that fails its check is skipped and counted; its message
// shows once in the series. A failing simulation counts but keeps nothing.
TEST(Iterator, FailedCombinationsAreCountedAndToldOnce) {
    CRecordingSink sink;
    CScriptedRun run;
    auto base = Baseline();
    CIterator it;
    ASSERT_TRUE(it.AttachBaseline(*base));
    it.SetConstantDisplacement(false, true);
    it.SetBoreStrokeRanges(2.0f, 0.1f);  // bores far enough from 4 in need impossible strokes
    it.Prepare();
    ASSERT_EQ(it.Validate(), 0);
    const std::vector<Seen> ran = RunToEnd(it);
    EXPECT_EQ(it.CompletedTests(), it.TotalTests());
    EXPECT_GT(it.InvalidCount(), 1);
    EXPECT_EQ(static_cast<int>(ran.size()) + it.InvalidCount(), it.TotalTests());
    EXPECT_EQ(sink.shown.size(), 1u);

    run.fails = [](const Seen&) { return true; };
    it.Prepare();
    bool bKept = true;
    EXPECT_FALSE(it.NextTest(bKept));
    EXPECT_FALSE(bKept);
    EXPECT_EQ(it.CompletedTests(), 1);
    EXPECT_EQ(it.KeptCount(), 0);
    EXPECT_EQ(it.PercentDone(), static_cast<int>(100 / it.TotalTests()));
}

TEST(Iterator, HighSpeedSlotsOnlyWithVariableTiming) {
    CRecordingSink sink;
    auto base = Baseline();
    CIterator it;
    ASSERT_TRUE(it.AttachBaseline(*base));
    it.SetCamRanges(16, 8, 1000, 500);
    it.EnableHighCamParams(true);
    it.Prepare();
    EXPECT_EQ(it.ActiveCount(), 4);
    EXPECT_EQ(it.Param(7).Type(), 0);
    // A plan made for a different cam set-up is told apart.
    EXPECT_FALSE(it.PlanDiffersInCams(*base));
    base->ToggleVariableValveTiming();
    EXPECT_TRUE(it.PlanDiffersInCams(*base));
}

// Phase two attached to phase one's best keeps a baseline that lives in the
// pair it belongs to: copying the pair re-points it, so the source pair can
// go and phase two still resumes.
TEST(Iterator, AssignRepointsAPhaseTwoBaselineIntoItsOwnPair) {
    CRecordingSink sink;
    CScriptedRun run;
    auto base = Baseline();
    auto one = std::make_unique<CIterator>();
    auto two = std::make_unique<CIterator>();
    ASSERT_TRUE(one->AttachBaseline(*base));
    one->SetCamRanges(16, 8, 0, 500);
    one->Prepare();
    RunToEnd(*one);
    ASSERT_TRUE(two->AttachBaseline(one->BestResultEngine()));
    two->SetCamRanges(4, 2, 0, 500);
    two->Prepare();
    bool bKept = false;
    ASSERT_TRUE(two->NextTest(bKept));
    // The best of phase one is at IVO 30 / IVC 70 where the surface peaks.
    EXPECT_EQ(two->Param(1).Low().GetValue() + 4.0f,
              one->BestResultEngine().camshaft.lowSpeedCam.ivoA.GetValue());

    CIterator keptOne, keptTwo;
    keptOne.Assign(*one);
    keptTwo.Assign(*two, one.get(), &keptOne);
    EXPECT_EQ(keptTwo.Baseline(), &keptOne.BestResultEngine());
    const float fBaselineScore = two->BaselineScore();
    one.reset();
    two.reset();
    const std::vector<Seen> rest = RunToEnd(keptTwo);
    EXPECT_EQ(rest.size(), 624u);
    keptTwo.Prepare();
    EXPECT_FLOAT_EQ(keptTwo.BaselineScore(), fBaselineScore);
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

// The shared run: Stop after any test and Run again gives the uninterrupted
// sequence; phase two starts when phase one is done, centred on its best.
TEST(IteratorRun, StopsResumesAndHandsOverToPhaseTwo) {
    CRecordingSink sink;
    CScriptedRun run;
    auto base = Baseline();
    auto plan = [&](CIterator& one, CIterator& two) {
        for (CIterator* it : {&one, &two}) ASSERT_TRUE(it->AttachBaseline(*base));
        one.SetCamRanges(16, 8, 0, 500);
        two.SetCamRanges(4, 2, 0, 500);
    };
    CIterator one, two;
    plan(one, two);
    CIteratorRun whole(one, two);
    ASSERT_EQ(whole.Begin(), 0);
    EXPECT_EQ(whole.TotalTests(), 1250);
    int nSteps = 0;
    while (whole.IsRunning()) nSteps += whole.Step().bTested ? 1 : 0;
    EXPECT_EQ(whole.GetState(), CIteratorRun::State::Finished);
    EXPECT_EQ(nSteps, 1250);
    const std::vector<Seen> uninterrupted = run.seen;
    // Phase two is centred on phase one's best (IVO 30 lies on the coarse grid).
    const float fBestIvo = one.BestResultEngine().camshaft.lowSpeedCam.ivoA.GetValue();
    EXPECT_EQ(two.Param(1).Low().GetValue(), fBestIvo - 4.0f);
    EXPECT_EQ(two.Baseline(), &one.BestResultEngine());

    run.seen.clear();
    CIterator a, b;
    plan(a, b);
    CIteratorRun stopped(a, b);
    int k = 0;
    while (stopped.GetState() != CIteratorRun::State::Finished) {
        ASSERT_EQ(stopped.Begin(), 0);
        for (int n = 0; n < 1 + (k++ * 37) % 200 && stopped.IsRunning(); ++n) stopped.Step();
        stopped.RequestStop();
        stopped.Step();
        EXPECT_NE(stopped.GetState(), CIteratorRun::State::Running);
    }
    EXPECT_EQ(run.seen, uninterrupted);
}

}  // namespace
}  // namespace kst

#include "iterator/BestAxis.h"
#include "iterator/IteratorCommands.h"

namespace kst {
namespace {

TEST(BestAxis, RefitsAroundTheScoresAndTheBaseline) {
    struct Case {
        BestAxisRange current;
        bool bKept;
        double worst, best, baseline, min, max;
    };
    const Case cases[] = {
        {{0, 0}, true, 405, 420, 400, 397, 423},
        {{0, 0}, false, 0, 0, 400, 0, 441},          // nothing kept: 0 up to the baseline, refitted
        {{0, 1000}, true, 405, 420, 400, 397, 423},  // too wide
        {{90, 510}, true, 100, 500, 400, 90, 510},   // room on both sides, not too wide: kept
        {{0, 0}, true, 1, 3, 2, 0, 4},               // never below 0
    };
    for (const Case& c : cases) {
        const BestAxisRange r = FitBestAxis(c.current, c.bKept, c.worst, c.best, c.baseline);
        EXPECT_EQ(r.fMin, c.min) << c.worst << ".." << c.best;
        EXPECT_EQ(r.fMax, c.max) << c.worst << ".." << c.best;
    }
}

// The Morvane command on a pair whose plan no longer fits the baseline's
// cam (its timing method changed since): warning 201, then a fresh pair;
// Cancel keeps everything and opens nothing. A units change resets quietly.
TEST(IteratorCommands, APlanForAnotherCamSetUpResetsThePairAfterWarning201) {
    CRecordingSink sink;
    auto doc = Baseline();
    ASSERT_TRUE(PrepareMorvanePair(*doc));
    CIterator& one = *doc->GetIterator(0);
    one.SetCamRanges(16, 8, 0, 500);
    one.MarkHasResults();
    ASSERT_TRUE(PrepareMorvanePair(*doc));  // accepted results and nothing changed: kept as is
    EXPECT_EQ(one.Param(1).Type(), ParamType::kLowIvo);
    EXPECT_TRUE(sink.shown.empty());

    const bool bSeatToSeat = doc->camshaft.lowSpeedCam.timingMethodA.GetValue() == kSeatToSeat;
    doc->OnCommand(bSeatToSeat ? DocCommand::kFiftyThouTiming : DocCommand::kSeatToSeatTiming);
    auto warnings = [&] {
        int n = 0;
        for (const MessageBoxRequest& r : sink.shown) n += r.icon == MsgIcon::Warning ? 1 : 0;
        return n;
    };
    sink.shown.clear();
    sink.answers = {IDCANCEL};
    EXPECT_FALSE(PrepareMorvanePair(*doc));
    EXPECT_TRUE(one.HasResults());
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].number, 201);
    EXPECT_TRUE(PrepareMorvanePair(*doc));
    EXPECT_FALSE(one.HasResults());
    EXPECT_EQ(one.Param(1).Type(), ParamType::kNone);
    EXPECT_EQ(one.Baseline(), doc.get());

    one.SetCamRanges(16, 8, 0, 500);
    doc->SetMetricUnits(1);
    EXPECT_TRUE(PrepareMorvanePair(*doc));
    EXPECT_EQ(one.WorkingUnits(), 1);
    EXPECT_EQ(one.Param(1).Type(), ParamType::kNone);
    EXPECT_EQ(warnings(), 2);  // 201 asked again and answered OK; the units reset asks nothing

    // The Tessick clears accepted Morvane results only after warning 206.
    one.MarkHasResults();
    sink.answers = {IDCANCEL};
    EXPECT_FALSE(PrepareTessickPair(*doc));
    EXPECT_TRUE(one.HasResults());
    EXPECT_TRUE(PrepareTessickPair(*doc));
    EXPECT_FALSE(one.HasResults());
    EXPECT_EQ(IteratorToOpen(*doc), -1);
}

}  // namespace
}  // namespace kst

#include <filesystem>

namespace kst {
namespace {

// Every shipped example, with and without variable valve timing: the
// presets' plans validate, both phases run and hand over, and nothing in
// them reaches an internal check.
TEST(IteratorRun, TheShippedEnginesRunBothPhasesOfACamSearch) {
    CRecordingSink sink;
    CThrowingAsserts asserts;
    CScriptedRun run;
    const std::filesystem::path folder =
        std::filesystem::path(KST_SOURCE_DIR) / "data" / "Engine Files";
    int nEngines = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".kvr") continue;
        for (bool bVariable : {false, true}) {
            CKestDoc doc;
            doc.bAutoRun = false;
            ASSERT_TRUE(doc.ReadEngineFile(entry.path())) << entry.path();
            doc.SetSimulationModel(SimModel::kFillingEmptying);
            if (bVariable != doc.camshaft.variableValveTiming) {
                doc.ToggleVariableValveTiming();
                if (bVariable) {
                    doc.camshaft.highSpeedCam.CopyFrom(doc.camshaft.lowSpeedCam);
                    doc.camshaft.activationRpm.SetValue(5000.0f);
                }
                doc.UpdateDerivedSpecs();
            }
            std::uint16_t nCode = 0;
            if (!doc.ValidateEngine(nCode)) continue;
            doc.RunSimulation(false, false);
            CIterator one, two;
            for (CIterator* it : {&one, &two}) {
                ASSERT_TRUE(it->AttachBaseline(doc));
                it->SetCamRanges(it == &one ? 24.0f : 4.0f, it == &one ? 8.0f : 1.0f, 1000.0f,
                                 500.0f);
                it->EnableCamParams(true);
                it->SetManifoldList(32);
                it->EnableManifoldParam(false);
                it->SetBoreStrokeRanges(0.05f, 0.05f);
                it->EnableBoreStrokeParams(false);
                it->Prepare();
            }
            EXPECT_EQ(one.ActiveCount(), bVariable ? 9 : 4) << entry.path();
            CIteratorRun series(one, two);
            // A short phase one: the intake openings (and the activation RPM) alone.
            for (int slot : {2, 3, 4, 8, 9, 10}) one.Param(slot).SetEnabled(false);
            ASSERT_EQ(series.Begin(), 0) << entry.path();
            int nSteps = 0;
            while (series.IsRunning() && series.CurrentPhase() == 1 && nSteps++ < 400)
                series.Step();
            EXPECT_EQ(series.CurrentPhase(), 2) << entry.path();
            for (int n = 0; n < 5 && series.IsRunning(); ++n) series.Step();
            EXPECT_GT(two.CompletedTests(), 0) << entry.path();
            ++nEngines;
        }
    }
    EXPECT_GE(nEngines, 3);
}

}  // namespace
}  // namespace kst
