/*
 * Builds the settings for saving, opening and importing airflow files, and tests file names
 * against a filter. Asking for any of the settings also tries to create the dialog's folder on
 * disk. Only the save path looks at the data: it validates them first and fills the settings after
 * that, so a refused save leaves the caller's settings as they were.
 */
#include "calc/AirflowFileDialogs.h"

#include <cctype>
#include <system_error>

#include "base/ErrCode.h"
#include "base/Paths.h"
#include "base/Util.h"
#include "calc/CylHeadFlow.h"

namespace kst {
namespace {

const FileDialogFilter kAllFiles = {"All Files (*.*)", {}};

std::filesystem::path MadeFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code overload reports a failure without throwing, and the path is returned either
    // way.
    std::filesystem::create_directories(folder, ec);  // the dialog shows what exists
    return folder;
}

std::string Lower(std::string s) {
    // The cast to unsigned char matters because tolower is undefined for negative values, which a
    // plain char can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::filesystem::path AirflowFilesFolder() {
    return MadeFolder(UserDataDir() / "Port Flow Files" / "FlowFiles (.KFW)");
}

std::filesystem::path FlowBenchFilesFolder() {
    return MadeFolder(UserDataDir() / "Port Flow Files" / "FlowFiles (Other)" /
                      "FlowProFiles (.FP)");
}

bool PrepareAirflowSaveDialog(const CCylHeadFlow& flow, const std::string& currentName,
                              FileDialogSettings& settings) {
    std::uint16_t nCode = 0;
    if (!flow.Validate(nCode)) {
        flow.ShowCheckMessage(nCode);
        return false;
    }
    settings = FileDialogSettings{};
    settings.bSave = true;
    settings.defaultSuffix = "kfw";
    settings.filters = {{"Airflow Files (*.kfw)", {"kfw"}}, kAllFiles};
    settings.folder = AirflowFilesFolder();
    settings.proposedName = currentName;
    if (settings.proposedName.empty()) {
        settings.proposedName = flow.Description();  // not empty: Validate checked it
        MakeValidFileName(settings.proposedName);
    }
    return true;
}

FileDialogSettings AirflowOpenDialog() {
    FileDialogSettings settings;
    settings.defaultSuffix = "kfw";
    settings.filters = {{"Airflow Files (*.kfw;*.sfw;*.flw)", {"kfw", "sfw", "flw"}},
                        {"Kestrune Airflow Files (*.kfw)", {"kfw"}},
                        {"Sport-Compact Vardel Files (*.sfw)", {"sfw"}},
                        {"Vardel Files (*.flw)", {"flw"}},
                        kAllFiles};
    settings.folder = AirflowFilesFolder();
    return settings;
}

FileDialogSettings FlowBenchOpenDialog() {
    FileDialogSettings settings;
    settings.defaultSuffix = "fp";
    settings.filters = {{"Flow Files (*.fp)", {"fp"}}, kAllFiles};
    settings.folder = FlowBenchFilesFolder();
    return settings;
}

bool MatchesFilter(const FileDialogFilter& filter, const std::filesystem::path& path) {
    if (filter.extensions.empty()) return true;
    std::string ext = path.extension().string();
    // A name without an extension matches only the all-files filter handled above, and substr(1)
    // would throw on an empty string. For "Head.KFW" the steps give ".KFW", "KFW" and "kfw".
    if (ext.empty()) return false;
    ext = Lower(ext.substr(1));
    for (const std::string& e : filter.extensions) {
        if (e == ext) return true;
    }
    return false;
}

}  // namespace kst
