// The crank-angle data window: its lines and units, a point without data,
// the single instance, the crank angle moved by a chart, and the figures of
// every run and model switch.

#include <QDir>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <filesystem>

#include "app/KestDoc.h"
#include "app/RunDriver.h"
#include "calc/ui/DataWnd.h"
#include "chart/CurrentPointListener.h"
#include "controls/ColorScheme.h"

namespace kst {

namespace {

// One RPM point with round figures and a cycle of 720 one-degree samples.
void FillResults(CKestDoc& doc) {
    CSimResults& r = doc.GetSimResults();
    r.SetCount(1);
    r.Curve(1)[0] = 6000.0f;
    r.Curve(2)[0] = 100.0f;
    r.Curve(3)[0] = 100.0f;
    r.Curve(16)[0] = 3000.0f;  // ft/min
    r.Curve(13)[0] = 88.0f;
    for (int i = 0; i < 720; ++i) {
        r.Trace(24, 0)[i] = static_cast<float>(i);
        r.Trace(25, 0)[i] = 1.0f;
        r.Trace(26, 0)[i] = 1.2f;
        r.Trace(27, 0)[i] = i == 719 ? 50.0f : 10.0f;
        r.Trace(28, 0)[i] = 1.0f;
        r.Trace(29, 0)[i] = 0.5f;
        r.Trace(31, 0)[i] = 30.0f;
        r.Trace(32, 0)[i] = 0.5f;
    }
    r.SetCrankCount(0, 720);
}

QString Find(const std::vector<DataWndRow>& rows, const QString& label, bool bMetric) {
    for (const DataWndRow& row : rows)
        if (row.label == label) return bMetric ? row.metric : row.domestic;
    return "missing";
}

// Counts the paints of a widget.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

class DataWndTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!AppColors::IsInitialized()) AppColors::Initialize(false);
    }

    void LinesCarryBothUnits() {
        CKestDoc doc;
        FillResults(doc);
        const auto rows = CDataWnd::Rows(&doc, 719);
        struct Case {
            const char* label;
            bool bMetric;
            const char* text;
        } cases[] = {
            {"Engine RPM:", false, "6000.0 rpm"},
            {"Horsepower:", true, "74.6 kW"},
            {"Torque:", true, "135.6 NM"},
            {"Piston Speed:", false, "3000.0 ft/min"},
            {"Piston Speed:", true, "15.2 M/s"},
            {"Mechanical Eff.:", false, "88.0 %"},
            {"Crank Angle:", false, "719 deg"},
            {"Intake Valve Lift:", true, "12.70 mm"},
            {"Intake Port Pressure:", true, "14.50 psi"},
            {"Cylinder Pressure:", false, "50.00 bar"},
            {"Intake Port Velocity:", true, "558.2 ft/sec"},
            {"Combustion Volume:", true, "491.6 cc"},
            {"Trapped Mass:", true, "0.45359 kg"},
        };
        for (const Case& c : cases) QCOMPARE(Find(rows, c.label, c.bMetric), QString(c.text));
        // The pressure of 719 degrees is the sample whose interval holds 719.
        QCOMPARE(Find(CDataWnd::Rows(&doc, 718), "Cylinder Pressure:", false),
                 QString("10.00 bar"));
    }

    void NoDataWithoutARunOrADocument() {
        CKestDoc doc;
        QVERIFY(CDataWnd::Rows(&doc, 0).empty());
        QVERIFY(CDataWnd::Rows(nullptr, 0).empty());
        // The window paints without a document, and after its document went.
        QWidget main;
        auto doc2 = std::make_unique<CKestDoc>();
        FillResults(*doc2);
        CKestDoc* active = doc2.get();
        CDataWnd::ActiveDocument() = [&] { return active; };
        CDataWnd* wnd = CDataWnd::Open(&main);
        QVERIFY(!wnd->grab().isNull());
        QCOMPARE(wnd->windowTitle(), QString("Crank Angle Data"));
        active = nullptr;
        doc2.reset();
        const QImage empty = wnd->grab().toImage();
        QVERIFY(!empty.isNull());
        const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(dir);
        empty.save(dir + "/data-window-no-data.png");
        delete wnd;
        CDataWnd::ActiveDocument() = nullptr;
    }

    // A point without crank-angle samples has no crank-angle figures.
    void CrankLinesOfAPointWithoutSamplesReadAsNoValue() {
        CKestDoc doc;
        FillResults(doc);
        doc.GetSimResults().SetCrankCount(0, 0);
        const auto rows = CDataWnd::Rows(&doc, 90);
        QCOMPARE(Find(rows, "Horsepower:", false), QString("100.0 hp"));
        QCOMPARE(Find(rows, "Crank Angle:", false), QString("90 deg"));
        for (const char* label :
             {"Intake Valve Lift:", "Cylinder Pressure:", "Combustion Volume:", "Trapped Mass:"}) {
            QCOMPARE(Find(rows, label, false), QString("***"));
            QCOMPARE(Find(rows, label, true), QString("***"));
        }
    }

    // The window repaints when its document runs again or switches model
    // (it once kept showing the horsepower of the run before), and shows
    // that run's figures.
    void FollowsEveryRunAndModelSwitch() {
        QWidget main;
        CKestDoc doc;
        doc.bAutoRun = false;
        BuildDemoEngine(doc);
        doc.SetSimulationModel(1);
        QVERIFY(doc.RunSimulation(true, true));
        doc.UpdateAllViews(DocHint::kResults);
        CDataWnd::ActiveDocument() = [&] { return &doc; };
        CDataWnd* wnd = CDataWnd::Open(&main);
        QVERIFY(QTest::qWaitForWindowExposed(wnd));
        const QString waveHp = Find(CDataWnd::Rows(&doc, 0), "Horsepower:", false);
        QVERIFY(Find(CDataWnd::Rows(&doc, 0), "Cylinder Pressure:", false) != "***");
        CPaintCounter counter(wnd);
        const auto paintsAfter = [&](auto change) {
            QCoreApplication::processEvents();
            counter.paints = 0;
            change();
            QTest::qWait(20);
            return counter.paints;
        };

        // A re-run of a changed engine.
        const float fStroke = doc.stroke.GetValue();
        QVERIFY(paintsAfter([&] {
                    doc.stroke.SetValue(fStroke * 0.8f);
                    doc.RunSimulation(true, true);
                    doc.UpdateAllViews(DocHint::kResults);
                }) > 0);
        QVERIFY(Find(CDataWnd::Rows(&doc, 0), "Horsepower:", false) != waveHp);

        // The form's switch to the fixed-grid model under Auto Run: a new
        // run without crank-angle data.
        QVERIFY(paintsAfter([&] {
                    doc.SetSimulationModel(2);
                    doc.bAutoRun = true;
                    doc.RecalculateEngine();
                    doc.UpdateAllViews(DocHint::kRecords);
                }) > 0);
        const auto rows = CDataWnd::Rows(&doc, 0);
        const int t = doc.SelectedRpmIndex();
        QCOMPARE(Find(rows, "Horsepower:", false),
                 QString::asprintf("%.1f hp", doc.GetSimResults().Curve(2)[t]));
        QCOMPARE(Find(rows, "Cylinder Pressure:", false), QString("***"));

        // Closing the document leaves the window with nothing to observe.
        doc.UpdateAllViews(DocHint::kClosing);
        CDataWnd::ActiveDocument() = nullptr;
        QVERIFY(!wnd->grab().isNull());
        delete wnd;
    }

    // The example V8 (4.00 x 3.48 in, compression 10.5): one cylinder's
    // volume above the piston, its combustion space of about 75.5 cc at top
    // dead centre and 793 cc at bottom dead centre (not the engine's swept
    // 350 ci there and 0 at the top). Pictures of both angles go beside
    // the other screenshots.
    void CombustionVolumeIsOneCylindersVolumeAboveThePiston() {
        CKestDoc doc;
        doc.bAutoRun = false;
        QVERIFY(doc.ReadEngineFile(std::filesystem::path(KST_SOURCE_DIR) / "data" / "Engine Files" /
                                   "Small-Block V8 Street.kvr"));
        // The file's own Auto Run setting is on.
        doc.bAutoRun = false;
        doc.RecalculateEngine();
        doc.SetSimulationModel(1);
        QVERIFY(doc.RunSimulation(true, true));
        const double swept = 0.7853982 * 4.0 * 4.0 * 3.484 * 16.38706;  // cc
        const double clearance = swept / 9.5;
        QWidget main;
        CDataWnd::ActiveDocument() = [&] { return &doc; };
        CDataWnd* wnd = CDataWnd::Open(&main);
        const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(dir);
        for (const auto& [angle, cc] :
             {std::pair{0, clearance}, std::pair{540, clearance + swept}}) {
            const QString text = Find(CDataWnd::Rows(&doc, angle), "Combustion Volume:", true);
            QVERIFY2(std::fabs(text.split(' ').first().toDouble() - cc) < 0.02 * swept,
                     qPrintable(QString("%1 deg: %2").arg(angle).arg(text)));
            wnd->SetCrankAngle(angle);
            wnd->grab().save(dir + QString("/data-window-v8-%1.png").arg(angle));
        }
        delete wnd;
        CDataWnd::ActiveDocument() = nullptr;
    }

    void OneWindowFollowingTheCharts() {
        QWidget main;
        CKestDoc doc;
        FillResults(doc);
        doc.nCurrentCrankAngle = 90;
        CDataWnd::ActiveDocument() = [&] { return &doc; };
        QVERIFY(!CDataWnd::GetDataWnd());
        CDataWnd* first = CDataWnd::Open(&main);
        QCOMPARE(first->CrankAngle(), 90);
        QCOMPARE(CDataWnd::Open(&main), first);  // opening again leaves one
        QCOMPARE(CDataWnd::GetDataWnd(), first);
        NotifyCurrentPoint(&doc, 30);
        QCOMPARE(first->CrankAngle(), 30);
        first->resize(267, 307);
        const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(dir);
        first->grab().save(dir + "/data-window.png");
        first->close();  // closing deletes it and frees the single place
        QTest::qWait(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!CDataWnd::GetDataWnd());
        QCOMPARE(CurrentPointListenerCount(), 0);
        CDataWnd::ActiveDocument() = nullptr;
    }

    // The window stays above the main window as its tool window, not above
    // everything: it once covered the chart property sheet, a modal dialog.
    void StandsBelowTheProgramsModalDialogs() {
        QWidget main;
        main.show();
        CKestDoc doc;
        CDataWnd::ActiveDocument() = [&] { return &doc; };
        CDataWnd* wnd = CDataWnd::Open(&main);
        QVERIFY(QTest::qWaitForWindowExposed(wnd));
        QVERIFY(wnd->isWindow());
        QCOMPARE(wnd->windowType(), Qt::Tool);
        QCOMPARE(wnd->windowHandle()->transientParent(), main.windowHandle());
        QVERIFY(!(wnd->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(!(wnd->windowHandle()->flags() & Qt::WindowStaysOnTopHint));
        delete wnd;
        CDataWnd::ActiveDocument() = nullptr;
    }
};

}  // namespace kst

QTEST_MAIN(kst::DataWndTest)
#include "DataWndTest.moc"
