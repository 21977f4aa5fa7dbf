// Start-up and exit of the application: the first document, the command
// line, preferences, what survives a restart, closing with modified
// documents, the best results of an iterator run and the manual.

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QSplashScreen>
#include <QToolBar>
#include <QtTest>
#include <filesystem>

#include "app/tests/ui/AppTestSupport.h"
#include "app/ui/Commands.h"
#include "app/ui/KestApp.h"
#include "app/ui/KestAppSettings.h"
#include "app/ui/MainFrame.h"
#include "base/Paths.h"
#include "controls/ui/DialogControls.h"
#include "platform/ChildFrame.h"
#include "platform/DocManager.h"
#include "platform/tests/ui/ShellTestSupport.h"

using namespace kst;
using namespace kst::test;

namespace {

// Runs a whole application inside each test, from InitInstance through user commands to
// ExitInstance, and checks it from outside by titles, stored settings and messages shown. The
// fixture puts fresh settings in place before a test builds its application, because start-up
// reads them. A scripted sink or prompt goes in before the step whose questions it is to catch.
// Documents here are simple text documents, so the shell is tested without an engine. A test about
// a restart builds a second application on the same settings after the first has quit.
std::unique_ptr<CKestApp> MakeApp() { return MakeTextApp(); }

// Gives null when InitInstance returns false; the application made here is then destroyed on the
// way out, so a caller gets either a started program or nothing.
std::unique_ptr<CKestApp> StartApp(const QStringList& args = {}) {
    auto app = MakeApp();
    if (!app->InitInstance(args)) return nullptr;
    return app;
}

// Closes the main window as the user would and runs the exit.
bool Quit(CKestApp& app) {
    // A cancelled save question makes close() return false. ExitInstance is then skipped, so the
    // exit work runs only once the window has really closed.
    if (!app.MainFrame()->close()) return false;
    app.ExitInstance();
    return true;
}

// Keeps the order of the document manager's list. Tests compare the whole list, so an extra,
// missing or misplaced document fails them.
QStringList Titles(const CKestApp& app) {
    QStringList titles;
    for (CPlatformDocument* document : app.DocManager().Documents()) titles << document->GetTitle();
    return titles;
}

// Best results held by a test: which indices, and what copying does.
class FakeResults : public IBestResultSet {
public:
    // Each index must lie between 0 and kMaxResults - 1, since it is used on the array unchecked.
    // The list {0, 3, 7} sets three flags and leaves the others false.
    explicit FakeResults(std::initializer_list<int> held) {
        for (int i : held) m_held[i] = true;
    }
    bool HasResult(int index) const override { return m_held[index]; }
    // Clears the flag, so HasResult turns false for this index and the same result is not offered
    // a second time.
    void SetResultTaken(int index) override { m_held[index] = false; }
    // The two dots are there on purpose: "Engine3.v2.kvr" must appear in a title as "Engine3",
    // which shows that the name is cut at its first dot and not at its last.
    QString EngineName(int index) const override { return QString("Engine%1.v2.kvr").arg(index); }
    // Refuses before it touches the document, so a failed copy leaves no text behind. The cast is
    // valid only while the application's documents are TextDocument objects, so this set must not
    // be given to an engine application.
    bool CopyInto(int index, CPlatformDocument& document) override {
        if (index == failAt) return false;
        static_cast<TextDocument&>(document).text = EngineName(index);
        return true;
    }
    // No index equals -1, so every copy succeeds until a test names the one that is to fail.
    int failAt = -1;

private:
    bool m_held[kMaxResults] = {};
};

}  // namespace

