// The property sheet's page life cycle.

#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "base/MessageSink.h"
#include "platform/PropertyPage.h"
#include "platform/PropertySheet.h"

using namespace kst;

namespace {

// A page that logs its life cycle and refuses what it is told to.
class LogPage : public CPropertyPage {
public:
    // The caption given here is the name that Note puts in front of each entry, and the log is
    // shared by all three pages, so one list shows the order of calls across pages.
    LogPage(const QString& name, QStringList& log) : CPropertyPage(name), m_log(log) {}
    bool OnSetActive() override { return Note("set"), true; }
    bool OnKillActive() override { return Note("kill"), allowLeave; }
    bool OnApply() override { return Note("apply"), allowApply; }
    void OnCancel() override { Note("cancel"); }
    bool allowLeave = true;
    bool allowApply = true;

private:
    // Writes entries such as "A:set". It returns nothing, so the overrides above use the comma
    // operator to log first and then give their answer.
    void Note(const char* what) { m_log << Caption() + ":" + what; }
    QStringList& m_log;
};

// The log is declared before the sheet and the pages, because the pages keep a reference to it and
// members are built in order of declaration.
struct Sheet {
    QStringList log;
    CPropertySheet sheet{"Settings"};
    LogPage* a = new LogPage("A", log);
    LogPage* b = new LogPage("B", log);
    LogPage* c = new LogPage("C", log);
    Sheet() {
        sheet.AddPage(a);
        sheet.AddPage(b);
        sheet.AddPage(c);
    }
};

}  // namespace

class PropertySheetTest : public QObject {
    Q_OBJECT
private slots:
    void OnlyTheFirstPageStartsActive() {
        Sheet s;
        QCOMPARE(s.log, QStringList{"A:set"});
        QCOMPARE(s.sheet.GetActiveIndex(), 0);
        QVERIFY(!s.b->WasActivated());
    }

    // A refused move leaves the sheet on A, and C is activated once A allows it.
    void APageThatRefusesToLeaveKeepsTheFocus() {
        Sheet s;
        s.a->allowLeave = false;
        QVERIFY(!s.sheet.SetActivePage(1));
        // The user clicking the tab is refused the same way.
        s.sheet.findChild<QTabWidget*>()->setCurrentIndex(2);
        QCOMPARE(s.sheet.GetActiveIndex(), 0);
        QCOMPARE(s.sheet.findChild<QTabWidget*>()->currentIndex(), 0);
        // A was asked once per attempt, and neither B nor C was activated in between.
        QCOMPARE(s.log, (QStringList{"A:set", "A:kill", "A:kill"}));
        s.a->allowLeave = true;
        QVERIFY(s.sheet.SetActivePage(2));
        QCOMPARE(s.log.last(), QString("C:set"));
    }

    void OkAppliesTheShownPagesOnly() {
        Sheet s;
        QVERIFY(s.sheet.SetActivePage(2));
        s.log.clear();
        s.sheet.accept();
        QCOMPARE(s.sheet.result(), int(QDialog::Accepted));
        // The page being left is asked first, then the pages shown so far apply in page order. B
        // was never shown, so it has no entry.
        QCOMPARE(s.log, (QStringList{"C:kill", "A:apply", "C:apply"}));
    }

    void APageThatRefusesToApplyKeepsTheSheetOpenOnIt() {
        Sheet s;
        QVERIFY(s.sheet.SetActivePage(1));
        QVERIFY(s.sheet.SetActivePage(2));
        s.b->allowApply = false;
        s.sheet.show();
        s.sheet.accept();
        QVERIFY(s.sheet.isVisible());
        // The sheet stood on C, and B's refusal brings it back to index 1.
        QCOMPARE(s.sheet.GetActiveIndex(), 1);
    }

    void ApplyIsEnabledByChangesAndClearsThem() {
        Sheet s;
        QPushButton* apply = s.sheet.ApplyButton();
        QVERIFY(!apply->isEnabled());
        s.a->SetModified();
        QVERIFY(apply->isEnabled());
        s.log.clear();
        QVERIFY(s.sheet.Apply());
        // Apply asks the active page whether it may be left, though the sheet stays on it.
        QCOMPARE(s.log, (QStringList{"A:kill", "A:apply"}));
        QVERIFY(!s.a->IsModified());
        QVERIFY(!apply->isEnabled());
    }

    void CancelTellsTheShownPages() {
        Sheet s;
        QVERIFY(s.sheet.SetActivePage(1));
        s.log.clear();
        s.sheet.reject();
        QCOMPARE(s.sheet.result(), int(QDialog::Rejected));
        // B counts because it was activated. C was not, and no page is asked for leave to close.
        QCOMPARE(s.log, (QStringList{"A:cancel", "B:cancel"}));
    }
};

QTEST_MAIN(PropertySheetTest)
#include "PropertySheetTest.moc"
