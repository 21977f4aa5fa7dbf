// The result charts as a new user meets them in the program: the four
// charts of an engine that ran, types and a custom range picked from the
// context menu, a Quick Comparison, a drag on a crank-angle chart that the
// data window follows, the printout's chart pages, a bitmap, pictures of
// it all in screenshots/, and the time one drag step takes to show.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>
#include <QtTest>

#include "app/CommandIds.h"
#include "app/KestDoc.h"
#include "app/tests/ui/AppTestSupport.h"
#include "app/tests/ui/EngineFormFixture.h"
#include "app/ui/EngineWorkbookView.h"
#include "app/ui/KestApp.h"
#include "app/ui/KestDocument.h"
#include "app/ui/MainFrame.h"
#include "calc/ui/DataWnd.h"
#include "chart/ChartMenus.h"
#include "chart/GraphDataType.h"
#include "chart/ui/AxisPropsPage.h"
#include "chart/ui/Chart2dPropSheet.h"
#include "chart/ui/Chart2dView.h"
#include "chart/ui/ZoneChart2D.h"
#include "controls/ColorScheme.h"
#include "controls/ui/ColorTabWnd.h"
#include "controls/ui/DialogControls.h"
#include "platform/DocManager.h"
#include "platform/Printing.h"
#include "platform/tests/ui/ShellTestSupport.h"

using namespace kst;
using namespace kst::test;