// A slot ending in _data supplies the rows for the test of the same name. Qt Test runs init and
// cleanup around each row, so one row's stored settings do not leak into the next.
class KestAppShellTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_settings = std::make_unique<TempSettings>();
        // Pins the display as one with enough colours, so that the results do not depend on the
        // screen of the machine running the tests. The override is static and outlives an
        // application, hence the reset in cleanup.
        CMainFrame::SetLowColorDisplayOverride(0);
    }
    void cleanup() {
        CMainFrame::SetLowColorDisplayOverride(-1);
        // The notice set by TheLowColorNotice refers to local variables of that test, so it must
        // be unregistered once the test has returned. Cleanup also runs when a check fails
        // half-way.
        CKestApp::SetLowColorNotice(nullptr);
        m_settings.reset();
    }

    void StartsWithOneNewDocumentInTheWorkbook() {
        auto app = StartApp();
        QVERIFY(app);
        QCOMPARE(Titles(*app), QStringList{"Kestrune1"});
        CMainFrame& frame = *app->MainFrame();
        QVERIFY(frame.isVisible());
        QVERIFY(frame.IsWorkbookMode());
        QVERIFY(frame.ActiveDocument());
        // The program's name once, then the document's, with the place of
        // the unsaved-changes mark (none for a new, empty document).
        QCOMPARE(frame.windowTitle(), QString("Kestrune - Kestrune1[*]"));
        QVERIFY(!frame.isWindowModified());
        // On some platforms Qt appends a separately set display name to every window title. The
        // program's name would then stand in the title twice.
        QVERIFY(QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName() ||
                QGuiApplication::applicationDisplayName().isEmpty());
        // An icon can be non-null and still have no usable image, so a 16 by 16 picture is asked
        // for as well.
        QVERIFY(!frame.windowIcon().isNull() && !frame.windowIcon().pixmap(16, 16).isNull());
        // The document stays the active one once the frame is the active
        // window, so its commands (Save among them) stay enabled.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        // Activation messages may still be on their way through the event loop, so the active
        // document is polled for instead of being read once.
        QTRY_VERIFY_WITH_TIMEOUT(frame.ActiveDocument() != nullptr, 2000);
        QVERIFY(frame.QueryCommand(Cmd::kFileSave).IsEnabled());
        QVERIFY(Quit(*app));
    }

    void TheSplashStaysTwoSecondsWithoutHoldingTheLoop() {
        // StartApp takes no options, so this test builds its application itself and switches only
        // the splash on over the quiet settings.
        KestAppOptions options = QuietOptions();
        options.bSplash = true;
        auto app = MakeTextApp(options);
        QElapsedTimer clock;
        // The clock starts before InitInstance, so the measured time covers the splash's whole
        // life and can only come out too long, never too short.
        clock.start();
        QVERIFY(app->InitInstance({}));
        // The search goes through the top-level widgets and counts visible ones only, because a
        // closed splash window may exist for a while before it is deleted.
        auto splash = [] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (qobject_cast<QSplashScreen*>(top) && top->isVisible()) return true;
            }
            return false;
        };
        QVERIFY(splash());
        // InitInstance has already returned here with the splash up and the main window hidden, so
        // the delay runs in the event loop and not inside start-up.
        QVERIFY(!app->MainFrame()->isVisible());
        QCOMPARE(Titles(*app), QStringList{"Kestrune1"});  // start-up went on meanwhile
        QTRY_VERIFY_WITH_TIMEOUT(app->MainFrame()->isVisible(), 5000);
        // The lower limit leaves 20 ms for a timer that fires slightly early. The upper limit is
        // the 5000 ms of the wait above.
        QVERIFY2(clock.elapsed() >= CKestApp::kSplashMilliseconds - 20,
                 qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(!splash(), 1000);
    }

    void TheCommandLineOpensAFile_data() {
        QTest::addColumn<QByteArray>("contents");  // empty: no such file
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("messages");
        QTest::newRow("engine file") << QByteArray("TESTDOC\nV8") << QStringList{"engine.kvr"} << 0;
        QTest::newRow("missing file") << QByteArray() << QStringList{"Kestrune1"} << 1;
        // The literal is split because a hex escape takes in every hex digit that follows it:
        // written in one piece, the E would become part of the number after \x.
        QTest::newRow("garbled file") << QByteArray(
                                             "\x7f"
                                             "ELF\x01\x01")
                                      << QStringList{"Kestrune1"} << 1;
    }
    void TheCommandLineOpensAFile() {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, titles);
        QFETCH(int, messages);
        QTemporaryDir dir;
        const QString path = dir.filePath("engine.kvr");
        if (!contents.isEmpty()) WriteFile(path, contents);
        // Must exist before the application starts, since a refused file reports its message
        // during InitInstance.
        ScriptedSink sink;
        auto app = StartApp({path});
        QVERIFY(app);
        // The opened file takes the place of the first new document, so the list has one title in
        // every row. A refused file falls back to "Kestrune1" and does not stop the start.
        QCOMPARE(Titles(*app), titles);
        QCOMPARE(int(sink.shown.size()), messages);
    }

    void PreferencesAtStartAndExit_data() {
        QTest::addColumn<QString>("stored");  // empty: nothing stored
        QTest::addColumn<int>("scheme");
        QTest::newRow("nothing stored") << "" << 1;
        QTest::newRow("scheme 3") << "3" << 3;
        QTest::newRow("scheme 0") << "0" << 0;
        // A stored number outside the range ends as scheme 0, while text that is no number ends as
        // 1, the same as when nothing is stored.
        QTest::newRow("out of range") << "7" << 0;
        QTest::newRow("negative") << "-1" << 0;
        QTest::newRow("not a number") << "blue" << 1;
    }
    void PreferencesAtStartAndExit() {
        QFETCH(QString, stored);
        QFETCH(int, scheme);
        if (!stored.isEmpty()) {
            CSettingsStore store;
            // Writes under the preference's own key but with a text type, which is the only way to
            // store a value such as "blue" where a number is expected.
            store.Set(SettingKey<QString>{KestPrefs::kColorSchemeLastUsed.key, {}}, stored);
            // Written out before the start, since the application reads the settings through a
            // store of its own.
            store.Sync();
        }
        auto app = StartApp();
        QCOMPARE(app->MainFrame()->GetColorScheme(), scheme);
        QVERIFY(Quit(*app));
        const CSettingsStore after;
        // Exit stores the scheme really in use and not the text found at start: a stored "7" runs
        // as scheme 0 and is 0 afterwards.
        QCOMPARE(after.Get(KestPrefs::kColorSchemeLastUsed), scheme);
        // Follows from the override in init, which makes this a high-colour session.
        QCOMPARE(after.Get(KestPrefs::kHighColorModeLastUsed), 1);
        QCOMPARE(after.Get(KestPrefs::kSuppressLowColorInfo), 0);
    }

    void TheLowColorNotice_data() {
        QTest::addColumn<int>("suppressed");
        QTest::addColumn<int>("highColorLastTime");
        QTest::addColumn<bool>("ticks");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("suppressedAfter");
        QTest::newRow("never suppressed") << 0 << 0 << false << true << 0;
        QTest::newRow("never suppressed, ticks the box") << 0 << 0 << true << true << 1;
        QTest::newRow("suppressed") << 1 << 0 << false << false << 1;
        // High colour last time overrules the suppression: the notice appears although 1 was
        // stored, and because its box is left unticked, 0 is stored afterwards.
        QTest::newRow("suppressed, but high colour last time") << 1 << 1 << false << true << 0;
    }
    void TheLowColorNotice() {
        QFETCH(int, suppressed);
        QFETCH(int, highColorLastTime);
        QFETCH(bool, ticks);
        QFETCH(bool, shown);
        QFETCH(int, suppressedAfter);
        {
            CSettingsStore store;
            store.Set(KestPrefs::kSuppressLowColorInfo, suppressed);
            store.Set(KestPrefs::kHighColorModeLastUsed, highColorLastTime);
            // Scheme 2 is stored so that the scheme 0 found after the start must come from the
            // display and not from the preference.
            store.Set(KestPrefs::kColorSchemeLastUsed, 2);
            store.Sync();
        }
        CMainFrame::SetLowColorDisplayOverride(1);
        int notices = 0;
        // Takes the place of the notice's dialog. The returned value says whether the user ticked
        // the box that suppresses it from now on.
        CKestApp::SetLowColorNotice([&] {
            ++notices;
            return ticks;
        });
        auto app = StartApp();
        QCOMPARE(notices, shown ? 1 : 0);
        QCOMPARE(app->MainFrame()->GetColorScheme(),
                 0);  // a low-colour display always starts in scheme 0
        QVERIFY(Quit(*app));
        const CSettingsStore after;
        QCOMPARE(after.Get(KestPrefs::kSuppressLowColorInfo), suppressedAfter);
        // A low-colour session is remembered as such, so a suppressed notice stays away at the
        // next low-colour start.
        QCOMPARE(after.Get(KestPrefs::kHighColorModeLastUsed), 0);
    }

    void ClosingWithModifiedDocumentsAsksAndCancelKeepsAll() {
        ScriptedSavePrompt prompt;
        auto app = StartApp();
        app->OnFileNew()->SetModifiedFlag();
        app->DocManager().Documents().front()->SetModifiedFlag();
        // One answer is enough: Cancel at the first document ends the closing, so the second is
        // not asked about.
        prompt.answers = {SaveChoice::Cancel};
        QVERIFY(!app->MainFrame()->close());
        QVERIFY(app->MainFrame()->isVisible());
        QCOMPARE(Titles(*app), (QStringList{"Kestrune1", "Kestrune2"}));
        // Exit through the menu: the same questions.
        prompt.answers = {SaveChoice::Discard, SaveChoice::Discard};
        QVERIFY(app->MainFrame()->ExecuteCommand(Cmd::kAppExit));
        QVERIFY(!app->MainFrame()->isVisible());
        // The list runs on over both attempts: one question before the Cancel, then one for each
        // of the two documents on exit.
        QCOMPARE(prompt.asked, (QStringList{"Kestrune1", "Kestrune1", "Kestrune2"}));
        QVERIFY(Titles(*app).isEmpty());
    }

    void ToolbarWorkbookAndRecentFilesSurviveARestart() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Pro Stock.kvr");
        WriteFile(path, "TESTDOC\n");
        {
            // The inner block destroys the first application before the second starts, so what is
            // found later can only have come through the stored settings.
            auto app = StartApp({path});
            CMainFrame& frame = *app->MainFrame();
            frame.SetToolbarButtonHidden(frame.ToolBar(), Cmd::kCustomPortFlow, true);
            // This command and the next are toggles. A first start has the workbook and the
            // toolbar on, so one call of each switches them off.
            QVERIFY(frame.ExecuteCommand(Cmd::kViewWorkbook));
            QVERIFY(frame.ExecuteCommand(Cmd::kViewToolbar));
            QVERIFY(Quit(*app));
        }
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        QCOMPARE(frame.HiddenToolbarButtons(frame.ToolBar()),
                 std::vector<int>{Cmd::kCustomPortFlow});
        // isHidden() reports the toolbar's own state. A plain visibility check would also fail for
        // a shown toolbar in a hidden window.
        QVERIFY(frame.ToolBar()->isHidden());
        QVERIFY(!frame.IsWorkbookMode());
        QCOMPARE(app->DocManager().RecentFiles().Files(),
                 QStringList{QFileInfo(path).absoluteFilePath()});
        // The recent file opens from its menu item (beside a window the user restored).
        QVERIFY(frame.ActiveChild());
        // Brings the open window back to normal size, since a maximised neighbour could pass its
        // state on to the new one and hide what the last check is after.
        frame.ActiveChild()->showNormal();
        QVERIFY(frame.ExecuteCommand(Cmd::kFileMruFirst));
        QCOMPARE(Titles(*app), (QStringList{"Kestrune1", "Pro Stock.kvr"}));
        // Outside the workbook it opens maximised, as every opened file does.
        QVERIFY(frame.ActiveChild());
        QVERIFY(frame.ActiveChild()->isMaximized());
    }

    void BestResultsOpenOneDocumentPerTick() {
        auto app = StartApp();
        auto results = std::make_shared<FakeResults>(std::initializer_list<int>{0, 3, 7});
        app->SetIteratorResults(results);
        QVERIFY(app->MainFrame()->IsTimerActive(2));
        QTRY_COMPARE_WITH_TIMEOUT(Titles(*app).size(), 4, 2000);
        // Titles count slots from one: index 3 of the set gives "Best4", followed by the engine's
        // name up to its first dot.
        QCOMPARE(Titles(*app),
                 (QStringList{"Kestrune1", "Best1-Engine0", "Best4-Engine3", "Best8-Engine7"}));
        for (CPlatformDocument* document : app->DocManager().Documents()) {
            // A result has never been saved, so it must start out modified; the document from
            // start-up stays clean.
            QCOMPARE(document->IsModified(), document->GetTitle().startsWith("Best"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!app->HasPendingResults(), 1000);  // cleared on the fourth tick
        QVERIFY(!app->MainFrame()->IsTimerActive(2));
    }

    void BestResultsThatFailOrWentAwayDoNotStopTheRest() {
        ScriptedSink sink;
        auto app = StartApp();
        auto first = std::make_shared<FakeResults>(std::initializer_list<int>{1, 2});
        // Index 1 fails and index 2 follows in the same set, so the failure has to be passed over
        // for "Best3-Engine2" to appear.
        first->failAt = 1;
        auto gone = std::make_shared<FakeResults>(std::initializer_list<int>{5});
        auto second = std::make_shared<FakeResults>(std::initializer_list<int>{4});
        app->SetIteratorResults(first);
        app->SetIteratorResults(gone);  // a second set while one is pending waits its turn
        app->SetIteratorResults(second);
        // The test gives up its only reference. The missing "Best6-Engine5" below shows that a
        // waiting set is not kept alive by the application.
        gone.reset();  // its run's document closed
        QTRY_VERIFY_WITH_TIMEOUT(!app->HasPendingResults(), 3000);
        QVERIFY(Titles(*app).contains("Best3-Engine2"));
        QVERIFY(Titles(*app).contains("Best5-Engine4"));
        QVERIFY(!Titles(*app).contains("Best6-Engine5"));
        // The one message belongs to the failed copy; the set that vanished is dropped silently.
        QCOMPARE(sink.shown.size(), size_t(1));
        QCOMPARE(sink.shown[0].text, BuildErrorMessage(66).text);
    }

    void AMissingManualShowsItsMessage() {
        QTemporaryDir empty;
        // The data root is global to the process, so it is set before the application starts and
        // reset at the end of the test.
        SetDataRoot(empty.path().toStdString());
        ScriptedSink sink;
        auto app = StartApp();
        QVERIFY(app->MainFrame()->ExecuteCommand(Cmd::kUserManual));
        QCOMPARE(sink.shown.size(), size_t(1));
        // The message names the manual's full path, so it can be opened by hand.
        const std::filesystem::path root(empty.path().toStdString());
        const std::string manual =
            (root / "Manuals & Videos" / "Kestrune-UsersManual.pdf").string();
        QCOMPARE(sink.shown[0].text, BuildErrorMessage(76, false, manual.c_str()).text);
        // The comparison above would also pass if the message text left its argument out on both
        // sides, so the path itself is looked for too.
        QVERIFY(sink.shown[0].text.find(manual) != std::string::npos);
        QVERIFY(sink.shown[0].text.find("Installation") == std::string::npos);
        SetDataRoot({});
    }

    void ProductInformationStartsItsOwnProgramOnly() {
        QTemporaryDir root;
        SetDataRoot(root.path().toStdString());
        ScriptedSink sink;
        auto app = StartApp();
        // A program of that name in the current folder is never started.
        QVERIFY(app->MainFrame()->ExecuteCommand(Cmd::kProductInfo));
        QCOMPARE(sink.shown.size(), size_t(1));
        QCOMPARE(sink.shown[0].text, BuildErrorMessage(77).text);

        const QString program = CKestApp::ProductInfoProgram();
        QVERIFY(program.startsWith(root.path()));
        // The temporary root is empty, so the program's folder has to be made before a file can be
        // written there.
        QVERIFY(QDir().mkpath(QFileInfo(program).path()));
        const QString marker = root.filePath("started");
        // A small shell script plays the program. It leaves a marker file when it runs, which
        // shows the start from outside the process.
        WriteFile(program, QString("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
        // A newly written file is not executable, and without this permission the system would
        // refuse to start it.
        QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(app->MainFrame()->ExecuteCommand(Cmd::kProductInfo));
        // The program runs as a process of its own and may finish after the command has returned,
        // so the marker is waited for.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
        // Still the one message from the first attempt: a successful start adds none.
        QCOMPARE(sink.shown.size(), size_t(1));
        SetDataRoot({});
    }

    void TheAboutBoxNamesProductVersionAndDate() {
        auto app = StartApp();
        QStringList seen;
        // The command does not return until the modal box is closed. The check is therefore queued
        // first and runs inside the box's own event loop.
        QTimer::singleShot(0, [&seen] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            seen << box->windowTitle();
            // The edition (1534), version (1322), date (1533) and label 1291.
            for (int id : {1534, 1322, 1533, 1291}) {
                auto* label = qobject_cast<QLabel*>(FindControl(box, id));
                // A label that is not found is entered as "missing 1322", so the comparison at the
                // end shows which one is absent.
                seen << (label ? label->text() : QString("missing %1").arg(id));
            }
            // Only a fault adds an entry here. The expected list holds just the window title and
            // the four texts above, so one empty label is enough to fail it.
            for (int id : {1536, 1537, 1538, 1535}) {
                auto* label = qobject_cast<QLabel*>(FindControl(box, id));
                if (!label || label->text().isEmpty()) seen << QString("no legal text %1").arg(id);
            }
            // Closes the box, without which the command below would wait for ever.
            static_cast<QDialog*>(box)->accept();
        });
        QVERIFY(app->MainFrame()->ExecuteCommand(Cmd::kAppAbout));
        QCOMPARE(seen, (QStringList{"About Kestrune", "Kestrune Edition", "4.23.0308",
                                    "March 31, 2008", "Version"}));
    }

    void CommandLineParsing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("printer");
        QTest::newRow("nothing") << QStringList{} << int(CCommandLineInfo::FileNew) << ""
                                 << "";
        QTest::newRow("file") << QStringList{"a.kvr"} << int(CCommandLineInfo::FileOpen) << "a.kvr"
                              << "";
        QTest::newRow("print") << QStringList{"-p", "a.kvr"} << int(CCommandLineInfo::FilePrint)
                               << "a.kvr"
                               << "";
        QTest::newRow("print, old style")
            << QStringList{"/P", "a.kvr"} << int(CCommandLineInfo::FilePrint) << "a.kvr"
            << "";
        // Printing needs a file, so a lone print option counts as bad usage and not as a new
        // document.
        QTest::newRow("print without file")
            << QStringList{"--print"} << int(CCommandLineInfo::BadUsage) << ""
            << "";
        QTest::newRow("help") << QStringList{"--help"} << int(CCommandLineInfo::ShowUsage) << ""
                              << "";
        // Help wins over the file that follows it, and the file name is left empty.
        QTest::newRow("help before a file")
            << QStringList{"-h", "a.kvr"} << int(CCommandLineInfo::ShowUsage) << ""
            << "";
        // The option and its value are both skipped; otherwise "offscreen" would be taken for the
        // file to open.
        QTest::newRow("toolkit option with its value")
            << QStringList{"-platform", "offscreen", "-pt", "a.kvr", "out.pdf"}
            << int(CCommandLineInfo::FilePrintTo) << "a.kvr"
            << "out.pdf";
        // An unknown option is skipped on its own, without the word after it, so "b.kvr" is still
        // opened.
        QTest::newRow("unknown option")
            << QStringList{"-x", "b.kvr"} << int(CCommandLineInfo::FileOpen) << "b.kvr"
            << "";
        // After a bare "--" a word is a file name even when it begins with a dash.
        QTest::newRow("dash file after --")
            << QStringList{"--", "-odd.kvr"} << int(CCommandLineInfo::FileOpen) << "-odd.kvr"
            << "";
        QTest::newRow("print to") << QStringList{"-pt", "a.kvr", "Office Laser"}
                                  << int(CCommandLineInfo::FilePrintTo) << "a.kvr"
                                  << "Office Laser";
        QTest::newRow("print to, old style") << QStringList{"/pt", "a.kvr", "out.pdf"}
                                             << int(CCommandLineInfo::FilePrintTo) << "a.kvr"
                                             << "out.pdf";
        // With the printer missing, the file name is dropped as well, although it was given.
        QTest::newRow("print to without printer")
            << QStringList{"--print-to", "a.kvr"} << int(CCommandLineInfo::BadUsage) << ""
            << "";
    }
    void CommandLineParsing() {
        QFETCH(QStringList, args);
        QFETCH(int, command);
        QFETCH(QString, file);
        QFETCH(QString, printer);
        // Parse needs no running application. The list holds the arguments only, without the
        // program's own name in front.
        const CCommandLineInfo info = CCommandLineInfo::Parse(args);
        QCOMPARE(int(info.m_nShellCommand), command);
        QCOMPARE(info.m_strFileName, file);
        QCOMPARE(info.m_strPrinterName, printer);
    }

private:
    std::unique_ptr<TempSettings> m_settings;
};

// Supplies main() with a QApplication. The .moc include after it is needed because the class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(KestAppShellTest)
#include "KestAppShellTest.moc"
