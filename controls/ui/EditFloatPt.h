#pragma once
// The numeric edit box of the calculators, cam dialogs and engine dialogs.
//
// Typing: digits, one decimal point and a leading minus sign are taken; a
// comma is taken as the decimal point; anything else beeps and is dropped.
// Pasted and dropped text obeys the same rule. (A minus after the first
// character is refused: the number parse reads "5-3" as 5, a silent wrong
// value.)
//
// Bound to a specification record, the edit also: selects its text when it
// gets the focus and announces the record's range prompt (for the dialog's
// help line or the status bar); when it loses the focus inside its window,
// hands an edited, non-empty text to the record, shows the record's value
// again when the record takes it, and otherwise refuses it: the record's
// message (when one is given) through the current message sink, a beep, and
// the focus back on the edit with its text selected. The refusal runs once
// the focus move that found it is over, and focus moves made while it runs
// (a message box taking and giving back the focus, the refocus itself) commit
// nothing, so two refused edits cannot throw the focus back and forth.

#include <QLineEdit>
#include <QString>
#include <cstdint>

namespace kst {

class CSimSpec;

class CEditFloatPt : public QLineEdit {
    Q_OBJECT
public:
    explicit CEditFloatPt(QWidget* parent = nullptr);
    ~CEditFloatPt() override;

    // Binds the edit to a record (not owned: it must outlive the binding;
    // Bind(nullptr) unbinds). nRefusalMessage is the number of the error
    // message a refused text shows, or 0 to refuse with the beep alone.
    // The edit shows the record's value.
    void Bind(CSimSpec* pSpec, std::uint16_t nRefusalMessage = 0);
    CSimSpec* BoundSpec() const { return m_pSpec; }

    // Shows the record's value text (empty when it holds no valid value).
    void ShowSpecValue();
    // What leaving the edit does: an edited, non-empty text goes to the
    // record. True when the record took it or nothing was to be taken.
    bool CommitText();

    // The typing rule on a whole text (commas already read as points).
    static bool IsAcceptableText(const QString& text);
    // True while some edit's refusal is being shown.
    static bool IsRefusing();

signals:
    void PromptShown(const QString& prompt);  // focus in: the record's range prompt
    void PromptCleared();                     // focus out: back to the help line's own text
    void ValueCommitted();                    // the record took the text
    void ValueRefused();                      // the record refused it

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class CFloatPtValidator;
    class InputScope;
    void Refuse();
    void FinishRefusal();

    CSimSpec* m_pSpec = nullptr;          // not owned
    std::uint16_t m_nRefusalMessage = 0;  // error message number, 0 = none
    bool m_bInputRefused = false;         // the validator dropped input during a user action
};

}  // namespace kst
