/*
 * Checks the assertion machinery from both ends: the text it builds, the reporter that turns a
 * failure into an exception, and the default path that shows a box through the message sink and
 * then ends the process. The first two run in the test process and the ending ones as death tests,
 * where a child process dies and its exit code and standard error are matched. PrintingSink and
 * FailingSink are the sinks those children install.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/Assert.h"
#include "base/MessageSink.h"

namespace kst {
namespace {

constexpr const char kClosingLines[] =
    "Write down all of this error information and a short\n"
    "description of the events that lead up to this error and\n"
    "send it to Halvorn. Sorry for the inconvenience.\n"
    "Press OK to terminate the Vardel.";

TEST(Assert, TextNamesTheFileAndLine) {
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {
        {"/work/main/app/KestDoc.cpp", "KestDoc.cpp"},
        {"C:\\src\\Kestrune\\ErrCode.cpp", "ErrCode.cpp"},
        {"PartCat", "PartCat"},  // no separator: the whole path
        {"a/b\\ResultsTableView.cpp", "ResultsTableView.cpp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssertionText(c.path, 12),
                  std::string("File: ") + c.name + " \nLine#: 12 \n\n" + kClosingLines);
    }
}

TEST(Assert, ThrowingReporterCarriesFileAndLine) {
    const AssertionReporter previous = SetAssertionReporter(&ThrowingAssertionReporter);
    int line = 0;
    try {
        // Must stay directly above the failing check, because the reported line is compared with
        // this value.
        line = __LINE__ + 1;
        KST_ASSERT(line < 0);
        ADD_FAILURE() << "no assertion";
    } catch (const AssertionFailureException& e) {
        EXPECT_EQ(e.file, "AssertTest.cpp");
        EXPECT_EQ(e.line, line);
    }
    // A second failure is reported too: nothing is left marked as reporting.
    EXPECT_THROW(AssertionFailure("x.cpp", 1), AssertionFailureException);
    KST_ASSERT(line > 0);  // a holding check does nothing
    // Put back by hand, so that later tests in this process get the former reporter.
    SetAssertionReporter(previous);
}

// Prints what the assertion box asks for, so the dying process can be checked.
class PrintingSink final : public MessageSink {
public:
    int Show(const MessageBoxRequest& r) override {
        std::fprintf(stderr, "caption=%s icon=%d buttons=%d ownerless=%d\n%s\n", r.caption.c_str(),
                     static_cast<int>(r.icon), static_cast<int>(r.buttons), r.ownerless ? 1 : 0,
                     r.text.c_str());
        return IDOK;
    }
};

// A sink whose own check fails while it shows the report.
class FailingSink final : public MessageSink {
public:
    int Show(const MessageBoxRequest&) override {
        std::fprintf(stderr, "sink entered\n");
        // Fails while the first failure is still being shown, so AssertionFailure is called again
        // from inside its own report.
        KST_ASSERT(false);
        return IDOK;
    }
};

TEST(AssertDeathTest, ReportsAndEndsWithCode9999) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A process exit status keeps only the low eight bits, so 9999 is seen as 15 (9999 - 39 ×
    // 256).
    EXPECT_EXIT(
        {
            PrintingSink sink;
            SetMessageSink(&sink);
            AssertionFailure("/src/app/PartCat.cpp", 77);
        },
        testing::ExitedWithCode(9999 & 0xFF),
        "caption=ASSERTION FAILURE icon=0 buttons=0 ownerless=1\nFile: PartCat\\.cpp \nLine#: 77 ");
}

TEST(AssertDeathTest, FailureInsideTheReportStillEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            FailingSink sink;
            SetMessageSink(&sink);
            AssertionFailure("Caller.cpp", 5);
        },
        testing::ExitedWithCode(9999 & 0xFF), "sink entered");
}

}  // namespace
}  // namespace kst
