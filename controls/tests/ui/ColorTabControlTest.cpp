// The coloured workbook window and its tab strip.

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include "controls/ColorScheme.h"
#include "controls/ui/ColorSchemeStyle.h"
#include "controls/ui/ColorTabControl.h"
#include "controls/ui/ColorTabWnd.h"

namespace kst {

namespace {

// Runs a small tabbed window under several colour schemes and checks what it paints by grabbing it
// to an image and comparing single pixels. Most tests set the process-wide scheme, build a window,
// wait until it is exposed and then grab it, in that order. The sample points are worked out from
// the geometry of the window, strip and tabs. One test leaves painting aside and follows a marked
// tab while tabs are inserted and removed. The scheme is put back after each test, so the tests do
// not depend on their order.
struct Workbook {
    CColorTabWnd window;
    Workbook() {
        window.resize(360, 200);
        window.addTab(new QLabel("form"), "Engine");
        window.addTab(new QLabel("table"), "Results");
        window.addTab(new QLabel("pro"), "Pro Results");
        // The middle tab is current, so the first and last tabs, which the colour test samples,
        // are both unselected.
        window.setCurrentIndex(1);
    }
};

}  // namespace

class ColorTabControlTest : public QObject {
    Q_OBJECT

private slots:
    // The scheme and the high-colour setting are reached through static calls and outlive a test.
    // Qt Test runs this after each data row too, even when a check in the row has failed.
    void cleanup() {
        AppColors::SetHighColor();
        AppColors::SetScheme(1);
    }

