/*
 * Runs the dialog's test series and shows its best results, as a bar chart with ten save boxes and
 * as a 3D grid of torque or horsepower over rpm. The page holds a run object built on the dialog's
 * two phase iterators and a runner that carries it out and reports through two signals, refresh
 * and ended. Button clicks lead to OnRunStop or ResetRun, and results are read from whichever
 * iterator the run calls current. Wherever a plan is attached or reset, the phase count is set
 * before DeriveState is called.
 */
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/KestDoc.h"
#include "base/ErrCode.h"
#include "chart/ui/Chart2D.h"
#include "chart/ui/Chart3D.h"
#include "iterator/Iterator.h"
#include "iterator/ui/IteratorRunner.h"
#include "iterator/ui/ItrMorvaneDlg.h"
#include "iterator/ui/ItrMorvanePages.h"

namespace kst {

CItrMorvaneRunPage::CItrMorvaneRunPage(CItrMorvaneDlg& dlg, QWidget* parent)
    : CItrMorvanePage(dlg, parent) {
    setObjectName("runPage");
    m_pRun = std::make_unique<CIteratorRun>(dlg.PhaseOne(), dlg.PhaseTwo());
    m_pRun->SetHandOver(CIteratorRun::HandOver::EveryGroup);
    m_pRunner = new CIteratorRunner(*m_pRun, this);

    auto* col = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    m_pRunStop = new QPushButton("Run", this);
    m_pRunStop->setObjectName("runStop");
    m_pRestart = new QPushButton("Restart", this);
    m_pRestart->setObjectName("restart");
    buttons->addWidget(m_pRunStop);
    buttons->addWidget(m_pRestart);
    buttons->addStretch();
    col->addLayout(buttons);
    connect(m_pRunStop, &QPushButton::clicked, this, &CItrMorvaneRunPage::OnRunStop);
    connect(m_pRestart, &QPushButton::clicked, this, [this] {
        // A restart is ignored while tests run; the series has to be stopped first.
        if (IsRunning()) return;
        // A plan either phase cannot run is refused before anything is dropped.
        for (CIterator* it : {&One(), &Two()}) {
            // Phase two's plan counts only in a dual-phase run, so a single-phase run is not
            // refused for a plan it does not use.
            if (it == &Two() && !m_dlg.IsDualPhase()) break;
            // Zero means the plan can run. The first nonzero code is shown, and the handler leaves
            // with the old series and its results untouched.
            if (const std::uint16_t nCode = it->Validate()) {
                ShowErrorMessage(ErrorMsg::FromNumber(nCode));
                return;
            }
        }
        ResetRun();
        m_dlg.RefreshAll();
    });

    auto* charts = new QHBoxLayout;
    auto* barsBox = new QGroupBox("Best Results", this);
    auto* barsCol = new QVBoxLayout(barsBox);
    m_pBars = new CChart2D(barsBox);
    m_pBars->setObjectName("bestBars");
    m_pBars->setMinimumSize(260, 170);
    barsCol->addWidget(m_pBars, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(new QLabel("Save:", barsBox));
    for (int i = 0; i < 10; ++i) {
        auto* box = new QCheckBox(barsBox);
        // Object names and tooltips count from 1, while the index passed to OnCheck is the result
        // slot counted from 0: "save1" is slot 0.
        box->setObjectName(QString("save%1").arg(i + 1));
        box->setToolTip(QString("Save result %1 as a new document").arg(i + 1));
        // Uses clicked, not toggled: RefreshPage sets the boxes with setChecked, which must not
        // come back here as a user's selection.
        connect(box, &QCheckBox::clicked, this, [this, i](bool bOn) { OnCheck(i, bOn); });
        checks->addWidget(box, 1, Qt::AlignHCenter);
        m_apChecks[std::size_t(i)] = box;
    }
    barsCol->addLayout(checks);
    charts->addWidget(barsBox, 1);

    auto* box3d = new QGroupBox("Best Results - 3D", this);
    auto* col3d = new QVBoxLayout(box3d);
    m_p3D = new CChart3D(box3d);
    m_p3D->setObjectName("best3d");
    m_p3D->setMinimumSize(260, 170);
    col3d->addWidget(m_p3D, 1);
    auto* turns = new QHBoxLayout;
    // Rotation steps for each button. The Z pair has the opposite sign to X and Y: "Z+" turns by
    // -5.
    const struct {
        const char* text;
        double dx, dy, dz;
    } rotations[] = {{"X+", 5, 0, 0},  {"X-", -5, 0, 0}, {"Y+", 0, 5, 0},
                     {"Y-", 0, -5, 0}, {"Z+", 0, 0, -5}, {"Z-", 0, 0, 5}};
    for (const auto& r : rotations) {
        auto* b = new QPushButton(r.text, box3d);
        b->setObjectName(QString("rotate%1").arg(r.text));
        b->setMinimumWidth(40);
        // The entry is copied into the lambda because the table is local to the constructor and
        // gone before a button can be clicked.
        connect(b, &QPushButton::clicked, this, [this, r] { m_p3D->Rotate(r.dx, r.dy, r.dz); });
        turns->addWidget(b);
    }
    auto* home = new QPushButton("Home", box3d);
    home->setObjectName("rotateHome");
    connect(home, &QPushButton::clicked, this, [this] { m_p3D->Home(); });
    turns->addWidget(home);
    col3d->addLayout(turns);
    charts->addWidget(box3d, 1);
    col->addLayout(charts, 1);

    CChart2D& bars = *m_pBars;
    bars.SetRepaint(false);
    bars.SetGroupSize(0, 1, 10);
    bars.SetGroupType(0, ChartGroupType::kBar);
    ChartDataStyle grey;
    grey.lineColor = QColor(128, 128, 128);
    bars.SetStyle(0, 0, grey);
    for (int i = 0; i < 10; ++i) {
        bars.SetXElement(0, 0, i, i + 1);
        bars.SetYElement(0, 0, i, 500 + 10 * i);  // placeholders until the first reload
    }
    // Bars sit at x = 1 to 10, so half a unit is left free on either side.
    bars.SetAxisRange(CChart2D::kXAxis, 0.5, 10.5);
    // The swatches beside the chart name the curves.
    bars.SetLegendShown(false);
    bars.SetRepaint(true);
    m_p3D->MakeGridData(1, 1, -1.0, 0, 0, 1, 1);
    m_p3D->SetAxisTitles("Best Result#(X)", "RPMx1000(Y)", "HP(Z)");
    m_p3D->Home();

    // The panels and the charts follow the tests at the runner's refresh
    // pace: repainting them after every test would cost more than a test.
    connect(m_pRunner, &CIteratorRunner::refresh, this, [this](bool bKept) {
        m_dlg.UpdateStatus(false);
        m_dlg.UpdateValues(false);
        // The charts show only kept results, so they are left alone when no test since the last
        // signal made it into the list.
        if (bKept) RefreshCharts();
    });
    connect(m_pRunner, &CIteratorRunner::ended, this, [this] {
        m_pRunStop->setText("Run");
        m_dlg.EnableControls(true);
        m_dlg.RefreshAll();
    });
}

CItrMorvaneRunPage::~CItrMorvaneRunPage() = default;

bool CItrMorvaneRunPage::IsRunning() const { return m_pRunner->IsRunning(); }

CIterator& CItrMorvaneRunPage::Current() { return m_pRun->Current(); }

// Called to take over the iterators as they stand: nothing is prepared again, so finished tests
// and kept results survive. Compare ResetRun, which starts over. The return value rests on phase
// one's plan alone.
bool CItrMorvaneRunPage::AttachDialog() {
    m_pRun->SetTwoPhases(m_dlg.IsDualPhase());
    m_pRun->DeriveState();
    return One().Validate() == 0;
}

void CItrMorvaneRunPage::ResetRun() {
    // Both iterators are prepared even for a single-phase run, so phase two holds no results of an
    // older series if it is switched on later.
    for (CIterator* it : {&One(), &Two()}) {
        it->AttachBaseline(Base());
        it->Prepare();
    }
    m_pRun->SetTwoPhases(m_dlg.IsDualPhase());
    m_pRun->DeriveState();
    // FitBestAxis starts from the previous range; clearing it keeps the old series from shaping
    // the new axis.
    m_axis = {};
}

// One button serves both ways. Stopping only asks the runner to stop; the label and the other
// controls are put back by the ended handler.
void CItrMorvaneRunPage::OnRunStop() {
    if (IsRunning()) {
        m_pRunner->Stop();
        return;
    }
    m_pRun->SetTwoPhases(m_dlg.IsDualPhase());
    // If the runner does not start, the page is left as it was, with the label at "Run" and the
    // controls usable.
    if (!m_pRunner->Toggle()) return;
    m_pRunStop->setText("Stop");
    m_dlg.EnableControls(false);
    m_dlg.UpdateStatus(true);
}

void CItrMorvaneRunPage::OnCheck(int nSlot, bool bOn) {
    CIterator& current = Current();
    // A box without a kept result behind it must not reach SelectResult.
    if (nSlot < current.KeptCount()) current.SelectResult(nSlot, bOn);
    m_dlg.UpdateOkText();
}

void CItrMorvaneRunPage::RefreshCharts() {
    CIterator& current = Current();
    const int nKept = current.KeptCount();
    // The baseline score comes from phase one even while phase two is current, so both phases are
    // measured against the same value.
    const double fBaseline = One().BaselineScore();
    CChart2D& bars = *m_pBars;
    bars.SetRepaint(false);
    for (int i = 0; i < 10; ++i)
        bars.SetYElement(0, 0, i, i < nKept ? current.ResultScore(i) : 0.0);
    bars.SetDisplay(0, 0, nKept > 0 ? CChart2D::kShown : CChart2D::kHidden);
    // With nothing kept, the score calls are skipped and zeros are passed along with a false flag.
    m_axis = FitBestAxis(m_axis, nKept > 0, nKept ? current.WorstScore() : 0.0,
                         nKept ? current.BestScore() : 0.0, fBaseline);
    bars.SetAxisRange(CChart2D::kYAxis, m_axis.fMin, m_axis.fMax);
    bars.SetRepaint(true);

    const int nCriterion = One().Criterion();
    // Criteria 0 and 1 are judged on torque, the others on horsepower; this picks both the axis
    // title and the curve.
    const bool bTorque = nCriterion == 0 || nCriterion == 1;
    m_p3D->SetRepaint(false);
    m_p3D->SetAxisTitles("Best Result#(X)", "RPMx1000(Y)", bTorque ? "Torque(Z)" : "HP(Z)");
    if (current.CompletedTests() == 0) {
        m_p3D->MakeGridData(1, 1, -1.0, 0, 0, 1, 1);
    } else {
        m_p3D->MakeGridData(10, 15, -1.0, 0, 0, 1, 1);
        for (int slot = 0; slot < nKept; ++slot) {
            const int n = current.ResultPointCount(slot);
            const float* rpm = current.ResultRpm(slot);
            const float* z = bTorque ? current.ResultTorque(slot) : current.ResultHorsepower(slot);
            // Valid points only; a later point in the same column overwrites.
            for (int j = 0; j < n; ++j) {
                // Rounds rpm to the nearest thousand: 5600 gives 6.1 and column 6, 5400 gives 5.9
                // and column 5. Points at 5600 and 6000 share column 6, and the later one stays.
                // From 14500 rpm up the column would be 15, outside the grid, and the point is
                // dropped.
                const int c = static_cast<int>(rpm[j] * 0.001 + 0.5);
                if (c >= 0 && c < 15) m_p3D->SetValue(slot, c, z[j]);
            }
        }
    }
    m_p3D->SetRepaint(true);
}

void CItrMorvaneRunPage::RefreshPage() {
    CIterator& current = Current();
    for (int i = 0; i < 10; ++i) {
        QCheckBox* box = m_apChecks[std::size_t(i)];
        // The count is tested first, so IsResultSelected is asked only about slots that hold a
        // result.
        box->setChecked(i < current.KeptCount() && current.IsResultSelected(i));
    }
    m_pRunStop->setText(IsRunning() ? "Stop" : "Run");
    RefreshCharts();
    // Applies the last enable state again, because the number of kept results, and with it the set
    // of usable boxes, may have changed.
    EnableControls(m_bEnabled);
}

void CItrMorvaneRunPage::EnableControls(bool bOn) {
    m_bEnabled = bOn;
    const int nKept = Current().KeptCount();
    for (int i = 0; i < 10; ++i) m_apChecks[std::size_t(i)]->setEnabled(bOn && i < nKept);
    m_pRestart->setEnabled(bOn);
    // Stays usable during a run, when the rest is disabled; otherwise the series could not be
    // stopped from here.
    m_pRunStop->setEnabled(bOn || IsRunning());
}

}  // namespace kst
