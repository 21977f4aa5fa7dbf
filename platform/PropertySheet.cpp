/*
 * Runs a tabbed dialog in which m_nActive, rather than the tab widget, records the page in charge.
 * A tab change lands in OnTabChanged, which moves m_nActive only once the old page's OnKillActive
 * agrees. OK and Apply share ApplyPages, and OK closes the dialog only if that succeeds. Pages
 * report edits through ModifiedChanged, from which the state of the Apply button is worked out.
 */
#include "platform/PropertySheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/MessageSink.h"
#include "platform/PropertyPage.h"
#include "platform/QtMessageSink.h"

namespace kst {

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent)
    : QDialog(parent),
      m_pTabs(new QTabWidget(this)),
      m_pButtons(new QDialogButtonBox(
          QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this)) {
    setWindowTitle(caption);
    // Never narrower than its title, which the title bar would cut.
    setMinimumWidth(CQtMessageSink::MinimumWidthForTitle(caption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(m_pButtons);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CPropertySheet::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &CPropertySheet::reject);
    connect(ApplyButton(), &QPushButton::clicked, this, [this] { Apply(); });
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CPropertySheet::OnTabChanged);
    ApplyButton()->setEnabled(false);
}

QPushButton* CPropertySheet::ApplyButton() const {
    return m_pButtons->button(QDialogButtonBox::Apply);
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    m_pages.push_back(page);
    connect(page, &CPropertyPage::ModifiedChanged, this, &CPropertySheet::UpdateApplyButton);
    // addTab makes the first tab current and emits currentChanged at once. The flag keeps
    // OnTabChanged out, so the block below activates the first page exactly once.
    m_bSwitching = true;
    m_pTabs->addTab(page, page->Caption());
    m_bSwitching = false;
    if (m_nActive < 0) {
        m_nActive = 0;
        m_pTabs->setCurrentIndex(0);
        page->m_bActivated = true;
        page->OnSetActive();
    }
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[index] : nullptr;
}

bool CPropertySheet::SetActivePage(int index) {
    if (!GetPage(index)) return false;
    if (index == m_nActive) return true;
    m_pTabs->setCurrentIndex(index);
    // OnTabChanged has run inside setCurrentIndex, so m_nActive now tells whether the current page
    // let go.
    return m_nActive == index;
}

void CPropertySheet::OnTabChanged(int index) {
    if (m_bSwitching || index == m_nActive || !GetPage(index)) return;
    CPropertyPage* current = GetPage(m_nActive);
    if (current && !current->OnKillActive()) {
        m_bSwitching = true;
        // The tab widget has already switched when its signal arrives, so a refusal means
        // switching back.
        m_pTabs->setCurrentIndex(m_nActive);  // the page keeps the focus
        m_bSwitching = false;
        return;
    }
    m_nActive = index;
    CPropertyPage* page = m_pages[index];
    page->m_bActivated = true;
    page->OnSetActive();
}

void CPropertySheet::UpdateApplyButton() {
    bool any = false;
    for (CPropertyPage* page : m_pages) any = any || page->IsModified();
    ApplyButton()->setEnabled(any);
}

bool CPropertySheet::ApplyPages() {
    CPropertyPage* current = GetPage(m_nActive);
    if (current && !current->OnKillActive()) return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = m_pages[i];
        if (!page->WasActivated()) continue;
        // Pages are applied in tab order up to the first refusal: if page 2 refuses, pages 0 and 1
        // stay applied with their flags cleared.
        if (!page->OnApply()) {
            SetActivePage(i);
            return false;
        }
        page->SetModified(false);
    }
    return true;
}

bool CPropertySheet::Apply() {
    const bool ok = ApplyPages();
    UpdateApplyButton();
    return ok;
}

int CPropertySheet::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

void CPropertySheet::accept() {
    if (!ApplyPages()) return;
    QDialog::accept();
}

void CPropertySheet::reject() {
    for (CPropertyPage* page : m_pages) {
        // A page that was never activated gets no OnCancel, just as it gets no OnApply.
        if (page->WasActivated()) page->OnCancel();
    }
    QDialog::reject();
}

}  // namespace kst
