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

    // A style sheet's hidden row class leaves those rows out of the layout;
    // rows of another class, and reports without such a rule, stay whole.
    void RowsTheStyleSheetHidesAreLeftOut() {
        const QString html =
            "<style>tr.rpm { display: none; }</style><table>"
            "<tr class=\"rpm2000\"><td>2000</td></tr>\n"
            "<tr class=\"rpm\"><td></td></tr>\n"
            "<tr class='rpm' bgcolor=\"#fff\"><td></td></tr>\n"
            "<tr><td>head</td></tr></table>";
        const QString kept = CReportViewer::DropHiddenRows(html);
        QVERIFY(kept.contains("rpm2000"));
        QVERIFY(kept.contains("head"));
        QCOMPARE(kept.count("<tr"), 2);
        const QString plain = "<table><tr class=\"rpm\"><td>x</td></tr></table>";
        QCOMPARE(CReportViewer::DropHiddenRows(plain), plain);
    }

    // The shipped template's per-RPM tables printed on A4: each figure and
    // each heading stays on one line of its cell (a narrow column once broke
    // an IMEP of "128.8" into "128." over "8", and "PMEP" into "PME" "P").
    void ResultTablesPrintEachFigureOnOneLine() {
        const QString table = Section(PrintExampleReport(), "Pressures, e", "Charts");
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

    // The example's sweep computes 11 points: both result tables list those
    // and nothing after them (the 17 points the run did not compute once
    // printed as rows of zeros).
    void ResultTablesListOnlyTheComputedPoints() {
        const QString text = PrintExampleReport();
        const QRegularExpression row("^ *(-?[\\d.]+)(?: +-?[\\d.]+)+ *$",
                                     QRegularExpression::MultilineOption);
        for (const auto& [from, to] :
             {std::pair{"Power and torque", "Pressures, e"}, std::pair{"Pressures, e", "Charts"}}) {
            const QString table = Section(text, from, to);
            QStringList rpms;
            for (auto it = row.globalMatch(table); it.hasNext();) rpms << it.next().captured(1);
            QStringList expected;
            for (int rpm = 2000; rpm <= 7000; rpm += 500) expected << QString::number(rpm);
            QCOMPARE(rpms, expected);
        }
    }

private:
    // The example V8's report, as `kstrun --report` writes it, printed on A4
    // to PDF and read back as text (also kept as a picture when
    // KST_REPORT_SHOT names a PNG path).
    static QString PrintExampleReport() {
        QTemporaryDir dir;
        const fs::path root(dir.path().toStdString());
        SetDataRoot(fs::path(KST_SOURCE_DIR) / "data");
        SetUserDataDir(root / "user");
        const fs::path html = root / "report.html";
        std::ostringstream out, err;
        const std::string engine =
            (fs::path(KST_SOURCE_DIR) / "data" / "Engine Files" / "Small-Block V8 Street.kvr")
                .string();
        if (RunDriverMain({"--report", html.string(), engine}, out, err) != 0) return {};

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
        if (result != CReportHandOff::Result::Done) return {};
        if (const QByteArray shot = qgetenv("KST_REPORT_SHOT"); !shot.isEmpty())
            QFile::copy(pdf, QString::fromLocal8Bit(shot));

        QProcess process;
        process.start("pdftotext", {"-layout", pdf, "-"});
        if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // The text from the heading `from` to the heading `to` (pdftotext gives
    // the typeset ligatures of "efficiencies and flows", hence "e").
    static QString Section(const QString& text, const char* from, const char* to) {
        const qsizetype at = text.indexOf(from);
        if (at < 0) return {};
        return text.mid(at, text.indexOf(to, at + 1) - at);
    }
};

QTEST_MAIN(ReportViewerTest)
#include "ReportViewerTest.moc"
