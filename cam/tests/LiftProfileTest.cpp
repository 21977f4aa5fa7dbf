// The synthesised lift curve of the timing diagram.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cam/Cam.h"
#include "cam/LiftProfile.h"
#include "sim/SpecUnits.h"

namespace kst {
namespace {

// Sets only the inputs; ComputeLiftProfile fills angle and lift and takes the length unit as a
// separate argument. The angles are chart degrees, so callers convert valve events first.
LiftProfile Profile(int method, float open, float close, float lift, float rate) {
    LiftProfile p;
    p.timingMethod = method;
    p.openAngle = open;
    p.closeAngle = close;
    p.maxLift = lift;
    p.rampRate = rate;
    return p;
}

TEST(LiftProfile, SeatToSeatCurveSpansTheEventsAndPeaksAtTheLift) {
    // Intake IVO 34, IVC 66 on the chart: 360 - 34 to 540 + 66.
    LiftProfile p = Profile(1, 326, 606, 0.5f, 3.5f);
    ASSERT_TRUE(ComputeLiftProfile(p, kUnitInch));
    EXPECT_FLOAT_EQ(p.angle[0], 326.0f);
    EXPECT_FLOAT_EQ(p.angle[40], 606.0f);
    // Index 20 of 0 to 40 is the middle of the period: (326 + 606) / 2 = 466.
    EXPECT_FLOAT_EQ(p.angle[20], 466.0f);
    EXPECT_NEAR(p.lift[20], 0.5f, 1e-6);
    EXPECT_EQ(p.lift[0], 0.0f);
    EXPECT_EQ(p.lift[40], 0.0f);
}

TEST(LiftProfile, RampRateShapesTheFlanksNotThePeak) {
    struct Case {
        float rate;
        float quarter;  // lift at a quarter of the period, share of L
    };
    // The expected share rises from 0.4 at rate 1 to 0.6 at rate 6 and passes 0.5 halfway, at 3.5.
    // Rates 0.2 and 9 must give the same lifts as 1 and 6, so out-of-range rates count as the
    // nearest end.
    for (const Case& c :
         {Case{6, 0.6f}, Case{3.5f, 0.5f}, Case{1, 0.4f}, Case{0.2f, 0.4f}, Case{9, 0.6f}}) {
        LiftProfile p = Profile(1, 300, 600, 0.5f, c.rate);
        ASSERT_TRUE(ComputeLiftProfile(p, kUnitInch));
        EXPECT_NEAR(p.lift[10], c.quarter * 0.5f, 1e-5) << c.rate;
        EXPECT_NEAR(p.lift[20], 0.5f, 1e-5) << c.rate;
    }
}

TEST(LiftProfile, FiftyThouEventsAreThePointsOfFiftyThouLift) {
    // IVO 20, IVC 24 at 0.050 in: D = 224, alpha = acos(0.8).
    LiftProfile p = Profile(2, 340, 564, 0.5f, 3.5f);
    ASSERT_TRUE(ComputeLiftProfile(p, kUnitInch));
    const double alpha = std::acos(0.8);
    // Rearranged from the raised cosine L/2 * (1 - cos(2 pi o / t)) = 0.05. With L = 0.5 the
    // cosine is 1 - 0.1 / 0.5 = 0.8, so o = alpha * t / (2 pi), and putting that into 224 = t - 2o
    // gives t. Then o is about 28.85, which moves the ends to 340 - 28.85 and 564 + 28.85.
    const double t = 224.0 * std::numbers::pi / (std::numbers::pi - alpha);
    const double o = (t - 224.0) / 2.0;
    EXPECT_NEAR(alpha, 0.6435, 1e-4);
    EXPECT_NEAR(t, 281.70, 0.01);
    EXPECT_NEAR(p.angle[0], 311.15, 0.01);
    EXPECT_NEAR(p.angle[40], 592.85, 0.01);
    // The raised cosine crosses 0.050 in at the opening event.
    EXPECT_NEAR(0.25 * (1.0 - std::cos(2.0 * std::numbers::pi * o / t)), 0.05, 1e-6);
    EXPECT_NEAR(p.lift[20], 0.5f, 1e-5);

    // The same lobe in millimetres, 12.7 = 0.5 x 25.4. The 0.050-inch threshold has to become 1.27
    // mm as well, or alpha and with it the angles would differ.
    LiftProfile mm = Profile(2, 340, 564, 12.7f, 3.5f);
    ASSERT_TRUE(ComputeLiftProfile(mm, kUnitMillimeter));
    for (int i = 0; i < LiftProfile::kPoints; ++i) {
        EXPECT_NEAR(mm.angle[i], p.angle[i], 1e-3) << i;
        EXPECT_NEAR(mm.lift[i], p.lift[i] * 25.4f, 1e-3) << i;
    }
}

TEST(LiftProfile, InputsThatGiveNoCurveAreRefusedWithEmptyPoints) {
    struct Case {
        const char* what;
        LiftProfile p;
        int units;
    };
    // The 0.0501 case has a finite period, but a far too long one: the cosine is 1 - 0.1 / 0.0501
    // = -0.996, the divisor pi - alpha about 0.089 and the period about 7,870 degrees.
    const Case cases[] = {
        {"closing before opening", Profile(1, 500, 400, 0.5f, 3), kUnitInch},
        {"zero duration", Profile(1, 400, 400, 0.5f, 3), kUnitInch},
        {"no lift", Profile(1, 300, 600, 0.0f, 3), kUnitInch},
        {"not a number", Profile(1, NAN, 600, 0.5f, 3), kUnitInch},
        {"unknown method", Profile(0, 300, 600, 0.5f, 3), kUnitInch},
        {"unknown unit", Profile(1, 300, 600, 0.5f, 3), kUnitDegree},
        // At exactly 0.050 in the period would be infinite.
        {"minimum lift at 0.050 in", Profile(2, 340, 564, 0.05f, 3), kUnitInch},
        {"minimum lift in mm", Profile(2, 340, 564, 1.27f, 3), kUnitMillimeter},
        {"barely above the minimum", Profile(2, 340, 564, 0.0501f, 3), kUnitInch},
    };
    for (const Case& c : cases) {
        LiftProfile p = c.p;
        // Leftover lifts as from an earlier result, so the zeros checked below prove that a
        // refusal clears them and does not just leave the points alone.
        p.lift.fill(9.0f);
        EXPECT_FALSE(ComputeLiftProfile(p, c.units)) << c.what;
        for (int i = 0; i < LiftProfile::kPoints; ++i) {
            EXPECT_EQ(p.lift[i], 0.0f) << c.what;
            EXPECT_EQ(p.angle[i], 0.0f) << c.what;
        }
    }
}

// Every combination the cam records accept, mapped to chart angles as the
// timing diagram maps them: the curve is finite, stays within 0..1.1 L and
// spans at most one cycle; only a 0.050-inch lobe whose lift hardly exceeds
// 0.050 in gives none.
TEST(LiftProfile, EveryValueTheRecordsAcceptGivesAFiniteCurveOrNone) {
    for (int method : {1, 2}) {
        CCam cam;
        // The event loops take their bounds from these limits, so a changed limit changes the
        // tested range with it.
        cam.SetLimitsA(method);
        for (int side = 0; side < 2; ++side) {
            const CFloatPtSpec& open = side == 0 ? cam.ivoA : cam.evoA;
            const CFloatPtSpec& close = side == 0 ? cam.ivcA : cam.evcA;
            for (float ev0 = open.GetMin(); ev0 <= open.GetMax(); ev0 += 5.0f) {
                for (float ev1 = close.GetMin(); ev1 <= close.GetMax(); ev1 += 5.0f) {
                    // Both sides span ev0 + 180 + ev1 degrees: events 34 and 66 run from 326 to
                    // 606 on the intake and from 146 to 426 on the exhaust, 280 each.
                    const float o = side == 0 ? 360.0f - ev0 : 180.0f - ev0;
                    const float c = side == 0 ? 540.0f + ev1 : 360.0f + ev1;
                    for (float lift : {0.05f, 0.0500001f, 0.06f, 0.1f, 0.3f, 0.75f, 1.5f}) {
                        for (float rate : {1.0f, 2.5f, 6.0f}) {
                            for (int units : {kUnitInch, kUnitMillimeter}) {
                                const float l = units == kUnitInch ? lift : lift * 25.4f;
                                LiftProfile p = Profile(method, o, c, l, rate);
                                const bool ok = ComputeLiftProfile(p, units);
                                if (method == 1) {
                                    ASSERT_TRUE(ok);
                                }
                                if (!ok) {
                                    // lift is in inches here, even in the millimetre runs. At 0.1
                                    // in alpha is 90 degrees and the period just twice the event
                                    // duration, so from that lift on a refusal is an error.
                                    ASSERT_LT(lift, 0.1f);
                                    continue;
                                }
                                ASSERT_LE(p.angle[40] - p.angle[0], kMaxLiftPeriod + 1e-3);
                                for (int i = 0; i < LiftProfile::kPoints; ++i) {
                                    ASSERT_TRUE(std::isfinite(p.lift[i]) &&
                                                std::isfinite(p.angle[i]));
                                    ASSERT_GE(p.lift[i], -1e-6f);
                                    ASSERT_LE(p.lift[i], 1.1f * l);
                                    if (i > 0) {
                                        ASSERT_GT(p.angle[i], p.angle[i - 1]);
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace kst
