/*
 * Builds and runs the modal window in which one of several imported lobes is picked, drawn and
 * fitted to an intake or exhaust destination. The working state lives in m_timing: the edits are
 * bound to its records, the labels take its texts and the picture reads its current lobe. A change
 * in an edit, a radio button or the lobe list goes to m_timing first, then Refresh fills the
 * window from it, and last the returned message number is shown. OK follows the same order through
 * accept, which closes the window only when m_timing returns 0. The chosen index reaches the
 * caller's variable at that moment, so Cancel leaves it as it was.
 */
#include "cam/ui/CamSettings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/KestDoc.h"
#include "base/ErrCode.h"
#include "base/Units.h"
#include "controls/ui/DialogControls.h"
#include "controls/ui/EditFloatPt.h"

namespace kst {

// The lobe seen end-on inside the drawing frame: yellow field, black
// border, the base circle, the lobe outline over it and a red arrow for
// the direction of rotation.
class CCamSettings::CLobePicture : public QWidget {
public:
    // The timing is held by reference, so the picture follows a change of lobe or base circle with
    // no more than a repaint.
    explicit CLobePicture(const CImportTiming& timing, QWidget* parent)
        : QWidget(parent), m_timing(timing) {
        setMinimumSize(220, 220);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the one-pixel border whole inside the widget: a height of 220
        // gives a frame from 0.5 to 219.5.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 255, 0));
        p.drawRect(r);
        // With no lobes the empty yellow field stays, and CurrentLobe is not asked for a lobe that
        // does not exist.
        if (m_timing.LobeCount() == 0) return;
        const CamLobe& lobe = m_timing.CurrentLobe();
        // A valid base circle in the record wins over the one read with the lobe, so the drawing
        // follows what the user types.
        const double bc =
            m_timing.baseCircle.IsValid() ? m_timing.baseCircle.GetValue() : lobe.baseCircle;
        const double max = lobe.maxLobeLift;
        // Half the frame height has to hold the base radius plus the full lift, with one percent
        // to spare. For a height of 219, a base circle of 1.0 and a lift of 0.3 this is 109.5 /
        // (0.8 * 1.01), about 135.5 pixels per unit, which makes the radius about 68 pixels.
        const double s = (r.height() / 2.0) / ((bc / 2.0 + max) * 1.01);
        // A lobe that gives no size (no lift, a bad base circle) is not drawn.
        if (!std::isfinite(s) || s <= 0.0) return;
        const double radius = s * bc / 2.0;
        // Widget y grows downwards, so this lowers the centre by half the scaled lift. A lobe with
        // its peak at 180 degrees, straight up, then has equal gaps above and below.
        const QPointF c(r.center().x(), r.center().y() + s * max / 2.0);
        constexpr double kRad = units::kPi / 180.0;

        QPainterPath base;
        // With the sine in x and the cosine in y, angle 0 points straight down, 90 to the right
        // and 180 up. The outline below uses the same angles, so the two figures must be changed
        // together. Going on to 360 closes the circle.
        for (int i = 0; i <= 360; ++i) {
            const QPointF q(c.x() + radius * std::sin(i * kRad),
                            c.y() + radius * std::cos(i * kRad));
            if (i == 0) base.moveTo(q);
            else base.lineTo(q);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 1));
        p.drawPath(base);

        QPainterPath outline;
        // Each entry of the lift table is one degree, and its scaled lift is added to the base
        // radius along that angle. Entry 0 is left out: the path begins at entry 1, and
        // closeSubpath joins the last point back to it.
        for (int i = 1; i < CamLobe::kPoints; ++i) {
            const double rr =
                radius + s * static_cast<double>(lobe.lift[static_cast<std::size_t>(i)]);
            const QPointF q(c.x() + rr * std::sin(i * kRad), c.y() + rr * std::cos(i * kRad));
            if (i == 1) outline.moveTo(q);
            else outline.lineTo(q);
        }
        outline.closeSubpath();
        p.setPen(QPen(QColor(0, 0, 160), 1.5));
        p.drawPath(outline);

