/*
 * Builds the tab pages that edit a pair of iterators, one for each search phase, and reads them
 * back to draw their controls. A user action goes to a handler such as SetMode, OnTolerance or
 * OnStep, which writes to one or both iterators and ends in Changed(). That discards the series,
 * redraws the page from the iterators and has the dialog redraw the others. The iterators belong
 * to the dialog and are the state the pages share, so a page takes its mode from them instead of
 * keeping a copy. RefreshPage in the pages below ends by applying the stored enable flag again,
 * because the set of usable controls depends on the mode just read.
 */
#include "iterator/ui/ItrMorvanePages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/KestDoc.h"
#include "base/Assert.h"
#include "base/ErrCode.h"
#include "cam/Cam.h"
#include "catalog/PartCat.h"
#include "chart/ui/Chart2D.h"
#include "iterator/Iterator.h"
#include "iterator/ui/IteratorPictures.h"
#include "iterator/ui/ItrMorvaneDlg.h"

namespace kst {

namespace {

// Pairs each text with its number as item data, so handlers read the value and never parse the
// label. The two lists are matched by position without a length check: values needs at least as
// many entries as texts.
QComboBox* Combo(const QStringList& texts, const std::vector<float>& values, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    for (int i = 0; i < texts.size(); ++i) combo->addItem(texts[i], double(values[std::size_t(i)]));
    return combo;
}

// The entry holding `f` becomes the selection (signals held back).
void SelectValue(QComboBox* combo, float f) {
    // Finds the entry by value, not by text. The allowance is relative above 1 and a flat 1e-4
    // below it: 2500 matches within 0.25, 0.02 within 0.0001. The closest entries in the lists
    // here, 0.001 and 0.002, are ten allowances apart, so they cannot be confused.
    const QSignalBlocker block(combo);
    for (int i = 0; i < combo->count(); ++i) {
        if (std::fabs(combo->itemData(i).toDouble() - double(f)) <=
            1e-4 * std::max(1.0, std::fabs(double(f)))) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    // A stored value the list does not offer leaves the box blank, which is clearer than showing a
    // neighbouring value that is not the one in use.
    combo->setCurrentIndex(-1);
}

// With nothing selected the item data is an invalid QVariant, which converts to 0.
float Selected(const QComboBox* combo) {
    return static_cast<float>(combo->currentData().toDouble());
}

// Button ids follow the order of the texts, so the id that idClicked delivers is the mode number
// itself: 0 Exclude, then 1, then 2 where a third text is given. Reordering the texts would change
// what the handlers do.
QButtonGroup* Modes(QWidget* parent, QLayout* into, const QStringList& texts) {
    auto* group = new QButtonGroup(parent);
    auto* box = new QGroupBox(parent);
    auto* row = new QHBoxLayout(box);
    for (int i = 0; i < texts.size(); ++i) {
        auto* radio = new QRadioButton(texts[i], box);
        radio->setObjectName(QString("mode%1").arg(texts[i]));
        group->addButton(radio, i);
        row->addWidget(radio);
    }
    into->addWidget(box);
    return group;
}

// Shows a mode without acting on it. An id that has no button leaves the selection as it was.
void CheckMode(QButtonGroup* group, int nMode) {
    const QSignalBlocker block(group);
    if (QAbstractButton* button = group->button(nMode)) button->setChecked(true);
}

// Multiplies the value counts of nCount slots starting at nFirst. Slots of type 0 or with no
// values are skipped instead of zeroing the product: counts 9, 9, 0 and 3 give 243. The result is
// 0 when no slot counts. The running product is 64 bits wide because several long ranges multiply
// quickly.
std::int64_t ProductOfCounts(const CIterator& it, int nFirst, int nCount) {
    std::int64_t n = 0;
    for (int slot = nFirst; slot < nFirst + nCount; ++slot) {
        const int c = it.Param(slot).Type() != 0 ? it.Param(slot).ValueCount() : 0;
        if (c > 0) n = (n == 0 ? 1 : n) * c;
    }
    return n;
}

}  // namespace

// --- the page base --------------------------------------------------------------------

CItrMorvanePage::CItrMorvanePage(CItrMorvaneDlg& dlg, QWidget* parent)
    : QWidget(parent), m_dlg(dlg) {}
// These return the dialog's own iterators by reference, so what one page writes is what the next
// page reads.
CIterator& CItrMorvanePage::One() { return m_dlg.PhaseOne(); }
CIterator& CItrMorvanePage::Two() { return m_dlg.PhaseTwo(); }
const CIterator& CItrMorvanePage::One() const { return m_dlg.PhaseOne(); }
const CIterator& CItrMorvanePage::Two() const { return m_dlg.PhaseTwo(); }
const CKestDoc& CItrMorvanePage::Base() const { return m_dlg.Baseline(); }

// Handlers call this last, once the iterators hold the new values, because the refresh reads them
// back. The series is dropped first so that no page is redrawn with results of the old plan.
// Passing this page as the exception spares it a second refresh.
void CItrMorvanePage::Changed() {
    m_dlg.DiscardResults();
    RefreshPage();
    m_dlg.RefreshAll(this);
}

// --- the sheet ---------------------------------------------------------------------------

CItrMorvanePropSheet::CItrMorvanePropSheet(CItrMorvaneDlg& dlg, QWidget* parent)
    : CEmbeddedPropSheet(parent, 0) {
    // The same page class serves both cams; the argument 0 or 1 selects the low-speed or the
    // high-speed one.
    m_apPages[kCamLow] = new CItrMorvaneCamPage(dlg, 0, this);
    m_apPages[kCamHigh] = new CItrMorvaneCamPage(dlg, 1, this);
    m_apPages[kInduction] = new CItrMorvaneInducPage(dlg, this);
    m_apPages[kBoreStroke] = new CItrMorvaneBoreStrokePage(dlg, this);
    m_apPages[kCriteria] = new CItrMorvaneCriteriaPage(dlg, this);
    m_apPages[kRun] = new CItrMorvaneRunPage(dlg, this);
    // Titles are matched to pages by index, so they have to stay in the order of the page
    // constants used above.
    const char* const titles[] = {"Cam Timing (Low Speed)",
                                  "Cam Timing (High Speed)",
                                  "Induction",
                                  "Bore/Stroke",
                                  "Optimize For",
                                  "Run/Results"};
    for (int i = 0; i < kPages; ++i) addTab(m_apPages[std::size_t(i)], titles[i]);
}

// --- cam timing ------------------------------------------------------------------------------

CItrMorvaneCamPage::CItrMorvaneCamPage(CItrMorvaneDlg& dlg, int nCam, QWidget* parent)
    : CItrMorvanePage(dlg, parent), m_nCam(nCam) {
    // The two cam pages need different object names, because their child widgets are named alike
    // on both.
    setObjectName(nCam == 0 ? "camLowPage" : "camHighPage");
    auto* col = new QVBoxLayout(this);
    m_pMode = Modes(this, col, {"Exclude", "Single", "Dual"});
    connect(m_pMode, &QButtonGroup::idClicked, this, &CItrMorvaneCamPage::SetMode);

    auto* grid = new QGridLayout;
    const char* const events[] = {"IVO:", "IVC:", "EVO:", "EVC:", "Activation RPM:"};
    grid->addWidget(new QLabel("<b>Baseline</b>", this), 0, 1);
    grid->addWidget(new QLabel("<b>Single Phase Test +/-</b>", this), 0, 2);
    grid->addWidget(new QLabel("<b>Dual Phase Test +/-</b>", this), 0, 3);
    grid->addWidget(new QLabel("<b>Window</b>", this), 0, 4);
    const QStringList tolTexts{"0", "1", "2", "4", "8", "16", "24", "32"};
    const std::vector<float> tolValues{0, 1, 2, 4, 8, 16, 24, 32};
    QStringList rpmTexts;
    std::vector<float> rpmValues;
    // Eleven entries, 0 to 5000 in steps of 500, for the activation RPM row. The valve events use
    // the short tolerance list above instead.
    for (int r = 0; r <= 5000; r += 500) {
        rpmTexts << QString::number(r);
        rpmValues.push_back(float(r));
    }
    // The index e is shared: it is the grid row less one, the place in the events and baseline
    // record arrays, and the offset from FirstSlot() of the iterator parameter. Entries 0 to 3 are
    // the valve events and 4 is the activation RPM, so SlotCount() may not exceed 5.
    for (int e = 0; e < SlotCount(); ++e) {
        grid->addWidget(new QLabel(events[e], this), e + 1, 0);
        m_apBase[std::size_t(e)] = new QLineEdit(this);
        m_apBase[std::size_t(e)]->setReadOnly(true);
        m_apBase[std::size_t(e)]->setMaximumWidth(70);
        grid->addWidget(m_apBase[std::size_t(e)], e + 1, 1);
        for (int phase = 0; phase < 2; ++phase) {
            QComboBox* combo =
                e < 4 ? Combo(tolTexts, tolValues, this) : Combo(rpmTexts, rpmValues, this);
            combo->setObjectName(QString("tolerance%1_%2").arg(phase + 1).arg(e));
            m_apTolerance[std::size_t(phase)][std::size_t(e)] = combo;
            grid->addWidget(combo, e + 1, 2 + phase);
            // The activated signal comes from a user's choice and not from setCurrentIndex, so a
            // refresh that selects an entry does not come back here as an edit.
            connect(combo, &QComboBox::activated, this,
                    [this, phase, e] { OnTolerance(phase, e); });
        }
        m_apWidth[std::size_t(e)] = new QLabel(this);
        m_apWidth[std::size_t(e)]->setObjectName(QString("width%1").arg(e));
        grid->addWidget(m_apWidth[std::size_t(e)], e + 1, 4);
    }
    // The step and count rows follow the last parameter row. With four slots these occupy rows 1
    // to 4, the step goes to row 5 and the count to row 6.
    const int nRow = SlotCount() + 1;
    grid->addWidget(new QLabel("Step Value:", this), nRow, 0);
    for (int phase = 0; phase < 2; ++phase) {
        m_apStep[std::size_t(phase)] = Combo({"1", "2", "4", "8"}, {1, 2, 4, 8}, this);
        m_apStep[std::size_t(phase)]->setObjectName(QString("step%1").arg(phase + 1));
        grid->addWidget(m_apStep[std::size_t(phase)], nRow, 2 + phase);
        connect(m_apStep[std::size_t(phase)], &QComboBox::activated, this,
                [this, phase] { OnStep(phase); });
        m_apCount[std::size_t(phase)] = new QLabel(this);
        m_apCount[std::size_t(phase)]->setObjectName(QString("count%1").arg(phase + 1));
    }
    grid->addWidget(new QLabel("Number of Tests:", this), nRow + 1, 0);
    grid->addWidget(m_apCount[0], nRow + 1, 2);
    grid->addWidget(m_apCount[1], nRow + 1, 3);
    col->addLayout(grid);
    m_pPicture = new QLabel(this);
    m_pPicture->setPixmap(ValveTimingPicture());
    col->addWidget(m_pPicture);
    col->addStretch();
}

// The low-speed page can be used with any baseline; the high-speed one needs a camshaft with
// variable valve timing.
bool CItrMorvaneCamPage::IsAvailable() const {
    return m_nCam == 0 || Base().camshaft.variableValveTiming;
}

// The first slot answers for the whole page, since SetMode switches a cam's parameters together in
// one call.
bool CItrMorvaneCamPage::IsIncluded() const {
    const CIterationParam& p = One().Param(FirstSlot());
    return IsAvailable() && p.Type() != 0 && p.IsEnabled();
}

// Dual requires phase one as well: a phase-two parameter left on while phase one is off does not
// count.
bool CItrMorvaneCamPage::IsDual() const {
    const CIterationParam& p = Two().Param(FirstSlot());
    return IsIncluded() && p.Type() != 0 && p.IsEnabled();
}

// Takes either phase's iterator. An unavailable high-speed page reports 0 tests even if its slots
// still hold ranges.
std::int64_t CItrMorvaneCamPage::TestCount(const CIterator& it) const {
    return IsAvailable() ? ProductOfCounts(it, FirstSlot(), SlotCount()) : 0;
}

// Turns the mode into one switch for each phase: mode 0 has both off, 1 has phase one on, 2 has
// both on. Both iterators are written each time, so going from Dual to Single also turns phase two
// off.
void CItrMorvaneCamPage::SetMode(int nMode) {
    for (int phase = 0; phase < 2; ++phase) {
        CIterator& it = phase == 0 ? One() : Two();
        const bool bOn = phase == 0 ? nMode >= 1 : nMode == 2;
        if (m_nCam == 0) {
            it.EnableLowCamParams(bOn);
        } else {
            it.EnableHighCamParams(bOn);
        }
    }
    Changed();
}

// Sets the range of one parameter in one phase. The centre is taken from the baseline on each
// call, so repeated choices replace the range and never shift it. A slot of type 0 is not in use
// and is left alone.
void CItrMorvaneCamPage::OnTolerance(int nPhase, int nEvent) {
    CIterator& it = nPhase == 0 ? One() : Two();
    CIterationParam& param = it.Param(FirstSlot() + nEvent);
    if (param.Type() == 0) return;
    const CCam& cam = m_nCam == 0 ? Base().camshaft.lowSpeedCam : Base().camshaft.highSpeedCam;
    // The order must match the slot order from FirstSlot(), as nEvent indexes both.
    const CFloatPtSpec* records[] = {&cam.ivoA, &cam.ivcA, &cam.evoA, &cam.evcA,
                                     &Base().camshaft.activationRpm};
    param.SetCentreAndTolerance(records[nEvent]->GetValue(),
                                Selected(m_apTolerance[std::size_t(nPhase)][std::size_t(nEvent)]));
    Changed();
}

// One step serves the four valve events of a phase. The loop stops at 4 so that the activation
// RPM, which has a far wider range, keeps its own step.
void CItrMorvaneCamPage::OnStep(int nPhase) {
    CIterator& it = nPhase == 0 ? One() : Two();
    for (int e = 0; e < 4; ++e) {
        CIterationParam& param = it.Param(FirstSlot() + e);
        if (param.Type() != 0) param.SetStep(Selected(m_apStep[std::size_t(nPhase)]));
    }
    Changed();
}

void CItrMorvaneCamPage::RefreshPage() {
    const bool bAvailable = IsAvailable();
    // The mode is worked out from the iterators, so presets and other changes made outside this
    // page show up correctly.
    const int nMode = !IsIncluded() ? 0 : (IsDual() ? 2 : 1);
    CheckMode(m_pMode, nMode);
    const CCam& cam = m_nCam == 0 ? Base().camshaft.lowSpeedCam : Base().camshaft.highSpeedCam;
    const CFloatPtSpec* records[] = {&cam.ivoA, &cam.ivcA, &cam.evoA, &cam.evcA,
                                     &Base().camshaft.activationRpm};
    for (int e = 0; e < SlotCount(); ++e) {
        // Without variable timing the high-speed page shows nothing to change.
        m_apBase[std::size_t(e)]->setText(
            bAvailable && records[e]->IsValid()
                ? QString::number(double(records[e]->GetValue()), 'f', e < 4 ? 1 : 0)
                : QString());
        // The window is the full width covered around the baseline, and in dual mode phase two's
        // width is added to phase one's. With +/-16 in phase one and +/-4 in phase two it shows
        // 40.0 in Dual, 32.0 in Single and 0.0 in Exclude.
        float fWidth = 0.0f;
        for (int phase = 0; phase < 2; ++phase) {
            const CIterationParam& p = (phase == 0 ? One() : Two()).Param(FirstSlot() + e);
            QComboBox* combo = m_apTolerance[std::size_t(phase)][std::size_t(e)];
            // The stored tolerance is shown even while the page is excluded, so the user can see
            // what including it would bring back.
            if (bAvailable && p.Type() != 0 && p.Tolerance().IsValid()) {
                SelectValue(combo, p.Tolerance().GetValue());
                // Excluded, the page varies nothing: every window is 0.
                if ((phase == 0 && nMode >= 1) || nMode == 2)
                    fWidth += 2.0f * p.Tolerance().GetValue();
            } else {
                // Nothing to show for this slot: the box is blanked so that an earlier choice does
                // not linger.
                const QSignalBlocker block(combo);
                combo->setCurrentIndex(-1);
            }
        }
        m_apWidth[std::size_t(e)]->setText(bAvailable ? QString::number(double(fWidth), 'f', 1)
                                                      : QString());
    }
    for (int phase = 0; phase < 2; ++phase) {
        // The first slot can speak for the phase because OnStep gives the four events the same
        // step. Without a valid step the box keeps its last selection.
        const CIterationParam& p = (phase == 0 ? One() : Two()).Param(FirstSlot());
        if (bAvailable && p.Type() != 0 && p.Step().IsValid()) {
            SelectValue(m_apStep[std::size_t(phase)], p.Step().GetValue());
        }
        m_apCount[std::size_t(phase)]->setText(
            bAvailable ? QString::number(phase == 0 ? PhaseOneTestCount() : PhaseTwoTestCount())
                       : QString());
    }
    EnableControls(m_bEnabled);
}

// Stores the flag for later refreshes, then combines three conditions: controls on, page
// available, and mode. Single opens the phase-one column, Dual opens both, and Exclude leaves just
// the mode buttons usable.
void CItrMorvaneCamPage::EnableControls(bool bOn) {
    m_bEnabled = bOn;
    const bool bUse = bOn && IsAvailable();
    for (QAbstractButton* b : m_pMode->buttons()) b->setEnabled(bUse);
    const int nMode = !IsIncluded() ? 0 : (IsDual() ? 2 : 1);
    for (int e = 0; e < SlotCount(); ++e) {
        m_apTolerance[0][std::size_t(e)]->setEnabled(bUse && nMode >= 1);
        m_apTolerance[1][std::size_t(e)]->setEnabled(bUse && nMode == 2);
    }
    m_apStep[0]->setEnabled(bUse && nMode >= 1);
    m_apStep[1]->setEnabled(bUse && nMode == 2);
}

// --- induction ---------------------------------------------------------------------------------

namespace {
// Keys are consecutive, so a tree row plus this key finds its catalog entry. Both the tree and
// ManifoldRecord rely on it.
constexpr unsigned kFirstManifoldKey =
    34780;  // the 32 intake manifolds of the catalog, in tree order
// First row of each family, with 32 as the end mark. Family f covers the rows from entry f up to,
// but not including, entry f + 1: 13, 14 and 5 manifolds. A change here must agree with the ids in
// HasRunnerSelected.
constexpr int kFamilyFirstRow[4] = {0, 13, 27, 32};
const char* const kFamilies[3] = {"Domestic Intake Manifolds", "Sport-Compact Intake Manifolds",
                                  "Individual Runner"};

// Builds the record the manifold list stores and compares, from the catalog entry for a row. The
// entry has to exist, and its part number is expected to lie in the 1 to 32 range given to the
// record.
CPartTypeSpec ManifoldRecord(int nRow) {
    const PartCatEntry* entry = PartCatFind(kFirstManifoldKey + unsigned(nRow));
    KST_ASSERT(entry != nullptr);
    CPartTypeSpec record("Manifold Type", 1, 32);
    record.SetValue(entry->m_nPartNum, entry->m_pszName, false);
    return record;
}
}  // namespace

CItrMorvaneInducPage::CItrMorvaneInducPage(CItrMorvaneDlg& dlg, QWidget* parent)
    : CItrMorvanePage(dlg, parent) {
    setObjectName("inductionPage");
    auto* col = new QVBoxLayout(this);
    m_pMode = Modes(this, col, {"Exclude", "Include"});
    connect(m_pMode, &QButtonGroup::idClicked, this, [this](int nMode) {
        // The list is created on first use, before the parameter is switched on or off. An
        // existing list is kept, so excluding the page and including it again does not go through
        // a rebuild of the selection.
        if (One().Param(0).Type() == 0) One().SetManifoldList(32);
        One().EnableManifoldParam(nMode == 1);
        Changed();
    });
    auto* box = new QGroupBox("Manifolds to Test", this);
    auto* boxCol = new QVBoxLayout(box);
    m_pTree = new QTreeWidget(box);
    m_pTree->setObjectName("manifoldTree");
    m_pTree->setHeaderHidden(true);
    for (int f = 0; f < 3; ++f) {
        auto* family = new QTreeWidgetItem(m_pTree, {kFamilies[f]});
        // Families are plain checkable items without Qt's automatic tristate. Passing a tick down
        // to the rows and back up is done by OnItemChanged and RefreshPage.
        family->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        family->setCheckState(0, Qt::Unchecked);
        m_apFamilies[std::size_t(f)] = family;
        for (int row = kFamilyFirstRow[f]; row < kFamilyFirstRow[f + 1]; ++row) {
            const PartCatEntry* entry = PartCatFind(kFirstManifoldKey + unsigned(row));
            auto* item = new QTreeWidgetItem(family, {entry ? entry->m_pszName : "?"});
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            // The row travels with the item, so OnItemChanged can tell which manifold was ticked
            // without searching the tree.
            item->setData(0, Qt::UserRole, row);
            m_apRows[std::size_t(row)] = item;
        }
    }
    m_pTree->expandAll();
    // Connected after the tree is filled, because setCheckState emits itemChanged. Earlier, the
    // handler would run while the count label and the radio buttons below do not exist yet.
    connect(m_pTree, &QTreeWidget::itemChanged, this, &CItrMorvaneInducPage::OnItemChanged);
    boxCol->addWidget(m_pTree, 1);
    m_pExisting = new QRadioButton("Use existing induction flow", box);
    m_pIncrease = new QRadioButton("Increase induction flow on all IRs", box);
    m_pIncrease->setObjectName("increaseIrFlow");
    auto* irGroup = new QButtonGroup(this);
    irGroup->addButton(m_pExisting, 0);
    irGroup->addButton(m_pIncrease, 1);
    connect(irGroup, &QButtonGroup::idClicked, this, [this](int n) {
        // The manifold list lives in phase one alone, but the flow setting goes to both phases so
        // that they simulate alike.
        One().SetIrFlowIncrease(n == 1);
        Two().SetIrFlowIncrease(n == 1);
        Changed();
    });
    boxCol->addWidget(m_pExisting);
    boxCol->addWidget(m_pIncrease);
    auto* note = new QLabel(
        "Increase induction flow to compensate for lack of common plenum (required for realistic "
        "side-by-side comparisons).",
        box);
    note->setWordWrap(true);
    boxCol->addWidget(note);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel("Number of Tests:", box));
    m_pCount = new QLabel(box);
    m_pCount->setObjectName("inductionCount");
    count->addWidget(m_pCount);
    count->addStretch();
    boxCol->addLayout(count);
    col->addWidget(box, 1);
}

// Slot 0 must hold a manifold list and be switched on. Slot 0 of phase two is not consulted.
bool CItrMorvaneInducPage::IsIncluded() const {
    const CIterationParam& p = One().Param(0);
    return p.Type() == ParamType::kManifold && p.IsEnabled();
}

// One test for each manifold in the list. The enabled flag is not considered, so an excluded page
// still shows the size of its selection.
std::int64_t CItrMorvaneInducPage::PhaseOneTestCount() const {
    return One().Param(0).Type() == ParamType::kManifold ? One().Param(0).ItemCount() : 0;
}

// Makes one row's membership match bOn, and creates the list if there is none. Testing HasItem
// first lets it be called for a row already in the wanted state, as happens when a family is
// ticked with some of its rows already chosen: nothing is added twice or removed when absent.
void CItrMorvaneInducPage::SetRow(int nRow, bool bOn) {
    CIterationParam& list = One().Param(0);
    if (list.Type() != ParamType::kManifold) One().SetManifoldList(32);
    const CPartTypeSpec record = ManifoldRecord(nRow);
    if (bOn && !list.HasItem(record.GetValue())) list.AddItem(record);
    if (!bOn && list.HasItem(record.GetValue())) list.RemoveItem(record);
}

void CItrMorvaneInducPage::OnItemChanged(QTreeWidgetItem* item) {
    // RefreshPage sets check marks too, and each change emits itemChanged. Without this guard a
    // refresh would be taken for user edits, and unticking a family because one row is missing
    // would clear the rest of its rows.
    if (m_bUpdating) return;
    const bool bOn = item->checkState(0) == Qt::Checked;
    // An item that is not a family makes find return the end, which gives 3, so the value also
    // tells families from rows.
    const int nFamily = static_cast<int>(std::find(m_apFamilies.begin(), m_apFamilies.end(), item) -
                                         m_apFamilies.begin());
    if (nFamily < 3) {
        for (int row = kFamilyFirstRow[nFamily]; row < kFamilyFirstRow[nFamily + 1]; ++row)
            SetRow(row, bOn);
    } else {
        SetRow(item->data(0, Qt::UserRole).toInt(), bOn);
    }
    Changed();
}

// Puts all 32 manifolds in the list, asks for the increased runner flow in both phases and
// includes the page. It redraws this page only and does not go through Changed(), so a caller must
// see to the series and the other pages itself.
void CItrMorvaneInducPage::SelectAll() {
    for (int row = 0; row < 32; ++row) SetRow(row, true);
    One().SetIrFlowIncrease(true);
    Two().SetIrFlowIncrease(true);
    One().EnableManifoldParam(true);
    RefreshPage();
}

void CItrMorvaneInducPage::ClearSelection() {
    // An empty list, included or excluded as it was.
    const bool bEnabled = One().Param(0).IsEnabled();
    // The enabled flag was read beforehand and is written back afterwards, so the result does not
    // depend on the state in which a new list starts. Like SelectAll, this refreshes just this
    // page.
    One().SetManifoldList(32);
    One().EnableManifoldParam(bEnabled);
    RefreshPage();
}

bool CItrMorvaneInducPage::HasRunnerSelected() const {
    const CIterationParam& list = One().Param(0);
    if (list.Type() != ParamType::kManifold) return false;
    // These ids are record values, not rows: the Individual Runner family has rows 27 to 31, and
    // the test holds as long as a manifold's value is its row plus one.
    for (int id = 28; id <= 32; ++id)
        if (list.HasItem(id)) return true;
    return false;
}

void CItrMorvaneInducPage::RefreshPage() {
    m_bUpdating = true;
    CheckMode(m_pMode, IsIncluded() ? 1 : 0);
    const CIterationParam& list = One().Param(0);
    for (int f = 0; f < 3; ++f) {
        // A family is ticked when its whole range is in the list. Twelve of the thirteen domestic
        // manifolds leave it unticked, and ticking it then adds the missing one.
        bool bAll = true;
        for (int row = kFamilyFirstRow[f]; row < kFamilyFirstRow[f + 1]; ++row) {
            const bool bOn =
                list.Type() == ParamType::kManifold && list.HasItem(ManifoldRecord(row).GetValue());
            m_apRows[std::size_t(row)]->setCheckState(0, bOn ? Qt::Checked : Qt::Unchecked);
            bAll = bAll && bOn;
        }
        m_apFamilies[std::size_t(f)]->setCheckState(0, bAll ? Qt::Checked : Qt::Unchecked);
    }
    m_bUpdating = false;
    (One().IsIrFlowIncrease() ? m_pIncrease : m_pExisting)->setChecked(true);
    m_pCount->setText(QString::number(PhaseOneTestCount()));
    EnableControls(m_bEnabled);
}

void CItrMorvaneInducPage::EnableControls(bool bOn) {
    // The run page's state decides: a refresh during a run enables nothing.
    m_bEnabled = bOn;
    for (QAbstractButton* b : m_pMode->buttons()) b->setEnabled(bOn);
    m_pTree->setEnabled(bOn && IsIncluded());
    // The flow choice concerns individual runner manifolds, so it opens once at least one of them
    // is in the list and the page is included.
    const bool bIr = bOn && IsIncluded() && HasRunnerSelected();
    m_pExisting->setEnabled(bIr);
    m_pIncrease->setEnabled(bIr);
}

// --- bore and stroke
// -------------------------------------------------------------------------------

namespace {
// Each text list and its value list have nine entries in the same order, as Combo pairs them by
// position. The metric lists are round figures of their own, not conversions. The default ranges
// set in OnConstant must appear in these lists, or the boxes would go blank after a reset.
const QStringList kTolTextsIn{"0",     "0.010", "0.050", "0.080", "0.100",
                              "0.250", "0.500", "1.000", "2.000"};
const std::vector<float> kTolIn{0, 0.01f, 0.05f, 0.08f, 0.1f, 0.25f, 0.5f, 1, 2};
const QStringList kStepTextsIn{"0.001", "0.002", "0.005", "0.010", "0.020",
                               "0.050", "0.100", "0.125", "0.500"};
const std::vector<float> kStepIn{0.001f, 0.002f, 0.005f, 0.01f, 0.02f, 0.05f, 0.1f, 0.125f, 0.5f};
const QStringList kTolTextsMm{"0",    "0.10",  "0.50",  "1.00", "2.00",
                              "5.00", "10.00", "20.00", "50.00"};
const std::vector<float> kTolMm{0, 0.1f, 0.5f, 1, 2, 5, 10, 20, 50};
const QStringList kStepTextsMm{"0.01", "0.02", "0.05", "0.10", "0.20",
                               "0.50", "1.0",  "5.0",  "10.0"};
const std::vector<float> kStepMm{0.01f, 0.02f, 0.05f, 0.1f, 0.2f, 0.5f, 1, 5, 10};
constexpr double kPi = 3.1415927;
}  // namespace

CItrMorvaneBoreStrokePage::CItrMorvaneBoreStrokePage(CItrMorvaneDlg& dlg, QWidget* parent)
    : CItrMorvanePage(dlg, parent) {
    setObjectName("boreStrokePage");
    auto* col = new QVBoxLayout(this);
    m_pMode = Modes(this, col, {"Exclude", "Single", "Dual"});
    connect(m_pMode, &QButtonGroup::idClicked, this, &CItrMorvaneBoreStrokePage::SetMode);
    m_pConstant = new QCheckBox("Maintain Current Displacement", this);
    m_pConstant->setObjectName("maintainDisplacement");
    connect(m_pConstant, &QCheckBox::clicked, this, &CItrMorvaneBoreStrokePage::OnConstant);
    col->addWidget(m_pConstant);
    auto* row = new QHBoxLayout;
    auto* grid = new QGridLayout;
    // The units are settled here for the life of the page: the boxes are filled once with inch or
    // millimetre values, and the handlers pass those numbers on unconverted.
    const bool bForeign = IsForeign();
    grid->addWidget(new QLabel("<b>Single Phase +/-</b>", this), 0, 2);
    grid->addWidget(new QLabel("<b>Dual Phase +/-</b>", this), 0, 3);
    const char* const names[] = {"Bore:", "Stroke:"};
    for (int k = 0; k < 2; ++k) {
        grid->addWidget(new QLabel(names[k], this), k + 1, 0);
        m_apValues[std::size_t(k)] = new QLabel(this);
        m_apValues[std::size_t(k)]->setObjectName(k == 0 ? "boreValue" : "strokeValue");
        grid->addWidget(m_apValues[std::size_t(k)], k + 1, 1);
        for (int phase = 0; phase < 2; ++phase) {
            QComboBox* combo =
                Combo(bForeign ? kTolTextsMm : kTolTextsIn, bForeign ? kTolMm : kTolIn, this);
            combo->setObjectName(
                QString("%1Tolerance%2").arg(k == 0 ? "bore" : "stroke").arg(phase + 1));
            m_apTolerance[std::size_t(phase)][std::size_t(k)] = combo;
            grid->addWidget(combo, k + 1, 2 + phase);
            connect(combo, &QComboBox::activated, this,
                    [this, phase, k] { OnTolerance(phase, k == 0); });
        }
    }
    grid->addWidget(new QLabel("Step Value:", this), 3, 0);
    for (int phase = 0; phase < 2; ++phase) {
        m_apStep[std::size_t(phase)] =
            Combo(bForeign ? kStepTextsMm : kStepTextsIn, bForeign ? kStepMm : kStepIn, this);
        m_apStep[std::size_t(phase)]->setObjectName(QString("boreStrokeStep%1").arg(phase + 1));
        grid->addWidget(m_apStep[std::size_t(phase)], 3, 2 + phase);
        connect(m_apStep[std::size_t(phase)], &QComboBox::activated, this,
                [this, phase] { OnStep(phase); });
        m_apCount[std::size_t(phase)] = new QLabel(this);
        m_apCount[std::size_t(phase)]->setObjectName(QString("boreStrokeCount%1").arg(phase + 1));
        grid->addWidget(m_apCount[std::size_t(phase)], 4, 2 + phase);
    }
    grid->addWidget(new QLabel("Number of Tests:", this), 4, 0);
    const char* const limits[] = {"Bore range:", "Stroke range:", "Displacement range:"};
    for (int k = 0; k < 3; ++k) {
        grid->addWidget(new QLabel(limits[k], this), 5 + k, 0);
        for (int m = 0; m < 2; ++m) {
            // Six labels in minimum and maximum pairs: 0 and 1 for bore, 2 and 3 for stroke, 4 and
            // 5 for displacement. RefreshPage fills them by the same numbering.
            m_apLimits[std::size_t(2 * k + m)] = new QLabel(this);
            m_apLimits[std::size_t(2 * k + m)]->setObjectName(QString("limit%1").arg(2 * k + m));
            grid->addWidget(m_apLimits[std::size_t(2 * k + m)], 5 + k, 2 + m);
        }
    }
    row->addLayout(grid, 1);
    m_pPicture = new QLabel(this);
    m_pPicture->setPixmap(BoreStrokePicture());
    row->addWidget(m_pPicture);
    col->addLayout(row);
    col->addStretch();
}

bool CItrMorvaneBoreStrokePage::IsForeign() const { return Base().IsForeignUnits() != 0; }

// Either dimension is enough, because under constant displacement one of them is derived from the
// other and need not be varied itself.
bool CItrMorvaneBoreStrokePage::IsIncluded() const {
    const CIterationParam& bore = One().Param(5);
    const CIterationParam& stroke = One().Param(6);
    return (bore.Type() != 0 && bore.IsEnabled()) || (stroke.Type() != 0 && stroke.IsEnabled());
}

bool CItrMorvaneBoreStrokePage::IsDual() const {
    const CIterationParam& bore = Two().Param(5);
    const CIterationParam& stroke = Two().Param(6);
    return IsIncluded() &&
           ((bore.Type() != 0 && bore.IsEnabled()) || (stroke.Type() != 0 && stroke.IsEnabled()));
}

// Slots 5 and 6 are bore and stroke. Nine values of each give 81 tests; if just one of them has
// values, its count stands alone, since ProductOfCounts skips the empty slot.
std::int64_t CItrMorvaneBoreStrokePage::TestCount(const CIterator& it) const {
    return ProductOfCounts(it, 5, 2);
}

void CItrMorvaneBoreStrokePage::SetMode(int nMode) {
    One().EnableBoreStrokeParams(nMode >= 1);
    Two().EnableBoreStrokeParams(nMode == 2);
    Changed();
}

void CItrMorvaneBoreStrokePage::OnTolerance(int nPhase, bool bBore) {
    CIterator& it = nPhase == 0 ? One() : Two();
    CIterationParam& param = it.Param(bBore ? 5 : 6);
    if (param.Type() == 0) return;
    const float fTolerance = Selected(m_apTolerance[std::size_t(nPhase)][bBore ? 0 : 1]);
    // Always centred on the baseline dimension, so a new tolerance replaces the old range instead
    // of building on it.
    param.SetCentreAndTolerance((bBore ? Base().bore : Base().stroke).GetValue(), fTolerance);
    // Both phases are switched together so that they agree on which dimension is derived. Choosing
    // a bore tolerance passes (false, true), the same pair OnConstant starts with; a stroke
    // tolerance passes the reverse.
    if (One().IsConstantDisplacement()) {
        // The dimension given a tolerance is the varied one; the other follows.
        for (CIterator* each : {&One(), &Two()}) each->SetConstantDisplacement(!bBore, bBore);
    }
    Changed();
}

// Bore and stroke share one step within a phase, which lets RefreshPage read it back from
// whichever of the two is varied.
void CItrMorvaneBoreStrokePage::OnStep(int nPhase) {
    CIterator& it = nPhase == 0 ? One() : Two();
    for (int slot : {5, 6})
        if (it.Param(slot).Type() != 0)
            it.Param(slot).SetStep(Selected(m_apStep[std::size_t(nPhase)]));
    Changed();
}

void CItrMorvaneBoreStrokePage::OnConstant(bool bOn) {
    const bool bForeign = IsForeign();
    if (bOn) {
        // Constant displacement starts with bore varied and stroke following. A stroke tolerance
        // chosen later swaps the roles in OnTolerance.
        for (CIterator* it : {&One(), &Two()}) it->SetConstantDisplacement(false, true);
    } else {
        // The default ranges again, in the mode the page was in (setting
        // the ranges up switches both phases on).
        const bool bPhaseOne = IsIncluded(), bPhaseTwo = IsDual();
        for (CIterator* it : {&One(), &Two()}) it->ClearConstantDisplacement();
        // Phase one searches wide and coarse, phase two narrow and fine. In inches that is +/-0.5
        // by 0.125, then +/-0.08 by 0.02, four steps to each side in both cases. The enable calls
        // below must come after these two.
        One().SetBoreStrokeRanges(bForeign ? 10.0f : 0.5f, bForeign ? 1.0f : 0.125f);
        Two().SetBoreStrokeRanges(bForeign ? 2.0f : 0.08f, bForeign ? 0.5f : 0.02f);
        One().EnableBoreStrokeParams(bPhaseOne);
        Two().EnableBoreStrokeParams(bPhaseTwo);
    }
    // The plan changed: the series made for the old one is of no use.
    Changed();
}

void CItrMorvaneBoreStrokePage::RefreshPage() {
    const int nMode = !IsIncluded() ? 0 : (IsDual() ? 2 : 1);
    CheckMode(m_pMode, nMode);
    {
        const QSignalBlocker block(m_pConstant);
        m_pConstant->setChecked(One().IsConstantDisplacement());
    }
    const bool bForeign = IsForeign();
    const char* fmt = bForeign ? "%.2f mm" : "%.3f in";
    // A derived dimension has no fixed value to show: it changes with the varied one from test to
    // test.
    m_apValues[0]->setText(
        One().IsBoreDerived() ? "(Auto)" : QString::asprintf(fmt, double(Base().bore.GetValue())));
    m_apValues[1]->setText(One().IsStrokeDerived()
                               ? "(Auto)"
                               : QString::asprintf(fmt, double(Base().stroke.GetValue())));
    for (int phase = 0; phase < 2; ++phase) {
        const CIterator& it = phase == 0 ? One() : Two();
        for (int k = 0; k < 2; ++k) {
            const CIterationParam& p = it.Param(5 + k);
            if (p.Type() != 0 && p.Tolerance().IsValid())
                SelectValue(m_apTolerance[std::size_t(phase)][std::size_t(k)],
                            p.Tolerance().GetValue());
        }
        // Reads the step from the varied dimension: slot 6 when bore is derived, otherwise slot 5.
        // Phase one's setting decides for both phases, as they are always switched together here.
        const CIterationParam& p = it.Param(One().IsBoreDerived() ? 6 : 5);
        if (p.Type() != 0 && p.Step().IsValid())
            SelectValue(m_apStep[std::size_t(phase)], p.Step().GetValue());
        m_apCount[std::size_t(phase)]->setText(
            QString::number(phase == 0 ? PhaseOneTestCount() : PhaseTwoTestCount()));
    }
    // Limits: the phase-one range, widened by phase two's in dual mode;
    // all 0 while the page is excluded.
    double lim[4] = {0, 0, 0, 0};
    // Entries 0 and 1 receive the bore limits, 2 and 3 the stroke limits. A 4.000 in bore with
    // +/-0.5 in phase one and +/-0.08 in phase two gives 3.420 to 4.580 in Dual and 3.500 to 4.500
    // in Single.
    for (int k = 0; k < 2 && nMode >= 1; ++k) {
        const float c = (k == 0 ? Base().bore : Base().stroke).GetValue();
        const CIterationParam& p1 = One().Param(5 + k);
        const CIterationParam& p2 = Two().Param(5 + k);
        double t = p1.Tolerance().IsValid() ? p1.Tolerance().GetValue() : 0.0;
        if (nMode == 2 && p2.Tolerance().IsValid()) t += p2.Tolerance().GetValue();
        lim[2 * k] = c - t;
        lim[2 * k + 1] = c + t;
    }
    const double n = Base().cylinders.GetValue();
    double dmin = 0, dmax = 0;
    if (nMode >= 1 && One().IsConstantDisplacement()) {
        double v = Base().blockVolume.GetValue();
        // Bore and stroke in millimetres need the volume in cubic millimetres, hence 1000 to the
        // cubic centimetre. With units code 10 the value is used as it stands.
        if (Base().blockVolume.GetUnits() != 10) v *= 1000.0;
        // Solves volume = cylinders * pi / 4 * bore^2 * stroke for the derived dimension and
        // overwrites the limits the loop gave it. The ends cross over: the longest stroke gives
        // the smallest bore. For eight cylinders, 350 cubic inches and a stroke of 2.98 to 3.98
        // in, the bore runs from about 3.74 to 4.32 in.
        if (One().IsBoreDerived()) {
            lim[0] = std::sqrt(4 * v / (lim[3] * n * kPi));
            lim[1] = std::sqrt(4 * v / (lim[2] * n * kPi));
        } else {
            // The bore enters squared, so a small change moves the stroke a good deal: with the
            // same engine, a bore of 3.5 to 4.5 in needs a stroke from about 4.55 down to 2.75 in.
            lim[2] = 4 * v / (lim[1] * lim[1] * n * kPi);
            lim[3] = 4 * v / (lim[0] * lim[0] * n * kPi);
        }
        // Taken again from the baseline, because v may have been scaled for the calculation. Both
        // ends are equal, as the displacement does not vary.
        dmin = dmax = Base().blockVolume.GetValue();
    } else if (nMode >= 1) {
        const double f = bForeign ? 0.1 : 1.0;  // mm to cm: cubic centimetres
        // Independent ranges: the extremes pair the smallest bore with the shortest stroke and the
        // largest with the longest. Four cylinders of 100 by 80 mm come to 4 * 10 * 10 * 8 * pi /
        // 4, about 2513 cc.
        dmin = n * (lim[0] * f) * (lim[0] * f) * (lim[2] * f) * kPi / 4;
        dmax = n * (lim[1] * f) * (lim[1] * f) * (lim[3] * f) * kPi / 4;
    }
    for (int i = 0; i < 4; ++i) m_apLimits[std::size_t(i)]->setText(QString::asprintf(fmt, lim[i]));
    const char* vfmt = bForeign ? "%.2f cc" : "%.1f ci";
    m_apLimits[4]->setText(QString::asprintf(vfmt, dmin));
    m_apLimits[5]->setText(QString::asprintf(vfmt, dmax));
    EnableControls(m_bEnabled);
}

void CItrMorvaneBoreStrokePage::EnableControls(bool bOn) {
    m_bEnabled = bOn;
    // The mode buttons ignore the mode itself, so an excluded page can be included again; the
    // controls below need phase one on.
    for (QAbstractButton* b : m_pMode->buttons()) b->setEnabled(bOn);
    const int nMode = !IsIncluded() ? 0 : (IsDual() ? 2 : 1);
    m_pConstant->setEnabled(bOn && nMode >= 1);
    for (int phase = 0; phase < 2; ++phase) {
        // Under constant displacement both lists stay open: a tolerance
        // chosen for either dimension makes it the varied one.
        const bool bPhase = bOn && (phase == 0 ? nMode >= 1 : nMode == 2);
        m_apTolerance[std::size_t(phase)][0]->setEnabled(bPhase);
        m_apTolerance[std::size_t(phase)][1]->setEnabled(bPhase);
        m_apStep[std::size_t(phase)]->setEnabled(bPhase);
    }
}

// --- the criterion
// -------------------------------------------------------------------------------------

namespace {
// The index is the criterion code stored in the iterators and also the radio button's id. Codes 0
// and 1 concern torque, 2 and 3 horsepower, and the odd ones the area under the curve.
// RefreshChart depends on this order, and the range texts below must follow it.
const char* const kCriterionTexts[4] = {
    "Optimize for Peak Torque", "Optimize Area under Torque Curve", "Optimize for Peak Horsepower",
    "Optimize Area under Horsepower Curve"};
const char* const kRangeTexts[4] = {
    "RPM Range for Peak Torque:", "RPM Range for Area under Torque Curve:",
    "RPM Range for Peak Horsepower:", "RPM Range for Area under Horsepower Curve:"};
}  // namespace

CItrMorvaneCriteriaPage::CItrMorvaneCriteriaPage(CItrMorvaneDlg& dlg, QWidget* parent)
    : CItrMorvanePage(dlg, parent) {
    setObjectName("criteriaPage");
    auto* col = new QVBoxLayout(this);
    auto* optimize = new QGroupBox("Optimize", this);
    auto* optCol = new QVBoxLayout(optimize);
    m_pCriterion = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(kCriterionTexts[i], optimize);
        radio->setObjectName(QString("criterion%1").arg(i));
        m_pCriterion->addButton(radio, i);
        optCol->addWidget(radio);
    }
    connect(m_pCriterion, &QButtonGroup::idClicked, this, &CItrMorvaneCriteriaPage::OnCriterion);
    col->addWidget(optimize);
    auto* range = new QGroupBox("RPM Range", this);
    auto* rangeRow = new QHBoxLayout(range);
    m_pRangeLabel = new QLabel(range);
    m_pRangeLabel->setObjectName("rangeLabel");
    rangeRow->addWidget(m_pRangeLabel);
    m_pFrom = new QComboBox(range);
    m_pFrom->setObjectName("rpmFrom");
    m_pTo = new QComboBox(range);
    m_pTo->setObjectName("rpmTo");
    // Twenty-eight speeds from 1000 to 14500 in steps of 500, the same span as the chart's speed
    // axis. They are stored as integers, which is how RefreshPage looks them up.
    for (int i = 0; i < 28; ++i) {
        const int rpm = 1000 + 500 * i;
        m_pFrom->addItem(QString::number(rpm), rpm);
        m_pTo->addItem(QString::number(rpm), rpm);
    }
    rangeRow->addWidget(new QLabel("From", range));
    rangeRow->addWidget(m_pFrom);
    rangeRow->addWidget(new QLabel("To", range));
    rangeRow->addWidget(m_pTo);
    connect(m_pFrom, &QComboBox::activated, this, [this] { OnRange(true); });
    connect(m_pTo, &QComboBox::activated, this, [this] { OnRange(false); });
    col->addWidget(range);
    auto* criterion = new QGroupBox("Criterion", this);
    auto* chartCol = new QVBoxLayout(criterion);
    m_pChart = new CChart2D(criterion);
    m_pChart->setObjectName("criterionChart");
    m_pChart->setMinimumSize(300, 180);
    chartCol->addWidget(m_pChart);
    col->addWidget(criterion, 1);

