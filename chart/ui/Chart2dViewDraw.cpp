// The drawing side of the result chart view: set-up, colours, scales and
// titles before each paint, the engine-cycle marks over the chart, the
// current-point marker and the mouse, printing and bitmaps.

#include <qcustomplot.h>

#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <cmath>

#include "app/KestDoc.h"
#include "base/StrFormat.h"
#include "chart/CurrentPointListener.h"
#include "chart/GraphDataType.h"
#include "chart/ui/Chart2dView.h"
#include "chart/ui/ZoneChart2D.h"
#include "controls/ColorScheme.h"

namespace kst {

namespace {

// Colours travel as plain numbers into the application's colour table; this is where they become
// Qt colours.
QColor Scheme(int n) {
    const SchemeRgb c = AppColors::GetColor(n);
    return QColor(c.r, c.g, c.b);
}

QFont ChartFontOf(int nPoints, bool bItalic) {
    QFont font("Liberation Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(nPoints);
    font.setItalic(bItalic);
    font.setWeight(QFont::Normal);
    return font;
}

// Lets PrepareChart put two Y axes on one scale although their unit texts differ. Types 2 and 19,
// for example, share a scale when one is on the left axis and the other on the right.
bool IsPowerOrTorque(int nType) {
    switch (nType) {
        case 2:
        case 3:
        case 7:
        case 8:
        case 9:
        case 10:
        case 19: return true;
        default: return false;
    }
}

constexpr QColor kIntakeColor(128, 0, 0);
constexpr QColor kExhaustColor(0, 0, 128);

}  // namespace

void CChart2dView::SetupChart() {
    m_chartFont = ChartFontOf(8, false);
    m_markFont = ChartFontOf(8, true);
    CZoneChart2D& chart = *m_pChart;
    // Repainting stays off until the last line, so the chart is not redrawn for each setting on
    // the way.
    chart.SetRepaint(false);
    chart.SetChartFont(m_chartFont);
    chart.SetMarker(0);
    chart.ShowMarker(false);
    chart.SetMarkerStyle(3, QColor(255, 16, 16), 2);
    // The notice is drawn after the marks because it fills its own background and has to cover
    // them. The hook keeps a bare this pointer, so the view must still exist whenever the chart
    // paints.
    chart.SetOverlayHook([this](QPainter& painter, CChart2D&) {
        DrawMarks(painter);
        DrawCrankDataNotice(painter);
    });
    chart.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&chart, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu* menu = CreateContextMenu(this);
        // popup() returns at once, while the menu is still open, so the menu cannot be deleted
        // here; it deletes itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_pChart->mapToGlobal(pos));
    });
    connect(&chart, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
        if (event->button() != Qt::LeftButton) return;
        // A drag begins only if the press itself lands where the chart can map it. A press outside
        // followed by a move into the plot therefore changes nothing.
        m_bDragging = false;
        if (PointAt(event->position())) m_bDragging = true;
    });
    connect(&chart, &QCustomPlot::mouseMove, this, [this](QMouseEvent* event) {
        if (m_bDragging) PointAt(event->position());
    });
    connect(&chart, &QCustomPlot::mouseRelease, this,
            [this](QMouseEvent*) { m_bDragging = false; });
    ApplyColors(false, false);
    chart.SetRepaint(true);
}

