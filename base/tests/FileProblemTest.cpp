#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/ErrCode.h"
#include "base/FileProblem.h"
#include "base/tests/TempPath.h"

namespace kst {
namespace {

namespace fs = std::filesystem;

// "Unable to Open the Selected File" used to read the same whatever stood at
// the path; its further line now names the cause.
TEST(FileProblem, TheCauseOfAFailedOpenIsNamed) {
    const fs::path dir = test::UniqueTempPath("kst-file-problem");
    fs::create_directories(dir);
    std::ofstream(dir / "engine.kvr") << "x";
    std::ofstream(dir / "locked.kvr") << "x";
    fs::permissions(dir / "locked.kvr", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(dir / "folder.kvr");
    ASSERT_EQ(::mkfifo((dir / "pipe.kvr").c_str(), 0600), 0);
    fs::create_symlink("loop-b.kvr", dir / "loop-a.kvr");
    fs::create_symlink("loop-a.kvr", dir / "loop-b.kvr");
    fs::create_symlink("gone.kvr", dir / "dangling.kvr");
    struct Case {
        const char* name;
        bool bWriting;
        std::string cause;  // empty: nothing to add
    } cases[] = {
        {"missing.kvr", false, "The file " + (dir / "missing.kvr").string() + " does not exist."},
        {"missing.kvr", true, ""},  // a new file: nothing stands in the way
        {"no folder/engine.kvr", true,
         "The folder " + (dir / "no folder").string() + " does not exist."},
        {"folder.kvr", false, (dir / "folder.kvr").string() + " is a folder, not a file."},
        {"pipe.kvr", false, (dir / "pipe.kvr").string() + " is a named pipe, not a file."},
        {"locked.kvr", true, "The file " + (dir / "locked.kvr").string() + " is read-only."},
        {"locked.kvr", false, ""},
        {"loop-a.kvr", false, (dir / "loop-a.kvr").string() + " is a loop of symbolic links."},
        {"dangling.kvr", false,
         "The symbolic link " + (dir / "dangling.kvr").string() +
             " points to a file that does not exist."},
        {"engine.kvr", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DescribeFileProblem(dir / c.name, c.bWriting), c.cause);
        const MessageBoxRequest box =
            BuildFileErrorMessage(CFileException(FileError::Open), dir / c.name, c.bWriting);
        EXPECT_EQ(box.number, 43);
        EXPECT_EQ(box.text, c.cause.empty() ? std::string("Unable to Open the Selected File")
                                            : "Unable to Open the Selected File.\n" + c.cause);
    }
    // A message that is not about opening or writing gets no cause.
    EXPECT_EQ(
        BuildFileErrorMessage(CFileException(FileError::Read), dir / "missing.kvr", false).text,
        BuildErrorMessage(45).text);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kst
