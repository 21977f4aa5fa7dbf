// The engine form driven as a user drives it, in the engine document's
// workbook: building an engine from a new document through the fields and
// pop-ups alone, running it and reading the results table; printing the form
// and the tables to PDF (read back with pdftotext); refused values;
// cross-field rules; the enable rules; the radios and check boxes; hover
// highlight; Tab inside a group; units there and back. Pictures of the form
// and the tables, the printout and its engine file are kept in screenshots/
// beside the test program.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "app/KestDoc.h"
#include "app/ResultsTable.h"
#include "app/SimResults.h"
#include "app/tests/ui/EngineFormFixture.h"
#include "app/ui/Commands.h"
#include "app/ui/CompressorLamp.h"
#include "app/ui/EngineFormView.h"
#include "app/ui/EngineWorkbookView.h"
#include "app/ui/FormGroup.h"
#include "app/ui/FormGroupField.h"
#include "app/ui/KestDocument.h"
#include "app/ui/ResultsTableView.h"
#include "base/MessageSink.h"
#include "base/Paths.h"
#include "base/StrFormat.h"
#include "calc/CylHeadFlow.h"
#include "calc/ui/CalculatorTools.h"
#include "cam/ui/CamCommands.h"
#include "catalog/PartCat.h"
#include "controls/ui/ColorSchemeStyle.h"
#include "controls/ui/ColorTabWnd.h"
#include "controls/ui/EditFloatPt.h"
#include "controls/ui/LightBar.h"
#include "controls/ui/PopUpStatic.h"
#include "platform/FileDialogs.h"
#include "platform/Printing.h"

using namespace kst;
using kst::test::RecordingSink;

namespace {

// The first catalog part a pop-up offers (depth first).
QAction* FirstPart(QMenu* menu) {
    if (menu == nullptr) return nullptr;
    for (QAction* action : menu->actions()) {
        if (QAction* inner = FirstPart(action->menu())) return inner;
        if (!action->isSeparator() && action->menu() == nullptr && action->data().toInt() > 0)
            return action;
    }
    return nullptr;
}

QAction* FindAction(QMenu* menu, int nId) {
    if (menu == nullptr) return nullptr;
    for (QAction* action : menu->actions()) {
        if (action->data().toInt() == nId) return action;
        if (QAction* inner = FindAction(action->menu(), nId)) return inner;
    }
    return nullptr;
}

}  // namespace

class EngineFormTest : public QObject, protected test::EngineFormFixture {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    CFormGroupField* F(int nId) { return m_pForm->Field(nId); }

    // Types into a field and ends the entry with Return, as a user does.
    void Type(int nId, const QString& text) {
        QLineEdit* edit = F(nId)->Edit();
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        // The form takes a stored value once the focus move is over.
        QCoreApplication::processEvents();
    }
    bool Pick(int nField, int nCommand) {
        QAction* action = FindAction(F(nField)->Popup(), nCommand);
        if (action == nullptr) return false;
        action->trigger();
        return true;
    }
    // What the field shows: its value and, for most values, the unit.
    bool PickFirst(int nField) {
        QAction* action = FirstPart(F(nField)->Popup());
        if (action == nullptr) return false;
        action->trigger();
        return true;
    }
    QString Text(int nId) { return F(nId)->DisplayText(); }
    QString Note(int nId) { return m_pForm->Note(nId)->text(); }

    // A whole engine from a new document, through the form alone: a short
    // block and a bore, a head and a cam from their pop-ups, every other
    // empty value from its pop-up, and the RPM range typed.
    void BuildEngine() {
        QVERIFY(Pick(1014, 34004));  // an American small-block V8
        Type(1021, "4.060");
        QCOMPARE(Doc().bore.GetValue(), 4.06f);
        QVERIFY(Text(1021).startsWith("4.060"));
        // The derived total volume followed the bore.
        QVERIFY(Doc().blockVolume.IsValid());
        QCOMPARE(Text(1028), QString::fromStdString([&] {
                     std::string s;
                     Doc().blockVolume.GetStringWithUnits(s);
                     return s;
                 }()));

        QVERIFY(Pick(1036, 32798));
        QCOMPARE(Doc().headType.GetValue(), 4);
        // The head's valves sized by the document, from the valve pop-up.
        QVERIFY(Pick(1038, DocCommand::kAutoValveSizes));
        QVERIFY(Doc().intakeValveDia.IsValid() && Doc().exhaustValveDia.IsValid());
        QCOMPARE(Note(1038), QString("(Auto)"));
        QCOMPARE(F(1038)->Mode(), FieldMode::kPickOnly);
        QVERIFY(Pick(1122, 34879));
        QVERIFY(Doc().camshaft.lowSpeedCam.camshaftType.IsValid());

        // Group by group, as the lights ask for them.
        for (CFormGroup* group : m_pForm->Groups()) {
            for (CFormGroupField* field : group->Fields()) {
                if (!field->isEnabled() || field->Mode() == FieldMode::kDisplay ||
                    field->Record()->IsValid() || field->Popup() == nullptr)
                    continue;
                QVERIFY2(PickFirst(field->Id()), qPrintable(QString::number(field->Id())));
            }
        }
        Type(1117, "1");  // header pipes per cylinder have no pop-up
        for (CFormGroup* group : m_pForm->Groups()) {
            QVERIFY2(group->IsComplete(), qPrintable(group->Caption()));
            QVERIFY(group->LightBar() == nullptr || group->LightBar()->IsOn());
        }

        Type(2717, "3000");
        Type(2719, "5000");
        Type(2715, "500");
        QCOMPARE(Doc().startRpm.GetValue(), 3000);
        QCOMPARE(Doc().finishRpm.GetValue(), 5000);
        std::uint16_t nCode = 0;
        QVERIFY2(Doc().ValidateEngine(nCode), qPrintable(QString("incomplete: %1").arg(nCode)));
    }

    void SetAutoRunFromTheMenu(bool bOn) {
        if (Doc().bAutoRun != bOn) QVERIFY(m_pDocument->OnCmdMsg(Cmd::kAutoRun));
        QCOMPARE(Doc().bAutoRun, bOn);
    }

    void SetAutoRun(bool bOn) {
        QAbstractButton* box = m_pForm->Button(FormId::kAutoRun);
        if (box->isChecked() != bOn) box->click();
        QCOMPARE(Doc().bAutoRun, bOn);
        QCOMPARE(box->isChecked(), bOn);
    }