// Printing takes precedence over exporting: it uses a fixed black-on-white set, while an export
// whitens only the grounds and keeps the scheme's foreground colours. The curves are coloured from
// the scheme in both cases.
void CChart2dView::ApplyColors(bool bPrinting, bool bExporting) {
    CZoneChart2D& chart = *m_pChart;
    ChartColors colors;
    const bool bZones = m_pSettings->m_zones.m_bEnabled;
    if (bPrinting) {
        colors = {Qt::white, Qt::black, Qt::white, QColor(160, 160, 160), Qt::white, Qt::black};
    } else {
        colors.background = bExporting ? QColor(Qt::white) : Scheme(30);
        colors.foreground = Scheme(bZones ? 32 : 31);
        colors.plotBackground = bExporting ? QColor(Qt::white) : Scheme(33);
        colors.plotForeground = Scheme(34);
        colors.legendBackground = bExporting ? QColor(Qt::white) : Scheme(36);
        colors.legendText = bExporting ? QColor(Qt::black) : Scheme(35);
    }
    chart.SetColors(colors);
    // The hybrid model's curves take their own colours.
    const bool bHybrid = m_doc.GetSimulationModel() == 3;
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < chart.SetCount(g); ++i) {
            // First group 37, then 38 to 40; second group 41, then 42 to 44;
            // the hybrid model 46 to 48, 49 and 50 to 52.
            int n = 0;
            // The first curve of the first group stays at 37 even in the hybrid model; the others
            // move. For i = 2 in the first group n is 38 + 1 = 39, or 46 + 1 = 47 for the hybrid;
            // in the second group it is 43 or 51.
            if (g == 0) n = i == 0 ? 37 : (bHybrid ? 46 : 38) + (i - 1);
            else n = i == 0 ? (bHybrid ? 49 : 41) : (bHybrid ? 50 : 42) + (i - 1);
            ChartDataStyle style = chart.Style(g, i);
            // n grows with the number of curves, so it is capped: from 119 on, further curves
            // share the last colour.
            style.lineColor = Scheme(std::min(n, 119));
            style.pointColor = style.lineColor;
            style.nLineWidth = 2;
            style.nLinePattern = 2;
            style.nPointSymbol = 1;
            style.nPointSize = 5;
            chart.SetStyle(g, i, style);
        }
}

