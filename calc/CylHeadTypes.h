#pragma once
// The built-in cylinder-head types of the "Cylinder Head Type" selection:
// representative flow-bench curves (28 inH2O, eight points per side) for
// common head families, from a stock two-valve wedge to a raced four-valve
// pentroof. Type 25 of the selection is the user's own flow data and has no
// row here.

#include <array>

namespace kst {

struct CylHeadTypeRow {
    int nType;                           // 1 .. kHeadTypeCount
    const char* pszName;                 // the selection's text and the data's description
    int nValvesPerPort;                  // both sides
    float fIntakeTestDiameter;           // in
    float fExhaustTestDiameter;          // in
    std::array<float, 8> afLift;         // in, both sides
    std::array<float, 8> afIntakeFlow;   // cfm at 28 inH2O
    std::array<float, 8> afExhaustFlow;  // cfm at 28 inH2O
};

inline constexpr int kHeadTypeCount = 24;
inline constexpr int kHeadTypePoints = 8;
inline constexpr float kHeadTypeTestPressure = 28.0f;  // inH2O, both sides

// The row of a built-in type, or nullptr for a number outside 1 .. 24.
const CylHeadTypeRow* FindCylHeadType(int nType);

}  // namespace kst
