// Saving never costs the file that stood at the path: whatever stands there
// is either replaced whole or left as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "base/FileError.h"
#include "base/SafeFile.h"
#include "base/tests/SpecialFiles.h"
#include "base/tests/TempPath.h"

namespace kst {
namespace {

namespace fs = std::filesystem;

std::uint16_t SaveFailure(const fs::path& path, const std::string& bytes) {
    try {
        WriteFileAtomically(path, bytes);
        return 0;
    } catch (const CFileException& e) {
        return e.GetMessageNumber();
    }
}

TEST(SafeFile, WhatStandsAtThePathIsReplacedWholeOrLeftAsItWas) {
    const std::string old = "old\r\n";
    const std::string big(200000, 'n');  // past the full disk's room
    for (const test::StandingCase& c : test::StandingCases()) {
        SCOPED_TRACE(c.name);
        const fs::path dir = test::UniqueTempPath("kst_safefile");
        fs::create_directories(dir);
        const fs::path path = dir / "engine.kvr";
        if (!test::MakeStanding(c.what, path, old)) {
            fs::remove_all(dir);
            continue;  // a device node needs the right to make one
        }
        const auto before = test::Entries(dir);
        std::uint16_t nFailure = 0;
        {
            // A named pipe must be refused at once, not waited on.
            std::optional<test::CFullDisk> full;
            if (c.bFullDisk) full.emplace(64);
            nFailure = SaveFailure(path, big);
        }
        EXPECT_EQ(nFailure, c.bFullDisk ? FileError::Write : FileError::Open);
        EXPECT_TRUE(test::StillStanding(c.what, path, old));
        EXPECT_EQ(test::Entries(dir), before) << "a temporary file was left behind";
        fs::permissions(dir, fs::perms::owner_all);
        if (c.what == test::Standing::ReadOnlyFile) fs::permissions(path, fs::perms::owner_all);
        fs::remove_all(dir);
    }
}

TEST(SafeFile, ASavedFileKeepsItsOwnerAndModeAndANewOneFollowsTheUmask) {
    const fs::path dir = test::UniqueTempPath("kst_safefile_owner");
    fs::create_directories(dir);
    const fs::path fresh = dir / "fresh.kvr";
    WriteFileAtomically(fresh, "1\r\n");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);

    // Another user's file, group-writable: the superuser's save leaves it
    // that user's, with its mode; anyone else's save keeps at least the mode.
    const fs::path theirs = dir / "theirs.kvr";
    WriteFileAtomically(theirs, "old\r\n");
    ASSERT_EQ(::chmod(theirs.c_str(), 0664), 0);
    const bool bRoot = ::geteuid() == 0;
    if (bRoot) {
        ASSERT_EQ(::chown(theirs.c_str(), 4321, 4322), 0);
    }
    WriteFileAtomically(theirs, "new\r\n");
    ASSERT_EQ(::stat(theirs.c_str(), &st), 0);
    EXPECT_EQ(test::FileText(theirs), "new\r\n");
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    if (bRoot) {
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
    }
    fs::remove_all(dir);
}

TEST(SafeFile, AStreamedWriteThatIsNotCommittedLeavesNothing) {
    const fs::path dir = test::UniqueTempPath("kst_safefile_stream");
    fs::create_directories(dir);
    const fs::path path = dir / "report.html";
    std::ofstream(path) << "old";
    {
        CSafeFileWriter file(path);
        file.Stream() << "half a report";
        // No Commit: the writer gave up.
    }
    EXPECT_EQ(test::FileText(path), "old");
    EXPECT_EQ(test::Entries(dir), std::vector<std::string>{"report.html"});
    {
        CSafeFileWriter file(path);
        file.Stream() << "whole";
        file.Commit();
        EXPECT_THROW(file.Commit(), CFileException);  // once only
    }
    EXPECT_EQ(test::FileText(path), "whole");
    EXPECT_EQ(test::Entries(dir), std::vector<std::string>{"report.html"});
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kst
