/*
 * Gives a menu the style sheet of the current colour scheme when it is made, and its submenus
 * likewise.
 */
#include "app/ui/ColorMenu.h"

#include "app/ColorScheme.h"
#include "app/ui/ColorSchemeStyle.h"

namespace kst {

CColorMenu::CColorMenu(QWidget* parent) : QMenu(parent) { ApplyScheme(); }

CColorMenu::CColorMenu(const QString& title, QWidget* parent) : QMenu(title, parent) { ApplyScheme(); }

void CColorMenu::ApplyScheme() {
    setStyleSheet(CColorSchemeStyle::MenuStyleSheet(AppColors::GetScheme(), false));
}

CColorMenu* CColorMenu::AddColorMenu(const QString& title) {
    // Parented here because addMenu does not take ownership.
    auto* menu = new CColorMenu(title, this);
    addMenu(menu);
    return menu;
}

}  // namespace kst
