#pragma once
// CZoneChart2D: the result chart window with data zones. The zones' bands
// are drawn under the curves (and under the grid, so grid lines stay
// visible across a band as they did when bands were masked onto the
// picture), and the zone legend with its labels over the chart, through
// the chart's drawing hooks, so a print or a bitmap shows what the screen
// shows. The set is a copy of its view's, refreshed at every update.

#include <QFontMetrics>

#include "chart/DataZoneSet.h"
#include "chart/ui/Chart2D.h"

namespace kst {

class CZoneChart2D : public CChart2D {
    Q_OBJECT
public:
    explicit CZoneChart2D(QWidget* parent = nullptr);

    void SetZones(const DataZoneSet& zones);
    const DataZoneSet& Zones() const { return m_zones; }

    // The legend's measures for a font: H the text height, W the widest
    // character, A the average character width.
    struct Metrics {
        int H = 0, W = 0, A = 0;
    };
    static Metrics MetricsOf(const QFontMetrics& fm);
    // The widest lower or upper text of the zones in use.
    int LabelWidth(const QFontMetrics& fm) const;
    // The legend's offset from the plot.
    int LegendOffset(const QFontMetrics& fm) const;
    // The margin the legend needs: the top margin for X-axis zones (and a
    // set that fits no axis), the right margin for Y-axis zones.
    int ReserveSpace(const QFontMetrics& fm, bool& bTopMargin) const;
    bool DrawsOnYAxis() const { return m_zones.m_bCompatible && m_zones.m_nAxis != 0; }

    static constexpr const char* kIncompatibleText = "Data Zones Incompatible with Graph settings!";

protected:
    void PaintUnderlay(QPainter& painter) override;
    void PaintOverlay(QPainter& painter) override;

private:
    struct Band {
        QRect rect;
        bool bLowerClipped, bUpperClipped;
        int nZone;
    };
    std::vector<Band> Bands() const;
    QColor TextColor() const;

    DataZoneSet m_zones;
};

}  // namespace kst
