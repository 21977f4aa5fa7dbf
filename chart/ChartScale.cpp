/*
 * Rounds axis ranges and tick steps to plain numbers. NiceScale first has WidenZeroSpan order and
 * part the ends, then takes NiceStep of the span and moves both ends outward to multiples of that
 * step; 130 to 870 gives step 200 and range 0 to 1000.
 */
#include "chart/ChartScale.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kst {

double NiceStep(double fSpan) {
    // The negated test catches NaN along with zero and negative spans; log10 below needs a
    // positive number.
    if (!(fSpan > 0.0) || !std::isfinite(fSpan)) return 1.0;
    const double raw = fSpan / 5.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / magnitude;
    double nice = 10.0;
    if (fraction <= 1.0) nice = 1.0;
    else if (fraction <= 2.0) nice = 2.0;
    else if (fraction <= 5.0) nice = 5.0;
    return nice * magnitude;
}

void WidenZeroSpan(double& fMin, double& fMax) {
    if (!std::isfinite(fMin) || !std::isfinite(fMax)) {
        fMin = 0.0;
        fMax = 1.0;
        return;
    }
    if (fMin > fMax) std::swap(fMin, fMax);
    // The tolerance grows with the upper end: at 1000 a gap of 1e-9 or less counts as equal.
    if (fMax - fMin > 1e-12 * std::max(1.0, std::fabs(fMax))) return;
    const double half = fMin == 0.0 ? 0.5 : std::fabs(fMin) * 0.05;
    fMin -= half;
    fMax += half;
}

AxisScale NiceScale(double fLow, double fHigh) {
    WidenZeroSpan(fLow, fHigh);
    AxisScale scale;
    scale.fStep = NiceStep(fHigh - fLow);
    // A value a rounding error off a whole step counts as on it.
    scale.fMin = std::floor(fLow / scale.fStep + 1e-9) * scale.fStep;
    scale.fMax = std::ceil(fHigh / scale.fStep - 1e-9) * scale.fStep;
    // Rounding can leave a value a hair outside; one more step holds it.
    if (scale.fMin > fLow + 1e-9 * scale.fStep) scale.fMin -= scale.fStep;
    if (scale.fMax < fHigh - 1e-9 * scale.fStep) scale.fMax += scale.fStep;
    if (scale.fMax <= scale.fMin) scale.fMax = scale.fMin + scale.fStep;
    return scale;
}

}  // namespace kst
