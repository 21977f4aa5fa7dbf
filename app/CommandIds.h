#pragma once
// The application's command ids, declared once for the menus and toolbars
// (app/ui/Commands.h) and for the engine document's own handlers (app/
// KestDoc.h). The ids are those the engine files, the part catalog and the
// menus have always used. Qt-free.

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
inline constexpr int kReportPrint = 33617;    // "Sollent..."
inline constexpr int kReportPreview = 33618;  // "Sollent Preview..."
inline constexpr int kReportSetup = 33619;    // "Sollent Setup..."
// Edit
inline constexpr int kClearComponents = 57632;
// View
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kViewWorkbook = 32771;
inline constexpr int kSchemeStandard = 33445;   // colour scheme 0
inline constexpr int kSchemeBasicBlue = 34565;  // 1
inline constexpr int kSchemeDeepBlue = 34566;   // 2
inline constexpr int kSchemeOrange = 34567;     // 3
// Simulation and units
inline constexpr int kRun = 32902;            // "&Run!"
inline constexpr int kAutoRun = 32906;        // "&Auto Run"
inline constexpr int kDomesticUnits = 32876;  // "&Domestic/English"
inline constexpr int kMetricUnits = 32877;    // "&Foreign/Metric Units"
// Tools
inline constexpr int kTessickTesting = 33546;  // "&Tessick(TM) Testing..."
inline constexpr int kMorvaneTesting = 33545;  // "&Morvane(TM) Testing..."
inline constexpr int kCamMath = 34911;         // "Cam Math..."
inline constexpr int kCrankAngleWindow = 34863;
inline constexpr int kEngineDisplay3D = 34862;
inline constexpr int kCompressionMath = 32878;     // "Compression &Ratio Math..."
inline constexpr int kAirflowConverter = 32875;    // "&Airflow Pressure-Drop Converter..."
inline constexpr int kCamManager = 33519;          // "&Dravick(TM)..."
inline constexpr int kInductionCalculator = 2778;  // the form's "Flow Calc" button
inline constexpr int kAirFuelTable = 2785;         // the form's air/fuel "Table..." button
inline constexpr int kCustomPortFlow = 32819;      // "Custom Port Flow..."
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
// The engine form's pop-up items that the document handles.
inline constexpr int kSeatToSeatTiming = 32900;  // "Seat-To-Seat Timing"
inline constexpr int kFiftyThouTiming = 32901;   // "0.050-inch Timing"
inline constexpr int kAutoValveSizes = 32904;    // "Auto Calculate Valve Sizes"
inline constexpr int kAutoValveLift = 32905;     // "Auto Calculate Valve Lift"
inline constexpr int kAirflowFileOpen = 32918;   // airflow-file pop-up "Open..."
inline constexpr int kAirflowFileSave = 32919;   // airflow-file pop-up "Save..."
inline constexpr int kAutoRampRate = 33520;      // "Auto Calculate (More Accurate)"
inline constexpr int kCustomCamType = 34890;     // "Custom Cam Type"
inline constexpr int kImportCam = 34891;         // "Import Cam Data..."
inline constexpr int kCamFileOpen = 34912;       // cam-file pop-up "Open..."
inline constexpr int kCamFileSave = 34913;       // cam-file pop-up "Save..."
}  // namespace Cmd

// The same ids under the name the document's code uses for them.
namespace DocCommand {
using namespace Cmd;
}  // namespace DocCommand

}  // namespace kst
