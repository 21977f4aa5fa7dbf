#include "app/ui/EngineWorkbookView.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/DocObserver.h"
#include "controls/ui/ColorTabWnd.h"
#include "app/ui/EngineFormView.h"
#include "app/ui/KestDocument.h"
#include "app/ui/ResultsTableView.h"

namespace kst {

CEngineWorkbookView::CEngineWorkbookView(CKestDocument& document, QWidget* parent)
    : CPlatformView(document, parent),
      m_pTabs(new CColorTabWnd(this)),
      m_pForm(new CEngineFormView(document)),
      m_pResults(new CResultsTableView(document, ResultsTableKind::Basic)),
      m_pProResults(new CResultsTableView(document, ResultsTableKind::Extended)) {
    setObjectName("EngineWorkbookView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTabs);
    m_pTabs->addTab(m_pForm, QStringLiteral("Engine"));
    m_pTabs->addTab(m_pResults, QStringLiteral("Results"));
    m_pTabs->addTab(m_pProResults, QStringLiteral("Pro Results"));
    m_pTabs->setCurrentIndex(kFormTab);
    setFocusProxy(m_pForm);
    connect(m_pForm, &CEngineFormView::PromptChanged, this, [this](const QString& prompt) {
        // The field's prompt goes to the status line of the main window.
        if (auto* main = qobject_cast<QMainWindow*>(window())) main->statusBar()->showMessage(prompt);
        emit PromptChanged(prompt);
    });
}

CEngineWorkbookView::~CEngineWorkbookView() = default;

void CEngineWorkbookView::OnInitialUpdate() {
    m_pForm->OnInitialUpdate();
    m_pResults->OnUpdate(DocHint::kAll);
    m_pProResults->OnUpdate(DocHint::kAll);
}

void CEngineWorkbookView::OnUpdate(CPlatformView*, long lHint) {
    m_pForm->OnUpdate(lHint);
    m_pResults->OnUpdate(lHint);
    m_pProResults->OnUpdate(lHint);
}

IPrintable* CEngineWorkbookView::GetPrintable() {
    switch (m_pTabs->currentIndex()) {
        case kResultsTab: return m_pResults->GetPrintable();
        case kProResultsTab: return m_pProResults->GetPrintable();
        default: return m_pForm->GetPrintable();
    }
}

}  // namespace kst
