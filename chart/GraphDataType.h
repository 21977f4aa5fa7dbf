#pragma once
// The graph data types a result chart can put on an axis: one per result
// array (per-RPM or per-crank-degree), plus combinations of several arrays.

#include <array>

namespace kst {

enum class GraphKind { Rpm, CrankAngle };

struct GraphDataTypeInfo {
    const char* pszName;  // curve label and axis title
    const char* pszUnit;
    GraphKind kind;        // Rpm: 68 points; CrankAngle: 720 points
    int nCurves;           // curves drawn
    int nResultArray;      // result array charted (1 to 33), 0 none, -1 combination
    float afPreset[3][2];  // Low, Mid, High range: min, max
};

inline constexpr int kGraphDataTypes = 40;

// Type 0 to 39; another number is a caller's error.
const GraphDataTypeInfo& GraphDataType(int nType);
bool IsGraphDataType(int nType);

// The curves of a type: for a combination the arrays and the types whose
// names label them, else the type's own array and name. Returns the count.
int GraphCurves(int nType, std::array<int, 4>& anArrays, std::array<int, 4>& anLabelTypes);

// Range modes of an axis.
enum RangeMode : short {
    kAutoRange = 0,
    kLowRange = 1,
    kMidRange = 2,
    kHiRange = 3,
    kCustomRange = 4
};
const char* RangeModeText(int nMode);

}  // namespace kst
