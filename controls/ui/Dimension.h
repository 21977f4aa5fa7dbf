#pragma once
// A dimension line painted on charts and drawings: two extension lines off
// the measured points, a dimension line at the extension distance with
// arrows to the ends, and the value (and/or a label) as text. The text sits
// between the arrows when it fits; otherwise beside the dimension (left or
// right of a horizontal one, above or below a vertical one), with the arrows
// drawn outside the ends when even they do not fit.

#include <QColor>
#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QFontMetrics;
class QPainter;

namespace kst {

class CDimension {
public:
    enum Side { kAbove = 0, kBelow = 1, kRight = 2, kLeft = 3 };
    // Text placements: between the arrows; beside a vertical dimension
    // (above the first end, below the second); beside a horizontal one
    // (left of the first end, right of the second).
    enum Placement {
        kBetween = 0,
        kAboveFirst = 1,
        kBelowSecond = 2,
        kLeftOfFirst = 3,
        kRightOfSecond = 4
    };

    // nExtension: length of the extension lines and distance of the
    // dimension line from the points (pixels, not negative). A label, a
    // printf format for the value, or both (then "label:" + value).
    CDimension(int nSide, int nPlacement, int nExtension, const char* pszLabel,
               const char* pszFormat);
    virtual ~CDimension();

    void SetColors(QColor line, QColor extension, QColor text);
    // The placement used when the text does not fit between the arrows
    // (0: left of a horizontal dimension, above a vertical one).
    void SetFallbackPlacement(int nPlacement);
    void SetExtension(int nExtension);

    struct Arrow {
        QPointF tail;
        QPointF tip;  // on an end of the dimension line, or pointing at it
    };
    struct Layout {
        QLineF extension1, extension2;
        std::vector<Arrow> arrows;
        std::optional<QLineF> leader;
        QString text;
        QRectF textRect;
        int nTextFlags = 0;
        int nPlacement = kBetween;  // the placement taken
        bool bArrowsOutside = false;
    };
    // The geometry between two device points. The points may come in either
    // order; they are measured left to right (horizontal) or top to bottom.
    Layout ComputeLayout(double value, QPoint p1, QPoint p2, const QFontMetrics& metrics) const;
    void Draw(QPainter& painter, double value, QPoint p1, QPoint p2) const;

    // Maps a point in chart data coordinates to pixels, or nothing when the
    // point is not on the chart.
    using DataToPixel = std::function<std::optional<QPoint>(QPointF)>;
    // Draws between two chart points: -1 without drawing when a point does
    // not map, 0 when drawn.
    int DrawOnChart(QPainter& painter, double value, const DataToPixel& toPixel, QPointF d1,
                    QPointF d2) const;

    QString Text(double value) const;

private:
    bool IsHorizontal() const { return m_nSide == kAbove || m_nSide == kBelow; }
    int FallbackPlacement() const;

    int m_nSide;
    int m_nExtension;
    std::optional<std::string> m_label;
    std::optional<std::string> m_format;
    QColor m_lineColor = Qt::black;
    QColor m_extensionColor;  // the charts' dimension colour (28) by default
    QColor m_textColor = Qt::black;
    int m_nPlacement;
    int m_nFallback = 0;
};

}  // namespace kst
