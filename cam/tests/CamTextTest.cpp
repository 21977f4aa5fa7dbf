// Description texts on one file line each.

#include <gtest/gtest.h>

#include "base/TextStream.h"
#include "base/Util.h"
#include "cam/CamText.h"

namespace kst {
namespace {

struct TextCase {
    const char* text;
    const char* line;
};

class CamTextLine : public ::testing::TestWithParam<TextCase> {};

TEST_P(CamTextLine, EncodesToOneLineAndBack) {
    const TextCase& c = GetParam();
    EXPECT_EQ(EncodeCamTextLine(c.text), c.line);
    // Through the file's own line helpers: the placeholder and the trimming
    // of trailing blanks must not touch an encoded text.
    CTextWriter w;
    WriteTextLine(EncodeCamTextLine(c.text), w);
    w.WriteLine("next");
    CTextReader r(w.Text());
    EXPECT_EQ(DecodeCamTextLine(ReadTextLine(r)), c.text);
    EXPECT_EQ(r.ReadLineOrThrow(), "next");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CamTextLine,
    ::testing::Values(TextCase{"plain text", "plain text"}, TextCase{"", ""},
                      TextCase{"two\nlines", "two\\nlines"}, TextCase{"\n", "\\n"},
                      TextCase{"back\\slash", "back\\\\slash"}, TextCase{"\\n", "\\\\n"},
                      TextCase{"***", "\\***"}, TextCase{"****", "****"},
                      TextCase{"tab\tin", "tab\\tin"}, TextCase{"end  ", "end\\s\\s"},
                      TextCase{"  lead", "  lead"}, TextCase{" ", "\\s"},
                      TextCase{"caf\xc3\xa9", "caf\xc3\xa9"}));

TEST(CamText, WindowsLineEndsBecomeOneBreak) {
    EXPECT_EQ(EncodeCamTextLine("a\r\nb\rc"), "a\\nb\\nc");
}

TEST(CamText, BackslashesOfOlderFilesAreKept) {
    // Texts written before the escapes existed: only our own pairs are read.
    EXPECT_EQ(DecodeCamTextLine("C:\\Cams\\x.cam"), "C:\\Cams\\x.cam");
    EXPECT_EQ(DecodeCamTextLine("ends in \\"), "ends in \\");
}

}  // namespace
}  // namespace kst