// Brings the chart in line with the settings and the document before each draw. The margins are
// measured with the chart's current font, so a new font must be set before this call. Repainting
// is switched off meanwhile and then put back as it was found, and the caller asks for the actual
// drawing.
void CChart2dView::PrepareChart(bool bPrinting, bool bExporting) {
    CZoneChart2D& chart = *m_pChart;
    const bool bRepaint = chart.IsRepaintOn();
    chart.SetRepaint(false);
    std::array<AxisSetting, 3>& axes = m_pSettings->m_aAxes;

    // Zones take the room their legend needs above or right of the plot.
    if (m_pSettings->m_zones.m_bEnabled) {
        bool bTop = true;
        const int margin = chart.ReserveSpace(QFontMetrics(chart.ChartFont()), bTop);
        // Beside a right-hand legend the cycle marks still need their room above.
        const int marks = XAxisType() == 29 ? QFontMetrics(chart.ChartFont()).height() + 4 : -1;
        chart.SetReservedMargins(bTop ? margin : marks, bTop ? -1 : margin);
    } else if (XAxisType() == 29) {
        // Room above the plot for the dead-centre and valve-event labels.
        chart.SetReservedMargins(QFontMetrics(chart.ChartFont()).height() + 4, -1);
    } else {
        chart.SetReservedMargins(-1, -1);
    }

    // X: the view scales an automatic axis itself, over the valid values.
    AxisSetting& x = axes[CChartViewSettings::kX];
    // Only the first nValid entries are read, and values that are not finite are skipped, since a
    // single infinity would ruin the scale.
    if (x.nRangeMode == kAutoRange) {
        const int nValid = m_doc.GetResultCount(x.nResultArray, 0);
        const float* p = m_doc.GetResultArray(x.nResultArray, 0);
        float lo = 100000.0f, hi = -10000.0f;
        for (int i = 0; i < nValid; ++i)
            if (std::isfinite(p[i])) {
                lo = std::min(lo, p[i]);
                hi = std::max(hi, p[i]);
            }
        // If no finite value turned up, lo is still 100000 and hi still -10000, so this test fails
        // and the preset range is used instead.
        if (lo <= hi) {
            // The range found is also written back to the settings, because PointAt checks the
            // mouse position against these two fields and not against the chart.
            x.fMin = lo;
            x.fMax = hi;
            chart.SetAxisRange(CChart2D::kXAxis, lo, hi);
        } else {
            // Nothing to scale on: the type's middle range, not the search's bounds.
            const GraphDataTypeInfo& info = GraphDataType(x.nType);
            chart.SetAxisRange(CChart2D::kXAxis, info.afPreset[1][0], info.afPreset[1][1]);
        }
    } else {
        chart.SetAxisRange(CChart2D::kXAxis, x.fMin, x.fMax);
    }
    for (int a = 1; a < 3; ++a) {
        const AxisSetting& axis = axes[static_cast<size_t>(a)];
        // Type 0 on the right-hand axis means that there is none: it is hidden and its range is
        // left alone.
        if (a == 2) chart.SetY2Shown(axis.nType != 0);
        if (a == 2 && axis.nType == 0) continue;
        if (axis.nRangeMode == kAutoRange) chart.SetAxisAuto(a, true);
        else chart.SetAxisRange(a, axis.fMin, axis.fMax);
    }
    // One scale for both automatic Y axes of the same unit, or of power and torque.
    const AxisSetting& left = axes[1];
    const AxisSetting& right = axes[2];
    if (right.nType != 0 && left.nRangeMode == kAutoRange && right.nRangeMode == kAutoRange &&
        (std::string_view(left.pszUnit) == right.pszUnit ||
         (IsPowerOrTorque(left.nType) && IsPowerOrTorque(right.nType)))) {
        // Automatic limits must be worked out before they can be read, hence this extra Prepare.
        // With 0 to 80 on the left and 0 to 120 on the right, both axes become 0 to 120. The loop
        // above sets them back to automatic on the next pass, so the shared range follows new
        // data.
        chart.Prepare();
        const double lo = std::min(chart.AxisMin(1), chart.AxisMin(2));
        const double hi = std::max(chart.AxisMax(1), chart.AxisMax(2));
        chart.SetAxisRange(1, lo, hi);
        chart.SetAxisRange(2, lo, hi);
    }

    // Titles: the type names; a crank-angle chart names its RPM point.
    QString xTitle = QString::fromLatin1(x.pszName);
    if (ViewKind() == 1 && (x.nType == 29 || x.nType == 36)) {
        // A speed below 1 counts as no speed, and the title then stays the plain type name. The
        // cast drops the fraction, so 6499.9 reads as 6499.
        const float rpm = m_doc.RpmOfPoint(m_doc.SelectedRpmIndex());
        if (rpm >= 1.0f)
            xTitle =
                QString::fromStdString(StrFormat("%s - %d RPM", x.pszName, static_cast<int>(rpm)));
    }
    chart.SetAxisTitle(CChart2D::kXAxis, xTitle);
    chart.SetAxisTitle(CChart2D::kYAxis, QString::fromLatin1(left.pszName));
    chart.SetAxisTitle(CChart2D::kY2Axis,
                       right.nType != 0 ? QString::fromLatin1(right.pszName) : QString());
    chart.SetAxisTitleShown(CChart2D::kY2Axis, right.nType != 0);

    ApplyColors(bPrinting, bExporting);

    // An engine-speed chart marks the selected RPM point.
    if (ViewKind() == 0 && x.nType == 1 && m_doc.GetSimResults().Count() > 0) {
        // The marker stands on the speed of the selected point itself; the count test above
        // ensures that there are results to select from.
        chart.SetMarker(m_doc.RpmOfPoint(m_doc.SelectedRpmIndex()));
        chart.ShowMarker(true);
    }
    chart.SetRepaint(bRepaint, false);  // the caller draws
    chart.Prepare();
}

// An empty string means that there is nothing to say. One point with crank-angle data is enough to
// suppress the notice, and so is a document without results, because the notice is about a run
// that was made.
QString CChart2dView::CrankDataNotice() const {
    if (ViewKind() != 1) return {};
    const CSimResults& results = m_doc.GetSimResults();
    if (results.Count() == 0) return {};
    for (int point = 0; point < results.Count(); ++point)
        if (results.CrankCount(point) > 0) return {};
    return m_doc.GetSimulationModel() == SimModel::kFillingEmptying
               ? QStringLiteral("The Filling/Emptying model gives no crank-angle data.")
               : QStringLiteral("This run gave no crank-angle data.");
}

