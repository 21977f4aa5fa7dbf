#pragma once
// Where Kestrune finds its read-only data and writes its own output. Nothing
// is found through the current directory.

#include <filesystem>

namespace kst {

// The read-only data root ("Manuals & Videos/Maps", "Cam Files" … below it):
// share/kestrune beside the executable's prefix, else the build tree's copy.
// SetDataRoot overrides it (tests).
std::filesystem::path DataRoot();
void SetDataRoot(const std::filesystem::path& root);

// The per-user data folder for written output ($XDG_DATA_HOME/Bramwick/Kestrune,
// the folder Qt's AppDataLocation names). Created on demand; SetUserDataDir
// overrides it (tests, the Qt application).
std::filesystem::path UserDataDir();
void SetUserDataDir(const std::filesystem::path& dir);

}  // namespace kst
