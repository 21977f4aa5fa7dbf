// The results tables as text: rows of the stored run, averages, rules,
// units and formats in both unit systems.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ResultsTable.h"
#include "app/SimResults.h"

namespace kst {
namespace {

// Each table test builds a CSimResults by hand, wraps it in a CResultsTable for one kind and one
// unit system, and compares the cell text, headings and averages with literals. No model runs, so
// a failure here points at the table or the store and not at a simulation. Curves are addressed by
// the type number the store uses, and ColumnOfType turns that number into a column index for the
// chosen kind. The last test leaves the table out and checks the crank-angle lookup of CSimResults
// directly.
struct CurveField {
    int nType;
    std::vector<float> values;
};

// The point count becomes the length of the longest list, so two lists of 5 and 3 values give 5
// points. Values go straight into the curve by index with no bounds check here, so no list may be
// longer than kMaxPoints.
CSimResults MakeResults(const std::vector<CurveField>& fields) {
    CSimResults results;
    int nCount = 0;
    for (const CurveField& field : fields) {
        for (std::size_t i = 0; i < field.values.size(); ++i)
            results.Curve(field.nType)[i] = field.values[i];
        nCount = std::max(nCount, static_cast<int>(field.values.size()));
    }
    results.SetCount(nCount);
    return results;
}

// Five points of a run, in stored (domestic) units.
CSimResults FivePointRun() {
    // Types 18 and 23 hold 85 percent of types 2 and 3 (127.5 is 0.85 x 150). The values give
    // round means: type 6 sums to 475, so its mean is 95.0.
    return MakeResults({
        {1, {3000, 4000, 5000, 6000, 7000}},
        {2, {100, 200, 300, 400, 500}},
        {3, {100, 150, 200, 250, 300}},
        {18, {85, 170, 255, 340, 425}},
        {23, {85, 127.5f, 170, 212.5f, 255}},
        {4, {14.7f, 14.5f, 14.3f, 14.1f, 13.9f}},
        {6, {90, 95, 100, 98, 92}},
        {8, {150, 160, 170, 165, 155}},
    });
}

// Returns the first column of the table's kind that shows this type, or -1 when that kind has no
// such column.
int ColumnOfType(const CResultsTable& table, int nType) {
    const auto& columns = CResultsTable::Columns(table.Kind());
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (static_cast<int>(columns[i].eResult) == nType) return static_cast<int>(i);
    return -1;
}

TEST(ResultsTable, RowsAndAveragesFollowTheStoredRun) {
    const CSimResults results = FivePointRun();
    const CResultsTable table(results, ResultsTableKind::Basic, false);
    // These two are ASSERTs because the Cell calls below index rows up to 4 and columns up to 7.
    ASSERT_EQ(table.RowCount(), 5);
    ASSERT_EQ(table.ColumnCount(), 8);
    EXPECT_EQ(table.Cell(0, 0), "3000");
    EXPECT_EQ(table.Cell(4, 1), "500");
    EXPECT_EQ(table.Cell(0, 5), "14.70");  // manifold pressure "%.2f"
    EXPECT_EQ(table.Cell(1, 6), "95.0");   // efficiency "%.1f"
    EXPECT_EQ(table.Cell(2, 7), "170.0");  // BMEP "%.1f"
    const std::vector<std::string>& averages = table.Averages();
    ASSERT_EQ(averages.size(), 8u);
    // Column 0 is the rpm column; its slot in the averages row carries the label instead of a
    // mean.
    EXPECT_EQ(averages[0], "Averages:");
    EXPECT_EQ(averages[1], "300");
    EXPECT_EQ(averages[2], "200");
    EXPECT_EQ(averages[5], "14.30");
    EXPECT_EQ(averages[6], "95.0");
    EXPECT_NEAR(table.AverageValue(7), 160.0f, 1e-3f);
}

TEST(ResultsTable, NoRunGivesNoRowsAndNoAverages) {
    const CSimResults results;
    const CResultsTable table(results, ResultsTableKind::Extended, false);
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_TRUE(table.Averages().empty());
    // The columns come from the kind, not from the run, so the count holds with zero rows.
    EXPECT_EQ(table.ColumnCount(), 12);
    // The headings still stand.
    EXPECT_NE(table.ToText().find("Indicated"), std::string::npos);
}

struct ConversionCase {
    ResultsTableKind kind;
    int nType;
    float fStored;
    const char* pszDomestic;
    const char* pszMetric;
    const char* pszDomesticUnit;  // the unit heading line
    const char* pszMetricUnit;
};

class ResultsTableUnits : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ResultsTableUnits, MetricConvertsAtDisplayAndKeepsTheStore) {
    const ConversionCase& c = GetParam();
    // The rpm curve supplies the single point, and the type under test gets its one stored value
    // beside it.
    CSimResults results = MakeResults({{1, {5000}}, {c.nType, {c.fStored}}});
    const CResultsTable domestic(results, c.kind, false);
    const CResultsTable metric(results, c.kind, true);
    const int col = ColumnOfType(domestic, c.nType);
    // ColumnOfType gives -1 for a type the kind does not show, which must not reach Cell.
    ASSERT_GE(col, 0);
    EXPECT_EQ(domestic.Cell(0, col), c.pszDomestic);
    EXPECT_EQ(metric.Cell(0, col), c.pszMetric);
    // The unit may stand on any of the three heading lines, so all are searched; std::string makes
    // the comparison one of text and not of pointers.
    const auto hasLine = [&](const CResultsTable& t, const char* unit) {
        for (int line = 0; line < 3; ++line)
            if (std::string(t.Heading(col, line)) == unit) return true;
        return false;
    };
    EXPECT_TRUE(hasLine(domestic, c.pszDomesticUnit));
    EXPECT_TRUE(hasLine(metric, c.pszMetricUnit));
    EXPECT_FLOAT_EQ(results.Curve(c.nType)[0], c.fStored);
}

// Metric text has its own decimals: 600 CFM x 0.02832 shows as 16.99. Piston speed is scaled in
// both systems: 4000 ft/min x 12 / 60 is 800 in/s, and x 0.0254 that is 20.3 m/s.
INSTANTIATE_TEST_SUITE_P(
    Columns, ResultsTableUnits,
    ::testing::Values(
        ConversionCase{ResultsTableKind::Basic, 2, 300.0f, "300", "224", "(HP)", "(KW)"},
        ConversionCase{ResultsTableKind::Basic, 3, 100.0f, "100", "136", "(FT LB)", "(NM)"},
        ConversionCase{ResultsTableKind::Basic, 4, 14.7f, "14.70", "1.01", "(PSI)", "(BAR)"},
        ConversionCase{ResultsTableKind::Basic, 8, 200.0f, "200.0", "13.8", "(PSI)", "(BAR)"},
        ConversionCase{ResultsTableKind::Extended, 14, 600.0f, "600", "16.99", "(CFM)", "(CMM)"},
        ConversionCase{ResultsTableKind::Extended, 16, 4000.0f, "800", "20.3", "(IN/S)", "(M/S)"},
        ConversionCase{ResultsTableKind::Extended, 15, 1000.0f, "1000", "4448", "(LBS)", "(N)"},
        ConversionCase{ResultsTableKind::Extended, 7, 180.0f, "180.0", "12.41", "(PSI)", "(BAR)"}));

TEST(ResultsTable, FullRunOfSixtyEightPoints) {
    std::vector<float> rpm, power;
    // Fills the store to its limit; the last rpm is 1000 + 100 x 67 = 7700.
    for (int i = 0; i < CSimResults::kMaxPoints; ++i) {
        rpm.push_back(1000.0f + 100.0f * i);
        power.push_back(static_cast<float>(i));
    }
    const CSimResults results = MakeResults({{1, rpm}, {2, power}});
    const CResultsTable table(results, ResultsTableKind::Basic, false);
    EXPECT_EQ(table.RowCount(), 68);
    EXPECT_EQ(table.Cell(67, 0), "7700");
    EXPECT_EQ(table.Averages()[1], "34");  // mean of 0..67 = 33.5, "%.0f" rounds to even
}

}  // namespace
}  // namespace kst

