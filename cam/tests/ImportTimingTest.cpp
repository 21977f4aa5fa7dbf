// The lobe-data import dialog's arithmetic: crossings, the events from a
// centreline, an opening or a closing, refused changes, and what OK stores.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cam/ImportTiming.h"
#include "cam/tests/CamImportFixtures.h"

namespace kst {
namespace {

using test::RampLobe;

CamLobe LobeOf(const test::LiftTable& table, const char* name = "Intake") {
    CamLobe lobe;
    lobe.name = name;
    lobe.lift = table;
    lobe.RotatePeakToCenter();
    return lobe;
}

// The lobe every case starts from: crossing 0.020 in at 110 and 250, peak at 180.
std::vector<CamLobe> PartLobe() { return {LobeOf(RampLobe(110, 180, 250, 0.4f))}; }

void ExpectEvents(const CImportTiming& t, float open, float close, float cl) {
    EXPECT_NEAR(open, t.valveOpen.GetValue(), 1e-3f);
    EXPECT_NEAR(close, t.valveClose.GetValue(), 1e-3f);
    EXPECT_NEAR(cl, t.centerline.GetValue(), 1e-3f);
}

TEST(ImportTiming, StartMeasuresTheLobeAndPlacesItAtTheDefaultCentreline) {
    std::vector<CamLobe> lobes = PartLobe();
    CImportTiming t(lobes, false);
    EXPECT_NEAR(110.0f, t.OpeningIndex(), 1e-4f);
    EXPECT_NEAR(250.0f, t.ClosingIndex(), 1e-4f);
    EXPECT_EQ(180, t.PeakIndex());
    EXPECT_EQ("280.0 @ .020 in", t.DurationText());
    ExpectEvents(t, 30, 70, 110);
    EXPECT_EQ("0.400 in", t.MaxLobeLiftText());
    EXPECT_EQ("0.570 in", t.MaxValveLiftText());  // 0.4 x 1.5 - 0.03
    EXPECT_TRUE(t.IsDestinationAvailable(1));
    EXPECT_FALSE(t.IsDestinationAvailable(2));
    EXPECT_FALSE(t.IsDestinationAvailable(3));
    EXPECT_EQ(0, t.SetDestination(1));
    ExpectEvents(t, 70, 30, 110);
    EXPECT_EQ(0, t.SetDestination(3));  // refused without variable timing
    EXPECT_EQ(1, t.Destination());
}

TEST(ImportTiming, EditsMoveTheOtherEventsAndRefusalsChangeNothing) {
    const struct {
        int destination;
        CImportTiming::Field field;
        const char* text;
        std::uint16_t message;
        bool refused;
        float open, close, cl;
    } kCases[] = {
        {0, CImportTiming::kValveOpen, "20", 0, false, 20, 80, 120},
        {0, CImportTiming::kValveClose, "60", 0, false, 40, 60, 100},
        {0, CImportTiming::kCenterline, "106", 0, false, 34, 66, 106},
        {0, CImportTiming::kCenterline, "50", 235, false, 30, 70, 110},   // opening 90
        {0, CImportTiming::kValveClose, "120", 235, false, 30, 70, 110},  // opening -20
        {0, CImportTiming::kValveOpen, "95", 0, true, 30, 70, 110},       // outside the record
        {0, CImportTiming::kValveOpen, "abc", 0, true, 30, 70, 110},
        {0, CImportTiming::kValveOpen, "", 0, false, 30, 70, 110},  // no edit
        {0, CImportTiming::kLiftPoint, "0.02", 0, false, 30, 70, 110},
        {0, CImportTiming::kRockerRatio, "1.6", 0, false, 30, 70, 110},
        {1, CImportTiming::kValveOpen, "60", 0, false, 60, 40, 100},
        {1, CImportTiming::kValveClose, "20", 0, false, 80, 20, 120},
        {1, CImportTiming::kCenterline, "104", 0, false, 64, 36, 104},
        {1, CImportTiming::kValveOpen, "125", 234, false, 70, 30, 110},  // closing -25
        {1, CImportTiming::kValveClose, "-15", 0, false, 115, -15, 155},
    };
    for (const auto& c : kCases) {
        std::vector<CamLobe> lobes = PartLobe();
        CImportTiming t(lobes, false);
        t.SetDestination(c.destination);
        bool bRefused = false;
        EXPECT_EQ(c.message, t.Enter(c.field, c.text, bRefused)) << c.text;
        EXPECT_EQ(c.refused, bRefused) << c.text;
        ExpectEvents(t, c.open, c.close, c.cl);
        EXPECT_EQ("280.0 @ .020 in", t.DurationText()) << c.text;
    }
}

TEST(ImportTiming, ARecordAnEditAlreadyChangedIsPutBackOnARefusal) {
    // The dialog's edits hand their text to the record before the change is
    // worked out; a refused change restores that record too.
    std::vector<CamLobe> lobes = PartLobe();
    CImportTiming t(lobes, false);
    ASSERT_TRUE(t.centerline.SetFromString("50", false));
    EXPECT_EQ(235, t.FieldChanged(CImportTiming::kCenterline));
    ExpectEvents(t, 30, 70, 110);
    ASSERT_TRUE(t.valveOpen.SetFromString("40", false));
    EXPECT_EQ(0, t.FieldChanged(CImportTiming::kValveOpen));
    ExpectEvents(t, 40, 60, 100);
}

TEST(ImportTiming, ANewLiftPointMeasuresAgainAndTheTextNamesIt) {
    std::vector<CamLobe> lobes = PartLobe();
    CImportTiming t(lobes, false);
    bool bRefused = false;
    EXPECT_EQ(0, t.Enter(CImportTiming::kLiftPoint, "0.03", bRefused));
    // Ramp of 0.38 in over 70 indices: 0.030 in lies 1.842 indices in.
    const float fIn = 0.01f * 70.0f / 0.38f;
    EXPECT_NEAR(110.0f + fIn, t.OpeningIndex(), 1e-3f);
    EXPECT_NEAR(250.0f - fIn, t.ClosingIndex(), 1e-3f);
    EXPECT_EQ("272.6 @ .030 in", t.DurationText());
    // The peak stays at 110 after TDC (intake centreline).
    EXPECT_NEAR(110.0f, t.centerline.GetValue(), 1e-4f);
    EXPECT_NEAR(30.0f - fIn * 2.0f, t.valveOpen.GetValue(), 1e-3f);
}

TEST(ImportTiming, LobesWithoutCrossingsKeepTheLastOnesOrStartFromThePeak) {
    // Never above the lift point: the first lobe opens and closes at its peak.
    std::vector<CamLobe> lobes = {LobeOf(RampLobe(150, 180, 210, 0.015f, 0.01f), "Low"),
                                  LobeOf(RampLobe(110, 180, 250, 0.4f), "Normal"),
                                  LobeOf(RampLobe(100, 180, 260, 0.015f, 0.01f), "Low again")};
    CImportTiming t(lobes, true);
    EXPECT_NEAR(180.0f, t.OpeningIndex(), 1e-4f);
    EXPECT_NEAR(180.0f, t.ClosingIndex(), 1e-4f);
    EXPECT_EQ("0.0 @ .020 in", t.DurationText());
    EXPECT_EQ(0, t.SelectLobe(1));
    EXPECT_EQ("280.0 @ .020 in", t.DurationText());
    // The third lobe keeps the second one's crossings.
    t.SelectLobe(2);
    EXPECT_EQ("280.0 @ .020 in", t.DurationText());

    // A table still open at its last entry: the walk stops inside the table.
    test::LiftTable open{};
    for (int i = 200; i < 360; ++i) open[static_cast<std::size_t>(i)] = 0.3f;
    std::vector<CamLobe> tail = {CamLobe{}};
    tail[0].lift = open;
    tail[0].maxLobeLift = 0.3f;
    CImportTiming u(tail, false);
    EXPECT_NEAR(199.0f + (0.02f / 0.3f), u.OpeningIndex(), 1e-4f);
    EXPECT_NEAR(200.0f, u.ClosingIndex(), 1e-4f);  // no closing: the peak
}

TEST(ImportTiming, OkStoresTheEventsShownAndBothTimingSets) {
    // Asymmetric: opens at 110, peaks at 180, closes at 260. The events shown
    // put the peak at the centreline; OK stores those.
    std::vector<CamLobe> lobes = {LobeOf(RampLobe(110, 180, 260, 0.4f))};
    CImportTiming t(lobes, false);
    ExpectEvents(t, 30, 90, 110);
    ASSERT_EQ(0, t.Accept(true));
    const CamLobe& lobe = lobes[0];
    EXPECT_NEAR(30.0f, lobe.openA, 1e-3f);
    EXPECT_NEAR(90.0f, lobe.closeA, 1e-3f);
    // 0.050 in lies 0.03/0.38 x 70 indices inside the opening ramp and
    // 0.03/0.38 x 80 inside the closing ramp.
    EXPECT_NEAR(30.0f - 2.0f * 0.03f / 0.38f * 70.0f, lobe.openB, 1e-3f);
    EXPECT_NEAR(90.0f - 2.0f * 0.03f / 0.38f * 80.0f, lobe.closeB, 1e-3f);
    EXPECT_EQ(0, lobe.destination);
    EXPECT_TRUE(lobe.convertToTenPoint);
    EXPECT_FLOAT_EQ(110.0f, lobe.profileCenterline);
    EXPECT_FLOAT_EQ(0.03f, lobe.lash);
    EXPECT_FLOAT_EQ(1.5f, lobe.rockerRatio);
    EXPECT_NE(std::string::npos, t.DurationText().find("@ .050 in"));
}

TEST(ImportTiming, ARefusedOkMeasuresAgainAtTheLiftPoint) {
    std::vector<CamLobe> lobes = PartLobe();
    CImportTiming t(lobes, false);
    bool bRefused = false;
    ASSERT_EQ(0, t.Enter(CImportTiming::kCenterline, "60", bRefused));
    ExpectEvents(t, 80, 20, 60);
    // At 0.050 in the opening is 69 BTDC, beyond 50: error 237.
    EXPECT_EQ(237, t.Accept(false));
    EXPECT_NE(std::string::npos, t.DurationText().find("@ .050 in"));
    EXPECT_EQ(237, t.Accept(false));
    EXPECT_NEAR(80.0f, lobes[0].openA, 1e-3f);  // from the 0.020-inch crossings again
    EXPECT_NEAR(20.0f, lobes[0].closeA, 1e-3f);
    ASSERT_EQ(0, t.Enter(CImportTiming::kCenterline, "110", bRefused));
    EXPECT_EQ(0, t.Accept(false));
    EXPECT_NEAR(30.0f, lobes[0].openA, 1e-3f);
    EXPECT_NEAR(70.0f, lobes[0].closeA, 1e-3f);
    EXPECT_FALSE(lobes[0].convertToTenPoint);
}

}  // namespace
}  // namespace kst
