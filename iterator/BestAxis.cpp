/*
 * Chooses the value range of a bar chart so that the scores and the baseline fit with some margin.
 */
#include "iterator/BestAxis.h"

#include <algorithm>
#include <cmath>

namespace kst {

BestAxisRange FitBestAxis(const BestAxisRange& current, bool bKept, double fWorst, double fBest,
                          double fBaseline) {
    BestAxisRange axis = current;
    double low = 0.0;
    double high = fBaseline;
    if (!bKept) {
        axis = {0.0, fBaseline};
    } else {
        low = fWorst;
        high = fBest;
    }
    low = std::min(low, fBaseline);
    high = std::max(high, fBaseline);
    const bool bFits = axis.fMin <= low - 2.0 && axis.fMax >= high + 2.0 &&
                       axis.fMax - axis.fMin <= 1.25 * (high - low);
    if (!bFits) {
        // Scores from 280 to 320 around a baseline of 300 give m = 4 and an axis from 275 to 325.
        const double m = 0.1 * (high - low);
        axis.fMin = std::max(0.0, std::trunc(low - m - 1.0));
        axis.fMax = std::trunc(high + m + 1.0);
    }
    return axis;
}

}  // namespace kst
