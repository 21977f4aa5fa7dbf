#pragma once
// The unit table of the engine value records: for each unit id the text
// appended to shown values and the printf format used to show them. Ids 0 to
// 3 carry no unit and differ only in precision.

namespace kst {

inline constexpr int kUnitNone = 0;          // " "  "%.2f"
inline constexpr int kUnitPlain2 = 1;        // " "  "%.2f" (compression ratio)
inline constexpr int kUnitPlain3 = 2;        // " "  "%.3f" (rod ratio)
inline constexpr int kUnitPlain4 = 3;        // " "  "%.4f"
inline constexpr int kUnitPercent = 4;       // "%"
inline constexpr int kUnitInch = 5;          // "in"
inline constexpr int kUnitCentimeter = 6;    // "cm"
inline constexpr int kUnitMillimeter = 7;    // "mm"
inline constexpr int kUnitSquareInch = 8;    // "sqin"
inline constexpr int kUnitSquareMm = 9;      // "sqmm"
inline constexpr int kUnitCubicInch = 10;    // "ci"
inline constexpr int kUnitCubicCm = 11;      // "cc"
inline constexpr int kUnitDegree = 12;       // "Deg"
inline constexpr int kUnitRpm = 13;          // "rpm"
inline constexpr int kUnitInHg = 14;         // "inHg"
inline constexpr int kUnitInH2O = 15;        // "inH2O"
inline constexpr int kUnitCmHg = 16;         // "cmHg"
inline constexpr int kUnitCmH2O = 17;        // "cmH2O"
inline constexpr int kUnitPsi = 18;          // "psi"
inline constexpr int kUnitCfm = 19;          // "cfm"
inline constexpr int kUnitLitrePerMin = 20;  // "l/min"
inline constexpr int kUnitLbsPerMin = 21;    // "lbs/min"
inline constexpr int kUnitKgPerMin = 22;     // "kg/min"
inline constexpr int kUnitHorsepower = 23;   // "HP"

inline constexpr int kUnitCount = 24;

struct SpecUnitRow {
    int nId;
    const char* pszText;    // appended to values after a blank
    const char* pszFormat;  // printf format of values in this unit
};

// True for the ids 0 .. kUnitCount-1.
bool IsKnownUnit(int nUnits);
// The row of a unit id, or nullptr for an id outside the table.
const SpecUnitRow* FindUnitRow(int nUnits);
// Text and format of a unit id; nullptr for an id outside the table.
const char* GetUnitText(int nUnits);
const char* GetUnitFormat(int nUnits);

}  // namespace kst
