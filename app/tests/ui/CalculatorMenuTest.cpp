// The side calculators as a new user meets them on the example small-block
// V8: each opened from its Tools menu item or the engine form's button, the
// figures typed, applied, and the form read back. The port-flow dialog is
// stepped, fed a generated flow-bench file, saved as an airflow file,
// opened again and edited, and warns at OK that the data left their file.
// Pictures of the five dialogs are kept in screenshots/ beside the test.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>

#include "app/KestDoc.h"
#include "app/tests/ui/AppTestSupport.h"
#include "app/ui/Commands.h"
#include "app/ui/EngineFormView.h"
#include "app/ui/FormGroupField.h"
#include "base/Paths.h"
#include "calc/tests/ui/CalcTestSupport.h"
#include "calc/ui/AFRatioDlg.h"
#include "calc/ui/AirFlowDlg.h"
#include "calc/ui/AirFlowMathDlg.h"
#include "calc/ui/CalculatorTools.h"
#include "calc/ui/CompRatioDlg.h"
#include "calc/ui/FlowCalcDlg.h"
#include "controls/ui/EditFloatPt.h"
#include "platform/CommandTable.h"
#include "platform/FileDialogs.h"

using namespace kst;
using namespace kst::test;
namespace fs = std::filesystem;

namespace {

// Drives the calculator dialogs through the real application window and compares what they show
// with the engine document and the form. Each case opens a modal dialog from a menu item or a form
// button, while a callback queued beforehand types and presses inside the dialog's own event loop.
// Results are read after the dialog has closed, from the document for exact values and from the
// form for the displayed text. The application, its settings and its message sink are made anew
// for each case.
QString Shots() {
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    return dir;
}

// Presses the control with a real mouse click, then runs the pending events so the next check sees
// the result. A failed QVERIFY here leaves only this helper: the case is marked as failed, but the
// caller goes on.
void Press(QWidget* dialog, int nId) {
    auto* button = calctest::Control<QAbstractButton>(dialog, nId);
    QVERIFY(button != nullptr);
    // Radio buttons take a click on their indicator or text, near the left.
    const bool bRadio = qobject_cast<QRadioButton*>(button) != nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {},
                      bRadio ? QPoint(8, button->height() / 2) : button->rect().center());
    QCoreApplication::processEvents();
}

CEditFloatPt* Edit(QWidget* dialog, int nId) {
    return calctest::Control<CEditFloatPt>(dialog, nId);
}

}  // namespace

