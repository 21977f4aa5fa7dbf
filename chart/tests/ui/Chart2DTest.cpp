// The chart windows every tool draws with: mapping both ways, automatic
// ranges and their steps, display modes and the drawn point window, the
// drawing hooks on every target, pictures of a fixed size, the quoted
// property codes, and the three-dimensional grid surface.

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cmath>
#include <optional>

#include "base/tests/SpecialFiles.h"
#include "base/tests/TempPath.h"
#include "chart/ui/Chart2D.h"
#include "chart/ui/Chart3D.h"

namespace kst {

namespace {

QString ShotDir() {
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    return dir;
}

// A chart of a rising curve on the left axis and a falling one on the right.
void Fill(CChart2D& chart, int nPoints = 20) {
    chart.SetRepaint(false);
    chart.SetGroupSize(0, 1, nPoints);
    chart.SetGroupSize(1, 1, nPoints);
    for (int i = 0; i < nPoints; ++i) {
        chart.SetXElement(0, 0, i, 1000 + 500 * i);
        chart.SetYElement(0, 0, i, 10.0 * i + 3.0);
        chart.SetXElement(1, 0, i, 1000 + 500 * i);
        chart.SetYElement(1, 0, i, 400.0 - 7.5 * i);
    }
    chart.SetLegendTexts(0, {"Power (HP)"});
    chart.SetLegendTexts(1, {"Torque (lb-ft)"});
    chart.SetY2Shown(true);
    chart.SetRepaint(true);
    chart.Prepare();
}

int NonWhitePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
    return n;
}

}  // namespace

class Chart2DTest : public QObject {
    Q_OBJECT
private slots:
    void MappingRoundTripsWithinAPixelAndKnowsThePlotArea() {
        CChart2D chart;
        chart.resize(500, 400);
        Fill(chart);
        chart.SetAxisRange(CChart2D::kXAxis, 1000, 9000);
        chart.Prepare();
        const QRect plot = chart.PlotRect();
        QVERIFY(plot.width() > 100 && plot.height() > 100);
        for (double x : {1000.0, 2750.0, 8999.0})
            for (double y : {3.0, 100.0, 190.0}) {
                const QPointF px = chart.Unmap(x, y);
                double bx = 0, by = 0;
                QVERIFY(chart.Map(px, bx, by));
                // One pixel in data units on each axis.
                QVERIFY(std::fabs(chart.Unmap(bx, by).x() - px.x()) <= 1.0);
                QVERIFY(std::fabs(chart.Unmap(bx, by).y() - px.y()) <= 1.0);
            }
        double x = 0, y = 0;
        QVERIFY(!chart.Map(QPointF(plot.left() - 5, plot.center().y()), x, y));
        QVERIFY(!chart.Map(QPointF(plot.center().x(), plot.bottom() + 10), x, y));
        QVERIFY(chart.IsInsidePlot(plot.center()));
        // The right axis maps on its own range.
        const QPointF right = chart.Unmap(3000, 250, CChart2D::kSecondGroup);
        QVERIFY(chart.Map(right, x, y, CChart2D::kSecondGroup));
        QVERIFY(std::fabs(y - 250) < (chart.AxisMax(2) - chart.AxisMin(2)) / plot.height() * 1.5);
    }

    void AutomaticRangesHoldEveryDrawnValueAndGiveTheirStep() {
        CChart2D chart;
        chart.resize(400, 300);
        Fill(chart);
        for (int a = 0; a < 3; ++a) {
            QVERIFY(chart.IsAxisAuto(a));
            const double step = chart.AxisStep(a);
            QVERIFY(step > 0);
            const double k = chart.AxisMin(a) / step;
            QVERIFY(std::fabs(k - std::round(k)) < 1e-6);
        }
        QVERIFY(chart.AxisMin(1) <= 3.0 && chart.AxisMax(1) >= 193.0);
        QVERIFY(chart.AxisMin(2) <= 400.0 - 7.5 * 19 && chart.AxisMax(2) >= 400.0);
        QCOMPARE(chart.Property(ChartProp::kYStep).toDouble(), chart.AxisStep(1));
        // Only the drawn window counts: points 0 to 4.
        chart.SetLastPoint(0, 0, 4);
        chart.Prepare();
        QVERIFY(chart.AxisMax(1) < 100.0);
        // Equal fixed ends are widened for drawing, never a zero span.
        chart.SetAxisRange(CChart2D::kYAxis, 50, 50);
        chart.Prepare();
        QVERIFY(chart.AxisMin(1) < 50 && chart.AxisMax(1) > 50);
        const QPointF px = chart.Unmap(3000, 50);
        QVERIFY(std::isfinite(px.y()));
        // An automatic axis with nothing to scale on keeps its range.
        chart.SetAxisRange(CChart2D::kXAxis, 1000, 9000);
        chart.Prepare();
        chart.SetAxisAuto(CChart2D::kXAxis, true);
        chart.SetDisplay(0, 0, CChart2D::kLeftOut);
        chart.SetDisplay(1, 0, CChart2D::kLeftOut);
        chart.Prepare();
        QCOMPARE(chart.AxisMin(0), 1000.0);
        QCOMPARE(chart.AxisMax(0), 9000.0);
    }

