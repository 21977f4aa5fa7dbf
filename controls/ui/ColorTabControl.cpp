/*
 * Draws a tab strip and its scroll buttons in scheme colours, and hands painting and tab sizes
 * back to QTabBar when UsesSchemeColors says no. The constructor collects the scroll buttons and
 * filters their events, so that eventFilter can paint them in place of the toolkit. The list of
 * marks runs parallel to the tabs: tabInserted and tabRemoved keep its indexes in step, and
 * painting reads it to choose text colour and order. TabHeight is the common measure from which
 * fonts and size hints are derived.
 */
#include "controls/ui/ColorTabControl.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QPolygon>
#include <QStyle>
#include <QToolButton>

#include "controls/ColorScheme.h"
#include "controls/ui/ColorSchemeStyle.h"
#include "controls/ui/ColorSchemeStyleProxy.h"

namespace kst {

CColorTabControl::CColorTabControl(QWidget* parent) : QTabBar(parent) {
    // paintEvent draws its own base line, so the toolkit's is turned off; without expanding, tabs
    // keep the width from tabSizeHint instead of stretching to fill the strip.
    setDrawBase(false);
    setExpanding(false);
    // The toolkit makes its scroll buttons with the strip; tab buttons come
    // later, with their tabs.
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        // Kept as QPointer, since the toolkit owns the buttons: an entry turns null if its button
        // is deleted.
        m_scrollButtons << button;
        button->installEventFilter(this);
    }
}

// Deleted buttons are left out, so the result can be shorter than the stored list.
QList<QToolButton*> CColorTabControl::ScrollButtons() const {
    QList<QToolButton*> buttons;
    for (const QPointer<QToolButton>& button : m_scrollButtons) {
        if (button) buttons << button.data();
    }
    return buttons;
}

bool CColorTabControl::eventFilter(QObject* watched, QEvent* event) {
    // Only paint events are taken over; returning true keeps the button's own painting from
    // running afterwards. Presses and the rest go on to QTabBar, so the buttons work as usual.
    if (event->type() == QEvent::Paint && UsesSchemeColors()) {
        if (auto* button = qobject_cast<QToolButton*>(watched);
            button && m_scrollButtons.contains(button)) {
            PaintScrollButton(*button);
            return true;
        }
    }
    return QTabBar::eventFilter(watched, event);
}

// Must run inside the button's own paint event, as it does from eventFilter, because Qt allows a
// painter on a widget only then.
void CColorTabControl::PaintScrollButton(QToolButton& button) {
    QPainter painter(&button);
    const QRect r = button.rect();
    const bool bDown = button.isDown();
    painter.fillRect(r, CColorSchemeStyle::Color(74));
    // Edges in the system's highlight and shadow: raised, or sunken while
    // pressed (shadow all round, contents one pixel down and right).
    const QPalette system = QApplication::style()->standardPalette();
    // Taken from the style's standard palette because the application's palette has its Light and
    // Dark roles replaced by scheme colours.
    const QColor shadow = system.color(QPalette::Dark);
    painter.setPen(bDown ? shadow : system.color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // Bottom and right come last, so the corners they share with the top and left edges end up in
    // shadow.
    painter.setPen(shadow);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());

    const QColor ink = button.isEnabled() ? CColorSchemeStyle::Color(75) : shadow;
    CColorSchemeStyleProxy::DrawArrow(painter, QRectF(r).translated(bDown ? 1 : 0, bDown ? 1 : 0),
                                      button.arrowType(), ink);
}

// The same test as the scroll bars' proxy style, so strip and scroll bars change over together.
bool CColorTabControl::UsesSchemeColors() {
    return AppColors::IsHighColor() && AppColors::GetScheme() != 0;
}

// Follows the style's scroll-bar thickness: an extent of 16 gives tabs 17 pixels high.
int CColorTabControl::TabHeight() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 1;
}

QFont CColorTabControl::TabFont(bool bCurrent) const {
    QFont face = font();
    face.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("DejaVu Sans Condensed")});
    // The current tab's bold face at the scroll-bar height, the others at
    // the tab height (both as the character cell, so the text fits).
    const int nCell = bCurrent ? TabHeight() - 1 : TabHeight();
    // Three quarters of the cell in whole pixels, at least 8. With a tab height of 18 the current
    // tab gets 17 * 3 / 4 = 12 and the others 18 * 3 / 4 = 13; a cell of 10 would give 7 and is
    // raised to 8.
    face.setPixelSize(std::max(8, nCell * 3 / 4));
    face.setWeight(bCurrent ? QFont::Bold : QFont::Normal);
    return face;
}

