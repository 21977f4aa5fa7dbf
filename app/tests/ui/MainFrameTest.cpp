// The main frame: its menus and toolbar, which commands are enabled with
// and without a document, workbook mode, colour-scheme commands, tool
// windows, and pictures of the main window in each colour scheme (saved to
// scheme-shots/ beside the test program for a person to look at).

#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QtTest>

#include "app/KestDoc.h"
#include "app/RunDriver.h"
#include "app/tests/ui/AppTestSupport.h"
#include "app/ui/Commands.h"
#include "app/ui/EngineWorkbookView.h"
#include "app/ui/KestApp.h"
#include "app/ui/KestAppSettings.h"
#include "app/ui/KestDocument.h"
#include "app/ui/MainFrame.h"
#include "base/Assert.h"
#include "controls/ColorScheme.h"
#include "controls/ui/ColorSchemeStyle.h"
#include "platform/ChildFrame.h"
#include "platform/CommandTable.h"
#include "platform/DocManager.h"
#include "platform/LockKeyPanes.h"
#include "platform/tests/ui/ShellTestSupport.h"

using namespace kst;
using namespace kst::test;

namespace {

// InitInstance with an empty argument list leaves one text document open, titled Kestrune1. Tests
// of the empty frame therefore close all documents first, and the next OnFileNew gives Kestrune2.
// The caller must hold the returned pointer for the whole test, because the frame is reached
// through it.
std::unique_ptr<CKestApp> StartApp() {
    auto app = MakeTextApp();
    app->InitInstance({});
    return app;
}

// The application as the executable starts it: engine documents in their views.
std::unique_ptr<CKestApp> StartEngineApp() {
    // Only the picture test needs real engine views. Tests that cast the active view to TextView
    // to count its updates must use StartApp instead.
    auto app = MakeEngineApp(EngineView::kWorkbook);
    app->InitInstance({});
    return app;
}

// "&File" -> ["&New\tCtrl+N", "-", ...]: the menu as the table writes it.
QStringList Entries(QMenu* menu) {
    QStringList entries;
    for (QAction* action : menu->actions()) {
        // Separators are tested first, then submenus, then table commands, so each action gives
        // one form of line.
        if (action->isSeparator()) {
            entries << "-";
        } else if (action->menu()) {
            // A submenu gives its title with " >" and then its own entries two spaces deeper, so a
            // command inside it reads "  34817 DOS Kestrune Engine File (.KVR)...".
            entries << action->text() + " >";
            for (const QString& sub : Entries(action->menu())) entries << "  " + sub;
        } else if (const CommandInfo* info =
                       AppCommandTable().Find(CCommandTable::ActionId(action))) {
            // Id and text come from the command table, not from the action, so a changed number or
            // shortcut shows up in the comparison.
            entries << QString("%1 %2").arg(info->id).arg(info->text);
        } else {
            // Actions the table does not know have no id to print: "Recent File" appears in the
            // expected lists without a number for this reason.
            entries << action->text();
        }
    }
    return entries;
}

QStringList MenuTitles(const CMainFrame& frame) {
    QStringList titles;
    for (QAction* action : frame.menuBar()->actions()) titles << action->text();
    return titles;
}

// The title must match exactly, ampersand included. The result is null when no menu has it, and
// Entries dereferences its argument, so tests compare the menu titles first: a failed QCOMPARE
// returns from the test before a null menu is used.
QMenu* MenuNamed(const CMainFrame& frame, const QString& title) {
    for (QAction* action : frame.menuBar()->actions()) {
        if (action->text() == title) return action->menu();
    }
    return nullptr;
}

}  // namespace

