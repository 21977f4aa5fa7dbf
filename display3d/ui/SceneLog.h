#pragma once
// The display's diagnostic log: HTML lines appended to "Log.htm" in the
// per-user data folder while the switch is on. Off unless a developer turns
// it on (the "Display3D/DiagnosticLog" setting, read when the window opens).

namespace kst::display3d {

void SetSceneLogEnabled(bool bOn);
bool IsSceneLogEnabled();
// printf-style; nothing is written while the switch is off or when the file
// cannot be opened.
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kst::display3d
