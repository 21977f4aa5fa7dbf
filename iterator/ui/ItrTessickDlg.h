#pragma once
// The Tessick: the one-press iterator. Four buttons each set up a complete
// two-phase search on the dialog's own copy of the document's iterator
// pair (cam timing, or bore and stroke at constant displacement; peak
// horsepower or peak torque within 500 RPM of the baseline's peak) and run
// it at once. "Save" accepts the best result, which the document then
// opens as a new engine document.

#include <QDialog>
#include <memory>

#include "iterator/BestAxis.h"
#include "iterator/Iterator.h"
#include "iterator/IteratorRun.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kst {

class CChart2D;
class CIteratorRunner;
class CKestDoc;

class CItrTessickDlg : public QDialog {
    Q_OBJECT
public:
    enum Search {
        kCamHp = 2185,
        kCamTorque = 2186,
        kBoreStrokeHp = 2191,
        kBoreStrokeTorque = 2192
    };

    CItrTessickDlg(CIterator& docPhaseOne, CIterator& docPhaseTwo, QWidget* parent = nullptr);
    ~CItrTessickDlg() override;

    // One of the four searches, set up and started.
    void StartSearch(Search search);
    void OnRunStop();
    void accept() override;
    void reject() override;
    CIteratorRun& Run() { return *m_pRun; }
    int RunState() const { return static_cast<int>(m_pRun->GetState()); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void RefreshStatus();
    void RefreshCharts(bool bBest);
    void EnableControls(bool bOn);

    CIterator& m_docOne;
    CIterator& m_docTwo;
    const CKestDoc* m_pBaseline;
    CIterator m_one;
    CIterator m_two;
    std::unique_ptr<CIteratorRun> m_pRun;
    CIteratorRunner* m_pRunner = nullptr;
    bool m_bSearched = false;  // a search button was pressed
    BestAxisRange m_bestAxis;

    QPushButton* m_apSearch[4] = {};
    QPushButton* m_pRunStop = nullptr;
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pClose = nullptr;
    QLabel* m_pRunningLight = nullptr;
    QLabel* m_pStoppedLight = nullptr;
    QLabel* m_pPhase1Light = nullptr;
    QLabel* m_pPhase2Light = nullptr;
    QLabel* m_pTotal = nullptr;
    QLabel* m_pCompleted = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QLabel* m_pPercent = nullptr;
    QLabel* m_pIncrease = nullptr;
    QLabel* m_pUnit = nullptr;
    CChart2D* m_pCurrentChart = nullptr;
    CChart2D* m_pBestChart = nullptr;
};

}  // namespace kst
