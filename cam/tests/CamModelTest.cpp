// The cam's records, limits, units and completeness checks.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include "cam/tests/CamFixtures.h"

namespace kst {
namespace {

using test::MakeCam;

// Pins down what a cam and a camshaft hold when new, cleared, copied, converted between units or
// checked for completeness. A record keeps its number and its has-value state apart, and many
// checks turn on that difference. Event limits depend on the timing method of the set, and lift
// limits on the units, so changing either can empty or clamp a value. The Validate tests start
// from a complete cam or fill in one record at a time, to show which missing value is reported
// first.
TEST(CamModel, NewCamHoldsOnlyTheAdvancesAndTheRampRate) {
    const CCam cam;
    EXPECT_FALSE(cam.camshaftType.HasValue());
    EXPECT_FALSE(cam.lifterType.HasValue());
    EXPECT_FALSE(cam.timingMethodA.HasValue());
    EXPECT_FALSE(cam.timingMethodB.HasValue());
    for (const CFloatPtSpec* p :
         {&cam.ivoA, &cam.ivcA, &cam.evoA, &cam.evcA, &cam.ivoB, &cam.ivcB, &cam.evoB, &cam.evcB,
          &cam.intakeValveLift, &cam.exhaustValveLift, &cam.lobeCenterAngle, &cam.valveOverlap,
          &cam.intakeLash, &cam.intakeRockerRatio})
        EXPECT_FALSE(p->HasValue()) << p->GetLabel();
    // Zero advance counts as a value, not as an empty record. It has to be present because
    // Validate rejects a cam whose advance is empty with code 31.
    ASSERT_TRUE(cam.intakeAdvance.HasValue());
    EXPECT_EQ(cam.intakeAdvance.GetValue(), 0.0f);
    EXPECT_EQ(cam.exhaustAdvance.GetValue(), 0.0f);
    ASSERT_TRUE(cam.rampRate.HasValue());
    EXPECT_FLOAT_EQ(cam.rampRate.GetValue(), 3.0f);
    EXPECT_FALSE(cam.modified);
    EXPECT_EQ(cam.metricUnits, 0);
}

TEST(CamModel, NewCamshaftHasActivationRpm5000AndNoVariableTiming) {
    CCamshaft shaft;
    EXPECT_FALSE(shaft.variableValveTiming);
    EXPECT_FALSE(shaft.autoActivationRpm);
    ASSERT_TRUE(shaft.activationRpm.HasValue());
    EXPECT_FLOAT_EQ(shaft.activationRpm.GetValue(), 5000.0f);
    EXPECT_FALSE(shaft.activationRpm.SetFromString("2400", true));
    EXPECT_TRUE(shaft.activationRpm.SetFromString("8000", true));
}

// One typed entry against the limits of a timing method. The text goes through SetFromString, so
// refusal is tested on the path that input takes.
struct EventLimitCase {
    int method;
    int event;  // 0 IVO, 1 IVC, 2 EVO, 3 EVC
    const char* text;
    bool accepted;
};

class CamEventLimits : public ::testing::TestWithParam<EventLimitCase> {};

TEST_P(CamEventLimits, FollowTheSetsMethod) {
    const EventLimitCase& c = GetParam();
    // Sets A and B have separate limit calls and separate records, so each case runs on both, with
    // a new cam each time to keep limits from carrying over.
    for (bool bSetA : {true, false}) {
        CCam cam;
        if (bSetA) cam.SetLimitsA(c.method);
        else cam.SetLimitsB(c.method);
        // The column order must match the numbering of EventLimitCase::event, and row 0 is set A.
        CFloatPtSpec* events[2][4] = {{&cam.ivoA, &cam.ivcA, &cam.evoA, &cam.evcA},
                                      {&cam.ivoB, &cam.ivcB, &cam.evoB, &cam.evcB}};
        EXPECT_EQ(events[bSetA ? 0 : 1][c.event]->SetFromString(c.text, true), c.accepted)
            << (bSetA ? "set A " : "set B ") << c.text;
    }
}

// The bounds are inclusive: seat to seat, IVO takes -10 and 80 but not -11 or 85. At 0.050 inch
// the IVO range shifts to -25..50, so 60 is refused there although it would fit seat to seat.
INSTANTIATE_TEST_SUITE_P(
    Table, CamEventLimits,
    ::testing::Values(
        EventLimitCase{kSeatToSeat, 0, "85", false}, EventLimitCase{kSeatToSeat, 0, "80", true},
        EventLimitCase{kSeatToSeat, 0, "-10", true}, EventLimitCase{kSeatToSeat, 0, "-11", false},
        EventLimitCase{kSeatToSeat, 1, "120", true}, EventLimitCase{kSeatToSeat, 2, "125", true},
        EventLimitCase{kSeatToSeat, 2, "-1", false}, EventLimitCase{kSeatToSeat, 3, "-15", true},
        EventLimitCase{kFiftyThou, 0, "60", false}, EventLimitCase{kFiftyThou, 0, "50", true},
        EventLimitCase{kFiftyThou, 0, "-25", true}, EventLimitCase{kFiftyThou, 1, "-10", true},
        EventLimitCase{kFiftyThou, 1, "96", false}, EventLimitCase{kFiftyThou, 2, "105", true},
        EventLimitCase{kFiftyThou, 3, "51", false}));

TEST(CamModel, ChangingLimitsEmptiesAnEventOutsideThem) {
    CCam cam = MakeCam();  // seat-to-seat set A, IVO 30, IVC 62
    // 70 fits the seat-to-seat limit of 80, so it is the later change of limits that makes it
    // invalid.
    cam.ivoA.SetValue(70.0f);
    cam.SetFiftyThouLimitsA();
    EXPECT_FALSE(cam.ivoA.HasValue());  // 70 > 50
    EXPECT_TRUE(cam.ivcA.HasValue());   // 62 within -10..95
    // An emptied record still returns a number from GetValue, and that number must lie inside the
    // new limits; 70 left behind would not.
    EXPECT_TRUE(cam.ivoA.IsValueInRange(cam.ivoA.GetValue()));
}

TEST(CamModel, MetricLiftKeepsItsRangeInMillimetres) {
    CCam cam;
    cam.SetUnits(1);
    EXPECT_EQ(cam.metricUnits, 1);
    // The inch range 0.05..1.5 times 25.4 gives 1.27..38.1 mm. Both ends are accepted, and 1 mm
    // falls below the lower one.
    EXPECT_TRUE(cam.intakeValveLift.SetFromString("1.27", true));
    EXPECT_TRUE(cam.intakeValveLift.SetFromString("38.1", true));
    EXPECT_FALSE(cam.intakeValveLift.SetFromString("1", true));
    // Only the lifts follow the units: lash stays in inch.
    EXPECT_TRUE(cam.intakeLash.IsDomestic());
}

TEST(CamModel, BackToInchTheLiftsAreClampedIntoTheirRange) {
    struct Case {
        float mm;
        float inch;
    };
    // The ends of the range are where rounding matters: dividing by 25.4 can land a hair outside
    // 0.05 or 1.5. The nextafter case starts one float step above 38.1 mm, so its result needs the
    // clamp if it comes out above 1.5.
    for (const Case& c : {Case{38.1f, 1.5f}, Case{std::nextafter(38.1f, 100.0f), 1.5f},
                          Case{1.27f, 0.05f}, Case{12.7f, 0.5f}}) {
        CCam cam;
        cam.SetUnits(1);
        cam.intakeValveLift.SetValue(c.mm);
        cam.SetUnits(0);
        EXPECT_TRUE(cam.intakeValveLift.IsDomestic());
        EXPECT_NEAR(cam.intakeValveLift.GetValue(), c.inch, 1e-6) << c.mm;
        // Compared without a tolerance, unlike the line above, since a lift even one float step
        // outside its limits would count as out of range.
        EXPECT_GE(cam.intakeValveLift.GetValue(), 0.05f);
        EXPECT_LE(cam.intakeValveLift.GetValue(), 1.5f);
    }
}

TEST(CamModel, ClearKeepsUnitsAndEventLimits) {
    // Set A gets the 0.050-inch method, so that its limits differ from the seat-to-seat ones and a
    // reset of the limits would show.
    CCam cam = MakeCam({.a = {kFiftyThou, 10, 40, 50, 5}, .b = {kSeatToSeat, 30, 62, 73, 28}});
    cam.SetUnits(1);
    cam.descriptions[4] = "Maker";
    cam.intakeProfileValid = true;
    cam.intakeProfile[10] = 0.3f;
    cam.Clear();
    EXPECT_EQ(cam.metricUnits, 1);
    EXPECT_FLOAT_EQ(cam.ivoA.GetMax(), 50.0f);  // 0.050-inch limits stay
    EXPECT_FALSE(cam.ivoA.HasValue());
    // GetValue alone cannot tell an empty record from a filled one; callers have to ask HasValue
    // first.
    EXPECT_FLOAT_EQ(cam.ivoA.GetValue(), 10.0f);  // the stored number stays
    EXPECT_TRUE(cam.descriptions[4].empty());
    EXPECT_FALSE(cam.intakeProfileValid);
    EXPECT_EQ(cam.intakeProfile[10], 0.0f);
    // The ramp rate is not left empty like the events: Clear gives it the value of a new cam.
    EXPECT_FLOAT_EQ(cam.rampRate.GetValue(), 3.0f);
}

TEST(CamModel, CopyFromTakesEveryMemberAndIgnoresItself) {
    CCam src = test::MakeFullCam();
    // Units and the modified flag are moved off their defaults, so a copy that skipped them would
    // differ from the source.
    src.SetUnits(1);
    src.modified = true;
    CCam dst;
    dst.CopyFrom(src);
    test::ExpectSameCam(dst, src);
    EXPECT_TRUE(dst.modified);
    EXPECT_TRUE(dst.lobeCenterAngle.HasValue());
    // Copying a cam onto itself must leave it whole, which would fail if the target were emptied
    // before the source was read.
    dst.CopyFrom(dst);
    test::ExpectSameCam(dst, src);
}

// Empties one record of a complete cam; Validate must name it.
struct MissingCase {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*empty)(CCam&);
    std::uint16_t code;
};

class CamValidate : public ::testing::TestWithParam<MissingCase> {};

TEST_P(CamValidate, NamesTheFirstMissingValue) {
    CCam cam = MakeCam();
    std::uint16_t code = 0;
    // Shows that the cam is complete to begin with, so the failure below comes from the one record
    // that the case empties.
    ASSERT_TRUE(cam.Validate(code));
    GetParam().empty(cam);
    // Reset so that the code checked next was written by the failing call.
    code = 0;
    EXPECT_FALSE(cam.Validate(code));
    EXPECT_EQ(code, GetParam().code);
    EXPECT_FALSE(cam.IsComplete());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CamValidate,
    ::testing::Values(
        MissingCase{"type", [](CCam& c) { c.camshaftType.ClearValue(); }, 27},
        MissingCase{"ramp", [](CCam& c) { c.rampRate.ClearValue(); }, 105},
        MissingCase{"method", [](CCam& c) { c.timingMethodA.ClearValue(); }, 30},
        MissingCase{"intake lift", [](CCam& c) { c.intakeValveLift.ClearValue(); }, 32},
        MissingCase{"exhaust lift", [](CCam& c) { c.exhaustValveLift.ClearValue(); }, 33},
        MissingCase{"IVO", [](CCam& c) { c.ivoA.ClearValue(); }, 34},
        MissingCase{"IVC", [](CCam& c) { c.ivcA.ClearValue(); }, 35},
        MissingCase{"EVO", [](CCam& c) { c.evoA.ClearValue(); }, 36},
        MissingCase{"EVC", [](CCam& c) { c.evcA.ClearValue(); }, 37},
        MissingCase{"advance", [](CCam& c) { c.intakeAdvance.ClearValue(); }, 31},
        MissingCase{"type before events",
                    [](CCam& c) {
                        // With two records missing, the single code returned shows the order of
                        // the checks: the type (27) comes before IVO (34).
                        c.ivoA.ClearValue();
                        c.camshaftType.ClearValue();
                    },
                    27},
        MissingCase{"a new cam", [](CCam& c) { c = CCam(); }, 27}),
    test::WhatName());

// Each step fills the record just reported and expects the next one's code: lobe centre 39, intake
// centreline 38, intake duration 40, exhaust duration 41. The codes are not in numeric order, so
// the order of the checks matters. No event is needed for this check to pass.
TEST(CamModel, CenterlineEntryChecksInItsOrder) {
    CCam cam;
    std::uint16_t code = 0;
    EXPECT_FALSE(cam.ValidateCenterlineEntry(code));
    EXPECT_EQ(code, 39);
    cam.lobeCenterAngle.SetValue(110);
    EXPECT_FALSE(cam.ValidateCenterlineEntry(code));
    EXPECT_EQ(code, 38);
    cam.intakeCenterline.SetValue(106);
    EXPECT_FALSE(cam.ValidateCenterlineEntry(code));
    EXPECT_EQ(code, 40);
    cam.intakeDuration.SetValue(252);
    EXPECT_FALSE(cam.ValidateCenterlineEntry(code));
    EXPECT_EQ(code, 41);
    cam.exhaustDuration.SetValue(260);
    EXPECT_TRUE(cam.ValidateCenterlineEntry(code));
}

TEST(CamModel, CamshaftChecksTheHighCamOnlyWithVariableTiming) {
    CCamshaft shaft;
    shaft.lowSpeedCam = MakeCam();
    std::uint16_t code = 0;
    EXPECT_TRUE(shaft.Validate(code));  // high cam empty, switch off
    shaft.variableValveTiming = true;
    EXPECT_FALSE(shaft.Validate(code));
    // The high cam reports with the same code as the low one would; 27 is its missing type.
    EXPECT_EQ(code, 27);
    shaft.highSpeedCam = MakeCam();
    // Emptied once both cams are complete, so that 171 can only come from the activation RPM.
    shaft.activationRpm.ClearValue();
    EXPECT_FALSE(shaft.Validate(code));
    EXPECT_EQ(code, 171);
    shaft.activationRpm.SetValue(6000);
    EXPECT_TRUE(shaft.Validate(code));
}

TEST(CamModel, CamshaftClearAndUnitsReachBothCams) {
    CCamshaft shaft;
    shaft.lowSpeedCam = MakeCam();
    shaft.highSpeedCam = MakeCam({.intakeLift = 0.6f});
    shaft.variableValveTiming = true;
    shaft.autoActivationRpm = true;
    shaft.activationRpm.SetValue(6500);
    // False selects metric: metricUnits becomes 1 and the high cam's lift of 0.6 inch becomes 0.6
    // x 25.4 = 15.24 mm.
    shaft.ConvertUnits(false);
    EXPECT_EQ(shaft.highSpeedCam.metricUnits, 1);
    EXPECT_NEAR(shaft.highSpeedCam.intakeValveLift.GetValue(), 15.24f, 1e-4);
    // Reset returns the switches and the activation RPM to the values of a new camshaft and
    // empties the cams.
    shaft.Reset();
    EXPECT_FALSE(shaft.variableValveTiming);
    EXPECT_FALSE(shaft.autoActivationRpm);
    EXPECT_FLOAT_EQ(shaft.activationRpm.GetValue(), 5000.0f);
    EXPECT_FALSE(shaft.highSpeedCam.camshaftType.HasValue());
    EXPECT_EQ(shaft.highSpeedCam.metricUnits, 1);  // Clear keeps the units
}

}  // namespace
}  // namespace kst
