#pragma once
// CChart2D: the two-dimensional chart window every tool draws with, over
// QCustomPlot. It keeps the model the tools were written against:
//
// - two data groups, the first on the left Y axis and the second on the
//   right Y axis, each of up to eight curves ("sets") of a fixed number of
//   points with their own X values; each set draws only its points from
//   FirstPoint to LastPoint and is shown, hidden, or left out (hidden and
//   missing from the legend);
// - a group is drawn as lines, bars (starting at the axis minimum) or an
//   area (filled down to the axis minimum);
// - three axes (X, Y, right Y) with a fixed or an automatic range; the
//   automatic range ends on whole tick steps and holds every drawn value;
//   the range and step in force are readable (AxisMin, AxisMax, AxisStep)
//   after Prepare(); a range with equal ends is widened for drawing;
// - value labels (texts at chosen axis values in place of numbers);
// - a legend below the plot, the current-point marker (a vertical line),
//   chart colours and fonts, reserved top and right margins;
// - mapping both ways between pixels and data values, with the test
//   whether a pixel lies inside the plotting area;
// - two drawing hooks, PaintUnderlay (under the curves: data zones) and
//   PaintOverlay (over everything: marks, dimensions), run alike for the
//   screen, a printer, a PDF file and a bitmap, with the same painter that
//   draws the chart; IsPrinting() tells an overlay that it draws on paper.
//
// Batches: SetRepaint(false) before many settings, SetRepaint(true) after
// them (which redraws once). With repaint on, every setter queues one
// redraw for the next turn of the event loop.
//
// Numbering kept from the tools: display modes 1 shown, 2 hidden, 3 left
// out; line patterns 1 none, 2 solid, 3 long dash, 4 dotted, 5 short dash,
// 6 dash-dot; point symbols 1 none, 2 dot, 3 box, 4 triangle, 5 diamond,
// 6 star, 7 vertical line, 8 cross, 9 circle, 10 square. The numeric
// property codes the tools quote are listed in chart/ChartProperties.h and
// reached through SetProperty.

#include <qcustomplot.h>

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "chart/ChartProperties.h"

namespace kst {

struct ChartDataStyle {
    QColor lineColor = Qt::black;
    int nLinePattern = 2;  // 1 none, 2 solid, ...
    int nLineWidth = 1;
    int nPointSymbol = 1;  // 1 none, ...
    QColor pointColor = Qt::black;
    int nPointSize = 5;
};

// Colours of a whole chart.
struct ChartColors {
    QColor background = Qt::white;                  // the window around the plot
    QColor foreground = Qt::black;                  // axes, ticks, texts
    QColor plotBackground = Qt::white;              // inside the axes
    QColor plotForeground = QColor(192, 192, 192);  // grid
    QColor legendBackground = Qt::white;
    QColor legendText;  // none given: the foreground colour
};

class CChart2D : public QCustomPlot {
    Q_OBJECT
public:
    enum Group { kFirstGroup = 0, kSecondGroup = 1 };
    enum Axis { kXAxis = 0, kYAxis = 1, kY2Axis = 2 };
    enum Display { kShown = 1, kHidden = 2, kLeftOut = 3 };
    static constexpr int kMaxSets = 8;

    explicit CChart2D(QWidget* parent = nullptr);
    ~CChart2D() override;

    // Places the window in its parent (the old window-creation call); always true.
    bool Create(const QString& name, const QRect& rect, QWidget* parent);

    // --- data groups -----------------------------------------------------
    // (Re)creates a group with nSets curves of nPoints points, all zero,
    // every set shown and drawing all its points. nSets 0 empties it.
    void SetGroupSize(int nGroup, int nSets, int nPoints);
    int SetCount(int nGroup) const;
    int PointCount(int nGroup) const;
    void SetXElement(int nGroup, int nSet, int nPoint, double x);
    void SetYElement(int nGroup, int nSet, int nPoint, double y);
    double XElement(int nGroup, int nSet, int nPoint) const;
    double YElement(int nGroup, int nSet, int nPoint) const;
    // The first n points of a set at once (n is cut to the point count).
    void SetCurve(int nGroup, int nSet, const float* pX, const float* pY, int n);
    void SetFirstPoint(int nGroup, int nSet, int nIndex);
    void SetLastPoint(int nGroup, int nSet, int nIndex);
    int FirstPoint(int nGroup, int nSet) const;
    int LastPoint(int nGroup, int nSet) const;
    void SetDisplay(int nGroup, int nSet, Display mode);
    Display GetDisplay(int nGroup, int nSet) const;
    ChartDataStyle Style(int nGroup, int nSet) const;
    void SetStyle(int nGroup, int nSet, const ChartDataStyle& style);
    // Legend texts of a group's sets, in set order (an empty text ends the list).
    void SetLegendTexts(int nGroup, const QStringList& texts);
    void SetGroupType(int nGroup, ChartGroupType type);
    ChartGroupType GroupType(int nGroup) const;

    // --- axes --------------------------------------------------------------
    void SetAxisRange(int nAxis, double fMin, double fMax);  // turns automatic off
    void SetAxisAuto(int nAxis, bool bAuto);
    bool IsAxisAuto(int nAxis) const;
    // The range and tick step in force (after Prepare, widened when the
    // ends were equal).
    double AxisMin(int nAxis) const;
    double AxisMax(int nAxis) const;
    double AxisStep(int nAxis) const;
    void SetAxisStep(int nAxis, double fStep);        // 0: the chart's own
    void SetAxisPrecision(int nAxis, int nDecimals);  // -1: the chart's own
    void SetAxisTitle(int nAxis, const QString& title);
    QString AxisTitle(int nAxis) const;
    void SetAxisTitleShown(int nAxis, bool bShown);
    void SetY2Shown(bool bShown);
    bool IsY2Shown() const;
    // Texts at axis values in place of the numbers; an empty list returns
    // to numbers.
    void SetValueLabels(int nAxis, const std::vector<std::pair<double, QString>>& labels);

