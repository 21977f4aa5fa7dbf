// The answers the Qt sink returns when the user presses a button or a key.

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "ModalBoxDriver.h"
#include "base/ErrCode.h"
#include "platform/QtMessageSink.h"

using kst::CQtMessageSink;

namespace {

// The box must have the button asked for, since button() returns null for one it does not hold.
void Click(QMessageBox* box, QMessageBox::StandardButton which) {
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

}  // namespace

class QtMessageSinkShowTest : public QObject {
    Q_OBJECT

    CQtMessageSink m_sink;
    kst::MessageSink* m_pPrevious = nullptr;

private slots:
    // The kst::Show functions go through the installed sink, so it is set once for the whole class
    // and the earlier one is put back at the end.
    void initTestCase() { m_pPrevious = kst::SetMessageSink(&m_sink); }
    void cleanupTestCase() { kst::SetMessageSink(m_pPrevious); }

    void warningAnswers_data() {
        QTest::addColumn<int>("button");  // 0 = key Escape
        QTest::addColumn<int>("result");
        QTest::newRow("ok") << int(QMessageBox::Ok) << kst::IDOK;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << kst::IDCANCEL;
        // Zero is QMessageBox::NoButton, so it cannot clash with a real button code.
        QTest::newRow("escape") << 0 << kst::IDCANCEL;
    }

    void warningAnswers() {
        QFETCH(int, button);
        QFETCH(int, result);
        SeenBox seen;
        // The answer is prepared before the box is shown, because the call that shows it returns
        // only with the user's answer.
        AnswerNextBox(seen, [button](QMessageBox* box) {
            if (button == 0) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                Click(box, QMessageBox::StandardButton(button));
            }
        });
        QCOMPARE(kst::ShowWarningMessage(207), result);
        QVERIFY(seen.seen);
        QCOMPARE(seen.title, QStringLiteral("Warning!"));
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(seen.text, QString::fromStdString(kst::BuildWarningMessage(207).text));
    }

    void okOnlyBoxAnswersOk() {
        SeenBox seen;
        // With no Cancel button, Escape must still give IDOK, so a caller never gets an answer
        // that the box did not offer.
        AnswerNextBox(seen, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
        QCOMPARE(kst::ShowErrorMessage(42), kst::IDOK);
        QVERIFY(seen.seen);
        QCOMPARE(seen.title, QStringLiteral("Simulation Run Time Error"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void choiceOnErrorMessage() {
        SeenBox seen;
        AnswerNextBox(seen, [](QMessageBox* box) { Click(box, QMessageBox::Cancel); });
        QCOMPARE(kst::ShowErrorMessage(108, true, "/home/u/a.cam"), kst::IDCANCEL);
        QVERIFY(seen.seen);
        QCOMPARE(seen.icon, QMessageBox::Information);
        // The file path stands on its own, with an empty line between it and the message.
        QVERIFY(seen.text.contains(QStringLiteral("/home/u/a.cam\n\n")));
    }

    void assertionBoxHasNoOwner() {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        // A widget must hold the focus first. Without one the box would have no parent in any
        // case, and the check of the flag would prove nothing.
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);

        kst::MessageBoxRequest request;
        request.caption = "ASSERTION FAILURE";
        request.text = "File: KestDoc.cpp \nLine#: 1 ";
        request.ownerless = true;
        SeenBox seen;
        AnswerNextBox(seen, [](QMessageBox* box) { Click(box, QMessageBox::Ok); });
        // The request is built by hand, so it goes straight to the sink and not through one of the
        // kst::Show functions.
        QCOMPARE(m_sink.Show(request), kst::IDOK);
        QVERIFY(seen.seen);
        QCOMPARE(seen.parent, static_cast<QWidget*>(nullptr));
        QCOMPARE(seen.title, QStringLiteral("ASSERTION FAILURE"));
        // The request names no icon, so Critical is what a default request gives.
        QCOMPARE(seen.icon, QMessageBox::Critical);
    }
};

QTEST_MAIN(QtMessageSinkShowTest)
#include "QtMessageSinkShowTest.moc"
