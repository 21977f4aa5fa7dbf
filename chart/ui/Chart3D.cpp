/*
 * Draws a grid of Z values as a shaded surface and finds the grid point under a pixel. A data
 * point passes through Normalised, which scales it to a unit box, then Turned, which rotates it,
 * then Projected, which yields pixels. Projected depends on the scale and centre that Fit stores
 * for one frame and rotation, so Fit has to run first; Render and Map call it themselves, as does
 * Unmap outside a render. The setters only store their values and request an update while
 * m_bRepaint is on.
 */
#include "chart/ui/Chart3D.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Assert.h"
#include "chart/ChartScale.h"
#include "platform/ImageFile.h"

namespace kst {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kZHeight = 0.8;  // the surface's height against its unit floor

// fmod keeps the sign of its first argument, hence the correction: 725 gives 5, and -30 gives 330.
double Wrap360(double a) {
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    // The clamp gives cells whose height lies outside a fixed Z range one of the two end colours.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

}  // namespace

CChart3D::CChart3D(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the widget before a paint, so Render must fill its whole target itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_font = font();
}

CChart3D::~CChart3D() = default;

bool CChart3D::Create(const QString& name, const QRect& rect, QWidget* parent) {
    setObjectName(name);
    // setParent hides a widget, so show() has to come after it.
    if (parent) setParent(parent);
    setGeometry(rect);
    show();
    return true;
}

void CChart3D::MakeGridData(int nRows, int nColumns, double fHole, double fXOrigin, double fYOrigin,
                            double fXStep, double fYStep) {
    m_nRows = std::max(1, nRows);
    m_nColumns = std::max(1, nColumns);
    m_fHole = fHole;
    m_fX0 = fXOrigin;
    m_fY0 = fYOrigin;
    // A step of zero would make the axis span zero, and Normalised divides by that span.
    m_fDx = fXStep != 0.0 ? fXStep : 1.0;
    m_fDy = fYStep != 0.0 ? fYStep : 1.0;
    // All earlier values are dropped, so the grid must be made before SetValue fills it.
    m_afZ.assign(static_cast<size_t>(m_nRows) * static_cast<size_t>(m_nColumns), 0.0);
    if (m_bRepaint) update();
}

void CChart3D::SetValue(int nRow, int nColumn, double z) {
    // The caller must keep the indices inside the grid. Values lie row after row: with 3 columns,
    // row 2 and column 1 is element 2 x 3 + 1 = 7.
    KST_ASSERT(nRow >= 0 && nRow < m_nRows && nColumn >= 0 && nColumn < m_nColumns);
    m_afZ[static_cast<size_t>(nRow) * static_cast<size_t>(m_nColumns) +
          static_cast<size_t>(nColumn)] = z;
    if (m_bRepaint) update();
}

double CChart3D::Value(int nRow, int nColumn) const {
    KST_ASSERT(nRow >= 0 && nRow < m_nRows && nColumn >= 0 && nColumn < m_nColumns);
    return m_afZ[static_cast<size_t>(nRow) * static_cast<size_t>(m_nColumns) +
                 static_cast<size_t>(nColumn)];
}

void CChart3D::SetAxisTitles(const QString& x, const QString& y, const QString& z) {
    m_astrTitles[0] = x;
    m_astrTitles[1] = y;
    m_astrTitles[2] = z;
    if (m_bRepaint) update();
}

QString CChart3D::AxisTitle(int nAxis) const {
    return nAxis >= 0 && nAxis < 3 ? m_astrTitles[nAxis] : QString();
}

void CChart3D::SetZRange(double fMin, double fMax) {
    // Equal ends are pulled apart before they are stored, because heights and colours are divided
    // by the span.
    WidenZeroSpan(fMin, fMax);
    m_bZAuto = false;
    m_fZMin = fMin;
    m_fZMax = fMax;
    if (m_bRepaint) update();
}

void CChart3D::SetZAuto() {
    m_bZAuto = true;
    if (m_bRepaint) update();
}

// Gives the Z range that the surface, its colours and the axis labels share. An automatic range is
// worked out anew from the grid at each call, so a changed value counts at once.
void CChart3D::ZBounds(double& lo, double& hi) const {
    if (!m_bZAuto) {
        lo = m_fZMin;
        hi = m_fZMax;
        return;
    }
    lo = 1e300;
    hi = -1e300;
    for (double z : m_afZ)
        if (z != m_fHole && std::isfinite(z)) {
            lo = std::min(lo, z);
            hi = std::max(hi, z);
        }
    // With no usable value the bounds are still crossed, and zero then serves for both before
    // scaling.
    if (lo > hi) lo = hi = 0.0;
    const AxisScale scale = NiceScale(lo, hi);
    lo = scale.fMin;
    hi = scale.fMax;
}

double CChart3D::ZMin() const {
    double lo, hi;
    ZBounds(lo, hi);
    return lo;
}

double CChart3D::ZMax() const {
    double lo, hi;
    ZBounds(lo, hi);
    return hi;
}

void CChart3D::SetColors(const QColor& background, const QColor& foreground, const QColor& low,
                         const QColor& high) {
    m_background = background;
    m_foreground = foreground;
    m_low = low;
    m_high = high;
    if (m_bRepaint) update();
}

void CChart3D::SetChartFont(const QFont& font) {
    m_font = font;
    if (m_bRepaint) update();
}

void CChart3D::SetRotation(double fX, double fY, double fZ) {
    m_afRotation[0] = Wrap360(fX);
    m_afRotation[1] = Wrap360(fY);
    m_afRotation[2] = Wrap360(fZ);
    if (m_bRepaint) update();
}

void CChart3D::Rotate(double fDx, double fDy, double fDz) {
    // Going through SetRotation keeps the sum wrapped: 350 plus 20 becomes 10.
    SetRotation(m_afRotation[0] + fDx, m_afRotation[1] + fDy, m_afRotation[2] + fDz);
}

void CChart3D::SetRepaint(bool bOn) {
    m_bRepaint = bOn;
    // One update on switching back on covers the changes made while repainting was off.
    if (bOn) update();
}

// Maps the grid's extent to -0.5 to 0.5 in X and Y, and the Z range to -0.4 to 0.4. With 5
// columns, origin 100 and step 10 the span is 40, so x = 120 comes out at 0. Nothing is clamped: a
// value beyond a fixed Z range lies outside the box. A single row or column uses a span of 1 to
// avoid dividing by zero.
CChart3D::Vec3 CChart3D::Normalised(double x, double y, double z) const {
    const double xSpan = m_nColumns > 1 ? (m_nColumns - 1) * m_fDx : 1.0;
    const double ySpan = m_nRows > 1 ? (m_nRows - 1) * m_fDy : 1.0;
    double lo, hi;
    ZBounds(lo, hi);
    return {(x - m_fX0) / xSpan - 0.5, (y - m_fY0) / ySpan - 0.5,
            ((z - lo) / (hi - lo) - 0.5) * kZHeight};
}

// The order of the turns matters, since rotations do not commute. With Z at 90 and the others at
// 0, the point (0.5, 0, 0) moves to (0, 0.5, 0), from the right-hand side to the back.
CChart3D::Vec3 CChart3D::Turned(const Vec3& v) const {
    // Spin about the vertical (Z), then about Y, then tilt about X towards the viewer.
    const double rz = m_afRotation[2] * kDegToRad, ry = m_afRotation[1] * kDegToRad,
                 rx = m_afRotation[0] * kDegToRad;
    Vec3 a{v.x * std::cos(rz) - v.y * std::sin(rz), v.x * std::sin(rz) + v.y * std::cos(rz), v.z};
    Vec3 b{a.x * std::cos(ry) + a.z * std::sin(ry), a.y, -a.x * std::sin(ry) + a.z * std::cos(ry)};
    return {b.x, b.y * std::cos(rx) - b.z * std::sin(rx), b.y * std::sin(rx) + b.z * std::cos(rx)};
}

QPointF CChart3D::Projected(const Vec3& t) const {
    // Orthographic: screen x from x, screen up from z; y is the depth.
    return {m_centre.x() + t.x * m_fScale, m_centre.y() - t.z * m_fScale};
}

// Fits the turned box rather than the data, so the scale does not depend on the heights inside it.
// Bits 0, 1 and 2 of i choose the X, Y and Z side of each corner; i = 5 is right, front, top at
// rotation zero.
void CChart3D::Fit(const QRect& frame) {
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (int i = 0; i < 8; ++i) {
        const Vec3 t =
            Turned({(i & 1) ? 0.5 : -0.5, (i & 2) ? 0.5 : -0.5, ((i & 4) ? 0.5 : -0.5) * kZHeight});
        minX = std::min(minX, t.x);
        maxX = std::max(maxX, t.x);
        minY = std::min(minY, -t.z);
        maxY = std::max(maxY, -t.z);
    }
    const QFontMetricsF fm(m_font);
    // Room on every side for the titles and end values, which stand outside the box.
    const double margin = fm.height() * 2.5;
    const double w = std::max(1.0, frame.width() - 2 * margin),
                 h = std::max(1.0, frame.height() - 2 * margin);
    // The smaller ratio is used for both directions, so the box fits without distortion. A box 1.2
    // wide and 0.9 high in 600 by 300 pixels gets min(500, 333) = 333. The lower bounds keep the
    // scale positive in a tiny frame.
    m_fScale = std::min(w / std::max(1e-6, maxX - minX), h / std::max(1e-6, maxY - minY));
    m_centre = QPointF(frame.left() + frame.width() / 2.0 - (minX + maxX) / 2.0 * m_fScale,
                       frame.top() + frame.height() / 2.0 - (minY + maxY) / 2.0 * m_fScale);
}

QPointF CChart3D::Unmap(double x, double y, double z) const {
    // During a render the fit belongs to the target being drawn; refitting to the window here
    // would misplace whatever an overlay draws.
    if (!m_bInRender) const_cast<CChart3D*>(this)->Fit(rect());
    return Projected(Turned(Normalised(x, y, z)));
}

// Tests the pixel against each projected cell and leaves x and y untouched when none holds it.
bool CChart3D::Map(const QPointF& pixel, double& x, double& y) const {
    const_cast<CChart3D*>(this)->Fit(rect());
    bool bFound = false;
    double bestDepth = 1e300;
    for (int r = 0; r + 1 < m_nRows || (r == 0 && m_nRows == 1); ++r)
        for (int c = 0; c + 1 < m_nColumns || (c == 0 && m_nColumns == 1); ++c) {
            const int r1 = std::min(r + 1, m_nRows - 1), c1 = std::min(c + 1, m_nColumns - 1);
            // The corners run round the cell's edge, so the polygon does not cross itself.
            const int rr[4] = {r, r, r1, r1}, cc[4] = {c, c1, c1, c};
            QPolygonF poly;
            double depth = 0;
            for (int k = 0; k < 4; ++k) {
                const Vec3 t = Turned(
                    Normalised(m_fX0 + cc[k] * m_fDx, m_fY0 + rr[k] * m_fDy, Value(rr[k], cc[k])));
                poly << Projected(t);
                depth += t.y;
            }
            // Depth grows away from the viewer, so where cells overlap the one with the smallest
            // sum wins.
            if (!poly.containsPoint(pixel, Qt::OddEvenFill) || depth >= bestDepth) continue;
            bestDepth = depth;
            bFound = true;
            // The nearest corner of the cell.
            double best = 1e300;
            for (int k = 0; k < 4; ++k) {
                // The distance is taken in pixels, so the corner that looks nearest on screen is
                // chosen.
                const double d = QLineF(poly[k], pixel).length();
                if (d < best) {
                    best = d;
                    x = m_fX0 + cc[k] * m_fDx;
                    y = m_fY0 + rr[k] * m_fDy;
                }
            }
        }
    return bFound;
}

// Inside means on a projected cell; the empty parts of the axis box do not count.
bool CChart3D::IsInsidePlot(const QPointF& pixel) const {
    double x, y;
    return Map(pixel, x, y);
}

void CChart3D::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter, rect(), false);
}

