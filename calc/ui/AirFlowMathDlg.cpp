/*
 * Converts an airflow measured at one pressure drop to the flow at another, either freely chosen
 * or fixed by a carburetor rating standard. The CAirflowConverter member holds the values and does
 * the arithmetic; the dialog binds editors to its records and redraws them. A committed entry
 * leads to Recalculate and then ShowCalculated, while a unit button redraws just its own side. The
 * chosen standard also decides whether the target pressure can be edited and whether accept has a
 * rating to confirm.
 */
#include "calc/ui/AirFlowMathDlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/ErrCode.h"
#include "calc/ui/CalcDialogSupport.h"

namespace kst {

namespace {
QString UnitText(const CFloatPtSpec& spec) { return QString::fromUtf8(spec.GetUnitsText()); }
}  // namespace

// Units are fixed for the life of the dialog: zero selects the inch captions and any other value
// the metric ones. The same number goes to the converter, so captions and values agree.
CAirFlowMathDlg::CAirFlowMathDlg(int nUnits, QWidget* parent)
    : QDialog(parent), m_converter(nUnits) {
    setWindowTitle(QStringLiteral("Airflow Pressure Drop Converter"));
    const bool bMetric = nUnits != 0;
    m_pHelp = Tagged(new QLabel, kHelp);
    m_pHelp->setMinimumWidth(360);
    auto* top = new QVBoxLayout(this);

    // The rating standards.
    auto* standards = new QGroupBox(QStringLiteral("Airflow Ratings Standard"));
    auto* standardsLay = new QVBoxLayout(standards);
    // The metric captions are the inch figures times 2.54, rounded: 3.0 inHg is 7.62 cmHg and 1.5
    // inHg is 3.81 cmHg. They are text only; the converter holds the pressures it works with.
    const QString captions[3] = {
        QStringLiteral("No Ratings Standard"),
        bMetric ? QStringLiteral("2-Barrel Rating at 7.6 cmHg Pressure Drop")
                : QStringLiteral("2-Barrel Rating at 3.0 inHg Pressure Drop"),
        bMetric ? QStringLiteral("4-Barrel Rating at 3.8 cmHg Pressure Drop")
                : QStringLiteral("4-Barrel Rating at 1.5 inHg Pressure Drop")};
    auto* standardSet = new QButtonGroup(this);
    // The index serves as caption number, id offset and the standard passed to SetStandard, so the
    // order of the captions has to follow the converter's numbering.
    for (int i = 0; i < 3; ++i) {
        m_pStandards[i] = Tagged(new QRadioButton(captions[i]), kNoStandard + i);
        standardSet->addButton(m_pStandards[i]);
        standardsLay->addWidget(m_pStandards[i]);
        // The clicked signal is not sent by setChecked, so the constructor can select the starting
        // button without running OnStandard.
        connect(m_pStandards[i], &QRadioButton::clicked, this, [this, i] { OnStandard(i); });
    }
    top->addWidget(standards);

    const QString water =
        bMetric ? QStringLiteral("cm Water (cmH2O)") : QStringLiteral("Inches Water (inH2O)");
    const QString mercury =
        bMetric ? QStringLiteral("cm Mercury (cmHg)") : QStringLiteral("Inches Mercury (inHg)");

    // The known airflow.
    auto* known = new QGroupBox(QStringLiteral("Known Airflow"));
    auto* knownLay = new QGridLayout(known);
    m_pKnownWater = Tagged(new QRadioButton(water), kKnownWater);
    m_pKnownMercury = Tagged(new QRadioButton(mercury), kKnownMercury);
    auto* knownSet = new QButtonGroup(this);
    knownSet->addButton(m_pKnownWater);
    knownSet->addButton(m_pKnownMercury);
    knownLay->addWidget(m_pKnownWater, 0, 0, 1, 2);
    knownLay->addWidget(m_pKnownMercury, 0, 2, 1, 2);
    knownLay->addWidget(new QLabel(QStringLiteral("Pressure Drop:")), 1, 0);
    // Bound to the converter's own record, so a committed entry is already there when Recalculate
    // runs.
    m_pKnownPressure = MakeSpecEdit(this, kKnownPressure, &m_converter.KnownPressure(), m_pHelp);
    knownLay->addWidget(m_pKnownPressure, 1, 1);
    m_pKnownPressureUnit = Tagged(new QLabel, kKnownPressureUnit);
    knownLay->addWidget(m_pKnownPressureUnit, 1, 2);
    knownLay->addWidget(new QLabel(QStringLiteral("Airflow Rate:")), 2, 0);
    m_pKnownAirflow = MakeSpecEdit(this, kKnownAirflow, &m_converter.KnownAirflow(), m_pHelp);
    knownLay->addWidget(m_pKnownAirflow, 2, 1);
    m_pKnownAirflowUnit = Tagged(new QLabel, kKnownAirflowUnit);
    knownLay->addWidget(m_pKnownAirflowUnit, 2, 2);
    top->addWidget(known);

    // The calculated airflow, its result in the yellow box.
    auto* calc = new QGroupBox(QStringLiteral("Calculated Airflow "));
    auto* calcLay = new QGridLayout(calc);
    m_pCalcWater = Tagged(new QRadioButton(water), kCalcWater);
    m_pCalcMercury = Tagged(new QRadioButton(mercury), kCalcMercury);
    auto* calcSet = new QButtonGroup(this);
    calcSet->addButton(m_pCalcWater);
    calcSet->addButton(m_pCalcMercury);
    calcLay->addWidget(m_pCalcWater, 0, 0, 1, 2);
    calcLay->addWidget(m_pCalcMercury, 0, 2, 1, 2);
    calcLay->addWidget(new QLabel(QStringLiteral("Pressure Drop:")), 1, 0);
    // An input like the known values, but enabled only without a standard; otherwise the standard
    // sets this pressure.
    m_pCalcPressure = MakeSpecEdit(this, kCalcPressure, &m_converter.CalculatedPressure(), m_pHelp);
    calcLay->addWidget(m_pCalcPressure, 1, 1);
    m_pCalcPressureUnit = Tagged(new QLabel, kCalcPressureUnit);
    calcLay->addWidget(m_pCalcPressureUnit, 1, 2);
    m_pResult = new CResultBox(kResult);
    calcLay->addWidget(m_pResult, 2, 0, 1, 4);
    top->addWidget(calc);

    top->addWidget(m_pHelp);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pOk = Tagged(new QPushButton(QStringLiteral("Apply")), kOk);
    m_pOk->setDefault(true);
    m_pCancel = Tagged(new QPushButton(QStringLiteral("Cancel")), kCancel);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    top->addLayout(buttons);
    connect(m_pOk, &QPushButton::clicked, this, &CAirFlowMathDlg::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CAirFlowMathDlg::reject);

    // The four unit buttons tell the converter first and redraw afterwards, since both the number
    // and its unit label are read back from it. None of them calls Recalculate.
    connect(m_pKnownWater, &QRadioButton::clicked, this, [this] {
        m_converter.SetKnownPressureMercury(false);
        ShowKnownValues();
    });
    connect(m_pKnownMercury, &QRadioButton::clicked, this, [this] {
        m_converter.SetKnownPressureMercury(true);
        ShowKnownValues();
    });
    connect(m_pCalcWater, &QRadioButton::clicked, this, [this] {
        m_converter.SetCalculatedPressureMercury(false);
        ShowCalculated();
    });
    connect(m_pCalcMercury, &QRadioButton::clicked, this, [this] {
        m_converter.SetCalculatedPressureMercury(true);
        ShowCalculated();
    });
    // The result depends on all three entries, so one handler serves them. Recalculate has to come
    // first, because ShowCalculated only displays what the converter holds.
    for (CEditFloatPt* edit : {m_pKnownAirflow, m_pKnownPressure, m_pCalcPressure}) {
        connect(edit, &CEditFloatPt::ValueCommitted, this, [this] {
            m_converter.Recalculate();
            ShowCalculated();
        });
    }

    // The standard the converter starts with.
    const int nStandard = m_converter.GetStandard();
    m_pStandards[nStandard]->setChecked(true);
    m_pOk->setText(nStandard == CAirflowConverter::kNoStandard ? QStringLiteral("OK")
                                                               : QStringLiteral("Apply"));
    m_pCancel->setVisible(nStandard != CAirflowConverter::kNoStandard);
    m_pCalcPressure->setEnabled(nStandard == CAirflowConverter::kNoStandard);
    (m_converter.IsKnownPressureMercury() ? m_pKnownMercury : m_pKnownWater)->setChecked(true);
    (m_converter.IsCalculatedPressureMercury() ? m_pCalcMercury : m_pCalcWater)->setChecked(true);
    ShowKnownValues();
    // Fills in the result before the dialog is first shown; the known values need no calculation
    // and are displayed as they are.
    m_converter.Recalculate();
    ShowCalculated();
    m_pStandards[nStandard]->setFocus();
}

// Switches between free conversion, where the target pressure is editable and a lone OK closes the
// dialog, and a rating, where Apply and Cancel offer a choice. ShowCalculated shows the pressure
// and flow that SetStandard left in the converter.
void CAirFlowMathDlg::OnStandard(int nStandard) {
    m_converter.SetStandard(nStandard);
    const bool bNone = nStandard == CAirflowConverter::kNoStandard;
    m_pCalcPressure->setEnabled(bNone);
    m_pOk->setText(bNone ? QStringLiteral("OK") : QStringLiteral("Apply"));
    m_pCancel->setVisible(!bNone);
    ShowCalculated();
}

// Value and unit label are refreshed together, as a change between water and mercury alters both.
void CAirFlowMathDlg::ShowKnownValues() {
    m_pKnownPressure->ShowSpecValue();
    m_pKnownPressureUnit->setText(UnitText(m_converter.KnownPressure()));
    m_pKnownAirflow->ShowSpecValue();
    m_pKnownAirflowUnit->setText(UnitText(m_converter.KnownAirflow()));
}

void CAirFlowMathDlg::ShowCalculated() {
    m_pCalcPressure->ShowSpecValue();
    m_pCalcPressureUnit->setText(UnitText(m_converter.CalculatedPressure()));
    const CFloatPtSpec& flow = m_converter.CalculatedAirflow();
    std::string value;
    // A flow without a value leaves the number blank while the caption and the unit stay.
    if (flow.IsValid()) flow.GetString(value);
    // Both placeholders are filled in one call, so a percent sign within the first text is not
    // taken for a placeholder.
    m_pResult->setText(QStringLiteral("Airflow Rate:   %1  %2")
                           .arg(QString::fromStdString(value), UnitText(flow)));
}

void CAirFlowMathDlg::accept() {
    // Without a standard there is no rating to hand over: OK closes as Cancel.
    if (m_converter.GetStandard() == CAirflowConverter::kNoStandard) {
        // The caller gets the rejected result, the same as for Cancel, and no field is committed
        // or checked on this path.
        reject();
        return;
    }
    // The field being edited is committed before the check, so the rating is judged on what the
    // user sees; a refused entry keeps the dialog open.
    if (!CommitFocusedField(*m_pOk)) return;
    const std::uint16_t nCode = m_converter.CheckRating();
    // Redrawn before any message appears, so the figures on screen are the ones the check worked
    // with. A nonzero code keeps the dialog open for correction.
    ShowCalculated();
    if (nCode != 0) {
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        return;
    }
    QDialog::accept();
}

}  // namespace kst
