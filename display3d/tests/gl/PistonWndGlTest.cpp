// The three-dimensional display drawn by OpenGL (under xvfb-run, Mesa's
// software renderer): the picture follows the crank angle, the spark and the
// toggles; frame times are printed for the benchmark.

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "base/Paths.h"
#include "display3d/tests/Display3dTestSupport.h"
#include "display3d/ui/PistonView.h"
#include "display3d/ui/PistonWnd.h"

using namespace kst;
using namespace kst::display3d;

namespace {

// Opens one display window, sets crank angles on it and judges the grabbed framebuffer by counting
// pixels. The window, its camera and the document are shared by the test slots, which Qt Test runs
// in the order of their declaration, so state carries over: the camera raised by the spark test
// stays raised, while toggles, document and window size are put back by the slot that changes
// them. The slot that reopens the window without model files therefore comes last. Pictures are
// also saved for viewing.
QString ShotDir() {
    const QString dir = QStringLiteral(KST_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    return dir;
}

// Pixels that differ by more than a little between two pictures.
int Differing(const QImage& a, const QImage& b) {
    // Pictures of unequal size count as wholly different, which also keeps the loop from reading
    // outside the smaller one.
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The three channel differences are summed: 8 in each gives 24 and is ignored, one
            // step more counts. This absorbs small shading differences.
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                    std::abs(qBlue(p) - qBlue(q)) >
                24)
                ++n;
        }
    return n;
}

// Bright yellow-orange pixels (the spark) around a point of the picture.
int SparkPixels(const QImage& img, QPoint at, int r) {
    int n = 0;
    // The square around the point is clipped to the picture, so a point near or beyond an edge
    // reads no pixel outside it. With r = 12 at most 24 × 24 pixels are looked at.
    for (int y = std::max(0, at.y() - r); y < std::min(img.height(), at.y() + r); ++y)
        for (int x = std::max(0, at.x() - r); x < std::min(img.width(), at.x() + r); ++x) {
            const QRgb p = img.pixel(x, y);
            // The gap between red and blue rules out white and grey, which are bright but have
            // equal channels.
            if (qRed(p) > 200 && qGreen(p) > 150 && qRed(p) - qBlue(p) > 90) ++n;
        }
    return n;
}

// Where a scene point lands in the render area.
QPoint Project(CPistonView* view, Vec3 p) {
    // The view must be a direct child of the window for this cast to hold. Row vectors put the
    // view before the projection; ToGlClip is left out because it changes depth only.
    const Mat4 m = static_cast<CPistonWnd*>(view->parentWidget())->GetCamera().View() *
                   Projection(view->width(), view->height());
    const Vec4 c = m.TransformPoint(p);
    // After division by w, -1 to 1 spans the area. y is flipped because pixel rows count
    // downwards: y / w = 1 lands in row 0. The point must lie in front of the eye.
    return {static_cast<int>((c.x / c.w * 0.5f + 0.5f) * view->width()),
            static_cast<int>((0.5f - c.y / c.w * 0.5f) * view->height())};
}

}  // namespace

class PistonWndGlTest : public QObject {
    Q_OBJECT
    test::Display3dSink m_sink;
    // The window is given a callback that reads this member on each call, so a slot can exchange
    // or remove the document without reopening the window.
    std::unique_ptr<CKestDoc> m_doc = test::CrankDataDocument(1);
    CPistonWnd* m_wnd = nullptr;
    QWidget m_owner;

    QImage Frame(int nAngle) {
        m_wnd->SetCrankAngle(nAngle);
        return m_wnd->View()->grabFramebuffer();
    }

private slots:
    void initTestCase() {
        m_wnd = CPistonWnd::Open(
            &m_owner, [this] { return m_doc.get(); }, 0);
        // The OpenGL device can only be judged once the window has been shown.
        QVERIFY(QTest::qWaitForWindowExposed(m_wnd));
        QVERIFY2(m_wnd->View()->HasDevice(), "no OpenGL 3.3 device");
        QCOMPARE(m_sink.numbers, std::vector<int>{});
    }

    void pictureFollowsTheCrank() {
        const QImage tdc = Frame(0), bdc = Frame(180);
        QVERIFY(!tdc.isNull());
        QVERIFY(Differing(tdc, bdc) > 500);
        tdc.save(ShotDir() + "/display3d-0.png");
        Frame(90).save(ShotDir() + "/display3d-90.png");
        bdc.save(ShotDir() + "/display3d-180.png");
        // Nothing but the background above the engine's top.
        const QRgb corner = tdc.pixel(3, 3);
        QCOMPARE(qRed(corner), 0x7D);
    }

