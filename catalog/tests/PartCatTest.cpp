/*
 * Pins the contents of the part catalog table and the behaviour of its lookup functions.
 * kGroupCases is a second, hand-written picture of the table's layout, against which the group and
 * range functions are checked. The limit rows run through CheckColumn, which asks Applies whether
 * an entry counts for a column and then compares the value with the limits of the record it fills.
 * Further tests compare chosen entries field by field and check part numbers and the cams'
 * references to lifter types. Tests that install ThrowingAssertionReporter put the previous
 * reporter back at their end, since it would otherwise stay in force for later tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Assert.h"
#include "catalog/PartCat.h"

namespace kst {
namespace {

// The catalog's groups as its data sheet gives them: first id, last id and
// number of entries, in table order.
struct GroupCase {
    PartCatGroup group;
    // Both ids are inclusive, so count is last - first + 1: 34504 - 33980 + 1 = 525.
    unsigned first, last, count;
};
// The order of the rows matters, because the first test adds up the counts to find where each
// group starts: AccuracyMode fills indexes 0 to 2, ShortBlocks 3 to 527, RodRatio starts at 528.
// The ids do not rise from row to row (33625 is followed by 32795), so a position cannot be told
// from the size of an id.
constexpr GroupCase kGroupCases[] = {
    {PartCatGroup::AccuracyMode, 35244, 35246, 3},
    {PartCatGroup::ShortBlocks, 33980, 34504, 525},
    {PartCatGroup::RodRatio, 33625, 33642, 18},
    {PartCatGroup::CylinderHeads, 32795, 32819, 25},
    {PartCatGroup::IntakeValveDiameter, 33031, 33047, 17},
    {PartCatGroup::ExhaustValveDiameter, 33048, 33064, 17},
    {PartCatGroup::IntakeValveLift, 33071, 33081, 11},
    {PartCatGroup::ExhaustValveLift, 33082, 33092, 11},
    {PartCatGroup::CompressionRatio, 33550, 33574, 25},
    {PartCatGroup::InductionAirflow, 35210, 35234, 25},
    {PartCatGroup::CylindersPerCarb, 34607, 34608, 2},
    {PartCatGroup::ThrottleStyle, 34609, 34610, 2},
    {PartCatGroup::Manifolds, 34780, 34811, 32},
    {PartCatGroup::ForcedInduction, 33689, 33785, 97},
    {PartCatGroup::IntercoolerEfficiency, 33650, 33665, 16},
    {PartCatGroup::IntercoolerPressureDrop, 33786, 33791, 6},
    {PartCatGroup::TurbineSize, 33792, 33808, 17},
    {PartCatGroup::TurbineAR, 33810, 33850, 41},
    {PartCatGroup::NumberOfTurbos, 33864, 33867, 4},
    {PartCatGroup::BoostLimit, 34505, 34518, 14},
    {PartCatGroup::BeltRatio, 34523, 34540, 18},
    {PartCatGroup::InternalRatio, 34545, 34560, 16},
    {PartCatGroup::NumberOfCylinders, 34577, 34583, 7},
    {PartCatGroup::Fuels, 32826, 32842, 17},
    {PartCatGroup::NitrousFlow, 34590, 34604, 15},
    {PartCatGroup::Exhausts, 32862, 32871, 10},
    {PartCatGroup::ExhaustStyle, 34611, 34613, 3},
    {PartCatGroup::CamTypes, 34879, 34891, 13},
    {PartCatGroup::VariableTimingCams, 34893, 34906, 14},
    {PartCatGroup::CamTiming, 32900, 32901, 2},
    {PartCatGroup::LifterTypes, 33540, 33544, 5},
    {PartCatGroup::LifterRampRate, 33521, 33531, 11},
    {PartCatGroup::IntakeCamAdvance, 33580, 33600, 21},
    {PartCatGroup::ExhaustCamAdvance, 34820, 34840, 21},
    {PartCatGroup::CamActivationRpm, 34917, 34928, 12},
    {PartCatGroup::AirFuelRatio, 34846, 34851, 6},
    {PartCatGroup::WaveActionCycles, 35141, 35148, 8},
    {PartCatGroup::WaveActionStep, 35150, 35154, 5},
    {PartCatGroup::StartRpm, 35156, 35163, 8},
    {PartCatGroup::FinishRpm, 35166, 35177, 12},
    {PartCatGroup::RodLength, 34970, 34979, 10},
    {PartCatGroup::PinOffset, 35180, 35200, 21},
    {PartCatGroup::RunnerLength, 34997, 35017, 21},
    {PartCatGroup::RunnerBeginningArea, 35020, 35029, 10},
    {PartCatGroup::MinimumPortArea, 35030, 35038, 9},
    {PartCatGroup::ExhaustMinimumPortArea, 35236, 35242, 7},
    {PartCatGroup::HeaderLength, 35043, 35054, 12},
    {PartCatGroup::HeaderInletDiameter, 35055, 35063, 9},
    {PartCatGroup::HeaderExitDiameter, 35064, 35073, 10},
    {PartCatGroup::CollectorLength, 35074, 35092, 19},
    {PartCatGroup::CollectorInletDiameter, 35093, 35099, 7},
    {PartCatGroup::CollectorExitDiameter, 35100, 35107, 8},
    {PartCatGroup::MegaphoneLength, 35108, 35126, 19},
    {PartCatGroup::MegaphoneEndDiameter, 35127, 35134, 8},
};

TEST(PartCat, GroupsHoldTheirCountsInTableOrderWithConsecutiveIds) {
    // A group added to the catalog needs a row here as well, or this stops the test before the
    // rows are compared.
    ASSERT_EQ(std::size(kGroupCases), PARTCAT_GROUPS);
    unsigned index = 0;
    for (const GroupCase& c : kGroupCases) {
        const PartCatGroupInfo& info = PartCatGroupInfoOf(c.group);
        SCOPED_TRACE(info.m_pszTitle);
        EXPECT_EQ(info.m_nFirstID, c.first);
        EXPECT_EQ(info.m_nLastID, c.last);
        const std::span<const PartCatEntry> entries = PartCatGroupEntries(c.group);
        // Has to be an ASSERT, as the loop below indexes the span up to c.count.
        ASSERT_EQ(entries.size(), c.count);
        // Compares addresses, not contents: the span must be a view into the table itself,
        // beginning right where the previous group ended.
        EXPECT_EQ(entries.data(), g_pPartCat + index);
        for (unsigned k = 0; k < c.count; ++k) EXPECT_EQ(entries[k].m_nID, c.first + k);
        // The way back from id to group, tried for each id of the range and not just for its ends.
        for (unsigned id = c.first; id <= c.last; ++id) EXPECT_EQ(PartCatGroupOf(id), c.group);
        index += c.count;
    }
    // Together with the address check this shows that the groups cover the table without a gap and
    // that no entry follows the last group.
    EXPECT_EQ(index, PARTCAT_ENTRIES);
}

TEST(PartCat, CommandIdsAreUniqueAndValuesDomestic) {
    // 33522 and 33523 are also chart context-menu ids; the catalog holds
    // them once, as lifter ramp rates.
    std::set<unsigned> ids;
    for (unsigned i = 0; i < PARTCAT_ENTRIES; ++i) {
        // insert reports false in `second` when the id is already in the set, so the message names
        // the repeated id.
        EXPECT_TRUE(ids.insert(g_pPartCat[i].m_nID).second) << g_pPartCat[i].m_nID;
        EXPECT_EQ(g_pPartCat[i].m_nMetric, 0) << g_pPartCat[i].m_nID;
    }
    EXPECT_EQ(PartCatGroupOf(33522), PartCatGroup::LifterRampRate);
    EXPECT_EQ(PartCatGroupOf(33523), PartCatGroup::LifterRampRate);
}

TEST(PartCat, LookupsFindFirstLastAndRefuseMissingIds) {
    // The function returns an optional, and 0 is a valid index. Callers must test has_value rather
    // than the number, or the first entry would look like a miss.
    EXPECT_EQ(PartCatFindIndex(35244), 0);
    EXPECT_EQ(PartCatFindIndex(33980), 3);
    // The last short block: 3 accuracy entries plus 525 short blocks make 528, so its index is
    // 527.
    EXPECT_EQ(PartCatFindIndex(34504), 527);
    EXPECT_EQ(PartCatFindIndex(35134), PARTCAT_ENTRIES - 1);
    EXPECT_EQ(PartCatFind(35134), &g_pPartCat[PARTCAT_ENTRIES - 1]);
    EXPECT_EQ(g_pPartCat, &g_PartCat[0]);
    EXPECT_STREQ(PartCatGetName(35244), "Coarse");
    // A missing name gives nullptr both for an entry without a name, as here, and for an id that
    // is not in the catalog. PartCatFind tells the two apart.
    EXPECT_EQ(PartCatGetName(33625), nullptr);  // plain value entry

    // Gaps between groups, ids beyond the table, and an id that only a
    // 16-bit truncation would turn into 35244.
    const AssertionReporter previous = SetAssertionReporter(&ThrowingAssertionReporter);
    // With the throwing reporter installed, a failed assertion inside a lookup would surface as an
    // exception. An id that is not in the table is thus an ordinary result, not a broken
    // invariant. 35244 + 65536 is 100780, whose low 16 bits are 35244 again; 4294967295 is the
    // largest 32-bit unsigned value, where id + 1 would wrap to 0.
    for (unsigned id : {0u, 1u, 32794u, 32820u, 33809u, 33851u, 35135u, 35247u, 65535u,
                        35244u + 65536u, 4294967295u}) {
        SCOPED_TRACE(id);
        EXPECT_NO_THROW({
            EXPECT_FALSE(PartCatFindIndex(id).has_value());
            EXPECT_EQ(PartCatFind(id), nullptr);
            EXPECT_EQ(PartCatGetName(id), nullptr);
            EXPECT_FALSE(PartCatGroupOf(id).has_value());
        });
    }
    // Reached even when a check above fails, since EXPECT macros carry on. An ASSERT in the loop
    // would return early and leave the throwing reporter installed.
    SetAssertionReporter(previous);
}

TEST(PartCat, GroupInfoOfAnUnknownGroupIsAnInvariantFailure) {
    const AssertionReporter previous = SetAssertionReporter(&ThrowingAssertionReporter);
    // An unknown group is treated differently from an unknown id: the function returns a reference
    // and has no empty result to give, so it reports through the assertion reporter. The cast
    // makes the first number past the valid groups.
    EXPECT_THROW(PartCatGroupInfoOf(static_cast<PartCatGroup>(PARTCAT_GROUPS)),
                 AssertionFailureException);
    SetAssertionReporter(previous);
}

TEST(PartCat, RangeCheckAcceptsOnlyConsecutiveRunsOfTheTable) {
    // The full range of every group has to pass, which covers the plain positive case for the
    // whole table.
    for (const GroupCase& c : kGroupCases)
        EXPECT_TRUE(PartCatRangeIsConsecutive(c.first, c.last)) << c.first;
    // Both ends being entries is not enough. 33792 and 33850 both exist, but the range spans 59
    // ids while the two groups hold 17 + 41 = 58 entries. 33031 to 33064 spans 34 ids and 17 + 17
    // entries and passes, so a range may cross a group boundary. A single id counts as a run.
    const struct {
        unsigned first, last;
        bool ok;
    } cases[] = {
        {34607, 34608, true},  {34609, 34610, true},
        {33980, 33980, true},  {33864, 33808, false},  // last before first
        {33792, 33850, false},                         // 33809 is no entry
        {33642, 32795, false},                         // reversed
        {33031, 33064, true},                          // two groups, ids run on across them
        {32794, 32819, false}, {35244, 35247, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PartCatRangeIsConsecutive(c.first, c.last), c.ok) << c.first << "-" << c.last;
}

TEST(PartCat, NearestTurbineSizeKeepsTheEarlierEntryOnATie) {
    // The switch between neighbours lies halfway, at 1.51: 1.5 is 0.102 from 1.398 and 0.122 from
    // 1.622, while for 1.52 the distances are the other way round. Diameters outside the table are
    // accepted and get the entry at that end, so 0 gives the 1.398 one.
    const struct {
        float diameter;
        unsigned id;
    } cases[] = {
        {2.319f, 33792}, {0.0f, 33799},   {1.5f, 33799},  // 1.398 and 1.622: 1.398 is nearer
        {1.52f, 33800},  {2.559f, 33793},                 // 33793 and 33794 share 2.559
        {2.922f, 33795}, {9.0f, 33807},                   // 33808 is never picked
    };
    for (const auto& c : cases)
        EXPECT_EQ(PartCatNearestTurbineSize(c.diameter).m_nID, c.id) << c.diameter;
}

// Short name for the rows below. Short blocks without a ratio of their own store this constant in
// V3, and their menu text says "deflt rod ratio". The limit check on V3 covers them too, so the
// constant must lie between 1.0 and 3.0.
constexpr float d = DEFAULT_ROD_RATIO;

struct EntryCase {
    unsigned id;
    int pn;
    // nullptr stands for an entry without a name. EXPECT_STREQ treats it as different from an
    // empty string.
    const char* name;
    std::vector<float> values;  // leading values; the rest must be 0
};

TEST(PartCat, EntriesHoldTheirPartNumbersNamesAndValues) {
    // Part numbers need not follow the ids: 34783, 34784 and 34785 carry 4, 6 and 5. V7 of a cam
    // has two meanings, a lifter type's id in 34893 (33544) and an activation rpm in its partner
    // 34894 (4000). V0 of a forced induction entry is the compressor kind: 0 none, 1 turbo, 2
    // centrifugal, 3 roots, 4 screw.
    const EntryCase cases[] = {
        {35244, 2, "Coarse", {}},
        {35246, 3, "SuperFine", {}},
        {33994, 15, "AMC 121", {3.41f, 3.32f, 4, d}},
        {34023, 44, "Audi 2.1L", {3.13f, 3.4f, 5, d}},  // five cylinders under "4 Cylinder"
        {34392, 413, "Olds 330", {3.938f, 3.385f, 8, 1.773f}},
        {34292, 313, "Kia 1.8L", {3.19f, 3.43f, 4, d}},
        {34397,
         418,
         "Olds 400 \xE2\x80\x99"
         "68-69",
         {3.87f, 4.25f, 8, 1.585f}},
        {34217, 238, "Ford 302", {4.002f, 3.0f, 8, 1.697f}},
        {34035, 56, "BMW 2.0L", {3.5f, 3.15f, 4, d}},
        {34085, 106, "153 I4", {3.875f, 3.25f, 4, 1.754f}},
        {34196, 217, "Ford 98  1.6L", {3.188f, 3.056f, 4, 1.613f}},
        {34222, 243, "Ford 330 ", {3.875f, 3.5f, 8, 1.869f}},
        {34233, 254, "Ford 412", {3.552f, 4.165f, 10, 1.598f}},
        {34273, 294, "Infinity 2.0L", {3.39f, 3.39f, 4, 1.7f}},
        {34349, 370, "Mercedes 6.0L", {3.5f, 3.16f, 12, d}},
        {34501, 522, "Ford Focus 1.8L", {3.17f, 3.46f, 4, d}},
        {34504, 525, "Custom", {1, 1, 1, d}},
        {32795, 1, nullptr, {}},
        {32819, 25, nullptr, {}},
        {34783, 4, "Dual-Plane Max-Flow", {}},
        {34784, 6, "Dual-Plane High-Flow", {}},
        {34785, 5, "Dual-Plane Std-Flow", {}},
        {34811, 32, "Individual Runner (Carbs)", {}},
        {33540, 1, "Hydraulic", {}},
        {33541, 4, "Roller Hydraulic", {}},
        {33542, 2, "Solid", {}},
        {33543, 3, "Roller Solid", {}},
        {33544, 5, "None (Overhead Cam)", {}},
        {33689, 1, "None", {0, 0, 0, 0, 0, 0, 1, 1, 10, 0.7f, 66, 40}},
        {33690, 2, "Turbo-Garrett-T-58", {1, 0, 1, 2.319f, 0, 0, 1, 1, 10, 0.7f, 66, 40}},
        {33739, 51, "Centrifugal- Vortech V2-S", {2, 0, 50, 1, 0, 0, 3.61f, 1, 10, 0.5f, 40, 0}},
        {33741, 53, "Roots- B&&M 144 Powercharger", {3, 0.0833f, 0, 1, 5000, 55, 1, 1, 10, 0.5f}},
        {33777, 89, "Screw- Autorotor 3150", {4, 0.053f, 0, 1, 13000, 69, 1, 1, 10, 0.5f, 0, 1.4f}},
        {33785, 97, "Screw- Whipple 3300AX", {4, 0.1165f, 0, 1, 8000, 70, 1, 1, 10, 0.5f, 0, 1.3f}},
        {33650, 0, "None", {0, 2}},
        {33665, 0, nullptr, {150, 0.5f}},
        {33792, 0, nullptr, {2.319f, 1.899f}},
        {33808, 0, nullptr, {5.118f}},
        {32826, 1, "Gasoline", {0, 12.5f}},
        {32839, 17, "Methanol/Nitrous", {400, 6.5f}},
        {32842, 21, "LNG", {0, 15.5f}},
        {34612, 2, "P --> M", {}},
        {34879,
         1,
         "2-Valve Stock Street/Economy",
         {20, 52, 63, 18, 0.51f, 0.51f, 2.83f, 33541, -6, 26, 37, -11}},
        {34888,
         10,
         "4-Valve Drag-Racing/Circle-Track",
         {31, 59, 56.5f, 28.5f, 0.472f, 0.457f, 4.32f, 33541, 21, 49, 46.5f, 18.5f}},
        {34890, 13, "Custom Cam Type", {}},
        {34893,
         15,
         "2-Valve V-V-T Street Cam",
         {20, 52, 63, 18, 0.51f, 0.51f, 2.83f, 33544, -6, 26, 37, -11}},
        {34894,
         16,
         "2-Valve V-V-T Street Cam",
         {31, 63, 77, 29, 0.552f, 0.552f, 3.12f, 4000, 9, 41, 52, 4}},
        {34906,
         28,
         "4-Valve V-V-T Max Street/Race Cam",
         {34, 78, 74, 42, 0.5f, 0.48f, 4.09f, 6000, 24, 68, 62, 30}},
        {32901, 2, "0.050-inch", {}},
        {33521, 0, nullptr, {1}},
        {33580, 0, nullptr, {-10}},
        {35156, 0, nullptr, {1000}},
        {35200, 0, nullptr, {0.1f}},
        {35134, 0, nullptr, {6}},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.id);
        const PartCatEntry* e = PartCatFind(c.id);
        // Stops the whole test at the first missing entry, because the lines below dereference the
        // pointer.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_nPartNum, c.pn);
        EXPECT_STREQ(e->m_pszName, c.name);
        // All twelve columns are compared, so a short row makes a claim about the rest as well:
        // {0, 12.5f} requires V2 to V11 to be 0, and {} requires twelve zeros.
        for (std::size_t k = 0; k < 12; ++k)
            EXPECT_FLOAT_EQ(e->m_fValues[k], k < c.values.size() ? c.values[k] : 0.0f) << "V" << k;
    }
}

TEST(PartCat, ShortBlocksAndHeadsNumberThemselvesFromTheirIds) {
    for (const PartCatEntry& e : PartCatGroupEntries(PartCatGroup::ShortBlocks)) {
        // 33980 gives part number 1 and 34504 gives 525. The id is cast before the subtraction,
        // since in unsigned arithmetic an id below 33979 would wrap to a huge number instead of
        // going negative.
        EXPECT_EQ(e.m_nPartNum, static_cast<int>(e.m_nID) - 33979) << e.m_nID;
        EXPECT_NE(e.m_pszName, nullptr) << e.m_nID;
    }
    for (const PartCatEntry& e : PartCatGroupEntries(PartCatGroup::CylinderHeads))
        EXPECT_EQ(e.m_nPartNum, static_cast<int>(e.m_nID) - 32794) << e.m_nID;
}

// What applying an entry stores must lie inside the limits of the record it
// fills (domestic units), or the record's checked setter fails. Limits are
// those of the engine document's records and the cam's records.
enum class When { Always, ExceptCustom, Turbo, Blower, NotNone, CamApplied, PairFirst, PairSecond };

// One value column of a group and the limits of the record it is stored in. `record` serves as
// trace text only; `when` picks the entries whose value in this column is really applied.
struct LimitCase {
    PartCatGroup group;
    // Index into m_fValues, 0 to 11, shown as V0 to V11 in the messages.
    int column;
    const char* record;
    double min, max;
    bool integer;
    When when;
};

// Tells whether an entry's value counts for a limit row. Entries that leave a column unused may
// hold a number outside the limits there, so checking them would give false alarms.
bool Applies(When when, const PartCatEntry& e) {
    // V0 is a compressor kind only in the ForcedInduction group; elsewhere it is a bore, an angle
    // or the like. Turbo, Blower and NotNone therefore belong on rows of that group alone.
    const float kind = e.m_fValues[0];
    const PartCatGroupInfo& vvt = PartCatGroupInfoOf(PartCatGroup::VariableTimingCams);
    const bool vvtEntry = e.m_nID >= vvt.m_nFirstID && e.m_nID <= vvt.m_nLastID;
    // Pairs are told by the distance from the group's first id: 34893 is at 0 and comes first,
    // 34894 at 1 is its second cam, and 34906 at 13 closes the last pair. An odd number of entries
    // or a shifted first id would swap the roles.
    const bool pairFirst = vvtEntry && (e.m_nID - vvt.m_nFirstID) % 2 == 0;
    switch (when) {
        case When::Always: return true;
        // The "Custom" short block holds 1 for bore, stroke and cylinders; a bore of 1 lies below
        // the limit of 2.0.
        case When::ExceptCustom: return e.m_nID != 34504;
        case When::Turbo: return kind == 1.0f;
        // Kinds 3 and 4 are the compressors with a flow per revolution in V1, such as 0.0833 for
        // 33741. The centrifugal 33739 has 0 there, which is below the minimum.
        case When::Blower: return kind == 3.0f || kind == 4.0f;
        case When::NotNone: return kind != 0.0f;
        // 34890 and 34891 are the custom and import commands. The custom entry is all zeros, which
        // would miss the lift minimum of 0.05.
        case When::CamApplied: return e.m_nID != 34890 && e.m_nID != 34891;
        // True for ordinary cams too, because their V7 names a lifter type just as the first cam
        // of a pair does.
        case When::PairFirst: return !vvtEntry || pairFirst;
        case When::PairSecond: return vvtEntry && !pairFirst;
    }
    // Each enumerator returns inside the switch, so this line serves values outside the
    // enumeration. As there is no default label, a compiler can warn when a new enumerator has no
    // case.
    return false;
}

// A record that several groups fill has a row for each of them with the same limits, for instance
// "Blower Boost Level Limit" with 0.5 to 80 under ForcedInduction V8 and BoostLimit V0. When such
// a limit changes, all its rows must change together.
constexpr LimitCase kLimitCases[] = {
    {PartCatGroup::ShortBlocks, 0, "Bore", 2.0, 7.5, false, When::ExceptCustom},
    {PartCatGroup::ShortBlocks, 1, "Stroke", 1.5, 11.0, false, When::ExceptCustom},
    {PartCatGroup::ShortBlocks, 2, "Number of Cylinders", 1, 12, true, When::ExceptCustom},
    {PartCatGroup::ShortBlocks, 3, "Rod Ratio", 1.0, 3.0, false, When::ExceptCustom},
    {PartCatGroup::RodRatio, 0, "Rod Ratio", 1.0, 3.0, false, When::Always},
    {PartCatGroup::IntakeValveDiameter, 0, "Intake Valve Diameter", 0.75, 4.0, false, When::Always},
    {PartCatGroup::ExhaustValveDiameter, 0, "Exhaust Valve Diameter", 0.5, 3.25, false,
     When::Always},
    {PartCatGroup::IntakeValveLift, 0, "Intake Valve Lift", 0.05, 1.5, false, When::Always},
    {PartCatGroup::ExhaustValveLift, 0, "Exhaust Valve Lift", 0.05, 1.5, false, When::Always},
    {PartCatGroup::CompressionRatio, 0, "Compression Ratio", 3.0, 18.0, false, When::Always},
    {PartCatGroup::InductionAirflow, 0, "Induction Flow", 40.0, 7000.0, false, When::Always},
    {PartCatGroup::InductionAirflow, 1, "Pressure Drop", 1.5, 3.0, false, When::Always},
    {PartCatGroup::ForcedInduction, 0, "compressor kind", 0, 4, true, When::Always},
    {PartCatGroup::ForcedInduction, 1, "Blower Flow Per Revolution", 0.00706, 0.353147, false,
     When::Blower},
    {PartCatGroup::ForcedInduction, 3, "Blower Turbine Diameter", 1.0, 10.0, false, When::Turbo},
    {PartCatGroup::ForcedInduction, 6, "Blower Internal Gear Ratio", 0.1, 10.0, false,
     When::NotNone},
    {PartCatGroup::ForcedInduction, 7, "Blower Belt Gear Ratio", 0.1, 10.0, false, When::NotNone},
    {PartCatGroup::ForcedInduction, 8, "Blower Boost Level Limit", 0.5, 80.0, false, When::NotNone},
    {PartCatGroup::ForcedInduction, 9, "Blower Turbine A/R Ratio", 0.3, 2.0, false, When::Turbo},
    {PartCatGroup::IntercoolerEfficiency, 0, "Intercooler Efficiency", 0.0, 150.0, false,
     When::Always},
    {PartCatGroup::IntercoolerEfficiency, 1, "Intercooler Pressure Drop", 0.0, 50.0, false,
     When::Always},
    {PartCatGroup::IntercoolerPressureDrop, 0, "Intercooler Pressure Drop", 0.0, 50.0, false,
     When::Always},
    {PartCatGroup::TurbineSize, 0, "Blower Turbine Diameter", 1.0, 10.0, false, When::Always},
    {PartCatGroup::TurbineAR, 0, "Blower Turbine A/R Ratio", 0.3, 2.0, false, When::Always},
    {PartCatGroup::NumberOfTurbos, 0, "Number of Turbos", 1, 4, true, When::Always},
    {PartCatGroup::BoostLimit, 0, "Blower Boost Level Limit", 0.5, 80.0, false, When::Always},
    {PartCatGroup::BeltRatio, 0, "Blower Belt Gear Ratio", 0.1, 10.0, false, When::Always},
    {PartCatGroup::InternalRatio, 0, "Blower Internal Gear Ratio", 0.1, 10.0, false, When::Always},
    {PartCatGroup::NumberOfCylinders, 0, "Number of Cylinders", 1, 12, true, When::Always},
    {PartCatGroup::Fuels, 0, "Nitrous Flow Rate", 0.0, 500.0, false, When::Always},
    {PartCatGroup::NitrousFlow, 0, "Nitrous Flow Rate", 0.0, 500.0, false, When::Always},
    {PartCatGroup::LifterRampRate, 0, "Lifter Ramp Rate", 1.0, 6.0, false, When::Always},
    {PartCatGroup::IntakeCamAdvance, 0, "Camshaft Advance/Retard", -15.0, 15.0, false,
     When::Always},
    {PartCatGroup::ExhaustCamAdvance, 0, "Camshaft Advance/Retard", -15.0, 15.0, false,
     When::Always},
    {PartCatGroup::CamActivationRpm, 0, "High Speed Activation RPM", 2500, 8000, false,
     When::Always},
    {PartCatGroup::WaveActionCycles, 0, "Number of Simulation Cycles at each RPM", 3, 30, true,
     When::Always},
    {PartCatGroup::WaveActionStep, 0, "Simulation RPM step size increment", 200, 2000, true,
     When::Always},
    {PartCatGroup::StartRpm, 0, "Simulation Starting RPM", 1000, 8500, true, When::Always},
    {PartCatGroup::FinishRpm, 0, "Simulation Finish RPM", 2500, 14500, true, When::Always},
    {PartCatGroup::RodLength, 0, "Rod Length", 1.0, 18.0, false, When::Always},
    {PartCatGroup::PinOffset, 0, "Wrist Pin Offset", -0.5, 0.5, false, When::Always},
    {PartCatGroup::RunnerLength, 0, "Intake Runner Length", 2.0, 36.0, false, When::Always},
    {PartCatGroup::RunnerBeginningArea, 0, "Intake Runner Beginning Area", 1.0, 15.0, false,
     When::Always},
    {PartCatGroup::MinimumPortArea, 0, "Intake Runner Minimum Port Area", 0.5, 10.0, false,
     When::Always},
    {PartCatGroup::ExhaustMinimumPortArea, 0, "Exhaust Minimum Port Area", 0.25, 10.0, false,
     When::Always},
    {PartCatGroup::HeaderLength, 0, "Header Pipe Length", 3.0, 60.0, false, When::Always},
    {PartCatGroup::HeaderInletDiameter, 0, "Header Pipe Inlet Diameter", 0.5, 3.0, false,
     When::Always},
    {PartCatGroup::HeaderExitDiameter, 0, "Header Pipe Exit Diameter", 0.5, 3.5, false,
     When::Always},
    {PartCatGroup::CollectorLength, 0, "Collector Length", 1.0, 36.0, false, When::Always},
    {PartCatGroup::CollectorInletDiameter, 0, "Collector Inlet Diameter", 0.5, 8.0, false,
     When::Always},
    {PartCatGroup::CollectorExitDiameter, 0, "Collector Exit Diameter", 0.5, 8.0, false,
     When::Always},
    {PartCatGroup::MegaphoneLength, 0, "Megaphone Length", 2.0, 30.0, false, When::Always},
    {PartCatGroup::MegaphoneEndDiameter, 0, "Megaphone End Diameter", 1.0, 8.0, false,
     When::Always},
};

// Both cam groups fill the same cam records: V0-V3 the seat-to-seat events,
// V8-V11 the 0.050-inch events, V4-V6 lifts and ramp rate, and V7 the
// activation rpm in the second cam of a variable-timing pair.
constexpr LimitCase kCamColumns[] = {
    {PartCatGroup::CamTypes, 0, "Nominal Intake Valve Opening (seat-to-seat)", -10, 80, false,
     When::CamApplied},
    {PartCatGroup::CamTypes, 1, "Nominal Intake Valve Closing (seat-to-seat)", 0, 120, false,
     When::CamApplied},
    {PartCatGroup::CamTypes, 2, "Nominal Exhaust Valve Opening (seat-to-seat)", 0, 125, false,
     When::CamApplied},
    {PartCatGroup::CamTypes, 3, "Nominal Exhaust Valve Closing (seat-to-seat)", -15, 80, false,
     When::CamApplied},
    {PartCatGroup::CamTypes, 4, "Intake Valve Lift", 0.05, 1.5, false, When::CamApplied},
    {PartCatGroup::CamTypes, 5, "Exhaust Valve Lift", 0.05, 1.5, false, When::CamApplied},
    {PartCatGroup::CamTypes, 6, "Lifter Ramp Rate", 1.0, 6.0, false, When::CamApplied},
    {PartCatGroup::CamTypes, 7, "High Speed Activation RPM", 2500, 8000, false, When::PairSecond},
    {PartCatGroup::CamTypes, 8, "Nominal Intake Valve Opening (0.050-inch)", -25, 50, false,
     When::CamApplied},
    {PartCatGroup::CamTypes, 9, "Nominal Intake Valve Closing (0.050-inch)", -10, 95, false,
     When::CamApplied},
    {PartCatGroup::CamTypes, 10, "Nominal Exhaust Valve Opening (0.050-inch)", -10, 105, false,
     When::CamApplied},
    {PartCatGroup::CamTypes, 11, "Nominal Exhaust Valve Closing (0.050-inch)", -25, 50, false,
     When::CamApplied},
};

// The same margin as the records' range check.
constexpr double kMargin = 0.00001;

// Reads everything from the row except its group: the entries come from the caller. This lets the
// cam rows, which are all marked CamTypes, be run over the variable-timing cams as well.
void CheckColumn(const LimitCase& c, std::span<const PartCatEntry> entries) {
    SCOPED_TRACE(c.record);
    for (const PartCatEntry& e : entries) {
        if (!Applies(c.when, e)) continue;
        // Widening keeps the float's rounding: 0.1f becomes about 0.1000000015. A value that sits
        // exactly on a limit can thus land just outside it, which the margin in the next check
        // absorbs.
        const double v = e.m_fValues[c.column];
        EXPECT_TRUE(v >= c.min - kMargin && v <= c.max + kMargin)
            << "entry " << e.m_nID << " V" << c.column << " = " << v;
        // Integer records take the value truncated toward zero.
        if (c.integer) {
            // A fraction would be lost without notice when the value is applied: 4.5 cylinders
            // would be stored as 4.
            EXPECT_EQ(v, std::trunc(v)) << "entry " << e.m_nID << " V" << c.column;
        }
    }
}

TEST(PartCat, AppliedValuesLieInsideTheirRecordsLimits) {
    for (const LimitCase& c : kLimitCases) CheckColumn(c, PartCatGroupEntries(c.group));
    // Both groups go through the same columns, and Applies sorts out the differences. The V7
    // limits of 2500 to 8000, for example, are tested on second cams alone; in the other cams V7
    // is an id such as 33541 and would fail them.
    for (PartCatGroup cams : {PartCatGroup::CamTypes, PartCatGroup::VariableTimingCams})
        for (const LimitCase& c : kCamColumns) CheckColumn(c, PartCatGroupEntries(cams));
}

TEST(PartCat, CamEntriesNameALifterTypeEntry) {
    for (PartCatGroup cams : {PartCatGroup::CamTypes, PartCatGroup::VariableTimingCams}) {
        for (const PartCatEntry& e : PartCatGroupEntries(cams)) {
            // Leaves out the two command entries and the second cam of each pair, whose V7 is an
            // rpm and no id.
            if (!Applies(When::CamApplied, e) || !Applies(When::PairFirst, e)) continue;
            // The id is stored as a float. Floats hold whole numbers exactly up to 16777216, so
            // 33541 comes back unchanged from the cast.
            EXPECT_EQ(PartCatGroupOf(static_cast<unsigned>(e.m_fValues[7])),
                      PartCatGroup::LifterTypes)
                << "entry " << e.m_nID;
        }
    }
}

// Part-type records: code range, and a name the record's setter accepts.
struct PartTypeCase {
    // An initializer_list does not own its elements. Those of the rows below live as long as the
    // local array they initialize, so a row must not be copied into something that outlives it.
    std::initializer_list<PartCatGroup> groups;  // the groups that share one list
    const char* record;
    int min, max;
    // False for a list whose entries may lack a name, as the cylinder heads do.
    bool named;
};

TEST(PartCat, PartNumbersFitTheirListsOnceEachWithNames) {
    const PartTypeCase cases[] = {
        {{PartCatGroup::AccuracyMode}, "Simulation Accuracy Mode", 1, 3, true},
        {{PartCatGroup::ShortBlocks}, "Short Block Type", 1, 525, true},
        {{PartCatGroup::CylinderHeads}, "Cylinder Head Type", 1, 25, false},
        {{PartCatGroup::CylindersPerCarb}, "Cylinders per Carburetor", 1, 2, true},
        {{PartCatGroup::ThrottleStyle}, "Throttle Style", 1, 2, true},
        {{PartCatGroup::Manifolds}, "Manifold Type", 1, 32, true},
        {{PartCatGroup::ForcedInduction}, "Forced Induction Type", 1, 97, true},
        {{PartCatGroup::Fuels}, "Fuel Type", 1, 21, true},
        {{PartCatGroup::Exhausts}, "Exhaust System", 1, 10, true},
        {{PartCatGroup::ExhaustStyle}, "Exhaust Style", 1, 3, true},
        {{PartCatGroup::CamTypes, PartCatGroup::VariableTimingCams}, "Camshaft Type", 1, 28, true},
        {{PartCatGroup::CamTiming}, "Camshaft Timing Method", 1, 2, true},
        {{PartCatGroup::LifterTypes}, "Camshaft Lifter Type", 1, 5, true},
    };
    for (const PartTypeCase& c : cases) {
        SCOPED_TRACE(c.record);
        // Declared outside the group loop, so numbers are compared across all groups of a list.
        // The two cam groups share 1 to 28 and may not reuse each other's numbers.
        std::set<int> seen;
        for (PartCatGroup group : c.groups) {
            for (const PartCatEntry& e : PartCatGroupEntries(group)) {
                // Gaps are allowed: the 17 fuels use numbers up to 21, so a number is no index
                // into its group.
                EXPECT_GE(e.m_nPartNum, c.min) << e.m_nID;
                EXPECT_LE(e.m_nPartNum, c.max) << e.m_nID;
                EXPECT_TRUE(seen.insert(e.m_nPartNum).second)
                    << "part number repeated by " << e.m_nID;
                if (c.named) {
                    // Tests the pointer before reading the first character, so both a null and an
                    // empty name fail.
                    EXPECT_TRUE(e.m_pszName && *e.m_pszName) << e.m_nID;
                }
            }
        }
    }
}

TEST(PartCat, DocumentDefaultsComeFromTheirEntries) {
    // The new-document state picks these entries by id.
    const struct {
        // An id is not interchangeable with a position or a part number: 35244 is the first
        // accuracy mode but has part number 2. Moving a default to another id needs a change here
        // too.
        unsigned id;
        int pn;
        const char* name;
    } cases[] = {
        {35244, 2, "Coarse"},   {34608, 2, "Multiple Cylinders/Carb"},
        {33689, 1, "None"},     {34611, 1, "Normal"},
        {32826, 1, "Gasoline"},
    };
    for (const auto& c : cases) {
        const PartCatEntry* e = PartCatFind(c.id);
        // Names the id itself, since this loop sets no trace, and ends the test before the null
        // pointer is used.
        ASSERT_NE(e, nullptr) << c.id;
        EXPECT_EQ(e->m_nPartNum, c.pn);
        EXPECT_STREQ(e->m_pszName, c.name);
    }
}

}  // namespace
}  // namespace kst
