// Figures of the engine models on the reference engines and on variations
// of them, as a CSV table: per case and model the status, peak power and
// torque with their RPM, BMEP and volumetric efficiency at peak torque, and
// the sanity figures (lowest volumetric efficiency and airflow, peak gas
// temperature, indicated work over released heat). "-v" adds every point.
// Run by hand: EngKstBenchFigures [-v] [case-substring].

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/EngKstOrg.h"
#include "sim/KstSimInterface.h"
#include "sim/KstSimInterfaceOrg.h"
#include "sim/SimInterface.h"
#include "sim/VardelInterface.h"
#include "sim/tests/ReferenceEngines.h"

namespace {

using kst::CReferenceEngine;

// The name is both what the command-line filter searches and the first CSV column. The engine is
// held as a maker rather than as an object, so each run gets a newly built one and nothing a model
// changes in it reaches the next run.
struct Case {
    std::string name;
    std::function<std::unique_ptr<CReferenceEngine>()> make;
};

// An empty std::function tests false, so V8() returns the plain reference engine. Any change is
// applied to a new engine, so variations never add up from case to case.
std::unique_ptr<CReferenceEngine> V8(std::function<void(CReferenceEngine&)> change = {}) {
    auto e = kst::MakeSmallBlockV8();
    if (change) change(*e);
    return e;
}

// Moves each of the four valve events outwards by half of fDeg on every cam, so both durations and
// the overlap grow by fDeg while the middle of each opening stays put. With 10, every event moves
// 5 deg: duration +10, and overlap (intake opening plus exhaust closing) +10. A negative value
// narrows the cam.
void Widen(CReferenceEngine& e, float fDeg) {
    for (auto& cam : e.m_cams) {
        cam.fIntakeOpenBtdc += fDeg * 0.5f;
        cam.fIntakeCloseAbdc += fDeg * 0.5f;
        cam.fExhaustOpenBbdc += fDeg * 0.5f;
        cam.fExhaustCloseAtdc += fDeg * 0.5f;
    }
}

std::vector<Case> Cases() {
    std::vector<Case> c;
    c.push_back({"v8", [] { return V8(); }});
    c.push_back({"four", [] { return kst::MakeFourValveFour(); }});
    c.push_back({"form-v8", [] { return kst::MakeFormV8(); }});
    c.push_back({"damaged-cam", [] {
                     return V8([](CReferenceEngine& e) {
                         auto& cam = e.m_cams[0];
                         cam.fIntakeMaxLift = cam.fExhaustMaxLift = 0.1f;
                         // The events still give long durations, intake 80 + 180 + 0 = 260 deg and
                         // exhaust 125 + 180 - 15 = 290 deg, against a lift of only 0.1. The
                         // negative closing puts the exhaust event before top dead centre.
                         cam.fIntakeOpenBtdc = 80.0f;
                         cam.fIntakeCloseAbdc = 0.0f;
                         cam.fExhaustOpenBbdc = 125.0f;
                         cam.fExhaustCloseAtdc = -15.0f;
                         // The reference `cam` is m_cams[0] itself, so this copy has to follow the
                         // last edit for both cams to carry the same values.
                         e.m_cams[1] = cam;
                     });
                 }});
    c.push_back({"unused-second-cam", [] {
                     return V8([](CReferenceEngine& e) {
                         e.m_cams[1] = kst::EngineCamValues{};
                         e.m_cams[1].nIntakeProfileKind = 1;  // marked valid, all zero
                     });
                 }});
    c.push_back({"trend-cam-10", [] { return V8([](CReferenceEngine& e) { Widen(e, -10.0f); }); }});
    c.push_back({"trend-cam+10", [] { return V8([](CReferenceEngine& e) { Widen(e, 10.0f); }); }});
    c.push_back({"trend-cr9",
                 [] { return V8([](CReferenceEngine& e) { e.m_compression.SetValue(9.0f); }); }});
    c.push_back({"trend-cr11",
                 [] { return V8([](CReferenceEngine& e) { e.m_compression.SetValue(11.0f); }); }});
    c.push_back({"trend-runner6",
                 [] { return V8([](CReferenceEngine& e) { e.m_runnerLength.SetValue(6.0f); }); }});
    c.push_back({"trend-runner16",
                 [] { return V8([](CReferenceEngine& e) { e.m_runnerLength.SetValue(16.0f); }); }});
    c.push_back({"trend-header20",
                 [] { return V8([](CReferenceEngine& e) { e.m_headerLength.SetValue(20.0f); }); }});
    c.push_back({"trend-header40",
                 [] { return V8([](CReferenceEngine& e) { e.m_headerLength.SetValue(40.0f); }); }});
    c.push_back({"trend-flow400", [] {
                     return V8([](CReferenceEngine& e) { e.m_inductionFlow.SetValue(400.0f); });
                 }});
    c.push_back({"trend-flow850", [] {
                     return V8([](CReferenceEngine& e) { e.m_inductionFlow.SetValue(850.0f); });
                 }});
    c.push_back({"flow300-3.0", [] {
                     return V8([](CReferenceEngine& e) {
                         e.m_inductionFlow.SetValue(300.0f);
                         e.m_pressureDrop.SetValue(3.0f);
                     });
                 }});
    c.push_back({"flow300-1.5", [] {
                     // Only the flow is set here; the pressure drop stays at the reference
                     // engine's own value, which is the one difference from the case before.
                     return V8([](CReferenceEngine& e) { e.m_inductionFlow.SetValue(300.0f); });
                 }});
    c.push_back({"flow40-3.0", [] {
                     return V8([](CReferenceEngine& e) {
                         e.m_inductionFlow.SetValue(40.0f);
                         e.m_pressureDrop.SetValue(3.0f);
                     });
                 }});
    c.push_back({"flow127-1.5", [] {
                     return V8([](CReferenceEngine& e) { e.m_inductionFlow.SetValue(127.0f); });
                 }});
    // The same card on solid lifters (lash 0 and a typical solid lash) and
    // given at 0.050 in of lift with the gap a ramp rate of 3 opens.
    c.push_back({"lifter-solid", [] {
                     return V8([](CReferenceEngine& e) {
                         for (auto& cam : e.m_cams) cam.nLifterType = 2;
                     });
                 }});
    c.push_back({"lifter-solid-lash", [] {
                     return V8([](CReferenceEngine& e) {
                         for (auto& cam : e.m_cams) {
                             cam.nLifterType = 2;
                             cam.fIntakeLash = cam.fExhaustLash = 0.022f;
                         }
                     });
                 }});
    c.push_back({"card-050", [] {
                     return V8([](CReferenceEngine& e) {
                         Widen(e, -42.0f);  // 21 deg off every event
                         for (auto& cam : e.m_cams) {
                             cam.nTimingMethod = 2;
                             cam.fLifterRampRate = 3.0f;
                         }
                     });
                 }});
    // Only the cylinder count changes; every other value, the induction flow included, remains
    // that of the V8.
    c.push_back(
        {"trend-cyl4", [] { return V8([](CReferenceEngine& e) { e.m_cylinders.SetValue(4); }); }});
    c.push_back(
        {"trend-cyl6", [] { return V8([](CReferenceEngine& e) { e.m_cylinders.SetValue(6); }); }});
    // Open headers (large tubes, no mufflers) from 1000 rpm, with the
    // reference cam and with cams of longer overlap.
    for (float widen : {0.0f, 20.0f, 40.0f}) {
        // The cast gives names such as "open-header9-cam+20"; to_string of the float itself would
        // append six decimals. `widen` is captured by value in both lambdas because they run after
        // this loop has ended.
        c.push_back({"open-header9-cam+" + std::to_string(static_cast<int>(widen)), [widen] {
                         return V8([widen](CReferenceEngine& e) {
                             e.m_exhaustSystem.SetValue(9, "Large Tube Headers, Open", false);
                             // This gives (8000 - 1000) / 500 + 1 = 15 points, at 8 cycles and
                             // level 2.
                             kst::SetSweep(e, 1000, 8000, 500, 8, 2);
                             Widen(e, widen);
                         });
                     }});
    }
    for (int code = 1; code <= 10; ++code) {
        c.push_back({"header-code" + std::to_string(code), [code] {
                         // The label is the same for all ten codes, so the code is the only thing
                         // that differs between these cases.
                         return V8([code](CReferenceEngine& e) {
                             e.m_exhaustSystem.SetValue(code, "Header", false);
                         });
                     }});
    }
    return c;
}

// Figures of one point: the peak temperature in kelvin, and the work and the audit residual as
// fractions of the released heat. A zero in the last two can also mean that the figure was not
// available.
struct Energy {
    float fPeakT = 0, fEff = 0;
    float fAudit = 0;  // |heat + wall heat + flow energy - work - dU| / heat
};

// Energy figures of a point: the wave models' audit (models 1, 3, 4 and 5),
// the fixed-grid model's hottest gas (model 2).
Energy PointEnergy(int nModel, int i) {
    // The figures are read from the interface class's own model, not from a run passed in, so call
    // this after the run of the same nModel and before another run replaces its results.
    if (nModel == 2) {
        const auto& m = kst::CVardelInterface::Model();
        // The factor 5/9 takes Rankine to kelvin: 4500 becomes 2500. Work over heat and the audit
        // stay 0 for this model, so its zeros in those two columns mean "not computed", not a
        // perfect balance.
        return {i < m.RowCount() ? m.Row(i).fPeakTemp * 5.0f / 9.0f : 0.0f, 0.0f};
    }
    // Starts all zero, so an index beyond the model's points ends in the no-heat return below
    // instead of reading past its results.
    kst::WavePointEnergy e{};
    if (nModel == 5) {
        const auto& m = kst::CKstSimInterfaceOrg::Model();
        if (i < m.GetPointCount()) e = m.GetEnergy(i);
    } else if (nModel != 2) {
        const auto& m = kst::CKstSimInterface::Model();
        if (i < m.GetPointCount()) e = m.GetEnergy(i);
    }
    // Written as a negated test so that a NaN heat is caught along with zero and negative ones,
    // before anything is divided by it.
    if (!(e.fHeatReleased > 0)) return {e.fPeakTemperature, 0.0f, 0.0f};
    // The terms are signed: heat lost to the walls and energy carried out with the flow count as
    // negative. Heat 1000, wall -250, flow -380, work 360 and change 5 leave 5, an audit of 0.005
    // with work over heat of 0.36.
    const float residual =
        e.fHeatReleased + e.fWallHeat + e.fFlowEnergy - e.fCycleWork - e.fEnergyChange;
    return {e.fPeakTemperature, e.fCycleWork / e.fHeatReleased,
            std::fabs(residual) / e.fHeatReleased};
}

// Runs one case through one model and prints its summary row. A non-zero status does not stop it:
// the status goes into the row, and whatever points the model holds are still evaluated.
void RunCase(const Case& c, int nModel, bool bVerbose) {
    auto engine = c.make();
    kst::CSimInterface* sim = kst::CSimInterface::ForModel(nModel);
    const std::uint16_t status = sim->Run(engine.get());
    float rpm[kst::kSimMaxRpmPoints] = {}, hp[kst::kSimMaxRpmPoints] = {},
          tq[kst::kSimMaxRpmPoints] = {}, ve[kst::kSimMaxRpmPoints] = {},
          bmep[kst::kSimMaxRpmPoints] = {}, cfm[kst::kSimMaxRpmPoints] = {},
          minp[kst::kSimMaxRpmPoints] = {};
    // All the calls use the same limits, 0 to 1e9, wide enough to leave out no point. Index i must
    // mean the same point in every array and also in PointEnergy, which counts through the model's
    // unfiltered points.
    const int n = sim->GetRpm(rpm, kst::kSimMaxRpmPoints, 0.0f, 1e9f);
    sim->GetResult(kst::SimResult::BrakePower, hp, kst::kSimMaxRpmPoints, 0.0f, 1e9f);
    sim->GetResult(kst::SimResult::Torque, tq, kst::kSimMaxRpmPoints, 0.0f, 1e9f);
    sim->GetResult(kst::SimResult::VolEff, ve, kst::kSimMaxRpmPoints, 0.0f, 1e9f);
    sim->GetResult(kst::SimResult::Bmep, bmep, kst::kSimMaxRpmPoints, 0.0f, 1e9f);
    sim->GetResult(kst::SimResult::Airflow, cfm, kst::kSimMaxRpmPoints, 0.0f, 1e9f);
    sim->GetResult(kst::SimResult::MinIntakePressure, minp, kst::kSimMaxRpmPoints, 0.0f, 1e9f);
    int iP = 0, iT = 0;
    float minVe = 1e9f, minCfm = 1e9f, maxT = 0.0f, maxEff = 0.0f, maxAudit = 0.0f;
    bool finite = true;
    for (int i = 0; i < n; ++i) {
        // The strict comparison keeps the first, lowest-index point when two peaks are equal.
        if (hp[i] > hp[iP]) iP = i;
        if (tq[i] > tq[iT]) iT = i;
        minVe = std::min(minVe, ve[i]);
        minCfm = std::min(minCfm, cfm[i]);
        const Energy e = PointEnergy(nModel, i);
        maxT = std::max(maxT, e.fPeakT);
        maxEff = std::max(maxEff, e.fEff);
        maxAudit = std::max(maxAudit, e.fAudit);
        // The minima, maxima and peak searches around this line pass over a NaN because
        // comparisons with it are false. This flag is what makes one visible in the row; once
        // false it stays false. The minimum intake pressure is not part of it.
        for (float v : {hp[i], tq[i], ve[i], bmep[i], cfm[i]}) finite = finite && std::isfinite(v);
        if (bVerbose) {
            std::printf(
                "  %s,m%d,%.0f,hp %.1f,tq %.1f,ve %.1f,bmep %.1f,cfm %.1f,minp %.2f,T %.0f,eff "
                "%.3f\n",
                c.name.c_str(), nModel, rpm[i], hp[i], tq[i], ve[i], bmep[i], cfm[i], minp[i],
                e.fPeakT, e.fEff);
        }
    }
    // Without points the peak indexes would show zeros from the empty arrays, and the minima their
    // 1e9 starting values, so a short row is printed instead.
    if (n == 0) {
        std::printf("%s,%d,%u,no points\n", c.name.c_str(), nModel, status);
        return;
    }
    // The 15 fields must keep the order of the header line printed in main. BMEP and volumetric
    // efficiency are taken at the torque peak iT, not at the power peak.
    std::printf("%s,%d,%u,%.1f,%.0f,%.1f,%.0f,%.1f,%.1f,%.1f,%.1f,%.0f,%.3f,%.4f,%s\n",
                c.name.c_str(), nModel, status, hp[iP], rpm[iP], tq[iT], rpm[iT], bmep[iT], ve[iT],
                minVe, minCfm, maxT, maxEff, maxAudit, finite ? "finite" : "NONFINITE");
}

}  // namespace

int main(int argc, char** argv) {
    bool bVerbose = false;
    // Any argument other than "-v" becomes the filter, and the last one given wins.
    std::string filter;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0) bVerbose = true;
        else filter = argv[i];
    }
    std::printf(
        "case,model,status,peak_hp,at_rpm,peak_tq,at_rpm,bmep_at_tq,ve_at_tq,min_ve,"
        "min_cfm,peak_T_K,max_work_over_heat,max_energy_audit,values\n");
    for (const Case& c : Cases()) {
        // The filter matches anywhere in the name: "flow300" selects both flow300 cases. An empty
        // filter runs them all.
        if (!filter.empty() && c.name.find(filter) == std::string::npos) continue;
        for (int model : {1, 3, 4, 5, 2}) RunCase(c, model, bVerbose);
    }
    // The exit code is 0 whatever the runs returned; failures show only in the status column.
    return 0;
}
