/*
 * Translates numeric property codes into named chart properties through one constant table.
 * ChartPropCodes exposes the whole table and FindChartPropCode searches it by halves, so both
 * refer to the same static data and copy nothing. A code can be found and still name no property:
 * its prop is then kNone and its text says why.
 */
#include "chart/ChartProperties.h"

#include <algorithm>
#include <array>

namespace kst {

namespace {

using P = ChartProp;

// Codes must rise from entry to entry, because FindChartPropCode relies on the order; a misplaced
// one could become impossible to find. The array size must match the list too: a larger size would
// add zero-filled entries after 20737 and break that order.
constexpr std::array<ChartPropCode, 38> kCodes{{
    {265, P::kNone, "dropped: a drawing switch of the old library"},
    {512, P::kBackground, "chart background colour"},
    {514, P::kLegendBackground, "legend and title background colour"},
    {522, P::kPlotBackground, "plotting area background colour"},
    {768, P::kNone, "first data group attached (SetGroupSize and the element setters)"},
    {769, P::kNone, "second data group attached (SetGroupSize and the element setters)"},
    {1026, P::kXGridStyle, "X grid line style"},
    {1027, P::kYGridStyle, "Y grid line style"},
    {1536, P::kWidth, "chart width"},
    {1537, P::kHeight, "chart height"},
    {1801, P::kNone, "dropped: an X axis layout code of the old library"},
    {1805, P::kNone, "dropped: a Y axis origin code of the old library"},
    {1811, P::kXMax, "X axis maximum"},
    {1812, P::kYMax, "Y axis maximum"},
    {1813, P::kY2Max, "right Y axis maximum"},
    {1814, P::kXMin, "X axis minimum"},
    {1815, P::kYMin, "Y axis minimum"},
    {1816, P::kY2Min, "right Y axis minimum"},
    {2048, P::kFont, "chart font"},
    {2053, P::kLegendFont, "legend font"},
    {2816, P::kHeaderShown, "header shown"},
    {2817, P::kFooterShown, "footer shown"},
    {2824, P::kNone, "dropped: plot height of the old layout (the layout measures its fonts)"},
    {2827, P::kNone, "dropped: legend height of the old layout (the layout measures its fonts)"},
    {3072, P::kXTitle, "X axis title"},
    {3073, P::kYTitle, "Y axis title"},
    {3614, P::kXTitleShown, "X axis title shown"},
    {3615, P::kYTitleShown, "Y axis title shown"},
    {3625, P::kY2Shown, "right Y axis shown"},
    {3633, P::kY2TitleShown, "right Y axis title shown"},
    {17154, P::kNone, "dropped: legend anchoring code of the old library"},
    {17408, P::kNone, "dropped: legend orientation code of the old library"},
    {17668, P::kLegendShown, "legend shown"},
    {17920, P::kNone, "dropped: text-area anchoring code of the old library"},
    {20225, P::kNone, "dropped: Y axis annotation method of the old library"},
    {20226, P::kNone, "dropped: right Y axis annotation method of the old library"},
    {20736, P::kFirstGroupType, "first data group drawn as plot (1), bars (2) or area (5)"},
    {20737, P::kSecondGroupType, "second data group drawn as plot (1), bars (2) or area (5)"},
}};

}  // namespace

std::span<const ChartPropCode> ChartPropCodes() { return kCodes; }

const ChartPropCode* FindChartPropCode(int nCode) {
    const auto it = std::lower_bound(kCodes.begin(), kCodes.end(), nCode,
                                     [](const ChartPropCode& c, int n) { return c.nCode < n; });
    // lower_bound gives the first code not below nCode, which for a gap is the next one: 513 lands
    // on 514 and yields null. Above 20737 it gives the end, so that is tested before the entry is
    // read.
    return it != kCodes.end() && it->nCode == nCode ? &*it : nullptr;
}

}  // namespace kst
