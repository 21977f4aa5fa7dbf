/*
 * Checks the graph type tables, the data zones and the saved text of a chart view's settings. The
 * zone tests follow the order SetZoneType, MatchAxis, ConvertZones and look at the flags and
 * on-axis limits that result. The settings tests write to a text writer and read the text back,
 * covering a full round trip, the exact default lines, axis types that fall back to a default, and
 * malformed lines. Those last must raise the right message number and leave the settings
 * untouched.
 */
#include <gtest/gtest.h>

#include "base/FileError.h"
#include "base/TextStream.h"
#include "chart/ChartViewSettings.h"
#include "chart/DataZoneSet.h"
#include "chart/GraphDataType.h"
#include "sim/FloatPtSpec.h"
#include "sim/SpecUnits.h"

namespace kst {
namespace {

// Array and label numbers are compared in curve order, since a swapped pair would draw the right
// curve under the wrong name. The closing loop reaches every combination and so also finds one
// without an entry in kCombos.
TEST(GraphDataTypes, CombinationsChartTheirArraysWithTheRightLabels) {
    std::array<int, 4> arrays{}, labels{};
    EXPECT_EQ(GraphCurves(20, arrays, labels), 4);
    EXPECT_EQ(arrays, (std::array<int, 4>{8, 7, 9, 17}));
    EXPECT_EQ(labels, (std::array<int, 4>{15, 16, 17, 18}));
    EXPECT_EQ(GraphCurves(39, arrays, labels), 2);
    EXPECT_EQ(arrays[1], 26);
    EXPECT_EQ(GraphCurves(16, arrays, labels), 1);
    EXPECT_EQ(arrays[0], 7);  // IMEP is array 7, BMEP array 8
    // Every type's curve count agrees with the arrays it charts.
    for (int t = 0; t < kGraphDataTypes; ++t)
        EXPECT_EQ(GraphCurves(t, arrays, labels), GraphDataType(t).nCurves) << t;
}

// Builds a set with the given limits in use. It takes at most kMaxZones pairs, because the index
// is not checked, and leaves the zone type at 0.
DataZoneSet Zones(std::initializer_list<std::pair<float, float>> limits) {
    DataZoneSet set;
    set.m_nZoneCount = static_cast<int>(limits.size());
    int i = 0;
    for (auto [lo, hi] : limits) {
        set.m_aZones[static_cast<size_t>(i)].SetLower(lo);
        set.m_aZones[static_cast<size_t>(i++)].SetUpper(hi);
    }
    return set;
}

// Equal limits count as an empty zone and give 100, the same as inverted ones; a shared border
// between neighbours is valid.
TEST(DataZones, ValidateTouchingOverlappingAndEmptyZones) {
    EXPECT_EQ(Zones({{0, 100}, {100, 200}}).Validate(), 0);
    EXPECT_EQ(Zones({{0, 100}, {90, 200}}).Validate(), 101);
    EXPECT_EQ(Zones({{50, 50}}).Validate(), 100);
    EXPECT_EQ(Zones({{60, 50}}).Validate(), 100);
}

TEST(DataZones, PistonSpeedZonesBecomeEngineSpeedsForTheStroke) {
    DataZoneSet set;
    set.SetZoneType(9);
    ASSERT_EQ(set.m_nZoneCount, 6);
    ASSERT_TRUE(set.MatchAxis(0, 1));
    // MatchAxis copies this flag from the zone type's row, which is true for piston speed.
    EXPECT_TRUE(set.m_bConversionPending);

    CFloatPtSpec stroke("Stroke", kUnitInch, 2.5f, 11.0f, kUnitMillimeter, 25.4f);
    stroke.SetValue(3.0f);
    stroke.ConvertToForeign();  // shown in mm: the conversion still uses inches
    set.ConvertZones(stroke);
    const DataZone& z = set.m_aZones[3];  // 3000 to 4000 fpm
    EXPECT_NEAR(z.fLowerOnAxis, 6000.0f, 0.5f);
    EXPECT_NEAR(z.fUpperOnAxis, 8000.0f, 0.5f);
    // The label texts stay in ft/min; only the on-axis limits turn into engine speeds.
    EXPECT_EQ(z.strLower, "3000");
    EXPECT_EQ(z.strUpper, "4000");
    EXPECT_FALSE(set.m_bConversionPending);
    // ConvertZones switches units on its own copy, so the caller's stroke must still be in
    // millimetres.
    EXPECT_TRUE(stroke.IsForeign());

    DataZoneSet noStroke;
    noStroke.SetZoneType(9);
    noStroke.MatchAxis(0, 1);
    stroke.ClearValue();
    // Hidden before the failed conversion, to show that a missing stroke does not reset the flag.
    noStroke.m_aZones[2].bShowUpperLabel = false;
    noStroke.ConvertZones(stroke);
    EXPECT_FALSE(noStroke.IsPlaced());  // not drawn without a stroke
    // The stroke comes back: the zones are placed again, and what the user
    // hid stays hidden through every later conversion.
    stroke.SetValue(76.2f);
    // The stroke is now 76.2 mm, which is 3 inches, so the 3000 ft/min limit is again expected at
    // 6000 rpm.
    noStroke.m_aZones[4].bShown = false;
    // Repeated as a view would do it. A conversion that started from its own last result would go
    // from 6000 to 12000 on the second pass.
    for (int update = 0; update < 3; ++update) {
        ASSERT_TRUE(noStroke.MatchAxis(0, 1));
        noStroke.ConvertZones(stroke);
    }
    EXPECT_TRUE(noStroke.IsPlaced());
    EXPECT_NEAR(noStroke.m_aZones[3].fLowerOnAxis, 6000.0f, 0.5f);
    EXPECT_FALSE(noStroke.m_aZones[4].bShown);
    EXPECT_FALSE(noStroke.m_aZones[2].bShowUpperLabel);
    EXPECT_TRUE(noStroke.m_aZones[3].bShown);
}

TEST(DataZones, MatchAxisAcceptsOnlyCompatibleTypes) {
    DataZoneSet set;
    set.SetZoneType(13);  // cylinder pressure
    EXPECT_FALSE(set.MatchAxis(1, 2));
    EXPECT_FALSE(set.m_bCompatible);
    // A refused axis is not remembered: the axis number asked for was 1, but the set goes back to
    // 0.
    EXPECT_EQ(set.m_nAxis, 0);
    // Type 31 is exhaust pressure, which the cylinder pressure row lists beside its own type 32.
    EXPECT_TRUE(set.MatchAxis(2, 31));
    EXPECT_EQ(set.m_nAxis, 2);
    EXPECT_FALSE(set.m_bConversionPending);
    EXPECT_FALSE(set.MatchAxis(1, 0));  // 0 marks an empty entry and never matches
}

TEST(ChartSettings, RoundTripAndPresetModesTakeTheTable) {
    CChartViewSettings s;
    s.SetSlotDefaults(2);
    // A custom range is used because its numbers come from the file; a preset mode would hide a
    // wrong limit behind the table's values.
    s.m_aAxes[CChartViewSettings::kLeftY].SetAxis(32, kCustomRange, 5.0f, 150.0f);
    s.m_zones.SetZoneType(10);
    s.m_zones.m_bEnabled = true;
    s.m_zones.m_aZones[1].nColor = 0x00FF8040;
    CTextWriter w;
    s.Write(w);

    CChartViewSettings read;
    read.SetSlotDefaults(2);
    CTextReader r(w.Text());
    read.Read(r);
    // Nothing may be left over, or whatever follows in the same stream would be read from the
    // wrong line.
    EXPECT_TRUE(r.AtEnd());
    CTextWriter again;
    read.Write(again);
    EXPECT_EQ(again.Text(), w.Text());
    EXPECT_TRUE(read.m_aAxes == s.m_aAxes);
    // No conversion has run, so the on-axis limits equal the limits and survive, although Read
    // rebuilds them.
    for (int i = 0; i < s.m_zones.m_nZoneCount; ++i)
        EXPECT_TRUE(read.m_zones.m_aZones[i] == s.m_zones.m_aZones[i]) << i;

    // A preset mode read from a file takes the table's range, not the stored numbers.
    read.SetSlotDefaults(1);
    // The first line is the multi-document flag, then come three axis lines (type, mode, minimum,
    // maximum), the zone head line and six zone lines.
    CTextReader preset(
        "0\n1 2 1.5 2.5\n2 1 9 9\n0 0 1 1\n0 0 0 0 0 0 1\n"
        "0 1 0 0 1 0 0 1\n0 1 0 0 1 0 0 1\n0 1 0 0 1 0 0 1\n"
        "0 1 0 0 1 0 0 1\n0 1 0 0 1 0 0 1\n0 1 0 0 1 0 0 1\n");
    read.Read(preset);
    // Mode 2 picks the Mid range of type 1, 1000 to 9000, in place of the stored 1.5 to 2.5.
    EXPECT_EQ(read.m_aAxes[0].fMax, 9000.0f);
    EXPECT_EQ(read.m_aAxes[1].fMax, 500.0f);
    EXPECT_EQ(read.m_aAxes[2].nType, 0);
}

TEST(ChartSettings, SlotOneWritesItsDefaultLinesExactly) {
    CChartViewSettings s;
    s.SetSlotDefaults(1);
    CTextWriter w;
    s.Write(w);
    std::string expected =
        "0\n1 2 1000.000000 9000.000000\n2 2 0.000000 1000.000000\n3 2 0.000000 1000.000000\n"
        "0 0 0 0 0 0 1\n";
    // The six zone lines are there even though the zone count is 0.
    for (int i = 0; i < 6; ++i) expected += "0 1 0.000000 0.000000 1 0.000000 0.000000 1\n";
    EXPECT_EQ(w.Text(), expected);
}

// Axis lines a view cannot chart: each reads, falls back to the slot's
// default for that axis, and writes back lines that read again unchanged.
TEST(ChartSettings, AxesAViewCannotChartFallBackToTheSlotDefaults) {
    // A valid zone part shared by all cases, so that only the axis lines decide the outcome.
    const std::string zones =
        "0 0 0 0 0 0 1\n0 1 0 0 1 0 0 1\n0 1 0 0 1 0 0 1\n0 1 0 0 1 0 0 1\n"
        "0 1 0 0 1 0 0 1\n0 1 0 0 1 0 0 1\n0 1 0 0 1 0 0 1\n";
    struct Case {
        const char* what;
        // Slot whose defaults are loaded before reading; -1 leaves the object as constructed.
        int slot;
        const char* axes;
        // Expected type numbers after reading. With the multi-document flag set, a combination on
        // the left becomes a single type, and one on the right becomes 0.
        int x, left, right;
        bool multi;
    } cases[] = {
        {"per-RPM left on a crank-angle view", 2, "0\n29 3 0 720\n2 2 0 0\n30 1 0 2\n", 29, 31, 30,
         false},
        {"per-RPM X on a crank-angle view", 3, "0\n1 2 0 0\n35 1 0 0\n34 1 0 0\n", 29, 35, 34,
         false},
        {"crank-angle type on an RPM view", 0, "0\n1 2 0 0\n31 1 0 0\n6 0 0 0\n", 1, 5, 6, false},
        {"combination on X", 1, "0\n7 2 0 0\n2 2 0 0\n3 2 0 0\n", 1, 2, 3, false},
        {"type 0 on X", 1, "0\n0 2 0 0\n2 2 0 0\n3 2 0 0\n", 1, 2, 3, false},
        {"type 0 on the left", 0, "0\n1 2 0 0\n0 0 0 0\n6 0 0 0\n", 1, 5, 6, false},
        {"crank angle on a crank-angle Y", 2, "0\n29 3 0 0\n29 1 0 0\n39 1 0 0\n", 29, 31, 30,
         false},
        {"multi-document with a combination left", 1, "1\n1 2 0 0\n19 2 0 0\n7 2 0 0\n", 1, 2, 0,
         true},
        {"multi-document crank-angle combination", 2, "1\n29 3 0 0\n39 1 0 0\n31 1 0 0\n", 29, 30,
         31, true},
        {"no slot: construction defaults", -1, "0\n29 3 0 0\n30 1 0 0\n3 2 0 0\n", 1, 2, 3, false},
    };
    for (const Case& c : cases) {
        CChartViewSettings s;
        if (c.slot >= 0) s.SetSlotDefaults(c.slot);
        CTextReader r(std::string(c.axes) + zones);
        s.Read(r);
        EXPECT_EQ(s.m_aAxes[0].nType, c.x) << c.what;
        EXPECT_EQ(s.m_aAxes[1].nType, c.left) << c.what;
        EXPECT_EQ(s.m_aAxes[2].nType, c.right) << c.what;
        EXPECT_EQ(s.m_bMultiDocument, c.multi) << c.what;
        // Independent of the expected numbers: whatever the fallback chose must be chartable on
        // that axis.
        for (int a = 0; a < 3; ++a)
            EXPECT_TRUE(CChartViewSettings::CanChart(s.m_nViewKind, a, s.m_aAxes[a].nType,
                                                     s.m_bMultiDocument))
                << c.what << " axis " << a;
        CTextWriter w;
        s.Write(w);
        CChartViewSettings again;
        // The saved text does not carry the view kind, so the second object needs the same slot to
        // judge the axes alike.
        if (c.slot >= 0) again.SetSlotDefaults(c.slot);
        CTextReader back(w.Text());
        again.Read(back);
        EXPECT_TRUE(again.m_aAxes == s.m_aAxes) << c.what;
    }
    // The multi-document repair on a crank-angle view keeps a crank-angle type.
    EXPECT_EQ(GraphDataType(30).kind, GraphKind::CrankAngle);
}

TEST(ChartSettings, BadLinesAreRefusedAndChangeNothing) {
    CChartViewSettings good;
    good.SetSlotDefaults(0);
    CTextWriter w;
    good.Write(w);
    const std::string text = w.Text();
    // Returns the valid text with one line exchanged. Index 0 is the multi-document flag, 1 to 3
    // are the axes, 4 is the zone head and 5 to 10 are the zones.
    auto replaceLine = [&](int index, const std::string& line) {
        std::string out;
        size_t pos = 0;
        for (int i = 0; pos < text.size(); ++i) {
            const size_t end = text.find('\n', pos);
            out += (i == index ? line : text.substr(pos, end - pos)) + "\n";
            pos = end + 1;
        }
        return out;
    };
    // Read stands for a token that is missing or not a number, InvalidValue for a number outside
    // its range. Most numbers lie one past the limit, such as type 40 or colour 16777216, which is
    // 0xFFFFFF + 1.
    struct Case {
        const char* what;
        std::string text;
        std::uint16_t message;
    } cases[] = {
        {"truncated", text.substr(0, text.size() - 20), FileError::Read},
        {"axis type 40", replaceLine(1, "40 2 0 0"), FileError::InvalidValue},
        {"range mode 5", replaceLine(2, "2 5 0 0"), FileError::InvalidValue},
        {"not a number", replaceLine(3, "x 2 0 0"), FileError::Read},
        {"zone type 21", replaceLine(4, "0 0 21 0 0 0 1"), FileError::InvalidValue},
        {"zone count 7", replaceLine(4, "0 0 0 7 0 0 1"), FileError::InvalidValue},
        {"colour 16777216", replaceLine(5, "16777216 1 0 0 1 0 0 1"), FileError::InvalidValue},
        {"short zone line", replaceLine(6, "0 1 0"), FileError::Read},
        {"infinite limit", replaceLine(6, "0 1 inf 0 1 0 0 1"), FileError::InvalidValue},
    };
    for (const auto& c : cases) {
        CChartViewSettings s;
        // The text comes from slot 0 and the target starts as slot 3, so values taken over before
        // the exception can show up in the comparison below.
        s.SetSlotDefaults(3);
        const CChartViewSettings before = s;
        CTextReader r(c.text);
        try {
            s.Read(r);
            // Reached when Read accepts the bad text; without it such a case would pass unnoticed.
            ADD_FAILURE() << c.what;
        } catch (const CFileException& e) {
            EXPECT_EQ(e.GetMessageNumber(), c.message) << c.what;
        }
        EXPECT_TRUE(s == before) << c.what;
    }
}

}  // namespace
}  // namespace kst
