/*
 * Lets dialog code address controls by number and read or write their text without knowing the
 * widget class. SetControlId stores the number on the widget, FindControl searches a dialog for
 * it, and GetControl insists that it exists. The overloads taking a dialog and a number resolve
 * the widget through GetControl first. Text from specs is fetched as UTF-8 and ends in
 * SetWidgetText, which picks the setter for the widget's class. Beeps pass through one handler
 * shared by the whole program, which can be swapped.
 */
#include "controls/ui/DialogControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QVariant>

#include "base/Assert.h"
#include "sim/FloatPtSpec.h"
#include "sim/SimSpec.h"

namespace kst {

namespace {

// Key of a Qt dynamic property, which a widget can carry without its class declaring it; writing
// and reading must use the same key.
constexpr const char* kIdProperty = "kstControlId";

// Created on first use and shared by Beep and SetBeepHandler; while it is empty, Beep uses the
// application's own sound.
BeepHandler& CurrentBeepHandler() {
    static BeepHandler handler;
    return handler;
}

// The length is passed along, so a zero byte inside the string does not cut it short.
QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

void SetControlId(QWidget& control, int nId) { control.setProperty(kIdProperty, nId); }

// A widget that never got a number yields an invalid variant, which converts to 0; so 0 means "no
// number".
int GetControlId(const QWidget& control) { return control.property(kIdProperty).toInt(); }

QWidget* FindControl(const QWidget* pDialog, int nId) {
    // Searching for 0 would match the first unnumbered child, so it finds nothing instead.
    if (!pDialog || nId == 0) return nullptr;
    // The search goes down through all levels, so controls inside group boxes are found too. If
    // two share a number, the first in the list wins.
    const QList<QWidget*> children = pDialog->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (GetControlId(*child) == nId) return child;
    }
    return nullptr;
}

// For controls that must be there, as a reference cannot express "not found"; use FindControl
// where absence is a normal case.
QWidget& GetControl(const QWidget* pDialog, int nId) {
    KST_ASSERT(pDialog != nullptr);
    QWidget* pControl = FindControl(pDialog, nId);
    KST_ASSERT(pControl != nullptr);
    return *pControl;
}

// The casts accept derived classes as well: push buttons, check boxes and radio buttons all arrive
// through QAbstractButton. A new kind of control needs a branch both here and in SetWidgetText.
QString GetWidgetText(const QWidget& control) {
    if (auto* e = qobject_cast<const QLineEdit*>(&control)) return e->text();
    if (auto* t = qobject_cast<const QTextEdit*>(&control)) return t->toPlainText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(&control)) return p->toPlainText();
    if (auto* l = qobject_cast<const QLabel*>(&control)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(&control)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(&control)) return g->title();
    if (auto* c = qobject_cast<const QComboBox*>(&control)) return c->currentText();
    // No return follows, so this function relies on AssertionFailure not coming back.
    AssertionFailure(__FILE__, __LINE__);
}

void SetWidgetText(QWidget& control, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(&control)) {
        e->setText(text);
    } else if (auto* t = qobject_cast<QTextEdit*>(&control)) {
        t->setPlainText(text);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(&control)) {
        p->setPlainText(text);
    } else if (auto* l = qobject_cast<QLabel*>(&control)) {
        l->setText(text);
    } else if (auto* b = qobject_cast<QAbstractButton*>(&control)) {
        b->setText(text);
    } else if (auto* g = qobject_cast<QGroupBox*>(&control)) {
        g->setTitle(text);
    } else if (auto* c = qobject_cast<QComboBox*>(&control)) {
        if (c->isEditable()) {
            c->setEditText(text);
        } else {
            // A list that is not editable can only select an existing entry; text that matches
            // none leaves the selection as it was.
            c->setCurrentText(text);
        }
    } else {
        AssertionFailure(__FILE__, __LINE__);
    }
}

void Beep() {
    if (const BeepHandler& handler = CurrentBeepHandler()) {
        handler();
    } else {
        QApplication::beep();
    }
}

// Returns the handler that was in place, so a caller can put it back later; an empty one brings
// back the application's beep.
BeepHandler SetBeepHandler(BeepHandler handler) {
    // The old handler is moved out before the new one goes in; the other way round it would be
    // lost.
    BeepHandler previous = std::move(CurrentBeepHandler());
    CurrentBeepHandler() = std::move(handler);
    return previous;
}

