// Documents through the manager and the frame: titles, open, save, close
// and the save prompt, recent files.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "ShellTestSupport.h"
#include "platform/ChildFrame.h"
#include "platform/CommandTable.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/MDIFrame.h"

using namespace kst;
using namespace kst::test;

namespace {

constexpr const char* kDocString =
    "\nKestrune\nKestrune\nKestrune Engine Files (*.kvr)\n.kvr\nKestrune.Document\nKestrune "
    "Document";

// Built once on first use and kept as a function static, so the reference handed to a frame
// outlives every Shell. The tests run commands by these ids, so an id changed here must change
// there too.
const CCommandTable& Table() {
    static const CCommandTable table = [] {
        CCommandTable t;
        t.Add({{57602, "&Close"}, {57603, "&Save\tCtrl+S"}, {57604, "Save &As..."}});
        return t;
    }();
    return table;
}

// A manager with one template of text documents shown in a frame.
struct Shell {
    // Declared before the frame because the frame is built on a reference to it; members are
    // destroyed in reverse, so the manager is still there when the frame goes.
    CDocManager manager;
    std::unique_ptr<CMDIFrame> frame;
    Shell() {
        manager.AddDocTemplate(std::make_unique<CDocTemplate>(
            kDocString, [] { return std::make_unique<TextDocument>(); },
            [](CPlatformDocument& d) -> CPlatformView* { return new TextView(d); }));
        frame = std::make_unique<CMDIFrame>(Table(), manager);
        // The host can only be set once the frame exists, and the frame needs the manager first,
        // hence the order: template, frame, host. The template gets a bare pointer; the Shell
        // keeps ownership.
        manager.FirstTemplate()->SetFrameHost(frame.get());
        frame->show();
    }
    // Documents go first, while their frame still exists, then the frame. The last line runs the
    // deletions Qt has put off, so no window of one test lives on into the next.
    ~Shell() {
        manager.CloseAllDocuments();
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int Windows() const { return int(frame->MdiArea()->subWindowList().size()); }
    // The cast holds because the only template here makes TextDocument objects; a null result
    // stays null through it.
    TextDocument* New() { return static_cast<TextDocument*>(manager.OnFileNew()); }
};

}  // namespace

class DocManagerTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Qt Test runs init and cleanup around each test and each data row, so every one starts
        // with fresh settings and no recent files from the one before.
        m_settings = std::make_unique<TempSettings>();
        QVERIFY(m_dir.isValid());
    }
    void cleanup() { m_settings.reset(); }

    void NewDocumentsAreNumberedAndNumbersAreNotReused() {
        Shell shell;
        TextDocument* first = shell.New();
        TextDocument* second = shell.New();
        QVERIFY(first && second);
        QCOMPARE(first->GetTitle(), QString("Kestrune1"));
        QCOMPARE(second->GetTitle(), QString("Kestrune2"));
        QCOMPARE(shell.Windows(), 2);
        QVERIFY(!first->IsModified());
        // The document is unmodified, so it closes without a prompt. Its number stays used: with 1
        // closed and 2 open, the next new one is 3.
        first->OnFileClose();
        QCOMPARE(shell.manager.GetOpenDocumentCount(), 1);
        QCOMPARE(shell.New()->GetTitle(), QString("Kestrune3"));
        // The [*] is Qt's placeholder for the modified marker; windowTitle() returns it
        // unexpanded.
        QCOMPARE(shell.frame->windowTitle(), QString(" - Kestrune3[*]"));
    }

    void ClosingAModifiedDocumentAsks_data() {
        QTest::addColumn<int>("choice");  // SaveChoice
        QTest::addColumn<bool>("dialogGivesPath");
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<bool>("fileWritten");
        QTest::newRow("save") << int(SaveChoice::Save) << true << true << false << true;
        QTest::newRow("discard") << int(SaveChoice::Discard) << false << true << false << false;
        QTest::newRow("cancel") << int(SaveChoice::Cancel) << false << true << true << false;
        QTest::newRow("save, dialog cancelled")
            << int(SaveChoice::Save) << false << true << true << false;
        // The dialog does give a path, but in a folder that is not there, so the write fails and
        // the document must stay open and modified.
        QTest::newRow("save fails") << int(SaveChoice::Save) << true << false << true << false;
    }
    void ClosingAModifiedDocumentAsks() {
        QFETCH(int, choice);
        QFETCH(bool, dialogGivesPath);
        QFETCH(bool, folderExists);
        QFETCH(bool, staysOpen);
        QFETCH(bool, fileWritten);
        Shell shell;
        ScriptedSink sink;
        ScriptedSavePrompt prompt;
        ScriptedFileDialog dialog;
        prompt.answers = {SaveChoice(choice)};
        // The path has no extension; the save adds it, which is why the checks look for
        // engine.kvr.
        const QString path = m_dir.filePath(folderExists ? "engine" : "missing/engine");
        // The rows share one folder. The file left by the "save" row would make the "discard" row
        // look as if it had written one.
        QFile::remove(m_dir.filePath("engine.kvr"));
        // With no answer scripted the dialog counts as cancelled.
        if (dialogGivesPath) dialog.answers = {path};

        TextDocument* document = shell.New();
        document->text = "bore 4.030";
        document->SetModifiedFlag();
        // The window's close box, as the user would.
        shell.frame->MdiArea()->subWindowList().first()->close();
        // A closed window is deleted later, from an event loop, and none runs here; the deletion
        // is forced so that the counts below are final.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(prompt.asked, QStringList{"Kestrune1"});
        QCOMPARE(shell.manager.GetOpenDocumentCount(), staysOpen ? 1 : 0);
        QCOMPARE(shell.Windows(), staysOpen ? 1 : 0);
        QCOMPARE(QFile::exists(m_dir.filePath("engine.kvr")), fileWritten);
        // Only a document that stayed open may be touched; after a close the pointer is no longer
        // valid.
        if (staysOpen) QVERIFY(document->IsModified());
        if (!folderExists) {
            QCOMPARE(sink.shown.size(), size_t(1));  // the write error
        }
        if (dialogGivesPath && !dialog.requests.empty()) {
            // The dialog proposes the title with the extension, in the folder the dialogs use.
            QVERIFY(dialog.requests[0].fileName.endsWith("Kestrune1.kvr"));
            QVERIFY(!dialog.requests[0].bOpen);
        }
    }

    void CloseCommandOfAnUnmodifiedDocumentDoesNotAsk() {
        Shell shell;
        ScriptedSavePrompt prompt;
        shell.New();
        QVERIFY(shell.frame->ExecuteCommand(57602));
        QCOMPARE(shell.manager.GetOpenDocumentCount(), 0);
        QVERIFY(prompt.asked.isEmpty());
        QVERIFY(!shell.frame->ExecuteCommand(57602));  // nothing left to close: disabled
    }

    void SecondWindowClosesWithoutAskingTheLastAsks() {
        Shell shell;
        ScriptedSavePrompt prompt;
        TextDocument* document = shell.New();
        // Both windows now show one document, so closing either of them loses nothing and only the
        // last close has a reason to ask.
        shell.manager.FirstTemplate()->CreateNewWindow(*document);
        document->SetModifiedFlag();
        QCOMPARE(shell.Windows(), 2);
        shell.frame->MdiArea()->subWindowList().last()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(prompt.asked.isEmpty());
        QCOMPARE(shell.Windows(), 1);
        shell.frame->MdiArea()->subWindowList().first()->close();  // scripted: Cancel
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(shell.Windows(), 1);
    }

    void OpenReadsSavesAndRemembers() {
        const QString path = m_dir.filePath("350 SBC.kvr");
        WriteFile(path, "TESTDOC\nhello");
        Shell shell;
        ScriptedFileDialog dialog;
        dialog.answers = {path};
        shell.manager.OnFileOpen();
        QCOMPARE(dialog.requests.size(), size_t(1));
        // A reference into the dialog's record, so it is read before Save As adds another request.
        const FileDialogRequest& request = dialog.requests[0];
        QVERIFY(request.bOpen);
        QCOMPARE(request.filters.size(), size_t(2));
        QCOMPARE(request.filters[0].name, QString("Kestrune Engine Files (*.kvr)"));
        QCOMPARE(request.filters[1].name, QString("All Files (*.*)"));

        auto* document = static_cast<TextDocument*>(shell.frame->ActiveDocument());
        QVERIFY(document);
        QCOMPARE(document->text, QString("hello"));
        QCOMPARE(document->GetTitle(), QString("350 SBC.kvr"));
        QCOMPARE(document->GetPathName(), QFileInfo(path).absoluteFilePath());
        QVERIFY(!document->IsModified());
        QCOMPARE(shell.manager.RecentFiles().File(0), QFileInfo(path).absoluteFilePath());

        // Opening it again brings the same document forward.
        QCOMPARE(shell.manager.OpenDocumentFile(path), document);
        QCOMPARE(shell.Windows(), 1);

        // Save writes to its own path without a dialog; Save As takes a new one.
        document->text = "changed";
        document->SetModifiedFlag();
        QVERIFY(shell.frame->ExecuteCommand(57603));
        QVERIFY(!document->IsModified());
        // Still the one request from opening: the plain save asked for no name.
        QCOMPARE(dialog.requests.size(), size_t(1));
        const QString copy = m_dir.filePath("copy");
        dialog.answers = {copy};
        QVERIFY(shell.frame->ExecuteCommand(57604));
        QCOMPARE(document->GetTitle(), QString("copy.kvr"));
        QVERIFY(QFile::exists(copy + ".kvr"));
        QCOMPARE(shell.manager.RecentFiles().File(0), QFileInfo(copy + ".kvr").absoluteFilePath());
    }

    void AFileThatCannotBeReadLeavesNothingOpen_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("truncated") << QByteArray("TESTD") << true;
        // The length is given because the first byte is zero and would end the string: three raw
        // bytes and seven letters make 10.
        QTest::newRow("garbled") << QByteArray("\x00\xff\x13garbage", 10) << true;
    }
    void AFileThatCannotBeReadLeavesNothingOpen() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, exists);
        const QString path = m_dir.filePath("bad.kvr");
        // The rows share this name, so a file from an earlier row must not turn up in the
        // "missing" one.
        QFile::remove(path);
        if (exists) WriteFile(path, bytes);
        Shell shell;
        ScriptedSink sink;
        // Put in the list first, so that the failed open has an entry to remove.
        shell.manager.RecentFiles().Add(path);
        QVERIFY(!shell.manager.OpenDocumentFile(path));
        QCOMPARE(shell.manager.GetOpenDocumentCount(), 0);
        QCOMPARE(shell.Windows(), 0);
        QCOMPARE(sink.shown.size(), size_t(1));
        QCOMPARE(shell.manager.RecentFiles().Count(), 0);  // a dead entry leaves the list
        // The failed file used no untitled number.
        QCOMPARE(shell.New()->GetTitle(), QString("Kestrune1"));
    }

    void ClosingTheFrameAsksForEveryModifiedDocument() {
        Shell shell;
        ScriptedSavePrompt prompt;
        shell.New()->SetModifiedFlag();
        shell.New();
        shell.New()->SetModifiedFlag();
        shell.frame->show();

        // Answers are taken in order: Discard goes to Kestrune1, Cancel to Kestrune3, and the
        // unmodified Kestrune2 is never asked about. Since the first answer must not take effect
        // until all are in, Kestrune1 is still open and modified, and the second round asks for
        // both again.
        prompt.answers = {SaveChoice::Discard, SaveChoice::Cancel};
        QVERIFY(!shell.frame->close());
        QCOMPARE(prompt.asked, (QStringList{"Kestrune1", "Kestrune3"}));
        QCOMPARE(shell.manager.GetOpenDocumentCount(), 3);  // cancelling keeps everything open
        QVERIFY(shell.frame->isVisible());

        prompt.asked.clear();
        prompt.answers = {SaveChoice::Discard, SaveChoice::Discard};
        QVERIFY(shell.frame->close());
        QCOMPARE(prompt.asked.size(), 2);
        QCOMPARE(shell.manager.GetOpenDocumentCount(), 0);
    }

    void RecentFilesKeepFourMostRecentOnce() {
        CRecentFileList recent;
        // After d the list is d, c, b, a. Adding b again moves it to the front, giving b, d, c, a,
        // and e then pushes a out as the fifth.
        for (const char* name : {"a.kvr", "b.kvr", "c.kvr", "d.kvr", "b.kvr", "e.kvr"}) {
            recent.Add(m_dir.filePath(name));
        }
        QStringList names;
        for (const QString& path : recent.Files()) names.append(QFileInfo(path).fileName());
        QCOMPARE(names, (QStringList{"e.kvr", "b.kvr", "d.kvr", "c.kvr"}));
        QCOMPARE(recent.MenuText(0), QString("&1 e.kvr"));
        // A single & in a menu text marks the shortcut key, so the one in the name is doubled to
        // show as itself.
        recent.Add(m_dir.filePath("R&D.kvr"));
        QCOMPARE(recent.MenuText(0), QString("&1 R&&D.kvr"));

        CSettingsStore store;
        recent.Save(store);
        CRecentFileList reloaded;
        reloaded.Load(CSettingsStore());
        QCOMPARE(reloaded.Files(), recent.Files());
    }

private:
    std::unique_ptr<TempSettings> m_settings;
    // One folder for the whole run, not one per test, so files stay until a test removes them.
    QTemporaryDir m_dir;
};

QTEST_MAIN(DocManagerTest)
#include "DocManagerTest.moc"