// Each test starts its own application in a local variable and drives the frame through
// ExecuteCommand, direct calls or Qt signals. Qt Test runs init and cleanup around every test
// function and every data row, so no test may rely on what another one left behind. The functions
// ending in _data supply the rows that the function of the same name fetches.
class MainFrameTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // This must come before the test starts its application: the expected starting scheme is 1
        // only while nothing is stored.
        m_settings = std::make_unique<TempSettings>();
        // The override is static and outlives any one frame. Setting 0 here makes each test start
        // on a display that is not low-colour, whatever the machine running it has.
        CMainFrame::SetLowColorDisplayOverride(0);
    }
    void cleanup() {
        // Qt Test calls cleanup even after a failed check, so the test that sets the override to 1
        // needs no guard of its own.
        CMainFrame::SetLowColorDisplayOverride(-1);
        // The application was a local of the test function and is already destroyed here, so the
        // settings outlast it.
        m_settings.reset();
    }

    void MenusWithoutADocument() {
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        // The frame itself stays open when its last document closes and changes to the shorter set
        // of menus.
        app->DocManager().CloseAllDocuments();
        QCOMPARE(MenuTitles(frame), (QStringList{"&File", "&View", "&Help"}));
        QCOMPARE(Entries(MenuNamed(frame, "&File")),
                 (QStringList{"57600 &New\tCtrl+N", "57601 &Open...\tCtrl+O", "-",
                              "57606 P&rint Setup...", "-", "Recent File", "-", "57665 E&xit"}));
        QCOMPARE(Entries(MenuNamed(frame, "&View")),
                 (QStringList{"59392 &Toolbar", "59393 &Status Bar", "32771 &Workbook", "-",
                              "33445 Windows Standard &Colors", "34565 Basic Blue Colors",
                              "34566 Deep Blue Colors", "34567 Orange Original Colors"}));
        QCOMPARE(Entries(MenuNamed(frame, "&Help")),
                 (QStringList{"33623 Contest...", "-", "57664 &About..."}));
    }

    void MenusOfAnEngineDocument() {
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        // No document is opened here, because StartApp has already left one active. The titles are
        // checked before any menu is looked up by name.
        QCOMPARE(MenuTitles(frame), (QStringList{"&File", "&Edit", "&View", "&Simulation", "&Units",
                                                 "&Tools", "&Window", "&Help"}));
        QCOMPARE(Entries(MenuNamed(frame, "&File")),
                 (QStringList{"57600 &New\tCtrl+N",
                              "57601 &Open...\tCtrl+O",
                              "57602 &Close",
                              "57603 &Save\tCtrl+S",
                              "57604 Save &As...",
                              "-",
                              "Import Other Simulation Engine File >",
                              "  34817 DOS Kestrune Engine File (.KVR)...",
                              "  34818 Sport-Compact Vardel Engine File (.SVD)...",
                              "  34819 Vardel Engine File (.VRD)...",
                              "-",
                              "57607 &Print...\tCtrl+P",
                              "57609 Print Pre&view",
                              "57606 P&rint Setup...",
                              "-",
                              "33617 Sollent...",
                              "33618 Sollent Preview...",
                              "33619 Sollent Setup...",
                              "-",
                              "Recent File",
                              "-",
                              "57665 E&xit"}));
        QCOMPARE(Entries(MenuNamed(frame, "&Edit")), QStringList{"57632 &Clear Components"});
        QCOMPARE(Entries(MenuNamed(frame, "&Simulation")),
                 (QStringList{"32902 &Run!", "32906 &Auto Run"}));
        QCOMPARE(Entries(MenuNamed(frame, "&Units")),
                 (QStringList{"32876 &Domestic/English", "32877 &Foreign/Metric Units"}));
        QCOMPARE(
            Entries(MenuNamed(frame, "&Tools")),
            (QStringList{
                QString::fromUtf8("33546 &Tessick\u2122 Testing..."),
                QString::fromUtf8("33545 &Morvane\u2122 Testing..."), "-", "34911 Cam Math...", "-",
                QString::fromUtf8("34863 Crank-Angle &Pellumar\u2122 Window..."),
                "34862 3D &Engine Pressure/Flow Display...", "-",
                "32878 Compression &Ratio Math...", "32875 &Airflow Pressure-Drop Converter...",
                QString::fromUtf8("33519 &Dravick\u2122..."),
                "2778 &Induction Airflow Calculator..."}));
        QCOMPARE(Entries(MenuNamed(frame, "&Window")),
                 (QStringList{"57648 &New Window", "57650 &Cascade", "57651 &Tile",
                              "57649 &Arrange Icons"}));
        QCOMPARE(
            Entries(MenuNamed(frame, "&Help")),
            (QStringList{"33435 &User Manual...", "-", "33623 Contest...", "57664 &About..."}));
        // LogoItem is tested for null first, since a missing logo and an empty corner would
        // otherwise compare equal and pass.
        QVERIFY(frame.LogoItem() &&
                frame.menuBar()->cornerWidget(Qt::TopRightCorner) == frame.LogoItem());
    }

    void TheWindowMenuListsTheOpenWindows() {
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        app->OnFileNew();
        // With the document from StartApp this makes three windows, and the newest is the active
        // one.
        CPlatformDocument* third = app->OnFileNew();
        QMenu* menu = MenuNamed(frame, "&Window");
        QVERIFY(menu);
        auto windowEntries = [menu] {
            // Emitting aboutToShow by hand stands in for a user opening the menu, so the window
            // list is read as it would be shown at that moment.
            emit menu->aboutToShow();
            QStringList entries;
            // The fixed commands come before the first separator and the windows after it, so
            // entries are collected only once a separator has been passed. The checked window gets
            // a star, as in "&3 Kestrune3 *".
            bool listed = false;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator()) {
                    listed = true;
                } else if (listed) {
                    entries << action->text() + (action->isChecked() ? " *" : "");
                }
            }
            return entries;
        };
        QCOMPARE(windowEntries(), (QStringList{"&1 Kestrune1", "&2 Kestrune2", "&3 Kestrune3 *"}));
        // Choosing an entry brings its window to the front.
        for (QAction* action : menu->actions()) {
            if (action->text() == "&1 Kestrune1") action->trigger();
        }
        QCOMPARE(frame.ActiveDocument()->GetTitle(), QString("Kestrune1"));
        // The closed window is not the active one, so the check mark must stay on Kestrune1 while
        // the third entry disappears.
        third->OnCloseDocument();
        QCOMPARE(windowEntries(), (QStringList{"&1 Kestrune1 *", "&2 Kestrune2"}));
        // Filling the list again must leave the four fixed commands in place and in order at the
        // top.
        QCOMPARE(Entries(menu).mid(0, 4), (QStringList{"57648 &New Window", "57650 &Cascade",
                                                       "57651 &Tile", "57649 &Arrange Icons"}));
    }

    void ToolbarAndStatusBar() {
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        QList<int> buttons;
        for (QAction* action : frame.ToolBar()->actions()) {
            // A separator is written as 0, so one list checks both the order of the buttons and
            // their grouping.
            buttons << (action->isSeparator() ? 0 : CCommandTable::ActionId(action));
        }
        QCOMPARE(buttons, (QList<int>{57600, 0, 57601, 57603, 0, 33546, 33545, 32819, 32878, 32875,
                                      0, 34862, 34863, 0, 57607, 57664}));
        QVERIFY(frame.statusBar()->isVisible());
        // isHidden is used because isVisible is also false for a widget whose parent is not shown,
        // while isHidden tells that the pane itself is hidden.
        QVERIFY(frame.ProgressPane() && frame.ProgressPane()->isHidden());
        // The offscreen platform tells no lock-key state: no lock-key panes.
        auto* panes = frame.statusBar()->findChild<CLockKeyPanes*>();
        QVERIFY(panes && panes->isHidden());
    }

    void LockKeyPanesWhereThePlatformTellsTheState() {
        // The source is shared by the whole process and is set before StartApp, so that it is in
        // place when the frame is made. The call returns the previous source, which the guard
        // below puts back.
        const LockKeySource previous = CLockKeyPanes::SetDefaultSource([] {
            return std::optional(LockKeyState{true, false, true});
        });
        // A failed check returns early, so a guard does the restoring. It is declared before the
        // application and is therefore destroyed after it, which keeps the test's source in place
        // for the frame's whole life.
        const auto restore = qScopeGuard([&] { CLockKeyPanes::SetDefaultSource(previous); });
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        auto* panes = frame.statusBar()->findChild<CLockKeyPanes*>();
        QVERIFY(panes && panes->isVisible());
        QStringList texts;
        for (const char* name : {"CapsLockPane", "NumLockPane", "ScrollLockPane"})
            texts << frame.statusBar()->findChild<QLabel*>(name)->text();
        // The state {true, false, true} gives CAP, an empty text and SCRL: the pane of a key that
        // is off still exists but shows nothing.
        QCOMPARE(texts, (QStringList{"CAP", "", "SCRL"}));
    }

    void EnabledCommands_data() {
        QTest::addColumn<bool>("withDocument");
        QTest::addColumn<QList<int>>("enabled");
        QTest::addColumn<QList<int>>("disabled");
        // Commands of Parts not built here (imports, reports, tools, the
        // contest) have no handler and stay disabled; printing needs a view
        // that prints.
        const QList<int> alwaysOff = {
            Cmd::kContest,         Cmd::kImportDosEngine,     Cmd::kReportPrint,
            Cmd::kTessickTesting,  Cmd::kInductionCalculator, Cmd::kFilePrint,
            Cmd::kFilePrintPreview};
        // These commands belong to the application or the frame and must be enabled in both rows.
        const QList<int> always = {Cmd::kFileNew,      Cmd::kFileOpen,       Cmd::kFilePrintSetup,
                                   Cmd::kAppExit,      Cmd::kViewToolbar,    Cmd::kViewStatusBar,
                                   Cmd::kViewWorkbook, Cmd::kSchemeStandard, Cmd::kSchemeOrange,
                                   Cmd::kAppAbout,     Cmd::kUserManual};
        // The six commands added to the disabled list here need a document, and the same six move
        // to the enabled list in the next row.
        QTest::newRow("no document")
            << false << always
            << alwaysOff + QList<int>{Cmd::kFileClose,        Cmd::kFileSave,
                                      Cmd::kFileSaveAs,       Cmd::kWindowNew,
                                      Cmd::kCrankAngleWindow, Cmd::kEngineDisplay3D};
        // Cascade and Tile stay disabled even with a document, because the frame starts in
        // workbook mode, where windows are tabs. WorkbookToggles checks that Cascade becomes
        // available once they float.
        QTest::newRow("document") << true
                                  << always +
                                         QList<int>{Cmd::kFileClose,        Cmd::kFileSave,
                                                    Cmd::kFileSaveAs,       Cmd::kWindowNew,
                                                    Cmd::kCrankAngleWindow, Cmd::kEngineDisplay3D}
                                  << alwaysOff + QList<int>{Cmd::kWindowCascade, Cmd::kWindowTile};
    }
    void EnabledCommands() {
        QFETCH(bool, withDocument);
        QFETCH(QList<int>, enabled);
        QFETCH(QList<int>, disabled);
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        if (!withDocument) app->DocManager().CloseAllDocuments();
        for (int id : enabled)
            QVERIFY2(frame.Action(id)->isEnabled(), qPrintable(QString::number(id)));
        for (int id : disabled) {
            QVERIFY2(!frame.Action(id)->isEnabled(), qPrintable(QString::number(id)));
            // Looking disabled is not enough: running the command by its id must be refused too,
            // with false as the result. The enabled commands are only looked up and not run.
            QVERIFY(!frame.ExecuteCommand(id));
        }
    }

    void WorkbookToggles() {
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        QVERIFY(frame.IsWorkbookMode());
        QVERIFY(frame.Action(Cmd::kViewWorkbook)->isChecked());
        // The same command switches both ways, first from tabs to floating windows and at the end
        // back to tabs.
        QVERIFY(frame.ExecuteCommand(Cmd::kViewWorkbook));
        QCOMPARE(frame.MdiArea()->viewMode(), QMdiArea::SubWindowView);
        QVERIFY(!frame.Action(Cmd::kViewWorkbook)->isChecked());
        QVERIFY(frame.Action(Cmd::kWindowCascade)->isEnabled());  // windows float now
        // A maximised window leaves the logo at the right end of the menu bar.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        // There may be no active child until activation has been handled, so this keeps the event
        // loop running for up to two seconds. The lines after it dereference the pointer.
        QTRY_VERIFY_WITH_TIMEOUT(frame.ActiveChild() != nullptr, 2000);
        frame.MaximizeActiveChild();
        QVERIFY(frame.ActiveChild()->isMaximized());
        // A maximised QMdiSubWindow can put its own window buttons in the right corner of the main
        // window's menu bar, where the logo sits. Pending events are handled first, so that such a
        // change would already be visible to the check.
        QCoreApplication::processEvents();
        QCOMPARE(frame.menuBar()->cornerWidget(Qt::TopRightCorner),
                 static_cast<QWidget*>(frame.LogoItem()));
        QVERIFY(frame.ExecuteCommand(Cmd::kViewWorkbook));
        QCOMPARE(frame.MdiArea()->viewMode(), QMdiArea::TabbedView);
    }

    void ToolbarAndStatusBarCommandsShowAndHide() {
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        QVERIFY(frame.ExecuteCommand(Cmd::kViewToolbar));
        QVERIFY(frame.ToolBar()->isHidden());
        QVERIFY(!frame.Action(Cmd::kViewToolbar)->isChecked());
        QVERIFY(frame.ExecuteCommand(Cmd::kViewStatusBar));
        QVERIFY(frame.statusBar()->isHidden());
        // Running the command a second time brings the toolbar back, which shows that it toggles
        // and does not merely hide.
        QVERIFY(frame.ExecuteCommand(Cmd::kViewToolbar));
        QVERIFY(!frame.ToolBar()->isHidden());
    }

    void ColorSchemeCommands_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("schemeAfter");
        // The frame starts in scheme 1 (nothing stored yet).
        QTest::newRow("current scheme: nothing")
            << int(Cmd::kSchemeBasicBlue) << IDOK << 0 << false << 1;
        // Cancel in the message box must leave the window open and scheme 1 in use.
        QTest::newRow("other scheme, cancel")
            << int(Cmd::kSchemeOrange) << IDCANCEL << 1 << false << 1;
        // Agreeing closes the main window and makes the chosen scheme, here 0, the current one.
        QTest::newRow("other scheme, OK") << int(Cmd::kSchemeStandard) << IDOK << 1 << true << 0;
    }
    void ColorSchemeCommands() {
        QFETCH(int, command);
        QFETCH(int, answer);
        QFETCH(int, boxes);
        QFETCH(bool, closes);
        QFETCH(int, schemeAfter);
        // The sink gives the scripted answer and records each message box. It is declared before
        // the application so that it outlives it.
        ScriptedSink sink;
        sink.answers = {answer};
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        QCOMPARE(frame.GetColorScheme(), 1);
        QVERIFY(frame.Action(Cmd::kSchemeBasicBlue)->isChecked());
        QVERIFY(frame.ExecuteCommand(command));
        QCOMPARE(int(sink.shown.size()), boxes);
        // The first box may be read only when one was expected, since the list is empty in the row
        // for the current scheme.
        if (boxes) QCOMPARE(sink.shown[0].text, BuildImportantMessage(113, true).text);
        QCOMPARE(frame.isVisible(), !closes);
        QCOMPARE(frame.GetColorScheme(), schemeAfter);
        app->ExitInstance();
        // The number is read back through a new store after ExitInstance. The default of -1
        // matches no expected scheme, so a value that was never written fails in every row.
        QCOMPARE(CSettingsStore().Get(SettingKey<int>{"Preferences/ColorSchemeNumLastUsed", -1}),
                 schemeAfter);
    }

    void ASchemeChangeCancelledAtTheSavePromptKeepsTheOldScheme() {
        ScriptedSink sink;
        ScriptedSavePrompt prompt;
        prompt.answers = {SaveChoice::Cancel};
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        // Changing the scheme closes the main window, and a modified document makes that closing
        // ask about saving. The unmodified document in ColorSchemeCommands closes without a
        // prompt.
        frame.ActiveDocument()->SetModifiedFlag();
        QVERIFY(frame.ExecuteCommand(Cmd::kSchemeDeepBlue));
        QCOMPARE(prompt.asked.size(), 1);
        QVERIFY(frame.isVisible());
        // Cancelling must leave the window, the scheme number and the menu's check mark as they
        // were. A scheme taken over before the prompt was answered would fail here.
        QCOMPARE(frame.GetColorScheme(), 1);
        QVERIFY(frame.Action(Cmd::kSchemeBasicBlue)->isChecked());
    }

    void ALowColorDisplayDisablesSchemesAndFallsBack() {
        ScriptedSink sink;
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        // The override is changed only after the start, so the frame meets the low-colour display
        // while running. OnSysColorChange is called directly in place of the system's notice.
        CMainFrame::SetLowColorDisplayOverride(1);
        frame.OnSysColorChange();
        QCOMPARE(sink.shown.size(), size_t(1));
        QCOMPARE(sink.shown[0].text, BuildImportantMessage(106).text);
        // Scheme 0 is the fallback, and even its own menu command is disabled along with the
        // others.
        QCOMPARE(frame.GetColorScheme(), 0);
        for (int id : {Cmd::kSchemeStandard, Cmd::kSchemeBasicBlue, Cmd::kSchemeDeepBlue,
                       Cmd::kSchemeOrange}) {
            QVERIFY(!frame.Action(id)->isEnabled());
        }
        // The open windows left the scheme's colours for the system's.
        const QColor schemeBase = CColorSchemeStyle::Color(1, 5);
        // The application palette must first be shown to have left the base colour of scheme 1.
        // Without this the loop below would also pass if everything still had the old colour.
        QVERIFY(QApplication::palette().color(QPalette::Base) != schemeBase);
        for (QWidget* widget :
             {static_cast<QWidget*>(frame.MdiArea()), static_cast<QWidget*>(frame.ActiveView())}) {
            QCOMPARE(widget->palette().color(QPalette::Base),
                     QApplication::palette().color(QPalette::Base));
        }
    }

    void ToolWindowsOpenOnceAndNeedADocument() {
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        int made = 0;
        // The factory counts its calls, so the test can tell a window that was made again from one
        // that was reused.
        frame.RegisterToolWindow(Cmd::kCrankAngleWindow,
                                 [&made](CMainFrame& parent, CPlatformDocument&) {
                                     ++made;
                                     auto* window = new QWidget(&parent, Qt::Tool);
                                     // With this attribute close() leads to deletion, which the
                                     // test needs in order to see the frame forget the window.
                                     window->setAttribute(Qt::WA_DeleteOnClose);
                                     return window;
                                 });
        frame.UpdateCommandUI();
        QVERIFY(frame.Action(Cmd::kCrankAngleWindow)->isEnabled());
        QVERIFY(frame.ExecuteCommand(Cmd::kCrankAngleWindow));
        // The second run must find the window still open and not call the factory, so the count
        // stays at 1.
        QVERIFY(frame.ExecuteCommand(Cmd::kCrankAngleWindow));
        QCOMPARE(made, 1);
        frame.ToolWindow(Cmd::kCrankAngleWindow)->close();
        // Closing only schedules the deletion. Qt does not deliver deferred deletes on an ordinary
        // processEvents call at this level, so they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frame.ToolWindow(Cmd::kCrankAngleWindow));
        app->DocManager().CloseAllDocuments();
        QVERIFY(!frame.Action(Cmd::kCrankAngleWindow)->isEnabled());
        // Without a document the command is refused before the factory is reached, and the final
        // count is still 1.
        QVERIFY(!frame.ExecuteCommand(Cmd::kCrankAngleWindow));
        QCOMPARE(made, 1);
    }

    void RefreshWithoutAnActiveDocumentIsHarmless() {
        // With this reporter a failed assertion becomes an exception that the test can catch. The
        // previous reporter is kept and put back at the end.
        const AssertionReporter previous = SetAssertionReporter(&ThrowingAssertionReporter);
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        // The cast holds because StartApp opens text documents.
        auto* view = static_cast<TextView*>(frame.ActiveView());
        const int before = view->updates;
        frame.RefreshActiveDocumentViews();
        QCOMPARE(view->updates, before + 1);
        // This ends the life of the view, so the view pointer is not used after this line.
        app->DocManager().CloseAllDocuments();
        try {
            frame.RefreshActiveDocumentViews();
        } catch (const AssertionFailureException&) {
            QFAIL("an assertion ended the refresh");
        }
        SetAssertionReporter(previous);
    }

    void ClosingADocumentRefreshesTheActiveOne() {
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        auto* view = static_cast<TextView*>(frame.ActiveView());
        CPlatformDocument* second = app->OnFileNew();
        // The new document was active, so the first window is brought forward. The document about
        // to close is then an inactive one, and the view being counted belongs to the active
        // document.
        frame.MdiArea()->setActiveSubWindow(frame.MdiArea()->subWindowList().first());
        // The count is taken after the switch, so updates caused by the activation itself are not
        // included.
        const int before = view->updates;
        second->OnFileClose();
        // The refresh may arrive through the event loop, so the check is repeated until the count
        // has risen by exactly one.
        QTRY_COMPARE(view->updates, before + 1);
        // A field's prompt in the status bar goes with the last document.
        frame.statusBar()->showMessage("Enter Bore Value Within Range: 2.000 to 7.500 in");
        app->DocManager().CloseAllDocuments();  // the last one: nothing to refresh, nothing ends
        // Deferred deletes are delivered first and other events after them, so the closed
        // document's windows are gone before the frame is examined.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(!frame.ActiveDocument());
        QTRY_COMPARE_WITH_TIMEOUT(frame.statusBar()->currentMessage(), QString("Ready"), 2000);
    }

    void MainWindowInEachScheme_data() {
        QTest::addColumn<int>("scheme");
        // Each scheme gets a row named after its menu text, so a failure names the scheme.
        for (int s = 0; s < kColorSchemeCount; ++s)
            QTest::newRow(AppColors::SchemeMenuText(s)) << s;
    }
    void MainWindowInEachScheme() {
        QFETCH(int, scheme);
        {
            // The scheme must be stored and synced before the application starts, because the
            // frame takes its first scheme from the settings. The block ends the store's life
            // before that start.
            CSettingsStore store;
            store.Set(KestPrefs::kColorSchemeLastUsed, scheme);
            store.Sync();
        }
        auto app = StartEngineApp();
        CMainFrame& frame = *app->MainFrame();
        QCOMPARE(frame.GetColorScheme(), scheme);
        auto& engine = static_cast<CKestDocument&>(*frame.ActiveDocument());
        engine.Doc().bAutoRun = false;
        BuildDemoEngine(engine.Doc());
        // The engine was filled in directly, behind the views, so they are told to show the new
        // values.
        engine.Doc().UpdateAllViews();
        app->OnFileNew();  // a second tab
        // OnFileNew made the second document active. Going back to the first gives the expected
        // window title and leaves the second tab unselected, which the tab colour check needs.
        frame.MdiArea()->setActiveSubWindow(frame.MdiArea()->subWindowList().first());
        frame.statusBar()->showMessage("Ready");
        frame.resize(1024, 640);
        // The new size has to be laid out before the picture is taken and the bars' positions are
        // read.
        QCoreApplication::processEvents();
        // The checks below use widget coordinates as picture coordinates, which agree at a device
        // pixel ratio of 1.
        const QImage image = frame.grab().toImage();

        const QString dir = QCoreApplication::applicationDirPath() + "/scheme-shots";
        // mkpath also succeeds when the directory already exists, so repeated runs and later rows
        // can share it.
        QVERIFY(QDir().mkpath(dir));
        // The scheme number keeps the pictures apart: scheme 2 is saved as
        // main-window-scheme-2.png.
        const QString path = QString("%1/main-window-scheme-%2.png").arg(dir).arg(scheme);
        QVERIFY(image.save(path));
        qInfo("saved %s", qPrintable(path));

        // "[*]" is Qt's place for the mark of a modified window. windowTitle returns it as
        // written, so it belongs in the expected text.
        QCOMPARE(frame.windowTitle(), QString("Kestrune - Kestrune1[*]"));
        // The document's window shows this scheme's colours, not those of an
        // earlier main window in this process.
        QCOMPARE(frame.ActiveView()->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
        // Scheme 0 uses the system's colours, so there are no scheme colours to look for in the
        // picture.
        if (scheme == 0) return;
        // The scheme reached the frame's own bars.
        const QRect status = frame.statusBar()->geometry();
        // The sample is taken near the right end, away from the message text at the left. In a bar
        // filling the 1024-pixel frame, right() is 1023 and the sample lies at x = 983.
        QCOMPARE(QColor(image.pixel(status.right() - 40, status.center().y())),
                 CColorSchemeStyle::Color(scheme, 98));
        const QRect bar = frame.ToolBar()->geometry();
        QCOMPARE(QColor(image.pixel(bar.right() - 4, bar.center().y())),
                 CColorSchemeStyle::Color(scheme, 95));
        // The workbook's document tabs are the frame's: colour 62 with labels
        // in 63, not the colours of the tab strips inside a document window.
        QTabBar* workbook = frame.MdiArea()->findChild<QTabBar*>();
        // findChild looks at the area's own children before going deeper, so the area's tab bar is
        // found ahead of any tab strip inside a document window.
        QVERIFY(workbook);
        // Index 1 is the second document's tab, which is not the selected one.
        const QRect other = workbook->tabRect(1);
        const QPoint inside =
            workbook->mapTo(&frame, other.topLeft() + QPoint(6, other.height() / 2));
        // Six pixels in from the left edge at half height is meant to hit the tab's background and
        // not its label.
        QCOMPARE(QColor(image.pixel(inside)), CColorSchemeStyle::Color(scheme, 62));
        // Smoothed text blends most of its pixels with the background, so no fixed point can be
        // trusted to hold the pure label colour. The loops search the tab and stop at the first
        // exact match.
        bool bLabelInk = false;
        for (int x = other.left(); x <= other.right() && !bLabelInk; ++x) {
            // Two rows at the top and two at the bottom are left out, so that edge lines are not
            // taken for text. A tab with top 0 and height 24 has bottom 23 and is searched from
            // row 2 to row 21.
            for (int y = other.top() + 2; y < other.bottom() - 1 && !bLabelInk; ++y) {
                const QPoint p = workbook->mapTo(&frame, QPoint(x, y));
                bLabelInk = QColor(image.pixel(p)) == CColorSchemeStyle::Color(scheme, 63);
            }
        }
        QVERIFY2(bLabelInk, "the label of a workbook tab is drawn in colour 63");
    }

private:
    // Held by pointer so that init can make fresh settings for each test and cleanup can drop
    // them, while the test object itself lives through the whole run.
    std::unique_ptr<TempSettings> m_settings;
};

// The macro's main creates the QApplication before any test runs. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