        // Rotation arrow: an arc of an eighth of the frame's size in the
        // upper left corner, turning the way the cam turns, with a two-stroke head.
        const double a = std::min(r.width(), r.height()) / 8.0;
        const QRectF arc(r.left() + a * 0.5, r.top() + a * 0.5, a, a);
        p.setPen(QPen(Qt::red, 2));
        // drawArc counts in sixteenths of a degree. The arc starts at 30 degrees and a positive
        // span of 240 runs counter-clockwise, so it ends at 270, the bottom of the circle.
        p.drawArc(arc, 30 * 16, 240 * 16);
        const double endAngle =
            270.0 * kRad;  // where the arc ends (Qt's angles run counter-clockwise)
        // At 270 degrees the cosine is 0 and the sine is -1, so the tip lies a / 2 below the arc's
        // centre. The y term is subtracted because Qt measures these angles with y upwards while
        // the widget's y runs down. A change of the arc's start or span needs a new endAngle.
        const QPointF tip(arc.center().x() + a / 2.0 * std::cos(endAngle),
                          arc.center().y() - a / 2.0 * std::sin(endAngle));
        p.drawLine(tip, tip + QPointF(-a * 0.3, -a * 0.15));
        p.drawLine(tip, tip + QPointF(-a * 0.15, a * 0.3));
    }

private:
    const CImportTiming& m_timing;
};

namespace {

// The edit is given the address of the record, so the record must stay where it is until the edit
// is unbound.
CEditFloatPt* MakeEdit(QWidget* parent, int nId, CFloatPtSpec& spec) {
    auto* edit = new CEditFloatPt(parent);
    SetControlId(*edit, nId);
    edit->Bind(&spec);
    edit->setMaximumWidth(90);
    return edit;
}

// An nId of 0 means that the label gets no control id.
QLabel* MakeLabel(QWidget* parent, const QString& text, int nId = 0) {
    auto* label = new QLabel(text, parent);
    if (nId != 0) SetControlId(*label, nId);
    return label;
}

}  // namespace

