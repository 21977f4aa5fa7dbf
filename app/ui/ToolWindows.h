#pragma once
// The single-instance tool windows the main frame opens for the active
// engine document.

namespace kst {

class CMainFrame;

void RegisterToolWindows(CMainFrame& frame);

}  // namespace kst
