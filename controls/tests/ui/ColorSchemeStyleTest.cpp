// The palette and style sheet generated from the colour schemes.

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "controls/ColorScheme.h"
#include "controls/ui/ColorSchemeStyle.h"

namespace kst {

// Checks the generated palettes and sheets first by value, then as painted pixels, and last
// through the application-wide switch. The tests change process-wide state (application palette,
// style sheet, current scheme, forced screen depth), so init and cleanup bracket each run to keep
// one test from affecting the next.
class ColorSchemeStyleTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before each test function and again for each data row, so m_system holds
    // the palette from before the test touched anything.
    void init() { m_system = QApplication::palette(); }
    // Runs after a failed test as well. Depth override 0 returns to the real screen depth, as the
    // last test checks.
    void cleanup() {
        QApplication::setPalette(m_system);
        qApp->setStyleSheet(QString());
        AppColors::SetScheme(1);
        CColorSchemeStyle::SetScreenDepthOverride(0);
    }

    // The expected colours are written out as numbers and not read from the scheme table, so a
    // changed table entry behind one of these roles makes its row fail. Row names start with the
    // scheme number.
    void paletteRolesFollowTheScheme_data() {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("expected");
        const int active = QPalette::Active;
        const int disabled = QPalette::Disabled;
        // QTest wants the streamed values to have the declared column types, so the role is
        // converted to int here and back to its enum in the test.
        auto row = [&](const char* name, int scheme, int group, QPalette::ColorRole role,
                       QColor c) { QTest::newRow(name) << scheme << group << int(role) << c; };
        // Scheme 1 has black window text but yellow text on its dark blue base, so mixing up the
        // Text and WindowText roles shows at once.
        row("1 window", 1, active, QPalette::Window, QColor(236, 233, 216));
        row("1 window text", 1, active, QPalette::WindowText, QColor(0, 0, 0));
        row("1 base", 1, active, QPalette::Base, QColor(0, 51, 153));
        row("1 text", 1, active, QPalette::Text, QColor(255, 255, 0));
        row("1 button", 1, active, QPalette::Button, QColor(236, 233, 216));
        row("1 button text", 1, active, QPalette::ButtonText, QColor(0, 0, 0));
        row("1 highlight", 1, active, QPalette::Highlight, QColor(250, 196, 31));
        row("1 highlighted text", 1, active, QPalette::HighlightedText, QColor(0, 0, 0));
        row("1 tool tip", 1, active, QPalette::ToolTipBase, QColor(250, 250, 245));
        row("1 disabled text", 1, disabled, QPalette::Text, QColor(128, 128, 128));
        row("2 window", 2, active, QPalette::Window, QColor(15, 35, 45));
        row("2 window text", 2, active, QPalette::WindowText, QColor(0, 255, 255));
        row("2 base", 2, active, QPalette::Base, QColor(15, 35, 45));
        row("2 text", 2, active, QPalette::Text, QColor(255, 255, 255));
        row("2 button", 2, active, QPalette::Button, QColor(20, 56, 114));
        row("2 button text", 2, active, QPalette::ButtonText, QColor(255, 223, 72));
        row("2 highlight", 2, active, QPalette::Highlight, QColor(0, 67, 207));
        row("2 highlighted text", 2, active, QPalette::HighlightedText, QColor(255, 255, 255));
        row("2 tool tip", 2, active, QPalette::ToolTipBase, QColor(255, 247, 157));
        // The same role is (255, 223, 72) in the active group, so this row fails if the disabled
        // group is merely a copy of the active one.
        row("2 disabled button text", 2, disabled, QPalette::ButtonText, QColor(128, 128, 128));
        // The window colour here is the base colour of scheme 1, and the yellow text is shared
        // with it as well, so the scheme number in the row name matters when reading a failure.
        row("3 window", 3, active, QPalette::Window, QColor(0, 51, 153));
        row("3 window text", 3, active, QPalette::WindowText, QColor(0, 255, 255));
        row("3 base", 3, active, QPalette::Base, QColor(59, 42, 0));
        row("3 text", 3, active, QPalette::Text, QColor(255, 255, 0));
        row("3 button", 3, active, QPalette::Button, QColor(51, 102, 204));
        row("3 button text", 3, active, QPalette::ButtonText, QColor(255, 255, 255));
        row("3 highlight", 3, active, QPalette::Highlight, QColor(250, 196, 31));
        row("3 tool tip", 3, active, QPalette::ToolTipBase, QColor(255, 245, 195));
        row("3 disabled window text", 3, disabled, QPalette::WindowText, QColor(128, 128, 128));
    }
    void paletteRolesFollowTheScheme() {
        QFETCH(int, scheme);
        QFETCH(int, group);
        QFETCH(int, role);
        QFETCH(QColor, expected);
        // The palette is asked for directly, without applying it to the application, and gets the
        // saved system palette as its starting point.
        const QPalette palette = CColorSchemeStyle::Palette(scheme, m_system);
        QCOMPARE(palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)), expected);
    }

    void schemeZeroKeepsTheSystemLook() {
        const QPalette palette = CColorSchemeStyle::Palette(0, m_system);
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // NoRole lies among the values below NColorRoles but stands for no colour, so there is
            // nothing to compare.
            if (role == QPalette::NoRole) continue;
            QCOMPARE(palette.color(QPalette::ColorRole(role)),
                     m_system.color(QPalette::ColorRole(role)));
        }
        QVERIFY(CColorSchemeStyle::StyleSheet(0).isEmpty());
        // Scheme 4 is one past the last valid number and must give no sheet, like scheme 0. The
        // check on scheme 1 shows that the function does not return an empty sheet for every
        // number.
        QVERIFY(CColorSchemeStyle::StyleSheet(4).isEmpty());
        QVERIFY(!CColorSchemeStyle::StyleSheet(1).isEmpty());
    }

    // The sheet must parse and take effect: the bars paint in their colours.
    void barsPaintInTheirSchemeColours_data() {
        QTest::addColumn<int>("scheme");
        // Scheme 0 is left out because it has no sheet to paint with.
        for (int scheme = 1; scheme <= 3; ++scheme) {
            QTest::newRow(QByteArray::number(scheme).constData()) << scheme;
        }
    }
    void barsPaintInTheirSchemeColours() {
        QFETCH(int, scheme);
        QMainWindow window;
        // Wide enough for the single menu, button and message to stay at the left, so the points
        // sampled near the right edge hit bare background.
        window.resize(400, 240);
        window.menuBar()->addMenu("File");
        QToolBar* toolBar = window.addToolBar("Main");
        toolBar->addAction("Open");
        window.statusBar()->showMessage("Ready");
        // Set on this window alone. The bars inherit it as children, and the application's own
        // sheet stays as it was.
        window.setStyleSheet(CColorSchemeStyle::StyleSheet(scheme));
        window.show();
        // The bars get their final places when the window is shown, and the sample points are
        // computed from those places.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = window.grab().toImage();
        // dx counts from the widget's right edge and dy from its middle: a menu bar 400 wide with
        // dx 10 is sampled at x 390, halfway down. The window coordinate serves directly as an
        // image pixel, which supposes a device pixel ratio of 1.
        auto colourAt = [&](QWidget* w, int dx, int dy) {
            const QPoint p = w->mapTo(&window, QPoint(w->width() - dx, w->height() / 2 + dy));
            return QColor(image.pixel(p));
        };
        QCOMPARE(colourAt(window.menuBar(), 10, 0), CColorSchemeStyle::Color(scheme, 100));
        QCOMPARE(colourAt(toolBar, 10, 0), CColorSchemeStyle::Color(scheme, 95));
        // Sampled 40 pixels in, not 10, to stay clear of the size grip at the right end of a
        // status bar.
        QCOMPARE(colourAt(window.statusBar(), 40, 0), CColorSchemeStyle::Color(scheme, 98));
    }

    // One call has to switch the current scheme, the application palette and the application style
    // sheet together.
    void applyingMakesTheSchemeCurrentEverywhere() {
        CColorSchemeStyle::ApplyToApplication(2, m_system);
        QCOMPARE(AppColors::GetScheme(), 2);
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(15, 35, 45));
        QCOMPARE(qApp->styleSheet(), CColorSchemeStyle::StyleSheet(2));
        // Color with a single number reads the current scheme, so getting scheme 2's window colour
        // proves that the switch reached it.
        QCOMPARE(CColorSchemeStyle::Color(62), QColor(15, 35, 45));

        // A scheme number from elsewhere (an old setting) gives the system look.
        CColorSchemeStyle::ApplyToApplication(9, m_system);
        // 9 lies outside 0 to 3 and falls back to scheme 0. The sheet is then compared with
        // kSystemLookSheet, not with StyleSheet(0).
        QCOMPARE(AppColors::GetScheme(), 0);
        QCOMPARE(QApplication::palette().color(QPalette::Window), m_system.color(QPalette::Window));
        QCOMPARE(qApp->styleSheet(), QString(CColorSchemeStyle::kSystemLookSheet));
    }

    // 8 bits give 256 colours, the upper end of the low-colour range, and 16 bits give 65536,
    // which is above it. The forced depth makes both cases testable on whatever screen runs the
    // test.
    void forcedScreenDepthDecidesLowColour() {
        CColorSchemeStyle::SetScreenDepthOverride(8);
        QCOMPARE(CColorSchemeStyle::ScreenDepth(), 8);
        QVERIFY(CColorSchemeStyle::IsLowColorDisplay());
        CColorSchemeStyle::SetScreenDepthOverride(16);
        QVERIFY(!CColorSchemeStyle::IsLowColorDisplay());
        // 0 is no depth but switches the override off, so the primary screen's own value must come
        // back.
        CColorSchemeStyle::SetScreenDepthOverride(0);
        QCOMPARE(CColorSchemeStyle::ScreenDepth(), QGuiApplication::primaryScreen()->depth());
    }

private:
    // The system palette as saved by init, used as input for the generated palettes and as the
    // reference for the system look.
    QPalette m_system;
};

}  // namespace kst

// Supplies main with a QApplication, which widgets and palettes need. The moc file is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(kst::ColorSchemeStyleTest)
#include "ColorSchemeStyleTest.moc"
