// The cam manager as a new user works it from the engine form: a cam typed
// on the specs page as a cam card gives it, its events read on the timing
// page, the display switched to 0.050-inch timing, saved as a .kcm, cleared,
// opened again and taken into the engine with OK; then a lobe imported from
// a three-lobe Cam Pro Plus file into the high-speed intake. Pictures of the
// pages are kept in screenshots/ beside the test program.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>
#include <functional>
#include <memory>

#include "app/KestDoc.h"
#include "app/RunDriver.h"
#include "app/tests/ui/EngineFormFixture.h"
#include "app/ui/EngineFormView.h"
#include "app/ui/EngineWorkbookView.h"
#include "app/ui/FormGroupField.h"
#include "app/ui/KestDocument.h"
#include "base/ErrCode.h"
#include "base/MessageSink.h"
#include "base/Paths.h"
#include "cam/tests/CamImportFixtures.h"
#include "cam/ui/CamCommands.h"
#include "cam/ui/CamDlg.h"
#include "cam/ui/CamMathDlg.h"
#include "cam/ui/CamSearchPropPage.h"
#include "cam/ui/CamSettings.h"
#include "cam/ui/CamSpecsPropPage.h"
#include "cam/ui/CamTimingChart2D.h"
#include "cam/ui/CamTimingPropPage.h"
#include "cam/ui/CamTypeDlg.h"
#include "controls/ui/DialogControls.h"
#include "platform/FileDialogs.h"

using namespace kst;
using kst::test::WhenDialogOpens;