    CChart2D& chart = *m_pChart;
    chart.SetRepaint(false);
    // Both groups are sized for the longest result a simulation can hold, so RefreshChart can pass
    // a whole curve or any part of it.
    chart.SetGroupSize(0, 1, CSimResults::kMaxPoints);  // the area in range
    chart.SetGroupType(0, ChartGroupType::kArea);
    chart.SetGroupSize(1, 3, CSimResults::kMaxPoints);  // the curve and the two range lines
    ChartDataStyle grey;
    grey.lineColor = QColor(0x80, 0x80, 0x80);
    chart.SetStyle(0, 0, grey);
    grey.nLinePattern = 2;
    chart.SetStyle(1, 0, grey);
    grey.nLinePattern = 5;
    chart.SetStyle(1, 1, grey);
    chart.SetStyle(1, 2, grey);
    // The swatches beside the chart name the curves.
    chart.SetLegendShown(false);
    chart.SetAxisRange(CChart2D::kXAxis, 1000, 14500);
    chart.SetAxisTitle(CChart2D::kXAxis, "Engine Speed (RPM)");
    chart.SetRepaint(true);
}

// The two phases must judge by the same criterion, otherwise phase two would refine towards a
// different goal from the one phase one ranked by.
void CItrMorvaneCriteriaPage::OnCriterion(int nCode) {
    One().SetCriterion(nCode);
    Two().SetCriterion(nCode);
    Changed();
}

