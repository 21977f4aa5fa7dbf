// The iterator dialogs as a new user meets them on the street V8 of the
// examples, opened from its engine file: the Tessick's bore/stroke search
// with a stop and a resume, Save opening the best result as a document;
// pictures of the dialogs in the build tree's screenshots/.

#include <sys/resource.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "app/CommandIds.h"
#include "app/KestDoc.h"
#include "app/tests/ui/AppTestSupport.h"
#include "cam/Cam.h"
#include "chart/ui/Chart2D.h"
#include "controls/ColorScheme.h"
#include "controls/ui/ColorSchemeStyle.h"
#include "iterator/Iterator.h"
#include "iterator/ui/ItrMorvaneDlg.h"
#include "iterator/ui/ItrMorvanePages.h"
#include "iterator/ui/ItrTessickDlg.h"
#include "platform/DocManager.h"

using namespace kst;
using namespace kst::test;

namespace {

// The folder sits beside the test executable and is made on demand; mkpath also succeeds when it
// already exists, so every picture can ask for the path again.
QString Shots() {
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    return dir;
}

// The cast gives null both when no modal dialog is up and when the one that is up belongs to
// another class, so the callers check the pointer before they use it.
template <typename Dialog>
Dialog* ModalDialog() {
    return qobject_cast<Dialog*>(QApplication::activeModalWidget());
}

// Runs `drive` once the modal dialog the command opens is up.
void WhenModal(std::function<void()> drive) {
    // The command that opens a dialog does not return until the dialog closes, so the driver has
    // to be armed beforehand. The timer then fires inside the dialog's own event loop and works
    // the dialog from there.
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, drive] {
        if (!QApplication::activeModalWidget()) return;
        // The timer is stopped before the driver starts, because the driver waits with qWait and
        // QTRY, which run events. A timer still ticking would find the same dialog active and
        // start the driver a second time inside the first.
        poll->stop();
        poll->deleteLater();
        drive();
    });
    poll->start();
}

// A check that failed left the dialog open: stop its run and close it, so
// the command returns and the failure is reported.
template <typename Dialog>
void CloseAfterFailure(Dialog* dlg) {
    // After a test that went through, its last click has already hidden the dialog and nothing is
    // left to do. The guard runs this on both paths, so the visible dialog is what marks a
    // failure.
    if (!dlg->isVisible()) return;
    // The stop is a request that the run takes up later, so events are run for 50 ms before the
    // dialog is closed. Both dialogs refuse reject() under a run, which is why done() ends them
    // here.
    dlg->Run().RequestStop();
    QTest::qWait(50);
    dlg->done(QDialog::Rejected);
}
// The Morvane dialog's run belongs to the run page of its property sheet, so this specialization
// takes that way to it; the steps are otherwise those of the general template.
template <>
void CloseAfterFailure(CItrMorvaneDlg* dlg) {
    if (!dlg->isVisible()) return;
    dlg->Sheet().RunPage().Run().RequestStop();
    QTest::qWait(50);
    dlg->done(QDialog::Rejected);
}

// The search by object name goes through the whole widget tree below the given parent. The dialog
// therefore finds buttons on any page, while passing a page limits the search to that page.
QPushButton* Button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(name);
}
// The label is used without a null check, so the name must be the object name of an existing
// QLabel below the given widget.
QString Text(QWidget* dialog, const char* name) { return dialog->findChild<QLabel*>(name)->text(); }

}  // namespace

// Every test opens its dialog the same way: arm WhenModal with a driver, send the document
// command, and go on once the driver has closed the dialog. QVERIFY and QCOMPARE inside a driver
// return from the lambda alone, so most tests set bDriven just before the closing click and check
// it after the command; an abandoned driver then ends the test instead of letting it judge
// half-done work.
class IteratorDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CKestApp> app;
    // A borrowed pointer to the document that the app opened; it is valid between init and
    // cleanup.
    CKestDocument* document = nullptr;

