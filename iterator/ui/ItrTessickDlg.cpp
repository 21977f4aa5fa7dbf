/*
 * Offers four ready-made two-phase searches, for cam timing or bore/stroke and for horsepower or
 * torque, and shows their progress, the current test and the best result. The dialog works on its
 * own copies of the document's two iterators: accept writes them back, reject drops them.
 * StartSearch rebuilds both plans and starts the runner through OnRunStop; the runner's refresh
 * and ended signals then drive RefreshStatus and RefreshCharts. Closing, saving and starting
 * another search are refused while tests run.
 */
#include "iterator/ui/ItrTessickDlg.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/KestDoc.h"
#include "base/Assert.h"
#include "chart/ui/Chart2D.h"
#include "iterator/ui/IteratorCharts.h"
#include "iterator/ui/IteratorRunner.h"
#include "iterator/ui/StatusLights.h"

namespace kst {

namespace {

void SetLight(QLabel* label, StatusLight light) { label->setPixmap(StatusLightPixmap(light)); }
}  // namespace

CItrTessickDlg::CItrTessickDlg(CIterator& docPhaseOne, CIterator& docPhaseTwo, QWidget* parent)
    : QDialog(parent),
      m_docOne(docPhaseOne),
      m_docTwo(docPhaseTwo),
      m_pBaseline(docPhaseOne.Baseline()) {
    // The baseline is dereferenced from here on without further checks, so phase one must have one
    // before the dialog is opened.
    KST_ASSERT(m_pBaseline != nullptr);
    setWindowTitle("Tessick");
    m_one.Assign(m_docOne);
    // Phase two is copied after phase one and is given phase one of both the source and the target
    // pair; accept makes the same call in the other direction.
    m_two.Assign(m_docTwo, &m_docOne, &m_one);
    for (CIterator* it : {&m_one, &m_two}) {
        it->AttachBaseline(*m_pBaseline);
        it->Prepare();
    }
    m_pRun = std::make_unique<CIteratorRun>(m_one, m_two);
    // The searches always use both phases: a coarse pass, then a finer one.
    m_pRun->SetTwoPhases(true);
    m_pRun->SetHandOver(CIteratorRun::HandOver::FirstGroup);
    m_pRunner = new CIteratorRunner(*m_pRun, this);

    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel("<b>Tessick with Dual-Phase Testing</b>", this));

    // The two searches, each with its description and two buttons.
    auto* searches = new QHBoxLayout;
    // One entry per group box. In each, the horsepower search comes first, which also fixes the
    // order of the buttons in m_apSearch.
    const struct {
        const char* title;
        const char* text;
        Search hp, torque;
    } groups[] = {
        {"Cam Timing",
         "Locates the best cam-timing combination that produces the highest horsepower or torque. "
         "Current valve lift is maintained.",
         kCamHp, kCamTorque},
        {"Bore/Stroke",
         "Locates the best bore/stroke combination that produces the highest horsepower or torque. "
         "Current displacement is maintained.",
         kBoreStrokeHp, kBoreStrokeTorque},
    };
    int nButton = 0;
    for (const auto& g : groups) {
        auto* box = new QGroupBox(g.title, this);
        auto* col = new QVBoxLayout(box);
        auto* text = new QLabel(g.text, box);
        text->setWordWrap(true);
        col->addWidget(text);
        auto* row = new QHBoxLayout;
        for (Search search : {g.hp, g.torque}) {
            auto* button = new QPushButton(search == g.hp ? "Best HP" : "Best Torque", box);
            button->setObjectName(QString("search%1").arg(int(search)));
            // The search is captured by value, as the loop variable is gone when the button is
            // clicked.
            connect(button, &QPushButton::clicked, this, [this, search] { StartSearch(search); });
            row->addWidget(button);
            m_apSearch[nButton++] = button;
        }
        col->addLayout(row);
        searches->addWidget(box);
    }
    top->addLayout(searches);

