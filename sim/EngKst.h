#pragma once
// The wave-action engine model: one representative cylinder with a
// one-dimensional intake runner and exhaust system solved by the method of
// characteristics (CWaveSystem), valves as partially open pipe ends
// (CPipeBoundary) and a single-zone cylinder (CCylinderProcess). At every RPM
// point several complete 720-degree cycles run from the same start state; the
// last ones are averaged and multiplied by the cylinder count.
//
// Crank frame: 0 firing TDC, 180 BDC after expansion, 360 overlap TDC, 540 BDC
// after induction, 720 the next firing TDC. Internal units are SI.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Units.h"
#include "sim/Airfilter.h"
#include "sim/CylinderProcess.h"
#include "sim/EngineInputs.h"
#include "sim/EngineSource.h"
#include "sim/Intercooler.h"
#include "sim/PipeBoundary.h"
#include "sim/PointWorkers.h"
#include "sim/SimInterface.h"
#include "sim/Supercharger.h"
#include "sim/ValveLift.h"
#include "sim/WaveActionConstants.h"
#include "sim/WaveCycle.h"

namespace kst {

class CEngineSource;
class CFloatPtSpec;

// One RPM point's result row (kResultCount cells indexed by SimResult, the
// numbering the interface and the document's store share) from the sums of
// its averaged cycles; both wave-action models store their points through it. Averages use the
// cycles actually summed, so a point that ends early on negative power keeps its true efficiencies
// and pressures.
struct WaveRowGeometry {
    float fDisplacementCi;  // engine displacement, in^3
    float fBoreM;           // m
    float fStrokeM;         // m
};
void FillWaveResultRow(float* pRow, const CWavePointSums& sums, float fRpm, float fIntakePsia,
                       const WaveRowGeometry& geometry);

// The pipe layout of both wave-action models from their domestic inputs
// (in, sq in): the runner's effective length adds 0.8 of the port radius
// (end correction), its diameters come from the two areas, tapered along
// the effective length.
template <class Inputs>
WaveLayout MakeWaveLayout(const Inputs& in) {
    constexpr float kInch = units::kMetresPerInch;
    WaveLayout layout;
    const float dPort = 2.0f * std::sqrt(in.fRunnerPortArea * 205.3608f);      // mm
    const float dPlenum = 2.0f * std::sqrt(in.fRunnerPlenumArea * 205.3608f);  // mm
    const float lengthMm = in.fRunnerLength * units::kMmPerInch;
    const float lEff = lengthMm + 0.8f * dPort * 0.5f;
    const float taper = std::atan((dPlenum - dPort) / lengthMm);
    layout.fRunnerLength = lEff * 0.001f;
    layout.fRunnerPortDia = dPort * 0.001f;
    layout.fRunnerEndDia = (dPort + lEff * std::sin(taper)) * 0.001f;
    layout.eExhaust = static_cast<ExhaustLayout>(in.nExhaustType);
    layout.fHeaderLength = in.fHeaderLength * kInch;
    layout.fHeaderInlet = in.fHeaderInlet * kInch;
    layout.fHeaderExit = in.fHeaderExit * kInch;
    layout.fCollectorLength = in.fCollectorLength * kInch;
    layout.fCollectorInlet = in.fCollectorInlet * kInch;
    layout.fCollectorExit = in.fCollectorExit * kInch;
    layout.fMegaphoneLength = in.fMegaphoneLength * kInch;
    layout.fMegaphoneEnd = in.fMegaphoneEnd * kInch;
    return layout;
}

// The energy balance of one point's last cycle, one cylinder: what the
// sanity checks read (gas hotter than a flame, work above the Otto cycle's).
struct WavePointEnergy {
    float fPeakTemperature = 0;  // K
    float fHeatReleased = 0;     // J
    float fCycleWork = 0;        // J, indicated p dV over the cycle
    float fWallHeat = 0;         // J, into the gas positive
    float fFlowEnergy = 0;       // J, net energy the valve flows brought in
    float fEnergyChange = 0;     // J, change of the gas's internal energy over the cycle
};

// The result rows (kResultCount cells indexed by SimResult) and crank-angle
// traces of a wave-action model's last run, kMaxStoredPoints of each.
class CWaveResults {
public:
    CWaveResults();
    void Clear();  // zeroes every row, trace and count
    // A new run: no point stored yet, no samples.
    void BeginRun();

