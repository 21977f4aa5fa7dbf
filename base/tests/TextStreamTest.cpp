#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

#include "base/tests/TempPath.h"
#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"

namespace kst {
namespace {

TEST(StrFormat, MatchesPrintfForms) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {StrFormat("%d %f", 1, 4.0f), "1 4.000000"},
        {StrFormat("%.0f", 2499.5), "2500"},
        {StrFormat("%.3f in", 4.0), "4.000 in"},
        {StrFormat("%5.1f|%-5d|%05d", 3.14159, 42, -42), "  3.1|42   |-0042"},
        {StrFormat("%s and %s", "a", std::string("b")), "a and b"},
        {StrFormat("%x %X %c %%", 255u, 255, 'z'), "ff FF z %"},
        {StrFormat("%g", 0.0001), "0.0001"},
        {StrFormat("%.2f", -0.004), "-0.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(StrFormat, IgnoresCommaDecimalLocale) {
    const char* set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!set) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(StrFormat("%f", 1.5), "1.500000");
    EXPECT_DOUBLE_EQ(ParseAtof("1.5"), 1.5);
    std::setlocale(LC_NUMERIC, "C");
}

TEST(NumberParse, BehavesLikeAtofAndAtoi) {
    EXPECT_DOUBLE_EQ(ParseAtof("  12abc"), 12.0);
    EXPECT_DOUBLE_EQ(ParseAtof("-0.5e1x"), -5.0);
    EXPECT_DOUBLE_EQ(ParseAtof("abc"), 0.0);
    EXPECT_DOUBLE_EQ(ParseAtof("+3"), 3.0);
    EXPECT_EQ(ParseAtoi(" 42x"), 42);
    EXPECT_EQ(ParseAtoi("abc"), 0);
    EXPECT_EQ(ParseAtoi("-7"), -7);
    long long i = 0;
    double d = 0;
    EXPECT_TRUE(ParseIntToken(" 12 ", i));
    EXPECT_FALSE(ParseIntToken("12x", i));
    EXPECT_FALSE(ParseIntToken("", i));
    EXPECT_TRUE(ParseDoubleToken("1.25", d));
    EXPECT_FALSE(ParseDoubleToken("1.25.3", d));
}

TEST(TextReader, ReadsLfAndCrLfLinesOfAnyLength) {
    const std::string longLine(100000, 'x');
    CTextReader r("a\r\nb\n" + longLine + "\nlast");
    std::string line;
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, "a");
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, "b");
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line.size(), longLine.size());
    ASSERT_TRUE(r.ReadLine(line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(r.ReadLine(line));
    try {
        r.ReadLineOrThrow();
        FAIL();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetMessageNumber(), FileError::Read);
    }
}

TEST(TextReader, ReadCharsCountsCharactersNotBytes) {
    CTextReader r("\xC3\xA9t\xC3\xA9\nx");  // "été\nx"
    std::string s;
    ASSERT_TRUE(r.ReadChars(4, s));
    EXPECT_EQ(s, "\xC3\xA9t\xC3\xA9\n");
    EXPECT_EQ(r.GetChar(), 'x');
    EXPECT_FALSE(r.ReadChars(1, s));
}

TEST(TextFile, SavesCp1252CrLfAndReadsBack) {
    namespace fs = std::filesystem;
    const fs::path dir = test::UniqueTempPath("kst_textstream_test");
    fs::create_directories(dir);
    const fs::path file = dir / "t.txt";
    CTextWriter w;
    w.WriteLine("Caf\xC3\xA9 \xE2\x82\xAC");  // "Café €"
    w.WriteLine("2");
    w.SaveToFile(file);
    EXPECT_EQ(ReadFileBytes(file), "Caf\xE9 \x80\r\n2\r\n");
    CTextReader r = CTextReader::FromFile(file);
    EXPECT_EQ(r.ReadLineOrThrow(), "Caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(r.ReadLineOrThrow(), "2");

    // A save into a folder that does not exist fails and leaves nothing behind.
    EXPECT_THROW(w.SaveToFile(dir / "missing" / "t.txt"), CFileException);
    // Opening a missing file is message 43; a binary file is refused with 45.
    try {
        CTextReader::FromFile(dir / "nope.txt");
        FAIL();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetMessageNumber(), FileError::Open);
    }
    WriteFileAtomically(dir / "bin", std::string("a\0b", 3));
    EXPECT_THROW(CTextReader::FromFile(dir / "bin"), CFileException);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kst
