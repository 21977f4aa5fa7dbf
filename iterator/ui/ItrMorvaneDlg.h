#pragma once
// The Morvane: the full design-search iterator. Its six-page sheet edits
// the dialog's own copy of the document's iterator pair (cam timing low and
// high speed, induction manifolds, bore and stroke, the criterion and its
// RPM range) and runs it; OK writes the pair back with its accepted
// results, and the results ticked on the run page open as new documents.

#include <QDialog>
#include <array>

#include "iterator/Iterator.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kst {

class CChart2D;
class CItrMorvanePage;
class CItrMorvanePropSheet;
class CKestDoc;

class CItrMorvaneDlg : public QDialog {
    Q_OBJECT
public:
    CItrMorvaneDlg(CIterator& docPhaseOne, CIterator& docPhaseTwo, QWidget* parent = nullptr);
    ~CItrMorvaneDlg() override;

    CIterator& PhaseOne() { return m_one; }
    CIterator& PhaseTwo() { return m_two; }
    const CKestDoc& Baseline() const { return *m_pBaseline; }
    CItrMorvanePropSheet& Sheet() { return *m_pSheet; }
    bool IsDualPhase() const;
    // Every page but `except`, then the panels and the OK text.
    void RefreshAll(const CItrMorvanePage* except = nullptr);
    void EnableControls(bool bOn);
    void UpdateStatus(bool bFull);
    void UpdateValues(bool bFull);
    void UpdateOkText();
    // The series is discarded (the run page's Restart).
    void DiscardResults();

    // The presets and Reset All.
    void PresetCamTiming();
    void PresetInduction();
    void PresetBoreStroke();
    void PresetCriterion(int nCode);
    void ResetAll();

    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyDefaults();

    CIterator& m_docOne;
    CIterator& m_docTwo;
    const CKestDoc* m_pBaseline;
    CIterator m_one;
    CIterator m_two;
    CItrMorvanePropSheet* m_pSheet = nullptr;
    std::array<QPushButton*, 6> m_apPresets{};  // the five presets and Reset All
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    QLabel* m_pRunningLight = nullptr;
    QLabel* m_pStoppedLight = nullptr;
    QLabel* m_pSingleLight = nullptr;
    QLabel* m_pDualLight = nullptr;
    std::array<QLabel*, 4> m_apSeriesLights{};
    std::array<QLabel*, 4> m_apSeriesTests{};
    QLabel* m_pTotal = nullptr;
    QLabel* m_pCompleted = nullptr;
    QLabel* m_pPhase1Light = nullptr;
    QLabel* m_pPhase2Light = nullptr;
    QLabel* m_pPhase1Text = nullptr;
    QLabel* m_pPhase2Text = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QLabel* m_pPercent = nullptr;
    std::array<QLabel*, 4> m_apValues{};  // current, baseline, new maximum, increase
    QLabel* m_pUnits = nullptr;
    CChart2D* m_pChart = nullptr;
};

}  // namespace kst
