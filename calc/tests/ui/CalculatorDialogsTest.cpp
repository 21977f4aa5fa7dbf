// The calculator dialogs on an engine document of their own: typing the
// figures, the refusals (one beep, the focus back), OK and Apply committing
// the focused field, what reaches the engine and what does not, and the
// dialogs' pictures (kept in screenshots/ beside the test program).

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/KestDoc.h"
#include "base/Paths.h"
#include "calc/tests/ui/CalcTestSupport.h"
#include "calc/ui/AFRatioDlg.h"
#include "calc/ui/AirFlowDlg.h"
#include "calc/ui/AirFlowMathDlg.h"
#include "calc/ui/CalculatorTools.h"
#include "calc/ui/CompRatioDlg.h"
#include "calc/ui/FlowCalcDlg.h"
#include "chart/ui/Chart2D.h"
#include "controls/ui/EditFloatPt.h"
#include "platform/FileDialogs.h"

using namespace kst;
using namespace kst::calctest;

namespace {

// The path depends on the running application object, so this works only from inside a test. An
// existing folder is no error.
QString Shots() {
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    return dir;
}

// Focus checks and key events need an active window, so this waits for activation and returns
// false if it does not come in time. Callers wrap it in QVERIFY to stop there.
bool ShowActive(QDialog& dlg) {
    dlg.show();
    dlg.activateWindow();
    return QTest::qWaitForWindowActive(&dlg);
}

void Click(QWidget* dialog, int nId) {
    auto* button = Control<QAbstractButton>(dialog, nId);
    // QVERIFY returns from this helper only. The test is marked as failed, but its function runs
    // on after the call.
    QVERIFY(button != nullptr);
    // Radio buttons take a click on their indicator or text, near the left.
    const bool bRadio = qobject_cast<QRadioButton*>(button) != nullptr;
    // The centre of a wide radio button can lie right of its text, where a click has no effect, so
    // radio buttons are hit 8 pixels from the left at half height.
    QTest::mouseClick(button, Qt::LeftButton, {},
                      bRadio ? QPoint(8, button->height() / 2) : button->rect().center());
    QCoreApplication::processEvents();
}

// Gives null when the control is not a CEditFloatPt, so the id must belong to a number field.
CEditFloatPt* Edit(QWidget* dialog, int nId) { return Control<CEditFloatPt>(dialog, nId); }

// 0 stands for no message so far, which keeps a comparison with an expected number from reading an
// empty list.
int Last(const Sink& sink) { return sink.numbers.empty() ? 0 : sink.numbers.back(); }

// An engine with a short block and the calculators' inputs in domestic units.
void SetUpEngine(CKestDoc& doc) {
    // Clearing comes first, so that it cannot wipe the values set below.
    doc.ClearComponents();
    doc.bore.SetValue(4.0f);
    doc.stroke.SetValue(4.0f);
    doc.cylinders.SetValue(8);
    // Given as a figure of its own, not worked out from bore and stroke here. The compression
    // tests rest on it: (823.9 + 68.71) / 68.71 = 12.99.
    doc.cylinderVolume.SetValue(823.9f);
    doc.inductionFlow.SetValue(600.0f);
    doc.pressureDrop.SetValue(1.5f);
    doc.carburetors.SetValue(1);
}

}  // namespace