    // --- look and layout -----------------------------------------------------
    void SetColors(const ChartColors& colors);
    const ChartColors& Colors() const { return m_colors; }
    void SetChartFont(const QFont& font);  // ticks, titles and legend
    QFont ChartFont() const { return m_font; }
    void SetLegendShown(bool bShown);
    bool IsLegendShown() const { return m_bLegendShown; }
    // Space kept free above and right of the plot (-1: automatic).
    void SetReservedMargins(int nTop, int nRight);
    void SetGridStyle(int nAxis, const ChartDataStyle& style);

    // --- current-point marker -----------------------------------------------
    void SetMarker(double x);
    double MarkerX() const { return m_fMarkerX; }
    void ShowMarker(bool bShown);
    bool IsMarkerShown() const { return m_bMarkerShown; }
    void SetMarkerStyle(int nPattern, const QColor& color, int nWidth);

    // --- named properties (codes: chart/ChartProperties.h) -------------------
    void SetProperty(ChartProp prop, const QVariant& value);
    QVariant Property(ChartProp prop) const;
    // By a quoted numeric code; false for a code that is not in the table.
    bool SetPropertyCode(int nCode, const QVariant& value);

    // --- drawing --------------------------------------------------------------
    // Repaint on redraws at once unless bRedraw is false.
    void SetRepaint(bool bOn, bool bRedraw = true);
    bool IsRepaintOn() const { return m_bRepaint; }
    // Brings curves, ranges and layout up to date for the window's size
    // without painting (mapping and the range getters read the result).
    void Prepare();
    // Redraws now (whatever the repaint switch says).
    void Refresh();
    // Draws the chart, overlays included, into any painter (printer, PDF,
    // image) at the target's size; the window itself is not touched.
    void Render(QPainter& painter, const QRect& target, bool bPrinting = true);
    // The chart drawn into an image of that size (white first).
    QImage RenderImage(const QSize& size, bool bPrinting = false);
    // Writes the chart as a Windows bitmap of that size (through a temporary
    // file, SaveImageFile); false when the file cannot be written.
    bool ExportBitmap(const QString& path, const QSize& size);
    // True while Render draws for a printer or PDF file.
    bool IsPrinting() const { return m_bPrinting; }
    bool IsRendering() const { return m_bRendering; }

    // --- mapping --------------------------------------------------------------
    // The plotting area in window pixels (in the rendered target while rendering).
    QRect PlotRect() const;
    bool IsInsidePlot(const QPointF& pixel) const;
    // Pixel to data values on a group's axes; true when inside the plot.
    bool Map(const QPointF& pixel, double& x, double& y, int nGroup = kFirstGroup) const;
    // Data values on a group's axes to a pixel.
    QPointF Unmap(double x, double y, int nGroup = kFirstGroup) const;

    // Drawing hooks besides subclassing: run after PaintUnderlay/PaintOverlay.
    using PaintHook = std::function<void(QPainter&, CChart2D&)>;
    void SetUnderlayHook(PaintHook hook) { m_underlayHook = std::move(hook); }
    void SetOverlayHook(PaintHook hook) { m_overlayHook = std::move(hook); }

    QCPAxis* AxisOf(int nAxis) const;

protected:
    // Under the grid and the curves, not clipped.
    virtual void PaintUnderlay(QPainter& painter);
    // Over the whole chart.
    virtual void PaintOverlay(QPainter& painter);

private:
    class Hook;
    struct Set {
        std::vector<double> x, y;
        int nFirst = 0, nLast = -1;
        Display display = kShown;
        ChartDataStyle style;
        QString legend;
        QCPAbstractPlottable* pPlottable = nullptr;  // owned by the plot
    };
    struct DataGroup {
        std::vector<Set> sets;
        int nPoints = 0;
        ChartGroupType type = ChartGroupType::kPlot;
    };
    struct AxisState {
        bool bAuto = true;
        double fMin = 0.0, fMax = 1.0;  // the fixed range
        double fStep = 0.0;             // 0: chart's own
        int nDecimals = -1;
        bool bValueLabels = false;
    };

    Set& SetAt(int nGroup, int nSet);
    const Set& SetAt(int nGroup, int nSet) const;
    void Changed();
    void RebuildPlottables(int nGroup);
    void ApplySet(int nGroup, int nSet);
    void ApplyStyle(Set& set);
    void ApplyRanges();
    void ApplyAxisLook(int nAxis);
    void FitLegend(int nWidth);
    void Hooked(QPainter& painter, bool bOver);

    DataGroup m_groups[2];
    AxisState m_axes[3];
    ChartColors m_colors;
    QFont m_font;
    bool m_bLegendShown = true;
    bool m_bRepaint = true;
    bool m_bPending = false;
    bool m_bPrinting = false;
    bool m_bRendering = false;
    double m_fMarkerX = 0.0;
    bool m_bMarkerShown = false;
    QCPItemStraightLine* m_pMarker = nullptr;  // owned by the plot
    QCPLayoutGrid* m_pLegendRow = nullptr;     // owned by the plot layout
    PaintHook m_underlayHook, m_overlayHook;
    ChartDataStyle m_gridStyle[2];
    bool m_bHeaderShown = false;

    friend class Hook;
};

}  // namespace kst

Q_DECLARE_METATYPE(kst::ChartDataStyle)
