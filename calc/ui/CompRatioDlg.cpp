/*
 * Works on copies of the document's records, so nothing reaches the document until accept has
 * passed its checks. Each committed field triggers Recalculate, which sends the values through
 * Entries to ComputeCompression and writes the results into labels found by control id. Both
 * method pages edit the same chamber and gasket records, so a switch of method refreshes the page
 * it brings up. The constructor must create the help label before the pages, and both pages before
 * the first ShowMethod and Recalculate.
 */
#include "calc/ui/CompRatioDlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/KestDoc.h"
#include "base/ErrCode.h"
#include "base/StrFormat.h"
#include "base/Units.h"
#include "calc/ui/CalcDialogSupport.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {
// A missing result gives an empty text, not "0.00"; a present 64.5 reads "64.50".
QString VolumeText(const std::optional<float>& f) {
    return f ? QString::fromStdString(StrFormat("%.2f", *f)) : QString();
}
// The record is asked for its text only when valid; otherwise the label stays blank.
QString SpecText(const CSimSpec& spec) {
    std::string s;
    if (spec.IsValid()) spec.GetStringWithUnits(s);
    return QString::fromStdString(s);
}
}  // namespace

// A stored method of 1 is kept and any other value selects method 2, so m_nMethod is 1 or 2 from
// the start.
CCompRatioDlg::CCompRatioDlg(CKestDoc& doc, QWidget* parent)
    : QDialog(parent),
      m_doc(doc),
      m_nMethod(doc.nCompressionMethod == 1 ? 1 : 2),
      m_bore(doc.bore),
      m_chamber(doc.chamberVolume),
      m_gasketBore(doc.gasketBore),
      m_gasketThickness(doc.gasketThickness),
      m_dome(doc.domeVolume),
      m_reliefs(doc.reliefVolume),
      m_deckClearance(doc.deckDistance),
      m_downBore(doc.downBoreDistance),
      m_measured(doc.deckMeasuredVolume) {
    setWindowTitle(QStringLiteral("Compression Ratio Calculator"));
    // Created here although it is laid out near the bottom, because MakeSpecEdit connects the
    // edits to it while the pages are built.
    m_pHelp = Tagged(new QLabel, kHelp);
    m_pHelp->setMinimumWidth(380);
    auto* top = new QVBoxLayout(this);

    // The engine as it stands.
    auto* specs = new QGroupBox(QStringLiteral("Current Engine Specs"));
    auto* specsLay = new QGridLayout(specs);
    // These labels are filled once and keep showing the document's values while the user types,
    // which allows a comparison with the new ratio.
    const struct {
        const char* label;
        int nId;
        const CSimSpec& spec;
    } current[] = {{"Bore:", kBore, doc.bore},
                   {"Stroke:", kStroke, doc.stroke},
                   {"Cylinder Volume:", kCylinderVolume, doc.cylinderVolume},
                   {"Combustion Space:", kCombustionSpace, doc.combustionSpace},
                   {"Total Block Volume:", kBlockVolume, doc.blockVolume},
                   {"Compression Ratio:", kCompressionRatio, doc.compressionRatio}};
    int i = 0;
    for (const auto& c : current) {
        // Two label and value pairs share a row: item 3, the combustion space, lands in row 1,
        // columns 2 and 3.
        specsLay->addWidget(new QLabel(QString::fromUtf8(c.label)), i / 2, (i % 2) * 2);
        specsLay->addWidget(Tagged(new QLabel(SpecText(c.spec)), c.nId), i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    top->addWidget(specs);

    auto* methods = new QButtonGroup(this);
    m_pKnown = Tagged(new QRadioButton(QStringLiteral("Piston Dome/Deck/Relief Specs Known")),
                      kKnownMethod);
    m_pMeasured =
        Tagged(new QRadioButton(QStringLiteral("Measure Piston Dome/Reliefs With Burrette")),
               kMeasuredMethod);
    methods->addButton(m_pKnown);
    methods->addButton(m_pMeasured);
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_pKnown);
    radios->addWidget(m_pMeasured);
    top->addLayout(radios);

    auto* middle = new QHBoxLayout;
    m_pPicture = Tagged(new QLabel, kPicture);
    m_pPicture->setFixedSize(200, 200);
    m_pPicture->setAlignment(Qt::AlignCenter);
    m_pPicture->setFrameShape(QFrame::Box);
    middle->addWidget(m_pPicture);
    m_pStack = new QStackedWidget;
    // The order of these two calls fixes the stack indexes that ShowMethod uses: method 2 is page
    // 0 and method 1 is page 1.
    m_pStack->addWidget(BuildMethodPage(2));
    m_pStack->addWidget(BuildMethodPage(1));
    middle->addWidget(m_pStack, 1);
    top->addLayout(middle);

    auto* results = new QGridLayout;
    results->addWidget(new QLabel(QStringLiteral("Swept Cylinder Volume:")), 0, 0);
    results->addWidget(Tagged(new QLabel, kSwept), 0, 1);
    results->addWidget(new QLabel(QStringLiteral("Total Combustion Volume:")), 1, 0);
    results->addWidget(Tagged(new QLabel, kTotal), 1, 1);
    m_pRatio = new CResultBox(kRatio);
    results->addWidget(m_pRatio, 0, 2, 2, 1);
    top->addLayout(results);
    top->addWidget(m_pHelp);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pApply = Tagged(new QPushButton(QStringLiteral("Apply")), kApply);
    m_pApply->setDefault(true);
    auto* cancel = Tagged(new QPushButton(QStringLiteral("Cancel")), kCancel);
    buttons->addWidget(m_pApply);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(m_pApply, &QPushButton::clicked, this, &CCompRatioDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CCompRatioDlg::reject);
    // The clicked signal comes from the user's action and not from setChecked, so the setChecked
    // at the end of the constructor doesn't run this handler.
    connect(m_pKnown, &QRadioButton::clicked, this, [this] {
        m_nMethod = 2;
        ShowMethod();
        Recalculate();
    });
    connect(m_pMeasured, &QRadioButton::clicked, this, [this] {
        m_nMethod = 1;
        ShowMethod();
        Recalculate();
    });

    // The layouts have placed the result labels under the dialog by now, which the lookup by id in
    // Recalculate depends on.
    ShowMethod();
    Recalculate();
    QRadioButton* checked = m_nMethod == 2 ? m_pKnown : m_pMeasured;
    checked->setChecked(true);
    checked->setFocus();
}

// Builds one page as a grid with a row for each field. The two local lambdas share the row
// counter, so the order of the calls below is the order on screen.
QWidget* CCompRatioDlg::BuildMethodPage(int nMethod) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int row = 0;
    const auto add = [&](const char* label, int nId, CFloatPtSpec* spec, bool bRounded) {
        grid->addWidget(new QLabel(QString::fromUtf8(label)), row, 0);
        // The edit starts as a child of the dialog, and the grid then moves it under the page.
        // ShowMethod searches the page's children and finds it there.
        CEditFloatPt* edit = MakeSpecEdit(this, nId, spec, m_pHelp);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(spec->GetUnitsText())), row, 2);
        // The slot outlives this call, so it captures the edit, the record and the flag by value.
        // The record is a member of the dialog, which keeps the pointer valid.
        connect(edit, &CEditFloatPt::ValueCommitted, this, [this, edit, spec, bRounded] {
            // Volumes typed by the user are kept to two decimals, as measured.
            if (bRounded) {
                // An entry of 64.237 becomes 64.24 in the record and in the field before the ratio
                // is computed, so the result agrees with what is shown.
                spec->SetValueRounded(spec->GetValue(), 2);
                edit->ShowSpecValue();
            }
            Recalculate();
        });
        ++row;
    };
    const auto result = [&](const char* label, int nId) {
        grid->addWidget(new QLabel(QString::fromUtf8(label)), row, 0);
        grid->addWidget(Tagged(new QLabel, nId), row, 1);
        grid->addWidget(new QLabel(QStringLiteral("cc")), row, 2);
        ++row;
    };
    if (nMethod == 2) {
        add("Cylinder Head Chamber Volume:", kChamber2, &m_chamber, true);
        add("Piston Dome Volume:", kDome, &m_dome, false);
        add("Piston Valve Reliefs Volume:", kReliefs, &m_reliefs, false);
        add("Piston To Deck Distance At TDC:", kDeckClearance, &m_deckClearance, false);
        add("Head Gasket Bore Diameter:", kGasketBore2, &m_gasketBore, false);
        add("Head Gasket Compressed Thickness:", kGasketThickness2, &m_gasketThickness, false);
        result("Deck Volume:", kDeckVolume2);
        result("Head Gasket Volume:", kGasketVolume2);
    } else {
        add("Cylinder Head Chamber Volume:", kChamber1, &m_chamber, true);
        add("Piston Down Bore Distance from TDC:", kDownBore, &m_downBore, false);
        add("Piston to Deck Measured Volume:", kMeasured, &m_measured, true);
        add("Head Gasket Bore Diameter:", kGasketBore1, &m_gasketBore, false);
        add("Head Gasket Compressed Thickness:", kGasketThickness1, &m_gasketThickness, false);
        result("Deck Volume:", kDeckVolume1);
        result("Head Gasket Volume:", kGasketVolume1);
    }
    // The empty row after the last field takes the spare height and keeps the fields together at
    // the top.
    grid->setRowStretch(row, 1);
    return page;
}

