/*
 * Builds a page for entering valve events under two timing methods, with the lifts below. The
 * edits hold no cam data of their own: each gets callbacks that fetch its record from the dialog's
 * manager and report a change back to it, after which the dialog updates its controls. RefreshPage
 * then sets the radio buttons and group states from the manager, so the manager stays the one
 * source of the page's state.
 */
#include "cam/ui/CamTimingPropPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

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

CCamTimingPropPage::CCamTimingPropPage(CCamDlg& dialog, QWidget* parent)
    : CCamPage(dialog, kHelpText, kHelp, parent) {
    m_pSeat = new QRadioButton("Seat-To-Seat Timing", this);
    m_pFifty = new QRadioButton("0.050-inch Timing", this);
    // Inside this class kSeatToSeat and kFiftyThou are control ids that hide the timing methods of
    // the same names. The methods must be written with kst::, as in the handlers below.
    SetControlId(*m_pSeat, kSeatToSeat);
    SetControlId(*m_pFifty, kFiftyThou);
    // The clicked signal comes from the user's click and not from setChecked, so RefreshPage can
    // set the buttons without calling this handler again.
    connect(m_pSeat, &QRadioButton::clicked, this,
            [this] { m_dlg.OnTimingMethodButton(kst::kSeatToSeat); });
    connect(m_pFifty, &QRadioButton::clicked, this,
            [this] { m_dlg.OnTimingMethodButton(kst::kFiftyThou); });

    // The order IVO, IVC, EVO, EVC is shared by the labels, the id arrays and the event index n
    // given to the manager; change them together.
    static const char* const kLabels[4] = {
        "Intake Valve Opens (IVO):", "Intake Valve Closes (IVC):", "Exhaust Valve Opens (EVO):",
        "Exhaust Valve Closes (EVC):"};
    const int seatIds[4] = {kSeatIvo, kSeatIvc, kSeatEvo, kSeatEvc};
    const int seatLabels[4] = {1778, 1780, 1782, 1784};
    const int fiftyIds[4] = {kFiftyIvo, kFiftyIvc, kFiftyEvo, kFiftyEvc};
    const int fiftyLabels[4] = {1794, 1798, 1803, 1807};
    auto group = [&](const char* title, int method, const int* ids, const int* labels) {
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        for (int n = 0; n < 4; ++n) {
            // The callbacks capture method and n by value because they outlive this loop and the
            // constructor.
            AddEdit(
                *grid, n, labels[n], kLabels[n], ids[n],
                [this, method, n]() -> CFloatPtSpec& {
                    return m_dlg.Manager().EventRecord(method, n);
                },
                [this, method, n](bool bHad, float fBefore) {
                    m_dlg.Manager().EventChanged(method, n, bHad, fBefore);
                    m_dlg.UpdateControls(this);
                });
        }
        return box;
    };
    m_pSeatGroup = group("Seat-to-Seat Valve Timing", kst::kSeatToSeat, seatIds, seatLabels);
    m_pFiftyGroup = group("0.050-Inch Valve Timing", kst::kFiftyThou, fiftyIds, fiftyLabels);
    auto* lifts = new QGroupBox("Maximum Lift At Valve", this);
    auto* gl = new QGridLayout(lifts);
    for (bool bIntake : {true, false}) {
        AddEdit(
            *gl, bIntake ? 0 : 1, 0, bIntake ? "Intake Lift At Valve:" : "Exhaust Lift At Valve:",
            bIntake ? kIntakeLift : kExhaustLift,
            [this, bIntake]() -> CFloatPtSpec& { return m_dlg.Manager().LiftRecord(bIntake); },
            [this, bIntake](bool bHad, float fBefore) {
                m_dlg.Manager().LiftChanged(bIntake, bHad, fBefore);
                m_dlg.UpdateControls(this);
            });
    }
    m_pNote = new QLabel(kNoteText, this);
    m_pNote->setWordWrap(true);
    SetControlId(*m_pNote, kNote);

    auto* methods = new QHBoxLayout;
    methods->addWidget(m_pSeat);
    methods->addWidget(m_pFifty);
    methods->addStretch();
    auto* sets = new QHBoxLayout;
    sets->addWidget(m_pSeatGroup);
    sets->addWidget(m_pFiftyGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(methods);
    layout->addLayout(sets);
    layout->addWidget(lifts);
    layout->addWidget(m_pNote);
    layout->addStretch();
    layout->addWidget(m_pHelp);
}

void CCamTimingPropPage::RefreshPage() {
    CCamPage::RefreshPage();
    CCamManager& m = m_dlg.Manager();
    const bool bSeat = m.TimingMethod() == kst::kSeatToSeat;
    // Both calls are needed: buttons of one parent exclude each other, and Qt does not let the
    // checked one be unchecked directly. Checking the other one is what clears it.
    m_pSeat->setChecked(bSeat);
    m_pFifty->setChecked(!bSeat);
    const bool bAuto = m.AutoRampRate();
    // Automatic ramp rate needs both sets of events, so it opens both groups; otherwise only the
    // group of the current method can be edited.
    m_pSeatGroup->setEnabled(bSeat || bAuto);
    m_pFiftyGroup->setEnabled(!bSeat || bAuto);
    m_pNote->setVisible(bAuto);
}

void CCamTimingPropPage::EnableControls(bool bEnable) {
    CCamPage::EnableControls(bEnable);
    m_pSeat->setEnabled(bEnable);
    m_pFifty->setEnabled(bEnable);
    // Runs last so that enabling the page ends with the group states that fit the timing method,
    // not with everything open.
    if (bEnable) RefreshPage();
}

}  // namespace kst
