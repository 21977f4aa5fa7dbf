#pragma once
// The context menus of the result chart views: per axis and view kind, the
// items in menu order with their command ids and the graph data type each
// sets, and the range-mode items. Qt-free, so the tables are tested alone.

#include <span>

namespace kst {

struct ChartMenuItem {
    unsigned nId;
    const char* pszText;
    int nType;  // graph data type, or range mode for the range menus
};

namespace ChartCommand {
inline constexpr unsigned kFirstX = 34620, kLastX = 34644;
inline constexpr unsigned kFirstLeft = 34650, kLastLeft = 34687;
inline constexpr unsigned kFirstRight = 34690, kLastRight = 34729;
inline constexpr unsigned kFirstXRange = 33503, kFirstLeftRange = 33508, kFirstRightRange = 33513;
inline constexpr unsigned kProperties = 33447;       // "&Properties..."
inline constexpr unsigned kCompareFromFile = 33522;  // "Make From File..."
inline constexpr unsigned kCompareFromTest = 33523;  // "Make From Current Test"
}  // namespace ChartCommand

// The data items of one axis (0 X, 1 left Y, 2 right Y) of a view kind
// (0 RPM chart, 1 crank-angle chart), in menu order.
std::span<const ChartMenuItem> ChartTypeMenu(int nViewKind, int nAxis);
// The five range-mode items of an axis; the Custom-Range item is last.
std::span<const ChartMenuItem> ChartRangeMenu(int nAxis);
// The graph data type a type command sets, or -1 for another id.
int ChartCommandType(unsigned nId, int& nAxis);
// The range mode a range command sets, or -1 for another id.
int ChartCommandRange(unsigned nId, int& nAxis);

}  // namespace kst
