// The wave-action models' RPM points on worker threads against the same
// sweep point by point on one thread: every result row, trace, sample
// count, energy figure, compressor indicator and the run summary must be
// bit for bit the serial run's, on every reference engine, at every mesh
// level, with and without the supercharger's second pass (the older
// model: with and without its boost).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/Paths.h"
#include "sim/EngKst.h"
#include "sim/EngKstOrg.h"
#include "sim/SimModels.h"
#include "sim/tests/ReferenceEngines.h"

namespace kst {
namespace {

// Runs each engine once with 0 workers as the reference, then with 1, 3 and 8 workers, and
// compares the finished models with exact equality instead of a tolerance. One helper builds,
// loads and runs a model, a template compares what both wave-action models offer, and a further
// helper adds the figures compared for the newer model alone. The engine document is shared by the
// runs and collects their progress reports, so its log has to be emptied before each run that is
// compared. The last test makes the same comparison one layer up, between two separate sets of
// interfaces.
std::unique_ptr<CEngKst> RunModel(const CReferenceEngine& engine, int nWorkers,
                                  std::uint16_t& status) {
    auto model = std::make_unique<CEngKst>();
    model->SetPointWorkers(nWorkers);
    EXPECT_EQ(model->LoadFromDoc(engine), 0);
    status = model->Run();
    return model;
}

// A fatal assertion in here leaves only this function, so a caller still goes on with its own
// checks. The point counts are asserted first because the loop reads both models up to the count
// of the first.
template <class Model>
void ExpectSameRows(const Model& a, const Model& b) {
    ASSERT_EQ(a.GetPointCount(), b.GetPointCount());
    for (int i = 0; i < a.GetPointCount(); ++i) {
        SCOPED_TRACE(i);
        for (int r = 0; r < kSimResultRange; ++r) {
            const auto what = static_cast<SimResult>(r);
            EXPECT_EQ(a.GetResult(what, i), b.GetResult(what, i)) << r;
        }
        // Fatal, because the trace loop below reads both arrays up to the first model's sample
        // count.
        ASSERT_EQ(a.GetSampleCount(i), b.GetSampleCount(i));
        for (int t = kFirstSimTrace; t <= kLastSimTrace; ++t) {
            const auto what = static_cast<SimTrace>(t);
            // Fatal on the first differing sample, so one diverging trace gives one message
            // instead of one for each sample after it.
            for (int k = 0; k < a.GetSampleCount(i); ++k)
                ASSERT_EQ(a.GetTrace(what, i)[k], b.GetTrace(what, i)[k]) << t << " " << k;
        }
        EXPECT_EQ(a.GetEnergy(i).fPeakTemperature, b.GetEnergy(i).fPeakTemperature);
        EXPECT_EQ(a.GetEnergy(i).fCycleWork, b.GetEnergy(i).fCycleWork);
    }
}

void ExpectSameRun(const CEngKst& a, const CEngKst& b) {
    ExpectSameRows(a, b);
    for (int i = 0; i < a.GetPointCount(); ++i) {
        SCOPED_TRACE(i);
        float fAngleA = 0, fAngleB = 0;
        // The crank angle of the maximum is compared too: the same peak found at another angle
        // would also be a difference.
        EXPECT_EQ(a.GetMaxExhaustVelocity(i, &fAngleA), b.GetMaxExhaustVelocity(i, &fAngleB));
        EXPECT_EQ(fAngleA, fAngleB);
        EXPECT_EQ(a.GetMaxIntakeVelocity(i, &fAngleA), b.GetMaxIntakeVelocity(i, &fAngleB));
        EXPECT_EQ(fAngleA, fAngleB);
    }
    float a1, a2, a3, b1, b2, b3;
    a.GetRunSummary(a1, a2, a3);
    b.GetRunSummary(b1, b2, b3);
    EXPECT_EQ(a1, b1);
    EXPECT_EQ(a2, b2);
    EXPECT_EQ(a3, b3);
    EXPECT_EQ(a.GetCompressorState(), b.GetCompressorState());
    EXPECT_EQ(a.GetNodeUpdates(), b.GetNodeUpdates());
}

TEST(EngKstPoints, PointsOnWorkersEqualTheSerialSweep) {
    struct Case {
        const char* name;
        std::unique_ptr<CReferenceEngine> (*make)();
        int level, start, finish, step;
        bool bBlower;
        float fInductionFlow = 0.0f;  // cfm at 3 inHg; 0: the engine's own
    };
    // The sweeps are both longer and shorter than the worker counts used below: 2000 to 8000 by
    // 500 has 13 points for at most 8 workers, while 3000 to 6000 by 1500 has 3 points, fewer than
    // 8. A step of 700 does not divide its range of 5900 evenly.
    const Case cases[] = {
        {"V8 level 2", MakeSmallBlockV8, 2, 2000, 8000, 500, false},
        {"V8 level 1, one point past the range", MakeSmallBlockV8, 1, 2000, 7900, 700, false},
        {"V8 level 3", MakeSmallBlockV8, 3, 3000, 6000, 1500, false},
        {"V8 with a Roots blower", MakeSmallBlockV8, 2, 2000, 8000, 1000, true},
        {"four-valve four", MakeFourValveFour, 2, 2000, 8000, 500, false},
        {"engine form V8", MakeFormV8, 2, 3000, 5000, 500, false},
        // Too little induction for the upper points: message 42 in mid-sweep,
        // the points before it kept.
        {"V8 that stops in mid-sweep", MakeSmallBlockV8, 2, 2000, 8000, 500, false, 40.0f},
    };
    SetDataRoot(std::filesystem::path(KST_SOURCE_DIR) / "data");  // the blower's map
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = c.make();
        SetSweep(*engine, c.start, c.finish, c.step, 6, c.level);
        if (c.bBlower) {
            engine->m_forcedType.SetValue(59, "Roots- BDS 671 (Street)", false);
            engine->m_blowerFlow.SetValue(0.2257f);
            engine->m_beltRatio.SetValue(1.0f);
            engine->m_internalRatio.SetValue(1.0f);
            engine->m_boostLimit.SetValue(10.0f);
            engine->m_run.bForcedInduction = true;
            engine->m_run.nBlowerKind = 3;
        }
        if (c.fInductionFlow > 0.0f) {
            engine->m_inductionFlow.SetValue(c.fInductionFlow);
            engine->m_pressureDrop.SetValue(3.0f);
        }
        std::uint16_t serialStatus = 0;
        // The same engine object serves all runs of a case and its log grows with each report, so
        // without clearing, a later run's list would begin with the reports of the earlier ones.
        engine->m_anProgress.clear();
        const auto serial = RunModel(*engine, 0, serialStatus);
        // A copy, since the log itself is cleared again for each worker count.
        const std::vector<int> serialProgress = engine->m_anProgress;
        // With no points the row comparison would pass without comparing anything.
        EXPECT_GT(serial->GetPointCount(), 1);
        // The status must be non-zero exactly for the case with the reduced induction. This proves
        // that the case really stops early and that the others finish their sweep.
        EXPECT_EQ(serialStatus != 0, c.fInductionFlow > 0.0f);
        for (int nWorkers : {1, 3, 8}) {
            SCOPED_TRACE(nWorkers);
            std::uint16_t status = 0;
            engine->m_anProgress.clear();
            const auto parallel = RunModel(*engine, nWorkers, status);
            EXPECT_EQ(status, serialStatus);
            // The reports must arrive with the same values in the same order, however the points
            // are spread over the workers.
            EXPECT_EQ(engine->m_anProgress, serialProgress);
            ExpectSameRun(*parallel, *serial);
        }
    }
    // Later tests must not find the source tree's data root still set. This line is reached after
    // failed checks too, as the test body uses no fatal assertion.
    SetDataRoot(std::filesystem::path());
}

TEST(EngKstPoints, AModelRunsAgainOnItsWorkersAfterAnotherEngine) {
    // The helpers take the new engine's state, nothing of the last one's.
    auto v8 = MakeSmallBlockV8();
    auto four = MakeFourValveFour();
    for (auto* e : {v8.get(), four.get()}) SetSweep(*e, 2500, 6500, 1000, 5, 1);
    // One model object is kept for all three runs and its worker count is set only once. The order
    // V8, four, V8 would show state left over from an engine with another cylinder count, in
    // either direction.
    CEngKst model;
    model.SetPointWorkers(4);
    std::uint16_t status = 0;
    for (auto* e : {v8.get(), four.get(), v8.get()}) {
        ASSERT_EQ(model.LoadFromDoc(*e), 0);
        ASSERT_EQ(model.Run(), 0);
        // The reference is a fresh model each time, so it cannot carry anything over itself.
        const auto serial = RunModel(*e, 0, status);
        ExpectSameRun(model, *serial);
    }
}

// This model's Run returns 1 for success and 0 for failure, with the reason in GetStatus, so both
// are compared.
TEST(EngKstPoints, TheOlderModelsPointsOnWorkersEqualItsSerialSweep) {
    struct Case {
        const char* name;
        std::unique_ptr<CReferenceEngine> (*make)();
        int level;
        float fBoostPsi;
        float fInductionFlow = 0.0f;  // cfm at 3 inHg; 0: the engine's own
    };
    const Case cases[] = {
        {"V8", MakeSmallBlockV8, 2, 0.0f},
        {"V8 that stops in mid-sweep", MakeSmallBlockV8, 2, 0.0f, 40.0f},
        {"V8 level 1 boosted", MakeSmallBlockV8, 1, 8.0f},
        {"four-valve four", MakeFourValveFour, 2, 0.0f},
        {"engine form V8", MakeFormV8, 2, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = c.make();
        SetSweep(*engine, 2000, 8000, 500, 6, c.level);
        if (c.fInductionFlow > 0.0f) {
            engine->m_inductionFlow.SetValue(c.fInductionFlow);
            engine->m_pressureDrop.SetValue(3.0f);
        }
        auto run = [&](int nWorkers, int& nResult) {
            auto model = std::make_unique<CEngKstOrg>();
            model->SetPointWorkers(nWorkers);
            EXPECT_EQ(model->LoadFromDoc(*engine), 0);
            // Boost is written straight into the loaded inputs, so this must stay between
            // LoadFromDoc and Run.
            model->MutableInputs().fBoostPsi = c.fBoostPsi;
            nResult = model->Run();
            return model;
        };
        int nSerial = 0;
        const auto serial = run(0, nSerial);
        EXPECT_GT(serial->GetPointCount(), 1);
        // Only the stopping case fixes the expected result; for the others it is enough that the
        // worker runs return what the serial run did.
        if (c.fInductionFlow > 0.0f) {
            EXPECT_EQ(nSerial, 0);  // it stopped in mid-sweep
        }
        for (int nWorkers : {1, 3, 8}) {
            SCOPED_TRACE(nWorkers);
            int nResult = 0;
            const auto parallel = run(nWorkers, nResult);
            EXPECT_EQ(nResult, nSerial);
            EXPECT_EQ(parallel->GetStatus(), serial->GetStatus());
            ExpectSameRows(*parallel, *serial);
            float a1, a2, a3, b1, b2, b3;
            parallel->GetRunSummary(a1, a2, a3);
            serial->GetRunSummary(b1, b2, b3);
            EXPECT_EQ(a1, b1);
            EXPECT_EQ(a3, b3);
        }
    }
}

TEST(EngKstPoints, EveryInterfaceGivesTheSerialResultsWithItsPointsOnWorkers) {
    // The program's own interfaces spread the wave-action models' points
    // over the cores; a set of models made for a worker runs them one after
    // another. Every slot of every selector must agree.
    ASSERT_GT(CPointWorkers::DefaultWorkers(), 0) << "a machine of one or two cores";
    auto engine = MakeSmallBlockV8();
    SetSweep(*engine, 2000, 8000, 500, 6, 2);
    // A set of its own, so that the second run does not overwrite the results of the first before
    // they are compared.
    CSimModels serial;
    for (int nSelector : {1, 2, 3, 5}) {
        SCOPED_TRACE(nSelector);
        CSimInterface& a = *CSimInterface::ForModel(nSelector);
        CSimInterface& b = *serial.ForModel(nSelector);
        ASSERT_EQ(a.Run(engine.get()), b.Run(engine.get()));
        float first = 0, last = 0;
        int count = 0;
        a.GetRpmRange(engine.get(), &first, &last, &count);
        // Whole buffers are compared, also past the points written. Both start at zero and go
        // through the same calls, so entries left from an earlier slot agree as well.
        std::vector<float> va(kSimMaxRpmPoints), vb(kSimMaxRpmPoints);
        for (SimResult what : kSimResultSlots) {
            ASSERT_EQ(a.GetResult(what, va.data(), kSimMaxRpmPoints, first, last),
                      b.GetResult(what, vb.data(), kSimMaxRpmPoints, first, last));
            EXPECT_EQ(va, vb) << static_cast<int>(what);
        }
        // A model without crank-angle data is finished after its result slots.
        if (!a.HasCrankAngleData()) continue;
        std::vector<float> ta(kSimMaxCrankSamples), tb(kSimMaxCrankSamples);
        for (int point = 0; point < count; ++point) {
            for (int t = kFirstSimTrace; t <= kLastSimTrace; ++t) {
                a.GetCrankAngleTrace(static_cast<SimTrace>(t), ta.data(), point,
                                     kSimMaxCrankSamples);
                b.GetCrankAngleTrace(static_cast<SimTrace>(t), tb.data(), point,
                                     kSimMaxCrankSamples);
                EXPECT_EQ(ta, tb) << point << " " << t;
            }
        }
    }
}

}  // namespace
}  // namespace kst