    // Status panel.
    auto* status = new QGroupBox("Iterator Status", this);
    auto* grid = new QGridLayout(status);
    m_pRunningLight = MakeStatusLight(status);
    m_pStoppedLight = MakeStatusLight(status);
    m_pPhase1Light = MakeStatusLight(status);
    m_pPhase2Light = MakeStatusLight(status);
    grid->addWidget(m_pRunningLight, 0, 0);
    grid->addWidget(new QLabel("Running", status), 0, 1);
    grid->addWidget(m_pStoppedLight, 1, 0);
    grid->addWidget(new QLabel("Stopped", status), 1, 1);
    grid->addWidget(new QLabel("Total Simulations:", status), 0, 2);
    m_pTotal = new QLabel(status);
    m_pTotal->setObjectName("totalSims");
    grid->addWidget(m_pTotal, 0, 3);
    grid->addWidget(new QLabel("Completed Sims:", status), 1, 2);
    m_pCompleted = new QLabel(status);
    m_pCompleted->setObjectName("completedSims");
    grid->addWidget(m_pCompleted, 1, 3);
    grid->addWidget(m_pPhase1Light, 0, 4);
    grid->addWidget(new QLabel("Phase1", status), 0, 5);
    grid->addWidget(m_pPhase2Light, 1, 4);
    grid->addWidget(new QLabel("Phase2", status), 1, 5);
    m_pProgress = new QProgressBar(status);
    m_pProgress->setObjectName("progress");
    m_pProgress->setRange(0, 100);
    m_pProgress->setTextVisible(false);
    m_pPercent = new QLabel("100%", status);
    m_pPercent->setObjectName("percent");
    grid->addWidget(m_pProgress, 2, 0, 1, 5);
    grid->addWidget(m_pPercent, 2, 5);
    top->addWidget(status);

    // The two charts with their legends.
    auto* charts = new QHBoxLayout;
    auto* currentBox = new QGroupBox("Current Test", this);
    auto* currentCol = new QVBoxLayout(currentBox);
    m_pCurrentChart = new CChart2D(currentBox);
    m_pCurrentChart->setObjectName("currentTestChart");
    m_pCurrentChart->setMinimumSize(320, 200);
    currentCol->addWidget(m_pCurrentChart, 1);
    auto* legend = new QHBoxLayout;
    legend->addWidget(LegendSwatch(kIteratorBaselineColor, "Baseline", currentBox));
    legend->addWidget(LegendSwatch(kIteratorCurrentColor, "Current", currentBox));
    legend->addWidget(LegendSwatch(kIteratorBestColor, "Best", currentBox));
    currentCol->addLayout(legend);
    charts->addWidget(currentBox, 3);

    auto* bestBox = new QGroupBox("Iterator Best Result", this);
    auto* bestCol = new QVBoxLayout(bestBox);
    m_pBestChart = new CChart2D(bestBox);
    m_pBestChart->setObjectName("bestChart");
    m_pBestChart->setMinimumSize(160, 200);
    bestCol->addWidget(m_pBestChart, 1);
    auto* increase = new QHBoxLayout;
    increase->addWidget(new QLabel("Increase In:", bestBox));
    m_pIncrease = new QLabel("0", bestBox);
    m_pIncrease->setObjectName("increase");
    m_pUnit = new QLabel("lb-ft", bestBox);
    m_pUnit->setObjectName("increaseUnit");
    increase->addWidget(m_pIncrease);
    increase->addWidget(m_pUnit);
    increase->addStretch();
    bestCol->addLayout(increase);
    charts->addWidget(bestBox, 2);
    top->addLayout(charts, 1);

    auto* buttons = new QHBoxLayout;
    // Reads "Resume" rather than "Run" because it never begins a search; the four search buttons
    // do that.
    m_pRunStop = new QPushButton("Resume", this);
    m_pRunStop->setObjectName("runStop");
    m_pSave = new QPushButton("Save", this);
    m_pSave->setObjectName("save");
    m_pClose = new QPushButton("Close", this);
    m_pClose->setObjectName("close");
    // Enter therefore saves, unless another button takes the default.
    m_pSave->setDefault(true);
    buttons->addWidget(m_pRunStop);
    buttons->addStretch();
    buttons->addWidget(m_pSave);
    buttons->addWidget(m_pClose);
    top->addLayout(buttons);
    connect(m_pRunStop, &QPushButton::clicked, this, &CItrTessickDlg::OnRunStop);
    connect(m_pSave, &QPushButton::clicked, this, &CItrTessickDlg::accept);
    connect(m_pClose, &QPushButton::clicked, this, &CItrTessickDlg::reject);

