/*
 * Draws a valve timing diagram: two lift curves from LiftProfile and, painted over them,
 * dimensions, stroke names and dead centres. CreateTimingChart must run first, since UpdateFromCam
 * returns at once until m_bCreated is set. UpdateFromCam keeps the cam pointer, turns the valve
 * events into crank angles, computes the profiles, scales both lift axes and replots. Each paint
 * then reaches DrawAnnotations through PaintOverlay, which reads the kept cam again and uses
 * m_bIntake and m_bExhaust to decide which dimensions apply. Because the curves date from the last
 * update and the dimensions from the paint, a changed cam needs a new UpdateFromCam to keep the
 * two in step.
 */
#include "cam/ui/CamTimingChart2D.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "cam/Cam.h"
#include "controls/ui/Dimension.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {

// The range is shorter than the 720 degrees of a full cycle, so the power and compression strokes
// at its ends show 120 of their 180 degrees.
constexpr double kXMin = 60.0;
constexpr double kXMax = 660.0;

// Both lift axes from the larger lift: maximum and step.
void LiftScale(bool bMetric, float fLift, double& fMax, double& fStep) {
    // The steps leave headroom above the peak, where the centreline dimensions stand. A lift of
    // 0.5 in gets an axis to 1.0 by 0.1, and 0.9 in gets one to 1.6 by 0.2; in metric, 12.7 mm
    // gets 25 by 2.
    if (bMetric) {
        if (fLift <= 17.0f) fMax = 25.0, fStep = 2.0;
        else if (fLift <= 21.0f) fMax = 30.0, fStep = 2.0;
        else if (fLift <= 28.0f) fMax = 40.0, fStep = 5.0;
        else fMax = 55.0, fStep = 5.0;
    } else {
        if (fLift <= 0.7f) fMax = 1.0, fStep = 0.1;
        else if (fLift <= 0.85f) fMax = 1.2, fStep = 0.1;
        else if (fLift <= 1.1f) fMax = 1.6, fStep = 0.2;
        else fMax = 2.2, fStep = 0.2;
    }
}

// Gate for computing a profile: the four records must be valid before their values are read. As
// the ramp rate is among them, the fallback of 0 in UpdateFromCam never reaches a profile.
bool Drawable(const CFloatPtSpec& open, const CFloatPtSpec& close, const CFloatPtSpec& lift,
              const CCam& cam) {
    return open.IsValid() && close.IsValid() && lift.IsValid() && cam.rampRate.IsValid();
}

}  // namespace

CCamTimingChart2D::CCamTimingChart2D(QWidget* parent) : CChart2D(parent) {
    m_font = QFont("Arial", 8);
    m_italic = QFont("Arial", 8);
    m_italic.setItalic(true);
    // The rows are indexed by Dim, so their order must match that enum exactly; a row out of place
    // would put one dimension's label and placement on another.
    const struct {
        int side, offset;
        const char* label;
        const char* format;
        int placement;
    } kDims[kDimCount] = {
        {CDimension::kAbove, 24, "LCA", "%.1f", CDimension::kBetween},
        {CDimension::kAbove, 24, "Overlap", "%.1f", CDimension::kRightOfSecond},
        {CDimension::kBelow, 12, "IVO", "%.1f", CDimension::kLeftOfFirst},
        {CDimension::kBelow, 12, "IVC", "%.1f", CDimension::kRightOfSecond},
        {CDimension::kBelow, 24, "Intake Dur", "%.1f", CDimension::kBetween},
        {CDimension::kAbove, 12, "ICA", "%.1f", CDimension::kBetween},
        {CDimension::kBelow, 12, "EVO", "%.1f", CDimension::kLeftOfFirst},
        {CDimension::kBelow, 12, "EVC", "%.1f", CDimension::kRightOfSecond},
        {CDimension::kBelow, 30, "Exhaust Dur", "%.1f", CDimension::kBetween},
        {CDimension::kAbove, 12, "ECA", "%.1f", CDimension::kBetween},
        {CDimension::kAbove, 8, "Power", nullptr, CDimension::kBetween},
        {CDimension::kAbove, 8, "Exhaust", nullptr, CDimension::kBetween},
        {CDimension::kAbove, 8, "Intake", nullptr, CDimension::kBetween},
        {CDimension::kAbove, 8, "Compression", nullptr, CDimension::kBetween},
    };
    // Every dimension prefers its text between the arrows; the placement column is only the
    // fallback, passed on where it differs from kBetween.
    for (int i = 0; i < kDimCount; ++i) {
        const auto& d = kDims[i];
        m_dims[static_cast<std::size_t>(i)] =
            std::make_unique<CDimension>(d.side, CDimension::kBetween, d.offset, d.label, d.format);
        if (d.placement != CDimension::kBetween)
            m_dims[static_cast<std::size_t>(i)]->SetFallbackPlacement(d.placement);
    }
    // Replaces the offsets 24 and 30 of the table, because the duration rows depend on the text
    // height. The rows are measured with m_italic, which therefore has to be set up before this
    // point.
    m_dims[kIntakeDur]->SetExtension(IntakeDurRow());
    m_dims[kExhaustDur]->SetExtension(ExhaustDurRow());
}

