#pragma once
// The chart properties the windows set, by name. Engine tools written for
// older charting code quote numeric property codes; this table says what
// each quoted code is here, so such a setting is one named call, and lists
// the codes whose meaning only the old library knew as dropped (setting one
// of them is accepted and does nothing).

#include <span>

namespace kst {

enum class ChartProp {
    kNone = 0,          // a dropped code
    kBackground,        // chart background colour (0x00BBGGRR)
    kLegendBackground,  // background behind the legend and titles
    kPlotBackground,    // plotting area background
    kForeground,        // axes, ticks and texts
    kPlotForeground,    // grid lines
    kWidth,             // chart size in pixels
    kHeight,
    kXMin,
    kXMax,  // axis ranges (setting one turns the axis's automatic range off)
    kYMin,
    kYMax,
    kY2Min,
    kY2Max,
    kXAuto,
    kYAuto,
    kY2Auto,  // automatic range on (1) or off (0)
    kXStep,
    kYStep,
    kY2Step,  // tick step, 0 for the chart's own
    kXPrecision,
    kYPrecision,
    kY2Precision,  // label decimals, -1 for the chart's own
    kXTitle,
    kYTitle,
    kY2Title,  // axis titles (text)
    kXTitleShown,
    kYTitleShown,
    kY2TitleShown,
    kY2Shown,  // the right Y axis drawn
    kFont,     // the chart's font (a QFont)
    kLegendFont,
    kHeaderShown,
    kFooterShown,  // the chart has no header or footer: always 0
    kLegendShown,
    kFirstGroupType,
    kSecondGroupType,  // ChartGroupType
    kXGridStyle,
    kYGridStyle,  // grid line pattern and colour (a ChartDataStyle)
    kTopMargin,
    kRightMargin,  // reserved plot margins in pixels, -1 automatic
};

// How a data group is drawn; the values are the codes the tools quote.
enum class ChartGroupType { kPlot = 1, kBar = 2, kArea = 5 };

struct ChartPropCode {
    int nCode;
    ChartProp prop;  // kNone for a dropped code
    const char* pszWhat;
};

// Every code the tools quote, in code order.
std::span<const ChartPropCode> ChartPropCodes();
// The entry of a code, or null for a code that is not quoted anywhere.
const ChartPropCode* FindChartPropCode(int nCode);

}  // namespace kst
