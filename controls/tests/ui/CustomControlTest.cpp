// Light bars, pop-up statics and the dialog-control text helpers.

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "base/Assert.h"
#include "base/Paths.h"
#include "controls/ColorScheme.h"
#include "controls/tests/ui/ControlTestSupport.h"
#include "controls/ui/ColorMenu.h"
#include "controls/ui/ColorSchemeStyle.h"
#include "controls/ui/DialogControls.h"
#include "controls/ui/LightBar.h"
#include "controls/ui/PopUpStatic.h"
#include "sim/FloatPtSpec.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Qt passes an event to a filter before the widget itself sees it. The counter is created
    // after the widget it watches and goes out of scope first.
    explicit PaintCounter(QWidget& w) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        // Returning false lets the event go on to the widget, so watching does not change its
        // behaviour.
        return false;
    }
    int count = 0;
};

// Whether a pop-up static was taking the focus itself at each focus-in.
class FocusInWatch : public QObject {
public:
    explicit FocusInWatch(CPopUpStatic& w) : m_w(w) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        // The flag is read while the focus event is being delivered. Asking afterwards would be
        // too late, because the hover test finds it false again once the focus has settled.
        if (e->type() == QEvent::FocusIn) settingFocus << m_w.IsSettingFocus();
        return false;
    }
    QList<bool> settingFocus;

private:
    CPopUpStatic& m_w;
};

// Grabbing renders the widget into a pixmap, so this works for a widget that was never shown, such
// as the bar in the colour test.
QColor CentrePixel(QWidget& w) {
    const QImage image = w.grab().toImage();
    return QColor(image.pixel(image.width() / 2, image.height() / 2));
}

}  // namespace

class CustomControlTest : public QObject {
    Q_OBJECT

private slots:
    // Expected colours in these tests are those of scheme 2, so it is set before each test and
    // each data row. A test that changes the scheme itself, as the menu test does, cannot affect
    // the next one.
    void init() { AppColors::SetScheme(2); }
    void cleanup() { AppColors::SetScheme(1); }

