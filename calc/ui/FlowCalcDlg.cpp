/*
 * Works out the induction airflow and flow coefficient while the user edits, then stores them in
 * the engine document. The constructor fills a CInductionFlowCalc from the document and binds the
 * four edit fields to its specs, so the calculator holds the working state. Each committed field,
 * list choice or mode click ends in ShowResults, and a mode click also goes through
 * EnableModeFields. Only accept writes the results to the document, after the focused field has
 * been committed.
 */
#include "calc/ui/FlowCalcDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/KestDoc.h"
#include "base/ErrCode.h"
#include "base/StrFormat.h"
#include "calc/CylHeadFlow.h"
#include "calc/ui/CalcDialogSupport.h"

namespace kst {

namespace {
// Gives 0 for a choice that has not been made, so the calculator gets a plain number either way.
int PartId(const CPartTypeSpec& spec) { return spec.IsValid() ? spec.GetValue() : 0; }
}  // namespace

CFlowCalcDlg::CFlowCalcDlg(CKestDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setWindowTitle(QStringLiteral("Induction Flow Calculator"));
    m_pCalc = std::make_unique<CInductionFlowCalc>(InductionFlowSource{
        doc.inductionFlow, doc.throttleBore, doc.carburetors, doc.cylinders, doc.pressureDrop,
        PartId(doc.throttleStyle), PartId(doc.cylindersPerCarb)});
    CInductionFlowCalc& c = *m_pCalc;
    m_pHelp = Tagged(new QLabel, kHelp);
    m_pHelp->setMinimumWidth(340);
    auto* top = new QVBoxLayout(this);

    // Makes the two mode buttons exclude each other although they sit in different columns.
    auto* modes = new QButtonGroup(this);
    m_pAirflowMode =
        Tagged(new QRadioButton(QStringLiteral("Known Airflow Per Carb/Throttle")), kAirflowMode);
    m_pBoreMode =
        Tagged(new QRadioButton(QStringLiteral("Known Throttle Bore Diameter")), kBoreMode);
    modes->addButton(m_pAirflowMode);
    modes->addButton(m_pBoreMode);

    auto* carbGroup = new QFormLayout;
    // The field gets a pointer to the calculator's own spec, so an entry needs no copying back
    // before the results are recomputed.
    m_pCarburetors = MakeSpecEdit(this, kCarburetors, &c.Carburetors(), m_pHelp);
    m_pAirflowPerCarb = MakeSpecEdit(this, kAirflowPerCarb, &c.AirflowPerCarb(), m_pHelp);
    m_pTestPressure = Tagged(new QComboBox, kTestPressure);
    // The order of the items matters: the handler below takes index 0 as 1.5 inHg and the other as
    // 3.0. The numbers 1 and 2 are just item data, which this code does not read back.
    m_pTestPressure->addItem(QStringLiteral("1.5 inHg"), 1);
    m_pTestPressure->addItem(QStringLiteral("3.0 inHg"), 2);
    carbGroup->addRow(QStringLiteral("No Carbs/Throttles:"), m_pCarburetors);
    carbGroup->addRow(QStringLiteral("CFM Each Carb Or Throttle:"), m_pAirflowPerCarb);
    carbGroup->addRow(QStringLiteral("Test Pressure:"), m_pTestPressure);
    auto* boreGroup = new QFormLayout;
    m_pThrottles = MakeSpecEdit(this, kThrottles, &c.Throttles(), m_pHelp);
    m_pThrottleBore = MakeSpecEdit(this, kThrottleBore, &c.ThrottleBore(), m_pHelp);
    m_pThrottleStyle = Tagged(new QComboBox, kThrottleStyle);
    // Must stay at index 0, which accept takes to mean Butterfly.
    m_pThrottleStyle->addItem(QStringLiteral("Butterfly"), 1);
    m_pThrottleStyle->addItem(QStringLiteral("Flat Slide"), 2);
    boreGroup->addRow(QStringLiteral("Number Throttles:"), m_pThrottles);
    boreGroup->addRow(QStringLiteral("Throttle Bore Dia:"), m_pThrottleBore);
    boreGroup->addRow(QStringLiteral("Throttle Style:"), m_pThrottleStyle);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(m_pAirflowMode);
    left->addLayout(carbGroup);
    auto* right = new QVBoxLayout;
    right->addWidget(m_pBoreMode);
    right->addLayout(boreGroup);
    columns->addLayout(left);
    columns->addSpacing(16);
    columns->addLayout(right);
    top->addLayout(columns);

    auto* results = new QGroupBox(QStringLiteral("Results"));
    auto* resultsLay = new QFormLayout(results);
    m_pTotal = Tagged(new QLabel, kTotalFlow);
    m_pCoefficient = Tagged(new QLabel, kCoefficient);
    resultsLay->addRow(QStringLiteral("Total Induction Flow:"), m_pTotal);
    resultsLay->addRow(QStringLiteral("Flow Coefficient:"), m_pCoefficient);
    top->addWidget(results);
    top->addWidget(m_pHelp);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pApply = Tagged(new QPushButton(QStringLiteral("Apply")), kApply);
    // As the default button it is triggered by Enter in a field, so accept has to tell that case
    // from a real press of Apply.
    m_pApply->setDefault(true);
    auto* cancel = Tagged(new QPushButton(QStringLiteral("Cancel")), kCancel);
    buttons->addWidget(m_pApply);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(m_pApply, &QPushButton::clicked, this, &CFlowCalcDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CFlowCalcDlg::reject);

    // Opening state: the engine's style and drop, bore mode for one
    // cylinder per carburetor.
    m_pThrottleStyle->setCurrentIndex(c.StyleIndex());
    // The list has just two entries, so a pressure below 3.0 is shown as 1.5 inHg: 2.5 would
    // select index 0.
    m_pTestPressure->setCurrentIndex(c.ListedPressure() >= 3.0f ? 1 : 0);
    (c.IsBoreMode() ? m_pBoreMode : m_pAirflowMode)->setChecked(true);

    // The activated signal comes from a user's choice and not from setCurrentIndex, so the opening
    // state set above does not run this handler.
    connect(m_pThrottleStyle, &QComboBox::activated, this, [this](int nIndex) {
        m_pCalc->SetStyleIndex(nIndex);
        ShowResults();
    });
    connect(m_pTestPressure, &QComboBox::activated, this, [this](int nIndex) {
        m_pCalc->SetListedPressure(nIndex == 0 ? 1.5f : 3.0f);
        ShowResults();
    });
    connect(m_pBoreMode, &QRadioButton::clicked, this, [this] {
        m_pCalc->SetBoreMode(true);
        EnableModeFields();
        ShowResults();
    });
    connect(m_pAirflowMode, &QRadioButton::clicked, this, [this] {
        m_pCalc->SetBoreMode(false);
        EnableModeFields();
        ShowResults();
    });
    for (CEditFloatPt* edit : {m_pCarburetors, m_pAirflowPerCarb, m_pThrottles, m_pThrottleBore})
        connect(edit, &CEditFloatPt::ValueCommitted, this, &CFlowCalcDlg::ShowResults);
    // Setting the opening state emitted none of the signals connected here, so the results and the
    // enabled fields are brought up to date once by hand.
    ShowResults();
    EnableModeFields();
}

CFlowCalcDlg::~CFlowCalcDlg() = default;

// Rewrites the fields as well as the results, so a committed entry is shown again in its standard
// form.
void CFlowCalcDlg::ShowResults() {
    for (CEditFloatPt* edit : {m_pCarburetors, m_pThrottles}) edit->ShowSpecValue();
    for (CEditFloatPt* edit : {m_pThrottleBore, m_pAirflowPerCarb}) {
        std::string text;
        // A spec without a value leaves the text empty, which blanks the field.
        if (edit->BoundSpec()->IsValid()) edit->BoundSpec()->GetStringWithUnits(text);
        edit->setText(QString::fromStdString(text));
    }
    // Computed once and passed on, so the coefficient shown belongs to the total shown beside it.
    const float fTotal = m_pCalc->TotalFlow();
    m_pTotal->setText(
        QString::fromStdString(StrFormat("%.2f CFM @ %.1f inHg", fTotal, m_pCalc->TestPressure())));
    m_pCoefficient->setText(
        QString::fromStdString(StrFormat("%.5f", m_pCalc->FlowCoefficient(fTotal))));
}

// Enables the inputs of the chosen mode and disables those of the other, three on each side.
void CFlowCalcDlg::EnableModeFields() {
    const bool bBore = m_pCalc->IsBoreMode();
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_pThrottleStyle, m_pThrottleBore, m_pThrottles})
        w->setEnabled(bBore);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_pTestPressure, m_pCarburetors, m_pAirflowPerCarb})
        w->setEnabled(!bBore);
}

