// The box the Qt sink builds for each kind of request.

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "base/ErrCode.h"
#include "platform/QtMessageSink.h"

// Lets a request travel through a QVariant, which addColumn and QFETCH need for the "request"
// column.
Q_DECLARE_METATYPE(kst::MessageBoxRequest)

using kst::CQtMessageSink;
using kst::MessageBoxRequest;

class QtMessageSinkBoxTest : public QObject {
    Q_OBJECT

private slots:
    // The enum values are stored as int, so the columns need no further metatypes, and the test
    // casts the box's values the same way.
    void configuresTheBox_data() {
        QTest::addColumn<MessageBoxRequest>("request");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("escape");

        const int ok = QMessageBox::Ok;
        const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;
        QTest::newRow("error") << kst::BuildErrorMessage(42) << int(QMessageBox::Critical) << ok
                               << ok;
        // Asking for a choice changes more than the buttons: the icon becomes Information instead
        // of Critical, and Escape moves from OK to Cancel.
        QTest::newRow("error with choice")
            << kst::BuildErrorMessage(108, true, "/tmp/a.cam") << int(QMessageBox::Information)
            << okCancel << int(QMessageBox::Cancel);
        QTest::newRow("information")
            << kst::BuildImportantMessage(105) << int(QMessageBox::Information) << ok << ok;
        QTest::newRow("warning") << kst::BuildWarningMessage(200) << int(QMessageBox::Warning)
                                 << okCancel << int(QMessageBox::Cancel);
        QTest::newRow("system error")
            << kst::BuildSystemErrorMessage(2) << int(QMessageBox::Information) << ok << ok;
    }

    void configuresTheBox() {
        QFETCH(MessageBoxRequest, request);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(int, escape);
        auto box = CQtMessageSink::BuildBox(request, nullptr);
        QCOMPARE(box->windowTitle(), QString::fromStdString(request.caption));
        QCOMPARE(box->text(), QString::fromStdString(request.text));
        QCOMPARE(int(box->icon()), icon);
        QCOMPARE(int(box->standardButtons()), buttons);
        // The column holds a button code, which button() turns into the box's own button. In a box
        // with OK alone, Escape means OK.
        QCOMPARE(box->escapeButton(), box->button(QMessageBox::StandardButton(escape)));
        // OK is the default in each row, also where Cancel is offered.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
        QCOMPARE(box->textFormat(), Qt::PlainText);
    }

    void keepsUtf8AndMarkupAsText() {
        MessageBoxRequest request;
        request.caption = "Cam Search Error";
        // The bytes C3 B6 are the UTF-8 form of U+00F6, so a conversion as Latin-1 would give two
        // characters here and fail the comparison below.
        request.text = "Problem with <b>K\xC3\xB6nig</b>.cam\nsecond line";
        auto box = CQtMessageSink::BuildBox(request, nullptr);
        QCOMPARE(box->text(), QStringLiteral("Problem with <b>K\u00F6nig</b>.cam\nsecond line"));
        QCOMPARE(box->textFormat(), Qt::PlainText);
    }

    void ownerIsTheFocusWidgetUnlessOwnerless() {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        // Focus arrives through the event loop, so the test waits for it before it asks for an
        // owner.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));

        MessageBoxRequest request = kst::BuildErrorMessage(43);
        QCOMPARE(CQtMessageSink::OwnerFor(request), static_cast<QWidget*>(edit));
        auto box = CQtMessageSink::BuildBox(request, CQtMessageSink::OwnerFor(request));
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(edit));

        // The line edit still has the focus, so the null owner below can come only from this flag.
        request.ownerless = true;
        QCOMPARE(CQtMessageSink::OwnerFor(request), static_cast<QWidget*>(nullptr));
    }
};

QTEST_MAIN(QtMessageSinkBoxTest)
#include "QtMessageSinkBoxTest.moc"