// The caller's nChosen is kept by reference and the lobes are not owned, so both must outlive the
// dialog.
CCamSettings::CCamSettings(std::vector<CamLobe>& lobes, int& nChosen, const CKestDoc& doc,
                           QWidget* parent)
    : QDialog(parent), m_timing(lobes, doc.camshaft.variableValveTiming), m_nChosen(nChosen) {
    setWindowTitle("Cam Profile Data Import");

    m_pList = new QListWidget(this);
    SetControlId(*m_pList, kLobeList);
    for (const CamLobe& lobe : lobes) m_pList->addItem(QString::fromStdString(lobe.name));
    // The row is set before currentRowChanged is connected at the end of the constructor.
    // Otherwise OnLobeSelected would run Refresh while the edits and labels are still null.
    m_pList->setCurrentRow(0);
    m_pDescription = new QPlainTextEdit(this);
    SetControlId(*m_pDescription, kDescription);
    m_pDescription->setReadOnly(true);
    m_pDescription->setMaximumHeight(60);
    m_pPicture = new CLobePicture(m_timing, this);
    SetControlId(*m_pPicture, kDrawingFrame);

    const struct {
        CImportTiming::Field field;
        int id;
    } kEdits[] = {
        {CImportTiming::kCenterline, kCenterline},
        {CImportTiming::kValveOpen, kValveOpen},
        {CImportTiming::kValveClose, kValveClose},
        {CImportTiming::kBaseCircle, kBaseCircle},
        {CImportTiming::kLash, kLash},
        {CImportTiming::kRockerRatio, kRockerRatio},
        {CImportTiming::kLiftPoint, kLiftPoint},
    };
    for (const auto& e : kEdits) {
        CEditFloatPt* edit = MakeEdit(this, e.id, m_timing.Record(e.field));
        // Refresh uses every slot of m_edits without a null check, so a field that gets a slot
        // there needs a row in kEdits too.
        m_edits[static_cast<std::size_t>(e.field)] = edit;
        // The field is copied into the lambda because e refers to a local array that is gone once
        // the constructor returns.
        connect(edit, &CEditFloatPt::ValueCommitted, this,
                [this, f = e.field] { OnFieldCommitted(f); });
        // m_pHelp is still null here. The lambdas look it up when they run, so no prompt may be
        // raised before the help line is made below.
        connect(edit, &CEditFloatPt::PromptShown, this,
                [this](const QString& prompt) { m_pHelp->setText(prompt); });
        connect(edit, &CEditFloatPt::PromptCleared, this, [this] { m_pHelp->clear(); });
    }

    auto* values = new QGridLayout;
    int row = 0;
    auto addRow = [&](const QString& label, QWidget* field, QWidget* unit) {
        values->addWidget(MakeLabel(this, label), row, 0);
        values->addWidget(field, row, 1);
        if (unit) values->addWidget(unit, row, 2);
        ++row;
    };
    addRow("Profile Centerline:", m_edits[CImportTiming::kCenterline], MakeLabel(this, "deg"));
    addRow("Valve Open:", m_edits[CImportTiming::kValveOpen], MakeLabel(this, "deg"));
    addRow("Valve Close:", m_edits[CImportTiming::kValveClose], MakeLabel(this, "deg"));
    addRow("Base Circle Diameter:", m_edits[CImportTiming::kBaseCircle],
           MakeLabel(this, m_timing.baseCircle.GetUnitsText(), kBaseCircleUnit));
    addRow("Lash:", m_edits[CImportTiming::kLash],
           MakeLabel(this, m_timing.lash.GetUnitsText(), kLashUnit));
    addRow("Rocker Ratio:", m_edits[CImportTiming::kRockerRatio], nullptr);
    m_pDuration = MakeLabel(this, QString(), kDuration);
    auto* durationRow = new QHBoxLayout;
    durationRow->addWidget(m_pDuration);
    durationRow->addWidget(MakeLabel(this, "@"));
    durationRow->addWidget(m_edits[CImportTiming::kLiftPoint]);
    durationRow->addWidget(MakeLabel(this, m_timing.liftPoint.GetUnitsText(), kLiftPointUnit));
    durationRow->addStretch();
    // addRow takes a widget, not a layout, so this row is placed by hand across columns 1 and 2
    // and moves the row counter on itself.
    values->addWidget(MakeLabel(this, "Duration:"), row, 0);
    values->addLayout(durationRow, row, 1, 1, 2);
    ++row;
    m_pMaxLobeLift = MakeLabel(this, QString(), kMaxLobeLift);
    m_pMaxValveLift = MakeLabel(this, QString(), kMaxValveLift);
    addRow("Max Lobe Lift:", m_pMaxLobeLift, nullptr);
    addRow("Max Valve Lift:", m_pMaxValveLift, nullptr);

    auto* destinations = new QGroupBox("Import To", this);
    auto* destLayout = new QVBoxLayout(destinations);
    auto* group = new QButtonGroup(this);
    const struct {
        int id;
        const char* text;
    } kRadios[4] = {{kIntakeLow, "Intake Non V-V-T / V-V-T Low-Speed"},
                    {kExhaustLow, "Exhaust Non V-V-T / V-V-T Low-Speed"},
                    {kIntakeHigh, "Intake V-V-T High-Speed"},
                    {kExhaustHigh, "Exhaust V-V-T High-Speed"}};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(kRadios[i].text, destinations);
        SetControlId(*radio, kRadios[i].id);
        radio->setEnabled(m_timing.IsDestinationAvailable(i));
        // The button's id is the destination number, 0 to 3, that idClicked hands to
        // OnDestination. The order of kRadios must therefore match the numbers m_timing uses.
        group->addButton(radio, i);
        destLayout->addWidget(radio);
        m_radios[static_cast<std::size_t>(i)] = radio;
    }
    // setChecked does not raise idClicked, so marking the first button makes no call to
    // SetDestination.
    m_radios[0]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, &CCamSettings::OnDestination);
    m_pConvert = new QCheckBox("Convert Wave-Action Profile Data To 10-Point Timing.", this);
    SetControlId(*m_pConvert, kConvert);

    m_pHelp = MakeLabel(this, QString(), kHelpLine);
    m_pHelp->setMinimumWidth(380);
    auto* helpRow = new QHBoxLayout;
    helpRow->addWidget(MakeLabel(this, "Help Text:"));
    helpRow->addWidget(m_pHelp, 1);

    auto* buttons = new QDialogButtonBox(this);
    m_pOk = buttons->addButton(QDialogButtonBox::Ok);
    SetControlId(*m_pOk, kOk);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    SetControlId(*cancel, kCancel);
    // Enter is Tab here, so neither button is the default.
    m_pOk->setAutoDefault(false);
    m_pOk->setDefault(false);
    cancel->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCamSettings::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCamSettings::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(MakeLabel(this, "Lobes:"));
    left->addWidget(m_pList);
    left->addWidget(MakeLabel(this, "Description:"));
    left->addWidget(m_pDescription);
    left->addWidget(m_pPicture, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(values);
    right->addWidget(destinations);
    right->addWidget(m_pConvert);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(helpRow);
    layout->addWidget(buttons);

    connect(m_pList, &QListWidget::currentRowChanged, this, &CCamSettings::OnLobeSelected);
    Refresh();
}

