/*
 * Creates calculator controls and carries their texts and file choices between Qt and the
 * calculators' own types. A button handler calls CommitFocusedField before it reads a bound record
 * and stops on false, because the record then lacks the typed text. RunAirflowFileDialog turns the
 * plain settings into a platform request and the answer back into a path.
 */
#include "calc/ui/CalcDialogSupport.h"

#include <QAbstractButton>

#include "base/Paths.h"
#include "platform/FileDialogs.h"
#include "sim/SimSpec.h"

namespace kst {

CEditFloatPt* MakeSpecEdit(QWidget* parent, int nId, CSimSpec* pSpec, QLabel* pHelp) {
    auto* edit = Tagged(new CEditFloatPt(parent), nId);
    edit->Bind(pSpec);
    edit->setMaximumWidth(90);
    if (pHelp) {
        QObject::connect(edit, &CEditFloatPt::PromptShown, pHelp, &QLabel::setText);
        QObject::connect(edit, &CEditFloatPt::PromptCleared, pHelp, &QLabel::clear);
    }
    return edit;
}

bool CommitFocusedField(QAbstractButton& button) {
    // A refusal still in progress ends the call here, before the focus is moved again.
    if (CEditFloatPt::IsRefusing()) return false;
    if (auto* edit = qobject_cast<CEditFloatPt*>(button.window()->focusWidget())) {
        // Enter in a field presses the default button without a focus
        // move: the field is committed here, and a refused text is refused
        // once, by the focus move below.
        if (!edit->CommitText()) {
            button.setFocus(Qt::TabFocusReason);
            return false;
        }
    }
    // This move also serves when something other than a numeric edit had the focus. The check
    // after it catches a refusal raised by the move itself.
    button.setFocus(Qt::TabFocusReason);
    return !CEditFloatPt::IsRefusing();
}

CResultBox::CResultBox(int nId, QWidget* parent) : QLabel(parent) {
    Tagged(this, nId);
    setAutoFillBackground(true);
    setStyleSheet(
        QStringLiteral("QLabel { background: rgb(255,255,0); color: black; border: 1px solid "
                       "black; padding: 6px; }"));
    setMinimumHeight(30);
}

QString CalculatorPicturePath(const char* pszFileName) {
    const std::filesystem::path path = DataRoot() / "Calculators" / pszFileName;
    return QString::fromStdString(path.string());
}

std::optional<std::filesystem::path> RunAirflowFileDialog(QWidget* parent,
                                                          const FileDialogSettings& s,
                                                          const QString& title) {
    FileDialogRequest request;
    request.bOpen = !s.bSave;
    request.title = title;
    request.directory = QString::fromStdString(s.folder.string());
    request.fileName = QString::fromStdString(s.proposedName);
    // The suffix is stored without its dot: "txt" becomes ".txt".
    if (!s.defaultSuffix.empty())
        request.defaultExtension = QStringLiteral(".") + QString::fromStdString(s.defaultSuffix);
    for (const FileDialogFilter& f : s.filters) {
        FileFilter filter;
        filter.name = QString::fromStdString(f.label);
        for (const std::string& ext : f.extensions)
            filter.patterns << QStringLiteral("*.") + QString::fromStdString(ext);
        // A filter without extensions matches all files, as its pattern list would otherwise be
        // empty.
        if (f.extensions.empty()) filter.patterns << QStringLiteral("*");
        request.filters.push_back(filter);
    }
    const std::optional<QString> chosen = PromptFileName(parent, request);
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    QString path = *chosen;
    // Only a name to save under is normalized; a file picked for opening keeps its path exactly as
    // chosen.
    if (s.bSave) path = NormalizeSaveName(path, request);
    return std::filesystem::path(path.toStdString());
}

}  // namespace kst
