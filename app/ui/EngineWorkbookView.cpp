/*
 * Assembles the tabbed window of an engine document and hands the document's updates on to its
 * panes. Construction creates the form, two tables and four charts, and sets up the chart host
 * before the first chart exists. After that OnInitialUpdate fills the panes once, and OnUpdate
 * relays later hints to them in the same order. Prompts travel the other way, from the form to the
 * status bar and out through this view's own signal.
 */
#include "app/ui/EngineWorkbookView.h"

#include <QMainWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/DocObserver.h"
#include "app/KestDoc.h"
#include "app/ui/EngineFormView.h"
#include "app/ui/KestApp.h"
#include "app/ui/KestDocument.h"
#include "app/ui/ResultsTableView.h"
#include "chart/ui/Chart2dView.h"
#include "controls/ui/ColorTabWnd.h"
#include "platform/DocManager.h"

namespace kst {

namespace {

// What the chart views need of the application: the open engine documents
// and comparison documents.
void InstallChartHost() {
    // The host is reached through a static call, not through a workbook, so a second workbook
    // leaves the first one's callbacks in place. They capture nothing and look the application up
    // when called, so they stay valid after that workbook is gone.
    static bool bInstalled = false;
    if (bInstalled) return;
    bInstalled = true;
    ChartViewHost& host = CChart2dView::Host();
    host.openDocuments = [] {
        std::vector<CKestDoc*> docs;
        // Without an application the list stays empty; the cast passes over documents of other
        // classes.
        if (CKestApp* app = CKestApp::Instance())
            for (CPlatformDocument* document : app->DocManager().Documents())
                if (auto* engine = dynamic_cast<CKestDocument*>(document))
                    docs.push_back(&engine->Doc());
        return docs;
    };
    host.makeCompareDocument = [](CKestDoc& engine) -> CKestDoc* {
        CKestApp* app = CKestApp::Instance();
        CKestDocument* compare = app ? app->CreateCompareRunDoc(engine) : nullptr;
        return compare ? &compare->Doc() : nullptr;
    };
}

}  // namespace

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
    // The RPM charts (slots 0 and 1) above the crank-angle charts (2 and 3).
    InstallChartHost();
    auto* charts = new QSplitter(Qt::Vertical);
    charts->setObjectName("ChartPanes");
    for (int row = 0; row < 2; ++row) {
        // A splitter takes in a child created with it as parent, so the two rows stack without an
        // addWidget call.
        auto* pair = new QSplitter(Qt::Horizontal, charts);
        for (int col = 0; col < 2; ++col) {
            auto* view = new CChart2dView(document.Doc(), pair);
            // Row 1, column 0 gives 1 * 2 + 0 = slot 2, the lower left chart.
            m_apCharts[static_cast<size_t>(row * 2 + col)] = view;
            pair->addWidget(view);
        }
    }
    m_pTabs->addTab(charts, QStringLiteral("Charts"));
    m_pTabs->setCurrentIndex(kFormTab);
    setFocusProxy(m_pForm);
    connect(m_pForm, &CEngineFormView::PromptChanged, this, [this](const QString& prompt) {
        // The field's prompt goes to the status line of the main window.
        if (auto* main = qobject_cast<QMainWindow*>(window()))
            main->statusBar()->showMessage(prompt);
        emit PromptChanged(prompt);
    });
}

CEngineWorkbookView::~CEngineWorkbookView() = default;

void CEngineWorkbookView::OnInitialUpdate() {
    m_pForm->OnInitialUpdate();
    m_pResults->OnUpdate(DocHint::kAll);
    m_pProResults->OnUpdate(DocHint::kAll);
    for (CChart2dView* chart : m_apCharts) chart->OnUpdate(DocHint::kAll);
}

// The sender is ignored: a pane that caused the change is told of it as well.
void CEngineWorkbookView::OnUpdate(CPlatformView*, long lHint) {
    m_pForm->OnUpdate(lHint);
    m_pResults->OnUpdate(lHint);
    m_pProResults->OnUpdate(lHint);
    // A closing document's charts have nothing left to draw.
    if (static_cast<unsigned long>(lHint) & DocHint::kClosing) return;
    for (CChart2dView* chart : m_apCharts) chart->OnUpdate(static_cast<unsigned>(lHint));
}

// The Charts tab falls to the default, since the form's printout includes the chart pages.
IPrintable* CEngineWorkbookView::GetPrintable() {
    switch (m_pTabs->currentIndex()) {
        case kResultsTab: return m_pResults->GetPrintable();
        case kProResultsTab: return m_pProResults->GetPrintable();
        default: return m_pForm->GetPrintable();
    }
}

}  // namespace kst