    // The text of a PDF, read back with pdftotext (empty when it is missing).
    static QString PdfText(const QString& path) {
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), path, QStringLiteral("-")});
        if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
        return QString::fromUtf8(process.readAllStandardOutput());
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        SetUserDataDir(m_dir.path().toStdString());
    }

    void init() { QVERIFY(OpenWorkbook()); }

    void cleanup() { CloseWorkbook(); }

    void buildRunAndReadTheTable() {
        RecordingSink sink;
        CResultsTableView& table = *m_pWorkbook->Results();
        // Without Auto Run nothing runs while the engine is built.
        SetAutoRun(false);
        BuildEngine();
        QCOMPARE(Doc().GetSimResults().Count(), 0);
        QCOMPARE(table.CurrentTable().RowCount(), 0);

        // Run through the document's menu command.
        QVERIFY(m_pDocument->OnCmdMsg(Cmd::kRun));
        const CSimResults& results = Doc().GetSimResults();
        QCOMPARE(results.Count(), 5);

        // The table shows exactly the document's results.
        const CResultsTable shown = table.CurrentTable();
        QCOMPARE(shown.RowCount(), results.Count());
        for (int row = 0; row < shown.RowCount(); ++row) {
            QCOMPARE(shown.Cell(row, 0), StrFormat("%.0f", results.Curve(1)[row]));
            QCOMPARE(shown.Cell(row, 1), StrFormat("%.0f", results.Curve(2)[row]));
            QCOMPARE(shown.Cell(row, 2), StrFormat("%.0f", results.Curve(3)[row]));
            QCOMPARE(shown.Cell(row, 7), StrFormat("%.1f", results.Curve(8)[row]));
        }
        QCOMPARE(shown.Cell(0, 0), std::string("3000"));
        QVERIFY(results.Curve(2)[2] > 50.0f);  // a V8 at 4000 rpm makes power

        // Screenshots of the form and the table, kept in the build tree.
        const QString shots = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(shots);
        QVERIFY(m_pForm->FormWidget()->grab().save(shots + "/engine-form.png"));
        m_pWorkbook->Tabs()->setCurrentIndex(CEngineWorkbookView::kResultsTab);
        QVERIFY(m_pWorkbook->grab().save(shots + "/results-table.png"));
        m_pWorkbook->Tabs()->setCurrentIndex(CEngineWorkbookView::kProResultsTab);
        QVERIFY(m_pWorkbook->grab().save(shots + "/pro-results-table.png"));
        m_pWorkbook->Tabs()->setCurrentIndex(CEngineWorkbookView::kFormTab);

        // A changed range without a run keeps showing the run that was made.
        Type(2719, "7000");
        QCOMPARE(table.CurrentTable().RowCount(), 5);
        QCOMPARE(table.CurrentTable().Cell(4, 0), std::string("5000"));
        // The menu's Auto Run and the form's check box are one setting.
        SetAutoRunFromTheMenu(true);
        QVERIFY(m_pForm->Button(FormId::kAutoRun)->isChecked());
        SetAutoRunFromTheMenu(false);
        QVERIFY(!m_pForm->Button(FormId::kAutoRun)->isChecked());
        // With Auto Run the next change runs the engine again.
        SetAutoRun(true);
        Type(2719, "4000");
        QCOMPARE(Doc().GetSimResults().Count(), 3);
        QCOMPARE(table.CurrentTable().RowCount(), 3);
        QCOMPARE(table.CurrentTable().Cell(2, 0), std::string("4000"));
    }

    void printsTheEngineAndItsResultsToPdf() {
        RecordingSink sink;
        SetAutoRun(false);
        BuildEngine();
        Type(1119, "31.5");
        m_pForm->NotesEdit()->setPlainText(QStringLiteral("Dyno sheet for the club racer"));
        QVERIFY(m_pDocument->OnCmdMsg(Cmd::kRun));
        const CResultsTable basic(Doc().GetSimResults(), ResultsTableKind::Basic, false);
        const CResultsTable extended(Doc().GetSimResults(), ResultsTableKind::Extended, false);
        QCOMPARE(basic.RowCount(), 5);

        // The form's pages, as File Print prints them from the engine tab.
        const QString pdf = m_dir.filePath("engine.pdf");
        IPrintable* printable = m_pWorkbook->GetPrintable();
        QVERIFY(printable == m_pForm->GetPrintable());
        QVERIFY(PrintToPdf(*printable, pdf).bOk);
        const QString text = PdfText(pdf);
        // The printout and its engine, kept in the build tree to look at.
        const QString kept = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(kept);
        QFile::remove(kept + "/engine-print.pdf");
        QFile::copy(pdf, kept + "/engine-print.pdf");
        QVERIFY(Doc().OnSaveDocument(std::filesystem::path((kept + "/engine.kvr").toStdString())));
        if (text.isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 9);  // the form, the flow data, two tables and four charts
        for (int page = 0; page < 9; ++page) {
            QVERIFY2(pages[page].contains(QString::fromStdString(Doc().GetTitle())),
                     qPrintable(pages[page]));
            // (pdftotext reads the two spaces after the name as one)
            QVERIFY(pages[page].contains(QRegularExpression("Kestrune +Version 4\\.23\\.0308")));
            QVERIFY(pages[page].contains(QString("Page %1 of 9").arg(page + 1)));
        }
        // Page 1: the upper groups with their values; page 2 the lower ones.
        QVERIFY(
            pages[0].contains(QRegularExpression("Bore: +4\\.060 in\n")));  // value and unit once
        for (const char* item : {"Short Block", "Bore:", "4.060", "Cylinder Heads", "Compression",
                                 "Induction", "Fuel", "Gasoline"})
            QVERIFY2(pages[0].contains(item), item);
        QVERIFY(pages[0].contains(QRegularExpression("X +Rod Ratio Mode")));
        QVERIFY(pages[0].contains(QRegularExpression("_ +Auto Run")));
        for (const char* item :
             {"Surge: OK", "Choke: OK", "Overspeed: OK"})  // the compressor indicators
            QVERIFY2(pages[0].contains(item), item);
        QVERIFY(!pages[0].contains("CR Calc"));  // push buttons are not printed
        for (const char* item : {"Exhaust", "Header Length:", "31.500", "Camshaft", "Notes",
                                 "Dyno sheet for the club racer"})
            QVERIFY2(pages[1].contains(item), item);
        QVERIFY(!pages[1].contains("Bore:"));
        // Page 3: the cylinder-head flow data, all ten rows.
        QVERIFY(pages[2].contains("CYLINDER HEAD AIRFLOW DATA"));
        QVERIFY(pages[2].contains("Intake Valve") && pages[2].contains("Exhaust Valve"));
        QVERIFY(pages[2].contains("Test Diameter:") && pages[2].contains("Valves Per Port:"));
        const CCylHeadFlow& flow = Doc().headFlow;
        const auto spec = [](const CSimSpec& record) {
            std::string value;
            record.GetString(value);
            return QRegularExpression::escape(QString::fromStdString(value));
        };
        for (int i = 0; i < CCylHeadFlow::kMaxPoints; ++i) {
            // Lift and flow of both sides on one line; points not in use read "***".
            const QString row = spec(flow.Lift(FlowSide::Intake, i)) + " +" +
                                spec(flow.Flow(FlowSide::Intake, i)) + " +" +
                                spec(flow.Lift(FlowSide::Exhaust, i)) + " +" +
                                spec(flow.Flow(FlowSide::Exhaust, i));
            QVERIFY2(pages[2].contains(QRegularExpression(row)), qPrintable(row));
        }
        QVERIFY(flow.IntakePointCount() < CCylHeadFlow::kMaxPoints);
        QCOMPARE(pages[2].count("***"),
                 2 * (CCylHeadFlow::kMaxPoints - flow.IntakePointCount()) +
                     2 * (CCylHeadFlow::kMaxPoints - flow.ExhaustPointCount()));
        // Pages 4 and 5: the two tables of the run, upper-case titles.
        QVERIFY(pages[3].contains(CResultsTable::kPaperTitle));
        QVERIFY(pages[4].contains(CResultsTable::kPaperTitle));
        const auto rowPattern = [](const CResultsTable& table, int row) {
            QStringList cells;
            for (int col = 0; col < table.ColumnCount(); ++col)
                cells << QRegularExpression::escape(QString::fromStdString(table.Cell(row, col)));
            return QRegularExpression(cells.join(" +"));
        };
        for (int row = 0; row < basic.RowCount(); ++row) {
            QVERIFY2(pages[3].contains(rowPattern(basic, row)),
                     qPrintable(QString::fromStdString(basic.ToText())));
            QVERIFY2(pages[4].contains(rowPattern(extended, row)), qPrintable(pages[4]));
        }
        QVERIFY(pages[3].contains("Averages:"));
        QVERIFY(pages[3].contains(QString::fromStdString(basic.Averages()[1])));

        // A window never shown (printing from the command line) prints the same form.
        {
            CEngineWorkbookView hidden(*m_pDocument);
            hidden.OnInitialUpdate();
            const QString hiddenPdf = m_dir.filePath("hidden.pdf");
            QVERIFY(PrintToPdf(*hidden.GetPrintable(), hiddenPdf).bOk);
            const QStringList hiddenPages =
                PdfText(hiddenPdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
            QCOMPARE(hiddenPages.size(), 9);
            QVERIFY(hiddenPages[0].contains(QRegularExpression("Bore: +4\\.060 in\n")));
            QVERIFY(hiddenPages[1].contains(QRegularExpression("Header Length: +31\\.500 in")));
        }

        // From the results tab, the table alone on one page.
        m_pWorkbook->Tabs()->setCurrentIndex(CEngineWorkbookView::kResultsTab);
        const QString tablePdf = m_dir.filePath("table.pdf");
        QVERIFY(PrintToPdf(*m_pWorkbook->GetPrintable(), tablePdf).bOk);
        const QString tableText = PdfText(tablePdf);
        QCOMPARE(tableText.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), 1);
        QVERIFY(tableText.contains(CResultsTable::kPaperTitle));
        QVERIFY(tableText.contains(rowPattern(basic, 4)));
    }

    void aLongRunPrintsEveryRowOnItsPage() {
        // 68 points, the most a run has: both tables shrink to their page.
        CSimResults& results = Doc().GetSimResults();
        for (int i = 0; i < 68; ++i) {
            results.Curve(1)[i] = 2000.0f + 100.0f * static_cast<float>(i);
            results.Curve(2)[i] = 150.0f + static_cast<float>(i);
        }
        results.SetCount(68);
        const QString pdf = m_dir.filePath("long-run.pdf");
        QVERIFY(PrintToPdf(*m_pForm->GetPrintable(), pdf).bOk);
        const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        if (pages.isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
        QCOMPARE(pages.size(), 9);
        for (int page : {3, 4}) {
            QVERIFY2(pages[page].contains(QRegularExpression("\\b2000 +150\\b")),
                     qPrintable(pages[page]));
            QVERIFY2(pages[page].contains(QRegularExpression("\\b8700 +217\\b")),
                     qPrintable(pages[page]));
            QVERIFY(pages[page].contains("Averages:"));
        }
        m_pWorkbook->Tabs()->setCurrentIndex(CEngineWorkbookView::kProResultsTab);
        const QString tablePdf = m_dir.filePath("long-table.pdf");
        QVERIFY(PrintToPdf(*m_pWorkbook->GetPrintable(), tablePdf).bOk);
        const QString table = PdfText(tablePdf);
        QVERIFY(table.contains(QRegularExpression("\\b8700 +217\\b")) &&
                table.contains("Averages:"));
    }

    void refusedValueKeepsTheRecordAndTheFocus_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("bore above its limit") << 1021 << "99"
                                              << "Valid Bore value Required";
        QTest::newRow("bore of no size") << 1021 << "0"
                                         << "Valid Bore value Required";
        QTest::newRow("start rpm below its limit") << 2717 << "10"
                                                   << "Valid Simulation Start RPM value Required";
        QTest::newRow("compression ratio") << 1042 << "40"
                                           << "Compression Ratio Selection Required";
        QTest::newRow("lifter rate") << 1150 << "999"
                                     << "A valid Cam Lifter Acceleration value is Required";
        QTest::newRow("exhaust advance") << 1179 << "999"
                                         << "Exhaust Lobe Advance/Retard value is Required";
    }
    void refusedValueKeepsTheRecordAndTheFocus() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        RecordingSink sink;
        const std::string before = [&] {
            std::string s;
            F(field)->Record()->GetString(s);
            return s;
        }();
        const bool bModified = Doc().IsModified();
        Type(field, typed);
        QTRY_VERIFY_WITH_TIMEOUT(sink.Saw(message.toStdString()), 2000);
        std::string after;
        F(field)->Record()->GetString(after);
        QCOMPARE(after, before);
        QCOMPARE(Doc().IsModified(), bModified);
        // Leaving the field with Tab does not get past the refusal.
        QTest::keyClick(F(field)->Edit(), Qt::Key_Tab);
        QTRY_VERIFY(F(field)->Edit()->hasFocus());
        QVERIFY(m_pForm->Prompt().startsWith("Enter"));
    }

    void aFieldsPromptReachesTheStatusLine() {
        QMainWindow main;
        auto* workbook = new CEngineWorkbookView(*m_pDocument);
        main.setCentralWidget(workbook);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        workbook->Form()->Field(1021)->Edit()->setFocus();
        QVERIFY(main.statusBar()->currentMessage().startsWith("Enter"));
        QCOMPARE(main.statusBar()->currentMessage(), workbook->Form()->Prompt());
    }

    void aClosedFormLeavesNoWidgetToTheStyleSheet() {
        // The style sheet keeps what it knows of each widget until the
        // widget's destruction tells it; a field that cut that notice made
        // the next style sheet polish a deleted field.
        qApp->setStyleSheet(QStringLiteral("QLineEdit { color: black; }"));
        {
            CEngineWorkbookView workbook(*m_pDocument);
            workbook.show();
            QCoreApplication::processEvents();
        }
        qApp->setStyleSheet(QStringLiteral("QLineEdit { color: blue; }"));
        qApp->setStyleSheet(QString());
        QVERIFY(m_pForm->Field(1021)->Edit()->isVisible());
    }

    void pipesNeverNarrowTowardsTheirEnd_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("wide");    // typed first
        QTest::addColumn<int>("narrow");  // typed smaller, then widened
        QTest::addColumn<QString>("message");
        QTest::newRow("header exit") << 1 << 1152 << 1219 << "header Exit Diameter must be";
        QTest::newRow("header inlet") << 1 << 1219 << 1152 << "";  // a narrower inlet is fine
        QTest::newRow("collector exit") << 1 << 1225 << 1227 << "collector Exit Diameter must be";
        QTest::newRow("megaphone after a collector")
            << 3 << 1225 << 1233 << "than the collector Inlet";
        QTest::newRow("megaphone after a header") << 2 << 1219 << 1233 << "than the header Exit";
    }
    void pipesNeverNarrowTowardsTheirEnd() {
        QFETCH(int, style);
        QFETCH(int, wide);
        QFETCH(int, narrow);
        QFETCH(QString, message);
        RecordingSink sink;
        const auto pickStyle = [this](int n) {
            for (const PartCatEntry& entry : PartCatGroupEntries(PartCatGroup::ExhaustStyle))
                if (entry.m_nPartNum == n) return Pick(1114, static_cast<int>(entry.m_nID));
            return false;
        };
        // The wide end is typed with the normal style, which leaves it open.
        QVERIFY(pickStyle(1));
        Type(wide, "2.5");
        QVERIFY(pickStyle(style));
        Type(narrow, "2.0");
        const auto* wideSpec = static_cast<const CFloatPtSpec*>(F(wide)->Record());
        const auto* narrowSpec = static_cast<const CFloatPtSpec*>(F(narrow)->Record());
        if (message.isEmpty()) {
            QVERIFY(sink.shown.empty());
            QCOMPARE(narrowSpec->GetValue(), 2.0f);
            return;
        }
        QVERIFY2(sink.Saw(message.toStdString()), qPrintable(message));
        QCOMPARE(static_cast<int>(sink.shown.size()), 1);
        QCOMPARE(narrowSpec->GetValue(), wideSpec->GetValue());
        QVERIFY(Text(narrow).startsWith(
            QString::fromStdString(StrFormat(narrowSpec->GetFormat(), 2.5f))));
    }

    void aPickedPartObeysThePipeRulesToo() {
        RecordingSink sink;
        Type(1219, "1.5");
        QVERIFY(Pick(1152, 35061));  // a 2.0 in header inlet from the pop-up
        QCOMPARE(Doc().headerInlet.GetValue(), 2.0f);
        QVERIFY(sink.Saw("header Exit Diameter must be"));
        QCOMPARE(Doc().headerExit.GetValue(), 2.0f);
        QVERIFY(Text(1219).startsWith("2.000"));
        // A pick that breaks no rule shows nothing.
        sink.shown.clear();
        QVERIFY(Pick(1152, 35057));
        QCOMPARE(Doc().headerInlet.GetValue(), 1.0f);
        QCOMPARE(Doc().headerExit.GetValue(), 2.0f);
        QVERIFY(sink.shown.empty());
    }

    void runnerBeginningAreaFollowsALargerMinimum() {
        RecordingSink sink;
        Type(1106, "2");
        Type(1108, "3");
        QVERIFY(sink.Saw("Beginning Area has been adjusted"));
        QCOMPARE(Doc().runnerBeginArea.GetValue(), 3.0f);
    }

    void forcedInductionControlsFollowTheBlower_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("enabled");
        const QList<int> none;
        QTest::newRow("none") << 0 << none;
        QTest::newRow("turbo") << 1 << QList<int>{1094, 1095, 1096, 1086, 1072, 1074};
        QTest::newRow("centrifugal") << 2 << QList<int>{1088, 1090, 1086, 1072, 1074};
        QTest::newRow("Roots") << 3 << QList<int>{1090, 1086, 1072, 1074};
    }
    void forcedInductionControlsFollowTheBlower() {
        QFETCH(int, kind);
        QFETCH(QList<int>, enabled);
        RecordingSink sink;
        // The first blower of this kind in the catalog, from the pop-up.
        unsigned nCommand = 0;
        for (const PartCatEntry& entry : PartCatGroupEntries(PartCatGroup::ForcedInduction))
            if (static_cast<int>(entry.m_fValues[0]) == kind &&
                (kind != 0 || entry.m_nPartNum == 1)) {
                nCommand = entry.m_nID;
                break;
            }
        QVERIFY(nCommand != 0);
        QVERIFY(Pick(1070, static_cast<int>(nCommand)));
        QCOMPARE(Doc().nBlowerKind, kind);
        QVERIFY(F(1070)->isEnabled());
        for (int nId : {1094, 1095, 1096, 1088, 1090, 1086, 1072, 1074})
            QVERIFY2(F(nId)->isEnabled() == enabled.contains(nId),
                     qPrintable(QString::number(nId)));
        if (kind != 0) {
            // A blower needs the filling/emptying model: the wave-action
            // radio is switched back with the box that asks for "None".
            QCOMPARE(Doc().nSimModel, SimModel::kFillingEmptying);
            sink.shown.clear();
            m_pForm->Button(FormId::kWaveActionModel)->click();
            QCOMPARE(Doc().nSimModel, SimModel::kFillingEmptying);
            QVERIFY(sink.Saw("You must select 'None' in the Forced Induction"));
            QVERIFY(m_pForm->Button(FormId::kFillingEmptyingModel)->isChecked());
        }
    }

    // The three compressor indicators show the state the document keeps with
    // its results: a small turbocharger on the V8 runs into choke (amber),
    // and the next run without a blower puts every lamp back to normal.
    void compressorIndicatorsShowTheLastRun() {
        RecordingSink sink;
        SetAutoRun(false);
        BuildEngine();
        const auto levels = [this] {
            return QList<int>{m_pForm->Indicator(FormId::kSurgeIndicator)->GetLevel(),
                              m_pForm->Indicator(FormId::kChokeIndicator)->GetLevel(),
                              m_pForm->Indicator(FormId::kOverspeedIndicator)->GetLevel()};
        };
        QCOMPARE(levels(), (QList<int>{0, 0, 0}));
        CCompressorLamp* choke = m_pForm->Indicator(FormId::kChokeIndicator);
        QCOMPARE(choke->Caption(), QString("Choke"));
        QVERIFY(m_pForm->Group(FormId::kInductionGroup)->isAncestorOf(choke));

        QVERIFY(Pick(1070, 33710));  // a small-frame turbocharger
        QVERIFY(m_pDocument->OnCmdMsg(Cmd::kRun));
        QVERIFY(Doc().GetSimResults().Count() > 0);
        const CompressorState& state = Doc().GetCompressorState();
        QVERIFY(state.bChoke);
        const auto redOrAmber = [](int n) { return n >= 2 ? 2 : n; };
        QCOMPARE(levels(), (QList<int>{redOrAmber(state.nSurge), CCompressorLamp::kAmber,
                                       redOrAmber(state.nOverspeed)}));
        QCOMPARE(choke->PrintText(), QString("Choke: Choke"));
        // Amber and red are not the face colour of normal.
        QVERIFY(CCompressorLamp::FillColor(CCompressorLamp::kAmber, false) !=
                CCompressorLamp::FillColor(CCompressorLamp::kNormal, false));
        QVERIFY(CCompressorLamp::FillColor(CCompressorLamp::kRed, false) !=
                CCompressorLamp::FillColor(CCompressorLamp::kAmber, false));
        const QString shots = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(shots);
        QVERIFY(m_pForm->Group(FormId::kInductionGroup)
                    ->grab()
                    .save(shots + "/compressor-indicators.png"));

        QVERIFY(Pick(1070, 33689));  // no forced induction
        QVERIFY(m_pDocument->OnCmdMsg(Cmd::kRun));
        QCOMPARE(levels(), (QList<int>{0, 0, 0}));
        QCOMPARE(choke->PrintText(), QString("Choke: OK"));
    }

    void nitrousFollowsTheFuel_data() {
        QTest::addColumn<int>("fuel");
        QTest::addColumn<bool>("nitrous");
        QTest::newRow("gasoline") << 1 << false;
        QTest::newRow("methanol") << 10 << false;
        QTest::newRow("gasoline and nitrous") << 4 << true;
        QTest::newRow("methanol and nitrous") << 13 << true;
    }
    void nitrousFollowsTheFuel() {
        QFETCH(int, fuel);
        QFETCH(bool, nitrous);
        RecordingSink sink;
        unsigned nCommand = 0;
        for (const PartCatEntry& entry : PartCatGroupEntries(PartCatGroup::Fuels))
            if (entry.m_nPartNum == fuel) nCommand = entry.m_nID;
        QVERIFY(Pick(1050, static_cast<int>(nCommand)));
        QCOMPARE(Doc().fuelType.GetValue(), fuel);
        QCOMPARE(F(1052)->isEnabled(), nitrous);
    }

    void exhaustFieldsFollowTheStyle_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QList<int>>("enabled");
        QTest::newRow("normal") << 1 << QList<int>{1117, 1119, 1152, 1219, 1223, 1225, 1227};
        // The header feeds the megaphone: the run and the engine check need it.
        QTest::newRow("pipe to megaphone") << 2 << QList<int>{1117, 1119, 1152, 1219, 1231, 1233};
        QTest::newRow("pipe to collector to megaphone")
            << 3 << QList<int>{1117, 1119, 1152, 1219, 1223, 1225, 1231, 1233};
    }
    void exhaustFieldsFollowTheStyle() {
        QFETCH(int, style);
        QFETCH(QList<int>, enabled);
        RecordingSink sink;
        unsigned nCommand = 0;
        for (const PartCatEntry& entry : PartCatGroupEntries(PartCatGroup::ExhaustStyle))
            if (entry.m_nPartNum == style) nCommand = entry.m_nID;
        QVERIFY(Pick(1114, static_cast<int>(nCommand)));
        QCOMPARE(Doc().exhaustStyle.GetValue(), style);
        for (int nId : {1117, 1119, 1152, 1219, 1223, 1225, 1227, 1231, 1233})
            QVERIFY2(F(nId)->isEnabled() == enabled.contains(nId),
                     qPrintable(QString::number(nId)));
    }

    void camEventsAndTheirDerivedTimes() {
        RecordingSink sink;
        QVERIFY(Pick(1122, 34879));
        const CCam& cam = Doc().camshaft.lowSpeedCam;
        QCOMPARE(Text(1141), QString("20.0"));  // cam timing shows without units
        // The 720-degree events: 360 - IVO, IVC + 540, 180 - EVO, EVC + 360.
        QCOMPARE(Text(1154), QString("340.0"));
        QCOMPARE(Text(1155), QString("592.0"));
        QCOMPARE(Text(1168), QString("117.0"));
        QCOMPARE(Text(1181), QString("378.0"));
        QCOMPARE(m_pForm->Note(1161)->text(), QString("(Seat-to-Seat):"));

        // A typed IVO moves the 720-degree IVO with it.
        Type(1141, "24");
        QCOMPARE(cam.ivoA.GetValue(), 24.0f);
        QCOMPARE(Text(1154), QString("336.0"));
        // A typed intake centreline places the intake events around it.
        const float fDuration = cam.intakeDuration.GetValue();
        Type(1137, "110");
        QCOMPARE(cam.intakeCenterline.GetValue(), 110.0f);
        QVERIFY(qAbs(cam.intakeDuration.GetValue() - fDuration) < 0.05f);
        QVERIFY(qAbs((cam.ivcA.GetValue() - cam.ivoA.GetValue()) / 2.0f + 90.0f - 110.0f) < 0.05f);
        QCOMPARE(Text(1141),
                 QString::fromStdString(StrFormat(cam.ivoA.GetFormat(), cam.ivoA.GetValue())));
    }

    // "Timing Based On" shows the cam's other timing set and back again:
    // the four events follow the method and none is lost on the way.
    void timingBasedOnThereAndBackKeepsTheEvents() {
        RecordingSink sink;
        QVERIFY(Pick(1122, 34879));
        const QStringList seat = {Text(1141), Text(1143), Text(1165), Text(1167)};
        const QStringList fifty = {Text(1156), Text(1157), Text(1187), Text(1188)};
        QVERIFY(!seat.contains(QString()) && !fifty.contains(QString()));
        QVERIFY(Pick(1124, DocCommand::kFiftyThouTiming));
        QCOMPARE(m_pForm->Note(1161)->text(), QString("(0.050-inch):"));
        QCOMPARE((QStringList{Text(1141), Text(1143), Text(1165), Text(1167)}), fifty);
        QCOMPARE((QStringList{Text(1156), Text(1157), Text(1187), Text(1188)}), seat);
        const QString shots = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(shots);
        QVERIFY(m_pForm->Group(FormId::kCamshaftGroup)->grab().save(shots + "/camshaft-fifty.png"));
        QVERIFY(Pick(1124, DocCommand::kSeatToSeatTiming));
        QCOMPARE(m_pForm->Note(1161)->text(), QString("(Seat-to-Seat):"));
        QCOMPARE((QStringList{Text(1141), Text(1143), Text(1165), Text(1167)}), seat);
        QCOMPARE((QStringList{Text(1156), Text(1157), Text(1187), Text(1188)}), fifty);
        QVERIFY(m_pForm->Group(FormId::kCamshaftGroup)->IsComplete());
        QVERIFY(m_pForm->Group(FormId::kCamshaftGroup)
                    ->grab()
                    .save(shots + "/camshaft-timing-round-trip.png"));
    }

    // The cam type pop-up's "Cam Data File" items write the cam as a .cam
    // file and read it back into the low-speed cam.
    void camDataFileSavesAndOpensTheCam() {
        RecordingSink sink;
        InstallCamCommands();
        const QString path = m_dir.filePath("Street Grind.cam");
        std::vector<FileDialogRequest> requests;
        SetFileDialogHook([&](const FileDialogRequest& request) -> std::optional<QString> {
            requests.push_back(request);
            return path;
        });
        QVERIFY(Pick(1122, 34879));
        QAction* save = FindAction(F(1122)->Popup(), DocCommand::kCamFileSave);
        QVERIFY(save != nullptr && save->parentWidget() != F(1122)->Popup());
        QCOMPARE(qobject_cast<QMenu*>(save->parentWidget())->title(), QString("Cam Data File"));
        emit qobject_cast<QMenu*>(save->parentWidget())->aboutToShow();
        QVERIFY(save->isEnabled());
        QCOMPARE(save->text(), QString("Save..."));
        Doc().SetModifiedFlag(false);
        QVERIFY(Pick(1122, DocCommand::kCamFileSave));
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!requests.back().bOpen);
        QCOMPARE(requests.back().defaultExtension, QString(".cam"));
        QCOMPARE(QString::fromStdString(Doc().camFile.GetText()), path);
        QVERIFY(Doc().IsModified());  // the engine keeps the file's name

        const QString ivo = Text(1141);
        Type(1141, "31");
        QCOMPARE(Doc().camshaft.lowSpeedCam.ivoA.GetValue(), 31.0f);
        QVERIFY(Pick(1122, DocCommand::kCamFileOpen));
        QVERIFY(requests.back().bOpen);
        QCOMPARE(Text(1141), ivo);
        QVERIFY(sink.shown.empty());

        // An incomplete cam is not offered for saving.
        Doc().camshaft.lowSpeedCam.ivoA.ClearValue();
        const std::size_t asked = requests.size();
        QVERIFY(Pick(1122, DocCommand::kCamFileSave));
        QCOMPARE(requests.size(), asked);
        QVERIFY(sink.Saw("A valid Cam IVO value is Required"));
        SetFileDialogHook(nullptr);
    }

    // The cylinder-head pop-up's "Airflow File" items save the engine's flow
    // data and read them back: the head becomes the custom type.
    void airflowFileSavesAndOpensTheFlowData() {
        RecordingSink sink;
        InstallCalculatorTools();
        const QString path = m_dir.filePath("Ported Heads.kfw");
        std::vector<FileDialogRequest> requests;
        SetFileDialogHook([&](const FileDialogRequest& request) -> std::optional<QString> {
            requests.push_back(request);
            return path;
        });
        QVERIFY(Pick(1036, 32798));
        QAction* save = FindAction(F(1036)->Popup(), DocCommand::kAirflowFileSave);
        QVERIFY(save != nullptr && save->parentWidget() != F(1036)->Popup());
        QCOMPARE(qobject_cast<QMenu*>(save->parentWidget())->title(), QString("Airflow File"));
        emit qobject_cast<QMenu*>(save->parentWidget())->aboutToShow();
        QVERIFY(save->isEnabled());
        Doc().SetModifiedFlag(false);
        QVERIFY(Pick(1036, DocCommand::kAirflowFileSave));
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!requests.back().bOpen);
        QCOMPARE(requests.back().defaultExtension, QString(".kfw"));
        QCOMPARE(QString::fromStdString(Doc().airflowFile.GetText()), path);
        QVERIFY(Doc().IsModified());  // the engine keeps the file's name

        const float fSaved = Doc().headFlow.Flow(FlowSide::Intake, 3).GetValue();
        QVERIFY(Pick(1036, 32795));  // another head: other flow data
        QVERIFY(Doc().headFlow.Flow(FlowSide::Intake, 3).GetValue() != fSaved);
        QVERIFY(Pick(1036, DocCommand::kAirflowFileOpen));
        QVERIFY(requests.back().bOpen);
        QCOMPARE(Doc().headType.GetValue(), 25);
        QCOMPARE(Doc().headFlow.Flow(FlowSide::Intake, 3).GetValue(), fSaved);
        QCOMPARE(QString::fromStdString(Doc().airflowFile.GetText()), path);
        QVERIFY(sink.shown.empty());
        SetFileDialogHook(nullptr);
    }

    void variableTimingShowsEitherLobe() {
        RecordingSink sink;
        QVERIFY(!F(1174)->isEnabled());
        QVERIFY(!m_pForm->Button(FormId::kHighSpeedLobe)->isEnabled());
        m_pForm->Button(FormId::kVvtEnable)->click();
        QVERIFY(Doc().camshaft.variableValveTiming);
        QVERIFY(F(1174)->isEnabled());
        QVERIFY(m_pForm->Button(FormId::kHighSpeedLobe)->isEnabled());
        QVERIFY(F(1122)->Record() == &Doc().camshaft.lowSpeedCam.camshaftType);
        m_pForm->Button(FormId::kHighSpeedLobe)->click();
        QVERIFY(F(1122)->Record() == &Doc().camshaft.highSpeedCam.camshaftType);
        QVERIFY(F(1141)->Record() == &Doc().camshaft.highSpeedCam.ivoA);
        QVERIFY(F(1141)->NumberEdit()->BoundSpec() == &Doc().camshaft.highSpeedCam.ivoA);
        // Switching variable timing off shows the low-speed lobe again.
        m_pForm->Button(FormId::kVvtEnable)->click();
        QVERIFY(!Doc().camshaft.variableValveTiming);
        QVERIFY(F(1141)->NumberEdit()->BoundSpec() == &Doc().camshaft.lowSpeedCam.ivoA);
        QVERIFY(m_pForm->Button(FormId::kLowSpeedLobe)->isChecked());
    }

    void lightsAskOnlyForWhatTheModelRunsOn() {
        RecordingSink sink;
        SetAutoRun(false);
        BuildEngine();
        CFormGroup* induction = m_pForm->Group(FormId::kInductionGroup);
        CFormGroup* exhaust = m_pForm->Group(FormId::kExhaustGroup);
        // The wave-action model runs without a manifold or exhaust system part.
        QCOMPARE(Doc().nSimModel, SimModel::kWaveAction);
        Doc().manifoldType.ClearValue();
        Doc().exhaustSystem.ClearValue();
        m_pForm->UpdateForm();
        QVERIFY(induction->IsComplete() && exhaust->IsComplete());
        std::uint16_t nCode = 0;
        QVERIFY(Doc().ValidateEngine(nCode));
        // The filling/emptying model asks for them, and not for the pipes.
        m_pForm->Button(FormId::kFillingEmptyingModel)->click();
        QVERIFY(!induction->IsComplete() && !exhaust->IsComplete());
        QVERIFY(PickFirst(1048));
        QVERIFY(PickFirst(1060));
        Doc().runnerLength.ClearValue();
        Doc().headerLength.ClearValue();
        m_pForm->UpdateForm();
        QVERIFY(induction->IsComplete() && exhaust->IsComplete());
        QVERIFY(Doc().ValidateEngine(nCode));
    }

    void theHighSpeedLobeShowsIts720DegreeEvents() {
        RecordingSink sink;
        QVERIFY(Pick(1122, 34879));  // low-speed lobe: IVO 20
        m_pForm->Button(FormId::kVvtEnable)->click();
        m_pForm->Button(FormId::kHighSpeedLobe)->click();
        QVERIFY(Pick(1122, 34879));
        Type(1141, "30");
        Type(1167, "25");
        QCOMPARE(Doc().camshaft.highSpeedCam.ivoA.GetValue(), 30.0f);
        QCOMPARE(Text(1154), QString("330.0"));     // 360 - IVO of the lobe shown
        QCOMPARE(Text(1181), QString("385.0"));     // EVC + 360
        QCOMPARE(Doc().ivo720.GetValue(), 340.0f);  // the document's stay the low-speed lobe's
        m_pForm->Button(FormId::kLowSpeedLobe)->click();
        QCOMPARE(Text(1154), QString("340.0"));
        QCOMPARE(Text(1181), QString("378.0"));
    }

    void anAdvanceTypedOnTheHighSpeedLobeIsTheLowSpeedLobesToo() {
        RecordingSink sink;
        const CCamshaft& camshaft = Doc().camshaft;
        m_pForm->Button(FormId::kVvtEnable)->click();
        m_pForm->Button(FormId::kHighSpeedLobe)->click();
        Type(1177, "4");
        Type(1179, "-2");
        QCOMPARE(camshaft.highSpeedCam.intakeAdvance.GetValue(), 4.0f);
        QCOMPARE(camshaft.lowSpeedCam.intakeAdvance.GetValue(), 4.0f);
        QCOMPARE(camshaft.lowSpeedCam.exhaustAdvance.GetValue(), -2.0f);
        // The low-speed lobe's own advance stays its own.
        m_pForm->Button(FormId::kLowSpeedLobe)->click();
        Type(1177, "1");
        QCOMPARE(camshaft.lowSpeedCam.intakeAdvance.GetValue(), 1.0f);
        QCOMPARE(camshaft.highSpeedCam.intakeAdvance.GetValue(), 4.0f);
        QVERIFY(!sink.Saw("dual-cam"));  // no dual-cam notice under variable timing
    }

    void aTypedInductionFlowTakesItsRatingFromThePopup() {
        RecordingSink sink;
        Type(1046, "600");
        QVERIFY(!Doc().pressureDrop.IsValid());
        QVERIFY(!m_pForm->Group(FormId::kInductionGroup)->IsComplete());
        QCOMPARE(F(1057)->Mode(), FieldMode::kPickOnly);
        QVERIFY(F(1057)->PopupButton()->isVisibleTo(m_pForm));
        const QList<QAction*> drops = F(1057)->Popup()->actions();
        QCOMPARE(drops.size(), 2);
        drops.at(1)->trigger();
        QCOMPARE(Doc().pressureDrop.GetValue(), 3.0f);
        QVERIFY(Text(1057).startsWith("3.00"));
        QVERIFY(m_pDocument->IsModified());
        std::uint16_t nCode = 0;
        Doc().ValidateEngine(nCode);
        QVERIFY(nCode != 12);  // the rating is no longer what the engine lacks
        drops.at(0)->trigger();
        QCOMPARE(Doc().pressureDrop.GetValue(), 1.5f);
    }

    void taperAnglesFollowThePipes_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QList<int>>("shown");  // the tapers with a value
        QTest::newRow("normal") << 1 << QList<int>{1110, 1221, 1229};
        QTest::newRow("pipe to megaphone") << 2 << QList<int>{1110, 1234};
        QTest::newRow("pipe to collector to megaphone") << 3 << QList<int>{1110, 1221, 1234};
    }
    void taperAnglesFollowThePipes() {
        QFETCH(int, style);
        QFETCH(QList<int>, shown);
        RecordingSink sink;
        for (const PartCatEntry& entry : PartCatGroupEntries(PartCatGroup::ExhaustStyle))
            if (entry.m_nPartNum == style) QVERIFY(Pick(1114, static_cast<int>(entry.m_nID)));
        // Runner: 1.5 sq in at the plenum to 1.0 at the port over 5 in.
        const std::pair<int, const char*> typed[] = {
            {1079, "5"},  {1106, "1.5"}, {1108, "1"}, {1119, "20"}, {1152, "1.5"}, {1219, "1.75"},
            {1223, "10"}, {1225, "2.5"}, {1227, "3"}, {1231, "12"}, {1233, "4"}};
        for (const auto& [nId, pszText] : typed)
            if (F(nId)->isEnabled()) Type(nId, pszText);
        const auto degrees = [](float d0, float d1, float length) {
            return std::atan((d1 - d0) / length) * 57.29578f;
        };
        const float fPi = 3.1415927f;
        const std::map<int, float> expected = {
            {1110, degrees(2.0f * std::sqrt(1.0f / fPi), 2.0f * std::sqrt(1.5f / fPi), 5.0f)},
            {1221, degrees(1.5f, 1.75f, 20.0f)},
            {1229, degrees(2.5f, 3.0f, 10.0f)},
            {1234, degrees(style == 2 ? 1.5f : 2.5f, 4.0f, 12.0f)},
        };
        for (const auto& [nId, fDegrees] : expected) {
            const auto* taper = static_cast<const CFloatPtSpec*>(F(nId)->Record());
            QVERIFY2(taper->IsValid() == shown.contains(nId), qPrintable(QString::number(nId)));
            if (!shown.contains(nId)) {
                QVERIFY(Text(nId).isEmpty() || !Text(nId).at(0).isDigit());
                continue;
            }
            QVERIFY2(qAbs(taper->GetValue() - fDegrees) < 0.01f, qPrintable(QString::number(nId)));
            QVERIFY(Text(nId).startsWith(
                QString::fromStdString(StrFormat(taper->GetFormat(), fDegrees))));
        }
    }

    void rodModeChoosesTheTypedValue() {
        RecordingSink sink;
        QVERIFY(Pick(1014, 34004));
        m_pForm->Button(FormId::kRodLengthMode)->click();
        QVERIFY(!Doc().bRodRatioMaster);
        QCOMPARE(F(1026)->Mode(), FieldMode::kTypeOrPick);
        QCOMPARE(F(1025)->Mode(), FieldMode::kDisplay);
        Type(1026, "6.000");
        QCOMPARE(Doc().rodLength.GetValue(), 6.0f);
        QVERIFY(qAbs(Doc().rodRatio.GetValue() - 6.0f / Doc().stroke.GetValue()) < 0.001f);
        m_pForm->Button(FormId::kRodRatioMode)->click();
        QCOMPARE(F(1026)->Mode(), FieldMode::kDisplay);
        QCOMPARE(F(1025)->Mode(), FieldMode::kTypeOrPick);
    }

    void plenumRadiosWarnOfAMismatchedManifold() {
        RecordingSink sink;
        QVERIFY(
            Pick(1048, static_cast<int>(PartCatGroupEntries(PartCatGroup::Manifolds)[0].m_nID)));
        m_pForm->Button(FormId::kIndividualRunners)->click();
        QCOMPARE(Doc().cylindersPerCarb.GetValue(), 1);
        QVERIFY(m_pForm->Button(FormId::kIndividualRunners)->isChecked());
        QCOMPARE(static_cast<int>(sink.shown.size()), 2);  // 105, then 124 for a plenum manifold
        sink.shown.clear();
        m_pForm->Button(FormId::kCommonPlenum)->click();
        QCOMPARE(Doc().cylindersPerCarb.GetValue(), 2);
        QVERIFY(sink.shown.empty());
    }

    void escapeGivesBackTheValue() {
        RecordingSink sink;
        QVERIFY(Pick(1014, 34004));
        m_pDocument->SetModifiedFlag(false);
        const float fBore = Doc().bore.GetValue();
        QLineEdit* edit = F(1021)->Edit();
        edit->setFocus();
        QTest::keyClicks(edit, "3.5");
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(Text(1021).startsWith(
            QString::fromStdString(StrFormat(Doc().bore.GetFormat(), fBore))));
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(Doc().bore.GetValue(), fBore);
        QVERIFY(!Doc().IsModified());
        QVERIFY(sink.shown.empty());
    }

    void hoveringAGroupHighlightsItAndTakesTheFocus() {
        CFormGroup* induction = m_pForm->Group(FormId::kInductionGroup);
        F(1021)->Edit()->setFocus();
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(induction, &enter);
        QVERIFY(induction->IsHighlighted());
        QVERIFY(induction->LightBar()->IsHighlighted());
        QVERIFY(!induction->LightBar()->IsOn());  // a new engine has no induction yet
        QVERIFY(induction->hasFocus());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(induction, &leave);
        QVERIFY(!induction->IsHighlighted());
        // An entry being typed keeps the focus: leaving would store or refuse it.
        F(1021)->Edit()->setFocus();
        QTest::keyClicks(F(1021)->Edit(), "4");
        QCoreApplication::sendEvent(induction, &enter);
        QVERIFY(induction->IsHighlighted());
        QVERIFY(F(1021)->Edit()->hasFocus());
    }

    // A value field is a pop-up static: the mouse over it gives its edit
    // the focus with the hover sound and the growing focus colour, which
    // shows through the edit; not over a display-only field, and not while
    // another field holds an unfinished entry. A highlighted group's fields
    // take its highlighted colours.
    void hoveringAFieldFocusesItWithSoundAndZoom() {
        int nSounds = 0;
        const auto previous = CPopUpStatic::SetHoverSoundHandler([&] { ++nSounds; });
        const auto restore = qScopeGuard([&] { CPopUpStatic::SetHoverSoundHandler(previous); });
        CFormGroupField* bore = F(1021);
        F(1014)->Edit()->setFocus();
        QTest::mouseMove(bore->Edit(), bore->Edit()->rect().center());
        QTRY_VERIFY(bore->Edit()->hasFocus());
        QCOMPARE(nSounds, 1);
        QVERIFY(bore->IsZooming());
        QTRY_VERIFY(!bore->IsZooming());
        QCOMPARE(bore->CurrentBackgroundNumber(),
                 CFormGroupField::kColors[CPopUpStatic::FocusBack]);
        const QRect edit = bore->Edit()->geometry();
        const QPoint clear(edit.right() - 6, edit.center().y());  // right of the value's text
        QCOMPARE(QColor(bore->grab().toImage().pixel(clear)),
                 CColorSchemeStyle::Color(CFormGroupField::kColors[CPopUpStatic::FocusBack]));
        QTest::mouseMove(bore->Edit(), bore->Edit()->rect().center() + QPoint(3, 0));
        QCOMPARE(nSounds, 1);  // focused already

        // A display-only field stays out of it.
        CFormGroupField* shown = nullptr;
        for (CFormGroupField* f : m_pForm->findChildren<CFormGroupField*>())
            if (!shown && f->Mode() == FieldMode::kDisplay && f->isVisible()) shown = f;
        QVERIFY(shown != nullptr);
        QTest::mouseMove(shown->Edit(), shown->Edit()->rect().center());
        QTest::qWait(30);
        QVERIFY(bore->Edit()->hasFocus());
        QCOMPARE(nSounds, 1);

        // An entry being typed keeps the focus.
        QTest::keyClicks(bore->Edit(), "4");
        CFormGroupField* stroke = F(1024);
        QTest::mouseMove(stroke->Edit(), stroke->Edit()->rect().center());
        QTest::qWait(30);
        QVERIFY(bore->Edit()->hasFocus());
        QCOMPARE(nSounds, 1);
        QTest::keyClick(bore->Edit(), Qt::Key_Escape);

        // The highlighted group's colours on its fields.
        CFormGroup* induction = m_pForm->Group(FormId::kInductionGroup);
        CFormGroupField* flow = F(1046);
        QCOMPARE(flow->CurrentBackgroundNumber(),
                 CFormGroupField::kColors[CPopUpStatic::NormalBack]);
        induction->SetHighlighted(true);
        QCOMPARE(flow->CurrentBackgroundNumber(), CFormGroupField::kColors[CPopUpStatic::AltBack]);
        induction->SetHighlighted(false);
        QCOMPARE(flow->CurrentBackgroundNumber(),
                 CFormGroupField::kColors[CPopUpStatic::NormalBack]);
    }

    void tabWrapsInsideAGroup_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("blower");
        QTest::newRow("Simulation") << 2711 << 2719 << 0;
        QTest::newRow("Short Block") << 1014 << 1055 << 0;
        QTest::newRow("Induction without a blower") << 1046 << 1108 << 0;
        QTest::newRow("Induction with a turbo") << 1046 << 1074 << 1;
        QTest::newRow("Exhaust, normal style") << 1060 << 1227 << 0;
    }
    void tabWrapsInsideAGroup() {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, blower);
        RecordingSink sink;
        for (const PartCatEntry& entry : PartCatGroupEntries(PartCatGroup::ForcedInduction)) {
            if (blower != 0 && static_cast<int>(entry.m_fValues[0]) == blower) {
                QVERIFY(Pick(1070, static_cast<int>(entry.m_nID)));
                break;
            }
        }
        QVERIFY(PickFirst(1114));  // an exhaust style, so the exhaust fields take the focus
        F(last)->Edit()->setFocus();
        QTest::keyClick(F(last)->Edit(), Qt::Key_Tab);
        QVERIFY(F(first)->Edit()->hasFocus());
        QTest::keyClick(F(first)->Edit(), Qt::Key_Backtab);
        QVERIFY(F(last)->Edit()->hasFocus());
    }

    void aGroupOfOneFieldStoresItsEntryOnTab() {
        RecordingSink sink;
        Type(1042, "9.5");
        QCOMPARE(Doc().compressionRatio.GetValue(), 9.5f);
        QVERIFY(F(1042)->Edit()->hasFocus());
        QVERIFY(Text(1042).startsWith("9.50"));
        QVERIFY(sink.shown.empty());
    }

    void unitsThereAndBack() {
        RecordingSink sink;
        SetAutoRun(false);
        BuildEngine();
        QVERIFY(m_pDocument->OnCmdMsg(Cmd::kRun));
        const CResultsTable before(Doc().GetSimResults(), ResultsTableKind::Basic, false);
        QCOMPARE(before.RowCount(), 5);

        const auto shown = [this] {
            std::map<int, std::pair<QString, QString>> texts;  // value, unit
            for (CFormGroup* group : m_pForm->Groups())
                for (CFormGroupField* field : group->Fields())
                    texts[field->Id()] = {field->Edit()->text(), field->DisplayText()};
            return texts;
        };
        const auto values = [this] {
            std::vector<std::pair<std::string, float>> out;
            Doc().ForEachRecord([&](const CSimSpec& record) {
                if (const auto* f = dynamic_cast<const CFloatPtSpec*>(&record); f && f->IsValid())
                    out.emplace_back(record.GetLabel() ? record.GetLabel() : "", f->GetValue());
            });
            return out;
        };
        const auto domestic = shown();
        const auto domesticValues = values();

        QVERIFY(m_pDocument->OnCmdMsg(Cmd::kMetricUnits));
        const auto metric = shown();
        // Every length, area, volume and flow shows a new number and unit.
        for (int nId : {1021, 1024, 1026, 1028, 1038, 1040, 1079, 1106, 1108, 1112, 1119, 1152,
                        1219, 1223, 1225, 1227, 1171, 1175}) {
            const auto& [dValue, dText] = domestic.at(nId);
            const auto& [mValue, mText] = metric.at(nId);
            QVERIFY2(dValue != mValue && dText.mid(dValue.size()) != mText.mid(mValue.size()),
                     qPrintable(QString("%1: %2 / %3").arg(nId).arg(dText, mText)));
        }
        QVERIFY(metric.at(1021).second.endsWith(" mm"));
        QCOMPARE(metric.at(1021).first,
                 QString::fromStdString(StrFormat(Doc().bore.GetFormat(), Doc().bore.GetValue())));
        QVERIFY(qAbs(Doc().bore.GetValue() - 4.06f * 25.4f) < 0.01f);
        // Angles, speeds, ratios and cubic centimetres stay as they were.
        for (int nId : {2717, 2719, 1017, 1042, 1031, 1044, 1141, 1143, 1177, 1025})
            QCOMPARE(metric.at(nId), domestic.at(nId));
        // The results table converts what it draws; the stored run stays domestic.
        const CResultsTable table = m_pWorkbook->Results()->CurrentTable();
        QCOMPARE(QString(table.Heading(1, 2)), QString("(KW)"));
        QCOMPARE(QString(table.Heading(2, 2)), QString("(NM)"));
        QCOMPARE(QString(table.Heading(5, 2)), QString("(BAR)"));
        QCOMPARE(table.Cell(0, 1),
                 StrFormat("%.0f", Doc().GetSimResults().Curve(2)[0] * 0.7456999f));
        QCOMPARE(table.Cell(0, 5),
                 StrFormat("%.2f", Doc().GetSimResults().Curve(4)[0] * 0.068947576f));
        QCOMPARE(CResultsTable(Doc().GetSimResults(), ResultsTableKind::Basic, false).ToText(),
                 before.ToText());

        QVERIFY(m_pDocument->OnCmdMsg(Cmd::kDomesticUnits));
        QCOMPARE(shown(), domestic);
        const auto back = values();
        QCOMPARE(back.size(), domesticValues.size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            const float want = domesticValues[i].second;
            QVERIFY2(qAbs(back[i].second - want) <= 1e-4f * qMax(1.0f, qAbs(want)),
                     qPrintable(QString::fromStdString(back[i].first)));
        }
        QCOMPARE(QString(m_pWorkbook->Results()->CurrentTable().Heading(1, 2)), QString("(HP)"));

        // A value typed in metric is taken in metric: 101.6 mm is a 4-inch bore.
        QVERIFY(m_pDocument->OnCmdMsg(Cmd::kMetricUnits));
        Type(1021, "101.6");
        QCOMPARE(Text(1021), QString("101.60 mm"));
        QVERIFY(m_pDocument->OnCmdMsg(Cmd::kDomesticUnits));
        QCOMPARE(Text(1021), QString("4.000 in"));
    }

    // The form refills itself once per change, from the document's single
    // update, and not at all for a hint it does not show.
    void aChangeRefillsTheFormOnce() {
        SetAutoRun(false);
        const auto refills = [this](const std::function<void()>& change) {
            const int nBefore = m_pForm->FillCount();
            change();
            return m_pForm->FillCount() - nBefore;
        };
        QCOMPARE(refills([this] { Type(1021, "4.060"); }), 1);
        QCOMPARE(refills([this] { QVERIFY(Pick(1152, 35061)); }), 1);
        QCOMPARE(refills([this] { m_pForm->Button(FormId::kVvtEnable)->click(); }), 1);
        QCOMPARE(refills([this] { m_pForm->Button(FormId::kIndividualRunners)->click(); }), 1);
        QCOMPARE(refills([this] { SetAutoRunFromTheMenu(true); }), 1);
        SetAutoRun(false);
        QCOMPARE(
            refills([this] { Doc().SetCurrentRpmIndex(Doc().SelectedRpmIndex() == 1 ? 2 : 1); }),
            0);
    }
};

QTEST_MAIN(EngineFormTest)
#include "EngineFormTest.moc"