CCamTimingChart2D::~CCamTimingChart2D() = default;

void CCamTimingChart2D::CreateTimingChart(const QRect& rect, QWidget* parent) {
    // Repainting stays off until the end of the setup, so no half-configured chart is drawn.
    SetRepaint(false);
    // The size is raised to at least 1 by 1 pixel, so an empty rectangle still gives a chart with
    // a real size.
    Create("Timing Diagram", QRect(rect.topLeft(), rect.size().expandedTo(QSize(1, 1))), parent);
    ChartColors colors;
    colors.background = QColor(236, 233, 216);
    colors.legendBackground = QColor(236, 233, 216);
    colors.plotBackground = Qt::white;
    SetColors(colors);
    SetChartFont(m_font);
    SetLegendShown(false);  // the curves are named on the diagram itself
    SetAxisTitle(kXAxis, "Crank Degrees");
    SetAxisRange(kXAxis, kXMin, kXMax);
    SetAxisStep(kXAxis, 30.0);
    SetAxisPrecision(kXAxis, 0);
    SetY2Shown(true);
    for (int axis : {kYAxis, kY2Axis}) {
        SetAxisTitle(axis, "VALVE LIFT ( IN. )");
        SetAxisRange(axis, 0.0, 1.0);
        SetAxisStep(axis, 0.1);
        SetAxisPrecision(axis, 1);
    }
    ChartDataStyle grid;
    grid.nLinePattern = 2;
    grid.lineColor = QColor(220, 220, 220);
    SetGridStyle(kXAxis, grid);
    SetGridStyle(kYAxis, grid);
    // One curve per group, so that intake and exhaust can each have an axis of their own. The
    // point count must agree with the one UpdateFromCam passes to SetCurve.
    SetGroupSize(kFirstGroup, 1, LiftProfile::kPoints);
    SetGroupSize(kSecondGroup, 1, LiftProfile::kPoints);
    ChartDataStyle exhaust;
    exhaust.lineColor = QColor(255, 0, 0);
    exhaust.nLinePattern = 2;
    exhaust.nLineWidth = 1;
    exhaust.nPointSymbol = 1;
    SetStyle(kFirstGroup, 0, exhaust);
    ChartDataStyle intake = exhaust;
    intake.lineColor = QColor(0, 0, 255);
    SetStyle(kSecondGroup, 0, intake);
    const int nMargin = 3 * QFontMetrics(m_font).height();
    SetReservedMargins(nMargin, nMargin);
    // The dimensions below the plot take rows under the axis numbers and
    // its title, never on them.
    AxisOf(kXAxis)->setPadding(BelowRowsHeight());
    // From here on UpdateFromCam takes effect. Both curves stay hidden until it has a profile to
    // show.
    m_bCreated = true;
    SetDisplay(kFirstGroup, 0, kHidden);
    SetDisplay(kSecondGroup, 0, kHidden);
    SetRepaint(true);
}

