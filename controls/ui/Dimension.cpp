/*
 * Turns two pixel points and a value into the lines, arrows and text box of a dimension, then
 * paints them. ComputeLayout works out the geometry without painting; Draw feeds it the painter's
 * own font metrics and strokes the result; DrawOnChart maps chart points to pixels first. The
 * side, fixed at construction, decides which placements are allowed, and the layout code relies on
 * those checks.
 */
#include "controls/ui/Dimension.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "base/Assert.h"
#include "base/StrFormat.h"
#include "controls/ui/ColorSchemeStyle.h"

namespace kst {

namespace {

constexpr int kExtensionGap = 4;    // extension lines start this far off the point
// Split between both arrows, so an arrow beside the text is at least 8 pixels long (7 on a
// vertical dimension).
constexpr int kInsideMarginH = 16;  // room for two arrows beside the text
constexpr int kInsideMarginV = 14;
constexpr int kMinArrowSpan = 12;  // below it the arrows go outside the ends
constexpr int kOutsideArrow = 10;  // outside arrows and the leader line
// Measured to each side of the shaft, so the whole stroke spans 6 pixels.
constexpr int kCrossStroke = 3;    // the stroke across each arrow near its tip

}  // namespace

// The format has to consume one double, as "%.2f" does, because Text passes it the value and
// nothing else.
CDimension::CDimension(int nSide, int nPlacement, int nExtension, const char* pszLabel,
                       const char* pszFormat)
    : m_nSide(nSide), m_nExtension(nExtension), m_nPlacement(nPlacement) {
    KST_ASSERT(nSide >= kAbove && nSide <= kLeft);
    KST_ASSERT(pszLabel != nullptr || pszFormat != nullptr);
    KST_ASSERT(nExtension >= 0);
    if (pszLabel) m_label = pszLabel;
    if (pszFormat) m_format = pszFormat;
    // Read once here; afterwards only SetColors changes it.
    m_extensionColor = CColorSchemeStyle::Color(28);
    if (IsHorizontal()) {
        KST_ASSERT(nPlacement == kBetween || nPlacement == kLeftOfFirst ||
                   nPlacement == kRightOfSecond);
    } else {
        KST_ASSERT(nPlacement == kBetween || nPlacement == kAboveFirst ||
                   nPlacement == kBelowSecond);
    }
}

CDimension::~CDimension() = default;

void CDimension::SetColors(QColor line, QColor extension, QColor text) {
    m_lineColor = line;
    m_extensionColor = extension;
    m_textColor = text;
}

// 0 is also kBetween, so passing that restores the default rather than failing the assertion.
void CDimension::SetFallbackPlacement(int nPlacement) {
    if (nPlacement != 0) {
        if (IsHorizontal()) {
            KST_ASSERT(nPlacement == kLeftOfFirst || nPlacement == kRightOfSecond);
        } else {
            KST_ASSERT(nPlacement == kAboveFirst || nPlacement == kBelowSecond);
        }
    }
    m_nFallback = nPlacement;
}

void CDimension::SetExtension(int nExtension) {
    KST_ASSERT(nExtension >= 0);
    m_nExtension = nExtension;
}

int CDimension::FallbackPlacement() const {
    if (m_nFallback != 0) return m_nFallback;
    return IsHorizontal() ? kLeftOfFirst : kAboveFirst;
}

// Label "L" with format "%.1f" and value 2.5 gives "L:2.5", without a space. The last branch may
// dereference the format because the constructor demands at least one of the two. The bytes are
// read as UTF-8.
QString CDimension::Text(double value) const {
    std::string text;
    if (m_label && m_format) {
        text = *m_label + ":" + StrFormat(*m_format, value);
    } else if (m_label) {
        text = *m_label;
    } else {
        text = StrFormat(*m_format, value);
    }
    return QString::fromStdString(text);
}

CDimension::Layout CDimension::ComputeLayout(double value, QPoint p1, QPoint p2,
                                             const QFontMetrics& metrics) const {
    Layout layout;
    layout.text = Text(value);
    const bool bHorizontal = IsHorizontal();
    // Measured left to right or top to bottom, whatever order the caller had.
    if (bHorizontal ? p2.x() < p1.x() : p2.y() < p1.y()) std::swap(p1, p2);

    // Unit vectors: `out` away from the points toward the dimension line,
    // `along` from the first end to the second.
    const QPointF out = m_nSide == kAbove   ? QPointF(0, -1)
                        : m_nSide == kBelow ? QPointF(0, 1)
                        : m_nSide == kRight ? QPointF(1, 0)
                                            : QPointF(-1, 0);
    const QPointF along = bHorizontal ? QPointF(1, 0) : QPointF(0, 1);
    const double gap = kExtensionGap;
    const double ext = m_nExtension;

    // The dimension line clears the outer of the two points.
    QPointF a, b;
    if (bHorizontal) {
        // With kAbove, an extension of 20 and points (100,50) and (200,40), y is 40 - 20 = 20, so
        // the ends are (100,20) and (200,20).
        const double y = (m_nSide == kAbove ? std::min(p1.y(), p2.y()) : std::max(p1.y(), p2.y())) +
                         out.y() * ext;
        a = QPointF(p1.x(), y);
        b = QPointF(p2.x(), y);
    } else {
        const double x = (m_nSide == kRight ? std::max(p1.x(), p2.x()) : std::min(p1.x(), p2.x())) +
                         out.x() * ext;
        a = QPointF(x, p1.y());
        b = QPointF(x, p2.y());
    }
    // Extension lines start 4 pixels off their points and run the extension
    // length; the one of the inner point (nearer the points' side) runs on
    // to the same end, so both cross the dimension line.
    auto extension = [&](QPoint p, QPointF end) {
        const QPointF from = QPointF(p) + out * gap;
        const QPointF to = bHorizontal ? QPointF(from.x(), end.y()) : QPointF(end.x(), from.y());
        return QLineF(from, to);
    };
    // Only the coordinate across the dimension line counts; the lambda replaces the 0 with each
    // point's own position. In the example above the lines run from y 46 and y 36 up to y 16, 4
    // pixels past the dimension line.
    const QPointF outerEnd = (bHorizontal ? QPointF(0, a.y()) : QPointF(a.x(), 0)) + out * gap;
    layout.extension1 = extension(p1, outerEnd);
    layout.extension2 = extension(p2, outerEnd);
    const double span = bHorizontal ? b.x() - a.x() : b.y() - a.y();
    const int nTextWidth = metrics.horizontalAdvance(layout.text);
    const int nTextHeight = metrics.height();
    const double textSize = bHorizontal ? nTextWidth + 4 : nTextHeight + 2;
    const double margin = bHorizontal ? kInsideMarginH : kInsideMarginV;
    const QPointF mid = (a + b) / 2.0;
    const QSizeF textBox(nTextWidth + 4, nTextHeight);

    // Only kBetween tests whether the text fits. A text 40 pixels wide needs 44 + 16 = 60; over a
    // span of 100 each arrow gets (100 - 44) / 2 = 28 pixels, running from 128 to 100 and from 172
    // to 200.
    if (m_nPlacement == kBetween && span >= textSize + margin) {
        const double arrow = (span - textSize) / 2.0;
        layout.arrows = {{a + along * arrow, a}, {b - along * arrow, b}};
        layout.textRect = QRectF(mid - QPointF(textBox.width() / 2, textBox.height() / 2), textBox);
        layout.nTextFlags = Qt::AlignCenter;
        layout.nPlacement = kBetween;
        return layout;
    }

    const int nPlace = m_nPlacement == kBetween ? FallbackPlacement() : m_nPlacement;
    layout.nPlacement = nPlace;
    const bool bTextAtFirst = nPlace == kLeftOfFirst || nPlace == kAboveFirst;
    // The text plays no part in this choice, since it already stands outside. Ends at 100 and 108
    // give tails at 90 and 118, both arrows pointing inward; no leader is set, as the arrow on the
    // text's side already reaches toward it.
    if (span < kMinArrowSpan) {
        layout.bArrowsOutside = true;
        layout.arrows = {{a - along * kOutsideArrow, a}, {b + along * kOutsideArrow, b}};
    } else {
        // Both shafts start at the middle, forming one unbroken line, and the leader prolongs it
        // 10 pixels toward the text.
        layout.arrows = {{mid, a}, {mid, b}};
        layout.leader = bTextAtFirst ? QLineF(a, a - along * kOutsideArrow)
                                     : QLineF(b, b + along * kOutsideArrow);
    }
    switch (nPlace) {
        case kLeftOfFirst:  // right-aligned, ending 11 pixels left of the first end
            layout.textRect = QRectF(
                QPointF(a.x() - 11 - textBox.width(), a.y() - textBox.height() / 2), textBox);
            layout.nTextFlags = Qt::AlignRight | Qt::AlignVCenter;
            break;
        case kRightOfSecond:  // left-aligned, 12 pixels right of the second end
            layout.textRect = QRectF(QPointF(b.x() + 12, b.y() - textBox.height() / 2), textBox);
            layout.nTextFlags = Qt::AlignLeft | Qt::AlignVCenter;
            break;
        case kAboveFirst:  // centred, ending 10 pixels above the first end
            layout.textRect = QRectF(
                QPointF(a.x() - textBox.width() / 2, a.y() - 10 - textBox.height()), textBox);
            layout.nTextFlags = Qt::AlignHCenter | Qt::AlignBottom;
            break;
        // The placement checks leave kBelowSecond as the one value that gets here.
        default:  // kBelowSecond: centred, starting 10 pixels below the second end
            layout.textRect = QRectF(QPointF(b.x() - textBox.width() / 2, b.y() + 10), textBox);
            layout.nTextFlags = Qt::AlignHCenter | Qt::AlignTop;
            break;
    }
    return layout;
}

void CDimension::Draw(QPainter& painter, double value, QPoint p1, QPoint p2) const {
    // Pairs with the restore at the end, so the caller keeps its pen and render hints.
    painter.save();
    // Measuring with the painter's current font keeps the fit test true to what is painted; set
    // the font before calling.
    const Layout layout = ComputeLayout(value, p1, p2, painter.fontMetrics());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_extensionColor, 1));
    painter.drawLine(layout.extension1);
    painter.drawLine(layout.extension2);
    for (const Arrow& arrow : layout.arrows) {
        painter.setPen(QPen(m_lineColor, 1));
        painter.drawLine(QLineF(arrow.tail, arrow.tip));
        // A short stroke across the shaft, near the tip.
        const QLineF shaft(arrow.tip, arrow.tail);
        // Guards the division by the length; arrows from ComputeLayout are at least 6 pixels long.
        if (shaft.length() > 0) {
            const QPointF unit = (arrow.tail - arrow.tip) / shaft.length();
            const QPointF normal(-unit.y(), unit.x());
            // For tip (100,20) and tail (128,20) this is (102,20), and the stroke runs from
            // (102,17) to (102,23).
            const QPointF at = arrow.tip + unit * 2.0;
            painter.setPen(QPen(m_extensionColor, 1));
            painter.drawLine(QLineF(at - normal * kCrossStroke, at + normal * kCrossStroke));
        }
    }
    if (layout.leader) {
        painter.setPen(QPen(m_lineColor, 1));
        painter.drawLine(*layout.leader);
    }
    painter.setPen(m_textColor);
    painter.drawText(layout.textRect, layout.nTextFlags | Qt::TextDontClip | Qt::TextSingleLine,
                     layout.text);
    painter.restore();
}

int CDimension::DrawOnChart(QPainter& painter, double value, const DataToPixel& toPixel, QPointF d1,
                            QPointF d2) const {
    KST_ASSERT(static_cast<bool>(toPixel));
    // Both points are mapped before the painter is touched, so half a dimension never appears.
    const std::optional<QPoint> p1 = toPixel(d1);
    if (!p1) return -1;
    const std::optional<QPoint> p2 = toPixel(d2);
    if (!p2) return -1;
    Draw(painter, value, *p1, *p2);
    return 0;
}

}  // namespace kst
