/*
 * Checks three separate helpers of the chart code: the rounding of axis ranges, the lookup of
 * chart property codes, and the current-point listener list. The first two are tested through
 * plain calls with fixed numbers. The listener test works on the shared static list, so it has to
 * leave that list empty.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chart/ChartProperties.h"
#include "chart/ChartScale.h"
#include "chart/CurrentPointListener.h"

namespace kst {
namespace {

TEST(ChartScale, AutomaticRangeHoldsEveryValueOnWholeSteps) {
    struct Case {
        double lo, hi, min, max, step;
    };
    // The ends move outward to whole steps: with step 2000, a low end of 1000 drops to 0 and a
    // high end of 9000 rises to 10000.
    const Case cases[] = {
        {0.0, 487.3, 0.0, 500.0, 100.0},
        {12.0, 13.0, 12.0, 13.0, 0.2},
        {-0.83, 1.71, -1.0, 2.0, 1.0},
        {1000.0, 9000.0, 0.0, 10000.0, 2000.0},
        {0.00021, 0.00093, 0.0002, 0.001, 0.0001 * 2.0},
    };
    for (const Case& c : cases) {
        const AxisScale s = NiceScale(c.lo, c.hi);
        // The slack is a fraction of the step, so it suits an axis of thousandths as well as one
        // of thousands.
        EXPECT_LE(s.fMin, c.lo + 1e-9 * s.fStep) << c.lo;
        EXPECT_GE(s.fMax, c.hi - 1e-9 * s.fStep) << c.hi;
        EXPECT_NEAR(s.fMin, c.min, 1e-9) << c.lo;
        EXPECT_NEAR(s.fMax, c.max, 1e-9) << c.hi;
        EXPECT_NEAR(s.fStep, c.step, 1e-12) << c.lo;
        // The ends lie on whole steps.
        EXPECT_NEAR(std::remainder(s.fMin, s.fStep), 0.0, 1e-9 * s.fStep);
    }
}

TEST(ChartScale, EqualOrInvertedEndsNeverLeaveAZeroSpan) {
    double lo = 500.0, hi = 500.0;
    WidenZeroSpan(lo, hi);
    EXPECT_LT(lo, 500.0);
    EXPECT_GT(hi, 500.0);
    lo = hi = 0.0;
    WidenZeroSpan(lo, hi);
    EXPECT_DOUBLE_EQ(lo, -0.5);
    EXPECT_DOUBLE_EQ(hi, 0.5);
    lo = 100000.0;  // the inverted "no value yet" bounds
    hi = -10000.0;
    WidenZeroSpan(lo, hi);
    EXPECT_LT(lo, hi);
    // NaN compares false with everything, so it needs its own outcome: the range 0 to 1.
    lo = NAN;
    WidenZeroSpan(lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 1.0);
    const AxisScale flat = NiceScale(7.0, 7.0);
    EXPECT_LT(flat.fMin, 7.0);
    EXPECT_GT(flat.fMax, 7.0);
    EXPECT_GT(flat.fStep, 0.0);
}

TEST(ChartProperties, EveryQuotedCodeHasOneEntryAndDroppedCodesAreNamed) {
    const auto codes = ChartPropCodes();
    // Strictly rising codes also prove that no code appears twice.
    for (size_t i = 1; i < codes.size(); ++i) EXPECT_LT(codes[i - 1].nCode, codes[i].nCode);
    struct Quoted {
        int code;
        ChartProp prop;
    };
    const Quoted quoted[] = {
        {512, ChartProp::kBackground}, {522, ChartProp::kPlotBackground},
        {1536, ChartProp::kWidth},     {1811, ChartProp::kXMax},
        {1814, ChartProp::kXMin},      {1812, ChartProp::kYMax},
        {1815, ChartProp::kYMin},      {1813, ChartProp::kY2Max},
        {1816, ChartProp::kY2Min},     {2048, ChartProp::kFont},
        {3072, ChartProp::kXTitle},    {3073, ChartProp::kYTitle},
        {3625, ChartProp::kY2Shown},   {20736, ChartProp::kFirstGroupType},
        {1801, ChartProp::kNone},      {17408, ChartProp::kNone},
        {2827, ChartProp::kNone},
    };
    // A code mapped to kNone must still have an entry with a description; only an unlisted code
    // gives null.
    for (const Quoted& q : quoted) {
        const ChartPropCode* entry = FindChartPropCode(q.code);
        ASSERT_NE(entry, nullptr) << q.code;
        EXPECT_EQ(entry->prop, q.prop) << q.code;
        EXPECT_NE(std::string(entry->pszWhat), "");
    }
    EXPECT_EQ(FindChartPropCode(4242), nullptr);
}

class Listener : public ICurrentPointListener {
public:
    void OnCurrentPoint(const CKestDoc*, int nAngle) override {
        nLast = nAngle;
        ++nCalls;
        if (pRemove) RemoveCurrentPointListener(pRemove);
    }
    int nLast = -1;
    int nCalls = 0;
    // Listener to take off the list during the callback; null for none.
    ICurrentPointListener* pRemove = nullptr;
};

TEST(CurrentPointListener, EveryListenerHearsOnceAndMayLeaveWhileTold) {
    Listener a, b;
    AddCurrentPointListener(&a);
    AddCurrentPointListener(&a);  // joining twice is joining once
    AddCurrentPointListener(&b);
    EXPECT_EQ(CurrentPointListenerCount(), 2);
    // b joined second, so it is still waiting in the copied list when a removes it, and its count
    // must stay 0.
    a.pRemove = &b;  // a closes b's window while being told
    NotifyCurrentPoint(nullptr, 30);
    EXPECT_EQ(a.nCalls, 1);
    EXPECT_EQ(a.nLast, 30);
    EXPECT_EQ(b.nCalls, 0);
    a.pRemove = nullptr;
    NotifyCurrentPoint(nullptr, 719);
    EXPECT_EQ(a.nLast, 719);
    // The list outlives this test, and a is a local object, so its pointer must not stay behind.
    RemoveCurrentPointListener(&a);
    EXPECT_EQ(CurrentPointListenerCount(), 0);
}

}  // namespace
}  // namespace kst
