// The low-colour display notice at a faked display depth.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "controls/ColorScheme.h"
#include "controls/ui/ColorSchemeStyle.h"
#include "controls/ui/DialogControls.h"
#include "controls/ui/LowColorDlg.h"

namespace kst {

namespace {

// Clicks the dialog's box `nClicks` times and OK, once it is up.
void AnswerWhenShown(int nClicks) {
    // The zero-delay timer fires only once an event loop runs, so this has to be called before the
    // modal dialog opens. The lambda then runs inside the dialog's own loop, and its OK click ends
    // that loop.
    QTimer::singleShot(0, [nClicks] {
        auto* dialog = qobject_cast<CLowColorDlg*>(QApplication::activeModalWidget());
        if (!dialog) return;
        for (int i = 0; i < nClicks; ++i) QTest::mouseClick(dialog->DoNotShowBox(), Qt::LeftButton);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
}

}  // namespace

class LowColorDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Depth override, colour mode and scheme are static and outlive a test. QtTest calls this slot
    // after each test function and each data row, failed ones included, so no row starts from what
    // another left behind.
    void cleanup() {
        CColorSchemeStyle::SetScreenDepthOverride(0);
        AppColors::SetHighColor();
        AppColors::SetScheme(1);
    }

    void dialogShowsItsTexts() {
        CLowColorDlg dialog;
        QCOMPARE(dialog.windowTitle(), QString("Important!"));
        QVERIFY(!dialog.DoNotShowAgain());
        auto* icon = qobject_cast<QLabel*>(FindControl(&dialog, CLowColorDlg::kIconId));
        QVERIFY(icon && !icon->pixmap().isNull());
        QCOMPARE(FindControl(&dialog, CLowColorDlg::kDoNotShowId), dialog.DoNotShowBox());
        QCOMPARE(dialog.DoNotShowBox()->text(), QString("Please do not show me this dialog again"));
        QStringList texts;
        // The labels are joined so that the test need not know which one holds which sentence.
        for (QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
        QVERIFY(texts.join("|").contains("less than or equal to 256 colors"));
        QVERIFY(texts.join("|").contains("True Color(24,32 bit) mode"));
    }

    void flagMirrorsTheBoxAtClosing_data() {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("flag");
        // The expected flag follows from the clicks, as each one toggles the box: 0 leaves it
        // clear, 1 ticks it, 2 clear it again.
        QTest::newRow("unticked") << 0 << false;
        QTest::newRow("ticked") << 1 << true;
        QTest::newRow("ticked and unticked") << 2 << false;
    }
    void flagMirrorsTheBoxAtClosing() {
        QFETCH(int, clicks);
        QFETCH(bool, flag);
        // Queued first, because ShowNotice does not return until the dialog is closed.
        AnswerWhenShown(clicks);
        QCOMPARE(CLowColorDlg::ShowNotice(), flag);
    }

    void startUpAtAFakedDepth_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("suppressed");
        QTest::addColumn<bool>("lastHigh");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("scheme");
        QTest::newRow("8 bits, first time") << 8 << false << false << true << 0;
        QTest::newRow("8 bits, suppressed") << 8 << true << false << false << 0;
        // A stored suppression does not count if the last run was in high colour: the notice is
        // expected again.
        QTest::newRow("8 bits, suppressed, was high") << 8 << true << true << true << 0;
        QTest::newRow("24 bits") << 24 << false << false << false << 2;
    }
    void startUpAtAFakedDepth() {
        QFETCH(int, depth);
        QFETCH(bool, suppressed);
        QFETCH(bool, lastHigh);
        QFETCH(bool, shown);
        QFETCH(int, scheme);
        // Starting from scheme 2 makes both outcomes visible: at 8 bits it must become 0, at 24
        // bits it must stay 2.
        AppColors::SetScheme(2);
        CColorSchemeStyle::SetScreenDepthOverride(depth);
        if (shown) AnswerWhenShown(1);
        int nShown = 0;
        const CLowColorDlg::StartCheck check = CLowColorDlg::CheckAtStartUp(
            CColorSchemeStyle::ScreenDepth(), suppressed, lastHigh, [&] {
                // Counting the calls checks bShown against what really happened.
                ++nShown;
                return CLowColorDlg::ShowNotice();
            });
        QCOMPARE(check.bShown, shown);
        QCOMPARE(nShown, shown ? 1 : 0);
        QCOMPARE(check.bLowColor, depth <= 8);
        // The single click ticks the box, so a shown notice gives true; otherwise the flag passed
        // in must come back unchanged.
        QCOMPARE(check.bSuppress, shown ? true : suppressed);
        QCOMPARE(AppColors::GetScheme(), scheme);
        QCOMPARE(AppColors::IsHighColor(), depth > 8);
    }
};

}  // namespace kst

QTEST_MAIN(kst::LowColorDlgTest)
#include "LowColorDlgTest.moc"
