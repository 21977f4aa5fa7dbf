#pragma once
// A read-only view of an engine document: every record of the engine with
// its value and unit, grouped as the document holds them, refreshed on each
// change. It prints the same list, a page header on every page. It is the
// window of a document until an editing view replaces it in the template.

#include <memory>

#include "platform/PlatformView.h"

class QTreeWidget;

namespace kst {

class CKestDocument;

class CKestDocumentView : public CPlatformView {
    Q_OBJECT
public:
    explicit CKestDocumentView(CKestDocument& document, QWidget* parent = nullptr);
    ~CKestDocumentView() override;

    void OnUpdate(CPlatformView* pSender, long lHint) override;
    IPrintable* GetPrintable() override;
    QTreeWidget* Tree() const { return m_pTree; }

private:
    CKestDocument& m_document;  // outlives the view: it closes after its last view
    QTreeWidget* m_pTree;
    std::unique_ptr<IPrintable> m_pPrintable;
};

}  // namespace kst
