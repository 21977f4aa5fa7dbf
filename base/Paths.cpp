/*
 * Works out the folder of the program's own data and the folder of the user's data. For both, a
 * path set by the program wins, and an empty path means that none is set. Otherwise the data root
 * is derived from where the executable lies and the user folder from the environment. Nothing is
 * cached, so a later call to a setter takes effect at the next query.
 */
#include "base/Paths.h"

#include <cstdlib>
#include <system_error>

namespace kst {
namespace fs = std::filesystem;
namespace {

fs::path g_dataRoot;
fs::path g_userDir;

// Linux keeps a link to the running executable at /proc/self/exe. If it can't be read, the result
// is an empty path, which DataRoot tests for.
fs::path ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

fs::path DataRoot() {
    if (!g_dataRoot.empty()) return g_dataRoot;
    std::error_code ec;
    const fs::path exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        // The executable is expected one level below the install prefix: /opt/k/bin/app leads to
        // /opt/k/share/kestrune. The folder is used only if it exists, so a program run from a
        // build tree falls through to the paths below.
        const fs::path installed = exeDir.parent_path() / "share" / "kestrune";
        if (fs::is_directory(installed, ec)) return installed;
    }
#ifdef KST_BUILD_DATA_DIR
    return fs::path(KST_BUILD_DATA_DIR);
#else
    // With an empty exeDir this becomes the relative path share/kestrune, which depends on the
    // current folder.
    return exeDir / "share" / "kestrune";
#endif
}

// An empty path removes the override and brings back the search from the executable.
void SetDataRoot(const fs::path& root) { g_dataRoot = root; }

fs::path UserDataDir() {
    // A folder set with SetUserDataDir is used exactly as given; the two subfolders are added just
    // to the bases taken from the environment or the temporary folder.
    fs::path dir = g_userDir;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A variable that is set but empty counts as unset; without the second test the result
        // would be a relative path.
        if (xdg && *xdg) {
            dir = fs::path(xdg);
        } else if (home && *home) {
            dir = fs::path(home) / ".local" / "share";
        } else {
            dir = fs::temp_directory_path();
        }
        dir = dir / "Bramwick" / "Kestrune";
    }
    std::error_code ec;
    // Creates the missing levels at each call and does nothing if they exist. A failure isn't
    // reported, so the returned folder may not exist and a caller learns of it when opening a file
    // there.
    fs::create_directories(dir, ec);
    return dir;
}

void SetUserDataDir(const fs::path& dir) { g_userDir = dir; }

}  // namespace kst
