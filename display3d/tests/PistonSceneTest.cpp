// The rules of the three-dimensional engine display, without OpenGL.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "display3d/CylinderGeometry.h"
#include "display3d/PistonScene.h"

namespace kst::display3d {
namespace {

const DrawItem* Row(const SceneFrame& f, int nRow) {
    for (const DrawItem& i : f.items)
        if (i.nRow == nRow) return &i;
    return nullptr;
}

Vec3 Origin(const DrawItem& item) {
    const Vec4 p = item.world.TransformPoint({0, 0, 0});
    return {p.x, p.y, p.z};
}

// A wave-model document whose selected point has one sample a degree: the
// pressures rise with the angle, the trapped mass falls over the exhaust
// half of the cycle, and the valves lift on their own halves.
SceneData WaveData() {
    SceneData d;
    d.nModel = 1;
    d.nRpmPoints = 1;
    d.rowOfAngle = [](int a) { return a; };
    d.sample = [](int row) {
        CrankSample s;
        s.fIntakePortPressure = 90.0f + row * 0.05f;
        s.fExhaustPortPressure = 100.0f + row * 0.1f;
        s.fTrappedMass = row < 360 ? 1.0f - row * 0.001f : 0.6f + (row - 360) * 0.001f;
        s.fIntakePortVelocity = row < 360 ? -20.0f : 80.0f;
        s.fExhaustPortVelocity = row < 360 ? 120.0f : -30.0f;
        s.fIntakeLift = row >= 360 && row < 600 ? 0.4f : 0.0f;
        s.fExhaustLift = row >= 120 && row < 380 ? 0.35f : 0.0f;
        return s;
    };
    return d;
}

TEST(PistonKinematics, DeadCentresPlaceThePistonAndTheGasColumn) {
    const PistonPose tdc = PoseAt(0.0f);
    EXPECT_NEAR(tdc.fPinHeight, 7.249f, 1e-4f);
    EXPECT_NEAR(tdc.fGasHeight, 0.0f, 1e-4f);
    EXPECT_NEAR(tdc.crankPin.y, 1.707f, 1e-5f);
    const PistonPose bdc = PoseAt(180.0f);
    EXPECT_NEAR(bdc.fPinHeight, 3.835f, 1e-3f);
    EXPECT_NEAR(bdc.fGasHeight, 3.414f, 1e-3f);
    // Piston crown at top dead centre meets the head face.
    const SceneFrame f = BuildScene(0, {}, WaveData());
    EXPECT_NEAR(Origin(*Row(f, 1)).y, 8.899f, 1e-3f);
    EXPECT_NEAR(Row(f, 11)->fGasHeight, 0.0f, 1e-4f);
    // The rod's big end follows the crank pin.
    const SceneFrame f90 = BuildScene(90, {}, WaveData());
    EXPECT_NEAR(Origin(*Row(f90, 2)).x, -1.707f, 1e-4f);
}

TEST(PistonScene, SparkShowsForTenDegreesFrom345) {
    for (const auto& [angle, shown] :
         std::map<int, bool>{{344, false}, {345, true}, {354, true}, {355, false}})
        EXPECT_EQ(Row(BuildScene(angle, {}, WaveData()), 8) != nullptr, shown) << angle;
}

TEST(PistonScene, GasColumnTakesTheColourOfItsStroke) {
    struct Case {
        int angle;
        Rgba colour;
    };
    for (const Case& c : {Case{90, {0.5f, 0, 0, 0.75f}}, Case{270, {0.5f, 0.5f, 0, 0.75f}},
                          Case{450, {0, 0.5f, 0, 0.75f}}, Case{630, {0, 0, 0.5f, 0.75f}}}) {
        const SceneFrame frame = BuildScene(c.angle, {}, WaveData());
        const DrawItem* gas = Row(frame, 11);
        ASSERT_NE(gas, nullptr);
        EXPECT_FLOAT_EQ(gas->material.diffuse.r, c.colour.r) << c.angle;
        EXPECT_FLOAT_EQ(gas->material.diffuse.g, c.colour.g) << c.angle;
        EXPECT_FLOAT_EQ(gas->material.diffuse.b, c.colour.b) << c.angle;
        EXPECT_FLOAT_EQ(gas->material.diffuse.a, 0.75f);
    }
    SceneFlags off;
    off.bCycleIndicator = false;
    EXPECT_EQ(Row(BuildScene(90, off, WaveData()), 11), nullptr);
}

TEST(PistonScene, PortsAndArrowsFollowTheCrankData) {
    const SceneFrame f = BuildScene(400, {}, WaveData());
    // Intake port tinted by its pressure within the cycle's range.
    const DrawItem* intake = Row(f, 12);
    ASSERT_NE(intake, nullptr);
    const float fExpected =
        (90.0f + 400 * 0.05f - (90.0f + 0.05f)) / ((90.0f + 718 * 0.05f) - (90.0f + 0.05f));
    EXPECT_NEAR(intake->material.diffuse.b, fExpected, 1e-4f);
    EXPECT_FLOAT_EQ(intake->material.diffuse.a, 0.5f);
    // Charge coming in: the mass arrow points down, green.
    const DrawItem* mass = Row(f, 14);
    ASSERT_NE(mass, nullptr);
    EXPECT_FLOAT_EQ(mass->material.diffuse.g, 1.0f);
    const Vec4 tip = mass->world.TransformPoint({1, 0, 0});
    EXPECT_LT(tip.y, Origin(*mass).y);
    // Intake flowing in at the cycle's top speed: full size, green; the
    // exhaust valve is shut at 400°, so its arrow is grey.
    const DrawItem* intakeArrow = Row(f, 18);
    EXPECT_NEAR(intakeArrow->world.m[0][0] * intakeArrow->world.m[0][0] +
                    intakeArrow->world.m[0][1] * intakeArrow->world.m[0][1],
                1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(intakeArrow->material.diffuse.g, 1.0f);
    const DrawItem* exhaustArrow = Row(f, 17);
    EXPECT_FLOAT_EQ(exhaustArrow->material.diffuse.r, 0.7f);
    EXPECT_EQ(Row(f, 21)->text, "Crank Angle: 400");
}

TEST(PistonScene, ArrowAndTintRulesNeverDivideByZero) {
    EXPECT_FLOAT_EQ(ArrowScale(50.0f, 50.0f), 1.0f);
    EXPECT_FLOAT_EQ(ArrowScale(0.0f, 50.0f), 0.5f);
    EXPECT_FLOAT_EQ(ArrowScale(-25.0f, 50.0f), 0.75f);
    EXPECT_FLOAT_EQ(ArrowScale(3.0f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(VelocityMagnitude(10.0f, -40.0f),
                    40.0f);  // all-negative or mostly reverse flow
    EXPECT_FLOAT_EQ(PortTint(5.0f, 5.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(PortTint(7.5f, 5.0f, 10.0f), 0.5f);
}

TEST(PistonScene, ModelsWithoutCrankDataShowNoPortsAndAngleZero) {
    SceneData d = WaveData();
    d.nModel = 2;
    d.sample = [](int) { return CrankSample{}; };
    const SceneFrame f = BuildScene(250, {}, d);
    EXPECT_EQ(Row(f, 12), nullptr);
    EXPECT_EQ(Row(f, 13), nullptr);
    EXPECT_EQ(Row(f, 14), nullptr);  // no valve open at row 0
    EXPECT_EQ(Row(f, 21)->text, "Crank Angle:   0");
    for (const DrawItem& item : f.items)
        for (const auto& row : item.world.m)
            for (float v : row) EXPECT_TRUE(std::isfinite(v)) << item.nRow;
    // The piston still follows the window's angle.
    EXPECT_NEAR(Origin(*Row(f, 1)).y, PoseAt(250.0f).fPinHeight + 1.65f, 1e-4f);
}

TEST(PistonScene, NextRowSearchEndsAfterOneCycle) {
    EXPECT_EQ(FindNextRow(100, 719, [](int) { return 719; }), 719);
    EXPECT_EQ(FindNextRow(719, 719, [](int a) { return a; }), 0);
    SceneData d = WaveData();
    d.rowOfAngle = [](int) { return 719; };  // a point without crank-angle data
    const SceneFrame f = BuildScene(30, {}, d);
    EXPECT_EQ(f.nNextRow, 719);
}

TEST(PistonScene, ExteriorComesLastAndOnlyWhenAsked) {
    SceneFlags flags;
    EXPECT_EQ(Row(BuildScene(0, flags, WaveData()), 22), nullptr);
    flags.bExterior = true;
    const SceneFrame f = BuildScene(0, flags, WaveData());
    ASSERT_GE(f.items.size(), 2u);
    EXPECT_EQ(f.items[f.items.size() - 2].nRow, 22);
    EXPECT_EQ(f.items.back().nRow, 23);
    EXPECT_TRUE(Row(f, 11)->bSolid);
    EXPECT_FALSE(Row(f, 1)->bSolid);
}

TEST(PistonCamera, DragsTurnMoveAndStayInRange) {
    Camera c;
    c.LeftDrag(5, 0);
    EXPECT_FLOAT_EQ(c.fAzimuth, 105.0f);
    c.LeftDrag(30, 0);
    EXPECT_FLOAT_EQ(c.fAzimuth, 115.0f);
    c.LeftDrag(0, 10);
    EXPECT_FLOAT_EQ(c.lookAt.y, 5.5f);
    for (int i = 0; i < 100; ++i) c.RightDrag(-40);
    EXPECT_FLOAT_EQ(c.fDistance, 3.0f);
    for (int i = 0; i < 100; ++i) c.RightDrag(40);
    EXPECT_FLOAT_EQ(c.fDistance, 30.0f);
}

TEST(PistonCamera, ProjectionAndViewAreTheLeftHandedOnes) {
    // Projection against the left-handed formulas: x cot(0.785) / aspect,
    // y cot(0.785), z 1.0004 - 1.0004, w z.
    const Mat4 p = Projection(400, 200);
    const float cot = 1.0f / std::tan(0.785f);
    const Vec4 q = p.TransformPoint({1.0f, 2.0f, 10.0f});
    EXPECT_NEAR(q.x, 1.0f * cot / 2.0f, 1e-5f);
    EXPECT_NEAR(q.y, 2.0f * cot, 1e-5f);
    EXPECT_NEAR(q.z, 10.0f * 1.0004f - 1.0004f, 1e-3f);
    EXPECT_NEAR(q.w, 10.0f, 1e-6f);
    // OpenGL's depth: near plane at -1, far plane at +1, x, y and w kept.
    const Mat4 gl = p * Mat4::ToGlClip();
    const Vec4 n = gl.TransformPoint({0, 0, 1.0f});
    EXPECT_NEAR(n.z / n.w, -1.0f, 1e-4f);
    const Vec4 far = gl.TransformPoint({0, 0, 2501.0f});
    EXPECT_NEAR(far.z / far.w, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(gl.TransformPoint({1.0f, 2.0f, 10.0f}).x, q.x);

    // From the default camera (eye at azimuth 100°, in front of the engine
    // on +z) the world's +x runs to the left of the screen and +y up: the
    // left-handed look-at, not a mirrored one.
    Camera c;
    const Mat4 v = c.View();
    const Vec4 centre = v.TransformPoint(c.lookAt);
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_LT(v.TransformPoint({1.0f, 5.0f, 0.0f}).x, 0.0f);
    EXPECT_GT(v.TransformPoint({0.0f, 6.0f, 0.0f}).y, 0.0f);
}

TEST(PistonCylinder, VertexLayoutOfTwentySegments) {
    const CylinderLayout layout{20};
    EXPECT_EQ(layout.VertexCount(), 86);
    EXPECT_EQ(layout.TrianglesDrawn(), 80);
    const auto v = FillCylinder(2.0f, 1.5f, 20);
    ASSERT_EQ(v.size(), 86u);
    EXPECT_FLOAT_EQ(v[0].py, 1.0f);
    EXPECT_FLOAT_EQ(v[0].pz, 1.5f);
    EXPECT_FLOAT_EQ(v[1].py, -1.0f);
    // Top fan centre, then the bottom fan centre with its rim reversed.
    EXPECT_FLOAT_EQ(v[static_cast<std::size_t>(layout.TopFanFirst())].ny, 1.0f);
    const std::size_t b = static_cast<std::size_t>(layout.BottomFanFirst());
    EXPECT_FLOAT_EQ(v[b].ny, -1.0f);
    EXPECT_NEAR(v[b + 1].px, v[b + 21].px, 1e-5f);  // rim n .. 0 closes on itself
    const std::size_t t = static_cast<std::size_t>(layout.TopFanFirst());
    EXPECT_NEAR(v[b + 2].px, -v[t + 2].px, 1e-4f);  // rim i = n - 1 against the top's i = 1
    for (const SceneVertex& s : FillCylinder(0.0f, 1.915f, 20)) {
        EXPECT_TRUE(std::isfinite(s.nx) && std::isfinite(s.ny) && std::isfinite(s.nz));
        EXPECT_FLOAT_EQ(s.py, 0.0f);
    }
}

}  // namespace
}  // namespace kst::display3d
