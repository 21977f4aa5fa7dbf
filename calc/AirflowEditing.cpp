/*
 * These edits change the lifts and flows of one side through CCylHeadFlow's own methods. Both
 * functions run CheckLiftStep before they change anything, because SpreadLifts asserts a positive
 * step.
 */
#include "calc/AirflowEditing.h"

#include <algorithm>

namespace kst {

std::uint16_t StepPointCount(CCylHeadFlow& flow, FlowSide side, int nDelta) {
    const int nOld = flow.PointCount(side);
    const int n = std::clamp(nOld + std::clamp(nDelta, -1, 1), CCylHeadFlow::kMinPoints,
                             CCylHeadFlow::kMaxPoints);
    if (n == nOld) return 0;
    if (n > nOld) {
        // The new point continues the step of the last two points in use.
        std::uint16_t nCode = 0;
        // Going from 4 to 5 points, n - 2 is index 3, the last point in use.
        if (!flow.CheckLiftStep(side, n - 2, nCode)) return nCode;
    }
    flow.SetPointCount(side, n);
    flow.SetModified(true);
    if (n > nOld) {
        flow.SpreadLifts(side, n - 2);
        const CFloatPtSpec& before = flow.Flow(side, n - 2);
        // An empty flow is not copied; the new point's flow then stays empty too.
        if (before.IsValid())
            CCylHeadFlow::SetDomestic(flow.Flow(side, n - 1), CCylHeadFlow::DomesticValue(before));
    }
    return 0;
}

std::uint16_t SpreadFromPoint(CCylHeadFlow& flow, FlowSide side, int nIndex) {
    if (nIndex < 0 || nIndex >= flow.PointCount(side)) return 0;
    std::uint16_t nCode = 0;
    if (!flow.CheckLiftStep(side, nIndex, nCode)) return nCode;
    flow.SpreadLifts(side, nIndex);
    flow.SetModified(true);
    return 0;
}

}  // namespace kst
