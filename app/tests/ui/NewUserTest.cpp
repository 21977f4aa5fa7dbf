// What a new user meets in the windows: the example engines in the open
// dialog, a run that repaints the window before it holds the thread, an
// automatic run that says why it stopped, the unsaved-changes mark, the
// averages row that fits its column, message boxes as wide as their titles,
// and the value pop-ups opened from the keyboard. Screenshots of the form in
// the four schemes, of a results tab after a failed run, go to
// new-user-shots/ beside the test.

#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "app/KestDoc.h"
#include "app/ResultsTable.h"
#include "app/RunDriver.h"
#include "app/tests/ui/AppTestSupport.h"
#include "app/ui/Commands.h"
#include "app/ui/EngineFormView.h"
#include "app/ui/FormGroupField.h"
#include "app/ui/KestAppSettings.h"
#include "app/ui/ResultsTableView.h"
#include "base/Paths.h"
#include "controls/ColorScheme.h"
#include "controls/ui/ColorTabWnd.h"
#include "platform/DocManager.h"
#include "platform/QtMessageSink.h"
#include "platform/SettingsStore.h"
#include "sim/FloatPtSpec.h"
#include "sim/SpecUnits.h"

using namespace kst;
using namespace kst::test;

namespace {

// Gives null when InitInstance refuses, so a test can stop at QVERIFY(app) instead of going on
// with a half-started program. The caller owns the application.
std::unique_ptr<CKestApp> StartWorkbookApp() {
    auto app = MakeEngineApp(EngineView::kWorkbook);
    if (!app->InitInstance({})) return nullptr;
    return app;
}

// The cast is unchecked. It holds because StartWorkbookApp asks for EngineView::kWorkbook, so call
// this only on such an app and while an engine's view is the active one.
CEngineWorkbookView& Workbook(CKestApp& app) {
    return *static_cast<CEngineWorkbookView*>(app.MainFrame()->ActiveView());
}

QString ExampleEngine(const char* name) { return CKestApp::ExampleEngineFolder() + "/" + name; }

// mkpath also succeeds when the folder is already there, so tests can ask for a path in any order
// and on repeated runs.
QString ShotPath(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + "/new-user-shots";
    QDir().mkpath(dir);
    return dir + "/" + name;
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    // The filter sees only events sent to this one widget, so the paints of its child widgets are
    // not counted. Qt drops the filter by itself when the counter is destroyed.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    // The base class returns false, which lets the event go on to the widget. Returning true here
    // would swallow the paint and leave the widget undrawn.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Passes the run's progress on to the frame's and notes how often the
// window had been painted when the first point was reached.
class FirstPointWatch final : public CRunProgress {
public:
    // Both arguments are kept as references, so the progress and the counter must outlive the
    // watch, and the watch must be taken out of CKestDoc before it goes out of scope.
    FirstPointWatch(CRunProgress& next, const PaintCounter& counter)
        : m_next(next), m_counter(counter) {}
    void Begin(const char* pszTitle, int nRange) override { m_next.Begin(pszTitle, nRange); }
    void SetPosition(int nPercent) override {
        // Only the first call finds a negative value. With 3 paints counted by then, the field
        // stays 3 however many paints and positions follow.
        if (paintsAtFirstPoint < 0) paintsAtFirstPoint = m_counter.paints;
        m_next.SetPosition(nPercent);
    }
    void End() override { m_next.End(); }
    // -1 means no point was reached, 0 that one was reached before any paint. The repaint test
    // asks for more than 0 and so fails on both.
    int paintsAtFirstPoint = -1;

private:
    CRunProgress& m_next;
    const PaintCounter& m_counter;
};

}  // namespace

// Qt Test runs the private slots as tests, apart from the names it reserves: init and cleanup go
// around every test and every data row, and a slot ending in _data supplies the rows for the test
// of the same name.
class NewUserTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Both the settings and the display override are in place before a test starts its
        // application.
        m_settings = std::make_unique<TempSettings>();
        CMainFrame::SetLowColorDisplayOverride(0);
    }
    void cleanup() {
        // Runs after a failed test too. The override is static and would otherwise carry over into
        // whatever runs next.
        CMainFrame::SetLowColorDisplayOverride(-1);
        m_settings.reset();
    }

    void TheOpenDialogOffersTheExampleEngines() {
        // The sink and the dialog are declared ahead of the app here and in the tests below, so
        // they are destroyed after it and still exist while it shuts down.
        ScriptedSink sink;
        ScriptedFileDialog dialog;
        auto app = StartWorkbookApp();
        QVERIFY(app);
        dialog.answers = {ExampleEngine("Small-Block V8 Street.kvr")};
        QVERIFY(app->MainFrame()->ExecuteCommand(Cmd::kFileOpen));
        // The size is checked first, because front() on an empty list of requests would be
        // undefined.
        QCOMPARE(dialog.requests.size(), size_t(1));
        const FileDialogRequest& request = dialog.requests.front();
        QCOMPARE(request.directory, CKestApp::EngineFileFolder());
        // The side bar offers both folders under names that tell them apart.
        QCOMPARE(request.places.size(), size_t(2));
        QCOMPARE(request.places[0].path, CKestApp::EngineFileFolder());
        QCOMPARE(request.places[0].name, QString("My Engine Files"));
        QCOMPARE(request.places[1].path, CKestApp::ExampleEngineFolder());
        QCOMPARE(request.places[1].name, QString("Example Engines"));
        // The folder holds the three engines, and one opens and runs.
        const QStringList examples =
            QDir(CKestApp::ExampleEngineFolder()).entryList({"*.kvr"}, QDir::Files);
        QCOMPARE(examples.size(), 3);
        QCOMPARE(ActiveEngine(*app).GetTitle(), QString("Small-Block V8 Street.kvr"));
        // No run command was given, so the results come from opening the file alone.
        QVERIFY(ActiveEngine(*app).Doc().GetSimResults().Count() > 0);
        QVERIFY(sink.shown.empty());
    }

    // A shipped example is never written over by a Return: Save As and Save
    // both ask, by the example's name, in the user's engine folder.
    void AnExampleIsSavedInTheUsersFolder() {
        ScriptedSink sink;
        ScriptedFileDialog dialog;
        auto app = StartWorkbookApp();
        CMainFrame& frame = *app->MainFrame();
        const QString example = ExampleEngine("Small-Block V8 Street.kvr");
        QFile original(example);
        QVERIFY(original.open(QIODevice::ReadOnly));
        // Read before the program touches the example, to be compared byte for byte after the two
        // cancelled saves.
        const QByteArray bytes = original.readAll();
        original.close();
        dialog.answers = {example};
        QVERIFY(frame.ExecuteCommand(Cmd::kFileOpen));
        CKestDocument& engine = ActiveEngine(*app);
        const QString proposed = CKestApp::EngineFileFolder() + "/Small-Block V8 Street.kvr";
        // The single answer was used up by the open, so both commands find none left. Each must
        // still add exactly one request, which shows that plain Save asked as well instead of
        // writing to the example's path.
        for (int command : {Cmd::kFileSaveAs, Cmd::kFileSave}) {
            const std::size_t asked = dialog.requests.size();
            QVERIFY(frame.ExecuteCommand(command));  // the dialog is cancelled
            QCOMPARE(dialog.requests.size(), asked + 1);
            QCOMPARE(dialog.requests.back().fileName, proposed);
            QCOMPARE(dialog.requests.back().directory, CKestApp::EngineFileFolder());
        }
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(original.readAll(), bytes);
        original.close();
        // A cancelled save leaves the document on the path it was opened from.
        QCOMPARE(engine.GetPathName(), QFileInfo(example).absoluteFilePath());

        const QTemporaryDir dir;
        dialog.answers = {dir.filePath("Mine.kvr")};
        QVERIFY(frame.ExecuteCommand(Cmd::kFileSave));
        QCOMPARE(engine.GetPathName(), dir.filePath("Mine.kvr"));
        QVERIFY(QFile::exists(dir.filePath("Mine.kvr")));
        // From then on Save writes the user's own file without a question.
        QVERIFY(frame.ExecuteCommand(Cmd::kFileSave));
        // One open, two cancelled saves and one answered save make four requests. The Save just
        // before this line must not add a fifth.
        QCOMPARE(dialog.requests.size(), std::size_t{4});
    }

    void TheTitleNamesTheProgramOnceAndMarksChanges() {
        ScriptedSink sink;
        ScriptedFileDialog dialog;
        auto app = StartWorkbookApp();
        CMainFrame& frame = *app->MainFrame();
        // Qt keeps [*] in the title as the place for the unsaved mark, and windowTitle() returns
        // it unreplaced. Whether the mark shows is read from isWindowModified().
        QCOMPARE(frame.windowTitle(), QString("Kestrune - Kestrune1[*]"));
        QVERIFY(!frame.isWindowModified());
        CKestDocument& engine = ActiveEngine(*app);
        engine.Doc().bAutoRun = false;
        BuildDemoEngine(engine.Doc());
        engine.Doc().SetModifiedFlag(true);
        engine.Doc().UpdateAllViews();
        QVERIFY(frame.isWindowModified());
        QMdiSubWindow* child = frame.MdiArea()->currentSubWindow();
        QVERIFY(child->isWindowModified());
        QCOMPARE(child->windowTitle(), QString("Kestrune1[*]"));
        // The Window menu shows the mark, not its placeholder.
        const QTemporaryDir dir;
        dialog.answers = {dir.filePath("Mine.kvr")};
        QVERIFY(frame.ExecuteCommand(Cmd::kFileSave));
        QVERIFY(!frame.isWindowModified());
        QVERIFY(!child->isWindowModified());
        QCOMPARE(frame.windowTitle(), QString("Kestrune - Mine.kvr[*]"));
    }

    void FilesStaySafe() {
        ScriptedSink sink;
        ScriptedFileDialog dialog;
        auto app = StartWorkbookApp();
        CMainFrame& frame = *app->MainFrame();
        CKestDocument& engine = ActiveEngine(*app);
        engine.Doc().bAutoRun = false;
        BuildDemoEngine(engine.Doc());
        QVERIFY(engine.Doc().RunSimulation(true, true));  // saved with its results, no question
        const QTemporaryDir dir;
        const QString locked = dir.filePath("Locked.kvr");
        {
            // The inner block closes the file, so its bytes are on disk before the write
            // permission is taken away.
            QFile file(locked);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("mine\r\n");
        }
        QVERIFY(QFile::setPermissions(
            locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        // Saving over a file made read-only is refused with the open message.
        dialog.answers = {locked};
        QVERIFY(frame.ExecuteCommand(Cmd::kFileSaveAs));
        QCOMPARE(sink.shown.size(), size_t(1));
        QCOMPARE(sink.shown.back().text, BuildErrorMessage(43).text + ".\nThe file " +
                                             locked.toStdString() + " is read-only.");
        QFile file(locked);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("mine\r\n"));
        file.close();
        // The refused save must not give the untitled document the path it failed to write.
        QVERIFY(engine.GetPathName().isEmpty());

        // A named pipe offered as an engine file is refused at once.
        const QString pipe = dir.filePath("Pipe.kvr");
        // Opening a pipe to read normally blocks until somebody opens it to write, and nobody does
        // here. The refusal therefore has to come from looking at the kind of file, before any
        // attempt to read it.
        QCOMPARE(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
        dialog.answers = {pipe};
        QElapsedTimer timer;
        timer.start();
        QVERIFY(frame.ExecuteCommand(Cmd::kFileOpen));
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(sink.shown.size(), size_t(2));
        QCOMPARE(sink.shown.back().text, BuildErrorMessage(43).text + ".\n" + pipe.toStdString() +
                                             " is a named pipe, not a file.");
        // Still only the start-up document: the refused open leaves no empty one behind.
        QCOMPARE(app->DocManager().GetOpenDocumentCount(), 1);
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void ARunRepaintsTheWindowBeforeItsFirstPoint() {
        ScriptedSink sink;
        auto app = StartWorkbookApp();
        CMainFrame& frame = *app->MainFrame();
        CKestDocument& engine = ActiveEngine(*app);
        engine.Doc().bAutoRun = false;
        BuildDemoEngine(engine.Doc());
        engine.Doc().UpdateAllViews();
        frame.resize(1000, 700);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Paints still pending from showing the window are worked off before the counter exists,
        // so they cannot be taken for the repaint the run owes.
        QCoreApplication::processEvents();

        PaintCounter counter(Workbook(*app).Form());
        FirstPointWatch watch(frame.RunProgress(), counter);
        // The watch sits between the run and the frame's own progress and forwards every call, so
        // the frame behaves as in an ordinary run.
        CKestDoc::SetRunProgress(&watch);
        // From the menu, as the user starts it: the menu's area is painted
        // over before the run holds the thread.
        QAction* run = frame.Action(Cmd::kRun);
        QVERIFY(run && run->isEnabled());
        run->trigger();
        // Put back before the checks. A failing QVERIFY returns from the test at once, and
        // CKestDoc would be left holding the address of a destroyed watch.
        CKestDoc::SetRunProgress(&frame.RunProgress());
        QVERIFY(engine.Doc().GetSimResults().Count() > 0);
        QVERIFY(watch.paintsAtFirstPoint > 0);
    }

    void AFailedAutomaticRunSaysWhy() {
        ScriptedSink sink;
        auto app = StartWorkbookApp();
        CMainFrame& frame = *app->MainFrame();
        CKestDocument& engine = ActiveEngine(*app);
        CKestDoc& doc = engine.Doc();
        doc.bAutoRun = false;
        BuildDemoEngine(doc);
        // Automatic runs are off only while the engine is built. The good run that follows gives
        // the later failure some results to take away.
        doc.bAutoRun = true;
        doc.RecalculateEngine();
        doc.UpdateAllViews();
        QVERIFY(doc.GetSimResults().Count() > 0);
        CResultsTableView* results = Workbook(*app).Results();
        // The explanation is empty as long as there are results to show.
        QVERIFY(results->NoResultsText().isEmpty());

        // The bore taken away: the automatic run stops at the engine check,
        // and the tables and the status bar give its message.
        doc.bore.ClearValue();
        doc.RecalculateEngine();
        doc.UpdateAllViews(DocHint::kRecords);
        QCOMPARE(doc.GetSimResults().Count(), 0);
        // simplified() turns line breaks and runs of blanks into single blanks. The tables and the
        // status bar must show the message in that same one-line form for contains() to find it.
        const QString expected = QString::fromStdString(BuildErrorMessage(2).text).simplified();
        QVERIFY2(results->NoResultsText().contains(expected), qPrintable(results->NoResultsText()));
        QVERIFY(Workbook(*app).ProResults()->NoResultsText().contains(expected));
        QVERIFY2(frame.statusBar()->currentMessage().contains(expected),
                 qPrintable(frame.statusBar()->currentMessage()));
        QVERIFY(sink.shown.empty());  // said where the results were, without a box

        // The tab is chosen before the window is grabbed, so the picture shows the results tab
        // with its explanation.
        Workbook(*app).Tabs()->setCurrentIndex(CEngineWorkbookView::kResultsTab);
        frame.resize(1000, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCoreApplication::processEvents();
        QVERIFY(frame.grab().save(ShotPath("results-after-failed-auto-run.png")));
    }

    void AveragesFitsItsColumnOnScreenAndOnPaper() {
        CSimResults results;
        results.SetCount(3);
        for (int i = 0; i < 3; ++i) {
            // Gives 2500, 3000 and 3500 for the three points; the other two curves are constant.
            results.Curve(1)[i] = 2500.0f + 500.0f * i;
            results.Curve(2)[i] = 1234.0f;
            results.Curve(6)[i] = 103.4f;
        }
        QPdfWriter paper(QDir::temp().filePath("kst-newuser-averages.pdf"));
        QPainter painter(&paper);  // the printer's font metrics
        for (ResultsTableKind kind : {ResultsTableKind::Basic, ResultsTableKind::Extended}) {
            const CResultsTable table(results, kind, false);
            QFont printed = ResultsTableFont();
            printed.setPixelSize(9);
            struct Device {
                QFont font;
                QPaintDevice* device;
            };
            // A null device stands for the screen's metrics. With two table kinds and two devices,
            // the checks below run four times.
            for (const Device& d : {Device{ResultsTableFont(), nullptr}, Device{printed, &paper}}) {
                // The edges must number one more than the columns, since the loop below reads
                // edges[col + 1] for the last column too.
                const std::vector<qreal> edges = ResultsColumnEdges(table, d.font, d.device);
                const QFontMetricsF fm =
                    d.device ? QFontMetricsF(d.font, d.device) : QFontMetricsF(d.font);
                // Drawn one average character in, it ends before the next column.
                QVERIFY(fm.averageCharWidth() +
                            fm.horizontalAdvance(CResultsTable::kAveragesLabel) <
                        edges[1] - edges[0]);
                for (int col = 0; col < table.ColumnCount(); ++col) {
                    for (int line = 0; line < 3; ++line) {
                        // The comparison is strict. With an average character of 6 and a heading
                        // 50 wide, a column of exactly 56 fails, because the text would touch the
                        // next one.
                        QVERIFY(fm.averageCharWidth() +
                                    fm.horizontalAdvance(table.Heading(col, line)) <
                                edges[col + 1] - edges[col]);
                    }
                }
                // Columns keep their ten characters where the text fits.
                QVERIFY(edges[2] - edges[1] >= 10.0 * fm.averageCharWidth() - 0.01);
            }
        }
        // Ends the painting on the PDF before its file is removed.
        painter.end();
        QFile::remove(QDir::temp().filePath("kst-newuser-averages.pdf"));
    }

    void MessageBoxesAreAsWideAsTheirTitles() {
        MessageBoxRequest request;
        request.caption = "Sport-Compact Vardel Import Error";
        request.text = "Bad file.";
        std::unique_ptr<QMessageBox> box = CQtMessageSink::BuildBox(request, nullptr);
        // Applies the style and its font first, as the size hint depends on both.
        box->ensurePolished();
        QVERIFY(box->sizeHint().width() >=
                CQtMessageSink::MinimumWidthForTitle(box->windowTitle()));
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The minimum must exceed the bold text itself, which leaves room in the title bar beyond
        // the words.
        QVERIFY(CQtMessageSink::MinimumWidthForTitle(box->windowTitle()) >
                QFontMetrics(bold).horizontalAdvance(box->windowTitle()));
    }

    void APopUpOpensFromTheKeyboardAndIsWalkedWithTheArrows_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Keys and modifiers travel as plain ints and are cast back to Qt's types where the key is
        // sent.
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    }
    void APopUpOpensFromTheKeyboardAndIsWalkedWithTheArrows() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // Declared before the window, so it outlives the field, whose lambda holds a reference to
        // it.
        CFloatPtSpec record("Intake Runner Length", kUnitInch, 2.0f, 36.0f, kUnitMillimeter, 25.4f);
        record.SetValue(8.0f);
        QWidget window;
        auto* field = new CFormGroupField(
            1079, [&record] { return &record; }, 199, true, &window);
        auto* menu = new QMenu;
        // Each action carries its command id as data, and the id of the chosen one is expected
        // back through CommandChosen.
        for (int id : {35003, 35004, 35005}) menu->addAction(QString::number(id))->setData(id);
        field->SetPopup(menu);
        window.resize(300, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->Edit()->setFocus();
        QTRY_VERIFY(field->Edit()->hasFocus());
        QSignalSpy chosen(field, &CFormGroupField::CommandChosen);
        bool bOpened = false;
        QAction* firstCurrent = nullptr;
        // The menu holds its own loop: it is walked from a timer inside it.
        QTimer::singleShot(200, menu, [&] {
            // Noted here and checked after the menu has closed, because a QVERIFY inside the
            // lambda would return only from the lambda.
            bOpened = menu->isVisible();
            firstCurrent = menu->activeAction();
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(field->Edit(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(chosen.size(), 1);
        QVERIFY(bOpened);
        QVERIFY(firstCurrent == menu->actions().first());
        // The menu opens with 35003 current, so one Down moves to 35004 and Return picks it. Had
        // nothing been current, Down would have landed on 35003.
        QCOMPARE(chosen.first().first().toInt(), 35004);
        // A display-only value has no pop-up to open.
        field->SetMode(FieldMode::kDisplay);
        QTest::keyClick(field->Edit(), Qt::Key_F4);
        QVERIFY(!menu->isVisible());
    }

    void TheFormInEachScheme_data() {
        QTest::addColumn<int>("scheme");
        for (int s = 0; s < kColorSchemeCount; ++s)
            QTest::newRow(AppColors::SchemeMenuText(s)) << s;
    }
    void TheFormInEachScheme() {
        QFETCH(int, scheme);
        {
            // The scheme is stored and synced, and the store closed, before the application starts
            // and reads its settings.
            CSettingsStore store;
            store.Set(KestPrefs::kColorSchemeLastUsed, scheme);
            store.Sync();
        }
        ScriptedSink sink;
        auto app = StartWorkbookApp();
        CMainFrame& frame = *app->MainFrame();
        app->DocManager().CloseAllDocuments();  // the empty start-up document
        QVERIFY(app->OpenDocumentFile(ExampleEngine("Small-Block V8 Street.kvr")));
        frame.resize(1100, 800);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCoreApplication::processEvents();
        // The scheme number in the name keeps the rows from overwriting each other's picture.
        QVERIFY(frame.grab().save(ShotPath(QString("form-scheme-%1.png").arg(scheme))));
    }

private:
    // Held by pointer so that init and cleanup can make and destroy it around each test, not once
    // for the whole class.
    std::unique_ptr<TempSettings> m_settings;
};

// Supplies main() with the application object. The moc output is included below because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(NewUserTest)
#include "NewUserTest.moc"
