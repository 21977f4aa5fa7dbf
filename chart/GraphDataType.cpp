/*
 * Describes the graph data types in one table and resolves a type into the result arrays to chart
 * and the types that name its curves. A plain type carries its array number in its own row; a
 * combination carries -1 there and has its curves in a second table, which GraphCurves searches.
 * The type number is the table index, and zone rows and saved settings hold the same numbers, so
 * rows cannot be reordered freely.
 */
#include "chart/GraphDataType.h"

#include "base/Assert.h"

namespace kst {
namespace {

constexpr GraphKind R = GraphKind::Rpm;
constexpr GraphKind C = GraphKind::CrankAngle;
// Stands in nResultArray where a type has no single array of its own; GraphCurves then looks the
// type up in kCombos.
constexpr int kCombo = -1;

// Array numbers are not type numbers: BMEP is type 15 but array 8, IMEP type 16 but array 7. A
// combination's nCurves must equal nCount in its kCombos entry.
constexpr GraphDataTypeInfo kTypes[kGraphDataTypes] = {
    {"(None)", " ", R, 1, 0, {{0, 0}, {0, 0}, {0, 0}}},
    {"Engine Speed (RPM)", "RPM", R, 1, 1, {{1000, 5000}, {1000, 9000}, {1000, 14500}}},
    {"Power (HP)", "HP", R, 1, 2, {{0, 500}, {0, 1000}, {0, 4000}}},
    {"Torque (lb-ft)", "lb-ft", R, 1, 3, {{0, 500}, {0, 1000}, {0, 4000}}},
    {"Manifold Pressure (psi)", "psi", R, 1, 4, {{0, 10}, {0, 25}, {0, 45}}},
    {"Boost Pressure (psi)", "psi", R, 1, 5, {{0, 10}, {0, 25}, {0, 45}}},
    {"Volumetric Eff.(%)", "%", R, 1, 6, {{0, 50}, {0, 100}, {0, 150}}},
    {"Power,Torque combo", "HP,lb-ft", R, 2, kCombo, {{0, 500}, {0, 1000}, {0, 4000}}},
    {"Indicated Power (HP)", "HP", R, 1, 10, {{0, 500}, {0, 1000}, {0, 4000}}},
    {"Frictional Power (HP)", "HP", R, 1, 11, {{0, 500}, {0, 1000}, {0, 2000}}},
    {"Pumping Power (HP)", "HP", R, 1, 12, {{0, 500}, {0, 1000}, {0, 2000}}},
    {"Mechanical Eff.(%)", "%", R, 1, 13, {{0, 50}, {0, 105}, {0, 150}}},
    {"Induction Airflow (CFM)", "CFM", R, 1, 14, {{0, 1000}, {0, 2000}, {0, 4000}}},
    {"Piston Gas Force (lbs)", "lbs", R, 1, 15, {{0, 1000}, {0, 2000}, {0, 4000}}},
    {"Piston Speed (fpm)", "fpm", R, 1, 16, {{0, 1000}, {0, 3000}, {0, 6000}}},
    {"BMEP (psi)", "psi", R, 1, 8, {{0, 50}, {0, 100}, {0, 500}}},
    {"IMEP (psi)", "psi", R, 1, 7, {{0, 50}, {0, 100}, {0, 500}}},
    {"FMEP (psi)", "psi", R, 1, 9, {{0, 50}, {0, 100}, {0, 500}}},
    {"PMEP (psi)", "psi", R, 1, 17, {{0, 50}, {0, 100}, {0, 500}}},
    {"Power combo", "HP", R, 4, kCombo, {{0, 500}, {0, 1000}, {0, 4000}}},
    {"Pressures combo", "psi", R, 4, kCombo, {{0, 50}, {0, 100}, {0, 500}}},
    {"Power-Wheel(HP)", "HP", R, 1, 18, {{0, 500}, {0, 1000}, {0, 4000}}},
    {"Power-Low Speed Lobe(HP)", "HP", R, 1, 19, {{0, 500}, {0, 1000}, {0, 4000}}},
    {"Power-High Speed Lobe(HP)", "HP", R, 1, 20, {{0, 500}, {0, 1000}, {0, 4000}}},
    {"Torque-Low Speed Lobe(lb-ft)", "lb-ft", R, 1, 21, {{0, 500}, {0, 1000}, {0, 4000}}},
    {"Torque-High Speed Lobe(lb-ft)", "lb-ft", R, 1, 22, {{0, 500}, {0, 1000}, {0, 4000}}},
    {"Power-Low\\Hi-Speed Lobes(HP)", "HP", R, 2, kCombo, {{0, 500}, {0, 1000}, {0, 4000}}},
    {"Torque-Low\\Hi-Speed Lobes(lb-ft)", "lb-ft", R, 2, kCombo, {{0, 500}, {0, 1000}, {0, 4000}}},
    {"Torque-Wheel(lb-ft)", "lb-ft", R, 1, 23, {{0, 500}, {0, 1000}, {0, 4000}}},
    {"Crank Angle (degrees)", "degrees", C, 1, 24, {{0, 180}, {0, 360}, {0, 720}}},
    {"Intake Pressure (bar)", "bar", C, 1, 25, {{0, 2}, {-1, 3}, {-3, 5}}},
    {"Exhaust Pressure (bar)", "bar", C, 1, 26, {{0, 2}, {-1, 3}, {-3, 5}}},
    {"Cylinder Pressure (bar)", "bar", C, 1, 27, {{0, 80}, {0, 200}, {0, 500}}},
    {"Cylinder Trapped Mass (lb)", "lbs", C, 1, 28, {{0, 0.001f}, {0, 0.002f}, {0, 0.005f}}},
    {"Intake Velocity (Mach)", "Mach", C, 1, 29, {{-1, 1}, {-2, 2}, {-5, 5}}},
    {"Exhaust Velocity (Mach)", "Mach", C, 1, 30, {{-1, 1}, {-2, 2}, {-5, 5}}},
    {"Cylinder Volume (ci)", "ci", C, 1, 31, {{0, 300}, {0, 1000}, {0, 2000}}},
    {"Intake Valve Lift (in)", "in", C, 1, 32, {{0, 1}, {0, 2}, {0, 3}}},
    {"Exhaust Valve Lift (in)", "in", C, 1, 33, {{0, 1}, {0, 2}, {0, 3}}},
    {"Pressures combo", "bar", C, 2, kCombo, {{0, 2}, {-1, 3}, {-3, 5}}},
};

// One combination type. anArrays[i] and anLabelTypes[i] belong to the same curve, and places from
// nCount on are zero.
struct Combo {
    int nType;
    int nCount;
    int anArrays[4];
    int anLabelTypes[4];
};

// The label types are those whose own rows chart the same array: in type 19, array 10 is labelled
// by type 8.
constexpr Combo kCombos[] = {
    {7, 2, {2, 3}, {2, 3}},
    {19, 4, {2, 10, 11, 12}, {2, 8, 9, 10}},
    {20, 4, {8, 7, 9, 17}, {15, 16, 17, 18}},
    {26, 2, {19, 20}, {22, 23}},
    {27, 2, {21, 22}, {24, 25}},
    {39, 2, {25, 26}, {30, 31}},
};

}  // namespace

bool IsGraphDataType(int nType) { return nType >= 0 && nType < kGraphDataTypes; }

const GraphDataTypeInfo& GraphDataType(int nType) {
    KST_ASSERT(IsGraphDataType(nType));
    return kTypes[nType];
}

// Both outputs are cleared first, so places past the returned count hold 0. Type 0 still counts as
// one curve, with array 0.
int GraphCurves(int nType, std::array<int, 4>& anArrays, std::array<int, 4>& anLabelTypes) {
    const GraphDataTypeInfo& info = GraphDataType(nType);
    anArrays.fill(0);
    anLabelTypes.fill(0);
    if (info.nResultArray != kCombo) {
        anArrays[0] = info.nResultArray;
        anLabelTypes[0] = nType;
        return 1;
    }
    for (const Combo& combo : kCombos) {
        if (combo.nType != nType) continue;
        for (int i = 0; i < combo.nCount; ++i) {
            anArrays[static_cast<size_t>(i)] = combo.anArrays[i];
            anLabelTypes[static_cast<size_t>(i)] = combo.anLabelTypes[i];
        }
        // Catches the two tables drifting apart when a combination gains or loses a curve.
        KST_ASSERT(combo.nCount == info.nCurves);
        return combo.nCount;
    }
    // Reached only when a row says kCombo but kCombos has no entry for it. No return statement
    // follows, so this call must not come back.
    AssertionFailure(__FILE__, __LINE__);
}

const char* RangeModeText(int nMode) {
    static constexpr const char* kTexts[] = {"Auto-Range", "Low-Range", "Mid-Range", "Hi-Range",
                                             "Custom-Range"};
    // The mode is the index into kTexts, so the texts must stay in RangeMode order.
    KST_ASSERT(nMode >= 0 && nMode <= 4);
    return kTexts[nMode];
}

}  // namespace kst