void SelectControlText(QWidget& control) {
    if (auto* e = qobject_cast<QLineEdit*>(&control)) {
        // Caret at the end, the whole text selected back to the start: the
        // end of a long entry stays in view.
        e->setCursorPosition(0);
        e->selectAll();
    } else if (auto* t = qobject_cast<QTextEdit*>(&control)) {
        t->selectAll();
        // Selecting everything leaves the cursor at the end of the text, so this scrolls there.
        t->ensureCursorVisible();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(&control)) {
        p->selectAll();
        p->ensureCursorVisible();
    } else if (auto* c = qobject_cast<QComboBox*>(&control); c && c->lineEdit()) {
        // Only a combo box with an edit line has text to select; one without falls through to the
        // assertion.
        c->lineEdit()->selectAll();
    } else {
        AssertionFailure(__FILE__, __LINE__);
    }
}

void SelectControlText(const QWidget* pDialog, int nId) {
    SelectControlText(GetControl(pDialog, nId));
}

void BeepAndFocusControl(QWidget& control) {
    Beep();
    control.setFocus(Qt::OtherFocusReason);
}

void BeepAndFocusControl(const QWidget* pDialog, int nId) {
    BeepAndFocusControl(GetControl(pDialog, nId));
}

void PostBeepAndFocusControl(QWidget& control) {
    QPointer<QWidget> guarded(&control);
    // A zero timer fires from the event loop once the current handler has returned, so a focus
    // change under way can finish first. With the control as context, the call is dropped if the
    // control is destroyed before then.
    QTimer::singleShot(0, &control, [guarded] {
        if (guarded) BeepAndFocusControl(*guarded);
    });
}

bool GetControlText(QWidget& control, std::string& str) {
    // Surrounding blanks do not count: "  12.5 " gives "12.5" and true, while a field of spaces
    // gives an empty string and false.
    str = GetWidgetText(control).trimmed().toStdString();
    return !str.empty();
}

bool GetControlText(const QWidget* pDialog, int nId, std::string& str) {
    // Cleared before the lookup, so no old text is left in str should the control be missing.
    str.clear();
    return GetControlText(GetControl(pDialog, nId), str);
}

void SetControlTextFromSpec(QWidget& control, const CSimSpec& spec) {
    std::string text;
    // An invalid spec leaves the text empty, which blanks the control rather than keeping its
    // former contents.
    if (spec.IsValid()) spec.GetString(text);
    SetWidgetText(control, FromUtf8(text));
}

void SetControlTextFromSpec(const QWidget* pDialog, int nId, const CSimSpec& spec) {
    SetControlTextFromSpec(GetControl(pDialog, nId), spec);
}

void SetControlTextWithUnitsFromSpec(QWidget& control, const CSimSpec& spec) {
    std::string text;
    if (spec.IsValid()) spec.GetStringWithUnits(text);
    SetWidgetText(control, FromUtf8(text));
}

void SetControlTextWithUnitsFromSpec(const QWidget* pDialog, int nId, const CSimSpec& spec) {
    SetControlTextWithUnitsFromSpec(GetControl(pDialog, nId), spec);
}

void SetControlPromptFromSpec(QWidget& control, const CSimSpec& spec) {
    std::string text;
    // Asked for without testing IsValid, so a label gets its prompt even while the value field is
    // blank.
    spec.GetPrompt(text);
    SetWidgetText(control, FromUtf8(text));
}

void SetControlPromptFromSpec(const QWidget* pDialog, int nId, const CSimSpec& spec) {
    SetControlPromptFromSpec(GetControl(pDialog, nId), spec);
}

void SetControlUnitsFromSpec(const QWidget* pDialog, int nId, const CFloatPtSpec& spec) {
    const char* pszUnits = spec.GetUnitsText();
    // A spec without units text gives a null pointer, shown as an empty label.
    SetWidgetText(GetControl(pDialog, nId), QString::fromUtf8(pszUnits ? pszUnits : ""));
}

void SetControlTextFromFloatSpec(const QWidget* pDialog, int nId, const CFloatPtSpec& spec) {
    std::string text;
    // Unlike SetControlTextFromSpec, this shows whatever GetString writes, without asking IsValid.
    spec.GetString(text);
    SetWidgetText(GetControl(pDialog, nId), FromUtf8(text));
}

void SetControlString(const QWidget* pDialog, int nId, const char* pszText) {
    // Null is not taken as empty text; pass "" to clear a control.
    KST_ASSERT(pszText != nullptr);
    SetWidgetText(GetControl(pDialog, nId), QString::fromUtf8(pszText));
}

void SetControlString(const QWidget* pDialog, int nId, const std::string& text) {
    SetWidgetText(GetControl(pDialog, nId), FromUtf8(text));
}

}  // namespace kst
