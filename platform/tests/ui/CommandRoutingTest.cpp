// Command routing: which target runs a command, what the update handlers
// make of menu items and buttons, and when they are asked.

#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest>

#include "ShellTestSupport.h"
#include "platform/CommandTable.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/MDIFrame.h"
#include "platform/ToolbarCustomizeDlg.h"

using namespace kst;
using namespace kst::test;

namespace {

// Each id stands for one routing case: kShared has a handler in the view, the document and the
// frame, while kNobody has none. The toolbar tests use 0 for a separator, so no command may have
// that value.
enum : int {
    kViewCmd = 100,
    kDocCmd = 101,
    kFrameCmd = 102,
    kAppCmd = 103,
    kNobody = 104,
    kShared = 105,
    kRangeFirst = 110,
    kRangeLast = 113,
    kChecked = 120
};

const CCommandTable& Table() {
    // Built on first use and then shared by every Shell.
    static const CCommandTable table = [] {
        CCommandTable t;
        // The first entry fills the fields that TheTableGivesTextShortcutPromptAndTip checks: the
        // part after the tab is the shortcut, and the last string holds the status prompt and the
        // tool tip, split at the newline.
        t.Add({{kViewCmd, "&View thing\tCtrl+Shift+V", "V", {}, "Does a view thing\nView Thing"},
               {kDocCmd, "&Document thing"},
               {kFrameCmd, "&Frame thing"},
               {kAppCmd, "&App thing"},
               {kNobody, "&Nobody's"},
               {kShared, "&Shared"},
               {kRangeFirst, "R0"},
               {kRangeFirst + 1, "R1"},
               {kRangeFirst + 2, "R2"},
               {kRangeLast, "R3"},
               {kChecked, "&Checked", {}, {}, {}, true}});
        return t;
    }();
    return table;
}

// Handlers append their name here, so a test sees who ran, in what order and how often.
struct Log {
    QStringList calls;
};

// Holds the log by reference, so the log must outlive the view.
class RoutedView : public TextView {
public:
    RoutedView(CPlatformDocument& d, Log& log) : TextView(d) {
        OnCommand(kViewCmd, [&log] { log.calls << "view"; });
        OnCommand(kShared, [&log] { log.calls << "view shared"; });
    }
};

// Shares kShared with the view, to show that the view is asked first.
class RoutedDocument : public TextDocument {
public:
    explicit RoutedDocument(Log& log) {
        OnCommand(kDocCmd, [&log] { log.calls << "doc"; });
        OnCommand(kShared, [&log] { log.calls << "doc shared"; });
    }
};

// A complete small application: a manager with one document type, a main frame, and an application
// target behind them. The log is declared first and so destroyed last, after everything whose
// handlers refer to it.
struct Shell {
    Log log;
    CDocManager manager;
    CCommandTarget app;
    std::unique_ptr<CMDIFrame> frame;
    // The update handlers read these two flags whenever they are asked, so a test can change a
    // command's state without telling the frame.
    bool frameEnabled = true;
    bool checked = false;
    Shell() {
        manager.AddDocTemplate(std::make_unique<CDocTemplate>(
            "\nDoc\nDoc\nDocs (*.doc)\n.doc\nDoc.Document\nDoc",
            [this] { return std::make_unique<RoutedDocument>(log); },
            [this](CPlatformDocument& d) -> CPlatformView* { return new RoutedView(d, log); }));
        frame = std::make_unique<CMDIFrame>(Table(), manager);
        // The frame is built from the manager, so the template can only be given its host
        // afterwards.
        manager.FirstTemplate()->SetFrameHost(frame.get());
        frame->SetAppTarget(&app);
        frame->OnCommand(kFrameCmd, [this] { log.calls << "frame"; });
        frame->OnUpdate(kFrameCmd, [this](CCmdUI& ui) { ui.Enable(frameEnabled); });
        frame->OnCommand(kShared, [this] { log.calls << "frame shared"; });
        frame->OnCommand(kChecked, [this] { checked = !checked; });
        frame->OnUpdate(kChecked, [this](CCmdUI& ui) { ui.SetCheck(checked); });
        // One handler serves the ids 110 to 113 and logs the id it was given, which shows that the
        // right one arrives.
        frame->OnCommandRange(kRangeFirst, kRangeLast,
                              [this](int id) { log.calls << QString::number(id); });
        app.OnCommand(kAppCmd, [this] { log.calls << "app"; });
        const auto menu = std::vector<MenuItem>{MenuItem::Popup(
            "&Things", {MenuItem::Cmd(kViewCmd), MenuItem::Cmd(kDocCmd), MenuItem::Sep(),
                        MenuItem::Cmd(kFrameCmd), MenuItem::Cmd(kAppCmd), MenuItem::Cmd(kNobody),
                        MenuItem::Cmd(kChecked)})};
        // The first layout is the menu bar without a document, the second the one with a document
        // active.
        frame->SetMenuLayouts({MenuItem::Popup("&Bare", {MenuItem::Cmd(kFrameCmd)})}, menu);
        // Gives the buttons 100, separator, 102, 104. The toolbar tests start from this order.
        frame->CreateToolBar("Bar", "Bar", {kViewCmd, 0, kFrameCmd, kNobody});
        frame->show();
    }
    // Documents are closed while their frame still exists. The deferred deletes are then run by
    // hand, since otherwise objects released with deleteLater could linger into the next test.
    ~Shell() {
        manager.CloseAllDocuments();
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

class CommandRoutingTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init and cleanup around every test function and every data row. The settings
    // therefore last through one test, where a second Shell can read what the first one saved, but
    // not into the next.
    void init() { m_settings = std::make_unique<TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    void CommandsGoToTheFirstTargetThatHandlesThem_data() {
        QTest::addColumn<bool>("withDocument");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("enabled");
        // The one log entry expected; empty means that no handler may run.
        QTest::addColumn<QString>("ranBy");
        // The casts matter: QtTest stores the type it is given, and the enum's own type would not
        // match the int column.
        QTest::newRow("view") << true << int(kViewCmd) << true << "view";
        QTest::newRow("document") << true << int(kDocCmd) << true << "doc";
        QTest::newRow("frame") << true << int(kFrameCmd) << true << "frame";
        QTest::newRow("application") << true << int(kAppCmd) << true << "app";
        QTest::newRow("nobody: disabled") << true << int(kNobody) << false << "";
        QTest::newRow("view before document and frame")
            << true << int(kShared) << true << "view shared";
        // 110 + 2 is logged as "112".
        QTest::newRow("range") << true << int(kRangeFirst + 2) << true << "112";
        // Without a document there is no view in the route, so the same id that works above is now
        // disabled.
        QTest::newRow("no view: view command disabled") << false << int(kViewCmd) << false << "";
        QTest::newRow("no document: document command disabled")
            << false << int(kDocCmd) << false << "";
        QTest::newRow("no view: frame takes the shared one")
            << false << int(kShared) << true << "frame shared";
    }
    void CommandsGoToTheFirstTargetThatHandlesThem() {
        QFETCH(bool, withDocument);
        QFETCH(int, id);
        QFETCH(bool, enabled);
        QFETCH(QString, ranBy);
        Shell shell;
        if (withDocument) QVERIFY(shell.manager.OnFileNew());
        // The query, the action and the execution must agree, so that a command shown as enabled
        // also runs and a disabled one does not.
        QCOMPARE(shell.frame->QueryCommand(id).IsEnabled(), enabled);
        QCOMPARE(shell.frame->Action(id)->isEnabled(), enabled);
        QCOMPARE(shell.frame->ExecuteCommand(id), enabled);
        // Comparing the whole list also proves that routing stops at the first handler: with a
        // document, kShared logs "view shared" and nothing from the document or the frame.
        QCOMPARE(shell.log.calls, ranBy.isEmpty() ? QStringList() : QStringList{ranBy});
    }

    void UpdateHandlersDecideAndDisabledCommandsDoNotRun() {
        Shell shell;
        shell.frameEnabled = false;
        // The action keeps its old state until the update handlers are asked, so this call must
        // come before the check.
        shell.frame->UpdateCommandUI();
        QVERIFY(!shell.frame->Action(kFrameCmd)->isEnabled());
        // The command has a handler, yet its update handler's refusal is enough to stop it.
        QVERIFY(!shell.frame->ExecuteCommand(kFrameCmd));
        shell.frame->Action(kFrameCmd)->trigger();  // a disabled action does not fire
        QVERIFY(shell.log.calls.isEmpty());
    }

    void OpeningAMenuAsksItsUpdateHandlers() {
        Shell shell;
        QVERIFY(shell.manager.OnFileNew());
        QMenu* menu = shell.frame->CurrentMenus().front();
        QVERIFY(shell.frame->Action(kFrameCmd)->isEnabled());
        shell.frameEnabled = false;  // nothing told the frame
        // Still enabled, because no update has run since the flag changed; this makes the check
        // after aboutToShow meaningful.
        QVERIFY(shell.frame->Action(kFrameCmd)->isEnabled());
        // Emitting the signal does what opening the menu would, without a popup on the screen.
        emit menu->aboutToShow();
        QVERIFY(!shell.frame->Action(kFrameCmd)->isEnabled());

        // A check mark follows its update handler.
        QVERIFY(shell.frame->ExecuteCommand(kChecked));
        // Running the command turned the flag from false to true; this update brings the action in
        // line with it.
        emit menu->aboutToShow();
        QVERIFY(shell.frame->Action(kChecked)->isChecked());
    }

    void MenusFollowWhetherADocumentIsActive() {
        Shell shell;
        auto titles = [&shell] {
            QStringList list;
            for (QAction* action : shell.frame->menuBar()->actions()) list << action->text();
            return list;
        };
        QCOMPARE(titles(), QStringList{"&Bare"});
        // The cast holds because the only template creates RoutedDocument, which derives from
        // TextDocument.
        TextDocument* document = static_cast<TextDocument*>(shell.manager.OnFileNew());
        QCOMPARE(titles(), QStringList{"&Things"});
        document->OnFileClose();
        QCOMPARE(titles(), QStringList{"&Bare"});
    }

    void TheTableGivesTextShortcutPromptAndTip() {
        Shell shell;
        QAction* action = shell.frame->Action(kViewCmd);
        QCOMPARE(action->text(), QString("&View thing"));
        QCOMPARE(action->shortcut(), QKeySequence("Ctrl+Shift+V"));
        QCOMPARE(action->statusTip(), QString("Does a view thing"));
        QCOMPARE(action->toolTip(), QString("View Thing"));
        // The table gives this command the glyph "V", from which its icon comes.
        QVERIFY(!action->icon().isNull());
        QCOMPARE(CCommandTable::ActionId(action), int(kViewCmd));
    }

    void ToolbarButtonsCanBeHiddenAndTheStateSurvives() {
        QStringList ids;
        {
            // The inner block destroys the first shell before the second is built, so the state
            // can only travel through the settings.
            Shell shell;
            QToolBar* bar = shell.frame->findChild<QToolBar*>("Bar");
            QVERIFY(bar);
            auto buttons = [bar] {
                QList<int> list;
                for (QAction* a : bar->actions())
                    list << (a->isSeparator() ? 0 : CCommandTable::ActionId(a));
                return list;
            };
            QCOMPARE(buttons(), (QList<int>{kViewCmd, 0, kFrameCmd, kNobody}));
            shell.frame->SetToolbarButtonHidden(bar, kFrameCmd, true);
            // The separator stays while it still has a button on both sides.
            QCOMPARE(buttons(), (QList<int>{kViewCmd, 0, kNobody}));
            shell.frame->SetToolbarButtonHidden(bar, kViewCmd, true);
            QCOMPARE(buttons(), (QList<int>{kNobody}));  // no separator left in front
            shell.frame->SetWorkbookMode(false);
            CSettingsStore store;
            shell.frame->SaveFrameState(store);
            // Writes the values out before another store object reads them.
            QVERIFY(store.Sync());
        }
        Shell again;
        QToolBar* bar = again.frame->findChild<QToolBar*>("Bar");
        // A new frame starts in workbook mode, so finding it off after loading proves that the
        // value came from the store.
        QVERIFY(again.frame->IsWorkbookMode());
        again.frame->LoadFrameState(CSettingsStore());
        // The ids come back in the order in which they were hidden, 102 before 100.
        QCOMPARE(again.frame->HiddenToolbarButtons(bar), (std::vector<int>{kFrameCmd, kViewCmd}));
        QCOMPARE(bar->actions().size(), 1);
        QVERIFY(!again.frame->IsWorkbookMode());
    }

    void ToolbarButtonsCanBeRearrangedAndTheOrderSurvives() {
        auto buttons = [](QToolBar* bar) {
            QList<int> list;
            for (QAction* a : bar->actions())
                list << (a->isSeparator() ? 0 : CCommandTable::ActionId(a));
            return list;
        };
        {
            Shell shell;
            QToolBar* bar = shell.frame->findChild<QToolBar*>("Bar");
            // Strange ids and repeats go; a button left out goes at the end.
            shell.frame->SetToolbarOrder(bar, {kNobody, kViewCmd, 0, 999, kNobody});
            // From 104, 100, 0, 999, 104 the unknown 999 and the second 104 are dropped, and the
            // missing 102 is added at the end.
            QCOMPARE(buttons(bar), (QList<int>{kNobody, kViewCmd, 0, kFrameCmd}));
            QCOMPARE(shell.frame->ToolbarOrder(bar),
                     (std::vector<int>{kNobody, kViewCmd, 0, kFrameCmd}));
            CSettingsStore store;
            shell.frame->SaveFrameState(store);
            QVERIFY(store.Sync());
        }
        Shell again;
        QToolBar* bar = again.frame->findChild<QToolBar*>("Bar");
        again.frame->LoadFrameState(CSettingsStore());
        // The saved order is the cleaned one, with the button that was added at the end.
        QCOMPARE(buttons(bar), (QList<int>{kNobody, kViewCmd, 0, kFrameCmd}));
    }

    // In the first row the list starts as 100, 0, 102, 104. Two moves up give 102, 100, 0, 104
    // with row 0 current, and the new separator goes in at row 1: 102, 0, 100, 0, 104. Unchecking
    // row 4 hides 104, which leaves the last separator with nothing behind it, so the toolbar
    // shows 102, 0, 100.
    void TheCustomizeDialogRearrangesHidesAndResets_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<std::vector<int>>("hidden");
        // The list starts as the toolbar: view, separator, frame, nobody.
        QTest::newRow("move up, separator, hide")
            << "row 2, up, up, separator, uncheck 4, ok" << QList<int>{kFrameCmd, 0, kViewCmd}
            << std::vector<int>{kNobody};
        // The second remove is aimed at a button and must do nothing.
        QTest::newRow("separators out")
            << "row 1, remove, row 0, remove, ok" << QList<int>{kViewCmd, kFrameCmd, kNobody}
            << std::vector<int>{};
        // The edits before cancel must not reach the toolbar.
        QTest::newRow("cancel") << "row 2, up, uncheck 0, cancel"
                                << QList<int>{kViewCmd, 0, kFrameCmd, kNobody}
                                << std::vector<int>{};
        // Reset must undo both the move and the unchecking, back to the layout the toolbar was
        // created with.
        QTest::newRow("reset") << "row 3, up, uncheck 0, reset, ok"
                               << QList<int>{kViewCmd, 0, kFrameCmd, kNobody} << std::vector<int>{};
    }
    void TheCustomizeDialogRearrangesHidesAndResets() {
        QFETCH(QString, script);
        QFETCH(QList<int>, shown);
        QFETCH(std::vector<int>, hidden);
        Shell shell;
        QToolBar* bar = shell.frame->findChild<QToolBar*>("Bar");
        bool answered = false;
        // CustomizeToolBar blocks in the dialog's own event loop, so the script is queued
        // beforehand and runs once that loop starts.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CToolbarCustomizeDlg*>(QApplication::activeModalWidget());
            // If some other window or none is modal, answered stays false and the test fails
            // below.
            if (!dialog) return;
            answered = true;
            QListWidget* list = dialog->Buttons();
            for (const QString& step : script.split(", ")) {
                // Takes what follows the first space: "row 2" gives "2", and a step without an
                // argument gives an empty string.
                const QString argument = step.section(' ', 1);
                if (step.startsWith("row")) list->setCurrentRow(argument.toInt());
                if (step == "up") dialog->MoveCurrent(-1);
                if (step == "separator") dialog->AddSeparator();
                if (step == "remove") dialog->RemoveSeparator();
                if (step == "reset") dialog->Reset();
                if (step.startsWith("uncheck"))
                    list->item(argument.toInt())->setCheckState(Qt::Unchecked);
                if (step == "ok") dialog->accept();
                if (step == "cancel") dialog->reject();
            }
        });
        QTimer failsafe;  // a dialog nobody answers must not hang the test
        QObject::connect(&failsafe, &QTimer::timeout, [] {
            // The timer repeats, so several boxes open one above the other are closed one after
            // another.
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        failsafe.start(5000);
        // True is expected for OK and false for cancel.
        QCOMPARE(shell.frame->CustomizeToolBar(bar), !script.endsWith("cancel"));
        // Needed for the cancel row above all: a dialog closed by the failsafe would also count as
        // cancelled.
        QVERIFY(answered);
        QList<int> buttons;
        for (QAction* a : bar->actions())
            buttons << (a->isSeparator() ? 0 : CCommandTable::ActionId(a));
        QCOMPARE(buttons, shown);
        QCOMPARE(shell.frame->HiddenToolbarButtons(bar), hidden);
    }

    void DamagedFrameStateIsIgnored() {
        CSettingsStore store;
        // The length is given explicitly: two control bytes and seven letters make 9.
        store.Set(PlatformSettings::kFrameState, QByteArray("\x01\x02garbage", 9));
        store.Set(PlatformSettings::kFrameGeometry, QByteArray("nonsense"));
        // In turn: an id that is no number, a toolbar the frame does not have, an id that is not
        // on the bar, and an entry with no content.
        store.Set(PlatformSettings::kToolbarHidden,
                  QStringList{"Bar:abc", "Other:100", "Bar:999", "::"});
        // The first entry is partly readable; if 104 and 100 were taken from it, 104 would move to
        // the front and the order check below would fail.
        store.Set(PlatformSettings::kToolbarOrder,
                  QStringList{"Bar:104,x,100", "Bar:", "Other:100"});
        store.Sync();
        Shell shell;
        shell.frame->LoadFrameState(CSettingsStore());
        QToolBar* bar = shell.frame->findChild<QToolBar*>("Bar");
        QVERIFY(shell.frame->HiddenToolbarButtons(bar).empty());
        QCOMPARE(shell.frame->ToolbarOrder(bar),
                 (std::vector<int>{kViewCmd, 0, kFrameCmd, kNobody}));
        // Three buttons and the separator, so nothing was dropped or doubled.
        QCOMPARE(bar->actions().size(), 4);
        // The unreadable state bytes must not leave the bar invisible either.
        QVERIFY(!bar->isHidden());
    }

private:
    std::unique_ptr<TempSettings> m_settings;
};

// Creates the application object that widgets need and runs the private slots as tests. The moc
// output is included below because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_MAIN(CommandRoutingTest)
#include "CommandRoutingTest.moc"
