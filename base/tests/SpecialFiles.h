#pragma once
// What can stand at a path a program writes to: the cases every writer must
// meet without losing a byte of what was there, and a full disk to make a
// write fail part-way.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kst::test {

// While it lives, a file grows to at most `bytes`: a write beyond fails as
// on a full disk (EFBIG instead of the signal that would end the process).
class CFullDisk {
public:
    explicit CFullDisk(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_oldHandler);
    }
    CFullDisk(const CFullDisk&) = delete;
    CFullDisk& operator=(const CFullDisk&) = delete;

private:
    rlimit m_old{};
    sighandler_t m_oldHandler;
};

enum class Standing { OldFile, ReadOnlyFile, EmptyFolder, Device, LinkToOldFile, NamedPipe };

struct StandingCase {
    Standing what;
    const char* name;
    bool bFullDisk;  // the write fails part-way (a writer that would write)
};

// The table: an old file that a failing write must not cost, and the things
// a writer must refuse before it writes.
inline const std::vector<StandingCase>& StandingCases() {
    static const std::vector<StandingCase> cases = {
        {Standing::OldFile, "old file, write fails", true},
        {Standing::ReadOnlyFile, "read-only file", false},
        {Standing::EmptyFolder, "empty folder", false},
        {Standing::Device, "device node", false},
        {Standing::LinkToOldFile, "link to an old file, write fails", true},
        {Standing::NamedPipe, "named pipe", false},
    };
    return cases;
}

inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts `what` at `path` (an old file holds `old`; a link points to
// `path` + ".target", which holds it). False when this system does not let
// the test make it (a device node without the right to make one).
inline bool MakeStanding(Standing what, const std::filesystem::path& path, const std::string& old) {
    namespace fs = std::filesystem;
    switch (what) {
        case Standing::OldFile:
        case Standing::ReadOnlyFile:
            std::ofstream(path, std::ios::binary) << old;
            if (what == Standing::ReadOnlyFile)
                fs::permissions(
                    path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            return true;
        case Standing::EmptyFolder: return fs::create_directory(path);
        case Standing::Device: return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        case Standing::LinkToOldFile: {
            fs::path target = path;
            target += ".target";
            std::ofstream(target, std::ios::binary) << old;
            fs::create_symlink(target.filename(), path);
            return true;
        }
        case Standing::NamedPipe: return ::mkfifo(path.c_str(), 0666) == 0;
    }
    return false;
}

// Whether `what` still stands at `path` as it was made, old bytes and all.
inline bool StillStanding(Standing what, const std::filesystem::path& path,
                          const std::string& old) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status s = fs::symlink_status(path, ec);
    switch (what) {
        case Standing::OldFile:
        case Standing::ReadOnlyFile: return fs::is_regular_file(s) && FileText(path) == old;
        case Standing::EmptyFolder: return fs::is_directory(s) && fs::is_empty(path, ec);
        case Standing::Device: return fs::is_character_file(s);
        case Standing::LinkToOldFile: {
            fs::path target = path;
            target += ".target";
            return fs::is_symlink(s) && FileText(target) == old;
        }
        case Standing::NamedPipe: return fs::is_fifo(s);
    }
    return false;
}

// The names in `dir` (to see that no temporary file was left behind).
inline std::vector<std::string> Entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace kst::test
