// Results no engine could give, checked across the engine models: gas
// hotter than a flame, indicated work above the Otto cycle of the real gas,
// negative air or pressure, non-finite values, a curve that collapses, and
// runs stopped by a cam set the engine does not use.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/EngKst.h"
#include "sim/EngKstOrg.h"
#include "sim/SimInterface.h"
#include "sim/tests/ReferenceEngines.h"

namespace kst {
namespace {

// Per-point results of one run through a simulation interface.
struct Curves {
    std::uint16_t nStatus = 0;
    int nCount = 0;
    std::vector<float> rpm, power, volEff, airflow, minIntake, bmep, imep;
};

Curves RunModel(int nModel, const CEngineSource& engine) {
    CSimInterface* sim = CSimInterface::ForModel(nModel);
    Curves c;
    c.nStatus = sim->Run(&engine);
    const auto get = [&](std::vector<float>& v, SimResult what) {
        v.assign(kSimMaxRpmPoints, 0.0f);
        sim->GetResult(what, v.data(), kSimMaxRpmPoints, 0.0f, 1e9f);
    };
    c.rpm.assign(kSimMaxRpmPoints, 0.0f);
    c.nCount = sim->GetRpm(c.rpm.data(), kSimMaxRpmPoints, 0.0f, 1e9f);
    get(c.power, SimResult::BrakePower);
    get(c.volEff, SimResult::VolEff);
    get(c.airflow, SimResult::Airflow);
    get(c.minIntake, SimResult::MinIntakePressure);
    get(c.bmep, SimResult::Bmep);
    get(c.imep, SimResult::Imep);
    return c;
}

// Points that carry results: every point of a run that succeeded, the points
// before the failure of one that ended with a status.
int StoredPoints(const Curves& c) {
    int n = 0;
    while (n < c.nCount && c.rpm[static_cast<std::size_t>(n)] > 0.0f) ++n;
    return n;
}

void ExpectPhysical(const Curves& c, const std::string& what) {
    for (int i = 0; i < StoredPoints(c); ++i) {
        const auto k = static_cast<std::size_t>(i);
        SCOPED_TRACE(what + " at " + std::to_string(static_cast<int>(c.rpm[k])) + " rpm");
        for (float v :
             {c.power[k], c.volEff[k], c.airflow[k], c.minIntake[k], c.bmep[k], c.imep[k]})
            EXPECT_TRUE(std::isfinite(v));
        EXPECT_GE(c.power[k], 0.0f);
        EXPECT_GT(c.volEff[k], 0.0f);
        EXPECT_GT(c.airflow[k], 0.0f);
        EXPECT_GT(c.minIntake[k], 0.0f);  // absolute pressure
    }
}

// Past its peak, power falls by steps no larger than a third of the peak.
void ExpectNoCollapse(const Curves& c, const std::string& what) {
    const int n = StoredPoints(c);
    const auto peak = std::max_element(c.power.begin(), c.power.begin() + n);
    for (auto it = peak; it + 1 < c.power.begin() + n; ++it)
        EXPECT_LT(*it - *(it + 1), *peak / 3.0f) << what << " after " << (it - c.power.begin());
}

float Otto(float fCompression) { return 1.0f - std::pow(fCompression, -0.3f); }

TEST(WaveModelSanity, ReferenceEnginesStayBelowAFlameAndTheOttoCycle) {
    for (auto make : {MakeSmallBlockV8, MakeFourValveFour}) {
        auto engine = make();
        const float cr = engine->m_compression.GetValue();
        auto wave = std::make_unique<CEngKst>();
        ASSERT_EQ(wave->LoadFromDoc(*engine), 0);
        ASSERT_EQ(wave->Run(), 0);
        auto older = std::make_unique<CEngKstOrg>();
        ASSERT_EQ(older->LoadFromDoc(*engine), 0);
        ASSERT_EQ(older->Run(), 1);
        for (int i = 0; i < wave->GetPointCount(); ++i) {
            for (const WavePointEnergy& e : {wave->GetEnergy(i), older->GetEnergy(i)}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(wave->GetResult(SimResult::Rpm, i))));
                EXPECT_LT(e.fPeakTemperature, 2900.0f);
                EXPECT_GT(e.fPeakTemperature, 1500.0f);  // it burns
                ASSERT_GT(e.fHeatReleased, 0.0f);
                EXPECT_LT(e.fCycleWork / e.fHeatReleased, Otto(cr));
                EXPECT_GT(e.fCycleWork / e.fHeatReleased, 0.2f);
            }
        }
    }
}