// A crank-angle trace the model recorded in part (the wave model records
// some 470 samples a point, the first a little past 0): an angle outside the
// recorded stretch takes the last recorded row, never a zero row past it.
TEST(CrankAngleRows, AnglesOutsideTheRecordedSamplesTakeTheLastRecordedRow) {
    kst::CSimResults r;
    r.SetCount(1);
    const int n = 480;
    r.SetCrankCount(0, n);
    float* angle = r.Trace(kst::CSimResults::kFirstTrace, 0);
    for (int i = 0; i < n; ++i) angle[i] = 0.4f + 1.5f * static_cast<float>(i);  // 0.4 .. 718.9
    struct Case {
        float fAngle;
        int nRow;
    };
    // The row found is the last one whose angle is not above the one asked for: 2.0 lies between
    // 1.9 and 3.4, giving row 1, and 360.0 between 358.9 (row 239) and 360.4.
    for (const Case& c : {Case{0.0f, n - 1}, Case{0.4f, 0}, Case{1.0f, 0}, Case{2.0f, 1},
                          Case{718.9f, n - 1}, Case{719.5f, n - 1}, Case{360.0f, 239}})
        EXPECT_EQ(r.FindCrankAngleRow(0, c.fAngle), c.nRow) << c.fAngle;
    // A full trace keeps the last row as its fallback.
    r.SetCrankCount(0, kst::CSimResults::kSamples);
    // Angles now start at 0.5, so 0.0 precedes the first sample and falls back to the last row,
    // while 10.7 lies between 10.5 and 11.5 and gives row 10.
    for (int i = 0; i < kst::CSimResults::kSamples; ++i) angle[i] = static_cast<float>(i) + 0.5f;
    EXPECT_EQ(r.FindCrankAngleRow(0, 0.0f), kst::CSimResults::kSamples - 1);
    EXPECT_EQ(r.FindCrankAngleRow(0, 10.7f), 10);
}