// The edits are child widgets, which QWidget deletes only after this class's members are gone.
// Unbinding them here, while m_timing still exists, leaves none of them pointing at a destroyed
// record.
CCamSettings::~CCamSettings() {
    for (CEditFloatPt* edit : m_edits) {
        if (edit) edit->Bind(nullptr);
    }
}

// Blocks until the dialog closes. With no active window the parent is null and the dialog stands
// on its own.
bool CCamSettings::Choose(CKestDoc& doc, std::vector<CamLobe>& lobes, int& nChosen) {
    CCamSettings dialog(lobes, nChosen, doc, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

// Every edit is read again, not just the changed one, so a value that m_timing adjusts in another
// record shows too. The lobe list is not touched, so a refresh cannot set off OnLobeSelected.
void CCamSettings::Refresh() {
    for (CEditFloatPt* edit : m_edits) edit->ShowSpecValue();
    m_pDuration->setText(QString::fromStdString(m_timing.DurationText()));
    m_pMaxLobeLift->setText(QString::fromStdString(m_timing.MaxLobeLiftText()));
    m_pMaxValveLift->setText(QString::fromStdString(m_timing.MaxValveLiftText()));
    if (m_timing.LobeCount() > 0)
        m_pDescription->setPlainText(QString::fromStdString(m_timing.CurrentLobe().description));
    // This only schedules a repaint; paintEvent reads m_timing later, when the event loop gets to
    // it.
    m_pPicture->update();
}

// A message number of 0 means that there is nothing to report.
void CCamSettings::ShowMessage(std::uint16_t nMessage) {
    if (nMessage != 0) ShowErrorMessage(ErrorMsg::FromNumber(nMessage));
}

// Refresh comes before the message, so the controls already hold what m_timing made of the entry
// when the user reads it.
void CCamSettings::OnFieldCommitted(CImportTiming::Field field) {
    const std::uint16_t nMessage = m_timing.FieldChanged(field);
    Refresh();
    m_pHelp->clear();
    ShowMessage(nMessage);
}

void CCamSettings::OnDestination(int nDestination) {
    const std::uint16_t nMessage = m_timing.SetDestination(nDestination);
    Refresh();
    ShowMessage(nMessage);
}

// The list was filled in the order of the lobes, so the row doubles as the lobe's index. Sorting
// the list would break that.
void CCamSettings::OnLobeSelected(int nRow) {
    const std::uint16_t nMessage = m_timing.SelectLobe(nRow);
    Refresh();
    ShowMessage(nMessage);
}

// Enter is taken before QDialog can use it to press a default button. On any control but OK,
// Cancel included, it just moves the focus on; other keys, such as Escape, keep their usual
// effect.
void CCamSettings::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        focusWidget() != m_pOk) {
        focusNextChild();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        focusWidget() == m_pOk) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Reached from the OK button and from Enter on it. Each early return skips QDialog::accept, which
// is what keeps the window open.
void CCamSettings::accept() {
    // An edit still holding typed text hands it over first; a refused text
    // keeps the dialog open with the focus back on that edit.
    if (auto* edit = qobject_cast<CEditFloatPt*>(focusWidget())) {
        if (!edit->CommitText()) return;
    }
    // Refresh runs whether or not Accept returns a message, so the window also shows the records
    // as a refused attempt left them.
    const std::uint16_t nMessage = m_timing.Accept(m_pConvert->isChecked());
    Refresh();
    if (nMessage != 0) {
        ShowMessage(nMessage);
        return;
    }
    // Written only once nothing can refuse any more, so the caller's index changes only together
    // with an Accepted result.
    m_nChosen = m_timing.CurrentIndex();
    QDialog::accept();
}

}  // namespace kst
