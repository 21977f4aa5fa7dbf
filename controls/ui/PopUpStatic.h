#pragma once
// A coloured text field that takes the focus when the mouse moves over it:
// the base of the engine form's value controls. Hovering gives it the focus,
// plays the hover sound (Sounds/Hover.wav of the data folder) and grows the
// focus colour out from the middle in four 20 ms steps, driven by a timer so
// the interface never waits on it.
//
// Its ten colour numbers (of the current scheme) are, in order: normal
// background and text, alternate background and text, disabled text and
// shadow, alternate disabled text and shadow, focus background and text.
//
// A control built on it may draw its value in a child that takes the focus
// for it (a focus proxy): the hover then gives the focus to that child, and
// the control reports the child's focus changes with FocusGained and
// FocusLost, so the colours and the animation follow the child's focus.

#include <QBasicTimer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

namespace kst {

class CPopUpStatic : public QWidget {
    Q_OBJECT
public:
    enum ColorSlot {
        NormalBack,
        NormalText,
        AltBack,
        AltText,
        DisabledText,
        DisabledShadow,
        AltDisabledText,
        AltDisabledShadow,
        FocusBack,
        FocusText,
        ColorSlotCount
    };

    explicit CPopUpStatic(QWidget* parent = nullptr);

    void SetText(const QString& text);  // stores, redraws at once
    const QString& GetText() const { return m_strText; }
    // Enables or disables and redraws, only when the state changes.
    bool Enable(bool bEnable);
    void SetWordBreak(bool bWordBreak);
    void SetAlternate(bool bAlternate);
    void SetSound(bool bSound) { m_bSound = bSound; }
    // Each a colour number of the scheme table (0..119).
    void SetColors(const std::array<int, ColorSlotCount>& colors);
    int GetColorNumber(ColorSlot slot) const { return m_colors[slot]; }

    // The colour number the background is painted in now (the focus
    // background once the growing animation has finished).
    int CurrentBackgroundNumber() const;
    int CurrentTextNumber() const;
    bool IsZooming() const { return m_zoomTimer.isActive(); }
    // True inside the focus change a hover makes (the control taking the
    // focus to itself), so a control built on this one can tell it from a
    // click or a Tab.
    bool IsSettingFocus() const { return m_bSettingFocus; }

    // Replaces the hover sound (tests count it); an empty handler restores
    // the sound file. Returns the handler installed before.
    using SoundHandler = std::function<void()>;
    static SoundHandler SetHoverSoundHandler(SoundHandler handler);

    QSize sizeHint() const override;

signals:
    void Hovered();  // the mouse took the focus to this control

protected:
    // Whether a hover may take the focus now: enabled, and the control (or
    // its focus proxy) takes the focus at all.
    virtual bool MayTakeHoverFocus() const;
    // The colours to paint changed (focus, alternate, enabled, numbers).
    virtual void ColorsChanged() {}
    // The focus proxy's focus changes, as the control's own are handled.
    void FocusGained();
    void FocusLost();

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void TakeFocusFromMouse();
    QFont TextFont() const;

    static constexpr int kZoomSteps = 4;
    static constexpr int kZoomStepMs = 20;

    QString m_strText;
    bool m_bZoomPending = false;
    bool m_bSound = true;
    bool m_bWordBreak = false;
    bool m_bAlternate = false;
    std::array<int, ColorSlotCount> m_colors{};
    bool m_bSettingFocus = false;  // true while the control moves the focus to itself
    int m_nZoomStep = 0;           // 0..3 while growing
    QBasicTimer m_zoomTimer;
};

}  // namespace kst
