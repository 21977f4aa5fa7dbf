/*
 * Finds the reason for a failed open by asking the file system about the path again, after the
 * event. A path that can't be reached is explained from the error number of stat, one that is
 * reached but isn't a regular file from its type, and a regular file from its permissions. The
 * checks run from the outermost cause inwards and the first that fits gives the sentence. The
 * answer describes the path at the time of this call, which may differ from what the failed open
 * met.
 */
#include "base/FileProblem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace kst {

namespace {

// The last text is also a marker: DescribeFileProblem compares against it to choose its wording,
// so the two strings must be changed together.
std::string KindOfNonFile(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a named pipe";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    return "not a regular file";
}

}  // namespace

std::string DescribeFileProblem(const std::filesystem::path& path, bool bWriting) {
    namespace fs = std::filesystem;
    const std::string name = path.string();
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file is judged by its target, and a link
    // whose target is missing fails here with ENOENT.
    if (::stat(path.c_str(), &st) != 0) {
        // Kept at once, because the library calls that follow may overwrite errno.
        const int err = errno;
        if (err == ELOOP) return name + " is a loop of symbolic links.";
        if (err == ENOENT) {
            // lstat looks at the link itself. If it succeeds where stat found nothing, the name
            // exists and it is the link's target that is missing.
            struct stat link {};
            if (::lstat(path.c_str(), &link) == 0)
                return "The symbolic link " + name + " points to a file that does not exist.";
            // A bare name such as a.kvr has no parent path, so the current folder stands in;
            // otherwise the check would test an empty path and report a folder without a name.
            const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
            std::error_code ec;
            if (!fs::is_directory(folder, ec))
                return "The folder " + folder.string() + " does not exist.";
            // When writing, a missing file in an existing folder is no problem, since saving would
            // create it, so the result is empty; when reading, it is the cause.
            return bWriting ? std::string() : "The file " + name + " does not exist.";
        }
        // Happens when a file stands where a folder is needed, as in /x/a.kvr/b with a.kvr a
        // regular file.
        if (err == ENOTDIR) return "A part of the path " + name + " is not a folder.";
        if (err == EACCES) return "You have no permission to reach " + name + ".";
        return std::generic_category().message(err) + ": " + name;
    }
    if (!S_ISREG(st.st_mode)) {
        // Gives "/x is a folder, not a file." for a known kind, but "/x is not a regular file."
        // for the fallback, which would otherwise say the same thing twice.
        const std::string kind = KindOfNonFile(st);
        return name +
               (kind == "not a regular file" ? " is " + kind : " is " + kind + ", not a file") +
               ".";
    }
    // Both tests are needed. Mode 0444 has no write bit, yet access can still grant writing to
    // root; mode 0644 has one, yet access refuses a user who isn't the owner.
    if (bWriting) {
        // As saving refuses it: no write bit for anyone, whoever is saving.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
            return "The file " + name + " is read-only.";
    } else if (::access(path.c_str(), R_OK) != 0) {
        return "You have no permission to read " + name + ".";
    }
    return {};
}

}  // namespace kst
