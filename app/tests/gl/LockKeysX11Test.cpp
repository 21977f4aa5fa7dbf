// The lock-key panes on a real X server (run under xvfb-run with the xcb
// platform, beside the OpenGL tests): the keyboard extension gives the
// state, and locking Caps Lock on the server shows in the main frame's pane.

#include <QLabel>
#include <QStatusBar>
#include <QtTest>

#include "app/tests/ui/AppTestSupport.h"
#include "app/ui/MainFrame.h"
#include "platform/LockKeyPanes.h"
#include "platform/tests/ui/ShellTestSupport.h"

// After Qt's headers: Xlib defines Bool, Status and others as macros.
// clang-format off
#include <X11/XKBlib.h>
// clang-format on

using namespace kst;
using namespace kst::test;

namespace {

Display* X11Display() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->display() : nullptr;
}

void LockCaps(Display* display, bool bOn) {
    XkbLockModifiers(display, XkbUseCoreKbd, LockMask, bOn ? LockMask : 0);
    XSync(display, False);
}

}  // namespace

class LockKeysX11Test : public QObject {
    Q_OBJECT
private slots:
    void theKeyboardExtensionGivesCapsLock() {
        Display* display = X11Display();
        QVERIFY2(display != nullptr, "the test needs the xcb platform on an X server");
        TempSettings settings;
        auto app = MakeTextApp();
        app->InitInstance({});
        auto* panes = app->MainFrame()->statusBar()->findChild<CLockKeyPanes*>();
        QVERIFY(panes != nullptr);
        QVERIFY(panes->HasState());
        QVERIFY(!panes->isHidden());
        LockCaps(display, true);
        QTRY_COMPARE(panes->PaneLabel(CLockKeyPanes::kCaps)->text(), QString("CAP"));
        QVERIFY(ReadPlatformLockKeys()->bCaps);
        LockCaps(display, false);
        QTRY_COMPARE(panes->PaneLabel(CLockKeyPanes::kCaps)->text(), QString());
        QVERIFY(!ReadPlatformLockKeys()->bCaps);
    }
};

QTEST_MAIN(LockKeysX11Test)
#include "LockKeysX11Test.moc"
