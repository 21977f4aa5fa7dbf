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
    struct Case {
        float theta, x;
    };
    for (const Case c :
         {Case{0.0f, 0.0f}, Case{90.0f, 0.051107f}, Case{180.0f, 0.088392f}, Case{360.0f, 0.0f}}) {
        EXPECT_NEAR(CCylinderProcess::PistonPosition(s.fStroke * 0.5f, s.fRod, 0.0f, c.theta), c.x,
                    2e-6f)
            << c.theta;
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
    struct Case {
        float theta, rate;
    };
    const Case cases[] = {{5.0f, 0.7727f}, {20.0f, 0.3409f}, {40.0f, 0.0530f}, {9.166667f, 0.0f},
                          {27.5f, 0.0f},   {700.0f, 0.0f},   {50.0f, 0.0f}};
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

// Internal energy of the cylinder gas as the steps keep it, J/kg.
double InternalEnergy(double t) {
    return (659.58 + 0.4254 * t - 0.00011019 * t * t + 9.6896e-9 * t * t * t) * t;
}

// Compresses and expands the closed gas over a piston stroke in steps of
// one crank degree; returns the net work of the gas (J).
double MotoredStroke(CCylinderProcess& cyl, const CylinderSetup& s, float fClearance, float fFrom,
                     float fTo) {
    const float area = 0.7853982f * s.fBore * s.fBore;
    double work = 0.0;
    const float step = fTo > fFrom ? 1.0f : -1.0f;
    for (float theta = fFrom + step; step > 0 ? theta <= fTo : theta >= fTo; theta += step) {
        const float x = CCylinderProcess::PistonPosition(s.fStroke * 0.5f, s.fRod, 0.0f, theta);
        cyl.ClosedCycleStep(s, 600.0f, fClearance + area * x, 0.0f, 1.0f, 2.8e-5f);
        work += cyl.m_fStepWork;
    }
    return work;
}

TEST(CylinderProcess, MotoredCompressionFollowsTheGasAndGivesItsWorkBack) {
    // Fresh charge at 330 K and 1 bar compressed by 10 from BDC to TDC and
    // expanded back: no heat, so the gas returns to its start and the cycle
    // gives no work.
    const CylinderSetup s = SmallBlock();
    const float clearance = s.fSweptVolume / 9.0f;
    CCylinderProcess cyl;
    cyl.Start(1e5f, 330.0f, clearance + s.fSweptVolume);
    cyl.m_fMass = 1e5f * (clearance + s.fSweptVolume) / (290.6f * 330.0f);
    const double compression = MotoredStroke(cyl, s, clearance, 180.0f, 0.0f);
    // By hand: du = -R T dV / V with u = c_v(T) T, so the integral of du / T
    // from 330 K to T_TDC is R ln 10.
    double t = 330.0, target = 290.6 * std::log(10.0);
    for (double acc = 0.0; acc < target; t += 0.01)
        acc += (InternalEnergy(t + 0.01) - InternalEnergy(t)) / (t + 0.005);
    EXPECT_NEAR(cyl.m_fT, t, t * 0.005);
    EXPECT_NEAR(cyl.m_fP, cyl.m_fMass * 290.6f * cyl.m_fT / clearance, cyl.m_fP * 1e-4f);
    // The charge's own exponent over the stroke (1.33 cool, lower as it
    // heats), well above the fixed 1.25 of a polytrope.
    const double n = std::log(cyl.m_fP / 1e5) / std::log(10.0);
    EXPECT_GT(n, 1.28);
    EXPECT_LT(n, 1.34);
    const double expansion = MotoredStroke(cyl, s, clearance, 0.0f, 180.0f);
    EXPECT_NEAR(cyl.m_fT, 330.0f, 0.5f);
    EXPECT_NEAR(cyl.m_fP, 1e5f, 200.0f);
    EXPECT_LT(compression, 0.0);
    EXPECT_NEAR(compression + expansion, 0.0, -compression * 0.002);
}

TEST(CylinderProcess, BurnRaisesTheInternalEnergyByTheHeatLessTheWork) {
    const CylinderSetup s = SmallBlock();
    CCylinderProcess cyl;
    cyl.Start(3e6f, 900.0f, 9e-5f);
    cyl.m_fMass = 3e6f * 9e-5f / (290.6f * 900.0f);
    const double before = InternalEnergy(cyl.m_fT) * cyl.m_fMass;
    const float rate = CCylinderProcess::HeatReleaseRate(5.0f, 50.0f);
    cyl.m_fRatePrev = rate;
    const float wall = CCylinderProcess::HeatLoss(s, 3e6f, 900.0f, 0.0f, 2.8e-5f);
    cyl.ClosedCycleStep(s, 5.0f, 9.1e-5f, 50.0f, 1.0f, 2.8e-5f);
    EXPECT_FLOAT_EQ(cyl.m_fStepHeatRelease, rate);
    const double after = InternalEnergy(cyl.m_fT) * cyl.m_fMass;
    EXPECT_NEAR(after - before, rate + wall - cyl.m_fStepWork, rate * 0.01);
    EXPECT_NEAR(cyl.m_fP, cyl.m_fMass * 290.6f * cyl.m_fT / 9.1e-5f, cyl.m_fP * 1e-5f);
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