void CItrMorvaneCriteriaPage::OnRange(bool bFrom) {
    float fFrom = 0, fTo = 0;
    One().GetRpmRange(fFrom, fTo);
    // Only the bound that was touched comes from its box. The other is taken from the iterator,
    // because its box is blank when the stored speed is not on the list.
    const float fNewFrom = bFrom ? float(m_pFrom->currentData().toInt()) : fFrom;
    const float fNewTo = bFrom ? fTo : float(m_pTo->currentData().toInt());
    // The lower bound must stay strictly below the upper. With 2000 to 6000 stored, choosing 2000
    // as the upper bound is refused: the message appears, the box returns to 6000, and the
    // iterators and the series stay untouched.
    if (fNewFrom >= fNewTo) {
        ShowErrorMessage(67);
        RefreshPage();  // the stored bound again
        return;
    }
    One().SetRpmRange(fNewFrom, fNewTo);
    Two().SetRpmRange(fNewFrom, fNewTo);
    Changed();
}

void CItrMorvaneCriteriaPage::RefreshChart() {
    const int nCriterion = One().Criterion();
    const bool bArea = nCriterion == 1 || nCriterion == 3;
    // Result curve 3 is torque and curve 2 is power; curve 1, read below, holds the engine speeds
    // of the points.
    const int nCurve = (nCriterion == 0 || nCriterion == 1) ? 3 : 2;
    float fFrom = 0, fTo = 0;
    One().GetRpmRange(fFrom, fTo);
    const CSimResults& r = Base().GetSimResults();
    const int n = r.Count();
    const float* rpm = r.Curve(1);
    const float* y = r.Curve(nCurve);
    CChart2D& chart = *m_pChart;
    // Repainting is held until the last line, so the chart is never drawn with the curve of one
    // criterion and the range of another.
    chart.SetRepaint(false);
    chart.SetAxisTitle(CChart2D::kYAxis, nCurve == 3 ? "Torque (lb-ft)" : "Power (HP)");
    if (n > 0) {
        chart.SetCurve(1, 0, rpm, y, n);
        chart.SetLastPoint(1, 0, n - 1);
        chart.SetDisplay(1, 0, CChart2D::kShown);
    } else {
        chart.SetDisplay(1, 0, CChart2D::kHidden);
    }
    // The points in range, for the shaded area and the ends of the lines.
    int first = 0;
    while (first < n && rpm[first] < fFrom) ++first;
    // With first, this brackets the points inside the range, assuming speeds rise along the curve.
    // For points every 500 from 1000 to 6000 and a range of 2250 to 3900, first is 3 (2500) and
    // last is 5 (3500), so three points are shaded. Both loops test the index before reading,
    // which covers an empty result.
    int last = first;
    while (last + 1 < n && rpm[last + 1] <= fTo) ++last;
    // The scan alone does not prove a hit: first may have run off the end, or may stand on a point
    // already beyond the upper bound when the range falls between two points.
    const bool bAny = first < n && rpm[first] <= fTo;
    if (bArea && bAny) {
        chart.SetCurve(0, 0, rpm + first, y + first, last - first + 1);
        chart.SetFirstPoint(0, 0, 0);
        chart.SetLastPoint(0, 0, last - first);
        chart.SetDisplay(0, 0, CChart2D::kShown);
    } else {
        // No point in range (or a peak criterion): no stale shading.
        chart.SetDisplay(0, 0, CChart2D::kHidden);
    }
    // The range lines rise to the nearest curve point inside the range. With none inside, they
    // shrink to a point on the axis and y is not read.
    const float fFirstY = bAny ? y[first] : 0.0f;
    const float fLastY = bAny ? y[last] : 0.0f;
    const float xs1[2] = {fFrom, fFrom}, ys1[2] = {0.0f, fFirstY};
    const float xs2[2] = {fTo, fTo}, ys2[2] = {0.0f, fLastY};
    chart.SetCurve(1, 1, xs1, ys1, 2);
    chart.SetLastPoint(1, 1, 1);
    chart.SetCurve(1, 2, xs2, ys2, 2);
    chart.SetLastPoint(1, 2, 1);
    chart.SetDisplay(1, 1, CChart2D::kShown);
    chart.SetDisplay(1, 2, CChart2D::kShown);
    chart.SetY2Shown(false);
    chart.Prepare();
    // Prepare() has to run first, since the limits are read from the chart after it has worked out
    // its axes. Giving the Y axis the range of the hidden second axis keeps the shaded area and
    // the curve on one scale.
    chart.SetAxisRange(CChart2D::kYAxis, chart.AxisMin(CChart2D::kY2Axis),
                       chart.AxisMax(CChart2D::kY2Axis));
    chart.SetRepaint(true);
}

