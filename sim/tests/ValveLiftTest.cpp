#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/Assert.h"
#include "sim/ValveLift.h"

namespace kst {
namespace {

constexpr float kMmPerInch = 25.4f;

struct CamShape {
    float fRamp, fMaxLiftMm, fOpen, fClose;
};

CValveLift Generated(const CamShape& s) {
    return CValveLift(0.2f, 1.0f, s.fMaxLiftMm, s.fOpen, s.fClose, 360.0f,
                      CValveLift::kGenerateProfile, 0, s.fRamp, nullptr);
}

// A profile table in inches from lifts in mm per entry; unlisted entries 0.
std::array<float, 360> ProfileMm(const std::vector<std::pair<int, float>>& entries) {
    std::array<float, 360> t{};
    for (const auto& [i, mm] : entries) t[static_cast<std::size_t>(i)] = mm / kMmPerInch;
    return t;
}

// Shut up to entry 99, crosses 0.2 mm upward at 100.5 and downward at 230.25.
std::array<float, 360> CrossingProfile() {
    std::vector<std::pair<int, float>> e{{100, 0.1f}, {230, 0.25f}, {231, 0.05f}};
    for (int i = 101; i <= 229; ++i)
        e.push_back({i, 0.3f + 10.0f * std::sin(3.1415927f * (i - 101) / 128.0f)});
    return ProfileMm(e);
}

// Open across the table's start: entries 0..50 at 6 + i/100 mm and 300..359
// at 2 + i/100 mm, shut between. Entry 0 is not zero, so entry 360 matters.
std::array<float, 360> WrappingProfile() {
    std::vector<std::pair<int, float>> e;
    for (int i = 0; i <= 50; ++i) e.push_back({i, 6.0f + 0.01f * i});
    for (int i = 300; i < 360; ++i) e.push_back({i, 2.0f + 0.01f * i});
    return ProfileMm(e);
}

class ThrowingReporter {
public:
    ThrowingReporter() : m_prev(SetAssertionReporter(&ThrowingAssertionReporter)) {}
    ~ThrowingReporter() { SetAssertionReporter(m_prev); }

private:
    AssertionReporter m_prev;
};

TEST(ValveLiftGenerated, ThreeArcCamMatchesHandValues) {
    const CValveLift v = Generated({1.0f, 12.7f, 340.0f, 580.0f});
    EXPECT_EQ(v.GetStatus(), CValveLift::kStatusOk);
    EXPECT_FLOAT_EQ(v.GetRockerRatio(), 1.6f);
    EXPECT_FLOAT_EQ(v.GetLash(), 0.0f);
    EXPECT_FLOAT_EQ(v.GetStartIndex(), 1.0f);
    EXPECT_FLOAT_EQ(v.GetOpenAngle(), 340.0f);
    EXPECT_FLOAT_EQ(v.GetCloseAngle(), 580.0f);

    // Flanks (n = 42) and nose, worked out in double precision from the arcs.
    struct Entry {
        int i;
        float mm;
    } hand[] = {{1, 0.0052592f}, {10, 0.52460f},  {30, 4.62628f}, {42, 8.86946f},
                {43, 9.27464f},  {50, 11.50905f}, {60, 12.7f}};
    for (const auto& e : hand) {
        EXPECT_NEAR(v.GetTableEntry(e.i), e.mm, 2e-4f) << "entry " << e.i;
        if (e.i <= 42) {
            EXPECT_EQ(v.GetTableEntry(121 - e.i), v.GetTableEntry(e.i)) << "flank " << e.i;
        }
    }
    EXPECT_NEAR(v.LiftAt(340.0f), 5.2592e-6f, 1e-8f);
    EXPECT_NEAR(v.LiftAt(458.0f), 0.0127f, 1e-6f);
    for (int i : {0, 121, 200, 359, 360}) EXPECT_EQ(v.GetTableEntry(i), 0.0f) << i;
}

TEST(ValveLiftGenerated, LiftFollowsTableBetweenEntries) {
    const CValveLift v = Generated({1.0f, 12.7f, 340.0f, 580.0f});
    // Crank angle 340 + 2(i - 1) reads entry i; odd steps interpolate.
    for (int i : {1, 20, 42, 43, 60, 100}) {
        const float a = 340.0f + 2.0f * (i - 1);
        EXPECT_NEAR(v.LiftAt(a), v.GetTableEntry(i) * 0.001f, 1e-8f) << i;
        EXPECT_NEAR(v.LiftAt(a + 1.0f),
                    0.5f * (v.GetTableEntry(i) + v.GetTableEntry(i + 1)) * 0.001f, 1e-8f)
            << i;
    }
}

// Lift, ramp and duration inside their records' limits that describe a cam
// without a tangent nose: short durations with large lift, the smallest and
// largest ramp rates, and an event that runs through 720/0.
TEST(ValveLiftGenerated, DegenerateGeometryStaysInsideTableAndLift) {
    const CamShape cases[] = {
        {1.0f, 20.32f, 340.0f, 520.0f},  // tangency cosine below 0: an unguarded atan gives n = -89
        {1.0f, 12.7f, 340.0f, 520.0f},   // flanks longer than half the duration
        {1.0f, 38.1f, 340.0f, 490.0f},  {6.0f, 38.1f, 300.0f, 700.0f},
        {6.0f, 1.27f, 200.0f, 710.0f},  {3.5f, 15.0f, 650.0f, 170.0f},  // through 720/0
        {1.0f, 12.7f, 0.0f, 719.0f},    {1.0f, 12.7f, 400.0f, 400.0f},
        {1.0f, 0.0f, 340.0f, 580.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ramp " << c.fRamp << " lift " << c.fMaxLiftMm
                                        << " open " << c.fOpen << " close " << c.fClose);
        const CValveLift v = Generated(c);
        EXPECT_EQ(v.GetStatus(), CValveLift::kStatusOk);
        const auto& t = v.GetTable();
        float fPeak = 0.0f;
        int nPeak = 0;
        for (int i = 0; i < CValveLift::kTableEntries; ++i) {
            ASSERT_TRUE(std::isfinite(t[i])) << i;
            EXPECT_GE(t[i], 0.0f) << i;
            EXPECT_LE(t[i], c.fMaxLiftMm) << i;
            if (t[i] > fPeak) fPeak = t[i], nPeak = i;
        }
        EXPECT_EQ(t[0], 0.0f);
        EXPECT_EQ(t[360], t[0]);
        // One hump: rising up to the peak, falling after it. The slack covers
        // the step where the whole-degree flank meets the nose (hundredths of a
        // mm); overlapping flanks left a dip of millimetres.
        constexpr float kSlack = 0.05f;
        for (int i = 1; i <= nPeak; ++i) EXPECT_GE(t[i] + kSlack, t[i - 1]) << i;
        for (int i = nPeak + 1; i < 360; ++i) EXPECT_LE(t[i], t[i - 1] + kSlack) << i;
        for (float a = 0.0f; a <= 720.0f; a += 7.25f) {
            const float m = v.LiftAt(a);
            EXPECT_TRUE(std::isfinite(m) && m >= 0.0f && m <= c.fMaxLiftMm * 0.001f + 1e-9f) << a;
        }
    }
}

TEST(ValveLiftGenerated, ReachesItsLiftWhenTheNoseFits) {
    const CamShape cases[] = {{1.0f, 12.7f, 340.0f, 580.0f},
                              {3.0f, 15.24f, 330.0f, 600.0f},
                              {6.0f, 17.78f, 320.0f, 620.0f}};
    for (const auto& c : cases) {
        const CValveLift v = Generated(c);
        float fPeak = 0.0f;
        for (float x : v.GetTable()) fPeak = std::max(fPeak, x);
        EXPECT_NEAR(fPeak, c.fMaxLiftMm, 2e-3f) << c.fRamp;
    }
}

TEST(ValveLiftInit, ReinitialisedTableStartsFromZero) {
    CValveLift v = Generated({1.0f, 15.0f, 300.0f, 700.0f});  // G = 200
    ASSERT_GT(v.GetTableEntry(150), 0.0f);
    v.Init(0.0f, 1.0f, 12.7f, 340.0f, 580.0f, 360.0f, CValveLift::kGenerateProfile, 0, 1.0f,
           nullptr);
    for (int i = 121; i <= 360; ++i) EXPECT_EQ(v.GetTableEntry(i), 0.0f) << i;
    EXPECT_NEAR(v.GetTableEntry(60), 12.7f, 1e-3f);

    // From a table whose entry 0 is open back to a generated cam: entry 0 shut.
    const auto wrap = WrappingProfile();
    v.Init(0.0f, 1.0f, 12.7f, 0.0f, 0.0f, 470.0f, CValveLift::kValveLiftTable, 0, 1.0f,
           wrap.data());
    ASSERT_GT(v.GetTableEntry(0), 0.0f);
    v.Init(0.0f, 1.0f, 12.7f, 340.0f, 580.0f, 360.0f, CValveLift::kGenerateProfile, 0, 1.0f,
           nullptr);
    EXPECT_EQ(v.GetTableEntry(0), 0.0f);
    EXPECT_EQ(v.GetTableEntry(360), 0.0f);
    EXPECT_EQ(v.GetEndIndex(), -1.0f);
}

TEST(ValveLiftTable, EventsFromLashCrossings) {
    struct Case {
        float fCenter, fOpen, fClose;
    } cases[] = {
        {470.0f, 311.0f, 570.5f},
        {129.0f, 690.0f, 229.5f},  // computed opening -30 is brought to 690
        {700.0f, 541.0f, 80.5f},   // computed closing 800.5 to 80.5
    };
    const auto t = CrossingProfile();
    for (int kind : {CValveLift::kValveLiftTable, 1}) {
        for (const auto& c : cases) {
            // Lash 0.3 mm over rocker 1.5: the valve moves above 0.2 mm of table lift.
            const CValveLift v(0.3f, 1.5f, 12.7f, 0.0f, 0.0f, c.fCenter, kind, 0, 1.0f, t.data());
            EXPECT_EQ(v.GetStatus(), CValveLift::kStatusOk);
            EXPECT_NEAR(v.GetStartIndex(), 100.5f, 1e-4f);
            EXPECT_NEAR(v.GetEndIndex(), 230.25f, 1e-4f);
            EXPECT_NEAR(v.GetOpenAngle(), c.fOpen, 1e-3f) << kind << " " << c.fCenter;
            EXPECT_NEAR(v.GetCloseAngle(), c.fClose, 1e-3f) << kind << " " << c.fCenter;
        }
    }
}

TEST(ValveLiftTable, ValveTableStandsAndLobeTableTakesRockerAndLash) {
    const auto t = CrossingProfile();
    const CValveLift valve(0.3f, 1.5f, 12.7f, 0.0f, 0.0f, 470.0f, CValveLift::kValveLiftTable, 0,
                           1.0f, t.data());
    const CValveLift lobe(0.3f, 1.5f, 12.7f, 0.0f, 0.0f, 470.0f, 1, 0, 1.0f, t.data());
    struct Case {
        float fAngle;  // crank deg
        float fTableMm;
    } cases[] = {
        {309.0f, 0.05f},                                           // position 99.5
        {310.0f, 0.1f},                                            // entry 100
        {311.0f, 0.2f},                                            // the crossing
        {312.0f, 0.3f},                                            // entry 101
        {440.0f, 0.3f + 10.0f * std::sin(3.1415927f * 64 / 128)},  // entry 165, the peak
        {570.5f, 0.2f},                                            // closing crossing
        {600.0f, 0.0f},                                            // shut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fAngle);
        EXPECT_NEAR(valve.LiftAt(c.fAngle), c.fTableMm * 0.001f, 1e-7f);
        const float fLobe = (1.5f * c.fTableMm - 0.3f) * 0.001f;
        EXPECT_NEAR(lobe.LiftAt(c.fAngle), fLobe < 0.0f ? 1e-6f : fLobe, 1e-7f);
    }
}

TEST(ValveLiftTable, PositionsWrapBothWaysAndEntry360MirrorsEntry0) {
    const auto t = WrappingProfile();
    const CValveLift v(0.0f, 1.0f, 12.7f, 0.0f, 0.0f, 470.0f, CValveLift::kValveLiftTable, 0, 1.0f,
                       t.data());
    ASSERT_EQ(v.GetStatus(), CValveLift::kStatusOk);
    EXPECT_NEAR(v.GetStartIndex(), 299.0f, 1e-5f);
    EXPECT_NEAR(v.GetEndIndex(), 51.0f, 1e-5f);
    EXPECT_NEAR(v.GetOpenAngle(), 708.0f, 1e-3f);
    EXPECT_NEAR(v.GetCloseAngle(), 212.0f, 1e-3f);
    EXPECT_FLOAT_EQ(v.GetTableEntry(360), v.GetTableEntry(0));
    struct Case {
        float fAngle, fMm;
    } cases[] = {
        {709.0f, 2.5f},    // position 299.5, between shut 299 and 5.0 mm at 300
        {720.0f, 5.05f},   // position 305
        {0.0f, 5.05f},     // the same cam angle, reached before the opening angle
        {109.0f, 5.795f},  // position -0.5 wraps to 359.5: entry 359 and entry 360 = 0
        {110.0f, 6.0f},    // position 0
        {130.0f, 6.1f},    // position 10
        {211.0f, 3.25f},   // position 50.5, halfway down from 6.5 mm
        {300.0f, 0.0f},    // shut
    };
    for (const auto& c : cases) EXPECT_NEAR(v.LiftAt(c.fAngle), c.fMm * 0.001f, 1e-7f) << c.fAngle;

    // Past 360 the other way: a generated cam opening at 0 (start index 1).
    const CValveLift g = Generated({1.0f, 12.7f, 0.0f, 240.0f});
    EXPECT_NEAR(g.LiftAt(718.0f), 0.0f, 1e-9f);                         // position 360 = entry 0
    EXPECT_NEAR(g.LiftAt(720.0f), g.GetTableEntry(1) * 0.001f, 1e-9f);  // 361 = entry 1
}

TEST(ValveLiftTable, NoLashCrossingGivesRunStatus) {
    std::vector<std::pair<int, float>> risesOnly;
    for (int i = 100; i < 360; ++i) risesOnly.push_back({i, 3.0f});
    risesOnly.push_back({0, 3.0f});  // stays up through entry 360: never falls
    std::vector<std::pair<int, float>> small;
    for (int i = 100; i < 200; ++i) small.push_back({i, 4.0f});
    struct Case {
        const char* name;
        std::array<float, 360> table;
        float fLash, fRocker;
        int nKind;
    } cases[] = {
        {"all zero", ProfileMm({}), 0.0f, 1.5f, CValveLift::kValveLiftTable},
        {"all zero lobe", ProfileMm({}), 0.1f, 1.5f, 1},
        {"lobe below lash / rocker", ProfileMm(small), 2.54f, 0.5f, 1},
        {"never falls", ProfileMm(risesOnly), 0.3f, 1.5f, CValveLift::kValveLiftTable},
        {"zero rocker ratio", CrossingProfile(), 0.3f, 0.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CValveLift v(c.fLash, c.fRocker, 12.7f, 340.0f, 580.0f, 470.0f, c.nKind, 0, 1.0f,
                           c.table.data());
        EXPECT_EQ(v.GetStatus(), CValveLift::kStatusNoCrossing);
        for (float a : {0.0f, 340.0f, 720.0f}) EXPECT_TRUE(std::isfinite(v.LiftAt(a)));
    }
}

TEST(ValveLiftTable, AnglesOutsideTheCycleWrapAndNonFiniteIsCallerFault) {
    const CValveLift v = Generated({1.0f, 12.7f, 340.0f, 580.0f});
    struct Case {
        float fOutside, fInside;
    } cases[] = {{720.5f, 0.5f}, {1160.0f, 440.0f}, {-0.5f, 719.5f}, {-300.0f, 420.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(v.LiftAt(c.fOutside), v.LiftAt(c.fInside)) << c.fOutside;
    ThrowingReporter reporter;
    for (float a : {std::nanf(""), INFINITY, -INFINITY})
        EXPECT_THROW(v.LiftAt(a), AssertionFailureException) << a;
}

}  // namespace
}  // namespace kst
