#pragma once
// The application's command table (texts, toolbar glyphs, shortcuts,
// status prompts). The ids are declared once, in app/CommandIds.h.

#include <vector>

#include "app/CommandIds.h"
#include "platform/CommandTable.h"

namespace kst {

// Every command of the menus and the toolbar.
const std::vector<CommandInfo>& AppCommands();
// The table made from AppCommands.
const CCommandTable& AppCommandTable();

}  // namespace kst
