/*
 * Draws the data zones of a chart in two passes: coloured bands under the curves, then a legend
 * with the zone type's name and the limit labels on top. Bands() turns the limits into clipped
 * pixel rectangles, and both passes use it, so legend and bands line up. ReserveSpace reckons the
 * margin from the same font measures and offset that PaintOverlay draws with, so a change to the
 * legend's layout has to be made in both. SetZones replaces the zone copy and asks for a repaint.
 */
#include "chart/ui/ZoneChart2D.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "base/StrFormat.h"
#include "controls/ColorScheme.h"

namespace kst {

namespace {

// Red is in the lowest byte: 0xFFC0C0 gives red 192, green 192, blue 255.
QColor FromColorRef(std::uint32_t n) { return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF); }

}  // namespace

CZoneChart2D::CZoneChart2D(QWidget* parent) : CChart2D(parent) {}

void CZoneChart2D::SetZones(const DataZoneSet& zones) {
    m_zones = zones;
    // A queued replot waits for the event loop, so several changes in a row cost one repaint.
    replot(QCustomPlot::rpQueuedReplot);
}

CZoneChart2D::Metrics CZoneChart2D::MetricsOf(const QFontMetrics& fm) {
    return {fm.height(), fm.maxWidth(), fm.averageCharWidth()};
}

// Hidden zones and switched-off labels count too, so the margin does not jump when they are
// toggled. Without zones the width is 0.
int CZoneChart2D::LabelWidth(const QFontMetrics& fm) const {
    int n = 0;
    for (int i = 0; i < m_zones.m_nZoneCount && i < kMaxZones; ++i) {
        const DataZone& z = m_zones.m_aZones[static_cast<size_t>(i)];
        n = std::max({n, fm.horizontalAdvance(QString::fromStdString(z.strLower)),
                      fm.horizontalAdvance(QString::fromStdString(z.strUpper))});
    }
    return n;
}

// A third of the text height, unless the right axis has numbers to clear. With H 15, W 12, a
// maximum 30 pixels wide and an axis title, it is 12 + 30 + 23 + 8 = 73, and without the title 50.
int CZoneChart2D::LegendOffset(const QFontMetrics& fm) const {
    const Metrics m = MetricsOf(fm);
    if (!DrawsOnYAxis()) return m.H / 3;
    // Beside the right axis's numbers when that axis shows a curve, and
    // beyond its title, which stands beside the axis here.
    if (SetCount(kSecondGroup) > 0 && GetDisplay(kSecondGroup, 0) == kShown) {
        const int title = AxisTitle(kY2Axis).isEmpty() ? 0 : m.H + 8;
        return m.W +
               fm.horizontalAdvance(QString::fromStdString(StrFormat("%g", AxisMax(kY2Axis)))) +
               title + 8;
    }
    return m.H / 3;
}

// H + 2 is the thickness of the legend box. With H 16 and offset 5, the top margin is 18 + 20 + 5
// = 43, the 20 being room for the name above the box. On the right, labels 40 wide need 40 + 32 +
// 18 + 5 = 95, the 32 leaving room for gaps and the turned name.
int CZoneChart2D::ReserveSpace(const QFontMetrics& fm, bool& bTopMargin) const {
    const Metrics m = MetricsOf(fm);
    const int o = LegendOffset(fm);
    bTopMargin = !DrawsOnYAxis();
    if (bTopMargin) return (m.H + 2) + m.H * 5 / 4 + o;
    return LabelWidth(fm) + 2 * m.H + (m.H + 2) + o;
}

QColor CZoneChart2D::TextColor() const {
    // Paper gets black whatever colour the current scheme uses for text.
    if (IsPrinting()) return Qt::black;
    const SchemeRgb c = AppColors::GetColor(32);
    return QColor(c.r, c.g, c.b);
}

