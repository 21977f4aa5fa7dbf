/*
 * Runs a three-tab modal dialog over one chart view and carries its edits back in two passes. OK
 * and Apply share one routine that validates all three pages before any of them writes, so one
 * rejected page holds back the others too. OK then closes the dialog, while Apply keeps it open
 * and refreshes the view itself. A file-wide pointer, set on construction and cleared on
 * destruction, lets other code find the open sheet.
 */
#include "chart/ui/Chart2dPropSheet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/KestDoc.h"
#include "base/ErrCode.h"
#include "chart/ui/AxisPropsPage.h"
#include "chart/ui/Chart2dView.h"
#include "chart/ui/DataZonesPage.h"
#include "chart/ui/GraphDataPage.h"
#include "controls/ui/DialogControls.h"

namespace kst {

namespace {
CChart2dPropSheet* g_pSheet = nullptr;  // the open sheet, not owned
}

CChart2dPropSheet* CChart2dPropSheet::Current() { return g_pSheet; }

CChart2dPropSheet::CChart2dPropSheet(CChart2dView& view, int nPage, int nFocusId, QWidget* parent)
    : QDialog(parent), m_view(view), m_pTabs(new QTabWidget(this)) {
    g_pSheet = this;
    setWindowTitle("2D Chart Properties");
    setObjectName("Chart2dPropSheet");
    m_pGraph = new CGraphDataPage(*this);
    m_pAxis = new CAxisPropsPage(*this, nFocusId);
    m_pZones = new CDataZonesPage(*this);
    m_pTabs->addTab(m_pGraph, m_pGraph->Caption());
    m_pTabs->addTab(m_pAxis, m_pAxis->Caption());
    m_pTabs->addTab(m_pZones, m_pZones->Caption());
    // A page number outside the tabs goes to the nearest one: 5 opens tab 2, -1 opens tab 0.
    m_pTabs->setCurrentIndex(std::clamp(nPage, 0, 2));

    // OK, Cancel and Apply, with Reset All where Apply used to be.
    m_pOk = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    m_pApply = new QPushButton("&Apply", this);
    auto* reset = new QPushButton("Reset All", this);
    SetControlId(*m_pOk, 1);
    SetControlId(*cancel, 2);
    SetControlId(*m_pApply, kApplyId);
    SetControlId(*reset, kResetAllId);
    m_pOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_pOk, cancel, m_pApply, reset}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addLayout(buttons);
    connect(m_pOk, &QPushButton::clicked, this, &CChart2dPropSheet::accept);
    connect(cancel, &QPushButton::clicked, this, &CChart2dPropSheet::reject);
    connect(m_pApply, &QPushButton::clicked, this, &CChart2dPropSheet::Apply);
    connect(reset, &QPushButton::clicked, this, &CChart2dPropSheet::ResetAll);
    if (nFocusId != 0) m_pAxis->FocusStartField();
}

CChart2dPropSheet::~CChart2dPropSheet() {
    // Clears the pointer only while it still names this sheet, so a sheet constructed later keeps
    // its entry.
    if (g_pSheet == this) g_pSheet = nullptr;
}

// Returns the same numbers as the control ids of OK (1) and Cancel (2). Edits already applied stay
// in the view even when the result is 2.
int CChart2dPropSheet::DoModal() { return exec() == QDialog::Accepted ? 1 : 2; }

bool CChart2dPropSheet::ValidateAndApply() {
    // The field being edited is taken first, as moving the focus to OK would.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        m_pAxis->CommitField(focus);
    // A page that does not allow OK stops the routine here without a message.
    if (!m_pGraph->OkAllowed() || !m_pAxis->OkAllowed() || !m_pZones->OkAllowed()) return false;
    // All three pages are validated before the first OnOK. With codes {0, 5, 7} the axis tab comes
    // forward and only message 5 is shown.
    const int codes[3] = {m_pGraph->Validate(), m_pAxis->Validate(), m_pZones->Validate()};
    for (int i = 0; i < 3; ++i)
        if (codes[i] != 0) {
            m_pTabs->setCurrentIndex(i);
            ShowErrorMessage(ErrorMsg::FromNumber(codes[i]));
            return false;
        }
    m_pGraph->OnOK();
    m_pAxis->OnOK();
    m_pZones->OnOK();
    return true;
}

void CChart2dPropSheet::accept() {
    if (ValidateAndApply()) QDialog::accept();
}

bool CChart2dPropSheet::Apply() {
    if (!ValidateAndApply()) return false;
    // The dialog is still running after Apply, so the view is refreshed here; after OK,
    // OpenProperties does it.
    m_view.OnUpdate();
    // The list type is spelled out because the three pointers have different types and none could
    // be deduced.
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{m_pGraph, m_pAxis, m_pZones})
        page->SetModified(false);
    return true;
}

void CChart2dPropSheet::ResetAll() {
    m_pGraph->ResetAll();
    m_pAxis->ResetAll();
    m_pZones->ResetAll();
}

}  // namespace kst
