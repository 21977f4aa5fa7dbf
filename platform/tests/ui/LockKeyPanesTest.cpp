// The status bar's lock-key panes on an injected state: the texts and the
// panes' presence follow what the source says, and a change of a key is
// picked up without being asked for. The real source (X11's keyboard
// extension) is tried under an X server by the application's X11 test.

#include <QLabel>
#include <QtTest>
#include <optional>

#include "platform/LockKeyPanes.h"

using namespace kst;

class LockKeyPanesTest : public QObject {
    Q_OBJECT
private slots:
    void panesShowWhatTheSourceSays_data() {
        QTest::addColumn<bool>("caps");
        QTest::addColumn<bool>("num");
        QTest::addColumn<bool>("scroll");
        QTest::newRow("all off") << false << false << false;
        QTest::newRow("caps") << true << false << false;
        QTest::newRow("num and scroll") << false << true << true;
        QTest::newRow("all on") << true << true << true;
    }
    void panesShowWhatTheSourceSays() {
        QFETCH(bool, caps);
        QFETCH(bool, num);
        QFETCH(bool, scroll);
        QWidget bar;
        CLockKeyPanes panes([=] { return std::optional(LockKeyState{caps, num, scroll}); }, &bar);
        bar.show();
        QVERIFY(panes.HasState());
        QVERIFY(panes.isVisible());
        QCOMPARE(panes.PaneLabel(CLockKeyPanes::kCaps)->text(), caps ? "CAP" : "");
        QCOMPARE(panes.PaneLabel(CLockKeyPanes::kNum)->text(), num ? "NUM" : "");
        QCOMPARE(panes.PaneLabel(CLockKeyPanes::kScroll)->text(), scroll ? "SCRL" : "");
        // A pane keeps its width whether its key is on or off.
        QVERIFY(panes.PaneLabel(CLockKeyPanes::kScroll)->minimumWidth() >
                panes.PaneLabel(CLockKeyPanes::kScroll)->fontMetrics().horizontalAdvance("SCR"));
    }

    void aKeyPressedLaterIsPickedUp() {
        LockKeyState state;
        QWidget bar;
        CLockKeyPanes panes([&] { return std::optional(state); }, &bar);
        bar.show();
        QCOMPARE(panes.PaneLabel(CLockKeyPanes::kCaps)->text(), QString());
        state.bCaps = true;
        QTRY_COMPARE(panes.PaneLabel(CLockKeyPanes::kCaps)->text(), QString("CAP"));
        state.bCaps = false;
        state.bNum = true;
        QTRY_COMPARE(panes.PaneLabel(CLockKeyPanes::kNum)->text(), QString("NUM"));
        QCOMPARE(panes.PaneLabel(CLockKeyPanes::kCaps)->text(), QString());
    }

    void noStateLeavesThePanesOut() {
        QWidget bar;
        CLockKeyPanes panes([] { return std::optional<LockKeyState>(); }, &bar);
        bar.show();
        QVERIFY(!panes.HasState());
        QVERIFY(!panes.isVisible());
        // The offscreen platform is no X11: the platform's source gives nothing.
        QVERIFY(!ReadPlatformLockKeys().has_value());
        CLockKeyPanes platform(&bar);
        QVERIFY(!platform.isVisible());
    }

    void theDefaultSourceCanBeReplaced() {
        const LockKeySource previous = CLockKeyPanes::SetDefaultSource([] {
            return std::optional(LockKeyState{false, true});
        });
        QWidget bar;
        CLockKeyPanes panes(&bar);
        bar.show();
        CLockKeyPanes::SetDefaultSource(previous);
        QVERIFY(panes.isVisible());
        QCOMPARE(panes.PaneLabel(CLockKeyPanes::kNum)->text(), QString("NUM"));
    }
};

QTEST_MAIN(LockKeyPanesTest)
#include "LockKeyPanesTest.moc"
