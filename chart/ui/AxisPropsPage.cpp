/*
 * Lets the user edit a private copy of the three axis settings and hands it to the chart view when
 * OnOK runs. A choice in a list goes through ChooseType or ChooseMode into the copy, and ShowRow
 * then redraws that row from it; a typed limit goes from the event filter to CommitField as its
 * field loses focus. Rebuild refills the type lists and has to run again when the view kind or the
 * multi-document mode changes. OnOK stores the copy unchecked, so Validate and OkAllowed have to
 * be asked first.
 */
#include "chart/ui/AxisPropsPage.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "app/KestDoc.h"
#include "base/StrFormat.h"
#include "chart/ChartViewSettings.h"
#include "chart/GraphDataType.h"
#include "chart/ui/Chart2dPropSheet.h"
#include "chart/ui/Chart2dView.h"
#include "chart/ui/GraphDataPage.h"
#include "controls/ui/DialogControls.h"

namespace kst {

namespace {
// All the tables are indexed by axis: 0 is X, 1 is Y1, 2 is Y2. In kEditIds the second index is 0
// for the minimum and 1 for the maximum, as in Row::apEdit.
constexpr int kTypeIds[3] = {1328, 1329, 1330};
constexpr int kModeIds[3] = {1335, 1336, 1337};
constexpr int kEditIds[3][2] = {{1345, 1347}, {1353, 1355}, {1357, 1359}};
constexpr int kToIds[3] = {1346, 1354, 1358};
constexpr int kUnitIds[3] = {1352, 1356, 1360};
}  // namespace

CAxisPropsPage::CAxisPropsPage(CChart2dPropSheet& sheet, int nFocusId)
    : CPropertyPage("Axis Properties"),
      m_sheet(sheet),
      m_aAxes(sheet.View().GetAxisSettings()),
      m_nFocusId(nFocusId) {
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel("Graph Range", group), 0, 2);
    grid->addWidget(new QLabel("Numerical Range", group), 0, 3, 1, 3);
    static const char* const kLabels[3] = {"X:", "Y1:", "Y2:"};
    for (int a = 0; a < 3; ++a) {
        Row& row = m_aRows[static_cast<size_t>(a)];
        row.pType = new QComboBox(group);
        row.pMode = new QComboBox(group);
        // Modes are added in numeric order from 0, so a list index is the mode itself; ShowRow and
        // ChooseMode rely on that.
        for (int m = 0; m <= kCustomRange; ++m) row.pMode->addItem(RangeModeText(m), m);
        for (int k = 0; k < 2; ++k) {
            row.apEdit[k] = new QLineEdit(group);
            row.apEdit[k]->setMinimumWidth(90);
            SetControlId(*row.apEdit[k], kEditIds[a][k]);
            row.apEdit[k]->installEventFilter(this);
        }
        row.pTo = new QLabel("To", group);
        row.pUnit = new QLabel(group);
        SetControlId(*row.pType, kTypeIds[a]);
        SetControlId(*row.pMode, kModeIds[a]);
        SetControlId(*row.pTo, kToIds[a]);
        SetControlId(*row.pUnit, kUnitIds[a]);
        grid->addWidget(new QLabel(kLabels[a], group), a + 1, 0);
        grid->addWidget(row.pType, a + 1, 1);
        grid->addWidget(row.pMode, a + 1, 2);
        grid->addWidget(row.apEdit[0], a + 1, 3);
        grid->addWidget(row.pTo, a + 1, 4);
        grid->addWidget(row.apEdit[1], a + 1, 5);
        grid->addWidget(row.pUnit, a + 1, 6);
        // activated fires on a user's choice, not on setCurrentIndex, so ShowRow can update the
        // lists without coming back here. The type list is filtered, so the type is read from the
        // item's data and not from its index.
        connect(row.pType, &QComboBox::activated, this, [this, a](int index) {
            ChooseType(a, m_aRows[static_cast<size_t>(a)].pType->itemData(index).toInt());
        });
        connect(row.pMode, &QComboBox::activated, this,
                [this, a](int index) { ChooseMode(a, index); });
    }
    m_pStatus = new QLabel(this);
    SetControlId(*m_pStatus, 2567);
    m_pStatus->setMinimumWidth(320);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_pStatus);
    layout->addStretch();
    // Comes last because it fills and shows the rows built above.
    Rebuild();
}

