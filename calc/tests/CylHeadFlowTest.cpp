/*
 * Checks the port-flow data of a cylinder head: two sides, intake and exhaust, each with up to ten
 * lift and flow points, a test diameter, a pressure drop and a valve count. Most tests start from
 * MakeFlow, change a record or call one operation, and read the result back in inches through Dom,
 * so one expected figure serves both unit systems. Snapshot turns the whole state into a
 * comparable value for tests where everything or nothing may change. Faults in the data come back
 * as codes that differ by side, while calls outside an operation's preconditions end in the
 * assertion reporter.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "base/ErrCode.h"
#include "calc/CylHeadFlow.h"
#include "calc/FlowBenchFile.h"
#include "calc/tests/FlowTestSupport.h"

namespace kst {
namespace {

using flowtest::MakeFlow;
using flowtest::Snapshot;
constexpr FlowSide kIn = FlowSide::Intake;
constexpr FlowSide kEx = FlowSide::Exhaust;

// Gives the value in domestic units whichever system the record shows. A direct GetValue would
// return millimetres or cmH2O after SetUnits(1).
float Dom(const CFloatPtSpec& r) { return CCylHeadFlow::DomesticValue(r); }

TEST(CylHeadFlow, NewDataHaveTwoMinimalPointsAndNeedADescription) {
    CCylHeadFlow f;
    for (FlowSide s : {kIn, kEx}) {
        EXPECT_EQ(f.PointCount(s), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(f.Lift(s, i).GetValue(), 0.01f);
            EXPECT_FLOAT_EQ(f.Flow(s, i).GetValue(), 1.0f);
            EXPECT_TRUE(f.Lift(s, i).IsValid());
        }
        // The records past the count exist but are empty, so they can be asked for HasValue
        // without being in use.
        EXPECT_FALSE(f.Lift(s, 2).HasValue());
        EXPECT_EQ(f.ValvesPerPort(s), 1);
        EXPECT_FLOAT_EQ(f.TestPressureDrop(s).GetValue(), 28.0f);
    }
    EXPECT_FLOAT_EQ(f.TestDiameter(kIn).GetValue(), 0.75f);
    EXPECT_FLOAT_EQ(f.TestDiameter(kEx).GetValue(), 0.5f);
    EXPECT_EQ(f.DescriptionOrNull(), nullptr);

    std::uint16_t code = 0;
    EXPECT_FALSE(f.Validate(code));
    // The missing description is reported although the lifts are wrong too, because it is checked
    // first. Once it is set, the lift order comes up as 51.
    EXPECT_EQ(code, 61);
    f.SetDescription("  Mine  ");
    EXPECT_STREQ(f.DescriptionOrNull(), "Mine");
    EXPECT_FALSE(f.Validate(code));
    EXPECT_EQ(code, 51);  // both lifts 0.01: not ascending
}

TEST(CylHeadFlow, ValidateReportsTheFirstFaultInOrder) {
    // Each case breaks the fields listed; the first code in check order wins.
    struct Case {
        const char* what;
        // Most cases also break a field that is checked later. If the checks changed places, the
        // other code would come back and the case would fail.
        std::function<void(CCylHeadFlow&)> breakIt;
        std::uint16_t code;
    } cases[] = {
        {"valid", [](CCylHeadFlow&) {}, 0},
        {"description",
         [](CCylHeadFlow& f) {
             f.SetDescription(" ");
             f.TestDiameter(kIn).ClearValue();
         },
         61},
        {"intake diameter",
         [](CCylHeadFlow& f) {
             f.TestDiameter(kIn).ClearValue();
             f.TestPressureDrop(kIn).ClearValue();
         },
         53},
        {"intake drop",
         [](CCylHeadFlow& f) {
             f.TestPressureDrop(kIn).ClearValue();
             f.ValvesPerPortSpec(kIn).ClearValue();
         },
         54},
        {"intake valves",
         [](CCylHeadFlow& f) {
             f.ValvesPerPortSpec(kIn).ClearValue();
             f.TestDiameter(kEx).ClearValue();
         },
         6},
        {"exhaust diameter",
         [](CCylHeadFlow& f) {
             f.TestDiameter(kEx).ClearValue();
             f.Lift(kIn, 0).ClearValue();
         },
         55},
        {"exhaust drop",
         [](CCylHeadFlow& f) {
             f.TestPressureDrop(kEx).ClearValue();
             f.ValvesPerPortSpec(kEx).ClearValue();
         },
         56},
        {"exhaust valves",
         [](CCylHeadFlow& f) {
             f.ValvesPerPortSpec(kEx).ClearValue();
             f.Lift(kIn, 0).ClearValue();
         },
         7},
        {"intake lift",
         [](CCylHeadFlow& f) {
             f.Lift(kIn, 4).ClearValue();
             // The check goes point by point, lift and flow together. The missing flow of point 1
             // is therefore met before the missing lift of point 5, and the code is 58 and not 57.
             f.Flow(kIn, 0).ClearValue();
         },
         58},
        {"intake last lift", [](CCylHeadFlow& f) { f.Lift(kIn, 4).ClearValue(); }, 57},
        {"exhaust lift",
         [](CCylHeadFlow& f) {
             f.Lift(kEx, 3).ClearValue();
             // This makes the second intake lift equal to the first, 0.1. Missing values on both
             // sides are looked for before the order of the lifts, so 59 wins over 51.
             f.Lift(kIn, 1).SetValue(0.1f);
         },
         59},
        {"exhaust flow", [](CCylHeadFlow& f) { f.Flow(kEx, 0).ClearValue(); }, 60},
        {"intake order",
         [](CCylHeadFlow& f) {
             // Equal neighbours already count as out of order: points 2 and 3 are now both 0.2.
             // The intake order is checked before the exhaust order.
             f.Lift(kIn, 2).SetValue(0.2f);
             f.Lift(kEx, 1).SetValue(0.1f);
         },
         51},
        {"exhaust order", [](CCylHeadFlow& f) { f.Lift(kEx, 3).SetValue(0.05f); }, 52},
        // Points beyond the count are not checked.
        {"unused points", [](CCylHeadFlow& f) { f.SetIntakePointCount(3); }, 0},
    };
    for (const Case& c : cases) {
        CCylHeadFlow f = MakeFlow(5, 4);
        c.breakIt(f);
        std::uint16_t code = 0;
        // The return value and the code have to agree: true goes with 0 and false with a fault.
        EXPECT_EQ(f.Validate(code), c.code == 0) << c.what;
        EXPECT_EQ(code, c.code) << c.what;
    }
}

TEST(CylHeadFlow, ResetSpacesLiftsInInchesInEitherUnits) {
    for (int nUnits : {0, 1}) {
        CCylHeadFlow f = MakeFlow(10, 3);
        f.SetUnits(nUnits);
        f.Reset();
        EXPECT_EQ(f.Units(), nUnits);
        EXPECT_TRUE(f.Description().empty());
        EXPECT_TRUE(f.IntakeNotes().empty() && f.ExhaustNotes().empty());
        // Reset keeps the units and both point counts and rewrites the values inside them.
        EXPECT_EQ(f.IntakePointCount(), 10);
        EXPECT_EQ(f.ExhaustPointCount(), 3);
        float sum = 0.0f;
        for (int i = 0; i < 10; ++i) {
            // The expected lifts run 0.05, 0.10 and so on to 0.50 inches. They are spaced in
            // inches even while millimetres show, where the first one is 0.05 * 25.4 = 1.27.
            sum += 0.05f;
            EXPECT_NEAR(Dom(f.Lift(kIn, i)), sum, 1e-6f) << i;
            EXPECT_FLOAT_EQ(f.Flow(kIn, i).GetValue(), 100.0f);
        }
        // A reset fills only the points in use, so the fourth exhaust point stays empty.
        EXPECT_FALSE(f.Lift(kEx, 3).HasValue());
        EXPECT_EQ(f.ValvesPerPort(kIn), 1);
        EXPECT_NEAR(Dom(f.TestDiameter(kIn)), 0.75f, 1e-6f);
        EXPECT_NEAR(Dom(f.TestPressureDrop(kEx)), 28.0f, 1e-5f);
        if (nUnits == 1) {
            EXPECT_NEAR(f.Lift(kIn, 0).GetValue(), 1.27f, 1e-5f);            // mm
            EXPECT_NEAR(f.TestPressureDrop(kIn).GetValue(), 71.12f, 1e-4f);  // cmH2O
        }
    }
}

TEST(CylHeadFlow, LoweringTheCountDropsValuesAboveIt) {
    CCylHeadFlow f = MakeFlow(8, 8);
    f.SetIntakePointCount(4);
    // Raising the count again does not bring the old values back: points 5 to 8 come up empty and
    // have to be entered anew. The exhaust side, also at eight points, must keep all of its
    // values.
    f.SetIntakePointCount(8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(f.Lift(kIn, i).HasValue(), i < 4) << i;
        EXPECT_EQ(f.Flow(kIn, i).HasValue(), i < 4) << i;
        EXPECT_TRUE(f.Lift(kEx, i).HasValue()) << i;
    }
}

TEST(CylHeadFlow, SpreadContinuesTheEditedStepWithinTheLiftLimits) {
    struct Case {
        FlowSide side;
        int nUnits, count, index;
        // The step is the edited lift less the one before it, or the lift itself at point 0. In
        // the first row 0.4 gives 0.8 and 1.2, and the next, 1.6, is held at the 1.5 limit and so
        // is the last. In the metric row 0.25 - 0.1 = 0.15 gives 0.4 and 0.55.
        std::vector<float> start, want;  // inches
    } cases[] = {
        {kIn, 0, 5, 0, {0.4f, 0.1f, 0.1f, 0.1f, 0.1f}, {0.4f, 0.8f, 1.2f, 1.5f, 1.5f}},
        {kEx, 0, 4, 0, {0.1f, 0.5f, 0.5f, 0.5f}, {0.1f, 0.2f, 0.3f, 0.4f}},
        {kIn, 0, 6, 4, {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.1f}, {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}},
        {kIn, 1, 4, 1, {0.1f, 0.25f, 0.9f, 0.9f}, {0.1f, 0.25f, 0.4f, 0.55f}},
    };
    for (const Case& c : cases) {
        CCylHeadFlow f = MakeFlow(c.count, c.count);
        for (int i = 0; i < c.count; ++i) {
            // The lifts go in before the units are switched, so each row can be written in inches.
            ASSERT_TRUE(CCylHeadFlow::SetDomestic(f.Lift(c.side, i), c.start[i]));
        }
        f.SetUnits(c.nUnits);
        std::uint16_t code = 0;
        // SpreadLifts asserts on a step of zero or less, so the step is checked first, as a caller
        // has to do.
        ASSERT_TRUE(f.CheckLiftStep(c.side, c.index, code));
        f.SpreadLifts(c.side, c.index);
        for (int i = 0; i < c.count; ++i)
            EXPECT_NEAR(Dom(f.Lift(c.side, i)), c.want[i], 2e-6f) << i;
        // Spreading must leave the records in the units they were shown in.
        EXPECT_EQ(f.Lift(c.side, 3).IsForeign(), c.nUnits == 1);
    }
}

TEST(CylHeadFlow, LiftChecksNameTheSide) {
    CCylHeadFlow f = MakeFlow(3, 3);
    for (FlowSide s : {kIn, kEx}) {
        f.Lift(s, 0).SetValue(0.1f);
        f.Lift(s, 1).SetValue(0.2f);
        f.Lift(s, 2).SetValue(0.2f);
    }
    std::uint16_t code = 0;
    // The first point is compared with zero, so any positive lift passes. The third one fails
    // because 0.2 - 0.2 leaves no step.
    EXPECT_TRUE(f.CheckIntakeLiftStep(0, code));
    EXPECT_TRUE(f.CheckIntakeLiftStep(1, code));
    EXPECT_FALSE(f.CheckIntakeLiftStep(2, code));
    EXPECT_EQ(code, 51);
    EXPECT_FALSE(f.CheckExhaustAscending(code));
    EXPECT_EQ(code, 52);
    EXPECT_FALSE(f.CheckIntakeAscending(code));
    EXPECT_EQ(code, 51);
    // The message names the first point out of order and the one before it;
    // a message of another kind is left as it is.
    f.Lift(kEx, 1).SetValue(0.05f);
    const std::string intake = f.BuildCheckMessage(51).text;
    // Points are numbered from 1 in the message, so index 2 appears as point 3.
    EXPECT_EQ(intake, BuildErrorMessage(51).text +
                          "\n\nPoint 3 (lift 0.200 in) is not above point 2 (lift 0.200 in).");
    EXPECT_NE(f.BuildCheckMessage(52).text.find(
                  "Point 2 (lift 0.050 in) is not above point 1 (lift 0.100 in)."),
              std::string::npos);
    // Code 61 is about the description, so no point is named although both sides are out of order
    // here.
    EXPECT_EQ(f.BuildCheckMessage(61).text, BuildErrorMessage(61).text);
}

TEST(CylHeadFlow, CopyLastFlowActsOnBothSidesInTheirUnits) {
    CCylHeadFlow f = MakeFlow(5, 4);
    f.SetUnits(1);
    f.CopyLastFlow();
    // The last point in use takes the flow of the point before it. On the exhaust side the fourth
    // flow goes from 155 to 130, the same figure in both systems because flow is in cfm in each.
    EXPECT_FLOAT_EQ(f.Flow(kIn, 4).GetValue(), f.Flow(kIn, 3).GetValue());
    EXPECT_FLOAT_EQ(f.Flow(kEx, 3).GetValue(), f.Flow(kEx, 2).GetValue());
    EXPECT_FLOAT_EQ(f.Flow(kEx, 3).GetValue(), 130.0f);
}

TEST(CylHeadFlow, ProgrammingErrorsEndInTheAssertionReporter) {
    // While this object lives, a failed assertion arrives as an AssertionFailureException that
    // EXPECT_THROW can catch. It has to stay in scope for all the calls below.
    ThrowingAsserts guard;
    // The calls sit just outside what is allowed: counts of 1 and 11 where 2 to 10 are valid,
    // index 10 where 9 is the last, and head types 25 and 0 around the 1 to 24 of the table. The
    // last call uses index 5, which has a record but lies beyond the five points in use.
    const std::function<void(CCylHeadFlow&)> calls[] = {
        [](CCylHeadFlow& f) { f.SetIntakePointCount(1); },
        [](CCylHeadFlow& f) { f.SetExhaustPointCount(11); },
        [](CCylHeadFlow& f) { f.SpreadIntakeLifts(10); },
        [](CCylHeadFlow& f) {
            f.Lift(kIn, 2).SetValue(0.2f);
            f.SpreadIntakeLifts(2);
        },  // step <= 0
        [](CCylHeadFlow& f) { f.ApplyHeadType(25); },
        [](CCylHeadFlow&) { CCylHeadFlow::HeadTypeName(0); },
        [](CCylHeadFlow& f) {
            std::uint16_t c;
            f.CheckIntakeLiftStep(5, c);
        },  // beyond the count
    };
    for (const auto& call : calls) {
        // Every call gets fresh data, since one of them changes a lift before it fails.
        CCylHeadFlow f = MakeFlow(5, 5);
        EXPECT_THROW(call(f), AssertionFailureException);
    }
}

TEST(CylHeadFlow, UnitsSwitchEveryRecordAndBack) {
    CCylHeadFlow f = MakeFlow(5, 4);
    f.Lift(kIn, 2).ClearValue();
    f.SetUnits(1);
    EXPECT_EQ(f.Units(), 1);
    EXPECT_NEAR(f.TestDiameter(kIn).GetValue(), 51.308f, 1e-3f);    // 2.02 in
    EXPECT_NEAR(f.TestPressureDrop(kEx).GetValue(), 63.5f, 1e-4f);  // 25 inH2O
    EXPECT_NEAR(f.Lift(kEx, 3).GetValue(), 10.16f, 1e-4f);          // 0.4 in
    EXPECT_FLOAT_EQ(f.Flow(kEx, 3).GetValue(), 155.0f);             // cfm both ways
    // An empty record changes its units but stays empty; it must not turn into a converted zero.
    EXPECT_FALSE(f.Lift(kIn, 2).HasValue());
    // If the unused points kept inches, raising the count later would mix two unit systems on one
    // side.
    EXPECT_TRUE(f.Lift(kIn, 9).IsForeign());  // unused points too
    f.SetUnits(0);
    // Back in inches within float rounding.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(f.Lift(kIn, i).GetValue(), 0.1f * static_cast<float>(i + 1), 1e-6f);
    EXPECT_FALSE(f.Lift(kIn, 2).HasValue());
}

TEST(CylHeadFlow, RecordsShowTheirValuesInBothUnitSystems) {
    // Domestic value set, shown in inches / inH2O / cfm, then in metric.
    struct Case {
        const char* what;
        // The lambdas state CFloatPtSpec& as their return type. Without it they would return a
        // copy, and the value set through them would not reach the flow data.
        std::function<CFloatPtSpec&(CCylHeadFlow&)> rec;
        float domestic;
        // The number of decimals depends on the unit: three for inches, two for mm and cmH2O, one
        // for inH2O and cfm. So 2.02 in * 25.4 = 51.308 shows as 51.31 mm.
        const char* inDomestic;
        const char* inForeign;
    } cases[] = {
        {"intake lift", [](CCylHeadFlow& f) -> CFloatPtSpec& { return f.Lift(kIn, 0); }, 0.4f,
         "0.400 in", "10.16 mm"},
        {"exhaust lift", [](CCylHeadFlow& f) -> CFloatPtSpec& { return f.Lift(kEx, 1); }, 1.5f,
         "1.500 in", "38.10 mm"},
        {"intake diameter", [](CCylHeadFlow& f) -> CFloatPtSpec& { return f.TestDiameter(kIn); },
         2.02f, "2.020 in", "51.31 mm"},
        {"exhaust diameter", [](CCylHeadFlow& f) -> CFloatPtSpec& { return f.TestDiameter(kEx); },
         1.6f, "1.600 in", "40.64 mm"},
        {"pressure drop", [](CCylHeadFlow& f) -> CFloatPtSpec& { return f.TestPressureDrop(kEx); },
         28.0f, "28.0 inH2O", "71.12 cmH2O"},
        {"flow", [](CCylHeadFlow& f) -> CFloatPtSpec& { return f.Flow(kIn, 1); }, 250.0f,
         "250.0 cfm", "250.0 cfm"},
    };
    for (const Case& c : cases) {
        CCylHeadFlow f;
        ASSERT_TRUE(CCylHeadFlow::SetDomestic(c.rec(f), c.domestic)) << c.what;
        std::string text;
        c.rec(f).GetStringWithUnits(text);
        EXPECT_EQ(text, c.inDomestic) << c.what;
        f.SetUnits(1);
        c.rec(f).GetStringWithUnits(text);
        EXPECT_EQ(text, c.inForeign) << c.what;
        // The text is rounded but the stored value is not: read back from metric it is still the
        // figure that was set.
        EXPECT_NEAR(CCylHeadFlow::DomesticValue(c.rec(f)), c.domestic, 1e-5f) << c.what;
    }
    // Limits are those of the domestic units, also when set while metric shows.
    CCylHeadFlow f;
    f.SetUnits(1);
    struct Limit {
        std::function<CFloatPtSpec&(CCylHeadFlow&)> rec;
        // Together the pairs fix the accepted ranges: lift 0.01 to 1.5, intake diameter 0.75 to
        // 4.0, exhaust diameter 0.5 to 3.25, pressure drop 1 to 75 and flow 1 to 1000.
        float below, above;  // just outside, domestic
    } limits[] = {
        {[](CCylHeadFlow& g) -> CFloatPtSpec& { return g.Lift(kIn, 0); }, 0.009f, 1.501f},
        {[](CCylHeadFlow& g) -> CFloatPtSpec& { return g.TestDiameter(kIn); }, 0.749f, 4.001f},
        {[](CCylHeadFlow& g) -> CFloatPtSpec& { return g.TestDiameter(kEx); }, 0.499f, 3.251f},
        {[](CCylHeadFlow& g) -> CFloatPtSpec& { return g.TestPressureDrop(kIn); }, 0.99f, 75.01f},
        {[](CCylHeadFlow& g) -> CFloatPtSpec& { return g.Flow(kEx, 0); }, 0.99f, 1000.1f},
    };
    for (const Limit& l : limits) {
        EXPECT_FALSE(CCylHeadFlow::SetDomestic(l.rec(f), l.below));
        EXPECT_FALSE(CCylHeadFlow::SetDomestic(l.rec(f), l.above));
        // NaN compares false with both limits, so a plain below-or-above test would accept it.
        EXPECT_FALSE(CCylHeadFlow::SetDomestic(l.rec(f), std::nanf("")));
        // A refused value must not switch the record back to inches. Flow has cfm in both systems,
        // so for it equal units are accepted in place of the foreign flag.
        EXPECT_TRUE(l.rec(f).IsForeign() ||
                    l.rec(f).GetDomesticUnits() == l.rec(f).GetForeignUnits());
    }
}

TEST(CylHeadFlow, AssignCopiesEverythingAndKeepsRecordIdentity) {
    CCylHeadFlow src = MakeFlow(7, 3);
    src.SetUnits(1);
    src.SetModified(true);
    // The source is given metric units, a set flag, uneven counts and a hole in the data, so a
    // field left out of the copy would differ from the defaults in dst.
    src.Lift(kEx, 1).ClearValue();
    CCylHeadFlow dst;
    const CFloatPtSpec* before = &dst.Lift(kIn, 6);
    dst.Assign(src);
    EXPECT_EQ(Snapshot(dst), Snapshot(src));
    // Assign writes into the records that are already there, so pointers and references to them
    // stay valid.
    EXPECT_EQ(&dst.Lift(kIn, 6), before);
    // Assigning an object to itself must not clear it before it is read.
    dst.Assign(dst);
    EXPECT_EQ(Snapshot(dst), Snapshot(src));
    CCylHeadFlow copy(src);
    EXPECT_EQ(Snapshot(copy), Snapshot(src));
    // A copied object has records of its own, so editing the copy cannot reach the source.
    EXPECT_NE(&copy.Lift(kIn, 0), &src.Lift(kIn, 0));
}

TEST(CylHeadFlow, TextsAreTrimmedAndKeepTheirInnerLineBreaks) {
    CCylHeadFlow f;
    // Both "\r\n" and a lone "\r" become one "\n" inside the text, while blanks and control
    // characters at the ends go. The space after \x01 also ends the escape, as a hex escape takes
    // every hex digit that follows it.
    f.SetIntakeNotes("\r\n  first line\r\nsecond\rthird\x01 \t\n");
    EXPECT_EQ(f.IntakeNotes(), "first line\nsecond\nthird");
    f.SetExhaustNotes("   ");
    EXPECT_EQ(f.ExhaustNotes(), "");
    f.SetDescription("\tPorted 2.02\" head ");
    EXPECT_EQ(f.Description(), "Ported 2.02\" head");
}

// The head-type table, row by row as the catalogue lists it.
struct HeadRow {
    int type;
    const char* name;
    // Valves per port, not per cylinder: the 4-valve heads have 2 here.
    int valves;
    float intakeDia, exhaustDia;
    // Letter of the list in LiftSet that gives the lifts for both sides of this row.
    char liftSet;
    // Flows of the whole port in cfm at the eight lifts. For heads with two valves per port the
    // simulation gets half of each.
    std::array<float, 8> intake, exhaust;
};
// Types 1 to 24 are all listed, and the figures stand apart from those the program uses, so a
// change to either shows up as a difference. Near-equal rows are meant to be told apart: types 2
// and 4 have the same sizes and flows except 133 against 134 at the first intake lift. Flows may
// repeat from point to point; only lifts have to rise.
constexpr HeadRow kHeadRows[] = {
    {1,
     "2-Valve, Wedge, Low Perf/Stock Ports & Valves",
     1,
     2.02f,
     1.6f,
     'A',
     {126, 167, 201, 207, 211, 211, 214, 214},
     {92, 110, 118, 123, 124, 124, 125, 125}},
    {2,
     "2-Valve, Wedge, Low Perf/Pocket Porting",
     1,
     2.02f,
     1.6f,
     'A',
     {133, 176, 213, 219, 223, 223, 227, 227},
     {97, 116, 125, 130, 131, 131, 132, 132}},
    {3,
     "2-Valve, Wedge, Low Perf/Ported, Large Valves",
     1,
     2.02f,
     1.6f,
     'A',
     {130, 177, 217, 239, 242, 242, 242, 242},
     {101, 133, 153, 164, 164, 164, 171, 171}},
    {4,
     "2-Valve, Wedge, HP/Stock Ports And Valves",
     1,
     2.02f,
     1.6f,
     'A',
     {134, 176, 213, 219, 223, 223, 227, 227},
     {97, 116, 125, 130, 131, 131, 132, 132}},
    {5,
     "2-Valve, Wedge, HP/Pocket Porting, Stock Valve Size",
     1,
     2.02f,
     1.6f,
     'A',
     {138, 187, 230, 253, 256, 256, 256, 256},
     {107, 141, 162, 174, 174, 174, 181, 181}},
    {6,
     "2-Valve, Wedge, HP/Pocket Porting, Large Valves",
     1,
     2.02f,
     1.6f,
     'A',
     {140, 191, 234, 257, 261, 261, 261, 261},
     {109, 143, 165, 177, 177, 177, 184, 184}},
    {7,
     "2-Valve, Wedge, HP/Fully Ported, Large Valves",
     1,
     2.04f,
     1.625f,
     'A',
     {139, 194, 240, 270, 278, 284, 284, 285},
     {110, 152, 184, 187, 191, 194, 197, 197}},
    {8,
     "2-Valve, Wedge, All-Out Porting And Mods",
     1,
     2.08f,
     1.65f,
     'B',
     {34, 68, 140, 204, 257, 287, 306, 323},
     {30, 60, 114, 155, 194, 216, 227, 240}},
    {9,
     "2-Valve, Hemi, Stock Ports, Stock Valves",
     1,
     2.19f,
     1.88f,
     'A',
     {141, 193, 235, 259, 263, 263, 263, 263},
     {119, 157, 180, 193, 193, 193, 201, 201}},
    {10,
     "2-Valve, Hemi, Pocket Ported, Stock Valves",
     1,
     2.19f,
     1.88f,
     'A',
     {163, 222, 272, 299, 303, 303, 303, 303},
     {137, 181, 208, 223, 223, 223, 232, 232}},
    {11,
     "2-Valve, Hemi, Pocket Ported, Large Valves",
     1,
     2.19f,
     1.88f,
     'A',
     {167, 227, 279, 307, 311, 311, 311, 311},
     {141, 185, 213, 228, 228, 228, 238, 238}},
    {12,
     "2-Valve, Hemi, High-Flow, Fully Ported",
     1,
     2.25f,
     1.9f,
     'B',
     {40, 80, 165, 241, 304, 338, 361, 381},
     {37, 75, 143, 195, 244, 272, 285, 302}},
    {13,
     "2-Valve, Hemi, High-Flow, All-Out Porting/Mods",
     1,
     2.42f,
     1.9f,
     'C',
     {191, 284, 355, 424, 460, 499, 525, 534},
     {170, 227, 280, 343, 382, 413, 419, 425}},
    {14,
     "4-Valve, Hemi, Stock Ports And Valves",
     2,
     1.6f,
     1.4f,
     'D',
     {44, 86, 130, 156, 179, 198, 206, 212},
     {40, 87, 131, 152, 165, 172, 178, 185}},
    {15,
     "4-Valve, Hemi, Ported With Large Valves",
     2,
     1.6f,
     1.4f,
     'D',
     {52, 102, 154, 184, 212, 235, 245, 251},
     {47, 100, 150, 174, 188, 197, 204, 211}},
    {16,
     "4-Valve, Hemi, Race Porting And Mods",
     2,
     1.6f,
     1.4f,
     'D',
     {67, 132, 199, 239, 274, 304, 318, 325},
     {61, 130, 194, 226, 244, 255, 263, 275}},
    {17,
     "2-Valve, Pentroof, Stock Ports, Stock Valves",
     1,
     1.518f,
     1.303f,
     'A',
     {98, 134, 163, 180, 182, 182, 182, 182},
     {83, 109, 125, 134, 134, 134, 139, 139}},
    {18,
     "2-Valve, Pentroof, Pocket Ported, Stock Valves",
     1,
     1.518f,
     1.303f,
     'A',
     {113, 154, 189, 207, 210, 210, 210, 210},
     {95, 125, 144, 155, 155, 155, 161, 161}},
    {19,
     "2-Valve, Pentroof, Pocket Ported, Large Valves",
     1,
     1.518f,
     1.303f,
     'A',
     {116, 157, 193, 213, 216, 216, 216, 216},
     {98, 128, 148, 158, 158, 158, 165, 165}},
    {20,
     "2-Valve, Pentroof, High-Flow, Fully Ported",
     1,
     1.56f,
     1.317f,
     'B',
     {28, 56, 114, 167, 211, 234, 250, 264},
     {26, 52, 99, 135, 169, 189, 198, 209}},
    {21,
     "2-Valve, Pentroof, High-Flow, All-Out Porting/Mods",
     1,
     1.677f,
     1.317f,
     'C',
     {132, 197, 246, 294, 319, 346, 364, 370},
     {118, 157, 194, 238, 265, 286, 290, 295}},
    {22,
     "4-Valve, Pentroof, Stock Ports And Valves",
     2,
     1.303f,
     1.106f,
     'E',
     {37, 75, 117, 151, 174, 194, 233, 253},
     {31, 64, 99, 128, 148, 165, 197, 215}},
    {23,
     "4-Valve, Pentroof, Ported With Large Valves",
     2,
     1.303f,
     1.106f,
     'E',
     {42, 87, 136, 174, 213, 241, 288, 311},
     {36, 74, 115, 148, 180, 205, 244, 264}},
    {24,
     "4-Valve, Pentroof, Race Porting And Mods",
     2,
     1.378f,
     1.142f,
     'E',
     {48, 98, 154, 197, 241, 273, 326, 352},
     {39, 81, 127, 163, 200, 226, 270, 291}},
};

// Every list holds eight rising lifts in inches within the 0.01 to 1.5 limits.
std::array<float, 8> LiftSet(char c) {
    switch (c) {
        case 'A': return {0.2f, 0.3f, 0.4f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f};
        case 'B': return {0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
        case 'C': return {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
        case 'D': return {0.06f, 0.12f, 0.18f, 0.24f, 0.31f, 0.37f, 0.43f, 0.46f};
        // This is list E. Any other letter also ends up here, so a new list needs its own case.
        default: return {0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f};
    }
}

TEST(CylHeadFlow, EveryBuiltInHeadTypeFillsTheData) {
    for (const HeadRow& row : kHeadRows) {
        SCOPED_TRACE(row.type);
        for (int nUnits : {0, 1}) {
            // The sides start with 3 and 10 points, so a head type has to raise one count and
            // lower the other to reach eight.
            CCylHeadFlow f = MakeFlow(3, 10);
            f.SetUnits(nUnits);
            // Cleared first to show that filling in a head type does not itself mark the data as
            // modified.
            f.SetModified(false);
            f.ApplyHeadType(row.type);
            EXPECT_STREQ(CCylHeadFlow::HeadTypeName(row.type), row.name);
            EXPECT_EQ(f.Description(), row.name);
            EXPECT_EQ(f.Units(), nUnits);
            EXPECT_FALSE(f.IsModified());
            EXPECT_EQ(f.IntakeNotes(), "");
            EXPECT_EQ(f.ExhaustNotes(), "exhaust stock");
            EXPECT_NEAR(Dom(f.TestDiameter(kIn)), row.intakeDia, 1e-5f);
            EXPECT_NEAR(Dom(f.TestDiameter(kEx)), row.exhaustDia, 1e-5f);
            const auto lifts = LiftSet(row.liftSet);
            for (FlowSide s : {kIn, kEx}) {
                EXPECT_EQ(f.PointCount(s), 8);
                EXPECT_EQ(f.ValvesPerPort(s), row.valves);
                EXPECT_NEAR(Dom(f.TestPressureDrop(s)), 28.0f, 1e-5f);
                // The exhaust side had ten points before, so its ninth must have been dropped.
                EXPECT_FALSE(f.Lift(s, 8).HasValue());
                const auto& flows = s == kIn ? row.intake : row.exhaust;
                const EnginePortFlow sim = f.PortFlowForSimulation(s);
                EXPECT_EQ(sim.nPoints, 8);
                for (int i = 0; i < 8; ++i) {
                    EXPECT_NEAR(Dom(f.Lift(s, i)), lifts[i], 1e-5f);
                    EXPECT_FLOAT_EQ(f.Flow(s, i).GetValue(), flows[i]);
                    EXPECT_NEAR(sim.afLift[i], lifts[i], 1e-5f);
                    // The simulation gets the flow per valve: the 44 cfm of type 14 at its first
                    // lift goes over as 22 for each of two valves. Lifts are handed over in inches
                    // whatever units show.
                    EXPECT_FLOAT_EQ(sim.afFlow[i], flows[i] / static_cast<float>(row.valves));
                }
            }
            std::uint16_t code = 0;
            EXPECT_TRUE(f.Validate(code)) << code;
        }
    }
}

// Pairs as a flow bench measures them (inches, cfm).
ImportedPortFlow Pairs(std::vector<std::pair<float, float>> pts) {
    ImportedPortFlow p;
    // The count is set from the list, and the pairs are neither checked nor sorted here, so a test
    // can build data that must be refused. The list has to fit the fixed arrays of
    // ImportedPortFlow.
    p.nCount = static_cast<int>(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        p.afLift[i] = pts[i].first;
        p.afFlow[i] = pts[i].second;
    }
    return p;
}

TEST(CylHeadFlow, LoadSidePointsRefusesPairsNoTableCanHold) {
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        FlowSide side;
        ImportedPortFlow pairs;
        // Lift faults give 57 or 59, flow faults 58 or 60, and order faults 51 or 52, the first of
        // each pair for the intake. Fewer than two pairs counts as a lift fault. In the zero-lift
        // row both numbers are below their limits and 57 comes back, so the lift is checked before
        // the flow.
        std::uint16_t code;
    } cases[] = {
        {"no pairs", kIn, Pairs({}), 57},
        {"one pair", kIn, Pairs({{0.3f, 150}}), 57},
        {"zero-lift point", kIn, Pairs({{0.0f, 0.0f}, {0.1f, 60}, {0.2f, 120}}), 57},
        {"zero-lift exhaust", kEx, Pairs({{0.0f, 5}, {0.1f, 60}}), 59},
        {"lift too high", kEx, Pairs({{0.1f, 60}, {1.6f, 300}}), 59},
        {"flow too high", kIn, Pairs({{0.1f, 60}, {0.2f, 1200}}), 58},
        {"flow below 1", kEx, Pairs({{0.1f, 0.5f}, {0.2f, 100}}), 60},
        {"not a number", kIn, Pairs({{0.1f, 60}, {nan, 100}}), 57},
        {"descending", kIn, Pairs({{0.2f, 60}, {0.1f, 100}}), 51},
        {"repeated lift", kEx, Pairs({{0.1f, 60}, {0.1f, 100}}), 52},
    };
    ImportedPortFlow negative = Pairs({{0.1f, 60}, {0.2f, 100}});
    // The two pairs are good in themselves, so only the count can be the reason for the refusal.
    negative.nCount = -3;
    for (const Case& c : cases) {
        CCylHeadFlow f = MakeFlow();
        // Metric units show while the pairs are in inches, so the limits have to be applied to the
        // inch values: 1.6 is refused although it would be a small lift in millimetres.
        f.SetUnits(1);
        const std::string before = Snapshot(f);
        EXPECT_EQ(f.LoadSidePoints(c.side, c.pairs), c.code) << c.what;
        // All pairs are checked before the first is stored. A refusal halfway, as with a bad
        // second pair, leaves the old points untouched.
        EXPECT_EQ(Snapshot(f), before) << c.what;
    }
    CCylHeadFlow f = MakeFlow();
    EXPECT_EQ(f.LoadSidePoints(kIn, negative), 57);
}

TEST(CylHeadFlow, LoadSidePointsTakesFewPairsAsTheyAreAndThinsMany) {
    // 7 pairs: taken as 7 points, stored as inches even while metric is shown.
    CCylHeadFlow f = MakeFlow(10, 4);
    f.SetUnits(1);
    ImportedPortFlow seven = Pairs(
        {{0.05f, 30}, {0.1f, 62}, {0.2f, 120}, {0.3f, 171}, {0.4f, 210}, {0.5f, 236}, {0.6f, 250}});
    ASSERT_EQ(f.LoadSidePoints(kIn, seven), 0);
    EXPECT_EQ(f.IntakePointCount(), 7);
    // Loading one side leaves the other side's count alone.
    EXPECT_EQ(f.ExhaustPointCount(), 4);
    EXPECT_NEAR(f.Lift(kIn, 0).GetValue(), 1.27f, 1e-5f);  // mm shown
    EXPECT_NEAR(Dom(f.Lift(kIn, 6)), 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ(f.Flow(kIn, 3).GetValue(), 171.0f);
    // The intake had ten points, so the eighth must be empty after loading seven and not hold an
    // old lift.
    EXPECT_FALSE(f.Lift(kIn, 7).HasValue());

    // 25 pairs with flow = 400 x lift: ten points at evenly spaced lifts from
    // the first to the last pair, the flows interpolated on the line.
    ImportedPortFlow many;
    many.nCount = 25;
    for (int i = 0; i < 25; ++i) {
        many.afLift[i] = 0.02f + 0.025f * static_cast<float>(i);  // 0.02 .. 0.62
        // The flows lie on a straight line, so interpolating between any two pairs gives 400 times
        // the lift exactly, apart from float rounding.
        many.afFlow[i] = 400.0f * many.afLift[i];
    }
    ASSERT_EQ(f.LoadSidePoints(kEx, many), 0);
    EXPECT_EQ(f.ExhaustPointCount(), 10);
    for (int k = 0; k < 10; ++k) {
        // The range of 0.6 in is cut into nine equal steps. For k = 1 the lift is 0.02 + 0.0667 =
        // 0.0867, between the pairs at 0.07 and 0.095, and the flow there is 34.67. The first and
        // last points fall on the end pairs.
        const float want = 0.02f + 0.6f * static_cast<float>(k) / 9.0f;
        EXPECT_NEAR(Dom(f.Lift(kEx, k)), want, 1e-5f) << k;
        EXPECT_NEAR(f.Flow(kEx, k).GetValue(), 400.0f * want, 2e-3f) << k;
    }
    std::uint16_t code = 0;
    f.SetDescription("imported");
    // Both loaded sides, seven and ten points, have to pass the same check as data typed in by
    // hand.
    EXPECT_TRUE(f.Validate(code)) << code;
}

}  // namespace
}  // namespace kst
