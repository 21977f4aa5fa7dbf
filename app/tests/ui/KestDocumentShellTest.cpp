// The engine document inside the shell: new, save, reopen, its own commands,
// refused files and a refused save, compare-run documents, an iterator's
// best results; a screenshot of the main window.

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QStatusBar>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>

#include "app/KestDoc.h"
#include "app/RunDriver.h"
#include "app/tests/ui/AppTestSupport.h"
#include "app/ui/Commands.h"
#include "app/ui/KestApp.h"
#include "app/ui/KestDocument.h"
#include "app/ui/KestDocumentView.h"
#include "app/ui/MainFrame.h"
#include "cam/Cam.h"
#include "iterator/Iterator.h"
#include "platform/CommandTable.h"
#include "platform/DocManager.h"
#include "platform/tests/ui/ShellTestSupport.h"

using namespace kst;
using namespace kst::test;

namespace {

// Works on real engine documents in a running shell and follows them through menu commands, files
// on disk, simulation runs and printing. Each engine has two halves that must stay in step: the
// CKestDoc with the data, reached through Doc(), and the CKestDocument the shell knows by title
// and modified mark. Tests change the data directly, then call UpdateAllViews so that the shell
// takes notice. Dialogs are answered by scripts, or by a zero timer that fires inside the modal
// loop. Most engines come from BuildDemoEngine, with automatic runs switched off first.
CKestDocument& Active(CKestApp& app) { return ActiveEngine(app); }

std::unique_ptr<CKestApp> MakeApp() { return MakeEngineApp(); }

// The result of InitInstance is not looked at here. A test that needs it, such as printing from
// the command line, starts from MakeApp instead.
std::unique_ptr<CKestApp> StartApp() {
    auto app = MakeApp();
    app->InitInstance({});
    return app;
}

// The text of a PDF file, or nothing when it cannot be read.
QString PdfText(const QString& path) {
    QProcess text;
    // The dash sends the text to standard output, and -layout keeps labels and values on the lines
    // they have on the page.
    text.start("pdftotext", {"-layout", path, "-"});
    // A converter that does not finish within 20 seconds or reports an error gives an empty text,
    // so the caller's search for words fails.
    if (!text.waitForFinished(20000) || text.exitCode() != 0) return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

// A demo engine saved as `path`, made by a program that then ends.
bool SaveDemoEngine(const QString& path) {
    ScriptedSink sink;  // answers OK to "no results yet, save anyway?"
    // The application is local and gone when this returns, so whoever opens the file later meets
    // it without any state of the program that wrote it.
    auto app = StartApp();
    CKestDocument& document = Active(*app);
    // Goes off before the engine is filled in, so the file is saved without results and the
    // question answered by the sink comes up.
    document.Doc().bAutoRun = false;
    BuildDemoEngine(document.Doc());
    document.Doc().UpdateDerivedSpecs();
    return document.OnSaveDocument(path);
}

}  // namespace

class KestDocumentShellTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_settings = std::make_unique<TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    void ANewEngineDocumentIsCleanAndNamed() {
        auto app = StartApp();
        CKestDocument& document = Active(*app);
        QVERIFY(!document.IsModified());
        // The engine keeps a title of its own beside the shell document's, and start-up has to set
        // it as well.
        QCOMPARE(QString::fromStdString(document.Doc().GetTitle()), QString("Kestrune1"));
        QVERIFY(document.Doc().startRpm.IsValid());
        auto* view = static_cast<CKestDocumentView*>(app->MainFrame()->ActiveView());
        QVERIFY(view->Tree()->topLevelItemCount() > 50);
    }

