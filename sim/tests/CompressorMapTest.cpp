/*
 * Checks the compressor map reader and its efficiency look-up, first on a small grid held as text,
 * then on the map files of the data folder. Text goes through CTextReader into
 * CCompressorMap::Read; the tests then query the map, or compare the message number of the
 * CFileException that came out. Tests that use files first point the data root at a folder,
 * because PathOf depends on it, and set it back to an empty path at their end. The root lives
 * outside the tests, so a value left behind would reach the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/FileError.h"
#include "base/Paths.h"
#include "base/TextStream.h"
#include "base/tests/TempPath.h"
#include "sim/CompressorMap.h"
#include "sim/Supercharger.h"

namespace kst {
namespace {

namespace fs = std::filesystem;

// A 4 x 3 map: flows 0.1 .. 0.4, ratios 1.2 .. 2.0. The bottom row is open
// from 0.1 to 0.3, the middle from 0.1 to 0.4, the top from 0.2 to 0.4.
const char* const kGridMap =
    "KSTMAP 1\n"
    "# test grid\n"
    "name Test grid  # trailing comment\n"
    "kind 1\n"
    "reference 298 101325\n"
    "flow 4 0.1 0.2 0.3 0.4\n"
    "row 1.2 0.60 0.70 0.64 0\n"
    "row 1.6 0.62 0.76 0.72 0.66\n"
    "row 2.0 0    0.70 0.74 0.68\n"
    "end\n";

// Lets the CFileException of a refused text pass to the caller. The reader is gone on return while
// the tests still query the map, so the map has to hold its own numbers.
CCompressorMap MapFromText(const std::string& text) {
    CTextReader reader(text);
    CCompressorMap map;
    map.Read(reader);
    return map;
}

// The message number a text raises, 0 when it reads.
int ReadError(const std::string& text) {
    // Only CFileException becomes a number. Any other exception leaves this function and fails the
    // calling test, which is how the tests below show that bad text raises file messages and
    // nothing else.
    try {
        MapFromText(text);
        return 0;
    } catch (const CFileException& e) {
        return e.GetMessageNumber();
    }
}

TEST(CompressorMap, ReadsHeaderAndGrid) {
    const CCompressorMap m = MapFromText(kGridMap);
    EXPECT_EQ(m.GetName(), "Test grid");
    EXPECT_EQ(m.GetKind(), CCompressorMap::kTurbocharger);
    EXPECT_FLOAT_EQ(m.GetReferenceTemperature(), 298.0f);
    ASSERT_EQ(m.GetColumns(), 4);
    ASSERT_EQ(m.GetRows(), 3);
    // Indices count from 0: row 1 is the ratio 1.6, and cell (2, 2) is the third flow of the third
    // row, 0.74. With both indices equal, the cell check does not show which argument is the row.
    EXPECT_FLOAT_EQ(m.GetRatio(1), 1.6f);
    EXPECT_FLOAT_EQ(m.GetCell(2, 2), 0.74f);
    const auto peak = m.PeakEfficiency();
    EXPECT_FLOAT_EQ(peak.fEfficiency, 0.76f);
    EXPECT_FLOAT_EQ(peak.fFlow, 0.2f);
    EXPECT_FLOAT_EQ(peak.fRatio, 1.6f);
}

TEST(CompressorMap, InterpolatesInsideAndBoundsOutside) {
    const CCompressorMap m = MapFromText(kGridMap);
    using M = CCompressorMap;
    // fAtFlow and fAtRatio are the point the efficiency was read at. Inside the map that is the
    // point asked for; outside, the ratio is held to the rows and the flow to the range open at
    // that held ratio.
    struct Case {
        float fFlow, fRatio;
        float fEff, fAtFlow, fAtRatio;
        unsigned nFlags;
    } cases[] = {
        // Grid points.
        {0.2f, 1.6f, 0.76f, 0.2f, 1.6f, M::kInside},
        {0.3f, 2.0f, 0.74f, 0.3f, 2.0f, M::kInside},
        {0.1f, 1.2f, 0.60f, 0.1f, 1.2f, M::kInside},
        // Along a row: halfway between 0.76 and 0.72.
        {0.25f, 1.6f, 0.74f, 0.25f, 1.6f, M::kInside},
        // Between rows at a column: 1.4 is halfway from 0.70 to 0.76.
        {0.2f, 1.4f, 0.73f, 0.2f, 1.4f, M::kInside},
        // Both: rows 1.2 (0.67 at 0.25) and 1.6 (0.74), a quarter of the way.
        {0.25f, 1.3f, 0.6875f, 0.25f, 1.3f, M::kInside},
        // Surge side at 1.8: the edge is halfway from 0.1 to 0.2. Row 1.6 gives
        // (0.62 + 0.76) / 2 there; row 2.0 opens only at 0.2 and gives 0.70.
        {0.05f, 1.8f, 0.5f * (0.69f + 0.70f), 0.15f, 1.8f, M::kSurge},
        // Choke side at 1.2: the edge is 0.3.
        {0.5f, 1.2f, 0.64f, 0.3f, 1.2f, M::kChoke},
        // Above the top row and beyond choke.
        {0.9f, 3.0f, 0.68f, 0.4f, 2.0f, M::kAboveMap | M::kChoke},
        // Below the bottom row and below surge.
        {0.0f, 1.0f, 0.60f, 0.1f, 1.2f, M::kBelowMap | M::kSurge},
        // Not a number goes to the surge corner of the bottom row.
        {std::nanf(""), std::nanf(""), 0.60f, 0.1f, 1.2f, M::kBelowMap | M::kSurge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fFlow << " @ " << c.fRatio);
        const auto got = m.Efficiency(c.fFlow, c.fRatio);
        EXPECT_NEAR(got.fEfficiency, c.fEff, 1e-5f);
        EXPECT_NEAR(got.fFlow, c.fAtFlow, 1e-6f);
        EXPECT_NEAR(got.fRatio, c.fAtRatio, 1e-6f);
        // The whole flag word is compared: where both the ratio and the flow are out of range both
        // bits must be set, and a stray extra bit fails.
        EXPECT_EQ(got.nFlags, c.nFlags);
    }
    // A flow scale stretches the flow axis: the same point at twice the flow.
    const auto scaled = m.Efficiency(0.5f, 1.6f, 2.0f);
    // The flow 0.5 at scale 2 is looked up at 0.25, halfway between 0.76 and 0.72. The flow comes
    // back in the caller's scaled units, 0.5 and not 0.25.
    EXPECT_NEAR(scaled.fEfficiency, 0.74f, 1e-5f);
    EXPECT_NEAR(scaled.fFlow, 0.5f, 1e-6f);

    float fSurge = 0.0f, fChoke = 0.0f;
    m.FlowRange(1.8f, fSurge, fChoke);
    // The edges are interpolated between rows like the efficiencies: surge lies halfway from 0.1
    // to 0.2, while choke is 0.4 in both rows and stays there.
    EXPECT_NEAR(fSurge, 0.15f, 1e-6f);
    EXPECT_NEAR(fChoke, 0.4f, 1e-6f);
}

TEST(CompressorMap, CorrectedFlowUsesReferenceState) {
    const CCompressorMap m = MapFromText(kGridMap);
    // Twice the reference pressure and the reference temperature halves it;
    // four times the reference temperature doubles it.
    EXPECT_NEAR(m.CorrectedFlow(0.2f, 202650.0f, 298.0f), 0.1f, 1e-6f);
    // Temperature enters by its square root: 1192 / 298 = 4, so 0.2 becomes 0.4. Pressure enters
    // as a plain divisor.
    EXPECT_NEAR(m.CorrectedFlow(0.2f, 101325.0f, 1192.0f), 0.4f, 1e-6f);
}

TEST(CompressorMap, RefusesBadFilesWithTheirMessage) {
    // A valid start with three flow columns; with the two rows below, the fewest a map may have,
    // and an end line it reads. Most cases spoil one thing in it.
    const std::string head = "KSTMAP 1\nkind 1\nreference 298 101325\nflow 3 0.1 0.2 0.3\n";
    const std::string rows = "row 1.2 0.6 0.7 0.6\nrow 1.6 0.6 0.7 0.6\n";
    struct Case {
        const char* what;
        std::string text;
        // 45 is text that does not follow the format, 47 a value that breaks a rule, 48 another
        // format version. Some cases hold two faults and so fix the order of checks: the version 2
        // text also has rows before any flow line, which alone gives 45, yet 48 must win. The bad
        // reference line is likewise reported before the rows that follow it.
        int nMessage;
    } cases[] = {
        {"complete", head + rows + "end\n", 0},
        {"CR LF and blank lines",
         "\r\nKSTMAP 1\r\n\r\nflow 2 0.1 0.2\r\nrow 1.2 0.5 0.6\r\nrow 1.5 0.5 0.6\r\nend\r\n", 0},
        {"empty file", "", 45},
        {"no format word", "MAP 1\n" + rows + "end\n", 45},
        {"version 2", "KSTMAP 2\n" + rows + "end\n", 48},
        {"no end", head + rows, 45},
        {"truncated row", head + "row 1.2 0.6 0.7\n" + rows + "end\n", 45},
        {"garbled number", head + "row 1.2 0.6 0.7x 0.6\nrow 1.6 0.6 0.7 0.6\nend\n", 45},
        {"unknown key", head + rows + "speed 9000\nend\n", 45},
        {"row before flow", "KSTMAP 1\nrow 1.2 0.6 0.7\nflow 2 0.1 0.2\nend\n", 45},
        {"flow count mismatch", "KSTMAP 1\nflow 3 0.1 0.2\nend\n", 45},
        {"second flow line", head + "flow 3 0.1 0.2 0.3\n" + rows + "end\n", 45},
        {"efficiency above 1", head + "row 1.2 0.6 1.5 0.6\nrow 1.6 0.6 0.7 0.6\nend\n", 47},
        {"negative efficiency", head + "row 1.2 0.6 -0.1 0.6\nrow 1.6 0.6 0.7 0.6\nend\n", 47},
        {"not a number", head + "row 1.2 0.6 nan 0.6\nrow 1.6 0.6 0.7 0.6\nend\n", 47},
        {"flows not ascending", "KSTMAP 1\nflow 3 0.1 0.3 0.2\n" + rows + "end\n", 47},
        {"zero flow", "KSTMAP 1\nflow 3 0 0.2 0.3\n" + rows + "end\n", 47},
        {"one flow column", "KSTMAP 1\nflow 1 0.1\nrow 1.2 0.6\nrow 1.6 0.6\nend\n", 47},
        {"ratios not ascending", head + "row 1.6 0.6 0.7 0.6\nrow 1.2 0.6 0.7 0.6\nend\n", 47},
        {"ratio out of limits", head + "row 1.2 0.6 0.7 0.6\nrow 12 0.6 0.7 0.6\nend\n", 47},
        {"hole inside a row", head + "row 1.2 0.6 0 0.6\nrow 1.6 0.6 0.7 0.6\nend\n", 47},
        {"row with no working point", head + "row 1.2 0 0 0\nrow 1.6 0.6 0.7 0.6\nend\n", 47},
        {"one row", head + "row 1.2 0.6 0.7 0.6\nend\n", 47},
        {"kind 5", "KSTMAP 1\nkind 5\nflow 2 0.1 0.2\nrow 1.2 0.5 0.6\nrow 1.5 0.5 0.6\nend\n", 47},
        {"reference out of limits", "KSTMAP 1\nreference 29 101325\n" + rows + "end\n", 47},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadError(c.text), c.nMessage) << c.what;
}

// Every prefix of a good map and every map with one character garbled reads
// or raises a file message: nothing else (the sanitizer build runs this).
TEST(CompressorMap, TruncatedAndGarbledInputNeverCrashes) {
    const std::string text = kGridMap;
    for (std::size_t n = 0; n < text.size(); ++n) {
        const int nMessage = ReadError(text.substr(0, n));
        // The longest prefix lacks only the final newline and must still read. Each shorter one
        // has lost part of the end line, so it has to be refused.
        if (n + 1 == text.size()) {
            EXPECT_EQ(nMessage, 0) << "all but the last line end";
        } else {
            EXPECT_TRUE(nMessage == 45 || nMessage == 47 || nMessage == 48)
                << n << ": " << nMessage;
        }
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Zero is allowed here because a changed character can leave a good map, for instance
        // inside the comment line. The null character stays within the string's length, so the
        // reader sees the text after it too.
        for (char c : {'x', '9', '-', '\n', ' ', '#', '\0'}) {
            std::string garbled = text;
            garbled[i] = c;
            const int nMessage = ReadError(garbled);
            EXPECT_TRUE(nMessage == 0 || nMessage == 45 || nMessage == 47 || nMessage == 48)
                << i << " '" << c << "': " << nMessage;
        }
    }
}

TEST(CompressorMap, FailedReadLeavesMapAsItWas) {
    CCompressorMap m = MapFromText(kGridMap);
    // The format and flow lines are good and the fault comes only in the row, which has one
    // efficiency for two flows. A Read that stored values as it went would leave 2 columns here
    // instead of 4.
    CTextReader bad("KSTMAP 1\nflow 2 0.5 0.6\nrow 1.1 0.5 0.5\n");
    EXPECT_THROW(m.Read(bad), CFileException);
    EXPECT_EQ(m.GetColumns(), 4);
    EXPECT_EQ(m.GetName(), "Test grid");
}

// Gives each test its own data root with an empty map folder. The folder must exist before Write
// is called, since opening a file for output does not create directories.
class MapFolder : public testing::Test {
protected:
    void SetUp() override {
        m_root = test::UniqueTempPath("kst_maps");
        fs::create_directories(m_root / "Manuals & Videos" / "Maps");
        SetDataRoot(m_root);
    }
    void TearDown() override {
        SetDataRoot(fs::path());
        std::error_code ec;
        // The error_code overload reports a failed delete through ec instead of throwing out of
        // TearDown.
        fs::remove_all(m_root, ec);
    }
    void Write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps the bytes as given, with no line-end translation. The stream is a
        // temporary, so the file is closed before the test reads it.
        std::ofstream(CCompressorMap::PathOf(name), std::ios::binary) << bytes;
    }
    fs::path m_root;
};

TEST_F(MapFolder, FileErrors) {
    Write("good.map", kGridMap);
    // The length is explicit because a plain literal would stop at the first null: 9 characters
    // for the format line plus 2 nulls make 11.
    Write("nul.map", std::string("KSTMAP 1\n\0\0", 11));
    struct Case {
        const char* name;
        int nMessage;
    } cases[] = {{"good.map", 0}, {"missing.map", 173}, {"nul.map", 45}};
    for (const auto& c : cases) {
        // A new map for each case, so that IsLoaded tells about this read alone and not about an
        // earlier good one.
        CCompressorMap m;
        int nMessage = 0;
        try {
            m.ReadFile(CCompressorMap::PathOf(c.name));
        } catch (const CFileException& e) {
            nMessage = e.GetMessageNumber();
        }
        EXPECT_EQ(nMessage, c.nMessage) << c.name;
        EXPECT_EQ(m.IsLoaded(), c.nMessage == 0) << c.name;
    }
    EXPECT_TRUE(CCompressorMap::IsPlainFileName("Roots.map"));
    // Separators, a drive colon and the dot names are refused on every platform, backslash
    // included, so a name accepted here has no folder part.
    for (const char* bad : {"", ".", "..", "../Roots.map", "a/b.map", "a\\b.map", "C:x.map"})
        EXPECT_FALSE(CCompressorMap::IsPlainFileName(bad)) << bad;
}

// The maps the program ships: every one reads, matches its kind and has a
// plausible island; every catalog model finds its map.
TEST(CompressorMapData, ShippedMapsAreSound) {
    SetDataRoot(fs::path(KST_SOURCE_DIR) / "data");
    struct Case {
        const char* file;
        int nKind;
    } cases[] = {{"TurboSmall.map", 1},  {"TurboMedium.map", 1}, {"TurboLarge.map", 1},
                 {"Centrifugal.map", 2}, {"Roots.map", 3},       {"Screw.map", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CCompressorMap m;
        // Stops the test on a failed read, as the checks below need a loaded map.
        ASSERT_NO_THROW(m.ReadFile(CCompressorMap::PathOf(c.file)));
        EXPECT_EQ(m.GetKind(), c.nKind);
        const auto peak = m.PeakEfficiency();
        EXPECT_GE(peak.fEfficiency, 0.70f);
        EXPECT_LE(peak.fEfficiency, 0.78f);
        // The island falls off towards every edge.
        EXPECT_LT(m.Efficiency(0.0f, m.GetRatio(0)).fEfficiency, peak.fEfficiency);
        // Far beyond choke the flow is held to the edge of the top row; the check above does the
        // same at the surge edge of the bottom row. Two opposite corners are compared with the
        // peak.
        EXPECT_LT(m.Efficiency(1e3f, m.GetRatio(m.GetRows() - 1)).fEfficiency, peak.fEfficiency);
    }
    for (int type = 1; type <= 4; ++type) {
        for (int model = 0; model <= 52; ++model) {
            // Starts at 0 for each pair, so a call that left the scale unset would fail the check
            // below. All 4 x 53 pairs must give an existing file.
            float fScale = 0.0f;
            const std::string file = CSupercharger::MapFileFor(type, model, fScale);
            EXPECT_TRUE(fs::exists(CCompressorMap::PathOf(file))) << type << " " << model;
            EXPECT_GT(fScale, 0.0f);
        }
    }
    SetDataRoot(fs::path());
}

}  // namespace
}  // namespace kst
