#pragma once
// An iterator: a plan of up to twelve iteration parameters over a baseline
// engine, run one combination at a time in a working copy of the engine,
// each simulated and scored, the best ten kept as full engine copies.
//
// The engine document owns a pair (phase one, phase two); the iterator
// dialogs work on a copy of the pair and write it back on acceptance. The
// baseline is held by pointer, not owned: it is the user's document, or the
// phase-one iterator's best result for phase two (Assign re-points that to
// the copy's own phase-one slot). Qt-free.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "base/MessageSink.h"
#include "iterator/IterationParam.h"

namespace kst {

class CKestDoc;
class CCam;
class CSimModels;

class CIterator {
public:
    static constexpr int kParams = 12;
    static constexpr int kMaxResults = 10;
    static constexpr std::int64_t kMaxTests = 300000000;
    static constexpr float kMinRpm = 1000.0f;
    static constexpr float kMaxRpm = 14500.0f;

    // How a test engine is simulated: the document's run (validation and
    // model errors not shown) unless a test installs a scripted one.
    using Runner = std::function<bool(CKestDoc& engine)>;
    static Runner SetRunner(Runner runner);  // empty: the document's run; returns the previous
    // A test engine's run as a series makes it: the installed runner, else
    // the document's run through `pModels` (null: the program-wide models).
    static bool RunTestEngine(CKestDoc& engine, CSimModels* pModels);

    CIterator();
    ~CIterator();
    CIterator(const CIterator&) = delete;
    CIterator& operator=(const CIterator&) = delete;

    // --- configuration (values in the baseline's units) -------------------
    void SetCamRanges(float fEventTolerance, float fEventStep, float fActivationTolerance,
                      float fActivationStep);
    void SetBoreStrokeRanges(float fTolerance, float fStep);
    // Slot 0 becomes an empty manifold list; the id of the baseline's manifold.
    int SetManifoldList(int nCapacity);
    void EnableLowCamParams(bool bOn);
    void EnableHighCamParams(bool bOn);
    void EnableBoreStrokeParams(bool bOn);
    void EnableManifoldParam(bool bOn);
    void EnableCamParams(bool bOn);
    void SetConstantDisplacement(bool bDeriveBore, bool bDeriveStroke);
    void ClearConstantDisplacement();
    bool IsConstantDisplacement() const { return m_bConstantDisplacement; }
    bool IsBoreDerived() const { return m_bBoreDerived; }
    bool IsStrokeDerived() const { return m_bStrokeDerived; }
    void SetIrFlowIncrease(bool bOn) { m_bIrFlowIncrease = bOn; }
    bool IsIrFlowIncrease() const { return m_bIrFlowIncrease; }
    void SetCriterion(int nCode);
    int Criterion() const { return m_nCriterion; }
    void SetRpmRange(float fFrom, float fTo);
    void GetRpmRange(float& fFrom, float& fTo) const {
        fFrom = m_fRpmFrom;
        fTo = m_fRpmTo;
    }
    void MarkHasResults() { m_bHasResults = true; }
    bool HasResults() const { return m_bHasResults; }
    int WorkingUnits() const;
    CIterationParam& Param(int nSlot);
    const CIterationParam& Param(int nSlot) const;
    // Whether the baseline cam has a high-speed profile (variable timing).
    bool IsDualCam() const;

    // --- life cycle ----------------------------------------------------------
    void Reset();
    // Validates `doc` (its message shown on failure; false, nothing changed),
    // then takes it as the baseline and copies it into the working engine.
    bool AttachBaseline(const CKestDoc& doc);
    bool HasBaseline() const { return m_pBaseline != nullptr; }
    const CKestDoc* Baseline() const { return m_pBaseline; }
    void SyncCentres();
    void Prepare();
    // 0 when a series can run, else the number of the message that says why.
    // Counts the plan again first, so a changed plan is judged as it stands.
    std::uint16_t Validate();
    // Every field of `other`. A baseline that lies in a result slot of
    // `otherPeer` (the phase-one iterator beside `other`) is re-pointed to
    // the same slot of `peer` (the phase-one iterator beside this one), so
    // the copy never points into the pair it was copied from.
    void Assign(const CIterator& other, const CIterator* otherPeer = nullptr,
                const CIterator* peer = nullptr);
    // The plan was made for an engine whose cam set-up (variable timing, the
    // timing methods) differs from `doc`'s: its ranges no longer fit.
    bool PlanDiffersInCams(const CKestDoc& doc) const;
    bool HasPlan() const;

    // --- the run ------------------------------------------------------------------
    float Score(const CKestDoc& engine) const;
    // One test; true when a combination was simulated (`bKept`: it entered
    // the best ten). False when the series is done or the combination could
    // not be simulated (counted as completed all the same).
    bool NextTest(bool& bKept);
    bool RecordResult();
    // The best-ten step for an engine with a score (what RecordResult does
    // with the working engine).
    bool KeepResult(const CKestDoc& engine, float fScore);
    // Writes the current combination into the working engine.
    void ApplyCurrentValues();
    // The odometer: the next combination, the last active parameter fastest;
    // sets done one call after the last combination.
    void Advance();

