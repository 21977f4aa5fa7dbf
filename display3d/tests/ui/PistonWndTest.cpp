// The three-dimensional display's window on the offscreen platform, which
// has no OpenGL: it opens once, says so once, and keeps its controls.

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "chart/CurrentPointListener.h"
#include "controls/ui/ColorSchemeStyle.h"
#include "display3d/tests/Display3dTestSupport.h"
#include "display3d/ui/PistonWnd.h"

using namespace kst;
using namespace kst::display3d;

// Every test opens the display window through CPistonWnd::Open, drives it with clicks, mouse
// events or a chart notification, and reads the outcome back through the window's accessors. Open
// hands back the existing window while there is one, so each test deletes its window before the
// next test opens another. The sink declared first in each test collects the numbers of the
// messages reported. Where a document is used, it is declared before the owner, so it outlives the
// owner and the child window that reads it.
class PistonWndTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnceAtTheDocumentsAngle() {
        test::Display3dSink sink;
        auto doc = test::CrankDataDocument(1);
        QWidget owner;
        // Showing the owner creates its native window; without that windowHandle() would be null
        // and the transient parent check below would have nothing to compare with.
        owner.show();
        CPistonWnd* first = CPistonWnd::Open(
            &owner, [&] { return doc.get(); }, 250);
        CPistonWnd* second = CPistonWnd::Open(
            &owner, [&] { return doc.get(); }, 90);
        QCOMPARE(first, second);
        QCOMPARE(CPistonWnd::GetPistonWnd(), first);
        // The second call asked for 90, but Open only raises a window that already exists, so the
        // angle of the first call stands.
        QCOMPARE(first->CrankAngle(), 250);
        QCOMPARE(first->windowTitle(), QStringLiteral("3D Engine Display"));
        // Its owner's tool window, which never stands above the program's
        // modal dialogs as a stay-on-top window did.
        QCOMPARE(first->windowType(), Qt::Tool);
        QCOMPARE(first->windowHandle()->transientParent(), owner.windowHandle());
        QVERIFY(!(first->windowHandle()->flags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(first->geometry(), QRect(100, 100, 360, 450));
        // The frame is inset 5 pixels from the left and top and takes the window's size less 10
        // and 27: 360 - 10 = 350 and 450 - 27 = 423.
        QCOMPARE(first->RenderFrame()->geometry(), QRect(5, 5, 350, 423));
        QCOMPARE(first->View(), nullptr);  // no OpenGL offscreen
        // The buttons sit 21 pixels above the bottom edge, at 450 - 21 = 429. Exterior starts at
        // 360 / 2 - 50 = 130 and Cycle Indicator at 360 - 125 = 235.
        QCOMPARE(first->Button(CPistonWnd::kWireframeId)->geometry(), QRect(5, 429, 100, 20));
        QCOMPARE(first->Button(CPistonWnd::kExteriorId)->geometry(), QRect(130, 429, 80, 20));
        QCOMPARE(first->Button(CPistonWnd::kCycleIndicatorId)->geometry(),
                 QRect(235, 429, 120, 20));
        // A crank angle picked on a chart moves it.
        NotifyCurrentPoint(doc.get(), 30);
        QCOMPARE(first->CrankAngle(), 30);
        delete first;
        QCOMPARE(CPistonWnd::GetPistonWnd(), nullptr);
        // The window's destructor must take it off the listener list, or the next picked point
        // would call into a deleted object.
        QCOMPARE(CurrentPointListenerCount(), 0);
    }

    // Under a colour scheme the application's sheet pads every push button
    // 12 pixels a side; the display's buttons keep their fixed sizes, so
    // their labels must still fit ("Exterior" and "Cycle Indicator" once
    // lost their last letter).
    void labelsFitTheirButtonsUnderAScheme() {
        test::Display3dSink sink;
        auto doc = test::CrankDataDocument(1);
        // The palette is saved before the scheme is applied, as it is needed again to put the
        // application back.
        const QPalette system = QApplication::palette();
        CColorSchemeStyle::ApplyToApplication(1, system);
        QWidget owner;
        CPistonWnd* pWnd = CPistonWnd::Open(
            &owner, [&] { return doc.get(); }, 0);
        // Labels that do not fit are gathered instead of failing at the first one, so one run
        // names all of them.
        QStringList tooNarrow;
        for (int id :
             {CPistonWnd::kWireframeId, CPistonWnd::kExteriorId, CPistonWnd::kCycleIndicatorId}) {
            const QPushButton* pButton = pWnd->Button(id);
            if (pButton->sizeHint().width() > pButton->width())
                tooNarrow << QString("%1 needs %2 pixels, has %3")
                                 .arg(pButton->text())
                                 .arg(pButton->sizeHint().width())
                                 .arg(pButton->width());
        }
        delete pWnd;
        // The scheme belongs to the whole application. It is undone before the check, because a
        // failing QVERIFY2 returns at once and would leave the scheme on for the tests that
        // follow.
        CColorSchemeStyle::ApplyToApplication(0, system);
        QVERIFY2(tooNarrow.isEmpty(), qPrintable(tooNarrow.join("; ")));
    }

    void withoutOpenGlReportsOnceAndStaysOpen() {
        test::Display3dSink sink;
        QWidget owner;
        CPistonWnd* wnd = CPistonWnd::Open(
            &owner, [] { return nullptr; }, 0);
        for (int i = 0; i < 3; ++i) {
            wnd->SetCrankAngle(i * 100);
            wnd->repaint();
            QCoreApplication::processEvents();
        }
        // The constructor reports 223 when it finds no OpenGL 3.3. Comparing the whole list, not
        // just looking for 223 in it, also catches a repeat caused by the three angle changes and
        // repaints.
        QCOMPARE(sink.numbers, std::vector<int>{223});
        QVERIFY(wnd->isVisible());
        delete wnd;
    }

    // Each button's lamp shows its own toggle's state, under the pointer or
    // not: three presses of "Cycle Indicator" with the pointer on it once
    // kept its lamp lit throughout, and "Wireframe" read off while on.
    void eachLampShowsItsOwnToggle() {
        test::Display3dSink sink;
        QWidget owner;
        CPistonWnd* wnd = CPistonWnd::Open(
            &owner, [] { return nullptr; }, 0);
        // Counts pixels near the lit lamp's yellow (255, 214, 64). The dark lamp's grey (150, 150,
        // 150) fails the red test, as do the button's blue backgrounds. A circle 11 pixels across
        // covers about 95 pixels, so the limit of 20 leaves room for its outline and smoothed
        // edge.
        auto lit = [](QPushButton* b) {
            const QImage img = b->grab().toImage();
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QRgb p = img.pixel(x, y);
                    if (qRed(p) > 230 && qGreen(p) > 190 && qBlue(p) < 110) ++n;
                }
            return n > 20;
        };
        const int ids[] = {CPistonWnd::kWireframeId, CPistonWnd::kExteriorId,
                           CPistonWnd::kCycleIndicatorId};
        // Compares all three lamps each time, so a press that disturbs another button's lamp is
        // caught too. The order of `on` must match that of `ids`. A failed QVERIFY2 marks the test
        // as failed but returns from this lambda only, so the remaining presses still run.
        auto check = [&](const char* when) {
            const SceneFlags& f = wnd->Flags();
            const bool on[] = {f.bWireframe, f.bExterior, f.bCycleIndicator};
            for (int i = 0; i < 3; ++i)
                QVERIFY2(lit(wnd->Button(ids[i])) == on[i],
                         qPrintable(QString("%1 %2: lamp %3 while its toggle is %4")
                                        .arg(wnd->Button(ids[i])->text(), when,
                                             lit(wnd->Button(ids[i])) ? "lit" : "dark",
                                             on[i] ? "on" : "off")));
        };
        check("at opening");
        for (int id : ids) {
            QPushButton* b = wnd->Button(id);
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(b, &enter);
            // An odd number of presses leaves each toggle opposite to where it began: Wireframe
            // goes on, off, on. The next button is therefore tested with the earlier ones changed.
            for (int press = 0; press < 3; ++press) {
                QTest::mouseClick(b, Qt::LeftButton);
                check("under the pointer");
            }
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(b, &leave);
            check("after the pointer left");
        }
        delete wnd;
    }

