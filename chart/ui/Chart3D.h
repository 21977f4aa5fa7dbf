#pragma once
// CChart3D: a small three-dimensional grid surface (rows x columns of Z
// values over an evenly spaced X/Y grid), turned about the X, Y and Z axes
// and painted with QPainter as lit quadrilaterals from back to front, with
// a box of axes and their titles. It needs no OpenGL, so it draws alike on
// screen, on a printer, into a PDF and into a bitmap.
//
// Grid data as the tools make it: MakeGridData(rows, columns, hole value,
// X origin, Y origin, X step, Y step); row r lies at Y = origin + r x step,
// column c at X = origin + c x step. A cell whose value equals the hole
// value is not drawn. Rotations are in degrees; Home (25, 0, 220) is the
// tools' starting view.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace kst {

class CChart3D : public QWidget {
    Q_OBJECT
public:
    static constexpr double kHomeX = 25.0, kHomeY = 0.0, kHomeZ = 220.0;

    explicit CChart3D(QWidget* parent = nullptr);
    ~CChart3D() override;

    bool Create(const QString& name, const QRect& rect, QWidget* parent);

    // --- data ---------------------------------------------------------------
    // A fresh grid of zeros; rows and columns at least 1.
    void MakeGridData(int nRows, int nColumns, double fHole, double fXOrigin, double fYOrigin,
                      double fXStep, double fYStep);
    int Rows() const { return m_nRows; }
    int Columns() const { return m_nColumns; }
    void SetValue(int nRow, int nColumn, double z);
    double Value(int nRow, int nColumn) const;

    // --- axes and look ----------------------------------------------------------
    void SetAxisTitles(const QString& x, const QString& y, const QString& z);
    QString AxisTitle(int nAxis) const;  // 0 X, 1 Y, 2 Z
    // A fixed Z range (equal ends are widened); automatic by default.
    void SetZRange(double fMin, double fMax);
    void SetZAuto();
    double ZMin() const;
    double ZMax() const;
    void SetColors(const QColor& background, const QColor& foreground, const QColor& low,
                   const QColor& high);
    void SetChartFont(const QFont& font);

    // --- view -------------------------------------------------------------------
    void SetRotation(double fX, double fY, double fZ);
    void Rotate(double fDx, double fDy, double fDz);  // adds, each kept in 0..360
    void Home() { SetRotation(kHomeX, kHomeY, kHomeZ); }
    double RotationX() const { return m_afRotation[0]; }
    double RotationY() const { return m_afRotation[1]; }
    double RotationZ() const { return m_afRotation[2]; }

    // --- drawing ------------------------------------------------------------------
    void SetRepaint(bool bOn);
    // Draws into any painter at the target's size; the overlay hook runs last.
    void Render(QPainter& painter, const QRect& target, bool bPrinting = true);
    QImage RenderImage(const QSize& size);
    bool ExportBitmap(const QString& path, const QSize& size);
    bool IsPrinting() const { return m_bPrinting; }

    // --- mapping ------------------------------------------------------------------
    // Data (x, y, z) to a pixel of the window (or of the target being rendered).
    QPointF Unmap(double x, double y, double z) const;
    // The grid point whose projected cell holds the pixel (the front-most
    // one); false when the pixel is outside the drawn surface.
    bool Map(const QPointF& pixel, double& x, double& y) const;
    bool IsInsidePlot(const QPointF& pixel) const;

    using PaintHook = std::function<void(QPainter&, CChart3D&)>;
    void SetOverlayHook(PaintHook hook) { m_overlayHook = std::move(hook); }

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void PaintOverlay(QPainter& painter);

private:
    struct Vec3 {
        double x, y, z;
    };
    // Grid coordinates scaled to the unit box, turned, then fitted into the frame.
    Vec3 Normalised(double x, double y, double z) const;
    Vec3 Turned(const Vec3& v) const;
    QPointF Projected(const Vec3& turned) const;
    void Fit(const QRect& frame);
    void ZBounds(double& lo, double& hi) const;

    int m_nRows = 1, m_nColumns = 1;
    double m_fHole = -1e30;
    double m_fX0 = 0, m_fY0 = 0, m_fDx = 1, m_fDy = 1;
    std::vector<double> m_afZ = std::vector<double>(1, 0.0);
    bool m_bZAuto = true;
    double m_fZMin = 0, m_fZMax = 1;
    QString m_astrTitles[3];
    double m_afRotation[3] = {kHomeX, kHomeY, kHomeZ};
    QColor m_background = Qt::white, m_foreground = Qt::black;
    QColor m_low = QColor(40, 80, 200), m_high = QColor(230, 60, 40);
    QFont m_font;
    bool m_bRepaint = true;
    bool m_bPrinting = false;
    bool m_bInRender = false;
    // The current fit: scale and centre of the projection in pixels.
    double m_fScale = 1.0;
    QPointF m_centre;
    PaintHook m_overlayHook;
};

}  // namespace kst
