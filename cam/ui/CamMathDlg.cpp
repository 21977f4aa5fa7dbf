/*
 * Takes the advertised figures of one cam lobe and shows the four valve events worked out from
 * them. Each edit is bound to a record handed out by m_math; when a value is committed,
 * m_math.Changed gets the state the record had before, and RefreshLobe recalculates and redraws
 * everything. A lobe change goes through m_math.SwitchLobe and ends in the same refresh. accept
 * calls m_math.Apply once the edits have let go of the focus, no value is missing and the document
 * has agreed; reject calls m_math.Cancel instead.
 */
#include "cam/ui/CamMathDlg.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/KestDoc.h"
#include "base/ErrCode.h"
#include "controls/ui/DialogControls.h"
#include "controls/ui/EditFloatPt.h"

namespace kst {

CCamMathDlg::CCamMathDlg(CKestDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_math(doc.camshaft, doc.nCamSelector) {
    setWindowTitle(QString("Cam Math Calculator") +
                   (m_math.Lobe() == 1 ? " (High Speed Lobe)" : " (Low Speed Lobe)"));
    m_pLow = new QRadioButton("Low Speed Lobe", this);
    m_pHigh = new QRadioButton("High Speed Lobe", this);
    SetControlId(*m_pLow, kLowLobe);
    SetControlId(*m_pHigh, kHighLobe);
    // Without variable valve timing the high speed lobe cannot be chosen.
    m_pHigh->setEnabled(doc.camshaft.variableValveTiming);
    // clicked comes only from the user, so the setChecked calls in RefreshLobe do not lead back
    // into OnLobe.
    connect(m_pLow, &QRadioButton::clicked, this, [this] { OnLobe(0); });
    connect(m_pHigh, &QRadioButton::clicked, this, [this] { OnLobe(1); });

    const std::string method =
        m_math.Working().timingMethodA.IsValid()
            ? CCam::TimingMethodName(m_math.Working().timingMethodA.GetValue())
            : std::string();
    // With no valid timing method both group titles stay without the " @ " part.
    const QString suffix =
        method.empty() ? QString() : QString(" @ ") + QString::fromStdString(method);
    m_pSpecs = new QGroupBox("Enter Cam Timing Specs" + suffix, this);
    m_pPoints = new QGroupBox("Calculated Valve Timing Points" + suffix, this);
    SetControlId(*m_pSpecs, kSpecsGroup);
    SetControlId(*m_pPoints, kPointsGroup);
    m_pHelp = new QLabel(this);
    SetControlId(*m_pHelp, kHelp);
    m_pHelp->setMinimumWidth(360);

    // The CCamMath:: names are record fields, while the plain names are this dialog's control ids
    // (kLobeCenter is 1516 here). The lifts have no fixed unit text because RefreshLobe takes it
    // from their records.
    const struct {
        CCamMath::Field field;
        int id;
        const char* label;
        const char* unit;
    } kInputs[6] = {
        {CCamMath::kLobeCenter, kLobeCenter, "Lobe Center Angle:", "(cam degrees)"},
        {CCamMath::kIntakeCenterline, kIntakeCenterline, "Intake Centerline:", "(crank degrees)"},
        {CCamMath::kIntakeDuration, kIntakeDuration, "Intake Duration:", "(crank degrees)"},
        {CCamMath::kExhaustDuration, kExhaustDuration, "Exhaust Duration:", "(crank degrees)"},
        {CCamMath::kIntakeLift, kIntakeLift, "Intake Lift @ Valve:", nullptr},
        {CCamMath::kExhaustLift, kExhaustLift, "Exhaust Lift @ Valve:", nullptr},
    };
    auto* specs = new QGridLayout(m_pSpecs);
    for (int i = 0; i < 6; ++i) {
        const auto& in = kInputs[i];
        auto* edit = new CEditFloatPt(this);
        SetControlId(*edit, in.id);
        edit->setMinimumWidth(80);
        edit->setMaximumWidth(100);
        // The edit is bound once and RefreshLobe only shows the value again, so Record() has to go
        // on naming the same object after a lobe switch.
        edit->Bind(&m_math.Record(in.field));
        // The field's value is the index, so the six fields must cover 0 to 5: RefreshLobe and the
        // destructor use every entry without a null check.
        m_edits[static_cast<std::size_t>(in.field)] = edit;
        specs->addWidget(new QLabel(in.label, this), i, 0);
        specs->addWidget(edit, i, 1);
        QLabel* unit = new QLabel(in.unit ? in.unit : "", this);
        if (in.field == CCamMath::kIntakeLift) {
            SetControlId(*unit, kIntakeLiftUnit);
            m_pIntakeUnit = unit;
        }
        if (in.field == CCamMath::kExhaustLift) {
            SetControlId(*unit, kExhaustLiftUnit);
            m_pExhaustUnit = unit;
        }
        specs->addWidget(unit, i, 2);
        const bool bLift = in.field == CCamMath::kIntakeLift || in.field == CCamMath::kExhaustLift;
        // Notes the record's state before the user types. If it held 108 and 110 is committed,
        // Changed receives true and 108 while the record already holds 110.
        connect(edit, &CEditFloatPt::PromptShown, this,
                [this, bLift, f = in.field](const QString& prompt) {
                    const CFloatPtSpec& r = m_math.Record(f);
                    m_before[static_cast<std::size_t>(f)] = {r.IsValid(), r.GetValue()};
                    m_pHelp->setText(bLift ? prompt : QString());
                });
        connect(edit, &CEditFloatPt::ValueCommitted, this, [this, f = in.field] {
            const Before& b = m_before[static_cast<std::size_t>(f)];
            m_math.Changed(f, b.bHad, b.fValue);
            RefreshLobe();
        });
        if (in.field == CCamMath::kExhaustLift)
            connect(edit, &CEditFloatPt::PromptCleared, this, [this] { m_pHelp->clear(); });
        // Lifts that follow from the cam type are shown but cannot be typed over.
        if (bLift) edit->setEnabled(!m_math.Working().liftsFromCamType);
    }
    auto* points = new QGridLayout(m_pPoints);
    const char* const kPointLabels[4] = {
        "IVO (degrees BTDC):", "IVC (degrees ABDC):", "EVO (degrees BBDC):", "EVC (degrees ATDC):"};
    const int kPointIds[4] = {kIvo, kIvc, kEvo, kEvc};
    for (int i = 0; i < 4; ++i) {
        m_results[static_cast<std::size_t>(i)] = new QLabel("-888.88", this);
        SetControlId(*m_results[static_cast<std::size_t>(i)], kPointIds[i]);
        points->addWidget(new QLabel(kPointLabels[i], this), i, 0);
        points->addWidget(m_results[static_cast<std::size_t>(i)], i, 1);
    }

    m_pApply = new QPushButton("Apply", this);
    SetControlId(*m_pApply, kApply);
    auto* cancel = new QPushButton("Cancel", this);
    SetControlId(*cancel, kCancel);
    // Dialog buttons are auto-default in Qt; turning that off keeps Enter in an edit from pressing
    // Apply or Cancel.
    m_pApply->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(m_pApply, &QPushButton::clicked, this, &CCamMathDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CCamMathDlg::reject);

    auto* lobes = new QHBoxLayout;
    lobes->addWidget(m_pLow);
    lobes->addWidget(m_pHigh);
    lobes->addStretch();
    auto* groups = new QHBoxLayout;
    groups->addWidget(m_pSpecs);
    groups->addWidget(m_pPoints);
    auto* help = new QHBoxLayout;
    help->addWidget(new QLabel("Help Text:", this));
    help->addWidget(m_pHelp, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pApply);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lobes);
    layout->addLayout(groups);
    layout->addLayout(help);
    layout->addLayout(buttons);
    // Has to come last, since it uses the edits, unit labels, results and radios made above.
    RefreshLobe();
}

// The edits are child widgets and are deleted by the base class, after m_math has gone. Unbinding
// them here keeps them from holding pointers to dead records.
CCamMathDlg::~CCamMathDlg() {
    for (CEditFloatPt* e : m_edits) e->Bind(nullptr);
}

void CCamMathDlg::RefreshLobe() {
    for (CEditFloatPt* e : m_edits) e->ShowSpecValue();
    m_pIntakeUnit->setText(m_math.Working().intakeValveLift.GetUnitsText());
    m_pExhaustUnit->setText(m_math.Working().exhaustValveLift.GetUnitsText());
    // The events must be calculated before they are shown below; their order there matches the
    // IVO, IVC, EVO, EVC order of m_results.
    m_math.CalculateTimingPoints();
    const CCam& w = m_math.Working();
    const CFloatPtSpec* events[4] = {&w.ivoA, &w.ivcA, &w.evoA, &w.evcA};
    for (int i = 0; i < 4; ++i)
        SetControlTextFromSpec(*m_results[static_cast<std::size_t>(i)], *events[i]);
    m_pLow->setChecked(m_math.Lobe() == 0);
    m_pHigh->setChecked(m_math.Lobe() == 1);
}

void CCamMathDlg::OnLobe(int nLobe) {
    // The radio of the lobe shown does nothing (it would drop the edits).
    if (nLobe == m_math.Lobe()) return;
    // The question is asked only when the lobe has edits. Any answer but OK still switches, with
    // bKeep false.
    const bool bKeep = m_math.IsLobeModified() && ShowWarningMessage(213) == IDOK;
    m_math.SwitchLobe(nLobe, bKeep);
    setWindowTitle(QString("Cam Math Calculator") +
                   (m_math.Lobe() == 1 ? " (High Speed Lobe)" : " (Low Speed Lobe)"));
    // Also sets the radios from m_math.Lobe(), so they show the lobe really in use.
    RefreshLobe();
}

void CCamMathDlg::accept() {
    // The edit being left hands its text over; a refusal keeps the focus there.
    m_pApply->setFocus();
    // Lets the events raised by the focus change run, so that a refusal or a focus put back into
    // an edit is visible to the next test.
    QCoreApplication::processEvents();
    if (CEditFloatPt::IsRefusing() || qobject_cast<CEditFloatPt*>(focusWidget()) != nullptr) return;
    bool bLost = false;
    // A code other than 0 is the number of the message to show; the dialog stays open with its
    // values.
    if (const std::uint16_t nCode = m_math.MissingValue(); nCode != 0) {
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        return;
    }
    // Asked before Apply, so a refusal leaves the dialog open with nothing applied.
    if (!m_doc.ConfirmSpecChange(m_doc.camshaft.lowSpeedCam.ivoA)) return;
    m_math.Apply(bLost);
    // Shown after the lobe has been applied: it informs the user and cannot stop the change.
    if (bLost) ShowImportantMessage(118);
    QDialog::accept();
}

// Qt also comes here for Escape and the window's close button, so these cancel the work in m_math
// too.
void CCamMathDlg::reject() {
    m_math.Cancel();
    QDialog::reject();
}

}  // namespace kst