    // Charts: three curves of up to 68 points; two bars.
    CChart2D& cur = *m_pCurrentChart;
    cur.SetRepaint(false);
    cur.SetGroupSize(0, 3, CSimResults::kMaxPoints);
    // The order fixes the set numbers: 0 is best, 1 baseline, 2 current. RefreshCharts fills the
    // sets by these numbers, so both places must change together.
    const QColor colors[] = {kIteratorBestColor, kIteratorBaselineColor, kIteratorCurrentColor};
    for (int set = 0; set < 3; ++set) {
        ChartDataStyle style;
        style.lineColor = colors[set];
        style.nLineWidth = 2;
        cur.SetStyle(0, set, style);
        cur.SetDisplay(0, set, CChart2D::kHidden);
    }
    // The swatches beside the chart name the curves.
    cur.SetLegendShown(false);
    cur.SetAxisTitle(CChart2D::kXAxis, "RPM");
    cur.SetRepaint(true);
    CChart2D& best = *m_pBestChart;
    best.SetRepaint(false);
    best.SetGroupSize(0, 1, 2);
    best.SetGroupType(0, ChartGroupType::kBar);
    best.SetXElement(0, 0, 0, 1.0);
    best.SetXElement(0, 0, 1, 2.0);
    // The two bars stand at 1 and 2, with half a unit free on either side.
    best.SetAxisRange(CChart2D::kXAxis, 0.5, 2.5);
    best.SetValueLabels(CChart2D::kXAxis, {{1.0, "Baseline"}, {2.0, "Best"}});
    ChartDataStyle barStyle;
    barStyle.lineColor = kIteratorBestColor;
    best.SetStyle(0, 0, barStyle);
    // The swatches beside the chart name the curves.
    best.SetLegendShown(false);
    best.SetRepaint(true);

    // The panel and the charts follow the tests at the runner's refresh
    // pace: repainting them after every test would cost more than a test.
    connect(m_pRunner, &CIteratorRunner::refresh, this, [this](bool bKept) {
        RefreshStatus();
        // The current curves are redrawn on each signal, the bars of the best chart only when a
        // result was kept.
        RefreshCharts(bKept);
    });
    connect(m_pRunner, &CIteratorRunner::ended, this, [this] {
        EnableControls(true);
        RefreshStatus();
        // Passes true so that the bars show the final state whatever the last refresh signal
        // reported.
        RefreshCharts(true);
    });

    // There is nothing to resume before the first search; OnRunStop enables the button once
    // StartSearch has called it.
    m_pRunStop->setEnabled(false);
    RefreshStatus();
    RefreshCharts(true);
}

CItrTessickDlg::~CItrTessickDlg() = default;