    void SavedEnginesOpenAgain() {
        ScriptedSink sink;  // answers OK to "no results yet, save anyway?"
        ScriptedFileDialog dialog;
        QTemporaryDir dir;
        // The name has no extension on purpose: Save As must add ".kvr" itself, as the check for
        // the file shows.
        const QString path = dir.filePath("Demo 350");
        auto app = StartApp();
        CKestDocument& document = Active(*app);
        document.Doc().bAutoRun = false;
        BuildDemoEngine(document.Doc());
        document.Doc().SetModifiedFlag(true);
        // Setting the flag on the engine is not enough by itself for this test; the update lets
        // the shell document pick it up.
        document.Doc().UpdateAllViews();
        QVERIFY(document.IsModified());  // the engine's change reached the shell
        dialog.answers = {path};
        QVERIFY(app->MainFrame()->ExecuteCommand(Cmd::kFileSaveAs));
        QVERIFY2(QFile::exists(path + ".kvr"), "saved with the extension");
        QVERIFY(!document.IsModified());
        QCOMPARE(document.GetTitle(), QString("Demo 350.kvr"));
        // Read before the document is closed, because neither it nor its engine may be touched
        // after that.
        const float bore = document.Doc().bore.GetValue();

        document.OnFileClose();
        QCOMPARE(app->DocManager().GetOpenDocumentCount(), 0);
        auto* reopened = static_cast<CKestDocument*>(app->OpenDocumentFile(path + ".kvr"));
        QVERIFY(reopened);
        QVERIFY(!reopened->IsModified());
        QCOMPARE(reopened->Doc().bore.GetValue(), bore);
    }

