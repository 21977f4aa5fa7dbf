#pragma once
// Pieces the calculator dialogs share: tagged controls made in one call,
// the help line that follows the focused field, the commit of the focused
// field before OK or Apply acts, and the yellow result box.

#include <QLabel>
#include <QString>
#include <filesystem>
#include <optional>

#include "calc/AirflowFileDialogs.h"
#include "controls/ui/DialogControls.h"
#include "controls/ui/EditFloatPt.h"

class QAbstractButton;
class QDialog;
class QPushButton;

namespace kst {

class CSimSpec;

// A control tagged with its id.
template <class W>
W* Tagged(W* widget, int nId) {
    SetControlId(*widget, nId);
    widget->setObjectName(QStringLiteral("ctl%1").arg(nId));
    return widget;
}

// A numeric edit bound to a record, whose range prompt shows in the help
// line while it has the focus.
CEditFloatPt* MakeSpecEdit(QWidget* parent, int nId, CSimSpec* pSpec, QLabel* pHelp);

// Moves the focus to `button`, which commits the field that had it; false
// when that field refused its text (the refusal then takes the focus back).
bool CommitFocusedField(QAbstractButton& button);

// Runs the platform's file dialog on an airflow file dialog's settings; the
// chosen path, or nothing when the user cancelled.
std::optional<std::filesystem::path> RunAirflowFileDialog(QWidget* parent,
                                                          const FileDialogSettings& settings,
                                                          const QString& title);

// The yellow box a calculator shows its main result in.
class CResultBox : public QLabel {
public:
    CResultBox(int nId, QWidget* parent = nullptr);
};

// The folder of the calculators' pictures under the data root.
QString CalculatorPicturePath(const char* pszFileName);

}  // namespace kst
