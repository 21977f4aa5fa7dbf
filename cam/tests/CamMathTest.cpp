// The cam math calculator: the timing points from advertised figures, the
// other timing set moving with the centrelines, side marks per lobe from
// accepted changes only, lobe switching, Apply's checks and Cancel.

#include <gtest/gtest.h>

#include "cam/CamMath.h"

namespace kst {
namespace {

void Type(CCamMath& m, CCamMath::Field f, const char* text) {
    bool bRefused = false;
    m.Enter(f, text, bRefused);
    ASSERT_FALSE(bRefused) << text;
}

// A camshaft whose low-speed cam carries a 0.050-inch set B and, like an
// imported cam, valid profiles.
CCamshaft Shaft() {
    CCamshaft shaft;
    CCam& c = shaft.lowSpeedCam;
    c.SetTimingMethodA(kSeatToSeat);
    c.SetLimitsA(kSeatToSeat);
    c.SetTimingMethodB(kFiftyThou);
    c.SetLimitsB(kFiftyThou);
    c.ivoB.SetValue(10);
    c.ivcB.SetValue(42);
    c.evoB.SetValue(55);
    c.evcB.SetValue(7);
    c.intakeProfileValid = true;
    c.exhaustProfileValid = true;
    shaft.highSpeedCam.CopyFrom(c);
    return shaft;
}

TEST(CamMath, TimingPointsFromAdvertisedFigures) {
    CCamshaft shaft = Shaft();
    CCamMath m(shaft, 1);  // variable timing off: the low-speed cam
    EXPECT_EQ(0, m.Lobe());
    Type(m, CCamMath::kLobeCenter, "110");
    Type(m, CCamMath::kIntakeCenterline, "106");
    Type(m, CCamMath::kIntakeDuration, "280");
    EXPECT_FALSE(m.Working().ivoA.IsValid());  // the exhaust duration is missing
    Type(m, CCamMath::kExhaustDuration, "290");
    const CCam& w = m.Working();
    EXPECT_FLOAT_EQ(34.0f, w.ivoA.GetValue());
    EXPECT_FLOAT_EQ(66.0f, w.ivcA.GetValue());
    EXPECT_FLOAT_EQ(79.0f, w.evoA.GetValue());
    EXPECT_FLOAT_EQ(31.0f, w.evcA.GetValue());
    EXPECT_FLOAT_EQ(114.0f, w.exhaustCenterline.GetValue());
    EXPECT_FLOAT_EQ(65.0f, w.valveOverlap.GetValue());
    // An intake duration that puts IVO past 80: IVO empty, the overlap as
    // it was, Apply names it.
    Type(m, CCamMath::kIntakeDuration, "380");
    EXPECT_FALSE(m.Working().ivoA.IsValid());
    EXPECT_TRUE(m.Working().valveOverlap.IsValid());
    EXPECT_FLOAT_EQ(65.0f, m.Working().valveOverlap.GetValue());
    Type(m, CCamMath::kIntakeLift, "0.5");
    Type(m, CCamMath::kExhaustLift, "0.5");
    bool bLost = false;
    EXPECT_EQ(34, m.Apply(bLost));
}

TEST(CamMath, ACentrelineMovesTheOtherSetByTheSameAmount) {
    CCamshaft shaft = Shaft();
    CCamMath m(shaft, 0);
    Type(m, CCamMath::kLobeCenter, "110");
    Type(m, CCamMath::kIntakeCenterline, "106");
    // First values: nothing moves in set B.
    EXPECT_FLOAT_EQ(10.0f, m.Working().ivoB.GetValue());
    Type(m, CCamMath::kIntakeCenterline, "108");  // intake 2 later, exhaust centreline 2 less
    EXPECT_FLOAT_EQ(8.0f, m.Working().ivoB.GetValue());
    EXPECT_FLOAT_EQ(44.0f, m.Working().ivcB.GetValue());
    EXPECT_FLOAT_EQ(53.0f, m.Working().evoB.GetValue());
    EXPECT_FLOAT_EQ(9.0f, m.Working().evcB.GetValue());
    Type(m, CCamMath::kLobeCenter, "112");  // exhaust centreline 4 more
    EXPECT_FLOAT_EQ(8.0f, m.Working().ivoB.GetValue());
    EXPECT_FLOAT_EQ(57.0f, m.Working().evoB.GetValue());
    EXPECT_FLOAT_EQ(5.0f, m.Working().evcB.GetValue());
}

TEST(CamMath, SideMarksArePerLobeAndFromAcceptedChangesOnly) {
    CCamshaft shaft = Shaft();
    shaft.variableValveTiming = true;
    CCamMath m(shaft, 1);
    ASSERT_EQ(1, m.Lobe());
    EXPECT_FALSE(m.SwitchLobe(1, true));  // the lobe shown: nothing happens
    // A refused typo marks nothing.
    bool bRefused = false;
    m.Enter(CCamMath::kIntakeCenterline, "999", bRefused);  // beyond the record's limits
    EXPECT_TRUE(bRefused);
    EXPECT_FALSE(m.IsLobeModified());
    Type(m, CCamMath::kIntakeCenterline, "106");  // the high lobe's intake side
    ASSERT_TRUE(m.SwitchLobe(0, false));
    for (auto [f, t] : {std::pair{CCamMath::kLobeCenter, "110"},
                        {CCamMath::kIntakeCenterline, "106"},
                        {CCamMath::kIntakeDuration, "280"},
                        {CCamMath::kExhaustDuration, "290"},
                        {CCamMath::kIntakeLift, "0.5"},
                        {CCamMath::kExhaustLift, "0.5"}})
        Type(m, f, t);
    bool bLost = false;
    ASSERT_EQ(0, m.Apply(bLost));
    EXPECT_TRUE(bLost);
    EXPECT_FALSE(shaft.lowSpeedCam.intakeProfileValid);
    EXPECT_FALSE(
        shaft.lowSpeedCam.exhaustProfileValid);  // the lobe centre is an exhaust-side change
    EXPECT_TRUE(shaft.highSpeedCam.intakeProfileValid);  // not kept: the switch dropped its edits
}

TEST(CamMath, ReTypingAValueMarksNothingAndCancelRestoresBothLobes) {
    CCamshaft shaft = Shaft();
    shaft.variableValveTiming = true;
    CCamMath m(shaft, 0);
    Type(m, CCamMath::kLobeCenter, "110");
    ASSERT_TRUE(m.SwitchLobe(1, true));  // the low lobe's edit is kept
    EXPECT_FLOAT_EQ(110.0f, shaft.lowSpeedCam.lobeCenterAngle.GetValue());
    m.Cancel();
    EXPECT_FALSE(shaft.lowSpeedCam.lobeCenterAngle.IsValid());

    CCamshaft again = Shaft();
    again.lowSpeedCam.lobeCenterAngle.SetValue(110.0f);
    CCamMath n(again, 0);
    Type(n, CCamMath::kLobeCenter, "110");
    EXPECT_FALSE(n.IsLobeModified());
}

}  // namespace
}  // namespace kst
