// The cost of one drag step on a crank-angle chart with the document's four
// chart views, the crank-angle data window and the three-dimensional display
// open (OpenGL under xvfb-run): the chart moves the current point, every
// listener repaints. Printed for the benchmark; checked only for sense.

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <array>
#include <memory>

#include "app/KestDoc.h"
#include "calc/ui/DataWnd.h"
#include "chart/ui/Chart2dView.h"
#include "chart/ui/ZoneChart2D.h"
#include "display3d/tests/Display3dTestSupport.h"
#include "display3d/ui/PistonView.h"
#include "display3d/ui/PistonWnd.h"

using namespace kst;

// Loads and runs a V8 document, opens the windows on it, then moves the current crank angle forty
// times and times each move. A step enters through one chart's PointAt, and direct repaint and
// framebuffer calls draw the windows inside the timed span instead of leaving the work queued. The
// windows share the angle through the document, so it has to outlive them.
class DragStepGlTest : public QObject {
    Q_OBJECT
private slots:
    void dragStepRepaintsEveryWindow() {
        test::Display3dSink sink;
        auto doc = std::make_unique<CKestDoc>();
        QVERIFY(doc->ReadEngineFile(std::filesystem::path(KST_SOURCE_DIR) / "data" /
                                    "Engine Files" / "Small-Block V8 Street.kvr"));
        doc->bAutoRun = false;
        doc->startRpm.SetValue(3000);
        doc->finishRpm.SetValue(6000);
        doc->rpmStep.SetValue(1000);
        doc->SetSimulationModel(1);
        doc->RecalculateEngine();
        QVERIFY(doc->RunSimulation(false, false));

        QWidget frame;
        frame.resize(1000, 800);
        // Declared after frame, so the views are destroyed first and take themselves off their
        // parent, which then does not delete them a second time.
        std::array<std::unique_ptr<CChart2dView>, 4> views;
        for (auto& v : views) {
            v = std::make_unique<CChart2dView>(*doc, &frame);
            v->resize(480, 360);
            v->OnUpdate();
        }
        views[1]->move(500, 0);
        views[2]->move(0, 380);
        views[3]->move(500, 380);
        frame.show();
        CDataWnd::ActiveDocument() = [&] { return doc.get(); };
        CDataWnd* data = CDataWnd::Open(&frame);
        display3d::CPistonWnd* piston = display3d::CPistonWnd::Open(
            &frame, [&] { return doc.get(); }, 0);
        QVERIFY(QTest::qWaitForWindowExposed(piston));
        QVERIFY(piston->View() && piston->View()->HasDevice());

        CChart2dView& crank = *views[2];
        CZoneChart2D& chart = *crank.Chart();
        std::vector<qint64> times;
        for (int i = 0; i < 40; ++i) {
            // Runs from 20 to 20 + 39 * 17 = 683 degrees, so the steps stay inside one 720-degree
            // cycle.
            const double angle = 20.0 + i * 17.0;
            QElapsedTimer t;
            t.start();
            QVERIFY(crank.PointAt(chart.Unmap(angle, chart.AxisMin(1) + 0.1)));
            for (auto& v : views) v->repaint();
            data->repaint();
            piston->View()->grabFramebuffer();  // the display's frame, drawn now
            times.push_back(t.nsecsElapsed());
        }
        // After sorting, index 20 of the 40 times is the upper median and the last entry is the
        // worst step.
        std::sort(times.begin(), times.end());
        qInfo("drag step with 4 views, data window and 3D display: median %.2f ms, worst %.2f ms",
              times[times.size() / 2] / 1e6, times.back() / 1e6);
        QCOMPARE(piston->CrankAngle(), doc->nCurrentCrankAngle);
        QCOMPARE(data->CrankAngle(), doc->nCurrentCrankAngle);
        QVERIFY(sink.numbers.empty());
        delete piston;
        delete data;
        // The lambda set above refers to the local doc, so it must not outlast this function.
        CDataWnd::ActiveDocument() = nullptr;
    }
};

QTEST_MAIN(DragStepGlTest)
#include "DragStepGlTest.moc"
