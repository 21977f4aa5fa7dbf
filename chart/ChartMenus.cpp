/*
 * Builds the chart context menus as constant tables and maps a chosen command back to the axis and
 * value it sets. Three arrays of graph data types drive the type menus: an entry's index plus the
 * axis's first id is its command id, so the items and ChartCommandType read the same arrays and
 * agree. ChartTypeMenu and ChartRangeMenu hand out spans over static data; ChartCommandType and
 * ChartCommandRange take the id that comes back.
 */
#include "chart/ChartMenus.h"

#include <array>

namespace kst {

namespace {

// Ids in order give the types of each list.
constexpr int kXTypes[] = {1, 2,  21, 3,  28, 4,  5,  6,  22, 23, 24, 25, 8,
                           9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 29, 36};
// Index n belongs to id kFirstLeft + n and to the text given to L(n). The 38 entries fill 34650 to
// 34687 exactly; a further one means moving kLastLeft as well, and only two ids remain before
// kFirstRight.
constexpr int kLeftTypes[] = {1,  2,  21, 3,  28, 4,  5,  6,  7,  22, 23, 24, 25,
                              26, 27, 8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                              19, 20, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39};
// Entries 1 to 28 repeat the left list one place later, because 0 leads for (None). The second 0,
// at 29, gives the crank-angle menu a (None) with its own id, 34719. The last entry, 39, has no
// item in kCrankRight, but its id 34729 still maps to it.
constexpr int kRightTypes[] = {0,  1,  2,  21, 3,  28, 4,  5,  6,  7,  22, 23, 24, 25,
                               26, 27, 8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                               20, 0,  30, 31, 32, 33, 34, 35, 36, 37, 38, 39};

// Id and type come from one n, so an item carries the same type that ChartCommandType returns for
// its id. In these constexpr tables an n past the end of the type array does not compile. X(2,
// ...) gives id 34622 and type 21.
#define X(n, text) \
    { ChartCommand::kFirstX + (n), text, kXTypes[n] }
#define L(n, text) \
    { ChartCommand::kFirstLeft + (n), text, kLeftTypes[n] }
#define R(n, text) \
    { ChartCommand::kFirstRight + (n), text, kRightTypes[n] }

constexpr ChartMenuItem kRpmX[] = {
    X(0, "Engine Speed"),
    X(1, "Power"),
    X(2, "Power-Wheel"),
    X(3, "Torque"),
    X(4, "Torque-Wheel"),
    X(5, "Manifold Pressure"),
    X(6, "Boost Pressure"),
    X(7, "Volumetric Eff."),
    X(8, "VVT Power-Low Speed Lobe"),
    X(9, "VVT Power-High Speed Lobe"),
    X(10, "VVT Torque-Low Speed Lobe"),
    X(11, "VVT Torque-High Speed Lobe"),
    X(12, "Indicated HP"),
    X(13, "Frictional HP"),
    X(14, "Pumping HP"),
    X(15, "Mechanical Eff."),
    X(16, "Induction Airflow"),
    X(17, "Piston Gas Force"),
    X(18, "Piston Speed"),
    X(19, "BMEP"),
    X(20, "IMEP"),
    X(21, "FMEP"),
    X(22, "PMEP"),
};
// Continues the numbering of kRpmX, since both view kinds share one id block: 23 and 24 give ids
// 34643 and 34644 with types 29 and 36, the two that CanChart accepts on a crank-angle X axis.
constexpr ChartMenuItem kCrankX[] = {X(23, "Crank Angle"), X(24, "Cylinder Volume")};

constexpr ChartMenuItem kRpmLeft[] = {
    L(0, "Engine Speed"),
    L(1, "Power"),
    L(2, "Power-Wheel"),
    L(3, "Torque"),
    L(4, "Torque-Wheel"),
    L(5, "Manifold Pressure"),
    L(6, "Boost Pressure"),
    L(7, "Volumetric Eff."),
    L(8, "Power,Torque combo"),
    L(9, "VVT Power-Low Speed Lobe"),
    L(10, "VVT Power-High Speed Lobe"),
    L(11, "VVT Torque-Low Speed Lobe"),
    L(12, "VVT Torque-High Speed Lobe"),
    L(13, "VVT Power combo-Low/High Speed"),
    L(14, "VVT Torque combo-Low/High Speed"),
    L(15, "Indicated HP"),
    L(16, "Frictional HP"),
    L(17, "Pumping HP"),
    L(18, "Mechanical Eff."),
    L(19, "Induction Airflow"),
    L(20, "Piston Gas Force"),
    L(21, "Piston Speed"),
    L(22, "BMEP"),
    L(23, "IMEP"),
    L(24, "FMEP"),
    L(25, "PMEP"),
    L(26, "Power combo"),
    L(27, "Pressures combo"),
};
// The menu lists the port pressure combination fifth; its id is the one of
// the type it names (39), so each text sets the type it names.
constexpr ChartMenuItem kCrankLeft[] = {
    L(28, "Intake port pressure"),  L(29, "Exhaust port pressure"), L(30, "Cylinder pressure"),
    L(31, "Trapped Mass"),          L(37, "Port pressure combo"),   L(32, "Intake port velocity"),
    L(33, "Exhaust port velocity"), L(34, "Cylinder Volume"),       L(35, "Intake Valve Lift"),
    L(36, "Exhaust Valve Lift"),
};

constexpr ChartMenuItem kRpmRight[] = {
    R(0, "(None)"),
    R(1, "Engine Speed"),
    R(2, "Power"),
    R(3, "Power-Wheel"),
    R(4, "Torque"),
    R(5, "Torque-Wheel"),
    R(6, "Manifold Pressure"),
    R(7, "Boost Pressure"),
    R(8, "Volumetric Eff."),
    R(9, "Power,Torque combo"),
    R(10, "VVT Power-Low Speed Lobe"),
    R(11, "VVT Power-High Speed Lobe"),
    R(12, "VVT Torque-Low Speed Lobe"),
    R(13, "VVT Torque-High Speed Lobe"),
    R(14, "VVT Power combo-Low/High Speed"),
    R(15, "VVT Torque combo-Low/High Speed"),
    R(16, "Indicated HP"),
    R(17, "Frictional HP"),
    R(18, "Pumping HP"),
    R(19, "Mechanical Eff."),
    R(20, "Induction Airflow"),
    R(21, "Piston Gas Force"),
    R(22, "Piston Speed"),
    R(23, "BMEP"),
    R(24, "IMEP"),
    R(25, "FMEP"),
    R(26, "PMEP"),
    R(27, "Power combo"),
    R(28, "Pressures combo"),
};
// The right axis of a crank-angle chart takes no combination (its axis
// page offers none either).
constexpr ChartMenuItem kCrankRight[] = {
    R(29, "(None)"),
    R(30, "Intake port pressure"),
    R(31, "Exhaust port pressure"),
    R(32, "Cylinder pressure"),
    R(33, "Trapped Mass"),
    R(34, "Intake port velocity"),
    R(35, "Exhaust port velocity"),
    R(36, "Cylinder Volume"),
    R(37, "Intake Valve Lift"),
    R(38, "Exhaust Valve Lift"),
};

#undef X
#undef L
#undef R

constexpr const char* kModes[] = {"Auto-Range", "Low-Range", "Mid-Range", "Hi-Range",
                                  "Custom-Range"};
#define M(base, n) \
    { (base) + (n), kModes[n], n }
// The row number is the axis and the column the range mode that SetAxis takes, so neither order
// may change. The ids run without a gap from 33503 to 33517.
constexpr ChartMenuItem kRanges[3][5] = {
    {M(ChartCommand::kFirstXRange, 0), M(ChartCommand::kFirstXRange, 1),
     M(ChartCommand::kFirstXRange, 2), M(ChartCommand::kFirstXRange, 3),
     M(ChartCommand::kFirstXRange, 4)},
    {M(ChartCommand::kFirstLeftRange, 0), M(ChartCommand::kFirstLeftRange, 1),
     M(ChartCommand::kFirstLeftRange, 2), M(ChartCommand::kFirstLeftRange, 3),
     M(ChartCommand::kFirstLeftRange, 4)},
    {M(ChartCommand::kFirstRightRange, 0), M(ChartCommand::kFirstRightRange, 1),
     M(ChartCommand::kFirstRightRange, 2), M(ChartCommand::kFirstRightRange, 3),
     M(ChartCommand::kFirstRightRange, 4)},
};
#undef M

}  // namespace

std::span<const ChartMenuItem> ChartTypeMenu(int nViewKind, int nAxis) {
    const bool bRpm = nViewKind == 0;
    switch (nAxis) {
        case 0:
            // Each branch is made a span first because the two arrays differ in length; as bare
            // operands they would decay to pointers and lose their count.
            return bRpm ? std::span<const ChartMenuItem>(kRpmX)
                        : std::span<const ChartMenuItem>(kCrankX);
        case 1:
            return bRpm ? std::span<const ChartMenuItem>(kRpmLeft)
                        : std::span<const ChartMenuItem>(kCrankLeft);
        default:
            return bRpm ? std::span<const ChartMenuItem>(kRpmRight)
                        : std::span<const ChartMenuItem>(kCrankRight);
    }
}

std::span<const ChartMenuItem> ChartRangeMenu(int nAxis) {
    return kRanges[nAxis < 0 || nAxis > 2 ? 0 : nAxis];
}

// Type 0 is a real answer, (None) on the right axis, so callers must test for -1 and not for zero.
// nAxis is written only on a match. 34652 is index 2 of the left block: nAxis becomes 1 and the
// result is 21.
int ChartCommandType(unsigned nId, int& nAxis) {
    if (nId >= ChartCommand::kFirstX && nId <= ChartCommand::kLastX) {
        nAxis = 0;
        return kXTypes[nId - ChartCommand::kFirstX];
    }
    if (nId >= ChartCommand::kFirstLeft && nId <= ChartCommand::kLastLeft) {
        nAxis = 1;
        return kLeftTypes[nId - ChartCommand::kFirstLeft];
    }
    if (nId >= ChartCommand::kFirstRight && nId <= ChartCommand::kLastRight) {
        nAxis = 2;
        return kRightTypes[nId - ChartCommand::kFirstRight];
    }
    return -1;
}

// Searches the range items by id. For 33510 it stops in row 1 at the third item, giving axis 1 and
// mode 2, Mid-Range. Mode 0 is a valid result too, and nAxis keeps its old value when -1 is
// returned.
int ChartCommandRange(unsigned nId, int& nAxis) {
    for (int a = 0; a < 3; ++a)
        for (const ChartMenuItem& item : kRanges[a])
            if (item.nId == nId) {
                nAxis = a;
                return item.nType;
            }
    return -1;
}

}  // namespace kst
