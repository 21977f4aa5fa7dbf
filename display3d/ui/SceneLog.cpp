#include "display3d/ui/SceneLog.h"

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
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return;
    std::fputs(prefix, file);
    std::fputs(szLine, file);
    std::fputs(suffix, file);
    std::fclose(file);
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
