// The report laid out for printing: resources by plain name from the report
// folders only, escaped names decoded, and printing to PDF.

#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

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
};

QTEST_MAIN(ReportViewerTest)
#include "ReportViewerTest.moc"
