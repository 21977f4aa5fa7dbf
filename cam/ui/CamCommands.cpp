#include "cam/ui/CamCommands.h"

#include <QApplication>

#include "app/KestDoc.h"
#include "app/KestDocCams.h"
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
    CKestDoc::SetToolHook(DocCommand::kImportCam, [](CKestDoc& doc, unsigned) {
        // The import changes the engine: the baseline question first, as
        // every change of a cam asks it.
        if (!doc.ConfirmSpecChange(doc.camshaft.lowSpeedCam.camshaftType)) return false;
        return RunCamImport(doc, QApplication::activeWindow()) == cam_import_result::kImported;
    });
}

}  // namespace kst
