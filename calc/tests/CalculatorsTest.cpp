// The side calculators' arithmetic: the pressure-drop converter, the
// induction flow calculator, the compression-ratio calculator, the air/fuel
// table's points and scrolling, and the port-flow point steps.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "calc/AirFuelTable.h"
#include "calc/AirflowConverter.h"
#include "calc/AirflowEditing.h"
#include "calc/CompressionRatioCalc.h"
#include "calc/CylHeadFlow.h"
#include "calc/InductionFlowCalc.h"
#include "sim/SpecUnits.h"

namespace kst {
namespace {

// --- pressure-drop converter ------------------------------------------------------

TEST(AirflowConverter, FourBarrelRatingOfABenchFlow) {
    CAirflowConverter c(0);
    EXPECT_EQ(c.GetStandard(), CAirflowConverter::kFourBarrel);
    EXPECT_TRUE(c.IsCalculatedPressureMercury());
    // The converter starts on the four-barrel standard with the calculated side already in
    // mercury, so a drop of 1.5 is there before anything is typed. Only the known airflow and
    // pressure have to be entered.
    EXPECT_FLOAT_EQ(c.CalculatedPressure().GetValue(), 1.5f);
    ASSERT_TRUE(c.KnownAirflow().SetFromString("600", false));
    ASSERT_TRUE(c.KnownPressure().SetFromString("28", false));
    c.Recalculate();
    ASSERT_TRUE(c.CalculatedAirflow().IsValid());
    // Flow goes with the square root of the pressure drop. 1.5 inHg is 20.325 inH2O, so 600 *
    // sqrt(20.325 / 28) = 511.196, which is held to a tenth as 511.2.
    EXPECT_FLOAT_EQ(c.CalculatedAirflow().GetValue(), 511.2f);
    EXPECT_EQ(c.CheckRating(), 0);
    float fFlow = 0.0f, fDrop = 0.0f;
    c.GetRating(fFlow, fDrop);
    EXPECT_FLOAT_EQ(fFlow, 511.2f);
    EXPECT_FLOAT_EQ(fDrop, 1.5f);

    // The known pressure in mercury: 28 inH2O shows as 2.07 inHg, same result.
    c.SetKnownPressureMercury(true);
    std::string text;
    c.KnownPressure().GetString(text);
    // Only the text is rounded: 28 / 13.55 = 2.066. The rating has to use the unrounded pressure,
    // since 600 * sqrt(1.5 / 2.07) would give 510.8 and not the 511.2 expected below.
    EXPECT_EQ(text, "2.07");
    c.Recalculate();
    EXPECT_FLOAT_EQ(c.CalculatedAirflow().GetValue(), 511.2f);
    c.SetKnownPressureMercury(false);
    EXPECT_NEAR(c.KnownPressure().GetValue(), 28.0f, 1e-4f);
}

TEST(AirflowConverter, StandardsSetTheCalculatedDropInTheUnitShown) {
    struct Case {
        int nUnits;
        bool bMercury;
        int nStandard;
        float fDrop;
    };
    // Two factors link the figures of a standard: 3.0 inHg * 13.55 = 40.65 inH2O, and 40.65 * 2.54
    // = 103.251 cmH2O. Standard 2 is half of standard 1 in each unit.
    const Case cases[] = {
        {0, true, 1, 3.0f},  {0, false, 1, 40.65f},   {0, true, 2, 1.5f},  {0, false, 2, 20.325f},
        {1, true, 1, 7.62f}, {1, false, 1, 103.251f}, {1, true, 2, 3.81f}, {1, false, 2, 51.6255f},
    };
    for (const Case& k : cases) {
        CAirflowConverter c(k.nUnits);
        // The column is chosen before the standard, so SetStandard has to write the drop in the
        // unit then shown and not as a fixed mercury figure.
        c.SetCalculatedPressureMercury(k.bMercury);
        c.SetStandard(k.nStandard);
        EXPECT_NEAR(c.CalculatedPressure().GetValue(), k.fDrop, 1e-4f) << k.nUnits << k.nStandard;
        EXPECT_EQ(c.CalculatedPressure().GetUnits(), k.nUnits == 0
                                                         ? (k.bMercury ? kUnitInHg : kUnitInH2O)
                                                         : (k.bMercury ? kUnitCmHg : kUnitCmH2O));
    }
}

TEST(AirflowConverter, RatingChecksInOrderAndRefusesOutOfRange) {
    CAirflowConverter c(0);
    // Both inputs are empty here and the code is 98. With a pressure entered it becomes 97, so the
    // pressure is checked before the airflow and one call reports one code.
    EXPECT_EQ(c.CheckRating(), 98);
    ASSERT_TRUE(c.KnownPressure().SetFromString("1.5", false));
    c.SetKnownPressureMercury(true);  // 1.5 in its water column shown as mercury
    EXPECT_EQ(c.CheckRating(), 97);
    // A known airflow outside 40 .. 7000 cfm is refused at the field.
    EXPECT_FALSE(c.KnownAirflow().SetFromString("39", false));
    EXPECT_FALSE(c.KnownAirflow().SetFromString("7001", false));
    // 6500 cfm at 1.5 inHg rated at 3.0 inHg is above 7000.
    CAirflowConverter big(0);
    big.SetStandard(CAirflowConverter::kTwoBarrel);
    ASSERT_TRUE(big.KnownAirflow().SetFromString("6500", false));
    // Mercury is selected before the text goes in, so "1.5" is read as inHg. In the converter
    // above the order is reversed, and there 1.5 stays a water column.
    big.SetKnownPressureMercury(true);
    ASSERT_TRUE(big.KnownPressure().SetFromString("1.5", false));
    EXPECT_EQ(big.CheckRating(), 99);
    // Doubling the drop multiplies the flow by sqrt(2): 6500 * 1.41421 = 9192.39. The refused
    // result stays readable and is not cut down to 7000.
    EXPECT_NEAR(big.CalculatedAirflow().GetValue(), 9192.4f, 0.15f);
}

// --- induction flow calculator -----------------------------------------------------

struct FlowEngine {
    // The arguments give each record its name, units, limits and the factor to its second unit,
    // but no value. A test sets the records it needs, and a bore left unset serves as the
    // missing-bore case.
    CFloatPtSpec flow{"Induction Flow", kUnitCfm, 40.0f, 7000.0f, kUnitCfm, 1.0f};
    CFloatPtSpec bore{"Throttle Bore Diameter", kUnitInch, 0.25f, 5.0f, kUnitMillimeter, 25.4f};
    CIntegerSpec carbs{"Number of Carburetors", 1, 12};
    CIntegerSpec cylinders{"Number of Cylinders", 1, 12};
    CFloatPtSpec drop{"Pressure Drop", kUnitInHg, 1.5f, 3.0f, kUnitInHg, 1.0f};
    int nStyle = 1;
    int nPerCarb = 2;
    InductionFlowSource Source() const {
        // The values are matched by position. The last two are both int, so swapping them would
        // still compile.
        return {flow, bore, carbs, cylinders, drop, nStyle, nPerCarb};
    }
};

TEST(InductionFlowCalc, TotalsAndCoefficients) {
    struct Case {
        const char* name;
        bool bBoreMode;
        int nStyle;  // 0 butterfly
        float fDrop;
        float fTotal;
        float fCoefficient;
    };
    // With equal bores the flat-slide total is 4/3 of the butterfly one: 1647.92 * 4 / 3 =
    // 2197.22. In the third row bore mode is off, so the total is the 780 of the flow record and
    // the 1.75 bore does not enter.
    const Case cases[] = {
        {"butterfly bores", true, 0, 1.5f, 1647.92f, 0.08879f},
        {"flat-slide bores", true, 1, 1.5f, 2197.22f, 0.11838f},
        {"two carburetors", false, 0, 3.0f, 780.0f, 0.02972f},
    };
    for (const Case& k : cases) {
        FlowEngine e;
        e.flow.SetValue(780.0f);
        e.carbs.SetValue(2);
        e.cylinders.SetValue(8);
        e.bore.SetValue(1.75f);
        e.drop.SetValue(k.fDrop);
        CInductionFlowCalc calc(e.Source());
        calc.SetBoreMode(k.bBoreMode);
        calc.SetStyleIndex(k.nStyle);
        EXPECT_NEAR(calc.TotalFlow(), k.fTotal, 0.01f) << k.name;
        // The coefficient is the total times a factor that depends on the drop: 1647.92 * 5.388e-5
        // = 0.08879 at 1.5 inHg. At 3.0 inHg the factor is smaller by sqrt(2), so 780 * 3.810e-5 =
        // 0.02972.
        EXPECT_NEAR(calc.FlowCoefficient(calc.TotalFlow()), k.fCoefficient, 0.00001f) << k.name;
    }
}

TEST(InductionFlowCalc, ApplyWithoutAChangeGivesTheTotalBack) {
    FlowEngine e;
    e.flow.SetValue(780.0f);
    e.carbs.SetValue(2);
    e.drop.SetValue(3.0f);
    e.cylinders.SetValue(8);
    // Each pass opens a new calculator on the total the pass before wrote back. 780 / 2 = 390 per
    // carburetor on opening must become 390 * 2 = 780 on applying, or the engine's flow would
    // drift a little further with each OK.
    for (int nApply = 0; nApply < 3; ++nApply) {
        CInductionFlowCalc calc(e.Source());
        EXPECT_FLOAT_EQ(calc.AirflowPerCarb().GetValue(), 390.0f);
        const CInductionFlowCalc::Result r = calc.ApplyResult();
        EXPECT_FLOAT_EQ(r.fTotal, 780.0f);
        EXPECT_FALSE(r.bLimited);
        e.flow.SetValue(r.fTotal);
    }
}

TEST(InductionFlowCalc, MissingBoreAndLimitedTotals) {
    FlowEngine e;
    e.flow.SetValue(600.0f);
    e.carbs.SetValue(1);
    e.cylinders.SetValue(8);
    e.drop.SetValue(1.5f);
    CInductionFlowCalc calc(e.Source());
    // No bore was set, so it is worked back from the flow. Flow goes with the bore squared, and
    // 1.75 in gave 2197.22 cfm in the flat-slide case above: 1.75 * sqrt(600 / 2197.22) = 0.914.
    EXPECT_NEAR(calc.ThrottleBore().GetValue(), 0.914f, 0.0005f);

    // 12 carburetors of 1000 cfm: 12000 is written as 7000, the coefficient
    // is that of the whole 12000.
    calc.Carburetors().SetValue(12);
    calc.AirflowPerCarb().SetValue(1000.0f);
    const CInductionFlowCalc::Result r = calc.ApplyResult();
    EXPECT_TRUE(r.bLimited);
    EXPECT_FLOAT_EQ(r.fTotal, 7000.0f);
    EXPECT_NEAR(r.fCoefficient, 12000.0f * kCoefficientAt1_5InHg, 1e-5f);
    // Tiny throttles: the total is raised to 40.
    calc.SetBoreMode(true);
    calc.ThrottleBore().SetValue(0.25f);
    calc.Throttles().SetValue(1);
    // A bore of 0.25 in passes (0.25 / 1.75)^2 of the flat-slide total above, 44.8 cfm for that
    // whole set of throttles, so a single one falls below 40. Raising a total sets bLimited just
    // as cutting one does.
    EXPECT_TRUE(calc.ApplyResult().bLimited);
    EXPECT_FLOAT_EQ(calc.ApplyResult().fTotal, 40.0f);
}

// --- compression ratio --------------------------------------------------------------

CompressionEntries KnownVolumes() {
    // A complete set for method 2. Method 1 also needs downBore and measured, which the tests add
    // to their own copy.
    CompressionEntries e;
    e.nMethod = 2;
    e.bore = 4.0f;
    e.chamber = 60.0f;
    e.gasketBore = 4.1f;
    e.gasketThickness = 0.04f;
    e.dome = 5.0f;
    e.reliefs = 3.0f;
    e.deckClearance = 0.01f;
    e.swept = 823.9f;
    return e;
}

TEST(CompressionRatio, KnownPistonVolumes) {
    const CompressionResults r = ComputeCompression(KnownVolumes());
    // The space above the piston is 4.0 bore * 0.01 clearance = 2.06 cc, plus 3.0 for the reliefs,
    // less 5.0 for the dome: 0.06.
    EXPECT_FLOAT_EQ(*r.deckVolume, 0.06f);
    EXPECT_FLOAT_EQ(*r.gasketVolume, 8.65f);
    EXPECT_FLOAT_EQ(*r.totalVolume, 68.71f);
    // (823.9 + 68.71) / 68.71 = 12.991, where 68.71 is the chamber's 60, the gasket's 8.65 and the
    // deck's 0.06.
    EXPECT_FLOAT_EQ(*r.ratio, 12.99f);
    EXPECT_EQ(CompressionRatioText(r), "12.99");
    EXPECT_EQ(CheckCompressionEntries(KnownVolumes(), r), 0);
}

TEST(CompressionRatio, BuretteMeasurement) {
    CompressionEntries e = KnownVolumes();
    e.nMethod = 1;
    e.downBore = 0.5f;
    e.measured = 110.0f;  // 102.96 cc of the bore + 7.04 cc above the piston
    const CompressionResults r = ComputeCompression(e);
    // The volume is held to a hundredth of a cc, so it may differ from the exact difference by up
    // to 0.005.
    EXPECT_NEAR(*r.deckVolume, 110.0f - CylinderCc(4.0f, 0.5f), 0.006f);
    // The dome and reliefs are still filled in but must not count here, because the measured
    // volume already contains them: 60 + 8.65 + 7.04 = 75.69.
    EXPECT_FLOAT_EQ(*r.totalVolume, 60.0f + 8.65f + *r.deckVolume);
}

TEST(CompressionRatio, ZeroTotalShowsInfinityAndApplyRefusesInOrder) {
    CompressionEntries e = KnownVolumes();
    e.chamber = 0.0f;
    e.dome = 8.65f + 0.06f + 5.0f;  // the gasket and deck cancel the chamber
    e.reliefs = 3.0f;
    const CompressionResults r = ComputeCompression(e);
    // Checked with ASSERT because the next line dereferences the optional, which is undefined when
    // it is empty. The deck is 2.06 + 3.0 - 13.71 = -8.65 and the gasket +8.65, so the total is
    // present but zero.
    ASSERT_TRUE(r.totalVolume.has_value());
    EXPECT_FLOAT_EQ(*r.totalVolume, 0.0f);
    EXPECT_EQ(CompressionRatioText(r), "Infinity");
    EXPECT_EQ(CheckCompressionEntries(e, r), 96);

    struct Case {
        int nMethod;
        // A pointer to member lets each row name the one entry that the loop empties.
        std::optional<float> CompressionEntries::*member;
        std::uint16_t nCode;
    };
    const Case cases[] = {
        {2, &CompressionEntries::chamber, 90},         {2, &CompressionEntries::gasketBore, 91},
        {2, &CompressionEntries::gasketThickness, 92}, {2, &CompressionEntries::dome, 177},
        {2, &CompressionEntries::reliefs, 178},        {2, &CompressionEntries::deckClearance, 179},
        {1, &CompressionEntries::downBore, 180},       {1, &CompressionEntries::measured, 181},
    };
    for (const Case& k : cases) {
        CompressionEntries missing = KnownVolumes();
        missing.nMethod = k.nMethod;
        // Both burette entries are filled for either method, so the entry cleared below is the
        // only one missing and the code can come from nothing else.
        missing.downBore = 0.5f;
        missing.measured = 110.0f;
        missing.*(k.member) = std::nullopt;
        EXPECT_EQ(CheckCompressionEntries(missing, ComputeCompression(missing)), k.nCode);
    }
}

TEST(CompressionRatio, MetricRecordsGiveTheInchVolumes) {
    CFloatPtSpec inch("Head Gasket Bore Diameter", kUnitInch, 1.0f, 8.5f, kUnitMillimeter, 25.4f);
    ASSERT_TRUE(inch.SetFromString("4.1", false));
    CFloatPtSpec mm(inch);
    mm.ConvertUnits(false);
    EXPECT_NEAR(mm.GetValue(), 104.14f, 1e-3f);
    // The value is converted on the way out, 104.14 / 25.4 = 4.1, and the record itself keeps its
    // units.
    EXPECT_NEAR(*DomesticEntry(mm), 4.1f, 1e-5f);
    EXPECT_EQ(mm.GetUnits(), kUnitMillimeter);  // the record still shows millimetres
    mm.ClearValue();
    // An empty record gives an empty optional and not 0, which keeps a missing entry apart from a
    // volume or size of zero.
    EXPECT_FALSE(DomesticEntry(mm).has_value());
}

// --- air/fuel table ---------------------------------------------------------------

std::array<float, CAirFuelTable::kEntries> Ratios(float f) {
    std::array<float, CAirFuelTable::kEntries> a{};
    a.fill(f);
    return a;
}

TEST(AirFuelTable, PointsOfARangeAndItsRefusals) {
    std::uint16_t nCode = 0;
    // Each bool tells whether the number after it was entered. Both ends count: (8000 - 2000) /
    // 500 = 12 steps make 13 points.
    EXPECT_EQ(CAirFuelTable::PointCount(true, 2000, true, 8000, true, 500, nCode), 13);
    EXPECT_EQ(nCode, 0);
    EXPECT_EQ(CAirFuelTable::PointCount(true, 8000, true, 3000, true, 500, nCode), 0);
    EXPECT_EQ(nCode, 191);
    // The end has to lie above the start, so an equal pair is refused like a reversed one.
    EXPECT_EQ(CAirFuelTable::PointCount(true, 3000, true, 3000, true, 500, nCode), 0);
    EXPECT_EQ(nCode, 191);
    EXPECT_EQ(CAirFuelTable::PointCount(false, 0, true, 3000, true, 500, nCode), 0);
    EXPECT_EQ(nCode, 190);
    EXPECT_EQ(CAirFuelTable::PointCount(true, 1000, true, 14500, false, 0, nCode), 0);
    EXPECT_EQ(nCode, 192);
    // Never more points than the engine's table holds.
    EXPECT_EQ(CAirFuelTable::PointCount(true, 1000, true, 40000, true, 200, nCode), 99);
}

TEST(AirFuelTable, EveryPointScrollsIntoView) {
    struct Case {
        int n;
        bool bScroll;
        int nMaxTop;
        int nPage;
    };
    // n is the index of the last point, counted from 0, so n + 1 points share ten rows. At 9 they
    // just fit; from 10 on the highest top row is n - 9, as in 68 - 9 = 59.
    const Case cases[] = {{5, false, 0, 1}, {9, false, 0, 1},  {10, true, 1, 1},
                          {13, true, 4, 1}, {68, true, 59, 5}, {99, true, 90, 9}};
    for (const Case& k : cases) {
        CAirFuelTable t(2000, 500, k.n, Ratios(12.5f));
        EXPECT_EQ(t.CanScroll(), k.bScroll) << k.n;
        EXPECT_EQ(t.MaxTop(), k.nMaxTop) << k.n;
        // The page step agrees with a tenth of MaxTop in whole numbers, but at least 1: 59 gives
        // 5, 90 gives 9, and 4 still gives 1.
        EXPECT_EQ(t.PageStep(), k.nPage) << k.n;
        t.SetTop(1000);
        // A top row outside the range is brought to the nearest end and not refused.
        EXPECT_EQ(t.Top(), k.nMaxTop);
        // The last point is on a row once scrolled to the end.
        bool bSeen = false;
        for (int r = 0; r < CAirFuelTable::kRows; ++r) bSeen = bSeen || t.RowPoint(r) == k.n;
        EXPECT_TRUE(bSeen) << k.n;
        EXPECT_EQ(t.AxisLastRpm(), 2000 + 500 * k.n);
        t.SetTop(-3);
        EXPECT_EQ(t.Top(), 0);
    }
    // Five points: six rows and four of "NA".
    CAirFuelTable five(2000, 500, 5, Ratios(12.5f));
    EXPECT_EQ(five.RowRpmText(0), "2000");
    EXPECT_EQ(five.RowRpmText(5), "4500");
    EXPECT_EQ(five.RowRatioText(5), "12.50");
    for (int r = 6; r < 10; ++r) {
        EXPECT_EQ(five.RowRpmText(r), "NA");
        // -1 marks a row without a point, so it must not be used as an index.
        EXPECT_EQ(five.RowPoint(r), -1);
    }
}

TEST(AirFuelTable, DefaultsByFuelType) {
    // Both ends of the runs 1 to 9 and 10 to 18 are tried, then each single type. 0 and 23 lie
    // outside the types and fall back to 12.5.
    const std::pair<int, float> cases[] = {{1, 12.5f}, {9, 12.5f},  {10, 6.5f},  {18, 6.5f},
                                           {19, 9.0f}, {20, 15.6f}, {21, 15.5f}, {22, 1.7f},
                                           {0, 12.5f}, {23, 12.5f}};
    for (const auto& [nFuel, fRatio] : cases)
        EXPECT_FLOAT_EQ(CAirFuelTable::DefaultRatio(nFuel), fRatio) << nFuel;
    CAirFuelTable t(2000, 500, 13, Ratios(0.0f));  // an unused table: its zeros come in as 1
    EXPECT_FLOAT_EQ(t.Ratio(0).GetValue(), 1.0f);
    t.FillDefault(20);
    // The default goes into every entry, also those past point 13.
    for (int i = 0; i < CAirFuelTable::kEntries; ++i) EXPECT_FLOAT_EQ(t.Ratio(i).GetValue(), 15.6f);
}

TEST(AirFuelTable, EntriesFromTheLastPointOn) {
    CAirFuelTable t(2000, 500, 13, Ratios(12.5f));
    // A different ratio at each point shows which one is repeated further on: entry 13 gets 10.0 +
    // 1.3 = 11.3.
    for (int i = 0; i <= 13; ++i) t.Ratio(i).SetValue(10.0f + 0.1f * static_cast<float>(i));
    std::array<float, CAirFuelTable::kEntries> rpm{}, ratio{};
    t.WriteEntries(rpm, ratio);
    EXPECT_FLOAT_EQ(rpm[0], 2000.0f);
    EXPECT_FLOAT_EQ(rpm[12], 8000.0f);
    EXPECT_FLOAT_EQ(rpm[13], 8500.0f);
    EXPECT_FLOAT_EQ(ratio[12], 11.2f);
    // From the last point on, the entries repeat its ratio, so none keeps the 12.5 it started
    // with.
    for (int i = 13; i < CAirFuelTable::kEntries; ++i) EXPECT_FLOAT_EQ(ratio[i], 11.3f) << i;
    // A ratio outside 1 .. 36 is refused by its record.
    EXPECT_FALSE(t.Ratio(3).SetFromString("40", false));
    EXPECT_FALSE(t.Ratio(3).SetFromString("abc", false));
    // Refused text leaves the old value in place: 10.0 + 0.1 * 3.
    EXPECT_FLOAT_EQ(t.Ratio(3).GetValue(), 10.3f);
}

// --- port-flow point steps --------------------------------------------------------

void SetLifts(CCylHeadFlow& f, FlowSide side, std::initializer_list<float> lifts) {
    f.SetPointCount(side, static_cast<int>(lifts.size()));
    int i = 0;
    for (float fLift : lifts) {
        CCylHeadFlow::SetDomestic(f.Lift(side, i), fLift);
        // The flows rise by 10 from 100, so a flow copied from a neighbour can be recognised.
        CCylHeadFlow::SetDomestic(f.Flow(side, i), 100.0f + 10.0f * static_cast<float>(i));
        ++i;
    }
}

TEST(AirflowEditing, StepUpContinuesTheLastStepOnItsOwnSide) {
    for (int nUnits : {0, 1}) {
        CCylHeadFlow f;
        SetLifts(f, FlowSide::Intake, {0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
        SetLifts(f, FlowSide::Exhaust, {0.1f, 0.2f, 0.3f});
        f.SetUnits(nUnits);
        const float fExhaustLast = CCylHeadFlow::DomesticValue(f.Flow(FlowSide::Exhaust, 2));
        EXPECT_EQ(StepPointCount(f, FlowSide::Intake, +1), 0);
        EXPECT_EQ(f.IntakePointCount(), 6);
        // The new lift repeats the last step: 0.6 + (0.6 - 0.5) = 0.7.
        EXPECT_NEAR(CCylHeadFlow::DomesticValue(f.Lift(FlowSide::Intake, 5)), 0.7f, 1e-5f);
        // The new point takes over the flow of the fifth one, 100 + 10 * 4 = 140; no slope is
        // carried on.
        EXPECT_NEAR(CCylHeadFlow::DomesticValue(f.Flow(FlowSide::Intake, 5)), 140.0f, 1e-4f);
        EXPECT_TRUE(f.IsModified());
        // The exhaust side is left alone.
        EXPECT_FLOAT_EQ(CCylHeadFlow::DomesticValue(f.Flow(FlowSide::Exhaust, 2)), fExhaustLast);
        EXPECT_EQ(f.Units(), nUnits);

        // Down again: the sixth point goes; up again: rebuilt from the step.
        EXPECT_EQ(StepPointCount(f, FlowSide::Intake, -1), 0);
        EXPECT_FALSE(f.Lift(FlowSide::Intake, 5).HasValue());
        EXPECT_EQ(StepPointCount(f, FlowSide::Intake, +3), 0);  // one step at a time
        EXPECT_EQ(f.IntakePointCount(), 6);
        EXPECT_NEAR(CCylHeadFlow::DomesticValue(f.Lift(FlowSide::Intake, 5)), 0.7f, 1e-5f);
    }
}

TEST(AirflowEditing, StepsThatTheDataCannotTake) {
    CCylHeadFlow f;
    SetLifts(f, FlowSide::Intake, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f});
    SetLifts(f, FlowSide::Exhaust, {0.1f, 0.2f, 0.2f});
    // Cleared after the setup, so a flag found set later can only come from the steps under test.
    f.SetModified(false);
    // At ten points a step up changes nothing, the tenth point included.
    CCylHeadFlow before(f);
    // Reaching the limit is not an error: the code is 0 and the count stays.
    EXPECT_EQ(StepPointCount(f, FlowSide::Intake, +1), 0);
    EXPECT_FLOAT_EQ(f.Lift(FlowSide::Intake, 9).GetValue(),
                    before.Lift(FlowSide::Intake, 9).GetValue());
    EXPECT_FLOAT_EQ(f.Flow(FlowSide::Intake, 9).GetValue(),
                    before.Flow(FlowSide::Intake, 9).GetValue());
    EXPECT_FALSE(f.IsModified());
    // Equal last lifts: refused with 52, nothing changed.
    EXPECT_EQ(StepPointCount(f, FlowSide::Exhaust, +1), 52);
    EXPECT_EQ(f.ExhaustPointCount(), 3);
    EXPECT_FALSE(f.IsModified());
    SetLifts(f, FlowSide::Intake, {0.3f, 0.2f});
    // The last step is 0.2 - 0.3, below zero, so no higher lift can follow. The intake side
    // reports this as 51 where the exhaust reports 52.
    EXPECT_EQ(StepPointCount(f, FlowSide::Intake, +1), 51);
    // At two points a step down changes nothing.
    EXPECT_EQ(StepPointCount(f, FlowSide::Intake, -1), 0);
    EXPECT_EQ(f.IntakePointCount(), 2);
}

TEST(AirflowEditing, CalcOthersFromAPoint) {
    CCylHeadFlow f;
    SetLifts(f, FlowSide::Exhaust, {0.1f, 0.5f, 0.6f, 0.9f});
    // The first point has no point before it, so its own lift is the step: 0.1, 0.2, 0.3, 0.4.
    EXPECT_EQ(SpreadFromPoint(f, FlowSide::Exhaust, 0), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(f.Lift(FlowSide::Exhaust, i).GetValue(), 0.1f * static_cast<float>(i + 1),
                    1e-5f);
    SetLifts(f, FlowSide::Intake, {0.2f, 0.2f, 0.5f});
    // The step into point 1 is 0.2 - 0.2 = 0. It is refused before any lift is written, so the
    // third one keeps its 0.5.
    EXPECT_EQ(SpreadFromPoint(f, FlowSide::Intake, 1), 51);
    EXPECT_FLOAT_EQ(f.Lift(FlowSide::Intake, 2).GetValue(), 0.5f);
}

}  // namespace
}  // namespace kst

// A table never opened holds unused (0) entries: the editor starts them at
// the engine's single ratio, so OK without an edit cannot switch the engine
// to the lowest ratio.
TEST(AirFuelTable, UnusedEntriesStartAtTheEnginesRatio) {
    std::array<float, kst::CAirFuelTable::kEntries> entries{};
    entries[3] = 13.2f;
    // NaN does not compare equal to 0, so a test for zero alone would let it through as a ratio.
    entries[4] = std::nanf("");
    const auto ratios = kst::CAirFuelTable::StartingRatios(entries, 12.5f);
    EXPECT_FLOAT_EQ(ratios[0], 12.5f);
    EXPECT_FLOAT_EQ(ratios[3], 13.2f);
    EXPECT_FLOAT_EQ(ratios[4], 12.5f);
    EXPECT_FLOAT_EQ(ratios[99], 12.5f);
    // Without a single ratio either, the gasoline default.
    EXPECT_FLOAT_EQ(kst::CAirFuelTable::StartingRatios(entries, 0.0f)[0], 12.5f);
    const kst::CAirFuelTable table(2000, 500, 12,
                                   kst::CAirFuelTable::StartingRatios(entries, 11.8f));
    // The filled list goes through the constructor unchanged. A raw 0 would have come in as 1, as
    // the table of zeros above shows.
    EXPECT_FLOAT_EQ(table.Ratio(0).GetValue(), 11.8f);
}
