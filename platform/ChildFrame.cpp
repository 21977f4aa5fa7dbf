#include "platform/ChildFrame.h"

#include <QCloseEvent>
#include <algorithm>

#include "platform/PlatformDocument.h"
#include "platform/PlatformView.h"

namespace kst {

CChildFrame::CChildFrame(CPlatformView* view, QWidget* parent)
    : QMdiSubWindow(parent), m_pView(view) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    UpdateTitle();
}

void CChildFrame::UpdateTitle() {
    CPlatformDocument* document = m_pView->GetDocument();
    if (!document) return;
    QString title = document->GetTitle();
    const auto& views = document->Views();
    if (views.size() > 1) {
        const auto it = std::find(views.begin(), views.end(), m_pView);
        title += QString(":%1").arg(it - views.begin() + 1);
    }
    // The tab and the window title carry the unsaved-changes mark.
    setWindowTitle(title + "[*]");
    setWindowModified(document->IsModified());
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    CPlatformDocument* document = m_pView->GetDocument();
    // Only the last window of a document asks; a document that is closing asked already.
    if (document && !document->IsClosing() && document->Views().size() == 1 &&
        !document->SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

}  // namespace kst