    void togglesFlipTheirFlags() {
        test::Display3dSink sink;
        QWidget owner;
        CPistonWnd* wnd = CPistonWnd::Open(
            &owner, [] { return nullptr; }, 0);
        struct Case {
            int id;
            // A pointer to member lets one loop read a different flag for each button.
            bool SceneFlags::*flag;
            bool initial;
        };
        for (const Case& c :
             {Case{CPistonWnd::kWireframeId, &SceneFlags::bWireframe, false},
              Case{CPistonWnd::kExteriorId, &SceneFlags::bExterior, false},
              Case{CPistonWnd::kCycleIndicatorId, &SceneFlags::bCycleIndicator, true}}) {
            QPushButton* b = wnd->Button(c.id);
            QCOMPARE(b->isChecked(), c.initial);
            QTest::mouseClick(b, Qt::LeftButton);
            // A click flips the button's own checked state first, then Toggle flips the flag and
            // sets the button from it. Both have to be checked, since they agree afterwards only
            // if they started equal.
            QCOMPARE(wnd->Flags().*c.flag, !c.initial);
            QCOMPARE(b->isChecked(), !c.initial);
        }
        QCOMPARE(wnd->Button(CPistonWnd::kCycleIndicatorId)->toolTip(),
                 QStringLiteral("Turn On/Off Cylinder Pressure."));
        delete wnd;
    }

