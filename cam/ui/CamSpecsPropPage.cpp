/*
 * Shows the valve timing of the current cam on one page of the cam window and lets the user edit
 * it. The page keeps no cam values of its own: the edits reach their records through the dialog's
 * manager, and a change goes to SpecChanged before the dialog updates its controls. RefreshPage
 * fills the two read-only fields and decides, from the timing method and the automatic ramp rate,
 * which duration rows are open. EnableControls ends with that refresh when it switches the page
 * on, so the choice of rows is applied last.
 */
#include "cam/ui/CamSpecsPropPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/ErrCode.h"
#include "cam/ui/CamDlg.h"
#include "controls/ui/DialogControls.h"
#include "controls/ui/EditFloatPt.h"

namespace kst {

namespace {
constexpr const char* kHelpText =
    "Use the 'Search' tab to locate and test any camfile or enter custom cam specs in the fields "
    "provided.";
constexpr const char* kNoteText =
    "NOTE: Ramp Rate Auto-Calc requires both Seat-To-Seat and 0.050-inch Timing specs.";
}  // namespace

CCamSpecsPropPage::CCamSpecsPropPage(CCamDlg& dialog, QWidget* parent)
    : CCamPage(dialog, kHelpText, kHelp, parent) {
    m_pSeat = new QRadioButton("Seat-To-Seat Timing", this);
    m_pFifty = new QRadioButton("0.050-inch Timing", this);
    SetControlId(*m_pSeat, kSeatToSeat);
    SetControlId(*m_pFifty, kFiftyThou);
    // RefreshPage calls setChecked, which raises toggled but not clicked; listening to toggled
    // would send the method back to the dialog on a refresh. The kst:: name is the timing method,
    // while the bare kSeatToSeat above is the control id.
    connect(m_pSeat, &QRadioButton::clicked, this,
            [this] { m_dlg.OnTimingMethodButton(kst::kSeatToSeat); });
    connect(m_pFifty, &QRadioButton::clicked, this,
            [this] { m_dlg.OnTimingMethodButton(kst::kFiftyThou); });

    using F = CCamManager::SpecField;
    // The record is looked up by a call instead of being bound once, so the edit works on whatever
    // SpecRecord returns at that moment.
    auto add = [this](QGridLayout& g, int row, int labelId, const char* text, int editId, F field) {
        AddEdit(
            g, row, labelId, text, editId,
            [this, field]() -> CFloatPtSpec& { return m_dlg.Manager().SpecRecord(field); },
            [this, field](bool bHad, float fBefore) {
                const std::vector<std::uint16_t> messages =
                    m_dlg.Manager().SpecChanged(field, bHad, fBefore);
                m_dlg.UpdateControls(nullptr);
                // The boxes open once the edit's handling is over, one after
                // the other.
                if (!messages.empty())
                    QTimer::singleShot(0, this, [messages] {
                        // The messages are captured by copy, as the local vector is gone when the
                        // timer fires. With the page as the timer's context, the call is dropped
                        // if the page is destroyed first.
                        for (const std::uint16_t nMessage : messages)
                            ShowErrorMessage(ErrorMsg::FromNumber(nMessage));
                    });
            });
    };
    auto* intake = new QGroupBox("Intake Valve Timing", this);
    auto* gi = new QGridLayout(intake);
    add(*gi, 0, 1756, "Seat-To-Seat Duration:", kSeatIntakeDuration, F::kSeatIntakeDuration);
    add(*gi, 1, 1758, "0.050 Inch Duration:", kFiftyIntakeDuration, F::kFiftyIntakeDuration);
    add(*gi, 2, 0, "Intake Centerline:", kIntakeCenterline, F::kIntakeCenterline);
    add(*gi, 3, 0, "Intake Valve Max. Lift:", kIntakeLift, F::kIntakeLift);
    auto* exhaust = new QGroupBox("Exhaust Valve Timing", this);
    auto* ge = new QGridLayout(exhaust);
    add(*ge, 0, 1765, "Seat-To-Seat Duration:", kSeatExhaustDuration, F::kSeatExhaustDuration);
    add(*ge, 1, 1767, "0.050 Inch Duration:", kFiftyExhaustDuration, F::kFiftyExhaustDuration);
    // This field and the overlap below bypass add, so they have no change handler; RefreshPage
    // fills them and EnableControls switches them by name.
    m_pExhaustCenterline = new CEditFloatPt(exhaust);
    m_pExhaustCenterline->setReadOnly(true);
    m_pExhaustCenterline->setMaximumWidth(100);
    SetControlId(*m_pExhaustCenterline, kExhaustCenterline);
    ge->addWidget(new QLabel("Exhaust Centerline:", exhaust), 2, 0);
    ge->addWidget(m_pExhaustCenterline, 2, 1);
    add(*ge, 3, 0, "Exhaust Valve Max. Lift:", kExhaustLift, F::kExhaustLift);
    auto* lobes = new QGroupBox("Intake/Exhaust Lobe Relationships", this);
    auto* gl = new QGridLayout(lobes);
    add(*gl, 0, 0, "Cam Lobe-Center Angle:", kLobeCenter, F::kLobeCenter);
    m_pOverlap = new CEditFloatPt(lobes);
    m_pOverlap->setReadOnly(true);
    m_pOverlap->setMaximumWidth(100);
    SetControlId(*m_pOverlap, kOverlap);
    gl->addWidget(new QLabel("Valve Overlap:", lobes), 1, 0);
    gl->addWidget(m_pOverlap, 1, 1);

    m_pNote = new QLabel(kNoteText, this);
    m_pNote->setWordWrap(true);
    SetControlId(*m_pNote, kNote);
    auto* methods = new QHBoxLayout;
    methods->addWidget(m_pSeat);
    methods->addWidget(m_pFifty);
    methods->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(methods);
    layout->addWidget(intake);
    layout->addWidget(exhaust);
    layout->addWidget(lobes);
    layout->addWidget(m_pNote);
    layout->addStretch();
    layout->addWidget(m_pHelp);
}

void CCamSpecsPropPage::RefreshPage() {
    CCamPage::RefreshPage();
    CCamManager& m = m_dlg.Manager();
    // Both texts are emptied first, so no number from the cam shown before can remain.
    m_pExhaustCenterline->setText(QString());
    m_pOverlap->setText(QString());
    SetControlTextFromSpec(*m_pExhaustCenterline, m.CurrentCam().exhaustCenterline);
    SetControlTextFromSpec(*m_pOverlap, m.CurrentCam().valveOverlap);
    const bool bSeat = m.TimingMethod() == kst::kSeatToSeat;
    // Radio buttons with the same parent exclude each other, and Qt ignores unchecking the one
    // that is checked. The call that passes true therefore makes the switch, whichever of the two
    // it is.
    m_pSeat->setChecked(bSeat);
    m_pFifty->setChecked(!bSeat);
    const bool bAuto = m.AutoRampRate();
    // The display method's duration row, the other one only when the ramp
    // rate is worked out from both.
    for (Edit& e : m_edits) {
        const int id = GetControlId(*e.edit);
        const bool bSeatRow = id == kSeatIntakeDuration || id == kSeatExhaustDuration;
        const bool bFiftyRow = id == kFiftyIntakeDuration || id == kFiftyExhaustDuration;
        // Rows other than the durations follow the page's own state. With the seat-to-seat method
        // and no automatic ramp rate, the two seat rows open and the two 0.050-inch rows close;
        // with the automatic rate all four are open.
        bool bOn = isEnabled();
        if (bSeatRow) bOn = bSeat || bAuto;
        if (bFiftyRow) bOn = !bSeat || bAuto;
        e.edit->setEnabled(bOn);
        e.label->setEnabled(bOn);
    }
    m_pNote->setVisible(bAuto);
}

void CCamSpecsPropPage::EnableControls(bool bEnable) {
    CCamPage::EnableControls(bEnable);
    m_pSeat->setEnabled(bEnable);
    m_pFifty->setEnabled(bEnable);
    m_pExhaustCenterline->setEnabled(bEnable);
    m_pOverlap->setEnabled(bEnable);
    // RefreshPage sets the duration rows by method and ramp rate alone, so running it with bEnable
    // false would enable some of them again.
    if (bEnable) RefreshPage();
}

}  // namespace kst
