#pragma once
// The cam tools the engine document's commands open: the cam manager
// (Tools "Dravick™..." and the form's "Cam Manager..." button), cam math
// (Tools "Cam Math..."), the custom cam description (the camshaft menu's
// "Custom Cam Type...") and the
// foreign cam import ("Import Cam Data..." of the camshaft menu) with its
// lobe-data dialog. The application installs them once at start-up.

#include <QString>
#include <optional>

class QWidget;

namespace kst {

class CKestDoc;

void InstallCamCommands();

// The foreign cam file dialog (existing files only), starting in the
// per-user "Cam Files/CamFiles (Other)"; its filters match any case.
std::optional<QString> PromptForeignCamFile(QWidget* parent);

// The document's cam import as the commands run it: the file dialog, then
// the import. 0 imported, 1 cancelled, else as ImportCamData.
int RunCamImport(CKestDoc& doc, QWidget* parent);

}  // namespace kst
