#pragma once
// The valve timing diagram of the cam manager: the exhaust (red, left axis)
// and intake (blue, right axis) lift curves over 60 to 660 crank degrees with
// the overlap TDC at 360, the strokes named above the plot, the dead centres
// marked, and dimensions for durations, events, centrelines, the lobe centre
// angle and the overlap. The curves picture the cam (ComputeLiftProfile);
// they are not the lift the engine model computes.

#include <QLineF>
#include <QRectF>
#include <array>
#include <memory>
#include <vector>

#include "cam/LiftProfile.h"
#include "chart/ui/Chart2D.h"

namespace kst {

class CCam;
class CDimension;

class CCamTimingChart2D : public CChart2D {
    Q_OBJECT
public:
    explicit CCamTimingChart2D(QWidget* parent = nullptr);
    ~CCamTimingChart2D() override;

    // Sets the chart up in `rect` of `parent`.
    void CreateTimingChart(const QRect& rect, QWidget* parent);
    // Draws the cam (not owned; it must outlive the next paint or the next
    // update). Null draws no curve.
    void UpdateFromCam(const CCam* pCam);

    bool IsIntakeShown() const { return m_bIntake; }
    bool IsExhaustShown() const { return m_bExhaust; }
    const LiftProfile& IntakeProfile() const { return m_intake; }
    const LiftProfile& ExhaustProfile() const { return m_exhaust; }
    // The dimensions the last paint drew, by label (tests).
    const std::vector<QString>& DrawnDimensions() const { return m_drawn; }
    // Where the last paint put each dimension: its text and the lines of it
    // (extension lines and dimension line), in the painter's pixels.
    struct DrawnDimension {
        QString text;
        QRectF textRect;
        std::vector<QLineF> lines;
    };
    const std::vector<DrawnDimension>& DrawnGeometry() const { return m_geometry; }

protected:
    void PaintOverlay(QPainter& painter) override;
    // The plot is laid out again for the new size at once, so the
    // annotations never measure a stale plot.
    void resizeEvent(QResizeEvent* event) override;

private:
    enum Dim {
        kLca,
        kOverlap,
        kIvo,
        kIvc,
        kIntakeDur,
        kIca,
        kEvo,
        kEvc,
        kExhaustDur,
        kEca,
        kPower,
        kExhaust,
        kIntake,
        kCompression,
        kDimCount
    };
    void DrawAnnotations(QPainter& painter);
    int TextHeight() const;
    int IntakeDurRow() const;
    int ExhaustDurRow() const;
    int BelowRowsHeight() const;

    const CCam* m_pCam = nullptr;  // not owned
    LiftProfile m_intake;
    LiftProfile m_exhaust;
    bool m_bIntake = false;
    bool m_bExhaust = false;
    bool m_bCreated = false;
    QFont m_font;
    QFont m_italic;
    std::array<std::unique_ptr<CDimension>, kDimCount> m_dims;
    std::vector<QString> m_drawn;
    std::vector<DrawnDimension> m_geometry;
};

}  // namespace kst