// One rectangle per shown zone that meets the visible axis range, in zone order. The list is empty
// while the set does not fit the chart or its limits are not yet placed on the axis.
std::vector<CZoneChart2D::Band> CZoneChart2D::Bands() const {
    std::vector<Band> bands;
    if (!m_zones.m_bCompatible || !m_zones.IsPlaced()) return bands;
    const int nAxis = m_zones.m_nAxis;
    const int nGroup = nAxis == 2 ? kSecondGroup : kFirstGroup;
    // lo and hi belong to the axis the zones lie on. The other axis's full range makes a band span
    // the whole plot.
    const double lo = AxisMin(nAxis == 0 ? kXAxis : (nAxis == 1 ? kYAxis : kY2Axis));
    const double hi = AxisMax(nAxis == 0 ? kXAxis : (nAxis == 1 ? kYAxis : kY2Axis));
    const double xMin = AxisMin(kXAxis), xMax = AxisMax(kXAxis);
    const double yMin = AxisMin(nGroup == kFirstGroup ? kYAxis : kY2Axis);
    const double yMax = AxisMax(nGroup == kFirstGroup ? kYAxis : kY2Axis);
    for (int i = 0; i < m_zones.m_nZoneCount && i < kMaxZones; ++i) {
        const DataZone& z = m_zones.m_aZones[static_cast<size_t>(i)];
        if (!z.bShown) continue;
        double a = z.fLowerOnAxis, b = z.fUpperOnAxis;
        if (b < lo || a > hi) continue;  // wholly off the axis
        Band band{};
        band.nZone = i;
        // Noted before the limits are cut to the axis, because a cut edge is no longer the zone's
        // limit and must get no label. On an axis from 0 to 100, a zone from -20 to 30 is drawn
        // from 0 to 30 with its lower edge marked as clipped.
        band.bLowerClipped = a < lo;
        band.bUpperClipped = b > hi;
        a = std::max(a, lo);
        b = std::min(b, hi);
        QPointF p1, p2;
        if (nAxis == 0) {
            p1 = Unmap(a, yMax, nGroup);
            p2 = Unmap(b, yMin, nGroup);
        } else {
            p1 = Unmap(xMin, b, nGroup);
            p2 = Unmap(xMax, a, nGroup);
        }
        // The added pixel makes neighbours overlap: a zone ending at pixel 200 has right() 201,
        // and the next one starts at left() 200. The label tests in PaintOverlay count on this
        // distance of 1.
        band.rect = QRect(p1.toPoint(), p2.toPoint() + QPoint(1, 1)).normalized();
        bands.push_back(band);
    }
    return bands;
}

void CZoneChart2D::PaintUnderlay(QPainter& painter) {
    if (!m_zones.m_bEnabled) return;
    painter.setPen(Qt::NoPen);
    for (const Band& band : Bands())
        painter.fillRect(band.rect,
                         FromColorRef(m_zones.m_aZones[static_cast<size_t>(band.nZone)].nColor));
}