void CCamTimingChart2D::UpdateFromCam(const CCam* pCam) {
    if (!m_bCreated) return;
    // Kept even when neither curve can be drawn, since DrawAnnotations checks the flags as well as
    // the pointer. With null, the axes keep the scale of the last cam.
    m_pCam = pCam;
    SetRepaint(false);
    m_bIntake = false;
    m_bExhaust = false;
    bool bMetric = false;
    if (pCam != nullptr) {
        const CCam& cam = *pCam;
        const int nMethod = cam.timingMethodA.IsValid() ? cam.timingMethodA.GetValue() : 0;
        const float fRamp = cam.rampRate.IsValid() ? cam.rampRate.GetValue() : 0.0f;
        // The unit of the intake lift decides the scale and titles of both axes.
        bMetric = cam.intakeValveLift.GetUnits() == kUnitMillimeter;
        if (Drawable(cam.ivoA, cam.ivcA, cam.intakeValveLift, cam)) {
            m_intake = LiftProfile{};
            m_intake.timingMethod = nMethod;
            // Intake events count from the dead centres: opening before the TDC at 360, closing
            // after the BDC at 540. IVO 30 and IVC 60 give 330 to 600, which is 270 degrees; a
            // negative IVO of -5 opens after TDC, at 365.
            m_intake.openAngle = 360.0f - cam.ivoA.GetValue();
            m_intake.closeAngle = cam.ivcA.GetValue() + 540.0f;
            m_intake.maxLift = cam.intakeValveLift.GetValue();
            m_intake.rampRate = fRamp;
            m_bIntake = ComputeLiftProfile(m_intake, cam.intakeValveLift.GetUnits());
        }
        if (Drawable(cam.evoA, cam.evcA, cam.exhaustValveLift, cam)) {
            m_exhaust = LiftProfile{};
            m_exhaust.timingMethod = nMethod;
            // Exhaust opening counts back from the BDC at 180 and closing forward from the TDC at
            // 360, so EVO 60 and EVC 30 give 120 to 390.
            m_exhaust.openAngle = 180.0f - cam.evoA.GetValue();
            m_exhaust.closeAngle = cam.evcA.GetValue() + 360.0f;
            m_exhaust.maxLift = cam.exhaustValveLift.GetValue();
            m_exhaust.rampRate = fRamp;
            m_bExhaust = ComputeLiftProfile(m_exhaust, cam.exhaustValveLift.GetUnits());
        }
        if (m_bIntake)
            SetCurve(kSecondGroup, 0, m_intake.angle.data(), m_intake.lift.data(),
                     LiftProfile::kPoints);
        if (m_bExhaust)
            SetCurve(kFirstGroup, 0, m_exhaust.angle.data(), m_exhaust.lift.data(),
                     LiftProfile::kPoints);
        // A valid lift counts here even when its curve cannot be drawn. With no valid lift the
        // value stays 0 and the smallest scale is chosen.
        float fLarger = 0.0f;
        if (cam.intakeValveLift.IsValid())
            fLarger = std::max(fLarger, cam.intakeValveLift.GetValue());
        if (cam.exhaustValveLift.IsValid())
            fLarger = std::max(fLarger, cam.exhaustValveLift.GetValue());
        double fMax = 1.0, fStep = 0.1;
        LiftScale(bMetric, fLarger, fMax, fStep);
        // At 0.050-inch timing the axes start at 0.050 in, so the curves
        // cross them at the entered events.
        const double fMin = nMethod == kFiftyThou ? (bMetric ? 1.27 : 0.05) : 0.0;
        for (int axis : {kYAxis, kY2Axis}) {
            SetAxisRange(axis, fMin, fMax);
            SetAxisStep(axis, fStep);
            SetAxisPrecision(axis, bMetric ? 0 : 1);
            SetAxisTitle(axis, bMetric ? "VALVE LIFT ( MM )" : "VALVE LIFT ( IN. )");
        }
    }
    // A curve that was not computed this time is hidden, because its group still holds the points
    // of an earlier cam.
    SetDisplay(kSecondGroup, 0, m_bIntake ? kShown : kHidden);
    SetDisplay(kFirstGroup, 0, m_bExhaust ? kShown : kHidden);
    SetRepaint(true);
    replot();
}

void CCamTimingChart2D::resizeEvent(QResizeEvent* event) {
    // The order matters: the base class takes the new size, Prepare lays the plot out for it, and
    // only then is it painted, without waiting for a queued repaint.
    CChart2D::resizeEvent(event);
    Prepare();
    replot(QCustomPlot::rpImmediateRefresh);
}

void CCamTimingChart2D::PaintOverlay(QPainter& painter) {
    CChart2D::PaintOverlay(painter);
    DrawAnnotations(painter);
}