    int Count() const { return m_nStored; }
    float Get(SimResult what, int nPoint) const;
    int SampleCount(int nPoint) const;
    const float* Trace(SimTrace what, int nPoint) const;  // the crank angle first, as SimTrace
    // Peak brake power (hp), its RPM and peak torque (lb ft); zeros without points.
    void Summary(float& fPeakPower, float& fPeakRpm, float& fPeakTorque) const;
    // Energy figures of a point's last cycle (one cylinder).
    const WavePointEnergy& Energy(int nPoint) const;

    // For the model: a point's row and trace rows to fill, then Store.
    float* Row(int nPoint);
    float* TraceRow(int nTrace, int nPoint);
    void SetSampleCount(int nPoint, int nSamples);
    void SetEnergy(int nPoint, const CWavePointSums& sums);
    void Store(int nPoint);
    // A point run by another model: its samples and traces, and its row and
    // energy when `bRow` (the point's row stands); then stored when `bRow`.
    void TakePoint(const CWaveResults& from, int nPoint, bool bRow);

private:
    int m_nStored = 0;
    int m_nTouched = 0;  // points whose rows or traces may be nonzero
    std::array<WavePointEnergy, wave::kMaxStoredPoints> m_aEnergy{};
    std::vector<float> m_afResults;
    std::vector<float> m_afTraces;
    std::array<int, wave::kMaxStoredPoints> m_anSamples{};
};

// The inputs both wave-action models share (domestic units).
struct WaveEngineInputs {
    int nCycles = 8;
    int nMeshLevel = 2;
    int nFirstRpm = 0, nLastRpm = 0, nRpmStep = 0;
    int nCylinders = 1;
    float fBore = 0, fStroke = 0, fRod = 0, fPinOffset = 0;  // in
    float fCompression = 10.0f;
    float fRunnerLength = 0, fRunnerPortArea = 0, fRunnerPlenumArea = 0;  // in, sq in
    float fExhaustPortArea = 0;                                           // sq in
    int nExhaustType = 0;                                                 // 0..2
    int nPrimariesPerCylinder = 1;
    float fHeaderLength = 0, fHeaderInlet = 0, fHeaderExit = 0;           // in
    float fCollectorLength = 0, fCollectorInlet = 0, fCollectorExit = 0;  // in
    float fMegaphoneLength = 0, fMegaphoneEnd = 0;                        // in
    float fIntakeValveDia = 0, fExhaustValveDia = 0;                      // in
    int nIntakeValves = 1, nExhaustValves = 1;
    int nChangeoverRpm = 0;
    float fInductionFlow = 0;     // cfm rating
    float fRatingDepression = 0;  // inHg, 0 when none is given
    int nFuelCode = 0;
    float fPowerCorrection = 0;  // hp
    float fAirFuelRatio = 12.5f;
    std::array<float, wave::kMaxRpmPoints> afAdvance{};  // deg per point
    EngineCamValues cams[2];
    EnginePortFlow intakeFlow, exhaustFlow;
};

// Per-point settings both wave-action models share: the cam set of the RPM
// (the second set at and above the changeover) with its valve events, and
// the fixed-loss terms (hp per cylinder) of ring, bore/stroke, valve and
// piston-speed friction. fSwept is one cylinder's swept volume (m^3).
// Valve lifts of cam set 1 (intake, exhaust) and, only when a changeover RPM
// is given, of cam set 2. 0 or the status of the first lift that fails.
std::uint16_t BuildValveLifts(std::array<std::unique_ptr<CValveLift>, 4>& lifts,
                              const EngineCamValues (&cams)[2], int nChangeoverRpm);
void SelectCamSet(CWavePointSetup& s, const std::array<std::unique_ptr<CValveLift>, 4>& lifts,
                  int nChangeoverRpm, int nRpm);
void SetFixedLossTerms(CWavePointSetup& s, const WaveEngineInputs& in, float fRpm, float fSwept);
// The engine's part of a point setup both wave-action models share: cycles,
// cylinder geometry (bore, stroke in m, one cylinder's swept volume in m^3),
// valves, port tables (not owned) and pipe layout.
void SetWaveEngine(CWavePointSetup& s, const WaveEngineInputs& in, float fBore, float fStroke,
                   float fSwept, const CPortFlowTable* pIntake, const CPortFlowTable* pExhaust);

// The shared part of both wave-action models' inputs from the engine block:
// the runner and exhaust values they need (the message of the first one
// missing), the rest as read.
EngineMessage FillWaveInputs(const EngineInputs& block, WaveEngineInputs& inputs);

// Inputs of the model, as loaded (domestic units) and as prepared (SI).
struct EngKstInputs : WaveEngineInputs {
    bool bForcedInduction = false;
};

class CEngKst {
public:
    CEngKst();
    ~CEngKst();
    CEngKst(const CEngKst&) = delete;
    CEngKst& operator=(const CEngKst&) = delete;

