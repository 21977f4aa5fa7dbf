#pragma once
// A view of a document: a widget inside a child frame that shows the
// document and is told of its changes. The view is a command target ahead of
// its document.

#include <QWidget>

#include "platform/CommandTarget.h"

namespace kst {

class CPlatformDocument;
class IPrintable;

class CPlatformView : public QWidget, public CCommandTarget {
    Q_OBJECT
public:
    explicit CPlatformView(CPlatformDocument& document, QWidget* parent = nullptr);
    ~CPlatformView() override;

    CPlatformDocument* GetDocument() const { return m_pDocument; }  // null once the document went

    // Called once when the view's frame is shown; by default OnUpdate(nullptr, 0).
    virtual void OnInitialUpdate();
    // The document changed; `lHint` says what (0: everything).
    virtual void OnUpdate(CPlatformView* pSender, long lHint);
    // What "Print" and "Print Preview" print for this view; null: nothing.
    virtual IPrintable* GetPrintable() { return nullptr; }

private:
    friend class CPlatformDocument;
    CPlatformDocument* m_pDocument;  // not owned
};

}  // namespace kst