// Rows of the dimensions below the plot, measured down from the foot of the
// X axis's title: the events at 12 pixels (IVO at 18 when it must stand
// beside its span), then the intake and the exhaust duration, each a text
// height lower, so that no text meets another row's line.
int CCamTimingChart2D::IntakeDurRow() const { return 18 + TextHeight(); }
int CCamTimingChart2D::ExhaustDurRow() const { return IntakeDurRow() + TextHeight(); }
// The total that CreateTimingChart reserves as axis padding; a new or lower row must be counted
// here or it falls outside the reserved space. With a text height of 14 the intake row is at 32,
// the exhaust row at 46, and the total is 46 + 7 + 4 = 57 pixels.
int CCamTimingChart2D::BelowRowsHeight() const { return ExhaustDurRow() + TextHeight() / 2 + 4; }
int CCamTimingChart2D::TextHeight() const { return QFontMetrics(m_italic).height(); }

void CCamTimingChart2D::DrawAnnotations(QPainter& painter) {
    // Cleared before the size check, so a plot without area leaves both lists empty rather than
    // holding the last paint's entries.
    m_drawn.clear();
    m_geometry.clear();
    const QRect plot = PlotRect();
    if (plot.width() <= 0 || plot.height() <= 0) return;
    painter.save();
    const int nTextHeight = QFontMetrics(m_font).height();
    // Set before any dimension is drawn, since the layout recorded in draw is computed from the
    // painter's current font.
    painter.setFont(m_italic);
    const auto xPixel = [this](double x) {
        return static_cast<int>(std::lround(Unmap(x, 0.0).x()));
    };
    const int top = plot.top();
    const int bottom = plot.bottom();
    // Draws one dimension between two crank angles and records it, so m_drawn and m_geometry stay
    // index for index alike. The ends may come in either order: IVO -5 passes 365 and 360, which
    // are swapped to run left to right while the text keeps the value -5.
    const auto draw = [&](Dim d, double value, double x1, double x2, int y) {
        const int p1 = xPixel(std::min(x1, x2));
        const int p2 = xPixel(std::max(x1, x2));
        const CDimension& dim = *m_dims[static_cast<std::size_t>(d)];
        dim.Draw(painter, value, QPoint(p1, y), QPoint(p2, y));
        m_drawn.push_back(dim.Text(value));
        const CDimension::Layout layout =
            dim.ComputeLayout(value, QPoint(p1, y), QPoint(p2, y), painter.fontMetrics());
        DrawnDimension drawn{layout.text, layout.textRect, {layout.extension1, layout.extension2}};
        for (const CDimension::Arrow& a : layout.arrows) drawn.lines.emplace_back(a.tail, a.tip);
        if (layout.leader) drawn.lines.push_back(*layout.leader);
        m_geometry.push_back(std::move(drawn));
    };
    // The foot of the X axis's numbers and title, where the rows below start.
    const QCPAxis* pCrankAxis = AxisOf(kXAxis);
    // The bottom margin includes the padding reserved for the rows, so taking the padding off
    // leaves the foot of the title. With the plot's bottom at 300, a margin of 90 and a padding of
    // 57, the rows start at 333.
    const int below = bottom + pCrankAxis->axisRect()->margins().bottom() - pCrankAxis->padding();

    // Stroke names one text height above the plot.
    const int strokeY = top - nTextHeight;
    // The stroke names have no number format, so the value 0.0 is only a filler.
    draw(kPower, 0.0, kXMin, 180.0, strokeY);
    draw(kExhaust, 0.0, 180.0, 360.0, strokeY);
    draw(kIntake, 0.0, 360.0, 540.0, strokeY);
    draw(kCompression, 0.0, 540.0, kXMax, strokeY);

    // Dead centres.
    painter.setPen(QPen(QColor(192, 192, 192), 1));
    for (auto [x, name] : {std::pair{180.0, "BDC"}, {360.0, "TDC"}, {540.0, "BDC"}}) {
        const int px = xPixel(x);
        painter.drawLine(px, top, px, bottom);
        const QFontMetrics fm(painter.font());
        const QRect text(px - fm.horizontalAdvance(name) / 2 - 2, top + 3,
                         fm.horizontalAdvance(name) + 4, fm.height());
        // The white box interrupts the line just drawn so that the name stays readable. The pen
        // goes back to the line colour afterwards for the next dead centre.
        painter.fillRect(text, Qt::white);
        painter.setPen(QColor(128, 128, 128));
        painter.drawText(text, Qt::AlignCenter, name);
        painter.setPen(QPen(QColor(192, 192, 192), 1));
    }

    if (m_pCam != nullptr) {
        const CCam& cam = *m_pCam;
        // The group selects the lift axis the height is measured on; x does not matter for a
        // height.
        const auto liftY = [&](float lift, int nGroup) {
            return static_cast<int>(std::lround(Unmap(0.0, lift, nGroup).y()));
        };
        // Crank angles of the events and centrelines, set only for a drawn curve. The lobe centre
        // and overlap dimensions need one from each valve and are left out when either is empty.
        std::optional<double> evcAt;
        std::optional<double> ivoAt;
        std::optional<double> ecaAt;
        std::optional<double> icaAt;
        if (m_bExhaust) {
            const double evo = cam.evoA.GetValue();
            const double evc = cam.evcA.GetValue();
            const double ecl =
                cam.exhaustCenterline.IsValid() ? cam.exhaustCenterline.GetValue() : 0.0;
            // The number shown is the cam's own duration record; only the span is built from the
            // events.
            draw(kExhaustDur, cam.exhaustDuration.GetValue(), 180.0 - evo, 360.0 + evc, below);
            draw(kEvo, evo, 180.0 - evo, 180.0, below);
            draw(kEvc, evc, 360.0, 360.0 + evc, below);
            if (cam.exhaustCenterline.IsValid()) {
                // The exhaust centreline counts back from TDC and the intake one forward, so 110
                // lies at 250 and 106 at 466, each at the height of its valve's full lift.
                draw(kEca, ecl, 360.0 - ecl, 360.0,
                     liftY(cam.exhaustValveLift.GetValue(), kFirstGroup));
                ecaAt = 360.0 - ecl;
            }
            evcAt = 360.0 + evc;
        }
        if (m_bIntake) {
            const double ivo = cam.ivoA.GetValue();
            const double ivc = cam.ivcA.GetValue();
            const double icl =
                cam.intakeCenterline.IsValid() ? cam.intakeCenterline.GetValue() : 0.0;
            draw(kIntakeDur, cam.intakeDuration.GetValue(), 360.0 - ivo, 540.0 + ivc, below);
            // IVO and EVC share a row on either side of TDC. IVO 30 with EVC 25 leaves room at 12
            // pixels; with EVC 15 the IVO line drops to 18. The extension must be set before the
            // draw call below, as the same object is reused at every paint.
            const bool bRoom = ivo > 20.0 && cam.evcA.IsValid() && cam.evcA.GetValue() > 20.0;
            m_dims[kIvo]->SetExtension(bRoom ? 12 : 18);
            draw(kIvo, ivo, 360.0 - ivo, 360.0, below);
            draw(kIvc, ivc, 540.0, 540.0 + ivc, below);
            if (cam.intakeCenterline.IsValid()) {
                draw(kIca, icl, 360.0, 360.0 + icl,
                     liftY(cam.intakeValveLift.GetValue(), kSecondGroup));
                icaAt = 360.0 + icl;
            }
            ivoAt = 360.0 - ivo;
        }
        const float fIntakeLift =
            cam.intakeValveLift.IsValid() ? cam.intakeValveLift.GetValue() : 0.0f;
        const float fExhaustLift =
            cam.exhaustValveLift.IsValid() ? cam.exhaustValveLift.GetValue() : 0.0f;
        if (cam.lobeCenterAngle.IsValid() && m_bIntake && m_bExhaust && ecaAt && icaAt &&
            *ecaAt > 0.0 && *icaAt > 0.0 && fIntakeLift > 0.0f && fExhaustLift > 0.0f) {
            // Placed at the higher of the two peaks, so the line clears both curves.
            const int y = fIntakeLift >= fExhaustLift ? liftY(fIntakeLift, kSecondGroup)
                                                      : liftY(fExhaustLift, kFirstGroup);
            // The label is in cam degrees while the span is in crank degrees, twice as many:
            // centrelines at 250 and 466 span 216 for a lobe centre angle of 108.
            draw(kLca, cam.lobeCenterAngle.GetValue(), *ecaAt, *icaAt, y);
        }
        // Overlap exists only when the exhaust closes after the intake opens. IVO 30 and EVC 25
        // give 385 - 330 = 55 degrees; IVO -5 and EVC 0 give 360 against 365, and nothing is
        // drawn.
        if (ivoAt && evcAt && *ivoAt > 0.0 && *evcAt > 0.0 && *evcAt > *ivoAt)
            draw(kOverlap, *evcAt - *ivoAt, *ivoAt, *evcAt, bottom);
    }
    painter.restore();
}

}  // namespace kst
