/*
 * Keeps a view registered with its document from construction to destruction and, by default,
 * answers each update by repainting the widget.
 */
#include "platform/PlatformView.h"

#include "platform/PlatformDocument.h"

namespace kst {

CPlatformView::CPlatformView(CPlatformDocument& document, QWidget* parent)
    : QWidget(parent), m_pDocument(&document) {
    document.AddView(this);
}

CPlatformView::~CPlatformView() {
    // The pointer is null when the document was destroyed first.
    if (m_pDocument) m_pDocument->RemoveView(this);
}

void CPlatformView::OnInitialUpdate() { OnUpdate(nullptr, 0); }

void CPlatformView::OnUpdate(CPlatformView*, long) { update(); }

}  // namespace kst
