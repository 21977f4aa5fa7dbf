// The dimension-line painter: where the text and arrows go for a span.

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "controls/ui/Dimension.h"

namespace kst {

// Checks where a dimension line puts its text, arrows, leader and extension lines, mostly by
// comparing the computed layout with exact coordinates and without painting. Spans are built from
// the font's own measurements plus a set number of pixels, so the switch between text inside and
// text beside the line is met to the pixel. The last test draws through a mapping from chart to
// pixel coordinates and checks that nothing is painted when an end cannot be mapped.
class DimensionControlTest : public QObject {
    Q_OBJECT

    QFont m_font{"Liberation Sans", 9};

private slots:
    // The text needs its width plus 4 for itself and 16 more for the arrows. At 15 the text moves
    // out and a leader joins it to the line. At a span of 11 the arrows move outside as well and
    // no leader is used.
    void horizontalTextGoesInsideOnlyWhenItFits_data() {
        QTest::addColumn<int>("extra");  // span = text width + 4 + extra, or 11 when -1
        QTest::addColumn<int>("fallback");
        QTest::addColumn<int>("placement");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<bool>("leader");
        QTest::newRow("fits with 16 to spare")
            << 16 << 0 << int(CDimension::kBetween) << false << false;
        QTest::newRow("15 to spare: left")
            << 15 << 0 << int(CDimension::kLeftOfFirst) << false << true;
        QTest::newRow("15 to spare: right")
            << 15 << 4 << int(CDimension::kRightOfSecond) << false << true;
        QTest::newRow("span of 11") << -1 << 0 << int(CDimension::kLeftOfFirst) << true << false;
    }
    void horizontalTextGoesInsideOnlyWhenItFits() {
        QFETCH(int, extra);
        QFETCH(int, fallback);
        QFETCH(int, placement);
        QFETCH(bool, outside);
        QFETCH(bool, leader);
        const QFontMetrics metrics(m_font);
        CDimension dim(CDimension::kAbove, CDimension::kBetween, 20, "Lift", "%.3f");
        // Chooses the side the text moves to when it does not fit. In these rows 0 gives the left
        // and 4 the right.
        dim.SetFallbackPlacement(fallback);
        const QString text = dim.Text(0.5);
        QCOMPARE(text, QString("Lift:0.500"));
        const int span = extra < 0 ? 11 : metrics.horizontalAdvance(text) + 4 + extra;
        // The second point lies 10 pixels lower, which shows that the line is placed from the
        // higher one: 200 less the extension of 20 gives y = 180.
        const QPoint p1(100, 200), p2(100 + span, 210);
        const CDimension::Layout layout = dim.ComputeLayout(0.5, p1, p2, metrics);

        QCOMPARE(layout.nPlacement, placement);
        QCOMPARE(layout.bArrowsOutside, outside);
        QCOMPARE(layout.leader.has_value(), leader);
        // Extension lines start 4 px off the points and run the extension up;
        // the lower point's runs on, so that both cross the dimension line.
        QCOMPARE(layout.extension1, QLineF(100, 196, 100, 176));
        // It starts at 210 - 4 = 206 and ends at the same 176 as the first, 4 pixels beyond the
        // dimension line.
        QCOMPARE(layout.extension2, QLineF(100 + span, 206, 100 + span, 176));
        // The dimension line clears the higher point by the extension.
        QCOMPARE(layout.arrows.size(), std::size_t(2));
        QCOMPARE(layout.arrows[0].tip, QPointF(100, 180));
        QCOMPARE(layout.arrows[1].tip, QPointF(100 + span, 180));
        if (outside) {
            // Each tail lies 10 pixels outside its tip, so the arrows point inwards at the narrow
            // span.
            QCOMPARE(layout.arrows[0].tail, QPointF(90, 180));
            QCOMPARE(layout.arrows[1].tail, QPointF(100 + span + 10, 180));
        } else if (placement == CDimension::kBetween) {
            // What the text box leaves over is split evenly between the arrows. With 16 to spare
            // each is 8 long, and the text is centred on the span.
            const double arrow = (span - (metrics.horizontalAdvance(text) + 4)) / 2.0;
            QCOMPARE(layout.arrows[0].tail, QPointF(100 + arrow, 180));
            QCOMPARE(layout.textRect.center().x(), 100 + span / 2.0);
        } else {
            QCOMPARE(layout.arrows[0].tail, layout.arrows[1].tail);  // meet in the middle
        }
        if (placement == CDimension::kLeftOfFirst) QCOMPARE(layout.textRect.right(), 100.0 - 11);
        if (placement == CDimension::kRightOfSecond)
            QCOMPARE(layout.textRect.left(), 100.0 + span + 12);
        if (leader && placement == CDimension::kLeftOfFirst)
            QCOMPARE(*layout.leader, QLineF(100, 180, 90, 180));
    }

