// Fixed-grid model: thermodynamics checked against hand-computed answers,
// then whole runs of the reference engines.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/tests/TempPath.h"
#include "base/ErrCode.h"
#include "base/MessageSink.h"
#include "base/Paths.h"
#include "sim/EngKest.h"
#include "sim/EngKestCylinder.h"
#include "sim/EngKestThermo.h"
#include "sim/tests/ReferenceEngines.h"

namespace kst {
namespace {

constexpr double kR = kKestGasConstant;

// --- gas properties and orifice flow ---------------------------------------

TEST(EngKestThermoTest, CvIsTheDerivativeOfTheInternalEnergy) {
    for (double t : {300.0, 700.0, 1500.0, 2600.0}) {
        const double dT = 0.01;
        const double numeric = (KestInternalEnergy(t + dT) - KestInternalEnergy(t - dT)) / (2 * dT);
        EXPECT_NEAR(KestCv(t), numeric, 1e-4 * numeric) << t;
    }
    // Air near room temperature: c_v about 718 J/(kg K) (the fit gives 727),
    // gamma 1.40; hot gas softer.
    EXPECT_NEAR(KestCv(300.0), 718.0, 15.0);
    EXPECT_NEAR((KestCv(300.0) + kR) / KestCv(300.0), 1.40, 0.01);
    EXPECT_LT((KestCv(2000.0) + kR) / KestCv(2000.0), 1.33);
}

TEST(EngKestThermoTest, OrificeFlowMatchesHandValues) {
    struct Case {
        double p1, t1, p2;
        double expected;  // kg/s through 1 cm^2
    };
    // Choked: A p / sqrt(R T) x 0.6847. Subsonic at r = 0.9: Phi = 0.42258.
    const double choked = 1e-4 * 2e5 / std::sqrt(kR * 300.0) * 0.684731;
    const double sub = 1e-4 * 2e5 / std::sqrt(kR * 300.0) * 0.422577;
    const Case cases[] = {
        {2e5, 300.0, 0.5e5, choked},
        {2e5, 300.0, 1e4, choked},
        {2e5, 300.0, 1.8e5, sub},
        {2e5, 300.0, 2e5, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(KestOrificeFlow(1e-4, c.p1, c.t1, c.p2, 300.0), c.expected,
                    1e-4 * choked) << c.p2;
        // Reversed sides: the same flow the other way.
        EXPECT_NEAR(KestOrificeFlow(1e-4, c.p2, 300.0, c.p1, c.t1), -c.expected,
                    1e-4 * choked) << c.p2;
    }
    EXPECT_EQ(KestOrificeFlow(0.0, 2e5, 300.0, 1e5, 300.0), 0.0);
}

TEST(EngKestThermoTest, FlowFunctionIsContinuousAndFallsToZero) {
    for (double r : {kKestCriticalRatio, kKestLinearRatio}) {
        EXPECT_NEAR(KestFlowFunction(r - 1e-9), KestFlowFunction(r + 1e-9), 1e-6) << r;
    }
    double last = KestFlowFunction(0.0);
    for (double r = 0.53; r < 1.0; r += 0.01) {
        const double phi = KestFlowFunction(r);
        EXPECT_LE(phi, last + 1e-12) << r;
        last = phi;
    }
    EXPECT_EQ(KestFlowFunction(1.0), 0.0);
}

// --- closed cylinder --------------------------------------------------------

struct ClosedRun {
    double fWork = 0.0;        // J done by the gas, integral of p dV
    double fHeat = 0.0;        // J added
    double fEnergyStart = 0.0; // J, m u
    double fEnergyEnd = 0.0;
    double fPressureDrift = 0.0;  // relative gap between integrated p and m R T / V
    double fStartP = 0.0, fEndP = 0.0, fStartV = 0.0, fEndV = 0.0, fStartT = 0.0, fEndT = 0.0;
};

// Integrates the closed cylinder (no valve flow) from th0 to th1 with heat
// `heat` spread evenly over [qFrom, qTo], by Heun's rule. The pressure is
// integrated too, from its own first-law rate, to check that rate.
ClosedRun RunClosed(const CEngKestCylinder& cyl, double th0, double th1, double qFrom, double qTo,
                    double heat, double step = 0.05) {
    ClosedRun r;
    double dv = 0.0;
    const double v0 = cyl.Volume(th0, dv);
    KestGasState g{1e5 * v0 / (kR * 330.0), 330.0};  // 1 bar, 330 K
    double p = CEngKestCylinder::Pressure(g, v0);
    r.fStartP = p;
    r.fStartV = v0;
    r.fStartT = g.fTemp;
    r.fEnergyStart = g.fMass * KestInternalEnergy(g.fTemp);
    auto heatRate = [&](double th) { return (th >= qFrom && th < qTo) ? heat / (qTo - qFrom) : 0.0; };
    const int n = static_cast<int>(std::round((th1 - th0) / step));
    for (int i = 0; i < n; ++i) {
        const double a = th0 + i * step, b = a + step;
        double dva = 0.0, dvb = 0.0;
        const double va = cyl.Volume(a, dva), vb = cyl.Volume(b, dvb);
        const KestGasRates k1 = CEngKestCylinder::Rates(g, va, dva, heatRate(a), {});
        KestGasState gp{g.fMass + step * k1.fMass, g.fTemp + step * k1.fTemp};
        const KestGasRates k2 = CEngKestCylinder::Rates(gp, vb, dvb, heatRate(a), {});
        const double pa = CEngKestCylinder::Pressure(g, va);
        g.fMass += 0.5 * step * (k1.fMass + k2.fMass);
        g.fTemp += 0.5 * step * (k1.fTemp + k2.fTemp);
        p += 0.5 * step * (k1.fPressure + k2.fPressure);
        const double pb = CEngKestCylinder::Pressure(g, vb);
        r.fWork += 0.5 * (pa + pb) * (vb - va);
        r.fHeat += heatRate(a) * step;
        r.fPressureDrift = std::max(r.fPressureDrift, std::fabs(p - pb) / pb);
    }
    double dvEnd = 0.0;
    r.fEndV = cyl.Volume(th1, dvEnd);
    r.fEndP = CEngKestCylinder::Pressure(g, r.fEndV);
    r.fEndT = g.fTemp;
    r.fEnergyEnd = g.fMass * KestInternalEnergy(g.fTemp);
    return r;
}

CEngKestCylinder SmallBlockCylinder() {
    CEngKestCylinder c;
    c.SetGeometry(4.0 * 0.0254, 3.48 * 0.0254, 5.7 * 0.0254, 0.0, 10.0);
    return c;
}

TEST(EngKestCylinderTest, GeometryOfTheSmallBlock) {
    const CEngKestCylinder c = SmallBlockCylinder();
    EXPECT_NEAR(c.SweptVolume(), 7.1662e-4, 1e-7);
    EXPECT_NEAR(c.ClearanceVolume(), 7.9625e-5, 1e-8);
    double dv = 0.0;
    EXPECT_NEAR(c.Volume(0.0, dv), c.ClearanceVolume(), 1e-12);
    EXPECT_NEAR(c.Volume(360.0, dv), c.ClearanceVolume(), 1e-12);
    EXPECT_NEAR(c.Volume(540.0, dv), c.ClearanceVolume() + c.SweptVolume(), 1e-10);
    // dV/dtheta agrees with the volume's own slope.
    const double v1 = c.Volume(80.0 - 1e-3, dv), v2 = c.Volume(80.0 + 1e-3, dv);
    c.Volume(80.0, dv);
    EXPECT_NEAR(dv, (v2 - v1) / 2e-3, 1e-6 * std::fabs(dv));
}

TEST(EngKestCylinderTest, ClosedCycleBalancesEnergyAndKeepsThePressureOnItsState) {
    const CEngKestCylinder cyl = SmallBlockCylinder();
    // Compression from BDC, 800 J released around firing TDC, expansion to BDC.
    const ClosedRun r = RunClosed(cyl, 540.0, 900.0, 700.0, 760.0, 800.0);
    EXPECT_NEAR(r.fHeat, 800.0, 1e-6);
    // First law of the closed system: Delta U = Q - W.
    EXPECT_NEAR(r.fEnergyEnd - r.fEnergyStart, r.fHeat - r.fWork, 0.002 * r.fHeat);
    // The pressure integrated from its own rate stays on p = m R T / V; a rate
    // divided by the mass instead of the volume leaves it at once.
    EXPECT_LT(r.fPressureDrift, 1e-4);
    EXPECT_GT(r.fWork, 0.0);
}

TEST(EngKestCylinderTest, AdiabaticCompressionFollowsTheIsentrope) {
    const CEngKestCylinder cyl = SmallBlockCylinder();
    const ClosedRun r = RunClosed(cyl, 540.0, 720.0, 0.0, 0.0, 0.0);
    // Ideal gas with c_v(T): integral of c_v/T dT = R ln(V1/V2).
    double entropy = 0.0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        const double t = r.fStartT + (i + 0.5) * (r.fEndT - r.fStartT) / n;
        entropy += KestCv(t) / t * (r.fEndT - r.fStartT) / n;
    }
    EXPECT_NEAR(entropy, kR * std::log(r.fStartV / r.fEndV), 1e-3 * entropy);
    // And p V^gamma, with gamma at the mean temperature, within 2 %.
    const double tm = 0.5 * (r.fStartT + r.fEndT);
    const double gamma = (KestCv(tm) + kR) / KestCv(tm);
    const double ratio = r.fEndP * std::pow(r.fEndV, gamma) / (r.fStartP * std::pow(r.fStartV, gamma));
    EXPECT_NEAR(ratio, 1.0, 0.02);
    // The adiabatic work of compression is the energy gained.
    EXPECT_NEAR(r.fEnergyEnd - r.fEnergyStart, -r.fWork, 1e-3 * std::fabs(r.fWork));
}

// --- cam, flow and friction formulas -------------------------------------------

TEST(EngKestFormulaTest, ValveEventsAndLifterLadder) {
    struct Case {
        float d, h;
    };
    for (const Case& c : {Case{1.0f, 34.0f}, Case{1.5f, 30.5f}, Case{3.5f, 19.5f},
                          Case{4.0f, 18.0f}, Case{6.0f, 15.0f}})
        EXPECT_FLOAT_EQ(CEngKest::LifterAdvanceTerm(c.d), c.h) << c.d;
    const EngKestCamSet a = CEngKest::CamSetFromCard(30, 60, 70, 30, 0, 0, 0);
    EXPECT_FLOAT_EQ(a.fIntakeOpen, 330.0f);
    EXPECT_FLOAT_EQ(a.fIntakeClose, 600.0f);
    EXPECT_FLOAT_EQ(a.fExhaustOpen, 110.0f);
    EXPECT_FLOAT_EQ(a.fExhaustClose, 390.0f);
    const EngKestCamSet b = CEngKest::CamSetFromCard(30, 60, 70, 30, 30.5f, 4, 0);
    EXPECT_FLOAT_EQ(b.fIntakeOpen, 295.5f);
    EXPECT_FLOAT_EQ(b.fIntakeClose, 626.5f);
    EXPECT_FLOAT_EQ(b.fExhaustOpen, 79.5f);
    EXPECT_FLOAT_EQ(b.fExhaustClose, 420.5f);
}

TEST(EngKestFormulaTest, FlowCoefficientTable) {
    EngKestFlowTable t;
    t.nPoints = 3;
    t.afLiftRatio = {0.1f, 0.2f, 0.3f};
    t.afCoefficient = {0.6f, 0.5f, 0.4f};
    EXPECT_FLOAT_EQ(CEngKest::FlowCoefficient(t, 0.05f), 0.6f);
    EXPECT_FLOAT_EQ(CEngKest::FlowCoefficient(t, 0.15f), 0.55f);
    EXPECT_FLOAT_EQ(CEngKest::FlowCoefficient(t, 0.3f), 0.4f);
    // Past the last lift the flow stays at the last measured flow.
    EXPECT_FLOAT_EQ(CEngKest::FlowCoefficient(t, 0.6f) * 0.6f, 0.4f * 0.3f);
    // The plain-port curve falls with lift and stays positive.
    EngKestFlowTable plain;
    EXPECT_GT(CEngKest::FlowCoefficient(plain, 0.05f), CEngKest::FlowCoefficient(plain, 0.3f));
    EXPECT_GT(CEngKest::FlowCoefficient(plain, 1.0f), 0.0f);
}

// --- whole runs ---------------------------------------------------------------

class EngKestRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = test::UniqueTempPath(std::string("kst_engkest_") +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        SetUserDataDir(m_dir);
    }
    void TearDown() override {
        SetUserDataDir({});
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_dir;
};

TEST_F(EngKestRunTest, SmallBlockGridRowsAndIdentities) {
    auto v8 = MakeSmallBlockV8();
    CEngKest m;
    ASSERT_EQ(m.LoadFromDoc(*v8), 0);
    ASSERT_EQ(m.Run(), 0);
    ASSERT_EQ(m.RowCount(), 28);
    EXPECT_EQ(m.PointsComputed(), 29);
    // Progress once per grid point, i * 100 / 29.
    ASSERT_EQ(v8->m_anProgress.size(), 29u);
    for (int i = 0; i < 29; ++i) EXPECT_EQ(v8->m_anProgress[static_cast<std::size_t>(i)], i * 100 / 29);
    const float disp = 8 * 4.0f * 4.0f * 3.48f * 0.7853982f;
    for (int i = 0; i < 28; ++i) {
        const EngKestRow& r = m.Row(i);
        SCOPED_TRACE(r.fRpm);
        EXPECT_FLOAT_EQ(r.fRpm, 1000.0f + 500.0f * i);
        EXPECT_TRUE(std::isfinite(r.fPower) && r.fPower >= 0.0f);
        EXPECT_NEAR(r.fTorque, r.fPower * 5252.0f / r.fRpm, 1e-3f);
        EXPECT_NEAR(r.fAirflow, disp * r.fRpm * r.fVolEff * 2.8935185e-6f, 1e-3f);
        EXPECT_NEAR(r.fPistonSpeed, 3.48f * r.fRpm / 6.0f, 1e-2f);
        EXPECT_NEAR(r.fImep, r.fBmep + r.fFrictionMepA + r.fLossMep, 1e-3f);
        if (r.fImep > 0.0f) {
            EXPECT_NEAR(r.fMechEff, r.fBmep / r.fImep * 100.0f, 1e-3f);
        }
        EXPECT_GT(r.fVolEff, 0.0f);
        EXPECT_LT(r.fVolEff, 130.0f);
        EXPECT_EQ(r.fBoost, 0.0f);  // naturally aspirated
        EXPECT_LT(r.fMinIntakePressure, 14.7f);
    }
    // A mild 350: peak power between 250 and 420 hp, between 4000 and 6500 rpm;
    // the volumetric efficiency peaks near 90 %.
    EXPECT_GT(m.PeakPower(), 250.0f);
    EXPECT_LT(m.PeakPower(), 420.0f);
    EXPECT_GE(m.PeakPowerRpm(), 4000.0f);
    EXPECT_LE(m.PeakPowerRpm(), 6500.0f);
    float bestVe = 0.0f;
    for (const EngKestRow& r : m.Rows()) bestVe = std::max(bestVe, r.fVolEff);
    EXPECT_GT(bestVe, 80.0f);
    EXPECT_LT(bestVe, 110.0f);

    // Nothing of one run leaks into the next (the iterators run the model
    // thousands of times): another engine in between, then the same again.
    const auto first = m.Rows();
    auto four = MakeFourValveFour();
    ASSERT_EQ(m.LoadFromDoc(*four), 0);
    ASSERT_EQ(m.Run(), 0);
    ASSERT_EQ(m.LoadFromDoc(*v8), 0);
    ASSERT_EQ(m.Run(), 0);
    for (int i = 0; i < 28; ++i) {
        EXPECT_EQ(m.Row(i).fPower, first[static_cast<std::size_t>(i)].fPower) << i;
        EXPECT_EQ(m.Row(i).fVolEff, first[static_cast<std::size_t>(i)].fVolEff) << i;
    }
}

TEST_F(EngKestRunTest, InputsMoveTheCurvesTheRightWay) {
    auto v8 = MakeSmallBlockV8();
    CEngKest m;
    ASSERT_EQ(m.LoadFromDoc(*v8), 0);
    const EngKestInputs base = m.Inputs();
    auto run = [&](void (*change)(EngKestInputs&)) {
        EngKestInputs in = base;
        if (change) change(in);
        m.SetInputs(in);
        EXPECT_EQ(m.Run(), 0);
        return m.Rows();
    };
    const auto ref = run(nullptr);
    auto at = [](const std::array<EngKestRow, CEngKest::kRows>& rows, float rpm) {
        return rows[static_cast<std::size_t>((rpm - 1000.0f) / 500.0f)];
    };
    // Higher compression: more torque everywhere it makes torque.
    const auto cr = run([](EngKestInputs& in) { in.fCompressionRatio = 12.0f; });
    EXPECT_GT(at(cr, 3000).fTorque, at(ref, 3000).fTorque);
    // A longer runner tunes lower: more at 3000, less at 6500.
    const auto longRunner = run([](EngKestInputs& in) { in.fRunnerLength = 20.0f; });
    EXPECT_GT(at(longRunner, 3000).fVolEff, at(ref, 3000).fVolEff);
    EXPECT_LT(at(longRunner, 6500).fVolEff, at(ref, 6500).fVolEff);
    // A choked carburettor loses power at speed.
    const auto smallCarb = run([](EngKestInputs& in) { in.fInductionFlow = 250.0f; });
    EXPECT_LT(at(smallCarb, 6000).fPower, 0.9f * at(ref, 6000).fPower);
    // A later intake closing: less at low speed.
    const auto lateClose = run([](EngKestInputs& in) { in.cams[0].fIntakeClose += 25.0f; });
    EXPECT_LT(at(lateClose, 1500).fVolEff, at(ref, 1500).fVolEff);
}

TEST_F(EngKestRunTest, TwiceTheCylindersTwiceThePower) {
    // Same cylinders, twice as many, with twice the induction rating: every
    // mean pressure stays, power and airflow double.
    auto v8 = MakeSmallBlockV8();
    auto v4 = MakeSmallBlockV8();
    v4->m_cylinders.SetValue(4);
    v4->m_inductionFlow.SetValue(300.0f);
    v4->m_collectorExit.SetValue(3.0f);
    CEngKest eight, four;
    ASSERT_EQ(eight.LoadFromDoc(*v8), 0);
    ASSERT_EQ(four.LoadFromDoc(*v4), 0);
    ASSERT_EQ(eight.Run(), 0);
    ASSERT_EQ(four.Run(), 0);
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(eight.Row(i).fRpm);
        EXPECT_NEAR(eight.Row(i).fFmep, four.Row(i).fFmep, 1e-3f);
        EXPECT_NEAR(eight.Row(i).fPower, 2.0f * four.Row(i).fPower, 0.01f * eight.Row(i).fPower + 0.1f);
        EXPECT_NEAR(eight.Row(i).fAirflow, 2.0f * four.Row(i).fAirflow, 0.01f * eight.Row(i).fAirflow);
    }
}

TEST_F(EngKestRunTest, ChangeoverUsesTheSecondCamFromItsRpm) {
    auto v8 = MakeSmallBlockV8();
    CEngKest m;
    ASSERT_EQ(m.LoadFromDoc(*v8), 0);
    EngKestInputs in = m.Inputs();
    in.nChangeoverRpm = 5000;
    in.cams[1].fIntakeOpen = in.cams[1].fIntakeClose;  // unusable: closes as it opens
    m.SetInputs(in);
    // The pass stops at the first point of the second cam and keeps the rows before it.
    EXPECT_EQ(m.Run(), 42);
    EXPECT_EQ(m.RowCount(), 8);  // 1000 .. 4500 rpm
    EXPECT_FLOAT_EQ(m.Row(7).fRpm, 4500.0f);
    EXPECT_GT(m.Row(7).fPower, 0.0f);
}

TEST_F(EngKestRunTest, ExtremeEnginesRunOrStopWithAStatus) {
    // Corners of the records' ranges: each run ends with 0 or 42 and leaves
    // finite, non-negative rows.
    struct Case {
        const char* name;
        void (*change)(CReferenceEngine&);
    };
    const Case cases[] = {
        {"tiny single", [](CReferenceEngine& e) {
             e.m_bore.SetValue(2.0f);
             e.m_stroke.SetValue(1.5f);
             e.m_cylinders.SetValue(1);
             e.m_rodLength.SetValue(2.5f);
             e.m_intakeValveDia.SetValue(0.75f);
             e.m_exhaustValveDia.SetValue(0.5f);
         }},
        {"huge twelve", [](CReferenceEngine& e) {
             e.m_bore.SetValue(7.5f);
             e.m_stroke.SetValue(11.0f);
             e.m_cylinders.SetValue(12);
             e.m_rodLength.SetValue(18.0f);
             e.m_intakeValveDia.SetValue(4.0f);
             e.m_exhaustValveDia.SetValue(3.25f);
         }},
        {"compression 3", [](CReferenceEngine& e) { e.m_compression.SetValue(3.0f); }},
        {"compression 18", [](CReferenceEngine& e) { e.m_compression.SetValue(18.0f); }},
        {"smallest induction", [](CReferenceEngine& e) { e.m_inductionFlow.SetValue(40.0f); }},
        {"largest induction", [](CReferenceEngine& e) { e.m_inductionFlow.SetValue(7000.0f); }},
        {"shortest pipes", [](CReferenceEngine& e) {
             e.m_runnerLength.SetValue(2.0f);
             e.m_headerLength.SetValue(3.0f);
         }},
        {"longest pipes", [](CReferenceEngine& e) {
             e.m_runnerLength.SetValue(36.0f);
             e.m_headerLength.SetValue(60.0f);
         }},
        {"plain ports", [](CReferenceEngine& e) {
             e.m_intakeFlow.bUseTable = false;
             e.m_exhaustFlow.bUseTable = false;
         }},
        {"long cam", [](CReferenceEngine& e) {
             e.m_cams[0].fIntakeOpenBtdc = 80.0f;
             e.m_cams[0].fIntakeCloseAbdc = 120.0f;
             e.m_cams[0].fExhaustOpenBbdc = 125.0f;
             e.m_cams[0].fExhaustCloseAtdc = 80.0f;
             e.m_cams[0].fIntakeMaxLift = 1.5f;
             e.m_cams[0].fExhaustMaxLift = 1.5f;
         }},
        {"methanol with nitrous", [](CReferenceEngine& e) {
             e.m_fuel.nFuelCode = 14;
             e.m_fuel.fAirFuelRatio = 6.5f;
             e.m_fuel.fNitrousFlow = 5.0f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeSmallBlockV8();
        c.change(*e);
        CEngKest m;
        ASSERT_EQ(m.LoadFromDoc(*e), 0);
        const std::uint16_t status = m.Run();
        EXPECT_TRUE(status == 0 || status == 42) << status;
        for (int i = 0; i < m.RowCount(); ++i) {
            const EngKestRow& r = m.Row(i);
            EXPECT_TRUE(std::isfinite(r.fPower) && r.fPower >= 0.0f) << r.fRpm;
            EXPECT_TRUE(std::isfinite(r.fVolEff) && r.fVolEff >= 0.0f) << r.fRpm;
            EXPECT_TRUE(std::isfinite(r.fPeakPressure)) << r.fRpm;
        }
    }
}

TEST_F(EngKestRunTest, UnusableInputsGiveStatusesNotCrashes) {
    struct Case {
        const char* name;
        void (*change)(CReferenceEngine&);
        std::uint16_t status;
    };
    const Case cases[] = {
        {"no bore", [](CReferenceEngine& e) { e.m_bore.ClearValue(); }, 2},
        {"no stroke", [](CReferenceEngine& e) { e.m_stroke.ClearValue(); }, 3},
        {"no cylinders", [](CReferenceEngine& e) { e.m_cylinders.ClearValue(); }, 4},
        {"no compression", [](CReferenceEngine& e) { e.m_compression.ClearValue(); }, 10},
        {"no induction flow", [](CReferenceEngine& e) { e.m_inductionFlow.ClearValue(); }, 11},
        {"flow lifts not increasing",
         [](CReferenceEngine& e) { e.m_intakeFlow.afLift[2] = e.m_intakeFlow.afLift[1]; }, 42},
        {"negative flow", [](CReferenceEngine& e) { e.m_exhaustFlow.afFlow[0] = -5.0f; }, 42},
    };
    for (const Case& c : cases) {
        auto v8 = MakeSmallBlockV8();
        c.change(*v8);
        CEngKest m;
        EXPECT_EQ(m.LoadFromDoc(*v8), c.status) << c.name;
    }
}

// A 350 with forced induction (domestic values of the records).
std::unique_ptr<CReferenceEngine> BoostedV8(int nKind) {
    auto e = MakeSmallBlockV8();
    e->m_run.bForcedInduction = true;
    e->m_run.nBlowerKind = nKind;
    e->m_forcedType.SetValue(nKind == 1 ? 10 : 60, "Blower", false);
    e->m_blowerFlow.SetValue(0.238f);  // ft^3 per revolution
    e->m_beltRatio.SetValue(1.2f);
    e->m_internalRatio.SetValue(nKind == 2 ? 3.0f : 1.0f);
    e->m_boostLimit.SetValue(8.0f);
    e->m_turbineDia.SetValue(2.5f);
    e->m_turbineAR.SetValue(0.8f);
    e->m_turbos.SetValue(2);
    return e;
}

TEST_F(EngKestRunTest, ForcedInductionRaisesTheSecondPass) {
    SetDataRoot(std::filesystem::path(KST_SOURCE_DIR) / "data");
    auto na = MakeSmallBlockV8();
    CEngKest base;
    ASSERT_EQ(base.LoadFromDoc(*na), 0);
    ASSERT_EQ(base.Run(), 0);
    for (int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        auto e = BoostedV8(kind);
        CEngKest m;
        ASSERT_EQ(m.LoadFromDoc(*e), 0);
        ASSERT_EQ(m.Run(), 0);
        ASSERT_EQ(m.RowCount(), 28);
        const EngKestRow& r = m.Row(8);  // 5000 rpm
        EXPECT_GT(r.fBoost, 1.0f);
        EXPECT_LE(r.fBoost, 8.0f + 0.05f);  // the boost limit holds
        EXPECT_GT(r.fVolEff, base.Row(8).fVolEff);
        EXPECT_GT(r.fAirflow, base.Row(8).fAirflow);
    }
    SetDataRoot({});
}

// Records the boxes shown.
class RecordingSink : public MessageSink {
public:
    int Show(const MessageBoxRequest& request) override {
        m_shown.push_back(request);
        return IDOK;
    }
    std::vector<MessageBoxRequest> m_shown;
};

TEST_F(EngKestRunTest, ACompressorWithoutItsMapEndsTheRunWithItsWarning) {
    SetDataRoot(m_dir);  // no maps here
    RecordingSink sink;
    MessageSink* previous = SetMessageSink(&sink);
    auto e = BoostedV8(1);
    CEngKest m;
    ASSERT_EQ(m.LoadFromDoc(*e), 0);
    EXPECT_EQ(m.Run(), 42);
    ASSERT_EQ(sink.m_shown.size(), 1u);
    EXPECT_EQ(sink.m_shown[0].text, BuildWarningMessage(211).text);
    SetMessageSink(previous);
    SetDataRoot({});
}

TEST_F(EngKestRunTest, PeakPressureListGoesToTheUserFolder) {
    auto four = MakeFourValveFour();
    CEngKest m;
    ASSERT_EQ(m.LoadFromDoc(*four), 0);
    m.SetPeakListEnabled(true);
    ASSERT_EQ(m.Run(), 0);
    const std::filesystem::path path = m_dir / "pmaxlist.txt";
    ASSERT_TRUE(std::filesystem::exists(path));
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, "PassNumber = 1\r");
    int lines = 0;
    while (std::getline(file, line)) {
        if (lines == 3) {
            const std::string expected = "PMAX  3 @  2000 is ";
            EXPECT_EQ(line.substr(0, expected.size()), expected);
            EXPECT_NEAR(std::stod(line.substr(expected.size())), m.PeakPressures()[3], 1e-4);
        }
        ++lines;
    }
    EXPECT_EQ(lines, 29);
}

TEST_F(EngKestRunTest, AListThatCannotBeWrittenDoesNotFailTheRun) {
    // The user folder is a plain file: nothing can be created below it.
    const std::filesystem::path blocker = m_dir / "blocker";
    std::ofstream(blocker) << "x";
    SetUserDataDir(blocker / "sub");
    auto four = MakeFourValveFour();
    CEngKest m;
    ASSERT_EQ(m.LoadFromDoc(*four), 0);
    m.SetPeakListEnabled(true);
    EXPECT_EQ(m.Run(), 0);
    EXPECT_EQ(m.RowCount(), 28);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pmaxlist.txt"));
}

}  // namespace
}  // namespace kst