TEST(WaveModelSanity, FiringCycleEnergyAuditCloses) {
    // Over the last cycle of every point: the heat released, the wall heat
    // and the energy the valve flows brought in go to the indicated work and
    // the gas's internal energy (nearly unchanged over a settled cycle).
    for (auto make : {MakeSmallBlockV8, MakeFourValveFour}) {
        auto engine = make();
        auto wave = std::make_unique<CEngKst>();
        ASSERT_EQ(wave->LoadFromDoc(*engine), 0);
        ASSERT_EQ(wave->Run(), 0);
        auto older = std::make_unique<CEngKstOrg>();
        ASSERT_EQ(older->LoadFromDoc(*engine), 0);
        ASSERT_EQ(older->Run(), 1);
        for (int i = 0; i < wave->GetPointCount(); ++i) {
            for (const WavePointEnergy& e : {wave->GetEnergy(i), older->GetEnergy(i)}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(wave->GetResult(SimResult::Rpm, i))));
                ASSERT_GT(e.fHeatReleased, 0.0f);
                const float in = e.fHeatReleased + e.fWallHeat + e.fFlowEnergy;
                EXPECT_NEAR(in, e.fCycleWork + e.fEnergyChange, 0.01f * e.fHeatReleased);
                EXPECT_LT(e.fWallHeat, 0.0f);  // the walls take heat from the burning gas
                EXPECT_LT(std::fabs(e.fEnergyChange), 0.05f * e.fHeatReleased);
            }
        }
    }
}

TEST(WaveModelSanity, SolidLiftersWithoutLashRunAsHydraulicInEveryModel) {
    // With lash 0 a solid lifter follows the cam as a hydraulic one does:
    // the same card gives the same engine whatever the lifter.
    auto hydraulic = MakeSmallBlockV8();
    SetSweep(*hydraulic, 3000, 7000, 2000, 4, 2);
    for (int lifter : {2, 3}) {
        auto solid = MakeSmallBlockV8();
        SetSweep(*solid, 3000, 7000, 2000, 4, 2);
        for (auto& cam : solid->m_cams) cam.nLifterType = lifter;
        for (int model : {1, 2, 3, 4, 5}) {
            SCOPED_TRACE("lifter " + std::to_string(lifter) + ", model " + std::to_string(model));
            const Curves a = RunModel(model, *hydraulic);
            const Curves b = RunModel(model, *solid);
            ASSERT_EQ(a.nStatus, b.nStatus);
            ASSERT_EQ(StoredPoints(a), StoredPoints(b));
            ASSERT_GT(StoredPoints(a), 0);
            for (int i = 0; i < StoredPoints(a); ++i) {
                const auto k = static_cast<std::size_t>(i);
                EXPECT_FLOAT_EQ(a.power[k], b.power[k]);
                EXPECT_FLOAT_EQ(a.volEff[k], b.volEff[k]);
            }
        }
    }
}

TEST(WaveModelSanity, MotoredEngineGivesWorkToTheGasNeverPower) {
    // The older model's combustion efficiency b x 0.1 - 0.4 is zero at an
    // advance of 4: no heat is released and the engine is motored.
    auto engine = MakeSmallBlockV8();
    SetSweep(*engine, 2000, 6000, 2000, 6, 2);
    engine->m_fuel.fFixedAdvance = 4.0f;
    auto model = std::make_unique<CEngKstOrg>();
    ASSERT_EQ(model->LoadFromDoc(*engine), 0);
    ASSERT_EQ(model->Run(), 1);
    ASSERT_EQ(model->GetPointCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const WavePointEnergy& e = model->GetEnergy(i);
        EXPECT_EQ(e.fHeatReleased, 0.0f);
        EXPECT_LT(e.fCycleWork, 0.0f);           // pumping and compression cost work
        EXPECT_LT(e.fPeakTemperature, 1200.0f);  // compression heat only, after the start state
        EXPECT_EQ(model->GetResult(SimResult::BrakePower, i), 0.0f);
        EXPECT_LE(model->GetResult(SimResult::Imep, i), 0.0f);
    }
}

constexpr int kWaveModels[] = {1, 3, 4, 5};

TEST(WaveModelSanity, FormEngineWithATwoBarrelIsRestrictedNotStopped) {
    // 300 cfm at 3.0 inHg on 337 cu in: the plenum drop follows the air the
    // engine draws, so the curve falls off instead of driving gas backwards.
    auto engine = MakeFormV8();
    for (int model : kWaveModels) {
        const Curves c = RunModel(model, *engine);
        const std::string what = "model " + std::to_string(model);
        EXPECT_EQ(c.nStatus, 0) << what;
        EXPECT_EQ(StoredPoints(c), 5) << what;
        ExpectPhysical(c, what);
        ExpectNoCollapse(c, what);
        for (int i = 0; i + 1 < StoredPoints(c); ++i)
            EXPECT_LT(std::fabs(c.volEff[static_cast<std::size_t>(i + 1)] -
                                c.volEff[static_cast<std::size_t>(i)]),
                      12.0f)
                << what;
    }
}

TEST(WaveModelSanity, DamagedCamTimingNeverDeliversNegativeAir) {
    // 0.1 in lift, IVO 80, IVC 0, EVO 125, EVC -15: what runs is physical,
    // and a point that cannot breathe ends the run with message 42.
    auto engine = MakeSmallBlockV8();
    for (EngineCamValues& cam : engine->m_cams) {
        cam.fIntakeMaxLift = cam.fExhaustMaxLift = 0.1f;
        cam.fIntakeOpenBtdc = 80.0f;
        cam.fIntakeCloseAbdc = 0.0f;
        cam.fExhaustOpenBbdc = 125.0f;
        cam.fExhaustCloseAtdc = -15.0f;
    }
    for (int model : kWaveModels) {
        const Curves c = RunModel(model, *engine);
        const std::string what = "model " + std::to_string(model);
        EXPECT_TRUE(c.nStatus == 0 || c.nStatus == 42) << what << ": " << c.nStatus;
        if (c.nStatus == 0) {
            EXPECT_EQ(StoredPoints(c), c.nCount);
        }
        EXPECT_GT(StoredPoints(c), 0) << what;
        ExpectPhysical(c, what);
    }
}