    void verticalTextAboveOrBetween() {
        const QFontMetrics metrics(m_font);
        // With no label the text is the formatted number alone, without the colon seen in
        // "Lift:0.500".
        CDimension dim(CDimension::kRight, CDimension::kBetween, 8, nullptr, "%.0f");
        // The least height that holds the text: the font height plus 2 for the box and 14 for the
        // arrows.
        const int room = metrics.height() + 2 + 14;
        CDimension::Layout layout =
            dim.ComputeLayout(42, QPoint(50, 10), QPoint(40, 10 + room), metrics);
        QCOMPARE(layout.nPlacement, int(CDimension::kBetween));
        QCOMPARE(layout.arrows[0].tip, QPointF(58, 10));  // right of the rightmost point
        QCOMPARE(layout.text, QString("42"));

        // One pixel short, and the points given bottom first: above the top end.
        layout = dim.ComputeLayout(42, QPoint(40, 10 + room - 1), QPoint(50, 10), metrics);
        QCOMPARE(layout.nPlacement, int(CDimension::kAboveFirst));
        QCOMPARE(layout.textRect.bottom(), 10.0 - 10);
        QCOMPARE(*layout.leader, QLineF(58, 10, 58, 0));
        // The layout orders the ends from the top, so the first extension belongs to the point
        // passed second. It runs from 50 + 4 to 4 pixels past the line at 58.
        QCOMPARE(layout.extension1, QLineF(54, 10, 62, 10));
        QCOMPARE(layout.extension2,
                 QLineF(44, 10 + room - 1, 62, 10 + room - 1));  // the inner point
    }

    void chartPointOffTheChartDrawsNothing() {
        CDimension dim(CDimension::kBelow, CDimension::kBetween, 10, "Span", nullptr);
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QImage blank = image;
        QPainter painter(&image);
        // Stands in for a chart: ten pixels to the unit, with negative x counted as off the chart
        // and so without a pixel position.
        auto map = [](QPointF d) -> std::optional<QPoint> {
            if (d.x() < 0) return std::nullopt;
            return QPoint(int(d.x() * 10), int(d.y() * 10));
        };
        QCOMPARE(dim.DrawOnChart(painter, 0, map, QPointF(-1, 2), QPointF(5, 2)), -1);
        QCOMPARE(dim.DrawOnChart(painter, 0, map, QPointF(1, 2), QPointF(-5, 2)), -1);
        // The painter is ended before the image is compared and begun again afterwards, so no
        // painting is in progress on the image while it is read.
        painter.end();
        QCOMPARE(image, blank);
        painter.begin(&image);
        // Both ends can be mapped, to (20, 20) and (150, 20) inside the 200 by 100 image, so it
        // draws and returns 0 instead of -1.
        QCOMPARE(dim.DrawOnChart(painter, 0, map, QPointF(2, 2), QPointF(15, 2)), 0);
        painter.end();
        QVERIFY(image != blank);
    }
};

}  // namespace kst

QTEST_MAIN(kst::DimensionControlTest)
#include "DimensionControlTest.moc"