void CColorTabControl::SetTabMarked(int nIndex, bool bMarked) {
    // An index out of range or an unchanged mark is ignored without a repaint.
    if (nIndex < 0 || nIndex >= m_marked.size() || m_marked[nIndex] == bMarked) return;
    m_marked[nIndex] = bMarked;
    update();
}

bool CColorTabControl::IsTabMarked(int nIndex) const {
    return nIndex >= 0 && nIndex < m_marked.size() && m_marked[nIndex];
}

void CColorTabControl::tabInserted(int nIndex) {
    // A new tab starts unmarked, and the marks from nIndex on move up by one along with their
    // tabs.
    m_marked.insert(nIndex, false);
    QTabBar::tabInserted(nIndex);
}

void CColorTabControl::tabRemoved(int nIndex) {
    if (nIndex >= 0 && nIndex < m_marked.size()) m_marked.removeAt(nIndex);
    QTabBar::tabRemoved(nIndex);
}

QSize CColorTabControl::tabSizeHint(int nIndex) const {
    if (!UsesSchemeColors()) return QTabBar::tabSizeHint(nIndex);
    // Every tab is measured in the bold face, so widths stay put when another tab becomes current.
    // Text 40 pixels wide at a tab height of 17 gives 40 + 34 = 74, leaving room for the slanted
    // sides.
    const QFontMetrics metrics(TabFont(true));
    return QSize(metrics.horizontalAdvance(tabText(nIndex)) + 2 * TabHeight(), TabHeight());
}

void CColorTabControl::PaintTab(QPainter& painter, int nIndex, bool bCurrent) const {
    const QRect r = tabRect(nIndex);
    const bool bSouth = shape() == RoundedSouth || shape() == TriangularSouth;
    // A workbook tab: slanted sides, open toward the pages.
    const int nSlope = r.height() / 2;
    // The near edge faces the pages and is the wide one. A south tab of 74 by 17 at the origin has
    // slope 8 and corners (0,0), (8,16), (65,16) and (73,0).
    const int nNear = bSouth ? r.top() : r.bottom();
    const int nFar = bSouth ? r.bottom() : r.top();
    const QPolygon outline({QPoint(r.left(), nNear), QPoint(r.left() + nSlope, nFar),
                            QPoint(r.right() - nSlope, nFar), QPoint(r.right(), nNear)});
    painter.setBrush(CColorSchemeStyle::Color(75));
    painter.setPen(QPen(CColorSchemeStyle::Color(76), 1));
    painter.drawPolygon(outline);
    painter.setFont(TabFont(bCurrent));
    painter.setPen(CColorSchemeStyle::Color(bCurrent || IsTabMarked(nIndex) ? 77 : 78));
    painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, tabText(nIndex));
}

void CColorTabControl::paintEvent(QPaintEvent* event) {
    if (!UsesSchemeColors()) {
        QTabBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), CColorSchemeStyle::Color(74));
    const int nCurrent = currentIndex();
    for (int i = 0; i < count(); ++i) {
        if (i != nCurrent && !IsTabMarked(i)) PaintTab(painter, i, false);
    }
    // Marked tabs wait for this second pass; the current tab is in neither, as it is painted after
    // the base line.
    for (int i = 0; i < count(); ++i) {
        if (i != nCurrent && IsTabMarked(i)) PaintTab(painter, i, false);
    }
    // The base line along the pages' edge, broken under the current tab.
    const bool bSouth = shape() == RoundedSouth || shape() == TriangularSouth;
    const int y = bSouth ? 0 : height() - 1;
    painter.setPen(QPen(CColorSchemeStyle::Color(76), 1));
    if (nCurrent >= 0) {
        // With the current tab from 50 to 123 in a strip 200 wide, the line runs from 0 to 50 and
        // from 123 to 199. With no current tab the index is -1 and the line runs unbroken.
        const QRect cur = tabRect(nCurrent);
        painter.drawLine(0, y, cur.left(), y);
        painter.drawLine(cur.right(), y, width() - 1, y);
        PaintTab(painter, nCurrent, true);
    } else {
        painter.drawLine(0, y, width() - 1, y);
    }
}

}  // namespace kst
