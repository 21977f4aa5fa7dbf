/*
 * Builds flow-bench files in memory, byte by byte, and holds the parser, the resampler and the
 * one-side import to known results. A BenchFields value goes through MakeBench to become the
 * bytes, and ParseCode turns a parse into a plain number, 0 or the message number of the
 * exception, so tables of cases can compare integers. The import tests write the same bytes into a
 * TempDir and catch the message boxes in a RecordingSink, which has to exist before the call under
 * test. Cases that fail also check that the caller's data kept their old values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "base/FileError.h"
#include "calc/CylHeadFlow.h"
#include "calc/FlowBenchFile.h"
#include "calc/tests/FlowTestSupport.h"

namespace kst {
namespace {

using flowtest::MakeFlow;
using flowtest::RecordingSink;
using flowtest::Snapshot;
using flowtest::TempDir;

// The defaults describe a valid file of generation E without points, so a test names only what it
// changes. The designated initializers used below must follow the order of these members.
struct BenchFields {
    char letter = 'E';
    // Other values are written as they are, low 16 bits only, so the count can contradict the
    // pairs. A stored -1 has to be given as 0xFFFF.
    int countField = -1;  // -1: the number of pairs
    std::vector<std::pair<float, float>> pairs;
    std::string description = "Ported head, 28 in";  // Windows-1252 bytes
    bool bNulInField = true;
};

// Bytes from the end of the description field to the first record. The count takes the first two
// of them, at 517 and 518.
std::size_t HeaderSize(char letter) {
    return letter == 'B' || letter == 'C' || letter == 'a' ? 156 : 158;
}
// The letters do not pair up the same way as in HeaderSize: D has the long header of 158 but
// records of 80, not 82. A new letter needs a look at both functions.
std::size_t RecordSize(char letter) {
    switch (letter) {
        case 'B': return 36;
        case 'C':
        case 'a': return 44;
        case 'D': return 80;
        default: return 82;
    }
}

// Shifts instead of copying memory, so the bytes come out low byte first on any host: 0.1f is
// 0x3DCCCCCD and is stored as CD CC CC 3D.
void PutU32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A flow-bench file from its fields; the fields the import ignores are
// filled with a pattern so a read from the wrong offset shows.
std::string MakeBench(const BenchFields& f) {
    const std::size_t header = HeaderSize(f.letter), rec = RecordSize(f.letter);
    // 517 is the 4 signature bytes plus the 513 of the description. Three pairs of generation E
    // give 517 + 158 + 3 * 82 = 921 bytes.
    std::string b(517 + header + f.pairs.size() * rec, '\xA5');
    b[0] = 'F';
    b[1] = 'P';
    b[2] = '\x1E';
    b[3] = f.letter;
    // Cut to the field width first, because a longer text in the replace below would lengthen the
    // string and shift the count and all records.
    std::string field = f.description.substr(0, 513);
    // The padding decides whether a terminator exists. A text of 513 bytes or more leaves no room
    // for one, whatever the flag says.
    if (f.bNulInField) field.resize(513, '\0');
    else field.resize(513, 'x');
    b.replace(4, 513, field);
    const int count = f.countField == -1 ? static_cast<int>(f.pairs.size()) : f.countField;
    // Low byte first: 1012 is 0x03F4 and becomes F4 03. 0x8000 becomes 00 80, the most negative
    // value of a signed 16-bit count.
    b[517] = static_cast<char>(count & 0xFF);
    b[518] = static_cast<char>((count >> 8) & 0xFF);
    for (std::size_t i = 0; i < f.pairs.size(); ++i) {
        // Only bytes 0 to 3 (lift) and 8 to 11 (flow) of a record are set; the four between them
        // and the rest keep the A5 pattern.
        const std::size_t at = 517 + header + i * rec;
        PutU32(b, at, std::bit_cast<std::uint32_t>(f.pairs[i].first));
        PutU32(b, at + 8, std::bit_cast<std::uint32_t>(f.pairs[i].second));
    }
    return b;
}

// Each lift comes from its index, not from a running sum, so rounding does not build up. The
// defaults start at lift 0.05 with flow 20 + 450 * 0.05 = 42.5.
std::vector<std::pair<float, float>> Curve(int n, float first = 0.05f, float step = 0.05f) {
    std::vector<std::pair<float, float>> v;
    for (int i = 0; i < n; ++i) {
        const float lift = first + step * static_cast<float>(i);
        v.push_back({lift, 20.0f + 450.0f * lift});
    }
    return v;
}

// Only CFileException becomes a number; an exception of another type passes through and fails the
// test. The outputs are the caller's own, so it can check what a failed parse left in them.
int ParseCode(const std::string& bytes, ImportedPortFlow& flow, std::string& text) {
    try {
        ParseFlowBenchBytes(bytes, flow, text);
        return 0;
    } catch (const CFileException& e) {
        return e.GetMessageNumber();
    }
}

TEST(FlowBenchFile, ReadsEveryGenerationsLayout) {
    for (char letter : {'B', 'C', 'D', 'E', 'a', 'b', 'j', 'q'}) {
        BenchFields f;
        f.letter = letter;
        f.pairs = {{0.1f, 61.5f}, {0.2f, 118.25f}, {0.35f, 190.0f}};
        ImportedPortFlow flow;
        std::string text;
        ASSERT_EQ(ParseCode(MakeBench(f), flow, text), 0) << letter;
        EXPECT_EQ(flow.nCount, 3) << letter;
        for (int i = 0; i < 3; ++i) {
            // Exact comparison is right here: the float's bits go into the file and come back
            // without arithmetic.
            EXPECT_EQ(flow.afLift[i], f.pairs[i].first) << letter << i;
            EXPECT_EQ(flow.afFlow[i], f.pairs[i].second) << letter << i;
        }
        // The slot after the last pair must read zero, so nothing from the pattern bytes may end
        // up there.
        EXPECT_EQ(flow.afLift[3], 0.0f);
        EXPECT_EQ(text, "Ported head, 28 in");
    }
}

// A stored 1012 over 12 records reads as 12, so 1000 is taken off, yet a bare 1000 is refused. 40
// points are accepted and 41 are not. A count of 6 over 5 records needs 675 + 6 * 82 = 1167 bytes
// where the file has 1085.
TEST(FlowBenchFile, CountFieldAndFileLength) {
    struct Case {
        const char* what;
        int nPairs, countField;
        int code, count;
    } cases[] = {
        {"biased count 1012", 12, 1012, 0, 12},
        {"plain 40", 40, -1, 0, 40},
        {"no points", 0, -1, 0, 0},
        {"count 41", 41, -1, 45, 0},
        {"count 1000", 3, 1000, 45, 0},
        {"negative count", 3, 0xFFFF, 45, 0},
        {"most negative count", 3, 0x8000, 45, 0},
        {"count beyond the file", 5, 6, 45, 0},
    };
    for (const Case& c : cases) {
        BenchFields f;
        f.pairs = Curve(c.nPairs, 0.02f, 0.02f);
        f.countField = c.countField;
        ImportedPortFlow flow;
        flow.nCount = 99;  // untouched on failure
        std::string text = "before";
        EXPECT_EQ(ParseCode(MakeBench(f), flow, text), c.code) << c.what;
        EXPECT_EQ(flow.nCount, c.code ? 99 : c.count) << c.what;
        if (c.code) {
            EXPECT_EQ(text, "before") << c.what;
        }
    }
}

TEST(FlowBenchFile, RefusesOtherFiles) {
    const std::string good = MakeBench({.pairs = Curve(4)});
    struct Case {
        const char* what;
        // A std::string, since one case holds a NUL and must be built with an explicit length. In
        // the literals below, the letter after \x1E stands in a separate piece because E and c are
        // hex digits and would otherwise join the escape.
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"signature only",
         "FP\x1E"
         "E"},
        {"text file", "3.0\nTest head\n0\n"},
        {"wrong first letter", "G" + good.substr(1)},
        {"wrong second letter", "Fp" + good.substr(2)},
        {"wrong marker byte", "FP\x1F" + good.substr(3)},
        {"unknown generation c",
         "FP\x1E"
         "c" +
             good.substr(4)},
        {"unknown generation NUL", std::string("FP\x1E\0", 4) + good.substr(4)},
        {"one byte short", good.substr(0, good.size() - 1)},
    };
    for (const Case& c : cases) {
        ImportedPortFlow flow;
        std::string text;
        EXPECT_EQ(ParseCode(c.bytes, flow, text), 45) << c.what;
    }
}

TEST(FlowBenchFile, DescriptionStaysWithinItsField) {
    BenchFields f;
    f.pairs = Curve(3);
    // MakeBench cuts the 600 characters to 513. The byte after them is the count, so a reader that
    // looks on for a terminator would return more than 513.
    f.description = std::string(600, 'd');
    f.bNulInField = false;  // the field is full: no terminator
    ImportedPortFlow flow;
    std::string text;
    ASSERT_EQ(ParseCode(MakeBench(f), flow, text), 0);
    EXPECT_EQ(text, std::string(513, 'd'));
    // Each byte E9 becomes the UTF-8 pair C3 A9, and blanks and line ends go from both sides. The
    // text variable still holds the 513 letters of the first parse, which must be replaced, not
    // added to.
    f.description = "  \xE9t\xE9 head\r\n";  // Windows-1252 accents, blanks around
    f.bNulInField = true;
    ASSERT_EQ(ParseCode(MakeBench(f), flow, text), 0);
    EXPECT_EQ(text, "\xC3\xA9t\xC3\xA9 head");
}

TEST(FlowBenchFile, CutAndGarbledFilesFailCleanly) {
    // An assertion in the parser becomes an exception that ParseCode does not turn into a code, so
    // it cannot pass for a refusal.
    ThrowingAsserts guard;
    const std::string good = MakeBench({.letter = 'D', .pairs = Curve(6)});
    // Tries each proper prefix of the 517 + 158 + 6 * 80 = 1155 bytes, from the empty one to the
    // one that lacks a single byte.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        ImportedPortFlow flow;
        std::string text;
        EXPECT_EQ(ParseCode(good.substr(0, cut), flow, text), 45) << cut;
    }
    // A fixed seed and unsigned wrap-around give the same damaged files in each run, so a reported
    // round can be repeated.
    std::uint32_t seed = 777;
    for (int round = 0; round < 2000; ++round) {
        std::string bad = good;
        // Odd rounds hit one byte of 0 to 7 and one of 514 to 521, around the signature and the
        // count; even rounds hit two bytes anywhere.
        for (int k = 0; k < 2; ++k) {
            seed = seed * 1664525u + 1013904223u;
            // Mostly the signature and count bytes, where the checks are.
            const std::size_t at =
                (round % 2) ? (seed >> 8) % 8 + (k ? 514 : 0) : (seed >> 8) % bad.size();
            bad[at] = static_cast<char>(seed >> 24);
        }
        ImportedPortFlow flow;
        std::string text;
        const int code = ParseCode(bad, flow, text);
        // Both results are right, because damage to the description or to ignored bytes leaves a
        // readable file.
        EXPECT_TRUE(code == 0 || code == 45) << round;
        if (code == 0) {
            EXPECT_LE(flow.nCount, 40);
            // Whatever the values, loading them never ends in an assertion.
            CCylHeadFlow data = MakeFlow();
            data.LoadSidePoints(FlowSide::Intake, flow);
        }
    }
}

TEST(ResampleImportedFlow, FewPairsAreCopiedManyAreThinnedToTen) {
    // 25 measured points from 0.05 to 0.65 in: ten points, evenly spaced
    // lifts from the first to the last, flows on the measured curve.
    ImportedPortFlow many;
    many.nCount = 25;
    for (int i = 0; i < 25; ++i) {
        many.afLift[i] = 0.05f + 0.025f * static_cast<float>(i);
        // A curve that bends: interpolation must use the right bracket.
        many.afFlow[i] = 300.0f * std::sqrt(many.afLift[i]);
    }
    std::array<float, 10> lifts{}, flows{};
    ASSERT_EQ(ResampleImportedFlow(many, lifts, flows), 10);
    // The two ends are compared exactly: they must be the measured pairs themselves, not
    // interpolated values.
    EXPECT_EQ(lifts[0], many.afLift[0]);
    EXPECT_EQ(flows[0], many.afFlow[0]);
    EXPECT_EQ(lifts[9], many.afLift[24]);
    EXPECT_EQ(flows[9], many.afFlow[24]);
    const double step = (0.65 - 0.05) * 0.11111111;
    for (int k = 1; k < 9; ++k) {
        const double d = 0.05 + k * step;
        EXPECT_NEAR(lifts[k], d, 1e-6) << k;
        // For k = 1, d is 0.11667 and j = int(2.667) + 1 = 3, so the bracket runs from 0.10 to
        // 0.125. Two thirds of the way from 94.87 to 106.07 gives a flow of about 102.33.
        const int j = static_cast<int>((d - 0.05) / 0.025) + 1;  // the bracket's upper pair
        const double l0 = 0.05 + 0.025 * (j - 1), l1 = l0 + 0.025;
        const double f0 = 300.0 * std::sqrt(l0), f1 = 300.0 * std::sqrt(l1);
        EXPECT_NEAR(flows[k], f0 + (d - l0) / (l1 - l0) * (f1 - f0), 2e-3) << k;
    }
    // The last thinned point stays short of the last pair: 8/9 of the span.
    EXPECT_LT(lifts[8], lifts[9]);

    // Seven pairs are taken as they are; the rest of the arrays is untouched.
    ImportedPortFlow seven;
    seven.nCount = 7;
    for (int i = 0; i < 7; ++i) {
        seven.afLift[i] = 0.1f * static_cast<float>(i + 1);
        seven.afFlow[i] = 50.0f * static_cast<float>(i + 1);
    }
    // The -1 marks slots the resampler did not write; slot 7 must still hold it afterwards.
    lifts.fill(-1.0f);
    flows.fill(-1.0f);
    ASSERT_EQ(ResampleImportedFlow(seven, lifts, flows), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(lifts[i], seven.afLift[i]);
        EXPECT_EQ(flows[i], seven.afFlow[i]);
    }
    EXPECT_EQ(lifts[7], -1.0f);

    // Exactly ten pairs are thinned too (evenly spaced again).
    ImportedPortFlow ten = seven;
    ten.nCount = 10;
    // The lifts run 0.05 to 0.25 in steps of 0.05, then 0.35 to 0.75 in steps of 0.1. A plain copy
    // would leave 0.10 in slot 1, where even spacing gives 0.05 + 0.7 / 9 = 0.1278. The flow is
    // linear in the lift, so interpolation reproduces it in whichever bracket a lift falls.
    for (int i = 0; i < 10; ++i) {
        ten.afLift[i] =
            i < 5 ? 0.05f * static_cast<float>(i + 1) : 0.25f + 0.1f * static_cast<float>(i - 4);
        ten.afFlow[i] = 100.0f + 100.0f * ten.afLift[i];
    }
    ASSERT_EQ(ResampleImportedFlow(ten, lifts, flows), 10);
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR(lifts[k], 0.05f + (0.75f - 0.05f) * static_cast<float>(k) / 9.0f, 1e-5f);
        EXPECT_NEAR(flows[k], 100.0f + 100.0f * lifts[k], 1e-3f);
    }

    // A negative count writes nothing.
    ImportedPortFlow none;
    none.nCount = -5;
    EXPECT_EQ(ResampleImportedFlow(none, lifts, flows), 0);
}

TEST(FlowBenchImport, ImportsOneSideOrRefusesWithOneMessage) {
    TempDir dir;
    struct Case {
        const char* what;
        FlowSide side;
        std::string bytes;  // empty: no file
        // In these cases too few points or a zero lift give 57 for the intake and 59 for the
        // exhaust, so the side shows in the number.
        int code;
        const char* caption;
    } cases[] = {
        {"25 points", FlowSide::Intake, MakeBench({.pairs = Curve(25, 0.02f, 0.025f)}), 0, nullptr},
        {"3 points", FlowSide::Exhaust, MakeBench({.letter = 'B', .pairs = Curve(3)}), 0, nullptr},
        {"zero-lift point", FlowSide::Intake,
         MakeBench({.pairs = {{0.0f, 0.0f}, {0.1f, 60.0f}, {0.2f, 110.0f}}}), 57,
         "Incomplete Airflow Data"},
        {"zero-lift exhaust", FlowSide::Exhaust,
         MakeBench({.pairs = {{0.0f, 0.0f}, {0.1f, 60.0f}}}), 59, "Incomplete Airflow Data"},
        {"one point", FlowSide::Intake, MakeBench({.pairs = Curve(1)}), 57,
         "Incomplete Airflow Data"},
        {"no points", FlowSide::Exhaust, MakeBench({.pairs = {}}), 59, "Incomplete Airflow Data"},
        {"negative count", FlowSide::Intake, MakeBench({.countField = 0xFFFE, .pairs = Curve(3)}),
         45, "File Error"},
        {"flow above 1000 cfm", FlowSide::Intake,
         MakeBench({.pairs = {{0.1f, 60.0f}, {0.8f, 1100.0f}}}), 58, "Incomplete Airflow Data"},
        {"missing file", FlowSide::Intake, "", 43, "File Error"},
    };
    for (const Case& c : cases) {
        const auto path = dir.path() / (std::string(c.what) + ".fp");
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the import reads them.
        if (!c.bytes.empty()) std::ofstream(path, std::ios::binary) << c.bytes;
        CCylHeadFlow f = MakeFlow(5, 4);
        f.SetUnits(1);
        // Cleared after SetUnits, so a set flag later can only come from the import. The snapshot
        // holds flag and units too, so a refused import must leave both alone.
        f.SetModified(false);
        const std::string before = Snapshot(f);
        RecordingSink sink;
        EXPECT_EQ(f.ImportFlowBenchSide(c.side, path), c.code) << c.what;
        if (c.code == 0) {
            EXPECT_TRUE(sink.boxes.empty()) << c.what;
            EXPECT_TRUE(f.IsModified());
            EXPECT_EQ(f.Notes(c.side), "Ported head, 28 in");
            // 25 pairs are thinned to ten, three are kept as they are.
            const int n = c.side == FlowSide::Intake ? 10 : 3;
            EXPECT_EQ(f.PointCount(c.side), n);
            EXPECT_NEAR(CCylHeadFlow::DomesticValue(f.Lift(c.side, 0)),
                        c.side == FlowSide::Intake ? 0.02f : 0.05f, 1e-6f);
            EXPECT_TRUE(f.Lift(c.side, 0).IsForeign());
            // The other side keeps the count MakeFlow gave it: 5 intake or 4 exhaust points.
            EXPECT_EQ(
                f.PointCount(c.side == FlowSide::Intake ? FlowSide::Exhaust : FlowSide::Intake),
                c.side == FlowSide::Intake ? 4 : 5);
        } else {
            // ASSERT, because the next line indexes the first box.
            ASSERT_EQ(sink.boxes.size(), 1u) << c.what;
            EXPECT_EQ(sink.boxes[0].caption, c.caption) << c.what;
            EXPECT_EQ(Snapshot(f), before) << c.what;
        }
    }
}

TEST(FlowBenchImport, ParseFlowBenchFileShowsItsFailure) {
    TempDir dir;
    const auto path = dir.path() / "bench.fp";
    std::ofstream(path, std::ios::binary) << MakeBench({.pairs = Curve(12)});
    ImportedPortFlow flow;
    std::string text;
    RecordingSink sink;
    // Unlike ParseFlowBenchBytes, which throws, this call returns the number of pairs, or -1 after
    // showing the message itself.
    EXPECT_EQ(ParseFlowBenchFile(path, flow, text), 12);
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_EQ(ParseFlowBenchFile(dir.path() / "none.fp", flow, text), -1);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "Unable to Open the Selected File.\nThe file " +
                                      (dir.path() / "none.fp").string() + " does not exist.");
    // The failed second call leaves the result of the first in place.
    EXPECT_EQ(flow.nCount, 12);
}

}  // namespace
}  // namespace kst
