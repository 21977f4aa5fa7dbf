// Run control: check the engine, run the interface of the model selector
// with a progress display, and copy every result into the document's
// results store.

#include <algorithm>
#include <array>

#include "app/KestDoc.h"
#include "base/Assert.h"
#include "base/ErrCode.h"
#include "sim/SimInterface.h"
#include "sim/SimModels.h"

namespace kst {

namespace {
CRunProgress* g_pRunProgress = nullptr;  // not owned

}  // namespace

void CKestDoc::SetRunProgress(CRunProgress* pProgress) { g_pRunProgress = pProgress; }

CSimInterface* CKestDoc::GetSimInterface() const {
    CSimInterface* sim = CSimInterface::ForModel(nSimModel);
    KST_ASSERT(sim != nullptr);
    return sim;
}

void CKestDoc::ReportProgress(int nPercent) const {
    // A quiet document reads no program-wide state: its runs may be on a
    // worker thread.
    if (m_bQuietRuns || g_bQuietRun || !m_bRunning || g_pRunProgress == nullptr) return;
    g_pRunProgress->SetPosition(nPercent);
}

bool CKestDoc::RunSimulation(bool bShowIncomplete, bool bShowRunError) {
    return RunOn(nullptr, bShowIncomplete, bShowRunError);
}

bool CKestDoc::RunSimulationWith(CSimModels& models, bool bShowIncomplete, bool bShowRunError) {
    return RunOn(&models, bShowIncomplete, bShowRunError);
}

bool CKestDoc::RunOn(CSimModels* pModels, bool bShowIncomplete, bool bShowRunError) {
    // Runs are not re-entered: a view told of a change during a run must not
    // start a second one on the shared models.
    if (m_bRunning) return false;
    std::uint16_t nCode = 0;
    if (!ValidateEngine(nCode)) {
        if (bShowIncomplete) ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        ResetResults();
        return false;
    }
    ConvertInductionFlow();
    CSimInterface* sim = pModels != nullptr ? pModels->ForModel(nSimModel) : GetSimInterface();
    KST_ASSERT(sim != nullptr);

    // The models read every record's domestic value whatever unit the
    // document shows, so a run leaves the user's units alone.
    RefreshModelValues();
    const bool bShowProgress = !m_bQuietRuns && !g_bQuietRun && g_pRunProgress != nullptr;
    if (bShowProgress) g_pRunProgress->Begin("Simulation Progress", 100);
    m_bRunning = true;
    const std::uint16_t nStatus = sim->Run(this);
    m_bRunning = false;
    if (nStatus == 0) StoreRunResults(*sim);
    if (bShowProgress) g_pRunProgress->End();
    if (nStatus != 0) {
        // The results of an earlier run belong to another engine: a run that
        // could not complete leaves none, so no view shows them as this one's.
        ResetResults();
        // A model that said why it stopped (a compressor map it cannot
        // read) is followed by no second message.
        if (bShowRunError && nStatus != kSimStatusShown)
            ShowErrorMessage(ErrorMsg::FromNumber(nStatus));
        return false;
    }
    return true;
}

bool CKestDoc::RunIfResultsOfAnotherModel() {
    if (results.Count() == 0 || results.nModel == nSimModel) return true;
    const bool bOk = RunSimulation(true, true);
    UpdateAllViews(DocHint::kResults);
    return bOk;
}

void CKestDoc::StoreRunResults(CSimInterface& sim) {
    ResetResults();
    float fFirst = 0.0f, fLast = 0.0f;
    int nCount = 0;
    sim.GetRpmRange(this, &fFirst, &fLast, &nCount);
    KST_ASSERT(nCount >= 1 && nCount <= CSimResults::kMaxPoints);
    results.fFirstRpm = fFirst;
    results.fLastRpm = fLast;

    std::array<float, CSimResults::kMaxPoints> buffer{};
    KST_ASSERT(sim.GetRpm(results.Curve(SimResult::Rpm), CSimResults::kMaxPoints, fFirst, fLast) ==
               nCount);
    // Each result lands under its own number: the interface and the store
    // share SimResult.
    for (SimResult what : kSimResultSlots) {
        buffer.fill(0.0f);
        sim.GetResult(what, buffer.data(), CSimResults::kMaxPoints, fFirst, fLast);
        std::copy(buffer.begin(), buffer.end(), results.Curve(what));
    }
    results.SetCount(nCount);
    // The point the views show stays, unless this run has fewer points.
    results.nCurrentIndex = std::min(results.nCurrentIndex, nCount - 1);
    sim.GetRunSummary(&results.afSummary[0], &results.afSummary[1], &results.afSummary[2]);
    results.compressor = sim.GetCompressorState();
    results.nModel = nSimModel;

    if (!sim.HasCrankAngleData()) return;
    sim.GetCrankAngleCounts(results.CrankCounts(), nCount);
    for (int point = 0; point < nCount; ++point) {
        for (int type = kFirstSimTrace; type <= kLastSimTrace; ++type) {
            const auto what = static_cast<SimTrace>(type);
            sim.GetCrankAngleTrace(what, results.Trace(what, point), point, CSimResults::kSamples);
        }
    }
}

}  // namespace kst
