#pragma once
// What the airflow file dialogs show: folders, filters, default extension
// and the proposed name. The Qt layer runs the dialogs from these settings,
// so the choices stay testable without a window.
//
// Airflow files are the user's own: their folder lies under the per-user
// data folder, keeping the program's folder names ("Port Flow Files" ...).

#include <filesystem>
#include <string>
#include <vector>

namespace kst {

class CCylHeadFlow;

struct FileDialogFilter {
    std::string label;                    // "Airflow Files (*.kfw)"
    std::vector<std::string> extensions;  // lower case without the dot; empty = all files
};

struct FileDialogSettings {
    std::string defaultSuffix;  // added to a typed name without extension
    std::vector<FileDialogFilter> filters;
    std::filesystem::path folder;  // the folder the dialog opens in
    std::string proposedName;      // save dialogs: the name filled in
    bool bSave = false;            // a save dialog: asks before replacing a file
};

// ".../Port Flow Files/FlowFiles (.KFW)" and
// ".../Port Flow Files/FlowFiles (Other)/FlowProFiles (.FP)" under the user
// data folder, created when missing.
std::filesystem::path AirflowFilesFolder();
std::filesystem::path FlowBenchFilesFolder();

// The save dialog for `flow`: validates the data first and, when they are
// incomplete, shows the first fault's message and returns false. The name
// proposed is `currentName` when it is not empty, else the description with
// the characters file names cannot hold replaced by '_'.
bool PrepareAirflowSaveDialog(const CCylHeadFlow& flow, const std::string& currentName,
                              FileDialogSettings& settings);
// The open dialog of airflow files (".kfw", ".sfw", ".flw") and the import
// dialog of flow-bench files (".fp").
FileDialogSettings AirflowOpenDialog();
FileDialogSettings FlowBenchOpenDialog();

// True when the file's extension is one of the filter's, in any case.
bool MatchesFilter(const FileDialogFilter& filter, const std::filesystem::path& path);

}  // namespace kst
