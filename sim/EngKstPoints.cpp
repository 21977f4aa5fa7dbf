// The wave-action model's RPM points on worker threads. Every point starts
// from the exhaust-opening state with freshly allocated pipes, and the
// induction devices compute each point from its own inputs, so a point
// depends on the run's prepared state alone: helper models, one a worker,
// take a copy of that state and run points; the points are then taken into
// this model's results in point order, up to the first point that fails,
// exactly as the serial sweep stores them.

#include <algorithm>
#include <atomic>

#include "base/Assert.h"
#include "sim/EngKst.h"
#include "sim/EngineSource.h"

namespace kst {

using namespace wave;

void CWaveResults::TakePoint(const CWaveResults& from, int nPoint, bool bRow) {
    KST_ASSERT(nPoint >= 0 && nPoint < kMaxStoredPoints);
    const auto p = static_cast<std::size_t>(nPoint);
    const int samples = from.m_anSamples[p];
    for (int t = 0; t < kTraceCount; ++t) {
        const std::size_t at = (p * kTraceCount + static_cast<std::size_t>(t)) * kMaxSamples;
        std::copy_n(from.m_afTraces.begin() + static_cast<std::ptrdiff_t>(at), samples,
                    m_afTraces.begin() + static_cast<std::ptrdiff_t>(at));
    }
    m_anSamples[p] = samples;
    m_nTouched = std::max(m_nTouched, nPoint + 1);
    if (!bRow) return;
    std::copy_n(from.m_afResults.begin() + static_cast<std::ptrdiff_t>(p * kResultCount),
                kResultCount, m_afResults.begin() + static_cast<std::ptrdiff_t>(p * kResultCount));
    m_aEnergy[p] = from.m_aEnergy[p];
    Store(nPoint);
}

long long CEngKst::GetNodeUpdates() const {
    return m_cycle.GetNodeUpdates() + m_nWorkerNodeUpdates;
}

void CEngKst::SetPointWorkers(int nWorkers) {
    KST_ASSERT(nWorkers >= 0);
    if (nWorkers == PointWorkers()) return;
    m_pWorkers.reset();
    m_helpers.clear();
    if (nWorkers == 0) return;
    m_pWorkers = std::make_unique<CPointWorkers>(nWorkers);
    for (int i = 0; i < nWorkers; ++i) m_helpers.push_back(std::make_unique<CEngKst>());
}

std::uint16_t CEngKst::PrepareHelper(CEngKst& h) const {
    // The inputs and the valve lifts built from them.
    h.m_in = m_in;
    const std::uint16_t status = h.PrepareInputs();
    if (status != kStatusOk) return status;
    // The derived constants and port tables of the run, the induction
    // devices as the pass starts and the first pass's efficiencies.
    h.m_intakeTable = m_intakeTable;
    h.m_exhaustTable = m_exhaustTable;
    h.m_setup = m_setup;
    h.m_setup.pIntakeTable = &h.m_intakeTable;
    h.m_setup.pExhaustTable = &h.m_exhaustTable;
    h.m_fSwept = m_fSwept;
    h.m_fDisplacementCi = m_fDisplacementCi;
    h.m_fRestriction = m_fRestriction;
    h.m_fHeatingValue = m_fHeatingValue;
    h.m_fTimingOffset = m_fTimingOffset;
    h.m_fFuelFactor = m_fFuelFactor;
    h.m_nPoints = m_nPoints;
    h.m_airfilter = m_airfilter;
    h.m_supercharger = m_supercharger;
    h.m_intercooler = m_intercooler;
    h.m_afFirstPassVolEff = m_afFirstPassVolEff;
    h.m_pSource = nullptr;  // progress is this model's to report
    h.m_results.BeginRun();
    return kStatusOk;
}

std::uint16_t CEngKst::RunPointsOnWorkers(int nPass) {
    const int n = std::min(m_nPoints, kMaxStoredPoints);  // the result block holds 68 points
    const int nWorkers = static_cast<int>(m_helpers.size());
    std::vector<char> bPrepared(static_cast<std::size_t>(nWorkers), 0);

    struct PointRun {
        std::uint16_t status = kStatusOk;
        int nWorker = -1;  // -1: not run (a point before it failed)
        CompressorState compressor;
        long long nNodeUpdates = 0;
    };
    std::vector<PointRun> runs(static_cast<std::size_t>(n));
    std::atomic<int> firstFailed{n};  // points past a failure need not run

    const auto task = [&](int i, int w) {
        if (i > firstFailed.load()) return;
        const auto wi = static_cast<std::size_t>(w);
        CEngKst& h = *m_helpers[wi];
        // Each worker prepares its helper once per pass, on its own thread;
        // the lifts this model built from the same inputs cannot fail there.
        if (!bPrepared[wi]) {
            const std::uint16_t prepared = PrepareHelper(h);
            KST_ASSERT(prepared == kStatusOk);
            bPrepared[wi] = 1;
        }
        PointRun& run = runs[static_cast<std::size_t>(i)];
        run.nWorker = w;
        h.m_compressor = CompressorState{};
        const long long nBefore = h.m_cycle.GetNodeUpdates();
        h.SetRpmPointConstants(i);
        run.status = h.RunRpmPoint(nPass, i);
        run.compressor = h.m_compressor;
        run.nNodeUpdates = h.m_cycle.GetNodeUpdates() - nBefore;
        if (run.status != kStatusOk) {
            int first = firstFailed.load();
            while (i < first && !firstFailed.compare_exchange_weak(first, i)) {
            }
        }
    };
    // Progress as the serial sweep reports it: before each point, from the
    // points finished so far, and none past a point that failed (every
    // point before the next one has finished, so its failure is known).
    if (m_pSource != nullptr) m_pSource->ReportProgress(0);
    const auto finished = [&](int nFinished) {
        if (m_pSource != nullptr && nFinished < n && nFinished <= firstFailed.load())
            m_pSource->ReportProgress(nFinished * 100 / m_nPoints);
    };
    m_pWorkers->Run(n, task, finished);

    // The points in order, up to and with the first that failed.
    for (int i = 0; i < n; ++i) {
        const PointRun& run = runs[static_cast<std::size_t>(i)];
        KST_ASSERT(run.nWorker >= 0);
        const CEngKst& h = *m_helpers[static_cast<std::size_t>(run.nWorker)];
        const auto p = static_cast<std::size_t>(i);
        m_compressor.Include(run.compressor);
        m_nWorkerNodeUpdates += run.nNodeUpdates;
        m_results.TakePoint(h.m_results, i, run.status != kStatusNoProgress);
        m_afMaxExhaustU[p] = h.m_afMaxExhaustU[p];
        m_afMaxExhaustAngle[p] = h.m_afMaxExhaustAngle[p];
        m_afMaxIntakeU[p] = h.m_afMaxIntakeU[p];
        m_afMaxIntakeAngle[p] = h.m_afMaxIntakeAngle[p];
        if (run.status != kStatusOk || i == n - 1) {
            // The induction devices as the serial sweep leaves them.
            m_airfilter = h.m_airfilter;
            m_supercharger = h.m_supercharger;
            m_intercooler = h.m_intercooler;
        }
        if (run.status != kStatusOk) return run.status;
    }
    return kStatusOk;
}

}  // namespace kst