    // The two flags are independent: on or off picks green or red, and highlighting picks full or
    // half brightness. "On" without highlight is therefore (0, 128, 0).
    void lightBarFillsInItsStateColour_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<QColor>("fill");  // scheme 2
        QTest::newRow("on highlighted") << true << true << QColor(0, 255, 0);
        QTest::newRow("on") << true << false << QColor(0, 128, 0);
        QTest::newRow("off highlighted") << false << true << QColor(255, 0, 0);
        QTest::newRow("off") << false << false << QColor(128, 0, 0);
    }
    void lightBarFillsInItsStateColour() {
        QFETCH(bool, on);
        QFETCH(bool, highlighted);
        QFETCH(QColor, fill);
        CLightBar bar;
        bar.resize(20, 10);
        on ? bar.SetOn() : bar.SetOff();
        highlighted ? bar.SetHighlighted() : bar.ClearHighlighted();
        QCOMPARE(CentrePixel(bar), fill);
        const QImage image = bar.grab().toImage();
        // The opposite corners of the 20 by 10 bar, (0, 0) and (19, 9), stay black in each state,
        // so the fill stops short of them.
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(19, 9)), QColor(Qt::black));
    }

    void lightBarRedrawsOnlyOnChange() {
        QWidget window;
        auto* bar = new CLightBar(&window);
        bar->resize(20, 10);
        QVERIFY(test::ShowActive(window));
        // The counter is attached once the window is active, so paints delivered before that are
        // left out of the count.
        PaintCounter paints(*bar);
        bar->SetOn();
        // A repaint is delivered later through the event loop, so the count is polled rather than
        // read at once.
        QTRY_COMPARE(paints.count, 1);
        // Both calls ask for the state the bar already has: it is on and was never highlighted.
        // Neither may cause a repaint.
        bar->SetOn();
        bar->ClearHighlighted();
        // Runs the event loop for a while so that an unwanted repaint would arrive and be counted
        // before the comparison.
        QTest::qWait(30);
        QCOMPARE(paints.count, 1);
        bar->SetHighlighted();
        QTRY_COMPARE(paints.count, 2);
    }

    // The rows fix which state wins. Focus beats alternate, giving 18 and 19 either way. Disabling
    // keeps the background of the normal or alternate state and changes the text, so alternate and
    // disabled together give 12 and 16.
    void popUpStaticColoursFollowItsState_data() {
        QTest::addColumn<bool>("focus");
        QTest::addColumn<bool>("alternate");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("back");
        QTest::addColumn<int>("text");
        // Slots hold 10..19 in the order normal back, normal text, alternate
        // back, alternate text, disabled text, disabled shadow, alternate
        // disabled text and shadow, focus back, focus text.
        QTest::newRow("normal") << false << false << true << 10 << 11;
        QTest::newRow("alternate") << false << true << true << 12 << 13;
        QTest::newRow("disabled") << false << false << false << 10 << 14;
        QTest::newRow("alternate disabled") << false << true << false << 12 << 16;
        QTest::newRow("focus") << true << false << true << 18 << 19;
        QTest::newRow("focus alternate") << true << true << true << 18 << 19;
    }
    void popUpStaticColoursFollowItsState() {
        QFETCH(bool, focus);
        QFETCH(bool, alternate);
        QFETCH(bool, enabled);
        QFETCH(int, back);
        QFETCH(int, text);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QLineEdit(&window);
        auto* field = new CPopUpStatic(&window);
        layout->addWidget(other);
        layout->addWidget(field);
        // Each slot holds a different number, so a returned number names the slot it came from: 18
        // can only be the ninth, the focus background.
        field->SetColors({10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
        field->SetText("Bore");
        field->SetAlternate(alternate);
        QVERIFY(field->Enable(enabled));
        // The window has to be active before a child can really hold the keyboard focus, and the
        // focus rows depend on that.
        QVERIFY(test::ShowActive(window));
        (focus ? static_cast<QWidget*>(field) : other)->setFocus(Qt::TabFocusReason);
        QCOMPARE(field->CurrentBackgroundNumber(), back);
        QCOMPARE(field->CurrentTextNumber(), text);
        // The sample lies near the top right corner, away from the text, so it shows the
        // background.
        QCOMPARE(QColor(field->grab().toImage().pixel(field->width() - 3, 1)),
                 CColorSchemeStyle::Color(back));
    }

    void hoverTakesTheFocusSoundsOnceAndGrowsTheFocusColour() {
        int nSounds = 0;
        // Installing a handler returns the one it replaces, which is kept so that it can be put
        // back.
        const auto previous = CPopUpStatic::SetHoverSoundHandler([&] { ++nSounds; });
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QLineEdit(&window);
        auto* field = new CPopUpStatic(&window);
        layout->addWidget(other);
        layout->addWidget(field);
        field->SetColors({5, 8, 4, 7, 61, 0, 61, 0, 24, 23});
        field->SetText("Stroke");
        QVERIFY(test::ShowActive(window));
        // The focus is parked in the line edit first, so the mouse move has a focus change to
        // make.
        other->setFocus();
        FocusInWatch watch(*field);
        QTest::mouseMove(field, field->rect().center());
        QTRY_VERIFY(field->hasFocus());
        // Exactly one focus-in arrived, and the field was marked as setting the focus itself
        // during it. The next check sees that mark cleared again.
        QCOMPARE(watch.settingFocus, QList<bool>{true});  // the hover's own focus change
        QVERIFY(!field->IsSettingFocus());
        QCOMPARE(nSounds, 1);
        QVERIFY(field->IsZooming());
        // The focus colour grows over time. The corner pixel below is read once the growth has
        // ended, when the colour has reached the edge.
        QTRY_VERIFY(!field->IsZooming());
        QCOMPARE(QColor(field->grab().toImage().pixel(1, 1)), QColor(210, 200, 140));  // colour 24
        QTest::mouseMove(field, field->rect().center() + QPoint(2, 0));
        QCOMPARE(nSounds, 1);  // already focused: no second sound

        // With sound off, a hover still takes the focus but the handler is not called, so the
        // count stays at 1.
        field->SetSound(false);
        other->setFocus();
        QTest::mouseMove(field, field->rect().center());
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(nSounds, 1);
        // The handler refers to a local counter, so it is taken out before the test returns. This
        // also sets up the last part, which runs with whatever handler was there before.
        CPopUpStatic::SetHoverSoundHandler(previous);

        // Without a handler the sound file of the data folder plays (here,
        // without an audio device, nothing is heard and nothing fails).
        QFile sound(QString::fromStdString((DataRoot() / "Sounds" / "Hover.wav").string()));
        QVERIFY(sound.open(QIODevice::ReadOnly));
        const QByteArray header = sound.read(12);
        // A WAVE file starts with "RIFF", four bytes of size and then "WAVE", so the first 12
        // bytes are enough to recognise it.
        QVERIFY(header.startsWith("RIFF") && header.endsWith("WAVE"));
        field->SetSound(true);
        other->setFocus();
        // The pointer was last at the centre. Aiming two pixels to the left makes this a real
        // move, where the same point might bring no event.
        QTest::mouseMove(field, field->rect().center() + QPoint(-2, 0));
        QTRY_VERIFY(field->hasFocus());
    }

    void disabledPopUpStaticIgnoresTheMouse() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QLineEdit(&window);
        auto* field = new CPopUpStatic(&window);
        layout->addWidget(other);
        layout->addWidget(field);
        QVERIFY(test::ShowActive(window));
        other->setFocus();
        // The field is disabled while the line edit has the focus, so a hover that still worked
        // would be seen as the focus moving away.
        field->Enable(false);
        QTest::mouseMove(field, field->rect().center());
        QTest::qWait(10);
        QVERIFY(other->hasFocus());
    }

    void colourMenuPaintsInSchemeColours() {
        CColorMenu menu;
        menu.addAction("&Open...\tCtrl+O");
        menu.addSeparator();
        QAction* grayed = menu.addAction("&Print");
        grayed->setEnabled(false);
        CColorMenu* sub = menu.AddColorMenu("&Import");
        sub->addAction("DOS Engine File");
        // popup() returns at once, whereas exec() would block here until the menu closed.
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QList<QAction*> actions = menu.actions();
        const QRect item = menu.actionGeometry(actions[0]);
        const QRect separator = menu.actionGeometry(actions[1]);
        QCOMPARE(separator.height(), 9);
        QCOMPARE(item.height(), menu.fontMetrics().height() + 4);
        const QImage image = menu.grab().toImage();
        // The sample is taken near the right end of the item, away from its label, so it shows the
        // background.
        QCOMPARE(QColor(image.pixel(item.right() - 2, item.center().y())),
                 QColor(15, 35, 45));                                             // 105
        QCOMPARE(QColor(image.pixel(separator.center())), QColor(164, 153, 77));  // 110
        // The submenu carries the same style sheet as its parent without ApplyScheme being called
        // on it here.
        QVERIFY(sub->styleSheet() == menu.styleSheet() && !menu.styleSheet().isEmpty());

        AppColors::SetScheme(0);
        // The menu is told to apply the new scheme. Under scheme 0 its style sheet becomes empty,
        // which leaves the painting to the toolkit.
        menu.ApplyScheme();
        QVERIFY(menu.styleSheet().isEmpty());
        menu.close();
    }

    void controlTextHelpers() {
        QWidget dialog;
        auto* edit = new QLineEdit(&dialog);
        auto* label = new QLabel(&dialog);
        auto* button = new QPushButton(&dialog);
        SetControlId(*edit, 1633);
        SetControlId(*label, 1634);
        SetControlId(*button, 1635);

        // The string starts with old content to show that a blank control both returns false and
        // clears the output, rather than leaving what was there.
        std::string text = "stale";
        edit->setText("  12.5 \t");
        QVERIFY(GetControlText(&dialog, 1633, text));
        QCOMPARE(text, std::string("12.5"));
        edit->setText("   ");
        QVERIFY(!GetControlText(&dialog, 1633, text));
        QVERIFY(text.empty());

        CFloatPtSpec spec("Bore", kUnitInch, 2.0f, 6.0f, kUnitMillimeter, 25.4f);
        // The spec has no value yet. The float variant shows that as "***", while the general one
        // on the next lines empties the control.
        SetControlTextFromFloatSpec(&dialog, 1634, spec);
        QCOMPARE(label->text(), QString("***"));
        SetControlTextFromSpec(&dialog, 1634, spec);
        QVERIFY(label->text().isEmpty());
        spec.SetValue(4.125f);
        std::string value, withUnits, prompt;
        // The expected texts come from the spec itself, so these checks cover which text each
        // helper fetches and where it puts it, not how numbers are formatted.
        spec.GetString(value);
        spec.GetStringWithUnits(withUnits);
        spec.GetPrompt(prompt);
        SetControlTextFromSpec(&dialog, 1633, spec);
        QCOMPARE(edit->text().toStdString(), value);
        SetControlTextWithUnitsFromSpec(&dialog, 1634, spec);
        QCOMPARE(label->text().toStdString(), withUnits);
        SetControlPromptFromSpec(&dialog, 1634, spec);
        QCOMPARE(label->text().toStdString(), prompt);
        SetControlUnitsFromSpec(&dialog, 1635, spec);
        QCOMPARE(button->text(), QString("in"));
        SetControlString(&dialog, 1635, "OK");
        QCOMPARE(button->text(), QString("OK"));

        edit->setText("3.75");
        QVERIFY(test::ShowActive(dialog));
        SelectControlText(&dialog, 1633);
        QCOMPARE(edit->selectedText(), QString("3.75"));
        test::BeepCounter beep;
        BeepAndFocusControl(&dialog, 1633);
        QVERIFY(edit->hasFocus());
        QCOMPARE(beep.count, 1);
    }

    void missingControlsNullTextsAndUnknownColoursAreProgrammingErrors() {
        QWidget dialog;
        auto* edit = new QLineEdit(&dialog);
        SetControlId(*edit, 10);
        // The replacement reporter throws, which turns a failed assertion into an exception the
        // test can catch. The former reporter is put back at the end.
        const AssertionReporter previous = SetAssertionReporter(&ThrowingAssertionReporter);
        std::string text;
        // No child of the dialog has the id 11; the id 10 in the later calls does exist, so there
        // the null argument is what fails.
        QVERIFY_THROWS_EXCEPTION(AssertionFailureException, GetControlText(&dialog, 11, text));
        QVERIFY_THROWS_EXCEPTION(AssertionFailureException, GetControlText(nullptr, 10, text));
        QVERIFY_THROWS_EXCEPTION(AssertionFailureException, SetControlString(&dialog, 10, nullptr));
        CPopUpStatic field;
        // Only the last number differs from the list the hover test uses successfully, so the 120
        // is what gets refused.
        QVERIFY_THROWS_EXCEPTION(AssertionFailureException,
                                 field.SetColors({5, 8, 4, 7, 61, 0, 61, 0, 24, 120}));
        SetAssertionReporter(previous);
    }
};

}  // namespace kst

QTEST_MAIN(kst::CustomControlTest)
#include "CustomControlTest.moc"