    // --- a series with its runs made elsewhere (several in flight) -------------
    // The same tests, counts, messages and best ten as NextTest gives, in the
    // same order: tests are taken in odometer order and recorded in the order
    // they were taken, whatever order their runs end in.
    //
    // Takes the next combination: writes it into the working engine and
    // checks it as NextTest does; when it can run (`bValid`) its records are
    // copied into `engine` (whose results are left for the run to fill).
    // A refused combination's message goes into `messages`, to be shown when
    // it is recorded. False when every combination has been taken.
    bool TakeTest(CKestDoc& engine, bool& bValid, std::vector<MessageBoxRequest>& messages);
    // Records the oldest test taken and not yet recorded: counted, its
    // messages shown once per series, scored and kept when it ran (`bRan`)
    // and belongs among the best ten. `engine` is the one it was taken into;
    // it stands for the working engine's curves until the next record or
    // SettleTested, and must not change until then. True when it ran.
    bool RecordTest(CKestDoc& engine, bool bValid, bool bRan,
                    const std::vector<MessageBoxRequest>& messages, bool& bKept);
    // Every combination was taken (TakeTest said false) and recorded: the
    // series is done.
    bool AllTaken() const { return m_bTakenAll; }
    void FinishTaking();
    // The working engine takes the results of the last recorded test again,
    // as it has after NextTest (before its engine is reused).
    void SettleTested();
    std::int64_t TakenTests() const { return m_nTaken; }

    bool IsDone() const { return m_bDone; }
    std::int64_t TotalTests() const { return m_nTotalTests; }
    std::int64_t CompletedTests() const { return m_nCompleted; }
    int PercentDone() const;
    int ActiveCount() const { return m_nActive; }
    const CIterationParam& ActiveParam(int n) const;
    int KeptCount() const { return m_nKept; }
    int LastFilled() const { return m_nLastFilled; }
    float ResultScore(int nSlot) const;
    int ResultTestNumber(int nSlot) const;
    const CKestDoc& ResultEngine(int nSlot) const;
    const CKestDoc& BestResultEngine() const;
    const float* ResultHorsepower(int nSlot) const;
    const float* ResultTorque(int nSlot) const;
    const float* ResultRpm(int nSlot) const;
    int ResultPointCount(int nSlot) const;
    const float* WorkingHorsepower() const;
    const float* WorkingTorque() const;
    const float* WorkingRpm() const;
    int WorkingPointCount() const;
    const CKestDoc& WorkingEngine() const { return *m_pWorking; }
    float CurrentScore() const { return m_fCurrentScore; }
    float BestScore() const { return m_fBestScore; }
    int BestSlot() const { return m_nBestSlot; }
    float WorstScore() const { return m_fWorstScore; }
    int WorstSlot() const { return m_nWorstSlot; }
    float BaselineScore() const { return m_fBaselineScore; }
    bool IsResultSelected(int nSlot) const;
    void SelectResult(int nSlot, bool bOn);
    void SelectBestResult();
    int SelectedCount() const;
    // Combinations skipped in this series because the engine failed its check.
    int InvalidCount() const { return m_nInvalid; }

    // Units shown for a score of the criterion.
    static const char* ScoreUnits(int nCriterion);

private:
    struct Slot {
        std::unique_ptr<CKestDoc> engine;  // made when first filled, reset in place afterwards
        bool selected = false;
        int testNumber = 0;
        float score = 0.0f;
    };

    const CKestDoc& Base() const;
    void BuildActiveList();
    void CountTests();
    void RestartActive();
    // Moves the odometer on; false past the last combination.
    bool StepOdometer();
    // The engine whose results the working curves show.
    const CKestDoc& Tested() const;
    void ResetSlots();
    void ResetScores();
    void ApplyValue(const CIterationParam& param);
    CCam& WorkingCam(bool bHigh);

    bool m_bDone = false;
    std::int64_t m_nTotalTests = 0;
    std::int64_t m_nCompleted = 0;
    const CKestDoc* m_pBaseline = nullptr;  // not owned
    std::unique_ptr<CKestDoc> m_pWorking;
    std::array<CIterationParam, kParams> m_params;
    std::array<int, kParams> m_active{};  // slots of the active parameters, in slot order
    int m_nActive = 0;
    bool m_bStarted = false;  // the first combination has been taken
    std::array<Slot, kMaxResults> m_slots;
    int m_nKept = 0;
    int m_nLastFilled = -1;
    int m_nCriterion = 2;
    float m_fRpmFrom = kMinRpm;
    float m_fRpmTo = kMaxRpm;
    float m_fWorstScore = 0.0f;
    int m_nWorstSlot = -1;
    float m_fBestScore = 0.0f;
    int m_nBestSlot = -1;
    float m_fCurrentScore = 0.0f;
    float m_fBaselineScore = 0.0f;
    bool m_bConstantDisplacement = false;
    bool m_bBoreDerived = false;
    bool m_bStrokeDerived = false;
    bool m_bIrFlowIncrease = false;
    bool m_bHasResults = false;
    int m_nInvalid = 0;
    std::set<int> m_shown;  // messages (kind and number) already shown in this series
    // A series run elsewhere: tests taken, every combination taken, and the
    // engine of the last recorded test (not owned).
    std::int64_t m_nTaken = 0;
    bool m_bTakenAll = false;
    const CKestDoc* m_pTested = nullptr;
};

}  // namespace kst