private slots:
    // QtTest calls this before every test function, so each test starts with a new app and the
    // engine file freshly opened, whatever the test before it changed.
    void init() {
        app = MakeEngineApp(EngineView::kWorkbook);
        app->InitInstance({});
        const QString path =
            QString(KST_SOURCE_DIR) + "/data/Engine Files/Small-Block V8 Street.kvr";
        document = static_cast<CKestDocument*>(app->OpenDocumentFile(path));
        QVERIFY(document);
        // The tests send the run command themselves, after they have set the simulation model and
        // units they need.
        document->Doc().bAutoRun = false;
    }
    // Runs after every test, failed ones included. The borrowed pointer is cleared before the app
    // it came from is destroyed.
    void cleanup() {
        document = nullptr;
        app.reset();
    }

    void TheTessickSearchesBoreAndStrokeStopsResumesAndSaves() {
        ScriptedSink sink;
        CKestDoc& doc = document->Doc();
        // The command is sent here without a driver, so it must return by itself: it shows message
        // 117, switches the model and leaves no dialog open. When the file already opens with the
        // right model the step is skipped.
        if (doc.GetSimulationModel() != SimModel::kFillingEmptying) {
            QVERIFY(document->OnCmdMsg(DocCommand::kTessickTesting));  // 117; OK switches the model
            QCOMPARE(sink.shown.back().number, 117);
            QCOMPARE(doc.GetSimulationModel(), SimModel::kFillingEmptying);
        }
        QVERIFY(document->OnCmdMsg(DocCommand::kRun));
        // The count is checked again on the document that Save opens, which must hold as many
        // results as the engine it came from.
        QCOMPARE(doc.GetSimResults().Count(), 28);
        // Taken before the search as the reference: bore and stroke vary, but the kept results and
        // the saved document must still have this displacement. QCOMPARE on floats allows a tiny
        // relative difference, so rounding does not fail it.
        const float fVolume = doc.blockVolume.GetValue();
        sink.shown.clear();

        bool bDriven = false;
        WhenModal([&] {
            auto* dlg = ModalDialog<CItrTessickDlg>();
            QVERIFY(dlg);
            const auto close = qScopeGuard([dlg] { CloseAfterFailure(dlg); });
            // Before a search there is neither a result to save nor a run to stop, so both buttons
            // start disabled.
            QVERIFY(!Button(dlg, "save")->isEnabled());
            QVERIFY(!Button(dlg, "runStop")->isEnabled());
            // While nothing is kept only the second bar (Best) is drawn.
            auto* bars = dlg->findChild<CChart2D*>("bestChart");
            QCOMPARE(bars->FirstPoint(0, 0), 1);
            QCOMPARE(bars->LastPoint(0, 0), 1);
            // The search starts at once; Stop before the next tick.
            Button(dlg, "search2191")->click();
            // The 22 simulations are two phases of 11. The click returns before any further event
            // is handled, so this and the next checks see the search just after its start.
            QCOMPARE(Text(dlg, "totalSims"), QString("22"));
            // RunState reads 2 while the search runs, 1 once it has stopped and 3 when it has
            // finished; the checks below go through these values in turn.
            QCOMPARE(dlg->RunState(), 2);
            QVERIFY(!Button(dlg, "close")->isEnabled());
            dlg->reject();  // Escape is refused under a run
            QVERIFY(dlg->isVisible());
            Button(dlg, "runStop")->click();
            // Stop takes effect when the run next gets control, so the state is polled and not
            // compared at once.
            QTRY_COMPARE(dlg->RunState(), 1);
            QCOMPARE(dlg->Run().CurrentPhase(), 1);
            QCOMPARE(Button(dlg, "runStop")->text(), QString("Resume"));
            const auto nStopped = dlg->Run().CompletedTests();
            // Fewer than 11 completed tests proves that the stop fell within the first phase,
            // which makes the phase check after Resume meaningful: a resumed run must stay in
            // phase 1 and not start over in another.
            QVERIFY(nStopped < 11);
            Button(dlg, "runStop")->click();  // Resume: the same phase goes on
            QCOMPARE(dlg->Run().CurrentPhase(), 1);
            // The default QTRY timeout is 5 seconds, which the remaining simulations may exceed on
            // a slow machine, so the wait is extended to 20.
            QTRY_COMPARE_WITH_TIMEOUT(dlg->RunState(), 3, 20000);
            QCOMPARE(Text(dlg, "completedSims"), QString("22"));
            QCOMPARE(Text(dlg, "percent"), QString("100%"));
            QVERIFY(Button(dlg, "save")->isEnabled());
            QVERIFY(!Button(dlg, "runStop")->isEnabled());
            QCOMPARE(bars->FirstPoint(0, 0), 0);  // both bars once a result is kept
            CIterator& best = dlg->Run().Current();
            for (int i = 0; i < best.KeptCount(); ++i)
                QCOMPARE(best.ResultEngine(i).blockVolume.GetValue(), fVolume);
            // The new size needs a turn of the event loop to reach the layout. The charts are then
            // refreshed for that size, and events run once more before the picture is grabbed.
            dlg->resize(900, 640);
            QTest::qWait(100);
            for (CChart2D* chart : dlg->findChildren<CChart2D*>()) chart->Refresh();
            QTest::qWait(50);
            QVERIFY(dlg->grab().save(Shots() + "/iterator-tessick.png"));
            // Set before the click, since Save is what ends the dialog, and with every check above
            // already passed.
            bDriven = true;
            Button(dlg, "save")->click();
        });
        QVERIFY(document->OnCmdMsg(DocCommand::kTessickTesting));
        QVERIFY(bDriven);
        // The best results are not opened inside the command itself; they can still be pending
        // when it returns. The document list is read only after that queue has emptied.
        QTRY_VERIFY_WITH_TIMEOUT(!app->HasPendingResults(), 5000);
        QStringList titles;
        for (CPlatformDocument* d : app->DocManager().Documents()) titles << d->GetTitle();
        const QStringList best = titles.filter(QRegularExpression("^Best"));
        QCOMPARE(best.size(), 1);  // the Tessick opens the best result alone
        // The number is the result's place among those kept, from 1 to 10, and which place wins is
        // left open. "Best3-Small-Block V8 Street" and "Best10-..." match, while "Best0-..." and
        // "Best11-..." do not.
        QVERIFY2(
            QRegularExpression("^Best([1-9]|10)-Small-Block V8 Street$").match(best[0]).hasMatch(),
            qPrintable(best[0]));
        // The document opened last stands at the end of the list, so the saved result is taken
        // from there and not from the street engine opened by init.
        auto* opened = static_cast<CKestDocument*>(app->DocManager().Documents().back());
        QCOMPARE(opened->Doc().GetSimResults().Count(), 28);  // the result as the iterator ran it
        QCOMPARE(opened->Doc().blockVolume.GetValue(), fVolume);
        // The sink was cleared before the dialog opened, so an empty list means that the search
        // and Save brought up no message.
        QVERIFY(sink.shown.empty());
    }

    // The cam search plans 625 + 625 tests; Stop, Close, and the document's
    // pair is as the command left it.
    void TheTessickCamSearchPlansTwoPhasesOf625() {
        ScriptedSink sink;
        CKestDoc& doc = document->Doc();
        doc.SetSimulationModel(SimModel::kFillingEmptying);
        QVERIFY(document->OnCmdMsg(DocCommand::kRun));
        bool bDriven = false;
        WhenModal([&] {
            auto* dlg = ModalDialog<CItrTessickDlg>();
            QVERIFY(dlg);
            const auto close = qScopeGuard([dlg] { CloseAfterFailure(dlg); });
            Button(dlg, "search2185")->click();
            QCOMPARE(Text(dlg, "totalSims"), QString("1250"));
            QCOMPARE(Text(dlg, "increaseUnit"), QString("hp"));
            // A few tests must be complete before the stop. Otherwise the zero count expected in
            // the document afterwards would hold even if Close handed the dialog's work over.
            QTRY_VERIFY(dlg->Run().CompletedTests() >= 3);
            Button(dlg, "runStop")->click();
            QTRY_COMPARE(dlg->RunState(), 1);
            // Close is disabled under a run, so it becomes available again only after the stop has
            // taken effect; the poll above has to come first.
            QVERIFY(Button(dlg, "close")->isEnabled());
            bDriven = true;
            Button(dlg, "close")->click();
        });
        QVERIFY(document->OnCmdMsg(DocCommand::kTessickTesting));
        QVERIFY(bDriven);
        // The dialog completed at least three tests, yet the document's own iterator shows none
        // and its parameter 1 has type 0: closing without Save does not carry the search back.
        QCOMPARE(doc.GetIterator(0)->CompletedTests(), 0);
        QCOMPARE(doc.GetIterator(0)->Param(1).Type(), 0);
        QVERIFY(sink.shown.empty());
    }

    // On a wave-model engine the Morvane offers the switch (117); then the
    // Induction preset plans 32 tests, which run out; two ticks make OK
    // "Save", and the two results open as documents.
    void TheMorvaneRunsTheInductionPresetAndOpensTwoTickedResults() {
        ScriptedSink sink;
        CKestDoc& doc = document->Doc();
        // The wave model is set on purpose, so that the first command below meets the wrong model.
        // That command shows exactly one message, switches the model and returns with no dialog; a
        // second one, after a run, opens it.
        doc.SetSimulationModel(SimModel::kWaveAction);
        QVERIFY(document->OnCmdMsg(DocCommand::kMorvaneTesting));
        QCOMPARE(sink.shown.size(), std::size_t(1));
        QCOMPARE(sink.shown.back().number, 117);
        QCOMPARE(doc.GetSimulationModel(), SimModel::kFillingEmptying);
        QVERIFY(document->OnCmdMsg(DocCommand::kRun));
        // Message 117 is dropped here so that later checks of the newest message see what the
        // dialog itself shows.
        sink.shown.clear();

        bool bDriven = false;
        WhenModal([&] {
            auto* dlg = ModalDialog<CItrMorvaneDlg>();
            QVERIFY(dlg);
            const auto close = qScopeGuard([dlg] { CloseAfterFailure(dlg); });
            CItrMorvanePropSheet& sheet = dlg->Sheet();
            QCOMPARE(sheet.count(), 6);
            QCOMPARE(sheet.tabText(0), QString("Cam Timing (Low Speed)"));
            QCOMPARE(sheet.tabText(5), QString("Run/Results"));
            QCOMPARE(dlg->PhaseOne().Criterion(), 2);
            // The untouched defaults cannot run: OK shows why and stays.
            Button(dlg, "ok")->click();
            // 63 is the message for a plan that cannot run. It is also the value Validate()
            // returns for such a plan, as the Restart test shows.
            QCOMPARE(sink.shown.back().number, 63);
            QVERIFY(dlg->isVisible());
            sink.shown.clear();

            Button(dlg, "presetInduction")->click();
            // This count is polled, while the total after it is compared directly; by the time the
            // page's count has arrived, the total must agree with it.
            QTRY_COMPARE(Text(dlg, "testsInduction"), QString("32"));
            QCOMPARE(Text(dlg, "totalSims"), QString("32"));
            QCOMPARE(Text(dlg, "testsCamLow"), QString("Not Used"));
            QVERIFY(dlg->PhaseOne().IsIrFlowIncrease());
            // All 32 tests belong to one phase, so the text for the second phase stays hidden.
            QVERIFY(!dlg->findChild<QLabel*>("phase2Text")->isVisible());

            // This kRun is the index of the Run/Results page in the sheet, not the document
            // command of the same name.
            sheet.setCurrentIndex(CItrMorvanePropSheet::kRun);
            CItrMorvaneRunPage& run = sheet.RunPage();
            Button(&run, "runStop")->click();
            QVERIFY(run.IsRunning());
            QVERIFY(!Button(dlg, "ok")->isEnabled());
            dlg->reject();  // refused under the run
            QVERIFY(dlg->isVisible());
            QTRY_COMPARE_WITH_TIMEOUT(run.Run().GetState(), CIteratorRun::State::Finished, 20000);
            QCOMPARE(Text(dlg, "completedSims"), QString("32"));
            // Of the 32 tests 10 stay in the kept list, so boxes 1 and 3 below both have a result
            // to save.
            QCOMPARE(dlg->PhaseOne().KeptCount(), 10);
            QCOMPARE(Button(dlg, "ok")->text(), QString("OK"));
            // Boxes 1 and 3 are ticked with a gap between them. The documents must then be named
            // Best1 and Best3, which shows that a title takes the number of its box and is not
            // counted up from the ticked ones.
            dlg->findChild<QCheckBox*>("save1")->click();
            dlg->findChild<QCheckBox*>("save3")->click();
            QCOMPARE(Button(dlg, "ok")->text(), QString("Save"));

            dlg->resize(1200, 720);
            QTest::qWait(100);
            // One file name for each tab, in tab order. The loop below runs to sheet.count(), so a
            // tab added to the sheet needs its name here too or the index runs past the array.
            const char* const names[] = {"cam-low",     "cam-high",     "induction",
                                         "bore-stroke", "optimize-for", "run"};
            for (int i = 0; i < sheet.count(); ++i) {
                sheet.setCurrentIndex(i);
                QTest::qWait(30);
                for (CChart2D* chart : dlg->findChildren<CChart2D*>()) chart->Refresh();
                QTest::qWait(30);
                QVERIFY(
                    dlg->grab().save(Shots() + QString("/iterator-morvane-%1.png").arg(names[i])));
            }
            bDriven = true;
            Button(dlg, "ok")->click();
        });
        QVERIFY(document->OnCmdMsg(DocCommand::kMorvaneTesting));
        QVERIFY(bDriven);
        QTRY_VERIFY_WITH_TIMEOUT(!app->HasPendingResults(), 5000);
        QStringList titles;
        for (CPlatformDocument* d : app->DocManager().Documents()) titles << d->GetTitle();
        const QStringList best = titles.filter(QRegularExpression("^Best"));
        QCOMPARE(best, (QStringList{"Best1-Small-Block V8 Street", "Best3-Small-Block V8 Street"}));
        // Save has also put the results into the document's first iterator; the second opening
        // below starts from them.
        QVERIFY(doc.GetIterator(0)->HasResults());
        QVERIFY(sink.shown.empty());

        // Opened again, the dialog shows the accepted plan and its results;
        // Restart clears them.
        bDriven = false;
        // The first driver's timer is spent after one dialog, so the second opening needs a driver
        // of its own, with bDriven set back beforehand.
        WhenModal([&] {
            auto* dlg = ModalDialog<CItrMorvaneDlg>();
            QVERIFY(dlg);
            const auto close = qScopeGuard([dlg] { CloseAfterFailure(dlg); });
            QCOMPARE(Text(dlg, "testsInduction"), QString("32"));
            QCOMPARE(dlg->PhaseOne().KeptCount(), 10);
            CItrMorvaneRunPage& run = dlg->Sheet().RunPage();
            QCOMPARE(run.Run().GetState(), CIteratorRun::State::Finished);
            QVERIFY(!dlg->findChild<QCheckBox*>("save1")->isChecked());  // handed over already
            Button(&run, "restart")->click();
            // Restart empties the dialog's own iterator. The document still has its 10 results, as
            // the check after Cancel shows, so the dialog works on separate data until it is
            // accepted.
            QCOMPARE(dlg->PhaseOne().KeptCount(), 0);
            QVERIFY(!dlg->findChild<QCheckBox*>("save1")->isEnabled());
            Button(&run, "runStop")->click();
            QVERIFY(run.IsRunning());
            QVERIFY(!dlg->close());  // the close box is refused under a run
            Button(&run, "runStop")->click();
            // Cancel would be refused while the run is still going, so the stop must have taken
            // effect before the click below.
            QTRY_VERIFY(!run.IsRunning());
            // After a stop this dialog's button goes back to "Run", where the Tessick's button
            // reads "Resume".
            QCOMPARE(Button(&run, "runStop")->text(), QString("Run"));
            bDriven = true;
            Button(dlg, "cancel")->click();
        });
        QVERIFY(document->OnCmdMsg(DocCommand::kMorvaneTesting));
        QVERIFY(bDriven);
        QCOMPARE(doc.GetIterator(0)->KeptCount(), 10);  // Cancel kept the accepted results
        QVERIFY(sink.shown.empty());
    }

    // At the size it opens with, the dialog shows all six tabs, in every
    // colour scheme: the Run/Results tab, where a search starts, once hid
    // behind the tab bar's scroll arrows.
    void TheMorvaneShowsAllSixTabsAtItsOpeningSize() {
        CKestDoc& doc = document->Doc();
        doc.SetSimulationModel(SimModel::kFillingEmptying);
        QVERIFY(document->OnCmdMsg(DocCommand::kRun));
        // The palette and the scheme number are read before the loop changes either. The guard
        // puts them back even when a check returns early, so the tests that follow run in the
        // scheme they expect.
        const QPalette system = QApplication::style()->standardPalette();
        const int nScheme = AppColors::GetScheme();
        const auto restore =
            qScopeGuard([&] { CColorSchemeStyle::ApplyToApplication(nScheme, system); });
        for (int scheme = 0; scheme < kColorSchemeCount; ++scheme) {
            CColorSchemeStyle::ApplyToApplication(scheme, system);
            // A fresh flag for every scheme: one shared by the whole loop would stay true after
            // the first scheme and hide a later driver that gave up.
            bool bDriven = false;
            WhenModal([&] {
                auto* dlg = ModalDialog<CItrMorvaneDlg>();
                QVERIFY(dlg);
                const auto close = qScopeGuard([dlg] { CloseAfterFailure(dlg); });
                // The tab bar has its real geometry only once the window is shown and laid out;
                // tab rectangles read earlier would say nothing about the opening size.
                QVERIFY(QTest::qWaitForWindowExposed(dlg));
                QTabBar* bar = dlg->Sheet().tabBar();
                QCOMPARE(bar->count(), 6);
                const QString name = AppColors::SchemeMenuText(scheme);
                // The picture is taken before the checks, so a scheme that fails them still leaves
                // its picture behind.
                dlg->grab().save(Shots() + QString("/morvane-opening-scheme%1.png").arg(scheme));
                // The first page as opened, then the run page, whose tab
                // the scheme draws bold once selected.
                for (int page : {0, int(CItrMorvanePropSheet::kRun)}) {
                    dlg->Sheet().setCurrentIndex(page);
                    // Selecting a tab can change its width, so the bar gets a chance to lay itself
                    // out again before the rectangles are read.
                    QCoreApplication::processEvents();
                    // When tabs do not fit, QTabBar scrolls them and some rectangles reach past
                    // the bar's own. A tab cut in half fails as well, since the whole rectangle
                    // has to lie inside.
                    for (int i = 0; i < bar->count(); ++i)
                        QVERIFY2(bar->rect().contains(bar->tabRect(i)),
                                 qPrintable(name + ": tab \"" + bar->tabText(i) + "\" cut off"));
                    // The tool buttons inside a QTabBar are its scroll arrows. They exist even
                    // when unused, so their visibility is checked and not their number.
                    for (QToolButton* arrow : bar->findChildren<QToolButton*>())
                        QVERIFY2(!arrow->isVisible(), qPrintable(name + ": scroll arrows shown"));
                }
                bDriven = true;
                Button(dlg, "cancel")->click();
            });
            QVERIFY(document->OnCmdMsg(DocCommand::kMorvaneTesting));
            QVERIFY(bDriven);
        }
    }

    // The presets' plans as the status panel counts them, Reset All, the
    // range check of the criterion page, a plan change discarding the
    // series, and a run that no page refresh unlocks.
    void TheMorvanePresetsPagesAndTheLockDuringARun() {
        ScriptedSink sink;
        CKestDoc& doc = document->Doc();
        doc.SetSimulationModel(SimModel::kFillingEmptying);
        QVERIFY(document->OnCmdMsg(DocCommand::kRun));
        bool bDriven = false;
        WhenModal([&] {
            auto* dlg = ModalDialog<CItrMorvaneDlg>();
            QVERIFY(dlg);
            const auto close = qScopeGuard([dlg] { CloseAfterFailure(dlg); });
            CItrMorvanePropSheet& sheet = dlg->Sheet();
            Button(dlg, "presetCam")->click();
            // Four cam events are swept in two phases of different fineness: 2401 combinations and
            // 6561 combinations, 8962 in all.
            QCOMPARE(Text(dlg, "testsCamLow"), QString("8962"));  // 7^4 + 9^4
            QCOMPARE(Text(dlg, "totalSims"), QString("8962"));
            QCOMPARE(sheet.currentIndex(), int(CItrMorvanePropSheet::kCamLow));
            QVERIFY(dlg->findChild<QLabel*>("phase2Text")->isVisible());
            Button(dlg, "resetAll")->click();
            QCOMPARE(Text(dlg, "testsCamLow"), QString("Not Used"));
            QCOMPARE(dlg->PhaseTwo().Criterion(), 2);
            float fFrom = 0, fTo = 0;
            dlg->PhaseTwo().GetRpmRange(fFrom, fTo);
            QCOMPARE(fFrom, 2500.0f);
            QCOMPARE(fTo, 7000.0f);

            // From at or above To: 67, and the stored bound comes back.
            auto* from = dlg->findChild<QComboBox*>("rpmFrom");
            const int n7000 = from->findData(7000);
            from->setCurrentIndex(n7000);
            // setCurrentIndex from code does not emit activated, which Qt reserves for a choice by
            // the user. The test emits it by hand, or the page would not react to the new entry.
            emit from->activated(n7000);
            // 7000 equals the upper bound, so it is refused and the box falls back to 2500. 6500
            // lies below 7000, is accepted, and reaches the first phase's range.
            QCOMPARE(sink.shown.back().number, 67);
            QCOMPARE(from->currentData().toInt(), 2500);
            const int n6500 = from->findData(6500);
            from->setCurrentIndex(n6500);
            emit from->activated(n6500);
            dlg->PhaseOne().GetRpmRange(fFrom, fTo);
            QCOMPARE(fFrom, 6500.0f);
            sink.shown.clear();

            Button(dlg, "presetBoreStroke")->click();
            QCOMPARE(Text(dlg, "testsBoreStroke"), QString("242"));
            CItrMorvaneRunPage& run = sheet.RunPage();
            sheet.setCurrentIndex(CItrMorvanePropSheet::kRun);
            Button(&run, "runStop")->click();
            // The description may be evaluated even when the check passes, and back() on an empty
            // list is undefined, so the list is tested again inside the argument.
            QVERIFY2(sink.shown.empty(), sink.shown.empty() ? "" : sink.shown.back().text.c_str());
            QTRY_COMPARE_WITH_TIMEOUT(run.Run().GetState(), CIteratorRun::State::Finished, 20000);
            QVERIFY(run.Current().KeptCount() > 0);
            // Maintaining the displacement is a new plan: the series goes.
            sheet.setCurrentIndex(CItrMorvanePropSheet::kBoreStroke);
            // The finished series belongs to the old plan. Changing the plan must therefore take
            // both the completed count and the kept results to 0, not just one of them.
            dlg->findChild<QCheckBox*>("maintainDisplacement")->click();
            QCOMPARE(dlg->PhaseOne().CompletedTests(), 0);
            QCOMPARE(run.Current().KeptCount(), 0);
            // With the displacement held, one dimension follows from the other. Each phase then
            // tries 11 values in place of 11 * 11 pairs, so 242 falls to 22.
            QCOMPARE(Text(dlg, "testsBoreStroke"), QString("22"));
            // Limits 4 and 5 are the two ends of the displacement range; with the displacement
            // held constant they must read the same.
            QVERIFY(dlg->findChild<QLabel*>("limit4")->text() ==
                    dlg->findChild<QLabel*>("limit5")->text());
            // Leaving constant displacement keeps the page's mode.
            sheet.BoreStroke().findChild<QRadioButton*>("modeSingle")->click();
            dlg->findChild<QCheckBox*>("maintainDisplacement")->click();
            QVERIFY(sheet.BoreStroke().IsIncluded() && !sheet.BoreStroke().IsDual());
            QCOMPARE(Text(dlg, "testsBoreStroke"), QString("81"));

            // During a run no page's refresh gives its controls back.
            Button(dlg, "presetInduction")->click();
            QTRY_COMPARE(Text(dlg, "testsInduction"), QString("32"));
            Button(dlg, "presetCam")->click();
            sheet.setCurrentIndex(CItrMorvanePropSheet::kRun);
            Button(&run, "runStop")->click();
            QVERIFY(run.IsRunning());
            sheet.setCurrentIndex(CItrMorvanePropSheet::kInduction);
            // A refresh sets the enabled state of the controls anew, which is where the lock could
            // be lost. One control each is checked from the induction page, the criterion settings
            // and the presets.
            dlg->RefreshAll();
            QVERIFY(!dlg->findChild<QTreeWidget*>("manifoldTree")->isEnabled());
            QVERIFY(!dlg->findChild<QComboBox*>("rpmFrom")->isEnabled());
            QVERIFY(!Button(dlg, "presetCam")->isEnabled());
            Button(&run, "runStop")->click();
            QTRY_VERIFY(!run.IsRunning());
            QCOMPARE(run.Run().CurrentPhase(), 1);
            // The tree is available again after the stop with the plan unchanged, so it was the
            // run that had disabled it and not the plan.
            QVERIFY(dlg->findChild<QTreeWidget*>("manifoldTree")->isEnabled());
            bDriven = true;
            Button(dlg, "cancel")->click();
        });
        QVERIFY(document->OnCmdMsg(DocCommand::kMorvaneTesting));
        QVERIFY(bDriven);
        QVERIFY(!doc.GetIterator(0)->HasResults());  // Cancel: nothing reaches the document
        QVERIFY(sink.shown.empty());
    }

    // Excluded, the bore/stroke page shows every limit as 0 and a cam page
    // every window as 0; under constant displacement either dimension can
    // be the varied one, the other "(Auto)".
    void TheMorvaneBoreStrokePageVariesEitherDimension() {
        ScriptedSink sink;
        CKestDoc& doc = document->Doc();
        doc.SetSimulationModel(SimModel::kFillingEmptying);
        QVERIFY(document->OnCmdMsg(DocCommand::kRun));
        bool bDriven = false;
        WhenModal([&] {
            auto* dlg = ModalDialog<CItrMorvaneDlg>();
            QVERIFY(dlg);
            const auto close = qScopeGuard([dlg] { CloseAfterFailure(dlg); });
            CItrMorvanePropSheet& sheet = dlg->Sheet();
            // Picks an entry by its text and then emits activated as a user's choice would. A
            // missing text is reported by name, but the check leaves only this lambda and the
            // driver goes on.
            const auto choose = [](QComboBox* combo, const QString& text) {
                const int n = combo->findText(text);
                QVERIFY2(n >= 0, qPrintable(text));
                combo->setCurrentIndex(n);
                emit combo->activated(n);
            };
            CItrMorvaneCamPage& cam = sheet.CamLow();
            cam.findChild<QRadioButton*>("modeSingle")->click();
            // The tolerance counts in both directions, so 8 gives a window of 16.0. Having a
            // window other than 0 first makes the zeros after Exclude a real change.
            choose(cam.findChild<QComboBox*>("tolerance1_0"), "8");
            QCOMPARE(Text(&cam, "width0"), QString("16.0"));
            cam.findChild<QRadioButton*>("modeExclude")->click();
            for (const char* width : {"width0", "width1", "width2", "width3"})
                QCOMPARE(Text(&cam, width), QString("0.0"));

            CItrMorvaneBoreStrokePage& page = sheet.BoreStroke();
            page.findChild<QRadioButton*>("modeExclude")->click();
            // The first four limits are the lengths, lowest and highest for bore and stroke; the
            // last two are displacements and therefore carry another unit.
            for (const char* limit : {"limit0", "limit1", "limit2", "limit3"})
                QCOMPARE(Text(&page, limit), QString("0.000 in"));
            QCOMPARE(Text(&page, "limit4"), QString("0.0 ci"));
            QCOMPARE(Text(&page, "limit5"), QString("0.0 ci"));

            page.findChild<QRadioButton*>("modeSingle")->click();
            page.findChild<QCheckBox*>("maintainDisplacement")->click();
            QCOMPARE(Text(&page, "strokeValue"), QString("(Auto)"));
            auto* strokeTolerance = page.findChild<QComboBox*>("strokeTolerance1");
            // The derived dimension keeps its tolerance box enabled, because choosing a tolerance
            // there is how the user swaps which dimension varies.
            QVERIFY(strokeTolerance->isEnabled());
            choose(strokeTolerance, "0.100");
            // One choice in the first phase's stroke box swaps the roles in both phases. The bore
            // becomes "(Auto)" and its own tolerance falls to 0.
            QVERIFY(dlg->PhaseOne().IsBoreDerived() && !dlg->PhaseOne().IsStrokeDerived());
            QVERIFY(dlg->PhaseTwo().IsBoreDerived());
            QCOMPARE(Text(&page, "boreValue"), QString("(Auto)"));
            const double stroke = doc.stroke.GetValue();
            QCOMPARE(Text(&page, "strokeValue"), QString::asprintf("%.3f in", stroke));
            QCOMPARE(page.findChild<QComboBox*>("boreTolerance1")->currentText(), QString("0"));
            QCOMPARE(Text(&page, "limit2"), QString::asprintf("%.3f in", stroke - 0.1));
            QCOMPARE(Text(&page, "limit3"), QString::asprintf("%.3f in", stroke + 0.1));
            // The largest stroke gives the smallest bore.
            const double v = doc.blockVolume.GetValue();
            // Displacement is pi / 4 * bore^2 * stroke * cylinders, solved here for the bore. For
            // example, 350 ci from 8 cylinders with a stroke of 3.58 in gives sqrt(1400 / 89.98),
            // about 3.94 in.
            const double n = doc.cylinders.GetValue();
            QCOMPARE(
                Text(&page, "limit0"),
                QString::asprintf("%.3f in", std::sqrt(4 * v / ((stroke + 0.1) * n * 3.1415927))));
            QCOMPARE(Text(&page, "limit4"), Text(&page, "limit5"));
            bDriven = true;
            Button(dlg, "cancel")->click();
        });
        QVERIFY(document->OnCmdMsg(DocCommand::kMorvaneTesting));
        QVERIFY(bDriven);
        QVERIFY(sink.shown.empty());
    }

    // Restart refuses a dual plan whose second phase cannot run (63).
    void TheMorvaneRestartValidatesTheSecondPhase() {
        ScriptedSink sink;
        CKestDoc& doc = document->Doc();
        doc.SetSimulationModel(SimModel::kFillingEmptying);
        QVERIFY(document->OnCmdMsg(DocCommand::kRun));
        bool bDriven = false;
        WhenModal([&] {
            auto* dlg = ModalDialog<CItrMorvaneDlg>();
            QVERIFY(dlg);
            const auto close = qScopeGuard([dlg] { CloseAfterFailure(dlg); });
            Button(dlg, "resetAll")->click();
            CItrMorvaneCamPage& cam = dlg->Sheet().CamLow();
            cam.findChild<QRadioButton*>("modeDual")->click();
            // All eight boxes are set, so nothing depends on the defaults of the dual mode. Event
            // 0 gets a tolerance of 8 in phase one and the rest get 0, which leaves phase two with
            // nothing to vary.
            for (int e = 0; e < 4; ++e) {
                for (int phase = 1; phase <= 2; ++phase) {
                    auto* combo =
                        cam.findChild<QComboBox*>(QString("tolerance%1_%2").arg(phase).arg(e));
                    const int n = combo->findText(phase == 1 && e == 0 ? "8" : "0");
                    combo->setCurrentIndex(n);
                    emit combo->activated(n);
                }
            }
            QCOMPARE(dlg->PhaseOne().Validate(), std::uint16_t(0));
            // Validate() returns 0 for a plan that can run and otherwise the number of the message
            // to show. The first phase alone would pass here, so Restart has to ask the second one
            // too.
            QCOMPARE(dlg->PhaseTwo().Validate(), std::uint16_t(63));
            sink.shown.clear();
            CItrMorvaneRunPage& run = dlg->Sheet().RunPage();
            Button(&run, "restart")->click();
            QCOMPARE(sink.shown.size(), std::size_t(1));
            QCOMPARE(sink.shown.back().number, 63);
            // The expected message is dropped, so that the last check covers just what Cancel
            // might show.
            sink.shown.clear();
            bDriven = true;
            Button(dlg, "cancel")->click();
        });
        QVERIFY(document->OnCmdMsg(DocCommand::kMorvaneTesting));
        QVERIFY(bDriven);
        QVERIFY(sink.shown.empty());
    }

    // A metric engine gets the millimetre tables and figures.
    void TheMorvaneOnAMetricEngineOffersMillimetres() {
        ScriptedSink sink;
        CKestDoc& doc = document->Doc();
        doc.SetSimulationModel(SimModel::kFillingEmptying);
        // The units are switched before the run and before the dialog is opened, so its lists and
        // figures are built for a metric engine from the start.
        QVERIFY(document->OnCmdMsg(DocCommand::kMetricUnits));
        QVERIFY(document->OnCmdMsg(DocCommand::kRun));
        bool bDriven = false;
        WhenModal([&] {
            auto* dlg = ModalDialog<CItrMorvaneDlg>();
            QVERIFY(dlg);
            const auto close = qScopeGuard([dlg] { CloseAfterFailure(dlg); });
            auto* tolerance = dlg->findChild<QComboBox*>("boreTolerance1");
            QCOMPARE(tolerance->itemText(1), QString("0.10"));
            QCOMPARE(tolerance->currentText(), QString("10.00"));  // the metric defaults
            Button(dlg, "presetBoreStroke")->click();
            // Plus and minus 5 mm in steps of 1 are 11 values, so bore and stroke make 11 * 11 =
            // 121 pairs. The second phase, 1 mm in steps of 0.2, makes another 121.
            QCOMPARE(Text(dlg, "testsBoreStroke"), QString("242"));  // 5 mm in 1, then 1 mm in 0.2
            QVERIFY(dlg->findChild<QLabel*>("limit0")->text().endsWith(" mm"));
            QVERIFY(dlg->findChild<QLabel*>("limit4")->text().endsWith(" cc"));
            bDriven = true;
            Button(dlg, "cancel")->click();
        });
        QVERIFY(document->OnCmdMsg(DocCommand::kMorvaneTesting));
        QVERIFY(bDriven);
        QVERIFY(sink.shown.empty());
    }

    // With variable valve timing the Cam Timing preset sweeps the
    // high-speed cam, on its own page.
    void TheMorvaneCamPresetOnAVariableTimingCamUsesTheHighSpeedPage() {
        ScriptedSink sink;
        CKestDoc& doc = document->Doc();
        doc.SetSimulationModel(SimModel::kFillingEmptying);
        doc.ToggleVariableValveTiming();
        // The high-speed cam starts as a copy of the low-speed one, so it has usable timing. The
        // activation speed follows, then the derived specs are updated, and the run comes last so
        // that it uses the finished camshaft.
        doc.camshaft.highSpeedCam.CopyFrom(doc.camshaft.lowSpeedCam);
        doc.camshaft.activationRpm.SetValue(5000.0f);
        doc.UpdateDerivedSpecs();
        QVERIFY(document->OnCmdMsg(DocCommand::kRun));
        bool bDriven = false;
        WhenModal([&] {
            auto* dlg = ModalDialog<CItrMorvaneDlg>();
            QVERIFY(dlg);
            const auto close = qScopeGuard([dlg] { CloseAfterFailure(dlg); });
            QVERIFY(dlg->Sheet().CamHigh().IsAvailable());
            Button(dlg, "presetCam")->click();
            QCOMPARE(dlg->Sheet().currentIndex(), int(CItrMorvanePropSheet::kCamHigh));
            QCOMPARE(Text(dlg, "testsCamHigh"), QString("8962"));
            QCOMPARE(Text(dlg, "testsCamLow"), QString("Not Used"));
            CItrMorvaneRunPage& run = dlg->Sheet().RunPage();
            Button(&run, "runStop")->click();
            QTRY_VERIFY(run.Run().CompletedTests() >= 3);
            Button(&run, "runStop")->click();
            QTRY_VERIFY(!run.IsRunning());
            // The iterator changes its working engine and not the document. After a few tests
            // perhaps one event alone has moved, so a difference in either of the two values is
            // enough to show that the high-speed cam is being swept.
            const CCam& high = run.Current().WorkingEngine().camshaft.highSpeedCam;
            QVERIFY(high.ivoA.GetValue() != doc.camshaft.highSpeedCam.ivoA.GetValue() ||
                    high.evcA.GetValue() != doc.camshaft.highSpeedCam.evcA.GetValue());
            bDriven = true;
            Button(dlg, "cancel")->click();
        });
        QVERIFY(document->OnCmdMsg(DocCommand::kMorvaneTesting));
        QVERIFY(bDriven);
        QVERIFY(sink.shown.empty());
    }

    // The Cam Timing preset through the dialog to the end, timed (set
    // KST_ITERATOR_BENCH=1; about 8962 simulations).
    void TheCamTimingPresetThroughTheDialogTimed() {
        // An empty value counts as unset, so ordinary test runs skip this long one.
        if (qEnvironmentVariableIsEmpty("KST_ITERATOR_BENCH"))
            QSKIP("set KST_ITERATOR_BENCH=1 to time the preset");
        ScriptedSink sink;
        CKestDoc& doc = document->Doc();
        doc.SetSimulationModel(SimModel::kFillingEmptying);
        QVERIFY(document->OnCmdMsg(DocCommand::kRun));
        WhenModal([&] {
            auto* dlg = ModalDialog<CItrMorvaneDlg>();
            QVERIFY(dlg);
            const auto close = qScopeGuard([dlg] { CloseAfterFailure(dlg); });
            Button(dlg, "presetCam")->click();
            CItrMorvaneRunPage& run = dlg->Sheet().RunPage();
            dlg->Sheet().setCurrentIndex(CItrMorvanePropSheet::kRun);
            QElapsedTimer clock;
            // The clock starts after the dialog is open and the preset is set, so the figure
            // covers the run alone, along with the dialog's updates during it.
            clock.start();
            Button(&run, "runStop")->click();
            QTRY_COMPARE_WITH_TIMEOUT(run.Run().GetState(), CIteratorRun::State::Finished, 300000);
            const double s = clock.elapsed() / 1000.0;
            rusage usage{};
            // Linux gives ru_maxrss in kilobytes, hence the division by 1024 for MB. It is the
            // peak of the whole process, so tests that ran earlier in the same process count
            // towards it.
            getrusage(RUSAGE_SELF, &usage);
            qInfo(
                "Cam Timing preset through the dialog: %lld tests in %.1f s (%.0f per second), "
                "peak %.0f MB",
                static_cast<long long>(run.Run().CompletedTests()), s,
                run.Run().CompletedTests() / s, usage.ru_maxrss / 1024.0);
            Button(dlg, "cancel")->click();
        });
        QVERIFY(document->OnCmdMsg(DocCommand::kMorvaneTesting));
    }
};

// Supplies main() with an application object, which the dialogs need, and runs the private slots
// as tests. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(IteratorDialogsTest)
#include "IteratorDialogsTest.moc"
