// The valve timing diagram: the curves and dimensions it draws for a cam,
// the lift axes it scales, and the lifts that give no curve.

#include <QApplication>
#include <QTest>
#include <algorithm>

#include "cam/Cam.h"
#include "cam/ui/CamTimingChart2D.h"

using namespace kst;

namespace {

// Seat-to-seat IVO 34, IVC 66, EVO 79, EVC 31, lifts 0.5, ramp rate 3.5.
CCam Cam(int nMethod, float fLift) {
    CCam c;
    c.SetTimingMethodA(nMethod);
    c.SetLimitsA(nMethod);
    if (nMethod == kSeatToSeat) {
        c.ivoA.SetValue(34);
        c.ivcA.SetValue(66);
        c.evoA.SetValue(79);
        c.evcA.SetValue(31);
    } else {
        c.ivoA.SetValue(20);
        c.ivcA.SetValue(24);
        c.evoA.SetValue(40);
        c.evcA.SetValue(4);
    }
    c.intakeValveLift.SetValue(fLift);
    c.exhaustValveLift.SetValue(fLift);
    c.intakeAdvance.SetValue(0);
    c.exhaustAdvance.SetValue(0);
    c.rampRate.SetValue(3.5f);
    c.lobeCenterAngle.SetValue(110);
    c.ComputeDerived();
    return c;
}

bool Drew(const CCamTimingChart2D& chart, const QString& prefix) {
    const std::vector<QString>& d = chart.DrawnDimensions();
    return std::any_of(d.begin(), d.end(), [&](const QString& s) { return s.startsWith(prefix); });
}

}  // namespace

class CamTimingChartTest : public QObject {
    Q_OBJECT

private slots:
    void drawsTheCurvesAndDimensionsOfACam() {
        QWidget host;
        host.resize(720, 320);
        CCamTimingChart2D chart;
        chart.CreateTimingChart(QRect(0, 0, 720, 320), &host);
        const CCam cam = Cam(kSeatToSeat, 0.5f);
        chart.UpdateFromCam(&cam);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        chart.grab();
        QVERIFY(chart.IsIntakeShown() && chart.IsExhaustShown());
        // The intake curve runs from 326 to 606 with its peak of 0.5 at 466.
        QCOMPARE(chart.IntakeProfile().angle[0], 326.0f);
        QCOMPARE(chart.IntakeProfile().angle[40], 606.0f);
        QCOMPARE(chart.IntakeProfile().lift[20], 0.5f);
        QCOMPARE(chart.AxisMax(CChart2D::kYAxis), 1.0);
        for (const char* d : {"Power", "Compression", "IVO:34.0", "EVC:31.0", "Intake Dur:280.0",
                              "Overlap:65.0", "LCA:110.0"})
            QVERIFY2(Drew(chart, d), d);
    }

    void scalesTheLiftAxesAndStartsThemAtFiftyThou() {
        CCamTimingChart2D chart;
        chart.CreateTimingChart(QRect(0, 0, 600, 300), nullptr);
        CCam big = Cam(kSeatToSeat, 0.8f);
        chart.UpdateFromCam(&big);
        QCOMPARE(chart.AxisMax(CChart2D::kY2Axis), 1.2);
        CCam metric = Cam(kSeatToSeat, 0.5f);
        metric.SetUnits(1);
        metric.intakeValveLift.SetValue(24.0f);
        chart.UpdateFromCam(&metric);
        QCOMPARE(chart.AxisMax(CChart2D::kYAxis), 40.0);
        QCOMPARE(chart.AxisStep(CChart2D::kYAxis), 5.0);
        QCOMPARE(chart.AxisTitle(CChart2D::kYAxis), QString("VALVE LIFT ( MM )"));
        CCam fifty = Cam(kFiftyThou, 0.5f);
        chart.UpdateFromCam(&fifty);
        QCOMPARE(chart.AxisMin(CChart2D::kYAxis), 0.05);
        // IVO 20, IVC 24 at 0.050 in: T = 281.70, the curve from about 311.15.
        QVERIFY(std::abs(chart.IntakeProfile().angle[0] - 311.15f) < 0.05f);
    }

    void aLiftThatGivesNoCurveDrawsNoCurveOrDimensions() {
        QWidget host;
        host.resize(720, 320);
        CCamTimingChart2D chart;
        chart.CreateTimingChart(QRect(0, 0, 720, 320), &host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // At 0.050-inch timing a lift of 0.050 in (or just above) would need
        // an endless or wider-than-a-cycle lift period.
        for (float lift : {0.05f, 0.0500001f}) {
            const CCam cam = Cam(kFiftyThou, lift);
            chart.UpdateFromCam(&cam);
            chart.grab();
            QVERIFY(!chart.IsIntakeShown());
            QVERIFY(!Drew(chart, "IVO"));
            QVERIFY(!Drew(chart, "Intake Dur"));
            QVERIFY(Drew(chart, "Power"));  // the strokes are named still
        }
        // No ramp rate: neither curve.
        CCam none = Cam(kSeatToSeat, 0.5f);
        none.rampRate.ClearValue();
        chart.UpdateFromCam(&none);
        chart.grab();
        QVERIFY(!chart.IsIntakeShown() && !chart.IsExhaustShown());
        QVERIFY(!Drew(chart, "LCA"));
    }
};

QTEST_MAIN(CamTimingChartTest)
#include "CamTimingChartTest.moc"
