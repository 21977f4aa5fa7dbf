// Single-zone cylinder steps against hand-computed values.

#include <gtest/gtest.h>

#include <cmath>

#include "sim/CylinderProcess.h"
#include "sim/WaveGas.h"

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

// c_v of the cylinder gas (J/(kg K)) and its integrals, by hand.
double Cv(double t) { return 659.58 + 0.4254 * t - 0.00011019 * t * t + 9.6896e-9 * t * t * t; }
// Integral of c_v from 0 K, J/kg.
double InternalEnergy(double t) {
    return 659.58 * t + 0.4254 / 2 * t * t - 0.00011019 / 3 * t * t * t +
           9.6896e-9 / 4 * t * t * t * t;
}
// Integral of c_v / T from t1 to t2 (the entropy change at constant volume).
double CvOverT(double t1, double t2) {
    return 659.58 * std::log(t2 / t1) + 0.4254 * (t2 - t1) - 0.00011019 / 2 * (t2 * t2 - t1 * t1) +
           9.6896e-9 / 3 * (t2 * t2 * t2 - t1 * t1 * t1);
}
// The temperature an adiabatic reversible change from t1 reaches when the
// volume falls by the ratio r: the integral of c_v / T is R ln r.
double IsentropicTemperature(double t1, double r) {
    double lo = 10.0, hi = 6000.0;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        (CvOverT(t1, mid) < 290.6 * std::log(r) ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

TEST(WaveGas, EnergiesAreTheIntegralsOfTheirSpecificHeats) {
    for (const double t : {300.0, 800.0, 1500.0, 2500.0}) {
        const float tf = static_cast<float>(t);
        EXPECT_NEAR(CWaveGas::InternalEnergy(tf), InternalEnergy(t), InternalEnergy(t) * 1e-5) << t;
        // The slope of u is c_v itself (not c_v + T dc_v/dT).
        const double slope =
            (CWaveGas::InternalEnergy(tf + 1.0f) - CWaveGas::InternalEnergy(tf - 1.0f)) / 2.0;
        EXPECT_NEAR(slope, Cv(t), Cv(t) * 2e-3) << t;
        EXPECT_NEAR(CWaveGas::Enthalpy(tf) - CWaveGas::InternalEnergy(tf), 290.6 * t, t * 0.01);
        // Fresh charge: the slope of its enthalpy is its own c_p.
        const double cp = 900.39 + 0.31904 * t - 0.000089293 * t * t + 8.8328e-9 * t * t * t;
        const double hSlope =
            (CWaveGas::FreshEnthalpy(tf + 1.0f) - CWaveGas::FreshEnthalpy(tf - 1.0f)) / 2.0;
        EXPECT_NEAR(hSlope, cp, cp * 2e-3) << t;
        EXPECT_NEAR(CWaveGas::TemperatureOfEnergy(CWaveGas::InternalEnergy(tf), tf + 40.0f), tf,
                    tf * 1e-5f);
    }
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
    // An adiabatic reversible compression by V1 / V2 = 10 ends where the
    // integral of c_v / T equals R ln 10.
    const double t = IsentropicTemperature(330.0, 10.0);
    EXPECT_NEAR(cyl.m_fT, t, t * 0.005);
    EXPECT_NEAR(cyl.m_fP, cyl.m_fMass * 290.6f * cyl.m_fT / clearance, cyl.m_fP * 1e-4f);
    // The charge's own exponent over the stroke, gamma = 1 + R / c_v: 1.37
    // cool, 1.31 at 800 K; a c_v(T) T energy would give about 1.3.
    const double n = std::log(cyl.m_fP / 1e5) / std::log(10.0);
    EXPECT_GT(n, 1.32);
    EXPECT_LT(n, 1.37);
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

TEST(CylinderProcess, GasExchangeKeepsTheEnergyTheValvesCarry) {
    // At fixed volume and with the wall at the gas temperature, the gas's
    // internal energy changes by the flow energy alone: fresh charge brings
    // its enthalpy and velocity head; gas leaving takes its own enthalpy
    // u + R T, whatever its speed in the port.
    CylinderSetup s = SmallBlock();
    struct Case {
        const char* what;
        float fIntake, fExhaust, fVelocity;  // kg/s, kg/s, m/s
    };
    for (const Case c :
         {Case{"charge in", 0.05f, 0.0f, 120.0f}, Case{"exhaust out", 0.0f, 0.08f, 500.0f},
          Case{"back into the runner", -0.03f, 0.0f, -90.0f}}) {
        CCylinderProcess cyl;
        const float t = 472.2222f;  // the wall's 850 R: no wall heat
        cyl.Start(2e5f, t, 3e-4f);
        cyl.m_fMass = 2e5f * 3e-4f / (290.6f * t);
        const double before = InternalEnergy(t) * cyl.m_fMass;
        ValveFlows f;
        f.fIntakeMassFlow = c.fIntake;
        f.fIntakeVelocity = c.fVelocity;
        f.fIntakeEnthalpy =
            c.fIntake > 0.0f ? CWaveGas::FreshEnthalpy(320.0f) : CWaveGas::Enthalpy(t);
        f.fExhaustMassFlow = c.fExhaust;
        f.fExhaustVelocity = c.fVelocity;
        f.fExhaustEnthalpy = CWaveGas::Enthalpy(t);
        const float dt = 1e-5f;
        cyl.GasExchangeStep(s, 300.0f, 3e-4f, 0.0f, f, dt);
        const double in =
            c.fIntake > 0.0f
                ? c.fIntake * dt *
                      (CWaveGas::FreshEnthalpy(320.0f) + 0.5 * c.fVelocity * c.fVelocity)
                : (c.fIntake - c.fExhaust) * dt * CWaveGas::Enthalpy(t);
        EXPECT_NEAR(cyl.m_fStepFlowEnergy, in, std::fabs(in) * 1e-4) << c.what;
        EXPECT_NEAR(InternalEnergy(cyl.m_fT) * cyl.m_fMass - before, in, std::fabs(in) * 2e-3)
            << c.what;
        // Gas leaving at its own enthalpy: the rest expands into the room it
        // leaves, m c_v dT = R T dm, as on an isentrope.
        if (c.fIntake <= 0.0f) {
            const double dm = (c.fIntake - c.fExhaust) * dt;
            const double dT = 290.6 * t * dm / (cyl.m_fMass * Cv(t));
            EXPECT_NEAR(cyl.m_fT - t, dT, std::fabs(dT) * 0.05) << c.what;
        }
    }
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
