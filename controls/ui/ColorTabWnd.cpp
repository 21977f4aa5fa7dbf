#include "controls/ui/ColorTabWnd.h"

#include <QPainter>

#include "controls/ui/ColorSchemeStyle.h"
#include "controls/ui/ColorTabControl.h"

namespace kst {

CColorTabWnd::CColorTabWnd(QWidget* parent)
    : QTabWidget(parent), m_pTabs(new CColorTabControl(this)) {
    setTabBar(m_pTabs);
    setDocumentMode(false);
}

void CColorTabWnd::SetBorderColors(const std::array<int, 8>& colors) {
    for (int n : colors) (void)CColorSchemeStyle::Color(0, n);  // numbers must be in the table
    m_border = colors;
    m_bBorderSet = true;
    update();
}

void CColorTabWnd::paintEvent(QPaintEvent* event) {
    if (CColorTabControl::UsesSchemeColors()) {
        // The strip's colour runs the whole width, past the last tab.
        QPainter strip(this);
        const QRect bar = m_pTabs->geometry();
        strip.fillRect(QRect(0, bar.top(), width(), bar.height()), CColorSchemeStyle::Color(74));
    }
    QTabWidget::paintEvent(event);
    if (!m_bBorderSet || !CColorTabControl::UsesSchemeColors()) return;
    QPainter painter(this);
    // Each frame as four edges: top left to right, right down, bottom back,
    // left up, in that order.
    auto frame = [&](QRect r, int nFirst) {
        const int nLeft = m_border[nFirst], nTop = m_border[nFirst + 1];
        const int nRight = m_border[nFirst + 2], nBottom = m_border[nFirst + 3];
        painter.setPen(CColorSchemeStyle::Color(nTop));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.setPen(CColorSchemeStyle::Color(nRight));
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.setPen(CColorSchemeStyle::Color(nBottom));
        painter.drawLine(r.bottomRight(), r.bottomLeft());
        painter.setPen(CColorSchemeStyle::Color(nLeft));
        painter.drawLine(r.bottomLeft(), r.topLeft());
    };
    const QRect outer(0, 0, width(), height());
    frame(outer, 0);
    frame(outer.adjusted(1, 1, -1, -1), 4);
}

}  // namespace kst
