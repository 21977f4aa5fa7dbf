/*
 * Paints two explanatory diagrams into pixmaps, scaling the main shapes to the requested size
 * while arrowheads and some offsets stay in fixed pixels. Each picture function fills its pixmap
 * white, draws from back to front and returns it, keeping nothing between calls. Pen and brush
 * carry over from one drawing step to the next, so moving a step can change its colours.
 */
#include "iterator/ui/IteratorPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kst {

namespace {
// Draws a dimension line with a head at both ends. Each head is a triangle reaching 7 pixels back
// from its tip and 3 to either side, filled with the brush the caller has set.
void Arrow(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    for (const auto& [tip, from] : {std::pair{a, b}, std::pair{b, a}}) {
        const QPointF d = from - tip;
        const double len = std::hypot(d.x(), d.y());
        // Coincident end points have no direction, and the division by len below would fail.
        if (len <= 0) continue;
        const QPointF u = d / len, n(-u.y(), u.x());
        QPolygonF head;
        head << tip << tip + u * 7 + n * 3 << tip + u * 7 - n * 3;
        p.drawPolygon(head);
    }
}
}  // namespace

QPixmap BoreStrokePicture(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    const QRectF bore(w * 0.25, h * 0.12, w * 0.5, h * 0.62);
    // Cylinder walls, the piston at bottom dead centre and its rings.
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(bore.topLeft(), bore.bottomLeft());
    p.drawLine(bore.topRight(), bore.bottomRight());
    p.setBrush(QColor(190, 190, 200));
    // Inset by 2 pixels on each side to clear the walls. At a height of 200 the piston is 40 tall
    // and its top lies at 108.
    const QRectF piston(bore.left() + 2, bore.bottom() - h * 0.2, bore.width() - 4, h * 0.2);
    p.drawRect(piston);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    for (int i = 1; i <= 2; ++i)
        p.drawLine(QPointF(piston.left(), piston.top() + i * 5),
                   QPointF(piston.right(), piston.top() + i * 5));
    // The top dead centre position, dashed.
    p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    p.drawLine(QPointF(bore.left(), bore.top() + h * 0.08),
               QPointF(bore.right(), bore.top() + h * 0.08));
    // Dimensions.
    p.setPen(QPen(Qt::blue, 1));
    p.setBrush(Qt::blue);
    Arrow(p, QPointF(bore.left(), h * 0.06), QPointF(bore.right(), h * 0.06));
    p.drawText(QRectF(bore.left(), 0, bore.width(), h * 0.05), Qt::AlignCenter, "Bore");
    const double x = bore.right() + w * 0.08;
    // Runs from the dashed line to the piston top, so the 0.08 offset must match the one used
    // there; at a height of 200 it spans 40 to 108.
    Arrow(p, QPointF(x, bore.top() + h * 0.08), QPointF(x, piston.top()));
    p.save();
    p.translate(x + 14, (bore.top() + piston.top()) / 2);
    p.rotate(90);
    p.drawText(QRectF(-30, -8, 60, 16), Qt::AlignCenter, "Stroke");
    p.restore();
    p.setPen(Qt::black);
    p.drawText(QRectF(0, h * 0.8, w, h * 0.2), Qt::AlignCenter | Qt::TextWordWrap,
               "Displacement = cylinders x bore\u00b2 x stroke x \u03c0/4");
    return pixmap;
}

QPixmap ValveTimingPicture(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    const double left = 22, right = w - 22, base = h - 40, top = 16;
    // Crank degrees 0..720 across; TDC at 0, 360, 720, BDC at 180, 540.
    auto X = [&](double deg) { return left + (right - left) * deg / 720.0; };
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(left, base), QPointF(right, base));
    p.setPen(QPen(Qt::lightGray, 1, Qt::DotLine));
    const char* const marks[] = {"TDC", "BDC", "TDC", "BDC", "TDC"};
    for (int i = 0; i <= 4; ++i) {
        p.drawLine(QPointF(X(i * 180.0), top), QPointF(X(i * 180.0), base));
        p.setPen(Qt::black);
        p.drawText(QRectF(X(i * 180.0) - 20, base + 26, 40, 12), Qt::AlignCenter, marks[i]);
        p.setPen(QPen(Qt::lightGray, 1, Qt::DotLine));
    }
    // Exhaust lobe from EVO (before BDC) to EVC (after the overlap TDC),
    // intake lobe from IVO (before that TDC) to IVC (after BDC).
    auto lobe = [&](double open, double close, const QColor& color) {
        QPainterPath path(QPointF(X(open), base));
        for (int i = 0; i <= 40; ++i) {
            // Lift follows the sine to the power 1.5: zero at both ends, full height at t = 0.5.
            // M_PI lies just below pi, so the sine at t = 1 stays slightly positive and the power
            // is defined.
            const double t = i / 40.0;
            path.lineTo(X(open + (close - open) * t),
                        base - (base - top) * std::pow(std::sin(M_PI * t), 1.5));
        }
        p.setPen(QPen(color, 2));
        p.setBrush(QColor(color.red(), color.green(), color.blue(), 40));
        p.drawPath(path);
    };
    // Exhaust spans 120 to 380 and intake 335 to 600, an overlap of 45 degrees. The events table
    // below repeats these four angles and must change with them.
    lobe(180 - 60, 360 + 20, QColor(200, 40, 40));
    lobe(360 - 25, 540 + 60, QColor(40, 80, 200));
    p.setPen(Qt::black);
    // The openings below the line, the closings above it, so the two events
    // either side of the overlap TDC stay apart.
    const struct {
        double deg;
        const char* text;
        bool bOpening;
    } events[] = {{120, "EVO", true}, {380, "EVC", false}, {335, "IVO", true}, {600, "IVC", false}};
    for (const auto& e : events) {
        const double y = e.bOpening ? base + 12 : base - 14;
        // Openings shift left of their angle and closings right. At a width of 320, 335 and 380
        // degrees fall about 17 pixels apart, less than one 36-pixel label.
        const double x = e.bOpening ? X(e.deg) - 30 : X(e.deg) - 6;
        p.drawText(QRectF(x, y, 36, 12), Qt::AlignCenter, e.text);
    }
    p.setPen(QColor(200, 40, 40));
    p.drawText(QRectF(X(150), top - 14, 120, 12), Qt::AlignLeft, "Exhaust");
    p.setPen(QColor(40, 80, 200));
    p.drawText(QRectF(X(430), top - 14, 120, 12), Qt::AlignLeft, "Intake");
    return pixmap;
}

}  // namespace kst
