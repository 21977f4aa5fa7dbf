/*
 * Holds the application's commands as one constant list and builds the lookup table from it. Both
 * are made on first use and then shared: the first call for the table fills the list, adds it to
 * the table and keeps the result, and later calls return the same objects. A command's text, glyph
 * or prompt is therefore changed in its row here and reaches both the list's and the table's
 * users.
 */
#include "app/ui/Commands.h"

namespace kst {

// Returns the same list on every call; it is const and lives until the program ends, so references
// to its rows stay valid. In a row's menu text, "&" marks the access letter and a tab comes before
// the key text: the New row reads as "New" with access letter N and "Ctrl+N" as its key. Access
// letters should stay distinct among commands that share a menu; the file commands use N, O, C, S,
// A, R, P and V once each. A prompt without a newline, such as the one for the user manual, has no
// tool tip part. The closing true stands on rows that show a state, such as Auto Run, the unit
// systems and the colour schemes.
const std::vector<CommandInfo>& AppCommands() {
    // Prompts: the status-bar text, then after "\n" the tool tip.
    // clang-format off
    static const std::vector<CommandInfo> commands = {
        {Cmd::kFileNew, "&New\tCtrl+N", "N", {}, "Create a new engine document\nNew"},
        {Cmd::kFileOpen, "&Open...\tCtrl+O", "O", {}, "Open an existing engine document\nOpen"},
        {Cmd::kFileClose, "&Close", {}, {}, "Close the active engine document\nClose"},
        {Cmd::kFileSave, "&Save\tCtrl+S", "S", {}, "Save the active engine document\nSave"},
        {Cmd::kFileSaveAs, "Save &As...", {}, {}, "Save the active engine document with a new name\nSave As"},
        {Cmd::kFilePrintSetup, "P&rint Setup...", {}, {}, "Change the printer and printing options\nPrint Setup"},
        {Cmd::kFilePrint, "&Print...\tCtrl+P", "P", {}, "Print the active engine document\nPrint"},
        {Cmd::kFilePrintPreview, "Print Pre&view", {}, {}, "Display full pages\nPrint Preview"},
        {Cmd::kAppExit, "E&xit", {}, {}, "Quit the application; prompts to save documents\nExit"},
        {Cmd::kImportDosEngine, "DOS Kestrune Engine File (.KVR)...", {}, {},
         "Import an engine file of the DOS program"},
        {Cmd::kImportSvdEngine, "Sport-Compact Vardel Engine File (.SVD)...", {}, {},
         "Import a Sport-Compact Vardel engine file"},
        {Cmd::kImportVrdEngine, "Vardel Engine File (.VRD)...", {}, {}, "Import a Vardel engine file"},
        {Cmd::kReportPrint, "Sollent...", {}, {}, "Print an enhanced engine report"},
        {Cmd::kReportPreview, "Sollent Preview...", {}, {}, "Preview an enhanced engine report"},
        {Cmd::kReportSetup, "Sollent Setup...", {}, {}, "Choose the contents of enhanced engine reports"},
        {Cmd::kClearComponents, "&Clear Components", {}, {}, "Clear every component of the engine\nClear Components"},
        {Cmd::kViewToolbar, "&Toolbar", {}, {}, "Show or hide the toolbar\nToggle Toolbar", true},
        {Cmd::kViewStatusBar, "&Status Bar", {}, {}, "Show or hide the status bar\nToggle Status Bar", true},
        {Cmd::kViewWorkbook, "&Workbook", {}, {}, "Show documents as workbook tabs\nWorkbook", true},
        {Cmd::kSchemeStandard, "Windows Standard &Colors", {}, {}, "Use the system's colours (takes effect at the next start)", true},
        {Cmd::kSchemeBasicBlue, "Basic Blue Colors", {}, {}, "Use the Basic Blue colour scheme (takes effect at the next start)", true},
        {Cmd::kSchemeDeepBlue, "Deep Blue Colors", {}, {}, "Use the Deep Blue colour scheme (takes effect at the next start)", true},
        {Cmd::kSchemeOrange, "Orange Original Colors", {}, {}, "Use the Orange Original colour scheme (takes effect at the next start)", true},
        {Cmd::kRun, "&Run!", {}, {}, "Run the simulation over the RPM range\nRun"},
        {Cmd::kAutoRun, "&Auto Run", {}, {}, "Run the simulation after every change\nAuto Run", true},
        {Cmd::kDomesticUnits, "&Domestic/English", {}, {}, "Show values in domestic (English) units", true},
        {Cmd::kMetricUnits, "&Foreign/Metric Units", {}, {}, "Show values in foreign (metric) units", true},
        {Cmd::kTessickTesting, "&Tessick\u2122 Testing...", "Ts", {}, "Open the Tessick iterator\nTessick Iterator"},
        {Cmd::kMorvaneTesting, "&Morvane\u2122 Testing...", "Mv", {}, "Open the Morvane iterator\nMorvane Iterator"},
        {Cmd::kCamMath, "Cam Math...", {}, {}, "Compute cam timing and lift figures"},
        {Cmd::kCrankAngleWindow, "Crank-Angle &Pellumar\u2122 Window...", "Ca", {}, "Open the crank-angle data window\nCrank-Angle Window"},
        {Cmd::kEngineDisplay3D, "3D &Engine Pressure/Flow Display...", "3D", {}, "Open the three-dimensional engine display\n3D Engine Display"},
        {Cmd::kCompressionMath, "Compression &Ratio Math...", "CR", {}, "Compute the compression ratio\nCompression Ratio Calculator"},
        {Cmd::kAirflowConverter, "&Airflow Pressure-Drop Converter...", "AF", {}, "Convert airflow between test pressures\nAirflow Calculator"},
        {Cmd::kCamManager, "&Dravick\u2122...", {}, {}, "Open the cam manager"},
        {Cmd::kInductionCalculator, "&Induction Airflow Calculator...", {}, {}, "Compute the induction airflow"},
        {Cmd::kCustomPortFlow, "Custom Port Flow...", "PF", {}, "Enter custom port air flow\nCustom Port Air Flow"},
        {Cmd::kWindowNew, "&New Window", {}, {}, "Open another window for the active document\nNew Window"},
        {Cmd::kWindowCascade, "&Cascade", {}, {}, "Arrange windows so they overlap\nCascade Windows"},
        {Cmd::kWindowTile, "&Tile", {}, {}, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {Cmd::kWindowArrange, "&Arrange Icons", {}, {}, "Arrange minimised windows along the bottom\nArrange Icons"},
        {Cmd::kUserManual, "&User Manual...", {}, {}, "Open the user manual"},
        {Cmd::kProductInfo, "Product Information", {}, {}, "Display information on the maker's other products"},
        {Cmd::kContest, "Contest...", {}, {}, "Enter an engine in a contest"},
        {Cmd::kAppAbout, "&About...", "?", {}, "Display program information, version number and copyright\nAbout"},
    };
    // clang-format on
    return commands;
}

// Callers get a reference to one shared table, so asking for it repeatedly costs no rebuilding.
// Because it is const, commands cannot be added through it at run time; a new command needs a row
// in AppCommands.
const CCommandTable& AppCommandTable() {
    // The lambda fills a local table that can still be changed, which lets the lasting one be
    // const. The language runs a static local's initialiser once, even when several threads make
    // the first call together.
    static const CCommandTable table = [] {
        CCommandTable t;
        // This call completes the command list before the table itself is complete. Statics are
        // destroyed in the reverse order, so the list outlives the table at exit.
        t.Add(AppCommands());
        return t;
    }();
    // Reached only with a filled table: a caller arriving during the first build waits for it to
    // finish.
    return table;
}

}  // namespace kst
