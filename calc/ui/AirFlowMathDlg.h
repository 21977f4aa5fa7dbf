#pragma once
// "Airflow Pressure Drop Converter": an airflow measured at one pressure
// drop converted to another; with a carburetor rating standard chosen,
// Apply hands the converted airflow and the standard's drop to the engine
// (see CAirflowConverter for the arithmetic).

#include <QDialog>

#include "calc/AirflowConverter.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace kst {

class CEditFloatPt;
class CResultBox;

class CAirFlowMathDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids.
    enum {
        kNoStandard = 1628,
        kTwoBarrel = 1629,
        kFourBarrel = 1630,
        kKnownAirflow = 1633,
        kKnownAirflowUnit = 1634,
        kKnownPressure = 1636,
        kKnownPressureUnit = 1637,
        kCalcPressure = 1639,
        kCalcPressureUnit = 1641,
        kHelp = 1650,
        kResult = 1651,
        kKnownWater = 1652,
        kKnownMercury = 1653,
        kCalcWater = 1656,
        kCalcMercury = 1657,
        kOk = 1,
        kCancel = 2,
    };

    // nUnits: the engine's units setting (0 inch pressures, 1 metric).
    explicit CAirFlowMathDlg(int nUnits, QWidget* parent = nullptr);

    CAirflowConverter& Converter() { return m_converter; }
    // After OK with a standard: the rating (cfm) and the standard's drop (inHg).
    void GetRating(float& fAirflow, float& fPressure) const {
        m_converter.GetRating(fAirflow, fPressure);
    }

    void accept() override;

private:
    void OnStandard(int nStandard);
    void ShowKnownValues();
    void ShowCalculated();

    CAirflowConverter m_converter;
    QRadioButton* m_pStandards[3] = {};
    QRadioButton *m_pKnownWater, *m_pKnownMercury, *m_pCalcWater, *m_pCalcMercury;
    CEditFloatPt *m_pKnownAirflow, *m_pKnownPressure, *m_pCalcPressure;
    QLabel *m_pKnownAirflowUnit, *m_pKnownPressureUnit, *m_pCalcPressureUnit;
    CResultBox* m_pResult;
    QLabel* m_pHelp;
    QPushButton *m_pOk, *m_pCancel;
};

}  // namespace kst
