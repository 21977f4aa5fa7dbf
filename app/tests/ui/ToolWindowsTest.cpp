// The main frame's single-instance tool windows: the three-dimensional
// engine display opens once, at the active document's crank angle, and
// follows a crank angle picked on a chart.

#include <QTest>

#include "app/CommandIds.h"
#include "app/KestDoc.h"
#include "app/tests/ui/AppTestSupport.h"
#include "chart/CurrentPointListener.h"
#include "display3d/ui/PistonWnd.h"

using namespace kst;
using namespace kst::test;

class ToolWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void engineDisplayOpensOnceAndFollowsTheChart() {
        ScriptedSink sink;
        auto app = MakeEngineApp(EngineView::kWorkbook);
        app->InitInstance({});
        CMainFrame* frame = app->MainFrame();
        CKestDocument& engine = ActiveEngine(*app);
        engine.Doc().nCurrentCrankAngle = 345;
        frame->UpdateCommandUI();
        QVERIFY(frame->ExecuteCommand(Cmd::kEngineDisplay3D));
        QVERIFY(frame->ExecuteCommand(Cmd::kEngineDisplay3D));
        display3d::CPistonWnd* wnd = display3d::CPistonWnd::GetPistonWnd();
        QVERIFY(wnd);
        QCOMPARE(frame->findChildren<display3d::CPistonWnd*>().size(), 1);
        QCOMPARE(wnd->CrankAngle(), 345);
        NotifyCurrentPoint(&engine.Doc(), 90);
        QCOMPARE(wnd->CrankAngle(), 90);
        // Closing the window lets the command open a new one.
        wnd->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(display3d::CPistonWnd::GetPistonWnd(), nullptr);
        QVERIFY(frame->ExecuteCommand(Cmd::kEngineDisplay3D));
        QVERIFY(display3d::CPistonWnd::GetPistonWnd());
        delete display3d::CPistonWnd::GetPistonWnd();
    }
};

QTEST_MAIN(ToolWindowsTest)
#include "ToolWindowsTest.moc"