void CFlowCalcDlg::accept() {
    // Enter in a field acts as Tab: only Apply itself applies.
    if (focusWidget() != m_pApply) {
        if (auto* edit = qobject_cast<CEditFloatPt*>(focusWidget()); edit && !edit->CommitText()) {
            focusNextChild();  // the move refuses the text and brings the focus back
            return;
        }
        focusNextChild();
        return;
    }
    // Apply can be pressed while a field still holds uncommitted text. That text must reach the
    // calculator before ApplyResult, and a refused entry leaves the dialog open with the document
    // unchanged.
    if (!CommitFocusedField(*m_pApply)) return;
    const CInductionFlowCalc::Result r = m_pCalc->ApplyResult();
    // The warning does not stop the transfer: the values in r are written below all the same.
    if (r.bLimited) ShowWarningMessage(212);

    CInductionFlowCalc& c = *m_pCalc;
    m_doc.throttleBore = c.ThrottleBore();
    m_doc.carburetors = c.Carburetors();
    CCylHeadFlow::SetDomestic(m_doc.inductionFlow, r.fTotal);
    // Stored together with the flow, because an airflow figure means something only at the
    // pressure drop it refers to.
    CCylHeadFlow::SetDomestic(m_doc.pressureDrop, c.TestPressure());
    m_doc.fInductionFactor = r.fCoefficient;
    // Number and name are chosen by the same test, so they cannot disagree; 1 and 2 match the item
    // data given to the list.
    const bool bButterfly = m_pThrottleStyle->currentIndex() == 0;
    m_doc.throttleStyle.SetValue(bButterfly ? 1 : 2, bButterfly ? "Butterfly" : "Flat Slide",
                                 false);
    // The base class must be named here, since a plain accept() would call this method again.
    QDialog::accept();
}

}  // namespace kst
