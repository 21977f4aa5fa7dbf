#pragma once
// The six pages of the Morvane's property sheet: the two cam timing pages
// (low and high speed), induction, bore/stroke, the criterion ("Optimize
// For") and the run page ("Run/Results"). Each page edits its slots of the
// dialog's two iterators; after a change it discards the series and has
// the dialog refresh the other pages.

#include <QTabWidget>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "controls/ui/EmbeddedPropSheet.h"
#include "iterator/BestAxis.h"
#include "iterator/IteratorRun.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kst {

class CChart2D;
class CChart3D;
class CIterator;
class CIteratorRunner;
class CItrMorvaneDlg;
class CKestDoc;

class CItrMorvanePage : public QWidget {
    Q_OBJECT
public:
    explicit CItrMorvanePage(CItrMorvaneDlg& dlg, QWidget* parent = nullptr);
    virtual void RefreshPage() = 0;
    virtual void EnableControls(bool bOn) = 0;
    virtual bool IsIncluded() const { return false; }
    virtual bool IsDual() const { return false; }
    virtual std::int64_t PhaseOneTestCount() const { return 0; }
    virtual std::int64_t PhaseTwoTestCount() const { return 0; }

protected:
    CIterator& One();
    CIterator& Two();
    const CIterator& One() const;
    const CIterator& Two() const;
    const CKestDoc& Base() const;
    // The series is discarded and the other pages are refreshed.
    void Changed();
    CItrMorvaneDlg& m_dlg;
    bool m_bEnabled = true;
};

// Cam timing of the low-speed (index 0) or high-speed (index 1) cam.
class CItrMorvaneCamPage : public CItrMorvanePage {
    Q_OBJECT
public:
    CItrMorvaneCamPage(CItrMorvaneDlg& dlg, int nCam, QWidget* parent = nullptr);
    void RefreshPage() override;
    void EnableControls(bool bOn) override;
    bool IsIncluded() const override;
    bool IsDual() const override;
    std::int64_t PhaseOneTestCount() const override { return TestCount(One()); }
    std::int64_t PhaseTwoTestCount() const override { return TestCount(Two()); }
    bool IsAvailable() const;  // the low-speed cam always, the high-speed one under variable timing

private:
    int FirstSlot() const { return m_nCam == 0 ? 1 : 7; }
    int SlotCount() const { return m_nCam == 0 ? 4 : 5; }
    std::int64_t TestCount(const CIterator& it) const;
    void SetMode(int nMode);
    void OnTolerance(int nPhase, int nEvent);
    void OnStep(int nPhase);

    int m_nCam;
    QButtonGroup* m_pMode = nullptr;
    std::array<QLineEdit*, 5> m_apBase{};
    std::array<std::array<QComboBox*, 5>, 2> m_apTolerance{};
    std::array<QComboBox*, 2> m_apStep{};
    std::array<QLabel*, 5> m_apWidth{};
    std::array<QLabel*, 2> m_apCount{};
    QLabel* m_pPicture = nullptr;
};

class CItrMorvaneInducPage : public CItrMorvanePage {
    Q_OBJECT
public:
    CItrMorvaneInducPage(CItrMorvaneDlg& dlg, QWidget* parent = nullptr);
    void RefreshPage() override;
    void EnableControls(bool bOn) override;
    bool IsIncluded() const override;
    std::int64_t PhaseOneTestCount() const override;
    // The Induction preset: every manifold, and more flow for the runners.
    void SelectAll();
    void ClearSelection();

private:
    void OnItemChanged(QTreeWidgetItem* item);
    void SetRow(int nRow, bool bOn);
    bool HasRunnerSelected() const;

    QButtonGroup* m_pMode = nullptr;
    QTreeWidget* m_pTree = nullptr;
    std::array<QTreeWidgetItem*, 32> m_apRows{};
    std::array<QTreeWidgetItem*, 3> m_apFamilies{};
    QRadioButton* m_pExisting = nullptr;
    QRadioButton* m_pIncrease = nullptr;
    QLabel* m_pCount = nullptr;
    bool m_bUpdating = false;
};

class CItrMorvaneBoreStrokePage : public CItrMorvanePage {
    Q_OBJECT
public:
    CItrMorvaneBoreStrokePage(CItrMorvaneDlg& dlg, QWidget* parent = nullptr);
    void RefreshPage() override;
    void EnableControls(bool bOn) override;
    bool IsIncluded() const override;
    bool IsDual() const override;
    std::int64_t PhaseOneTestCount() const override { return TestCount(One()); }
    std::int64_t PhaseTwoTestCount() const override { return TestCount(Two()); }

private:
    std::int64_t TestCount(const CIterator& it) const;
    bool IsForeign() const;
    void SetMode(int nMode);
    void OnTolerance(int nPhase, bool bBore);
    void OnStep(int nPhase);
    void OnConstant(bool bOn);

