#pragma once
// The pipes of one cylinder of the wave-action model and their time step:
// the intake runner (valve end at node 1, plenum end at node n) and the
// exhaust system (valve end at node 1 of the primary; a primary and a
// collector joined by an area junction, or one pipe). Shared by the wave
// models: they supply the valve openings and cylinder state, the system
// moves the waves and returns the valve flows.

#include <cstdint>
#include <vector>

#include "sim/CylinderProcess.h"
#include "sim/WavePipe.h"

namespace kst {

// Exhaust layouts (from "Exhaust Style" 1..3).
enum class ExhaustLayout : int {
    PrimaryAndCollector = 0,   // primary, junction, collector
    PipeToMegaphone = 1,       // one pipe: straight primary, then megaphone
    CollectorToMegaphone = 2,  // primary, junction, collector then megaphone
};

// Pipe geometry in SI (lengths and diameters in m).
struct WaveLayout {
    float fRunnerLength = 0.0f;   // effective runner length (runner + 0.8 port radius)
    float fRunnerPortDia = 0.0f;  // at the valve
    float fRunnerEndDia = 0.0f;   // at the plenum
    ExhaustLayout eExhaust = ExhaustLayout::PrimaryAndCollector;
    float fHeaderLength = 0.0f, fHeaderInlet = 0.0f, fHeaderExit = 0.0f;
    float fCollectorLength = 0.0f, fCollectorInlet = 0.0f, fCollectorExit = 0.0f;
    float fMegaphoneLength = 0.0f, fMegaphoneEnd = 0.0f;
};

// Valve and cylinder conditions of one step.
struct ValveStepInput {
    bool bOpen = false;
    float fAreaRatio = 0.0f;       // effective valve area / pipe area
    float fCylPressure = 0.0f;     // Pa
    float fCylSoundRatio = 1.0f;   // (p_cyl / 101325)^(1/7), once per step for both valves
    float fCylTemperature = 0.0f;  // K
};

class CWaveSystem {
public:
    // Sizes every pipe for the layout at the point's reference temperatures
    // (K) and sets gas at rest. Capacity is kept between points.
    void Allocate(const WaveLayout& layout, float fMeshMm, float fTex, float fTin);
    void Free();
    bool IsAllocated() const { return m_intake.IsAllocated(); }
    // Pressure (Pa) the exhaust outlet discharges into; 101325 after Allocate.
    void SetOutletPressure(float fPressure);

    // Time step (s) of the Courant limit over all pipes; each pipe then
    // advances by its own Courant number so that all move the same physical
    // time. False when a pipe holds a non-finite state.
    bool SetTimeStep(float fAin, float fAex, float& fDt);

    // One step of the intake side: valve or closed end, interior, plenum end
    // toward fPlenumPressure (Pa), shock limiter. Fills the intake flows
    // (fresh charge at fTin in, cylinder gas out at coefficient 0.95).
    void StepIntake(const ValveStepInput& valve, float fPlenumPressure, float fTin,
                    ValveFlows& flows, std::uint16_t& nStatus);

    // One step of the exhaust side to the atmosphere. Fills the exhaust flows.
    void StepExhaust(const ValveStepInput& valve, ValveFlows& flows, std::uint16_t& nStatus);

    float IntakePortPressureRatio() const { return m_intake.PressureRatio(1); }
    float ExhaustPortPressureRatio() const { return m_primary.PressureRatio(1); }
    float IntakeVelocity() const;   // U at the runner's second node
    float ExhaustVelocity() const;  // U at the primary's fourth node

    float JunctionRatio() const { return m_fPhi; }
    const CWavePipe& Intake() const { return m_intake; }
    const CWavePipe& Primary() const { return m_primary; }
    const CWavePipe& Collector() const { return m_collector; }
    CWavePipe& Intake() { return m_intake; }
    CWavePipe& Primary() { return m_primary; }
    ExhaustLayout Layout() const { return m_eLayout; }

    float m_fK1 = 5.0f;  // shock-limiter constants of the accuracy level
    float m_fK2 = 6.0f;

private:
    void Interior(CWavePipe& pipe, float fZ);

    ExhaustLayout m_eLayout = ExhaustLayout::PrimaryAndCollector;
    float m_fMeshMm = 35.0f;
    float m_fPhi = 1.0f;  // junction area ratio, after / before
    float m_fZIntake = 1.0f, m_fZPrimary = 1.0f, m_fZCollector = 1.0f;
    float m_fAin = 1.0f, m_fAex = 1.0f;
    float m_fPlenumPressure = -1.0f, m_fPlenumC = 1.0f;  // c of the last plenum pressure
    float m_fAtmosphereC = 1.0f;                         // c of the exhaust outlet pressure
    CWavePipe m_intake;
    CWavePipe m_primary;    // the single pipe of the megaphone layout
    CWavePipe m_collector;  // unused by the megaphone layout
};

}  // namespace kst
