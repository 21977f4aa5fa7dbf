#include "controls/ui/ColorMenu.h"

#include <QEvent>

#include "controls/ColorScheme.h"
#include "controls/ui/ColorSchemeStyle.h"

namespace kst {

CColorMenu::CColorMenu(QWidget* parent) : QMenu(parent) { Init(); }

CColorMenu::CColorMenu(const QString& title, QWidget* parent) : QMenu(title, parent) { Init(); }

void CColorMenu::Init() {
    ApplyScheme();
    connect(this, &QMenu::aboutToShow, this, &CColorMenu::ApplyScheme);
}

void CColorMenu::ApplyScheme() {
    const QString rules = CColorSchemeStyle::MenuStyleSheet(AppColors::GetScheme(), false);
    // Setting the same sheet again would re-polish the menu for nothing.
    if (rules != styleSheet()) setStyleSheet(rules);
}

bool CColorMenu::event(QEvent* event) {
    // The scheme generator sets the application palette after it made the
    // new scheme current.
    if (event->type() == QEvent::ApplicationPaletteChange) ApplyScheme();
    return QMenu::event(event);
}

CColorMenu* CColorMenu::AddColorMenu(const QString& title) {
    auto* menu = new CColorMenu(title, this);
    addMenu(menu);
    return menu;
}

}  // namespace kst
