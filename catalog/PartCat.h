#pragma once
// The part catalog: one constant table behind every component pop-up menu of
// the engine form view. Each menu command id keys exactly one entry; the
// document's selection commands look the entry up and copy its part number,
// name and values into the engine's specification records.
//
// Values are always in domestic units (inches, cubic feet, psi, CFM, HP).

#include <cstdint>
#include <optional>
#include <span>

namespace kst {

// One catalog entry. The meaning of V0..V11 is fixed per group (see
// PartCatGroup); values a group does not use are 0.
struct PartCatEntry {
    uint32_t m_nID;         // menu command id, unique in the table
    int32_t m_nPartNum;     // number within its part-type list (1-based); 0 for plain values
    const char* m_pszName;  // part-type name stored into the document; null for plain values
    float m_fValues[12];    // V0..V11
    int32_t m_nMetric;      // 0: the values are domestic; every entry holds 0
};

// Stands in every short-block entry whose menu text says "deflt rod ratio".
inline constexpr float DEFAULT_ROD_RATIO = 1.636f;

inline constexpr unsigned PARTCAT_ENTRIES = 1302;

// The table, in group order (PartCatGroup), each group in ascending id order.
extern const PartCatEntry g_PartCat[];
// What the engine document reads entries through.
extern const PartCatEntry* const g_pPartCat;

// The catalog's groups in table order. Each group is one range of
// consecutive command ids.
enum class PartCatGroup : uint8_t {
    AccuracyMode,             // pn + name
    ShortBlocks,              // pn + name; V0 bore (in), V1 stroke (in), V2 cylinders, V3 rod ratio
    RodRatio,                 // V0 rod ratio
    CylinderHeads,            // pn only (id - 32794)
    IntakeValveDiameter,      // V0 in
    ExhaustValveDiameter,     // V0 in
    IntakeValveLift,          // V0 in
    ExhaustValveLift,         // V0 in
    CompressionRatio,         // V0 ratio
    InductionAirflow,         // V0 CFM, V1 rating pressure drop (inHg)
    CylindersPerCarb,         // pn + name
    ThrottleStyle,            // pn + name
    Manifolds,                // pn + name
    ForcedInduction,          // pn + name; V0 kind, V1 displacement (cu ft/rev), V2 map model,
                              // V3 turbine size (in), V4 max rpm, V5 efficiency (%), V6 internal
                              // ratio, V7 belt ratio, V8 boost limit (psi), V9 turbine A/R,
                              // V10 unused by the selection, V11 screw compressor value
    IntercoolerEfficiency,    // V0 %, V1 pressure drop (psi); first entry named "None"
    IntercoolerPressureDrop,  // V0 psi
    TurbineSize,              // V0 wheel diameter (in), V1 second diameter (in, 0 when absent)
    TurbineAR,                // V0 A/R
    NumberOfTurbos,           // V0 count
    BoostLimit,               // V0 psi
    BeltRatio,                // V0 ratio
    InternalRatio,            // V0 ratio
    NumberOfCylinders,        // V0 count
    Fuels,                    // pn + name; V0 nitrous (HP), V1 air/fuel ratio
    NitrousFlow,              // V0 HP
    Exhausts,                 // pn + name
    ExhaustStyle,             // pn + name
    CamTypes,                 // pn + name; V0-V3 seat-to-seat IO/IC/EO/EC (deg), V4/V5 intake/
                              // exhaust lift (in), V6 ramp rate, V7 lifter-type command id,
                              // V8-V11 timing at 0.050-inch lift (deg)
    VariableTimingCams,       // as CamTypes, in pairs; the second of a pair holds the
                              // activation rpm in V7
    CamTiming,                // pn + name
    LifterTypes,              // pn + name
    LifterRampRate,           // V0 rate
    IntakeCamAdvance,         // V0 deg
    ExhaustCamAdvance,        // V0 deg
    CamActivationRpm,         // V0 rpm
    AirFuelRatio,             // V0 ratio
    WaveActionCycles,         // V0 count
    WaveActionStep,           // V0 rpm
    StartRpm,                 // V0 rpm
    FinishRpm,                // V0 rpm
    RodLength,                // V0 in
    PinOffset,                // V0 in
    RunnerLength,             // V0 in
    RunnerBeginningArea,      // V0 sq in
    MinimumPortArea,          // V0 sq in
    ExhaustMinimumPortArea,   // V0 sq in
    HeaderLength,             // V0 in
    HeaderInletDiameter,      // V0 in
    HeaderExitDiameter,       // V0 in
    CollectorLength,          // V0 in
    CollectorInletDiameter,   // V0 in
    CollectorExitDiameter,    // V0 in
    MegaphoneLength,          // V0 in
    MegaphoneEndDiameter,     // V0 in
};
inline constexpr unsigned PARTCAT_GROUPS = 54;

struct PartCatGroupInfo {
    PartCatGroup m_eGroup;
    unsigned m_nFirstID;     // inclusive
    unsigned m_nLastID;      // inclusive
    uint16_t m_nFirstIndex;  // index of the group's first entry in g_PartCat
    uint16_t m_nCount;
    const char* m_pszTitle;  // short description, for diagnostics
};

// The groups in table order; g[i].m_eGroup == PartCatGroup(i).
std::span<const PartCatGroupInfo> PartCatGroups();
const PartCatGroupInfo& PartCatGroupInfoOf(PartCatGroup group);
std::span<const PartCatEntry> PartCatGroupEntries(PartCatGroup group);

// The group whose id range holds `nID`; nullopt for an id in no group.
std::optional<PartCatGroup> PartCatGroupOf(unsigned nID);

// Lookups by command id: first entry in table order with that id.
// A missing id gives nullopt / null; never an assertion, because menu ids
// also arrive through command routing from other windows.
std::optional<uint16_t> PartCatFindIndex(unsigned nID);
const PartCatEntry* PartCatFind(unsigned nID);

// The name of the entry with id `nID`; null when the entry has no name or
// no entry has that id.
const char* PartCatGetName(unsigned nID);

// True when both ids are in the table, the last not before the first, and
// the entries from first to last carry consecutive ids: what a pop-up range
// of the selection commands needs of the table.
bool PartCatRangeIsConsecutive(unsigned nFirstID, unsigned nLastID);

// The turbine-size entry (33792-33807, the single-wheel 33808 excluded)
// whose V0 lies nearest to `fDiameter` (in); on equal distance the earlier
// entry. A forced-induction pick estimates a turbine size and snaps it here.
const PartCatEntry& PartCatNearestTurbineSize(float fDiameter);

}  // namespace kst
