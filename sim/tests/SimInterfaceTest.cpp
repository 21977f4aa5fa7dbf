// The simulation interfaces: selector, RPM ranges, every result slot against
// the model array it maps to, the hybrid blend and the guards on user input.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/Assert.h"
#include "sim/EngKst.h"
#include "sim/HybridSimInterface.h"
#include "sim/KstSimInterface.h"
#include "sim/SimInterface.h"
#include "sim/VardelInterface.h"
#include "sim/tests/ReferenceEngines.h"

namespace kst {
namespace {

// A short sweep so the wave model runs quickly: 2000 to 6000 rpm, 5 points.
std::unique_ptr<CReferenceEngine> QuickEngine() {
    auto e = MakeSmallBlockV8();
    // The sweep yields (6000 - 2000) / 1000 + 1 = 5 points, a count the wave and hybrid tests
    // below hard-code. The points must also stay on multiples of 500 rpm from 1000, because the
    // blend test looks up stored grid rows by whole index.
    SetSweep(*e, 2000, 6000, 1000, 3, 2);
    return e;
}

TEST(SimInterfaceTest, SelectorPicksTheInterface) {
    // The comparisons are by address: models 1 and 4 must return the very same singleton, so a run
    // made through one is visible through the other.
    EXPECT_EQ(CSimInterface::ForModel(1), &CKstSimInterface::Instance());
    EXPECT_EQ(CSimInterface::ForModel(4), &CKstSimInterface::Instance());
    EXPECT_EQ(CSimInterface::ForModel(2), &CVardelInterface::Instance());
    EXPECT_EQ(CSimInterface::ForModel(3), &CHybridSimInterface::Instance());
    // An unsupported model number gives a null pointer, not a default interface, so callers have
    // to test the result.
    for (int bad : {0, 6, -1, 99}) EXPECT_EQ(CSimInterface::ForModel(bad), nullptr) << bad;
    // The hybrid drives the same wave model as the wave interface.
    EXPECT_NE(static_cast<CSimInterface*>(&CHybridSimInterface::Instance()),
              static_cast<CSimInterface*>(&CKstSimInterface::Instance()));
}

// The expected count is the whole part of (finish - start) / step, plus one for the start point.
// 1000 to 14500 by 200 gives 67.5, so 67 + 1 = 68 points; 2500 to 8500 by 700 gives 8.57, so 9
// points, the last at 8100 rpm.
TEST(SimInterfaceTest, RpmRangesAndTheirFaults) {
    struct Case {
        int start, finish, step;
        std::uint16_t status;
        int count;
    };
    const Case cases[] = {
        {1000, 14500, 200, 0, 68},  // the most points the records allow
        {2500, 8500, 500, 0, 13},
        {2500, 8500, 700, 0, 9},  // the last point falls short of the finish
        {8500, 8500, 500, kMsgRpmRangeReversed, 0},
        {8000, 2500, 500, kMsgRpmRangeReversed, 0},
    };
    // While this object lives, a failed assertion throws AssertionFailureException, so a bad range
    // that tripped an assertion would fail the test here.
    ThrowingAsserts asserts;
    for (const Case& c : cases) {
        auto e = MakeSmallBlockV8();
        SetSweep(*e, c.start, c.finish, c.step, 3, 2);
        int first = 0, last = 0, count = 0;
        EXPECT_EQ(CheckRpmRange(*e, first, last, count), c.status) << c.start << "-" << c.finish;
        // The -1 start values show that GetRpmRange writes its outputs: for a reversed range n
        // must come back as 0, not stay at -1.
        float ff = -1.0f, fl = -1.0f;
        int n = -1;
        EXPECT_EQ(CKstSimInterface::Instance().GetRpmRange(e.get(), &ff, &fl, &n), c.count);
        EXPECT_EQ(n, c.count);
        // First and last are checked only for a usable range. The last value is the requested
        // finish, not the last point run: the 700 rpm step reports 8500 although its sweep ends at
        // 8100.
        if (c.status == 0) {
            EXPECT_EQ(ff, static_cast<float>(c.start));
            EXPECT_EQ(fl, static_cast<float>(c.finish));
        }
    }
    // A record without a value names itself.
    auto e = MakeSmallBlockV8();
    int first = 0, last = 0, count = 0;
    // Each of the three cases starts from a fresh engine, so exactly one record is unset and the
    // status can be tied to that record.
    e->m_startRpm.ClearValue();
    EXPECT_EQ(CheckRpmRange(*e, first, last, count), 190);
    e = MakeSmallBlockV8();
    e->m_finishRpm.ClearValue();
    EXPECT_EQ(CheckRpmRange(*e, first, last, count), 191);
    e = MakeSmallBlockV8();
    e->m_rpmStep.ClearValue();
    EXPECT_EQ(CheckRpmRange(*e, first, last, count), 192);
}

TEST(SimInterfaceTest, AReversedRangeIsAStatusNeverAnAssertion) {
    ThrowingAsserts asserts;
    auto e = MakeSmallBlockV8();
    SetSweep(*e, 8000, 2500, 500, 3, 2);
    EXPECT_EQ(CKstSimInterface::Instance().Run(e.get()), kMsgRpmRangeReversed);
    EXPECT_EQ(CHybridSimInterface::Instance().Run(e.get()), kMsgRpmRangeReversed);
    float buf[kSimMaxRpmPoints];
    // The interfaces are singletons that keep their results between calls. After a refused run the
    // point count has to be 0, so that nobody reads figures from an earlier engine.
    EXPECT_EQ(CKstSimInterface::Instance().GetRpm(buf, kSimMaxRpmPoints, 0, 0), 0);
    // The fixed grid ignores the engine's range.
    EXPECT_EQ(CVardelInterface::Instance().Run(e.get()), 0);
}

// Which model array each result slot copies.
struct SlotMap {
    SimResult slot;
    // The column to read from the wave model. The two 85 slots name their full-value result here,
    // since their figures are derived by scale.
    SimResult wave;
    // Pointer to the row member holding the same quantity in the fixed grid, so one loop can check
    // every slot against any row.
    float EngKestRow::*grid;
    float scale;
};
const SlotMap kSlots[] = {
    {SimResult::BrakePower, SimResult::BrakePower, &EngKestRow::fPower, 1.0f},
    {SimResult::BrakePower85, SimResult::BrakePower, &EngKestRow::fPower, 0.85f},
    {SimResult::Torque, SimResult::Torque, &EngKestRow::fTorque, 1.0f},
    {SimResult::Torque85, SimResult::Torque, &EngKestRow::fTorque, 0.85f},
    {SimResult::MinIntakePressure, SimResult::MinIntakePressure, &EngKestRow::fMinIntakePressure,
     1.0f},
    {SimResult::Boost, SimResult::Boost, &EngKestRow::fBoost, 1.0f},
    {SimResult::VolEff, SimResult::VolEff, &EngKestRow::fVolEff, 1.0f},
    {SimResult::Bmep, SimResult::Bmep, &EngKestRow::fBmep, 1.0f},
    {SimResult::IndicatedPower, SimResult::IndicatedPower, &EngKestRow::fIndicatedPower, 1.0f},
    {SimResult::LossPower, SimResult::LossPower, &EngKestRow::fLossPower, 1.0f},
    {SimResult::FrictionPower, SimResult::FrictionPower, &EngKestRow::fFrictionPowerA, 1.0f},
    {SimResult::MechEff, SimResult::MechEff, &EngKestRow::fMechEff, 1.0f},
    {SimResult::Airflow, SimResult::Airflow, &EngKestRow::fAirflow, 1.0f},
    {SimResult::ImepForce, SimResult::ImepForce, &EngKestRow::fPistonForce, 1.0f},
    {SimResult::PistonSpeed, SimResult::PistonSpeed, &EngKestRow::fPistonSpeed, 1.0f},
    {SimResult::Imep, SimResult::Imep, &EngKestRow::fImep, 1.0f},
    {SimResult::LossMep, SimResult::LossMep, &EngKestRow::fLossMep, 1.0f},
    {SimResult::FrictionMep, SimResult::FrictionMep, &EngKestRow::fFrictionMepA, 1.0f},
};

TEST(SimInterfaceTest, TheTableCoversEverySlot) {
    // Slots 3 to 20 in the interface's order, each result with one slot.
    std::vector<bool> seen(21, false);
    // The vector has 21 entries so that index 20 is valid. kSlots has 18 rows for the 18 slots
    // from 3 to 20, so if each slot is seen, none is used twice.
    for (const SlotMap& m : kSlots) seen[static_cast<std::size_t>(SlotOf(m.slot))] = true;
    for (int s = 3; s <= 20; ++s) EXPECT_TRUE(seen[static_cast<std::size_t>(s)]) << s;
    EXPECT_EQ(SlotOf(SimResult::BrakePower), 3);
    EXPECT_EQ(SlotOf(SimResult::FrictionMep), 20);
    EXPECT_EQ(SlotOf(SimResult::Rpm), 2);
    EXPECT_EQ(SlotOf(SimResult::MinIntakeAngle), 0);
    // The numbers are the document store's result types.
    EXPECT_EQ(static_cast<int>(SimResult::Bmep), 8);
    // Enum values and slot numbers are separate numberings: Torque85 has the value 23, yet its
    // slot lies between 3 and 20. Code must convert with SlotOf and not use the enum value as an
    // index.
    EXPECT_EQ(static_cast<int>(SimResult::Torque85), 23);
}

// The models run once for the whole suite and the tests then only read the singletons' results. A
// test that runs another engine or sets another peak belongs in a different suite, or it would
// change what its neighbours see.
class SimInterfaceRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_engine = QuickEngine();
        ASSERT_EQ(CVardelInterface::Instance().Run(s_engine.get()), 0);
        // The hybrid keeps the peak found in its own run. The wave run that follows uses the same
        // engine, so the blend test can compare that peak with the wave model as the last run left
        // it.
        ASSERT_EQ(CHybridSimInterface::Instance().Run(s_engine.get()), 0);
        ASSERT_EQ(CKstSimInterface::Instance().Run(s_engine.get()), 0);
    }
    static void TearDownTestSuite() { s_engine.reset(); }
    static std::unique_ptr<CReferenceEngine> s_engine;
};
std::unique_ptr<CReferenceEngine> SimInterfaceRunTest::s_engine;