    QButtonGroup* m_pMode = nullptr;
    QCheckBox* m_pConstant = nullptr;
    std::array<std::array<QComboBox*, 2>, 2> m_apTolerance{};  // [phase][bore, stroke]
    std::array<QComboBox*, 2> m_apStep{};
    std::array<QLabel*, 6> m_apLimits{};  // bore min/max, stroke min/max, displacement min/max
    std::array<QLabel*, 2> m_apValues{};  // bore, stroke: "(Auto)" when derived
    std::array<QLabel*, 2> m_apCount{};
    QLabel* m_pPicture = nullptr;
};

class CItrMorvaneCriteriaPage : public CItrMorvanePage {
    Q_OBJECT
public:
    CItrMorvaneCriteriaPage(CItrMorvaneDlg& dlg, QWidget* parent = nullptr);
    void RefreshPage() override;
    void EnableControls(bool bOn) override;

private:
    void OnCriterion(int nCode);
    void OnRange(bool bFrom);
    void RefreshChart();

    QButtonGroup* m_pCriterion = nullptr;
    QLabel* m_pRangeLabel = nullptr;
    QComboBox* m_pFrom = nullptr;
    QComboBox* m_pTo = nullptr;
    CChart2D* m_pChart = nullptr;
};

class CItrMorvaneRunPage : public CItrMorvanePage {
    Q_OBJECT
public:
    CItrMorvaneRunPage(CItrMorvaneDlg& dlg, QWidget* parent = nullptr);
    ~CItrMorvaneRunPage() override;
    void RefreshPage() override;
    void EnableControls(bool bOn) override;
    // Derives the run state from the pair; false when the plan cannot run.
    bool AttachDialog();
    // A fresh series: both iterators attached and prepared again.
    void ResetRun();
    void OnRunStop();
    bool IsRunning() const;
    CIteratorRun& Run() { return *m_pRun; }
    CIterator& Current();
    CChart3D& Chart3D() { return *m_p3D; }
    void RefreshCharts();

private:
    void OnCheck(int nSlot, bool bOn);

    std::unique_ptr<CIteratorRun> m_pRun;
    CIteratorRunner* m_pRunner = nullptr;
    QPushButton* m_pRunStop = nullptr;
    QPushButton* m_pRestart = nullptr;
    std::array<QCheckBox*, 10> m_apChecks{};
    CChart2D* m_pBars = nullptr;
    CChart3D* m_p3D = nullptr;
    BestAxisRange m_axis;
    bool m_bReloaded = false;
};

// The sheet: six pages in tab order, on the embedded property sheet the
// dialogs share (its background follows the colour scheme).
class CItrMorvanePropSheet : public CEmbeddedPropSheet {
    Q_OBJECT
public:
    enum Page { kCamLow = 0, kCamHigh, kInduction, kBoreStroke, kCriteria, kRun, kPages };
    CItrMorvanePropSheet(CItrMorvaneDlg& dlg, QWidget* parent = nullptr);
    CItrMorvanePage& PageAt(int n) const { return *m_apPages[static_cast<std::size_t>(n)]; }
    CItrMorvaneCamPage& CamLow() const { return static_cast<CItrMorvaneCamPage&>(PageAt(kCamLow)); }
    CItrMorvaneCamPage& CamHigh() const {
        return static_cast<CItrMorvaneCamPage&>(PageAt(kCamHigh));
    }
    CItrMorvaneInducPage& Induction() const {
        return static_cast<CItrMorvaneInducPage&>(PageAt(kInduction));
    }
    CItrMorvaneBoreStrokePage& BoreStroke() const {
        return static_cast<CItrMorvaneBoreStrokePage&>(PageAt(kBoreStroke));
    }
    CItrMorvaneCriteriaPage& Criteria() const {
        return static_cast<CItrMorvaneCriteriaPage&>(PageAt(kCriteria));
    }
    CItrMorvaneRunPage& RunPage() const { return static_cast<CItrMorvaneRunPage&>(PageAt(kRun)); }

private:
    std::array<CItrMorvanePage*, kPages> m_apPages{};  // children of the tabs
};

}  // namespace kst
