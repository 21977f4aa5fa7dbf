// The wave-action engine model: its formulas, its sweep and physical sense on
// the reference engines.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/ErrCode.h"
#include "base/MessageSink.h"
#include "base/Paths.h"
#include "sim/EngKst.h"
#include "sim/tests/ReferenceEngines.h"

namespace kst {
namespace {

using R = SimResult;

// Runs a model on an engine and checks the status.
std::unique_ptr<CEngKst> RunEngine(const CReferenceEngine& e, std::uint16_t expected = 0) {
    // The checks are non-fatal because a fatal gtest assertion cannot be used in a function that
    // returns a value. The model is returned whatever the status, so a test that expects a failing
    // run can still look at the points it stored.
    auto m = std::make_unique<CEngKst>();
    EXPECT_EQ(m->LoadFromDoc(e), 0);
    EXPECT_EQ(m->Run(), expected);
    return m;
}

// The comparison is strict, so of several equal points the first, at the lowest rpm of a rising
// sweep, is the one reported. With no points the result is -1e30 and the caller's rpm is left as
// it was.
float Peak(const CEngKst& m, R what, float* pRpm = nullptr) {
    float best = -1e30f;
    for (int i = 0; i < m.GetPointCount(); ++i) {
        if (m.GetResult(what, i) > best) {
            best = m.GetResult(what, i);
            if (pRpm != nullptr) *pRpm = m.GetResult(R::Rpm, i);
        }
    }
    return best;
}

TEST(EngKstFormulas, FuelConstants) {
    struct Case {
        int code;
        float hv, offset, factor;
    };
    // Codes 10 and 18 share one set of constants. Codes 0 and 9 get the neutral set, offset 0 and
    // factor 1, and code 22 has the same heating value as these but its own offset and factor.
    const Case cases[] = {{10, 20.9e6f, 6.0f, 2.22f},   {18, 20.9e6f, 6.0f, 2.22f},
                          {19, 26.8e6f, 3.5f, 1.61f},   {20, 46.3e6f, -3.1f, 0.917f},
                          {21, 46.1e6f, -3.0f, 0.924f}, {22, 43.0e6f, 10.5f, 4.67f},
                          {0, 43.0e6f, 0.0f, 1.0f},     {9, 43.0e6f, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        float hv, off, ff;
        CEngKst::SetFuelConstants(c.code, hv, off, ff);
        EXPECT_FLOAT_EQ(hv, c.hv) << c.code;
        EXPECT_FLOAT_EQ(off, c.offset) << c.code;
        EXPECT_FLOAT_EQ(ff, c.factor) << c.code;
    }
}

TEST(EngKstFormulas, CombustionEfficiencyFit) {
    struct Case {
        float advance, offset, eta;
    };
    // The offset is added to the advance: 6.5 with an offset of 6.0 gives the same 0.0714 as 12.5
    // with none. Outside the fitted range the end values hold, so -20 gives the result of 0.5 and
    // 60 the result of 35.5.
    const Case cases[] = {{12.5f, 0.0f, 0.0714f}, {6.5f, 6.0f, 0.0714f},    {17.5f, 0.0f, 0.0628f},
                          {0.5f, 0.0f, -0.2851f}, {-20.0f, 0.0f, -0.2851f}, {35.5f, 0.0f, 0.2787f},
                          {60.0f, 0.0f, 0.2787f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(CEngKst::CombustionEfficiency(c.advance, c.offset), c.eta, 2e-4f) << c.advance;
    }
}

TEST(EngKstFormulas, ReferenceTemperatures) {
    struct Case {
        int fuel, rpm;
        float tex;
    };
    // The temperature does not follow every single rpm. From 3000 to 6000 rpm it rises by 150
    // degrees, or 0.05 per rpm, which would make 600.25 at 6005; the expected value is still 600,
    // and the tolerance of 0.001 tells the two apart.
    const Case cases[] = {{0, 3000, 450.0f}, {0, 6000, 600.0f},   {0, 6005, 600.0f},
                          {0, 8500, 700.0f}, {10, 6000, 562.23f}, {10, 3000, 412.0f},
                          {10, 7500, 662.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(CEngKst::ExhaustReferenceTemperature(c.fuel, c.rpm), c.tex, 1e-3f) << c.rpm;
    }
    // 88.392 is the V8's stroke of 3.48 in expressed in millimetres. At 3000 rpm a stroke of 50
    // gives the same temperature, so the stroke has no effect there, while at 6000 rpm the longer
    // stroke gives a lower one.
    EXPECT_NEAR(CEngKst::IntakeReferenceTemperature(3000.0f, 88.392f), 354.71f, 0.01f);
    EXPECT_NEAR(CEngKst::IntakeReferenceTemperature(3000.0f, 50.0f), 354.71f, 0.01f);
    EXPECT_NEAR(CEngKst::IntakeReferenceTemperature(6000.0f, 88.392f), 328.41f, 0.05f);
}

TEST(EngKstFormulas, AveragedCycles) {
    struct Case {
        int cycles, first;
    };
    // From five cycles on, averaging starts three before the last: 8 gives 5 and 30 gives 27. For
    // 3 and 4 cycles that rule would give 0 and 1, so the start is held at 2 and the first cycle
    // stays out of the average.
    for (const Case c : {Case{3, 2}, Case{4, 2}, Case{5, 2}, Case{8, 5}, Case{30, 27}}) {
        EXPECT_EQ(CWaveCycle::FirstAveragedCycle(c.cycles), c.first) << c.cycles;
    }
}

TEST(EngKstFormulas, ValveEventsAndLifterAdvance) {
    EngineCamValues cam;
    cam.nTimingMethod = 1;  // seat to seat
    cam.fIntakeOpenBtdc = 30.0f;
    cam.fIntakeCloseAbdc = 60.0f;
    cam.fExhaustOpenBbdc = 70.0f;
    cam.fExhaustCloseAtdc = 30.0f;
    float ivo, ivc, evo, evc;
    // The angles count from the firing top dead centre at 0, with bottom dead centre at 180 and
    // 540 and the overlap top dead centre at 360. So intake opens at 360 - 30 = 330 and closes at
    // 540 + 60 = 600; exhaust opens at 180 - 70 = 110 and closes at 360 + 30 = 390.
    CEngKst::ValveEvents(cam, ivo, ivc, evo, evc);
    EXPECT_FLOAT_EQ(ivo, 330.0f);
    EXPECT_FLOAT_EQ(ivc, 600.0f);
    EXPECT_FLOAT_EQ(evo, 110.0f);
    EXPECT_FLOAT_EQ(evc, 390.0f);
    // Solid lifters follow the card as it stands.
    cam.nLifterType = 2;
    // The ramp rate is set here already, but must have no effect while the card is seat to seat.
    cam.fLifterRampRate = 1.5f;
    CEngKst::ValveEvents(cam, ivo, ivc, evo, evc);
    EXPECT_FLOAT_EQ(ivo, 330.0f);
    EXPECT_FLOAT_EQ(ivc, 600.0f);
    EXPECT_FLOAT_EQ(evo, 110.0f);
    EXPECT_FLOAT_EQ(evc, 390.0f);
    // A card at 0.050 in of lifter rise opens the seat-to-seat gap of its
    // ramp rate on every event.
    cam.nTimingMethod = 2;
    // Each event moves outward by 30.5 degrees, openings earlier and closings later: 330 becomes
    // 299.5 and 600 becomes 630.5, so each valve's duration grows by 61. The lifter type is still
    // the solid one set above.
    CEngKst::ValveEvents(cam, ivo, ivc, evo, evc);
    EXPECT_FLOAT_EQ(ivo, 299.5f);
    EXPECT_FLOAT_EQ(ivc, 630.5f);
    EXPECT_FLOAT_EQ(evo, 79.5f);
    EXPECT_FLOAT_EQ(evc, 420.5f);
    struct Case {
        float d, adv;
    };
    // The advance falls as the argument grows. The 30.5 degrees found above for a ramp rate of 1.5
    // lie between the 34 at 1.0 and the 24 at 2.5.
    for (const Case c : {Case{1.0f, 34.0f}, Case{2.5f, 24.0f}, Case{3.5f, 19.5f}, Case{4.5f, 17.0f},
                         Case{6.0f, 15.0f}}) {
        EXPECT_FLOAT_EQ(CEngKst::LifterAdvance(c.d), c.adv) << c.d;
    }
}

TEST(EngKstFormulas, LashOfASolidLifterShortensItsEventsNeverWidens) {
    // A measured lobe (lobe lift per cam degree, peak at entry 180): with no
    // lash the valve moves where the lobe does, on any lifter; lash opens it
    // later and closes it earlier.
    EngineCamValues cam;
    cam.nTimingMethod = 1;
    cam.fIntakeOpenBtdc = 30.0f;
    cam.fIntakeCloseAbdc = 60.0f;
    cam.fExhaustOpenBbdc = 70.0f;
    cam.fExhaustCloseAtdc = 30.0f;
    cam.nIntakeProfileKind = cam.nExhaustProfileKind = 1;
    // The lobe is a squared cosine with its peak of 0.3 at entry 180, half of that at entries 145
    // and 215, and zero from 110 down and from 250 up. The test on x is needed because the squared
    // cosine would rise again beyond those ends.
    for (int i = 0; i < 360; ++i) {
        const float x = static_cast<float>(i - 180) / 70.0f;  // 140 cam deg of lift
        const float lobe =
            std::fabs(x) < 1.0f ? 0.3f * std::pow(std::cos(x * 1.5707964f), 2.0f) : 0.0f;
        cam.afIntakeProfile[static_cast<std::size_t>(i)] = lobe;
        cam.afExhaustProfile[static_cast<std::size_t>(i)] = lobe;
    }
    const EngineCamValues sets[2] = {cam, cam};
    struct Events {
        float io, ic, eo, ec;
    };
    // Each call works on fresh copies of the cam sets, so the lash and lifter type of one call do
    // not reach the next. Only set 0 is changed, and the first two lifts built are read as its
    // intake and exhaust.
    const auto events = [&](int nLifter, float fLash) {
        EngineCamValues c[2] = {sets[0], sets[1]};
        c[0].nLifterType = nLifter;
        c[0].fIntakeLash = c[0].fExhaustLash = fLash;
        std::array<std::unique_ptr<CValveLift>, 4> lifts;
        EXPECT_EQ(BuildValveLifts(lifts, c, 0), 0);
        return Events{lifts[0]->GetOpenAngle(), lifts[0]->GetCloseAngle(), lifts[1]->GetOpenAngle(),
                      lifts[1]->GetCloseAngle()};
    };
    const Events hydraulic = events(1, 0.0f);
    const Events solid = events(2, 0.0f);
    EXPECT_FLOAT_EQ(solid.io, hydraulic.io);
    EXPECT_FLOAT_EQ(solid.ic, hydraulic.ic);
    EXPECT_FLOAT_EQ(solid.eo, hydraulic.eo);
    EXPECT_FLOAT_EQ(solid.ec, hydraulic.ec);
    // The lobe reaches 0.02 only about 11.6 entries after it leaves zero, because its flanks start
    // very flat. The shift of each event is therefore expected to be far larger than the
    // one-degree margins below.
    const Events lash = events(2, 0.02f);
    EXPECT_GT(lash.io, solid.io + 1.0f);
    EXPECT_LT(lash.ic, solid.ic - 1.0f);
    EXPECT_GT(lash.eo, solid.eo + 1.0f);
    EXPECT_LT(lash.ec, solid.ec - 1.0f);
}

class EngKstRun : public ::testing::Test {
protected:
    // gtest makes a new fixture for each test, so a test may change the engine's records freely
    // without affecting another.
    void SetUp() override {
        m_v8 = MakeSmallBlockV8();
        SetSweep(*m_v8, 3000, 7000, 2000, 4, 2);  // 3000, 5000, 7000
    }
    std::unique_ptr<CReferenceEngine> m_v8;
};

TEST_F(EngKstRun, ReferenceV8GivesSensibleCurvesAndConsistentResults) {
    SetSweep(*m_v8, 2000, 8000, 1000, 6, 2);
    auto m = RunEngine(*m_v8);
    ASSERT_EQ(m->GetPointCount(), 7);
    // Cubic inches for eight cylinders of 4.0 in bore and 3.48 in stroke: 0.7854 * 16 * 3.48 * 8.
    const float disp = 349.85f;
    for (int i = 0; i < m->GetPointCount(); ++i) {
        const float rpm = m->GetResult(R::Rpm, i);
        const float hp = m->GetResult(R::BrakePower, i);
        const float imep = m->GetResult(R::Imep, i);
        const float bmep = m->GetResult(R::Bmep, i);
        EXPECT_FLOAT_EQ(rpm, 2000.0f + 1000.0f * static_cast<float>(i));
        EXPECT_GT(hp, 0.0f);
        EXPECT_NEAR(m->GetResult(R::Torque, i), hp * 5252.0f / rpm, 1e-3f);
        EXPECT_NEAR(m->GetResult(R::MechEff, i), bmep / imep * 100.0f, 1e-3f);
        // Power from mean pressure: psi times cubic inches is work in inch-pounds per cycle, and a
        // four-stroke has one cycle in two revolutions. The factor is 1 / (12 * 2 * 33000) = 1 /
        // 792000.
        EXPECT_NEAR(m->GetResult(R::IndicatedPower, i), rpm * imep * disp * 1.2626263e-6f,
                    0.01f * hp);
        // The mean piston speed in feet per minute is two strokes per revolution divided by 12
        // inches, which leaves rpm * stroke / 6. At 6000 rpm this is 3480.
        EXPECT_NEAR(m->GetResult(R::PistonSpeed, i), rpm * 3.48f / 6.0f, 0.5f);
        EXPECT_GT(m->GetResult(R::VolEff, i), 50.0f);
        EXPECT_LT(m->GetResult(R::VolEff, i), 130.0f);
        EXPECT_GT(m->GetResult(R::Airflow, i), 0.0f);
        EXPECT_LT(m->GetResult(R::MinIntakePressure, i), 14.7f);
        EXPECT_GT(m->GetResult(R::MinIntakePressure, i), 3.0f);
        EXPECT_FLOAT_EQ(m->GetResult(R::Boost, i), 0.0f);
        EXPECT_LT(bmep, imep);
        EXPECT_GT(m->GetResult(R::FrictionMep, i), 0.0f);
        EXPECT_GT(m->GetResult(R::LossMep, i), 0.0f);
    }
    // Power rises from 2000 rpm to a peak inside the range, torque peaks before it.
    float peakPowerRpm = 0.0f, peakTorqueRpm = 0.0f;
    // Both rpm values are taken from the sweep's own points, so the peaks are known only to the
    // nearest 1000 rpm. The strict comparison below therefore asks for torque to peak at least one
    // whole point before power.
    Peak(*m, R::BrakePower, &peakPowerRpm);
    Peak(*m, R::Torque, &peakTorqueRpm);
    EXPECT_GT(peakPowerRpm, 4000.0f);
    EXPECT_LT(peakTorqueRpm, peakPowerRpm);
    float f1, f2, f3;
    m->GetRunSummary(f1, f2, f3);
    EXPECT_FLOAT_EQ(f1, Peak(*m, R::BrakePower));
    EXPECT_FLOAT_EQ(f2, peakPowerRpm);
}

TEST_F(EngKstRun, CrankAngleTracesOfTheLastCycle) {
    auto m = RunEngine(*m_v8);
    for (int i = 0; i < m->GetPointCount(); ++i) {
        const int n = m->GetSampleCount(i);
        EXPECT_GT(n, 200);
        EXPECT_LE(n, 720);
        const float* angle = m->GetTrace(SimTrace::CrankAngle, i);
        const float* pcyl = m->GetTrace(SimTrace::CylinderPressure, i);
        const float* lift = m->GetTrace(SimTrace::IntakeLift, i);
        float pmax = 0.0f;
        for (int k = 1; k < n; ++k) {
            // Samples are at least one degree apart, which fits the limit of 720 samples above for
            // a cycle of 720 degrees.
            EXPECT_GE(angle[k] - angle[k - 1], 1.0f);
            pmax = std::max(pmax, pcyl[k]);
            // On this scale 300 is 60 degrees before the overlap top dead centre, and the intake
            // valve must still be shut there.
            if (angle[k] < 300.0f) {
                EXPECT_EQ(lift[k], 0.0f);
            }
        }
        EXPECT_GT(pmax, 30.0f);  // atm: a firing engine
        EXPECT_LT(pmax, 200.0f);
        // One cylinder's volume above the piston: the clearance at top dead
        // centre, clearance and swept volume at bottom dead centre.
        const float* volume = m->GetTrace(SimTrace::DisplacedVolume, i);
        const float swept = 0.7853982f * 4.0f * 4.0f * 3.48f;  // in^3
        // The compression ratio is (swept + clearance) / clearance; solved for the clearance this
        // gives swept / (ratio - 1).
        const float clearance = swept / (m_v8->CompressionRatio().GetValue() - 1.0f);
        float vmin = 1e30f, vmax = 0.0f;
        for (int k = 0; k < n; ++k) {
            vmin = std::min(vmin, volume[k]);
            vmax = std::max(vmax, volume[k]);
            // The piston is at its highest at 0 and 360, its lowest at 180 and 540.
            const float deg = std::fmod(angle[k], 360.0f);
            if (deg < 2.0f || deg > 358.0f) {
                EXPECT_NEAR(volume[k], clearance, 0.02f * swept) << angle[k];
            }
        }
        EXPECT_NEAR(vmin, clearance, 0.01f * swept);
        EXPECT_NEAR(vmax, clearance + swept, 0.01f * swept);
        float angleMax = 0.0f;
        EXPECT_GT(m->GetMaxExhaustVelocity(i, &angleMax), 0.0f);
        EXPECT_GT(angleMax, 100.0f);
    }
}

TEST_F(EngKstRun, OnePointWhenFirstAndLastAreEqual) {
    SetSweep(*m_v8, 5000, 5000, 500, 3, 2);
    auto m = RunEngine(*m_v8);
    EXPECT_EQ(m->GetPointCount(), 1);
    EXPECT_EQ(m->GetRequestedPoints(), 1);
    // A step of 0 in the inputs also names one point.
    m->MutableInputs().nRpmStep = 0;
    // The inputs of the loaded model are changed in place, and Run is called again without another
    // LoadFromDoc.
    EXPECT_EQ(m->Run(), 0);
    EXPECT_EQ(m->GetPointCount(), 1);
}

TEST_F(EngKstRun, StartAboveFinishIsRefusedBeforeRunning) {
    SetSweep(*m_v8, 6000, 5000, 500, 3, 2);
    auto m = RunEngine(*m_v8, wave::kStatusBadRange);
    // No stored point and, below, no progress report together show that the range is turned down
    // before the first point starts, not after one has been calculated.
    EXPECT_EQ(m->GetPointCount(), 0);
    EXPECT_TRUE(m_v8->m_anProgress.empty());
}

TEST_F(EngKstRun, ProgressOncePerPoint) {
    RunEngine(*m_v8);
    // Three points give 100 * i / 3 in whole numbers, reported as each point begins. That is why
    // the list starts at 0 and does not reach 100.
    EXPECT_EQ(m_v8->m_anProgress, (std::vector<int>{0, 33, 66}));
}

TEST_F(EngKstRun, CamChangeoverAtAndAboveItsRpm) {
    // Cam set 2 is a long race cam; each point must match a run of that set alone.
    EngineCamValues race = m_v8->m_cams[0];
    race.fIntakeOpenBtdc = 45.0f;
    race.fIntakeCloseAbdc = 80.0f;
    race.fExhaustOpenBbdc = 85.0f;
    race.fExhaustCloseAtdc = 40.0f;
    // This overwrites cam set 1 and switches the changeover off on the shared engine, so the test
    // has to put both back before the dual run. The mild cam is copied first for that purpose.
    auto single = [&](const EngineCamValues& cam) {
        m_v8->m_cams[0] = cam;
        m_v8->m_run.bDualCam = false;
        return RunEngine(*m_v8);
    };
    const EngineCamValues mild = m_v8->m_cams[0];
    auto mildRun = single(mild);
    auto raceRun = single(race);
    m_v8->m_cams[0] = mild;
    m_v8->m_cams[1] = race;
    m_v8->m_run.bDualCam = true;
    // The middle point of the sweep lies exactly on the changeover, so it shows that set 2 already
    // applies at that rpm and not only above it. 3000 stays on set 1 and 7000 is clearly on set 2.
    m_v8->m_run.nChangeoverRpm = 5000;
    auto dual = RunEngine(*m_v8);
    EXPECT_FLOAT_EQ(dual->GetResult(R::BrakePower, 0), mildRun->GetResult(R::BrakePower, 0));
    EXPECT_FLOAT_EQ(dual->GetResult(R::BrakePower, 1), raceRun->GetResult(R::BrakePower, 1));
    EXPECT_FLOAT_EQ(dual->GetResult(R::BrakePower, 2), raceRun->GetResult(R::BrakePower, 2));
    // The two cams must differ at 7000 rpm, otherwise the equalities above would hold whichever
    // set was used.
    EXPECT_NE(mildRun->GetResult(R::BrakePower, 2), raceRun->GetResult(R::BrakePower, 2));
    // Changeover 0 always keeps cam set 1.
    m_v8->m_run.nChangeoverRpm = 0;
    auto none = RunEngine(*m_v8);
    EXPECT_FLOAT_EQ(none->GetResult(R::BrakePower, 2), mildRun->GetResult(R::BrakePower, 2));
}

TEST_F(EngKstRun, NegativeBrakePowerReportsZeroAndKeepsVolumetricEfficiency) {
    auto base = RunEngine(*m_v8);
    // A correction large enough to push the brake power below zero at every point of the sweep.
    m_v8->m_run.fPowerCorrection = -5000.0f;
    auto m = RunEngine(*m_v8);
    for (int i = 0; i < m->GetPointCount(); ++i) {
        EXPECT_EQ(m->GetResult(R::BrakePower, i), 0.0f);
        EXPECT_EQ(m->GetResult(R::Torque, i), 0.0f);
        EXPECT_EQ(m->GetResult(R::Bmep, i), 0.0f);
        // Only the brake figures are cut to zero. The breathing and the indicated pressure must
        // still come from the calculated cycle, so they are held near the run without the
        // correction.
        EXPECT_NEAR(m->GetResult(R::VolEff, i), base->GetResult(R::VolEff, i), 10.0f);
        EXPECT_GT(m->GetResult(R::Imep, i), 0.5f * base->GetResult(R::Imep, i));
    }
}

TEST_F(EngKstRun, SmallInductionThrottlesTheEngineSmoothly) {
    // 127 cfm for a 350: the plenum drop follows the air the engine draws,
    // so the charge falls with speed and the plenum never empties.
    SetSweep(*m_v8, 2000, 6000, 1000, 6, 2);
    auto full = RunEngine(*m_v8);
    m_v8->m_inductionFlow.SetValue(127.0f);
    auto m = RunEngine(*m_v8);
    ASSERT_EQ(m->GetPointCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_LT(m->GetResult(R::VolEff, i), full->GetResult(R::VolEff, i));
        EXPECT_GT(m->GetResult(R::VolEff, i), 20.0f);
        EXPECT_GT(m->GetResult(R::MinIntakePressure, i), 0.0f);
        // The fall is demanded from 4000 rpm on, compared with 3000. Between 2000 and 3000 the
        // efficiency may still rise, although it must stay below the unrestricted engine's.
        if (i > 1) {
            EXPECT_LT(m->GetResult(R::VolEff, i), m->GetResult(R::VolEff, i - 1));
        }
    }
}

TEST_F(EngKstRun, MetricRecordsGiveTheSameEngine) {
    auto base = RunEngine(*m_v8);
    // Only three records are converted, so the engine holds both unit systems at once and the
    // model has to respect the unit of each record. The tolerance of 0.1 percent leaves room for
    // rounding in the conversion.
    m_v8->m_bore.ConvertUnits(false);
    m_v8->m_runnerPortArea.ConvertUnits(false);
    m_v8->m_headerLength.ConvertUnits(false);
    auto metric = RunEngine(*m_v8);
    EXPECT_NEAR(metric->GetResult(R::BrakePower, 1), base->GetResult(R::BrakePower, 1),
                1e-3f * base->GetResult(R::BrakePower, 1));
}

TEST_F(EngKstRun, DoublingTheCylindersDoublesThePower) {
    SetSweep(*m_v8, 5000, 5000, 500, 4, 2);
    m_v8->m_cylinders.SetValue(4);
    // The induction flow is scaled with the cylinder count, so each cylinder has the same share:
    // 300 / 4 = 600 / 8 = 75. With a fixed flow the eight would be throttled more and the power
    // would not double.
    m_v8->m_inductionFlow.SetValue(300.0f);
    auto four = RunEngine(*m_v8);
    m_v8->m_cylinders.SetValue(8);
    m_v8->m_inductionFlow.SetValue(600.0f);
    auto eight = RunEngine(*m_v8);
    EXPECT_NEAR(eight->GetResult(R::BrakePower, 0) / four->GetResult(R::BrakePower, 0), 2.0f,
                0.02f);
    EXPECT_NEAR(eight->GetResult(R::VolEff, 0), four->GetResult(R::VolEff, 0), 0.1f);
}

TEST_F(EngKstRun, HigherCompressionGivesMorePower) {
    auto base = RunEngine(*m_v8);
    m_v8->m_compression.SetValue(12.0f);
    auto high = RunEngine(*m_v8);
    for (int i = 0; i < base->GetPointCount(); ++i) {
        EXPECT_GT(high->GetResult(R::BrakePower, i), base->GetResult(R::BrakePower, i)) << i;
    }
}

TEST_F(EngKstRun, LongerDurationFavoursHighRpm) {
    auto base = RunEngine(*m_v8);
    // Each of the four events moves out by 12 degrees, so both durations and the overlap grow by
    // 24. All cam sets are changed alike.
    for (EngineCamValues& cam : m_v8->m_cams) {
        cam.fIntakeOpenBtdc += 12.0f;
        cam.fIntakeCloseAbdc += 12.0f;
        cam.fExhaustOpenBbdc += 12.0f;
        cam.fExhaustCloseAtdc += 12.0f;
    }
    auto big = RunEngine(*m_v8);
    // The ratio of power at 7000 to power at 3000 rpm measures the shape of the curve apart from
    // its level. The last check also asks for an actual loss at the low end, so a cam that gained
    // everywhere would not pass.
    const float ratioBase = base->GetResult(R::BrakePower, 2) / base->GetResult(R::BrakePower, 0);
    const float ratioBig = big->GetResult(R::BrakePower, 2) / big->GetResult(R::BrakePower, 0);
    EXPECT_GT(ratioBig, ratioBase);
    EXPECT_LT(big->GetResult(R::BrakePower, 0), base->GetResult(R::BrakePower, 0));
}

TEST_F(EngKstRun, LongerRunnerMovesTorqueToLowerRpm) {
    // The peaks fall on sweep points 500 rpm apart, and the strict comparison needs them to differ
    // by at least one such step. The runner lengths are four to one so that the shift is large
    // enough to show.
    SetSweep(*m_v8, 2500, 7500, 500, 4, 2);
    m_v8->m_runnerLength.SetValue(6.0f);
    auto shortRunner = RunEngine(*m_v8);
    m_v8->m_runnerLength.SetValue(24.0f);
    auto longRunner = RunEngine(*m_v8);
    float rpmShort = 0.0f, rpmLong = 0.0f;
    Peak(*shortRunner, R::Torque, &rpmShort);
    Peak(*longRunner, R::Torque, &rpmLong);
    EXPECT_LT(rpmLong, rpmShort);
}

TEST_F(EngKstRun, EveryExhaustLayoutAndAccuracyLevelRuns) {
    SetSweep(*m_v8, 5000, 5000, 500, 4, 2);
    float ve[3] = {};
    for (int level = 1; level <= 3; ++level) {
        SetSweep(*m_v8, 5000, 5000, 500, 4, level);
        ve[level - 1] = RunEngine(*m_v8)->GetResult(R::VolEff, 0);
    }
    // The mesh level may change the result only slightly: levels 2 and 3 must give a volumetric
    // efficiency within 6 percent of level 1's.
    EXPECT_NEAR(ve[2], ve[0], 0.06f * ve[0]);
    EXPECT_NEAR(ve[1], ve[0], 0.06f * ve[0]);
    // These runs keep the accuracy level left by the loop above, which is 3.
    for (int style = 2; style <= 3; ++style) {
        m_v8->m_exhaustStyle.SetValue(style, "style", false);
        auto m = RunEngine(*m_v8);
        EXPECT_GT(m->GetResult(R::BrakePower, 0), 0.0f) << style;
    }
}

TEST(EngKstFour, FourValveFourRunsWithSensibleOutput) {
    auto e = MakeFourValveFour();
    SetSweep(*e, 3000, 7000, 2000, 4, 2);
    auto m = RunEngine(*e);
    ASSERT_EQ(m->GetPointCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(m->GetResult(R::BrakePower, i), 30.0f);
        EXPECT_LT(m->GetResult(R::BrakePower, i), 400.0f);
        EXPECT_GT(m->GetResult(R::VolEff, i), 50.0f);
        EXPECT_LT(m->GetResult(R::VolEff, i), 130.0f);
    }
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

// The compressor maps of the source tree for the blower tests.
class SourceDataRoot {
public:
    // Tied to an object's lifetime so that the root is cleared even when a fatal assertion leaves
    // the test early. The destructor sets an empty path; it does not bring back an earlier root.
    SourceDataRoot() { SetDataRoot(std::filesystem::path(KST_SOURCE_DIR) / "data"); }
    ~SourceDataRoot() { SetDataRoot(std::filesystem::path()); }
};

// A street Roots blower (0.2257 cu ft per revolution) on the reference V8.
void FitRootsBlower(CReferenceEngine& e, int nKind) {
    // The kind is left to the caller so that a test can also ask for one that does not exist. The
    // limit of 10 is the one the boost is checked against.
    e.m_forcedType.SetValue(59, "Roots- BDS 671 (Street)", false);
    e.m_blowerFlow.SetValue(0.2257f);
    e.m_beltRatio.SetValue(1.0f);
    e.m_internalRatio.SetValue(1.0f);
    e.m_boostLimit.SetValue(10.0f);
    e.m_run.bForcedInduction = true;
    e.m_run.nBlowerKind = nKind;
}

TEST_F(EngKstRun, ForcedInductionSecondPassOverwritesTheFirst) {
    SourceDataRoot maps;
    // The unblown run must come before the blower is fitted, because both runs use the same engine
    // object.
    auto na = RunEngine(*m_v8);
    FitRootsBlower(*m_v8, 3);
    auto blown = RunEngine(*m_v8);
    ASSERT_EQ(blown->GetPointCount(), na->GetPointCount());
    for (int i = 0; i < blown->GetPointCount(); ++i) {
        // The first pass runs without a blower and has zero boost, so a value above 0.5 shows that
        // the second pass replaced the row. The upper bound is the boost limit with a little room
        // for rounding.
        EXPECT_GT(blown->GetResult(SimResult::Boost, i), 0.5f) << i;
        EXPECT_LE(blown->GetResult(SimResult::Boost, i), 10.0f + 0.01f) << i;
        EXPECT_GT(blown->GetResult(SimResult::VolEff, i), na->GetResult(SimResult::VolEff, i));
        EXPECT_GT(blown->GetResult(SimResult::BrakePower, i),
                  na->GetResult(SimResult::BrakePower, i));
    }
}

// Records the message boxes shown.
class RecordingSink : public MessageSink {
public:
    // Answers OK at once, so the run continues without waiting for a user, and keeps a copy of the
    // request for the test to examine.
    int Show(const MessageBoxRequest& request) override {
        m_shown.push_back(request);
        return IDOK;
    }
    std::vector<MessageBoxRequest> m_shown;
};

TEST_F(EngKstRun, RefusedSuperchargerWarnsAndKeepsTheFirstPass) {
    auto na = RunEngine(*m_v8);
    FitRootsBlower(*m_v8, 9);  // no such blower kind
    RecordingSink sink;
    MessageSink* previous = SetMessageSink(&sink);
    auto m = RunEngine(*m_v8);
    // The sink is a local object, so the previous one must be back before the test ends. It is
    // restored ahead of the fatal assertions, which could otherwise leave the test with a pointer
    // to a destroyed sink.
    SetMessageSink(previous);
    // RunEngine has already checked for status 0: a refused blower gives exactly one warning and
    // does not make the run fail.
    ASSERT_EQ(sink.m_shown.size(), 1u);
    EXPECT_EQ(sink.m_shown[0].text, BuildWarningMessage(211).text);
    ASSERT_EQ(m->GetPointCount(), na->GetPointCount());
    EXPECT_FLOAT_EQ(m->GetResult(SimResult::BrakePower, 1),
                    na->GetResult(SimResult::BrakePower, 1));
    EXPECT_FLOAT_EQ(m->GetResult(SimResult::Boost, 1), 0.0f);
    EXPECT_TRUE(m->GetCompressorState().IsNormal());  // no compressor point was made
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

TEST_F(EngKstRun, ProfileThatNeverOpensEndsTheRunBeforeAnyPoint) {
    m_v8->m_cams[0].nIntakeProfileKind = 4;  // a valve-lift table that stays at zero
    auto m = RunEngine(*m_v8, 42);
    // Unlike a sweep that stops part way, this run has no earlier points to keep, and no progress
    // may have been reported.
    EXPECT_EQ(m->GetPointCount(), 0);
    EXPECT_TRUE(m_v8->m_anProgress.empty());
}

TEST_F(EngKstRun, InductionTooSmallToBalanceEndsTheSweepWithTheEarlierPointsKept) {
    // 40 cfm at 3.0 inHg for a 350: from about 4500 rpm no charge balances
    // the restriction; message 42.
    SetSweep(*m_v8, 2000, 8000, 1000, 8, 2);
    m_v8->m_inductionFlow.SetValue(40.0f);
    m_v8->m_pressureDrop.SetValue(3.0f);
    auto m = RunEngine(*m_v8, wave::kStatusNoProgress);
    // The sweep asks for 7 points. At least 2000 and 3000 rpm must be kept, and at least one of
    // the upper points must be absent, which shows that the run really stopped.
    EXPECT_GE(m->GetPointCount(), 2);
    EXPECT_LT(m->GetPointCount(), 7);
    for (int i = 0; i < m->GetPointCount(); ++i) {
        EXPECT_TRUE(std::isfinite(m->GetResult(R::BrakePower, i)));
        EXPECT_GT(m->GetResult(R::VolEff, i), 0.0f);
    }
}

TEST_F(EngKstRun, MoreThan68PointsStopAtTheResultBlock) {
    SetSweep(*m_v8, 1000, 14500, 200, 3, 2);
    auto m = std::make_unique<CEngKst>();
    ASSERT_EQ(m->LoadFromDoc(*m_v8), 0);
    // The step is changed after loading, which is why the model is built by hand here. The span of
    // 13500 holds 99 whole steps of 136, which with the first point makes 100.
    m->MutableInputs().nRpmStep = 136;  // names 100 points
    EXPECT_EQ(m->Run(), 0);
    EXPECT_EQ(m->GetRequestedPoints(), 100);
    // Reaching the limit is not an error: the status stays 0, the requested count still says 100,
    // and the rows simply end. Index 67 is the last row, at 1000 + 67 * 136 = 10112 rpm.
    EXPECT_EQ(m->GetPointCount(), wave::kMaxStoredPoints);
    EXPECT_FLOAT_EQ(m->GetResult(SimResult::Rpm, 67), 1000.0f + 67.0f * 136.0f);
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

TEST_F(EngKstRun, ShortestPipesTheRecordsAllowStillRun) {
    SetSweep(*m_v8, 6000, 6000, 500, 3, 2);
    m_v8->m_headerLength.SetValue(3.0f);
    m_v8->m_collectorLength.SetValue(1.0f);  // one node at the coarse mesh without the guard
    m_v8->m_megaphoneLength.SetValue(2.0f);
    m_v8->m_runnerLength.SetValue(2.0f);
    for (int style = 1; style <= 3; ++style) {
        m_v8->m_exhaustStyle.SetValue(style, "style", false);
        // Built by hand because two statuses are acceptable here, and RunEngine checks for a
        // single one.
        auto m = std::make_unique<CEngKst>();
        ASSERT_EQ(m->LoadFromDoc(*m_v8), 0);
        const std::uint16_t status = m->Run();
        EXPECT_TRUE(status == 0 || status == wave::kStatusTableLeft) << style << " " << status;
        // Even when the status is not 0 the one point must have been stored, since the checks
        // below read it.
        ASSERT_EQ(m->GetPointCount(), 1) << style;
        EXPECT_TRUE(std::isfinite(m->GetResult(SimResult::BrakePower, 0))) << style;
        EXPECT_TRUE(std::isfinite(m->GetResult(SimResult::VolEff, 0))) << style;
    }
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

// Engines at the edges of the records' limits: each run ends with a status
// (never a crash, hang or assertion) and whatever it stores is finite.
TEST(EngKstEdges, ExtremeEnginesEndWithAStatusAndFiniteResults) {
    struct Case {
        const char* name;
        float bore, stroke, rod, cr, runner, portArea, plenumArea, ivd, evd, exPort, header, flow;
        int cyl, start, finish, level;
    };
    // Some cases combine values that do not fit each other: a 4.0 in intake valve in a 2.5 in
    // bore, or a runner that widens from an area of 1 at its beginning to 10 at the port. The
    // model must cope with such records and not rely on sensible proportions.
    const Case cases[] = {
        {"tiny single", 2.0f, 1.5f, 3.0f, 8.0f, 2.0f, 0.5f, 1.0f, 0.75f, 0.5f, 0.25f, 3.0f, 40.0f,
         1, 1000, 14500, 2},
        {"huge twelve", 7.5f, 11.0f, 18.0f, 18.0f, 36.0f, 10.0f, 15.0f, 4.0f, 3.25f, 10.0f, 60.0f,
         7000.0f, 12, 1000, 3000, 2},
        {"low compression", 4.0f, 3.48f, 5.7f, 3.0f, 10.0f, 2.0f, 2.6f, 1.94f, 1.5f, 1.6f, 30.0f,
         600.0f, 8, 2500, 8500, 1},
        {"high compression", 4.0f, 3.48f, 5.7f, 18.0f, 10.0f, 2.0f, 2.6f, 1.94f, 1.5f, 1.6f, 30.0f,
         600.0f, 8, 2500, 14500, 3},
        {"big valves small bore", 2.5f, 2.0f, 4.0f, 12.0f, 4.0f, 3.0f, 1.0f, 4.0f, 3.25f, 10.0f,
         10.0f, 1000.0f, 4, 1000, 14500, 2},
        {"reverse taper", 4.0f, 3.48f, 5.7f, 10.0f, 36.0f, 10.0f, 1.0f, 1.94f, 1.5f, 1.6f, 3.0f,
         600.0f, 8, 1000, 8500, 2},
    };
    for (const Case& c : cases) {
        // Each case starts from a new reference V8, so the records not listed in the case keep
        // that engine's values and nothing carries over from the case before.
        auto e = MakeSmallBlockV8();
        SetSweep(*e, c.start, c.finish, 2000, 3, c.level);
        e->m_bore.SetValue(c.bore);
        e->m_stroke.SetValue(c.stroke);
        e->m_rodLength.SetValue(c.rod);
        e->m_compression.SetValue(c.cr);
        e->m_runnerLength.SetValue(c.runner);
        e->m_runnerPortArea.SetValue(c.portArea);
        e->m_runnerBeginArea.SetValue(c.plenumArea);
        e->m_intakeValveDia.SetValue(c.ivd);
        e->m_exhaustValveDia.SetValue(c.evd);
        e->m_exhaustPortArea.SetValue(c.exPort);
        e->m_headerLength.SetValue(c.header);
        e->m_inductionFlow.SetValue(c.flow);
        e->m_cylinders.SetValue(c.cyl);
        CEngKst m;
        // Fatal: an engine that does not load ends the whole test, and the cases after it are not
        // tried.
        ASSERT_EQ(m.LoadFromDoc(*e), 0) << c.name;
        const std::uint16_t status = m.Run();
        // An extreme engine may stop early, but only with one of these two statuses; another code
        // counts as a failure.
        EXPECT_TRUE(status == 0 || status == wave::kStatusNoProgress ||
                    status == wave::kStatusTableLeft)
            << c.name << " " << status;
        // A run that stopped early may have stored fewer points than were asked for, even none, so
        // only stored rows are checked. Every result of such a row must be finite, not just power
        // and efficiency.
        for (int i = 0; i < m.GetPointCount(); ++i) {
            for (int r = 0; r < wave::kResultCount; ++r) {
                EXPECT_TRUE(std::isfinite(m.GetResult(static_cast<SimResult>(r), i)))
                    << c.name << " point " << i << " result " << r;
            }
        }
    }
}

}  // namespace
}  // namespace kst