TEST_F(SimInterfaceRunTest, FixedGridSlotsCopyTheirRows) {
    CVardelInterface& v = CVardelInterface::Instance();
    const CEngKest& model = CVardelInterface::Model();
    float first = 0, last = 0;
    int count = 0;
    // The fixed grid reports its own range, not the engine's 2000 to 6000 sweep: (14500 - 1000) /
    // 500 + 1 = 28 rows.
    EXPECT_EQ(v.GetRpmRange(s_engine.get(), &first, &last, &count), 28);
    EXPECT_EQ(first, 1000.0f);
    EXPECT_EQ(last, 14500.0f);
    float buf[kSimGridPoints];
    // Both window ends are inclusive: 3000, 3500, 4000, 4500 and 5000 make 5 rows.
    ASSERT_EQ(v.GetRpm(buf, kSimGridPoints, 3000.0f, 5000.0f), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(buf[i], 3000.0f + 500.0f * i);
    for (const SlotMap& m : kSlots) {
        SCOPED_TRACE(static_cast<int>(m.slot));
        ASSERT_EQ(v.GetResult(m.slot, buf, kSimGridPoints, 0.0f, 20000.0f), 28);
        // Equality is exact because a slot is a stored value times its scale, with no other
        // arithmetic in between.
        for (int i = 0; i < 28; ++i) EXPECT_EQ(buf[i], model.Row(i).*m.grid * m.scale) << i;
        // The window takes only the rows inside it, in grid order.
        ASSERT_EQ(v.GetResult(m.slot, buf, kSimGridPoints, 3000.0f, 5000.0f), 5);
        // Row 4 is the 3000 rpm row, from (3000 - 1000) / 500.
        EXPECT_EQ(buf[0], model.Row(4).*m.grid * m.scale);
    }
    EXPECT_FALSE(v.HasCrankAngleData());
    float a = 0, b = 0, c = 0;
    v.GetRunSummary(&a, &b, &c);
    EXPECT_EQ(a, model.PeakPower());
    EXPECT_EQ(b, model.PeakPowerRpm());
}

TEST_F(SimInterfaceRunTest, HybridGridLookupCoversTheWholeGrid) {
    const CEngKest& grid = CVardelInterface::Model();
    struct Case {
        float rpm, expected;
    };
    // Between two rows the lookup is linear, so 1250 rpm gives the mean of the 1000 and 1500 rows.
    // Outside the grid it returns 0 and does not extrapolate or hold the end row.
    const Case cases[] = {
        {1000.0f, grid.Row(0).fPower},
        {1250.0f, 0.5f * (grid.Row(0).fPower + grid.Row(1).fPower)},
        {14500.0f, grid.Row(27).fPower},  // the last grid point is inside the grid
        {999.0f, 0.0f},
        {14600.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CHybridSimInterface::GridValue(SimResult::BrakePower, c.rpm), c.expected, 1e-3f)
            << c.rpm;
}

TEST_F(SimInterfaceRunTest, WaveSlotsCopyTheirColumns) {
    CKstSimInterface& k = CKstSimInterface::Instance();
    const CEngKst& model = CKstSimInterface::Model();
    float buf[kSimMaxRpmPoints];
    // Unlike the fixed grid, the wave interface does not narrow its results to the window: 0, 0
    // still returns all 5 sweep points.
    ASSERT_EQ(k.GetRpm(buf, kSimMaxRpmPoints, 0, 0), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(buf[i], 2000.0f + 1000.0f * i);
    for (const SlotMap& m : kSlots) {
        SCOPED_TRACE(static_cast<int>(m.slot));
        ASSERT_EQ(k.GetResult(m.slot, buf, kSimMaxRpmPoints, 0, 0), 5);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(buf[i], model.GetResult(m.wave, i) * m.scale) << i;
    }
    ASSERT_TRUE(k.HasCrankAngleData());
    int counts[5];
    k.GetCrankAngleCounts(counts, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(counts[i], model.GetSampleCount(i));
        EXPECT_GT(counts[i], 0);
    }
    // Filling with -1 makes the zero check below meaningful, since a tail that GetCrankAngleTrace
    // left untouched would still hold -1.
    std::vector<float> trace(kSimMaxCrankSamples, -1.0f);
    for (int t = kFirstSimTrace; t <= kLastSimTrace; ++t) {
        // Point index 2 is the 4000 rpm point, the middle of the sweep.
        k.GetCrankAngleTrace(static_cast<SimTrace>(t), trace.data(), 2, kSimMaxCrankSamples);
        const float* src = model.GetTrace(static_cast<SimTrace>(t), 2);
        for (int s = 0; s < counts[2]; ++s)
            ASSERT_EQ(trace[static_cast<std::size_t>(s)], src[s]) << t;
        // Samples past the point's own count are padded with zeros up to the buffer size, so a
        // reader needs the count to tell padding from data.
        for (int s = counts[2]; s < kSimMaxCrankSamples; ++s)
            ASSERT_EQ(trace[static_cast<std::size_t>(s)], 0.0f);
    }
}

TEST_F(SimInterfaceRunTest, HybridBlendsByTheWaveModelsPeak) {
    CHybridSimInterface& h = CHybridSimInterface::Instance();
    const CEngKst& wave = CKstSimInterface::Model();
    // The peak is the wave model's, first point on a tie.
    float peak = 0.0f, peakRpm = 0.0f;
    for (int i = 0; i < 5; ++i) {
        // The strict comparison keeps the earlier point when two powers are equal, matching the
        // rule that SetPeakFrom is tested for below.
        if (wave.GetResult(SimResult::BrakePower, i) > peak) {
            peak = wave.GetResult(SimResult::BrakePower, i);
            peakRpm = wave.GetResult(SimResult::Rpm, i);
        }
    }
    EXPECT_EQ(h.PeakPower(), peak);
    EXPECT_EQ(h.PeakPowerRpm(), peakRpm);
    float buf[kSimMaxRpmPoints], base[kSimMaxRpmPoints];
    for (const SlotMap& m : kSlots) {
        SCOPED_TRACE(static_cast<int>(m.slot));
        ASSERT_EQ(h.GetResult(m.slot, buf, kSimMaxRpmPoints, 0, 0), 5);
        for (int i = 0; i < 5; ++i) {
            const float r = 2000.0f + 1000.0f * i;
            // The weight is a percentage for the wave model, and the fixed grid gets the rest. A
            // weight of 70 means 0.7 of the wave value plus 0.3 of the grid value, hence the
            // factor 0.01 below.
            const float w = CHybridSimInterface::WaveWeight(r, peakRpm);
            // Grid points fall on the wave points here, so f is a stored row.
            const float f =
                CVardelInterface::Model().Row(static_cast<int>((r - 1000.0f) / 500.0f)).*m.grid;
            const float mv = wave.GetResult(m.wave, i);
            // The tolerance is relative for values above 1 and absolute below, so large powers and
            // small ratios can share one check.
            EXPECT_NEAR(buf[i], (w * mv + (100.0f - w) * f) * 0.01f * m.scale,
                        1e-4f * std::max(1.0f, std::fabs(buf[i])));
        }
    }
    // The 0.85 shares are exact after the blend.
    h.GetResult(SimResult::BrakePower, base, kSimMaxRpmPoints, 0, 0);
    h.GetResult(SimResult::BrakePower85, buf, kSimMaxRpmPoints, 0, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(buf[i], base[i] * 0.85f);
    h.GetResult(SimResult::Torque, base, kSimMaxRpmPoints, 0, 0);
    h.GetResult(SimResult::Torque85, buf, kSimMaxRpmPoints, 0, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(buf[i], base[i] * 0.85f);
}

TEST(HybridSimInterfaceTest, PeakSearchTiesAndAPowerlessRun) {
    CHybridSimInterface& h = CHybridSimInterface::Instance();
    const float rpm[] = {2000, 3000, 4000, 5000, 6000};
    const float twoPeaks[] = {100, 250, 180, 250, 120};
    h.SetPeakFrom(rpm, twoPeaks, 5);
    EXPECT_EQ(h.PeakPower(), 250.0f);
    EXPECT_EQ(h.PeakPowerRpm(), 3000.0f);
    const float none[] = {0, -5, 0, -1, 0};
    // This second call also has to clear the 250 at 3000 rpm left by the first. With no power
    // above zero both peak values become 0, the case the weight guard below handles.
    h.SetPeakFrom(rpm, none, 5);
    EXPECT_EQ(h.PeakPower(), 0.0f);
    EXPECT_EQ(h.PeakPowerRpm(), 0.0f);
}

TEST(HybridSimInterfaceTest, WeightTableAndItsZeroPeakGuard) {
    struct Case {
        float rpm, peak, weight;
    };
    // Above the peak the weight falls in a straight line from 70 at 100 % to 50 at 125 %. 5625 /
    // 5000 is 112.5 %, half way, so 62.5; 9000 rpm is 180 % and stays at 50.
    const Case cases[] = {
        {0.0f, 5000.0f, 0.0f},      // below the first breakpoint: from 0
        {1000.0f, 5000.0f, 42.5f},  // half of the first breakpoint (2000 rpm, 85)
        {2000.0f, 5000.0f, 85.0f}, {5000.0f, 5000.0f, 70.0f},  // at the peak
        {5625.0f, 5000.0f, 62.5f},                             // half way from 100 % to 125 %
        {9000.0f, 5000.0f, 50.0f},                             // past the last breakpoint
        {3000.0f, 0.0f, 0.0f},  // no peak: no division, all fixed grid
    };
    for (const Case& c : cases) {
        const float w = CHybridSimInterface::WaveWeight(c.rpm, c.peak);
        EXPECT_TRUE(std::isfinite(w));
        EXPECT_NEAR(w, c.weight, 1e-3f) << c.rpm << " " << c.peak;
    }
}

TEST(SimInterfaceTest, ProgrammingErrorsAssert) {
    ThrowingAsserts asserts;
    float buf[kSimMaxRpmPoints];
    int counts[4];
    CVardelInterface& v = CVardelInterface::Instance();
    EXPECT_THROW(v.GetCrankAngleCounts(counts, 4), AssertionFailureException);  // not offered
    // The buffer is one float short of the grid, and the window takes in every row. The capacity
    // is a precondition, so a short buffer is an assertion and not a shortened copy.
    EXPECT_THROW(v.GetRpm(buf, kSimGridPoints - 1, 0, 1e9f), AssertionFailureException);
    EXPECT_THROW(v.GetResult(SimResult::VolEff, nullptr, kSimGridPoints, 0, 1e9f),
                 AssertionFailureException);
    // The capacity is held against the fixed maximum, not the points of the last run, which number
    // at most 5 in these tests.
    EXPECT_THROW(CKstSimInterface::Instance().GetRpm(buf, kSimMaxRpmPoints - 1, 0, 0),
                 AssertionFailureException);
    // A sweep has at most 68 points, so valid indexes end at 67 and 68 is the first one out of
    // range.
    EXPECT_THROW(CKstSimInterface::Instance().GetCrankAngleTrace(SimTrace::CrankAngle, buf, 68, 10),
                 AssertionFailureException);
}

}  // namespace
}  // namespace kst
