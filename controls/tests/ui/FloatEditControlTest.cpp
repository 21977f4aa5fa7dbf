// The numeric edit box: typing rule, select on focus, range prompt, commit on
// leaving, refusal with its message, beep and refocus.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "base/ErrCode.h"
#include "controls/tests/ui/ControlTestSupport.h"
#include "controls/ui/EditFloatPt.h"
#include "platform/QtMessageSink.h"
#include "sim/FloatPtSpec.h"
#include "sim/SpecUnits.h"

namespace kst {

namespace {

// Drives numeric edit boxes with real key presses, pastes and focus changes and checks the text,
// the bound value and the signals that follow. Typing is filtered first; leaving a changed box
// then either commits its number to the bound value or refuses it with a message, a beep and the
// focus back in the box. A refusal finishes through the event loop, so the tests wait until the
// shared refusing flag clears before they look at the outcome. Message boxes and beeps go to
// replacements that record them, and most tests need an active window for the focus to move.
constexpr std::uint16_t kBoreMessage = 2;    // "Valid Bore value Required"
constexpr std::uint16_t kStrokeMessage = 3;  // "Valid Stroke value Required"

// Two bound edits and a plain one in a small dialog.
struct Form {
    CFloatPtSpec bore{"Bore", kUnitInch, 2.0f, 6.0f, kUnitMillimeter, 25.4f};
    CFloatPtSpec stroke{"Stroke", kUnitInch, 1.0f, 5.0f, kUnitMillimeter, 25.4f};
    // Members are destroyed in reverse order, so the window and the edits it owns go before the
    // specs they are bound to. It also has to come before the edits, whose initialisers use it as
    // their parent.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    CEditFloatPt* pBore = new CEditFloatPt(window.get());
    CEditFloatPt* pStroke = new CEditFloatPt(window.get());
    QLineEdit* pOther = new QLineEdit(window.get());