// Qt Test calls the private slots in the order of their declaration, with initTestCase before the
// others. Each test builds the documents and dialogs it needs on its own stack, so engine data do
// not pass from one to the next; the temporary folder and the user data and data root settings are
// shared.
class CalculatorDialogsTest : public QObject {
    Q_OBJECT

private:
    // Serves as the user data folder and holds the files the port flow tests write. It is removed
    // with the test object.
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        // Sends the standard paths to test locations, so the run does not touch the settings of
        // the person who starts it.
        QStandardPaths::setTestModeEnabled(true);
        // A failure here keeps the other tests from running, so none of them works without a
        // folder.
        QVERIFY(m_dir.isValid());
        SetUserDataDir(m_dir.path().toStdString());
        // The data come from the source tree, through a path defined at build time, and not from
        // an installed copy.
        SetDataRoot(std::filesystem::path(KST_SOURCE_DIR) / "data");
    }

    void converterRatesABenchFlow() {
        Sink sink;
        BeepCounter beeps;
        CAirFlowMathDlg dlg(0);
        QVERIFY(ShowActive(dlg));
        // With a standard rating chosen the button says Apply and the target pressure is locked,
        // because the standard fixes it.
        QCOMPARE(Control<QPushButton>(&dlg, CAirFlowMathDlg::kOk)->text(), QString("Apply"));
        QVERIFY(Control<QRadioButton>(&dlg, CAirFlowMathDlg::kFourBarrel)->isChecked());
        QVERIFY(!Edit(&dlg, CAirFlowMathDlg::kCalcPressure)->isEnabled());
        Type(Edit(&dlg, CAirFlowMathDlg::kKnownAirflow), "600");
        Type(Edit(&dlg, CAirFlowMathDlg::kKnownPressure), "28");
        // The flow scales with the root of the pressure ratio. 1.5 inHg equals 20.325 in the unit
        // of the typed 28, so 600 x sqrt(20.325 / 28) = 511.2.
        QVERIFY(Control<QLabel>(&dlg, CAirFlowMathDlg::kResult)->text().contains("511.2"));
        // The known pressure in mercury: only its display changes.
        Click(&dlg, CAirFlowMathDlg::kKnownMercury);
        // 28 x 1.5 / 20.325 = 2.066, shown as 2.07. Working on from the rounded display would give
        // 600 x sqrt(1.5 / 2.07) = 510.8, so the unchanged 511.2 below proves that the full value
        // is kept.
        QCOMPARE(Edit(&dlg, CAirFlowMathDlg::kKnownPressure)->text(), QString("2.07"));
        QCOMPARE(Control<QLabel>(&dlg, CAirFlowMathDlg::kKnownPressureUnit)->text(),
                 QString("inHg"));
        QVERIFY(Control<QLabel>(&dlg, CAirFlowMathDlg::kResult)->text().contains("511.2"));
        QVERIFY(QDir().exists(Shots()));
        QVERIFY(dlg.grab().save(Shots() + "/airflow-pressure-drop-converter.png"));

        // A refused airflow: one beep, the focus back, Apply refused.
        Type(Edit(&dlg, CAirFlowMathDlg::kKnownAirflow), "39");
        // The refusal ends only once the event loop has run, so the test waits for it before it
        // counts beeps and checks the focus.
        QTRY_VERIFY(!CEditFloatPt::IsRefusing());
        QCOMPARE(beeps.count, 1);
        QVERIFY(Edit(&dlg, CAirFlowMathDlg::kKnownAirflow)->hasFocus());
        // A refused text still in its field when Apply is pressed: one beep,
        // the focus back, the dialog open.
        Type(Edit(&dlg, CAirFlowMathDlg::kKnownAirflow), "7001", false);
        Click(&dlg, CAirFlowMathDlg::kOk);
        QTRY_VERIFY(!CEditFloatPt::IsRefusing());
        QVERIFY(dlg.isVisible());
        // One more beep, not two, although the field and the button both meet the same bad text.
        QCOMPARE(beeps.count, 2);
        QVERIFY(Edit(&dlg, CAirFlowMathDlg::kKnownAirflow)->hasFocus());
        // Typed and pressed Apply at once: Apply commits the field first.
        Type(Edit(&dlg, CAirFlowMathDlg::kKnownAirflow), "700", false);
        Click(&dlg, CAirFlowMathDlg::kOk);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        float fFlow = 0.0f, fDrop = 0.0f;
        dlg.GetRating(fFlow, fDrop);
        QCOMPARE(fFlow, 596.4f);  // 700 x sqrt(20.325 / 28), one decimal
        QCOMPARE(fDrop, 1.5f);
        QCOMPARE(beeps.count, 2);
    }

    // The dialog is built with 1 here and shows its pressures in cmHg; with 0, as in the test
    // above, it works in inches.
    void converterWithoutStandardChangesNothing() {
        Sink sink;
        CKestDoc doc;
        SetUpEngine(doc);
        CAirFlowMathDlg dlg(1);
        QVERIFY(ShowActive(dlg));
        QCOMPARE(Control<QRadioButton>(&dlg, CAirFlowMathDlg::kTwoBarrel)->text(),
                 QString("2-Barrel Rating at 7.6 cmHg Pressure Drop"));
        // The label shows one decimal and the field three: 3.0 inHg x 2.54 = 7.62 cmHg, so 7.6 and
        // 7.620 are the same pressure.
        Click(&dlg, CAirFlowMathDlg::kTwoBarrel);
        QCOMPARE(Edit(&dlg, CAirFlowMathDlg::kCalcPressure)->text(),
                 QString("7.620"));  // cmHg to 3 decimals
        // Without a standard there is no rating to hand over. The target pressure opens for
        // typing, the button turns into a plain OK, and Cancel disappears.
        Click(&dlg, CAirFlowMathDlg::kNoStandard);
        QCOMPARE(Control<QPushButton>(&dlg, CAirFlowMathDlg::kOk)->text(), QString("OK"));
        QVERIFY(Edit(&dlg, CAirFlowMathDlg::kCalcPressure)->isEnabled());
        QVERIFY(!Control<QPushButton>(&dlg, CAirFlowMathDlg::kCancel)->isVisible());
        Click(&dlg, CAirFlowMathDlg::kOk);
        // OK closes with Rejected here, so a caller that acts on Accepted takes no figures from
        // the dialog.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // Apply with nothing known: 98, then 97.
        CAirFlowMathDlg empty(0);
        QVERIFY(ShowActive(empty));
        Click(&empty, CAirFlowMathDlg::kOk);
        QVERIFY(empty.isVisible());
        // Compares the whole list, so the first dialog must have shown no message and one press
        // must bring exactly one.
        QCOMPARE(sink.numbers, std::vector<int>{98});
    }

    void flowCalculatorFromBoresAndCarburetors() {
        Sink sink;
        CKestDoc doc;
        SetUpEngine(doc);
        // Without a stored bore the dialog has to find one itself, from the airflow of the engine.
        doc.throttleBore.ClearValue();
        {
            CFlowCalcDlg dlg(doc);
            QVERIFY(ShowActive(dlg));
            // No bore in the engine: one that passes 600 cfm over 8 throttles.
            QVERIFY(Edit(&dlg, CFlowCalcDlg::kThrottleBore)->text().startsWith("0.914"));
            Click(&dlg, CFlowCalcDlg::kBoreMode);
            Type(Edit(&dlg, CFlowCalcDlg::kThrottleBore), "1.75");
            // Eight throttles of 1.75 in pass 1647.92 cfm together, about 206 each.
            QCOMPARE(Control<QLabel>(&dlg, CFlowCalcDlg::kTotalFlow)->text(),
                     QString("1647.92 CFM @ 1.5 inHg"));
            QCOMPARE(Control<QLabel>(&dlg, CFlowCalcDlg::kCoefficient)->text(), QString("0.08879"));
            auto* style = Control<QComboBox>(&dlg, CFlowCalcDlg::kThrottleStyle);
            style->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, which Qt sends only for a choice by the
            // user, so the test emits it to make the dialog recalculate. The second style passes a
            // third more: 1647.92 x 4 / 3 gives the total expected next, but for rounding.
            emit style->activated(1);
            QCOMPARE(Control<QLabel>(&dlg, CFlowCalcDlg::kTotalFlow)->text(),
                     QString("2197.22 CFM @ 1.5 inHg"));
            QVERIFY(dlg.grab().save(Shots() + "/induction-flow-calculator.png"));
            // Enter in a field moves on; the dialog stays open.
            Edit(&dlg, CFlowCalcDlg::kThrottles)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(Edit(&dlg, CFlowCalcDlg::kThrottles), Qt::Key_Return);
            QVERIFY(dlg.isVisible());
            QVERIFY(!Edit(&dlg, CFlowCalcDlg::kThrottles)->hasFocus());
            Click(&dlg, CFlowCalcDlg::kCancel);
        }
        QVERIFY(!doc.throttleBore.IsValid());  // Cancel changed nothing
        QCOMPARE(doc.inductionFlow.GetValue(), 600.0f);

        // Two carburetors of 390 cfm at 3.0 inHg; Apply again and again keeps 780.
        doc.carburetors.SetValue(2);
        // The engine stores the total of both carburetors, while the dialog shows the share of
        // each: 780 / 2 = 390.
        doc.inductionFlow.SetValue(780.0f);
        doc.pressureDrop.SetValue(3.0f);
        doc.cylindersPerCarb.SetValue(2, "Multiple Cylinders/Carb", false);
        // Each round opens a new dialog on what the last one stored. If the total were taken for
        // the airflow of one carburetor, it would double to 1560 on the way.
        for (int nApply = 0; nApply < 3; ++nApply) {
            CFlowCalcDlg dlg(doc);
            QVERIFY(ShowActive(dlg));
            QCOMPARE(Edit(&dlg, CFlowCalcDlg::kAirflowPerCarb)->text(), QString("390.0 cfm"));
            QCOMPARE(Control<QLabel>(&dlg, CFlowCalcDlg::kTotalFlow)->text(),
                     QString("780.00 CFM @ 3.0 inHg"));
            // The coefficient is the total airflow times a factor that depends on the pressure
            // drop; at 3.0 inHg, 780 cfm give 0.02972.
            QCOMPARE(Control<QLabel>(&dlg, CFlowCalcDlg::kCoefficient)->text(), QString("0.02972"));
            Click(&dlg, CFlowCalcDlg::kApply);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(doc.inductionFlow.GetValue(), 780.0f);
            QCOMPARE(doc.pressureDrop.GetValue(), 3.0f);
        }
        // A total above 7000: warning 212, the engine gets 7000.
        {
            // Starts from the two carburetors the loop above left in the engine, still at 3.0
            // inHg.
            CFlowCalcDlg dlg(doc);
            QVERIFY(ShowActive(dlg));
            Type(Edit(&dlg, CFlowCalcDlg::kCarburetors), "12");
            Type(Edit(&dlg, CFlowCalcDlg::kAirflowPerCarb), "1000");
            Click(&dlg, CFlowCalcDlg::kApply);
            QVERIFY(sink.Saw(212));
            QCOMPARE(doc.inductionFlow.GetValue(), 7000.0f);
            QCOMPARE(doc.carburetors.GetValue(), 12);
            // The limit applies to the stored airflow only. The induction factor is taken from the
            // full 12 x 1000 = 12000 cfm.
            QVERIFY(std::abs(doc.fInductionFactor - 12000.0f * kCoefficientAt3_0InHg) < 1e-4f);
        }
    }

    void compressionRatioKnownVolumes() {
        Sink sink;
        BeepCounter beeps;
        CKestDoc doc;
        SetUpEngine(doc);
        CCompRatioDlg dlg(doc);
        QVERIFY(ShowActive(dlg));
        // A new document opens on method 2, the page with the known volumes; the fields whose ids
        // end in 2 belong to it.
        QCOMPARE(dlg.Method(), 2);
        Type(Edit(&dlg, CCompRatioDlg::kChamber2), "60");
        Type(Edit(&dlg, CCompRatioDlg::kDome), "5");
        Type(Edit(&dlg, CCompRatioDlg::kReliefs), "3");
        Type(Edit(&dlg, CCompRatioDlg::kDeckClearance), "0.010");
        Type(Edit(&dlg, CCompRatioDlg::kGasketBore2), "4.100");
        Type(Edit(&dlg, CCompRatioDlg::kGasketThickness2), "0.040", false);
        // Apply commits the thickness before it computes.
        QVERIFY(Control<QLabel>(&dlg, CCompRatioDlg::kGasketVolume2)->text().isEmpty());
        // The deck figure takes in dome and reliefs: 0.010 in over a 4 in bore is 2.06 cc, plus 3
        // for the reliefs, minus 5 for the dome, makes 0.06.
        QCOMPARE(Control<QLabel>(&dlg, CCompRatioDlg::kDeckVolume2)->text(), QString("0.06"));
        QVERIFY(!Control<QLabel>(&dlg, CCompRatioDlg::kPicture)->pixmap().isNull());
        QTest::keyClick(Edit(&dlg, CCompRatioDlg::kGasketThickness2), Qt::Key_Tab);
        QCOMPARE(Control<QLabel>(&dlg, CCompRatioDlg::kGasketVolume2)->text(), QString("8.65"));
        // 60 chamber + 0.06 deck + 8.65 gasket = 68.71 cc. The ratio is (823.9 + 68.71) / 68.71 =
        // 12.99.
        QCOMPARE(Control<QLabel>(&dlg, CCompRatioDlg::kTotal)->text(), QString("68.71 cc"));
        QCOMPARE(dlg.RatioText(), QString("12.99"));
        QVERIFY(dlg.grab().save(Shots() + "/compression-ratio-calculator.png"));
        QCOMPARE(beeps.count, 0);

        // A dome that leaves no volume: "Infinity", and Apply gives 96.
        Type(Edit(&dlg, CCompRatioDlg::kDome), "73.71");
        QCOMPARE(dlg.RatioText(), QString("Infinity"));
        Click(&dlg, CCompRatioDlg::kApply);
        QVERIFY(dlg.isVisible());
        QCOMPARE(Last(sink), 96);
        // 18.5 is shown but out of the engine's range: 89, nothing stored.
        Type(Edit(&dlg, CCompRatioDlg::kChamber2), "38.37");
        Type(Edit(&dlg, CCompRatioDlg::kDome), "5");
        QCOMPARE(dlg.RatioText(), QString("18.50"));
        Click(&dlg, CCompRatioDlg::kApply);
        QCOMPARE(Last(sink), 89);
        // The refused Apply must not store part of the entries, so the chamber volume is still
        // unset.
        QVERIFY(!doc.chamberVolume.IsValid());
        Type(Edit(&dlg, CCompRatioDlg::kChamber2), "60");
        Click(&dlg, CCompRatioDlg::kApply);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The engine gets the figures as rounded on the screen, so these comparisons are exact.
        QCOMPARE(doc.compressionRatio.GetValue(), 12.99f);
        QCOMPARE(doc.combustionSpace.GetValue(), 68.71f);
        QCOMPARE(doc.nCompressionMethod, 2);
        QCOMPARE(doc.deckVolume.GetValue(), 0.06f);
        // The measured volume belongs to the other method and stays empty.
        QVERIFY(!doc.deckMeasuredVolume.IsValid());
    }

    void compressionRatioMetricEntriesStayAsTyped() {
        Sink sink;
        CKestDoc doc;
        SetUpEngine(doc);
        doc.SetMetricUnits(1);
        // Set again after the switch of units, so the test works with the same 823.9 as the inch
        // test.
        doc.cylinderVolume.SetValue(823.9f);
        CCompRatioDlg dlg(doc);
        QVERIFY(ShowActive(dlg));
        Click(&dlg, CCompRatioDlg::kMeasuredMethod);
        QCOMPARE(dlg.Method(), 1);
        Type(Edit(&dlg, CCompRatioDlg::kChamber1), "60");
        // These are the inch entries times 25.4: 4.1 in is 104.14 mm, 0.04 in is 1.016 mm and 0.5
        // in is 12.7 mm.
        Type(Edit(&dlg, CCompRatioDlg::kGasketBore1), "104.14");
        Type(Edit(&dlg, CCompRatioDlg::kGasketThickness1), "1.016");
        Type(Edit(&dlg, CCompRatioDlg::kDownBore), "12.7");
        // Many recalculations: the millimetre entries come back unchanged.
        for (int i = 0; i < 20; ++i)
            Type(Edit(&dlg, CCompRatioDlg::kMeasured), i % 2 ? "110" : "110.5");
        // An entry turned into inches and back in each recalculation could drift in its last
        // digits, and twenty rounds would let that show.
        QCOMPARE(Edit(&dlg, CCompRatioDlg::kGasketBore1)->text(), QString("104.14"));
        QCOMPARE(Edit(&dlg, CCompRatioDlg::kDownBore)->text(), QString("12.70"));
        QCOMPARE(Control<QLabel>(&dlg, CCompRatioDlg::kGasketVolume1)->text(), QString("8.65"));
        const QString deck = Control<QLabel>(&dlg, CCompRatioDlg::kDeckVolume1)->text();
        // The same as the inch entries 4.1, 0.04 and 0.5.
        QCOMPARE(deck, QString::asprintf("%.2f", 110.0 - double(CylinderCc(4.0f, 0.5f))));
        // Both pages share the chamber and the gasket.
        Click(&dlg, CCompRatioDlg::kKnownMethod);
        QCOMPARE(Edit(&dlg, CCompRatioDlg::kGasketBore2)->text(), QString("104.14"));
        Click(&dlg, CCompRatioDlg::kMeasuredMethod);
        Click(&dlg, CCompRatioDlg::kApply);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(doc.nCompressionMethod, 1);
        // The engine keeps the millimetre figure itself, marked as foreign, not a converted one.
        QVERIFY(doc.gasketBore.IsForeign());
        QCOMPARE(doc.gasketBore.GetValue(), 104.14f);
        QCOMPARE(doc.downBoreDistance.GetValue(), 12.7f);
        // Dome and deck distance belong to the known-volumes method and must not be filled by this
        // one.
        QVERIFY(!doc.domeVolume.IsValid() && !doc.deckDistance.IsValid());
    }

    void airFuelTableScrollsToItsLastPoint() {
        Sink sink;
        CKestDoc doc;
        SetUpEngine(doc);
        doc.startRpm.SetValue(2000);
        doc.finishRpm.SetValue(8000);
        doc.rpmStep.SetValue(500);
        std::uint16_t nCode = 0;
        const int n = CAFRatioDlg::PointCount(doc, nCode);
        // (8000 - 2000) / 500 = 12 steps, which makes 13 points with both ends.
        QCOMPARE(n, 13);
        CAFRatioDlg dlg(doc, n);
        QVERIFY(ShowActive(dlg));
        QCOMPARE(dlg.RowRpm(0)->text(), QString("2000"));
        // The table carries one row past the finish, 14 in all. Ten are visible, so the bar runs
        // from 0 to 4.
        QCOMPARE(dlg.ScrollBar()->maximum(), 4);
        dlg.ScrollBar()->setValue(dlg.ScrollBar()->maximum());
        // Visible row 9 at scroll position 4 is table index 13: 2000 + 13 x 500 = 8500.
        QCOMPARE(dlg.RowRpm(9)->text(), QString("8500"));
        // The chart's axis reaches the last point.
        dlg.Chart()->Prepare();
        QCOMPARE(dlg.Chart()->AxisMax(CChart2D::kXAxis), 8500.0);
        QCOMPARE(dlg.Chart()->LastPoint(CChart2D::kFirstGroup, 0), 13);
        Type(dlg.RowEdit(9), "13.5");
        // The entry must land at index 13, the row number plus the scroll position, and not at
        // index 9.
        QCOMPARE(dlg.Chart()->YElement(CChart2D::kFirstGroup, 0, 13), 13.5);
        dlg.ScrollBar()->setValue(0);
        // The default ratio depends on the fuel, so without a fuel type the button can only answer
        // with a message.
        doc.fuelType.ClearValue();
        Click(&dlg, CAFRatioDlg::kFillDefault);  // no fuel type: 207
        QCOMPARE(Last(sink), 207);
        doc.fuelType.SetValue(20, "Propane", false);
        Click(&dlg, CAFRatioDlg::kFillDefault);
        // The fill covers the whole table, so the 13.5 typed at index 13 is gone as well.
        QCOMPARE(dlg.RowEdit(0)->text(), QString("15.60"));
        Type(dlg.RowEdit(2), "11");
        Type(dlg.RowEdit(3), "36");  // the table's own limit, not the single ratio's
        // Scrolled again, so that the 14 goes to index 13 while the 11 and 36 above went to
        // indexes 2 and 3.
        dlg.ScrollBar()->setValue(4);
        Type(dlg.RowEdit(9), "14");
        QCoreApplication::processEvents();
        dlg.Chart()->Refresh();
        QVERIFY(dlg.grab().save(Shots() + "/air-fuel-ratio-table.png"));
        Click(&dlg, CAFRatioDlg::kOk);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(doc.fuel.bCustomTable);
        QCOMPARE(doc.fuel.table[2].fRatio, 11.0f);
        QCOMPARE(doc.fuel.table[3].fRatio, 36.0f);
        // The last point within the engine's range keeps the filled 15.6; the 14 typed one row
        // further on does not touch it.
        QCOMPARE(doc.fuel.table[12].fRpm, 8000.0f);
        QCOMPARE(doc.fuel.table[12].fRatio, 15.6f);
        // The ratio of the extra row carries on through the rest of the hundred entries, so each
        // index from 13 up holds 14.
        for (int i = 13; i < 100; ++i)
            QCOMPARE(doc.fuel.table[static_cast<std::size_t>(i)].fRatio, 14.0f);
    }

    void airFuelTableRangesAtTheEdges() {
        Sink sink;
        CKestDoc doc;
        SetUpEngine(doc);
        doc.startRpm.SetValue(3000);
        doc.finishRpm.SetValue(7500);
        // Nine steps make ten points, and the extra row is the eleventh. That is one more than the
        // window shows, the smallest table that has to scroll.
        doc.rpmStep.SetValue(500);  // n = 10: eleven points
        std::uint16_t nCode = 0;
        CAFRatioDlg ten(doc, CAFRatioDlg::PointCount(doc, nCode));
        QVERIFY(ShowActive(ten));
        QVERIFY(ten.ScrollBar()->isEnabled());
        ten.ScrollBar()->setValue(ten.ScrollBar()->maximum());
        // Scrolled by one, visible row 9 is index 10: 3000 + 10 x 500 = 8000.
        QCOMPARE(ten.RowRpm(9)->text(), QString("8000"));
        Click(&ten, CAFRatioDlg::kCancel);
        QVERIFY(!doc.fuel.bCustomTable);

        // A start at or above the finish: the engine check's message, no dialog.
        doc.startRpm.SetValue(8000);
        doc.finishRpm.SetValue(3000);
        // The range is checked before a dialog is built. A modal dialog opened here would wait for
        // a user and stop the run.
        QVERIFY(!RunAirFuelTable(doc));
        QCOMPARE(Last(sink), 191);
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        doc.startRpm.SetValue(2000);
        doc.finishRpm.SetValue(4000);  // five points: six rows, four "NA"
        CAFRatioDlg five(doc, CAFRatioDlg::PointCount(doc, nCode));
        QVERIFY(ShowActive(five));
        QVERIFY(!five.ScrollBar()->isEnabled());
        // The extra row again: the finish of 4000 is row 4, and row 5 goes one step further.
        // Everything fits, so the bar is off.
        QCOMPARE(five.RowRpm(5)->text(), QString("4500"));
        for (int r = 6; r < 10; ++r) {
            QCOMPARE(five.RowRpm(r)->text(), QString("NA"));
            QVERIFY(!five.RowEdit(r)->isEnabled());
        }
    }

    void portFlowEditsImportsSavesAndOpens() {
        Sink sink;
        BeepCounter beeps;
        CKestDoc doc;
        SetUpEngine(doc);
        doc.headFlow.ApplyHeadType(4);
        const std::string folder = m_dir.path().toStdString();
        const std::string fp = folder + "/bench.fp";
        // Two points, the first at zero lift, which the import refuses.
        WriteFlowBenchFile(fp, {{0.0f, 5.0f}, {0.1f, 60.0f}}, "zero lift");
        const std::string good = folder + "/ported.fp";
        std::vector<std::pair<float, float>> pairs;
        for (int i = 1; i <= 25; ++i)
            pairs.push_back({0.03f * float(i), 20.0f + 300.0f * 0.03f * float(i)});
        WriteFlowBenchFile(good, pairs, "Ported on the bench");
        QString chosen;
        // The hook reads chosen at the moment a file is asked for, so each assignment below picks
        // the file for the next click. It refers to a local of this test, which is why the earlier
        // hook is put back at the end.
        const FileDialogHook previous = SetFileDialogHook(
            [&chosen](const FileDialogRequest&) { return std::optional<QString>(chosen); });

        CAirFlowDlg dlg(doc.headFlow, doc.airflowFile);
        QVERIFY(ShowActive(dlg));
        // A reference into the dialog, so the checks see each edit at once. The engine's own data
        // change only with OK.
        CCylHeadFlow& w = dlg.WorkingCopy();
        QCOMPARE(w.IntakePointCount(), 8);
        // Spin up: the new point continues the step; only its own side's flow.
        const float fExhaustLast = w.Flow(FlowSide::Exhaust, 7).GetValue();
        auto* spin = Control<CPointCountSpin>(&dlg, CAirFlowDlg::kIntakeSpin);
        spin->stepBy(1);
        QCOMPARE(w.IntakePointCount(), 9);
        QCOMPARE(spin->value(), 9);
        // The last lift is 0.7 and the step before it 0.05, so the new point lands on 0.75. Its
        // flow repeats that of the point before.
        QVERIFY(std::abs(w.Lift(FlowSide::Intake, 8).GetValue() - 0.75f) < 1e-5f);
        QCOMPARE(w.Flow(FlowSide::Intake, 8).GetValue(), w.Flow(FlowSide::Intake, 7).GetValue());
        QCOMPARE(w.Flow(FlowSide::Exhaust, 7).GetValue(), fExhaustLast);
        QVERIFY(dlg.LiftEdit(FlowSide::Intake, 8)->isEnabled());
        QVERIFY(!dlg.LiftEdit(FlowSide::Intake, 9)->isEnabled());
        // Equal last lifts: the step up is refused with 51.
        Type(dlg.LiftEdit(FlowSide::Intake, 8), "0.7");
        spin->stepBy(1);
        QCOMPARE(Last(sink), 51);
        QCOMPARE(w.IntakePointCount(), 9);
        // After a refused entry the spins do nothing until a field is taken.
        Type(dlg.FlowEdit(FlowSide::Intake, 0), "5000");
        QTRY_VERIFY(!CEditFloatPt::IsRefusing());
        QCOMPARE(beeps.count, 1);
        QVERIFY(!dlg.CountsEnabled());
        // The spin must ignore this step, as the field beside it still holds text that was not
        // accepted.
        spin->stepBy(-1);
        QCOMPARE(w.IntakePointCount(), 9);
        Type(dlg.FlowEdit(FlowSide::Intake, 0), "130");
        QVERIFY(dlg.CountsEnabled());
        spin->stepBy(-1);
        QCOMPARE(w.IntakePointCount(), 8);

        // A failed import leaves the data as they were.
        const CCylHeadFlow before(w);
        chosen = QString::fromStdString(fp);
        Click(&dlg, CAirFlowDlg::kImportIntake);
        QCOMPARE(Last(sink), 57);
        QCOMPARE(w.IntakePointCount(), before.IntakePointCount());
        QCOMPARE(w.Lift(FlowSide::Intake, 0).GetValue(),
                 before.Lift(FlowSide::Intake, 0).GetValue());
        // A good one: ten points, its description as the intake notes.
        chosen = QString::fromStdString(good);
        Click(&dlg, CAirFlowDlg::kImportIntake);
        // The 25 pairs of the file are thinned to the ten points a side can hold.
        QCOMPARE(w.IntakePointCount(), 10);
        QCOMPARE(w.IntakeNotes(), std::string("Ported on the bench"));
        // Only the file name is kept here, without its folder.
        QCOMPARE(dlg.AssociatedFile().GetText(), std::string("ported.fp"));
        QVERIFY(dlg.grab().save(Shots() + "/port-flow-data-entry.png"));

        // Save, open again, edit a flow: OK meets 108.
        Type(Control<QLineEdit>(&dlg, CAirFlowDlg::kDescription), "Ported wedge");
        const QString kfw = m_dir.path() + "/Ported wedge.kfw";
        chosen = kfw;
        Click(&dlg, CAirFlowDlg::kSaveAs);
        QVERIFY(QFileInfo::exists(kfw));
        // Saving clears the modified flag and moves the link from the bench file to the new one.
        QVERIFY(!w.IsModified());
        QCOMPARE(dlg.AssociatedFile().GetText(), std::string("Ported wedge.kfw"));
        // The hook still returns the path just saved, so this reads the same file back.
        Click(&dlg, CAirFlowDlg::kOpen);
        QCOMPARE(w.Description(), std::string("Ported wedge"));
        Type(dlg.FlowEdit(FlowSide::Exhaust, 0), "77");
        QVERIFY(w.IsModified());
        // One scripted answer: the first OK gets Cancel for message 108 and the dialog stays open.
        // With the list empty the sink answers IDOK, so the second press goes through.
        sink.answers = {IDCANCEL};
        Click(&dlg, CAirFlowDlg::kOk);
        QCOMPARE(Last(sink), 108);
        QVERIFY(dlg.isVisible());
        Click(&dlg, CAirFlowDlg::kOk);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(doc.headFlow.Description(), std::string("Ported wedge"));
        QCOMPARE(doc.headFlow.Flow(FlowSide::Exhaust, 0).GetValue(), 77.0f);
        QVERIFY(!doc.airflowFile.IsValid());  // the data no longer match the file
        SetFileDialogHook(previous);
    }

    void portFlowCalcOthersFromTheFieldLeft() {
        Sink sink;
        CKestDoc doc;
        SetUpEngine(doc);
        doc.headFlow.ApplyHeadType(4);
        doc.headFlow.SetExhaustPointCount(4);
        CAirFlowDlg dlg(doc.headFlow, doc.airflowFile);
        QVERIFY(ShowActive(dlg));
        auto* calcOthers = Control<QPushButton>(&dlg, CAirFlowDlg::kCalcOthers);
        QVERIFY(!calcOthers->isEnabled());
        // Typed but not left: the button needs a lift field in use, not a committed value.
        Type(dlg.LiftEdit(FlowSide::Exhaust, 0), "0.1", false);
        QVERIFY(calcOthers->isEnabled());
        Click(&dlg, CAirFlowDlg::kCalcOthers);
        // The first lift sets the step, so 0.1 gives 0.1, 0.2, 0.3 and 0.4 over the four exhaust
        // points.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(dlg.LiftEdit(FlowSide::Exhaust, i)->text(),
                     QString::asprintf("%.3f", 0.1 * (i + 1)));
        // The click must not cost the field its focus, so the user can type another first lift
        // straight away.
        QVERIFY(dlg.LiftEdit(FlowSide::Exhaust, 0)->hasFocus());
        // Leaving a lift for another field puts the button out of use.
        Type(dlg.FlowEdit(FlowSide::Exhaust, 0), "90", false);
        QVERIFY(!calcOthers->isEnabled());
        // Cancel: the engine keeps its own lifts.
        Click(&dlg, CAirFlowDlg::kCancel);
        // The working copy had 0.2 at this point after the calculation; the engine still has 0.3.
        QCOMPARE(doc.headFlow.Lift(FlowSide::Exhaust, 1).GetValue(), 0.3f);
    }

    void portFlowOpenShowsTheEngineUnits() {
        Sink sink;
        CKestDoc doc;
        SetUpEngine(doc);
        doc.headFlow.ApplyHeadType(4);
        doc.headFlow.SetDescription("Metric head");
        const std::filesystem::path kfw =
            std::filesystem::path(m_dir.path().toStdString()) / "metric.kfw";
        // Saved before the switch to metric, so opening the file later has to convert it.
        QVERIFY(doc.headFlow.SaveFile(kfw));
        doc.SetMetricUnits(1);
        const FileDialogHook previous = SetFileDialogHook([&kfw](const FileDialogRequest&) {
            return std::optional<QString>(QString::fromStdString(kfw.string()));
        });
        CAirFlowDlg dlg(doc.headFlow, doc.airflowFile);
        QVERIFY(ShowActive(dlg));
        // A file that is no airflow file, and a flow-bench file of one point:
        // their messages, and the working copy as it was.
        const std::filesystem::path text =
            std::filesystem::path(m_dir.path().toStdString()) / "notes.txt";
        std::ofstream(text) << "not flow data\n";
        const std::filesystem::path single =
            std::filesystem::path(m_dir.path().toStdString()) / "single.fp";
        WriteFlowBenchFile(single.string(), {{0.3f, 150.0f}}, "one point");
        const CCylHeadFlow before(dlg.WorkingCopy());
        for (const std::filesystem::path& bad : {text, single}) {
            const std::size_t nShown = sink.numbers.size();
            // Captures the loop variable by reference, so this hook is good for the current round
            // only; another is set after the loop.
            SetFileDialogHook([&bad](const FileDialogRequest&) {
                return std::optional<QString>(QString::fromStdString(bad.string()));
            });
            Click(&dlg, bad == text ? CAirFlowDlg::kOpen : CAirFlowDlg::kImportIntake);
            // Exactly one message for each bad file, so a failure is not reported a second time on
            // its way up.
            QCOMPARE(sink.numbers.size(), nShown + 1);
            QCOMPARE(dlg.WorkingCopy().Description(), before.Description());
            QCOMPARE(dlg.WorkingCopy().IntakePointCount(), before.IntakePointCount());
            // The failed attempts must not switch the units either.
            QCOMPARE(dlg.WorkingCopy().Units(), 1);
            QVERIFY(!dlg.WorkingCopy().IsModified());
        }
        SetFileDialogHook([&kfw](const FileDialogRequest&) {
            return std::optional<QString>(QString::fromStdString(kfw.string()));
        });
        Click(&dlg, CAirFlowDlg::kOpen);
        QCOMPARE(dlg.WorkingCopy().Units(), 1);
        // 0.2 x 25.4 = 5.08 mm.
        QCOMPARE(dlg.LiftEdit(FlowSide::Intake, 0)->text(), QString("5.08"));  // 0.2 in
        // Saved and taken without a change: the file stays the engine's.
        Click(&dlg, CAirFlowDlg::kOk);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Conversion to the engine's units does not count as a change, so the link to the file
        // survives OK.
        QCOMPARE(doc.airflowFile.GetText(), std::string("metric.kfw"));
        SetFileDialogHook(previous);
    }
};

// Supplies main with the application object that the widgets need. The include after it brings in
// the meta-object code of the class, which is declared in a source file and not in a header.
QTEST_MAIN(CalculatorDialogsTest)
#include "CalculatorDialogsTest.moc"
