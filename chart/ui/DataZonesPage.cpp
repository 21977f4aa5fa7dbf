/*
 * Edits the data zones of a chart on a private copy of the view's zone set, which the constructor
 * takes and OnOK writes back. User input reaches the setters through widget signals. They change
 * the copy, call SetModified and, except for SetLimit, refresh the widgets through Redisplay.
 * Redisplay itself triggers some of those signals, so m_bShowing is raised while it runs and the
 * handlers concerned then do nothing.
 */
#include "chart/ui/DataZonesPage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/KestDoc.h"
#include "chart/ui/Chart2dPropSheet.h"
#include "chart/ui/Chart2dView.h"
#include "controls/ui/DialogControls.h"

namespace kst {

namespace {

// Red is the lowest byte and blue the third: 0xC0FFFF gives red 255, green 255, blue 192, a light
// yellow. The top byte is ignored.
QColor FromColorRef(std::uint32_t n) { return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF); }
// The inverse packing, which drops alpha: red 255, green 192, blue 192 becomes 0xC0C0FF.
std::uint32_t ToColorRef(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

// Colours a fresh zone list takes, one per zone, light enough for curves to show through.
constexpr std::uint32_t kDefaultColors[kMaxZones] = {0xC0FFC0, 0xC0FFFF, 0xC0E0FF,
                                                     0xC0C0FF, 0xFFC0E0, 0xFFC0C0};

}  // namespace

CDataZonesPage::CDataZonesPage(CChart2dPropSheet& sheet)
    : CPropertyPage("Data Zones"), m_sheet(sheet), m_zones(sheet.View().GetZones()) {
    m_pEnabled = new QCheckBox("Show Data Zones", this);
    m_pType = new QComboBox(this);
    m_pCount = new QSpinBox(this);
    m_pCount->setRange(0, kMaxZones);
    // The zone types that suit this kind of chart.
    const bool bCrank = sheet.View().ViewKind() == 1;
    // Unsuitable types are skipped, so a combo index need not equal the type number. The number
    // travels as item data, and both the handler below and Redisplay translate through it. Type 0
    // is offered for both kinds of chart.
    for (int row = 0; row < kZoneTypes; ++row)
        if (row == 0 || ZoneTypeIsCrankAngle(row) == bCrank)
            m_pType->addItem(ZoneTypeName(row), row);
    auto* head = new QGridLayout;
    head->addWidget(m_pEnabled, 0, 0, 1, 2);
    head->addWidget(new QLabel("Zone Type:", this), 1, 0);
    head->addWidget(m_pType, 1, 1);
    head->addWidget(new QLabel("Zones:", this), 2, 0);
    head->addWidget(m_pCount, 2, 1);
    auto* group = new QGroupBox("Zones", this);
    auto* grid = new QGridLayout(group);
    const char* const kHeads[] = {"Colour", "Shown", "From", "To", "Label", "Label"};
    for (int c = 0; c < 6; ++c) grid->addWidget(new QLabel(kHeads[c], group), 0, c);
    // Rows for all kMaxZones zones are built once. The zone count later just enables or disables
    // them, so m_aRows has no null widgets after this loop.
    for (int i = 0; i < kMaxZones; ++i) {
        ZoneRow& r = m_aRows[static_cast<size_t>(i)];
        r.pColor = new QPushButton(group);
        r.pColor->setFixedWidth(40);
        r.pShown = new QCheckBox(group);
        r.pLower = new QLineEdit(group);
        r.pUpper = new QLineEdit(group);
        r.pLowerLabel = new QCheckBox(group);
        r.pUpperLabel = new QCheckBox(group);
        QWidget* cells[] = {r.pColor, r.pShown, r.pLower, r.pUpper, r.pLowerLabel, r.pUpperLabel};
        for (int c = 0; c < 6; ++c) grid->addWidget(cells[c], i + 1, c);
        connect(r.pColor, &QPushButton::clicked, this, [this, i] {
            const QColor c = QColorDialog::getColor(
                FromColorRef(m_zones.m_aZones[static_cast<size_t>(i)].nColor), this);
            // A cancelled dialog returns an invalid colour, which must leave the zone as it is.
            if (c.isValid()) SetZoneColor(i, ToColorRef(c));
        });
        // The pointer to member lets one handler serve the three check boxes of a row. The toggled
        // signal also fires on setChecked, hence the m_bShowing test.
        auto flag = [this, i](QCheckBox* box, bool DataZone::*member) {
            connect(box, &QCheckBox::toggled, this, [this, i, member](bool on) {
                if (m_bShowing) return;
                m_zones.m_aZones[static_cast<size_t>(i)].*member = on;
                SetModified();
            });
        };
        flag(r.pShown, &DataZone::bShown);
        flag(r.pLowerLabel, &DataZone::bShowLowerLabel);
        flag(r.pUpperLabel, &DataZone::bShowUpperLabel);
        // editingFinished comes from Return or loss of focus and not from setText, so Redisplay
        // cannot trigger it and no m_bShowing test is needed.
        connect(r.pLower, &QLineEdit::editingFinished, this, [this, i] {
            if (!SetLimit(i, false, m_aRows[static_cast<size_t>(i)].pLower->text()))
                PostBeepAndFocusControl(*m_aRows[static_cast<size_t>(i)].pLower);
        });
        connect(r.pUpper, &QLineEdit::editingFinished, this, [this, i] {
            if (!SetLimit(i, true, m_aRows[static_cast<size_t>(i)].pUpper->text()))
                PostBeepAndFocusControl(*m_aRows[static_cast<size_t>(i)].pUpper);
        });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(group);
    layout->addStretch();
    connect(m_pEnabled, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_bShowing) SetEnabled(on);
    });
    // activated reports the user's choices but not setCurrentIndex, so this handler needs no guard
    // either.
    connect(m_pType, &QComboBox::activated, this,
            [this](int index) { ChooseZoneType(m_pType->itemData(index).toInt()); });
    // valueChanged fires for setValue too. Without the guard, Redisplay would re-enter itself
    // through SetZoneCount.
    connect(m_pCount, &QSpinBox::valueChanged, this, [this](int n) {
        if (!m_bShowing) SetZoneCount(n);
    });
    Redisplay();
}

