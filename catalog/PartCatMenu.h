#pragma once
// The component pop-up menus, built from the part catalog: a tree of
// submenus (caption only) and items (text and catalog command id). The form
// view turns a tree into a menu with the id as the action's data; the
// document's selection command then looks the id up in the catalog.

#include <string>
#include <vector>

#include "catalog/PartCat.h"

namespace kst {

struct PartCatMenuItem {
    std::string m_strText;                    // item text, or the submenu's caption
    unsigned m_nID = 0;                       // catalog command id; 0 for a submenu
    std::vector<PartCatMenuItem> m_children;  // a submenu's items, in menu order

    bool IsSubmenu() const { return m_nID == 0; }
};

// The pop-up menu of one catalog group; the returned root's children are the
// menu's top-level items. Short blocks nest as region / make / cylinder
// group; cam types as valve layout, with the variable-timing cams in their
// own submenu; forced induction by compressor kind. Entries that have no
// menu item (the second cam of each variable-timing pair and four turbine
// A/R entries) are left out.
PartCatMenuItem PartCatBuildMenu(PartCatGroup group);

// The text of the item that shows catalog entry `nID` (empty for an id that
// has no item). A short-block item's text is its label, a tab and the
// numbers it shows, "121 I4\t(3.410 bore/3.320 stroke/deflt rod ratio)".
std::string PartCatMenuText(unsigned nID);

}  // namespace kst
