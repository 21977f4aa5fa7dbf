/*
 * Checks the settings prepared for the airflow file dialogs without opening a dialog. Each test
 * points the user data folder at a temporary one, asks for the settings and compares the proposed
 * name, folders and filters.
 */
#include <gtest/gtest.h>

#include "base/Paths.h"
#include "calc/AirflowFileDialogs.h"
#include "calc/CylHeadFlow.h"
#include "calc/tests/FlowTestSupport.h"

namespace kst {
namespace {

using flowtest::MakeFlow;
using flowtest::RecordingSink;
using flowtest::TempDir;

// Sets the user data folder for one test and resets it on the way out, even when an ASSERT returns
// early. Declared after the TempDir, it is destroyed first, so the setting never outlives the
// folder.
class UserDir {
public:
    explicit UserDir(const std::filesystem::path& p) { SetUserDataDir(p); }
    ~UserDir() { SetUserDataDir({}); }
};

TEST(AirflowFileDialogs, SaveDialogChecksTheDataAndProposesAName) {
    TempDir dir;
    UserDir user(dir.path());
    struct Case {
        const char* description;
        const char* current;
        const char* proposed;
    } cases[] = {
        {"Ported 2.02/1.60 heads: race?", "", "Ported 2.02_1.60 heads_ race_"},
        {"Stock", "mine.kfw", "mine.kfw"},
    };
    for (const Case& c : cases) {
        CCylHeadFlow f = MakeFlow();
        f.SetDescription(c.description);
        FileDialogSettings s;
        ASSERT_TRUE(PrepareAirflowSaveDialog(f, c.current, s));
        // A current file name wins; otherwise the description is used, with the slash, colon and
        // question mark each turned into an underscore.
        EXPECT_EQ(s.proposedName, c.proposed);
        EXPECT_TRUE(s.bSave);
        EXPECT_EQ(s.defaultSuffix, "kfw");
        EXPECT_EQ(s.folder, dir.path() / "Port Flow Files" / "FlowFiles (.KFW)");
        // Nothing in the test makes this folder, so preparing the dialog has to.
        EXPECT_TRUE(std::filesystem::is_directory(s.folder));
    }
    // Incomplete data: the fault's message, no dialog.
    CCylHeadFlow f = MakeFlow();
    f.Lift(FlowSide::Exhaust, 1).ClearValue();
    RecordingSink sink;
    FileDialogSettings s;
    // A marker that shows whether the refused call wrote to the settings.
    s.proposedName = "untouched";
    EXPECT_FALSE(PrepareAirflowSaveDialog(f, "", s));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "A valid set of Exhaust Valve Lift Data is Required");
    EXPECT_EQ(s.proposedName, "untouched");
}

TEST(AirflowFileDialogs, FiltersMatchExtensionsInAnyCase) {
    TempDir dir;
    UserDir user(dir.path());
    const FileDialogSettings open = AirflowOpenDialog();
    const FileDialogSettings bench = FlowBenchOpenDialog();
    EXPECT_EQ(bench.folder,
              dir.path() / "Port Flow Files" / "FlowFiles (Other)" / "FlowProFiles (.FP)");
    struct Case {
        // Refers into the settings above, which must outlive the table. The cases show that a bare
        // "kfw" is no extension and that .fpx does not pass as .fp.
        const FileDialogFilter& filter;
        const char* file;
        bool match;
    } cases[] = {
        {open.filters[0], "a.kfw", true},      {open.filters[0], "B.SFW", true},
        {open.filters[0], "c.Flw", true},      {open.filters[0], "d.fp", false},
        {open.filters[0], "kfw", false},       {open.filters[1], "x.sfw", false},
        {open.filters.back(), "x", true},      {bench.filters[0], "run1.FP", true},
        {bench.filters[0], "run1.fpx", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesFilter(c.filter, c.file), c.match) << c.file;
    EXPECT_EQ(open.filters.size(), 5u);
}

}  // namespace
}  // namespace kst