// A run without crank-angle data leaves the curves flat: the plot says why,
// over the marks, in the axes' text colour on the plot's own ground.
void CChart2dView::DrawCrankDataNotice(QPainter& painter) {
    const QString notice = CrankDataNotice();
    if (notice.isEmpty()) return;
    CZoneChart2D& chart = *m_pChart;
    const QRect plot = chart.PlotRect();
    if (plot.width() <= 0 || plot.height() <= 0) return;
    QFont font = m_chartFont;
    // The size follows the font the chart is using now, so the text fits the drawing at hand. The
    // lower bound is needed because QFont does not accept a pixel size of zero or less.
    font.setPixelSize(std::max(1, chart.ChartFont().pixelSize()));
    painter.setFont(font);
    // Measured for the painter's own device, so that the box also fits on a printer, whose
    // resolution differs from the screen's.
    const QFontMetrics fm(font, painter.device());
    // The text wraps inside the plot less 8 pixels on each side; the box is then padded a little
    // so the fill reaches beyond the letters.
    QRect box =
        fm.boundingRect(plot.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, notice);
    box.adjust(-4, -2, 4, 2);
    painter.fillRect(box, chart.Colors().plotBackground);
    painter.setPen(chart.AxisOf(CChart2D::kXAxis)->labelColor());
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, notice);
}

// Runs from the overlay hook, so it takes the axis limits and the plot rectangle as they stand
// during that paint. It applies only to an X axis of type 29.
void CChart2dView::DrawMarks(QPainter& painter) {
    CZoneChart2D& chart = *m_pChart;
    if (XAxisType() != 29) return;
    const double yMin = chart.AxisMin(1), yMax = chart.AxisMax(1);
    const QRect plot = chart.PlotRect();
    if (plot.width() <= 0 || plot.height() <= 0) return;
    QFont font = m_markFont;
    font.setPixelSize(std::max(1, chart.ChartFont().pixelSize()));
    painter.setFont(font);
    const QFontMetrics fm(font, painter.device());
    auto mark = [&](double angle, const QColor& color, const char* label) {
        // Angles outside the visible range are skipped, not wrapped. With an axis from 200 to 400,
        // only the mark at 360 is drawn out of the three dead centres.
        if (angle < chart.AxisMin(0) || angle > chart.AxisMax(0)) return;
        const QPointF top = chart.Unmap(angle, yMax), bottom = chart.Unmap(angle, yMin);
        // A pen of width 0 is cosmetic in Qt: it stays one device pixel wide whatever the
        // painter's scaling.
        painter.setPen(QPen(color, 0));
        painter.drawLine(top, bottom);
        const int w = fm.horizontalAdvance(label);
        // Centred on the line and raised above the plot's top edge, into the room that
        // PrepareChart reserved for these labels.
        painter.drawText(QPointF(top.x() - w / 2.0, top.y() - 11 + fm.ascent()), label);
    };
    const QColor grey(128, 128, 128);
    mark(180, grey, "BDC");
    mark(360, grey, "TDC");
    mark(540, grey, "BDC");
    // Valve events of the cam in use at the selected RPM point.
    const CCamshaft& camshaft = m_doc.camshaft;
    const float rpm = m_doc.RpmOfPoint(m_doc.SelectedRpmIndex());
    // The high-speed cam counts only strictly above the activation speed; exactly at it, or with
    // no valid activation speed, the low-speed cam is used.
    const bool bHigh = camshaft.variableValveTiming && camshaft.activationRpm.IsValid() &&
                       rpm > camshaft.activationRpm.GetValue();
    const CCam& cam = bHigh ? camshaft.highSpeedCam : camshaft.lowSpeedCam;
    // Cam angles are stored relative to a dead centre: openings count back from it, closings count
    // forward. Values of 20, 50, 45 and 15 for the four events give marks at 340, 590, 135 and
    // 375. An event without a valid value gets no mark.
    if (cam.ivoA.IsValid()) mark(360.0 - cam.ivoA.GetValue(), kIntakeColor, "IVO");
    if (cam.ivcA.IsValid()) mark(540.0 + cam.ivcA.GetValue(), kIntakeColor, "IVC");
    if (cam.evoA.IsValid()) mark(180.0 - cam.evoA.GetValue(), kExhaustColor, "EVO");
    if (cam.evcA.IsValid()) mark(360.0 + cam.evcA.GetValue(), kExhaustColor, "EVC");
    if (m_doc.GetSimulationModel() == 3) {
        painter.setPen(kExhaustColor);
        const QString text = "HybridSim Mode";
        const int w = fm.horizontalAdvance(text);
        painter.drawText(QPointF(plot.left() + 5 - w / 2.0, plot.bottom() + 25 + fm.ascent()),
                         text);
    }
}

