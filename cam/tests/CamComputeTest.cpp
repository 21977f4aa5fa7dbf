// Derived cam values, the entry by centreline, the ramp-rate estimate and the
// timing-method conversions, against the cam-card figures worked by hand.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <utility>

#include "base/Assert.h"
#include "cam/tests/CamFixtures.h"

namespace kst {
namespace {

using test::MakeCam;
using test::TimingSet;

// Checks the cam arithmetic through tables of hand-worked figures and a few single scenarios. Each
// case starts from MakeCam, which fills timing sets A and B, then changes some records, calls one
// compute, convert, swap or select operation and reads the records back. Durations, centrelines
// and overlap follow set A; set B matters for the ramp rate and for changes of timing method. An
// emptied record stands for missing input, so many checks ask HasValue before or instead of
// comparing numbers. The last test runs the same operations through a whole camshaft with two
// cams.
struct DerivedCase {
    TimingSet a;
    float ai, ae;
    // intake/exhaust duration, centrelines, lobe centre, overlap
    float di, de, ci, ce, lca, overlap;
    // actual IVO, IVC, EVO, EVC, intake and exhaust centreline
    float aivo, aivc, aevo, aevc, aci, ace;
};

class CamDerived : public ::testing::TestWithParam<DerivedCase> {};

// Intake duration is IVO + 180 + IVC and its centreline half of that less IVO; the exhaust uses
// EVO + 180 + EVC and subtracts EVC. The lobe centre angle is the mean of the two centrelines and
// the overlap is IVO + EVC. These come from the events as entered; the advances shift only the
// actual values.
TEST_P(CamDerived, FollowFromSetAAndTheAdvances) {
    const DerivedCase& c = GetParam();
    CCam cam = MakeCam({.a = c.a, .intakeAdvance = c.ai, .exhaustAdvance = c.ae});
    ASSERT_TRUE(cam.ComputeDerived());
    const std::pair<const CFloatPtSpec*, float> expected[] = {
        {&cam.intakeDuration, c.di},
        {&cam.exhaustDuration, c.de},
        {&cam.intakeCenterline, c.ci},
        {&cam.exhaustCenterline, c.ce},
        {&cam.lobeCenterAngle, c.lca},
        {&cam.valveOverlap, c.overlap},
        {&cam.actualIvo, c.aivo},
        {&cam.actualIvc, c.aivc},
        {&cam.actualEvo, c.aevo},
        {&cam.actualEvc, c.aevc},
        {&cam.actualIntakeCenterline, c.aci},
        {&cam.actualExhaustCenterline, c.ace}};
    for (const auto& [record, value] : expected) {
        ASSERT_TRUE(record->HasValue()) << record->GetLabel();
        EXPECT_NEAR(record->GetValue(), value, 1e-4) << record->GetLabel();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CamDerived,
                         ::testing::Values(
                             // IVO 20, IVC 52, EVO 63, EVC 18, advances 4 and 0.
                             DerivedCase{{kSeatToSeat, 20, 52, 63, 18},
                                         4,
                                         0,
                                         252,
                                         261,
                                         106,
                                         112.5f,
                                         109.25f,
                                         38,
                                         24,
                                         48,
                                         63,
                                         18,
                                         102,
                                         112.5f},
                             // IVO -10 and IVC 0: a 170-degree intake centred 95 after TDC.
                             DerivedCase{{kSeatToSeat, -10, 0, 60, 20},
                                         0,
                                         0,
                                         170,
                                         260,
                                         95,
                                         110,
                                         102.5f,
                                         10,
                                         -10,
                                         0,
                                         60,
                                         20,
                                         95,
                                         110},
                             // An advanced exhaust lobe moves its centreline away from TDC.
                             DerivedCase{{kFiftyThou, 0, 32, 43, -2},
                                         -2,
                                         3,
                                         212,
                                         221,
                                         106,
                                         112.5f,
                                         109.25f,
                                         -2,
                                         -2,
                                         34,
                                         46,
                                         -5,
                                         108,
                                         115.5f}));

TEST(CamCompute, AMissingEventEmptiesEveryDerivedValueUntilItIsBack) {
    CCam cam = MakeCam();
    // The pointers refer to the cam's own records, so the same list serves both loops: after the
    // failed computation and after the successful one.
    const CFloatPtSpec* derived[] = {&cam.lobeCenterAngle,
                                     &cam.valveOverlap,
                                     &cam.intakeDuration,
                                     &cam.exhaustDuration,
                                     &cam.intakeCenterline,
                                     &cam.exhaustCenterline,
                                     &cam.actualIvo,
                                     &cam.actualIvc,
                                     &cam.actualEvo,
                                     &cam.actualEvc,
                                     &cam.actualIntakeCenterline,
                                     &cam.actualExhaustCenterline};
    // Losing one exhaust event empties the intake results too, although their own inputs are still
    // there. Old figures must not stay on show beside an incomplete set.
    cam.evoA.ClearValue();
    EXPECT_FALSE(cam.ComputeDerived());
    for (const CFloatPtSpec* p : derived) EXPECT_FALSE(p->HasValue()) << p->GetLabel();
    cam.evoA.SetValue(73);
    EXPECT_TRUE(cam.ComputeDerived());
    for (const CFloatPtSpec* p : derived) EXPECT_TRUE(p->HasValue()) << p->GetLabel();
}

struct CenterlineCase {
    float lca, ci, di, de;
    // expected IVO, IVC, EVO, EVC, exhaust centreline, overlap; NAN = empty
    float ivo, ivc, evo, evc, ce, overlap;
};

class CamFromCenterlines : public ::testing::TestWithParam<CenterlineCase> {};

// NaN marks a record that must be empty. It needs its own branch because NaN compares unequal to
// everything, itself included, so a plain comparison could not express it.
void ExpectValueOrEmpty(const CFloatPtSpec& r, float expected) {
    if (std::isnan(expected)) {
        EXPECT_FALSE(r.HasValue()) << r.GetLabel();
    } else {
        ASSERT_TRUE(r.HasValue()) << r.GetLabel();
        EXPECT_NEAR(r.GetValue(), expected, 1e-4) << r.GetLabel();
    }
}

// Runs the derivation backwards: IVO is half the intake duration less its centreline, IVC is the
// duration less 180 less IVO, and the exhaust centreline is twice the lobe centre angle less the
// intake centreline. EVC and EVO follow from that in the same way.
TEST_P(CamFromCenterlines, GiveTheEventsTheLimitsAllow) {
    const CenterlineCase& c = GetParam();
    CCam cam = MakeCam();  // seat-to-seat set A with an overlap of 58
    cam.lobeCenterAngle.SetValue(c.lca);
    cam.intakeCenterline.SetValue(c.ci);
    cam.intakeDuration.SetValue(c.di);
    cam.exhaustDuration.SetValue(c.de);
    // True means that the four inputs were present, not that the events fitted: the rows with
    // refused events expect it as well.
    ASSERT_TRUE(cam.ComputeEventsFromCenterlines());
    ExpectValueOrEmpty(cam.ivoA, c.ivo);
    ExpectValueOrEmpty(cam.ivcA, c.ivc);
    ExpectValueOrEmpty(cam.evoA, c.evo);
    ExpectValueOrEmpty(cam.evcA, c.evc);
    ExpectValueOrEmpty(cam.exhaustCenterline, c.ce);
    ExpectValueOrEmpty(cam.valveOverlap, c.overlap);
}

constexpr float kEmpty = NAN;

// First row: 126 - 106 = 20, 252 - 180 - 20 = 52, 220 - 106 = 114, 130 - 114 = 16 and 260 - 180 -
// 16 = 64, with an overlap of 20 + 16 = 36. In the last row EVC is 115 - 140 = -25 and is left
// empty, yet EVO = 230 - 180 + 25 = 75 is kept, so each event is judged by its own limits. The
// exhaust centreline is filled in even when its events are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, CamFromCenterlines,
    ::testing::Values(CenterlineCase{110, 106, 252, 260, 20, 52, 64, 16, 114, 36},
                      // Intake centreline 40 would need IVO 86 (seat-to-seat maximum 80):
                      // no overlap is computed, the cam's 58 stays.
                      CenterlineCase{110, 40, 252, 260, kEmpty, kEmpty, kEmpty, kEmpty, 180, 58},
                      // Intake fits, but the exhaust closing (-25) lies outside -15..80.
                      CenterlineCase{120, 100, 240, 230, 20, 40, 75, kEmpty, 140, 58}));

// With an input missing the call returns before it touches the events: IVO keeps the 30 from
// MakeCam and the overlap stays filled. This differs from ComputeDerived, which empties its
// results on missing input.
TEST(CamCompute, CenterlineEntryChangesNothingWhileAnInputIsMissing) {
    CCam cam = MakeCam();
    cam.lobeCenterAngle.ClearValue();
    EXPECT_FALSE(cam.ComputeEventsFromCenterlines());
    EXPECT_FLOAT_EQ(cam.ivoA.GetValue(), 30.0f);
    EXPECT_TRUE(cam.valveOverlap.HasValue());
}

struct RampCase {
    const char* what;
    TimingSet a, b;
    float liftIn;  // both lifts, inch
    int metric;
    float rate;          // expected ramp rate afterwards
    std::uint16_t code;  // 0 or warning 210
    bool autoAfter;
};

class CamRampRate : public ::testing::TestWithParam<RampCase> {};

TEST_P(CamRampRate, ComesFromTheTwoTimingSets) {
    const RampCase& c = GetParam();
    CCam cam = MakeCam(
        {.a = c.a, .b = c.b, .intakeLift = c.liftIn, .exhaustLift = c.liftIn, .rampRate = 3.0f});
    cam.autoRampRate = true;
    // The units are switched before the lift is read, so liftBefore is already in the cam's own
    // unit: millimetres in the metric row.
    cam.SetUnits(c.metric);
    const float liftBefore = cam.intakeValveLift.GetValue();
    // ComputeRampRate asserts that both sets are present. The row with one method in both sets
    // passes here too, so this asks whether the sets are filled, not whether they differ.
    ASSERT_TRUE(cam.HasBothTimingSets());
    EXPECT_EQ(cam.ComputeRampRate(), c.code);
    EXPECT_NEAR(cam.rampRate.GetValue(), c.rate, 0.005f);
    EXPECT_EQ(cam.autoRampRate, c.autoAfter);
    // The lifts stay in the cam's units, unchanged.
    EXPECT_EQ(cam.intakeValveLift.IsForeign(), c.metric == 1);
    // The comparison is exact on purpose: converting the stored lift to inches and back could
    // leave a rounding difference that a tolerance would hide.
    EXPECT_EQ(cam.intakeValveLift.GetValue(), liftBefore);
}

// Each event of kSeat lies 30 degrees beyond its kFifty counterpart (30 against 0, 62 against 32,
// 73 against 43, 28 against -2), which gives the R = 30 of the worked example.
constexpr TimingSet kSeat{kSeatToSeat, 30, 62, 73, 28};
constexpr TimingSet kFifty{kFiftyThou, 0, 32, 43, -2};

// A result outside 1..6 is set to the nearer limit, while a pair that gives no estimate leaves the
// starting rate of 3. Both outcomes return warning 210 and switch the automatic estimate off.
INSTANTIATE_TEST_SUITE_P(
    Table, CamRampRate,
    ::testing::Values(
        // R = 30, J = 1.106: 35 / 33.18 + 1.5.
        RampCase{"worked example", kSeat, kFifty, 0.5f, 0, 2.5549f, 0, true},
        RampCase{"sets the other way round", kFifty, kSeat, 0.5f, 0, 2.5549f, 0, true},
        RampCase{"metric cam uses inch lifts", kSeat, kFifty, 0.5f, 1, 2.5549f, 0, true},
        RampCase{
            "identical events", kSeat, {kFiftyThou, 30, 62, 73, 28}, 0.5f, 0, 3.0f, 210, false},
        // Seat events smaller than the 0.050-inch ones: R < 0, rate below 1.
        RampCase{"rate below 1",
                 {kSeatToSeat, 0, 32, 43, 0},
                 {kFiftyThou, 30, 62, 73, 28},
                 0.5f,
                 0,
                 1.0f,
                 210,
                 false},
        // R = 4: 35 / 4.424 + 1.5 = 9.4.
        RampCase{"rate above 6",
                 {kSeatToSeat, 34, 66, 77, 32},
                 {kFiftyThou, 30, 62, 73, 28},
                 0.5f,
                 0,
                 6.0f,
                 210,
                 false},
        // A file may hold one method in both sets: no pair to compare.
        RampCase{"same method in both sets",
                 kSeat,
                 {kSeatToSeat, 0, 32, 43, 0},
                 0.5f,
                 0,
                 3.0f,
                 210,
                 false}),
    test::WhatName());

TEST(CamCompute, RampRateWithoutBothSetsIsAProgrammingError) {
    CCam cam = MakeCam();
    cam.ivoB.ClearValue();
    // The reporter is global, so the previous one has to be put back for later tests. EXPECT_THROW
    // does not leave the test when it fails, so the restoring line is still reached.
    const AssertionReporter previous = SetAssertionReporter(&ThrowingAssertionReporter);
    EXPECT_THROW(cam.ComputeRampRate(), AssertionFailureException);
    SetAssertionReporter(previous);
}

// The target's set A takes the events from whichever source set has the requested method, here set
// B, and its durations are computed from them: 0 + 180 + 32 = 212. Set B gets the other method and
// its limits, but no events.
TEST(CamCompute, ConvertingShowsTheCamInTheChosenMethod) {
    const CCam src = MakeCam({.a = kSeat, .b = kFifty});
    CCam fifty;
    src.ConvertToTimingMethod(fifty, kFiftyThou);
    EXPECT_EQ(fifty.timingMethodA.GetValue(), kFiftyThou);
    EXPECT_EQ(fifty.timingMethodB.GetValue(), kSeatToSeat);
    EXPECT_FLOAT_EQ(fifty.ivoA.GetMax(), 50.0f);
    EXPECT_FLOAT_EQ(fifty.ivoB.GetMax(), 80.0f);
    EXPECT_FLOAT_EQ(fifty.ivcA.GetValue(), 32.0f);
    EXPECT_FLOAT_EQ(fifty.evcA.GetValue(), -2.0f);
    EXPECT_FALSE(fifty.ivoB.HasValue());
    ASSERT_TRUE(fifty.intakeDuration.HasValue());
    EXPECT_FLOAT_EQ(fifty.intakeDuration.GetValue(), 212.0f);

    // Asking for the method already in set A gives 30 + 180 + 62 = 272, and set B's events are
    // still left out rather than copied.
    CCam seat;
    src.ConvertToTimingMethod(seat, kSeatToSeat);
    EXPECT_FLOAT_EQ(seat.ivoA.GetValue(), 30.0f);
    EXPECT_FLOAT_EQ(seat.intakeDuration.GetValue(), 272.0f);
    EXPECT_FALSE(seat.evcB.HasValue());
}

TEST(CamCompute, ConvertingACamWithoutThatMethodLeavesTheEventsEmpty) {
    // Two ways to lack the method: both sets seat-to-seat, or set B holding 0.050-inch events
    // whose method record is cleared. In the second the events are present, but without a method
    // they must not be taken for 0.050-inch ones.
    for (const TimingSet& b : {TimingSet{kSeatToSeat, 1, 2, 3, 4}, kFifty}) {
        CCam src = MakeCam({.a = kSeat, .b = b});
        if (b.method == kFiftyThou) src.timingMethodB.ClearValue();
        CCam target;
        src.ConvertToTimingMethod(target, kFiftyThou);
        EXPECT_EQ(target.timingMethodA.GetValue(), kFiftyThou);
        EXPECT_FALSE(target.ivoA.HasValue());
        EXPECT_FALSE(target.intakeDuration.HasValue());
        EXPECT_TRUE(target.camshaftType.HasValue());
    }
}

// Limits travel with the method: IVO in set A now goes down to -25, the 0.050-inch minimum. The
// duration of 212 shows that the derived values were recomputed from the new set A, since the old
// one gave 272.
TEST(CamCompute, SwappingExchangesTheSetsAndRecomputes) {
    CCam cam = MakeCam({.a = kSeat, .b = kFifty});
    cam.SwapTimingSets();
    EXPECT_EQ(cam.timingMethodA.GetValue(), kFiftyThou);
    EXPECT_FLOAT_EQ(cam.ivoA.GetMin(), -25.0f);
    EXPECT_FLOAT_EQ(cam.ivcA.GetValue(), 32.0f);
    EXPECT_EQ(cam.timingMethodB.GetValue(), kSeatToSeat);
    EXPECT_FLOAT_EQ(cam.ivcB.GetValue(), 62.0f);
    EXPECT_FLOAT_EQ(cam.intakeDuration.GetValue(), 212.0f);
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

struct SelectCase {
    int a, b;  // methods before (0 none)
    int request;
    int aAfter, bAfter;
    std::uint16_t message;
};

class CamSelectMethod : public ::testing::TestWithParam<SelectCase> {};

// The requested method must end up in set A whatever the sets held before, with its text and event
// limits matching the code number.
TEST_P(CamSelectMethod, EndsWithTheRequestedMethodInSetA) {
    const SelectCase& c = GetParam();
    // MakeCam is given a real method even where the case says none; the record is cleared
    // afterwards, which leaves a set with events but no method.
    CCam cam = MakeCam({.a = {c.a ? c.a : kSeatToSeat, 30, 62, 73, 28},
                        .b = {c.b ? c.b : kFiftyThou, 0, 32, 43, -2}});
    if (c.a == 0) cam.timingMethodA.ClearValue();
    if (c.b == 0) cam.timingMethodB.ClearValue();
    EXPECT_EQ(cam.SelectTimingMethod(c.request), c.message);
    ASSERT_TRUE(cam.timingMethodA.HasValue());
    EXPECT_EQ(cam.timingMethodA.GetValue(), c.aAfter);
    EXPECT_EQ(cam.timingMethodA.GetText(), CCam::TimingMethodName(c.aAfter));
    EXPECT_FLOAT_EQ(cam.ivoA.GetMax(), c.aAfter == kSeatToSeat ? 80.0f : 50.0f);
    EXPECT_EQ(cam.timingMethodB.HasValue(), c.bAfter != 0);
    if (c.bAfter) {
        EXPECT_EQ(cam.timingMethodB.GetValue(), c.bAfter);
    }
}

// Message 0 means that set A already had the method. A change returns 101 when it ends in
// seat-to-seat and 102 when it ends in 0.050-inch. Set B finishes with the opposite method even
// when it had none before.
INSTANTIATE_TEST_SUITE_P(
    Table, CamSelectMethod,
    ::testing::Values(SelectCase{kSeatToSeat, kFiftyThou, kSeatToSeat, kSeatToSeat, kFiftyThou, 0},
                      SelectCase{kSeatToSeat, kFiftyThou, kFiftyThou, kFiftyThou, kSeatToSeat, 102},
                      SelectCase{kFiftyThou, kSeatToSeat, kSeatToSeat, kSeatToSeat, kFiftyThou,
                                 101},
                      SelectCase{kSeatToSeat, 0, kFiftyThou, kFiftyThou, kSeatToSeat, 102},
                      SelectCase{0, 0, kFiftyThou, kFiftyThou, kSeatToSeat, 102},
                      SelectCase{0, kFiftyThou, kFiftyThou, kFiftyThou, kSeatToSeat, 102}));

TEST(CamshaftUpdate, DerivesBothCamsAndEstimatesAutomaticRampRates) {
    CCamshaft shaft;
    shaft.lowSpeedCam = MakeCam({.a = kSeat, .b = kFifty});
    shaft.lowSpeedCam.autoRampRate = true;
    shaft.highSpeedCam = MakeCam({.a = kSeat, .b = kFifty});
    // One missing event in set B is enough to skip the estimate. The update still returns 0, so an
    // automatic rate without a second set is no error.
    shaft.highSpeedCam.ivoB.ClearValue();
    shaft.highSpeedCam.autoRampRate = true;
    // The exhaust duration must follow this edit although no ramp rate can be estimated: 80 + 180
    // + 28 = 288.
    shaft.highSpeedCam.evoA.SetValue(80);
    EXPECT_EQ(shaft.UpdateDerived(), 0);
    EXPECT_NEAR(shaft.lowSpeedCam.rampRate.GetValue(), 2.5549f, 0.005f);
    EXPECT_FALSE(shaft.highSpeedCam.rampRate.HasValue());  // no second set to compare
    EXPECT_FLOAT_EQ(shaft.highSpeedCam.exhaustDuration.GetValue(), 288.0f);

    // Set B becomes a copy of set A in events and method, so there is nothing to compare: the
    // warning of the low-speed cam comes out through UpdateDerived, and its automatic estimate is
    // switched off.
    shaft.lowSpeedCam.SetEventsB(shaft.lowSpeedCam.ivoA, shaft.lowSpeedCam.ivcA,
                                 shaft.lowSpeedCam.evoA, shaft.lowSpeedCam.evcA);
    shaft.lowSpeedCam.SetTimingMethodB(kSeatToSeat);
    EXPECT_EQ(shaft.UpdateDerived(), 210);
    EXPECT_FALSE(shaft.lowSpeedCam.autoRampRate);
}

}  // namespace
}  // namespace kst
