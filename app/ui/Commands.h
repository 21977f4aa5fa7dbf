#pragma once
// The application's command ids and its command table (texts, toolbar
// glyphs, shortcuts, status prompts). The ids are those the engine files,
// the part catalog and the menus have always used.

#include <vector>

#include "platform/CommandTable.h"

namespace kst {

namespace Cmd {
// File
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFileMruFirst = 57616;
inline constexpr int kAppExit = 57665;
inline constexpr int kImportDosEngine = 34817;
inline constexpr int kImportSvdEngine = 34818;
inline constexpr int kImportVrdEngine = 34819;
inline constexpr int kReportPrint = 33617;
inline constexpr int kReportPreview = 33618;
inline constexpr int kReportSetup = 33619;
// Edit
inline constexpr int kClearComponents = 57632;
// View
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kViewWorkbook = 32771;
inline constexpr int kSchemeStandard = 33445;  // colour scheme 0
inline constexpr int kSchemeBasicBlue = 34565;  // 1
inline constexpr int kSchemeDeepBlue = 34566;   // 2
inline constexpr int kSchemeOrange = 34567;     // 3
// Simulation and units
inline constexpr int kRun = 32902;
inline constexpr int kAutoRun = 32906;
inline constexpr int kDomesticUnits = 32876;
inline constexpr int kMetricUnits = 32877;
// Tools
inline constexpr int kTessickTesting = 33546;
inline constexpr int kMorvaneTesting = 33545;
inline constexpr int kCamMath = 34911;
inline constexpr int kCrankAngleWindow = 34863;
inline constexpr int kEngineDisplay3D = 34862;
inline constexpr int kCompressionMath = 32878;
inline constexpr int kAirflowConverter = 32875;
inline constexpr int kCamManager = 33519;
inline constexpr int kInductionCalculator = 2778;
inline constexpr int kCustomPortFlow = 32819;
// Window
inline constexpr int kWindowNew = 57648;
inline constexpr int kWindowArrange = 57649;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTile = 57651;
// Help
inline constexpr int kUserManual = 33435;
inline constexpr int kProductInfo = 33436;
inline constexpr int kContest = 33623;
inline constexpr int kAppAbout = 57664;
inline constexpr int kLogo = 33620;
// Posted by the frame's timers to the application.
inline constexpr int kTimerOneTick = 33442;
inline constexpr int kCreateBestResultDocs = 33443;
inline constexpr int kIgnored33444 = 33444;
}  // namespace Cmd

// Every command of the menus and the toolbar.
const std::vector<CommandInfo>& AppCommands();
// The table made from AppCommands.
const CCommandTable& AppCommandTable();

}  // namespace kst