// --- current point ---------------------------------------------------------------------

bool CChart2dView::PointAt(const QPointF& pixel) {
    double x = 0, y = 0;
    if (!m_pChart->Map(pixel, x, y)) return false;
    const long value = std::lround(x);
    const AxisSetting& axis = m_pSettings->m_aAxes[CChartViewSettings::kX];
    if (ViewKind() == 0 && axis.nType == 1) {
        float rpm = 0.0f;
        if (value >= axis.fMin && value <= axis.fMax &&
            m_doc.SelectNearestRpmPoint(static_cast<float>(value), rpm)) {
            // The marker snaps to the speed of the point chosen, not to the place of the mouse.
            m_pChart->SetMarker(rpm);
            NotifyCurrentPoint(&m_doc, m_doc.nCurrentCrankAngle);
            m_pChart->ShowMarker(true);
            // The crank-angle charts and the tables show the new point.
            m_doc.UpdateAllViews(DocHint::kRpmIndex);
        }
    } else if (ViewKind() == 1 && axis.nType == 29) {
        // The remainder of a negative number is negative in C++, so 720 is added before the second
        // remainder. -30 becomes 690, 750 becomes 30 and 720 becomes 0.
        const int angle = static_cast<int>(((value % 720) + 720) % 720);
        m_doc.nCurrentCrankAngle = angle;
        // Every crank-angle chart of the document moves its marker.
        MoveCrankAngleMarkers(m_doc, angle);
        if (m_nSlot < 0) OnCrankAngle(angle);
        NotifyCurrentPoint(&m_doc, angle);
    }
    return true;
}

// Expects an angle already brought into one cycle, as PointAt does. Charts with another kind of X
// axis ignore the call.
void CChart2dView::OnCrankAngle(int nCrankAngle) {
    if (XAxisType() != 29) return;
    m_pChart->SetMarker(nCrankAngle);
    m_pChart->ShowMarker(true);
    m_pChart->Refresh();
}

// --- printing and pictures ------------------------------------------------------------

double CChart2dView::PrintSide(const QPrinter& printer, double unitsPerInch) {
    const QRectF paper = printer.paperRect(QPrinter::Inch);
    const QRectF page = printer.pageRect(QPrinter::Inch);
    const double offX = page.left() - paper.left(), offY = page.top() - paper.top();
    const double w = paper.width() - 2.0 * offX - 2.0, h = paper.height() - 2.0 * offY - 2.0;
    return std::max(1.0, std::min(w, h)) * unitsPerInch;
}

void CChart2dView::PrintChart(QPainter& painter, double side) {
    // The printer's font, black on white; the screen's come back afterwards.
    const QFont screenFont = m_pChart->ChartFont();
    // The font goes in before PrepareChart, which measures the margins with it; the same order
    // holds when the screen font is put back.
    m_pChart->SetChartFont(painter.font());
    PrepareChart(true, false);
    const int n = std::max(1, static_cast<int>(side));
    // The square is drawn at the painter's origin, so its place on the page depends on the
    // transform the caller has set.
    m_pChart->Render(painter, QRect(0, 0, n, n), true);
    m_pChart->SetChartFont(screenFont);
    PrepareChart(false, false);
    m_pChart->Refresh();
}

bool CChart2dView::ExportBitmap(const QString& path) {
    m_bExporting = true;
    PrepareChart(false, true);
    const bool bOk = m_pChart->ExportBitmap(path, QSize(kExportWidth, kExportHeight));
    m_bExporting = false;
    // The screen look is restored whether or not the file was written, which is why the outcome is
    // held in bOk until the end.
    PrepareChart(false, false);
    m_pChart->Refresh();
    return bOk;
}

bool CChart2dView::ExportPicture(const std::filesystem::path& path) {
    return ExportBitmap(QString::fromStdString(path.string()));
}

}  // namespace kst
