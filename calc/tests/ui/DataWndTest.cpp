// The crank-angle data window: its lines and units, a point without data,
// the single instance, and the crank angle moved by a chart.

#include <QDir>
#include <QTest>
#include <QWindow>

#include "app/KestDoc.h"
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
        const CKestDoc* active = doc2.get();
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
