// The valve timing diagram: the curves and dimensions it draws for a cam,
// the lift axes it scales, and the lifts that give no curve.

#include <qcustomplot.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <algorithm>

#include "app/KestDoc.h"
#include "cam/Cam.h"
#include "cam/ui/CamDlg.h"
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

QString ShotDir() {
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    return dir;
}

// Whether a line passes through a rectangle.
bool Crosses(const QRectF& r, const QLineF& l) {
    if (r.contains(l.p1()) || r.contains(l.p2())) return true;
    const QLineF edges[] = {{r.topLeft(), r.topRight()},
                            {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()},
                            {r.bottomLeft(), r.topLeft()}};
    for (const QLineF& e : edges)
        if (l.intersects(e, nullptr) == QLineF::BoundedIntersection) return true;
    return false;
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

    // At the cam manager's default size and at a printed size, no dimension
    // touches the axis numbers or titles, nor another dimension's text or
    // line, and the axis numbers have room of their own (the event names,
    // "Crank Degrees" and the durations once sat on the crank numbers).
    void nothingOverlapsOnScreenOrInPrint() {
        CKestDoc doc;
        CCamDlg dlg(doc);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        CCamTimingChart2D& chart = *dlg.TimingChart();
        const CCam cam = Cam(kSeatToSeat, 0.5f);
        QRect plot;
        double fLiftStep = 0;  // pixels between two lift numbers
        chart.SetOverlayHook([&](QPainter&, CChart2D& c) {
            plot = c.PlotRect();
            const QCPAxis* a = c.AxisOf(CChart2D::kYAxis);
            fLiftStep =
                std::abs(a->coordToPixel(c.AxisStep(CChart2D::kYAxis)) - a->coordToPixel(0.0));
        });
        for (bool bPrint : {false, true}) {
            const QSize printed(1000, 700);  // a landscape page, 96 dpi
            auto picture = [&](const CCam* pCam) {
                chart.UpdateFromCam(pCam);
                return bPrint ? chart.RenderImage(printed, true)
                              : chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
            };
            const QImage bare = picture(nullptr);
            const QImage drawn = picture(&cam);
            const QString where = bPrint ? "in print" : "on screen";
            drawn.save(ShotDir() + (bPrint ? "/cam-timing-print.png" : "/cam-timing-window.png"));
            QVERIFY(chart.IsIntakeShown() && chart.IsExhaustShown());
            // Axis numbers and titles: what the bare chart draws outside its
            // plot on the chart's ground; a dimension on them changes them.
            const QRgb ground = bare.pixel(1, bare.height() - 2);
            const QRect inside = plot.adjusted(-1, -1, 1, 1);
            int nOnAxis = 0;
            for (int y = 1; y < bare.height() - 1; ++y)
                for (int x = 1; x < bare.width() - 1; ++x) {
                    if (inside.contains(x, y) || bare.pixel(x, y) == ground) continue;
                    if (drawn.pixel(x, y) != bare.pixel(x, y)) ++nOnAxis;
                }
            QVERIFY2(
                nOnAxis == 0,
                qPrintable(
                    QString("%1: %2 pixels of dimensions on the axes").arg(where).arg(nOnAxis)));
            // The dimensions among themselves.
            const auto& dims = chart.DrawnGeometry();
            for (std::size_t i = 0; i < dims.size(); ++i)
                for (std::size_t j = 0; j < dims.size(); ++j) {
                    QVERIFY2(QRectF(drawn.rect()).contains(dims[i].textRect),
                             qPrintable(where + ": " + dims[i].text + " cut off"));
                    if (i == j) continue;
                    const QRectF a = dims[i].textRect.adjusted(1, 1, -1, -1);
                    if (j > i)
                        QVERIFY2(!a.intersects(dims[j].textRect),
                                 qPrintable(where + ": " + dims[i].text + " on " + dims[j].text));
                    for (const QLineF& l : dims[j].lines)
                        QVERIFY2(!Crosses(a, l), qPrintable(where + ": " + dims[i].text +
                                                            " on a line of " + dims[j].text));
                }
            // The lift numbers (both axes alike) clear of each other.
            const int nNumberHeight =
                QFontMetrics(chart.AxisOf(CChart2D::kYAxis)->tickLabelFont()).height();
            QVERIFY2(fLiftStep >= nNumberHeight,
                     qPrintable(QString("%1: lift numbers %2 px apart, %3 px high")
                                    .arg(where)
                                    .arg(fLiftStep)
                                    .arg(nNumberHeight)));
        }
        chart.SetOverlayHook(nullptr);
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