void CChart3D::Render(QPainter& painter, const QRect& target, bool bPrinting) {
    // Set while the overlay runs, so that it can ask IsPrinting. Printing changes the ground, the
    // lines and the text, but the surface keeps its own colours.
    m_bPrinting = bPrinting;
    m_bInRender = true;
    Fit(target);
    painter.save();
    painter.setClipRect(target);
    painter.fillRect(target, bPrinting ? QColor(Qt::white) : m_background);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(m_font);
    const QColor fore = bPrinting ? QColor(Qt::black) : m_foreground;

    // The box's floor and back walls first.
    auto corner = [&](double cx, double cy, double cz) {
        return Projected(Turned({cx, cy, cz * kZHeight}));
    };
    QPen boxPen(fore.lighter(160));
    boxPen.setWidthF(0.8);
    painter.setPen(boxPen);
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1) {
            const int j = i | bit;
            // Skipping bits that are already set draws each edge once: 24 pairs of corner and bit
            // leave the 12 edges of the box.
            if (j == i) continue;
            auto p = [](int n, int b) { return (n & b) ? 0.5 : -0.5; };
            painter.drawLine(corner(p(i, 1), p(i, 2), p(i, 4)), corner(p(j, 1), p(j, 2), p(j, 4)));
        }

    // Cells from the back to the front, shaded by height and by their slope to the light.
    struct Cell {
        QPolygonF poly;
        double depth;
        QColor color;
    };
    std::vector<Cell> cells;
    double lo, hi;
    ZBounds(lo, hi);
    const int nr = std::max(1, m_nRows - 1), nc = std::max(1, m_nColumns - 1);
    cells.reserve(static_cast<size_t>(nr * nc));
    for (int r = 0; r < nr; ++r)
        for (int c = 0; c < nc; ++c) {
            const int r1 = std::min(r + 1, m_nRows - 1), c1 = std::min(c + 1, m_nColumns - 1);
            const int rr[4] = {r, r, r1, r1}, cc[4] = {c, c1, c1, c};
            Cell cell;
            cell.depth = 0;
            double zSum = 0;
            bool bHole = false;
            Vec3 t[4];
            for (int k = 0; k < 4; ++k) {
                const double z = Value(rr[k], cc[k]);
                if (z == m_fHole) bHole = true;
                zSum += z;
                t[k] = Turned(Normalised(m_fX0 + cc[k] * m_fDx, m_fY0 + rr[k] * m_fDy, z));
                cell.poly << Projected(t[k]);
                cell.depth += t[k].y;
            }
            // One hole at a corner drops the whole cell, so a single hole value inside the grid
            // opens a gap of four cells.
            if (bHole) continue;
            // Normal of the turned cell against a light from the viewer's upper left.
            const Vec3 u{t[2].x - t[0].x, t[2].y - t[0].y, t[2].z - t[0].z};
            const Vec3 v{t[3].x - t[1].x, t[3].y - t[1].y, t[3].z - t[1].z};
            Vec3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
            const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            // The absolute value lights both sides of a cell alike, whichever way its normal
            // points. A cell without area has no normal and counts as fully lit.
            const double light =
                len > 0 ? std::fabs(-0.4 * n.x - 0.6 * n.y + 0.7 * n.z) / len : 1.0;
            // The mean height picks the colour and the light darkens it: light 1 gives factor 100,
            // no change; 0.5 gives 130, and 0 gives 160. With a range of 0 to 10, a mean of 2.5
            // lies a quarter of the way from low to high.
            cell.color = Mix(m_low, m_high, (zSum / 4.0 - lo) / (hi - lo))
                             .darker(static_cast<int>(160 - 60 * light));
            cells.push_back(std::move(cell));
        }
    // The farthest cells come first, so nearer ones paint over them; no depth buffer is involved.
    std::sort(cells.begin(), cells.end(),
              [](const Cell& a, const Cell& b) { return a.depth > b.depth; });
    QPen cellPen(fore);
    cellPen.setWidthF(0.5);
    painter.setPen(cellPen);
    for (const Cell& cell : cells) {
        painter.setBrush(cell.color);
        painter.drawPolygon(cell.poly);
    }

    // Axis titles and end values beside the box's front edges.
    painter.setPen(fore);
    painter.setBrush(Qt::NoBrush);
    const QFontMetricsF fm(m_font);
    auto label = [&](const QPointF& at, const QString& text) {
        const double w = fm.horizontalAdvance(text);
        painter.drawText(QPointF(at.x() - w / 2.0, at.y() + fm.ascent() / 2.0), text);
    };
    const double xSpan = m_nColumns > 1 ? (m_nColumns - 1) * m_fDx : 1.0;
    const double ySpan = m_nRows > 1 ? (m_nRows - 1) * m_fDy : 1.0;
    // The box ends at 0.5, so this places the texts just outside it.
    const double off = 0.62;
    label(corner(0.0, -off, -0.5), m_astrTitles[0]);
    label(corner(-0.5, -off, -0.5), QString::number(m_fX0, 'g', 4));
    label(corner(0.5, -off, -0.5), QString::number(m_fX0 + xSpan, 'g', 4));
    label(corner(off, 0.0, -0.5), m_astrTitles[1]);
    label(corner(off, -0.5, -0.5), QString::number(m_fY0, 'g', 4));
    label(corner(off, 0.5, -0.5), QString::number(m_fY0 + ySpan, 'g', 4));
    label(corner(-off, -0.5, 0.0), m_astrTitles[2]);
    label(corner(-off, -0.5, -0.5), QString::number(lo, 'g', 4));
    label(corner(-off, -0.5, 0.5), QString::number(hi, 'g', 4));

    // Both overlays run before the painter is restored and the flags are cleared, so they draw
    // inside the clip and Unmap gives them pixels of this target.
    PaintOverlay(painter);
    if (m_overlayHook) m_overlayHook(painter, *this);
    painter.restore();
    m_bPrinting = false;
    m_bInRender = false;
    // Rendering to another size leaves that target's fit behind; this brings back the window's.
    if (target != rect()) Fit(rect());
}

void CChart3D::PaintOverlay(QPainter&) {}

QImage CChart3D::RenderImage(const QSize& size) {
    // At least one pixel each way, because an empty size would give a null image that cannot be
    // painted on.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Render(painter, image.rect(), false);
    return image;
}

bool CChart3D::ExportBitmap(const QString& path, const QSize& size) {
    return SaveImageFile(RenderImage(size), path.toStdString(), "BMP");
}

}  // namespace kst