    // Zeroes inputs, results and traces.
    void Reset();
    // Resets and reads the engine description (ReadEngineInputs). Returns 0,
    // or the number of the message that names the first unusable value (the
    // model then refuses to run).
    std::uint16_t LoadFromDoc(const CEngineSource& source);
    // Takes its inputs from an engine block already read.
    std::uint16_t LoadInputs(const EngineInputs& block);
    // Runs the sweep: 0, 42 (the crank step stopped or the solution blew up),
    // 239 (a boundary lookup left its table), 191 (start RPM above finish), or
    // a load or valve-lift status. Points finished before a failure stay stored.
    // With forced induction a second pass with the supercharger's boost
    // overwrites the first; a supercharger that refuses its settings shows
    // warning 211 and the first pass's results stand.
    std::uint16_t Run();
    // Whether the last run's supercharger refused its settings (warning 211
    // shown).
    bool SuperchargerRefused() const { return m_bSuperchargerRefused; }

    // Results of the last run.
    int GetPointCount() const { return m_results.Count(); }
    float GetResult(SimResult what, int nPoint) const { return m_results.Get(what, nPoint); }
    const WavePointEnergy& GetEnergy(int nPoint) const { return m_results.Energy(nPoint); }
    int GetSampleCount(int nPoint) const { return m_results.SampleCount(nPoint); }
    // GetSampleCount values.
    const float* GetTrace(SimTrace what, int nPoint) const { return m_results.Trace(what, nPoint); }
    // Largest exhaust velocity and largest reversed intake velocity of the last
    // cycle of a point (non-dimensional) with their crank angles.
    float GetMaxExhaustVelocity(int nPoint, float* pAngle = nullptr) const;
    float GetMaxIntakeVelocity(int nPoint, float* pAngle = nullptr) const;
    // Three values of the run for the interface: peak brake power (hp), the
    // RPM of that peak and the peak torque (lb ft); zeros without points.
    void GetRunSummary(float& f1, float& f2, float& f3) const { m_results.Summary(f1, f2, f3); }
    // The compressor indicators over the boosted pass's points (all normal
    // without forced induction or when the supercharger refused its settings).
    const CompressorState& GetCompressorState() const { return m_compressor; }

    // Number of RPM points the inputs name (before the 68-row limit).
    int GetRequestedPoints() const { return m_nPoints; }
    // Pipe-node updates of the last run (for benchmarks).
    long long GetNodeUpdates() const;