void CItrMorvaneCriteriaPage::RefreshPage() {
    const int nCriterion = One().Criterion();
    if (QAbstractButton* b = m_pCriterion->button(nCriterion)) {
        const QSignalBlocker block(m_pCriterion);
        b->setChecked(true);
    }
    // The criterion indexes the array directly and must lie between 0 and 3; the button lookup
    // above would tolerate other values, this line would not.
    m_pRangeLabel->setText(kRangeTexts[nCriterion]);
    float fFrom = 0, fTo = 0;
    One().GetRpmRange(fFrom, fTo);
    {
        const QSignalBlocker a(m_pFrom), b(m_pTo);
        // The lookup needs an exact match. A stored bound off the 500 grid, such as 2250, gives
        // index -1 and a blank box, while the iterator keeps its value.
        m_pFrom->setCurrentIndex(m_pFrom->findData(int(fFrom)));
        m_pTo->setCurrentIndex(m_pTo->findData(int(fTo)));
    }
    RefreshChart();
    EnableControls(m_bEnabled);
}

// This page has no Exclude mode, because a search needs a criterion whatever it varies; the flag
// alone decides.
void CItrMorvaneCriteriaPage::EnableControls(bool bOn) {
    m_bEnabled = bOn;
    for (QAbstractButton* b : m_pCriterion->buttons()) b->setEnabled(bOn);
    m_pFrom->setEnabled(bOn);
    m_pTo->setEnabled(bOn);
}

}  // namespace kst