void CCompRatioDlg::ShowMethod() {
    m_pStack->setCurrentIndex(m_nMethod == 2 ? 0 : 1);
    // A picture that can't be loaded gives a null pixmap, which leaves the frame empty without
    // stopping the dialog.
    const QPixmap picture(CalculatorPicturePath(m_nMethod == 2 ? "compression-known-volumes.png"
                                                               : "compression-burette.png"));
    m_pPicture->setPixmap(picture);
    // Both pages edit the chamber and gasket records: show what the other page typed.
    for (CEditFloatPt* edit : m_pStack->currentWidget()->findChildren<CEditFloatPt*>())
        edit->ShowSpecValue();
}

// Collects the fields of both methods, including those on the hidden page; nMethod travels with
// them to tell which set applies.
CompressionEntries CCompRatioDlg::Entries() const {
    CompressionEntries e;
    e.nMethod = m_nMethod;
    e.bore = DomesticEntry(m_bore);
    e.chamber = DomesticEntry(m_chamber);
    e.gasketBore = DomesticEntry(m_gasketBore);
    e.gasketThickness = DomesticEntry(m_gasketThickness);
    e.dome = DomesticEntry(m_dome);
    e.reliefs = DomesticEntry(m_reliefs);
    e.deckClearance = DomesticEntry(m_deckClearance);
    e.downBore = DomesticEntry(m_downBore);
    e.measured = DomesticEntry(m_measured);
    // "Cylinder Volume" in cc whatever it shows.
    e.swept = DomesticEntry(m_doc.cylinderVolume);
    // The factor applies only to a present value whose record has two different units with cubic
    // inches as the domestic one. A 40 cubic-inch cylinder then becomes roughly 655 cc; in the
    // other cases the value is taken as it stands.
    if (e.swept &&
        m_doc.cylinderVolume.GetDomesticUnits() != m_doc.cylinderVolume.GetForeignUnits() &&
        m_doc.cylinderVolume.GetDomesticUnits() == kUnitCubicInch)
        *e.swept *= units::kRecordCcPerCubicInch;  // a cubic-inch record
    return e;
}

