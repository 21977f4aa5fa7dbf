#pragma once
// "Port-Flow Data Entry": the cylinder-head flow data edited point by point
// on a working copy, opened from and saved to airflow files, one side
// imported from a flow-bench file. OK checks the data and hands them to the
// engine together with the airflow file they belong to (none once they were
// changed after the file was read or written).

#include <QDialog>
#include <QSpinBox>
#include <array>
#include <functional>
#include <map>

#include "calc/CylHeadFlow.h"
#include "sim/FileSpec.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kst {

class CEditFloatPt;

// A point-count spin box whose steps go through a handler that may refuse them.
class CPointCountSpin : public QSpinBox {
    Q_OBJECT
public:
    explicit CPointCountSpin(QWidget* parent = nullptr);
    std::function<void(int)> onStep;  // the requested change
    void stepBy(int nSteps) override;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

class CAirFlowDlg : public QDialog {
    Q_OBJECT
public:
    enum {
        kDescription = 1251,
        kIntakeDiameter = 1258,
        kIntakeDrop = 1259,
        kIntakeLift0 = 1264,
        kIntakeFlow0 = 1274,
        kExhaustDiameter = 1285,
        kExhaustDrop = 1286,
        kIntakeCount = 1290,
        kIntakeSpin = 1289,
        kExhaustLift0 = 1292,
        kExhaustFlow0 = 1302,
        kExhaustCount = 1335,
        kExhaustSpin = 1336,
        kHelp = 1262,
        kIntakeNotes = 1470,
        kExhaustNotes = 2722,
        kResetAll = 1610,
        kCalcOthers = 1612,
        kSaveAs = 1614,
        kOpen = 1616,
        kImportIntake = 1617,
        kImportExhaust = 1618,
        kIntakeValves = 2279,
        kExhaustValves = 2278,
        kOk = 1,
        kCancel = 2,
    };

    // The engine's flow data and its "Airflow File" record (neither owned).
    CAirFlowDlg(CCylHeadFlow& flow, CFileSpec& airflowFile, QWidget* parent = nullptr);
    ~CAirFlowDlg() override;

    CCylHeadFlow& WorkingCopy() { return m_flow; }
    const CFileSpec& AssociatedFile() const { return m_file; }
    bool CountsEnabled() const { return m_bCountsEnabled; }
    CEditFloatPt* LiftEdit(FlowSide side, int i) const;
    CEditFloatPt* FlowEdit(FlowSide side, int i) const;

    void accept() override;

private:
    struct SideControls {
        CEditFloatPt* diameter = nullptr;
        CEditFloatPt* drop = nullptr;
        QLabel* diameterUnit = nullptr;
        QLabel* dropUnit = nullptr;
        QComboBox* valves = nullptr;
        CPointCountSpin* count = nullptr;
        std::array<CEditFloatPt*, 10> lifts{};
        std::array<CEditFloatPt*, 10> flows{};
        QLabel* liftUnit = nullptr;
        QLabel* flowUnit = nullptr;
        QPlainTextEdit* notes = nullptr;
    };
    QWidget* BuildSide(FlowSide side);
    SideControls& Side(FlowSide side) { return side == FlowSide::Intake ? m_intake : m_exhaust; }
    void WatchEdit(CEditFloatPt* edit);
    void Refresh();
    void EnableFields();
    void OnSpin(FlowSide side, int nDelta);
    void OnCalcOthers();
    void OnResetAll();
    void OnSaveAs();
    void OnOpen();
    void OnImport(FlowSide side);
    void OnFocusChanged(QWidget* pOld, QWidget* pNew);

    CCylHeadFlow& m_docFlow;
    CFileSpec& m_docFile;
    CCylHeadFlow m_flow;
    CFileSpec m_file{"Airflow File"};
    bool m_bCountsEnabled = true;
    int m_nLastLiftField = 0;
    std::map<CEditFloatPt*, std::pair<bool, float>> m_before;  // value at focus-in
    SideControls m_intake, m_exhaust;
    QLineEdit* m_pDescription = nullptr;
    QLabel* m_pHelp = nullptr;
    QPushButton* m_pCalcOthers = nullptr;
    QPushButton* m_pOk = nullptr;
};

}  // namespace kst
