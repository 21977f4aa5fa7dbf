/*
 * Checks small helpers against tables of inputs and expected results: rounding, curve integration,
 * angle wrapping, file names, id runs, line-based text and whole-file reads. Failures arrive in
 * three forms. A broken precondition throws AssertionFailureException while a ThrowingAsserts
 * guard is alive, a bad text line throws CFileException with a message number, and ReadWholeFile
 * returns no value and reports its number through an optional argument. The text test writes to
 * one buffer and reads from a separate literal, so neither half depends on the other.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "base/Assert.h"
#include "base/FileError.h"
#include "base/TextStream.h"
#include "base/Util.h"
#include "base/tests/TempPath.h"

namespace kst {
namespace {

// Turns the outcome of a read into a number that can be compared: 0 when it returns normally,
// otherwise the message number of the CFileException. Other exception types pass through and fail
// the test.
int ReadErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const CFileException& e) {
        return e.GetMessageNumber();
    }
    return 0;
}

TEST(RoundToDecimals, HalfAwayFromZero) {
    struct Case {
        float value;
        int places;
        float want;
    } cases[] = {
        {2.345f, 2, 2.35f}, {-2.345f, 2, -2.35f}, {2.5f, 0, 3.0f},       {-2.5f, 0, -3.0f},
        {2.4999f, 0, 2.0f}, {0.05f, 1, 0.1f},     {123.456f, 1, 123.5f}, {0.0f, 3, 0.0f},
        {7.0f, 0, 7.0f},    {-0.4f, 0, -0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_FLOAT_EQ(RoundToDecimals(c.value, static_cast<std::uint8_t>(c.places)), c.want);
    }
}

TEST(RoundToDecimals, HugeAndNonFiniteValuesComeBackUnchanged) {
    // The scaled magnitude passes 2^32: rounding is meaningless there and the
    // value may come from user input, so it is returned as it is.
    EXPECT_EQ(RoundToDecimals(5.0e9f, 0), 5.0e9f);
    // Two places scale this to 4.3e9, just past 2^32 (about 4.295e9).
    EXPECT_EQ(RoundToDecimals(-4.3e7f, 2), -4.3e7f);
    EXPECT_EQ(RoundToDecimals(1.5f, 255), 1.5f);
    // NaN compares unequal even to itself, so isnan is needed here.
    EXPECT_TRUE(std::isnan(RoundToDecimals(std::numeric_limits<float>::quiet_NaN(), 2)));
    EXPECT_EQ(RoundToDecimals(std::numeric_limits<float>::infinity(), 2),
              std::numeric_limits<float>::infinity());
}

// Each segment adds a rectangle at its starting height plus a triangle for the rise or fall. A
// segment counts if it starts at or after lo and below hi, and then in full, so {3, 10} gives 0
// because no segment starts at 3.
TEST(IntegrateCurve, WholeTrapezoidsFromTheLowerLimit) {
    const float x[] = {0, 1, 2, 3};
    const float y[] = {0, 2, 2, -1};
    struct Case {
        float lo, hi, want;
    } cases[] = {
        {0, 2, 3},     // 1 + 2
        {0, 1.5f, 3},  // the segment starting below 1.5 counts whole
        {1, 2, 2},    {-5, 0.5f, 1},
        {2, 3, 0.5f},  // falling to -1: triangle -1.5 plus rectangle 2
        {3, 10, 0},   {0, 100, 3.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lo);
        EXPECT_FLOAT_EQ(IntegrateCurve(x, y, 4, c.lo, c.hi), c.want);
    }
    // A segment that starts at or below zero adds its triangle part alone.
    const float ny[] = {-1, 1, 1, 1};
    // The triangle is (1 - -1) / 2 = 1; with the rectangle of -1 included the result would be 0.
    EXPECT_FLOAT_EQ(IntegrateCurve(x, ny, 2, 0, 1), 1.0f);

    ThrowingAsserts guard;
    // A lower limit inside the curve must fall on one of its points, although one before the first
    // point (-5 above) is accepted. The next two calls break the other preconditions: at least two
    // points, and lo below hi.
    EXPECT_THROW(IntegrateCurve(x, y, 4, 0.5f, 2), AssertionFailureException);
    EXPECT_THROW(IntegrateCurve(x, y, 1, 0, 2), AssertionFailureException);
    EXPECT_THROW(IntegrateCurve(x, y, 4, 2, 2), AssertionFailureException);
}

// Both ends of the range occur: positive multiples of 720 end at 720, while zero and negative
// multiples end at 0. For 2170, taking off three turns of 720 leaves 10.
TEST(NormalizeCrankAngle, IntoZeroTo720Inclusive) {
    struct Case {
        float in, want;
    } cases[] = {
        {-30, 690}, {750, 30},  {720, 720},  {1440, 720},      {0, 0},        {-720, 0},
        {-1440, 0}, {2170, 10}, {-750, 690}, {359.5f, 359.5f}, {1.0e6f, 640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_FLOAT_EQ(NormalizeCrankAngle(c.in), c.want);
    }
    // Never hangs: huge values land in range, non-finite ones come back.
    for (float f : {1.0e30f, -1.0e30f, -3.4e38f}) {
        // Neighbouring floats at this size lie much further apart than 720, so only the range is
        // checked, not an exact angle.
        const float r = NormalizeCrankAngle(f);
        EXPECT_GE(r, 0.0f);
        EXPECT_LE(r, 720.0f);
    }
    EXPECT_TRUE(std::isnan(NormalizeCrankAngle(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE(std::isinf(NormalizeCrankAngle(-std::numeric_limits<float>::infinity())));
}

TEST(FileNamesAndIds, SafeNamesAndConsecutiveRuns) {
    std::string name = "Big Block: 540/Race";
    MakeSafeFileName(name);
    EXPECT_EQ(name, "Big Block_ 540_Race");
    std::string all = "a\\b/c:d*e?f<g>h|i";
    MakeValidFileName(all);
    EXPECT_EQ(all, "a_b_c_d_e_f_g_h_i");

    const int run[] = {1001, 1002, 1003};
    // A run without gaps returns its last id.
    EXPECT_EQ(CheckConsecutiveIds(run, 3), 1003);
    ThrowingAsserts guard;
    const int gap[] = {1001, 1002, 1004};
    EXPECT_THROW(CheckConsecutiveIds(gap, 3), AssertionFailureException);
    std::string empty;
    EXPECT_THROW(MakeSafeFileName(empty), AssertionFailureException);
}

TEST(TextLines, PlaceholdersLabelsAndFlags) {
    CTextWriter w;
    WriteTextLine("Heads", w, "NONE");
    WriteTextLine("", w, "NONE");
    // A line break inside the text becomes a space, since it would otherwise split one value over
    // two lines and shift every later read.
    WriteTextLine("two\nlines", w, "NONE");
    WriteLabelledLine("Title", "", w, "NONE");
    WriteLabelledLine("Title", "Dyno Day", w);
    WriteBoolLine(true, w);
    WriteFlagLine(false, w);
    EXPECT_EQ(w.Text(), "Heads\nNONE\ntwo lines\nTitle NONE\nTitle Dyno Day\n1\n0\n");

    // Each read takes the next line, so the calls below must keep this order. Trailing blanks are
    // dropped before the placeholder is compared, which is why "NONE " also reads as empty.
    CTextReader r("Heads  \t\nNONE\nNONE \n***\n1\n0\n5\n-1\nx\n\n");
    EXPECT_EQ(ReadTextLine(r, "NONE"), "Heads");
    EXPECT_EQ(ReadTextLine(r, "NONE"), "");
    EXPECT_EQ(ReadTextLine(r, "NONE"), "");
    EXPECT_EQ(ReadTextLine(r), "");
    EXPECT_TRUE(ReadBoolLine(r));
    EXPECT_FALSE(ReadFlagLine(r));
    // Any non-zero number counts as true, here 5 and then -1.
    EXPECT_TRUE(ReadBoolLine(r));
    EXPECT_TRUE(ReadBoolLine(r));
    EXPECT_EQ(ReadErrorOf([&] { ReadBoolLine(r); }), 45);
    EXPECT_EQ(ReadErrorOf([&] { ReadBoolLine(r); }), 45);
    EXPECT_EQ(ReadErrorOf([&] { ReadBoolLine(r); }), 45);  // end of text
    // Also shows that the rejected "x" was consumed; had it stayed, this read would return it
    // instead of failing.
    EXPECT_EQ(ReadErrorOf([&] { ReadTextLine(r); }), 45);
}

TEST(ReadWholeFile, BytesOrTheMessageNumber) {
    namespace fs = std::filesystem;
    const fs::path dir = test::UniqueTempPath("kst_util_readwhole");
    fs::create_directories(dir);
    const fs::path file = dir / "bytes.bin";
    // The explicit length keeps the bytes after the embedded zero, where a plain literal would
    // stop at "a".
    const std::string bytes("a\0b\r\n\xff", 6);
    { std::ofstream(file, std::ios::binary) << bytes; }
    // Starts at a value no outcome uses, so the 0 checked below must have been written by the
    // successful read.
    std::uint16_t msg = 99;
    auto got = ReadWholeFile(file, msg);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, bytes);
    EXPECT_EQ(msg, 0);

    { std::ofstream(dir / "empty.bin", std::ios::binary); }
    got = ReadWholeFile(dir / "empty.bin", msg);
    // An empty file is a success holding an empty string, distinct from the missing value that
    // marks a failure.
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->empty());

    EXPECT_FALSE(ReadWholeFile(dir / "missing.bin", msg).has_value());
    EXPECT_EQ(msg, 43);
    EXPECT_FALSE(ReadWholeFile(dir, msg).has_value());
    EXPECT_EQ(msg, 43);
    EXPECT_FALSE(ReadWholeFile(dir / "missing.bin").has_value());
    // A named pipe is refused at once instead of blocking the program.
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ReadWholeFile(fifo, msg).has_value());
    EXPECT_EQ(msg, 43);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kst