// Replaces all results at once but writes only the deck and gasket labels of the current method.
// The other page's labels may be out of date while hidden, so a change of method must be followed
// by this call.
void CCompRatioDlg::Recalculate() {
    m_results = ComputeCompression(Entries());
    const bool b2 = m_nMethod == 2;
    SetWidgetText(GetControl(this, b2 ? kDeckVolume2 : kDeckVolume1),
                  VolumeText(m_results.deckVolume));
    SetWidgetText(GetControl(this, b2 ? kGasketVolume2 : kGasketVolume1),
                  VolumeText(m_results.gasketVolume));
    // The swept volume is an input and not part of the results, so it is read from the entries.
    // Without a value the label is blank and shows no lone "cc".
    const std::optional<float> swept = Entries().swept;
    SetWidgetText(GetControl(this, kSwept),
                  swept ? VolumeText(swept) + QStringLiteral(" cc") : QString());
    SetWidgetText(GetControl(this, kTotal),
                  m_results.totalVolume ? VolumeText(m_results.totalVolume) + QStringLiteral(" cc")
                                        : QString());
    m_pRatio->setText(QStringLiteral("Compression Ratio:   ") + RatioText());
}

QString CCompRatioDlg::RatioText() const {
    return QString::fromStdString(CompressionRatioText(m_results));
}

void CCompRatioDlg::accept() {
    // A refused field keeps the dialog open, with the document still unchanged.
    if (!CommitFocusedField(*m_pApply)) return;
    // Brings m_results in line with the entries read next, so that the check and the stored values
    // rest on the same figures.
    Recalculate();
    const CompressionEntries e = Entries();
    // A zero code is the precondition for dereferencing the optional results below.
    const std::uint16_t nCode = CheckCompressionEntries(e, m_results);
    if (nCode != 0) {
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        return;
    }
    const float fRatio = *m_results.ratio;
    // Both range tests stand before the first write, so a refused ratio or combustion volume can't
    // leave the document half updated.
    if (!m_doc.compressionRatio.IsValueInRange(fRatio) ||
        !m_doc.combustionSpace.IsValueInRange(*m_results.totalVolume)) {
        ShowErrorMessage(89);
        return;
    }
    m_doc.nCompressionMethod = m_nMethod;
    m_doc.chamberVolume = m_chamber;
    m_doc.gasketBore = m_gasketBore;
    m_doc.gasketThickness = m_gasketThickness;
    // Only the chosen method's own entries are kept. Applying method 2 clears the down-bore
    // distance and the measured volume, so the document doesn't hold figures that had no part in
    // its ratio, and those fields start from cleared records next time.
    if (m_nMethod == 2) {
        m_doc.domeVolume = m_dome;
        m_doc.reliefVolume = m_reliefs;
        m_doc.deckDistance = m_deckClearance;
        m_doc.downBoreDistance.ClearValue();
        m_doc.deckMeasuredVolume.ClearValue();
    } else {
        m_doc.domeVolume.ClearValue();
        m_doc.reliefVolume.ClearValue();
        m_doc.deckDistance.ClearValue();
        m_doc.downBoreDistance = m_downBore;
        m_doc.deckMeasuredVolume = m_measured;
    }
    // The volumes and the ratio go in as computed, not as the two-decimal texts on the labels.
    m_doc.gasketVolume.SetValue(*m_results.gasketVolume);
    m_doc.deckVolume.SetValue(*m_results.deckVolume);
    m_doc.combustionSpace.SetValue(*m_results.totalVolume);
    m_doc.compressionRatio.SetValue(fRatio);
    // Called last, because it ends exec with Accepted and RunCompressionCalculator takes that as
    // proof that the document has been written.
    QDialog::accept();
}

}  // namespace kst
