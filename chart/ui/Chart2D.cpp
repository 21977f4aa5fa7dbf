/*
 * Draws two groups of data sets with QCustomPlot, the first against the left axis and the second
 * against the right one. Most setters store values in the groups and axis states and call Changed,
 * which gathers many changes into one Refresh from the event loop. Refresh and Render both go
 * through Prepare, which copies the stored state into the plottables, works out ranges and tick
 * steps, fits the legend and lays the chart out. Until then the drawn ranges and the pixel mapping
 * show the earlier state. SetGroupSize must create the sets before their points, styles or legend
 * texts are set.
 */
#include "chart/ui/Chart2D.h"

#include <QPicture>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Assert.h"
#include "chart/ChartScale.h"
#include "platform/ImageFile.h"

namespace kst {

// One of the two drawing hooks, as a plot element on its own layer, so that
// QCustomPlot draws it in every target with the chart's own painter.
class CChart2D::Hook : public QCPLayerable {
public:
    // The named layer must exist already, since QCPLayerable looks it up by name while it is
    // constructed.
    Hook(CChart2D* chart, const QString& layer, bool bOver)
        : QCPLayerable(chart, layer), m_chart(chart), m_bOver(bOver) {}

protected:
    // Hooks start without antialiasing; one that wants smooth lines has to switch it on itself.
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override {
        painter->setAntialiasing(false);
    }
    void draw(QCPPainter* painter) override { m_chart->Hooked(*painter, m_bOver); }

private:
    CChart2D* m_chart;  // the plot owns the hook
    bool m_bOver;
};

namespace {

// Pattern 2 and unknown numbers fall to the solid line; pattern 1 draws no line at all, which
// leaves a curve with its point symbols.
Qt::PenStyle PenStyleOf(int nPattern) {
    switch (nPattern) {
        case 1: return Qt::NoPen;
        case 3: return Qt::DashLine;
        case 4: return Qt::DotLine;
        case 5: return Qt::CustomDashLine;
        case 6: return Qt::DashDotLine;
        default: return Qt::SolidLine;
    }
}

// A width below 1 is raised to 1. Qt counts dash lengths in pen widths, so pattern 5 at width 2
// gives dashes and gaps of 4 pixels.
QPen PenOf(int nPattern, const QColor& color, int nWidth) {
    QPen pen(color, std::max(1, nWidth), PenStyleOf(nPattern));
    if (nPattern == 5) pen.setDashPattern({2.0, 2.0});
    return pen;
}

// Numbers 3 and 10 give the same square; 1 and numbers not listed draw no symbol.
QCPScatterStyle::ScatterShape ShapeOf(int nSymbol) {
    switch (nSymbol) {
        case 2: return QCPScatterStyle::ssDisc;
        case 3: return QCPScatterStyle::ssSquare;
        case 4: return QCPScatterStyle::ssTriangle;
        case 5: return QCPScatterStyle::ssDiamond;
        case 6: return QCPScatterStyle::ssStar;
        case 7: return QCPScatterStyle::ssPlus;
        case 8: return QCPScatterStyle::ssCross;
        case 9: return QCPScatterStyle::ssCircle;
        case 10: return QCPScatterStyle::ssSquare;
        default: return QCPScatterStyle::ssNone;
    }
}

// Integers are kept away from Qt's own conversion and read as a colour reference, with red in the
// lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
QColor ColorOf(const QVariant& v) {
    if (v.canConvert<QColor>() && v.typeId() != QMetaType::Int && v.typeId() != QMetaType::UInt &&
        v.typeId() != QMetaType::LongLong)
        return v.value<QColor>();
    // A colour reference 0x00BBGGRR.
    const unsigned n = v.toUInt();
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

}  // namespace

CChart2D::CChart2D(QWidget* parent) : QCustomPlot(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // One layer lies under the grid and the other over everything QCustomPlot draws by default, so
    // the two hooks paint before and after the chart.
    addLayer("underlay", layer("grid"), QCustomPlot::limBelow);
    addLayer("chartoverlay", layer("overlay"), QCustomPlot::limAbove);
    new Hook(this, "underlay", false);
    new Hook(this, "chartoverlay", true);

    // The legend goes below the plot, centred between two stretching spacers.
    axisRect()->insetLayout()->take(legend);
    m_pLegendRow = new QCPLayoutGrid;
    plotLayout()->addElement(1, 0, m_pLegendRow);
    // QCustomPlot refuses a stretch factor of zero, so a tiny one keeps the legend row at its
    // least height and leaves the rest to the plot. The legend's column below gets the same
    // factor, which lets the spacers take the free width.
    plotLayout()->setRowStretchFactor(1, 0.001);
    m_pLegendRow->addElement(0, 0, new QCPLayoutElement(this));
    m_pLegendRow->addElement(0, 1, legend);
    m_pLegendRow->addElement(0, 2, new QCPLayoutElement(this));
    m_pLegendRow->setColumnStretchFactor(1, 0.001);
    m_pLegendRow->setMargins(QMargins(0, 0, 0, 2));
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setWrap(4);
    legend->setVisible(true);
    legend->setIconSize(24, 10);

    m_pMarker = new QCPItemStraightLine(this);
    // The line runs endlessly through two points. They share their X, so it stands upright, and
    // their Y values need only differ.
    m_pMarker->point1->setCoords(0, 0);
    m_pMarker->point2->setCoords(0, 1);
    m_pMarker->setVisible(false);
    m_pMarker->setSelectable(false);
    SetMarkerStyle(3, QColor(255, 16, 16), 2);

    for (int a = 0; a < 3; ++a) {
        // Each axis gets a ticker of its own because each has its own step. With ssNone the step
        // that ApplyRanges sets is used exactly as given.
        QSharedPointer<QCPAxisTickerFixed> ticker(new QCPAxisTickerFixed);
        ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
        AxisOf(a)->setTicker(ticker);
    }
    yAxis2->setVisible(false);
    // Has to be set before SetColors below, which makes the grid pens from these styles.
    m_gridStyle[0].nLinePattern = m_gridStyle[1].nLinePattern = 4;
    m_font = font();
    SetChartFont(m_font);
    SetColors(m_colors);
    setPlottingHints(QCP::phCacheLabels);
}

CChart2D::~CChart2D() = default;

// Giving a widget a new parent hides it, so show comes after setParent.
bool CChart2D::Create(const QString& name, const QRect& rect, QWidget* parent) {
    setObjectName(name);
    if (parent) setParent(parent);
    setGeometry(rect);
    show();
    return true;
}

// A number outside the three axes asserts and otherwise falls back to the X axis.
QCPAxis* CChart2D::AxisOf(int nAxis) const {
    switch (nAxis) {
        case kXAxis: return xAxis;
        case kYAxis: return yAxis;
        case kY2Axis: return yAxis2;
        default: KST_ASSERT(false); return xAxis;
    }
}

// The reference points into the group's vector, so it must not be kept across SetGroupSize, which
// replaces that vector.
CChart2D::Set& CChart2D::SetAt(int nGroup, int nSet) {
    KST_ASSERT(nGroup == 0 || nGroup == 1);
    KST_ASSERT(nSet >= 0 && nSet < static_cast<int>(m_groups[nGroup].sets.size()));
    return m_groups[nGroup].sets[static_cast<size_t>(nSet)];
}

const CChart2D::Set& CChart2D::SetAt(int nGroup, int nSet) const {
    return const_cast<CChart2D*>(this)->SetAt(nGroup, nSet);
}

// Asks for one redraw however many setters run before the event loop is reached. With repainting
// off the request is dropped and not remembered; SetRepaint with bRedraw catches up.
void CChart2D::Changed() {
    if (!m_bRepaint || m_bPending) return;
    m_bPending = true;
    QTimer::singleShot(0, this, [this] {
        // A direct Refresh in the meantime has cleared the flag, and this call then has nothing
        // left to do. The timer is bound to the chart and dies with it.
        if (m_bPending) Refresh();
    });
}

// --- data groups ----------------------------------------------------------------

void CChart2D::SetGroupSize(int nGroup, int nSets, int nPoints) {
    // Makes the group anew with all points at zero. Display modes and point limits go back to
    // their defaults; with nPoints of 0 the last index is -1, an empty range.
    KST_ASSERT(nGroup == 0 || nGroup == 1);
    KST_ASSERT(nSets >= 0 && nSets <= kMaxSets && nPoints >= 0);
    DataGroup& g = m_groups[nGroup];
    // Styles and legend texts stay with their set numbers.
    std::vector<Set> old = std::move(g.sets);
    g.sets.assign(static_cast<size_t>(nSets), Set{});
    g.nPoints = nPoints;
    for (size_t i = 0; i < g.sets.size(); ++i) {
        Set& s = g.sets[i];
        if (i < old.size()) {
            s.style = old[i].style;
            s.legend = old[i].legend;
        }
        s.x.assign(static_cast<size_t>(nPoints), 0.0);
        s.y.assign(static_cast<size_t>(nPoints), 0.0);
        s.nFirst = 0;
        s.nLast = nPoints - 1;
    }
    // removePlottable deletes the plottable and its legend entry. The new sets start without one,
    // so no pointer to a deleted object is left behind.
    for (Set& s : old)
        if (s.pPlottable) removePlottable(s.pPlottable);
    RebuildPlottables(nGroup);
    Changed();
}

int CChart2D::SetCount(int nGroup) const { return static_cast<int>(m_groups[nGroup].sets.size()); }
int CChart2D::PointCount(int nGroup) const { return m_groups[nGroup].nPoints; }

void CChart2D::SetXElement(int nGroup, int nSet, int nPoint, double x) {
    Set& s = SetAt(nGroup, nSet);
    KST_ASSERT(nPoint >= 0 && nPoint < static_cast<int>(s.x.size()));
    s.x[static_cast<size_t>(nPoint)] = x;
    Changed();
}

void CChart2D::SetYElement(int nGroup, int nSet, int nPoint, double y) {
    Set& s = SetAt(nGroup, nSet);
    KST_ASSERT(nPoint >= 0 && nPoint < static_cast<int>(s.y.size()));
    s.y[static_cast<size_t>(nPoint)] = y;
    Changed();
}

// Unlike the setters, the readers check the point index with at(), which throws std::out_of_range.
double CChart2D::XElement(int nGroup, int nSet, int nPoint) const {
    return SetAt(nGroup, nSet).x.at(static_cast<size_t>(nPoint));
}

double CChart2D::YElement(int nGroup, int nSet, int nPoint) const {
    return SetAt(nGroup, nSet).y.at(static_cast<size_t>(nPoint));
}

// Either pointer may be null, and that coordinate then keeps its values, so a shared X can be
// loaded once. Points beyond the set's size are ignored; a set sized for 100 takes the first 100
// of 150.
void CChart2D::SetCurve(int nGroup, int nSet, const float* pX, const float* pY, int n) {
    Set& s = SetAt(nGroup, nSet);
    n = std::clamp(n, 0, static_cast<int>(s.x.size()));
    for (int i = 0; i < n; ++i) {
        if (pX) s.x[static_cast<size_t>(i)] = pX[i];
        if (pY) s.y[static_cast<size_t>(i)] = pY[i];
    }
    Changed();
}

// The index is stored as given and is limited to the existing points when it is used, in ApplySet
// and ApplyRanges. FirstPoint and LastPoint return the stored number.
void CChart2D::SetFirstPoint(int nGroup, int nSet, int nIndex) {
    SetAt(nGroup, nSet).nFirst = nIndex;
    Changed();
}

void CChart2D::SetLastPoint(int nGroup, int nSet, int nIndex) {
    SetAt(nGroup, nSet).nLast = nIndex;
    Changed();
}

int CChart2D::FirstPoint(int nGroup, int nSet) const { return SetAt(nGroup, nSet).nFirst; }
int CChart2D::LastPoint(int nGroup, int nSet) const { return SetAt(nGroup, nSet).nLast; }

void CChart2D::SetDisplay(int nGroup, int nSet, Display mode) {
    SetAt(nGroup, nSet).display = mode;
    Changed();
}

CChart2D::Display CChart2D::GetDisplay(int nGroup, int nSet) const {
    return SetAt(nGroup, nSet).display;
}

ChartDataStyle CChart2D::Style(int nGroup, int nSet) const { return SetAt(nGroup, nSet).style; }

void CChart2D::SetStyle(int nGroup, int nSet, const ChartDataStyle& style) {
    Set& s = SetAt(nGroup, nSet);
    s.style = style;
    ApplyStyle(s);
    Changed();
}

// The first empty text ends the list: "A", "", "C" names set 0 and leaves all later sets without a
// text, which keeps them out of the legend. Sets beyond the end of the list lose their text as
// well.
void CChart2D::SetLegendTexts(int nGroup, const QStringList& texts) {
    DataGroup& g = m_groups[nGroup];
    bool bEnded = false;
    for (size_t i = 0; i < g.sets.size(); ++i) {
        const QString text = !bEnded && static_cast<qsizetype>(i) < texts.size()
                                 ? texts[static_cast<qsizetype>(i)]
                                 : QString();
        if (text.isEmpty()) bEnded = true;
        g.sets[i].legend = text;
    }
    Changed();
}

// Points, styles and legend texts stay in the sets; only the plottables are exchanged, since each
// type is drawn by a different class.
void CChart2D::SetGroupType(int nGroup, ChartGroupType type) {
    KST_ASSERT(nGroup == 0 || nGroup == 1);
    if (m_groups[nGroup].type == type) return;
    m_groups[nGroup].type = type;
    for (Set& s : m_groups[nGroup].sets)
        if (s.pPlottable) {
            removePlottable(s.pPlottable);
            // The object is deleted by now, so the pointer must not survive until the rebuild.
            s.pPlottable = nullptr;
        }
    RebuildPlottables(nGroup);
    Changed();
}

ChartGroupType CChart2D::GroupType(int nGroup) const { return m_groups[nGroup].type; }

// Gives each set of the group a new, still empty plottable; ApplySet fills it later. Existing
// pointers are overwritten without being freed, so callers remove the old plottables first.
void CChart2D::RebuildPlottables(int nGroup) {
    DataGroup& g = m_groups[nGroup];
    QCPAxis* valueAxis = nGroup == 0 ? yAxis : yAxis2;
    for (Set& s : g.sets) {
        switch (g.type) {
            case ChartGroupType::kBar: s.pPlottable = new QCPBars(xAxis, valueAxis); break;
            case ChartGroupType::kArea: s.pPlottable = new QCPGraph(xAxis, valueAxis); break;
            // Curves keep their point order: X need not rise (a pressure
            // against cylinder volume loops back).
            default: s.pPlottable = new QCPCurve(xAxis, valueAxis); break;
        }
        // Keeps clicks from selecting a curve and drawing it in a selection look.
        s.pPlottable->setSelectable(QCP::stNone);
        ApplyStyle(s);
    }
}

// May be called for a set without a plottable, whose style is then applied when one is made.
void CChart2D::ApplyStyle(Set& s) {
    if (!s.pPlottable) return;
    const ChartDataStyle& st = s.style;
    s.pPlottable->setPen(PenOf(st.nLinePattern, st.lineColor, st.nLineWidth));
    if (auto* bars = qobject_cast<QCPBars*>(s.pPlottable)) {
        // Bars replace the pen set above: they are filled with the line colour and edged in a
        // darker shade, so line pattern and width do not show on them.
        bars->setBrush(st.lineColor);
        bars->setPen(QPen(st.lineColor.darker(130)));
        return;
    }
    const QCPScatterStyle scatter(ShapeOf(st.nPointSymbol), st.pointColor, st.pointColor,
                                  st.nPointSize);
    if (auto* curve = qobject_cast<QCPCurve*>(s.pPlottable)) curve->setScatterStyle(scatter);
    if (auto* graph = qobject_cast<QCPGraph*>(s.pPlottable)) {
        graph->setScatterStyle(scatter);
        QColor fill = st.lineColor;
        // An alpha of 110 out of 255 lets the grid and other areas show through the fill.
        fill.setAlpha(110);
        graph->setBrush(fill);
    }
}

// Copies the chosen points of a set into its plottable and settles its legend entry. If the last
// index lies before the first, the loops do not run and the plottable is emptied.
void CChart2D::ApplySet(int nGroup, int nSet) {
    Set& s = m_groups[nGroup].sets[static_cast<size_t>(nSet)];
    if (!s.pPlottable) return;
    const int nFirst = std::max(0, s.nFirst);
    const int nLast = std::min(s.nLast, static_cast<int>(s.x.size()) - 1);
    if (auto* curve = qobject_cast<QCPCurve*>(s.pPlottable)) {
        QVector<QCPCurveData> points;
        points.reserve(std::max(0, nLast - nFirst + 1));
        // The index serves as the curve's parameter, which preserves the order of the points. It
        // rises steadily, so the data can be passed on as already sorted.
        for (int i = nFirst; i <= nLast; ++i)
            points.append(
                QCPCurveData(i, s.x[static_cast<size_t>(i)], s.y[static_cast<size_t>(i)]));
        curve->data()->set(points, true);
    } else if (auto* graph = qobject_cast<QCPGraph*>(s.pPlottable)) {
        QVector<QCPGraphData> points;
        for (int i = nFirst; i <= nLast; ++i)
            points.append(QCPGraphData(s.x[static_cast<size_t>(i)], s.y[static_cast<size_t>(i)]));
        // Here the data is keyed by X, which may come in any order, so QCustomPlot is told to sort
        // it.
        graph->data()->set(points, false);
    } else if (auto* bars = qobject_cast<QCPBars*>(s.pPlottable)) {
        QVector<QCPBarsData> points;
        for (int i = nFirst; i <= nLast; ++i)
            points.append(QCPBarsData(s.x[static_cast<size_t>(i)], s.y[static_cast<size_t>(i)]));
        bars->data()->set(points, false);
    }
    // A legend entry shows its plottable's name, so the text is copied each time.
    s.pPlottable->setName(s.legend);
    s.pPlottable->setVisible(s.display == kShown);
    // Drawing and legend are decided separately: a set that is not shown keeps its legend entry
    // unless its mode is kLeftOut or it has no text.
    const bool bInLegend = s.display != kLeftOut && !s.legend.isEmpty();
    if (bInLegend && !legend->hasItemWithPlottable(s.pPlottable)) s.pPlottable->addToLegend();
    if (!bInLegend && legend->hasItemWithPlottable(s.pPlottable)) s.pPlottable->removeFromLegend();
}

// --- axes ------------------------------------------------------------------------

void CChart2D::SetAxisRange(int nAxis, double fMin, double fMax) {
    AxisState& a = m_axes[nAxis];
    a.bAuto = false;
    a.fMin = fMin;
    a.fMax = fMax;
    Changed();
}

void CChart2D::SetAxisAuto(int nAxis, bool bAuto) {
    m_axes[nAxis].bAuto = bAuto;
    Changed();
}

bool CChart2D::IsAxisAuto(int nAxis) const { return m_axes[nAxis].bAuto; }
// These give the range the axis has now, not the stored request, so a new limit is seen here only
// after the next Prepare. Under automatic scaling they return the limits that were worked out.
double CChart2D::AxisMin(int nAxis) const { return AxisOf(nAxis)->range().lower; }
double CChart2D::AxisMax(int nAxis) const { return AxisOf(nAxis)->range().upper; }

// A ticker with value labels is not a fixed one, and the stored step is returned in that case.
double CChart2D::AxisStep(int nAxis) const {
    if (auto fixed = AxisOf(nAxis)->ticker().dynamicCast<QCPAxisTickerFixed>())
        return fixed->tickStep();
    return m_axes[nAxis].fStep;
}

// Zero stands for a step chosen by the chart, and negative values are turned into it.
void CChart2D::SetAxisStep(int nAxis, double fStep) {
    m_axes[nAxis].fStep = fStep > 0.0 ? fStep : 0.0;
    Changed();
}

void CChart2D::SetAxisPrecision(int nAxis, int nDecimals) {
    m_axes[nAxis].nDecimals = nDecimals;
    ApplyAxisLook(nAxis);
    Changed();
}

void CChart2D::SetAxisTitle(int nAxis, const QString& title) {
    AxisOf(nAxis)->setLabel(title);
    Changed();
}

QString CChart2D::AxisTitle(int nAxis) const { return AxisOf(nAxis)->label(); }

// Hides the title by making its colour transparent. The text stays set, so it keeps its room in
// the margin and the plot does not change size.
void CChart2D::SetAxisTitleShown(int nAxis, bool bShown) {
    QCPAxis* axis = AxisOf(nAxis);
    QColor c = axis->labelColor();
    c.setAlpha(bShown ? 255 : 0);
    axis->setLabelColor(c);
    Changed();
}

void CChart2D::SetY2Shown(bool bShown) {
    yAxis2->setVisible(bShown);
    Changed();
}

bool CChart2D::IsY2Shown() const { return yAxis2->visible(); }

// Texts replace the numbers at the given values; an empty list brings the numbers back. The new
// fixed ticker gets its step at the next ApplyRanges.
void CChart2D::SetValueLabels(int nAxis, const std::vector<std::pair<double, QString>>& labels) {
    QCPAxis* axis = AxisOf(nAxis);
    m_axes[nAxis].bValueLabels = !labels.empty();
    if (labels.empty()) {
        QSharedPointer<QCPAxisTickerFixed> ticker(new QCPAxisTickerFixed);
        ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
        axis->setTicker(ticker);
    } else {
        QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
        for (const auto& [value, text] : labels) ticker->addTick(value, text);
        axis->setTicker(ticker);
    }
    Changed();
}

// A count of zero or more gives fixed decimals, so 2 shows 1500 as 1500.00. A negative count
// chooses the general format with six significant digits.
void CChart2D::ApplyAxisLook(int nAxis) {
    QCPAxis* axis = AxisOf(nAxis);
    const int n = m_axes[nAxis].nDecimals;
    if (n >= 0) {
        axis->setNumberFormat("f");
        axis->setNumberPrecision(n);
    } else {
        axis->setNumberFormat("g");
        axis->setNumberPrecision(6);
    }
}

// Decides the limits and tick step of each axis. Fixed limits are taken as stored; automatic ones
// come from the finite values of the shown sets. X looks at both groups, Y at the first and Y2 at
// the second.
void CChart2D::ApplyRanges() {
    for (int a = 0; a < 3; ++a) {
        AxisState& st = m_axes[a];
        double lo = st.fMin, hi = st.fMax;
        double step = st.fStep;
        if (st.bAuto) {
            // Every drawn value of the sets on this axis.
            double dataLo = std::numeric_limits<double>::infinity();
            // Starting with the low end above the high end means that a range without any usable
            // value is recognised by dataLo > dataHi.
            double dataHi = -dataLo;
            for (int g = 0; g < 2; ++g) {
                if (a == kYAxis && g != 0) continue;
                if (a == kY2Axis && g != 1) continue;
                for (const Set& s : m_groups[g].sets) {
                    if (s.display != kShown) continue;
                    const std::vector<double>& v = a == kXAxis ? s.x : s.y;
                    const int nLast = std::min(s.nLast, static_cast<int>(v.size()) - 1);
                    for (int i = std::max(0, s.nFirst); i <= nLast; ++i) {
                        const double d = v[static_cast<size_t>(i)];
                        // One NaN or infinity would otherwise spoil the scale for all other
                        // points.
                        if (!std::isfinite(d)) continue;
                        dataLo = std::min(dataLo, d);
                        dataHi = std::max(dataHi, d);
                    }
                }
            }
            if (dataLo <= dataHi) {
                // Bars and areas stand on the axis, so it shows their foot.
                if (a != kXAxis && m_groups[a == kYAxis ? 0 : 1].type != ChartGroupType::kPlot)
                    dataLo = std::min(dataLo, 0.0);
                const AxisScale scale = NiceScale(dataLo, dataHi);
                lo = scale.fMin;
                hi = scale.fMax;
                // A step set by the caller wins over the one that comes with the scale.
                if (step <= 0.0) step = scale.fStep;
            } else {
                // No value to scale on: the range as it stands.
                lo = AxisOf(a)->range().lower;
                hi = AxisOf(a)->range().upper;
            }
        }
        // Equal limits leave no span to draw in, so this comes before the step is worked out and
        // the range is set.
        WidenZeroSpan(lo, hi);
        // More than 200 steps would crowd the axis with ticks: 0 to 1000 with a step of 2 makes
        // 500, so a step is chosen from the span instead.
        if (step <= 0.0 || (hi - lo) / step > 200.0) step = NiceStep(hi - lo);
        AxisOf(a)->setRange(lo, hi);
        if (auto fixed = AxisOf(a)->ticker().dynamicCast<QCPAxisTickerFixed>())
            fixed->setTickStep(step);
    }
    // Bars rise from the bottom of the plot to their value. A bar spans
    // base to base + value, so the base stays 0 and the axis clips what lies
    // below its minimum; a base at the minimum drew every bar past the top.
    for (int g = 0; g < 2; ++g)
        for (Set& s : m_groups[g].sets)
            if (auto* bars = qobject_cast<QCPBars*>(s.pPlottable)) {
                bars->setBaseValue(0.0);
                // The width is in X units, so bars at whole numbers leave a gap of 0.4 between
                // them.
                bars->setWidth(0.6);
            }
}

// --- look and layout -----------------------------------------------------------

void CChart2D::SetColors(const ChartColors& colors) {
    m_colors = colors;
    setBackground(colors.background);
    axisRect()->setBackground(colors.plotBackground);
    for (int a = 0; a < 3; ++a) {
        QCPAxis* axis = AxisOf(a);
        const QPen pen(colors.foreground);
        axis->setBasePen(pen);
        axis->setTickPen(pen);
        axis->setSubTickPen(pen);
        axis->setTickLabelColor(colors.foreground);
        QColor label = colors.foreground;
        // The alpha is carried over because it holds whether the title is shown; a plain colour
        // would bring hidden titles back.
        label.setAlpha(axis->labelColor().alpha());
        axis->setLabelColor(label);
    }
    for (int a = 0; a < 2; ++a) {
        const ChartDataStyle& g = m_gridStyle[a];
        // Black in a grid style means no colour of its own, and the plot's foreground is taken;
        // any other colour is used as it is.
        const QColor c = g.lineColor == Qt::black ? colors.plotForeground : g.lineColor;
        AxisOf(a)->grid()->setPen(PenOf(g.nLinePattern, c, g.nLineWidth));
    }
    legend->setBrush(colors.legendBackground);
    legend->setTextColor(colors.legendText.isValid() ? colors.legendText : colors.foreground);
    legend->setBorderPen(QPen(colors.foreground));
    Changed();
}

void CChart2D::SetGridStyle(int nAxis, const ChartDataStyle& style) {
    // Only X and Y have a grid style, so the second Y axis is ignored here.
    if (nAxis < 0 || nAxis > 1) return;
    m_gridStyle[nAxis] = style;
    SetColors(m_colors);
}

void CChart2D::SetChartFont(const QFont& font) {
    // Fonts are kept in pixels at the screen's resolution, so the chart
    // drawn into a picture for a printer lays out as it does on screen.
    QFont f = font;
    // A font already sized in pixels reports a point size of -1 and passes unchanged. Otherwise 9
    // points at 96 dots per inch become 12 pixels.
    if (f.pointSizeF() > 0) {
        const qreal dpi = screen() ? screen()->logicalDotsPerInchY() : 96.0;
        f.setPixelSize(std::max(1, qRound(f.pointSizeF() * dpi / 72.0)));
    }
    m_font = f;
    for (int a = 0; a < 3; ++a) {
        AxisOf(a)->setTickLabelFont(f);
        AxisOf(a)->setLabelFont(f);
    }
    // Overwrites a legend font set by itself, so kLegendFont has to be set after kFont.
    legend->setFont(f);
    Changed();
}

void CChart2D::SetLegendShown(bool bShown) {
    m_bLegendShown = bShown;
    legend->setVisible(bShown);
    // A hidden legend gives its row back to the plot.
    plotLayout()->setRowSpacing(bShown ? 5 : 0);
    m_pLegendRow->setVisible(bShown);
    m_pLegendRow->setMinimumSize(0, 0);
    // Only the row's height goes: the row shares its column with the plot,
    // so a zero width would narrow the plot to nothing.
    m_pLegendRow->setMaximumSize(QWIDGETSIZE_MAX, bShown ? QWIDGETSIZE_MAX : 0);
    Changed();
}

void CChart2D::SetReservedMargins(int nTop, int nRight) {
    // These are lower bounds: the axis rect still takes more where its labels need it. The left
    // and bottom bounds go back to 0.
    axisRect()->setMinimumMargins(QMargins(0, std::max(0, nTop), std::max(0, nRight), 0));
    Changed();
}

// --- marker ------------------------------------------------------------------------

void CChart2D::SetMarker(double x) {
    m_fMarkerX = x;
    m_pMarker->point1->setCoords(x, 0);
    m_pMarker->point2->setCoords(x, 1);
    Changed();
}

void CChart2D::ShowMarker(bool bShown) {
    m_bMarkerShown = bShown;
    m_pMarker->setVisible(bShown);
    Changed();
}

void CChart2D::SetMarkerStyle(int nPattern, const QColor& color, int nWidth) {
    m_pMarker->setPen(PenOf(nPattern, color, nWidth));
    Changed();
}

// --- named properties --------------------------------------------------------------

void CChart2D::SetProperty(ChartProp prop, const QVariant& value) {
    using P = ChartProp;
    // Works on a copy so that a single colour can be changed and the full set handed to SetColors.
    ChartColors c = m_colors;
    switch (prop) {
        case P::kNone: return;
        case P::kBackground:
            c.background = ColorOf(value);
            SetColors(c);
            return;
        case P::kLegendBackground:
            c.legendBackground = ColorOf(value);
            SetColors(c);
            return;
        case P::kPlotBackground:
            c.plotBackground = ColorOf(value);
            SetColors(c);
            return;
        case P::kForeground:
            c.foreground = ColorOf(value);
            SetColors(c);
            return;
        case P::kPlotForeground:
            c.plotForeground = ColorOf(value);
            SetColors(c);
            return;
        case P::kWidth: resize(std::max(1, value.toInt()), height()); return;
        case P::kHeight: resize(width(), std::max(1, value.toInt())); return;
        // Setting one end fixes the axis and takes the other end from the stored limits, not from
        // an automatic range on display.
        case P::kXMin: SetAxisRange(kXAxis, value.toDouble(), m_axes[kXAxis].fMax); return;
        case P::kXMax: SetAxisRange(kXAxis, m_axes[kXAxis].fMin, value.toDouble()); return;
        case P::kYMin: SetAxisRange(kYAxis, value.toDouble(), m_axes[kYAxis].fMax); return;
        case P::kYMax: SetAxisRange(kYAxis, m_axes[kYAxis].fMin, value.toDouble()); return;
        case P::kY2Min: SetAxisRange(kY2Axis, value.toDouble(), m_axes[kY2Axis].fMax); return;
        case P::kY2Max: SetAxisRange(kY2Axis, m_axes[kY2Axis].fMin, value.toDouble()); return;
        case P::kXAuto: SetAxisAuto(kXAxis, value.toBool()); return;
        case P::kYAuto: SetAxisAuto(kYAxis, value.toBool()); return;
        case P::kY2Auto: SetAxisAuto(kY2Axis, value.toBool()); return;
        case P::kXStep: SetAxisStep(kXAxis, value.toDouble()); return;
        case P::kYStep: SetAxisStep(kYAxis, value.toDouble()); return;
        case P::kY2Step: SetAxisStep(kY2Axis, value.toDouble()); return;
        case P::kXPrecision: SetAxisPrecision(kXAxis, value.toInt()); return;
        case P::kYPrecision: SetAxisPrecision(kYAxis, value.toInt()); return;
        case P::kY2Precision: SetAxisPrecision(kY2Axis, value.toInt()); return;
        case P::kXTitle: SetAxisTitle(kXAxis, value.toString()); return;
        case P::kYTitle: SetAxisTitle(kYAxis, value.toString()); return;
        case P::kY2Title: SetAxisTitle(kY2Axis, value.toString()); return;
        case P::kXTitleShown: SetAxisTitleShown(kXAxis, value.toBool()); return;
        case P::kYTitleShown: SetAxisTitleShown(kYAxis, value.toBool()); return;
        case P::kY2TitleShown: SetAxisTitleShown(kY2Axis, value.toBool()); return;
        case P::kY2Shown: SetY2Shown(value.toBool()); return;
        case P::kFont: SetChartFont(value.value<QFont>()); return;
        case P::kLegendFont:
            legend->setFont(value.value<QFont>());
            Changed();
            return;
        case P::kHeaderShown:
        // Header and footer do not exist here: the value is ignored, and Property answers false
        // for both.
        case P::kFooterShown: m_bHeaderShown = false; return;
        case P::kLegendShown: SetLegendShown(value.toBool()); return;
        case P::kFirstGroupType:
            SetGroupType(0, static_cast<ChartGroupType>(value.toInt()));
            return;
        case P::kSecondGroupType:
            SetGroupType(1, static_cast<ChartGroupType>(value.toInt()));
            return;
        case P::kXGridStyle: SetGridStyle(0, value.value<ChartDataStyle>()); return;
        case P::kYGridStyle: SetGridStyle(1, value.value<ChartDataStyle>()); return;
        case P::kTopMargin:
            // SetReservedMargins sets top and right together, so the one not being changed is read
            // back first.
            SetReservedMargins(value.toInt(), axisRect()->minimumMargins().right());
            return;
        case P::kRightMargin:
            SetReservedMargins(axisRect()->minimumMargins().top(), value.toInt());
            return;
    }
}

// Not every value comes back as it was set: limits and steps are those in use, and the chart font
// is the one converted to pixels. kNone gives an invalid QVariant.
QVariant CChart2D::Property(ChartProp prop) const {
    using P = ChartProp;
    switch (prop) {
        case P::kBackground: return m_colors.background;
        case P::kLegendBackground: return m_colors.legendBackground;
        case P::kPlotBackground: return m_colors.plotBackground;
        case P::kForeground: return m_colors.foreground;
        case P::kPlotForeground: return m_colors.plotForeground;
        case P::kWidth: return width();
        case P::kHeight: return height();
        case P::kXMin: return AxisMin(kXAxis);
        case P::kXMax: return AxisMax(kXAxis);
        case P::kYMin: return AxisMin(kYAxis);
        case P::kYMax: return AxisMax(kYAxis);
        case P::kY2Min: return AxisMin(kY2Axis);
        case P::kY2Max: return AxisMax(kY2Axis);
        case P::kXAuto: return IsAxisAuto(kXAxis);
        case P::kYAuto: return IsAxisAuto(kYAxis);
        case P::kY2Auto: return IsAxisAuto(kY2Axis);
        case P::kXStep: return AxisStep(kXAxis);
        case P::kYStep: return AxisStep(kYAxis);
        case P::kY2Step: return AxisStep(kY2Axis);
        case P::kXPrecision: return m_axes[kXAxis].nDecimals;
        case P::kYPrecision: return m_axes[kYAxis].nDecimals;
        case P::kY2Precision: return m_axes[kY2Axis].nDecimals;
        case P::kXTitle: return AxisTitle(kXAxis);
        case P::kYTitle: return AxisTitle(kYAxis);
        case P::kY2Title: return AxisTitle(kY2Axis);
        case P::kXTitleShown: return xAxis->labelColor().alpha() != 0;
        case P::kYTitleShown: return yAxis->labelColor().alpha() != 0;
        case P::kY2TitleShown: return yAxis2->labelColor().alpha() != 0;
        case P::kY2Shown: return IsY2Shown();
        case P::kFont: return m_font;
        case P::kLegendFont: return legend->font();
        case P::kHeaderShown:
        case P::kFooterShown: return false;
        case P::kLegendShown: return m_bLegendShown;
        case P::kFirstGroupType: return static_cast<int>(m_groups[0].type);
        case P::kSecondGroupType: return static_cast<int>(m_groups[1].type);
        case P::kXGridStyle: return QVariant::fromValue(m_gridStyle[0]);
        case P::kYGridStyle: return QVariant::fromValue(m_gridStyle[1]);
        case P::kTopMargin: return axisRect()->minimumMargins().top();
        case P::kRightMargin: return axisRect()->minimumMargins().right();
        case P::kNone: break;
    }
    return {};
}

// An unknown code changes nothing and returns false, so callers can pass codes through without
// checking them beforehand.
bool CChart2D::SetPropertyCode(int nCode, const QVariant& value) {
    const ChartPropCode* entry = FindChartPropCode(nCode);
    if (!entry) return false;
    SetProperty(entry->prop, value);
    return true;
}

// --- drawing ------------------------------------------------------------------------

void CChart2D::SetRepaint(bool bOn, bool bRedraw) {
    m_bRepaint = bOn;
    if (bOn && bRedraw) Refresh();
}

void CChart2D::Prepare() {
    // A window not shown yet has had no resize event to size its viewport.
    if (viewport() != rect()) setViewport(rect());
    // Runs first because it adds and removes legend entries, whose widths FitLegend measures
    // below.
    for (int g = 0; g < 2; ++g)
        for (int s = 0; s < SetCount(g); ++s) ApplySet(g, s);
    ApplyRanges();
    FitLegend(viewport().width());
    // Brings the plot rectangle up to date, so Map, Unmap and PlotRect agree with the new ranges
    // and legend.
    updateLayout();
}

void CChart2D::FitLegend(int nWidth) {
    // As many legend entries to a row as fit across the chart (at most four).
    int widest = 0;
    for (int i = 0; i < legend->elementCount(); ++i)
        if (QCPLayoutElement* item = legend->elementAt(i))  // a rearranged grid has empty cells
            widest = std::max(widest, item->minimumOuterSizeHint().width());
    // With entries 100 wide and a spacing of 8, a chart 400 wide has no room for four (4 * 108 + 8
    // = 440) but takes three (332). One column is the least, however narrow the chart.
    int columns = 4;
    while (columns > 1 && columns * (widest + legend->columnSpacing()) + 8 > nWidth) --columns;
    // Skips the costly rearranging when the number of columns is unchanged.
    if (legend->wrap() == columns) return;
    legend->setWrap(columns);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);  // rearranges the entries
}

void CChart2D::Refresh() {
    // Cleared first, so a timer still waiting finds nothing to do and a change made from here on
    // can ask for a new redraw.
    m_bPending = false;
    Prepare();
    // Draws into the buffers at once but leaves the widget's repaint to the event loop.
    replot(QCustomPlot::rpQueuedRefresh);
}

// Draws the chart at the target's size without resizing the widget. Both flags are set while the
// hooks run and are cleared before the picture is played.
void CChart2D::Render(QPainter& painter, const QRect& target, bool bPrinting) {
    Prepare();
    const QSize size = target.size().expandedTo(QSize(1, 1));
    m_bRendering = true;
    m_bPrinting = bPrinting;
    // The chart's painter must be QCustomPlot's own; a picture carries its
    // strokes and texts (as text, so a PDF stays searchable) to any painter.
    QPicture picture;
    // The legend is fitted to the target's width for this drawing and back to the widget's width
    // after it.
    FitLegend(size.width());
    {
        // The inner block ends this painter, which completes the picture before it is played
        // below.
        QCPPainter qcp(&picture);
        toPainter(&qcp, size.width(), size.height());
    }
    FitLegend(viewport().width());
    m_bRendering = false;
    m_bPrinting = false;
    painter.save();
    painter.translate(target.topLeft());
    // A picture played on a device of another resolution is scaled by the
    // ratio of the two; the target is in the painter's own units already.
    const QPaintDevice* device = painter.device();
    // A picture at 96 dots per inch would be enlarged 12.5 times on a 1200 dot printer; scaling by
    // 96 / 1200 = 0.08 cancels that.
    if (device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        painter.scale(static_cast<qreal>(picture.logicalDpiX()) / device->logicalDpiX(),
                      static_cast<qreal>(picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(QPointF(0, 0), picture);
    painter.restore();
    // toPainter laid the chart out for the target, so the widget's own layout is restored for the
    // pixel mapping.
    updateLayout();
}

QImage CChart2D::RenderImage(const QSize& size, bool bPrinting) {
    // A side of zero or less is raised to 1, as a null image cannot be painted on.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Render(painter, image.rect(), bPrinting);
    return image;
}

bool CChart2D::ExportBitmap(const QString& path, const QSize& size) {
    return SaveImageFile(RenderImage(size), path.toStdString(), "BMP");
}

// Both drawing hooks end up here. A derived class paints first and the installed function after
// it, so the function draws on top. Saving and restoring keeps their pens and transforms out of
// the rest of the chart.
void CChart2D::Hooked(QPainter& painter, bool bOver) {
    painter.save();
    // Lets a hook paint beyond the plot area, for instance in the margins.
    painter.setClipping(false);
    if (bOver) {
        PaintOverlay(painter);
        if (m_overlayHook) m_overlayHook(painter, *this);
    } else {
        PaintUnderlay(painter);
        if (m_underlayHook) m_underlayHook(painter, *this);
    }
    painter.restore();
}

// Empty on purpose: derived classes override these to paint under or over the chart.
void CChart2D::PaintUnderlay(QPainter&) {}
void CChart2D::PaintOverlay(QPainter&) {}

// --- mapping -----------------------------------------------------------------------

QRect CChart2D::PlotRect() const { return axisRect()->rect(); }

// The right and bottom edges count as inside. QRect::right is one less than left plus width, so
// with left 50 and width 400 it would shut out pixel 450, where the axis maximum lies.
bool CChart2D::IsInsidePlot(const QPointF& pixel) const {
    const QRect r = PlotRect();
    return pixel.x() >= r.left() && pixel.x() <= r.left() + r.width() && pixel.y() >= r.top() &&
           pixel.y() <= r.top() + r.height();
}

// Fills in x and y even for a pixel outside the plot, where they lie beyond the axis limits; the
// result tells which case it is.
bool CChart2D::Map(const QPointF& pixel, double& x, double& y, int nGroup) const {
    x = xAxis->pixelToCoord(pixel.x());
    y = (nGroup == kSecondGroup ? yAxis2 : yAxis)->pixelToCoord(pixel.y());
    return IsInsidePlot(pixel);
}

// The reverse of Map for the same group. Values outside the ranges give pixels outside the plot,
// and nothing is clipped.
QPointF CChart2D::Unmap(double x, double y, int nGroup) const {
    return QPointF(xAxis->coordToPixel(x),
                   (nGroup == kSecondGroup ? yAxis2 : yAxis)->coordToPixel(y));
}

}  // namespace kst
