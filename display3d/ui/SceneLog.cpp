#include "display3d/ui/SceneLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "base/Paths.h"

namespace kst::display3d {

namespace {

bool g_bLogOn = false;

void Append(const char* prefix, const char* suffix, const char* format, va_list args) {
    if (!g_bLogOn) return;
    char szLine[1024];
    std::vsnprintf(szLine, sizeof szLine, format, args);
    const std::string path = (UserDataDir() / "Log.htm").string();
    // The log only grows, so nothing in it can be lost; still only a regular
    // file is written: a named pipe would hold the display until read.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const std::string text = std::string(prefix) + szLine + suffix;
        if (::write(fd, text.data(), text.size()) < 0) {
            // A log line that cannot be written is dropped.
        }
    }
    ::close(fd);
}

}  // namespace

void SetSceneLogEnabled(bool bOn) { g_bLogOn = bOn; }
bool IsSceneLogEnabled() { return g_bLogOn; }

void LogError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Append("<font face=\"Arial\" size=\"2\" color=\"#FF0000\"><b>", "</b></font><br>\n", format,
           args);
    va_end(args);
}

void LogInfo(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Append("<font face=\"Arial\" size=\"2\" color=\"#000000\">", "</font><br>\n", format, args);
    va_end(args);
}

}  // namespace kst::display3d
