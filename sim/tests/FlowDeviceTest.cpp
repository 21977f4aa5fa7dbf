/*
 * Drives the air path devices, from the plain pass-through to air filter, intercooler and
 * supercharger, and compares their outlet state with figures worked out by hand. A device is used
 * in a fixed order: settings, Reset, inlet state, Compute with the flow or engine condition, then
 * the getters. The supercharger tests also need compressor maps on disk, so their fixture builds a
 * temporary data folder and points the data root at it. Most of those maps have one efficiency
 * everywhere, which leaves pressure ratio and flow as the only things to solve for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Paths.h"
#include "base/tests/TempPath.h"
#include "sim/Airfilter.h"
#include "sim/CompressorMap.h"
#include "sim/FlowDevice.h"
#include "sim/Intercooler.h"
#include "sim/Supercharger.h"

namespace kst {
namespace {

namespace fs = std::filesystem;

constexpr float kT0 = 300.0f;     // K
constexpr float kP0 = 101325.0f;  // Pa

// Reset leaves the outlet at standard pressure until an inlet is given; PassThrough then copies
// the inlet state, so the ratio is 1 and the density follows from the gas law, 90000 / (287.05 *
// 310) = 1.0114 kg/m^3.
TEST(FlowDevice, PassesInletThrough) {
    CFlowDevice d;
    EXPECT_TRUE(d.Reset());
    EXPECT_FLOAT_EQ(d.GetOutletPressure(), Gas::kStandardPressure);
    d.SetInlet(90000.0f, 310.0f);
    d.PassThrough();
    EXPECT_FLOAT_EQ(d.GetOutletPressure(), 90000.0f);
    EXPECT_FLOAT_EQ(d.GetOutletTemperature(), 310.0f);
    EXPECT_FLOAT_EQ(d.GetPressureRatio(), 1.0f);
    EXPECT_NEAR(d.GetOutletDensity(), 90000.0f / (287.05f * 310.0f), 1e-6f);
}

// 750 cfm at 1.5 inHg, the usual four-barrel rating.
CAirfilter RatedFilter() {
    CAirfilter f;
    CAirfilter::Settings s = CAirfilter::Settings::FromRating(750.0f, 1.5f);
    // The rated density is set to that of the inlet used below, so the rated volume flow costs
    // exactly the rated drop with no density correction.
    s.fRatedDensity = Gas::Density(kP0, kT0);
    f.SetSettings(s);
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed Reset is only
    // recorded here.
    EXPECT_TRUE(f.Reset());
    f.SetInlet(kP0, kT0);
    return f;
}

TEST(Airfilter, DropGrowsWithSquareOfFlow) {
    const float fRatedFlow = 750.0f * 0.028316847f / 60.0f;  // 0.35396 m^3/s
    const float fRatedDrop = 1.5f * 3386.389f;               // 5079.6 Pa
    const float rho = kP0 / (287.05f * kT0);                 // 1.17663 kg/m^3
    struct Case {
        // Half the flow costs a quarter of the drop, 1269.9 Pa. Twice the flow costs 20318 Pa and
        // leaves about 81007 Pa, still above the critical 53528 Pa, so no row chokes.
        float fFlowShare, fDrop;
    } cases[] = {
        {0.0f, 0.0f}, {0.5f, 0.25f * fRatedDrop}, {1.0f, fRatedDrop}, {2.0f, 4.0f * fRatedDrop}};
    for (const auto& c : cases) {
        CAirfilter f = RatedFilter();
        // Compute takes a mass flow in kg/s, hence the density factor on the volume flow.
        f.Compute(c.fFlowShare * fRatedFlow * rho);
        EXPECT_NEAR(f.GetPressureDrop(), c.fDrop, 0.5f) << c.fFlowShare;
        EXPECT_NEAR(f.GetOutletPressure(), kP0 - c.fDrop, 0.5f);
        EXPECT_FLOAT_EQ(f.GetOutletTemperature(), kT0);  // throttling keeps the total temperature
        EXPECT_NEAR(f.GetVolumeFlow(), c.fFlowShare * fRatedFlow, 1e-5f);
        EXPECT_FALSE(f.IsChoked());
    }
    // The same volume flow of air twice as dense costs twice the drop.
    CAirfilter dense = RatedFilter();
    // Doubling the pressure at the same temperature doubles the density. The drop goes with
    // density times volume flow squared, so it becomes 10159 Pa.
    dense.SetInlet(2.0f * kP0, kT0);
    dense.Compute(2.0f * rho * fRatedFlow);
    EXPECT_NEAR(dense.GetPressureDrop(), 2.0f * fRatedDrop, 1.0f);
}

TEST(Airfilter, ChokesInsteadOfGoingBelowCriticalPressure) {
    CAirfilter f = RatedFilter();
    // 20 kg/s is about 17 m^3/s, 48 times the rating. The square law alone would ask for a drop
    // near 11.7 MPa from an inlet of 0.1 MPa, so the outlet is held at the critical ratio, (2 /
    // 2.4)^3.5 = 0.52828.
    f.Compute(20.0f);  // far beyond any rating
    EXPECT_TRUE(f.IsChoked());
    EXPECT_NEAR(f.GetOutletPressure(), 0.52828f * kP0, 1.0f);
    EXPECT_GT(f.GetOutletDensity(), 0.0f);
}

TEST(Airfilter, SettingsCheckedByReset) {
    // The three numbers are rated volume flow, rated drop and rated density. Zero flow with zero
    // drop is a valid way to say no restriction, while a zero density, a negative value or a NaN
    // is refused.
    struct Case {
        CAirfilter::Settings s;
        bool bOk;
    } cases[] = {
        {{0.0f, 0.0f, 1.2f}, true},  // no restriction
        {{0.3f, 5000.0f, 1.2f}, true},
        {{-0.3f, 5000.0f, 1.2f}, false},
        {{0.3f, -1.0f, 1.2f}, false},
        {{0.3f, 5000.0f, 0.0f}, false},
        {{std::nanf(""), 5000.0f, 1.2f}, false},
    };
    for (const auto& c : cases) {
        CAirfilter f;
        f.SetSettings(c.s);
        EXPECT_EQ(f.Reset(), c.bOk) << c.s.fRatedFlow << " " << c.s.fRatedPressureDrop;
        f.SetInlet(kP0, kT0);
        // Compute is called even after a refused Reset, because a caller that ignores the answer
        // must still get a finite pressure.
        f.Compute(0.1f);
        EXPECT_TRUE(std::isfinite(f.GetOutletPressure()));
    }
}

TEST(Intercooler, EffectivenessAndPressureDrop) {
    // The outlet is the inlet less the effectiveness times its distance from the coolant: 400 -
    // 0.7 * (400 - 300) = 330 K. An effectiveness of 1.5 is accepted but acts as 1.
    struct Case {
        float fIn, fCoolant, fEff, fOut;
    } cases[] = {
        {400.0f, 300.0f, 0.7f, 330.0f}, {400.0f, 300.0f, 0.0f, 400.0f},
        {400.0f, 300.0f, 1.0f, 300.0f}, {400.0f, 300.0f, 1.5f, 300.0f},  // never below the coolant
        {350.0f, 290.0f, 0.5f, 320.0f},
    };
    for (const auto& c : cases) {
        CIntercooler ic;
        // With a rated flow of 0, the fourth value, the drop does not scale with flow: the full 2
        // psi, 13789.5 Pa, is taken at the 0.3 kg/s used below.
        ic.SetSettings({true, c.fEff, 2.0f * Gas::kPaPerPsi, 0.0f, 2.0f, c.fCoolant});
        ASSERT_TRUE(ic.Reset());
        ic.SetInlet(200000.0f, c.fIn);
        ic.Compute(0.3f);
        EXPECT_NEAR(ic.GetOutletTemperature(), c.fOut, 1e-3f) << c.fEff;
        EXPECT_NEAR(ic.GetOutletPressure(), 200000.0f - 13789.515f, 0.1f);
    }
    // Without the cooler the charge passes unchanged.
    CIntercooler none;
    // The leading false switches the cooler off, so the effectiveness of 0.8 and the 5000 Pa drop
    // beside it must have no effect.
    none.SetSettings({false, 0.8f, 5000.0f, 0.0f, 2.0f, 300.0f});
    ASSERT_TRUE(none.Reset());
    none.SetInlet(180000.0f, 390.0f);
    none.Compute(0.3f);
    EXPECT_FLOAT_EQ(none.GetOutletTemperature(), 390.0f);
    EXPECT_FLOAT_EQ(none.GetOutletPressure(), 180000.0f);
}

TEST(Intercooler, RatedDropScalesWithFlowSquared) {
    CIntercooler ic;
    // The rated density equals the density at the inlet set below, which leaves the mass flow as
    // the only influence on the drop: 2500, 10000 and 40000 Pa for the three flows.
    const float rho = Gas::Density(200000.0f, 350.0f);
    ic.SetSettings({true, 0.6f, 10000.0f, 0.25f, rho, 300.0f});
    ASSERT_TRUE(ic.Reset());
    ic.SetInlet(200000.0f, 350.0f);
    for (float m : {0.125f, 0.25f, 0.5f}) {
        ic.Compute(m);
        EXPECT_NEAR(ic.GetPressureDrop(), 10000.0f * (m / 0.25f) * (m / 0.25f), 0.5f) << m;
    }
    ic.Compute(50.0f);  // the cooler chokes rather than pass negative pressure
    EXPECT_NEAR(ic.GetOutletPressure(), 0.52828f * 200000.0f, 1.0f);
    CIntercooler bad;
    // A negative effectiveness is refused, unlike one above 1, which is merely capped.
    bad.SetSettings({true, -0.1f, 0.0f, 0.0f, 2.0f, 300.0f});
    EXPECT_FALSE(bad.Reset());
}

// A maps folder of its own, with maps of flat efficiency so that the
// temperature rise and power can be worked out by hand.
class SuperchargerTest : public testing::Test {
protected:
    void SetUp() override {
        // A unique folder keeps tests that run at the same time from overwriting each other's
        // maps.
        m_root = test::UniqueTempPath("kst_sc");
        fs::create_directories(m_root / "Manuals & Videos" / "Maps");
        // The root must be set before the first Write, since PathOf finds the maps folder through
        // it.
        SetDataRoot(m_root);
        // The second argument is the map kind: 3 for displacement blowers, 2 for a belt-driven
        // impeller, 1 for a turbocharger. Kind 3 carries a displacement and kind 2 a wheel
        // diameter.
        WriteFlat("Flat3.map", 3, "displacement 0.002\n");
        WriteFlat("Flat2.map", 2, "wheel 0.18\n");
        WriteFlat("Flat1.map", 1, "");
        // Malformed on purpose: the flow line announces two values and gives one, and the file
        // stops without rows or an end line.
        Write("Bad.map", "KSTMAP 1\nflow 2 0.1\n");
        // The shipped maps, for the model-number lookups.
        for (const char* name : {"TurboSmall.map", "TurboMedium.map", "TurboLarge.map",
                                 "Centrifugal.map", "Roots.map", "Screw.map"})
            fs::copy_file(fs::path(KST_SOURCE_DIR) / "data" / "Manuals & Videos" / "Maps" / name,
                          CCompressorMap::PathOf(name));
    }
    void TearDown() override {
        // The data root is shared by the whole program, so it is reset before the folder it points
        // at goes away.
        SetDataRoot(fs::path());
        std::error_code ec;
        // The error_code form does not throw, so a file that cannot be removed does not fail the
        // test.
        fs::remove_all(m_root, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(CCompressorMap::PathOf(name), std::ios::binary) << text;
    }
    void WriteFlat(const std::string& name, int nKind, const std::string& extra) {
        // Two flow points and two ratio rows, all at 0.75, so interpolation gives 0.75 wherever
        // the operating point falls. The wide range, 0.001 to 50 in flow and 1 to 6 in ratio,
        // keeps the points of these tests inside the map.
        Write(name, "KSTMAP 1\nkind " + std::to_string(nKind) + "\n" + extra +
                        "flow 2 0.001 50\nrow 1.0 0.75 0.75\nrow 6.0 0.75 0.75\nend\n");
    }
    // Gives settings that are complete for every blower type, so a test changes only what it is
    // about. Displacement, turbine and turbo count are all filled in, and a type ignores what it
    // does not use.
    static CSupercharger::Settings Blower(int nType, const char* pszMap) {
        CSupercharger::Settings s;
        s.nBlowerType = nType;
        s.strMapFile = pszMap ? pszMap : "";
        s.fDisplacementPerRev = 0.002f;
        s.fBeltRatio = 1.0f;
        s.fInternalRatio = 1.0f;
        // The limit is boost above ambient, so one atmosphere of it means a pressure ratio of 2.
        s.fBoostLimit = kP0;  // 1 bar
        s.fTurbineDiameter = 2.319f * 0.0254f;
        s.fTurbineAR = 0.7f * 0.0254f;
        s.nTurbos = 1;
        return s;
    }
    static CSupercharger::Input Engine(float fRpm, float fLitres) {
        CSupercharger::Input in;
        in.fEngineRpm = fRpm;
        // Litres become cubic metres here, so the tests can state engine sizes in litres.
        in.fDisplacement = fLitres * 0.001f;
        in.fVolumetricEfficiency = 0.9f;
        in.fExhaustTemperature = 1100.0f;
        return in;
    }
    // Takes a blower through the whole order of calls. A failed Reset ends only this helper, after
    // the map error is printed; the calling test goes on with its own checks.
    static void Run(CSupercharger& sc, const CSupercharger::Settings& s,
                    const CSupercharger::Input& in, const CIntercooler* ic = nullptr) {
        sc.SetSettings(s);
        ASSERT_TRUE(sc.Reset()) << sc.GetMapError();
        sc.SetInlet(kP0, kT0);
        sc.Compute(in, ic);
    }
    fs::path m_root;
};

// A 2-litre-per-revolution Roots blower at 6000 rpm on a 1-litre engine
// makes far more air than the engine takes, so the bypass holds 1 bar of
// boost: PR = 2 exactly, and with efficiency 0.75
//   T2 = 300 (1 + (2^0.285714 - 1) / 0.75) = 387.604 K.
// The blower passes its swept flow less leakage, 1 - 0.1 sqrt(1) 10000/6000,
//   mdot = 1.176634 kg/m^3 * 0.2 m^3/s * 0.833333 = 0.196106 kg/s,
// and the belt drives P = mdot cp (T2 - T1) = 0.196106 * 1004.675 * 87.604 = 17260 W.
TEST_F(SuperchargerTest, IsentropicRiseAndDrivePowerByHand) {
    CSupercharger sc;
    // At this outlet state the engine takes only 0.9 * 1.8214 * 0.001 * 6000 / 120 = 0.082 kg/s,
    // less than half of what the blower delivers, so the limit is certain to act.
    Run(sc, Blower(CSupercharger::kRoots, "Flat3.map"), Engine(6000.0f, 1.0f));
    EXPECT_NEAR(sc.GetPressureRatio(), 2.0f, 1e-5f);
    EXPECT_NEAR(sc.GetBoost(), kP0, 1.0f);
    EXPECT_TRUE(sc.GetFlags() & CSupercharger::kBoostLimited);
    EXPECT_NEAR(sc.GetEfficiency(), 0.75f, 1e-6f);
    EXPECT_NEAR(sc.GetOutletTemperature(), 387.604f, 0.01f);
    // This is the flow through the blower, including what the bypass returns, and not the 0.082
    // kg/s the engine swallows. The belt has to compress all of it.
    EXPECT_NEAR(sc.GetMassFlow(), 0.196106f, 1e-4f);
    EXPECT_NEAR(sc.GetDrivePower(), 17260.0f, 10.0f);
    EXPECT_NEAR(sc.GetBlowerRpm(), 6000.0f, 1e-3f);
    // A belt-driven blower puts no turbine in the exhaust, so it adds no back pressure.
    EXPECT_FLOAT_EQ(sc.GetExhaustBackPressure(), 0.0f);
}

// Below the limit a displacement blower settles where its delivery equals
// the engine's demand, and the boost grows with the drive ratio.
TEST_F(SuperchargerTest, DisplacementBlowerMatchesEngineDemand) {
    // Starts below zero so that the first ratio has something to exceed.
    float fLastBoost = -1.0f;
    for (float fBelt : {0.6f, 0.8f, 1.0f, 1.2f}) {
        CSupercharger::Settings s = Blower(CSupercharger::kRoots, "Flat3.map");
        s.fBeltRatio = fBelt;
        // Raised to three atmospheres so that the balance of delivery and demand sets the boost,
        // and not the bypass.
        s.fBoostLimit = 3.0f * kP0;
        CSupercharger sc;
        const auto in = Engine(5000.0f, 2.0f);
        Run(sc, s, in);
        const float rho2 = sc.GetOutletDensity();
        // A four-stroke engine fills its displacement once in two revolutions, hence 120 and not
        // 60. The density is the one at the blower outlet because no cooler follows.
        const float fDemand =
            in.fVolumetricEfficiency * rho2 * in.fDisplacement * in.fEngineRpm / 120.0f;
        EXPECT_NEAR(sc.GetMassFlow(), fDemand, 2e-3f * fDemand) << fBelt;
        EXPECT_GT(sc.GetBoost(), fLastBoost) << fBelt;
        EXPECT_FALSE(sc.GetFlags() & CSupercharger::kBoostLimited) << fBelt;
        fLastBoost = sc.GetBoost();
    }
    // Too slow a blower cannot fill the engine: the bypass opens, no boost,
    // no drive power.
    CSupercharger::Settings slow = Blower(CSupercharger::kRoots, "Flat3.map");
    // The blower turns at 500 rpm and sweeps 0.0167 m^3/s, while 5.7 litres at 5000 rpm ask for
    // 0.214 m^3/s, about thirteen times as much.
    slow.fBeltRatio = 0.1f;
    CSupercharger sc;
    Run(sc, slow, Engine(5000.0f, 5.7f));
    EXPECT_FLOAT_EQ(sc.GetPressureRatio(), 1.0f);
    EXPECT_NEAR(sc.GetDrivePower(), 0.0f, 1e-3f);
}

// Cooler charge is denser: the same blower makes less boost, and the
// engine takes more air.
TEST_F(SuperchargerTest, IntercoolerLowersBoostOfDisplacementBlower) {
    CSupercharger::Settings s = Blower(CSupercharger::kRoots, "Flat3.map");
    s.fBoostLimit = 3.0f * kP0;
    CIntercooler ic;
    // No pressure drop, and a coolant at inlet temperature, so the cooling of the charge is the
    // only difference between the two runs.
    ic.SetSettings({true, 0.8f, 0.0f, 0.0f, 2.0f, kT0});
    ASSERT_TRUE(ic.Reset());
    CSupercharger hot, cool;
    Run(hot, s, Engine(5000.0f, 2.0f));
    Run(cool, s, Engine(5000.0f, 2.0f), &ic);
    EXPECT_LT(cool.GetBoost(), hot.GetBoost());
    // Run takes the cooler by const pointer, so its own outlet state has to be worked out here
    // from the blower's outlet. The engine's demand is then checked with the density behind the
    // cooler, not the one behind the blower.
    ic.SetInlet(cool.GetOutletPressure(), cool.GetOutletTemperature());
    ic.Compute(cool.GetMassFlow());
    const float fDemand = 0.9f * ic.GetOutletDensity() * 0.002f * 5000.0f / 120.0f;
    EXPECT_NEAR(cool.GetMassFlow(), fDemand, 2e-3f * fDemand);
}

// Impeller tip speed U = pi 0.18 m * rpm / 60 sets the pressure ratio,
// (1 + eta 0.9 U^2 / (cp T1))^3.5; doubling the speed about quadruples a
// small boost.
TEST_F(SuperchargerTest, CentrifugalBoostFollowsTipSpeed) {
    CSupercharger::Settings s = Blower(CSupercharger::kCentrifugal, "Flat2.map");
    // A limit of zero means none, so tip speed alone sets the ratio.
    s.fBoostLimit = 0.0f;  // unlimited
    CSupercharger lo, hi;
    Run(lo, s, Engine(2000.0f, 5.7f));
    Run(hi, s, Engine(4000.0f, 5.7f));
    // Belt and internal ratio are both 1, so the impeller turns at engine speed. At 4000 rpm U is
    // 37.7 m/s and the ratio about 1.0112, a boost near 1130 Pa.
    const float u = 3.1415927f * 0.18f * 4000.0f / 60.0f;
    const float fRatio = std::pow(1.0f + 0.75f * 0.9f * u * u / (1004.675f * kT0), 3.5f);
    EXPECT_NEAR(hi.GetPressureRatio(), fRatio, 1e-3f);
    const float fGrowth = hi.GetBoost() / lo.GetBoost();
    // Boost would grow exactly fourfold if it were linear in U^2. The power of 3.5 bends it
    // slightly upward, to about 4.01, so the lower bound of 4 is a close one.
    EXPECT_GT(fGrowth, 4.0f);
    EXPECT_LT(fGrowth, 4.5f);
    EXPECT_NEAR(hi.GetBlowerRpm(), 4000.0f, 1e-3f);
    EXPECT_NEAR(hi.GetDrivePower(),
                hi.GetMassFlow() * 1004.675f * (hi.GetOutletTemperature() - kT0), 1.0f);
}

// A turbocharger's boost builds with exhaust flow until the wastegate holds
// the limit; a larger housing A/R spools later. Until then the turbine's
// power, from the back pressure it needs, equals the compressor's.
TEST_F(SuperchargerTest, TurboSpoolsUpAndBalancesPower) {
    CSupercharger::Settings s = Blower(CSupercharger::kTurbocharger, "Flat1.map");
    s.fBoostLimit = 1.0f * kP0;
    // The lowest possible start lets the first speed pass; after that boost may not fall by more
    // than the 1 Pa allowed for rounding.
    float fLast = -1.0f;
    bool bReachedLimit = false;
    for (float rpm = 1000.0f; rpm <= 7000.0f; rpm += 1000.0f) {
        CSupercharger sc;
        const auto in = Engine(rpm, 2.0f);
        Run(sc, s, in);
        SCOPED_TRACE(rpm);
        EXPECT_GE(sc.GetBoost(), fLast - 1.0f);
        EXPECT_LE(sc.GetBoost(), s.fBoostLimit + 1.0f);
        // The exhaust drives a turbocharger, so nothing is taken from the crankshaft; the cost
        // shows up as back pressure instead.
        EXPECT_FLOAT_EQ(sc.GetDrivePower(), 0.0f);
        EXPECT_GT(sc.GetExhaustBackPressure(), 0.0f);
        fLast = sc.GetBoost();
        if (sc.GetFlags() & CSupercharger::kBoostLimited) {
            bReachedLimit = true;
            // At the limit the wastegate leads part of the exhaust past the turbine, so the power
            // balance below, which uses the whole flow, would not hold.
            continue;
        }
        EXPECT_FALSE(bReachedLimit) << "boost fell away from the limit";
        const float p3 = in.fTurbineOutletPressure + sc.GetExhaustBackPressure();
        // The turbine sees the air plus the fuel burnt with it, one part of fuel to fAirFuelRatio
        // parts of air.
        const float fExhaust = sc.GetMassFlow() * (1.0f + 1.0f / in.fAirFuelRatio);
        // Specific heat of the exhaust from its ratio of specific heats: 1.33 * 287 / 0.33 =
        // 1156.7 J/(kg K), higher than the 1004.675 used for air.
        const float cpe = 1.33f * 287.0f / 0.33f;
        const float fTurbine = 0.70f * fExhaust * cpe * in.fExhaustTemperature *
                               (1.0f - std::pow(in.fTurbineOutletPressure / p3, 0.33f / 1.33f)) *
                               0.95f;
        // The extra 1 W keeps the tolerance meaningful at low speed, where one percent of the
        // compressor's power is next to nothing.
        EXPECT_NEAR(fTurbine, sc.GetCompressorPower(), 0.01f * sc.GetCompressorPower() + 1.0f);
    }
    EXPECT_TRUE(bReachedLimit);
    EXPECT_LT(fLast, s.fBoostLimit + 1.0f);

    CSupercharger tight, loose;
    CSupercharger::Settings big = s;
    // Only the housing A/R is doubled. The larger passage lets the same exhaust through with less
    // back pressure, so less power reaches the compressor.
    big.fTurbineAR = 1.4f * 0.0254f;
    Run(tight, s, Engine(2000.0f, 2.0f));
    Run(loose, big, Engine(2000.0f, 2.0f));
    EXPECT_LT(loose.GetBoost(), tight.GetBoost());
    EXPECT_LT(loose.GetExhaustBackPressure(), tight.GetExhaustBackPressure());
}

TEST_F(SuperchargerTest, EveryTypeHoldsItsBoostLimit) {
    struct Case {
        int nType;
        const char* pszMap;
        float fRpm;
    } cases[] = {{CSupercharger::kTurbocharger, nullptr, 6500.0f},
                 {CSupercharger::kCentrifugal, nullptr, 6500.0f},
                 {CSupercharger::kRoots, nullptr, 6500.0f},
                 {CSupercharger::kScrew, nullptr, 6500.0f}};
    for (const auto& c : cases) {
        CSupercharger::Settings s = Blower(c.nType, c.pszMap);
        // These cases name no map file, so the model number picks among the shipped maps that
        // SetUp copied.
        s.nModel = c.nType == CSupercharger::kCentrifugal ? 47 : 3;
        // Fast gearing makes sure the belt-driven types exceed the limit: 6500 * 2.5 = 16250 rpm
        // for the displacement blowers, and 56063 rpm for the impeller with its 3.45 step-up.
        s.fBeltRatio = 2.5f;
        s.fInternalRatio = c.nType == CSupercharger::kCentrifugal ? 3.45f : 1.0f;
        s.fBoostLimit = 10.0f * Gas::kPaPerPsi;
        CSupercharger sc;
        Run(sc, s, Engine(c.fRpm, 2.0f));
        SCOPED_TRACE(c.nType);
        EXPECT_TRUE(sc.GetFlags() & CSupercharger::kBoostLimited);
        EXPECT_NEAR(sc.GetBoost(), s.fBoostLimit, 5.0f);
        // The shipped maps are not flat, so only a plausible band can be asked for.
        EXPECT_GT(sc.GetEfficiency(), 0.3f);
        EXPECT_LE(sc.GetEfficiency(), 0.78f);
        EXPECT_GT(sc.GetOutletTemperature(), kT0);
        EXPECT_TRUE(std::isfinite(sc.GetCompressorPower()));
    }
}

TEST_F(SuperchargerTest, ResetRefusesUnusableSettings) {
    // Each edit spoils one value of otherwise complete settings. Bad settings are refused with map
    // error 0; a map error is set only when the map is at fault: 173 for a file not found or
    // outside the folder, 45 for a malformed one, 47 for the wrong kind.
    struct Case {
        const char* what;
        int nType;
        const char* pszMap;
        void (*edit)(CSupercharger::Settings&);
        bool bOk;
        int nMapError;
    } cases[] = {
        {"none", CSupercharger::kNone, nullptr, [](CSupercharger::Settings&) {}, true, 0},
        {"roots", CSupercharger::kRoots, nullptr, [](CSupercharger::Settings&) {}, true, 0},
        {"unknown type", 7, nullptr, [](CSupercharger::Settings&) {}, false, 0},
        {"roots without displacement", CSupercharger::kRoots, nullptr,
         [](CSupercharger::Settings& s) { s.fDisplacementPerRev = 0.0f; }, false, 0},
        {"turbo without turbine", CSupercharger::kTurbocharger, nullptr,
         [](CSupercharger::Settings& s) { s.fTurbineDiameter = 0.0f; }, false, 0},
        {"no turbos", CSupercharger::kTurbocharger, nullptr,
         [](CSupercharger::Settings& s) { s.nTurbos = 0; }, false, 0},
        {"negative boost limit", CSupercharger::kScrew, nullptr,
         [](CSupercharger::Settings& s) { s.fBoostLimit = -1.0f; }, false, 0},
        {"missing map", CSupercharger::kRoots, "Nothing.map", [](CSupercharger::Settings&) {},
         false, 173},
        {"map outside the folder", CSupercharger::kRoots, "../Roots.map",
         [](CSupercharger::Settings&) {}, false, 173},
        {"malformed map", CSupercharger::kRoots, "Bad.map", [](CSupercharger::Settings&) {}, false,
         45},
        {"map of another kind", CSupercharger::kRoots, "Flat1.map", [](CSupercharger::Settings&) {},
         false, 47},
        {"impeller map without wheel", CSupercharger::kCentrifugal, "Flat1.map",
         [](CSupercharger::Settings&) {}, false, 47},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSupercharger::Settings s = Blower(c.nType, c.pszMap);
        c.edit(s);
        CSupercharger sc;
        sc.SetSettings(s);
        EXPECT_EQ(sc.Reset(), c.bOk);
        EXPECT_EQ(sc.GetMapError(), c.nMapError);
        // Reset puts the outlet back to standard pressure even when it refuses the settings.
        EXPECT_FLOAT_EQ(sc.GetOutletPressure(), Gas::kStandardPressure);
        // Whatever Reset said, Compute gives a finite state.
        sc.SetInlet(kP0, kT0);
        sc.Compute(Engine(5000.0f, 2.0f), nullptr);
        EXPECT_TRUE(std::isfinite(sc.GetOutletPressure()) &&
                    std::isfinite(sc.GetOutletTemperature()));
        // A refused blower behaves like no blower at all: the air passes unchanged and no drive
        // power is charged to the engine.
        if (!c.bOk || c.nType == CSupercharger::kNone) {
            EXPECT_FLOAT_EQ(sc.GetPressureRatio(), 1.0f);
            EXPECT_FLOAT_EQ(sc.GetDrivePower(), 0.0f);
        }
    }
}

// The indicators read the operating point against the map's edges at its
// ratio. A centrifugal map of flat efficiency whose every row works from
// 0.2 (surge edge) to 0.3 kg/s (choke edge), rows 1.2 to 2.0: the bypass
// holds the ratio asked for, and the engine's size puts the corrected flow
// where the case wants it (the flow is proportional to the displacement).
TEST_F(SuperchargerTest, IndicatorsReadThePointAgainstTheMapEdges) {
    // A zero efficiency marks a point outside the working range, so of the four flows only 0.2 and
    // 0.3 count as edges.
    Write("Edges.map",
          "KSTMAP 1\nkind 2\nwheel 0.18\nflow 4 0.1 0.2 0.3 0.4\n"
          "row 1.2 0 0.75 0.75 0\nrow 2.0 0 0.75 0.75 0\nend\n");
    // The expected surge and overspeed values are levels: 0 normal, 1 close to the edge, 2 beyond
    // it. With the surge edge at 0.2, a flow of 0.21 lies under the 0.22 margin and reads 1. At a
    // ratio of 1.1, halfway from 1 to the lowest row, the edge is 0.1, so 0.15 reads normal.
    struct Case {
        const char* name;
        float fRatio;
        float fFlow;  // corrected kg/s
        int nSurge;
        bool bChoke;
        int nOverspeed;
    } cases[] = {
        {"mid map", 1.6f, 0.25f, 0, false, 0},
        {"left of the surge edge", 1.6f, 0.19f, 2, false, 0},
        {"within 10 % of the surge edge", 1.6f, 0.21f, 1, false, 0},
        {"beyond the choke edge", 1.6f, 0.31f, 0, true, 0},
        {"within 5 % of the top line", 1.95f, 0.25f, 0, false, 1},
        {"above the top line", 2.2f, 0.25f, 0, false, 2},
        // Below the lowest line the surge edge runs to no flow at a ratio of
        // 1: at 1.1 it lies at 0.1.
        {"hardly compressing", 1.1f, 0.15f, 0, false, 0},
        {"hardly compressing, tiny flow", 1.1f, 0.09f, 2, false, 0},
    };
    // The map's edges are in corrected flow, so the mass flow is corrected to the test's inlet
    // state before it is compared with them.
    const auto corrected = [](const CSupercharger& sc) {
        return sc.GetMap().CorrectedFlow(sc.GetMassFlow(), kP0, kT0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSupercharger::Settings s = Blower(CSupercharger::kCentrifugal, "Edges.map");
        // At 6000 rpm the impeller reaches 60000 rpm and a tip speed of 565 m/s, enough for a
        // ratio of about 6.6 at efficiency 0.75. The limit therefore sets the ratio in every row,
        // up to the 2.2 of the highest one.
        s.fInternalRatio = 10.0f;  // the impeller could make far more than the limit
        s.fAmbientPressure = kP0;
        // A ratio of 1.6 asks for 0.6 * 101325 = 60795 Pa of boost. The ambient pressure is set to
        // the inlet pressure above so that the two measures agree.
        s.fBoostLimit = (c.fRatio - 1.0f) * kP0;
        CSupercharger sc;
        Run(sc, s, Engine(6000.0f, 1.0f));
        ASSERT_NEAR(sc.GetPressureRatio(), c.fRatio, 1e-4f);
        // The first run, with one litre, measures the flow per litre; the second scales the engine
        // to hit the wanted flow. Were it 0.07 kg/s for one litre, 0.25 would take 3.57 litres.
        Run(sc, s, Engine(6000.0f, c.fFlow / corrected(sc)));
        // Both asserts make sure the point lies where the row says, so a wrong indicator below is
        // not mistaken for a missed operating point.
        ASSERT_NEAR(corrected(sc), c.fFlow, 1e-4f);
        const CompressorState& state = sc.GetCompressorState();
        EXPECT_EQ(state.nSurge, c.nSurge);
        EXPECT_EQ(state.bChoke, c.bChoke);
        EXPECT_EQ(state.nOverspeed, c.nOverspeed);
    }
    // A blower that passes its air through reads normal.
    CSupercharger sc;
    // An engine at rest gives no operating point, and the state must not keep a surge or choke
    // reading for it.
    Run(sc, Blower(CSupercharger::kCentrifugal, "Edges.map"), Engine(0.0f, 1.0f));
    EXPECT_TRUE(sc.GetCompressorState().IsNormal());
}

TEST_F(SuperchargerTest, UnusableEngineConditionPassesThrough) {
    CSupercharger sc;
    const CSupercharger::Settings s = Blower(CSupercharger::kRoots, "Flat3.map");
    // The unary plus turns each lambda into a plain function pointer; without it the three would
    // have different types and could not share one list.
    for (auto edit : {+[](CSupercharger::Input& in) { in.fEngineRpm = 0.0f; },
                      +[](CSupercharger::Input& in) { in.fVolumetricEfficiency = 0.0f; },
                      +[](CSupercharger::Input& in) { in.fDisplacement = std::nanf(""); }}) {
        CSupercharger::Input in = Engine(5000.0f, 2.0f);
        edit(in);
        // The settings stay valid, so Reset succeeds inside Run; it is Compute that must notice
        // the zero or NaN input and hand the inlet state on.
        Run(sc, s, in);
        EXPECT_FLOAT_EQ(sc.GetPressureRatio(), 1.0f);
        EXPECT_FLOAT_EQ(sc.GetDrivePower(), 0.0f);
        EXPECT_FLOAT_EQ(sc.GetOutletTemperature(), kT0);
    }
}

}  // namespace
}  // namespace kst
