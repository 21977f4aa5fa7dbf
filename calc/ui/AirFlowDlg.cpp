/*
 * Edits intake and exhaust port-flow data on a private copy, m_flow, and copies it to the engine
 * only when accept succeeds. Field editors are bound to records inside that copy, while notes and
 * description are stored when they are left. Actions that change many values at once, such as
 * opening, importing or spreading, work on m_flow and then call Refresh to redraw the controls.
 * The modified flag of m_flow and the name in m_file together decide which airflow file the engine
 * data are tied to, so each edit path has to keep the flag right.
 */
#include "calc/ui/AirFlowDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "base/ErrCode.h"
#include "calc/AirflowEditing.h"
#include "calc/AirflowFileDialogs.h"
#include "calc/ui/CalcDialogSupport.h"
#include "platform/FileDialogs.h"

namespace kst {

namespace {
const FlowSide kSides[] = {FlowSide::Intake, FlowSide::Exhaust};

QString Units(const CFloatPtSpec& spec) { return QString::fromUtf8(spec.GetUnitsText()); }

}  // namespace

// The text part is read-only, so the user can change the count only by stepping, which goes
// through stepBy.
CPointCountSpin::CPointCountSpin(QWidget* parent) : QSpinBox(parent) {
    setRange(CCylHeadFlow::kMinPoints, CCylHeadFlow::kMaxPoints);
    lineEdit()->setReadOnly(true);
}

// The base class is not called, so the displayed number does not move by itself. It changes when
// the owner calls setValue after accepting the step; without a handler a step does nothing.
void CPointCountSpin::stepBy(int nSteps) {
    if (onStep) onStep(nSteps);
}

CAirFlowDlg::CAirFlowDlg(CCylHeadFlow& flow, CFileSpec& airflowFile, QWidget* parent)
    : QDialog(parent), m_docFlow(flow), m_docFile(airflowFile), m_flow(flow) {
    setWindowTitle(QStringLiteral("Port-Flow Data Entry"));
    if (airflowFile.IsValid()) m_file.SetText(airflowFile.GetText().c_str());
    // Has to exist before BuildSide runs, since the field editors are given this label for their
    // help text; it is placed in the layout last.
    m_pHelp = Tagged(new QLabel, kHelp);
    auto* top = new QVBoxLayout(this);

    auto* descRow = new QHBoxLayout;
    descRow->addWidget(new QLabel(QStringLiteral("Description:")));
    m_pDescription = Tagged(new QLineEdit, kDescription);
    descRow->addWidget(m_pDescription, 1);
    top->addLayout(descRow);

    auto* sides = new QHBoxLayout;
    for (FlowSide side : kSides) sides->addWidget(BuildSide(side));
    top->addLayout(sides);

    auto* buttons = new QHBoxLayout;
    auto* open = Tagged(new QPushButton(QStringLiteral("&Open...")), kOpen);
    auto* save = Tagged(new QPushButton(QStringLiteral("Save &As...")), kSaveAs);
    m_pCalcOthers = Tagged(new QPushButton(QStringLiteral("Calc Others")), kCalcOthers);
    // Stays off until a lift field has shown its prompt, because the calculation needs a point to
    // start from.
    m_pCalcOthers->setEnabled(false);
    auto* reset = Tagged(new QPushButton(QStringLiteral("Reset All")), kResetAll);
    auto* importIntake = Tagged(new QPushButton(QStringLiteral("Import Intake")), kImportIntake);
    auto* importExhaust = Tagged(new QPushButton(QStringLiteral("Import Exhaust")), kImportExhaust);
    m_pOk = Tagged(new QPushButton(QStringLiteral("OK")), kOk);
    m_pOk->setDefault(true);
    auto* cancel = Tagged(new QPushButton(QStringLiteral("Cancel")), kCancel);
    // None of these may take the default role from OK when focused, so Enter does not start a file
    // dialog or a reset.
    for (QPushButton* b : {open, save, m_pCalcOthers, reset, importIntake, importExhaust}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    auto* helpRow = new QHBoxLayout;
    helpRow->addWidget(new QLabel(QStringLiteral("Help Text:")));
    helpRow->addWidget(m_pHelp, 1);
    top->addLayout(helpRow);

    connect(open, &QPushButton::clicked, this, &CAirFlowDlg::OnOpen);
    connect(save, &QPushButton::clicked, this, &CAirFlowDlg::OnSaveAs);
    connect(m_pCalcOthers, &QPushButton::clicked, this, &CAirFlowDlg::OnCalcOthers);
    connect(reset, &QPushButton::clicked, this, &CAirFlowDlg::OnResetAll);
    connect(importIntake, &QPushButton::clicked, this, [this] { OnImport(FlowSide::Intake); });
    connect(importExhaust, &QPushButton::clicked, this, [this] { OnImport(FlowSide::Exhaust); });
    connect(m_pOk, &QPushButton::clicked, this, &CAirFlowDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CAirFlowDlg::reject);
    // The signal covers the whole application, so OnFocusChanged has to filter out other windows.
    connect(qApp, &QApplication::focusChanged, this, &CAirFlowDlg::OnFocusChanged);

    connect(m_pDescription, &QLineEdit::editingFinished, this, [this] {
        const std::string before = m_flow.Description();
        m_flow.SetDescription(m_pDescription->text().toStdString());
        // Compares what was stored, not what was typed, so leaving the field without a change does
        // not mark the data as modified.
        if (m_flow.Description() != before) m_flow.SetModified(true);
    });
    Refresh();
    EnableFields();
}

CAirFlowDlg::~CAirFlowDlg() = default;

// Builds one valve's group box and fills in its SideControls, which the other methods use later.
// The editors keep the addresses of records in m_flow, so that object has to stay in place for the
// life of the dialog.
QWidget* CAirFlowDlg::BuildSide(FlowSide side) {
    const bool bIntake = side == FlowSide::Intake;
    SideControls& c = Side(side);
    auto* box =
        new QGroupBox(bIntake ? QStringLiteral("Intake Valve") : QStringLiteral("Exhaust Valve"));
    auto* grid = new QGridLayout(box);
    int row = 0;
    // Adds one labelled row with editor and unit label, and moves the shared row counter on. The
    // unit text is left to Refresh.
    const auto addRecord = [&](const char* label, int nId, CFloatPtSpec& spec, CEditFloatPt*& edit,
                               QLabel*& unit) {
        grid->addWidget(new QLabel(QString::fromUtf8(label)), row, 0);
        edit = MakeSpecEdit(this, nId, &spec, m_pHelp);
        WatchEdit(edit);
        grid->addWidget(edit, row, 1);
        unit = new QLabel;
        grid->addWidget(unit, row, 2);
        ++row;
    };
    addRecord("Test Diameter:", bIntake ? kIntakeDiameter : kExhaustDiameter,
              m_flow.TestDiameter(side), c.diameter, c.diameterUnit);
    addRecord("Pressure Drop:", bIntake ? kIntakeDrop : kExhaustDrop, m_flow.TestPressureDrop(side),
              c.drop, c.dropUnit);
    grid->addWidget(new QLabel(QStringLiteral("Valves Per Port:")), row, 0);
    c.valves = Tagged(new QComboBox, bIntake ? kIntakeValves : kExhaustValves);
    for (int n = 1; n <= 3; ++n) c.valves->addItem(QString::number(n), n);
    grid->addWidget(c.valves, row++, 1);
    // The activated signal comes from user choices only, so Refresh can set the index without
    // marking a change. Index 0 means one valve and index 2 means three. The old value is compared
    // before it is overwritten, and a record without a value counts as changed.
    connect(c.valves, &QComboBox::activated, this, [this, side](int nIndex) {
        CIntegerSpec& spec = m_flow.ValvesPerPortSpec(side);
        const int n = nIndex + 1;
        if (!spec.IsValid() || spec.GetValue() != n) m_flow.SetModified(true);
        spec.SetValue(n);
    });
    grid->addWidget(new QLabel(QStringLiteral("Data Points:")), row, 0);
    c.count = Tagged(new CPointCountSpin, bIntake ? kIntakeSpin : kExhaustSpin);
    // The spin box and the line edit inside it carry separate ids, so the inner one has to be
    // looked up.
    SetControlId(*c.count->findChild<QLineEdit*>(), bIntake ? kIntakeCount : kExhaustCount);
    c.count->onStep = [this, side](int nDelta) { OnSpin(side, nDelta); };
    grid->addWidget(c.count, row++, 1);

    c.liftUnit = new QLabel;
    c.flowUnit = new QLabel;
    grid->addWidget(new QLabel(QStringLiteral("Lift")), row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Flow")), row, 2);
    ++row;
    grid->addWidget(c.liftUnit, row, 1);
    grid->addWidget(c.flowUnit, row, 2);
    ++row;
    // Rows are made for the largest count and later enabled or disabled, not added or removed. The
    // control arrays hold ten and the ids leave room for ten, intake lifts taking 1264 to 1273
    // with flows from 1274, so kMaxPoints must not exceed ten.
    for (int i = 0; i < CCylHeadFlow::kMaxPoints; ++i) {
        grid->addWidget(new QLabel(QString::number(i + 1)), row, 0);
        c.lifts[i] = MakeSpecEdit(this, (bIntake ? kIntakeLift0 : kExhaustLift0) + i,
                                  &m_flow.Lift(side, i), m_pHelp);
        c.flows[i] = MakeSpecEdit(this, (bIntake ? kIntakeFlow0 : kExhaustFlow0) + i,
                                  &m_flow.Flow(side, i), m_pHelp);
        WatchEdit(c.lifts[i]);
        WatchEdit(c.flows[i]);
        const int nId = GetControlId(*c.lifts[i]);
        // Remembers the field by id, because by the time the button is clicked the focus may be on
        // the button itself.
        connect(c.lifts[i], &CEditFloatPt::PromptShown, this, [this, nId] {
            m_nLastLiftField = nId;
            m_pCalcOthers->setEnabled(true);
        });
        grid->addWidget(c.lifts[i], row, 1);
        grid->addWidget(c.flows[i], row, 2);
        ++row;
    }
    grid->addWidget(new QLabel(QStringLiteral("Notes:")), row++, 0);
    c.notes = Tagged(new QPlainTextEdit, bIntake ? kIntakeNotes : kExhaustNotes);
    c.notes->setMaximumHeight(60);
    // Tab leaves the notes instead of inserting a tab character, and leaving them is what stores
    // them.
    c.notes->setTabChangesFocus(true);
    grid->addWidget(c.notes, row, 0, 1, 3);
    return box;
}

// Marks the data modified only when a committed value differs from the one noted at the prompt: 28
// entered over 28 changes nothing, 28 over 25 does. A field that had no value, or has no note,
// counts as changed. The bound record must not be null, which holds for the editors passed here.
void CAirFlowDlg::WatchEdit(CEditFloatPt* edit) {
    connect(edit, &CEditFloatPt::PromptShown, this, [this, edit] {
        const CSimSpec* spec = edit->BoundSpec();
        const auto* real = dynamic_cast<const CFloatPtSpec*>(spec);
        m_before[edit] = {spec->IsValid(), real ? real->GetValue() : 0.0f};
    });
    connect(edit, &CEditFloatPt::ValueCommitted, this, [this, edit] {
        m_bCountsEnabled = true;
        const auto* real = dynamic_cast<const CFloatPtSpec*>(edit->BoundSpec());
        const auto it = m_before.find(edit);
        if (it == m_before.end() || !it->second.first ||
            (real && real->GetValue() != it->second.second))
            m_flow.SetModified(true);
    });
    // While a refused text stands, OnSpin ignores steps, as its Refresh would overwrite that text;
    // the next commit allows them again.
    connect(edit, &CEditFloatPt::ValueRefused, this, [this] { m_bCountsEnabled = false; });
}

CEditFloatPt* CAirFlowDlg::LiftEdit(FlowSide side, int i) const {
    return (side == FlowSide::Intake ? m_intake : m_exhaust).lifts[static_cast<std::size_t>(i)];
}

CEditFloatPt* CAirFlowDlg::FlowEdit(FlowSide side, int i) const {
    return (side == FlowSide::Intake ? m_intake : m_exhaust).flows[static_cast<std::size_t>(i)];
}

// Rewrites the controls from m_flow, replacing text not yet stored there. Whether point rows are
// enabled is left to EnableFields.
void CAirFlowDlg::Refresh() {
    m_pDescription->setText(QString::fromStdString(m_flow.Description()));
    for (FlowSide side : kSides) {
        SideControls& c = Side(side);
        c.diameter->ShowSpecValue();
        c.drop->ShowSpecValue();
        c.diameterUnit->setText(Units(m_flow.TestDiameter(side)));
        c.dropUnit->setText(Units(m_flow.TestPressureDrop(side)));
        // Point 0 supplies the unit for the whole column.
        c.liftUnit->setText(Units(m_flow.Lift(side, 0)));
        c.flowUnit->setText(Units(m_flow.Flow(side, 0)));
        const CIntegerSpec& valves = m_flow.ValvesPerPortSpec(side);
        // Valve count 1 to 3 becomes index 0 to 2; -1 leaves the box without a selection when no
        // count is known.
        c.valves->setCurrentIndex(valves.IsValid() ? valves.GetValue() - 1 : -1);
        c.count->blockSignals(true);
        c.count->setValue(m_flow.PointCount(side));
        c.count->blockSignals(false);
        for (int i = 0; i < CCylHeadFlow::kMaxPoints; ++i) {
            // A point without value shows "***".
            std::string text;
            m_flow.Lift(side, i).GetString(text);
            c.lifts[static_cast<std::size_t>(i)]->setText(QString::fromStdString(text));
            m_flow.Flow(side, i).GetString(text);
            c.flows[static_cast<std::size_t>(i)]->setText(QString::fromStdString(text));
        }
        c.notes->setPlainText(QString::fromStdString(m_flow.Notes(side)));
    }
}

// With a count of 6, rows 0 to 5 can be edited and the rest are disabled. Needed after anything
// that may change a point count.
void CAirFlowDlg::EnableFields() {
    for (FlowSide side : kSides) {
        for (int i = 0; i < CCylHeadFlow::kMaxPoints; ++i) {
            const bool bUsed = i < m_flow.PointCount(side);
            LiftEdit(side, i)->setEnabled(bUsed);
            FlowEdit(side, i)->setEnabled(bUsed);
        }
    }
}

// Refresh also runs after a refused step, so the spin box shows the count that m_flow really has.
void CAirFlowDlg::OnSpin(FlowSide side, int nDelta) {
    if (!m_bCountsEnabled) return;
    const std::uint16_t nCode = StepPointCount(m_flow, side, nDelta);
    if (nCode != 0) m_flow.ShowCheckMessage(nCode);
    Refresh();
    EnableFields();
}

void CAirFlowDlg::OnCalcOthers() {
    // Turns the remembered id into a side and an index: 1267 is intake point 3, 1295 is exhaust
    // point 3, counted from 0. The initial 0 falls in neither range, so nothing happens before a
    // lift field has been visited.
    const bool bIntake = m_nLastLiftField >= kIntakeLift0 && m_nLastLiftField < kIntakeLift0 + 10;
    const bool bExhaust =
        m_nLastLiftField >= kExhaustLift0 && m_nLastLiftField < kExhaustLift0 + 10;
    if (!bIntake && !bExhaust) return;
    const FlowSide side = bIntake ? FlowSide::Intake : FlowSide::Exhaust;
    const int nIndex = m_nLastLiftField - (bIntake ? kIntakeLift0 : kExhaustLift0);
    const std::uint16_t nCode = SpreadFromPoint(m_flow, side, nIndex);
    if (nCode != 0) {
        m_flow.ShowCheckMessage(nCode);
    } else {
        Refresh();
    }
    // The focus goes back to the starting point in either case, so a bad value can be corrected
    // there at once.
    LiftEdit(side, nIndex)->setFocus(Qt::OtherFocusReason);
}

void CAirFlowDlg::OnResetAll() {
    // Any answer but OK leaves the data and the file name as they are.
    if (ShowWarningMessage(200) != IDOK) return;
    m_file.SetText("");
    m_flow.Reset();
    Refresh();
}

// The current file name, without its folder, is offered to the dialog settings. The flag is
// cleared and the name taken over only after SaveFile succeeds, so a cancelled or failed save
// keeps the data marked as changed.
void CAirFlowDlg::OnSaveAs() {
    FileDialogSettings settings;
    const std::string current = m_file.IsValid() ? m_file.GetText() : std::string();
    if (!PrepareAirflowSaveDialog(m_flow, std::filesystem::path(current).filename().string(),
                                  settings))
        return;
    const std::optional<std::filesystem::path> path =
        RunAirflowFileDialog(this, settings, QStringLiteral("Save Airflow File"));
    if (!path || !m_flow.SaveFile(*path)) return;
    m_flow.SetModified(false);
    m_file.SetText(path->filename().string().c_str());
    Refresh();
}

void CAirFlowDlg::OnOpen() {
    const std::optional<std::filesystem::path> path =
        RunAirflowFileDialog(this, AirflowOpenDialog(), QStringLiteral("Open Airflow File"));
    if (!path) return;
    // Read before loading, since the file brings its own units.
    const int nUnits = m_flow.Units();
    if (!m_flow.OpenFile(*path)) return;  // the message was shown; the data stand
    // The file's values are domestic; the data keep showing the engine's units.
    m_flow.SetUnits(nUnits);
    // Cleared after both the load and the unit switch, so the data start out as matching the file.
    m_flow.SetModified(false);
    m_file.SetText(path->filename().string().c_str());
    Refresh();
    EnableFields();
}

// Replaces one side from a flow-bench file. Both sides are redrawn and their rows enabled anew, as
// the import may bring another number of points. Only an intake import changes the associated file
// name.
void CAirFlowDlg::OnImport(FlowSide side) {
    const std::optional<std::filesystem::path> path =
        RunAirflowFileDialog(this, FlowBenchOpenDialog(), QStringLiteral("Import Flow-Bench File"));
    if (!path) return;
    if (m_flow.ImportFlowBenchSide(side, *path) != 0) return;  // shown; the data stand
    if (side == FlowSide::Intake) m_file.SetText(path->filename().string().c_str());
    Refresh();
    EnableFields();
}

void CAirFlowDlg::OnFocusChanged(QWidget* pOld, QWidget* pNew) {
    // The old widget is null when no widget had the focus, and it may belong to another window;
    // neither case concerns this dialog.
    if (pOld == nullptr || pOld->window() != this) return;
    // Notes are stored as they are left.
    for (FlowSide side : kSides) {
        if (pOld == Side(side).notes) {
            const std::string before = m_flow.Notes(side);
            m_flow.SetNotes(side, Side(side).notes->toPlainText().toStdString());
            if (m_flow.Notes(side) != before) m_flow.SetModified(true);
        }
    }
    // "Calc Others" acts on the lift field just left, and only from there.
    const int nOld = GetControlId(*pOld);
    const bool bLift = (nOld >= kIntakeLift0 && nOld < kIntakeLift0 + 10) ||
                       (nOld >= kExhaustLift0 && nOld < kExhaustLift0 + 10);
    // Moving from a lift field to the button itself must not disable it, or the click could not
    // arrive.
    if (bLift && pNew != m_pCalcOthers) m_pCalcOthers->setEnabled(false);
}

// Runs in a fixed order: commit the open field, store the description, validate, ask, then copy.
// Each early return leaves the dialog open and the engine's data untouched.
void CAirFlowDlg::accept() {
    if (!CommitFocusedField(*m_pOk)) return;
    // The description is taken as it stands.
    const std::string before = m_flow.Description();
    m_flow.SetDescription(m_pDescription->text().toStdString());
    if (m_flow.Description() != before) m_flow.SetModified(true);
    std::uint16_t nCode = 0;
    if (!m_flow.Validate(nCode)) {
        m_flow.ShowCheckMessage(nCode);
        return;
    }
    // Asks only when a file is attached and the data no longer match it, because OK then drops
    // that link.
    if (m_file.IsValid() && m_flow.IsModified() && ShowImportantMessage(108, true) != IDOK) return;
    m_docFlow.Assign(m_flow);
    // Clears the flag of the engine's copy only; the flag of m_flow is still needed by the test
    // below. The file name is handed over only if one is attached and the data are unmodified.
    m_docFlow.SetModified(false);
    if (!m_file.IsValid() || m_flow.IsModified()) {
        m_docFile.SetText("");
    } else {
        m_docFile.SetText(m_file.GetText().c_str());
    }
    QDialog::accept();
}

}  // namespace kst