    void sparkShowsAt345AndNotAt355() {
        Frame(345).save(ShotDir() + "/display3d-345.png");
        // Raise the camera as a user would, by dragging up, to look over
        // the piston's rim into the chamber.
        QWidget* frame = m_wnd->RenderFrame();
        QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(50, 100));
        for (int i = 1; i <= 6; ++i) {
            const QPoint p(50, 100 + 20 * i);
            // The event is built by hand so that it carries the left button as held, as in a real
            // drag, and sendEvent delivers it before returning.
            QMouseEvent e(QEvent::MouseMove, QPointF(p), frame->mapToGlobal(QPointF(p)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(frame, &e);
        }
        QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(50, 220));
        // Six moves of 20 pixels make 120; at 0.05 a pixel the look-at height rises by 6, from 5
        // to 11.
        QCOMPARE(m_wnd->GetCamera().lookAt.y, 11.0f);
        // The translucent gas column over the piston tints what lies under
        // it; the spark is judged without it.
        QTest::mouseClick(m_wnd->Button(CPistonWnd::kCycleIndicatorId), Qt::LeftButton);
        // Projected after the drag, because the place of the spark in the picture depends on the
        // camera.
        const QPoint at = Project(m_wnd->View(), {0.0f, 8.65f, 0.0f});
        const QImage on = Frame(345), off = Frame(355);
        QTest::mouseClick(m_wnd->Button(CPistonWnd::kCycleIndicatorId), Qt::LeftButton);
        on.save(ShotDir() + "/display3d-345-from-above.png");
        QVERIFY(SparkPixels(on, at, 12) > 10);
        QCOMPARE(SparkPixels(off, at, 12), 0);
    }

    void eachToggleChangesThePicture() {
        // 450° is halfway down the intake stroke, so the gas column has some height and switching
        // it off changes enough pixels.
        const QImage base = Frame(450);
        for (int id :
             {CPistonWnd::kWireframeId, CPistonWnd::kExteriorId, CPistonWnd::kCycleIndicatorId}) {
            QTest::mouseClick(m_wnd->Button(id), Qt::LeftButton);
            const QImage changed = Frame(450);
            QVERIFY2(Differing(base, changed) > 200, qPrintable(QString::number(id)));
            if (id == CPistonWnd::kWireframeId)
                changed.save(ShotDir() + "/display3d-wireframe.png");
            if (id == CPistonWnd::kExteriorId) changed.save(ShotDir() + "/display3d-exterior.png");
            // The whole window, its lamps showing which toggles are on.
            m_wnd->grab().save(ShotDir() + QString("/display3d-window-%1.png").arg(id));
            // The second click restores the toggle, so each one is compared with the same base
            // picture.
            QTest::mouseClick(m_wnd->Button(id), Qt::LeftButton);
        }
    }

    void modelWithoutCrankDataShowsNoPorts() {
        auto doc2 = test::CrankDataDocument(2);
        // The window's callback now yields the model 2 document, which has no crank samples. The
        // label must therefore read 0 although the window is set to 200°.
        std::swap(m_doc, doc2);
        Frame(200);
        const SceneFrame& f = m_wnd->View()->LastFrame();
        for (const DrawItem& item : f.items) {
            QVERIFY(item.nRow != 12 && item.nRow != 13);
            if (item.nRow == 21)
                QCOMPARE(QString::fromStdString(item.text), QStringLiteral("Crank Angle:   0"));
        }
        std::swap(m_doc, doc2);
    }

    void withoutADocumentOnlyTheBackground() {
        auto keep = std::move(m_doc);
        const QImage empty = Frame(100);
        // Put back before the checks, since a failed QCOMPARE leaves the slot at once and the
        // later slots need the document.
        m_doc = std::move(keep);
        for (int y = 0; y < empty.height(); y += 37)
            for (int x = 0; x < empty.width(); x += 29) QCOMPARE(qGreen(empty.pixel(x, y)), 0x7D);
    }

    void frameTimes() {
        for (QSize size : {QSize(360, 450), QSize(1000, 1000)}) {
            m_wnd->resize(size);
            QCoreApplication::processEvents();
            std::vector<qint64> times;
            for (int i = 0; i < 25; ++i) {
                QElapsedTimer t;
                t.start();
                // Steps of 29° spread the 25 frames over the cycle, from 0 to 696°. The time
                // covers setting the angle, drawing and reading the picture back.
                Frame(i * 29 % 720);
                times.push_back(t.nsecsElapsed());
            }
            std::sort(times.begin(), times.end());
            qInfo("frame %dx%d: median %.2f ms", size.width(), size.height(),
                  times[times.size() / 2] / 1e6);
        }
        m_wnd->resize(360, 450);
        QVERIFY(m_sink.numbers.empty());
    }

    void missingModelFilesGiveOneMessage() {
        delete m_wnd;
        m_wnd = nullptr;
        m_sink.numbers.clear();
        const std::filesystem::path saved = DataRoot();
        QTemporaryDir empty;
        SetDataRoot(empty.path().toStdString());
        m_wnd = CPistonWnd::Open(
            &m_owner, [this] { return m_doc.get(); }, 0);
        // The data root is shared by the program, so it is restored as soon as the window has
        // tried to load its parts and before a check can leave the slot.
        SetDataRoot(saved);
        QVERIFY(QTest::qWaitForWindowExposed(m_wnd));
        // No file is found, yet a single box appears, with the number for a missing part.
        QCOMPARE(m_sink.numbers, std::vector<int>{43});
        // Without its parts the display draws its background only.
        const QImage img = Frame(90);
        for (int y = 0; y < img.height(); y += 41)
            for (int x = 0; x < img.width(); x += 31) QCOMPARE(qGreen(img.pixel(x, y)), 0x7D);
    }

    // Deletes the window while the document and the message sink it may use still exist.
    void cleanupTestCase() { delete m_wnd; }
};

QTEST_MAIN(PistonWndGlTest)
#include "PistonWndGlTest.moc"
