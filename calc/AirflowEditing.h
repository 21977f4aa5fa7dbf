#pragma once
// The point-by-point edits of the port-flow data entry: the point-count
// steps of its spin buttons and "Calc Others". They work on the dialog's
// working copy and refuse what the data could not hold.

#include <cstdint>

#include "calc/CylHeadFlow.h"

namespace kst {

// One step of a side's point count (nDelta limited to -1..+1). A step up
// gives the new last point the lift step of the two points before it and
// the flow of the point before it, on that side only; it is refused with 51
// (intake) or 52 (exhaust) when those two lifts do not ascend. A step past
// 2 or 10 points changes nothing. Returns 0 or the refusing message; the
// data are marked modified when the count changed.
std::uint16_t StepPointCount(CCylHeadFlow& flow, FlowSide side, int nDelta);

// "Calc Others": the points after nIndex take the lift step of point nIndex
// (lift 0 itself for the first point). Returns 0, or 51/52 when the step is
// not positive (nothing changes then).
std::uint16_t SpreadFromPoint(CCylHeadFlow& flow, FlowSide side, int nIndex);

}  // namespace kst