    Form() {
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(pBore);
        layout->addWidget(pStroke);
        layout->addWidget(pOther);
        // The values are set before binding, and the boxes then show them: the focus test finds
        // text in a box without ever calling ShowSpecValue.
        bore.SetValue(4.0f);
        stroke.SetValue(3.48f);
        pBore->Bind(&bore, kBoreMessage);
        pStroke->Bind(&stroke, kStrokeMessage);
    }
};

// A refusal shows the value's message and, below it, the limits the value
// must keep (the prompt the status bar shows for it).
std::string RefusalText(const CSimSpec& spec, std::uint16_t n) {
    std::string prompt;
    spec.GetPrompt(prompt);
    return BuildErrorMessage(ErrorMsg::FromNumber(n)).text + "\n\n" + prompt;
}

}  // namespace

class FloatEditControlTest : public QObject {
    Q_OBJECT

private slots:
    // The rule is applied to the text that would result, so a selected point or minus that is
    // about to be replaced does not count as a second one. Each refused character beeps once: a
    // blank and an "e" after "4" give two beeps and leave the text as it was.
    void typingFollowsTheNumberRule_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("selStart");   // -1: caret at the end
        QTest::addColumn<int>("selLength");  // 0: caret at selStart
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("beeps");
        QTest::newRow("comma is a point") << "" << -1 << 0 << ","
                                          << "." << 0;
        QTest::newRow("number with comma") << "" << -1 << 0 << "-1,5"
                                           << "-1.5" << 0;
        QTest::newRow("second point") << "1.5" << -1 << 0 << "."
                                      << "1.5" << 1;
        QTest::newRow("comma after point") << "1.5" << -1 << 0 << ","
                                           << "1.5" << 1;
        QTest::newRow("minus in front") << "12" << 0 << 0 << "-"
                                        << "-12" << 0;
        QTest::newRow("minus after digits") << "12" << -1 << 0 << "-"
                                            << "12" << 1;
        QTest::newRow("second minus") << "-12" << 0 << 0 << "-"
                                      << "-12" << 1;
        QTest::newRow("digit before minus") << "-12" << 0 << 0 << "7"
                                            << "-12" << 1;
        QTest::newRow("point over all") << "3.2" << 0 << 3 << "."
                                        << "." << 0;
        QTest::newRow("minus over all") << "-3" << 0 << 2 << "-"
                                        << "-" << 0;
        QTest::newRow("letter") << "4" << -1 << 0 << "a"
                                << "4" << 1;
        QTest::newRow("blank and exponent") << "4" << -1 << 0 << " e"
                                            << "4" << 2;
    }
    void typingFollowsTheNumberRule() {
        QFETCH(QString, initial);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, beeps);
        QWidget window;
        auto* edit = new CEditFloatPt(&window);
        QVERIFY(test::ShowActive(window));
        edit->setFocus();
        // The text is set after the focus, because gaining the focus selects the whole text.
        // setText leaves the caret at the end with nothing selected, which is what a start of -1
        // relies on.
        edit->setText(initial);
        if (selStart >= 0 && selLength > 0) {
            edit->setSelection(selStart, selLength);
        } else if (selStart >= 0) {
            edit->setCursorPosition(selStart);
        }
        // Created just before the typing, so that nothing in the preparation is counted.
        test::BeepCounter beep;
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), expected);
        QCOMPARE(beep.count, beeps);
    }

    void backspaceAndPasteObeyTheRule() {
        QWidget window;
        auto* edit = new CEditFloatPt(&window);
        QVERIFY(test::ShowActive(window));
        edit->setFocus();
        edit->setText("12");
        test::BeepCounter beep;
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString("1"));
        QApplication::clipboard()->setText("2,75");
        // Empties the box so that the paste stands alone and is not added to the "1" left by the
        // backspace.
        edit->clear();
        QTest::keySequence(edit, QKeySequence::Paste);
        QCOMPARE(edit->text(), QString("2.75"));
        // An unsuitable paste is refused as a whole, with one beep and the old text kept. The "5"
        // is not taken on its own.
        QApplication::clipboard()->setText("5 mm");
        QTest::keySequence(edit, QKeySequence::Paste);
        QCOMPARE(edit->text(), QString("2.75"));
        // The single beep belongs to the refused paste, so the backspace and the good paste were
        // silent.
        QCOMPARE(beep.count, 1);
    }

    void focusSelectsTheTextAndAnnouncesThePrompt() {
        Form form;
        QVERIFY(test::ShowActive(*form.window));
        QSignalSpy prompts(form.pStroke, &CEditFloatPt::PromptShown);
        QSignalSpy cleared(form.pStroke, &CEditFloatPt::PromptCleared);
        // The focus starts in the first edit so that Tab moves to the second, which follows it in
        // creation order.
        form.pBore->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form.pBore, Qt::Key_Tab);
        QVERIFY(form.pStroke->hasFocus());
        QCOMPARE(form.pStroke->selectedText(), form.pStroke->text());
        QVERIFY(!form.pStroke->text().isEmpty());
        std::string prompt;
        form.stroke.GetPrompt(prompt);
        QCOMPARE(prompts.count(), 1);
        QCOMPARE(prompts.at(0).at(0).toString(), QString::fromStdString(prompt));

        // A click gives the focus and still leaves the whole text selected.
        QTest::mouseClick(form.pBore, Qt::LeftButton, {}, QPoint(4, form.pBore->height() / 2));
        QVERIFY(form.pBore->hasFocus());
        // Polled, because the selection may be completed only after the click has been handled;
        // the click itself would otherwise leave a bare caret.
        QTRY_COMPARE(form.pBore->selectedText(), form.pBore->text());
        // The prompt of the second edit is withdrawn once, when the click takes the focus away
        // from it.
        QCOMPARE(cleared.count(), 1);
    }

    void leavingCommitsAnEditedText() {
        Form form;
        test::ScriptedSink sink;
        QVERIFY(test::ShowActive(*form.window));
        QSignalSpy committed(form.pBore, &CEditFloatPt::ValueCommitted);
        form.pBore->setFocus(Qt::TabFocusReason);
        // The whole text is selected on entry, so typing replaces the old value. The comma becomes
        // a point and 4.5 lies within 2 to 6.
        QTest::keyClicks(form.pBore, "4,5");
        QTest::keyClick(form.pBore, Qt::Key_Tab);
        QCOMPARE(form.bore.GetValue(), 4.5f);
        QCOMPARE(committed.count(), 1);
        std::string shown;
        form.bore.GetString(shown);
        // After a commit the box shows the value as the spec formats it, not necessarily as it was
        // typed.
        QCOMPARE(form.pBore->text(), QString::fromStdString(shown));
        QVERIFY(sink.shown.empty());
    }

    void passingThroughKeepsTheStoredValue() {
        // The display rounds; a value merely looked at must not be rounded.
        Form form;
        // 4.03125 is 4 + 1/32, which a float holds exactly. If the box read its rounded display
        // back, the exact comparison below would fail.
        form.bore.SetValue(4.03125f);
        form.pBore->ShowSpecValue();
        QVERIFY(test::ShowActive(*form.window));
        QSignalSpy committed(form.pBore, &CEditFloatPt::ValueCommitted);
        form.pBore->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.pBore, Qt::Key_Tab);
        QCOMPARE(form.bore.GetValue(), 4.03125f);
        // Nothing was typed, so leaving the box commits nothing and sends no signal.
        QCOMPARE(committed.count(), 0);
        // So is an edit emptied by the user: nothing to take.
        form.pStroke->selectAll();
        // An emptied box has changed but holds no number; leaving it keeps 3.48 in the spec.
        QTest::keyClick(form.pStroke, Qt::Key_Delete);
        QTest::keyClick(form.pStroke, Qt::Key_Tab);
        QCOMPARE(form.stroke.GetValue(), 3.48f);
    }

    void refusalShowsTheMessageBeepsAndRefocuses() {
        Form form;
        test::ScriptedSink sink;
        test::BeepCounter beep;
        QVERIFY(test::ShowActive(*form.window));
        QSignalSpy refused(form.pBore, &CEditFloatPt::ValueRefused);
        form.pBore->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(form.pBore, "9");  // above the 6 in limit
        QTest::keyClick(form.pBore, Qt::Key_Tab);
        // The focus returns to the refused edit through the event loop, so it is polled for, and
        // the flag is awaited before the results are read.
        QTRY_VERIFY(form.pBore->hasFocus());
        QTRY_VERIFY(!CEditFloatPt::IsRefusing());
        QCOMPARE(sink.shown.size(), std::size_t(1));
        QCOMPARE(sink.shown[0].text, RefusalText(form.bore, kBoreMessage));
        QVERIFY(sink.shown[0].text.find("Within Range") != std::string::npos);
        QCOMPARE(beep.count, 1);
        QCOMPARE(refused.count(), 1);
        // The spec keeps its old value while the box keeps the refused "9" for the user to
        // correct.
        QCOMPARE(form.bore.GetValue(), 4.0f);
        QCOMPARE(form.pBore->text(), QString("9"));
        // The refused text is selected, so the next key replaces it: typing "5" gives 5, not 95.
        QCOMPARE(form.pBore->selectedText(), QString("9"));

        // Fixed, it goes through.
        QTest::keyClicks(form.pBore, "5");
        QTest::keyClick(form.pBore, Qt::Key_Tab);
        QCOMPARE(form.bore.GetValue(), 5.0f);
        QVERIFY(form.pStroke->hasFocus());
    }

    void refusalWithoutMessageOnlyBeeps() {
        Form form;
        // Binds the same value again with message number 0, which means that a refusal shows no
        // box.
        form.pBore->Bind(&form.bore, 0);
        test::ScriptedSink sink;
        test::BeepCounter beep;
        QVERIFY(test::ShowActive(*form.window));
        form.pBore->setFocus(Qt::TabFocusReason);
        // A lone minus passes the typing rule, since it may begin a number, but it is not one yet
        // and is refused on leaving.
        QTest::keyClicks(form.pBore, "-");
        QTest::keyClick(form.pBore, Qt::Key_Tab);
        QTRY_VERIFY(!CEditFloatPt::IsRefusing());
        QVERIFY(form.pBore->hasFocus());
        QVERIFY(sink.shown.empty());
        QCOMPARE(beep.count, 1);
    }

    // Two refused edits, and a box that takes the focus and gives it to the
    // next edit when it closes: one message, and the focus ends on the first.
    void boxTakingTheFocusCausesNoPingPong() {
        Form form;
        test::ScriptedSink sink;
        test::BeepCounter beep;
        QVERIFY(test::ShowActive(*form.window));
        form.pStroke->setText("77");
        // setText clears the modified flag of a line edit, so it is set afterwards. Without it the
        // second edit would count as unchanged and have nothing to refuse.
        form.pStroke->setModified(true);  // a refused text left in the second edit
        // While the box is up the focus goes to the plain edit and then to the second bound one.
        // That second edit loses the focus again when the first takes it back, which must not
        // start a refusal of its own.
        sink.onShow = [&] {
            form.pOther->setFocus(Qt::OtherFocusReason);
            form.pStroke->setFocus(Qt::OtherFocusReason);
        };
        form.pBore->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(form.pBore, "0.5");
        QTest::keyClick(form.pBore, Qt::Key_Tab);
        QTRY_VERIFY(!CEditFloatPt::IsRefusing());
        // Leaves time for late focus events, so that a second message would be recorded before the
        // count is checked.
        QTest::qWait(50);
        QCOMPARE(sink.shown.size(), std::size_t(1));
        QCOMPARE(sink.shown[0].text, RefusalText(form.bore, kBoreMessage));
        QVERIFY(form.pBore->hasFocus());
        QCOMPARE(beep.count, 1);
        QCOMPARE(form.stroke.GetValue(), 3.48f);
    }

    // The application's own boxes: a real modal box takes the activation
    // from the form and gives it back when it closes. Both bound edits hold
    // refused texts; only the first one's message is shown, once, and the
    // focus ends on it.
    void realMessageBoxCausesNoPingPong() {
        Form form;
        CQtMessageSink real;
        // Notes each text and passes the request on to the real sink, so genuine boxes appear and
        // can still be counted.
        struct Counting : MessageSink {
            CQtMessageSink& box;
            std::vector<std::string> texts;
            explicit Counting(CQtMessageSink& b) : box(b) {}
            int Show(const MessageBoxRequest& request) override {
                texts.push_back(request.text);
                // Answer the box once it is up, as a user would; the window
                // manager then gives the activation back to the form.
                QTimer::singleShot(30, [] {
                    // The timer is started before the box because showing it blocks in its own
                    // event loop, where this then runs. If no message box is up by then, it does
                    // nothing.
                    auto* up = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (!up) return;
                    // The owner is looked up before the box is accepted, while the box is sure to
                    // be there.
                    QWidget* owner = up->parentWidget() ? up->parentWidget()->window() : nullptr;
                    up->accept();
                    // The activation comes back before the box's caller
                    // goes on, as it does on the desktop.
                    if (owner) {
                        owner->activateWindow();
                        (void)QTest::qWaitForWindowActive(owner);
                    }
                });
                return box.Show(request);
            }
        } counting(real);
        MessageSink* previous = SetMessageSink(&counting);
        test::BeepCounter beep;
        QVERIFY(test::ShowActive(*form.window));
        form.pStroke->setText("77");
        form.pStroke->setModified(true);
        form.pBore->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(form.pBore, "0.5");
        QTest::keyClick(form.pBore, Qt::Key_Tab);
        QTRY_VERIFY(!CEditFloatPt::IsRefusing());
        QTRY_VERIFY(form.window->isActiveWindow());
        QTest::qWait(50);
        // The sink in use is a local object, so the previous one is put back before it goes out of
        // scope.
        SetMessageSink(previous);
        QCOMPARE(counting.texts.size(), std::size_t(1));
        QCOMPARE(counting.texts[0], RefusalText(form.bore, kBoreMessage));
        QVERIFY(form.pBore->hasFocus());
        QCOMPARE(form.pBore->selectedText(), QString("0.5"));
        QCOMPARE(beep.count, 1);
        QCOMPARE(form.bore.GetValue(), 4.0f);
        // Neither spec has changed, though both boxes held refused texts: 0.5 is below the bore's
        // limit of 2 and 77 above the stroke's limit of 5.
        QCOMPARE(form.stroke.GetValue(), 3.48f);
    }

    // Losing the focus to another window is not treated as leaving the box. The 12 is above the
    // limit of 6, yet it stays in the box without a message, and the value stays 4.
    void anotherWindowTakingTheActivationShowsNothing() {
        Form form;
        test::ScriptedSink sink;
        QVERIFY(test::ShowActive(*form.window));
        form.pBore->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(form.pBore, "12");
        QWidget other;
        QVERIFY(test::ShowActive(other));
        QTest::qWait(20);
        QVERIFY(sink.shown.empty());
        QCOMPARE(form.pBore->text(), QString("12"));
        QCOMPARE(form.bore.GetValue(), 4.0f);
    }

    void dialogClosedWhileTheMessageIsUp() {
        auto form = std::make_unique<Form>();
        test::ScriptedSink sink;
        QVERIFY(test::ShowActive(*form->window));
        // Destroys the window and its edits while the refused edit is still waiting for the box to
        // be answered. The specs belong to the form and live on.
        sink.onShow = [&] { form->window.reset(); };
        form->pBore->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(form->pBore, "1");
        QTest::keyClick(form->pBore, Qt::Key_Tab);
        // The edit pointers are dangling by now, so the test looks only at the static flag and the
        // sink. The flag must clear even though the edit that set it is gone.
        QTRY_VERIFY(!CEditFloatPt::IsRefusing());
        QCOMPARE(sink.shown.size(), std::size_t(1));
    }
};

}  // namespace kst

QTEST_MAIN(kst::FloatEditControlTest)
#include "FloatEditControlTest.moc"