    // The RPM points of a run on this many worker threads (0: one after
    // another on the calling thread, the default). The points start from
    // the same state and carry nothing from one to the next, so the
    // results are those of the serial sweep; they are stored in point order
    // and progress is reported from the calling thread.
    void SetPointWorkers(int nWorkers);
    int PointWorkers() const { return m_pWorkers ? m_pWorkers->Workers() : 0; }

    // Formulas of the model, public for checks.
    static void SetFuelConstants(int nFuelCode, float& fHeatingValue, float& fTimingOffset,
                                 float& fFuelFactor);
    static float CombustionEfficiency(float fAdvance, float fTimingOffset);
    static float ExhaustReferenceTemperature(int nFuelCode, int nRpm);     // deg C
    static float IntakeReferenceTemperature(float fRpm, float fStrokeMm);  // K
    static float LifterAdvance(float fRampRate);                           // deg
    // Valve events of a cam in the model's frame: seat-to-seat, a 0.050-inch
    // card widened by LifterAdvance of its ramp rate.
    static void ValveEvents(const EngineCamValues& cam, float& fIvo, float& fIvc, float& fEvo,
                            float& fEvc);

    const EngKstInputs& Inputs() const { return m_in; }
    CSupercharger& Supercharger() { return m_supercharger; }
    CIntercooler& Intercooler() { return m_intercooler; }
    EngKstInputs& MutableInputs() { return m_in; }

private:
    std::uint16_t PrepareInputs();
    std::uint16_t RunSweep(int nPass);
    void SetRpmPointConstants(int nPoint);
    void SetInduction(int nPass, int nPoint);
    std::uint16_t RunRpmPoint(int nPass, int nPoint);
    void StoreRpmResults(int nPoint, const CWavePointSums& sums);
    // The sweep's points on the workers (EngKstPoints.cpp).
    std::uint16_t RunPointsOnWorkers(int nPass);
    // A helper takes what this model's points read, as prepared for the pass.
    std::uint16_t PrepareHelper(CEngKst& helper) const;

    EngKstInputs m_in;
    std::array<std::unique_ptr<CValveLift>, 4> m_lifts;  // intake, exhaust of set 1, then set 2
    CPortFlowTable m_intakeTable, m_exhaustTable;
    CAirfilter m_airfilter;
    CSupercharger m_supercharger;
    CIntercooler m_intercooler;
    bool m_bSuperchargerRefused = false;
    std::array<float, wave::kMaxStoredPoints> m_afFirstPassVolEff{};  // fraction
    CWaveCycle m_cycle;
    CWavePointSetup m_setup;  // geometry filled by Run, point values by RunRpmPoint
    const CEngineSource* m_pSource = nullptr;  // not owned; progress reports

    // Derived constants (SI).
    float m_fSwept = 0, m_fDisplacementCi = 0, m_fRestriction = 0;
    float m_fHeatingValue = 0, m_fTimingOffset = 0, m_fFuelFactor = 1.0f;
    int m_nPoints = 0;

    // Per point.
    int m_nRpm = 0;
    float m_fEta = 0, m_fExhaustRefC = 0, m_fTin = 0;
    float m_fIntakePsia = 14.7f, m_fDrivePower = 0, m_fBackPressurePsi = 0;

    CWaveResults m_results;
    CompressorState m_compressor;
    std::array<float, wave::kMaxStoredPoints> m_afMaxExhaustU{}, m_afMaxExhaustAngle{};
    std::array<float, wave::kMaxStoredPoints> m_afMaxIntakeU{}, m_afMaxIntakeAngle{};

    // Points on worker threads: one helper model a worker, each running
    // this model's points on copies of its prepared state.
    std::unique_ptr<CPointWorkers> m_pWorkers;
    std::vector<std::unique_ptr<CEngKst>> m_helpers;
    long long m_nWorkerNodeUpdates = 0;  // of the points taken from helpers in this run
};

}  // namespace kst