// Builds the same kind of plan for both phases, with phase two on a finer grid, then starts the
// run. Results of an earlier search are dropped here, so whatever should be kept has to be saved
// first.
void CItrTessickDlg::StartSearch(Search search) {
    if (m_pRunner->IsRunning()) return;
    const bool bForeign = m_pBaseline->IsForeignUnits() != 0;
    const bool bCam = search == kCamHp || search == kCamTorque;
    // Criterion 2 stands for horsepower, 0 for torque; the status panel and the charts test for
    // the same codes.
    const int nCriterion = (search == kCamHp || search == kBoreStrokeHp) ? 2 : 0;
    for (int phase = 0; phase < 2; ++phase) {
        CIterator& it = phase == 0 ? m_one : m_two;
        // A fresh series: the plan of another search is not carried along.
        it.Reset();
        // Attached again after the reset, before ranges are set and before Prepare is called
        // below.
        it.AttachBaseline(*m_pBaseline);
        if (bCam) {
            // Phase two uses a quarter of phase one's first two values: 16 and 8 become 4 and 2.
            it.SetCamRanges(phase == 0 ? 16.0f : 4.0f, phase == 0 ? 8.0f : 2.0f, 0.0f, 500.0f);
            it.EnableManifoldParam(false);
            it.EnableBoreStrokeParams(false);
            // With two cams only the high-speed one is varied; the low-speed cam keeps its timing.
            if (it.IsDualCam()) {
                it.EnableLowCamParams(false);
                it.EnableHighCamParams(true);
            }
        } else {
            // The displacement constraint is off while the new ranges are set and comes back
            // below, before bore and stroke are enabled.
            it.ClearConstantDisplacement();
            // Phase two's tolerance equals phase one's step, so the fine pass covers one coarse
            // step: 0.25 by 0.05 is followed by 0.05 by 0.01, and in foreign units 5.0 by 1.0 is
            // followed by 1.0 by 0.2.
            const float fTolerance =
                phase == 0 ? (bForeign ? 5.0f : 0.25f) : (bForeign ? 1.0f : 0.05f);
            const float fStep = phase == 0 ? (bForeign ? 1.0f : 0.05f) : (bForeign ? 0.2f : 0.01f);
            it.SetBoreStrokeRanges(fTolerance, fStep);
            it.EnableManifoldParam(false);
            it.EnableCamParams(false);
            it.SetConstantDisplacement(false, true);
            it.EnableBoreStrokeParams(true);
        }
        it.SetCriterion(nCriterion);
        // The peak is asked for by curve number, 2 for power and 3 for torque, as in
        // RefreshCharts. That differs from the criterion code, where torque is 0.
        const float fPeak = m_pBaseline->GetPeakRpm(nCriterion == 2 ? 2 : 3);
        // The score is taken over 500 rpm on either side of the baseline's peak, cut to the
        // iterator's limits: a peak at 5500 gives 5000 to 6000 if the limits allow it.
        float fFrom = std::max(fPeak - 500.0f, CIterator::kMinRpm);
        float fTo = std::min(fPeak + 500.0f, CIterator::kMaxRpm);
        // A peak too far outside the limits leaves an empty or reversed window, and the full range
        // is used instead. Written as a negated comparison, the test also catches a peak that is
        // not a number.
        if (!(fFrom < fTo)) {
            fFrom = CIterator::kMinRpm;
            fTo = CIterator::kMaxRpm;
        }
        it.SetRpmRange(fFrom, fTo);
        // Comes last, once ranges, enabled parameters, criterion and rpm window are all set.
        it.Prepare();
    }
    m_pRun->SetTwoPhases(true);
    // The state is derived from the iterators, so this has to follow the loop that prepares both.
    m_pRun->DeriveState();
    m_bSearched = true;
    // The axis is fitted from its previous range; an old search, perhaps in another unit, must not
    // influence it.
    m_bestAxis = {};
    RefreshStatus();
    RefreshCharts(true);
    // The runner is known to be idle here, so this call takes the starting branch.
    OnRunStop();
}

// Serves as Stop, as Resume and as the last step of StartSearch. After a stop request the controls
// come back through the ended handler, not here.
void CItrTessickDlg::OnRunStop() {
    m_pRunStop->setEnabled(true);
    if (m_pRunner->IsRunning()) {
        m_pRunner->Stop();
        return;
    }
    if (m_pRunner->Toggle()) {
        EnableControls(false);
        RefreshStatus();
    }
}

void CItrTessickDlg::EnableControls(bool bOn) {
    for (QPushButton* button : m_apSearch) button->setEnabled(bOn);
    m_pClose->setEnabled(bOn);
    m_pSave->setEnabled(bOn && m_pRun->Current().KeptCount() > 0);
    m_pRunStop->setText(m_pRunner->IsRunning() ? "Stop" : "Resume");
    // Resuming needs a search that was started and is not finished. When controls are switched off
    // the button is left as it is, because OnRunStop has just enabled it for stopping.
    if (bOn)
        m_pRunStop->setEnabled(m_bSearched && m_pRun->GetState() != CIteratorRun::State::Finished);
}

