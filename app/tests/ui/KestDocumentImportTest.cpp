// The File menu's engine imports in the running shell: the file dialog each
// command asks, the engine taken into the active document (its title kept,
// modified, views refreshed), the messages after an import, and refused or
// cancelled files that leave the document as it was.

#include <QTreeWidget>
#include <QtTest>

#include "app/KestDoc.h"
#include "app/tests/ImportFixtures.h"
#include "app/tests/ui/AppTestSupport.h"
#include "app/ui/Commands.h"
#include "app/ui/KestApp.h"
#include "app/ui/KestDocument.h"
#include "app/ui/KestDocumentView.h"
#include "app/ui/MainFrame.h"
#include "platform/DocManager.h"
#include "platform/tests/ui/ShellTestSupport.h"

using namespace kst;
using namespace kst::test;
using importtest::DosRecordBuilder;
using importtest::SiblingFileBuilder;

namespace {

// Runs each import command through the main frame, with a scripted file dialog giving the path and
// a scripted sink collecting the messages. Input files are built in memory by the fixture builders
// and written to a temporary folder. The checks then compare three places that must agree: the
// engine data, the shell document with its title and modified mark, and the text in the record
// view. Both scripts have to exist before the command runs, since it asks and reports at once.
std::unique_ptr<CKestApp> StartApp() {
    auto app = MakeEngineApp();
    app->InitInstance({});
    return app;
}

CKestDocument& Active(CKestApp& app) { return ActiveEngine(app); }

// The value the record view shows for a record's label.
QString Shown(CKestApp& app, const QString& label) {
    // The cast relies on the active view belonging to an engine document, so this is called only
    // while one is open.
    auto* view = static_cast<CKestDocumentView*>(app.MainFrame()->ActiveView());
    const QList<QTreeWidgetItem*> items = view->Tree()->findItems(label, Qt::MatchExactly, 0);
    // Column 0 holds the label and column 1 the value. An unknown label gives a null string
    // instead of a crash, and the comparison then fails.
    return items.isEmpty() ? QString() : items.first()->text(1);
}

// The length is passed along with the data, so zero bytes inside a file survive; a plain C string
// would end at the first one.
QString Write(const QTemporaryDir& dir, const QString& name, const std::string& bytes) {
    const QString path = dir.filePath(name);
    WriteFile(path, QByteArray(bytes.data(), qsizetype(bytes.size())));
    return path;
}

}  // namespace

class KestDocumentImportTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_settings = std::make_unique<TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    void ImportsIntoTheActiveDocument_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>(
            "name");  // upper-case extensions: the files come from other systems
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("bore");
        QTest::addColumn<QString>(
            "lastMessage");  // the start of the box after the import, empty: none
        const std::string dos = DosRecordBuilder().Set("header", 70.0).Bytes();
        const std::string svd = SiblingFileBuilder("4.2").Text(true);
        const std::string vrd = SiblingFileBuilder("4.11").Text(false);
        QTest::newRow("DOS record")
            << int(Cmd::kImportDosEngine) << "OLD350.KVR"
            << QByteArray(dos.data(), qsizetype(dos.size())) << "Kestrune DOS Files (*.kvr)"
            << "4.000 in"
            << "The imported file had one or more values out of the program's";
        QTest::newRow("Sport-Compact file")
            << int(Cmd::kImportSvdEngine) << "CIVIC.SVD" << QByteArray::fromStdString(svd)
            << "Sport-Compact Vardel Files (*.svd)"
            << "3.500 in"
            << "after importing a Vardel file";
        // The mixed-case ending must still match the filter "*.vrd", as the capitals of the other
        // two rows must match theirs.
        QTest::newRow("Vardel file") << int(Cmd::kImportVrdEngine) << "engine.Vrd"
                                     << QByteArray::fromStdString(vrd) << "Vardel Files (*.vrd)"
                                     << "3.500 in"
                                     << "after importing a Vardel file";
    }
    void ImportsIntoTheActiveDocument() {
        QFETCH(int, command);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, filter);
        QFETCH(QString, bore);
        QFETCH(QString, lastMessage);
        QTemporaryDir dir;
        const QString path = Write(dir, name, bytes.toStdString());
        ScriptedSink sink;
        ScriptedFileDialog dialog;
        dialog.answers = {path};
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        CKestDocument& document = Active(*app);
        // Starts from a clean document, so the modified mark found later can only come from the
        // import.
        QVERIFY(!document.IsModified());
        QVERIFY(frame.Action(command)->isEnabled());

        QVERIFY(frame.ExecuteCommand(command));
        QCOMPARE(int(dialog.requests.size()), 1);
        const FileDialogRequest& request = dialog.requests[0];
        QVERIFY(request.bOpen);
        QCOMPARE(request.directory, app->DocManager().InitialDirectory());
        QCOMPARE(int(request.filters.size()), 2);
        QCOMPARE(request.filters[0].name, filter);
        QVERIFY(MatchesFilter(path, request.filters[0].patterns));
        QCOMPARE(request.filters[1].name, QString("All Files (*.*)"));

        QCOMPARE(app->DocManager().GetOpenDocumentCount(), 1);  // into the current document
        // Compares addresses: the same document object received the engine, and no new one took
        // its place.
        QCOMPARE(frame.ActiveDocument(), &document);
        QCOMPARE(document.GetTitle(), QString("Kestrune1"));
        QVERIFY(document.IsModified());
        QCOMPARE(Shown(*app, "Bore"), bore);  // the view shows the imported engine
        QVERIFY(!sink.shown.empty());
        // Only the last box is compared, and only for a part of its text, since an import may show
        // others before it.
        QVERIFY2(QString::fromStdString(sink.shown.back().text).contains(lastMessage),
                 sink.shown.back().text.c_str());
    }

    void RefusedOrCancelledFilesLeaveTheDocumentAsItWas_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("bytes");  // empty with no answer: the dialog is cancelled
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("boxes");
        const std::string svd = SiblingFileBuilder("4.2").Set("version", "4.12").Text();
        const std::string cut = SiblingFileBuilder("4.2").FirstLines(30);
        QTest::newRow("cancelled") << int(Cmd::kImportDosEngine) << QByteArray() << true << 0;
        QTest::newRow("not a DOS record")
            << int(Cmd::kImportDosEngine) << QByteArray("DRDxx garbage") << false << 1;
        // The same empty bytes as in the cancelled row, but here an empty file is written and
        // chosen. The cancel column tells the two cases apart.
        QTest::newRow("empty file") << int(Cmd::kImportDosEngine) << QByteArray() << false << 1;
        QTest::newRow("unknown version")
            << int(Cmd::kImportSvdEngine) << QByteArray::fromStdString(svd) << false << 1;
        QTest::newRow("truncated file")
            << int(Cmd::kImportVrdEngine) << QByteArray::fromStdString(cut) << false << 1;
        // The length of 8 is given because the data ends in a zero byte, which a length found by
        // searching for the end would leave out.
        QTest::newRow("binary file") << int(Cmd::kImportVrdEngine)
                                     << QByteArray(
                                            "\x7f"
                                            "ELF\x02\x01\x01\x00",
                                            8)
                                     << false << 1;
    }
    void RefusedOrCancelledFilesLeaveTheDocumentAsItWas() {
        QFETCH(int, command);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, cancel);
        QFETCH(int, boxes);
        QTemporaryDir dir;
        ScriptedSink sink;
        ScriptedFileDialog dialog;
        // In the cancelled row no answer is queued, and the dialog then returns without a file.
        if (!cancel) dialog.answers = {Write(dir, "input.file", bytes.toStdString())};
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        CKestDocument& document = Active(*app);
        // A value set by hand without marking the document, so a half-finished import would show
        // as a changed bore or as a modified mark.
        document.Doc().bore.SetValue(4.125f);
        // The view must show 4.125 before its text is remembered; otherwise the later comparison
        // would be made with an old display.
        document.Doc().UpdateAllViews();
        const QString before = Shown(*app, "Bore");

        // The command counts as carried out even when the file is refused or the dialog cancelled.
        // Only the message count tells the cases apart.
        QVERIFY(frame.ExecuteCommand(command));
        QCOMPARE(int(sink.shown.size()), boxes);
        QVERIFY(!document.IsModified());
        QCOMPARE(document.Doc().bore.GetValue(), 4.125f);
        QCOMPARE(Shown(*app, "Bore"), before);
        QCOMPARE(document.GetTitle(), QString("Kestrune1"));
    }

    void WithoutADocumentTheImportsAreDisabled() {
        auto app = StartApp();
        CMainFrame& frame = *app->MainFrame();
        app->DocManager().CloseAllDocuments();
        for (int id : {Cmd::kImportDosEngine, Cmd::kImportSvdEngine, Cmd::kImportVrdEngine}) {
            QVERIFY(!frame.Action(id)->isEnabled());
            // Calling the command directly must fail too, so a disabled import cannot be reached
            // past its menu item.
            QVERIFY(!frame.ExecuteCommand(id));
        }
    }

private:
    std::unique_ptr<TempSettings> m_settings;
};

QTEST_MAIN(KestDocumentImportTest)
#include "KestDocumentImportTest.moc"
