#include "controls/ui/EmbeddedPropSheet.h"

#include <QDialog>

#include "controls/ui/ColorSchemeStyle.h"

namespace kst {

CEmbeddedPropSheet::CEmbeddedPropSheet(QWidget* parent, int nSelectedPage)
    : QTabWidget(parent), m_nSelectedPage(nSelectedPage) {
    setWindowTitle(QStringLiteral("Embedded Prop Sheet"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CColorSchemeStyle::Color(53));
    setPalette(pal);
    setAutoFillBackground(true);
    // Every page's tab shows whole: the sheet asks its dialog for the width
    // of all its tabs rather than hiding some behind scroll arrows (the
    // Morvane's Run/Results tab, where a search starts, once hid there).
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
}

bool CEmbeddedPropSheet::CreateInDialog(QDialog* dialog, const QRect& rect) {
    if (!dialog || rect.isEmpty() || count() == 0 || m_bCreated) return false;
    setParent(dialog);
    setGeometry(rect);
    const int nSelected = m_nSelectedPage >= 0 && m_nSelectedPage < count() ? m_nSelectedPage : 0;
    for (int i = 0; i < count(); ++i) setCurrentIndex(i);
    setCurrentIndex(nSelected);
    show();
    m_bCreated = true;
    return true;
}

}  // namespace kst
