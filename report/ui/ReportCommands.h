#pragma once
// The File menu's report commands of an engine document: "Sollent..."
// (33617) prints the report, "Sollent Preview..." (33618) opens it in the
// desktop's viewer, "Sollent Setup..." (33619) edits the report settings.
// The application installs them once at start-up.

namespace kst {

void InstallReportCommands();

}  // namespace kst