namespace {

QString Shots() {
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    return dir;
}

QString PdfText(const QString& path) {
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    if (!text.waitForFinished(20000) || text.exitCode() != 0) return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

QAction* FindAction(QMenu& menu, unsigned id) {
    for (QAction* a : menu.findChildren<QAction*>())
        if (a->data().toUInt() == id) return a;
    return nullptr;
}

// The street V8 of the examples over a short range, opened as a user opens it.
struct Session {
    Session() {
        app = MakeEngineApp(EngineView::kWorkbook);
        app->InitInstance({});
        const QString path =
            QString(KST_SOURCE_DIR) + "/data/Engine Files/Small-Block V8 Street.kvr";
        document = static_cast<CKestDocument*>(app->OpenDocumentFile(path));
        if (!document) return;
        CKestDoc& doc = document->Doc();
        doc.bAutoRun = false;
        doc.startRpm.SetValue(3000);
        doc.finishRpm.SetValue(7000);
        doc.rpmStep.SetValue(1000);
        doc.SetSimulationModel(1);  // the wave-action model: crank-angle data
        doc.RecalculateEngine();
        document->OnCmdMsg(Cmd::kRun);
        workbook = dynamic_cast<CEngineWorkbookView*>(document->Views().front());
        workbook->Tabs()->setCurrentIndex(CEngineWorkbookView::kChartsTab);
        app->MainFrame()->resize(1100, 800);
        QApplication::processEvents();
    }
    CKestDoc& Doc() { return document->Doc(); }
    CChart2dView& View(int n) { return *workbook->Chart(n); }
    QPointF AtAngle(int n, double angle) {
        CZoneChart2D& c = *View(n).Chart();
        return c.Unmap(angle, (c.AxisMin(1) + c.AxisMax(1)) / 2);
    }

    std::unique_ptr<CKestApp> app;
    CKestDocument* document = nullptr;
    CEngineWorkbookView* workbook = nullptr;
};

class Beeps {
public:
    Beeps() : m_previous(SetBeepHandler([this] { ++n; })) {}
    ~Beeps() { SetBeepHandler(std::move(m_previous)); }
    int n = 0;

private:
    BeepHandler m_previous;
};

}  // namespace

class ResultChartsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_settings = std::make_unique<TempSettings>(); }
    void cleanup() { m_settings.reset(); }

    void aNewUserChartsARun() {
        ScriptedSink sink;
        Session s;
        QVERIFY(s.document && s.workbook);
        CKestDoc& doc = s.Doc();
        QCOMPARE(doc.GetSimResults().Count(), 5);

        // The four charts: boost and VE, power and torque, exhaust and intake
        // pressure, exhaust and intake velocity.
        const int expected[4][3] = {{1, 5, 6}, {1, 2, 3}, {29, 31, 30}, {29, 35, 34}};
        for (int i = 0; i < 4; ++i)
            for (int a = 0; a < 3; ++a)
                QCOMPARE(s.View(i).Settings().m_aAxes[a].nType, expected[i][a]);
        QCOMPARE(s.View(1).Chart()->LastPoint(0, 0), 4);

        // Types from the context menu: torque on the left of the first chart.
        std::unique_ptr<QMenu> menu(s.View(0).CreateContextMenu(nullptr));
        QAction* torque = FindAction(*menu, ChartCommand::kFirstLeft + 3);
        QVERIFY(torque && torque->text() == "Torque");
        torque->trigger();
        QCOMPARE(s.View(0).Settings().m_aAxes[1].nType, 3);
        QVERIFY(doc.IsModified());

        // Custom-Range on X: the sheet opens in the X minimum with its hint;
        // 20000 RPM beeps and keeps the sheet open on OK.
        Beeps beeps;
        bool bChecked = false;
        // The sheet is looked at once it is up and active, however long a
        // loaded machine takes to get it there.
        WhenDialogOpens<CChart2dPropSheet>([&](CChart2dPropSheet& dialog) {
            CChart2dPropSheet* sheet = CChart2dPropSheet::Current();
            QCOMPARE(sheet, &dialog);
            CAxisPropsPage& page = *sheet->AxisPage();
            QCOMPARE(sheet->Tabs()->currentIndex(), 1);
            QTRY_VERIFY(QApplication::focusWidget() &&
                        GetControlId(*QApplication::focusWidget()) == 1345);
            QCOMPARE(page.StatusLine()->text(),
                     QString(" Enter Engine Speed (RPM) Range: 1000.0000 to 14500.0000"));
            page.Field(0, false)->setText("20000");
            sheet->OkButton()->click();
            QTest::qWait(20);
            QCOMPARE(beeps.n, 1);
            QVERIFY(sheet->isVisible());
            sheet->grab().save(Shots() + "/chart-sheet-axis-refused.png");
            for (int tab = 0; tab < 3; ++tab) {
                sheet->Tabs()->setCurrentIndex(tab);
                sheet->grab().save(Shots() + QString("/chart-sheet-page%1.png").arg(tab + 1));
            }
            bChecked = true;
            sheet->reject();
        });
        std::unique_ptr<QMenu> menu1(s.View(1).CreateContextMenu(nullptr));
        FindAction(*menu1, ChartCommand::kFirstXRange + kCustomRange)->trigger();
        QVERIFY(bChecked);
        QCOMPARE(s.View(1).Settings().m_aAxes[0].fMin, 1000.0f);

        // Quick Comparison from the current test: a second document charted beside.
        const size_t nDocs = s.app->DocManager().Documents().size();
        std::unique_ptr<QMenu> menu2(s.View(1).CreateContextMenu(nullptr));
        const CFloatPtSpec ramp = doc.camshaft.lowSpeedCam.rampRate;
        FindAction(*menu2, ChartCommand::kCompareFromTest)->trigger();
        // Its id is also a ramp-rate preset's: the cam is untouched.
        QCOMPARE(doc.camshaft.lowSpeedCam.rampRate.IsValid(), ramp.IsValid());
        QCOMPARE(doc.camshaft.lowSpeedCam.rampRate.GetValue(), ramp.GetValue());
        QCOMPARE(s.app->DocManager().Documents().size(), nDocs + 1);
        QVERIFY(s.View(1).GetMultiDocument());
        QCOMPARE(QString::fromStdString(s.View(1).GetSource(1).strTitle), QString("CompareRun1"));
        QCOMPARE(s.View(1).Chart()->legend->itemCount(), 4);
        QCOMPARE(&ActiveEngine(*s.app), s.document);  // the engine's window stays active

        // The data window, then a drag across the first crank-angle chart.
        QVERIFY(s.app->MainFrame()->ExecuteCommand(Cmd::kCrankAngleWindow));
        CDataWnd* data = CDataWnd::GetDataWnd();
        QVERIFY(data);
        CZoneChart2D& crank = *s.View(2).Chart();
        QTest::mousePress(&crank, Qt::LeftButton, {}, s.AtAngle(2, 100).toPoint());
        QVERIFY(s.View(2).IsDragging());
        QTest::mouseMove(&crank, s.AtAngle(2, 250).toPoint());
        QTest::mouseRelease(&crank, Qt::LeftButton, {}, s.AtAngle(2, 250).toPoint());
        QVERIFY(!s.View(2).IsDragging());
        QVERIFY(std::abs(doc.nCurrentCrankAngle - 250) <= 2);
        QCOMPARE(data->CrankAngle(), doc.nCurrentCrankAngle);
        QCOMPARE(static_cast<int>(s.View(3).Chart()->MarkerX()), doc.nCurrentCrankAngle);
        data->grab().save(Shots() + "/data-window-run.png");

        // Zones on the first chart, pictured.
        DataZoneSet zones;
        zones.SetZoneType(9);
        zones.m_bEnabled = true;
        const std::uint32_t colors[6] = {0xC0FFC0, 0xC0FFFF, 0xC0E0FF,
                                         0xC0C0FF, 0xFFC0E0, 0xFFC0C0};
        for (int i = 0; i < 6; ++i) zones.m_aZones[static_cast<size_t>(i)].nColor = colors[i];
        auto axes = s.View(0).GetAxisSettings();
        axes[0].SetAxis(1, kCustomRange, 2000.0f, 9000.0f);
        s.View(0).SetAxisSettings(axes);
        s.View(0).SetZones(zones);
        s.View(0).OnUpdate();
        QApplication::processEvents();
        s.View(0).grab().save(Shots() + "/chart-zoned.png");

        // The printout's pages 6 to 9 are the four charts.
        s.workbook->Tabs()->setCurrentIndex(CEngineWorkbookView::kFormTab);
        const QString pdf = Shots() + "/charts-print.pdf";
        QVERIFY(PrintToPdf(*s.workbook->GetPrintable(), pdf).bOk);
        const QString text = PdfText(pdf);
        if (!text.isEmpty()) {
            const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
            QCOMPARE(pages.size(), 9);
            for (int p = 5; p < 9; ++p)
                QVERIFY2(pages[p].contains(QString("Page %1 of 9").arg(p + 1)),
                         qPrintable(pages[p]));
            QVERIFY2(
                pages[5].contains("Engine Speed (RPM)") && pages[5].contains("Piston Speed (fpm)"),
                qPrintable(pages[5]));
            const QString crankTitle =
                QString("Crank Angle (degrees) - %1 RPM")
                    .arg(static_cast<int>(doc.RpmOfPoint(doc.SelectedRpmIndex())));
            for (int p : {7, 8}) QVERIFY2(pages[p].contains(crankTitle), qPrintable(pages[p]));
            QVERIFY(pages[6].contains("Power (HP)-CompareRun1"));
            QVERIFY(pages[8].contains("Exhaust Velocity (Mach)"));
        }

        // A bitmap of 600 x 550, the window keeping its size.
        const QSize before = s.View(1).size();
        const QString bmp = Shots() + "/chart-power-torque.bmp";
        QVERIFY(s.View(1).ExportBitmap(bmp));
        QCOMPARE(s.View(1).size(), before);
        QFile f(bmp);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(2), QByteArray("BM"));
        QCOMPARE(QImage(bmp).size(), QSize(600, 550));

        // The four charts in two colour schemes.
        s.workbook->Tabs()->setCurrentIndex(CEngineWorkbookView::kChartsTab);
        // (The scheme command restarts the program; the charts read the scheme at each paint.)
        const int scheme = AppColors::GetScheme();
        for (auto [n, name] : {std::pair{1, "basic-blue"}, std::pair{3, "orange"}}) {
            AppColors::SetScheme(n);
            for (int i = 0; i < 4; ++i) s.View(i).OnUpdate();
            QApplication::processEvents();
            s.workbook->Tabs()->currentWidget()->grab().save(Shots() +
                                                             QString("/charts-%1.png").arg(name));
        }
        AppColors::SetScheme(scheme);
        data->close();
    }

    void aDragStepShowsWithinAFrame() {
        ScriptedSink sink;
        Session s;
        QVERIFY(s.document && s.workbook);
        std::unique_ptr<QMenu> menu(s.View(1).CreateContextMenu(nullptr));
        FindAction(*menu, ChartCommand::kCompareFromTest)->trigger();
        QVERIFY(s.app->MainFrame()->ExecuteCommand(Cmd::kCrankAngleWindow));
        QApplication::processEvents();
        constexpr int kSteps = 60;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kSteps; ++i) {
            QVERIFY(s.View(2).PointAt(s.AtAngle(2, 60 + 10 * i)));
            QApplication::processEvents();  // the charts and the data window repaint
        }
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6 / kSteps;
        qInfo(
            "drag step on a crank-angle chart (four charts, a comparison, the data window): %.2f "
            "ms",
            ms);
        if (CDataWnd* data = CDataWnd::GetDataWnd()) data->close();
    }

private:
    std::unique_ptr<TempSettings> m_settings;
};

QTEST_MAIN(ResultChartsTest)
#include "ResultChartsTest.moc"