TEST(WaveModelSanity, UnusedHighSpeedCamNeverStopsARun) {
    // Variable timing off: a high-speed profile marked valid but all zero is
    // neither built nor checked.
    auto good = MakeSmallBlockV8();
    SetSweep(*good, 3000, 6000, 1500, 4, 2);
    auto engine = MakeSmallBlockV8();
    SetSweep(*engine, 3000, 6000, 1500, 4, 2);
    engine->m_cams[1] = EngineCamValues{};
    engine->m_cams[1].nIntakeProfileKind = 1;
    for (int model : kWaveModels) {
        const Curves a = RunModel(model, *good);
        const Curves b = RunModel(model, *engine);
        EXPECT_EQ(b.nStatus, 0) << "model " << model;
        ASSERT_EQ(b.nCount, 3);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(a.power[i], b.power[i]) << model;
    }
}

// Ordinary engines: variations of the reference V8 over the ranges users
// pick, on the coarse mesh with few cycles and points.
struct Variation {
    const char* pszName;
    std::function<void(CReferenceEngine&)> change;
};

void StreetCam(CReferenceEngine& e, float fIvo, float fIvc, float fEvo, float fEvc, float fLift) {
    for (EngineCamValues& cam : e.m_cams) {
        cam.fIntakeOpenBtdc = fIvo;
        cam.fIntakeCloseAbdc = fIvc;
        cam.fExhaustOpenBbdc = fEvo;
        cam.fExhaustCloseAtdc = fEvc;
        cam.fIntakeMaxLift = cam.fExhaustMaxLift = fLift;
    }
}

const Variation kVariations[] = {
    {"300 cfm at 1.5 inHg", [](CReferenceEngine& e) { e.m_inductionFlow.SetValue(300.0f); }},
    {"300 cfm at 3.0 inHg",
     [](CReferenceEngine& e) {
         e.m_inductionFlow.SetValue(300.0f);
         e.m_pressureDrop.SetValue(3.0f);
     }},
    {"1000 cfm at 1.5 inHg", [](CReferenceEngine& e) { e.m_inductionFlow.SetValue(1000.0f); }},
    {"1000 cfm at 3.0 inHg",
     [](CReferenceEngine& e) {
         e.m_inductionFlow.SetValue(1000.0f);
         e.m_pressureDrop.SetValue(3.0f);
     }},
    {"compression 6", [](CReferenceEngine& e) { e.m_compression.SetValue(6.0f); }},
    {"compression 13", [](CReferenceEngine& e) { e.m_compression.SetValue(13.0f); }},
    // Cams of the catalog: stock street/economy, and a long race cam.
    {"stock street cam",
     [](CReferenceEngine& e) { StreetCam(e, 20.0f, 52.0f, 63.0f, 18.0f, 0.51f); }},
    {"race cam", [](CReferenceEngine& e) { StreetCam(e, 54.0f, 86.0f, 92.0f, 48.0f, 0.62f); }},
    {"one cylinder", [](CReferenceEngine& e) { e.m_cylinders.SetValue(1); }},
    {"four cylinders", [](CReferenceEngine& e) { e.m_cylinders.SetValue(4); }},
    {"twelve cylinders", [](CReferenceEngine& e) { e.m_cylinders.SetValue(12); }},
};

TEST(WaveModelSanity, FixedGridModelGivesPhysicalResultsOnTheVariations) {
    // The fixed-grid model runs its own 28-point grid whatever the range.
    for (const Variation& v : kVariations) {
        auto engine = MakeSmallBlockV8();
        SetSweep(*engine, 2000, 8000, 1000, 4, 2);
        v.change(*engine);
        const Curves c = RunModel(2, *engine);
        const std::string what = std::string(v.pszName) + ", model 2";
        EXPECT_EQ(c.nStatus, 0) << what;
        ExpectPhysical(c, what);
    }
}

TEST(WaveModelSanity, OrdinaryVariationsGiveFiniteSmoothCurves) {
    for (const Variation& v : kVariations) {
        auto engine = MakeSmallBlockV8();
        SetSweep(*engine, 2000, 8000, 1000, 4, 2);
        v.change(*engine);
        for (int model : kWaveModels) {
            const Curves c = RunModel(model, *engine);
            const std::string what = std::string(v.pszName) + ", model " + std::to_string(model);
            EXPECT_EQ(c.nStatus, 0) << what;
            EXPECT_EQ(StoredPoints(c), 7) << what;
            ExpectPhysical(c, what);
            ExpectNoCollapse(c, what);
        }
    }
}

}  // namespace
}  // namespace kst