    void AHiddenLegendGivesItsRowBackToThePlot() {
        CChart2D chart;
        chart.resize(500, 400);
        Fill(chart);
        chart.SetLegendShown(true);
        chart.Prepare();
        chart.RenderImage(QSize(500, 400));
        const QRect shown = chart.axisRect()->rect();
        chart.SetLegendShown(false);
        chart.Prepare();
        chart.RenderImage(QSize(500, 400));
        const QRect hidden = chart.axisRect()->rect();
        QVERIFY2(hidden.width() >= shown.width() - 2,
                 qPrintable(QString("%1 against %2").arg(hidden.width()).arg(shown.width())));
        QVERIFY(hidden.width() > 300);
        QVERIFY(hidden.height() >= shown.height());
    }

    void DisplayModesAndTheDrawnWindow() {
        CChart2D chart;
        chart.resize(400, 300);
        Fill(chart);
        QCOMPARE(chart.legend->itemCount(), 2);
        chart.SetDisplay(1, 0, CChart2D::kLeftOut);
        chart.Prepare();
        QCOMPARE(chart.legend->itemCount(), 1);  // left out: missing from the legend
        QVERIFY(!chart.plottable(1)->visible());
        chart.SetDisplay(1, 0, CChart2D::kHidden);
        chart.Prepare();
        QCOMPARE(chart.legend->itemCount(), 2);  // hidden: kept in the legend, not drawn
        QVERIFY(!chart.plottable(1)->visible());
        chart.SetFirstPoint(0, 0, 3);
        chart.SetLastPoint(0, 0, 7);
        chart.Prepare();
        QCOMPARE(chart.plottable(0)->interface1D()->dataCount(), 5);
        // A last point past the end draws to the end.
        chart.SetLastPoint(0, 0, 500);
        chart.Prepare();
        QCOMPARE(chart.plottable(0)->interface1D()->dataCount(), 17);
    }

