/*
 * Checks how cylinder-head flow data are written to and read from line-based text blocks, first in
 * memory and then as files on disk. Most tests build data with MakeFlow, turn them into text with
 * BlockOf, or start from kSmallBlock and swap single lines, then read the result through TryRead,
 * which turns a thrown CFileException into its number. Snapshot strings taken before and after
 * show whether a refused read left the data alone. The sibling tests do the same with blocks of
 * other versions, and the file tests add the choice of reader, the messages shown and the
 * replacing of an existing file.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <string>
#include <vector>

#include "base/FileError.h"
#include "base/TextStream.h"
#include "calc/CylHeadFlow.h"
#include "calc/tests/FlowTestSupport.h"

namespace kst {
namespace {

using flowtest::MakeFlow;
using flowtest::RecordingSink;
using flowtest::Snapshot;
using flowtest::TempDir;
constexpr FlowSide kIn = FlowSide::Intake;
constexpr FlowSide kEx = FlowSide::Exhaust;

// MakeFlow(2, 3) as its block: domestic values, units flag 0.
const char* const kSmallBlock =
    "3.0\nTest head\n0\n2\n3\n"
    "1 2.020000\n1 28.000000\n1 0.100000\n1 0.200000\n1 100.000000\n1 125.000000\n"
    "1 1.600000\n1 25.000000\n1 0.100000\n1 0.200000\n1 0.300000\n"
    "1 80.000000\n1 105.000000\n1 130.000000\n"
    "2\n1\nintake ported\nexhaust stock\n";

std::string BlockOf(const CCylHeadFlow& f) {
    CTextWriter w;
    f.WriteBlock(w);
    return w.Text();
}

// Reads `text` with `read` into `f`; the message number, or 0 on success.
template <typename Read>
int TryRead(CCylHeadFlow& f, const std::string& text, Read read) {
    CTextReader r(text);
    // Only CFileException becomes a number; an exception of another type escapes to the test.
    try {
        (f.*read)(r);
        return 0;
    } catch (const CFileException& e) {
        return e.GetMessageNumber();
    }
}
int TryReadBlock(CCylHeadFlow& f, const std::string& text) {
    return TryRead(f, text, &CCylHeadFlow::ReadBlock);
}

// Lines count from 0: in kSmallBlock 0 is the version, 2 the units flag, 3 and 4 the point counts,
// 5 the intake diameter, 7 and 8 the intake lifts, 9 the first intake flow, 19 and 20 the valves
// and 21 the intake notes. The replacement may hold line breaks of its own, which adds lines. An
// index past the end changes nothing.
std::string ReplaceLine(const std::string& text, int index, const std::string& with) {
    std::string out;
    std::size_t pos = 0;
    for (int i = 0; pos <= text.size(); ++i) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        out += i == index ? with : text.substr(pos, end - pos);
        // A break is added only where the text had one, so a missing final line end stays missing.
        if (end < text.size()) out += '\n';
        pos = end + 1;
    }
    return out;
}

TEST(AirflowBlock, WritesDomesticValuesAndLeavesTheShownUnits) {
    CCylHeadFlow f = MakeFlow(2, 3);
    EXPECT_EQ(BlockOf(f), kSmallBlock);
    // Shown in metric: the block still holds inches, inH2O and the flag 0
    // (within the float rounding of the unit switch), and the data keep
    // showing metric units.
    f.SetUnits(1);
    // Taken after the switch to metric, so the comparison below shows that writing did not leave
    // the data in domestic units.
    const std::string shown = Snapshot(f);
    const std::string text = BlockOf(f);
    EXPECT_EQ(Snapshot(f), shown);
    CTextReader lines(text);
    std::string want, got;
    CTextReader golden(kSmallBlock);
    while (golden.ReadLine(want)) {
        ASSERT_TRUE(lines.ReadLine(got));
        const auto sp = want.find(' ');
        if (sp == std::string::npos) {
            EXPECT_EQ(got, want);
        } else {
            // The flag before the first blank has to match exactly; only the number after it may
            // differ by rounding, since it went from inches to metric and back.
            EXPECT_EQ(got.substr(0, sp + 1), want.substr(0, sp + 1));
            EXPECT_NEAR(ParseAtof(got.substr(sp)), ParseAtof(want.substr(sp)), 1e-5) << want;
        }
    }
    // The loop runs over the expected lines only, so extra lines in the output would show up just
    // here.
    EXPECT_TRUE(lines.AtEnd());
}

TEST(AirflowBlock, RoundTripKeepsEveryValueFlagAndText) {
    CCylHeadFlow f = MakeFlow(10, 6);
    // Unequal point counts and three cleared values bring out a swap of the two sides or a lost
    // flag. A cleared value still takes up its line in the block.
    f.Lift(kIn, 3).ClearValue();
    f.Flow(kEx, 5).ClearValue();
    f.TestPressureDrop(kEx).ClearValue();
    f.SetDescription("Ported head\nsecond line of the description");
    f.SetIntakeNotes("Bench A, 28 inH2O\n\n  indented line\nlast");
    f.SetExhaustNotes("");
    // The line count expected below is 45: 5 header lines, 2 + 20 for ten intake points, 2 + 12
    // for six exhaust points, 2 for the valves and 2 for the notes.
    const std::string text = BlockOf(f);
    // Line breaks stay inside their text's line: the block keeps its line count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5 + 2 + 20 + 2 + 12 + 2 + 2);
    EXPECT_NE(text.find("\n***\n"), std::string::npos);  // the empty note

    CCylHeadFlow g;
    // Starts with an exhaust note so that the empty note in the block meets text it has to
    // replace.
    g.SetExhaustNotes("old");
    ASSERT_EQ(TryReadBlock(g, text), 0);
    EXPECT_EQ(Snapshot(g), Snapshot(f));
    EXPECT_EQ(g.IntakeNotes(), "Bench A, 28 inH2O\n\n  indented line\nlast");
}

TEST(AirflowBlock, ValvesWithoutValueStillReadBack) {
    CCylHeadFlow f = MakeFlow(2, 3);
    // The reader refuses a bare *** as valve count with 47 (see
    // RefusedLinesLeaveTheDataAsTheyWere), so the writer has to put a number on this line even
    // when the record has no value.
    f.ValvesPerPortSpec(kEx).ClearValue();
    CCylHeadFlow g;
    ASSERT_EQ(TryReadBlock(g, BlockOf(f)), 0);
    EXPECT_EQ(g.ValvesPerPort(kIn), 2);
    EXPECT_EQ(g.ValvesPerPort(kEx), 1);
}

TEST(AirflowBlock, RoundTripUnderACommaDecimalLocale) {
    // This locale writes 2.02 as 2,02 in the C library's number functions, so both writing and
    // reading run while it is set.
    const char* set = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!set) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    CCylHeadFlow f = MakeFlow(2, 3);
    const std::string text = BlockOf(f);
    CCylHeadFlow g;
    const int code = TryReadBlock(g, text);
    // Restored before the assertions, because a failing ASSERT returns at once and would leave the
    // comma locale to the tests that follow.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(text, kSmallBlock);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(Snapshot(g), Snapshot(f));
}

TEST(AirflowBlock, ReadsTheUsualVariantsOfTheLines) {
    struct Case {
        const char* what;
        int line;
        const char* with;
    } cases[] = {
        {"version with trailing blank", 0, "3.0 "},
        {"version with leading blank", 0, "  3.0"},
        {"empty description", 1, ""},
        {"count with blanks", 3, "  2  "},
        {"flag 1 is read", 2, "1"},
        {"notes with trailing blanks", 21, "intake ported   "},
    };
    for (const Case& c : cases) {
        CCylHeadFlow f;
        EXPECT_EQ(TryReadBlock(f, ReplaceLine(kSmallBlock, c.line, c.with)), 0) << c.what;
        // The notes come after all the numbers, so finding them intact also shows that the reader
        // did not slip by a line.
        EXPECT_EQ(f.IntakeNotes(), "intake ported") << c.what;
    }
    // Blank lines before a number are skipped; CR LF ends are read.
    std::string spaced = ReplaceLine(kSmallBlock, 4, "\n\n 3");
    // The exhaust count now has two empty lines and a blank before it. This object is also the
    // reference for the CR LF read below.
    CCylHeadFlow f;
    EXPECT_EQ(TryReadBlock(f, spaced), 0);
    std::string crlf;
    for (char c : std::string(kSmallBlock)) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    CCylHeadFlow g;
    ASSERT_EQ(TryReadBlock(g, crlf), 0);
    EXPECT_EQ(Snapshot(g), Snapshot(f));
    // Flag 1 in the block: the data then show foreign units.
    CCylHeadFlow h;
    ASSERT_EQ(TryReadBlock(h, ReplaceLine(kSmallBlock, 2, "1")), 0);
    EXPECT_EQ(h.Units(), 1);
    // The numbers in a block are inches whatever its flag says: 2.02 in is shown as 2.02 x 25.4 =
    // 51.308 mm. Taking the flag as the unit of the numbers would give 2.02 here.
    EXPECT_NEAR(h.TestDiameter(kIn).GetValue(), 51.308f, 1e-3f);
}

TEST(AirflowBlock, AFlagOfZeroKeepsTheValueWithoutMarkingIt) {
    CCylHeadFlow f;
    ASSERT_EQ(TryReadBlock(f, ReplaceLine(kSmallBlock, 8, "0 0.5")), 0);
    // Line 8 is the second intake lift.
    EXPECT_FALSE(f.Lift(kIn, 1).HasValue());
    // The number is stored even though the flag says there is no value. Its range is checked as
    // well: the refused lines below include a diameter of 4.5 with flag 0.
    EXPECT_FLOAT_EQ(f.Lift(kIn, 1).GetValue(), 0.5f);
}

TEST(AirflowBlock, RefusedLinesLeaveTheDataAsTheyWere) {
    struct Case {
        const char* what;
        int line;
        const char* with;
        // In these cases 45 goes with a line that cannot be read as its kind, 47 with one that
        // reads but holds a count or value that is not accepted, and 49 with a version this reader
        // does not take.
        int code;
    } cases[] = {
        {"version 3.00", 0, "3.00", 49},
        {"sibling version", 0, "4.11", 49},
        {"units flag 2", 2, "2", 47},
        {"units flag text", 2, "metric", 45},
        {"intake count 1", 3, "1", 47},
        {"exhaust count 11", 4, "11", 47},
        {"count -2", 3, "-2", 47},
        {"diameter above its limit, flag 0", 5, "0 4.5", 47},
        {"lift of zero", 7, "1 0.000000", 47},
        {"flow of 1200", 9, "1 1200.0", 47},
        {"flow not a number", 9, "1 nan", 47},
        {"flow missing its value", 9, "1", 45},
        {"valves 4", 19, "4", 47},
        {"valves without value", 20, "***", 47},
        {"valves text", 19, "two", 45},
    };
    for (const Case& c : cases) {
        // Counts of 7 and 9, metric units and the modified mark all differ from what the block
        // would bring, so a read that stores its first lines before failing on a later one changes
        // the snapshot.
        CCylHeadFlow f = MakeFlow(7, 9);
        f.SetUnits(1);
        f.SetModified(true);
        const std::string before = Snapshot(f);
        EXPECT_EQ(TryReadBlock(f, ReplaceLine(kSmallBlock, c.line, c.with)), c.code) << c.what;
        EXPECT_EQ(Snapshot(f), before) << c.what;
    }
}

TEST(AirflowBlock, TruncatedAndGarbledBlocksFailCleanly) {
    ThrowingAsserts guard;  // an assertion would fail the test, not end it
    CCylHeadFlow src = MakeFlow(6, 5);
    src.SetIntakeNotes("a\nb");
    const std::string text = BlockOf(src);
    auto check = [&](const std::string& input, const std::string& what) {
        CCylHeadFlow f = MakeFlow(3, 3);
        f.SetUnits(1);
        const std::string before = Snapshot(f);
        const int code = TryReadBlock(f, input);
        // Damaged text can still be a valid block, for example with one digit changed, so success
        // is accepted here; only a failure has to give a known number and leave the data alone.
        if (code != 0) {
            EXPECT_TRUE(code == 45 || code == 47 || code == 49) << what << " gave " << code;
            EXPECT_EQ(Snapshot(f), before) << what;
        }
        return code;
    };
    // The search starts before the final line end, so it finds the break that ends the line before
    // the last; one past it is where the exhaust notes start. A cut exactly there drops the notes
    // line whole and still has to fail.
    const std::size_t lastLine = text.rfind('\n', text.size() - 2) + 1;
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
        const int code = check(text.substr(0, cut), "cut at " + std::to_string(cut));
        // Only a cut inside the last notes line can still read (it shortens the note).
        if (cut <= lastLine) {
            EXPECT_NE(code, 0) << "cut at " << cut;
        }
    }
    // Covers empty, negative, too large, non-finite, hexadecimal and overlong lines. An empty line
    // in place of a number is skipped as blank, so the lines after it move up by one.
    const char* garbage[] = {"",      "x",     "-1",     "1e40",
                             "nan",   "1 nan", "1 -inf", "99999999999999999999",
                             "1 2 3", "\x1F",  "0x10",   "1 0.1 junk"};
    const int nLines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    for (int line = 0; line < nLines; ++line) {
        for (const char* g : garbage)
            check(ReplaceLine(text, line, g), "line " + std::to_string(line) + " = " + g);
    }
    // The fixed seed gives the same bytes on each run, so a failing round can be repeated from its
    // number. The unsigned multiplication is meant to wrap at 32 bits.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 400; ++round) {
        std::string bad = text;
        for (int k = 0; k < 3; ++k) {
            // The position leaves out the lowest 8 bits, which repeat after short periods in this
            // kind of generator, and the new byte comes from the top 8.
            seed = seed * 1664525u + 1013904223u;
            bad[(seed >> 8) % bad.size()] = static_cast<char>(seed >> 24);
        }
        check(bad, "flip round " + std::to_string(round));
    }
}

TEST(AirflowBlock, EmbeddedBlockStopsAtItsLastLine) {
    const std::string text = std::string(kSmallBlock) + "next record\n1 4.000000\n";
    CTextReader r(text);
    CCylHeadFlow f;
    f.Read(r);
    // In a larger file other records follow the block, so Read must take the exhaust notes line
    // and nothing after it. Reading ahead would swallow this line.
    EXPECT_EQ(r.ReadLineOrThrow(), "next record");
    CTextWriter w;
    f.Write(w);
    EXPECT_EQ(w.Text(), kSmallBlock);
}

// A sibling block from fields: version, count, optional valves and notes.
std::string SiblingBlock(const std::string& version, int n, bool bWithNotes,
                         const std::string& notes = "sibling notes") {
    // The header has four lines, one fewer than the native block, because a single point count
    // serves both sides. The count is not checked here, so tests can ask for refused ones such as
    // 1 or 11.
    std::string s = version + "\nSibling head\n0\n" + std::to_string(n) + "\n";
    auto side = [&](float dia, float flow0) {
        s += StrFormat("1 %f\n1 28.000000\n", dia);
        for (int i = 0; i < n; ++i) s += StrFormat("1 %f\n", 0.1f * static_cast<float>(i + 1));
        for (int i = 0; i < n; ++i) s += StrFormat("1 %f\n", flow0 + 20.0f * static_cast<float>(i));
    };
    side(1.94f, 110.0f);
    side(1.5f, 90.0f);
    // One notes line stands for both sides, after the intake and exhaust valve counts.
    if (bWithNotes) s += "2\n3\n" + notes + "\n";
    return s;
}

TEST(AirflowBlock, SiblingBlocksByVersion) {
    struct Case {
        const char* version;
        bool bWithNotes;
    } cases[] = {{"4.2", true},   {"4.11", true},  {"4.10", true},  {"4.06", true},
                 {"4.05", true},  {"3.10", false}, {"3.08", false}, {"3.07", false},
                 {"3.06", false}, {"3.05", false}};
    for (const Case& c : cases) {
        for (auto read : {&CCylHeadFlow::ReadSiblingBlock, &CCylHeadFlow::ReadSportCompactBlock}) {
            // Starts with 3 and 7 points, so that reading 4 has to lengthen the intake side and
            // shorten the exhaust side.
            CCylHeadFlow f = MakeFlow(3, 7);
            ASSERT_EQ(TryRead(f, SiblingBlock(c.version, 4, c.bWithNotes), read), 0) << c.version;
            EXPECT_EQ(f.Description(), "Sibling head");
            EXPECT_EQ(f.IntakePointCount(), 4);
            EXPECT_EQ(f.ExhaustPointCount(), 4);
            EXPECT_NEAR(f.TestDiameter(kEx).GetValue(), 1.5f, 1e-6f);
            // The exhaust flows start at 90 and rise by 20 a point, so the fourth is 90 + 3 x 20 =
            // 150.
            EXPECT_FLOAT_EQ(f.Flow(kEx, 3).GetValue(), 150.0f);
            // The fifth exhaust point was in use before the read and must not outlive it.
            EXPECT_FALSE(f.Lift(kEx, 4).HasValue());
            if (c.bWithNotes) {
                EXPECT_EQ(f.IntakeNotes(), "sibling notes");
                EXPECT_EQ(f.ExhaustNotes(), "sibling notes");
                EXPECT_EQ(f.ValvesPerPort(kIn), 2);
                EXPECT_EQ(f.ValvesPerPort(kEx), 3);
            } else {  // not in the file: the data keep theirs
                EXPECT_EQ(f.IntakeNotes(), "intake ported");
                EXPECT_EQ(f.ExhaustNotes(), "exhaust stock");
                EXPECT_EQ(f.ValvesPerPort(kIn), 2);
                EXPECT_EQ(f.ValvesPerPort(kEx), 1);
            }
        }
    }
    // The native version 3.0 is refused here just as ReadBlock refuses 4.11, so neither reader
    // takes the other's layout.
    struct Bad {
        std::string text;
        int code;
    } bad[] = {
        {SiblingBlock("4.12", 4, true), 49},  {SiblingBlock("3.0", 4, false), 49},
        {SiblingBlock("4.11", 11, true), 47}, {SiblingBlock("4.11", 1, true), 47},
        {SiblingBlock("4.11", 4, false), 45},  // the notes are missing
    };
    for (const Bad& b : bad) {
        CCylHeadFlow f = MakeFlow(3, 7);
        f.SetUnits(1);
        const std::string before = Snapshot(f);
        EXPECT_EQ(TryRead(f, b.text, &CCylHeadFlow::ReadSiblingBlock), b.code);
        EXPECT_EQ(Snapshot(f), before);
    }
}

TEST(AirflowBlock, SiblingBlocksFailCleanlyWhenCutOrGarbled) {
    ThrowingAsserts guard;
    const std::string text = SiblingBlock("4.11", 5, true);
    // The last line, "sibling notes" with its line end, is 14 bytes long. The longest cut
    // therefore stops just before the exhaust valve count, and each cut lacks at least that number
    // and the notes.
    for (std::size_t cut = 0; cut + 15 < text.size(); ++cut) {
        CCylHeadFlow f = MakeFlow();
        const std::string before = Snapshot(f);
        const int code = TryRead(f, text.substr(0, cut), &CCylHeadFlow::ReadSiblingBlock);
        EXPECT_NE(code, 0) << cut;
        EXPECT_EQ(Snapshot(f), before) << cut;
    }
    std::uint32_t seed = 4242;
    for (int round = 0; round < 400; ++round) {
        std::string bad = text;
        seed = seed * 1664525u + 1013904223u;
        bad[(seed >> 8) % bad.size()] = static_cast<char>(seed >> 24);
        CCylHeadFlow f = MakeFlow();
        const std::string before = Snapshot(f);
        const int code = TryRead(f, bad, &CCylHeadFlow::ReadSportCompactBlock);
        // A changed byte in a text or a digit may still read, so only failures are checked.
        if (code != 0) {
            EXPECT_TRUE(code == 45 || code == 47 || code == 49) << round;
            EXPECT_EQ(Snapshot(f), before) << round;
        }
    }
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    // Binary mode keeps line ends and NUL bytes as given. The temporary stream closes at the end
    // of the statement, so the file is complete before a test opens it.
    std::ofstream(p, std::ios::binary) << bytes;
}

TEST(AirflowFile, OpenChoosesTheReaderByExtensionOrVersion) {
    TempDir dir;
    // A .kfw file goes to the native reader and .sfw or .flw to the sibling one, in either case of
    // letters, with no second try when the version does not fit. With another extension, or none,
    // the version line decides.
    struct Case {
        const char* name;
        std::string content;
        int code;  // 0: read; else the message shown
        const char* description;
    } cases[] = {
        {"head.kfw", kSmallBlock, 0, "Test head"},
        {"HEAD.KFW", kSmallBlock, 0, "Test head"},
        {"old.SFW", SiblingBlock("4.06", 3, true), 0, "Sibling head"},
        {"old.flw", SiblingBlock("3.05", 3, false), 0, "Sibling head"},
        {"renamed.txt", kSmallBlock, 0, "Test head"},
        {"renamed", SiblingBlock("4.2", 3, true), 0, "Sibling head"},
        {"notes.txt", "shopping list\n", 49, nullptr},
        {"sibling.kfw", SiblingBlock("4.06", 3, true), 49, nullptr},
        {"native.flw", kSmallBlock, 49, nullptr},
        {"binary.kfw", std::string("3.0\n\0\0", 6), 49, nullptr},  // no text: another kind
        {"empty.kfw", "", 45, nullptr},
    };
    for (const Case& c : cases) {
        const auto path = dir.path() / c.name;
        WriteFile(path, c.content);
        CCylHeadFlow f = MakeFlow();
        f.SetUnits(1);
        const std::string before = Snapshot(f);
        // Made anew for each case, so its box count starts at zero.
        RecordingSink sink;
        EXPECT_EQ(f.OpenFile(path), c.code == 0) << c.name;
        if (c.code == 0) {
            EXPECT_TRUE(sink.boxes.empty()) << c.name;
            EXPECT_EQ(f.Description(), c.description) << c.name;
        } else {
            ASSERT_EQ(sink.boxes.size(), 1u) << c.name;
            EXPECT_EQ(Snapshot(f), before) << c.name;
            try {
                // OpenFile only shows a message, so the number behind it is checked by reading the
                // same file again through the throwing form.
                f.OpenFileOrThrow(path);
                ADD_FAILURE() << c.name;
            } catch (const CFileException& e) {
                EXPECT_EQ(e.GetMessageNumber(), c.code) << c.name;
            }
        }
    }
    CCylHeadFlow f;
    RecordingSink sink;
    EXPECT_FALSE(f.OpenFile(dir.path() / "missing.kfw"));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "Unable to Open the Selected File.\nThe file " +
                                      (dir.path() / "missing.kfw").string() + " does not exist.");
    EXPECT_FALSE(f.OpenFile(dir.path()));  // a folder
}

TEST(AirflowFile, SaveReplacesTheFileWholeOrNotAtAll) {
    TempDir dir;
    const auto path = dir.path() / "head.kfw";
    WriteFile(path, "old content\n");
    CCylHeadFlow f = MakeFlow(2, 3);
    f.SetModified(true);
    ASSERT_TRUE(f.SaveFile(path));
    EXPECT_TRUE(f.IsModified());  // the callers clear it
    // The file on disk has CR LF line ends, while BlockOf gives bare line feeds.
    std::string crlf;
    for (char c : std::string(kSmallBlock)) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    EXPECT_EQ(ReadFileBytes(path), crlf);
    CCylHeadFlow g;
    g.SetUnits(1);
    ASSERT_TRUE(g.OpenFile(path));
    EXPECT_EQ(g.Units(), 0);  // the file's units flag
    // f was marked as modified before saving, so g gets the same mark before the two are compared.
    g.SetModified(true);
    EXPECT_EQ(Snapshot(g), Snapshot(f));

    RecordingSink sink;
    // The parent folder does not exist, so the save has to fail with one message; the file saved
    // earlier must stay as it was.
    EXPECT_FALSE(f.SaveFile(dir.path() / "no such folder" / "head.kfw"));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].caption, "File Error");
    EXPECT_EQ(ReadFileBytes(path), crlf);
}

}  // namespace
}  // namespace kst
