/*
 * Holds the built-in cylinder-head curves as a constant table and looks a row up by its type
 * number. The rows share five lift sets, and in each row one lift set serves both the intake and
 * the exhaust flows, so position i in the three arrays is one measured point. Rows are filled by
 * position: intake diameter comes before exhaust diameter and intake flows before exhaust flows,
 * and swapping two of the same type would still compile. A type number finds its row by position,
 * so the rows must stay in ascending order without gaps, starting at 1.
 */
#include "calc/CylHeadTypes.h"

namespace kst {
namespace {

// Lift sets shared by the rows (in): short-lift two-valve ports (A), race
// ports measured from low lift (B), big-lift two-valve ports (C), and two
// sets for four-valve heads (D, E).
constexpr std::array<float, 8> kLiftA = {0.2f, 0.3f, 0.4f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f};
// Used by types 8, 12 and 20. Changing a lift here moves the points of all three, so their flows
// would have to change with it: for type 8 the first lift, 0.05 in, pairs with 34 cfm intake and
// 30 cfm exhaust.
constexpr std::array<float, 8> kLiftB = {0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
// Used by types 13 and 21; the even 0.1 in steps go on to 0.9 in, where sets A and B stop at 0.7.
constexpr std::array<float, 8> kLiftC = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
// Used by types 14 to 16. The steps are uneven, from 0.07 in down to 0.03 in at the end (0.43 to
// 0.46), so code using these points must not assume a fixed step.
constexpr std::array<float, 8> kLiftD = {0.06f, 0.12f, 0.18f, 0.24f, 0.31f, 0.37f, 0.43f, 0.46f};
// Used by types 22 to 24, with 0.05 in steps up to 0.3 in and 0.1 in steps after that.
constexpr std::array<float, 8> kLiftE = {0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f};

// clang-format off
constexpr CylHeadTypeRow kRows[kHeadTypeCount] = {
    {1, "2-Valve, Wedge, Low Perf/Stock Ports & Valves", 1, 2.02f, 1.6f, kLiftA,
     {126, 167, 201, 207, 211, 211, 214, 214}, {92, 110, 118, 123, 124, 124, 125, 125}},
    {2, "2-Valve, Wedge, Low Perf/Pocket Porting", 1, 2.02f, 1.6f, kLiftA,
     {133, 176, 213, 219, 223, 223, 227, 227}, {97, 116, 125, 130, 131, 131, 132, 132}},
    {3, "2-Valve, Wedge, Low Perf/Ported, Large Valves", 1, 2.02f, 1.6f, kLiftA,
     {130, 177, 217, 239, 242, 242, 242, 242}, {101, 133, 153, 164, 164, 164, 171, 171}},
    {4, "2-Valve, Wedge, HP/Stock Ports And Valves", 1, 2.02f, 1.6f, kLiftA,
     {134, 176, 213, 219, 223, 223, 227, 227}, {97, 116, 125, 130, 131, 131, 132, 132}},
    {5, "2-Valve, Wedge, HP/Pocket Porting, Stock Valve Size", 1, 2.02f, 1.6f, kLiftA,
     {138, 187, 230, 253, 256, 256, 256, 256}, {107, 141, 162, 174, 174, 174, 181, 181}},
    {6, "2-Valve, Wedge, HP/Pocket Porting, Large Valves", 1, 2.02f, 1.6f, kLiftA,
     {140, 191, 234, 257, 261, 261, 261, 261}, {109, 143, 165, 177, 177, 177, 184, 184}},
    {7, "2-Valve, Wedge, HP/Fully Ported, Large Valves", 1, 2.04f, 1.625f, kLiftA,
     {139, 194, 240, 270, 278, 284, 284, 285}, {110, 152, 184, 187, 191, 194, 197, 197}},
    {8, "2-Valve, Wedge, All-Out Porting And Mods", 1, 2.08f, 1.65f, kLiftB,
     {34, 68, 140, 204, 257, 287, 306, 323}, {30, 60, 114, 155, 194, 216, 227, 240}},
    {9, "2-Valve, Hemi, Stock Ports, Stock Valves", 1, 2.19f, 1.88f, kLiftA,
     {141, 193, 235, 259, 263, 263, 263, 263}, {119, 157, 180, 193, 193, 193, 201, 201}},
    {10, "2-Valve, Hemi, Pocket Ported, Stock Valves", 1, 2.19f, 1.88f, kLiftA,
     {163, 222, 272, 299, 303, 303, 303, 303}, {137, 181, 208, 223, 223, 223, 232, 232}},
    {11, "2-Valve, Hemi, Pocket Ported, Large Valves", 1, 2.19f, 1.88f, kLiftA,
     {167, 227, 279, 307, 311, 311, 311, 311}, {141, 185, 213, 228, 228, 228, 238, 238}},
    {12, "2-Valve, Hemi, High-Flow, Fully Ported", 1, 2.25f, 1.9f, kLiftB,
     {40, 80, 165, 241, 304, 338, 361, 381}, {37, 75, 143, 195, 244, 272, 285, 302}},
    {13, "2-Valve, Hemi, High-Flow, All-Out Porting/Mods", 1, 2.42f, 1.9f, kLiftC,
     {191, 284, 355, 424, 460, 499, 525, 534}, {170, 227, 280, 343, 382, 413, 419, 425}},
    {14, "4-Valve, Hemi, Stock Ports And Valves", 2, 1.6f, 1.4f, kLiftD,
     {44, 86, 130, 156, 179, 198, 206, 212}, {40, 87, 131, 152, 165, 172, 178, 185}},
    {15, "4-Valve, Hemi, Ported With Large Valves", 2, 1.6f, 1.4f, kLiftD,
     {52, 102, 154, 184, 212, 235, 245, 251}, {47, 100, 150, 174, 188, 197, 204, 211}},
    {16, "4-Valve, Hemi, Race Porting And Mods", 2, 1.6f, 1.4f, kLiftD,
     {67, 132, 199, 239, 274, 304, 318, 325}, {61, 130, 194, 226, 244, 255, 263, 275}},
    {17, "2-Valve, Pentroof, Stock Ports, Stock Valves", 1, 1.518f, 1.303f, kLiftA,
     {98, 134, 163, 180, 182, 182, 182, 182}, {83, 109, 125, 134, 134, 134, 139, 139}},
    {18, "2-Valve, Pentroof, Pocket Ported, Stock Valves", 1, 1.518f, 1.303f, kLiftA,
     {113, 154, 189, 207, 210, 210, 210, 210}, {95, 125, 144, 155, 155, 155, 161, 161}},
    {19, "2-Valve, Pentroof, Pocket Ported, Large Valves", 1, 1.518f, 1.303f, kLiftA,
     {116, 157, 193, 213, 216, 216, 216, 216}, {98, 128, 148, 158, 158, 158, 165, 165}},
    {20, "2-Valve, Pentroof, High-Flow, Fully Ported", 1, 1.56f, 1.317f, kLiftB,
     {28, 56, 114, 167, 211, 234, 250, 264}, {26, 52, 99, 135, 169, 189, 198, 209}},
    {21, "2-Valve, Pentroof, High-Flow, All-Out Porting/Mods", 1, 1.677f, 1.317f, kLiftC,
     {132, 197, 246, 294, 319, 346, 364, 370}, {118, 157, 194, 238, 265, 286, 290, 295}},
    {22, "4-Valve, Pentroof, Stock Ports And Valves", 2, 1.303f, 1.106f, kLiftE,
     {37, 75, 117, 151, 174, 194, 233, 253}, {31, 64, 99, 128, 148, 165, 197, 215}},
    {23, "4-Valve, Pentroof, Ported With Large Valves", 2, 1.303f, 1.106f, kLiftE,
     {42, 87, 136, 174, 213, 241, 288, 311}, {36, 74, 115, 148, 180, 205, 244, 264}},
    {24, "4-Valve, Pentroof, Race Porting And Mods", 2, 1.378f, 1.142f, kLiftE,
     {48, 98, 154, 197, 241, 273, 326, 352}, {39, 81, 127, 163, 200, 226, 270, 291}},
};
// clang-format on

}  // namespace

// Takes constant time, with no search. The result points into the constant table, so it stays
// valid for the whole run and the caller must not free it.
const CylHeadTypeRow* FindCylHeadType(int nType) {
    // Must come before the indexing: 0 would give index -1, and 25, the user's own data, would
    // give index 24, one past the last row.
    if (nType < 1 || nType > kHeadTypeCount) return nullptr;
    // Type numbers start at 1 and indexes at 0, so type 8 is at index 7.
    const CylHeadTypeRow& row = kRows[nType - 1];
    // Guards the table's order: a row out of place, or a zero-filled one left by a table shorter
    // than kHeadTypeCount, gives nullptr instead of another head's data.
    return row.nType == nType ? &row : nullptr;
}

}  // namespace kst
