#include "calc/ui/CalcDialogSupport.h"

#include <QAbstractButton>

#include "base/Paths.h"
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

}  // namespace kst