namespace {

// Closes a dialog a failed check left open, so the test ends instead of waiting.
// A picture of the dialog once its layout and the chart's queued replot are done.
void Shoot(QWidget& dialog, const QString& path) {
    // Two passes, because events handled in the first can post more, such as the replot that
    // follows a layout, and the second runs those.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    dialog.grab().save(path);
}

// Types an entry as a user would and commits it by tabbing away, then runs the events so that
// figures derived from it are up to date when the caller reads them. The control's number is
// printed when it is not found.
void TypeInto(QWidget& parent, int nId, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(FindControl(&parent, nId));
    QVERIFY2(edit != nullptr, qPrintable(QString::number(nId)));
    edit->setFocus();
    // The entry commits when the focus leaves it: it must have the focus first.
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Takes the same steps as TypeInto but does not run the events after the Tab, so work posted by
// the entry may still be waiting when it returns.
void TypeIntoText(QWidget& parent, int nId, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(FindControl(&parent, nId));
    QVERIFY(edit != nullptr);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Reads the text the control shows, so the cases compare rounded display figures, not stored
// values.
QString TextOf(QWidget& parent, int nId) { return GetWidgetText(GetControl(&parent, nId)); }

}  // namespace

// Each case queues its work with WhenDialogOpens and then opens the dialog, since opening does not
// come back until the dialog is closed. Inside the callback the pages are driven through their
// controls and the manager's working cams are checked; after it the engine document is checked,
// because only an accepted dialog writes there. The folder and the file-dialog hook are shared by
// all cases, and the last case reads the cam file that the first one saves.
class CamManagerFormTest : public QObject, protected test::EngineFormFixture {
    Q_OBJECT

private:
    // One folder for the whole run. MyGrind.kcm, written by the first case, is loaded again by the
    // last, so these two have to run in this order.
    QTemporaryDir m_dir;
    // The path the hook gives to a request for opening a file. A case sets it just before the
    // import that asks.
    QString m_answer;

    QString Shots() {
        const QString shots = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(shots);
        return shots;
    }
    // Finds the form's button by its object name, which is "button" followed by the command
    // number, and clicks it. The dialog work has to be queued before this call.
    void OpenManager() {
        auto* button = m_pForm->findChild<QPushButton*>(
            QStringLiteral("button%1").arg(FormId::kCamManagerButton));
        QVERIFY(button != nullptr);
        button->click();
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        SetUserDataDir(m_dir.path().toStdString());
        InstallCamCommands();
        // Save requests get a fixed name and open requests get whatever m_answer holds at that
        // moment. The hook refers to this object, so cleanupTestCase removes it.
        SetFileDialogHook([this](const FileDialogRequest& request) -> std::optional<QString> {
            if (!request.bOpen) return m_dir.filePath("MyGrind");  // the default extension is added
            return m_answer;
        });
    }
    void cleanupTestCase() { SetFileDialogHook(nullptr); }
    void init() { QVERIFY(OpenWorkbook()); }
    void cleanup() { CloseWorkbook(); }

    void entersSavesClearsOpensAndTakesACam() {
        bool bSeen = false;
        WhenDialogOpens<CCamDlg>([&](CCamDlg& dlg) {
            bSeen = true;
            dlg.resize(1100, 640);
            CCamSpecsPropPage& specs = *dlg.SpecsPage();
            dlg.Sheet()->setCurrentWidget(&specs);
            // The exhaust centreline is not typed. It follows from the lobe centre and the intake
            // centreline: 2 * 110 - 106 = 114.
            TypeInto(specs, CCamSpecsPropPage::kLobeCenter, "110");
            TypeInto(specs, CCamSpecsPropPage::kIntakeCenterline, "106");
            TypeInto(specs, CCamSpecsPropPage::kSeatIntakeDuration, "252");
            TypeInto(specs, CCamSpecsPropPage::kSeatExhaustDuration, "260");
            TypeInto(specs, CCamSpecsPropPage::kIntakeLift, "0.5");
            TypeInto(specs, CCamSpecsPropPage::kExhaustLift, "0.5");
            QCOMPARE(TextOf(specs, CCamSpecsPropPage::kExhaustCenterline), QString("114.0"));
            Shoot(dlg, Shots() + "/cam-manager-specs.png");
            CCamTimingPropPage& timing = *dlg.TimingPage();
            dlg.Sheet()->setCurrentWidget(&timing);
            // Half the intake duration is 126, so the intake opens at 126 - 106 = 20 and closes at
            // 126 + 106 - 180 = 52. Half the exhaust duration is 130, so the exhaust opens at 130
            // + 114 - 180 = 64 and closes at 130 - 114 = 16.
            QCOMPARE(TextOf(timing, CCamTimingPropPage::kSeatIvo), QString("20.0"));
            QCOMPARE(TextOf(timing, CCamTimingPropPage::kSeatIvc), QString("52.0"));
            QCOMPARE(TextOf(timing, CCamTimingPropPage::kSeatEvo), QString("64.0"));
            QCOMPARE(TextOf(timing, CCamTimingPropPage::kSeatEvc), QString("16.0"));
            // The 0.050-inch set, then its display (message 102).
            QVERIFY(!FindControl(&timing, CCamTimingPropPage::kFiftyIvo)
                         ->isEnabled());  // manual ramp rate
            Shoot(dlg, Shots() + "/cam-manager-timing-seat.png");
            // The diagram draws both lobes and their dimensions.
            const CCamTimingChart2D& chart = *dlg.TimingChart();
            QVERIFY(chart.IsIntakeShown() && chart.IsExhaustShown());
            QCOMPARE(chart.IntakeProfile().angle[0], 340.0f);  // 360 - IVO
            // The labels are compared as drawn, so the rounding counts too. The overlap is the
            // intake opening plus the exhaust closing, 20 + 16 = 36.
            const std::vector<QString>& dims = chart.DrawnDimensions();
            for (const char* d :
                 {"IVO:20.0", "IVC:52.0", "EVO:64.0", "EVC:16.0", "LCA:110.0", "Overlap:36.0"})
                QVERIFY2(std::find(dims.begin(), dims.end(), QString(d)) != dims.end(), d);
            QTest::mouseClick(
                qobject_cast<QRadioButton*>(FindControl(&timing, CCamTimingPropPage::kFiftyThou)),
                Qt::LeftButton);
            QVERIFY(m_pSink->Saw("TO 0.050-inch figures"));
            // Negative events lie on the other side of dead centre: -3 opens the intake 3 degrees
            // after it. The four values fit the same centrelines, as the intake lasts -3 + 180 +
            // 29 = 206 degrees and 206 / 2 + 3 = 106.
            TypeInto(timing, CCamTimingPropPage::kFiftyIvo, "-3");
            TypeInto(timing, CCamTimingPropPage::kFiftyIvc, "29");
            TypeInto(timing, CCamTimingPropPage::kFiftyEvo, "41");
            TypeInto(timing, CCamTimingPropPage::kFiftyEvc, "-7");
            Shoot(dlg, Shots() + "/cam-manager-timing-fifty.png");
            dlg.OnSave();
            QVERIFY(QFileInfo::exists(m_dir.filePath("MyGrind.kcm")));
            // Empties the pages after the save, so the figures read further down can only have
            // come from the file.
            dlg.OnClear();
            QCOMPARE(TextOf(timing, CCamTimingPropPage::kSeatIvo), QString());
            // Found on the search page and opened from its list.
            CCamSearchPropPage& search = *dlg.SearchPage();
            dlg.Sheet()->setCurrentWidget(&search);
            search.SetFolder(m_dir.path());
            // Typed in lower case although the file is MyGrind.kcm, so the match must not depend
            // on case.
            TypeIntoText(search, CCamSearchPropPage::kNameWords, "mygrind");
            // Starts the search when none is running. It returns when the walk is over, so the
            // count can be read on the next line.
            search.OnSearchStop();
            QCOMPARE(search.MatchesFound(), 1);
            Shoot(dlg, Shots() + "/cam-manager-search.png");
            // Making a result the current item is what loads it; there is no separate open button
            // to press.
            search.Results()->setCurrentItem(search.Results()->topLevelItem(0));
            // The file brings back the display method along with both sets of events, the
            // 0.050-inch figures as well as the seat figures.
            QCOMPARE(dlg.Manager().TimingMethod(), int(kFiftyThou));
            QCOMPARE(TextOf(timing, CCamTimingPropPage::kFiftyIvo), QString("-3.0"));
            QCOMPARE(TextOf(timing, CCamTimingPropPage::kSeatIvo), QString("20.0"));
            dlg.accept();
        });
        // The callback above runs during this call, and bSeen shows that it did.
        OpenManager();
        QTRY_VERIFY(bSeen);
        const CCam& cam = Doc().camshaft.lowSpeedCam;
        // The A events are in the method being displayed, here 0.050 inch, and the B events hold
        // the seat figures. So the one opening is -3 in A and 20 in B.
        QCOMPARE(cam.timingMethodA.GetValue(), int(kFiftyThou));
        QCOMPARE(cam.ivoA.GetValue(), -3.0f);
        QCOMPARE(cam.ivoB.GetValue(), 20.0f);
        QCOMPARE(cam.evcB.GetValue(), 16.0f);
        QVERIFY(m_pForm->Field(1141)->DisplayText().startsWith("-3.0"));
        QVERIFY(Doc().IsModified());
    }

    // A search result replaces the working cam: with edits not yet applied
    // it asks first, and Cancel keeps the edits and loads nothing.
    void aSearchResultAsksBeforeReplacingEdits() {
        // A folder of its own, so that the search finds exactly one cam and not the files of other
        // cases.
        QDir found(m_dir.filePath("found"));
        QVERIFY(found.mkpath("."));
        {
            // The block ends the demo engine's life before the dialog opens. Only its saved
            // camshaft file is needed.
            CKestDoc demo;
            BuildDemoEngine(demo);
            QVERIFY(
                demo.camshaft.SaveCamshaftFile(found.filePath("Street Grind.kcm").toStdString()));
        }
        bool bSeen = false;
        WhenDialogOpens<CCamDlg>([&](CCamDlg& dlg) {
            bSeen = true;
            CCamSpecsPropPage& specs = *dlg.SpecsPage();
            CCamSearchPropPage& search = *dlg.SearchPage();
            dlg.Sheet()->setCurrentWidget(&search);
            search.SetFolder(found.path());
            search.OnSearchStop();
            QCOMPARE(search.MatchesFound(), 1);
            QTreeWidgetItem* result = search.Results()->topLevelItem(0);

            // Without edits a result loads at once.
            search.Results()->setCurrentItem(result);
            QVERIFY(m_pSink->shown.empty());
            // Remembers the lift as loaded, to tell the file's cam from the edited one at the end.
            const QString loadedLift = TextOf(specs, CCamSpecsPropPage::kIntakeLift);
            QVERIFY(!loadedLift.isEmpty());

            dlg.Sheet()->setCurrentWidget(&specs);
            TypeInto(specs, CCamSpecsPropPage::kIntakeLift, "0.61");
            QVERIFY(dlg.Manager().AnyModified());
            dlg.Sheet()->setCurrentWidget(&search);
            // Selecting an item that is already current changes nothing and would not ask.
            // Clearing the selection makes the next line a real change.
            search.Results()->setCurrentItem(nullptr);
            // Scripts the reply to the next message only. The second question further down is
            // answered with OK.
            m_pSink->answers = {IDCANCEL};
            search.Results()->setCurrentItem(result);
            QCOMPARE(m_pSink->shown.size(), std::size_t{1});
            QCOMPARE(m_pSink->shown.back().buttons, MsgButtons::OkCancel);
            // After Cancel the result must not stay selected, or the list would point to a cam
            // that is not loaded and choosing it again would not count as a change.
            QVERIFY(search.Results()->currentItem() != result);
            QVERIFY(dlg.Manager().AnyModified());
            // The typed 0.61 is still there, shown with three decimals, so nothing from the file
            // has replaced it.
            QCOMPARE(TextOf(specs, CCamSpecsPropPage::kIntakeLift), QString("0.610"));

            search.Results()->setCurrentItem(result);  // OK
            QCOMPARE(m_pSink->shown.size(), std::size_t{2});
            // Loading makes the file's cam the new starting point, so the edit is gone and no
            // change is left to apply.
            QVERIFY(!dlg.Manager().AnyModified());
            QCOMPARE(TextOf(specs, CCamSpecsPropPage::kIntakeLift), loadedLift);
            dlg.reject();
        });
        OpenManager();
        QTRY_VERIFY(bSeen);
    }

    // Auto Calculate on two timing sets that are alike warns (210) and
    // leaves the ramp rate manual; a centreline that throws out both
    // lobes' events names both sides (106, then 107).
    void theSpecsPageWarnsOfSimilarSetsAndOfLostEvents() {
        bool bSeen = false;
        WhenDialogOpens<CCamDlg>([&](CCamDlg& dlg) {
            bSeen = true;
            CCamSpecsPropPage& specs = *dlg.SpecsPage();
            dlg.Sheet()->setCurrentWidget(&specs);
            TypeInto(specs, CCamSpecsPropPage::kLobeCenter, "110");
            TypeInto(specs, CCamSpecsPropPage::kIntakeCenterline, "106");
            // The same durations in both methods (the other method's row
            // opens once it is the one displayed).
            for (bool bSeat : {true, false}) {
                // The first pass selects seat timing and the second 0.050-inch timing. Each has to
                // be selected before its durations are typed.
                QTest::mouseClick(qobject_cast<QRadioButton*>(
                                      FindControl(&specs, bSeat ? CCamSpecsPropPage::kSeatToSeat
                                                                : CCamSpecsPropPage::kFiftyThou)),
                                  Qt::LeftButton);
                TypeInto(specs,
                         bSeat ? CCamSpecsPropPage::kSeatIntakeDuration
                               : CCamSpecsPropPage::kFiftyIntakeDuration,
                         "252");
                TypeInto(specs,
                         bSeat ? CCamSpecsPropPage::kSeatExhaustDuration
                               : CCamSpecsPropPage::kFiftyExhaustDuration,
                         "260");
            }
            TypeInto(specs, CCamSpecsPropPage::kIntakeLift, "0.5");
            TypeInto(specs, CCamSpecsPropPage::kExhaustLift, "0.5");
            QCoreApplication::processEvents();
            // Switching the method can show messages of its own. They are dropped so that the
            // count below covers the ramp-rate click alone.
            m_pSink->shown.clear();
            QTest::mouseClick(dlg.findChild<QRadioButton*>("autoRamp"), Qt::LeftButton);
            QCOMPARE(m_pSink->shown.size(), std::size_t(1));
            QCOMPARE(m_pSink->shown[0].text, BuildWarningMessage(210).text);
            // The refused choice has to go back in two places, the radio button and the manager's
            // own setting.
            QVERIFY(dlg.findChild<QRadioButton*>("manualRamp")->isChecked());
            QVERIFY(!dlg.Manager().AutoRampRate());
            // Setting the radio back could raise the warning again through a queued event. Running
            // the events shows that it does not.
            QCoreApplication::processEvents();
            QCOMPARE(m_pSink->shown.size(), std::size_t(1));  // said once

            m_pSink->shown.clear();
            // With the durations of 252 and 260, this centreline puts the intake opening at 126 -
            // 40 = 86 and its closing at 126 + 40 - 180 = -14. The exhaust centreline becomes 2 *
            // 110 - 40 = 180, which gives 130 and -50. So both lobes are thrown out by one entry.
            TypeInto(specs, CCamSpecsPropPage::kIntakeCenterline, "40");
            QTRY_COMPARE(m_pSink->shown.size(), std::size_t(2));
            // The order is fixed: the intake side's message comes before the exhaust side's.
            QCOMPARE(m_pSink->shown[0].text, BuildErrorMessage(106).text);
            QCOMPARE(m_pSink->shown[1].text, BuildErrorMessage(107).text);
        });
        OpenManager();
        QTRY_VERIFY(bSeen);
    }

    void escapeStopsARunningSearchBeforeTheDialogCloses() {
        QDir tree(m_dir.filePath("tree"));
        QVERIFY(tree.mkpath("."));
        // Enough files for the walk to be still under way when Escape arrives. Their content is no
        // cam, as only the number searched matters here.
        for (int i = 0; i < 400; ++i)
            std::ofstream(tree.filePath(QString("c%1.cam").arg(i)).toStdString()) << "x";
        bool bSeen = false;
        // Starts at -1, so the last check can tell a callback that never ran from a search stopped
        // before its first file.
        int nSearched = -1;
        WhenDialogOpens<CCamDlg>([&](CCamDlg& dlg) {
            bSeen = true;
            CCamSearchPropPage& search = *dlg.SearchPage();
            search.SetFolder(tree.path());
            // Queued before the search starts. It can only fire while OnSearchStop is running,
            // which shows that the walk handles events between files.
            QTimer::singleShot(0, &dlg, [&] {
                QVERIFY(search.IsSearching());
                QTest::keyClick(&dlg, Qt::Key_Escape);
                QVERIFY(dlg.isVisible());  // still open until the walk has stopped
            });
            // Stays in the walk until Escape stops it, so the count read next is final.
            search.OnSearchStop();
            nSearched = search.FilesSearched();
            // The close asked for by Escape is carried out after the walk has ended, hence the
            // wait.
            QTRY_VERIFY(!dlg.isVisible());
        });
        OpenManager();
        QTRY_VERIFY(bSeen);
        // Fewer than 400 shows that the walk was cut short and did not simply finish.
        QVERIFY2(nSearched >= 0 && nSearched < 400, qPrintable(QString::number(nSearched)));
    }

    void customCamDescriptionKeepsOrClearsTheCams() {
        // Gives the low-speed cam one valid event and the engine a cam file name, so that keeping
        // and clearing can be told apart below.
        Doc().camshaft.lowSpeedCam.ivoA.SetValue(20);
        Doc().camFile.SetFromString("old.kcm", false);
        // Opens the description dialog through the document command, fills in the text and the
        // keep box, and ends with OK or Cancel. The callback is queued before OnCommand, which
        // runs the dialog.
        const auto run = [&](const QString& text, bool bKeep, bool bOk) {
            WhenDialogOpens<CCamTypeDlg>([&](CCamTypeDlg& dlg) {
                auto* edit = qobject_cast<QLineEdit*>(FindControl(&dlg, CCamTypeDlg::kDescription));
                edit->setText(text);
                qobject_cast<QCheckBox*>(FindControl(&dlg, CCamTypeDlg::kKeepData))
                    ->setChecked(bKeep);
                if (!bOk) {
                    dlg.reject();
                    return;
                }
                dlg.accept();
                if (dlg.isVisible()) dlg.reject();  // refused: the dialog stayed open
            });
            return Doc().OnCommand(DocCommand::kCustomCamType);
        };
        const std::size_t nShown = m_pSink->shown.size();
        run("   ", true, true);  // blanks: error 28, nothing changes
        QCOMPARE(m_pSink->shown.size(), nShown + 1);
        QVERIFY(m_pSink->Saw("A valid Cam Description is Required"));
        run("Street Grind", true, false);  // Cancel
        // The event is still there after the refused blank description and after Cancel.
        QCOMPARE(Doc().camshaft.lowSpeedCam.ivoA.GetValue(), 20.0f);
        run("Street Grind", true, true);
        // The description goes to both cams, although only the low-speed one was given data.
        QCOMPARE(Doc().camshaft.highSpeedCam.camshaftType.GetText(), std::string("Street Grind"));
        QCOMPARE(Doc().camshaft.lowSpeedCam.camshaftType.GetValue(), 13);
        QVERIFY(Doc().camshaft.lowSpeedCam.ivoA.IsValid());
        run("Blank Grind", false, true);  // the cams are cleared first
        QVERIFY(!Doc().camshaft.lowSpeedCam.ivoA.IsValid());
        QVERIFY(!Doc().camFile.IsValid());
        // The description is set after the clearing, so it survives although the events and the
        // file name are gone.
        QCOMPARE(Doc().camshaft.lowSpeedCam.camshaftType.GetText(), std::string("Blank Grind"));
    }

    void aFailedImportShowsOneMessageAndChangesNothing() {
        const QString bad = m_dir.filePath("lobe.cam");
        std::ofstream(bad.toStdString()) << "not a cam";
        const QString damaged = m_dir.filePath("BAD.CPP");
        // Carries the extension of a known format but holds no usable lobes, so it fails with that
        // format's own message and not with the general one.
        std::ofstream(damaged.toStdString(), std::ios::binary) << std::string(1861, 'C');
        bool bSeen = false;
        WhenDialogOpens<CCamDlg>([&](CCamDlg& dlg) {
            bSeen = true;
            for (const QString& file : {bad, damaged}) {
                // Counted anew for each file, so each failure has to add exactly one message.
                const std::size_t nBefore = m_pSink->shown.size();
                m_answer = file;
                dlg.OnImport();
                QCOMPARE(m_pSink->shown.size(), nBefore + 1);
                // Both the working cams and the loaded mark must be as they were, since a failed
                // import may not leave half a lobe behind.
                QVERIFY(!dlg.Manager().AnyModified());
                QVERIFY(!dlg.Manager().loaded);
            }
            // The last entry but one belongs to the first file and the last entry to the second.
            QVERIFY(m_pSink->shown[m_pSink->shown.size() - 2].text.find("not a valid cam file") !=
                    std::string::npos);
            QVERIFY(m_pSink->shown.back().text.find("Invalid Cam Pro/Cam Pro Plus file.") !=
                    std::string::npos);
            dlg.reject();
        });
        OpenManager();
        QTRY_VERIFY(bSeen);
    }

    void camMathGivesTheEventsAndApplies() {
        bool bSeen = false;
        WhenDialogOpens<CCamMathDlg>([&](CCamMathDlg& dlg) {
            bSeen = true;
            TypeInto(dlg, CCamMathDlg::kLobeCenter, "110");
            TypeInto(dlg, CCamMathDlg::kIntakeCenterline, "106");
            TypeInto(dlg, CCamMathDlg::kIntakeDuration, "280");
            TypeInto(dlg, CCamMathDlg::kExhaustDuration, "290");
            TypeInto(dlg, CCamMathDlg::kIntakeLift, "0.5");
            TypeInto(dlg, CCamMathDlg::kExhaustLift, "0.5");
            // With half durations of 140 and 145 and centrelines of 106 and 114, the intake gives
            // 140 - 106 = 34 and 140 + 106 - 180 = 66. The exhaust gives 145 + 114 - 180 = 79 and
            // 145 - 114 = 31.
            QCOMPARE(TextOf(dlg, CCamMathDlg::kIvo), QString("34.0"));
            QCOMPARE(TextOf(dlg, CCamMathDlg::kIvc), QString("66.0"));
            QCOMPARE(TextOf(dlg, CCamMathDlg::kEvo), QString("79.0"));
            QCOMPARE(TextOf(dlg, CCamMathDlg::kEvc), QString("31.0"));
            // The radio of the lobe shown does nothing.
            qobject_cast<QRadioButton*>(FindControl(&dlg, CCamMathDlg::kLowLobe))->click();
            QCOMPARE(TextOf(dlg, CCamMathDlg::kIvo), QString("34.0"));
            Shoot(dlg, Shots() + "/cam-math.png");
            dlg.accept();
        });
        // The command returns after the dialog has closed, so bSeen can be checked straight away
        // without waiting.
        QVERIFY(Doc().OnCommand(DocCommand::kCamMath));
        QVERIFY(bSeen);
        const CCam& cam = Doc().camshaft.lowSpeedCam;
        QCOMPARE(cam.ivoA.GetValue(), 34.0f);
        QCOMPARE(cam.evcA.GetValue(), 31.0f);
        QVERIFY(Doc().IsModified());
        QVERIFY(m_pForm->Field(1141)->DisplayText().startsWith("34.0"));
    }

    void importsAThreeLobeCamProPlusFileIntoTheHighSpeedIntake() {
        test::CamProPlusFields f;
        f.letter = 'D';
        // Three lobes on two shafts, each with a different lift: 0.40, 0.42 and 0.44. The lift
        // found in the engine at the end therefore names the lobe that was taken.
        for (int i = 0; i < 3; ++i) {
            test::CamProPlusLobe lobe;
            lobe.shaft = 1 + i / 2;
            lobe.kind = i == 1 ? 0 : 1;
            lobe.lift = test::RampLobe(110 - 4 * i, 180, 250 + 4 * i,
                                       0.40f + 0.02f * static_cast<float>(i));
            f.lobes.push_back(lobe);
        }
        // A whole cam in both lobes (the one the first case saved), so OK
        // finds the high-speed cam complete once its intake is imported.
        std::uint16_t nMessage = 0;
        QVERIFY(
            Doc().camshaft.LoadCamshaftFile(m_dir.filePath("MyGrind.kcm").toStdString(), nMessage));
        // The import replaces the intake alone. The exhaust events the manager needs at OK come
        // from this copy.
        Doc().camshaft.highSpeedCam.CopyFrom(Doc().camshaft.lowSpeedCam);
        const QString path = m_dir.filePath("THREE.CPP");
        std::ofstream(path.toStdString(), std::ios::binary) << test::CamProPlusFile(f);
        bool bSeen = false;
        WhenDialogOpens<CCamDlg>([&](CCamDlg& dlg) {
            bSeen = true;
            // Turning on variable valve timing enables the high-speed lobe, so this click has to
            // come before the one on highLobe.
            dlg.findChild<QCheckBox*>("vvt")->click();
            QVERIFY(dlg.findChild<QRadioButton*>("highLobe")->isEnabled());
            dlg.findChild<QRadioButton*>("highLobe")->click();
            QCOMPARE(dlg.Manager().SelectedLobe(), int(CCamManager::kHighLobe));
            m_answer = path;
            bool bLobeDialog = false;
            // Queued inside the first callback, because the lobe dialog opens on top of the
            // manager. OnImport below does not return until it is closed.
            WhenDialogOpens<CCamSettings>([&](CCamSettings& lobes) {
                bLobeDialog = true;
                auto* list =
                    qobject_cast<QListWidget*>(FindControl(&lobes, CCamSettings::kLobeList));
                QCOMPARE(list->count(), 3);
                // Takes the third lobe, an intake. No destination is picked here, and the lobe
                // lands in the cam selected in the manager.
                list->setCurrentRow(2);
                TypeInto(lobes, CCamSettings::kCenterline, "106");
                lobes.accept();
            });
            dlg.OnImport();
            QVERIFY(bLobeDialog);
            // The seat-timing working copy of the lobe now selected, read before OK has written
            // anything to the engine.
            const CCam& high = dlg.Manager().SeatCopy();
            QVERIFY(high.intakeProfileValid);
            QCOMPARE(high.camshaftType.GetText(), std::string("Imported Profile"));
            QVERIFY(std::abs(high.trueIntakeCenterline.GetValue() - 106.0f) < 1e-4f);
            dlg.Sheet()->setCurrentWidget(dlg.TimingPage());
            Shoot(dlg, Shots() + "/cam-manager-import.png");
            dlg.accept();
            // accept() keeps the dialog open when a cam is incomplete. The last message then says
            // why, and the conditional avoids reading it from an empty list.
            QVERIFY2(!dlg.isVisible(),
                     m_pSink->shown.empty() ? "" : m_pSink->shown.back().text.c_str());
        });
        OpenManager();
        QTRY_VERIFY(bSeen);
        const CCamshaft& shaft = Doc().camshaft;
        QVERIFY(shaft.variableValveTiming);
        QVERIFY(shaft.highSpeedCam.intakeProfileValid);
        // 0.44 * 1.5 - 0.03 = 0.63, the same figure as for this lobe when it is imported from the
        // form's menu.
        QVERIFY(std::abs(shaft.highSpeedCam.intakeValveLift.GetValue() - (0.44f * 1.5f - 0.03f)) <
                1e-4f);
        // The low-speed cam must not have picked up the profile: the import changes only the
        // selected lobe.
        QVERIFY(!shaft.lowSpeedCam.intakeProfileValid);
    }
};

QTEST_MAIN(CamManagerFormTest)
#include "CamManagerFormTest.moc"
