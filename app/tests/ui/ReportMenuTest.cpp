// The enhanced report as a new user meets it: "Sollent Setup..." from the
// File menu, a company name typed with markup in it and the glossary left
// out; "Sollent..." printed (to PDF here, read back with pdftotext);
// "Sollent Preview..." handed to the desktop's viewer, which may refuse.
// Pictures of the dialog and of the first printed page are kept in
// screenshots/ beside the test program.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/KestDoc.h"
#include "app/RunDriver.h"
#include "app/tests/ui/AppTestSupport.h"
#include "app/ui/Commands.h"
#include "base/Paths.h"
#include "controls/ui/DialogControls.h"
#include "platform/CommandTable.h"
#include "report/ReportSpecs.h"
#include "report/ui/ReportViewer.h"
#include "report/ui/SollentDlg.h"

using namespace kst;
using namespace kst::test;
namespace fs = std::filesystem;

namespace {

QString PdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Screenshots() {
    const QString shots = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(shots);
    return shots;
}

bool Said(const ScriptedSink& sink, const char* text) {
    for (const MessageBoxRequest& r : sink.shown) {
        if (r.text.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

class ReportMenuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        SetUserDataDir(m_dir.path().toStdString());
        SetDataRoot(fs::path(KST_SOURCE_DIR) / "data");
    }
    void cleanupTestCase() {
        SetUserDataDir({});
        SetDataRoot({});
    }

    void ANewUserSetsUpPrintsAndPreviewsAReport() {
        TempSettings settings;
        ScriptedSink sink;
        auto app = MakeEngineApp();
        QVERIFY(app->InitInstance({}));
        CMainFrame& frame = *app->MainFrame();
        CKestDoc& doc = ActiveEngine(*app).Doc();
        BuildDemoEngine(doc);
        QVERIFY(doc.RunSimulation(true, true));
        ActiveEngine(*app).SetModifiedFlag(false);

        // A click on an item of the File menu as it stands when it opens.
        auto click = [&frame](int id) {
            QMenu* file = frame.CurrentMenus().front();
            emit file->aboutToShow();
            for (QAction* action : file->actions()) {
                if (CCommandTable::ActionId(action) != id) continue;
                if (!action->isEnabled()) return false;
                action->trigger();
                return true;
            }
            return false;
        };

        // Setup: the dialog is modal; the user types while it is open.
        bool bSawDialog = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CSollentDlg*>(QApplication::activeModalWidget());
            if (dlg == nullptr) return;
            bSawDialog = true;
            auto* company = qobject_cast<QLineEdit*>(FindControl(dlg, CSollentDlg::kCompany));
            company->setText("<b>Acme & Sons</b>");
            emit company->editingFinished();
            auto* glossary =
                qobject_cast<QCheckBox*>(FindControl(dlg, CSollentDlg::kIncludeGlossary));
            glossary->click();
            dlg->grab().save(Screenshots() + "/sollent-setup.png");
            qobject_cast<QPushButton*>(FindControl(dlg, CSollentDlg::kOk))->click();
        });
        QVERIFY(click(Cmd::kReportSetup));
        QVERIFY(bSawDialog);
        QVERIFY(sink.shown.empty());
        QCOMPARE(doc.reportSpecs.m_strCompanyName, std::string("<b>Acme & Sons</b>"));
        QVERIFY(!doc.reportSpecs.m_bIncludeGlossary);
        QVERIFY(doc.IsModified());
        QVERIFY(ActiveEngine(*app).IsModified());

        // Print: the test's PDF printer stands in for the print dialog's.
        const QString pdf = m_dir.filePath("report.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        CReportViewer::SetTestPrinter(&printer);
        const std::vector<float> power(doc.GetResultCurve(2, 0), doc.GetResultCurve(2, 0) + 68);
        QVERIFY(click(Cmd::kReportPrint));
        CReportViewer::SetTestPrinter(nullptr);
        QVERIFY2(sink.shown.empty(), sink.shown.empty() ? "" : sink.shown.front().text.c_str());
        const QString text = PdfText(pdf);
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
        QVERIFY(text.contains("Engine Simulation Report"));
        QVERIFY(text.contains("<b>Acme & Sons</b>"));  // markup typed is printed as text
        QVERIFY(text.contains("Short Block"));
        QVERIFY(text.contains("Dynamometer Results"));
        std::string bore;
        doc.bore.GetStringWithUnits(bore);
        QVERIFY2(text.contains(QString::fromStdString(bore)), bore.c_str());
        for (int i : {0, 5, 10}) {
            const QString hp = QString::number(static_cast<long>(std::lround(power[i])));
            QVERIFY2(text.contains(QRegularExpression("\\b" + hp + "\\b")), qPrintable(hp));
        }
        QVERIFY(!text.contains("Bottom dead centre"));  // the glossary, left out by the user
        QVERIFY(!text.contains(QRegularExpression("_[A-Z]")));
        // The printed report changed nothing of the engine.
        QCOMPARE(std::vector<float>(doc.GetResultCurve(2, 0), doc.GetResultCurve(2, 0) + 68),
                 power);

        // The first printed page as a picture.
        QProcess ppm;
        ppm.start("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf,
                               Screenshots() + "/sollent-report-page1"});
        QVERIFY(ppm.waitForFinished(30000) && ppm.exitCode() == 0);
        QFile::remove(Screenshots() + "/sollent-report.pdf");
        QFile::copy(pdf, Screenshots() + "/sollent-report.pdf");

        // Preview: the report's file URL goes to the desktop's viewer.
        QList<QUrl> opened;
        bool bViewerStarts = true;
        CReportViewer::SetUrlOpener([&](const QUrl& url) {
            opened << url;
            return bViewerStarts;
        });
        QVERIFY(click(Cmd::kReportPreview));
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened[0].isLocalFile());
        QCOMPARE(fs::path(opened[0].toLocalFile().toStdString()),
                 CReportSpecs::UserReportFolder() / "DefaultFileOutput.html");
        QVERIFY(fs::exists(CReportSpecs::UserReportFolder() / "DefaultLogo.bmp"));
        QVERIFY(sink.shown.empty());
        bViewerStarts = false;
        QVERIFY(click(Cmd::kReportPreview));
        QVERIFY(Said(
            sink, "Unable to start the Application required for viewing the Sollent Output file."));
        CReportViewer::SetUrlOpener(nullptr);

        ActiveEngine(*app).SetModifiedFlag(false);
        frame.close();
        app->ExitInstance();
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(ReportMenuTest)
#include "ReportMenuTest.moc"
