#include "cam/ui/CamCommands.h"

#include <QApplication>
#include <filesystem>
#include <string>

#include "app/KestDoc.h"
#include "app/KestDocCams.h"
#include "base/ErrCode.h"
#include "base/Paths.h"
#include "cam/ui/CamDlg.h"
#include "cam/ui/CamMathDlg.h"
#include "cam/ui/CamSettings.h"
#include "cam/ui/CamTypeDlg.h"
#include "platform/FileDialogs.h"

namespace kst {

std::optional<QString> PromptForeignCamFile(QWidget* parent) {
    FileDialogRequest request;
    request.bOpen = true;
    request.title = "Import Cam Data";
    request.directory = QString::fromStdString(ForeignCamFolder().string());
    request.filters = {
        {"All Cam Files (*.c*;*.cpp;*.p*;*.s96)", {"*.c*", "*.cpp", "*.p*", "*.s96"}},
        {"Cam Doctor Files (*.c*)", {"*.c*"}},
        {"Cam Pro Plus Files (*.cpp)", {"*.cpp"}},
        {"Cam Pro Files (*.p*)", {"*.p*"}},
        {"S96 Files (*.s96)", {"*.s96"}},
        {"All Files (*.*)", {"*"}},
    };
    request.defaultExtension = ".cpp";
    return PromptFileName(parent, request);
}

namespace {

// The folder the single-cam file dialogs start in, "Cam Files/CamFiles
// (.KCM)" in the user's data (created when missing); the shipped cam files
// are offered beside it.
FileDialogRequest CamFileRequest(bool bOpen) {
    const std::filesystem::path folder = UserDataDir() / "Cam Files" / "CamFiles (.KCM)";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    FileDialogRequest request;
    request.bOpen = bOpen;
    request.title = bOpen ? "Open Cam File" : "Save Cam File";
    request.directory = QString::fromStdString(folder.string());
    request.places = {
        {request.directory, "My Cam Files"},
        {QString::fromStdString((DataRoot() / "Cam Files").string()), "Built-in Cam Files"}};
    request.filters = {{"Cam Data Files (*.cam)", {"*.cam"}}, {"All Files (*.*)", {"*"}}};
    request.defaultExtension = ".cam";
    return request;
}

// "Open...": a .cam file into the low-speed cam. The document reads into a
// scratch cam, shows a refusal itself and updates its views.
bool OpenCamFileCommand(CKestDoc& doc) {
    if (!doc.ConfirmSpecChange(doc.camshaft.lowSpeedCam.camshaftType)) return false;
    const std::optional<QString> chosen =
        PromptFileName(QApplication::activeWindow(), CamFileRequest(true));
    if (!chosen || chosen->isEmpty()) return false;
    doc.OpenCamFile(std::filesystem::path(chosen->toStdString()));
    return false;  // the document has marked and recalculated itself
}

// "Save...": the low-speed cam as a .cam file; an incomplete cam is not
// offered for saving. The engine keeps the file's name.
bool SaveCamFileCommand(CKestDoc& doc) {
    const CCam& cam = doc.camshaft.lowSpeedCam;
    std::uint16_t nCode = 0;
    if (!cam.Validate(nCode)) {
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        return false;
    }
    FileDialogRequest request = CamFileRequest(false);
    std::string current;
    if (doc.camFile.IsValid()) doc.camFile.GetString(current);
    if (!current.empty()) {
        const std::filesystem::path name =
            std::filesystem::path(current).filename().replace_extension(".cam");
        request.fileName = request.directory + "/" + QString::fromStdString(name.string());
    }
    const std::optional<QString> chosen = PromptFileName(QApplication::activeWindow(), request);
    if (!chosen || chosen->isEmpty()) return false;
    if (!doc.SaveCamFile(std::filesystem::path(chosen->toStdString()))) return false;
    // The engine file keeps the cam file's name: a new name is a change.
    if (chosen->toStdString() != current) {
        doc.SetModifiedFlag();
        doc.UpdateAllViews(DocHint::kRecords);
    }
    return false;  // the engine's values are unchanged
}

}  // namespace

int RunCamImport(CKestDoc& doc, QWidget* parent) {
    const std::optional<QString> chosen = PromptForeignCamFile(parent);
    if (!chosen || chosen->isEmpty()) return cam_import_result::kCancelled;
    return ImportCamData(doc, std::filesystem::path(chosen->toStdString()));
}

void InstallCamCommands() {
    SetCamLobeChooser(&CCamSettings::Choose);
    CKestDoc::SetToolHook(DocCommand::kCamManager, [](CKestDoc& doc, unsigned) {
        CCamDlg dialog(doc, QApplication::activeWindow());
        const bool bOk = dialog.exec() == QDialog::Accepted;
        if (bOk && !dialog.ChangedDocument()) {
            // Nothing to mark modified, but the views show the cam again.
            doc.RecalculateEngine();
            doc.UpdateAllViews();
        }
        return bOk && dialog.ChangedDocument();
    });
    CKestDoc::SetToolHook(DocCommand::kCamMath, [](CKestDoc& doc, unsigned) {
        CCamMathDlg dialog(doc, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    });
    CKestDoc::SetToolHook(DocCommand::kCustomCamType, [](CKestDoc& doc, unsigned) {
        if (!doc.ConfirmSpecChange(doc.camshaft.lowSpeedCam.camshaftType)) return false;
        int nKeep = 1;
        const CPartTypeSpec& type = doc.camshaft.lowSpeedCam.camshaftType;
        CCamTypeDlg dialog(type.IsValid() ? QString::fromStdString(type.GetText()) : QString(),
                           nKeep, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted) return false;
        ApplyCustomCamType(doc, dialog.Description().toStdString(), nKeep != 0);
        return true;
    });
    CKestDoc::SetToolHook(DocCommand::kCamFileOpen,
                          [](CKestDoc& doc, unsigned) { return OpenCamFileCommand(doc); });
    CKestDoc::SetToolHook(DocCommand::kCamFileSave,
                          [](CKestDoc& doc, unsigned) { return SaveCamFileCommand(doc); });
    CKestDoc::SetToolHook(DocCommand::kImportCam, [](CKestDoc& doc, unsigned) {
        // The import changes the engine: the baseline question first, as
        // every change of a cam asks it.
        if (!doc.ConfirmSpecChange(doc.camshaft.lowSpeedCam.camshaftType)) return false;
        return RunCamImport(doc, QApplication::activeWindow()) == cam_import_result::kImported;
    });
}

}  // namespace kst
