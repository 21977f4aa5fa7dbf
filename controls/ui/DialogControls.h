#pragma once
// Moving text between dialog controls and specification records. Dialogs
// address their controls by the numeric ids the engine files, help texts and
// messages have always used: SetControlId tags a widget, and the functions
// below find it among the dialog's children. A missing dialog or control is a
// programming error (assertion failure); so is a widget kind without text.
//
// The text of a control is: a line edit's text, a text or plain-text edit's
// text, a label's or button's text, a group box's title, or a combo box's
// current text (editable: the edit's text).

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace kst {

class CSimSpec;
class CFloatPtSpec;

// Control ids.
void SetControlId(QWidget& control, int nId);
int GetControlId(const QWidget& control);               // 0 when untagged
QWidget* FindControl(const QWidget* pDialog, int nId);  // null when missing
QWidget& GetControl(const QWidget* pDialog, int nId);   // asserts when missing

// The text of a control, as described above.
QString GetWidgetText(const QWidget& control);
void SetWidgetText(QWidget& control, const QString& text);

// The default beep. Tests replace the handler to count beeps; SetBeepHandler
// returns the one installed before (an empty handler restores the system beep).
using BeepHandler = std::function<void()>;
void Beep();
BeepHandler SetBeepHandler(BeepHandler handler);

// Selects the whole text of an edit control and shows the caret.
void SelectControlText(QWidget& control);
void SelectControlText(const QWidget* pDialog, int nId);
// Beeps and gives the control the focus (after a refused entry).
void BeepAndFocusControl(QWidget& control);
void BeepAndFocusControl(const QWidget* pDialog, int nId);
// The same, once the events now waiting are handled: a refusal found while
// the focus is moving must not fight that move.
void PostBeepAndFocusControl(QWidget& control);

// The control's text trimmed on both ends into str; true when not empty.
bool GetControlText(QWidget& control, std::string& str);
bool GetControlText(const QWidget* pDialog, int nId, std::string& str);

// The record's value text, or empty text when it holds no valid value.
void SetControlTextFromSpec(QWidget& control, const CSimSpec& spec);
void SetControlTextFromSpec(const QWidget* pDialog, int nId, const CSimSpec& spec);
// The value text with its unit name, or empty text.
void SetControlTextWithUnitsFromSpec(QWidget& control, const CSimSpec& spec);
void SetControlTextWithUnitsFromSpec(const QWidget* pDialog, int nId, const CSimSpec& spec);
// The record's range prompt.
void SetControlPromptFromSpec(QWidget& control, const CSimSpec& spec);
void SetControlPromptFromSpec(const QWidget* pDialog, int nId, const CSimSpec& spec);
// The unit name of the record's current unit.
void SetControlUnitsFromSpec(const QWidget* pDialog, int nId, const CFloatPtSpec& spec);
// The record's current text unchanged ("***" without a value).
void SetControlTextFromFloatSpec(const QWidget* pDialog, int nId, const CFloatPtSpec& spec);
// A given text (null is a programming error).
void SetControlString(const QWidget* pDialog, int nId, const char* pszText);
void SetControlString(const QWidget* pDialog, int nId, const std::string& text);

// The names the dialogs of the calculators, cams and iterators use.
inline void SelectDlgItemText(const QWidget* d, int id) { SelectControlText(d, id); }
inline bool GetDlgItemString(const QWidget* d, int id, std::string& s) {
    return GetControlText(d, id, s);
}
inline void ShowSpecValue(const QWidget* d, int id, const CSimSpec& s) {
    SetControlTextFromSpec(d, id, s);
}
inline void ShowSpecValueText(const QWidget* d, int id, const CSimSpec& s) {
    SetControlTextWithUnitsFromSpec(d, id, s);
}
inline void ShowSpecUnit(const QWidget* d, int id, const CFloatPtSpec& s) {
    SetControlUnitsFromSpec(d, id, s);
}
inline void ShowSpecPrompt(const QWidget* d, int id, const CSimSpec& s) {
    SetControlPromptFromSpec(d, id, s);
}
inline void SetDlgItemString(const QWidget* d, int id, const std::string& t) {
    SetControlString(d, id, t);
}
inline void RefocusDlgItem(const QWidget* d, int id) { BeepAndFocusControl(d, id); }

}  // namespace kst