// The graph page's current choice counts before it is stored in the view; without that page the
// view's own mode is used.
bool CAxisPropsPage::MultiDocument() const {
    return m_sheet.GraphPage() ? m_sheet.GraphPage()->MultiDocument()
                               : m_sheet.View().GetMultiDocument();
}

int CAxisPropsPage::ViewKind() const { return m_sheet.View().ViewKind(); }

// Clearing a list also drops its selection, so each row is shown again afterwards. The axis
// settings themselves are not changed here.
void CAxisPropsPage::Rebuild() {
    for (int a = 0; a < 3; ++a) {
        QComboBox* combo = m_aRows[static_cast<size_t>(a)].pType;
        combo->clear();
        for (int t = 0; t < kGraphDataTypes; ++t)
            if (CChartViewSettings::CanChart(ViewKind(), a, t, MultiDocument()))
                combo->addItem(QString::fromLatin1(GraphDataType(t).pszName), t);
        ShowRow(a);
    }
}

// Copies one axis setting into its row of controls. A type its list does not offer gives index -1,
// which leaves the list with nothing selected.
void CAxisPropsPage::ShowRow(int nAxis) {
    Row& row = m_aRows[static_cast<size_t>(nAxis)];
    const AxisSetting& axis = m_aAxes[static_cast<size_t>(nAxis)];
    row.pType->setCurrentIndex(row.pType->findData(axis.nType));
    row.pMode->setCurrentIndex(axis.nRangeMode);
    row.pUnit->setText(QString::fromLatin1(axis.pszUnit));
    const bool bAuto = axis.nRangeMode == kAutoRange;
    const bool bCustom = axis.nRangeMode == kCustomRange;
    // The star stands in fields that are read-only, and CommitField passes over those, so it is
    // never parsed as a number.
    row.apEdit[0]->setText(bAuto ? "*" : QString::fromStdString(StrFormat("%.4f", axis.fMin)));
    row.apEdit[1]->setText(bAuto ? "*" : QString::fromStdString(StrFormat("%.4f", axis.fMax)));
    for (QLineEdit* edit : row.apEdit) edit->setReadOnly(!bCustom);
    // The right axis shows its range only with a type.
    const bool bShown = nAxis != 2 || axis.nType != 0;
    for (QWidget* w : {static_cast<QWidget*>(row.pMode), static_cast<QWidget*>(row.apEdit[0]),
                       static_cast<QWidget*>(row.apEdit[1]), static_cast<QWidget*>(row.pTo),
                       static_cast<QWidget*>(row.pUnit)})
        w->setVisible(bShown);
}

// Looks at Y1 and Y2 alone; a combination is a type that draws more than one curve.
bool CAxisPropsPage::HasCombination() const {
    return GraphDataType(m_aAxes[1].nType).nCurves > 1 ||
           GraphDataType(m_aAxes[2].nType).nCurves > 1;
}

// Borrows the repair from a temporary settings object that is given this page's axes and view
// kind, then takes the axes back. The type lists are not refilled here.
void CAxisPropsPage::ReplaceCombinations() {
    CChartViewSettings settings;
    settings.m_nViewKind = ViewKind();
    settings.m_aAxes = m_aAxes;
    settings.RepairForMultiDocument();
    m_aAxes = settings.m_aAxes;
    for (int a = 0; a < 3; ++a) ShowRow(a);
    SetModified();
}

// The present mode and limits are passed along with the new type, and the row is then shown from
// whatever SetAxis has stored.
void CAxisPropsPage::ChooseType(int nAxis, int nType) {
    AxisSetting& axis = m_aAxes[static_cast<size_t>(nAxis)];
    axis.SetAxis(nType, axis.nRangeMode, axis.fMin, axis.fMax);
    ShowRow(nAxis);
    SetModified();
}

void CAxisPropsPage::ChooseMode(int nAxis, int nMode) {
    AxisSetting& axis = m_aAxes[static_cast<size_t>(nAxis)];
    axis.SetAxis(axis.nType, nMode, axis.fMin, axis.fMax);
    ShowRow(nAxis);
    SetModified();
}

