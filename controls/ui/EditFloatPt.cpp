#include "controls/ui/EditFloatPt.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QValidator>
#include <memory>

#include "base/ErrCode.h"
#include "controls/ui/DialogControls.h"
#include "sim/SimSpec.h"

namespace kst {

namespace {

// The edit whose refusal is being shown (cleared when it is deleted).
QPointer<CEditFloatPt>& RefusingEdit() {
    static QPointer<CEditFloatPt> edit;
    return edit;
}

}  // namespace

// Keeps every change of the text to the typing rule, whatever its route
// (keys, paste, drop, input method), and reads commas as decimal points.
class CFloatPtValidator : public QValidator {
public:
    explicit CFloatPtValidator(CEditFloatPt& edit) : QValidator(&edit), m_edit(edit) {}

    State validate(QString& input, int& /*pos*/) const override {
        input.replace(u',', u'.');
        if (CEditFloatPt::IsAcceptableText(input)) return Acceptable;
        m_edit.m_bInputRefused = true;
        return Invalid;
    }

private:
    CEditFloatPt& m_edit;
};

// One user action on the text: a refusal inside it beeps once.
class CEditFloatPt::InputScope {
public:
    explicit InputScope(CEditFloatPt& edit) : m_edit(&edit) { edit.m_bInputRefused = false; }
    ~InputScope() {
        if (m_edit && m_edit->m_bInputRefused) {
            m_edit->m_bInputRefused = false;
            Beep();
        }
    }
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

private:
    QPointer<CEditFloatPt> m_edit;
};

CEditFloatPt::CEditFloatPt(QWidget* parent) : QLineEdit(parent) {
    setValidator(new CFloatPtValidator(*this));
}

CEditFloatPt::~CEditFloatPt() = default;

bool CEditFloatPt::IsAcceptableText(const QString& text) {
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'-') ++i;
    bool bPoint = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            if (bPoint) return false;
            bPoint = true;
        } else if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

bool CEditFloatPt::IsRefusing() { return !RefusingEdit().isNull(); }

void CEditFloatPt::Bind(CSimSpec* pSpec, std::uint16_t nRefusalMessage) {
    if (nRefusalMessage != 0) (void)ErrorMsg::FromNumber(nRefusalMessage);  // a message must exist
    m_pSpec = pSpec;
    m_nRefusalMessage = nRefusalMessage;
    ShowSpecValue();
}

void CEditFloatPt::ShowSpecValue() {
    if (m_pSpec) {
        SetControlTextFromSpec(*this, *m_pSpec);
    } else {
        clear();
    }
}

bool CEditFloatPt::CommitText() {
    if (!m_pSpec || !isModified()) return true;
    std::string text;
    if (!GetControlText(*this, text)) return true;
    if (!m_pSpec->SetFromString(text.c_str(), false)) return false;
    ShowSpecValue();
    emit ValueCommitted();
    return true;
}

void CEditFloatPt::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!m_pSpec || event->reason() == Qt::PopupFocusReason) return;
    if (event->reason() == Qt::MouseFocusReason) {
        // The press that gave the focus would place the caret over a
        // selection made now; select once it is handled.
        QPointer<CEditFloatPt> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->hasFocus()) SelectControlText(*self);
        });
    } else {
        SelectControlText(*this);
    }
    std::string prompt;
    m_pSpec->GetPrompt(prompt);
    emit PromptShown(QString::fromStdString(prompt));
}

void CEditFloatPt::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!m_pSpec) return;
    const Qt::FocusReason reason = event->reason();
    // A pop-up (context menu, combo list) leaves the edit in use.
    if (reason == Qt::PopupFocusReason) return;
    emit PromptCleared();
    // Focus moves caused by a refusal being shown commit nothing.
    if (IsRefusing()) return;
    if (CommitText()) return;
    // Another window took the activation (a message box among them): the
    // refused text waits for the next move inside this window.
    if (reason == Qt::ActiveWindowFocusReason) return;
    Refuse();
}

void CEditFloatPt::Refuse() {
    RefusingEdit() = this;
    emit ValueRefused();
    QPointer<CEditFloatPt> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->FinishRefusal();
    });
}

void CEditFloatPt::FinishRefusal() {
    QPointer<CEditFloatPt> self(this);
    if (m_nRefusalMessage != 0) {
        // The value's own message, then its limits (the status bar's prompt),
        // so the box says what would be taken.
        MessageBoxRequest box = BuildErrorMessage(ErrorMsg::FromNumber(m_nRefusalMessage));
        if (m_pSpec) {
            std::string prompt;
            m_pSpec->GetPrompt(prompt);
            if (!prompt.empty()) box.text += "\n\n" + prompt;
        }
        CurrentMessageSink().Show(box);
    }
    if (!self) return;  // the dialog went away while the message was up
    if (isVisible() && isEnabled()) {
        BeepAndFocusControl(*this);
        SelectControlText(*this);
    }
    RefusingEdit() = nullptr;
}

void CEditFloatPt::keyPressEvent(QKeyEvent* event) {
    InputScope scope(*this);
    QLineEdit::keyPressEvent(event);
}

void CEditFloatPt::inputMethodEvent(QInputMethodEvent* event) {
    InputScope scope(*this);
    QLineEdit::inputMethodEvent(event);
}

void CEditFloatPt::dropEvent(QDropEvent* event) {
    InputScope scope(*this);
    QLineEdit::dropEvent(event);
}

void CEditFloatPt::contextMenuEvent(QContextMenuEvent* event) {
    // Run the standard menu here, so that its Paste is one user action.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (!menu) return;
    InputScope scope(*this);
    menu->exec(event->globalPos());
}

}  // namespace kst
