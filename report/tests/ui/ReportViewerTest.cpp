// The report laid out for printing: resources by plain name from the report
// folders only, escaped names decoded, and printing to PDF.

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>
#include <sstream>

#include "app/RunDriver.h"
#include "base/Paths.h"
#include "base/TextStream.h"
#include "report/ui/ReportViewer.h"

using namespace kst;
namespace fs = std::filesystem;

class ReportViewerTest : public QObject {
    Q_OBJECT
private slots:
    void ResourcesComeOnlyFromTheReportFoldersByPlainName() {
        QTemporaryDir dir;
        const fs::path root(dir.path().toStdString());
        fs::create_directories(root / "user");
        fs::create_directories(root / "shipped");
        QImage image(4, 4, QImage::Format_RGB888);
        image.fill(Qt::red);
        QVERIFY(image.save(QString::fromStdString((root / "shipped" / "my_logo.bmp").string())));
        QVERIFY(image.save(QString::fromStdString((root / "outside.bmp").string())));
        const std::vector<fs::path> folders = {root / "user", root / "shipped"};

        const auto load = [&](const QString& url) {
            return CReportViewer::LoadResource(QTextDocument::ImageResource, QUrl(url), folders);
        };
        QVERIFY(load("my_logo.bmp").isValid());
        for (const QString& refused :
             {QString("../outside.bmp"), QString("http://example.invalid/my_logo.bmp"),
              QString::fromStdString("file://" + (root / "outside.bmp").string()),
              QString::fromStdString((root / "outside.bmp").string()), QString("missing.bmp"),
              QString("my_logo.bmp?x=1")})
            QVERIFY2(!load(refused).isValid(), qPrintable(refused));

        // The report writes names escaped; the layout reads them decoded.
        WriteFileAtomically(root / "user" / "report.html",
                            "<html><body><p>x</p><img src=\"my&#95;logo.bmp\"></body></html>");
        auto doc = CReportViewer::LoadReport(root / "user" / "report.html", folders);
        QVERIFY(doc);
        QStringList images;
        for (QTextBlock b = doc->begin(); b != doc->end(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                if (f.isImageFormat()) images << f.toImageFormat().name();
            }
        }
        QCOMPARE(images, QStringList{"my_logo.bmp"});
        QVERIFY(doc->resource(QTextDocument::ImageResource, QUrl("my_logo.bmp")).isValid());
        QVERIFY(!CReportViewer::LoadReport(root / "user" / "none.html", folders));
    }

    // The shipped template's per-RPM tables printed on A4: each figure and
    // each heading stays on one line of its cell (a narrow column once broke
    // an IMEP of "128.8" into "128." over "8", and "PMEP" into "PME" "P").
    void ResultTablesPrintEachFigureOnOneLine() {
        QTemporaryDir dir;
        const fs::path root(dir.path().toStdString());
        SetDataRoot(fs::path(KST_SOURCE_DIR) / "data");
        SetUserDataDir(root / "user");
        const fs::path html = root / "report.html";
        std::ostringstream out, err;
        const std::string engine =
            (fs::path(KST_SOURCE_DIR) / "data" / "Engine Files" / "Small-Block V8 Street.kvr")
                .string();
        QCOMPARE(RunDriverMain({"--report", html.string(), engine}, out, err), 0);

        const QString pdf = QString::fromStdString((root / "report.pdf").string());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(pdf);
        CReportViewer::SetTestPrinter(&printer);
        CReportViewer viewer;
        const auto result = viewer.Print(html, {root});
        CReportViewer::SetTestPrinter(nullptr);
        SetUserDataDir({});
        SetDataRoot({});
        QCOMPARE(result, CReportHandOff::Result::Done);

        QProcess process;
        process.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(process.waitForFinished(30000) && process.exitCode() == 0);
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        // pdftotext gives the typeset ligatures of "efficiencies and flows".
        const qsizetype at = text.indexOf("Pressures, e");
        QVERIFY(at >= 0);
        const QString table = text.mid(at, text.indexOf("Charts", at) - at);
        QVERIFY2(QRegularExpression("BMEP +IMEP +FMEP +PMEP").match(table).hasMatch(),
                 qPrintable(table.left(400)));
        // Rows at 2000 to 7000 rpm, twelve figures each, none cut at its point.
        const QRegularExpression row("^ *(\\d+)((?: +[\\d.]+){11}) *$",
                                     QRegularExpression::MultilineOption);
        int rows = 0;
        for (auto it = row.globalMatch(table); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(1).toInt() < 2000) continue;
            QVERIFY2(!m.captured(2).contains(QRegularExpression("\\d\\.(?: |$)")),
                     qPrintable(m.captured(0)));
            ++rows;
        }
        QCOMPARE(rows, 11);
    }
};

QTEST_MAIN(ReportViewerTest)
#include "ReportViewerTest.moc"