void CItrTessickDlg::RefreshStatus() {
    const bool bRunning = m_pRunner->IsRunning();
    SetLight(m_pRunningLight, bRunning ? StatusLight::GreenLit : StatusLight::GreenDark);
    SetLight(m_pStoppedLight, bRunning ? StatusLight::RedDark : StatusLight::RedLit);
    const bool bPhaseOne = m_pRun->CurrentPhase() == 1;
    SetLight(m_pPhase1Light, bPhaseOne ? StatusLight::GreenLit : StatusLight::GreenDark);
    SetLight(m_pPhase2Light, bPhaseOne ? StatusLight::GreenDark : StatusLight::GreenLit);
    m_pTotal->setText(QString::number(m_one.TotalTests() + m_two.TotalTests()));
    // Phase two's tests are added only once the run has reached it: 100 tests in phase one and 30
    // in phase two show as 130.
    const std::int64_t nDone = m_one.CompletedTests() + (bPhaseOne ? 0 : m_two.CompletedTests());
    m_pCompleted->setText(QString::number(nDone));
    CIterator& current = m_pRun->Current();
    // The bar follows the current phase alone, so it falls back when phase two begins, while the
    // completed count keeps rising.
    m_pProgress->setValue(current.PercentDone());
    m_pPercent->setText(QString("%1%").arg(current.PercentDone()));
    if (m_one.CompletedTests() == 0) {
        m_pIncrease->setText("0");
    } else {
        // The gain is always measured from phase one's baseline score, also when the best result
        // comes from phase two.
        m_pIncrease->setText(
            QString::asprintf("%.1f", double(current.BestScore() - m_one.BaselineScore())));
    }
    m_pUnit->setText(m_one.Criterion() == 0 ? "lb-ft" : "hp");
    // During a run the button stays off, as set by EnableControls, even when results are already
    // kept.
    if (!bRunning) m_pSave->setEnabled(current.KeptCount() > 0);
    m_pRunStop->setText(bRunning ? "Stop" : "Resume");
}

void CItrTessickDlg::RefreshCharts(bool bBest) {
    CIterator& current = m_pRun->Current();
    // Curve 3 is torque and 2 is power, chosen by the criterion so that the chart shows what the
    // search optimizes.
    const int nCurve = m_one.Criterion() == 0 ? 3 : 2;
    const bool bStarted = m_one.CompletedTests() > 0;
    CChart2D& cur = *m_pCurrentChart;
    cur.SetRepaint(false);
    cur.SetAxisTitle(CChart2D::kYAxis, nCurve == 3 ? "Torque (lb-ft)" : "Power (HP)");
    // The best engine is taken only if a test is complete and a result is kept; until then a null
    // pointer is passed. The baseline below is passed in any case.
    ShowEngineCurve(cur, 0, 0,
                    bStarted && current.KeptCount() > 0 ? &current.BestResultEngine() : nullptr,
                    nCurve);
    ShowEngineCurve(cur, 0, 1, m_pBaseline, nCurve);
    ShowEngineCurve(cur, 0, 2, bStarted ? &current.WorkingEngine() : nullptr, nCurve);
    cur.SetRepaint(true);
    // The bars change only with the list of kept results, so an ordinary refresh ends here.
    if (!bBest) return;

    CChart2D& best = *m_pBestChart;
    best.SetRepaint(false);
    const bool bKept = current.KeptCount() > 0;
    const double fBaseline = m_one.BaselineScore();
    best.SetYElement(0, 0, 0, fBaseline);
    best.SetYElement(0, 0, 1, bKept ? current.BestScore() : 0.0);
    // While nothing is kept the first bar (Baseline) is hidden.
    best.SetFirstPoint(0, 0, bKept ? 0 : 1);
    // The last bar is always the second one; with the line above, the chart shows bars 0 to 1 or
    // just bar 1.
    best.SetLastPoint(0, 0, 1);
    m_bestAxis = FitBestAxis(m_bestAxis, bKept, bKept ? current.WorstScore() : 0.0,
                             bKept ? current.BestScore() : 0.0, fBaseline);
    best.SetAxisRange(CChart2D::kYAxis, m_bestAxis.fMin, m_bestAxis.fMax);
    best.SetRepaint(true);
}

// The only place where the document's iterators change. Saving under a running series is refused,
// since the copies would be taken in the middle of the tests.
void CItrTessickDlg::accept() {
    if (m_pRunner->IsRunning()) return;
    CIterator& current = m_pRun->Current();
    // The best result is selected before the copies are made, so the selection goes into the
    // document with them.
    if (current.KeptCount() > 0) current.SelectBestResult();
    m_docOne.Assign(m_one);
    // Phase one must be written first, as phase two is assigned with reference to both the
    // dialog's and the document's phase one.
    m_docTwo.Assign(m_two, &m_one, &m_docOne);
    QDialog::accept();
}

void CItrTessickDlg::reject() {
    // Escape and Close are refused under a running series.
    if (m_pRunner->IsRunning()) return;
    QDialog::reject();
}

// Covers the window's own close button; the event is ignored during a run and the dialog stays
// open.
void CItrTessickDlg::closeEvent(QCloseEvent* event) {
    if (m_pRunner->IsRunning()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace kst
