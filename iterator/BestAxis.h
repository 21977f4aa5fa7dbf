#pragma once
// The value axis of the iterator dialogs' best-results bar charts: kept
// while it shows the scores with some room, refitted otherwise.

namespace kst {

struct BestAxisRange {
    double fMin = 0.0;
    double fMax = 0.0;
};

// `current`: the axis in force; `bKept`: the iterator has kept results,
// whose worst and best scores are given (ignored otherwise). The axis
// stays when its minimum lies at least 2 below, its maximum at least 2
// above the scores and the baseline, and it spans at most 1.25 times
// their spread; otherwise m := 0.1 (high - low), minimum := int(low - m - 1)
// (not below 0), maximum := int(high + m + 1).
BestAxisRange FitBestAxis(const BestAxisRange& current, bool bKept, double fWorst, double fBest,
                          double fBaseline);

}  // namespace kst
