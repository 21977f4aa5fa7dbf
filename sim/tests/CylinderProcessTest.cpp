// Single-zone cylinder steps against hand-computed values.

#include <gtest/gtest.h>

#include <cmath>

#include "sim/CylinderProcess.h"

namespace kst {
namespace {

// 4.00 in bore, 3.48 in stroke, 5.7 in rods.
CylinderSetup SmallBlock() {
    CylinderSetup s;
    s.fBore = 0.1016f;
    s.fStroke = 0.088392f;
    s.fRod = 0.14478f;
    s.fSweptVolume = 0.7853982f * s.fBore * s.fBore * s.fStroke;
    s.fRpm = 6000.0f;
    s.fIntakeOpen = 331.0f;
    s.fIntakeClose = 601.0f;
    s.fExhaustClose = 384.0f;
    return s;
}

TEST(CylinderProcess, PistonPosition) {
    const CylinderSetup s = SmallBlock();
    struct Case { float theta, x; };
    for (const Case c : {Case{0.0f, 0.0f}, Case{90.0f, 0.051107f}, Case{180.0f, 0.088392f},
                         Case{360.0f, 0.0f}}) {
        EXPECT_NEAR(CCylinderProcess::PistonPosition(s.fStroke * 0.5f, s.fRod, 0.0f, c.theta), c.x,
                    2e-6f) << c.theta;
    }
    // A pin offset moves TDC: the position at 0 deg is no longer the minimum.
    const float off = 0.00254f;
    EXPECT_GT(CCylinderProcess::PistonPosition(0.044196f, s.fRod, off, 0.0f),
              CCylinderProcess::PistonPosition(0.044196f, s.fRod, off, -1.0f));
}

TEST(CylinderProcess, WallHeatChangesSignAtTheWallTemperature) {
    const CylinderSetup s = SmallBlock();
    EXPECT_NEAR(CCylinderProcess::HeatLoss(s, 1e5f, 472.2222f, 0.0f, 1e-4f), 0.0f, 1e-6f);
    EXPECT_GT(CCylinderProcess::HeatLoss(s, 1e5f, 350.0f, 0.0f, 1e-4f), 0.0f);
    EXPECT_LT(CCylinderProcess::HeatLoss(s, 4e6f, 2200.0f, 0.01f, 1e-4f), 0.0f);
    // A deeper piston exposes more wall.
    EXPECT_LT(CCylinderProcess::HeatLoss(s, 4e6f, 2200.0f, 0.05f, 1e-4f),
              CCylinderProcess::HeatLoss(s, 4e6f, 2200.0f, 0.0f, 1e-4f));
}

TEST(CylinderProcess, HeatReleaseShape) {
    struct Case { float theta, rate; };
    const Case cases[] = {{5.0f, 0.7727f}, {20.0f, 0.3409f}, {40.0f, 0.0530f}, {9.166667f, 0.0f},
                          {27.5f, 0.0f},  {700.0f, 0.0f},   {50.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(CCylinderProcess::HeatReleaseRate(c.theta, 1.0f), c.rate, 1e-3f) << c.theta;
    }
    // The whole burn releases about 18.33 D.
    double sum = 0.0;
    for (float t = 700.0f; t < 770.0f; t += 0.01f) {
        sum += CCylinderProcess::HeatReleaseRate(t >= 720.0f ? t - 720.0f : t, 1.0f) * 0.01;
    }
    EXPECT_NEAR(sum, 18.33, 0.05);
}

TEST(CylinderProcess, MotoredClosedStepIsPolytropic) {
    const CylinderSetup s = SmallBlock();
    CCylinderProcess cyl;
    cyl.Start(1e5f, 400.0f, 2.0e-4f);
    cyl.m_fMass = 1e5f * 2.0e-4f / (290.6f * 400.0f);
    cyl.ClosedCycleStep(s, 600.0f, 1.9e-4f, 0.0f, 1.0f, 1e-5f);
    EXPECT_NEAR(cyl.m_fP, 1.06622e5f, 5.0f);
    EXPECT_NEAR(cyl.m_fT, cyl.m_fP * 1.9e-4f / (cyl.m_fMass * 290.6f), 1e-3f);
    // Expansion between 180 and 360 deg (a late exhaust opening) still
    // follows a polytrope instead of a frozen pressure.
    cyl.ClosedCycleStep(s, 200.0f, 2.0e-4f, 0.0f, 1.0f, 1e-5f);
    EXPECT_LT(cyl.m_fP, 1.06622e5f);
}

TEST(CylinderProcess, BurnRaisesPressureAboveThePolytrope) {
    const CylinderSetup s = SmallBlock();
    CCylinderProcess a, b;
    for (CCylinderProcess* c : {&a, &b}) {
        c->Start(3e6f, 900.0f, 9e-5f);
        c->m_fMass = 3e6f * 9e-5f / (290.6f * 900.0f);
    }
    a.ClosedCycleStep(s, 5.0f, 9.1e-5f, 0.0f, 1.0f, 2.8e-5f);
    b.ClosedCycleStep(s, 5.0f, 9.1e-5f, 50.0f, 1.0f, 2.8e-5f);
    EXPECT_GT(b.m_fP, a.m_fP);
    EXPECT_GT(b.m_fRatePrev, 0.0f);
}

TEST(CylinderProcess, GasExchangeWithoutFlowOrMotionKeepsTheState) {
    CylinderSetup s = SmallBlock();
    CCylinderProcess cyl;
    cyl.Start(1e5f, 472.2222f, 3e-4f);
    cyl.m_fMass = 1e5f * 3e-4f / (290.6f * 472.2222f);
    const float m = cyl.m_fMass;
    cyl.GasExchangeStep(s, 300.0f, 3e-4f, 0.02f, ValveFlows{}, 1e-4f);
    EXPECT_NEAR(cyl.m_fP, 1e5f, 1.0f);
    EXPECT_NEAR(cyl.m_fT, 472.2222f, 1e-2f);
    EXPECT_FLOAT_EQ(cyl.m_fMass, m);
}

TEST(CylinderProcess, BackflowCountsOnlyBefore380Degrees) {
    const CylinderSetup s = SmallBlock();
    ValveFlows back;
    back.fIntakeMassFlow = -0.01f;
    back.fIntakeEnthalpy = 1.0e6f;
    for (const float theta : {350.0f, 400.0f}) {
        CCylinderProcess cyl;
        cyl.Start(2e5f, 1200.0f, 1e-4f);
        cyl.GasExchangeStep(s, theta, 1e-4f, 0.01f, back, 1e-4f);
        EXPECT_FLOAT_EQ(cyl.m_fBackflow, theta < 380.0f ? 1e-6f : 0.0f) << theta;
        EXPECT_FLOAT_EQ(cyl.m_fIntakeMass, -1e-6f);
    }
}

}  // namespace
}  // namespace kst
