// The older wave-action model: its own per-point rules, a run over the shared
// wave core, and its older success code as the interface reports it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/Assert.h"
#include "sim/EngKstOrg.h"
#include "sim/KstSimInterface.h"
#include "sim/KstSimInterfaceOrg.h"
#include "sim/SimInterface.h"
#include "sim/tests/ReferenceEngines.h"

namespace kst {
namespace {

TEST(EngKstOrgTest, PerPointRules) {
    struct Eta {
        int code;
        float advance, eta;
    };
    for (const Eta& c : {Eta{0, 12.5f, 0.85f}, Eta{0, 10.0f, 0.6f}, Eta{0, 20.0f, 1.1885f},
                         Eta{2, 30.0f, 0.85f}, Eta{1, 5.0f, 0.85f}})
        EXPECT_NEAR(CEngKstOrg::CombustionEfficiency(c.code, c.advance), c.eta, 1e-5f)
            << c.code << " " << c.advance;
    struct Tex {
        int code, rpm;
        float deg;
    };
    for (const Tex& c : {Tex{2, 3000, 412.0f}, Tex{2, 6000, 562.23f}, Tex{2, 8000, 662.0f},
                         Tex{0, 3000, 450.0f}, Tex{0, 6000, 600.0f}, Tex{0, 8000, 700.0f}})
        EXPECT_NEAR(CEngKstOrg::ExhaustReferenceTemperature(c.code, c.rpm), c.deg, 1e-3f)
            << c.code << " " << c.rpm;
    EXPECT_EQ(CEngKstOrg::HeatingValue(2), 20900000.0f);
    EXPECT_EQ(CEngKstOrg::HeatingValue(0), 43000000.0f);
    EXPECT_EQ(CEngKstOrg::MeshSpacing(1), 20.0f);
    EXPECT_EQ(CEngKstOrg::MeshSpacing(2), 35.0f);
    EXPECT_EQ(CEngKstOrg::MeshSpacing(3), 35.0f);  // no 10 mm level

    // 10 psi of boost: 170 235 Pa, pressure ratio 1.68009, a hotter charge
    // and a drive power that grows with the charge flow.
    float p = 0, t = 0, drive = 0, drive2 = 0;
    CEngKstOrg::BoostState(10.0f, 20.0f, p, t, drive);
    EXPECT_NEAR(p, 170235.0f, 0.5f);
    EXPECT_NEAR(p * 9.869232e-6f, 1.68009f, 1e-5f);
    EXPECT_GT(t, 299.82f + 40.0f);
    CEngKstOrg::BoostState(10.0f, 40.0f, p, t, drive2);
    EXPECT_GT(drive, 0.0f);
    EXPECT_GT(drive2, drive);
}

std::unique_ptr<CReferenceEngine> QuickEngine() {
    auto e = MakeSmallBlockV8();
    SetSweep(*e, 2000, 6000, 1000, 3, 2);
    return e;
}

TEST(EngKstOrgTest, RunsOnTheSharedCoreAndStaysNearTheNewerModel) {
    auto e = QuickEngine();
    CEngKstOrg& org = CKstSimInterfaceOrg::Model();
    ASSERT_EQ(org.LoadFromDoc(*e), 0);
    EXPECT_EQ(org.Run(), 1);
    EXPECT_EQ(org.GetStatus(), 0);
    ASSERT_EQ(org.GetPointCount(), 5);
    // No progress reports from the older model.
    EXPECT_TRUE(e->m_anProgress.empty());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(org.GetResult(SimResult::Rpm, i), 2000.0f + 1000.0f * i);
        EXPECT_TRUE(std::isfinite(org.GetResult(SimResult::BrakePower, i)));
        EXPECT_GT(org.GetResult(SimResult::VolEff, i), 30.0f);
        EXPECT_GT(org.GetSampleCount(i), 0);
    }
    // The combustion efficiency of the older model is taken per unit of fuel,
    // so its power stays within a factor of two of the newer model's.
    ASSERT_EQ(CKstSimInterface::Instance().Run(e.get()), 0);
    float orgPeak = 0, orgRpm = 0, orgTorque = 0, wavePeak = 0, waveRpm = 0, waveTorque = 0;
    org.GetRunSummary(orgPeak, orgRpm, orgTorque);
    CKstSimInterface::Model().GetRunSummary(wavePeak, waveRpm, waveTorque);
    EXPECT_GT(orgPeak, 0.5f * wavePeak);
    EXPECT_LT(orgPeak, 2.0f * wavePeak);
}

TEST(KstSimInterfaceOrgTest, OlderSuccessCodeBecomesTheInterfaceStatus) {
    struct Case {
        int result;
        std::uint16_t modelStatus, status;
    };
    for (const Case& c :
         {Case{1, 0, 0}, Case{1, 239, 0}, Case{0, 42, 42}, Case{0, 239, 239}, Case{0, 0, 42}})
        EXPECT_EQ(CKstSimInterfaceOrg::StatusOf(c.result, c.modelStatus), c.status)
            << c.result << " " << c.modelStatus;

    CKstSimInterfaceOrg& org = CKstSimInterfaceOrg::Instance();
    EXPECT_EQ(CSimInterface::ForModel(5), &org);
    auto e = QuickEngine();
    EXPECT_EQ(org.Run(e.get()), 0);
    // An induction far too small for the engine balances no charge: the
    // model's 0 reaches the caller as 42.
    SetSweep(*e, 2000, 8000, 1000, 8, 2);
    e->m_inductionFlow.SetValue(40.0f);
    e->m_pressureDrop.SetValue(3.0f);
    EXPECT_EQ(org.Run(e.get()), 42);
    EXPECT_EQ(CKstSimInterfaceOrg::Model().GetStatus(), 42);
    // A reversed range is a message, never an assertion.
    const AssertionReporter previous = SetAssertionReporter(&ThrowingAssertionReporter);
    SetSweep(*e, 6000, 2500, 500, 3, 2);
    EXPECT_EQ(org.Run(e.get()), kMsgRpmRangeReversed);
    SetAssertionReporter(previous);
}

TEST(KstSimInterfaceOrgTest, SlotsCopyTheModelAndOfferEveryTrace) {
    CKstSimInterfaceOrg& org = CKstSimInterfaceOrg::Instance();
    auto e = QuickEngine();
    ASSERT_EQ(org.Run(e.get()), 0);
    const CEngKstOrg& model = CKstSimInterfaceOrg::Model();
    struct Map {
        SimResult slot;
        SimResult column;
        float scale;
    };
    const Map maps[] = {
        {SimResult::BrakePower, SimResult::BrakePower, 1.0f},
        {SimResult::BrakePower85, SimResult::BrakePower, 0.85f},
        {SimResult::Torque, SimResult::Torque, 1.0f},
        {SimResult::Torque85, SimResult::Torque, 0.85f},
        {SimResult::MinIntakePressure, SimResult::MinIntakePressure, 1.0f},
        {SimResult::Boost, SimResult::Boost, 1.0f},
        {SimResult::VolEff, SimResult::VolEff, 1.0f},
        {SimResult::Bmep, SimResult::Bmep, 1.0f},
        {SimResult::IndicatedPower, SimResult::IndicatedPower, 1.0f},
        {SimResult::LossPower, SimResult::LossPower, 1.0f},
        {SimResult::FrictionPower, SimResult::FrictionPower, 1.0f},
        {SimResult::MechEff, SimResult::MechEff, 1.0f},
        {SimResult::Airflow, SimResult::Airflow, 1.0f},
        {SimResult::ImepForce, SimResult::ImepForce, 1.0f},
        {SimResult::PistonSpeed, SimResult::PistonSpeed, 1.0f},
        {SimResult::Imep, SimResult::Imep, 1.0f},
        {SimResult::LossMep, SimResult::LossMep, 1.0f},
        {SimResult::FrictionMep, SimResult::FrictionMep, 1.0f},
    };
    float buf[kSimMaxRpmPoints];
    for (const Map& m : maps) {
        ASSERT_EQ(org.GetResult(m.slot, buf, kSimMaxRpmPoints, 0, 0), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(buf[i], model.GetResult(m.column, i) * m.scale) << static_cast<int>(m.slot);
    }
    ASSERT_TRUE(org.HasCrankAngleData());
    std::vector<float> trace(kSimMaxCrankSamples);
    org.GetCrankAngleTrace(SimTrace::CylinderMass, trace.data(), 1, kSimMaxCrankSamples);
    EXPECT_GT(trace[0], 0.0f);  // the trapped mass is offered too
}

}  // namespace
}  // namespace kst
