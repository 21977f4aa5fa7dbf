/*
 * Paints a black-framed bar whose fill depends on two independent flags, on and highlighted; each
 * setter changes one and keeps the other.
 */
#include "controls/ui/LightBar.h"

#include <QPainter>

#include "controls/ui/ColorSchemeStyle.h"

namespace kst {

// Qt skips erasing the background, so paintEvent has to cover every pixel.
CLightBar::CLightBar(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

int CLightBar::FillColorNumber(bool bOn, bool bHighlighted) {
    if (bOn) return bHighlighted ? 25 : 26;
    return bHighlighted ? 27 : 28;
}

void CLightBar::SetOn() { SetState(true, m_bHighlighted); }
void CLightBar::SetOff() { SetState(false, m_bHighlighted); }
void CLightBar::SetHighlighted() { SetState(m_bOn, true); }
void CLightBar::ClearHighlighted() { SetState(m_bOn, false); }

void CLightBar::SetState(bool bOn, bool bHighlighted) {
    // An unchanged state schedules no repaint.
    if (bOn == m_bOn && bHighlighted == m_bHighlighted) return;
    m_bOn = bOn;
    m_bHighlighted = bHighlighted;
    update();
}

void CLightBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(CColorSchemeStyle::Color(FillColorNumber(m_bOn, m_bHighlighted)));
    // A one-pixel outline extends past the rectangle's size, hence the shrink by one.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace kst
