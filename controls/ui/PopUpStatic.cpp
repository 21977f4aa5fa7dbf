/*
 * Paints a text field whose colours follow its enabled, focus and alternate states, and lets the
 * mouse take the focus just by moving over it. Enter and move events both lead to
 * TakeFocusFromMouse, which sets the focus, plays the sound and starts a timer. Each timer tick
 * advances a step counter and asks for a repaint, and paintEvent turns the counter into the size
 * of the focus-coloured rectangle. Losing the focus cancels the growth at any step.
 */
#include "controls/ui/PopUpStatic.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>

#include "base/Paths.h"
#include "controls/ui/ColorSchemeStyle.h"
#include "platform/SoundPlayer.h"

namespace kst {

namespace {

CPopUpStatic::SoundHandler& HoverSound() {
    static CPopUpStatic::SoundHandler handler;
    return handler;
}

// The hover sound: the installed handler, else the data folder's sound file
// on the application's player (no audio device plays nothing).
void PlayHoverSound() {
    if (const CPopUpStatic::SoundHandler& handler = HoverSound()) {
        handler();
        return;
    }
    // The QPointer becomes null when the player is destroyed, for instance together with the
    // application object, and the next hover then creates a new one. The path, in contrast, is
    // worked out once and kept.
    static QPointer<CSoundPlayer> player;
    if (!player) player = new CSoundPlayer(QCoreApplication::instance());
    static const QString path =
        QString::fromStdString((DataRoot() / "Sounds" / "Hover.wav").string());
    player->Play(path);
}

}  // namespace

CPopUpStatic::CPopUpStatic(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Qt does not erase the background under this attribute, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CPopUpStatic::SoundHandler CPopUpStatic::SetHoverSoundHandler(SoundHandler handler) {
    // The old handler is moved out before the new one is stored, so a caller can put it back later
    // by passing the returned value in again.
    SoundHandler previous = std::move(HoverSound());
    HoverSound() = std::move(handler);
    return previous;
}

void CPopUpStatic::SetText(const QString& text) {
    m_strText = text;
    setAccessibleName(text);
    repaint();
}

bool CPopUpStatic::Enable(bool bEnable) {
    if (isEnabled() != bEnable) {
        setEnabled(bEnable);
        ColorsChanged();
        update();
    }
    return true;
}

void CPopUpStatic::SetWordBreak(bool bWordBreak) {
    m_bWordBreak = bWordBreak;
    update();
}

void CPopUpStatic::SetAlternate(bool bAlternate) {
    if (bAlternate == m_bAlternate) return;
    m_bAlternate = bAlternate;
    ColorsChanged();
    update();
}

void CPopUpStatic::SetColors(const std::array<int, ColorSlotCount>& colors) {
    for (int n : colors) (void)CColorSchemeStyle::Color(0, n);  // numbers must be in the table
    m_colors = colors;
    ColorsChanged();
    update();
}

// Answers with the focus colour as soon as the focus is here, even while it is still growing;
// paintEvent handles that stage separately. hasFocus() also counts a focus proxy.
int CPopUpStatic::CurrentBackgroundNumber() const {
    if (hasFocus()) return m_colors[FocusBack];
    return m_colors[m_bAlternate ? AltBack : NormalBack];
}

// Disabled outranks focus, and focus outranks alternate.
int CPopUpStatic::CurrentTextNumber() const {
    if (!isEnabled()) return m_colors[m_bAlternate ? AltDisabledText : DisabledText];
    if (hasFocus()) return m_colors[FocusText];
    return m_colors[m_bAlternate ? AltText : NormalText];
}

QFont CPopUpStatic::TextFont() const { return parentWidget() ? parentWidget()->font() : font(); }

// Measures the text as a single line, even with word break on. A text 40 pixels wide in a font 15
// high gives 48 by 19.
QSize CPopUpStatic::sizeHint() const {
    const QFontMetrics metrics(TextFont());
    return QSize(metrics.horizontalAdvance(m_strText) + 8, metrics.height() + 4);
}

bool CPopUpStatic::MayTakeHoverFocus() const {
    const QWidget* target = focusProxy() ? focusProxy() : this;
    return isEnabled() && target->isEnabled() && target->focusPolicy() != Qt::NoFocus;
}

void CPopUpStatic::TakeFocusFromMouse() {
    // Further moves inside a focused control stop here, so sound and animation do not restart with
    // every mouse event.
    if (hasFocus() || !MayTakeHoverFocus()) return;
    // setFocus delivers the focus events before it returns, so the flag is up exactly while their
    // handlers run.
    m_bSettingFocus = true;
    setFocus(Qt::MouseFocusReason);
    m_bSettingFocus = false;
    if (!hasFocus()) return;  // the window is not active
    if (m_bSound) PlayHoverSound();
    m_bZoomPending = true;
    m_nZoomStep = 0;
    m_zoomTimer.start(kZoomStepMs, this);
    emit Hovered();
    update();
}

void CPopUpStatic::enterEvent(QEnterEvent* event) {
    TakeFocusFromMouse();
    QWidget::enterEvent(event);
}

void CPopUpStatic::mouseMoveEvent(QMouseEvent* event) {
    TakeFocusFromMouse();
    QWidget::mouseMoveEvent(event);
}

void CPopUpStatic::FocusGained() {
    ColorsChanged();
    update();
}

void CPopUpStatic::FocusLost() {
    m_zoomTimer.stop();
    m_bZoomPending = false;
    ColorsChanged();
    update();
}

void CPopUpStatic::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    FocusGained();
}

void CPopUpStatic::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    FocusLost();
}

void CPopUpStatic::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_zoomTimer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // Step 0 is painted at the start and steps 1 to 3 about 20 ms apart; the fourth tick ends the
    // growth.
    if (++m_nZoomStep >= kZoomSteps) {
        m_zoomTimer.stop();
        m_bZoomPending = false;
    }
    update();
}

void CPopUpStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    const int nRestingBack = m_colors[m_bAlternate ? AltBack : NormalBack];
    if (hasFocus() && m_bZoomPending) {
        // The focus colour grows from the middle: step k fills the
        // rectangle shrunk by (3 - k) eighths of the size on each side.
        painter.fillRect(area, CColorSchemeStyle::Color(nRestingBack));
        const int a = area.width() / 8;
        const int b = area.height() / 8;
        // In an 80 by 16 field a is 10 and b is 2. Step 0 insets by 30 and 6, leaving 20 by 4
        // pixels; step 1 leaves 40 by 8; step 3 has no inset and covers everything.
        const int nShrink = kZoomSteps - 1 - m_nZoomStep;
        painter.fillRect(area.adjusted(nShrink * a, nShrink * b, -nShrink * a, -nShrink * b),
                         CColorSchemeStyle::Color(m_colors[FocusBack]));
    } else {
        painter.fillRect(area, CColorSchemeStyle::Color(CurrentBackgroundNumber()));
    }

    painter.setFont(TextFont());
    const int nFlags = m_bWordBreak ? int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap)
                                    : int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    const QRect textArea = area.adjusted(2, 0, -2, 0);
    if (!isEnabled()) {
        // Engraved: a shadow one pixel right and down, then the text.
        painter.setPen(
            CColorSchemeStyle::Color(m_colors[m_bAlternate ? AltDisabledShadow : DisabledShadow]));
        painter.drawText(textArea.translated(1, 1), nFlags, m_strText);
    }
    painter.setPen(CColorSchemeStyle::Color(CurrentTextNumber()));
    painter.drawText(textArea, nFlags, m_strText);
}

}  // namespace kst
