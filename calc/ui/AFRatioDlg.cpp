/*
 * Edits an engine's air/fuel table through a sliding window of rows, with a chart drawn from the
 * same values. The CAirFuelTable held by the dialog is the working store: the row editors are
 * bound to its ratios, the scroll bar picks the points the rows show, and LoadChart reads it back
 * point by point. FillRows has to run after the window moves or the ratios are replaced, and
 * LoadChart after ratios change. The document is written only in accept, once the focused field
 * has been committed.
 */
#include "calc/ui/AFRatioDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/KestDoc.h"
#include "base/ErrCode.h"
#include "calc/ui/CalcDialogSupport.h"
#include "chart/ui/Chart2D.h"

namespace kst {

namespace {
// Gathers the stored ratio column and the engine's single ratio, 0 when that has no value, and
// leaves it to StartingRatios to settle what the dialog begins with. The stored RPM column is not
// read: the table gets its speeds from the start and step passed to its constructor.
std::array<float, CAirFuelTable::kEntries> EngineRatios(const CKestDoc& doc) {
    std::array<float, CAirFuelTable::kEntries> ratios{};
    for (int i = 0; i < CAirFuelTable::kEntries; ++i)
        ratios[static_cast<std::size_t>(i)] = doc.fuel.table[static_cast<std::size_t>(i)].fRatio;
    const float fSingle =
        doc.fuel.airFuelRatio.IsValid() ? doc.fuel.airFuelRatio.GetDomesticValue() : 0.0f;
    return CAirFuelTable::StartingRatios(ratios, fSingle);
}
}  // namespace

// Static, so the range can be tested before a dialog is built. Each value goes in beside its
// validity flag, which lets the check tell a missing entry from a number.
int CAFRatioDlg::PointCount(const CKestDoc& doc, std::uint16_t& nCode) {
    return CAirFuelTable::PointCount(doc.startRpm.IsValid(), doc.startRpm.GetValue(),
                                     doc.finishRpm.IsValid(), doc.finishRpm.GetValue(),
                                     doc.rpmStep.IsValid(), doc.rpmStep.GetValue(), nCode);
}

CAFRatioDlg::CAFRatioDlg(CKestDoc& doc, int n, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setWindowTitle(QStringLiteral("Air/Fuel Ratio Entry"));
    m_pTable = std::make_unique<CAirFuelTable>(doc.startRpm.GetValue(), doc.rpmStep.GetValue(), n,
                                               EngineRatios(doc));
    auto* top = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;

    auto* points = new QGroupBox(QStringLiteral("Data Points"));
    auto* grid = new QGridLayout(points);
    grid->addWidget(new QLabel(QStringLiteral("RPM")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("RATIO")), 0, 1);
    for (int r = 0; r < CAirFuelTable::kRows; ++r) {
        const auto k = static_cast<std::size_t>(r);
        // Ids count up from the base by row: ten rows give the labels 2803 to 2812 and the editors
        // 2813 to 2822, right below the scroll bar's 2823, so further rows would collide with it.
        m_rpms[k] = Tagged(new QLabel, kRpm0 + r);
        m_rpms[k]->setMinimumWidth(50);
        // Created without a record, because the point behind a row changes with scrolling;
        // FillRows binds it.
        m_edits[k] = MakeSpecEdit(this, kRatio0 + r, nullptr, nullptr);
        m_edits[k]->setMinimumWidth(64);
        m_edits[k]->setMaximumWidth(80);
        grid->addWidget(m_rpms[k], r + 1, 0);
        grid->addWidget(m_edits[k], r + 1, 1);
        connect(m_edits[k], &CEditFloatPt::ValueCommitted, this, &CAFRatioDlg::LoadChart);
    }
    m_pScroll = Tagged(new QScrollBar(Qt::Vertical), kScroll);
    // The bar takes the focus, so that a row being edited is committed (or
    // refused) before the rows move.
    m_pScroll->setFocusPolicy(Qt::StrongFocus);
    m_pScroll->setRange(0, m_pTable->MaxTop());
    m_pScroll->setPageStep(m_pTable->PageStep());
    m_pScroll->setSingleStep(1);
    m_pScroll->setEnabled(m_pTable->CanScroll());
    grid->addWidget(m_pScroll, 1, 2, CAirFuelTable::kRows, 1);
    auto* fill = Tagged(new QPushButton(QStringLiteral("Fill With Default")), kFillDefault);
    // Without auto-default the button does not take the default role from OK when focused, so
    // Enter there does not overwrite the ratios.
    fill->setAutoDefault(false);
    grid->addWidget(fill, CAirFuelTable::kRows + 1, 0, 1, 3);
    body->addWidget(points);

    auto* graph = Tagged(new QGroupBox(QStringLiteral("Graph")), kGraph);
    auto* graphLay = new QVBoxLayout(graph);
    m_pChart = new CChart2D;
    m_pChart->setMinimumSize(420, 300);
    graphLay->addWidget(m_pChart);
    body->addWidget(graph, 1);
    top->addLayout(body);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pOk = Tagged(new QPushButton(QStringLiteral("OK")), kOk);
    m_pOk->setDefault(true);
    auto* cancel = Tagged(new QPushButton(QStringLiteral("Cancel")), kCancel);
    buttons->addWidget(m_pOk);
    buttons->addWidget(cancel);
    top->addLayout(buttons);

    connect(m_pOk, &QPushButton::clicked, this, &CAFRatioDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CAFRatioDlg::reject);
    connect(fill, &QPushButton::clicked, this, &CAFRatioDlg::OnFillDefault);
    // Connected after the range is set, so setting up the bar does not run OnScroll.
    connect(m_pScroll, &QScrollBar::valueChanged, this, &CAFRatioDlg::OnScroll);

    // The chart: grey around a white plot, ratio against RPM up to 36.
    ChartColors colors;
    colors.background = QColor(192, 192, 192);
    colors.plotBackground = Qt::white;
    m_pChart->SetRepaint(false);
    m_pChart->SetColors(colors);
    // Two series of n + 1 points, sized before LoadChart writes them from index 0 through
    // LastPoint().
    m_pChart->SetGroupSize(CChart2D::kFirstGroup, 2, n + 1);
    m_pChart->SetLegendTexts(CChart2D::kFirstGroup, {QStringLiteral("Air/Fuel Ratio")});
    ChartDataStyle line;
    line.lineColor = Qt::red;
    line.nLineWidth = 1;
    line.nPointSymbol = 3;
    line.pointColor = Qt::red;
    m_pChart->SetStyle(CChart2D::kFirstGroup, 0, line);
    // The second series holds nothing but zeros and is cut down to point 0, so it appears as one
    // green mark at the origin.
    ChartDataStyle origin;
    origin.nLinePattern = 1;
    origin.nPointSymbol = 3;
    origin.pointColor = Qt::green;
    m_pChart->SetStyle(CChart2D::kFirstGroup, 1, origin);
    m_pChart->SetFirstPoint(CChart2D::kFirstGroup, 1, 0);
    m_pChart->SetLastPoint(CChart2D::kFirstGroup, 1, 0);
    // The x axis reaches the last listed point, one step past the finish.
    m_pChart->SetAxisRange(CChart2D::kXAxis, m_pTable->AxisFirstRpm(), m_pTable->AxisLastRpm());
    m_pChart->SetAxisRange(CChart2D::kYAxis, 0.0, CAirFuelTable::kMaxRatio);
    m_pChart->SetAxisTitle(CChart2D::kXAxis, QStringLiteral("RPM"));
    m_pChart->SetAxisTitle(CChart2D::kYAxis, QStringLiteral("Air/Fuel Ratio"));
    m_pChart->SetRepaint(true);
    FillRows();
    LoadChart();
}

CAFRatioDlg::~CAFRatioDlg() = default;

// Maps the visible rows to table points for the current top. A row past the last point has a
// negative RowPoint and is unbound and disabled, so it cannot write to the table.
void CAFRatioDlg::FillRows() {
    for (int r = 0; r < CAirFuelTable::kRows; ++r) {
        const auto k = static_cast<std::size_t>(r);
        const int nPoint = m_pTable->RowPoint(r);
        m_rpms[k]->setText(QString::fromStdString(m_pTable->RowRpmText(r)));
        m_edits[k]->Bind(nPoint < 0 ? nullptr : &m_pTable->Ratio(nPoint));
        m_edits[k]->setText(QString::fromStdString(m_pTable->RowRatioText(r)));
        m_edits[k]->setEnabled(nPoint >= 0);
    }
}

// Copies the whole table, not just the visible rows, into the chart. Repainting is held off during
// the loop so that half-loaded series are not drawn.
void CAFRatioDlg::LoadChart() {
    const int n = m_pTable->LastPoint();
    m_pChart->SetRepaint(false);
    for (int i = 0; i <= n; ++i) {
        m_pChart->SetXElement(CChart2D::kFirstGroup, 0, i, m_pTable->PointRpm(i));
        m_pChart->SetYElement(CChart2D::kFirstGroup, 0, i, m_pTable->Ratio(i).GetValue());
        m_pChart->SetXElement(CChart2D::kFirstGroup, 1, i, 0.0);
        m_pChart->SetYElement(CChart2D::kFirstGroup, 1, i, 0.0);
    }
    m_pChart->SetDisplay(CChart2D::kFirstGroup, 0, CChart2D::kShown);
    m_pChart->SetFirstPoint(CChart2D::kFirstGroup, 0, 0);
    m_pChart->SetLastPoint(CChart2D::kFirstGroup, 0, n);
    m_pChart->SetRepaint(true);
}

void CAFRatioDlg::OnScroll(int nTop) {
    // A row whose text was refused keeps its point until it is put right.
    if (CEditFloatPt::IsRefusing()) {
        // The bar has already moved, so it is put back to the table's top: dragged from 3 to 7, it
        // returns to 3. Signals are blocked because setValue would otherwise call this handler
        // again.
        m_pScroll->blockSignals(true);
        m_pScroll->setValue(m_pTable->Top());
        m_pScroll->blockSignals(false);
        return;
    }
    // The text has to be committed while the editor is still bound to its old point; FillRows
    // rebinds it and replaces the text.
    if (auto* edit = qobject_cast<CEditFloatPt*>(focusWidget()); edit && !edit->CommitText()) {
        m_pScroll->blockSignals(true);
        m_pScroll->setValue(m_pTable->Top());
        m_pScroll->blockSignals(false);
        return;
    }
    m_pTable->SetTop(nTop);
    FillRows();
}

void CAFRatioDlg::OnFillDefault() {
    if (!m_doc.fuelType.IsValid()) {
        ShowWarningMessage(207);
        return;
    }
    // The defaults depend on the fuel type, hence the test above. They replace table values
    // directly, so both the rows and the chart are reloaded.
    m_pTable->FillDefault(m_doc.fuelType.GetValue());
    FillRows();
    LoadChart();
}

void CAFRatioDlg::accept() {
    // Enter in a row moves to the next one: only OK itself closes.
    if (focusWidget() != m_pOk) {
        focusNextChild();
        return;
    }
    if (!CommitFocusedField(*m_pOk)) return;
    std::array<float, CAirFuelTable::kEntries> rpm{}, ratio{};
    // Goes through local arrays, and only after the commit succeeded, so a refused field leaves
    // the document untouched. All kEntries entries are then overwritten, whatever the number of
    // points in use.
    m_pTable->WriteEntries(rpm, ratio);
    for (int i = 0; i < CAirFuelTable::kEntries; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m_doc.fuel.table[k].fRpm = rpm[k];
        m_doc.fuel.table[k].fRatio = ratio[k];
    }
    m_doc.fuel.bCustomTable = true;  // the table, not the single ratio, is in use
    QDialog::accept();
}

}  // namespace kst
