// Settings store, file-name filters, printing to PDF and sound.

#include <QApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include "ShellTestSupport.h"
#include "platform/FileDialogs.h"
#include "platform/Printing.h"
#include "platform/SettingsStore.h"
#include "platform/SoundPlayer.h"

using namespace kst;
using namespace kst::test;

namespace {

const SettingKey<int> kNumber{"Test/Number", 7};
const SettingKey<bool> kFlag{"Test/Flag", true};
const SettingKey<QString> kText{"Test/Text", "none"};
const SettingKey<QStringList> kList{"Test/List", {"x"}};

// Pages that say which they are.
class Pages : public IPrintable {
public:
    explicit Pages(int count, int failAt = -1, QString name = "Pages")
        : m_count(count), m_failAt(failAt), m_name(std::move(name)) {}
    QString DocumentName() const override { return m_name; }
    int PageCount(const QPrinter&) override { return m_count; }
    bool PaintPage(QPainter& painter, int page, const QRectF& rect) override {
        if (page == m_failAt) return false;
        QFont font = painter.font();
        font.setPointSize(24);
        painter.setFont(font);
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
            store.Set(kNumber, -3);
            store.Set(kFlag, false);
            store.Set(kText, "Bore 4.030");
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
        QDir().mkpath(m_settings->Path() + "/Bramwick");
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
        QTest::newRow("extension inside the name")
            << "engine.kvr.bak" << QStringList{"*.kvr"} << false;
        QTest::newRow("second pattern") << "ENGINE.VRD" << QStringList{"*.svd", "*.vrd"} << true;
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
        QCOMPARE(NormalizeSaveName("/x.d/engine", request), QString("/x.d/engine.kvr"));
        QCOMPARE(NormalizeSaveName("", request), QString());
    }

    void PrintingToPdfWritesEveryPage() {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.pdf");
        Pages pages(3);
        const PrintResult result = PrintToPdf(pages, path);
        QVERIFY2(result.bOk, qPrintable(result.error));
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext is not installed");
        QProcess text;
        text.start("pdftotext", {path, "-"});
        QVERIFY(text.waitForFinished(10000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        for (int page = 1; page <= 3; ++page)
            QVERIFY(out.contains(QString("Kestrune page %1").arg(page)));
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
        printer.setOutputFileName(dir.filePath("second.pdf"));
        Pages second(1, -1, "Second Engine.kvr");
        QVERIFY(PrintTo(printer, second).bOk);
        QCOMPARE(printer.docName(), QString("Second Engine.kvr"));

        Pages third(1, -1, "Third Engine.kvr");
        QString title;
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
        Pages failing(3, 1);
        const PrintResult pageFailed = PrintToPdf(failing, dir.filePath("partial.pdf"));
        QVERIFY(!pageFailed.bOk);
        QVERIFY(pageFailed.error.contains("2"));
    }

    void SoundWithoutFileOrDeviceIsQuietlyNothing() {
        CSoundPlayer player;
        QVERIFY(!player.Play("/no/such/sound.wav"));
        const QString sound = QString(KST_SOURCE_DIR) + "/data/Sounds/Startup.wav";
        QVERIFY(QFile::exists(sound));
        QCOMPARE(player.Play(sound), CSoundPlayer::IsAvailable());
    }

private:
    std::unique_ptr<TempSettings> m_settings;
};

QTEST_MAIN(PlatformServicesTest)
#include "PlatformServicesTest.moc"
