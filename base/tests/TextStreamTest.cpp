#include <gtest/gtest.h>
#include <sys/stat.h>

#include <clocale>
#include <filesystem>

#include "base/FileError.h"
#include "base/StrFormat.h"
#include "base/TextStream.h"
#include "base/tests/TempPath.h"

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

// The message number a read of `path` fails with, or 0.
std::uint16_t ReadFailure(const std::filesystem::path& path) {
    try {
        ReadFileBytes(path);
        return 0;
    } catch (const CFileException& e) {
        return e.GetMessageNumber();
    }
}

TEST(TextFile, ReadersRefuseWhatIsNotARegularFileAndFilesFarTooLarge) {
    namespace fs = std::filesystem;
    const fs::path dir = test::UniqueTempPath("kst_textstream_special");
    fs::create_directories(dir);
    // A named pipe without a writer: refused at once instead of waiting.
    const fs::path fifo = dir / "pipe.kvr";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadFailure(fifo), FileError::Open);
    EXPECT_EQ(ReadFailure(dir), FileError::Open);
    EXPECT_EQ(ReadFailure("/dev/zero"), FileError::Open);  // endless
    EXPECT_THROW(CTextReader::FromFile(fifo), CFileException);

    // A sparse file just past the bound costs no disk and is refused before
    // a byte of it is held in memory; a large file below it reads whole.
    const fs::path huge = dir / "huge.kvr";
    WriteFileAtomically(huge, "3.0\r\n");
    fs::resize_file(huge, kMaxReadFileBytes + 1);
    EXPECT_EQ(ReadFailure(huge), FileError::Read);
    fs::resize_file(huge, 1024 * 1024);
    EXPECT_EQ(ReadFileBytes(huge).size(), 1024u * 1024u);
    fs::remove_all(dir);
}

TEST(TextFile, SavesRefuseReadOnlyFilesAndWriteThroughLinks) {
    namespace fs = std::filesystem;
    const fs::path dir = test::UniqueTempPath("kst_textstream_save");
    fs::create_directories(dir);
    CTextWriter w;
    w.WriteLine("new");

    // Made read-only by its owner: refused with the open message, kept whole
    // (also for the superuser, whom the permission bits do not stop).
    const fs::path locked = dir / "locked.kvr";
    WriteFileAtomically(locked, "old\r\n");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        w.SaveToFile(locked);
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetMessageNumber(), FileError::Open);
    }
    EXPECT_EQ(ReadFileBytes(locked), "old\r\n");
    EXPECT_EQ(fs::status(locked).permissions() & fs::perms::owner_write, fs::perms::none);

    // Through a link (also a link to a link, and one whose file is not there
    // yet): the file pointed to is written and the link stays a link.
    const fs::path real = dir / "real.kvr";
    WriteFileAtomically(real, "old\r\n");
    fs::create_symlink(real, dir / "link.kvr");
    fs::create_symlink(dir / "link.kvr", dir / "link2.kvr");
    fs::create_symlink("later.kvr", dir / "dangling.kvr");
    for (const char* link : {"link.kvr", "link2.kvr"}) {
        SCOPED_TRACE(link);
        w.SaveToFile(dir / link);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / link)));
        EXPECT_EQ(ReadFileBytes(real), "new\r\n");
        WriteFileAtomically(real, "old\r\n");
    }
    w.SaveToFile(dir / "dangling.kvr");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "dangling.kvr")));
    EXPECT_EQ(ReadFileBytes(dir / "later.kvr"), "new\r\n");
    fs::permissions(locked, fs::perms::owner_all);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kst
