// Wave solver and pipe-end boundaries against hand-computed answers and the
// physics of small pressure waves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sim/EngineSource.h"
#include "sim/PipeBoundary.h"
#include "sim/WaveActionConstants.h"
#include "sim/WavePipe.h"
#include "sim/WaveSystem.h"

namespace kst {
namespace {

// A straight pipe of n nodes, 1 m long, 40 mm bore, gas at rest.
CWavePipe StraightPipe(int n) {
    // Nodes are numbered from 1, so the taper runs from node 1 to node n; equal diameters at both
    // ends keep the bore constant.
    CWavePipe pipe;
    pipe.Allocate(n, 1.0f);
    pipe.SetTaperAreas(1, n, 0.04f, 0.04f);
    return pipe;
}

// Runs interior steps with fixed ends: the left end closed, the right end by `end`.
template <class End>
void Advance(CWavePipe& pipe, int steps, float z, End end) {
    for (int s = 0; s < steps; ++s) {
        // The left end is closed before each step and the right end is applied after it, so `end`
        // reflects the lambda that the step has just brought to the last node.
        pipe.Lambda(1) = pipe.Beta(1);
        pipe.InteriorStep(1, pipe.Nodes(), z, 35.0f);
        end(pipe);
    }
}

// Flow speed goes with lambda - beta, so making the two equal stops the gas at the wall.
void ClosedRight(CWavePipe& p) { p.Beta(p.Nodes()) = p.Lambda(p.Nodes()); }

// Centroid (node index) of the disturbance lambda - 1 or beta - 1.
float Centroid(const CWavePipe& p, bool bLambda) {
    // Sums in double because the disturbances are only thousandths on top of 1. The pipe must
    // carry some disturbance in the chosen variable: at rest the sum is zero and the quotient is
    // not a number.
    double sum = 0, weighted = 0;
    for (int i = 1; i <= p.Nodes(); ++i) {
        const double d = (bLambda ? p.Lambda(i) : p.Beta(i)) - 1.0;
        sum += d;
        weighted += d * i;
    }
    return static_cast<float>(weighted / sum);
}

// Sum of the disturbance over the pipe.
float Sum(const CWavePipe& p, bool bLambda) {
    // The sign is kept: positive means compression, negative rarefaction.
    float sum = 0.0f;
    for (int i = 1; i <= p.Nodes(); ++i) sum += (bLambda ? p.Lambda(i) : p.Beta(i)) - 1.0f;
    return sum;
}

// Both ends of the range are included, so 40 to 45 raises six nodes. Beta is left alone, which
// makes the pulse run to the right only.
void AddLambdaPulse(CWavePipe& p, int from, int to, float amp) {
    for (int i = from; i <= to; ++i) p.Lambda(i) += amp;
}

TEST(WavePipe, GasAtRestStaysAtRest) {
    CWavePipe pipe = StraightPipe(30);
    float z = 1.0f;
    EXPECT_TRUE(pipe.LimitStep(z));
    EXPECT_FLOAT_EQ(z, 1.0f);
    Advance(pipe, 50, z, ClosedRight);
    pipe.EntropyLimit(1, pipe.Nodes(), 5.0f, 6.0f);
    for (int i = 1; i <= pipe.Nodes(); ++i) {
        EXPECT_FLOAT_EQ(pipe.Lambda(i), 1.0f);
        EXPECT_FLOAT_EQ(pipe.Beta(i), 1.0f);
    }
}

// Node 3 has A = (1.2 + 0.8) / 2 = 1 and U = (1.2 - 0.8) / 0.4 = 1, so its fastest wave moves at A
// + |U| = 2 and z is cut from 1 to 1/2.
TEST(WavePipe, CourantLimitFollowsTheFastestNode) {
    CWavePipe pipe = StraightPipe(5);
    pipe.Lambda(3) = 1.2f;
    pipe.Beta(3) = 0.8f;
    float z = 1.0f;
    EXPECT_TRUE(pipe.LimitStep(z));
    EXPECT_FLOAT_EQ(z, 0.5f);
    // A NaN compares false with everything, so a search for the fastest node could pass over it;
    // the step limit has to report it through its return value.
    pipe.Lambda(2) = std::nanf("");
    EXPECT_FALSE(pipe.LimitStep(z));
}

TEST(WavePipe, SmallPulseTravelsAtTheSpeedOfSound) {
    // The pulse starts centred on node 25 and ends near node 105, well short of node 200, so no
    // reflection disturbs the centroid.
    CWavePipe pipe = StraightPipe(200);
    AddLambdaPulse(pipe, 20, 30, 0.002f);
    const float before = Centroid(pipe, true);
    const float z = 0.5f;  // half a node per step at the reference sound speed
    Advance(pipe, 160, z, ClosedRight);
    // 160 steps x 0.5 node at A + 0.2 U = 1.0012 of the reference speed.
    EXPECT_NEAR(Centroid(pipe, true) - before, 80.0f * 1.0012f, 1.0f);
}

TEST(WavePipe, ClosedEndReflectsCompressionAsCompression) {
    // At half a node per step, 80 steps cover 40 nodes: from 42.5 to the end at 60, then back to
    // about 37.5. The echo is therefore complete and has not yet met the left end.
    CWavePipe pipe = StraightPipe(60);
    AddLambdaPulse(pipe, 40, 45, 0.002f);
    Advance(pipe, 80, 0.5f, ClosedRight);  // the pulse reaches the end and returns
    // Nearly all of the pulse (6 nodes x 0.002) comes back in beta, same sign.
    EXPECT_GT(Sum(pipe, false), 0.9f * 0.012f);
    // What is left in lambda must be small, or part of the pulse would not have been turned round.
    EXPECT_LT(Sum(pipe, true), 0.1f * 0.012f);
}

TEST(WavePipe, OpenEndReflectsCompressionAsRarefaction) {
    CWavePipe pipe = StraightPipe(60);
    AddLambdaPulse(pipe, 40, 45, 0.002f);
    std::uint16_t status = 0;
    // The opening is 0.95, not a fully open end, so the echo is weaker than the incoming pulse;
    // the test asks only for half of it, with the sign reversed.
    Advance(pipe, 80, 0.5f, [&](CWavePipe& p) {
        p.Beta(p.Nodes()) =
            CPipeBoundary::ValveBoundary(p.Lambda(p.Nodes()), 101325.0f, 0.95f, status);
    });
    EXPECT_EQ(status, 0);
    EXPECT_LT(Sum(pipe, false), -0.5f * 0.012f);
}

TEST(WavePipe, ShockLimiterGivesTheNormalShockAtLevelTwo) {
    CWavePipe pipe = StraightPipe(4);
    // A = (1.4 + 0.6) / 2 = 1 and U = (1.4 - 0.6) / 0.4 = 2.
    pipe.Lambda(2) = 1.4f;  // M = 2
    pipe.Beta(2) = 0.6f;
    pipe.Lambda(3) = 1.1f;  // subsonic, untouched
    pipe.Beta(3) = 0.95f;
    pipe.EntropyLimit(1, pipe.Nodes(), 5.0f, 6.0f);
    // Behind a normal shock at M = 2 the pressure is 4.5 times higher, so A becomes 4.5^(1/7) =
    // 1.2397, and the Mach number drops to 0.577. Lambda and beta are then A plus and minus 0.2 U.
    EXPECT_NEAR(pipe.Lambda(2), 1.38285f, 1e-4f);
    EXPECT_NEAR(pipe.Beta(2), 1.09655f, 1e-4f);
    EXPECT_FLOAT_EQ(pipe.Lambda(3), 1.1f);
    EXPECT_FLOAT_EQ(pipe.Beta(3), 0.95f);
}

TEST(WavePipe, NodeCountRoundsAndKeepsTwoNodes) {
    struct Case {
        float mm, mesh, t1, t2;
        int nodes;
    };
    // The count is length / mesh x sqrt(t1 / t2), rounded, with a floor of 2. For the last case
    // 700 / 35 = 20, times sqrt(873.15 / 328.41) = 1.631, gives 32.6 and so 33.
    const Case cases[] = {
        {762.0f, 20.0f, 1.0f, 1.0f, 38},
        {25.4f, 35.0f, 1.0f, 1.0f, 2},  // a 1 in collector at the coarse mesh
        {1.0f, 35.0f, 1.0f, 1.0f, 2},
        {700.0f, 35.0f, 873.15f, 328.41f, 33},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CWavePipe::NodeCount(c.mm, c.mesh, c.t1, c.t2), c.nodes) << c.mm;
    CWavePipe pipe;
    pipe.Allocate(38, 0.762f);
    // Nodes sit on both pipe ends, so 38 nodes leave 37 gaps: 0.762 / 37.
    EXPECT_NEAR(pipe.Spacing(), 0.02059f, 1e-5f);
}

TEST(PipeBoundary, TableMatchesTheGivenEntries) {
    struct Row {
        float psi;
        float v[5];
    };
    const Row rows[] = {
        {0.05f, {0.6817f, 0.8226f, 1.0f, 1.1931f, 1.3919f}},
        {0.25f, {0.7643f, 0.8729f, 1.0f, 1.1658f, 1.3601f}},
        {0.50f, {0.8061f, 0.9075f, 1.0f, 1.1308f, 1.3193f}},
        {0.75f, {0.8314f, 0.9309f, 1.0f, 1.0902f, 1.2719f}},
        {1.00f, {0.8489f, 0.9455f, 1.0f, 1.0181f, 1.1877f}},
    };
    const auto& t = CPipeBoundary::BoundaryTable();
    const int cols[5] = {1, 11, 21, 31, 41};  // e = 0.6, 0.8, 1.0, 1.2, 1.4
    for (const Row& r : rows) {
        // Row 1 is psi 0 and each row adds 0.05, so psi 0.25 is row 6. Rounding keeps a product
        // just under a whole number from landing one row low.
        const int g = 1 + static_cast<int>(std::lround(r.psi * 20.0f));
        for (int k = 0; k < 5; ++k) {
            EXPECT_NEAR(t[g][cols[k]], r.v[k], 1e-3f) << "psi " << r.psi << " col " << cols[k];
        }
    }
}

TEST(PipeBoundary, TableIsAClosedEndAtZeroOpeningAndMonotoneInE) {
    const auto& t = CPipeBoundary::BoundaryTable();
    for (int f = 1; f < wave::kTableColumns; ++f) {
        // With no opening the entry equals the incident ratio itself, so the reflected value 2 x
        // entry - x is x again.
        EXPECT_NEAR(t[1][f], CPipeBoundary::IncidentAxis(f), 1e-6f);
    }
    for (int g = 1; g < wave::kTableRows; ++g) {
        // Column 21 is e = 1, where pipe and outside balance and nothing flows at any opening.
        EXPECT_FLOAT_EQ(t[g][21], 1.0f);
        for (int f = 2; f < wave::kTableColumns; ++f)
            EXPECT_GT(t[g][f], t[g][f - 1]) << g << " " << f;
        EXPECT_EQ(t[g][0], 0.0f);
    }
}

TEST(PipeBoundary, ValveBoundaryCases) {
    struct Case {
        float x, pb, psi, reflected;
        std::uint16_t status;
    };
    // The reflected value is 2 x entry - x at this back pressure: 2 x 1.1308 - 1.2 = 1.0616. The
    // last two cases lie outside the axis range 0.6 to 1.4, so they use the edge entry and set the
    // status.
    const Case cases[] = {
        {1.1f, 101325.0f, 0.0f, 1.1f, 0},     // closed: returns x
        {1.0f, 101325.0f, 0.5f, 1.0f, 0},     // x = c: no flow
        {1.2f, 101325.0f, 0.5f, 1.0616f, 0},  // outflow
        {0.8f, 101325.0f, 0.5f, 1.0150f, 0},  // inflow
        {1.45f, 101325.0f, 0.5f, 2.0f * 1.3193f - 1.45f, wave::kStatusTableLeft},
        {0.55f, 101325.0f, 0.5f, 2.0f * 0.8061f - 0.55f, wave::kStatusTableLeft},
    };
    for (const Case& c : cases) {
        std::uint16_t status = 0;
        const float r = CPipeBoundary::ValveBoundary(c.x, c.pb, c.psi, status);
        EXPECT_NEAR(r, c.reflected, 2e-3f) << c.x << " " << c.psi;
        EXPECT_EQ(status, c.status) << c.x << " " << c.psi;
    }
    // Openings above 0.95 act as 0.95.
    std::uint16_t wide = 0;
    EXPECT_FLOAT_EQ(CPipeBoundary::ValveBoundary(1.2f, 101325.0f, 3.0f, wide),
                    CPipeBoundary::ValveBoundary(1.2f, 101325.0f, 0.95f, wide));
    EXPECT_EQ(wide, 0);
    // A back pressure of 2 atm scales the incident ratio by c = 2^(1/7).
    std::uint16_t status = 0;
    // An incident value equal to c gives the ratio 1, the no-flow column, so it must come back
    // unchanged, about 1.104.
    const float c2 = std::pow(2.0f * 101325.0f * 9.869232e-6f, 1.0f / 7.0f);
    EXPECT_NEAR(CPipeBoundary::ValveBoundary(c2, 2.0f * 101325.0f, 0.5f, status), c2, 1e-4f);
    EXPECT_EQ(status, 0);
}

TEST(PipeBoundary, JunctionOfEqualAreasPassesWavesThrough) {
    float p = 0.0f;
    EXPECT_FLOAT_EQ(CPipeBoundary::AreaJunction(1.03f, 0.99f, 1.0f, p), 1.03f);
    // The junction pressure follows from the mean of the two waves, 1.01, raised to the seventh
    // power.
    EXPECT_NEAR(p, std::pow((1.03f + 0.99f) * 0.5f, 7.0f) * 101325.01f, 0.5f);
}

TEST(PipeBoundary, WaveIntoALargerPipeIsWeakerAndReflectsARarefaction) {
    float p = 0.0f;
    const float a = 1.01f;
    const float through = CPipeBoundary::AreaJunction(a, 1.0f, 4.0f, p);
    EXPECT_GT(through - 1.0f, 0.0f);
    EXPECT_LT(through - 1.0f, a - 1.0f);
    // The area ratio is F2 / F1 = 4, so 2 / (1 + 4) = 0.4 of the 0.01 pulse gets through.
    EXPECT_NEAR(through - 1.0f, 2.0f / 5.0f * 0.01f, 1e-4f);  // 2 F1 / (F1 + F2)
    // The wave sent back is recovered from the junction pressure: A is about 1.002, so 2 A - 1.01
    // is about 0.994, below 1.
    const float back = 2.0f * std::pow(p / 101325.01f, 1.0f / 7.0f) - a;
    EXPECT_LT(back, 1.0f);
}

// Lifts are in inches. The points are stored in the order given, unsorted and unchecked, so a test
// can pass bad ones; the list must fit the arrays.
EnginePortFlow Flow(std::initializer_list<std::pair<float, float>> points, float dia) {
    EnginePortFlow f;
    f.bUseTable = true;
    f.fTestDiameter = dia;
    f.fTestPressure = 28.0f;
    for (const auto& pt : points) {
        f.afLift[static_cast<std::size_t>(f.nPoints)] = pt.first;
        f.afFlow[static_cast<std::size_t>(f.nPoints)] = pt.second;
        ++f.nPoints;
    }
    return f;
}

TEST(PortFlowTable, CoefficientsFromMeasuredFlow) {
    CPortFlowTable t;
    // Flow and lift double together, so both points give the same coefficient, 0.6350.
    // Coefficient() takes lift in metres, hence the factor `inch`.
    t.Prepare(Flow({{0.25f, 150.0f}, {0.5f, 300.0f}}, 2.02f), true);
    ASSERT_TRUE(t.UsesTable());
    const float inch = 0.0254f;
    EXPECT_NEAR(t.Coefficient(0.5f * inch), 0.6350f, 1e-3f);
    EXPECT_NEAR(t.Coefficient(0.8f * inch), 0.6350f, 1e-3f);  // past the last point
    EXPECT_NEAR(t.Coefficient(0.0f), 0.5f, 1e-6f);            // zero-lift anchor
    // Halfway between the zero-lift anchor and the first point, the value is interpolated
    // linearly.
    EXPECT_NEAR(t.Coefficient(0.125f * inch), (0.5f + 0.6350f) * 0.5f, 2e-3f);
}

TEST(PortFlowTable, UnusablePointsAreSkippedAndEmptyTablesUseTheDefaultLine) {
    CPortFlowTable t;
    // The point without flow and the one with negative lift are dropped; the two others stay
    // although their lifts are out of order.
    t.Prepare(Flow({{0.2f, 0.0f}, {0.5f, 300.0f}, {0.4f, 280.0f}, {-1.0f, 50.0f}}, 2.02f), true);
    EXPECT_EQ(t.GetPointCount(), 2);
    CPortFlowTable empty;
    empty.Prepare(Flow({{0.0f, 0.0f}}, 2.02f), true);
    EXPECT_FALSE(empty.UsesTable());
    EXPECT_NEAR(empty.Coefficient(0.0127f), 0.5595f, 1e-4f);
    CPortFlowTable exhaust;
    // The second argument of Prepare selects the intake (true) or exhaust (false) default line.
    exhaust.Prepare(EnginePortFlow{}, false);
    EXPECT_NEAR(exhaust.Coefficient(0.01f), 0.83f - 0.22415f, 1e-5f);
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

// 8 in runner of 3 sq in at 6000 rpm on the fine mesh, 30 in primaries and a
// 12 in collector: every pipe must advance the same physical time per step,
// the Courant limit of the slowest-clocked pipe.
TEST(WaveSystem, AllPipesShareOnePhysicalTimeStep) {
    WaveLayout layout;
    // Diameter of a circle of 3 sq in: 205.3608 is 645.16 / pi, which gives 49.6 mm.
    const float dPort = 2.0f * std::sqrt(3.0f * 205.3608f) * 0.001f;  // m
    layout.fRunnerLength = 0.2032f + 0.8f * dPort * 0.5f;
    layout.fRunnerPortDia = layout.fRunnerEndDia = dPort;
    layout.fHeaderLength = 0.762f;
    layout.fHeaderInlet = layout.fHeaderExit = 0.041275f;
    layout.fCollectorLength = 0.3048f;
    layout.fCollectorInlet = layout.fCollectorExit = 0.0762f;
    const float tex = 873.15f, tin = 328.41f;
    CWaveSystem pipes;
    pipes.Allocate(layout, 20.0f, tex, tin);
    // The 223 mm runner gives 11.15 meshes, times sqrt(tex / tin) = 1.631 is 18.2. The cooler
    // intake gas has slower waves, so its nodes are set closer to bring its time step near that of
    // the exhaust.
    EXPECT_EQ(pipes.Intake().Nodes(), 18);
    EXPECT_NEAR(pipes.Intake().Spacing(), 0.01312f, 1e-5f);
    EXPECT_EQ(pipes.Primary().Nodes(), 38);
    const float ain = std::sqrt(406.84f * tin), aex = std::sqrt(406.84f * tex);
    float dt = 0.0f;
    ASSERT_TRUE(pipes.SetTimeStep(ain, aex, dt));
    // The intake alone would allow 1.292 deg at 6000 rpm; the primaries allow less.
    EXPECT_NEAR(pipes.Intake().Spacing() / ain * 36000.0f, 1.292f, 2e-3f);
    // The primaries set the step: 0.0206 m at about 596 m/s is 34.6 microseconds, against 35.9 for
    // the intake and 36.5 for the collector.
    const float expected =
        std::min({pipes.Intake().Spacing() / ain, pipes.Primary().Spacing() / aex,
                  pipes.Collector().Spacing() / aex});
    EXPECT_FLOAT_EQ(dt, expected);
    EXPECT_LT(dt, pipes.Intake().Spacing() / ain);
}

}  // namespace
}  // namespace kst
