#pragma once
// CEngKstOrg: the older wave-action engine model. It runs the same pipes,
// valve boundaries and cylinder steps as CEngKst (through CWaveCycle) and
// differs in its inputs and per-point constants: a coarser mesh choice, its
// own fuel and combustion-efficiency rules, a boost input in psi instead of
// the flow devices, an induction restriction that can come from the throttle
// size, and a sweep without progress reports or a second pass.
//
// Its Run and RunRpmPoint return 1 on success and 0 on failure (the older
// convention); GetStatus gives the message number of the failure.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "sim/EngKst.h"
#include "sim/EngineSource.h"
#include "sim/PipeBoundary.h"
#include "sim/ValveLift.h"
#include "sim/WaveCycle.h"

namespace kst {

struct EngKstOrgInputs : WaveEngineInputs {
    // fInductionFlow 0: the throttle sets the restriction. Fuel codes are the
    // older ones: 2 methanol, 0 gasoline.
    float fThrottleBore = 0;  // in
    int nThrottles = 1;
    bool bSecondThrottle = false;  // second throttle style: three quarters of the flow
    float fBoostPsi = 0.0f;        // psi above the atmosphere, 0 naturally aspirated
    int nTemperatureMode = 0;      // 1: intake temperature referred to 3000 rpm
};

class CEngKstOrg {
public:
    CEngKstOrg();
    ~CEngKstOrg();
    CEngKstOrg(const CEngKstOrg&) = delete;
    CEngKstOrg& operator=(const CEngKstOrg&) = delete;

    void Reset();
    // Reads the engine description (ReadEngineInputs). 0, or the number of
    // the message that names the first unusable value.
    std::uint16_t LoadFromDoc(const CEngineSource& source);
    // Takes its inputs from an engine block already read.
    std::uint16_t LoadInputs(const EngineInputs& block);
    // 1 when every point ran, 0 when one failed (the points before stay).
    int Run();
    int RunRpmPoint(int nPoint);
    // Message number of the last failure (0 after a success).
    std::uint16_t GetStatus() const { return m_nStatus; }

    int GetPointCount() const { return m_results.Count(); }
    int GetRequestedPoints() const { return m_nPoints; }
    float GetResult(SimResult what, int nPoint) const { return m_results.Get(what, nPoint); }
    const WavePointEnergy& GetEnergy(int nPoint) const { return m_results.Energy(nPoint); }
    int GetSampleCount(int nPoint) const { return m_results.SampleCount(nPoint); }
    const float* GetTrace(SimTrace what, int nPoint) const { return m_results.Trace(what, nPoint); }
    void GetRunSummary(float& f1, float& f2, float& f3) const { m_results.Summary(f1, f2, f3); }

    // Per-point rules of the older model, public for checks.
    static float CombustionEfficiency(int nFuelCode, float fAdvance);
    static float ExhaustReferenceTemperature(int nFuelCode, int nRpm);  // deg C
    static float HeatingValue(int nFuelCode);                           // J/kg
    static float MeshSpacing(int nLevel);                               // mm
    // Boosted intake: pressure (Pa), temperature (K) and compressor drive
    // (hp) at a charge flow (kg/s).
    static void BoostState(float fBoostPsi, float fChargeFlow, float& fPressure,
                           float& fTemperature, float& fDrivePower);

    EngKstOrgInputs& MutableInputs() { return m_in; }
    const EngKstOrgInputs& Inputs() const { return m_in; }

    // The RPM points of a run on this many worker threads (0: one after
    // another, the default); the results are those of the serial sweep.
    void SetPointWorkers(int nWorkers);
    int PointWorkers() const { return m_pWorkers ? m_pWorkers->Workers() : 0; }

private:
    std::uint16_t Prepare();
    void StoreRpmResults(int nPoint, const CWavePointSums& sums, float fIntakePsia);
    // The run's points on the workers (EngKstOrgPoints.cpp).
    int RunPointsOnWorkers();

    EngKstOrgInputs m_in;
    std::array<std::unique_ptr<CValveLift>, 4> m_lifts;
    CPortFlowTable m_intakeTable, m_exhaustTable;
    CWaveCycle m_cycle;
    CWavePointSetup m_setup;
    std::uint16_t m_nStatus = 0;
    int m_nPoints = 0;
    float m_fSwept = 0, m_fDisplacementCi = 0, m_fRestriction = 0, m_fHeatingValue = 0;

    CWaveResults m_results;

    // Points on worker threads: one helper model a worker, each prepared
    // from this model's inputs.
    std::unique_ptr<CPointWorkers> m_pWorkers;
    std::vector<std::unique_ptr<CEngKstOrg>> m_helpers;
};

}  // namespace kst