// Watches the focus of the limit fields. The event is passed on in each case, so the field still
// does its own focus handling.
bool CAxisPropsPage::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && !edit->isReadOnly()) {
        if (event->type() == QEvent::FocusIn) {
            for (int a = 0; a < 3; ++a)
                for (QLineEdit* e : m_aRows[static_cast<size_t>(a)].apEdit)
                    if (e == edit) {
                        const GraphDataTypeInfo& info =
                            GraphDataType(m_aAxes[static_cast<size_t>(a)].nType);
                        m_pStatus->setText(QString::fromStdString(
                            StrFormat(" Enter %s Range: %.4f to %.4f", info.pszName,
                                      info.afPreset[2][0], info.afPreset[2][1])));
                    }
            // Selecting waits for the event loop, since the mouse press that gave the focus would
            // otherwise clear the selection again.
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
        } else if (event->type() == QEvent::FocusOut) {
            CommitField(edit);
        }
    }
    return CPropertyPage::eventFilter(watched, event);
}

// Finds the axis and the end that the field belongs to. A read-only field or an unknown widget
// counts as accepted, and an emptied field leaves the stored limit as it was.
bool CAxisPropsPage::CommitField(QWidget* field) {
    for (int a = 0; a < 3; ++a)
        for (int k = 0; k < 2; ++k) {
            QLineEdit* edit = m_aRows[static_cast<size_t>(a)].apEdit[k];
            if (edit != field || edit->isReadOnly()) continue;
            AxisSetting& axis = m_aAxes[static_cast<size_t>(a)];
            const QString text = edit->text().trimmed();
            m_pStatus->clear();
            if (text.isEmpty()) return true;
            bool bNumber = false;
            // A comma is taken as the decimal point whatever the system locale: "12,5" gives 12.5,
            // while "1,234.5" becomes "1.234.5" and is refused as no number.
            const double value = QLocale::c().toDouble(QString(text).replace(',', '.'), &bNumber);
            const GraphDataTypeInfo& info = GraphDataType(axis.nType);
            if (!bNumber || value < info.afPreset[2][0] || value > info.afPreset[2][1]) {
                // The refused text stays in the field and the stored limit keeps its old value.
                m_bOkAllowed = false;
                PostBeepAndFocusControl(*edit);
                return false;
            }
            m_bOkAllowed = true;
            // Compared as float, the stored type: a double 0.1 differs from the float 0.1 and
            // would mark the page modified without a change.
            const float f = static_cast<float>(value);
            if ((k == 0 ? axis.fMin : axis.fMax) != f) {
                (k == 0 ? axis.fMin : axis.fMax) = f;
                SetModified();
            }
            return true;
        }
    return true;
}

// An id of 0 asks for no field. Matches are sought among the minimum fields only.
void CAxisPropsPage::FocusStartField() {
    if (m_nFocusId == 0) return;
    for (int a = 0; a < 3; ++a)
        if (kEditIds[a][0] == m_nFocusId) {
            QLineEdit* edit = m_aRows[static_cast<size_t>(a)].apEdit[0];
            const GraphDataTypeInfo& info = GraphDataType(m_aAxes[static_cast<size_t>(a)].nType);
            // Written here as well because the event filter ignores read-only fields.
            m_pStatus->setText(
                QString::fromStdString(StrFormat(" Enter %s Range: %.4f to %.4f", info.pszName,
                                                 info.afPreset[2][0], info.afPreset[2][1])));
            QTimer::singleShot(0, edit, [edit] {
                edit->setFocus();
                edit->selectAll();
            });
            edit->setFocus();
        }
}

// Returns the code of the first axis in fault, or 0. Limits are compared in Custom-Range alone, as
// the other modes do not take them from the user.
int CAxisPropsPage::Validate() const {
    static constexpr int kCodes[3] = {174, 175, 176};
    for (int a = 0; a < 3; ++a) {
        const AxisSetting& axis = m_aAxes[static_cast<size_t>(a)];
        // Equal ends are accepted (the chart widens them to draw).
        if (axis.nRangeMode == kCustomRange && axis.fMax < axis.fMin) return kCodes[a];
    }
    return 0;
}

void CAxisPropsPage::OnOK() {
    m_sheet.View().SetAxisSettings(m_aAxes);
    m_sheet.View().Doc().SetModifiedFlag();
}

// Puts the defaults into the page's copy and lifts a hold on OK; the view keeps its settings until
// OnOK.
void CAxisPropsPage::ResetAll() {
    m_aAxes = m_sheet.View().Defaults().m_aAxes;
    m_bOkAllowed = true;
    Rebuild();
    SetModified();
}

}  // namespace kst
