#pragma once
// The window of an engine document: a coloured workbook whose tabs hold the
// engine form, the results table, the extended results table and the four
// result charts (two RPM charts above two crank-angle charts). It is the
// document's view in the framework's sense; the panes are told of every
// change through it. Print and Print Preview print the pane on show: the
// form's pages (with the charts), or the table alone.

#include <array>

#include "platform/PlatformView.h"

namespace kst {

class CChart2dView;
class CColorTabWnd;
class CEngineFormView;
class CKestDocument;
class CResultsTableView;

class CEngineWorkbookView : public CPlatformView {
    Q_OBJECT
public:
    // Tabs of the workbook, in order.
    enum Tab { kFormTab = 0, kResultsTab = 1, kProResultsTab = 2, kChartsTab = 3 };

    explicit CEngineWorkbookView(CKestDocument& document, QWidget* parent = nullptr);
    ~CEngineWorkbookView() override;

    CColorTabWnd* Tabs() const { return m_pTabs; }
    CEngineFormView* Form() const { return m_pForm; }
    CResultsTableView* Results() const { return m_pResults; }
    CResultsTableView* ProResults() const { return m_pProResults; }
    // The chart of slot 0 to 3.
    CChart2dView* Chart(int nSlot) const { return m_apCharts.at(static_cast<size_t>(nSlot)); }

    void OnInitialUpdate() override;
    void OnUpdate(CPlatformView* pSender, long lHint) override;
    IPrintable* GetPrintable() override;

signals:
    // The status-line prompt of the form's field in use (also shown in the
    // status bar of the main window holding the workbook).
    void PromptChanged(const QString& prompt);

private:
    CColorTabWnd* m_pTabs;     // owned through the widget tree
    CEngineFormView* m_pForm;  // the panes too
    CResultsTableView* m_pResults;
    CResultsTableView* m_pProResults;
    std::array<CChart2dView*, 4> m_apCharts{};
};

}  // namespace kst
