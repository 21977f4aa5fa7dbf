/*
 * Holds the display text and number format of each unit and looks them up by id. The text and
 * format getters both go through FindUnitRow, whose range check keeps an unknown id from indexing
 * the table.
 */
#include "sim/SpecUnits.h"

namespace kst {

namespace {

// Rows must stand in id order, because lookup uses the id as the index and never compares nId:
// kUnitInch is 5 and so must be the sixth row.
constexpr SpecUnitRow kUnitTable[kUnitCount] = {
    {kUnitNone, " ", "%.2f"},
    {kUnitPlain2, " ", "%.2f"},
    {kUnitPlain3, " ", "%.3f"},
    {kUnitPlain4, " ", "%.4f"},
    {kUnitPercent, "%", "%.1f"},
    {kUnitInch, "in", "%.3f"},
    {kUnitCentimeter, "cm", "%.1f"},
    {kUnitMillimeter, "mm", "%.2f"},
    {kUnitSquareInch, "sqin", "%.2f"},
    {kUnitSquareMm, "sqmm", "%.2f"},
    {kUnitCubicInch, "ci", "%.1f"},
    {kUnitCubicCm, "cc", "%.2f"},
    {kUnitDegree, "Deg", "%.1f"},
    {kUnitRpm, "rpm", "%.0f"},
    {kUnitInHg, "inHg", "%.2f"},
    {kUnitInH2O, "inH2O", "%.1f"},
    {kUnitCmHg, "cmHg", "%.3f"},
    {kUnitCmH2O, "cmH2O", "%.2f"},
    {kUnitPsi, "psi", "%.1f"},
    {kUnitCfm, "cfm", "%.1f"},
    {kUnitLitrePerMin, "l/min", "%.3f"},
    {kUnitLbsPerMin, "lbs/min", "%.1f"},
    {kUnitKgPerMin, "kg/min", "%.3f"},
    {kUnitHorsepower, "HP", "%.1f"},
};

}  // namespace

bool IsKnownUnit(int nUnits) { return nUnits >= 0 && nUnits < kUnitCount; }

const SpecUnitRow* FindUnitRow(int nUnits) {
    return IsKnownUnit(nUnits) ? &kUnitTable[nUnits] : nullptr;
}

const char* GetUnitText(int nUnits) {
    const SpecUnitRow* row = FindUnitRow(nUnits);
    return row ? row->pszText : nullptr;
}

const char* GetUnitFormat(int nUnits) {
    const SpecUnitRow* row = FindUnitRow(nUnits);
    return row ? row->pszFormat : nullptr;
}

}  // namespace kst