// Zones on the X axis, and a set that does not fit, get a horizontal legend above the plot. Zones
// on a Y axis get a vertical one to its right.
void CZoneChart2D::PaintOverlay(QPainter& painter) {
    if (!m_zones.m_bEnabled) return;
    const QFont font = ChartFont();
    painter.setFont(font);
    // Measured for the painter's device, so a print uses the printer's resolution and not the
    // screen's.
    const QFontMetrics fm(font, painter.device());
    const Metrics m = MetricsOf(fm);
    const int o = LegendOffset(fm);
    const QPointF tl = Unmap(AxisMin(kXAxis), AxisMax(kYAxis));
    const QPointF tr = Unmap(AxisMax(kXAxis), AxisMax(kYAxis));
    const QPointF br = Unmap(AxisMax(kXAxis), AxisMin(kYAxis));
    const int top = qRound(tl.y()), bottom = qRound(br.y());
    const QColor text = TextColor();
    const QString name = QString::fromLatin1(ZoneTypeName(m_zones.m_nZoneType));
    const std::vector<Band> bands = Bands();

    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    QRect box;
    if (!DrawsOnYAxis()) {
        // With the plot's top at 60, H 16 and offset 5, the box runs from 37 to 56.
        box = QRect(QPoint(qRound(tl.x()), top - (m.H + 2) - o),
                    QPoint(qRound(tr.x()) + 1, top - o + 1));
        painter.drawRect(box);
        painter.setPen(text);
        painter.drawText(QRect(box.left(), box.top() - 2 - m.H, box.width(), m.H),
                         Qt::AlignHCenter | Qt::AlignBottom, name);
        if (!m_zones.m_bCompatible) {
            painter.drawText(QRect(box.left(), box.bottom() - 2 - m.H, box.width(), m.H),
                             Qt::AlignHCenter | Qt::AlignBottom,
                             QString::fromLatin1(kIncompatibleText));
            return;
        }
        painter.setPen(Qt::NoPen);
        // drawRect with a one-pixel pen puts the lower outline just past bottom(), so filling from
        // top() + 1 to bottom() leaves both outlines visible.
        for (const Band& band : bands)
            painter.fillRect(
                QRect(QPoint(band.rect.left(), box.top() + 1),
                      QPoint(band.rect.right(), box.bottom())),
                FromColorRef(m_zones.m_aZones[static_cast<size_t>(band.nZone)].nColor));
        painter.setPen(text);
        const QRect labelRow(0, box.bottom() - 2 - m.H, 0, m.H);
        int lastUpperX = -1;  // touching zones share one label at their edge
        for (size_t k = 0; k < bands.size(); ++k) {
            const Band& band = bands[k];
            const DataZone& z = m_zones.m_aZones[static_cast<size_t>(band.nZone)];
            const QString lower = QString::fromStdString(z.strLower);
            const QString upper = QString::fromStdString(z.strUpper);
            // A lower edge within one pixel of the last labelled upper edge is skipped. If the
            // neighbour's upper label is off or clipped, lastUpperX was not moved there and this
            // zone writes its own.
            if (!band.bLowerClipped && z.bShowLowerLabel &&
                std::abs(band.rect.left() - lastUpperX) > 1) {
                const int w = fm.horizontalAdvance(lower);
                // The first zone starting at the axis minimum writes its label
                // outside the box, ending 2 pixels left of the band.
                const bool bAtMin = k == 0 && z.fLowerOnAxis == static_cast<float>(AxisMin(kXAxis));
                // For a band starting at 100 and a label 30 wide, x is 68 at the axis minimum and
                // otherwise 85, which centres the text on the edge.
                const int x = bAtMin ? band.rect.left() - 2 - w : band.rect.left() - w / 2;
                painter.drawText(QRect(x, labelRow.top(), w + 1, m.H),
                                 Qt::AlignLeft | Qt::AlignBottom, lower);
            }
            if (!band.bUpperClipped && z.bShowUpperLabel) {
                const int w = fm.horizontalAdvance(upper);
                painter.drawText(QRect(band.rect.right() - w / 2, labelRow.top(), w + 1, m.H),
                                 Qt::AlignLeft | Qt::AlignBottom, upper);
                lastUpperX = band.rect.right();
            }
        }
        return;
    }
    // Y-axis zones: a vertical legend right of the plot.
    box = QRect(QPoint(qRound(tr.x()) + o, top),
                QPoint(qRound(tr.x()) + o + 1 + m.H + 2, bottom + 1));
    // With the plot's right edge at 500, offset 5 and H 16, the box runs from 505 to 524.
    painter.drawRect(box);
    painter.setPen(Qt::NoPen);
    for (const Band& band : bands)
        painter.fillRect(
            QRect(QPoint(box.left() + 1, band.rect.top()), QPoint(box.right(), band.rect.bottom())),
            FromColorRef(m_zones.m_aZones[static_cast<size_t>(band.nZone)].nColor));
    painter.setPen(text);
    // Pixel rows grow downwards, so a zone's lower limit is its bottom() and its upper limit its
    // top(). A zone topping out at row 200 and the next one above it, with bottom() 201, are 1
    // apart and share the label.
    int lastUpperY = -10;  // touching zones share one label at their edge
    for (const Band& band : bands) {
        const DataZone& z = m_zones.m_aZones[static_cast<size_t>(band.nZone)];
        const int x = box.left() + (m.H + 2) + m.A / 2;
        // drawText at a point takes the baseline, so half the height is taken off and the ascent
        // added to centre the text on the edge.
        if (!band.bLowerClipped && z.bShowLowerLabel &&
            std::abs(band.rect.bottom() - lastUpperY) > 1)
            painter.drawText(QPoint(x, band.rect.bottom() - m.H / 2 + fm.ascent()),
                             QString::fromStdString(z.strLower));
        if (!band.bUpperClipped && z.bShowUpperLabel) lastUpperY = band.rect.top();
        if (!band.bUpperClipped && z.bShowUpperLabel)
            painter.drawText(QPoint(x, band.rect.top() - m.H / 2 + fm.ascent()),
                             QString::fromStdString(z.strUpper));
    }
    // The zone type's name, turned to read upwards, beyond the labels.
    QFont turned = font;
    turned.setFamily("Liberation Sans");
    // pixelSize() is -1 for a font sized in points, and size 0 is not valid, so just sizes above 1
    // are reduced.
    if (turned.pixelSize() > 1) turned.setPixelSize(turned.pixelSize() - 1);
    // Saved so that the shift and the rotation do not carry over to later painting.
    painter.save();
    painter.setFont(turned);
    painter.translate(LabelWidth(fm) + box.right() + m.A, box.center().y());
    painter.rotate(-90);
    const int w = QFontMetrics(turned).horizontalAdvance(name);
    // After the turn, x runs up the screen and y to the right. Starting at -w / 2 centres the name
    // on the box's height, and the ascent puts the letters to the right of the shifted origin.
    painter.drawText(QPoint(-w / 2, QFontMetrics(turned).ascent()), name);
    painter.restore();
}

}  // namespace kst
