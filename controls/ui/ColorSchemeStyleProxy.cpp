/*
 * Paints scroll bars in the colours of the current scheme and leaves the other complex controls to
 * the toolkit style it wraps. drawComplexControl asks UsesSchemeColors at each paint, so a change
 * of scheme needs a repaint but no new style object. Places and sizes come from subControlRect,
 * while DrawBox and DrawArrow supply the look. DrawArrow is static and leaves the painter's state
 * as it found it, so the tab strip draws its scroll buttons' arrows with it too.
 */
#include "controls/ui/ColorSchemeStyleProxy.h"

#include <QApplication>
#include <QPainter>
#include <QPolygonF>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include "controls/ColorScheme.h"
#include "controls/ui/ColorSchemeStyle.h"

namespace kst {

namespace {

// The style to build on: a fresh copy of the application's style (the proxy
// owns its base, and the application deletes the style it replaces).
QStyle* FreshBaseStyle() {
    // An empty name, or a name the factory does not know, ends in Fusion, which is built into Qt
    // Widgets.
    const QString name = QApplication::style() ? QApplication::style()->name() : QString();
    QStyle* base = name.isEmpty() ? nullptr : QStyleFactory::create(name);
    return base ? base : QStyleFactory::create(QStringLiteral("Fusion"));
}

// A framed box: raised in the scheme's light and shadow, or all shadow
// and its contents one pixel down and right while pressed.
void DrawBox(QPainter& painter, const QRect& r, int nFill, bool bSunken) {
    painter.fillRect(r, CColorSchemeStyle::Color(nFill));
    painter.setPen(CColorSchemeStyle::Color(114));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the -1 to
    // stay inside r.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    // The light edge lies just inside the outline. A box with left 0 and width 4 has its outline
    // at 0 and 3 and the light line from 1 to 2; smaller boxes get the outline alone.
    if (!bSunken && r.width() > 3 && r.height() > 3) {
        painter.setPen(CColorSchemeStyle::Color(97));
        painter.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
        painter.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    }
}

}  // namespace

CColorSchemeStyleProxy::CColorSchemeStyleProxy() : QProxyStyle(FreshBaseStyle()) {}

bool CColorSchemeStyleProxy::UsesSchemeColors() {
    return AppColors::IsHighColor() && AppColors::GetScheme() != 0;
}

void CColorSchemeStyleProxy::DrawArrow(QPainter& painter, const QRectF& box, Qt::ArrowType arrow,
                                       const QColor& ink) {
    const QPointF c = box.center();
    const bool bVertical = arrow == Qt::UpArrow || arrow == Qt::DownArrow;
    // w and h are half extents around the centre. In a 16 by 16 box an up arrow gets w = 4.4 and h
    // = 2.4, a triangle 8.8 wide and 4.8 high; a left arrow swaps the two.
    const double w = box.width() * (bVertical ? 0.55 : 0.3) / 2.0;
    const double h = box.height() * (bVertical ? 0.3 : 0.55) / 2.0;
    QPolygonF triangle;
    switch (arrow) {
        case Qt::LeftArrow:
            triangle << c + QPointF(-w, 0) << c + QPointF(w, -h) << c + QPointF(w, h);
            break;
        case Qt::RightArrow:
            triangle << c + QPointF(w, 0) << c + QPointF(-w, -h) << c + QPointF(-w, h);
            break;
        case Qt::UpArrow:
            triangle << c + QPointF(0, -h) << c + QPointF(-w, h) << c + QPointF(w, h);
            break;
        // Down shares the default branch, so a value that is none of the other three directions
        // also points down.
        default: triangle << c + QPointF(0, h) << c + QPointF(-w, -h) << c + QPointF(w, -h); break;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(triangle);
    painter.restore();
}

int CColorSchemeStyleProxy::styleHint(StyleHint hint, const QStyleOption* option,
                                      const QWidget* widget, QStyleHintReturn* returnData) const {
    // Answered before the base style is asked, so it holds under scheme 0 as well.
    if (hint == SH_Workspace_FillSpaceOnMaximize) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void CColorSchemeStyleProxy::drawComplexControl(ComplexControl control,
                                                const QStyleOptionComplex* option,
                                                QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // The cast alone is not enough: ordinary sliders bring the same option type, so the control is
    // tested too.
    if (control != CC_ScrollBar || !bar || !UsesSchemeColors()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    painter->fillRect(bar->rect, CColorSchemeStyle::Color(111));
    const bool bHorizontal = bar->orientation == Qt::Horizontal;
    const bool bEnabled = bar->state & State_Enabled;
    // State_Sunken speaks for the bar as a whole; activeSubControls narrows it to the part being
    // held.
    auto sunken = [&](SubControl part) {
        return (bar->activeSubControls & part) && (bar->state & State_Sunken);
    };
    struct Button {
        SubControl part;
        Qt::ArrowType arrow;
        bool bCanMove;
    };
    // With a range of 0 to 100 and the slider at 0, the first button is grayed and the second
    // keeps its full ink.
    const Button buttons[] = {
        {SC_ScrollBarSubLine, bHorizontal ? Qt::LeftArrow : Qt::UpArrow,
         bar->sliderPosition > bar->minimum},
        {SC_ScrollBarAddLine, bHorizontal ? Qt::RightArrow : Qt::DownArrow,
         bar->sliderPosition < bar->maximum},
    };
    for (const Button& button : buttons) {
        const QRect r = subControlRect(CC_ScrollBar, bar, button.part, widget);
        // A part for which the base style gives no valid rectangle is skipped.
        if (!r.isValid()) continue;
        const bool bDown = sunken(button.part);
        DrawBox(*painter, r, 95, bDown);
        const QColor ink = CColorSchemeStyle::Color(bEnabled && button.bCanMove ? 101 : 109);
        DrawArrow(*painter, QRectF(r).translated(bDown ? 1 : 0, bDown ? 1 : 0), button.arrow, ink);
    }
    // With nothing to scroll (maximum equal to minimum) or a disabled bar, the trough stays
    // without a thumb.
    if (bEnabled && bar->maximum > bar->minimum) {
        const QRect thumb = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
        if (thumb.isValid()) DrawBox(*painter, thumb, 96, false);
    }
    painter->restore();
}

}  // namespace kst
