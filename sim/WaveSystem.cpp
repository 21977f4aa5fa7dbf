/*
 * Builds the intake and exhaust pipes of one cylinder and moves their waves forward in step. After
 * Allocate, each cycle of work starts with SetTimeStep, which stores the Courant numbers that
 * StepIntake and StepExhaust then use. Both steps set the valve end first, run the interior, close
 * the far end with the lambda that has just arrived there, and finish with the shock limiter. The
 * limiter's speed scan is what the next SetTimeStep reads.
 */
#include "sim/WaveSystem.h"

#include <algorithm>
#include <cmath>

#include "base/Units.h"
#include "sim/PipeBoundary.h"
#include "sim/WaveActionConstants.h"

namespace kst {

void CWaveSystem::Allocate(const WaveLayout& layout, float fMeshMm, float fTex, float fTin) {
    m_eLayout = layout.eExhaust;
    m_fMeshMm = fMeshMm;
    m_fAtmosphereC = CPipeBoundary::BackSoundRatio(units::kPaPerAtm);
    // No real pressure equals -1, so the first StepIntake computes m_fPlenumC afresh.
    m_fPlenumPressure = -1.0f;
    const auto mm = [](float m) { return m * 1000.0f; };

    // The runner's node count grows with sqrt(fTex / fTin): 350 mm at a 35 mm mesh with 1200 K and
    // 300 K gives 2 * 10 + 0.5, cut to 20 nodes. The exhaust pipes pass equal temperatures and get
    // 10 for the same length.
    const int nIn = CWavePipe::NodeCount(mm(layout.fRunnerLength), fMeshMm, fTex, fTin);
    m_intake.Allocate(nIn, layout.fRunnerLength);
    m_intake.SetTaperAreas(1, nIn, layout.fRunnerPortDia, layout.fRunnerEndDia);

    const int n1 = CWavePipe::NodeCount(mm(layout.fHeaderLength), fMeshMm, 1.0f, 1.0f);
    if (m_eLayout == ExhaustLayout::PipeToMegaphone) {
        const int n2 = CWavePipe::NodeCount(mm(layout.fMegaphoneLength), fMeshMm, 1.0f, 1.0f);
        // The two sections share node n1, so 10 and 20 nodes make 29.
        const int n = n1 + n2 - 1;
        m_primary.Allocate(n, layout.fHeaderLength + layout.fMegaphoneLength);
        m_primary.SetTaperAreas(1, n1, layout.fHeaderInlet, layout.fHeaderInlet);
        // Starts at n1 with the diameter the first call left there, so the area step into that
        // node stays valid.
        m_primary.SetTaperAreas(n1, n, layout.fHeaderInlet, layout.fMegaphoneEnd);
        // A freed collector reports itself unallocated, which keeps it out of SetTimeStep.
        m_collector.Free();
        m_fPhi = 1.0f;
    } else {
        m_primary.Allocate(n1, layout.fHeaderLength);
        m_primary.SetTaperAreas(1, n1, layout.fHeaderInlet, layout.fHeaderExit);
        const int n2 = CWavePipe::NodeCount(mm(layout.fCollectorLength), fMeshMm, 1.0f, 1.0f);
        if (m_eLayout == ExhaustLayout::PrimaryAndCollector) {
            m_collector.Allocate(n2, layout.fCollectorLength);
            m_collector.SetTaperAreas(1, n2, layout.fCollectorInlet, layout.fCollectorExit);
        } else {
            const int n3 = CWavePipe::NodeCount(mm(layout.fMegaphoneLength), fMeshMm, 1.0f, 1.0f);
            const int n = n2 + n3 - 1;
            m_collector.Allocate(n, layout.fCollectorLength + layout.fMegaphoneLength);
            m_collector.SetTaperAreas(1, n2, layout.fCollectorInlet, layout.fCollectorInlet);
            m_collector.SetTaperAreas(n2, n, layout.fCollectorInlet, layout.fMegaphoneEnd);
        }
        // Area after the junction over the area before it: a wave entering a
        // larger collector is transmitted weaker and reflected as a rarefaction.
        const float ratio = layout.fCollectorInlet / layout.fHeaderExit;
        // Diameters squared give the area ratio: 50 mm after 40 mm is 1.25 squared, 1.5625.
        m_fPhi = ratio * ratio;
    }
}

void CWaveSystem::SetOutletPressure(float fPressure) {
    // Allocate resets this value, so set the pressure after it.
    m_fAtmosphereC = CPipeBoundary::BackSoundRatio(fPressure);
}

void CWaveSystem::Free() {
    m_intake.Free();
    m_primary.Free();
    m_collector.Free();
}

bool CWaveSystem::SetTimeStep(float fAin, float fAex, float& fDt) {
    m_fAin = fAin;
    m_fAex = fAex;
    // Starting from 1 caps each Courant number at 1, since LimitStep can only lower it.
    float zIn = 1.0f, zPrim = 1.0f, zColl = 1.0f;
    bool ok = m_primary.LimitStep(zPrim);
    // LimitStep stands left of the && so that it still runs when an earlier pipe has failed.
    if (m_collector.IsAllocated()) ok = m_collector.LimitStep(zColl) && ok;
    ok = m_intake.LimitStep(zIn) && ok;
    float dt = zIn * m_intake.Spacing() / fAin;
    dt = std::min(dt, zPrim * m_primary.Spacing() / fAex);
    if (m_collector.IsAllocated()) dt = std::min(dt, zColl * m_collector.Spacing() / fAex);
    // The smallest dt rules, and each Z is recomputed from it. With Z 0.8, 0.017 m and 340 m/s the
    // intake allows 40 microseconds; a primary with Z 0.9, 0.034 m and 680 m/s allows 45, so it
    // runs at Z 0.8 instead.
    m_fZIntake = dt * fAin / m_intake.Spacing();
    m_fZPrimary = dt * fAex / m_primary.Spacing();
    m_fZCollector = m_collector.IsAllocated() ? dt * fAex / m_collector.Spacing() : 0.0f;
    fDt = dt;
    return ok && std::isfinite(dt);
}

void CWaveSystem::Interior(CWavePipe& pipe, float fZ) {
    // Renews lambda at nodes 2..n and beta at 1..n-1; lambda at node 1 and beta at node n are left
    // to the callers.
    pipe.InteriorStep(1, pipe.Nodes(), fZ, m_fMeshMm);
}

void CWaveSystem::StepIntake(const ValveStepInput& valve, float fPlenumPressure, float fTin,
                             ValveFlows& flows, std::uint16_t& nStatus) {
    // Cleared first, so a closed valve reports no flow rather than the last step's.
    flows.fIntakeMassFlow = 0.0f;
    flows.fIntakeVelocity = 0.0f;
    flows.fIntakeEnthalpy = 0.0f;
    CWavePipe& p = m_intake;
    if (!valve.bOpen) {
        p.Lambda(1) = p.Beta(1);  // closed end reflects unchanged
    } else {
        p.Lambda(1) = CPipeBoundary::ValveBoundaryC(p.Beta(1), valve.fCylSoundRatio,
                                                    valve.fAreaRatio, nStatus);
        const float cylRatio = valve.fCylPressure / units::kPaPerAtm;
        ValveFlowState s;
        // Runner pressure above the cylinder's means fresh charge enters; otherwise, equality
        // included, cylinder gas flows back at the cylinder temperature.
        if (p.PressureRatio(1) > cylRatio) {
            s = InflowState(fTin, fPlenumPressure, p.Lambda(1), p.Beta(1), p.Area(1), 1.0f);
        } else {
            s = OutflowState(valve.fCylTemperature, fPlenumPressure, p.Beta(1), p.Lambda(1),
                             p.Area(1), 0.95f);
        }
        flows.fIntakeMassFlow = s.fMassFlow;
        flows.fIntakeVelocity = s.fVelocity;
        flows.fIntakeEnthalpy = s.fEnthalpy;
    }
    Interior(p, m_fZIntake);
    const int n = p.Nodes();
    // The sound ratio is recomputed only when the plenum pressure differs from the last one seen.
    if (fPlenumPressure != m_fPlenumPressure) {
        m_fPlenumPressure = fPlenumPressure;
        m_fPlenumC = CPipeBoundary::BackSoundRatio(fPlenumPressure);
    }
    p.Beta(n) = CPipeBoundary::ValveBoundaryC(p.Lambda(n), m_fPlenumC, 1.0f, nStatus);
    // Must come last: a later write through Lambda or Beta would discard the speed scan and make
    // LimitStep repeat it.
    p.EntropyLimit(1, n, m_fK1, m_fK2);
}

void CWaveSystem::StepExhaust(const ValveStepInput& valve, ValveFlows& flows,
                              std::uint16_t& nStatus) {
    flows.fExhaustMassFlow = 0.0f;
    flows.fExhaustVelocity = 0.0f;
    flows.fExhaustEnthalpy = 0.0f;
    CWavePipe& p = m_primary;
    if (!valve.bOpen) {
        // Equal lambda and beta make the velocity at the closed valve zero.
        p.Lambda(1) = p.Beta(1);
    } else {
        p.Lambda(1) = CPipeBoundary::ValveBoundaryC(p.Beta(1), valve.fCylSoundRatio,
                                                    valve.fAreaRatio, nStatus);
        const ValveFlowState s = OutflowState(valve.fCylTemperature, units::kPaPerAtm, p.Lambda(1),
                                              p.Beta(1), p.Area(1), 1.0f);
        flows.fExhaustMassFlow = s.fMassFlow;
        flows.fExhaustVelocity = s.fVelocity;
        flows.fExhaustEnthalpy = s.fEnthalpy;
    }
    // Picks the end coefficient by flow direction: lambda at or above beta means the gas is at
    // rest or leaving through node n.
    const auto endRatio = [](const CWavePipe& pipe, int n, float fOut, float fIn) {
        return pipe.Lambda(n) >= pipe.Beta(n) ? fOut : fIn;
    };
    Interior(p, m_fZPrimary);
    const int n1 = p.Nodes();
    if (m_eLayout == ExhaustLayout::PipeToMegaphone) {
        p.Beta(n1) = CPipeBoundary::ValveBoundaryC(p.Lambda(n1), m_fAtmosphereC, 0.2f, nStatus);
        p.EntropyLimit(1, n1, m_fK1, m_fK2);
        return;
    }
    CWavePipe& c = m_collector;
    float junctionC = 1.0f;
    // The junction joins the primary's newly arrived lambda with the collector's beta from before
    // its own step, so it has to sit between the two Interior calls. The junctionC passed here
    // then acts as the back sound ratio at the primary's end.
    c.Lambda(1) = CPipeBoundary::AreaJunctionC(p.Lambda(n1), c.Beta(1), m_fPhi, junctionC);
    Interior(c, m_fZCollector);
    const int n2 = c.Nodes();
    p.Beta(n1) = CPipeBoundary::ValveBoundaryC(p.Lambda(n1), junctionC,
                                               endRatio(p, n1, 0.9f, 0.75f), nStatus);
    // A plain collector end depends on flow direction; a megaphone end uses 0.2 both ways.
    const float endPsi =
        m_eLayout == ExhaustLayout::PrimaryAndCollector ? endRatio(c, n2, 0.9f, 0.75f) : 0.2f;
    c.Beta(n2) = CPipeBoundary::ValveBoundaryC(c.Lambda(n2), m_fAtmosphereC, endPsi, nStatus);
    p.EntropyLimit(1, n1, m_fK1, m_fK2);
    c.EntropyLimit(1, n2, m_fK1, m_fK2);
}

float CWaveSystem::IntakeVelocity() const {
    // Positive velocity points from node 1 to node n, so flow toward the valve reads negative.
    return m_intake.Velocity(std::min(2, m_intake.Nodes()));
}

float CWaveSystem::ExhaustVelocity() const {
    // A primary with fewer than four nodes is read at its last node.
    return m_primary.Velocity(std::min(4, m_primary.Nodes()));
}

}  // namespace kst