// The fixture for the cases below. The data folders are set once for the whole run, while init and
// cleanup build and take down the application around each case, so no case sees the engine figures
// another one applied.
class CalculatorMenuTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TempSettings> m_settings;
    // Records the message boxes in shown and replies to them from answers, so a warning does not
    // stop the run waiting for a user.
    std::unique_ptr<ScriptedSink> m_sink;
    // Declared last, so it is destroyed before the sink and the settings even when cleanup has not
    // run.
    std::unique_ptr<CKestApp> m_app;

    CMainFrame& Frame() { return *m_app->MainFrame(); }
    CKestDoc& Doc() { return ActiveEngine(*m_app).Doc(); }
    // Looks through the active document's views for the engine workbook and returns its form, or
    // null when no view is a workbook. init checks for null once, and the helpers that call this
    // afterwards rely on that check.
    CEngineFormView* Form() {
        for (CPlatformView* view : ActiveEngine(*m_app).Views())
            if (auto* workbook = dynamic_cast<CEngineWorkbookView*>(view)) return workbook->Form();
        return nullptr;
    }
    QString FormText(int nField) { return Form()->Field(nField)->DisplayText(); }

    // Runs `user` on the modal dialog of type D once it is up; false when
    // none came.
    template <class D>
    bool WithDialog(const std::function<void(D&)>& user, const std::function<void()>& open) {
        bool bSeen = false;
        // Queued before open() because open() does not return while the modal dialog is up. The
        // timer fires inside the dialog's event loop, which is the moment when the dialog can be
        // found and worked.
        QTimer::singleShot(0, [&] {
            // The cast gives null when no modal window is up or when it is of another type. bSeen
            // then stays false and the caller's QVERIFY reports it.
            auto* dlg = qobject_cast<D*>(QApplication::activeModalWidget());
            if (dlg == nullptr) return;
            bSeen = true;
            dlg->activateWindow();
            if (!QTest::qWaitForWindowActive(dlg)) return;
            user(*dlg);
            if (dlg->isVisible()) dlg->reject();  // a failed check must not leave it open
        });
        open();
        return bSeen;
    }
    // An item of the Tools menu as it stands when it opens.
    bool ToolsItem(int nId) {
        for (QMenu* menu : Frame().CurrentMenus()) {
            if (menu->title() != QStringLiteral("&Tools")) continue;
            // The menu is never popped up here, so the signal is sent by hand to run the handlers
            // that bring its items up to date. Without it the enabled check below would read an
            // old state.
            emit menu->aboutToShow();
            for (QAction* action : menu->actions()) {
                if (CCommandTable::ActionId(action) != nId) continue;
                // Triggering a disabled action does nothing, so a disabled item is reported as
                // false, just like a missing one.
                if (!action->isEnabled()) return false;
                action->trigger();
                return true;
            }
        }
        return false;
    }
    void FormButton(int nId) {
        QAbstractButton* button = Form()->Button(nId);
        QVERIFY(button != nullptr);
        // click() on a disabled button does nothing. The check puts the failure here instead of
        // leaving only a dialog that never came.
        QVERIFY(button->isEnabled());
        button->click();
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        // Points the per-user folder into the temporary directory, so files the dialogs save or
        // look for do not touch the user's own.
        SetUserDataDir(m_dir.path().toStdString());
        SetDataRoot(fs::path(KST_SOURCE_DIR) / "data");
        InstallCalculatorTools();
    }
    void cleanupTestCase() {
        SetUserDataDir({});
        SetDataRoot({});
    }
    void init() {
        // The settings and the sink come before the application, so both are in place while it
        // starts. cleanup takes them down in the opposite order.
        m_settings = std::make_unique<TempSettings>();
        m_sink = std::make_unique<ScriptedSink>();
        m_app = MakeEngineApp(EngineView::kWorkbook);
        const fs::path v8 =
            fs::path(KST_SOURCE_DIR) / "data" / "Engine Files" / "Small-Block V8 Street.kvr";
        // The engine file goes in as a start-up argument, so the document is opened on the same
        // path as a file named on the command line.
        QVERIFY(m_app->InitInstance({QString::fromStdString(v8.string())}));
        QVERIFY(Form() != nullptr);
        // Eight cylinders show that the file was really read and that the cases do not run on an
        // empty document.
        QCOMPARE(Doc().cylinders.GetValue(), 8);
    }
    void cleanup() {
        // Clears the flag first, so that closing the frame has no unsaved changes to ask about.
        ActiveEngine(*m_app).SetModifiedFlag(false);
        m_app->MainFrame()->close();
        m_app->ExitInstance();
        m_app.reset();
        m_sink.reset();
        m_settings.reset();
    }

    void converterAndFlowCalculatorSetTheInduction() {
        QVERIFY(WithDialog<CAirFlowMathDlg>(
            [](CAirFlowMathDlg& dlg) {
                calctest::Type(Edit(&dlg, CAirFlowMathDlg::kKnownAirflow), "600");
                // The false leaves the entry uncommitted with the focus still in it, so pressing
                // OK has to take the 28 before it calculates.
                calctest::Type(Edit(&dlg, CAirFlowMathDlg::kKnownPressure), "28", false);
                Press(&dlg, CAirFlowMathDlg::kOk);  // commits the 28 first
            },
            [this] { QVERIFY(ToolsItem(Cmd::kAirflowConverter)); }));
        // One OK sets two engine figures, the flow and the pressure drop it is stated at. They
        // belong together, so both are checked, first in the document and then in the form.
        QCOMPARE(Doc().inductionFlow.GetValue(), 511.2f);
        QCOMPARE(Doc().pressureDrop.GetValue(), 1.5f);
        // Compares only the start, since the display text may carry more than the number.
        QVERIFY(FormText(1046).startsWith("511.2"));
        QVERIFY(FormText(1057).startsWith("1.5"));
        QVERIFY(ActiveEngine(*m_app).IsModified());

        // The flow calculator from the form's button: Apply without a change
        // keeps the induction flow.
        QVERIFY(WithDialog<CFlowCalcDlg>(
            [](CFlowCalcDlg& dlg) {
                QVERIFY(
                    calctest::Control<QRadioButton>(&dlg, CFlowCalcDlg::kAirflowMode)->isChecked());
                Press(&dlg, CFlowCalcDlg::kApply);
            },
            [this] { FormButton(FormId::kFlowCalcButton); }));
        QCOMPARE(Doc().inductionFlow.GetValue(), 511.2f);
        QVERIFY(FormText(1046).startsWith("511.2"));
        // The same calculator from the Tools menu, on throttle bores.
        QVERIFY(WithDialog<CFlowCalcDlg>(
            [](CFlowCalcDlg& dlg) {
                // The mode is switched before the bore is typed, as the bore entry belongs to this
                // mode.
                Press(&dlg, CFlowCalcDlg::kBoreMode);
                calctest::Type(Edit(&dlg, CFlowCalcDlg::kThrottleBore), "1.75");
                Press(&dlg, CFlowCalcDlg::kApply);
            },
            [this] { QVERIFY(ToolsItem(Cmd::kInductionCalculator)); }));
        // A calculated figure gets a tolerance of 0.01 instead of an exact comparison. The form
        // shows one decimal, so 1647.92 reads 1647.9.
        QVERIFY(std::abs(Doc().inductionFlow.GetValue() - 1647.92f) < 0.01f);
        QVERIFY(FormText(1046).startsWith("1647.9"));
    }

    void compressionRatioAndAirFuelTable() {
        // Filled inside the dialog callback and compared after it has closed, so they have to live
        // outside the lambda.
        QString shown, deck, gasket;
        QVERIFY(WithDialog<CCompRatioDlg>(
            [&shown, &deck, &gasket](CCompRatioDlg& dlg) {
                calctest::Type(Edit(&dlg, CCompRatioDlg::kChamber2), "60");
                calctest::Type(Edit(&dlg, CCompRatioDlg::kDome), "5");
                calctest::Type(Edit(&dlg, CCompRatioDlg::kReliefs), "3");
                calctest::Type(Edit(&dlg, CCompRatioDlg::kDeckClearance), "0.010");
                calctest::Type(Edit(&dlg, CCompRatioDlg::kGasketBore2), "4.100");
                calctest::Type(Edit(&dlg, CCompRatioDlg::kGasketThickness2), "0.040");
                // Read before Apply, while the labels still belong to an open dialog.
                shown = dlg.RatioText();
                deck = calctest::Control<QLabel>(&dlg, CCompRatioDlg::kDeckVolume2)->text();
                gasket = calctest::Control<QLabel>(&dlg, CCompRatioDlg::kGasketVolume2)->text();
                Press(&dlg, CCompRatioDlg::kApply);
            },
            [this] { QVERIFY(ToolsItem(Cmd::kCompressionMath)); }));
        // startsWith is true for an empty prefix, so without this check an unreadable ratio would
        // pass the comparison below.
        QVERIFY(!shown.isEmpty());
        QVERIFY2(FormText(1042).startsWith(shown), qPrintable(FormText(1042) + " / " + shown));
        QVERIFY(Doc().bCompressionFromCalc);
        QCOMPARE(Doc().nCompressionMethod, 2);
        // The engine keeps the volumes the calculator showed, through the
        // recalculation that follows Apply.
        QVERIFY2(std::abs(Doc().deckVolume.GetValue() - deck.toFloat()) < 1e-4f,
                 qPrintable(QString::number(Doc().deckVolume.GetValue()) + " / " + deck));
        QVERIFY2(std::abs(Doc().gasketVolume.GetValue() - gasket.toFloat()) < 1e-4f,
                 qPrintable(QString::number(Doc().gasketVolume.GetValue()) + " / " + gasket));
        // The label has two decimals, so the stored ratio is rounded the same way before the texts
        // are compared.
        QCOMPARE(QString::number(Doc().compressionRatio.GetValue(), 'f', 2), shown);

        QVERIFY(WithDialog<CAFRatioDlg>(
            [](CAFRatioDlg& dlg) {
                // Changing a single row is enough to make the table a custom one, and the form
                // then shows the word Table in place of a ratio.
                calctest::Type(dlg.RowEdit(0), "12.8");
                Press(&dlg, CAFRatioDlg::kOk);
            },
            [this] { FormButton(FormId::kAirFuelTableButton); }));
        QVERIFY(Doc().fuel.bCustomTable);
        QCOMPARE(Doc().fuel.table[0].fRatio, 12.8f);
        QCOMPARE(FormText(1073), QString("Table"));
    }

    void portFlowStepsImportsSavesAndOpens() {
        const std::string fp = (fs::path(m_dir.path().toStdString()) / "bench.fp").string();
        std::vector<std::pair<float, float>> pairs;
        // Twelve points, from 50 at a lift of 0.05 (30 + 400 * 0.05) up to 270 at 0.60. That is
        // more than the dialog takes: the import below ends with ten.
        for (int i = 1; i <= 12; ++i)
            pairs.push_back({0.05f * float(i), 30.0f + 400.0f * 0.05f * float(i)});
        calctest::WriteFlowBenchFile(fp, pairs, "Bench run 3");
        const QString kfw = m_dir.filePath("My heads.kfw");
        QString chosen;
        // One hook serves the import, the save and the open. It reads chosen at the time of the
        // call, so each step sets chosen just before its button is pressed.
        const FileDialogHook previous = SetFileDialogHook(
            [&chosen](const FileDialogRequest&) { return std::optional<QString>(chosen); });
        m_sink->answers = {IDOK};  // 108: take the edited data without their file
        QVERIFY(WithDialog<CAirFlowDlg>(
            [&](CAirFlowDlg& dlg) {
                CCylHeadFlow& w = dlg.WorkingCopy();
                auto* spin = calctest::Control<CPointCountSpin>(&dlg, CAirFlowDlg::kExhaustSpin);
                const int n = w.ExhaustPointCount();
                spin->stepBy(1);
                QCOMPARE(w.ExhaustPointCount(), n + 1);
                chosen = QString::fromStdString(fp);
                Press(&dlg, CAirFlowDlg::kImportIntake);
                QCOMPARE(w.IntakePointCount(), 10);
                calctest::Type(calctest::Control<QLineEdit>(&dlg, CAirFlowDlg::kDescription),
                               "My heads");
                chosen = kfw;
                Press(&dlg, CAirFlowDlg::kSaveAs);
                QVERIFY(QFileInfo::exists(kfw));
                Press(&dlg, CAirFlowDlg::kOpen);
                QCOMPARE(w.Description(), std::string("My heads"));
                // Typed after the file was opened, so the data no longer match the file. This edit
                // is what brings up message 108 at OK.
                calctest::Type(dlg.FlowEdit(FlowSide::Intake, 2), "123");
                Press(&dlg, CAirFlowDlg::kOk);
            },
            [this] { FormButton(FormId::kPortFlowButton); }));
        // The hook refers to the local chosen, so it has to be taken out before this function
        // returns.
        SetFileDialogHook(previous);
        bool b108 = false;
        // Searches the whole list, since the steps before OK may have shown messages of their own.
        for (const MessageBoxRequest& r : m_sink->shown) b108 = b108 || r.number == 108;
        QVERIFY(b108);
        QCOMPARE(Doc().headType.GetValue(), 25);
        QCOMPARE(FormText(1036), QString("My heads"));
        QCOMPARE(Doc().headFlow.Flow(FlowSide::Intake, 2).GetValue(), 123.0f);
        // With edited data taken in, the engine no longer names an airflow file as their source.
        QVERIFY(!Doc().airflowFile.IsValid());
    }
};

QTEST_MAIN(CalculatorMenuTest)
#include "CalculatorMenuTest.moc"