    void RefusedFilesLeaveNoDocument_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        // The length counts the literal's closing zero as well: five raw bytes, eight for "
        // garbage", two for the line end and one zero make 16.
        QTest::newRow("garbled") << QByteArray("\x01\x02\x03\xff\xfe garbage\r\n", 16);
        QTest::newRow("other text") << QByteArray("Hello\r\nWorld\r\n");
    }
    void RefusedFilesLeaveNoDocument() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.kvr");
        WriteFile(path, bytes);
        ScriptedSink sink;
        auto app = StartApp();
        QVERIFY(!app->OpenDocumentFile(path));
        QCOMPARE(app->DocManager().GetOpenDocumentCount(), 1);  // the first document only
        // A refusal is reported exactly once, whichever way the file is bad.
        QCOMPARE(sink.shown.size(), size_t(1));
    }

    void TruncatedSavedFilesAreRefused() {
        ScriptedSink sink;
        QTemporaryDir dir;
        const QString path = dir.filePath("full.kvr");
        auto app = StartApp();
        CKestDocument& document = Active(*app);
        document.Doc().bAutoRun = false;
        BuildDemoEngine(document.Doc());
        QVERIFY(document.OnSaveDocument(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        file.close();
        // Cuts early, in the middle and close to the end. Of a file of 1000 bytes, 100, 500 and
        // 900 would be kept, and the last must be refused although most of it is there.
        for (const double fraction : {0.1, 0.5, 0.9}) {
            const QString cut = dir.filePath(QString("cut%1.kvr").arg(fraction));
            WriteFile(cut, whole.left(int(whole.size() * fraction)));
            // Emptied for each cut, so that the count below belongs to this file alone and not to
            // the save or an earlier cut.
            sink.shown.clear();
            QVERIFY(!app->OpenDocumentFile(cut));
            QCOMPARE(sink.shown.size(), size_t(1));
        }
        QCOMPARE(app->DocManager().GetOpenDocumentCount(), 1);
    }

    void EngineCommandsRouteToTheDocument() {
        ScriptedSavePrompt prompt;
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        CKestDocument& document = Active(*app);
        QVERIFY(frame.Action(Cmd::kAutoRun)->isEnabled());
        QVERIFY(frame.Action(Cmd::kAutoRun)->isChecked());
        // The command is a toggle: automatic runs are on in a new document, so one call turns them
        // off, in the engine as well as in the menu's check mark.
        QVERIFY(frame.ExecuteCommand(Cmd::kAutoRun));
        QVERIFY(!document.Doc().bAutoRun);
        QVERIFY(!frame.Action(Cmd::kAutoRun)->isChecked());
        QVERIFY(frame.Action(Cmd::kDomesticUnits)->isChecked());
        QVERIFY(!frame.Action(Cmd::kMetricUnits)->isChecked());

        QVERIFY(frame.ExecuteCommand(Cmd::kClearComponents));
        QVERIFY(document.IsModified());
        prompt.answers = {SaveChoice::Cancel};
        // The question about the changed engine is asked by the main window on closing; Cancel
        // must leave both the window and the document open.
        QVERIFY(!frame.close());
        QCOMPARE(prompt.asked, QStringList{"Kestrune1"});
        QCOMPARE(app->DocManager().GetOpenDocumentCount(), 1);
    }

    // Clear Components cannot be undone: an engine with values is cleared
    // only after the user's OK; a new engine is cleared without a question.
    void ClearComponentsAsksWhenTheEngineHasValues() {
        ScriptedSink sink;
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        CKestDocument& document = Active(*app);
        CKestDoc& doc = document.Doc();
        // Nothing has been entered yet, so there is nothing to lose and no question may appear.
        QVERIFY(frame.ExecuteCommand(Cmd::kClearComponents));
        QVERIFY(sink.shown.empty());

        doc.bAutoRun = false;
        BuildDemoEngine(doc);
        // There are two marks, one on the engine and one on the shell document. Both are cleared,
        // so that a later modified state must come from Clear Components.
        doc.SetModifiedFlag(false);
        document.SetModifiedFlag(false);
        const float bore = doc.bore.GetValue();
        sink.answers = {IDCANCEL};
        // True even though the user cancels: the command was handled, and only the engine's values
        // tell that nothing was cleared.
        QVERIFY(frame.ExecuteCommand(Cmd::kClearComponents));
        QCOMPARE(sink.shown.size(), std::size_t{1});
        QCOMPARE(sink.shown.back().buttons, MsgButtons::OkCancel);
        QCOMPARE(QString::fromStdString(sink.shown.back().caption), QString("Clear Components"));
        QVERIFY(doc.bore.IsValid());
        QCOMPARE(doc.bore.GetValue(), bore);
        QVERIFY(!document.IsModified());

        // The one scripted answer has been used up, so the sink falls back to OK and the engine is
        // cleared this time.
        QVERIFY(frame.ExecuteCommand(Cmd::kClearComponents));  // OK
        QCOMPARE(sink.shown.size(), std::size_t{2});
        QVERIFY(!doc.bore.IsValid());
        QVERIFY(document.IsModified());
        QVERIFY(!doc.HasEngineValues());
    }

    void TheFileMenuMakesSavesClosesAndOpensEngines() {
        ScriptedSink sink;  // answers OK to "no results yet, save anyway?"
        ScriptedSavePrompt prompt;
        ScriptedFileDialog dialog;
        QTemporaryDir dir;
        const QString saved = dir.filePath("Street 383.kvr");
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        // A click on an item of the File menu as it stands when it opens.
        auto click = [&frame](int id) {
            // The menu is fetched anew for each click and told by hand that it is about to open,
            // since no real menu is shown that would bring its items up to date.
            QMenu* file = frame.CurrentMenus().front();
            emit file->aboutToShow();
            for (QAction* action : file->actions()) {
                // Disabled items are passed over as well, so the result is false both for an item
                // that is missing and for one the user could not choose.
                if (CCommandTable::ActionId(action) != id || !action->isEnabled()) continue;
                action->trigger();
                return true;
            }
            return false;
        };
        auto count = [&app] { return app->DocManager().GetOpenDocumentCount(); };

        QVERIFY(click(Cmd::kFileNew));
        QCOMPARE(frame.windowTitle(), QString("Kestrune - Kestrune2[*]"));
        QVERIFY(!frame.isWindowModified());
        CKestDocument& second = Active(*app);
        second.Doc().bAutoRun = false;
        BuildDemoEngine(second.Doc());
        second.Doc().SetModifiedFlag(true);
        second.Doc().UpdateAllViews();
        // Unsaved changes are marked in the title and on the document's window.
        QVERIFY(frame.isWindowModified());
        QVERIFY(frame.MdiArea()->currentSubWindow()->isWindowModified());
        const float bore = second.Doc().bore.GetValue();

        // Saving a new engine asks for its name where the engine files are.
        dialog.answers = {dir.filePath("Street 383")};
        QVERIFY(click(Cmd::kFileSave));
        // Looks at the latest request only, as the same script serves all the dialogs of this
        // test.
        QCOMPARE(dialog.requests.back().directory, app->DocManager().InitialDirectory());
        QCOMPARE(dialog.requests.back().filters.front().name,
                 QString("Kestrune Engine Files (*.kvr)"));
        QVERIFY(QFile::exists(saved));
        QVERIFY(!second.IsModified());
        QCOMPARE(frame.windowTitle(), QString("Kestrune - Street 383.kvr[*]"));
        QVERIFY(!frame.isWindowModified());
        QVERIFY(!frame.MdiArea()->currentSubWindow()->isWindowModified());

        // Close after a change asks; Cancel keeps the engine, No closes it unsaved.
        QVERIFY(frame.ExecuteCommand(Cmd::kClearComponents));
        prompt.answers = {SaveChoice::Cancel};
        // True only means that the item was triggered; the unchanged count of two shows that the
        // document stayed open.
        QVERIFY(click(Cmd::kFileClose));
        QCOMPARE(prompt.asked, QStringList{"Street 383.kvr"});
        QCOMPARE(count(), 2);
        // This close destroys the document, so the reference "second" must not be used below. The
        // saved engine is looked up again through the active window.
        prompt.answers = {SaveChoice::Discard};
        QVERIFY(click(Cmd::kFileClose));
        QCOMPARE(count(), 1);
        QCOMPARE(frame.windowTitle(), QString("Kestrune - Kestrune1[*]"));

        // Open brings back the saved engine; opening it again only brings it forward.
        dialog.answers = {saved};
        QVERIFY(click(Cmd::kFileOpen));
        QCOMPARE(count(), 2);
        QCOMPARE(Active(*app).GetTitle(), QString("Street 383.kvr"));
        QCOMPARE(Active(*app).Doc().bore.GetValue(), bore);
        // Moves the other window to the front first. Without this the saved engine would be active
        // already, and the check that opening brings it forward would prove nothing.
        frame.MdiArea()->setActiveSubWindow(frame.MdiArea()->subWindowList().first());
        dialog.answers = {saved};
        QVERIFY(click(Cmd::kFileOpen));
        QCOMPARE(count(), 2);
        QCOMPARE(Active(*app).GetTitle(), QString("Street 383.kvr"));

        // The File menu lists it as a recent file.
        QMenu* file = frame.CurrentMenus().front();
        emit file->aboutToShow();
        QStringList texts;
        for (QAction* action : file->actions()) texts << action->text();
        // "&1" is the entry's place in the list and its keyboard shortcut, so the saved file has
        // to come first.
        QVERIFY2(texts.contains("&1 Street 383.kvr"), qPrintable(texts.join('|')));
        // At most the question about missing results, and Clear Components' own.
        QVERIFY(sink.shown.size() <= 2);
    }

    void AnIncompleteEngineIsNotSavedAndStaysOpen() {
        ScriptedSink sink;
        ScriptedSavePrompt prompt;
        ScriptedFileDialog dialog;
        QTemporaryDir dir;
        auto app = StartApp();
        CKestDocument& document = Active(*app);
        // Marked as changed although nothing was entered; an unchanged document would close
        // without asking to be saved.
        document.SetModifiedFlag(true);
        prompt.answers = {SaveChoice::Save};
        dialog.answers = {dir.filePath("half")};
        // Close asks, Save is chosen and a name is given, but the incomplete engine cannot be
        // written. The refused save has to stop the close, or the user's work would be lost.
        document.OnFileClose();
        QCOMPARE(sink.shown.size(), size_t(1));  // what is missing
        QVERIFY(!QFile::exists(dir.filePath("half.kvr")));
        QCOMPARE(app->DocManager().GetOpenDocumentCount(), 1);
        QVERIFY(document.IsModified());
    }

    void ARunFromTheMenuShowsItsProgressInTheStatusBar() {
        ScriptedSink sink;
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        CKestDocument& document = Active(*app);
        document.Doc().bAutoRun = false;
        BuildDemoEngine(document.Doc());
        document.Doc().finishRpm.SetValue(4000);
        QList<int> steps;
        QStringList titles;
        // Each step is recorded as it happens, together with the status text of that moment,
        // because both are gone from the screen when the command returns.
        connect(frame.ProgressPane(), &QProgressBar::valueChanged, this, [&](int value) {
            steps << value;
            titles << frame.statusBar()->currentMessage();
        });
        QVERIFY(frame.ExecuteCommand(Cmd::kRun));
        QVERIFY2(sink.shown.empty(), sink.shown.empty() ? "" : sink.shown[0].text.c_str());
        // The results are read straight after the command, so the run has to be finished by the
        // time it returns.
        QVERIFY(document.Doc().GetSimResults().Count() > 0);
        QVERIFY(steps.size() >= 2);
        // The bar may stand still but never go back.
        QVERIFY(std::is_sorted(steps.begin(), steps.end()));
        QVERIFY(steps.back() >= 50);  // once per RPM point
        QCOMPARE(titles.front(), QString("Simulation Progress"));
        QVERIFY(frame.ProgressPane()->isHidden());
        QCOMPARE(frame.statusBar()->currentMessage(), QString("Ready"));
    }

    void CompareRunDocumentsCopyTheEngineAndKeepTheFocus() {
        ScriptedSink sink;
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        CKestDocument& source = Active(*app);
        source.Doc().bAutoRun = false;
        BuildDemoEngine(source.Doc());
        // Differs from the demo engine's own bore, so the copy must have been taken from this
        // document's present values.
        source.Doc().bore.SetValue(4.125f);
        source.Doc().GetSimResults().SetCount(3);
        QMdiSubWindow* before = frame.MdiArea()->currentSubWindow();

        CKestDocument* first = app->CreateCompareRunDoc(source.Doc());
        QVERIFY(first && first != &source);
        QCOMPARE(first->GetTitle(), QString("CompareRun1"));
        QVERIFY(first->IsModified());
        QCOMPARE(first->Doc().bore.GetValue(), 4.125f);
        QCOMPARE(first->Doc().GetSimResults().Count(), 3);  // the run it compares with
        // A compare document opens behind the window in use: the current window and the active
        // document both stay what they were.
        QCOMPARE(frame.MdiArea()->currentSubWindow(), before);
        QCOMPARE(frame.ActiveDocument(), &source);

        CKestDocument* second = app->CreateCompareRunDoc(source.Doc());
        QVERIFY(second && second != first);
        QCOMPARE(second->GetTitle(), QString("CompareRun2"));

        // The open document of the next name is reused.
        auto* named = static_cast<CKestDocument*>(app->OnFileNew());
        // Takes the next free name by hand, so the third compare run finds a document already open
        // under it.
        named->SetTitle("CompareRun3");
        frame.MdiArea()->setActiveSubWindow(before);
        const int count = app->DocManager().GetOpenDocumentCount();
        // The same document comes back, filled with the source engine, and the count stays as it
        // was.
        QCOMPARE(app->CreateCompareRunDoc(source.Doc()), named);
        QCOMPARE(app->DocManager().GetOpenDocumentCount(), count);
        QCOMPARE(named->Doc().bore.GetValue(), 4.125f);
        QVERIFY(sink.shown.empty());
    }

    // The selected results open one per tick as "Best<slot>-<title>", each
    // with the results the iterator computed; they are copies taken when
    // handed over, so closing the iterator's document first loses none.
    void AnIteratorsBestResultsOpenAsDocuments() {
        ScriptedSink sink;
        auto app = StartApp();
        CKestDocument& owner = Active(*app);
        CIterator& iterator = owner.Doc().EnsureIterators(0);
        for (int i = 0; i < 3; ++i) {
            CKestDoc result;
            result.bAutoRun = false;
            BuildDemoEngine(result);
            // Each trial gets numbers of its own: bores of 4.00, 4.01 and 4.02 and peaks of 300,
            // 301 and 302. What arrives in a document therefore tells which trial it came from.
            result.bore.SetValue(4.0f + 0.01f * float(i));
            result.camshaft.lowSpeedCam.liftsFromCamType = true;
            // One argument fills both places, giving "Trial 2.v2.kvr". The document's title must
            // keep only "Trial 2", the part before the first dot.
            result.SetTitle(QString("Trial %1.v%1.kvr").arg(i).toStdString());
            CSimResults& r = result.GetSimResults();
            r.SetCount(2);
            r.Curve(1)[0] = 3000.0f;
            r.Curve(1)[1] = 3500.0f;
            r.Curve(2)[1] = 300.0f + float(i);
            QVERIFY(iterator.KeepResult(result, 300.0f + float(i)));
        }
        // The middle trial is left out on purpose. Slots keep their numbers, so indices 0 and 2
        // open as "Best1" and "Best3".
        iterator.SelectResult(0, true);
        iterator.SelectResult(2, true);
        app->SetIteratorResults(owner.Doc(), 0);
        QVERIFY(!iterator.IsResultSelected(0) && !iterator.IsResultSelected(2));  // handed over
        QTRY_VERIFY_WITH_TIMEOUT(!app->HasPendingResults(), 3000);

        QStringList titles;
        for (CPlatformDocument* document : app->DocManager().Documents())
            titles << document->GetTitle();
        QCOMPARE(titles, (QStringList{"Kestrune1", "Best1-Trial 0", "Best3-Trial 2"}));
        // Documents are listed in the order they opened, so the last one is the trial with index
        // 2.
        auto* third = static_cast<CKestDocument*>(app->DocManager().Documents().back());
        QVERIFY(third->IsModified());
        QCOMPARE(third->Doc().bore.GetValue(), 4.02f);
        // The one value that is not carried over as it was: the trial had this switch on, and the
        // opened document must have it off.
        QVERIFY(!third->Doc().camshaft.lowSpeedCam.liftsFromCamType);
        QCOMPARE(third->Doc().GetSimResults().Count(), 2);
        QCOMPARE(third->Doc().GetSimResults().Curve(2)[1], 302.0f);
        QVERIFY(sink.shown.empty());
    }

    void BestResultsOpenAfterTheirDocumentClosed() {
        ScriptedSink sink;
        auto app = StartApp();
        CKestDocument& owner = Active(*app);
        owner.Doc().SetTitle("Owner.kvr");
        CKestDoc result;
        result.bAutoRun = false;
        result.SetTitle("Owner.kvr");
        CIterator& phaseTwo = owner.Doc().EnsureIterators(1);
        // The result is stored under the title of the owner itself, so the new document must be
        // named after the result and not mistaken for its source.
        QVERIFY(phaseTwo.KeepResult(result, 1.0f));
        phaseTwo.SelectResult(0, true);
        app->SetIteratorResults(owner.Doc(), 1);
        // Nothing marks the owner as changed, so it closes without a question and takes its
        // iterators with it. The references "owner" and "phaseTwo" are not to be used after this
        // line.
        owner.OnFileClose();  // before the first tick
        QTRY_VERIFY_WITH_TIMEOUT(!app->HasPendingResults(), 2000);
        // The one document left is the opened result, since the owner was the only document
        // before.
        QCOMPARE(app->DocManager().GetOpenDocumentCount(), 1);
        QCOMPARE(app->DocManager().Documents().front()->GetTitle(), QString("Best1-Owner"));
        QVERIFY(sink.shown.empty());
    }

    void PrintingFromTheCommandLine_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("printer");  // "<pdf>": a PDF file in the test's folder
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("messages");
        QTest::newRow("into a PDF file") << "-pt"
                                         << "<pdf>" << true << 0 << 0;
        // The old switch is accepted in capitals too.
        QTest::newRow("old-style switch") << "/PT"
                                          << "<pdf>" << true << 0 << 0;
        QTest::newRow("printer not there") << "--print-to"
                                           << "No Such Printer 7" << true << 1 << 1;
        QTest::newRow("file refused") << "-pt"
                                      << "<pdf>" << false << 1 << 1;
    }
    void PrintingFromTheCommandLine() {
        QFETCH(QString, option);
        QFETCH(QString, printer);
        QFETCH(bool, readable);
        QFETCH(int, exitCode);
        QFETCH(int, messages);
        // The printed pages can only be checked by turning the PDF back into text, so without that
        // tool the test is skipped and not failed.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const QString engine = dir.filePath("Demo 350.kvr");
        if (readable) {
            // Saves through an application and a sink of its own, both gone before the printing
            // program is made, so their messages are not counted below.
            QVERIFY(SaveDemoEngine(engine));
        } else {
            WriteFile(engine, "not an engine\r\n");
        }
        const QString pdf = dir.filePath("Demo 350.pdf");
        // The marker in the table is replaced here, since the temporary folder is not known until
        // the row runs.
        if (printer == "<pdf>") printer = pdf;

        ScriptedSink sink;
        auto app = MakeApp();
        // Printing ends the program; nothing of it was shown on the screen.
        QVERIFY(!app->InitInstance({option, engine, printer}));
        QVERIFY(!app->MainFrame()->isVisible());
        QCOMPARE(app->DocManager().GetOpenDocumentCount(), 0);
        QCOMPARE(app->ExitInstance(), exitCode);
        QCOMPARE(int(sink.shown.size()), messages);
        // After a failure no half-written PDF may be left behind, and there is no text to look at.
        if (exitCode != 0) {
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains("Demo 350.kvr"), qPrintable(text.left(400)));
        // The layout option pads the text with spaces, so runs of white space are reduced to one
        // before the phrase is looked for.
        QVERIFY(text.simplified().contains("Kestrune Version 4.23.0308"));
        QVERIFY(text.contains("Bore"));
        QVERIFY(text.contains("4.000 in"));
        // Every record reaches the paper, over as many pages as the header counts.
        const QRegularExpressionMatch pages = QRegularExpression("Page 1 of (\\d+)").match(text);
        QVERIFY(pages.hasMatch());
        const int count = pages.captured(1).toInt();
        QVERIFY(count >= 2);
        // The last page has to carry the highest number: when the first says "Page 1 of 3", the
        // text must also hold "Page 3 of 3".
        QVERIFY(text.contains(QString("Page %1 of %1").arg(count)));
        QVERIFY(text.contains("Megaphone End Diameter"));
    }

    void PrintFromTheMenuGoesThroughThePrintDialog() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("menu.pdf");
        auto app = StartApp();
        Active(*app).Doc().bAutoRun = false;
        BuildDemoEngine(Active(*app).Doc());
        Active(*app).Doc().UpdateAllViews();
        // Sets the output to a PDF file beforehand, so accepting the dialog writes the pages there
        // and needs no real printer.
        app->Printer().setOutputFormat(QPrinter::PdfFormat);
        app->Printer().setOutputFileName(pdf);
        QString seen;
        // Runs once the dialog's own event loop has started. If another box is open instead,
        // "seen" stays empty and the check below fails.
        QTimer::singleShot(0, [&seen] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = dialog->windowTitle();
            dialog->accept();
        });
        QTimer failsafe;  // a dialog that is not answered must not hang the test
        QObject::connect(&failsafe, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        // The timer repeats, so every five seconds it closes whatever modal box is open then, and
        // a second one cannot block the test either.
        failsafe.start(5000);
        QVERIFY(app->MainFrame()->ExecuteCommand(Cmd::kFilePrint));
        QVERIFY(!seen.isEmpty());
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains("Kestrune1"), qPrintable(text.left(300)));
        QVERIFY(text.contains("Bore"));
    }

    void PrintPreviewShowsThePagesOfTheActiveWindow() {
        auto app = StartApp();
        CKestDocument& document = Active(*app);
        document.Doc().bAutoRun = false;
        BuildDemoEngine(document.Doc());
        document.Doc().UpdateAllViews();
        CMainFrame& frame = *app->MainFrame();
        QVERIFY(frame.Action(Cmd::kFilePrint)->isEnabled());
        QVERIFY(frame.Action(Cmd::kFilePrintPreview)->isEnabled());
        // No page count can be -1, so this value means that the preview never came up.
        int shownPages = -1;
        QTimer::singleShot(0, [&shownPages] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!preview) return;
            if (auto* pages = preview->findChild<QPrintPreviewWidget*>()) {
                // The pages are laid out again first, so the count belongs to the finished preview
                // and not to one still waiting to be drawn.
                pages->updatePreview();
                shownPages = pages->pageCount();
            }
            preview->reject();
        });
        QTimer failsafe;  // a preview that never shows must not hang the test
        QObject::connect(&failsafe, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        failsafe.start(5000);
        QVERIFY(frame.ExecuteCommand(Cmd::kFilePrintPreview));
        QPrinter printer;
        IPrintable* printable = frame.ActiveView()->GetPrintable();
        QVERIFY(printable);
        // The preview and the view's own printing code must reach the same number of pages, here
        // measured with a default printer.
        QCOMPARE(shownPages, printable->PageCount(printer));
        QVERIFY(shownPages >= 2);
    }

    void Screenshot() {
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        CKestDocument& document = Active(*app);
        document.Doc().bAutoRun = false;
        BuildDemoEngine(document.Doc());
        document.Doc().UpdateAllViews();
        app->OnFileNew();
        // The new document came to the front when it was made, so the first window, the one with
        // the engine, is activated again for the picture.
        frame.MdiArea()->setActiveSubWindow(frame.MdiArea()->subWindowList().first());
        frame.resize(1024, 640);
        // Lets the resize and the activation take effect before the window is drawn into the
        // picture.
        QCoreApplication::processEvents();
        const QPixmap shot = frame.grab();
        QVERIFY(!shot.isNull());
        // The picture goes beside the test program, outside any temporary folder, so it is still
        // there after the run and can be looked at.
        const QString path = QCoreApplication::applicationDirPath() + "/MainWindow.png";
        QVERIFY(shot.save(path));
        qInfo("screenshot: %s", qPrintable(path));
    }

private:
    // Made again for each test and row, and shared by all the applications that one test starts.
    std::unique_ptr<TempSettings> m_settings;
};

QTEST_MAIN(KestDocumentShellTest)
#include "KestDocumentShellTest.moc"
