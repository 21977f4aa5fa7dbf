#include "app/ui/ToolWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "app/CommandIds.h"
#include "app/KestDoc.h"
#include "app/ui/KestDocument.h"
#include "app/ui/MainFrame.h"
#include "calc/ui/DataWnd.h"
#include "display3d/ui/PistonWnd.h"

namespace kst {

namespace {

// The active engine document at the moment of asking; null when none is
// active or the frame has gone.
CKestDoc* ActiveEngineDocument(const QPointer<CMainFrame>& frame) {
    if (!frame) return nullptr;
    auto* document = dynamic_cast<CKestDocument*>(frame->ActiveDocument());
    return document ? &document->Doc() : nullptr;
}

}  // namespace

void RegisterToolWindows(CMainFrame& frame) {
    // The crank-angle data window reads the active engine document at each
    // paint and repaints when another document window becomes active.
    QPointer<CMainFrame> self(&frame);
    CDataWnd::ActiveDocument() = [self]() -> CKestDoc* { return ActiveEngineDocument(self); };
    frame.RegisterToolWindow(Cmd::kCrankAngleWindow,
                             [](CMainFrame& parent, CPlatformDocument&) -> QWidget* {
                                 CDataWnd* wnd = CDataWnd::Open(&parent);
                                 QObject::connect(parent.MdiArea(), &QMdiArea::subWindowActivated,
                                                  wnd, [wnd] { wnd->update(); });
                                 return wnd;
                             });
    frame.RegisterToolWindow(
        Cmd::kEngineDisplay3D, [](CMainFrame& parent, CPlatformDocument& document) -> QWidget* {
            auto* engine = dynamic_cast<CKestDocument*>(&document);
            const int nAngle = engine ? engine->Doc().nCurrentCrankAngle : 0;
            QPointer<CMainFrame> owner(&parent);
            return display3d::CPistonWnd::Open(
                &parent, [owner] { return ActiveEngineDocument(owner); }, nAngle);
        });
}

}  // namespace kst
