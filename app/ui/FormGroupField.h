#pragma once
// One value of the engine form: an edit bound to a specification record of
// the document, the record's unit beside it and the record's pop-up menu when
// it has one. In edit mode 0 the user may type a value or pick one, in mode 1
// only pick from the pop-up, in mode 2 the field only shows a derived value.
//
// Numbers are typed in the numeric edit box (CEditFloatPt): it keeps the
// typing rule, hands the text to the record when the focus leaves and
// refuses a value outside the record's limits with the record's numbered
// message, the record unchanged and the focus back on the edit. Return ends
// an entry and moves on, as Tab does; Escape puts the record's text back.
// Names (a typed short-block name) go to the record the same way, as text.
//
// The field is a pop-up static: the mouse moving over it gives its edit the
// focus (unless another field holds an entry not yet finished), plays the
// hover sound and grows the focus colour from the middle. The edit is drawn
// without a background of its own, so the field's colours show through it:
// the group's fill (its highlighted fill while the group is highlighted),
// the focus colours while it has the focus.

#include <cstdint>
#include <functional>

#include "controls/ui/PopUpStatic.h"

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace kst {

class CEditFloatPt;
class CSimSpec;

namespace FieldMode {
inline constexpr int kTypeOrPick = 0;
inline constexpr int kPickOnly = 1;
inline constexpr int kDisplay = 2;
}  // namespace FieldMode

class CFormGroupField : public CPopUpStatic {
    Q_OBJECT
public:
    // The field's colour numbers, in the pop-up static's order.
    static constexpr std::array<int, ColorSlotCount> kColors = {5, 7, 4, 7, 61, 0, 61, 0, 23, 18};

    // The record the field shows now (it can change: the camshaft values
    // follow the displayed lobe). It is never null.
    using Resolver = std::function<CSimSpec*()>;
    // Asked before a typed value is stored; false keeps the record unchanged.
    using Guard = std::function<bool(CSimSpec&)>;

    CFormGroupField(int nId, Resolver resolver, std::uint16_t nRefusalMessage, bool bUnits,
                    QWidget* parent = nullptr);
    ~CFormGroupField() override;

    int Id() const { return m_nId; }
    CSimSpec* Record() const { return m_resolver(); }
    QLineEdit* Edit() const { return m_pEdit; }
    // The numeric edit, or null for a field that takes names.
    CEditFloatPt* NumberEdit() const { return m_pNumber; }
    QToolButton* PopupButton() const { return m_pButton; }

    int Mode() const { return m_nMode; }
    void SetMode(int nMode);
    // The pop-up menu (taken over); its actions carry their command id as data.
    void SetPopup(QMenu* pMenu);
    QMenu* Popup() const { return m_pMenu; }
    void SetGuard(Guard guard) { m_guard = std::move(guard); }

    // Shows the record's text and unit; `override` replaces both ("None", "Table").
    void Refresh(const QString& override = QString());
    // What the field shows: the value and, for most values, its unit.
    QString DisplayText() const;
    // True while the user has typed into the field and not yet left it.
    bool IsBeingTyped() const;

    // Opens the pop-up under the field with its first item current (Alt+Down
    // or F4 on the field).
    void OpenPopupFromKeyboard();

    // Stops the field from reaching its record and its owner (the owner is
    // going away: a focus change while windows close commits nothing).
    void Detach();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The record took a typed value (sent once the focus move is over).
    void ValueEdited(int nId);
    // The status-line prompt of the record, when the field takes the focus.
    void PromptChanged(const QString& prompt);
    // A pop-up item was chosen.
    void CommandChosen(int nId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool MayTakeHoverFocus() const override;
    void ColorsChanged() override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyMode();
    void CommitName();
    void ReportEdited();
    QString UnitText() const;

    int m_nId;
    Resolver m_resolver;
    std::uint16_t m_nRefusalMessage;  // error message naming the record
    bool m_bUnits;
    int m_nMode = FieldMode::kTypeOrPick;
    QLineEdit* m_pEdit;                 // the numeric edit or a plain one
    CEditFloatPt* m_pNumber = nullptr;  // m_pEdit when the record is a number
    QLabel* m_pUnits;
    QToolButton* m_pButton;
    QMenu* m_pMenu = nullptr;  // owned through the widget tree
    Guard m_guard;
    bool m_bDetached = false;
};

}  // namespace kst
