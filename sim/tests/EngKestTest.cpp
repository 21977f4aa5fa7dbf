// Fixed-grid model: its terms against hand-computed answers, then whole runs
// of the reference engines for rows, identities and physical sense.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/ErrCode.h"
#include "base/MessageSink.h"
#include "base/Paths.h"
#include "base/tests/TempPath.h"
#include "sim/EngKest.h"
#include "sim/SimInterface.h"
#include "sim/tests/ReferenceEngines.h"

namespace kst {
namespace {

// --- gas ---------------------------------------------------------------------

TEST(FixedGridGasTest, InternalEnergyTableAndItsDerivative) {
    struct Case {
        float t, u;  // deg R, BTU/lb (hand-evaluated fit)
    };
    // u = 0.16528 T + 5.198e-6 T^2 + 3.9016e-9 T^3 - 9.3632e-13 T^4 + 6.3156e-17 T^5
    const Case cases[] = {
        {0.0f, 0.0f},        {539.67f, 91.247f},  {1000.0f, 173.506f},
        {2000.0f, 369.605f}, {4000.0f, 818.964f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CEngKest::InternalEnergy(c.t), c.u, 2e-5f * c.u + 1e-5f) << c.t;
    }
    // c_v is the derivative of the energy, and near room temperature it is
    // air's 0.171 BTU/(lb R) within a few percent.
    for (float t : {540.0f, 1500.0f, 3000.0f, 4500.0f}) {
        const float dT = 1.0f;
        const float numeric =
            (CEngKest::InternalEnergy(t + dT) - CEngKest::InternalEnergy(t - dT)) / (2 * dT);
        EXPECT_NEAR(CEngKest::SpecificHeat(t), numeric, 2e-3f * numeric) << t;
    }
    EXPECT_NEAR(CEngKest::SpecificHeat(540.0f), 0.1715f, 0.005f);
    EXPECT_GT(CEngKest::SpecificHeat(3000.0f), CEngKest::SpecificHeat(540.0f));
}

TEST(FixedGridGasTest, FlowFunctionIsIsentropicAndChokes) {
    EXPECT_EQ(CEngKest::FlowFunction(1.0f), 0.0f);
    // 5 (r^1.428 - r^1.714) at the critical ratio 1 / 1.892.
    const float critical = CEngKest::FlowFunction(1.0f / 1.892f);
    EXPECT_NEAR(critical, 0.3353f, 5e-4f);
    EXPECT_NEAR(CEngKest::FlowFunction(0.9f),
                5.0f * (std::pow(0.9f, 1.428f) - std::pow(0.9f, 1.714f)), 1e-6f);
    // Past the critical ratio the throat is sonic: the flow stays.
    EXPECT_EQ(CEngKest::FlowFunction(0.2f), critical);
    EXPECT_EQ(CEngKest::FlowFunction(0.0f), critical);
    float last = critical;
    for (float r = 0.53f; r < 1.0f; r += 0.01f) {
        EXPECT_LE(CEngKest::FlowFunction(r), last + 1e-6f) << r;
        last = CEngKest::FlowFunction(r);
    }
}

TEST(FixedGridGasTest, BurnSumsToOneOverItsWindow) {
    for (float step : {0.3f, 1.8f, 4.35f}) {
        float sum = 0.0f;
        for (float th = 600.0f; th < 800.0f; th += step) sum += CEngKest::BurnRate(th) * step;
        EXPECT_NEAR(sum, 1.0f, 0.002f + 0.0005f * step) << step;
    }
    EXPECT_EQ(CEngKest::BurnRate(710.0f), 0.0f);
    EXPECT_EQ(CEngKest::BurnRate(770.0f), 0.0f);
    EXPECT_NEAR(CEngKest::BurnRate(740.0f), 0.02617994f, 1e-6f);  // the peak, 30 deg in
}

TEST(FixedGridGasTest, CrankStepFollowsTheStroke) {
    EXPECT_FLOAT_EQ(CEngKest::CrankStep(3.0f, 1000.0f), 0.3f);
    EXPECT_FLOAT_EQ(CEngKest::CrankStep(2.0f, 1000.0f), 0.2f);
    EXPECT_FLOAT_EQ(CEngKest::CrankStep(3.48f, 6000.0f), 1.8f);
    EXPECT_FLOAT_EQ(CEngKest::CrankStep(0.8f, 1000.0f), 0.1f);
}

// --- cams --------------------------------------------------------------------

TEST(FixedGridCamTest, LifterLadderGivesTimingTermAndBaseLift) {
    struct Case {
        float d, h, b;
    };
    const Case cases[] = {
        {1.0f, 34.0f, 1.46f}, {1.5f, 30.5f, 1.48f}, {2.5f, 24.0f, 1.52f},
        {3.5f, 19.5f, 1.56f}, {4.0f, 18.0f, 1.58f}, {6.0f, 15.0f, 1.66f},
    };
    for (const Case& c : cases) {
        float h = 0.0f, b = 0.0f;
        CEngKest::LifterTerms(c.d, h, b);
        EXPECT_FLOAT_EQ(h, c.h) << c.d;
        EXPECT_NEAR(b, c.b, 1e-6f) << c.d;
    }
}

EngineCamValues Card(int nLifter, float fRampRate, int nTiming = 1, float fLash = 0.0f) {
    EngineCamValues cam;
    cam.fIntakeOpenBtdc = 30.0f;
    cam.fIntakeCloseAbdc = 60.0f;
    cam.fExhaustOpenBbdc = 70.0f;
    cam.fExhaustCloseAtdc = 30.0f;
    cam.fIntakeMaxLift = 0.45f;
    cam.fExhaustMaxLift = 0.45f;
    cam.nLifterType = nLifter;
    cam.fLifterRampRate = fRampRate;
    cam.nTimingMethod = nTiming;
    cam.fIntakeLash = cam.fExhaustLash = fLash;
    return cam;
}

TEST(FixedGridCamTest, ValveEventsFromTheCard) {
    struct Case {
        const char* name;
        EngineCamValues cam;
        float io, ic, eo, ec;
    };
    EngineCamValues offset = Card(1, 1.0f);
    offset.fIntakeCenterOffset = 4.0f;
    const Case cases[] = {
        // Exhaust opening 20 deg after the card's.
        {"plain", Card(1, 1.0f), 330.0f, 600.0f, 130.0f, 390.0f},
        {"intake advanced 4", offset, 326.0f, 596.0f, 130.0f, 390.0f},
        // A 0.050-inch card widens every event by H of its ramp rate.
        {"0.050 in, ramp 1", Card(1, 1.0f, 2), 296.0f, 634.0f, 96.0f, 424.0f},
        {"0.050 in, ramp 3", Card(1, 3.0f, 2), 309.0f, 621.0f, 109.0f, 411.0f},
        // Without lash a solid lifter follows the cam as a hydraulic one.
        {"solid", Card(2, 1.0f), 330.0f, 600.0f, 130.0f, 390.0f},
        {"roller solid", Card(3, 1.0f), 330.0f, 600.0f, 130.0f, 390.0f},
        // Its lash opens the valve a degree later and closes it a degree earlier.
        {"solid, lash", Card(2, 1.0f, 1, 0.02f), 331.0f, 599.0f, 131.0f, 389.0f},
        {"code 3, lash", Card(3, 1.0f, 1, 0.02f), 331.0f, 599.0f, 131.0f, 389.0f},
        {"code 11, lash", Card(11, 1.0f, 1, 0.02f), 331.0f, 599.0f, 131.0f, 389.0f},
        {"solid, lash, 0.050 in", Card(2, 3.0f, 2, 0.02f), 310.0f, 620.0f, 110.0f, 410.0f},
        // A hydraulic lifter takes up its lash.
        {"hydraulic, lash", Card(1, 1.0f, 1, 0.02f), 330.0f, 600.0f, 130.0f, 390.0f},
        {"code 6", Card(6, 1.0f), 330.0f, 600.0f, 130.0f, 390.0f},
    };
    for (const Case& c : cases) {
        FixedGridCamSet set;
        ASSERT_EQ(CEngKest::CamSetFromCard(c.cam, set), 0) << c.name;
        EXPECT_FLOAT_EQ(set.fIntakeOpen, c.io) << c.name;
        EXPECT_FLOAT_EQ(set.fIntakeClose, c.ic) << c.name;
        EXPECT_FLOAT_EQ(set.fExhaustOpen, c.eo) << c.name;
        EXPECT_FLOAT_EQ(set.fExhaustClose, c.ec) << c.name;
    }
    // The same cam as a seat-to-seat card and as its 0.050-inch card (each
    // event 21 deg, the gap of ramp rate 3, inside) gives one curve: the
    // card is converted once.
    EngineCamValues fifty = Card(1, 3.0f, 2);
    for (float* e : {&fifty.fIntakeOpenBtdc, &fifty.fIntakeCloseAbdc, &fifty.fExhaustOpenBbdc,
                     &fifty.fExhaustCloseAtdc})
        *e -= 21.0f;
    FixedGridCamSet a, b;
    ASSERT_EQ(CEngKest::CamSetFromCard(Card(1, 3.0f, 1), a), 0);
    ASSERT_EQ(CEngKest::CamSetFromCard(fifty, b), 0);
    EXPECT_FLOAT_EQ(a.fIntakeOpen, b.fIntakeOpen);
    EXPECT_FLOAT_EQ(a.fExhaustClose, b.fExhaustClose);
    EXPECT_FLOAT_EQ(a.intake.fRamp, b.intake.fRamp);
}

TEST(FixedGridCamTest, LiftFitClosesTheCurve) {
    // A 270 deg, 0.454 in lobe on a lifter value of 1.5 (B = 1.48).
    FixedGridLiftCurve c;
    ASSERT_EQ(CEngKest::FitLiftCurve(331.0f, 601.0f, 0.454f, 1.48f, c), 0);
    // Hand solution: D = 135, C = cos(112.5 deg), v = 0.852987, w = 0.92968:
    // h = -0.01556, g = 0.8439, ramp 32.45 cam deg; nose at 67.5.
    EXPECT_NEAR(c.fNoseBase, -0.01556f, 2e-4f);
    EXPECT_NEAR(c.fRamp, 32.45f, 0.02f);
    EXPECT_FLOAT_EQ(c.fCentre, 67.5f);
    EXPECT_NEAR(c.fFlankEnd, 135.0f - c.fRamp, 1e-4f);
    EXPECT_EQ(CEngKest::Lift(c, 331.0f), 0.0f);
    EXPECT_EQ(CEngKest::Lift(c, 601.0f), 0.0f);
    EXPECT_EQ(CEngKest::Lift(c, 700.0f), 0.0f);
    EXPECT_NEAR(CEngKest::Lift(c, 466.0f), 0.454f, 1e-5f);
    // Continuous where the arcs meet, symmetric, never above the maximum.
    const float join = 331.0f + 2.0f * c.fRamp;
    EXPECT_NEAR(CEngKest::Lift(c, join - 1e-3f), CEngKest::Lift(c, join + 1e-3f), 1e-4f);
    const float join2 = 331.0f + 2.0f * c.fFlankEnd;
    EXPECT_NEAR(CEngKest::Lift(c, join2 - 1e-3f), CEngKest::Lift(c, join2 + 1e-3f), 1e-4f);
    float last = 0.0f;
    for (float th = 331.0f; th <= 466.0f; th += 0.5f) {
        const float l = CEngKest::Lift(c, th);
        EXPECT_GE(l, last) << th;  // rises to the nose
        EXPECT_LE(l, 0.454f + 1e-5f) << th;
        EXPECT_NEAR(l, CEngKest::Lift(c, 932.0f - th), 2e-4f) << th;
        last = l;
    }
    // A lobe of no lift cannot be joined (g reaches 1: no flank at all); a
    // lobe too short for its lift would rise above its nose.
    EXPECT_EQ(CEngKest::FitLiftCurve(331.0f, 601.0f, 0.0f, 1.48f, c), 1);
    EXPECT_EQ(CEngKest::FitLiftCurve(331.0f, 581.0f, 0.8f, 1.48f, c), 1);
}

// --- ports -------------------------------------------------------------------

TEST(FixedGridPortTest, FlowTableFromMeasuredPoints) {
    EnginePortFlow f;
    f.bUseTable = true;
    f.fTestDiameter = 2.02f;
    f.fTestPressure = 28.0f;
    // Given out of order and with one lift twice: sorted, the larger flow kept.
    const float lifts[] = {0.3f, 0.1f, 0.5f, 0.2f, 0.5f};
    const float flows[] = {200.0f, 70.0f, 280.0f, 140.0f, 300.0f};
    for (int i = 0; i < 5; ++i) {
        f.afLift[static_cast<std::size_t>(i)] = lifts[i];
        f.afFlow[static_cast<std::size_t>(i)] = flows[i];
    }
    f.nPoints = 5;
    FixedGridFlowTable t;
    ASSERT_EQ(CEngKest::PrepareFlowTable(f, 2.02f, true, t), 0);
    ASSERT_EQ(t.nBreakpoints, 4);
    EXPECT_FLOAT_EQ(t.afLift[0], 0.1f);
    EXPECT_FLOAT_EQ(t.afLift[3], 0.5f);
    // 300 cfm at 0.5 in through a 2.02 in valve at 28 in of water: 0.6350.
    EXPECT_NEAR(t.afCoefficient[4], 0.6350f, 5e-4f);
    // Below the first breakpoint the first coefficient holds; between them
    // it is linear; past the last the flow stays.
    EXPECT_FLOAT_EQ(CEngKest::FlowCoefficient(t, 0.0f), t.afCoefficient[1]);
    EXPECT_FLOAT_EQ(CEngKest::FlowCoefficient(t, 0.05f), t.afCoefficient[1]);
    EXPECT_NEAR(CEngKest::FlowCoefficient(t, 0.15f),
                0.5f * (t.afCoefficient[1] + t.afCoefficient[2]), 1e-6f);
    EXPECT_NEAR(CEngKest::FlowCoefficient(t, 1.0f) * 1.0f, t.afCoefficient[4] * 0.5f, 1e-6f);

    // Forty points are read at ten lifts.
    EnginePortFlow big;
    big.bUseTable = true;
    big.fTestPressure = 28.0f;
    big.nPoints = 40;
    for (int i = 0; i < 40; ++i) {
        big.afLift[static_cast<std::size_t>(i)] = 0.02f * static_cast<float>(i + 1);
        big.afFlow[static_cast<std::size_t>(i)] = 400.0f * 0.02f * static_cast<float>(i + 1);
    }
    ASSERT_EQ(CEngKest::PrepareFlowTable(big, 2.0f, true, t), 0);
    EXPECT_EQ(t.nBreakpoints, 10);
    EXPECT_FLOAT_EQ(t.afLift[9], 0.8f);
    // A flow proportional to lift has one coefficient throughout.
    EXPECT_NEAR(t.afCoefficient[5], t.afCoefficient[1], 1e-4f);

    // A port without measurements takes the plain-port line; tables the flow
    // data can never hold are refused.
    EnginePortFlow plain;
    ASSERT_EQ(CEngKest::PrepareFlowTable(plain, 1.6f, false, t), 0);
    EXPECT_NEAR(CEngKest::FlowCoefficient(t, 0.5f), 0.83f - 22.415f * 0.0254f * 0.5f, 1e-4f);
    EnginePortFlow bad = f;
    bad.afFlow[1] = -5.0f;
    EXPECT_EQ(CEngKest::PrepareFlowTable(bad, 2.02f, true, t), 1);
    bad = f;
    bad.fTestPressure = 0.0f;
    EXPECT_EQ(CEngKest::PrepareFlowTable(bad, 2.02f, true, t), 1);
}

TEST(FixedGridPortTest, IntakeCoefficientAtThePressureRatioKnee) {
    // Balance leaves it; a cylinder above the port lowers it.
    EXPECT_FLOAT_EQ(CEngKest::IntakeRatioCoefficient(0.6f, 1.0f), 0.6f);
    EXPECT_NEAR(CEngKest::IntakeRatioCoefficient(0.6f, 0.8f),
                0.6f - 0.4f * 0.2f * 0.5f * 0.78396237f, 1e-6f);
    // Both branches meet at the knee, at t + 0.7 (1 - t)(t - 0.1); the knee
    // itself takes that value, not 0.
    const float knee = 0.6f + 0.7f * 0.4f * 0.5f;
    EXPECT_NEAR(CEngKest::IntakeRatioCoefficient(0.6f, 1.8929f), knee, 1e-5f);
    EXPECT_NEAR(CEngKest::IntakeRatioCoefficient(0.6f, 1.8928f), knee, 1e-4f);
    EXPECT_NEAR(CEngKest::IntakeRatioCoefficient(0.6f, 1.8930f), knee, 1e-4f);
    // Far past it the rise levels off; the result stays within 0.43 .. 1.
    EXPECT_NEAR(CEngKest::IntakeRatioCoefficient(0.6f, 100.0f), 0.4f * 0.9997f * 0.21f + knee,
                1e-3f);
    EXPECT_FLOAT_EQ(CEngKest::IntakeRatioCoefficient(0.2f, 0.1f), 0.43f);
    EXPECT_FLOAT_EQ(CEngKest::IntakeRatioCoefficient(1.4f, 1.0f), 1.0f);
}

// --- wave terms and friction -------------------------------------------------

TEST(FixedGridTermsTest, ExhaustConstantsOfTheHeaderCodes) {
    const float bases[] = {37.0f, 34.0f, 32.0f, 29.5f, 26.5f, 23.5f, 28.7f, 23.5f, 19.2f};
    for (int code = 1; code <= 10; ++code) {
        SCOPED_TRACE(code);
        const FixedGridExhaust e = CEngKest::ExhaustConstants(code, 6000.0f, 30.0f);
        if (code <= 9) {
            EXPECT_NEAR(e.fBasePressure, bases[code - 1] * 0.4911542f, 1e-4f);  // inHg
        }
        EXPECT_GE(e.fWaveFactor, 0.3f);
        EXPECT_LE(e.fWaveFactor, 0.6f);
        EXPECT_GE(e.fTuningRpm, 4000.0f);
        EXPECT_LE(e.fTuningRpm, 6200.0f);
        EXPECT_GE(e.fExponent, 0.95f);
        EXPECT_LE(e.fExponent, 1.07f);
    }
    // Code 10's level falls with speed; longer primaries tune lower, within the range.
    EXPECT_GT(CEngKest::ExhaustConstants(10, 3000.0f, 30.0f).fBasePressure,
              CEngKest::ExhaustConstants(10, 9000.0f, 30.0f).fBasePressure);
    EXPECT_LT(CEngKest::ExhaustConstants(6, 6000.0f, 40.0f).fTuningRpm,
              CEngKest::ExhaustConstants(6, 6000.0f, 30.0f).fTuningRpm);
    EXPECT_FLOAT_EQ(CEngKest::ExhaustConstants(6, 6000.0f, 60.0f).fTuningRpm, 4000.0f);
    EXPECT_FLOAT_EQ(CEngKest::ExhaustConstants(1, 6000.0f, 60.0f).fTuningRpm, 4000.0f);
}

TEST(FixedGridTermsTest, TuningAmplitudePeaksAtTheRunnersSpeed) {
    // 10 in runners tune at 6000 rpm, 20 in at 3000.
    EXPECT_GT(CEngKest::TuningAmplitude(8, 6000.0f, 10.0f),
              CEngKest::TuningAmplitude(8, 3000.0f, 10.0f));
    EXPECT_GT(CEngKest::TuningAmplitude(8, 3000.0f, 20.0f),
              CEngKest::TuningAmplitude(8, 6000.0f, 20.0f));
    EXPECT_FLOAT_EQ(CEngKest::TuningAmplitude(8, 6000.0f, 10.0f), 1.6f);
    // Separate tuned runners ram harder than a dual plane's shared plenum.
    EXPECT_GT(CEngKest::TuningAmplitude(22, 6000.0f, 10.0f),
              CEngKest::TuningAmplitude(5, 6000.0f, 10.0f));
    for (int type = 0; type <= 40; ++type)
        for (float rpm = 500.0f; rpm <= 14500.0f; rpm += 500.0f)
            EXPECT_GT(CEngKest::TuningAmplitude(type, rpm, 12.0f), 0.0f);
}

TEST(FixedGridTermsTest, FrictionOfTheSmallBlock) {
    CEngKest m;
    FixedGridInputs in;  // 4.00 x 3.48 in, 5.7 in rods, CR 10, eight cylinders
    m.SetInputs(in);
    // S = 6000 x 3.48 / 5.8 = 3600: 19.458 psi; rod-angle sum 0.1875; size
    // 349.85 in^3 x 0.025 = 8.746; compression 0.9824.
    EXPECT_NEAR(m.FrictionMep(6000.0f), 19.458f + 0.1875f + 8.746f + 0.9824f, 0.02f);
    // The size term follows the whole displacement: half for four cylinders.
    in.nCylinders = 4;
    m.SetInputs(in);
    EXPECT_NEAR(m.FrictionMep(6000.0f), 19.458f + 0.1875f + 4.373f + 0.9824f, 0.02f);
    // Running engines lose 10 to 40 psi to friction between 1000 and 8000 rpm.
    for (float rpm : {1000.0f, 2000.0f, 4000.0f, 7000.0f, 8000.0f}) {
        EXPECT_GT(m.FrictionMep(rpm), 5.0f) << rpm;
        EXPECT_LT(m.FrictionMep(rpm), 45.0f) << rpm;
    }
    // It grows with speed; an offset pin toward the thrust side adds a little.
    EXPECT_GT(m.FrictionMep(8000.0f), m.FrictionMep(4000.0f));
    const float plain = m.FrictionMep(6000.0f);
    in.fPinOffset = 0.1f;
    m.SetInputs(in);
    EXPECT_GT(m.FrictionMep(6000.0f), plain);
    in.fPinOffset = -0.1f;
    m.SetInputs(in);
    EXPECT_LT(m.FrictionMep(6000.0f), plain);
}

// The mean exhaust-port pressure while the valve is open, as the cycle
// steps it: level plus wave.
float MeanExhaustPressure(const FixedGridExhaust& e, float fRpm, float fOpen, float fClose) {
    const float step = CEngKest::CrankStep(3.48f, fRpm);
    const float level = CEngKest::ExhaustLevel(e, fRpm, fOpen, fClose, step);
    float sum = 0.0f;
    int n = 0;
    for (float theta = fOpen + step; theta < fClose; theta += step, ++n)
        sum += level + CEngKest::ExhaustWave(e, fRpm, fOpen, theta);
    return sum / static_cast<float>(n);
}

TEST(FixedGridTermsTest, ExhaustMeanIsNeverBelowTheAtmosphere) {
    // Events of the reference cam (128 to 384) and of one 60 deg longer.
    const float events[][2] = {{128.0f, 384.0f}, {98.0f, 414.0f}};
    for (int code = 1; code <= 10; ++code) {
        for (const auto& ev : events) {
            for (float rpm = 1000.0f; rpm <= 14500.0f; rpm += 500.0f) {
                SCOPED_TRACE(testing::Message() << "code " << code << ", " << rpm << " rpm");
                const FixedGridExhaust e = CEngKest::ExhaustConstants(code, rpm, 30.0f);
                EXPECT_GE(MeanExhaustPressure(e, rpm, ev[0], ev[1]), 14.7f - 1e-3f);
                // The restrictive systems keep their own level.
                if (code <= 3) {
                    EXPECT_FLOAT_EQ(CEngKest::ExhaustLevel(e, rpm, ev[0], ev[1], 1.0f),
                                    e.fBasePressure);
                }
            }
        }
    }
    // Open large tubes: at 1000 rpm the small wave leaves the level at the
    // atmosphere (their 19.2 inHg would pull 5 psi below it); at 8000 rpm the
    // blowdown half holds the mean up on the code's own level.
    const FixedGridExhaust slow = CEngKest::ExhaustConstants(9, 1000.0f, 30.0f);
    EXPECT_NEAR(MeanExhaustPressure(slow, 1000.0f, 128.0f, 384.0f), 14.7f, 0.05f);
    const FixedGridExhaust fast = CEngKest::ExhaustConstants(9, 8000.0f, 30.0f);
    EXPECT_FLOAT_EQ(CEngKest::ExhaustLevel(fast, 8000.0f, 128.0f, 384.0f, 2.4f),
                    fast.fBasePressure);
    EXPECT_GT(MeanExhaustPressure(fast, 8000.0f, 128.0f, 384.0f), 14.7f);
}

TEST(FixedGridTermsTest, RatedInductionFlowDropsItsRatedDepression) {
    struct Case {
        float fCfm, fDepression;  // rating
    } cases[] = {{300.0f, 3.0f},  {600.0f, 1.5f},  {750.0f, 1.5f},
                 {1150.0f, 1.5f}, {7000.0f, 1.5f}, {40.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fCfm << " cfm at " << c.fDepression << " inHg");
        const float rating = CEngKest::InductionRating(c.fCfm, c.fDepression);
        // A 350 at 100 % breathing the rated flow: cfm = disp x rpm x VE x 2.8935185e-6.
        const float rpm = c.fCfm / (350.0f * 100.0f * 2.8935185e-6f);
        const float drop = CEngKest::PlenumDrop(350.0f, rpm, 100.0f, rating) * 2.036021f;  // inHg
        EXPECT_NEAR(drop, c.fDepression, 0.03f * c.fDepression);
        // Half the flow, a quarter of the drop.
        EXPECT_NEAR(CEngKest::PlenumDrop(350.0f, 0.5f * rpm, 100.0f, rating) * 2.036021f,
                    0.25f * drop, 1e-3f * drop);
    }
}

TEST(FixedGridTermsTest, FiguresNoEngineGivesAreNotPlausible) {
    struct Case {
        float fPeakTempK, fVolEff;
        bool bForced, bNitrous, bPlausible;
    } cases[] = {
        {2700.0f, 95.0f, false, false, true},  {2999.0f, 149.0f, false, false, true},
        {3010.0f, 95.0f, false, false, false}, {2700.0f, 152.0f, false, false, false},
        {2700.0f, 220.0f, true, false, true},  {3400.0f, 220.0f, true, false, false},
        {3400.0f, 95.0f, false, true, true},   {3400.0f, 152.0f, false, true, false},
        {NAN, 95.0f, false, false, false},     {2700.0f, NAN, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fPeakTempK << " K, " << c.fVolEff << " %");
        EXPECT_EQ(CEngKest::IsPlausible(c.fPeakTempK * 1.8f, c.fVolEff, c.bForced, c.bNitrous),
                  c.bPlausible);
    }
}

TEST(FixedGridTermsTest, RiseLadderAndOverlapCorrections) {
    struct Case {
        float b, factor;
    };
    const Case ladder[] = {
        {0.9f, 1.0f},    {1.0f, 1.0f},     {1.01f, 1.01f},  {1.025f, 1.0125f},
        {1.06f, 1.025f}, {1.095f, 1.035f}, {1.11f, 1.045f}, {1.125f, 1.045f},
        {1.15f, 1.03f},  {1.18f, 1.01f},   {1.181f, 1.0f},  {2.0f, 1.0f},
    };
    for (const Case& c : ladder) EXPECT_FLOAT_EQ(CEngKest::RiseFactor(c.b), c.factor) << c.b;

    // Lobe centres from the events (the model's 20 degree exhaust shift
    // taken out): intake centre = (IO + IC) / 2 - 360, exhaust centre =
    // 360 - (EO - 20 + EC) / 2.
    auto cam = [](float icl, float ecl) {
        FixedGridCamSet c;
        c.fIntakeOpen = 360.0f + icl - 130.0f;
        c.fIntakeClose = 360.0f + icl + 130.0f;
        c.fExhaustOpen = 360.0f - ecl - 130.0f + 20.0f;
        c.fExhaustClose = 360.0f - ecl + 130.0f;
        return c;
    };
    EXPECT_FLOAT_EQ(CEngKest::OverlapFactor(15, cam(110.0f, 110.0f)), 1.0f);
    EXPECT_FLOAT_EQ(CEngKest::OverlapFactor(15, cam(106.0f, 114.0f)), 1.0f);  // 8 deg apart: none
    // Separation 120: 1 - (1 - 115/120) x 15 / 15.
    EXPECT_NEAR(CEngKest::OverlapFactor(15, cam(120.0f, 120.0f)), 1.0f - (1.0f - 115.0f / 120.0f),
                1e-5f);
    // It grows with the point up to the 15th.
    EXPECT_NEAR(CEngKest::OverlapFactor(6, cam(120.0f, 120.0f)),
                1.0f - (1.0f - 115.0f / 120.0f) * 6.0f * 0.06666667f, 1e-5f);
    EXPECT_FLOAT_EQ(CEngKest::OverlapFactor(20, cam(120.0f, 120.0f)),
                    CEngKest::OverlapFactor(15, cam(120.0f, 120.0f)));
    EXPECT_FLOAT_EQ(CEngKest::OverlapFactor(0, cam(140.0f, 90.0f)), 1.0f);
    // Centres 20 deg apart: 1 - 15 (1 - 8/20) x 0.0046666665.
    EXPECT_NEAR(CEngKest::OverlapFactor(15, cam(100.0f, 120.0f)),
                1.0f - 15.0f * 0.6f * 0.0046666665f, 1e-5f);
    // An intake centre past 115 on a narrower separation takes the other
    // branch, and its 12 deg limit: 120 / 100 is 20 apart.
    EXPECT_NEAR(CEngKest::OverlapFactor(15, cam(120.0f, 100.0f)),
                (1.0f - (1.0f - 115.0f / 120.0f)) * (1.0f - 15.0f * 0.4f * 0.006666667f), 1e-5f);
}

// --- whole runs ----------------------------------------------------------------

class EngKestRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir =
            test::UniqueTempPath(std::string("kst_engkest_") +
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

// Every stored row of a run: finite, never negative where a quantity cannot be.
void ExpectPhysicalRows(const CEngKest& m) {
    for (int i = 0; i < m.RowCount(); ++i) {
        const FixedGridRow& r = m.Row(i);
        SCOPED_TRACE(r.fRpm);
        for (float x : {r.fPower, r.fTorque, r.fVolEff, r.fBmep, r.fImep, r.fAirflow,
                        r.fMinIntakePressure, r.fPeakPressure, r.fMechEff, r.fIndicatedPower})
            EXPECT_TRUE(std::isfinite(x) && x >= 0.0f) << x;
        EXPECT_LT(r.fVolEff, 150.0f);
        EXPECT_LE(r.fMechEff, 100.0f);
    }
}

TEST_F(EngKestRunTest, SmallBlockGridRowsAndIdentities) {
    auto v8 = MakeSmallBlockV8();
    CEngKest m;
    ASSERT_EQ(m.LoadFromDoc(*v8), 0);
    ASSERT_EQ(m.Run(), 0);
    ASSERT_EQ(m.RowCount(), 28);
    EXPECT_EQ(m.PointsComputed(), 29);
    ASSERT_EQ(v8->m_anProgress.size(), 29u);
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(v8->m_anProgress[static_cast<std::size_t>(i)], i * 100 / 29);
    EXPECT_FLOAT_EQ(m.Row(0).fRpm, 1000.0f);
    EXPECT_FLOAT_EQ(m.Row(27).fRpm, 14500.0f);
    const float disp = 8 * 4.0f * 4.0f * 3.48f * 0.7853982f;
    for (int i = 0; i < 28; ++i) {
        const FixedGridRow& r = m.Row(i);
        SCOPED_TRACE(r.fRpm);
        EXPECT_FLOAT_EQ(r.fRpm, 1000.0f + 500.0f * i);
        EXPECT_NEAR(r.fTorque, r.fPower * 5252.0f / r.fRpm, 1e-3f * r.fTorque + 1e-4f);
        EXPECT_NEAR(r.fBmep, r.fPower * 792000.0f / (disp * r.fRpm), 1e-3f * r.fBmep + 1e-4f);
        EXPECT_NEAR(r.fAirflow, disp * r.fRpm * r.fVolEff * 2.8935185e-6f, 1e-3f * r.fAirflow);
        EXPECT_NEAR(r.fPistonSpeed, 3.48f * r.fRpm / 6.0f, 1e-2f);
        EXPECT_NEAR(r.fPistonForce, r.fImep * 16.0f * 0.7853982f, 1e-2f);
        if (r.fPower > 0.0f) {
            // Indicated = brake + friction + the reserve taken off the friction.
            EXPECT_NEAR(r.fImep, r.fBmep + r.fFrictionMepA + r.fLossMep, 1e-3f * r.fImep);
            EXPECT_NEAR(r.fMechEff, r.fBmep / r.fImep * 100.0f, 1e-3f);
        }
        EXPECT_EQ(r.fBoost, 0.0f);
        EXPECT_LT(r.fMinIntakePressure, 14.7f);
    }
    ExpectPhysicalRows(m);
    // A mild 350 with headers: a few hundred horsepower between 4500 and
    // 6500 rpm, torque peaking below the power, breathing within 60 to 110 %.
    EXPECT_GT(m.PeakPower(), 250.0f);
    EXPECT_LT(m.PeakPower(), 450.0f);
    EXPECT_GE(m.PeakPowerRpm(), 4500.0f);
    EXPECT_LE(m.PeakPowerRpm(), 6500.0f);
    float bestVe = 0.0f, bestTorqueRpm = 0.0f, bestTorque = 0.0f;
    for (const FixedGridRow& r : m.Rows()) {
        bestVe = std::max(bestVe, r.fVolEff);
        if (r.fTorque > bestTorque) bestTorque = r.fTorque, bestTorqueRpm = r.fRpm;
    }
    EXPECT_GT(bestVe, 60.0f);
    EXPECT_LT(bestVe, 110.0f);
    EXPECT_LT(bestTorqueRpm, m.PeakPowerRpm());
    // Peak cylinder pressure of a 10:1 engine at full load: hundreds of psi,
    // below a thousand.
    EXPECT_GT(m.Row(6).fPeakPressure, 400.0f);
    EXPECT_LT(m.Row(6).fPeakPressure, 1000.0f);
    // Burnt gas hotter than 2000 K but below 2900 K (5220 deg R), and an
    // indicated efficiency below the Otto cycle's at gamma 1.3 (49.9 % at
    // 10:1): fuel energy of the charge against the indicated work.
    for (int i = 2; i < 12; ++i) {
        const FixedGridRow& r = m.Row(i);
        EXPECT_GT(r.fPeakTemp, 3600.0f) << r.fRpm;
        EXPECT_LT(r.fPeakTemp, 5220.0f) << r.fRpm;
        const float fuelPerCubicInch =
            r.fVolEff * 0.01f * 0.00004357242f / 13.5f * 18600.0f * 9336.0f;
        EXPECT_LT(r.fImep / fuelPerCubicInch, 0.499f) << r.fRpm;
        EXPECT_GT(r.fImep / fuelPerCubicInch, 0.25f) << r.fRpm;
    }
    // Past the peak the power falls without jumps.
    for (int i = 1; i < 28; ++i) {
        if (m.Row(i).fRpm <= m.PeakPowerRpm()) continue;
        EXPECT_LE(m.Row(i).fPower, m.Row(i - 1).fPower + 1e-3f) << m.Row(i).fRpm;
        EXPECT_GT(m.Row(i).fPower, m.Row(i - 1).fPower - 0.25f * m.PeakPower()) << m.Row(i).fRpm;
    }

    // Nothing of one run leaks into the next.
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

TEST_F(EngKestRunTest, FourCylinderMakesSenseToo) {
    auto four = MakeFourValveFour();
    CEngKest m;
    ASSERT_EQ(m.LoadFromDoc(*four), 0);
    ASSERT_EQ(m.Run(), 0);
    ExpectPhysicalRows(m);
    // A 2-litre four-valve: 100 to 200 hp, 4500 to 8000 rpm, BMEP at peak
    // torque between 130 and 200 psi.
    EXPECT_GT(m.PeakPower(), 100.0f);
    EXPECT_LT(m.PeakPower(), 200.0f);
    EXPECT_GE(m.PeakPowerRpm(), 4500.0f);
    EXPECT_LE(m.PeakPowerRpm(), 8000.0f);
    float bmep = 0.0f;
    for (const FixedGridRow& r : m.Rows()) bmep = std::max(bmep, r.fBmep);
    EXPECT_GT(bmep, 130.0f);
    EXPECT_LT(bmep, 200.0f);
}

// Torque and airflow at a few speeds for a changed engine.
struct Curve {
    float fPeakPower = 0.0f, fPeakRpm = 0.0f;
    std::array<FixedGridRow, CEngKest::kRows> rows{};
    const FixedGridRow& At(float rpm) const {
        return rows[static_cast<std::size_t>((rpm - 1000.0f) / 500.0f)];
    }
};

Curve RunWith(FixedGridInputs in) {
    CEngKest m;
    m.SetInputs(in);
    EXPECT_EQ(m.Run(), 0);
    ExpectPhysicalRows(m);
    return {m.PeakPower(), m.PeakPowerRpm(), m.Rows()};
}

TEST_F(EngKestRunTest, InputsMoveTheCurvesTheWayAnEngineDoes) {
    auto v8 = MakeSmallBlockV8();
    CEngKest loader;
    ASSERT_EQ(loader.LoadFromDoc(*v8), 0);
    const FixedGridInputs base = loader.Inputs();
    const Curve ref = RunWith(base);

    // Higher compression: more torque at every speed where it makes torque.
    FixedGridInputs in = base;
    in.fCompressionRatio = 11.0f;
    const Curve cr = RunWith(in);
    EXPECT_GT(cr.At(3000).fTorque, ref.At(3000).fTorque);
    EXPECT_GT(cr.At(5500).fTorque, ref.At(5500).fTorque);
    // A longer cam (10 deg more on each event): less at low speed, more at
    // the top, its peak no lower in speed.
    in = base;
    for (EngineCamValues& c : in.cams) {
        c.fIntakeOpenBtdc += 5.0f;
        c.fIntakeCloseAbdc += 5.0f;
        c.fExhaustOpenBbdc += 5.0f;
        c.fExhaustCloseAtdc += 5.0f;
    }
    const Curve longCam = RunWith(in);
    EXPECT_LT(longCam.At(2000).fTorque, ref.At(2000).fTorque);
    EXPECT_GT(longCam.At(7000).fPower, ref.At(7000).fPower);
    EXPECT_GE(longCam.fPeakRpm, ref.fPeakRpm);
    // A choked carburettor loses power at speed, not at idle.
    in = base;
    in.fInductionFlow = 300.0f;
    const Curve smallCarb = RunWith(in);
    EXPECT_LT(smallCarb.At(6000).fPower, 0.93f * ref.At(6000).fPower);
    EXPECT_GT(smallCarb.At(1500).fPower, 0.95f * ref.At(1500).fPower);
    // A longer runner tunes lower.
    in = base;
    in.fRunnerLength = 20.0f;
    const Curve longRunner = RunWith(in);
    EXPECT_GT(longRunner.At(3000).fVolEff, ref.At(3000).fVolEff);
    EXPECT_LT(longRunner.At(6500).fVolEff, ref.At(6500).fVolEff);
    // Nitrous oxide burns more fuel: 5 lb/min adds power at every speed,
    // about 25 hp for each lb/min on this engine.
    in = base;
    in.fNitrousFlow = 5.0f;
    const Curve nitrous = RunWith(in);
    EXPECT_GT(nitrous.At(5000).fPower - ref.At(5000).fPower, 60.0f);
    EXPECT_LT(nitrous.At(5000).fPower - ref.At(5000).fPower, 200.0f);
    EXPECT_GT(nitrous.At(2000).fPower, ref.At(2000).fPower);
    // Half the cylinders with half the induction: the same cycle in each
    // cylinder; the friction's size term, 0.025 psi per cubic inch of the
    // whole displacement, is 4.4 psi less, so the mean pressure is that much
    // higher (after the efficiency factors, about 1.0 to 1.1 times it).
    in = base;
    in.nCylinders = 4;
    in.fInductionFlow = base.fInductionFlow * 0.5f;
    const Curve half = RunWith(in);
    for (float rpm : {2000.0f, 4000.0f, 6000.0f}) {
        SCOPED_TRACE(rpm);
        EXPECT_NEAR(half.At(rpm).fVolEff, ref.At(rpm).fVolEff, 0.01f * ref.At(rpm).fVolEff);
        EXPECT_GT(half.At(rpm).fBmep - ref.At(rpm).fBmep, 4.373f * 0.95f);
        EXPECT_LT(half.At(rpm).fBmep - ref.At(rpm).fBmep, 4.373f * 1.2f);
    }
}

TEST_F(EngKestRunTest, OpenHeadersWithLongOverlapBreatheAsAnEngineDoes) {
    // Large open tubes from 1000 rpm with the reference cam and with 40, 60
    // and 80 deg more on each valve's events: the overlap lets fresh charge
    // through the cylinder, but only what the cylinder holds at intake
    // closing burns, and the exhaust's mean pressure stays at the
    // atmosphere's or above, so no point breathes or burns past what an
    // engine can.
    std::vector<Curve> curves;
    for (float widen : {0.0f, 40.0f, 60.0f, 80.0f}) {
        SCOPED_TRACE(widen);
        auto e = MakeSmallBlockV8();
        e->m_exhaustSystem.SetValue(9, "Large Tube Headers, Open", false);
        SetSweep(*e, 1000, 8000, 500, 8, 2);
        for (EngineCamValues& c : e->m_cams) {
            c.fIntakeOpenBtdc += 0.5f * widen;
            c.fIntakeCloseAbdc += 0.5f * widen;
            c.fExhaustOpenBbdc += 0.5f * widen;
            c.fExhaustCloseAtdc += 0.5f * widen;
        }
        CEngKest m;
        ASSERT_EQ(m.LoadFromDoc(*e), 0);
        ASSERT_EQ(m.Run(), 0);
        ASSERT_EQ(m.RowCount(), 28);
        ExpectPhysicalRows(m);
        for (const FixedGridRow& r : m.Rows()) {
            SCOPED_TRACE(r.fRpm);
            EXPECT_LT(r.fPeakTemp, 3000.0f * 1.8f);
            EXPECT_LT(r.fBmep, 200.0f);
        }
        curves.push_back({m.PeakPower(), m.PeakPowerRpm(), m.Rows()});
    }
    // Each longer cam gives less torque at 1000 rpm and peaks no lower; the
    // first 40 deg give more power at 6000 rpm.
    for (std::size_t k = 1; k < curves.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_LT(curves[k].At(1000).fTorque, curves[k - 1].At(1000).fTorque);
        EXPECT_GE(curves[k].fPeakRpm, curves[k - 1].fPeakRpm);
    }
    EXPECT_GT(curves[1].At(6000).fPower, 1.05f * curves[0].At(6000).fPower);
}

TEST_F(EngKestRunTest, ChangeoverUsesTheSecondCamFromItsRpm) {
    auto v8 = MakeSmallBlockV8();
    CEngKest m;
    ASSERT_EQ(m.LoadFromDoc(*v8), 0);
    FixedGridInputs in = m.Inputs();
    in.nChangeoverRpm = 5000;
    in.cams[1].fIntakeMaxLift = 0.0f;  // a second lobe that cannot be fitted
    m.SetInputs(in);
    // The pass stops at the first point of the second cam and keeps the rows before it.
    EXPECT_EQ(m.Run(), 42);
    EXPECT_EQ(m.RowCount(), 8);  // 1000 .. 4500 rpm
    EXPECT_FLOAT_EQ(m.Row(7).fRpm, 4500.0f);
    EXPECT_GT(m.Row(7).fPower, 0.0f);
    // Without a changeover the unusable second cam is never used.
    in.nChangeoverRpm = 0;
    m.SetInputs(in);
    EXPECT_EQ(m.Run(), 0);
    EXPECT_EQ(m.RowCount(), 28);
}

TEST_F(EngKestRunTest, ExtremeEnginesAndDamagedCamsRunOrStopWithAStatus) {
    struct Case {
        const char* name;
        void (*change)(CReferenceEngine&);
    };
    const Case cases[] = {
        {"tiny single",
         [](CReferenceEngine& e) {
             e.m_bore.SetValue(2.0f);
             e.m_stroke.SetValue(1.5f);
             e.m_cylinders.SetValue(1);
             e.m_rodLength.SetValue(2.5f);
             e.m_intakeValveDia.SetValue(0.75f);
             e.m_exhaustValveDia.SetValue(0.5f);
         }},
        {"huge twelve",
         [](CReferenceEngine& e) {
             e.m_bore.SetValue(7.5f);
             e.m_stroke.SetValue(11.0f);
             e.m_cylinders.SetValue(12);
             e.m_rodLength.SetValue(18.0f);
             e.m_intakeValveDia.SetValue(4.0f);
             e.m_exhaustValveDia.SetValue(3.25f);
         }},
        {"rod shorter than the throw",
         [](CReferenceEngine& e) {
             e.m_stroke.SetValue(6.0f);
             e.m_rodLength.SetValue(2.0f);
         }},
        {"compression 3", [](CReferenceEngine& e) { e.m_compression.SetValue(3.0f); }},
        {"compression 18", [](CReferenceEngine& e) { e.m_compression.SetValue(18.0f); }},
        {"smallest induction", [](CReferenceEngine& e) { e.m_inductionFlow.SetValue(40.0f); }},
        {"largest induction", [](CReferenceEngine& e) { e.m_inductionFlow.SetValue(7000.0f); }},
        {"shortest pipes",
         [](CReferenceEngine& e) {
             e.m_runnerLength.SetValue(2.0f);
             e.m_headerLength.SetValue(3.0f);
         }},
        {"longest pipes",
         [](CReferenceEngine& e) {
             e.m_runnerLength.SetValue(36.0f);
             e.m_headerLength.SetValue(60.0f);
         }},
        {"plain ports",
         [](CReferenceEngine& e) {
             e.m_intakeFlow.bUseTable = false;
             e.m_exhaustFlow.bUseTable = false;
         }},
        {"stock manifolds",
         [](CReferenceEngine& e) { e.m_exhaustSystem.SetValue(1, "Stock", false); }},
        {"stepped open headers",
         [](CReferenceEngine& e) { e.m_exhaustSystem.SetValue(10, "Stepped", false); }},
        {"cam retarded 40",
         [](CReferenceEngine& e) {
             e.m_cams[0].fIntakeCenterOffset = -40.0f;
             e.m_cams[0].fExhaustCenterOffset = -40.0f;
         }},
        {"cam advanced 40",
         [](CReferenceEngine& e) {
             e.m_cams[0].fIntakeCenterOffset = 40.0f;
             e.m_cams[0].fExhaustCenterOffset = 40.0f;
         }},
        {"huge overlap",
         [](CReferenceEngine& e) {
             e.m_cams[0].fIntakeOpenBtdc = 80.0f;
             e.m_cams[0].fExhaustCloseAtdc = 80.0f;
         }},
        {"intake closing 110 ABDC",
         [](CReferenceEngine& e) { e.m_cams[0].fIntakeCloseAbdc = 110.0f; }},
        {"0.050-inch card, gentlest ramp",
         [](CReferenceEngine& e) {
             e.m_cams[0].nTimingMethod = 2;
             e.m_cams[0].fLifterRampRate = 1.0f;
         }},
        {"methanol",
         [](CReferenceEngine& e) {
             e.m_fuel.nFuelCode = 10;
             e.m_fuel.fAirFuelRatio = 6.5f;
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
        ExpectPhysicalRows(m);
    }
}

TEST_F(EngKestRunTest, UnusableInputsGiveStatusesNotCrashes) {
    struct Case {
        const char* name;
        void (*change)(CReferenceEngine&);
        std::uint16_t load, run;
    };
    const Case cases[] = {
        {"no bore", [](CReferenceEngine& e) { e.m_bore.ClearValue(); }, 2, 0},
        {"no stroke", [](CReferenceEngine& e) { e.m_stroke.ClearValue(); }, 3, 0},
        {"no cylinders", [](CReferenceEngine& e) { e.m_cylinders.ClearValue(); }, 4, 0},
        {"no compression", [](CReferenceEngine& e) { e.m_compression.ClearValue(); }, 10, 0},
        {"no induction flow", [](CReferenceEngine& e) { e.m_inductionFlow.ClearValue(); }, 11, 0},
        // Any order of lifts the flow data hold is read; a flow they never
        // hold refuses the table.
        {"lifts out of order",
         [](CReferenceEngine& e) { std::swap(e.m_intakeFlow.afLift[1], e.m_intakeFlow.afLift[3]); },
         0, 0},
        {"negative flow", [](CReferenceEngine& e) { e.m_exhaustFlow.afFlow[0] = -5.0f; }, 0, 42},
        {"no intake lift",
         [](CReferenceEngine& e) {
             e.m_cams[0].fIntakeMaxLift = 0.0f;
             e.m_cams[1].fIntakeMaxLift = 0.0f;
         },
         0, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto v8 = MakeSmallBlockV8();
        c.change(*v8);
        CEngKest m;
        ASSERT_EQ(m.LoadFromDoc(*v8), c.load);
        if (c.load != 0) continue;
        EXPECT_EQ(m.Run(), c.run);
        ExpectPhysicalRows(m);
    }
}

TEST_F(EngKestRunTest, AmplitudeFitRaisesTheRamUntilThePowerIsReached) {
    auto v8 = MakeSmallBlockV8();
    CEngKest m;
    ASSERT_EQ(m.LoadFromDoc(*v8), 0);
    ASSERT_EQ(m.Run(), 0);
    // Without the fit each point runs with its runner type's amplitude.
    const auto rows = m.Rows();
    for (int i = 0; i < 29; ++i)
        EXPECT_FLOAT_EQ(m.PeakTable()[static_cast<std::size_t>(i)],
                        std::min(CEngKest::TuningAmplitude(2, 500.0f * (i + 1), 10.0f), 7.0f))
            << i;
    // With the fit and a target 10 % above the power at 3000 rpm, that point
    // raises its amplitude until it gets there.
    FixedGridInputs in = m.Inputs();
    in.bAmplitudeFit = true;
    in.afTargetPower[5] = 1.1f * rows[4].fPower;
    m.SetInputs(in);
    ASSERT_EQ(m.Run(), 0);
    EXPECT_GE(m.Row(4).fPower, 1.1f * rows[4].fPower);
    EXPECT_GT(m.PeakTable()[5], 0.0f);
    EXPECT_LE(m.PeakTable()[5], 30.0f);
    // The next point starts from a third of it and has no target.
    EXPECT_NEAR(m.PeakTable()[6], m.PeakTable()[5] / 3.0f, 1e-5f);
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
        ExpectPhysicalRows(m);
        const FixedGridRow& r = m.Row(8);  // 5000 rpm
        EXPECT_GT(r.fBoost, 1.0f);
        EXPECT_LE(r.fBoost, 8.0f + 0.05f);
        EXPECT_GT(r.fVolEff, base.Row(8).fVolEff);
        EXPECT_GT(r.fAirflow, base.Row(8).fAirflow);
    }
    SetDataRoot({});
}

TEST_F(EngKestRunTest, AnIntercoolerAboveFullEffectivenessActsAsAFullOne) {
    // The record allows 0 to 150 %; no cooler takes the charge below its
    // coolant, so 122.8 % and 150 % run as 100 %.
    SetDataRoot(std::filesystem::path(KST_SOURCE_DIR) / "data");
    auto run = [](float fEfficiency) {
        auto e = BoostedV8(1);
        e->m_run.bIntercooler = true;
        e->m_icEfficiency.SetValue(fEfficiency);
        CEngKest m;
        EXPECT_EQ(m.LoadFromDoc(*e), 0);
        EXPECT_EQ(m.Run(), 0);
        return m.Rows();
    };
    const auto partial = run(80.0f), full = run(100.0f);
    for (float over : {122.8f, 150.0f}) {
        const auto rows = run(over);
        for (int i = 0; i < CEngKest::kRows; ++i) {
            SCOPED_TRACE(testing::Message() << over << " %, row " << i);
            const auto k = static_cast<std::size_t>(i);
            EXPECT_FLOAT_EQ(rows[k].fVolEff, full[k].fVolEff);
            EXPECT_FLOAT_EQ(rows[k].fIntakeTemp, full[k].fIntakeTemp);
            EXPECT_LT(rows[k].fVolEff, 150.0f);
        }
    }
    EXPECT_GT(full[8].fVolEff, partial[8].fVolEff);
    EXPECT_LT(full[8].fIntakeTemp, partial[8].fIntakeTemp);
    SetDataRoot({});
}

TEST_F(EngKestRunTest, APointNoEngineGivesEndsTheRunWithItsStatus) {
    // 80 psi of boost into a 14:1 engine heats the burnt gas past 3000 K
    // from 5000 rpm on: that point ends the run with its status, and the
    // rows before it stand, each below 3000 K.
    SetDataRoot(std::filesystem::path(KST_SOURCE_DIR) / "data");
    auto e = BoostedV8(1);
    e->m_blowerFlow.SetValue(0.35f);
    e->m_beltRatio.SetValue(2.0f);
    e->m_boostLimit.SetValue(80.0f);
    e->m_compression.SetValue(14.0f);
    CEngKest m;
    ASSERT_EQ(m.LoadFromDoc(*e), 0);
    EXPECT_EQ(m.Run(), 42);
    EXPECT_GT(m.RowCount(), 2);
    EXPECT_LT(m.RowCount(), 28);
    for (int i = 0; i < m.RowCount(); ++i) EXPECT_LT(m.Row(i).fPeakTemp, 3000.0f * 1.8f) << i;
    // A nitrous shot burns hotter than air and is not held to it: a 100 hp
    // kit (5 lb/min) runs the whole grid.
    auto na = MakeSmallBlockV8();
    ASSERT_EQ(m.LoadFromDoc(*na), 0);
    FixedGridInputs in = m.Inputs();
    in.fNitrousFlow = 5.0f;
    m.SetInputs(in);
    EXPECT_EQ(m.Run(), 0);
    EXPECT_EQ(m.RowCount(), 28);
    SetDataRoot({});
}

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
    // The warning said why: the caller adds no run-time error after it.
    EXPECT_EQ(m.Run(), kSimStatusShown);
    ASSERT_EQ(sink.m_shown.size(), 1u);
    EXPECT_EQ(sink.m_shown[0].text, BuildWarningMessage(211).text);
    SetMessageSink(previous);
    SetDataRoot({});
}

TEST_F(EngKestRunTest, PeakListGoesToTheUserFolder) {
    auto four = MakeFourValveFour();
    four->m_run.bPeakPressureList = true;
    CEngKest m;
    ASSERT_EQ(m.LoadFromDoc(*four), 0);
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
            EXPECT_NEAR(std::stod(line.substr(expected.size())), m.PeakTable()[3], 1e-4);
        }
        ++lines;
    }
    EXPECT_EQ(lines, 29);
}

TEST_F(EngKestRunTest, AListThatCannotBeWrittenDoesNotFailTheRun) {
    const std::filesystem::path blocker = m_dir / "blocker";
    std::ofstream(blocker) << "x";
    SetUserDataDir(blocker / "sub");
    auto four = MakeFourValveFour();
    four->m_run.bPeakPressureList = true;
    CEngKest m;
    ASSERT_EQ(m.LoadFromDoc(*four), 0);
    EXPECT_EQ(m.Run(), 0);
    EXPECT_EQ(m.RowCount(), 28);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pmaxlist.txt"));
}

}  // namespace
}  // namespace kst
