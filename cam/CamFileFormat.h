#pragma once
// Headers, extensions and folders of the cam files.
//
// ".cam" holds one cam, ".kcm" a camshaft (both cams and the variable valve
// timing settings); older versions wrote ".vcm" camshafts and ".cam" files in
// a legacy record. The current and the legacy ".cam" share the extension and
// are told apart by their first line.

#include <filesystem>
#include <string>
#include <string_view>

namespace kst {

class CTextReader;

namespace cam_file {

// Header of the current cam and camshaft records.
inline constexpr std::string_view kCurrentVersion = "3.0";

// The next line with white space trimmed on both sides (CFileException 45 at
// the end of the text).
std::string ReadVersionLine(CTextReader& file);

// Headers a legacy cam record may carry; the ones from "4.05" on also hold
// the second timing set, the ramp rate and the descriptions.
bool IsLegacyCamVersion(std::string_view version);
bool LegacyCamHasSetB(std::string_view version);
// Headers of a current camshaft record ("3.0", and "4.11", "4.10" as some
// versions wrote) and of a legacy one ("4.2", "4.11", "4.10").
bool IsCamshaftVersion(std::string_view version);
bool IsLegacyCamshaftVersion(std::string_view version);

enum class Kind { None, Cam, Camshaft, LegacyCamshaft };
// By extension, case-insensitive: ".cam", ".kcm", ".vcm"; None otherwise.
Kind KindOfPath(const std::filesystem::path& path);

// Folders below the data root where the built-in cam files live.
std::filesystem::path CamFilesFolder();       // "Cam Files"
std::filesystem::path CamshaftFilesFolder();  // "Cam Files/CamFiles (.KCM)"

// The file dialogs' filters in Qt's notation (lower- and upper-case patterns).
inline constexpr const char* kCamFileFilter = "Cam Data Files (*.cam *.CAM);;All Files (*)";
inline constexpr const char* kCamshaftFileFilter =
    "Cam Data Files (*.kcm *.vcm *.cam *.KCM *.VCM *.CAM);;All Files (*)";

}  // namespace cam_file
}  // namespace kst
