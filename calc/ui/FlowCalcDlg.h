#pragma once
// "Induction Flow Calculator": the engine's total induction airflow and flow
// coefficient from its throttle bores or from the airflow of each
// carburetor (see CInductionFlowCalc). Apply writes the throttle bore, the
// number of carburetors, "Induction Flow", "Pressure Drop", the flow
// coefficient and the throttle style into the engine; the number of
// throttles stays the dialog's own. Enter in a field moves to the next one.

#include <QDialog>
#include <memory>

#include "calc/InductionFlowCalc.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kst {

class CEditFloatPt;
class CKestDoc;

class CFlowCalcDlg : public QDialog {
    Q_OBJECT
public:
    enum {
        kCarburetors = 2792,
        kAirflowPerCarb = 2793,
        kThrottles = 2794,
        kThrottleBore = 2795,
        kThrottleStyle = 2796,
        kTotalFlow = 2797,
        kHelp = 2798,
        kTestPressure = 2799,
        kBoreMode = 2800,
        kAirflowMode = 2801,
        kCoefficient = 2802,
        kApply = 1,
        kCancel = 2,
    };

    explicit CFlowCalcDlg(CKestDoc& doc, QWidget* parent = nullptr);
    ~CFlowCalcDlg() override;

    CInductionFlowCalc& Calculator() { return *m_pCalc; }
    void accept() override;

private:
    void ShowResults();
    void EnableModeFields();

    CKestDoc& m_doc;
    std::unique_ptr<CInductionFlowCalc> m_pCalc;
    QRadioButton *m_pBoreMode, *m_pAirflowMode;
    CEditFloatPt *m_pCarburetors, *m_pAirflowPerCarb, *m_pThrottles, *m_pThrottleBore;
    QComboBox *m_pTestPressure, *m_pThrottleStyle;
    QLabel *m_pTotal, *m_pCoefficient, *m_pHelp;
    QPushButton* m_pApply;
};

}  // namespace kst
