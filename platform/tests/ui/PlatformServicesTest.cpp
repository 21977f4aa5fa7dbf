// Settings store, file-name filters, printing to PDF and sound.

#include <QApplication>
#include <QFileDialog>
#include <QListView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include "ShellTestSupport.h"
#include "platform/FileDialogs.h"
#include "platform/PlaceNameDelegate.h"
#include "platform/Printing.h"
#include "platform/SettingsStore.h"
#include "platform/SoundPlayer.h"

using namespace kst;
using namespace kst::test;

namespace {

// Checks the services around the documents against real files: settings written and read back,
// file-name rules, the file dialog's side bar, printing to PDF and sound. Settings tests read
// through the typed keys below, each carrying its own default, and work in a temporary settings
// folder renewed for every test. Printing tests feed Pages, a small printable that can fail at a
// chosen page, to the print functions and read the result back. Where a call blocks in a modal
// dialog, a timer started beforehand inspects and closes the dialog from inside its event loop.
const SettingKey<int> kNumber{"Test/Number", 7};
const SettingKey<bool> kFlag{"Test/Flag", true};
const SettingKey<QString> kText{"Test/Text", "none"};
const SettingKey<QStringList> kList{"Test/List", {"x"}};

// Pages that say which they are.
class Pages : public IPrintable {
public:
    // Pages count from 0, so the default failAt of -1 matches none of them.
    explicit Pages(int count, int failAt = -1, QString name = "Pages")
        : m_count(count), m_failAt(failAt), m_name(std::move(name)) {}
    QString DocumentName() const override { return m_name; }
    int PageCount(const QPrinter&) override { return m_count; }
    bool PaintPage(QPainter& painter, int page, const QRectF& rect) override {
        if (page == m_failAt) return false;
        QFont font = painter.font();
        font.setPointSize(24);
        painter.setFont(font);
        // The printed number counts from 1: page index 0 reads "Kestrune page 1", the text the PDF
        // test looks for.
        painter.drawText(rect, Qt::AlignCenter, QString("Kestrune page %1").arg(page + 1));
        return true;
    }

private:
    int m_count;
    int m_failAt;
    QString m_name;
};

}  // namespace

class PlatformServicesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_settings = std::make_unique<TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    void SettingsGiveDefaultsAndKeepValues() {
        {
            const CSettingsStore store;
            QCOMPARE(store.Get(kNumber), 7);
            QCOMPARE(store.Get(kFlag), true);
            QCOMPARE(store.Get(kText), QString("none"));
            QCOMPARE(store.Get(kList), QStringList{"x"});
        }
        {
            CSettingsStore store;
            // Each new value differs from its key's default, so a value that was lost shows up as
            // the default below.
            store.Set(kNumber, -3);
            store.Set(kFlag, false);
            store.Set(kText, "Bore 4.030");
            // The comma inside "b,c" must survive: a list split at commas on reading would come
            // back with three entries instead of two.
            store.Set(kList, QStringList{"a", "b,c"});
            QVERIFY(store.Sync());
        }
        const CSettingsStore reopened;  // as after a restart
        QCOMPARE(reopened.Get(kNumber), -3);
        QCOMPARE(reopened.Get(kFlag), false);
        QCOMPARE(reopened.Get(kText), QString("Bore 4.030"));
        QCOMPARE(reopened.Get(kList), (QStringList{"a", "b,c"}));
        QVERIFY(QFile::exists(m_settings->Path() + "/Bramwick/Kestrune.conf"));
    }

    void UnreadableSettingsGiveTheDefault() {
        // The folder is made first, because nothing has been saved yet in this test's fresh
        // settings.
        QDir().mkpath(m_settings->Path() + "/Bramwick");
        // The [Test] section with Number is the key Test/Number. A plain conversion of "seven"
        // would give 0; the key's default 7 is expected instead.
        WriteFile(m_settings->Path() + "/Bramwick/Kestrune.conf",
                  "[Test]\nNumber=seven\nFlag=maybe\n");
        const CSettingsStore store;
        QCOMPARE(store.Get(kNumber), 7);
        QCOMPARE(store.Get(kFlag), true);
    }

    void FiltersIgnoreCase_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<bool>("matches");
        QTest::newRow("lower") << "engine.kvr" << QStringList{"*.kvr"} << true;
        QTest::newRow("upper") << "ENGINE.KVR" << QStringList{"*.kvr"} << true;
        QTest::newRow("mixed, with folder") << "/a/b.c/Engine.Kvr" << QStringList{"*.kvr"} << true;
        QTest::newRow("other extension") << "engine.svd" << QStringList{"*.kvr"} << false;
        // The pattern has to match up to the end of the name, so .kvr in the middle is not enough.
        QTest::newRow("extension inside the name")
            << "engine.kvr.bak" << QStringList{"*.kvr"} << false;
        QTest::newRow("second pattern") << "ENGINE.VRD" << QStringList{"*.svd", "*.vrd"} << true;
        // README has no dot, yet *.* must take it: the pattern means all files here, not names
        // with a dot in them.
        QTest::newRow("all files") << "README" << QStringList{"*.*"} << true;
    }
    void FiltersIgnoreCase() {
        QFETCH(QString, name);
        QFETCH(QStringList, patterns);
        QFETCH(bool, matches);
        QCOMPARE(MatchesFilter(name, patterns), matches);
    }

    void SavedNamesGetTheExtensionWhenTheyHaveNone() {
        FileDialogRequest request;
        request.defaultExtension = ".kvr";
        QCOMPARE(NormalizeSaveName("/x/engine", request), QString("/x/engine.kvr"));
        QCOMPARE(NormalizeSaveName("/x/ENGINE.KVR", request), QString("/x/ENGINE.KVR"));
        // The dot in the folder x.d is not an extension of the file, so .kvr is still added.
        QCOMPARE(NormalizeSaveName("/x.d/engine", request), QString("/x.d/engine.kvr"));
        // An empty name stays empty; it must not turn into a file called just .kvr.
        QCOMPARE(NormalizeSaveName("", request), QString());
    }

    // Two folders both called "Engine Files" on disk (the shipped one and
    // the user's) once showed in the side bar as "EngineFil" and "Engine
    // Fi": each now shows whole, under its own name.
    void SideBarNamesThePlacesWholeAndApart() {
        QTemporaryDir root;
        // The dialog remembers its side bar in the toolkit's own settings:
        // kept here, not in the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root.path() + "/config");
        // A guard, because a failing check returns from the test at once and the redirected path
        // would otherwise stay set for later tests.
        const auto restore = qScopeGuard([] {
            QSettings::setPath(
                QSettings::NativeFormat, QSettings::UserScope,
                QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        });
        const QString mine = root.path() + "/user/Engine Files/EngineFiles (.KVR)";
        const QString shipped = root.path() + "/share/Engine Files";
        QVERIFY(QDir().mkpath(mine) && QDir().mkpath(shipped));
        FileDialogRequest request;
        request.title = "Open";
        request.directory = mine;
        request.filters = {{"Kestrune Engine Files (*.kvr)", {"*.kvr"}}};
        request.places = {{mine, "My Engine Files"}, {shipped, "Example Engines"}};
        QStringList shown;
        QString fault;
        // Queued now, but run only once the dialog's own event loop turns, while PromptFileName
        // below is still waiting. Problems are collected in fault, since a check macro in here
        // would leave just the lambda and not the test.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return void(fault = "no dialog");
            // Rejects the dialog on every way out from here on; without it PromptFileName would
            // never return.
            const auto close = qScopeGuard([dialog] { dialog->reject(); });
            auto* view = dialog->findChild<QListView*>("sidebar");
            if (!view) return void(fault = "no side bar");
            auto* names = qobject_cast<CPlaceNameDelegate*>(view->itemDelegate());
            if (!names) return void(fault = "side bar without its names");
            // As narrow as a user (or the dialog's remembered layout) makes it.
            if (auto* splitter = dialog->findChild<QSplitter*>("splitter"))
                splitter->setSizes({40, 600});
            // Lets the new splitter sizes reach the side bar before anything is measured.
            QCoreApplication::processEvents();
            dialog->grab().save(QCoreApplication::applicationDirPath() +
                                "/screenshots/file-dialog-places.png");
            const QFontMetrics fm(view->font());
            // The margins left and right of one part of a row, icon or text. With a focus margin
            // of 2 this is 2 * (2 + 1) = 6.
            const int nMargins =
                2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                const QModelIndex index = view->model()->index(row, 0);
                const QString dir = index.data(Qt::UserRole + 1).toUrl().toLocalFile();
                // The side bar may hold other places too; only the two asked for are judged.
                if (dir != mine && dir != shipped) continue;
                const QString name = names->NameOf(index);
                shown << name;
                // The part of the row's width the side bar shows unscrolled.
                const QRect r = view->visualRect(index);
                // Here shown is a width in pixels and hides the list of names outside. right() is
                // the last pixel inside, hence the -1 and +1: a row from 0 to 119 in a viewport 40
                // wide gives 39 - 0 + 1 = 40.
                const int shown =
                    std::min(r.right(), view->viewport()->width() - 1) - std::max(r.left(), 0) + 1;
                // The margins come off twice, once for the icon and once for the text: 100 px
                // shown, a 16 px icon and margins of 6 leave 72.
                const int room = shown - view->iconSize().width() - 2 * nMargins;
                // elidedText returns the name unchanged when it fits, so any difference means it
                // was cut.
                if (fm.elidedText(name, Qt::ElideRight, room) != name)
                    fault += QString("\"%1\" cut to %2 px; ").arg(name).arg(room);
            }
        });
        // Saving an image does not create its folder, so it must exist before the dialog opens and
        // the timer takes the picture.
        QDir().mkpath(QCoreApplication::applicationDirPath() + "/screenshots");
        // Blocks until the timer has rejected the dialog, which comes back as no name.
        QCOMPARE(PromptFileName(nullptr, request), std::nullopt);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(shown, QStringList({"My Engine Files", "Example Engines"}));
    }

    void PrintingToPdfWritesEveryPage() {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.pdf");
        Pages pages(3);
        const PrintResult result = PrintToPdf(pages, path);
        QVERIFY2(result.bOk, qPrintable(result.error));
        // Reading the text back needs an outside tool; without it the test has still checked that
        // printing reported success.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext is not installed");
        QProcess text;
        text.start("pdftotext", {path, "-"});
        QVERIFY(text.waitForFinished(10000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        for (int page = 1; page <= 3; ++page)
            QVERIFY(out.contains(QString("Kestrune page %1").arg(page)));
        // pdftotext ends each page with a form feed, so three of them mean three pages and no
        // blank extra one.
        QCOMPARE(out.count('\f'), 3);
    }

    // The main window keeps one printer for the whole session: each print and
    // each preview names the document printed now, not the first one printed.
    void OnePrinterNamesEachDocumentItPrints() {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("first.pdf"));
        Pages first(1, -1, "First Engine.kvr");
        QVERIFY(PrintTo(printer, first).bOk);
        QCOMPARE(printer.docName(), QString("First Engine.kvr"));
        // A second file, so that only the document differs while the printer stays the same.
        printer.setOutputFileName(dir.filePath("second.pdf"));
        Pages second(1, -1, "Second Engine.kvr");
        QVERIFY(PrintTo(printer, second).bOk);
        QCOMPARE(printer.docName(), QString("Second Engine.kvr"));

        Pages third(1, -1, "Third Engine.kvr");
        QString title;
        // The preview is modal as well: the timer reads its title and closes it, and only then
        // does PrintPreview return.
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (preview == nullptr) return;
            title = preview->windowTitle();
            preview->reject();
        });
        PrintPreview(nullptr, printer, third);
        QVERIFY2(title.contains("Third Engine.kvr"), qPrintable(title));
    }

    void PrintFailuresComeBackAsValues() {
        QTemporaryDir dir;
        Pages pages(2);
        const PrintResult unwritable = PrintToPdf(pages, dir.filePath("no/such/folder/out.pdf"));
        QVERIFY(!unwritable.bOk);
        QVERIFY(unwritable.error.contains("out.pdf"));
        // Index 1 is the second of three pages, and the error is expected to give the number as a
        // reader counts, 2.
        Pages failing(3, 1);
        const PrintResult pageFailed = PrintToPdf(failing, dir.filePath("partial.pdf"));
        QVERIFY(!pageFailed.bOk);
        QVERIFY(pageFailed.error.contains("2"));
    }

    void SoundWithoutFileOrDeviceIsQuietlyNothing() {
        CSoundPlayer player;
        QVERIFY(!player.Play("/no/such/sound.wav"));
        const QString sound = QString(KST_SOURCE_DIR) + "/data/Sounds/Startup.wav";
        // Makes sure that a false from Play below cannot come from a missing file.
        QVERIFY(QFile::exists(sound));
        // Compared with IsAvailable rather than true, so the test holds on machines with and
        // without sound.
        QCOMPARE(player.Play(sound), CSoundPlayer::IsAvailable());
    }

private:
    std::unique_ptr<TempSettings> m_settings;
};

QTEST_MAIN(PlatformServicesTest)
#include "PlatformServicesTest.moc"
