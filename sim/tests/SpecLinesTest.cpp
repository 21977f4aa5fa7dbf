// The line helpers the engine file readers share: the message number each
// kind of bad line raises.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/FileError.h"
#include "base/TextStream.h"
#include "sim/PartTypeSpec.h"
#include "sim/SpecLines.h"

namespace kst {
namespace {

// The message number reading `text` with `read` raises, 0 when it succeeds.
int Raised(const std::string& text, const std::function<void(CTextReader&)>& read) {
    CTextReader reader(text);
    try {
        read(reader);
    } catch (const CFileException& e) {
        return e.GetMessageNumber();
    }
    return 0;
}

TEST(SpecLines, BadLinesRaiseTheirFileMessage) {
    const auto intIn = [](CTextReader& f) { spec_lines::ReadIntInRange(f, -2, 3); };
    const auto real = [](CTextReader& f) { spec_lines::ReadFiniteReal(f); };
    const auto three = [](CTextReader& f) { spec_lines::SkipNumbersLine(f, 3); };
    struct Case {
        const char* text;
        std::function<void(CTextReader&)> read;
        int code;
    };
    const Case cases[] = {
        {"3\n", intIn, 0},
        {" -2 \r\n", intIn, 0},
        {"4\n", intIn, 47},
        {"-3\n", intIn, 47},
        {"99999999999999999999999\n", intIn, 45},
        {"2.5\n", intIn, 45},
        {"", intIn, 45},
        {"x\n", intIn, 45},
        {"1.5e3\n", real, 0},
        {"1e39\n", real, 47},
        {"nan\n", real, 47},  // a number, but no finite one
        {"1.0 2.0\n", real, 45},
        {"\n", real, 45},
        {"2500 310.5 280.25\r\n", three, 0},
        {"\t2500  310.5\t280.25  \n", three, 0},
        {"2500 310.5\n", three, 45},
        {"2500 310.5 280.25 1\n", three, 45},
        {"2500 310.5 x\n", three, 45},
        {"", three, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Raised(c.text, c.read), c.code);
    }
}

TEST(SpecLines, VersionLineIsTrimmedAndCutAt255Characters) {
    const auto version = [](const std::string& text) {
        CTextReader reader(text);
        return spec_lines::ReadVersionLine(reader);
    };
    EXPECT_EQ(version("  3.0 \t\r\n"), "3.0");
    EXPECT_EQ(version("3.0"), "3.0");
    // A version followed by more than 255 characters of blanks and text: only
    // the first 255 are compared, so the text beyond them does not count.
    EXPECT_EQ(version("3.0" + std::string(252, ' ') + "junk\n"), "3.0");
    EXPECT_EQ(version("3.0" + std::string(251, ' ') + "junk\n"),
              "3.0" + std::string(251, ' ') + "j");
    EXPECT_EQ(version(std::string(100000, 'x') + "\n").size(), 255u);
    EXPECT_EQ(Raised("", [](CTextReader& f) { spec_lines::ReadVersionLine(f); }), 45);
}

// Engine files and cam files wrote a choice never made as the no-name line
// and a number: it reads back unset. A named choice and a "***" number read
// back as the record reads them.
TEST(SpecLines, ANamelessChoiceReadsBackUnset) {
    struct Case {
        const char* text;
        bool hasValue;
        const char* name;
    };
    const Case cases[] = {
        {"*** No Value ***\n3\n", false, ""},
        {"Dual-Plane\n3\n", true, "Dual-Plane"},
        {"Dual-Plane\n***\n", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CPartTypeSpec choice("Manifold Type", 1, 32);
        CTextReader reader(c.text);
        spec_lines::ReadChoice(choice, reader);
        EXPECT_EQ(choice.HasValue(), c.hasValue);
        EXPECT_EQ(choice.GetText(), c.name);
    }
}

}  // namespace
}  // namespace kst