void CDataZonesPage::Redisplay() {
    m_bShowing = true;
    m_pEnabled->setChecked(m_zones.m_bEnabled);
    // findData gives -1 for a type that is not offered for this chart. The combo then shows its
    // first entry while m_zones keeps its type.
    m_pType->setCurrentIndex(std::max(0, m_pType->findData(m_zones.m_nZoneType)));
    m_pCount->setValue(m_zones.m_nZoneCount);
    for (int i = 0; i < kMaxZones; ++i) {
        const DataZone& z = m_zones.m_aZones[static_cast<size_t>(i)];
        ZoneRow& r = m_aRows[static_cast<size_t>(i)];
        const bool bUsed = i < m_zones.m_nZoneCount;
        r.pColor->setStyleSheet(QString("background-color: %1").arg(FromColorRef(z.nColor).name()));
        r.pShown->setChecked(z.bShown);
        r.pLower->setText(QString::fromStdString(z.strLower));
        r.pUpper->setText(QString::fromStdString(z.strUpper));
        r.pLowerLabel->setChecked(z.bShowLowerLabel);
        r.pUpperLabel->setChecked(z.bShowUpperLabel);
        for (QWidget* w :
             {static_cast<QWidget*>(r.pColor), static_cast<QWidget*>(r.pShown),
              static_cast<QWidget*>(r.pLower), static_cast<QWidget*>(r.pUpper),
              static_cast<QWidget*>(r.pLowerLabel), static_cast<QWidget*>(r.pUpperLabel)})
            w->setEnabled(bUsed);
    }
    m_bShowing = false;
}

void CDataZonesPage::SetEnabled(bool bOn) {
    m_zones.m_bEnabled = bOn;
    SetModified();
    Redisplay();
}

// nRow is the zone type number from the item data, not the combo index.
void CDataZonesPage::ChooseZoneType(int nRow) {
    m_zones.SetZoneType(nRow);
    // Colour 0 counts as not chosen yet. Zones beyond the count get a default as well, so they are
    // ready when the count is raised.
    for (int i = 0; i < kMaxZones; ++i)
        if (m_zones.m_aZones[static_cast<size_t>(i)].nColor == 0)
            m_zones.m_aZones[static_cast<size_t>(i)].nColor = kDefaultColors[i];
    SetModified();
    Redisplay();
}

void CDataZonesPage::SetZoneCount(int n) {
    // Zones beyond the new count keep their contents: going from 4 to 2 and back to 4 brings zones
    // 3 and 4 back unchanged.
    m_zones.m_nZoneCount = std::clamp(n, 0, kMaxZones);
    SetModified();
    Redisplay();
}

void CDataZonesPage::SetZoneColor(int nZone, std::uint32_t nColor) {
    // nZone must lie in 0 to kMaxZones - 1. The mask keeps the three colour bytes.
    m_zones.m_aZones[static_cast<size_t>(nZone)].nColor = nColor & 0xFFFFFF;
    SetModified();
    Redisplay();
}

// A refused text leaves the zone untouched and blocks OK. A comma counts as the decimal point
// whatever the user's locale: "12,5" gives 12.5, while "1,234.5" becomes "1.234.5" and is refused,
// as is an empty field.
bool CDataZonesPage::SetLimit(int nZone, bool bUpper, const QString& text) {
    bool bOk = false;
    const double v = QLocale::c().toDouble(QString(text.trimmed()).replace(',', '.'), &bOk);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too. The bound also keeps the value within what a float can hold.
    if (!bOk || !(v > -1e30 && v < 1e30)) {
        m_bOkAllowed = false;
        return false;
    }
    m_bOkAllowed = true;
    DataZone& z = m_zones.m_aZones[static_cast<size_t>(nZone)];
    if (bUpper) z.SetUpper(static_cast<float>(v));
    else z.SetLower(static_cast<float>(v));
    // New limits are placed on the axis at the next update.
    m_zones.m_bConversionPending = true;
    SetModified();
    return true;
}

// The view receives the edited set here and nowhere else on this page.
void CDataZonesPage::OnOK() {
    m_sheet.View().SetZones(m_zones);
    m_sheet.View().Doc().SetModifiedFlag();
}

void CDataZonesPage::ResetAll() {
    m_zones.Reset();
    // Redisplay replaces a refused text in the fields, so there is no longer a reason to block OK.
    m_bOkAllowed = true;
    Redisplay();
    SetModified();
}

}  // namespace kst