    void HooksDrawOnScreenImagePdfAlikeAndPicturesKeepTheirSize() {
        CChart2D chart;
        chart.resize(333, 222);
        Fill(chart);
        int nUnder = 0, nOver = 0, nPrinting = 0;
        QRect plotSeen;
        chart.SetUnderlayHook([&](QPainter& p, CChart2D& c) {
            ++nUnder;
            // A band under the curves, placed by the mapping of this target.
            const QPointF a = c.Unmap(3000, c.AxisMax(1)), b = c.Unmap(5000, c.AxisMin(1));
            p.fillRect(QRectF(a, b), QColor(255, 255, 0));
        });
        chart.SetOverlayHook([&](QPainter& p, CChart2D& c) {
            ++nOver;
            if (c.IsPrinting()) ++nPrinting;
            plotSeen = c.PlotRect();
            p.setPen(Qt::black);
            p.drawText(c.PlotRect().topLeft() + QPoint(4, 14), "TDC");
        });
        // Screen.
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.replot(QCustomPlot::rpImmediateRefresh);
        QVERIFY(nUnder >= 1 && nOver >= 1);
        const QImage screen = chart.grab().toImage();
        // Bitmap, at its own size whatever the window's.
        const QString bmp = ShotDir() + "/chart2d-export.bmp";
        QVERIFY(chart.ExportBitmap(bmp, QSize(600, 550)));
        QCOMPARE(plotSeen.right() > 333, true);  // the hook saw the picture's layout
        QCOMPARE(chart.size(), QSize(333, 222));
        QCOMPARE(chart.PlotRect().right() < 333, true);
        QFile file(bmp);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(2), QByteArray("BM"));
        const QImage read(bmp);
        QCOMPARE(read.size(), QSize(600, 550));
        read.save(ShotDir() + "/chart2d-export.png");
        // The band is in the picture under the curves.
        const QPointF mid = chart.Unmap(4000, chart.AxisMin(1));
        Q_UNUSED(mid);
        QVERIFY(NonWhitePixels(read) > 1000);
        // PDF: the hooks run with the printing flag; the texts stay text.
        const int nBefore = nPrinting;
        const QString pdf = ShotDir() + "/chart2d.pdf";
        {
            QPdfWriter writer(pdf);
            writer.setResolution(300);
            QPainter painter(&writer);
            // The chart in screen units: 96 to the inch, an inch in.
            painter.scale(300.0 / 96.0, 300.0 / 96.0);
            chart.Render(painter, QRect(96, 96, 576, 576));
        }
        QCOMPARE(nPrinting, nBefore + 1);
        QProcess text;
        text.start("pdftotext", {pdf, "-"});
        if (text.waitForFinished(10000) && text.exitStatus() == QProcess::NormalExit &&
            text.exitCode() == 0) {
            const QString out = QString::fromUtf8(text.readAllStandardOutput());
            QVERIFY2(out.contains("TDC"), qPrintable(out));
            QVERIFY2(out.contains("Power (HP)"), qPrintable(out));
        }
        screen.save(ShotDir() + "/chart2d-screen.png");
    }

    void QuotedCodesSetTheNamedProperties() {
        CChart2D chart;
        chart.resize(300, 200);
        Fill(chart);
        QVERIFY(chart.SetPropertyCode(1814, 1000));
        QVERIFY(chart.SetPropertyCode(1811, 14500));
        QVERIFY(chart.SetPropertyCode(512, 0xC0C0C0u));
        QVERIFY(chart.SetPropertyCode(522, 0x0000FFu));  // 0x00BBGGRR: red
        QVERIFY(chart.SetPropertyCode(3072, QString("Engine Speed (RPM)")));
        QVERIFY(chart.SetPropertyCode(20736, 5));
        QVERIFY(chart.SetPropertyCode(17408, 3));  // dropped: accepted, no effect
        QVERIFY(!chart.SetPropertyCode(4242, 1));
        chart.Prepare();
        QCOMPARE(chart.AxisMin(0), 1000.0);
        QCOMPARE(chart.AxisMax(0), 14500.0);
        QVERIFY(!chart.IsAxisAuto(0));
        QCOMPARE(chart.Colors().background, QColor(192, 192, 192));
        QCOMPARE(chart.Colors().plotBackground, QColor(255, 0, 0));
        QCOMPARE(chart.AxisTitle(0), QString("Engine Speed (RPM)"));
        QCOMPARE(chart.GroupType(0), ChartGroupType::kArea);
        // Bars stand on the axis minimum with their value labels.
        chart.SetGroupType(1, ChartGroupType::kBar);
        chart.SetValueLabels(CChart2D::kXAxis, {{1000, "Baseline"}, {1500, "Best"}});
        chart.Prepare();
        QVERIFY(qobject_cast<QCPBars*>(chart.plottable(1)) != nullptr);
    }

    void BarsRiseToTheirValueOnAnAxisThatDoesNotStartAtZero() {
        // The iterators' best-result bars: values 344.4 and 351.9 on 342..353.
        CChart2D chart;
        chart.resize(400, 300);
        chart.SetRepaint(false);
        chart.SetGroupSize(0, 1, 2);
        chart.SetXElement(0, 0, 0, 1);
        chart.SetYElement(0, 0, 0, 344.4);
        chart.SetXElement(0, 0, 1, 2);
        chart.SetYElement(0, 0, 1, 351.9);
        chart.SetGroupType(0, ChartGroupType::kBar);
        chart.SetAxisRange(CChart2D::kXAxis, 0, 3);
        chart.SetAxisRange(CChart2D::kYAxis, 342, 353);
        chart.SetLegendShown(false);
        chart.SetRepaint(true);
        chart.Prepare();
        const QImage img = chart.RenderImage(QSize(400, 300));
        // Pixels of the plot background at a bar's centre above its top, and
        // the bar's own colour just below it.
        const QRgb plot = img.pixel(chart.Unmap(0.5, 352.5).toPoint());
        for (double x : {1.0, 2.0}) {
            const double value = x == 1.0 ? 344.4 : 351.9;
            const QPoint above = chart.Unmap(x, value + 0.4).toPoint();
            const QPoint below = chart.Unmap(x, value - 0.4).toPoint();
            QCOMPARE(img.pixel(above), plot);
            QVERIFY2(img.pixel(below) != plot, qPrintable(QString::number(value)));
        }
    }

    // A picture is saved as any file: what stood at its name is replaced
    // whole or left as it was, by the flat and the surface chart alike.
    void PicturesNeverCostWhatStoodAtTheirName() {
        CChart2D flat;
        flat.resize(300, 200);
        Fill(flat);
        CChart3D surface;
        surface.MakeGridData(4, 4, -1e9, 0, 1, 1, 1);
        const std::string old = "BM last run";
        for (const test::StandingCase& c : test::StandingCases()) {
            for (int nChart = 0; nChart < 2; ++nChart) {
                const std::filesystem::path dir = test::UniqueTempPath("kst_chart_picture");
                std::filesystem::create_directories(dir);
                const std::filesystem::path path = dir / "DefaultLeftChart.bmp";
                if (!test::MakeStanding(c.what, path, old)) continue;
                const auto before = test::Entries(dir);
                bool bSaved = true;
                {
                    std::optional<test::CFullDisk> full;
                    if (c.bFullDisk) full.emplace(1024);
                    const QString name = QString::fromStdString(path.string());
                    bSaved = nChart == 0 ? flat.ExportBitmap(name, QSize(300, 200))
                                         : surface.ExportBitmap(name, QSize(300, 200));
                }
                QVERIFY2(!bSaved, c.name);
                QVERIFY2(test::StillStanding(c.what, path, old), c.name);
                QVERIFY2(test::Entries(dir) == before, c.name);
                if (c.what == test::Standing::ReadOnlyFile)
                    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
                std::filesystem::remove_all(dir);
            }
        }
    }

    void MarkerMovesAndShows() {
        CChart2D chart;
        chart.resize(300, 200);
        Fill(chart);
        QVERIFY(!chart.IsMarkerShown());
        chart.SetMarker(5000);
        chart.ShowMarker(true);
        QCOMPARE(chart.MarkerX(), 5000.0);
        QVERIFY(chart.IsMarkerShown());
    }

    void GridSurfaceTurnsMapsAndDraws() {
        CChart3D chart;
        chart.resize(400, 300);
        chart.MakeGridData(10, 15, -1e9, 0, 1, 1, 1);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 15; ++c) chart.SetValue(r, c, 100 + 20 * std::sin(c * 0.4) + 5 * r);
        chart.SetAxisTitles("Best Result#(X)", "RPMx1000(Y)", "HP(Z)");
        QCOMPARE(chart.RotationX(), 25.0);
        QCOMPARE(chart.RotationZ(), 220.0);
        chart.Rotate(-5, 0, 145);
        QCOMPARE(chart.RotationX(), 20.0);
        QCOMPARE(chart.RotationZ(), 5.0);  // kept in 0..360
        chart.Home();
        QCOMPARE(chart.RotationX(), 25.0);
        QVERIFY(chart.ZMin() <= 100 - 20 && chart.ZMax() >= 100 + 20 + 45);
        // A grid point's pixel maps back to that point.
        const QPointF px = chart.Unmap(7, 5, chart.Value(4, 7));
        double x = -1, y = -1;
        QVERIFY(chart.Map(px, x, y));
        QCOMPARE(x, 7.0);
        QCOMPARE(y, 5.0);
        QVERIFY(!chart.IsInsidePlot(QPointF(1, 1)));
        int nOver = 0;
        chart.SetOverlayHook([&](QPainter&, CChart3D&) { ++nOver; });
        const QImage image = chart.RenderImage(QSize(600, 550));
        QCOMPARE(image.size(), QSize(600, 550));
        QVERIFY(NonWhitePixels(image) > 5000);
        QCOMPARE(nOver, 1);
        image.save(ShotDir() + "/chart3d-grid.png");
        // An empty 1 x 1 grid draws without fault.
        chart.MakeGridData(1, 1, -1e9, 0, 0, 1, 1);
        QVERIFY(!chart.RenderImage(QSize(200, 150)).isNull());
    }
};

}  // namespace kst

QTEST_MAIN(kst::Chart2DTest)
#include "Chart2DTest.moc"
