/*
 * Lets the user set up, run and judge a one- or two-phase test series on private copies of the
 * document's iterator pair. The pages and presets change the copies m_one and m_two, the run page
 * tests them, and RefreshAll brings pages, status lights, scores and chart back in line. A preset
 * first changes settings, then discards the results that no longer fit them, then refreshes. The
 * document's pair is written in accept alone, after validation, so leaving by Cancel keeps it as
 * it was. While a series runs, closing by any of the usual ways is refused.
 */
#include "iterator/ui/ItrMorvaneDlg.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/KestDoc.h"
#include "base/Assert.h"
#include "base/ErrCode.h"
#include "base/Util.h"
#include "chart/ui/Chart2D.h"
#include "iterator/ui/IteratorCharts.h"
#include "iterator/ui/ItrMorvanePages.h"
#include "iterator/ui/StatusLights.h"

namespace kst {

namespace {
void SetLight(QLabel* label, bool bLit) {
    label->setPixmap(StatusLightPixmap(bLit ? StatusLight::GreenLit : StatusLight::GreenDark));
}
QString Score(float f) { return QString::asprintf("%.1f", double(RoundToDecimals(f, 1))); }
}  // namespace

CItrMorvaneDlg::CItrMorvaneDlg(CIterator& docPhaseOne, CIterator& docPhaseTwo, QWidget* parent)
    : QDialog(parent),
      m_docOne(docPhaseOne),
      m_docTwo(docPhaseTwo),
      m_pBaseline(docPhaseOne.Baseline()) {
    KST_ASSERT(m_pBaseline != nullptr);
    setWindowTitle("Morvane Iterator");
    m_one.Assign(m_docOne);
    // The extra arguments pair the source's first phase with this dialog's copy of it; accept
    // passes the mirrored pair on the way back. m_one therefore has to be assigned first.
    m_two.Assign(m_docTwo, &m_docOne, &m_one);
    // Defaults go to a pair without results; a pair saved by an earlier OK keeps its settings when
    // the dialog opens again.
    if (!m_docOne.HasResults()) ApplyDefaults();

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    // The pages receive this dialog while its lights, labels and chart do not exist yet, so
    // anything that updates them has to wait for the end of the constructor.
    m_pSheet = new CItrMorvanePropSheet(*this, this);
    m_pSheet->setObjectName("sheet");
    left->addWidget(m_pSheet, 1);
    auto* presets = new QGroupBox("QuickStart Presets", this);
    auto* presetRow = new QHBoxLayout(presets);
    const char* const presetTexts[] = {"Cam Timing",  "Induction",       "Bore/Stroke",
                                       "Peak Torque", "Peak Horsepower", "&Reset All"};
    const char* const presetNames[] = {"presetCam",    "presetInduction",  "presetBoreStroke",
                                       "presetTorque", "presetHorsepower", "resetAll"};
    // The index ties text, object name and the connections below together; reordering one list
    // means reordering them all.
    for (int i = 0; i < 6; ++i) {
        m_apPresets[std::size_t(i)] = new QPushButton(presetTexts[i], presets);
        m_apPresets[std::size_t(i)]->setObjectName(presetNames[i]);
        presetRow->addWidget(m_apPresets[std::size_t(i)]);
    }
    connect(m_apPresets[0], &QPushButton::clicked, this, &CItrMorvaneDlg::PresetCamTiming);
    connect(m_apPresets[1], &QPushButton::clicked, this, &CItrMorvaneDlg::PresetInduction);
    connect(m_apPresets[2], &QPushButton::clicked, this, &CItrMorvaneDlg::PresetBoreStroke);
    // Criterion 0 is peak torque and 2 peak horsepower. UpdateValues treats 1 and 3 as the area
    // forms of the same two curves.
    connect(m_apPresets[3], &QPushButton::clicked, this, [this] { PresetCriterion(0); });
    connect(m_apPresets[4], &QPushButton::clicked, this, [this] { PresetCriterion(2); });
    connect(m_apPresets[5], &QPushButton::clicked, this, &CItrMorvaneDlg::ResetAll);
    left->addWidget(presets);
    top->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    auto* status = new QGroupBox("Iterator Status", this);
    auto* grid = new QGridLayout(status);
    m_pRunningLight = MakeStatusLight(status);
    m_pStoppedLight = MakeStatusLight(status);
    grid->addWidget(m_pRunningLight, 0, 0);
    grid->addWidget(new QLabel("Running", status), 0, 1);
    grid->addWidget(m_pStoppedLight, 0, 2);
    grid->addWidget(new QLabel("Stopped", status), 0, 3);
    grid->addWidget(new QLabel("<b>Test Series</b>", status), 1, 1);
    grid->addWidget(new QLabel("<b>#Tests</b>", status), 1, 3);
    const char* const series[] = {"Cam (Low Speed)", "Cam (High Speed)", "Induction",
                                  "Bore/Stroke"};
    const char* const seriesNames[] = {"testsCamLow", "testsCamHigh", "testsInduction",
                                       "testsBoreStroke"};
    // Series i sits in grid row 2 + i. UpdateStatus fills these lights and counts by the same
    // index, so the order here must match its list of pages.
    for (int i = 0; i < 4; ++i) {
        m_apSeriesLights[std::size_t(i)] = MakeStatusLight(status);
        grid->addWidget(m_apSeriesLights[std::size_t(i)], 2 + i, 0);
        grid->addWidget(new QLabel(series[i], status), 2 + i, 1);
        m_apSeriesTests[std::size_t(i)] = new QLabel(status);
        m_apSeriesTests[std::size_t(i)]->setObjectName(seriesNames[i]);
        grid->addWidget(m_apSeriesTests[std::size_t(i)], 2 + i, 3);
    }
    grid->addWidget(new QLabel("Total Simulations:", status), 6, 1);
    m_pTotal = new QLabel(status);
    m_pTotal->setObjectName("totalSims");
    grid->addWidget(m_pTotal, 6, 3);
    grid->addWidget(new QLabel("Completed Sims:", status), 7, 1);
    m_pCompleted = new QLabel(status);
    m_pCompleted->setObjectName("completedSims");
    grid->addWidget(m_pCompleted, 7, 3);
    m_pSingleLight = MakeStatusLight(status);
    m_pDualLight = MakeStatusLight(status);
    grid->addWidget(m_pSingleLight, 8, 0);
    grid->addWidget(new QLabel("Single Phase", status), 8, 1);
    grid->addWidget(m_pDualLight, 8, 2);
    grid->addWidget(new QLabel("Dual Phase", status), 8, 3);
    m_pPhase1Light = MakeStatusLight(status);
    m_pPhase2Light = MakeStatusLight(status);
    m_pPhase1Text = new QLabel("Phase1", status);
    m_pPhase1Text->setObjectName("phase1Text");
    m_pPhase2Text = new QLabel("Phase2", status);
    m_pPhase2Text->setObjectName("phase2Text");
    grid->addWidget(m_pPhase1Light, 9, 0);
    grid->addWidget(m_pPhase1Text, 9, 1);
    grid->addWidget(m_pPhase2Light, 9, 2);
    grid->addWidget(m_pPhase2Text, 9, 3);
    m_pProgress = new QProgressBar(status);
    m_pProgress->setRange(0, 100);
    m_pProgress->setTextVisible(false);
    m_pPercent = new QLabel(status);
    m_pPercent->setObjectName("percent");
    grid->addWidget(m_pProgress, 10, 0, 1, 3);
    grid->addWidget(m_pPercent, 10, 3);
    right->addWidget(status);

    auto* current = new QGroupBox("Current Test", this);
    auto* currentCol = new QVBoxLayout(current);
    m_pChart = new CChart2D(current);
    m_pChart->setObjectName("currentTestChart");
    m_pChart->setMinimumSize(280, 180);
    currentCol->addWidget(m_pChart, 1);
    auto* legend = new QHBoxLayout;
    legend->addWidget(LegendSwatch(kIteratorCurrentColor, "Current", current));
    legend->addWidget(LegendSwatch(kIteratorBaselineColor, "Baseline", current));
    legend->addWidget(LegendSwatch(kIteratorBestColor, "Best", current));
    currentCol->addLayout(legend);
    auto* values = new QGridLayout;
    const char* const valueTexts[] = {
        "Current Value:", "Baseline Value:", "New Maximum:", "Increase In:"};
    const char* const valueNames[] = {"currentValue", "baselineValue", "newMaximum", "increase"};
    for (int i = 0; i < 4; ++i) {
        values->addWidget(new QLabel(valueTexts[i], current), i, 0);
        m_apValues[std::size_t(i)] = new QLabel(current);
        m_apValues[std::size_t(i)]->setObjectName(valueNames[i]);
        values->addWidget(m_apValues[std::size_t(i)], i, 1);
    }
    values->addWidget(new QLabel("Units:", current), 4, 0);
    m_pUnits = new QLabel(current);
    m_pUnits->setObjectName("units");
    values->addWidget(m_pUnits, 4, 1);
    currentCol->addLayout(values);
    right->addWidget(current, 1);

    auto* buttons = new QHBoxLayout;
    m_pOk = new QPushButton("OK", this);
    m_pOk->setObjectName("ok");
    m_pCancel = new QPushButton("Cancel", this);
    m_pCancel->setObjectName("cancel");
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    right->addLayout(buttons);
    connect(m_pOk, &QPushButton::clicked, this, &CItrMorvaneDlg::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CItrMorvaneDlg::reject);
    top->addLayout(right, 2);

    CChart2D& chart = *m_pChart;
    chart.SetRepaint(false);
    // Group 0 holds the best, baseline and current curves as sets 0, 1 and 2, the order of the
    // colours below; group 1 holds one more copy of the best curve. UpdateValues relies on these
    // numbers.
    chart.SetGroupSize(0, 3, CSimResults::kMaxPoints);
    chart.SetGroupSize(1, 1, CSimResults::kMaxPoints);
    const QColor colors[] = {kIteratorBestColor, kIteratorBaselineColor, kIteratorCurrentColor};
    for (int set = 0; set < 3; ++set) {
        ChartDataStyle style;
        style.lineColor = colors[set];
        style.nLineWidth = 2;
        chart.SetStyle(0, set, style);
    }
    ChartDataStyle area;
    area.lineColor = kIteratorBestColor;
    chart.SetStyle(1, 0, area);
    // The swatches beside the chart name the curves.
    chart.SetLegendShown(false);
    chart.SetAxisTitle(CChart2D::kXAxis, "Engine Speed (RPM)");
    chart.SetRepaint(true);

    // Comes last because the first refresh writes to the widgets and the chart created above.
    m_pSheet->RunPage().AttachDialog();
    RefreshAll();
}

CItrMorvaneDlg::~CItrMorvaneDlg() = default;

// Puts both phases back to the opening plan, whatever they held before. The first phase gets
// coarse figures and the second finer ones, for example 16 and 8 against 4 and 1 for the cam, so
// that phase two can search more closely.
void CItrMorvaneDlg::ApplyDefaults() {
    const bool bForeign = m_pBaseline->IsForeignUnits() != 0;
    for (int phase = 0; phase < 2; ++phase) {
        CIterator& it = phase == 0 ? m_one : m_two;
        it.AttachBaseline(*m_pBaseline);
        it.SetCamRanges(phase == 0 ? 16.0f : 4.0f, phase == 0 ? 8.0f : 1.0f, 0.0f, 500.0f);
        if (phase == 0) it.SetManifoldList(32);
        it.ClearConstantDisplacement();
        if (phase == 0) {
            // The figures are in the baseline's own units, hence two sets of them: 0.5 and 0.125,
            // or 10 and 1 when the engine uses foreign units.
            it.SetBoreStrokeRanges(bForeign ? 10.0f : 0.5f, bForeign ? 1.0f : 0.125f);
        } else {
            it.SetBoreStrokeRanges(bForeign ? 2.0f : 0.08f, bForeign ? 0.5f : 0.02f);
        }
        // The groups are switched off after their ranges are set, so the plan keeps usable ranges
        // while none of the three is enabled yet.
        it.EnableCamParams(false);
        it.EnableManifoldParam(false);
        it.EnableBoreStrokeParams(false);
        it.SetRpmRange(2500.0f, 7000.0f);
        // The page opens on peak horsepower whatever an earlier search left.
        it.SetCriterion(2);
        // Prepare follows the setters so that it works from the finished plan of this phase.
        it.Prepare();
    }
}

// One dual page is enough to make the whole series dual. The induction page is not asked, as its
// list is set for the first phase alone.
bool CItrMorvaneDlg::IsDualPhase() const {
    return m_pSheet->CamLow().IsDual() || m_pSheet->CamHigh().IsDual() ||
           m_pSheet->BoreStroke().IsDual();
}

// Call this after a change to either copy. `except` names a page whose controls should stay
// untouched; a null pointer matches no page, so all of them are refreshed.
void CItrMorvaneDlg::RefreshAll(const CItrMorvanePage* except) {
    for (int i = 0; i < CItrMorvanePropSheet::kPages; ++i) {
        CItrMorvanePage& page = m_pSheet->PageAt(i);
        if (&page != except) page.RefreshPage();
    }
    UpdateStatus(true);
    UpdateValues(true);
    UpdateOkText();
}

// Disabling Cancel does not cover Escape or the window's close button, which is why accept, reject
// and closeEvent test for a running series themselves.
void CItrMorvaneDlg::EnableControls(bool bOn) {
    for (QPushButton* button : m_apPresets) button->setEnabled(bOn);
    m_pOk->setEnabled(bOn);
    m_pCancel->setEnabled(bOn);
    for (int i = 0; i < CItrMorvanePropSheet::kPages; ++i) m_pSheet->PageAt(i).EnableControls(bOn);
}

// Without bFull this refreshes just what moves during a run: the lights for running and phase, the
// completed count and the percentage. bFull adds what depends on the plan, such as the series
// counts and the total, and is needed after a settings change.
void CItrMorvaneDlg::UpdateStatus(bool bFull) {
    CItrMorvaneRunPage& run = m_pSheet->RunPage();
    const bool bRunning = run.IsRunning();
    m_pRunningLight->setPixmap(
        StatusLightPixmap(bRunning ? StatusLight::GreenLit : StatusLight::GreenDark));
    m_pStoppedLight->setPixmap(
        StatusLightPixmap(bRunning ? StatusLight::RedDark : StatusLight::RedLit));
    const bool bDual = IsDualPhase();
    // Phases are told apart by address: Current() refers to one of this dialog's two copies, so it
    // must return a reference and not a copy.
    const bool bPhaseOne = &run.Current() == &m_one;
    SetLight(m_pPhase1Light, bPhaseOne);
    SetLight(m_pPhase2Light, !bPhaseOne);
    if (bFull) {
        SetLight(m_pSingleLight, !bDual);
        SetLight(m_pDualLight, bDual);
        CItrMorvanePage* pages[] = {&m_pSheet->CamLow(), &m_pSheet->CamHigh(),
                                    &m_pSheet->Induction(), &m_pSheet->BoreStroke()};
        for (int i = 0; i < 4; ++i) {
            const bool bIn = pages[i]->IsIncluded();
            SetLight(m_apSeriesLights[std::size_t(i)], bIn);
            // Phase two counts just for a dual page: 27 tests in phase one and 9 in phase two show
            // as 36, but as 27 when the page is single. An excluded page shows "Not Used" whatever
            // its count.
            const std::int64_t n = pages[i]->PhaseOneTestCount() +
                                   (pages[i]->IsDual() ? pages[i]->PhaseTwoTestCount() : 0);
            m_apSeriesTests[std::size_t(i)]->setText(bIn ? QString::number(n)
                                                         : QString("Not Used"));
        }
        // The total is asked of the iterators and not added up from the rows above.
        m_pTotal->setText(QString::number(m_one.TotalTests() + (bDual ? m_two.TotalTests() : 0)));
        m_pPhase1Text->setText(bDual ? "Phase1" : "Single Phase");
        m_pPhase2Light->setVisible(bDual);
        m_pPhase2Text->setVisible(bDual);
    }
    // Once phase two is current, the finished tests of phase one stay in the count: 120 and then
    // 30 show as 150. During phase one, anything m_two still holds is left out.
    const std::int64_t nDone = m_one.CompletedTests() + (bPhaseOne ? 0 : m_two.CompletedTests());
    m_pCompleted->setText(QString::number(nDone));
    // This is the current phase's own percentage, unlike the count above, so the bar starts over
    // when phase two takes its turn.
    const int nPercent = run.Current().PercentDone();
    m_pProgress->setValue(nPercent);
    m_pPercent->setText(QString("%1%").arg(nPercent));
}

// Shows scores and curves of the phase now current against the baseline. The baseline score,
// units, chart type and axis title depend on the criterion alone and are renewed with bFull.
void CItrMorvaneDlg::UpdateValues(bool bFull) {
    CIterator& current = m_pSheet->RunPage().Current();
    // PresetCriterion and ApplyDefaults set the criterion on both copies, so the first can speak
    // for both.
    const int nCriterion = m_one.Criterion();
    if (bFull) {
        m_apValues[1]->setText(Score(m_one.BaselineScore()));
        m_pUnits->setText(CIterator::ScoreUnits(nCriterion));
    }
    // Phase one runs first, so its count tells whether anything has been tested at all. Before
    // that the scores are blanked and the best and current curves hidden.
    const bool bStarted = m_one.CompletedTests() > 0;
    if (!bStarted) {
        for (int i : {0, 2, 3}) m_apValues[std::size_t(i)]->setText(" ");
    } else {
        m_apValues[0]->setText(Score(current.CurrentScore()));
        m_apValues[2]->setText(Score(current.BestScore()));
        // The difference is taken before rounding, so it can differ by 0.1 from the figures shown:
        // 410.26 against 400.04 reads 410.3, 400.0 and 10.2.
        m_apValues[3]->setText(Score(current.BestScore() - m_one.BaselineScore()));
    }
    const bool bArea = nCriterion == 1 || nCriterion == 3;
    // Criteria 0 and 1 plot curve 3, torque; the others plot curve 2, horsepower. Of these, 1 and
    // 3 are drawn as filled areas.
    const int nCurve = (nCriterion == 0 || nCriterion == 1) ? 3 : 2;
    CChart2D& chart = *m_pChart;
    // Repainting stays off until all sets agree, so no half-updated chart appears. An early return
    // added below would have to switch it on again.
    chart.SetRepaint(false);
    if (bFull) {
        chart.SetGroupType(0, bArea ? ChartGroupType::kArea : ChartGroupType::kPlot);
        chart.SetAxisTitle(CChart2D::kYAxis, nCurve == 3 ? "Torque (lb-ft)" : "Power (HP)");
    }
    // The best engine is asked for once the current phase has kept a result. If phase two begins
    // with none, the best curve is hidden until it keeps its first, although phase one had one.
    const CKestDoc* best =
        bStarted && current.KeptCount() > 0 ? &current.BestResultEngine() : nullptr;
    ShowEngineCurve(chart, 0, 0, best, nCurve);
    ShowEngineCurve(chart, 0, 1, m_pBaseline, nCurve);
    ShowEngineCurve(chart, 0, 2, bStarted ? &current.WorkingEngine() : nullptr, nCurve);
    // The best curve drawn once more as a line over the areas.
    ShowEngineCurve(chart, 1, 0, bArea ? best : nullptr, nCurve);
    chart.SetY2Shown(false);
    // Prepare comes before the axis limits are read, so that they reflect the curves just set.
    // Copying the Y range to the hidden second axis puts both on one scale, and anything drawn
    // against either lines up.
    chart.Prepare();
    chart.SetAxisRange(CChart2D::kY2Axis, chart.AxisMin(CChart2D::kYAxis),
                       chart.AxisMax(CChart2D::kYAxis));
    chart.SetRepaint(true);
}

void CItrMorvaneDlg::UpdateOkText() {
    // Phase two takes over as soon as it has kept anything, even with nothing selected: with 5
    // kept and 0 selected there, the button reads "OK" although phase one may have selections.
    const CIterator& used = m_two.KeptCount() > 0 ? m_two : m_one;
    m_pOk->setText(used.SelectedCount() > 0 ? "Save" : "OK");
}

// Used after a settings change, since results from the earlier plan cannot be compared with those
// of the new one.
void CItrMorvaneDlg::DiscardResults() { m_pSheet->RunPage().ResetRun(); }

void CItrMorvaneDlg::PresetCamTiming() {
    m_one.SetCamRanges(24, 8, 0, 500);
    m_two.SetCamRanges(4, 1, 0, 500);
    // This asks whether the engine has dual cams, not whether the series has two phases. With dual
    // cams, both phases vary the high cam and leave the low one alone; otherwise the cam switches
    // stay as they are.
    const bool bDual = m_one.IsDualCam();
    for (CIterator* it : {&m_one, &m_two}) {
        if (bDual) {
            it->EnableLowCamParams(false);
            it->EnableHighCamParams(true);
        }
    }
    DiscardResults();
    RefreshAll();
    m_pSheet->setCurrentIndex(bDual ? CItrMorvanePropSheet::kCamHigh
                                    : CItrMorvanePropSheet::kCamLow);
}

void CItrMorvaneDlg::PresetInduction() {
    m_one.SetManifoldList(32);
    m_pSheet->setCurrentIndex(CItrMorvanePropSheet::kInduction);
    // The page fills the list a moment later, as a user's ticks would.
    QTimer::singleShot(100, this, [this] {
        m_pSheet->Induction().SelectAll();
        DiscardResults();
        RefreshAll();
    });
    RefreshAll();
}

void CItrMorvaneDlg::PresetBoreStroke() {
    const bool bForeign = m_pBaseline->IsForeignUnits() != 0;
    // A fixed displacement would tie stroke to bore, so the preset lifts it in both phases before
    // setting their ranges.
    m_one.ClearConstantDisplacement();
    m_two.ClearConstantDisplacement();
    // Each figure of phase one is five times that of phase two, in either unit system: 0.25 and
    // 0.05 against 0.05 and 0.01, or 5 and 1 against 1 and 0.2.
    m_one.SetBoreStrokeRanges(bForeign ? 5.0f : 0.25f, bForeign ? 1.0f : 0.05f);
    m_two.SetBoreStrokeRanges(bForeign ? 1.0f : 0.05f, bForeign ? 0.2f : 0.01f);
    DiscardResults();
    RefreshAll();
    m_pSheet->setCurrentIndex(CItrMorvanePropSheet::kBoreStroke);
}

// Sets both copies alike, because the display reads the criterion from the first while scores may
// come from the second.
void CItrMorvaneDlg::PresetCriterion(int nCode) {
    m_one.SetCriterion(nCode);
    m_two.SetCriterion(nCode);
    DiscardResults();
    RefreshAll();
    m_pSheet->setCurrentIndex(CItrMorvanePropSheet::kCriteria);
}

// Unlike the constructor, this applies the defaults even when there are results. The run and the
// induction ticks are cleared before the refresh, so the pages show the emptied state.
void CItrMorvaneDlg::ResetAll() {
    ApplyDefaults();
    m_one.SetCriterion(2);
    m_two.SetCriterion(2);
    m_pSheet->RunPage().ResetRun();
    m_pSheet->Induction().ClearSelection();
    RefreshAll();
}

// Validates before it writes: on an error the message is shown, the dialog stays open and the
// document's pair is still unchanged. Phase two is checked just when the series uses it, so
// leftover settings there cannot block a single-phase plan.
void CItrMorvaneDlg::accept() {
    if (m_pSheet->RunPage().IsRunning()) return;
    if (const std::uint16_t nCode = m_one.Validate()) {
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        return;
    }
    if (IsDualPhase()) {
        if (const std::uint16_t nCode = m_two.Validate()) {
            ShowErrorMessage(ErrorMsg::FromNumber(nCode));
            return;
        }
    }
    // The copies are marked before they are assigned, so the mark travels with them and the next
    // opening skips ApplyDefaults. This happens even if no test was run.
    m_one.MarkHasResults();
    m_two.MarkHasResults();
    m_docOne.Assign(m_one);
    // The document's first phase must already hold the new contents here, as the second is
    // assigned with a reference to it.
    m_docTwo.Assign(m_two, &m_one, &m_docOne);
    // Ends exec() with Accepted, on which the caller opens the selected results; by then the
    // document's pair has to be complete.
    QDialog::accept();
}

void CItrMorvaneDlg::reject() {
    // Escape and Cancel are refused under a running series.
    if (m_pSheet->RunPage().IsRunning()) return;
    // The working copies go away with the dialog, so their changes and results are dropped.
    QDialog::reject();
}

void CItrMorvaneDlg::closeEvent(QCloseEvent* event) {
    if (m_pSheet->RunPage().IsRunning()) {
        // Ignoring the event keeps the window open and the series running; the user has to stop
        // the run first.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace kst