    void dragsTurnTheCamera() {
        test::Display3dSink sink;
        QWidget owner;
        CPistonWnd* wnd = CPistonWnd::Open(
            &owner, [] { return nullptr; }, 0);
        QWidget* frame = wnd->RenderFrame();
        // The event goes straight to the frame, where the window's event filter picks it up, so
        // positions outside the frame can be sent as well.
        auto move = [&](QPoint p, Qt::MouseButtons buttons) {
            QMouseEvent e(QEvent::MouseMove, QPointF(p), frame->mapToGlobal(QPointF(p)),
                          Qt::NoButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(frame, &e);
        };
        QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(100, 100));
        move({105, 100}, Qt::LeftButton);
        QCOMPARE(wnd->GetCamera().fAzimuth, 105.0f);
        move({135, 100}, Qt::LeftButton);  // 30 px in one message: 10 degrees at most
        // The window takes the new point as the drag's start even when the turn was limited, so
        // the 20 pixels beyond the limit are dropped, not carried into the next move.
        QCOMPARE(wnd->GetCamera().fAzimuth, 115.0f);
        QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(135, 100));
        QTest::mousePress(frame, Qt::RightButton, {}, QPoint(100, 10));
        // The last move ends at y = 10 + 400 = 410, still inside the frame's 423 pixels, so none
        // of the 40 moves ends the drag early.
        for (int i = 1; i <= 40; ++i) move({100, 10 + i * 10}, Qt::RightButton);
        QCOMPARE(wnd->GetCamera().fDistance, 30.0f);
        move({100, -5}, Qt::RightButton);  // outside the area: the drag ends
        // Back inside, the move must do nothing. Had the drag survived, it would count as one of
        // 360 pixels, from 410 back to 50.
        move({100, 50}, Qt::NoButton);
        QCOMPARE(wnd->GetCamera().fDistance, 30.0f);
        delete wnd;
    }
};

QTEST_MAIN(PistonWndTest)
#include "PistonWndTest.moc"