    void stripAndTabsPaintInSchemeColours_data() {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QColor>("strip");  // colour 74
        QTest::addColumn<QColor>("tab");    // colour 75
        QTest::newRow("basic blue") << 1 << QColor(51, 102, 204) << QColor(250, 196, 31);
        QTest::newRow("deep blue") << 2 << QColor(30, 30, 30) << QColor(40, 77, 155);
        QTest::newRow("orange") << 3 << QColor(177, 122, 0) << QColor(250, 196, 31);
    }
    void stripAndTabsPaintInSchemeColours() {
        QFETCH(int, scheme);
        QFETCH(QColor, strip);
        QFETCH(QColor, tab);
        // The scheme is chosen before the window is built, so the window is built and painted
        // under the row's colours.
        AppColors::SetScheme(scheme);
        Workbook book;
        book.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book.window));
        CColorTabControl* tabs = book.window.TabControl();
        const QImage whole = book.window.grab().toImage();
        const QRect bar = tabs->geometry();
        // Makes sure that strip is left to the right of the tab control. The next check samples 10
        // pixels past its edge, and this keeps the sample well inside the image.
        QVERIFY(bar.right() + 20 < whole.width());
        QCOMPARE(QColor(whole.pixel(bar.right() + 10, bar.center().y())), strip);
        const QImage image = tabs->grab().toImage();
        const QRect last = tabs->tabRect(tabs->count() - 1);
        QCOMPARE(QColor(image.pixel(last.right(), image.height() / 2)), strip);  // beside the slope
        // Just inside the first tab's outline, clear of its text.
        const QRect first = tabs->tabRect(0);
        QCOMPARE(
            QColor(image.pixel(first.center().x(), first.center().y() < 4 ? 2 : 2 + first.top())),
            tab);
        // The strip's height follows the style's scroll bar extent plus one pixel, so an extent of
        // 16 gives a strip of 17.
        QCOMPARE(tabs->height(), tabs->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1);
        QVERIFY(tabs->TabFont(true).bold());
        QVERIFY(!tabs->TabFont(false).bold());
    }

    void frameEdgesTakeTheirOwnColours() {
        AppColors::SetScheme(1);
        Workbook book;
        // As the samples below show, the eight numbers run left, top, right, bottom for the outer
        // edge and then again for the inner one. Index 2 (26) is outer right and index 7 (9) is
        // inner bottom. The tops and the inner left are not sampled.
        book.window.SetBorderColors({28, 27, 26, 25, 4, 5, 6, 9});
        book.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book.window));
        const QImage image = book.window.grab().toImage();
        const int w = image.width(), h = image.height();
        QCOMPARE(QColor(image.pixel(w / 2, h - 1)), CColorSchemeStyle::Color(25));  // outer bottom
        QCOMPARE(QColor(image.pixel(w - 1, h / 2)), CColorSchemeStyle::Color(26));  // outer right
        QCOMPARE(QColor(image.pixel(0, h / 2)), CColorSchemeStyle::Color(28));      // outer left
        QCOMPARE(QColor(image.pixel(w - 2, h / 2)), CColorSchemeStyle::Color(6));   // inner right
        QCOMPARE(QColor(image.pixel(w / 2, h - 2)), CColorSchemeStyle::Color(9));   // inner bottom
    }

    // Too many tabs for the strip: its scroll buttons are boxes of colour 74
    // with an arrow of colour 75, or of the shadow colour while disabled.
    void scrollButtonsPaintInSchemeColours() {
        AppColors::SetScheme(2);
        CColorTabWnd window;
        for (const char* title :
             {"Engine", "Results", "Pro Results", "Chart 1", "Chart 2", "Chart 3"}) {
            window.addTab(new QLabel(title), title);
        }
        // Six tabs cannot fit in 150 pixels, which brings out the scroll buttons.
        window.resize(150, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<QToolButton*> buttons = window.TabControl()->ScrollButtons();
        QCOMPARE(buttons.size(), 2);
        // As painted: eight bits a channel.
        const QColor shadow(QApplication::style()->standardPalette().color(QPalette::Dark).rgb());
        for (QToolButton* button : buttons) {
            // The buttons may appear only after a later layout pass, so this polls while events
            // are processed.
            QTRY_VERIFY(button->isVisible());
            const QImage image = button->grab().toImage();
            const int w = image.width(), h = image.height();
            const QByteArray which = button->arrowType() == Qt::LeftArrow ? "left" : "right";
            QVERIFY2(QColor(image.pixel(2, 2)) == CColorSchemeStyle::Color(74), which);
            QVERIFY2(QColor(image.pixel(w - 1, h / 2)) == shadow, which);
            // The arrow's middle, toward its base.
            const int x = button->arrowType() == Qt::LeftArrow ? w / 2 + w / 12 : w / 2 - w / 12;
            const QColor ink = button->isEnabled() ? CColorSchemeStyle::Color(75) : shadow;
            QVERIFY2(QColor(image.pixel(x, h / 2)) == ink, which);
        }
        // At the first tab, there is nothing further left.
        QVERIFY(!buttons[0]->isEnabled() || !buttons[1]->isEnabled());
    }

    void markedTabsFollowTheirTabs() {
        Workbook book;
        CColorTabControl* tabs = book.window.TabControl();
        // The mark is set on "Results" at index 1. Inserting "Notes" at 0 moves it to 2 and leaves
        // "Engine" unmarked at 1; removing "Notes" brings it back to 1.
        tabs->SetTabMarked(1, true);
        book.window.insertTab(0, new QLabel("notes"), "Notes");
        QVERIFY(!tabs->IsTabMarked(1));
        QVERIFY(tabs->IsTabMarked(2));
        book.window.removeTab(0);
        QVERIFY(tabs->IsTabMarked(1));
        // An index past the last of the three tabs answers false.
        QVERIFY(!tabs->IsTabMarked(7));
    }

    // Scheme 0 keeps placeholder cyan at the tab colours: it must never show.
    void schemeZeroLeavesTheStripToTheToolkit() {
        AppColors::SetScheme(0);
        Workbook book;
        // The frame is given the tab colour numbers as well, so placeholder cyan would show at the
        // edges if scheme 0 took its frame from the table.
        book.window.SetBorderColors({74, 75, 76, 77, 74, 75, 76, 77});
        book.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&book.window));
        const QImage image = book.window.grab().toImage();
        const QRgb cyan = qRgb(0, 255, 255);
        int nCyan = 0;
        // Each pixel is compared without its alpha byte, so a single cyan pixel is found whatever
        // its alpha.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                nCyan += (image.pixel(x, y) & 0xFFFFFF) == (cyan & 0xFFFFFF);
        }
        QCOMPARE(nCyan, 0);
    }
};

}  // namespace kst

QTEST_MAIN(kst::ColorTabControlTest)
#include "ColorTabControlTest.moc"
