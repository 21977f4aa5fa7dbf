// Importing a lobe from another cam program's file as a new user does: the
// camshaft menu's "Import Cam Data..." opens a generated Cam Doctor file,
// the lobe-data dialog lists its lobes and draws the chosen one, the user
// picks the destination, types a centreline and presses OK, and the engine
// form shows the new events and lift. Pictures of the dialog for two file
// formats are kept in screenshots/ beside the test program.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <memory>

#include "app/KestDoc.h"
#include "app/tests/ui/EngineFormFixture.h"
#include "app/ui/EngineFormView.h"
#include "app/ui/EngineWorkbookView.h"
#include "app/ui/FormGroupField.h"
#include "app/ui/KestDocument.h"
#include "base/MessageSink.h"
#include "base/Paths.h"
#include "cam/tests/CamImportFixtures.h"
#include "cam/ui/CamCommands.h"
#include "cam/ui/CamSettings.h"
#include "controls/ui/DialogControls.h"
#include "platform/FileDialogs.h"

using namespace kst;
using kst::test::WhenDialogOpens;

namespace {

// Runs the cam import from the engine form's popup menu to the finished engine data, on cam files
// generated into a temporary folder. A case writes its file, stores the path as the file dialog's
// answer, queues the work to do in the lobe dialog and only then triggers the menu item. The
// file-dialog hook also checks the folder and filters it is asked for, and withholds the path when
// they are wrong. Afterwards the case reads the camshaft, the form and the message sink.
QAction* FindAction(QMenu* menu, int nId) {
    if (menu == nullptr) return nullptr;
    for (QAction* action : menu->actions()) {
        if (action->data().toInt() == nId) return action;
        // For a plain item menu() is null and the call returns at once. For a submenu the search
        // goes down into it before moving on to the next item.
        if (QAction* inner = FindAction(action->menu(), nId)) return inner;
    }
    return nullptr;
}

// Closes a dialog a failed check left open, so the test ends instead of waiting.
}  // namespace

// QObject has to be the first base for moc. The fixture is a protected second base that provides
// the workbook, its form, the document and the message sink.
class CamImportFormTest : public QObject, protected test::EngineFormFixture {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_answer;  // what the file dialog answers

    QString Text(int nId) { return m_pForm->Field(nId)->DisplayText(); }
    QString Shots() {
        const QString shots = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(shots);
        return shots;
    }
    QString WriteFile(const QString& name, const std::string& bytes) {
        const QString path = m_dir.filePath(name);
        // Binary mode keeps the generated bytes as they are on every platform. The temporary
        // stream closes at the end of the statement, so the file is complete before the import
        // reads it.
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }
    void TypeInto(QWidget& dialog, int nId, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(FindControl(&dialog, nId));
        QVERIFY(edit != nullptr);
        edit->setFocus();
        // The entry commits when the focus leaves it: it must have the focus first.
        QTRY_VERIFY(edit->hasFocus());
        // Selecting everything makes the typed keys replace the old entry instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Enter moves on to the next control, which commits the entry.
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Finds the import item in the popup of form field 1122 and triggers it. Returns false when
    // the item is not there, so a missing command fails the case at once.
    bool PickImport() {
        QAction* action = FindAction(m_pForm->Field(1122)->Popup(), DocCommand::kImportCam);
        if (action == nullptr) return false;
        action->trigger();
        return true;
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        SetUserDataDir(m_dir.path().toStdString());
        InstallCamCommands();
        // The hook holds this and reads m_answer when it is called, so a case can set its file at
        // any time before the import. A request with the wrong folder or filters gets no file, and
        // the case then misses what it waits for.
        SetFileDialogHook([this](const FileDialogRequest& request) -> std::optional<QString> {
            // The dialog starts in the per-user foreign cam folder and
            // offers every format, in any case.
            if (!request.directory.endsWith("Cam Files/CamFiles (Other)")) return std::nullopt;
            if (!MatchesFilter("TEST.C01", request.filters[0].patterns)) return std::nullopt;
            if (!MatchesFilter("SET.CPP", request.filters[0].patterns)) return std::nullopt;
            return m_answer;
        });
    }
    // The hook refers to this object and must not stay installed after it.
    void cleanupTestCase() { SetFileDialogHook(nullptr); }

    void init() { QVERIFY(OpenWorkbook()); }
    void cleanup() { CloseWorkbook(); }

    void importsACamDoctorLobeIntoTheLowSpeedExhaust() {
        test::CamDoctorFields f;
        // The two lobes differ only in lift, 0.42 and 0.38, so the lift checked below tells which
        // of them was taken.
        f.intake = test::RampLobe(110, 180, 250, 0.42f);
        f.exhaust = test::RampLobe(110, 180, 250, 0.38f);
        m_answer = WriteFile("TEST.C01", test::CamDoctorFile(f));
        // The checks in the callback are skipped without a sound if the dialog never opens. This
        // flag turns that into a failure.
        bool bSeen = false;
        WhenDialogOpens<CCamSettings>([&](CCamSettings& dialog) {
            bSeen = true;
            auto* list = qobject_cast<QListWidget*>(FindControl(&dialog, CCamSettings::kLobeList));
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->item(0)->text(), QString("Intake"));
            QCOMPARE(list->item(1)->text(), QString("Exhaust"));
            // Without variable valve timing only the low-speed cam can take it.
            QVERIFY(!FindControl(&dialog, CCamSettings::kIntakeHigh)->isEnabled());
            // A list view takes its mouse events on the viewport, and visualItemRect gives
            // viewport coordinates.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(1)).center());
            QCOMPARE(list->currentRow(), 1);
            QTest::mouseClick(
                qobject_cast<QRadioButton*>(FindControl(&dialog, CCamSettings::kExhaustLow)),
                Qt::LeftButton);
            // A refused entry beeps and takes the focus back; nothing changes.
            int nBeeps = 0;
            // The handler counts into a local variable, so the previous one is put back as soon as
            // the refused entry has been checked.
            const BeepHandler previous = SetBeepHandler([&] { ++nBeeps; });
            auto* open = qobject_cast<QLineEdit*>(FindControl(&dialog, CCamSettings::kValveOpen));
            open->setFocus();
            QTRY_VERIFY(open->hasFocus());
            open->selectAll();
            QTest::keyClicks(open, "130");
            QTest::keyClick(open, Qt::Key_Tab);
            QTRY_COMPARE(nBeeps, 1);
            QTRY_VERIFY(open->hasFocus());
            SetBeepHandler(previous);
            // Puts an acceptable value back without typing. With 130 still in the field, leaving
            // it for the centreline would be refused again.
            open->setText("70.0");
            TypeInto(dialog, CCamSettings::kCenterline, "108");
            // The lobe spans 110 to 250 cam degrees, which is 140 there and 280 at the crank. With
            // the centreline at 108, closing is 280 / 2 - 108 = 32 and opening is 280 - 180 - 32 =
            // 68.
            QCOMPARE(GetWidgetText(GetControl(&dialog, CCamSettings::kValveOpen)), QString("68.0"));
            QCOMPARE(GetWidgetText(GetControl(&dialog, CCamSettings::kValveClose)),
                     QString("32.0"));
            QCOMPARE(GetWidgetText(GetControl(&dialog, CCamSettings::kDuration)),
                     QString("280.0 @ .020 in"));
            // The exhaust lobe gives 0.38 * 1.5 - 0.03 = 0.54. The intake lobe would have given
            // 0.60.
            QCOMPARE(GetWidgetText(GetControl(&dialog, CCamSettings::kMaxValveLift)),
                     QString("0.540 in"));
            // The lobe is drawn: the frame holds the yellow field and dark outline.
            const QImage picture =
                FindControl(&dialog, CCamSettings::kDrawingFrame)->grab().toImage();
            QCOMPARE(picture.pixelColor(4, 4), QColor(255, 255, 0));
            // Counts strongly blue pixels with little red. The yellow field has no blue and white
            // has full red, so neither is counted.
            int nOutline = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (picture.pixelColor(x, y).blue() > 100 &&
                        picture.pixelColor(x, y).red() < 100)
                        ++nOutline;
            QVERIFY2(nOutline > 200, qPrintable(QString::number(nOutline)));
            // The picture is taken before OK, while the dialog still stands.
            dialog.grab().save(Shots() + "/cam-import-cam-doctor.png");
            QTest::mouseClick(qobject_cast<QPushButton*>(FindControl(&dialog, CCamSettings::kOk)),
                              Qt::LeftButton);
        });
        QVERIFY(PickImport());
        QTRY_VERIFY(bSeen);
        // The conditional keeps shown[0] from being read when the list is empty. When a message
        // did come up, its text becomes the failure report.
        QVERIFY2(m_pSink->shown.empty(),
                 m_pSink->shown.empty() ? "" : m_pSink->shown[0].text.c_str());
        const CCam& cam = Doc().camshaft.lowSpeedCam;
        QCOMPARE(cam.evoA.GetValue(), 68.0f);
        QCOMPARE(cam.evcA.GetValue(), 32.0f);
        QVERIFY(cam.exhaustProfileValid);
        QVERIFY(Text(1165).startsWith("68.0"));
        QVERIFY(Text(1167).startsWith("32.0"));
        QVERIFY2(Text(1175).startsWith("0.540"), qPrintable(Text(1175)));
        QVERIFY(Text(1122).contains("Imported Profile"));
        QVERIFY(Doc().IsModified());
    }

    void importsACamProPlusLobeIntoTheHighSpeedIntake() {
        // Has to be set before the dialog opens: the case above shows that the high-speed choices
        // are disabled without it.
        Doc().camshaft.variableValveTiming = true;
        test::CamProPlusFields f;
        f.letter = 'C';
        // Makes shaft 1 with kinds 1 and 0, then shaft 2 with kind 1, which the dialog lists as an
        // intake. The ramps widen with i, and the last lobe has a lift of 0.40 + 0.02 * 2 = 0.44.
        for (int i = 0; i < 3; ++i) {
            test::CamProPlusLobe lobe;
            lobe.shaft = 1 + i / 2;
            lobe.kind = i == 1 ? 0 : 1;
            lobe.lift = test::RampLobe(110 - 4 * i, 180, 250 + 4 * i,
                                       0.40f + 0.02f * static_cast<float>(i));
            f.lobes.push_back(lobe);
        }
        m_answer = WriteFile("SET.CPP", test::CamProPlusFile(f));
        bool bSeen = false;
        WhenDialogOpens<CCamSettings>([&](CCamSettings& dialog) {
            bSeen = true;
            auto* list = qobject_cast<QListWidget*>(FindControl(&dialog, CCamSettings::kLobeList));
            QCOMPARE(list->count(), 3);
            QVERIFY(list->item(2)->text().startsWith("Shaft: 2 , Intake"));
            list->setCurrentRow(2);
            QVERIFY(FindControl(&dialog, CCamSettings::kIntakeHigh)->isEnabled());
            QTest::mouseClick(
                qobject_cast<QRadioButton*>(FindControl(&dialog, CCamSettings::kIntakeHigh)),
                Qt::LeftButton);
            TypeInto(dialog, CCamSettings::kCenterline, "106");
            dialog.grab().save(Shots() + "/cam-import-cam-pro-plus.png");
            // Enter on OK closes the dialog.
            auto* ok = qobject_cast<QPushButton*>(FindControl(&dialog, CCamSettings::kOk));
            ok->setFocus();
            QTest::keyClick(ok, Qt::Key_Return);
        });
        QVERIFY(PickImport());
        QTRY_VERIFY(bSeen);
        QVERIFY2(m_pSink->shown.empty(),
                 m_pSink->shown.empty() ? "" : m_pSink->shown[0].text.c_str());
        const CCam& cam = Doc().camshaft.highSpeedCam;
        QVERIFY(cam.intakeProfileValid);
        // The document keeps the chosen destination, here the high-speed intake.
        QCOMPARE(Doc().nCamImportDestination, 2);
        QVERIFY(std::abs(cam.trueIntakeCenterline.GetValue() - 106.0f) < 1e-4f);
        // The third lobe's 0.44 gives 0.44 * 1.5 - 0.03 = 0.63. The first would give 0.57, so a
        // wrong row would show here.
        QVERIFY(std::abs(cam.intakeValveLift.GetValue() - (0.44f * 1.5f - 0.03f)) < 1e-4f);
        // The profile went into the high-speed cam, yet the low-speed cam carries the new
        // description as well.
        QCOMPARE(Doc().camshaft.lowSpeedCam.camshaftType.GetText(),
                 std::string("Imported Profile"));
    }

    void anUnreadableFileShowsOneMessage() {
        // The content fits no cam format, so the import ends with a single message and the engine
        // stays unmodified.
        m_answer = WriteFile("lobe.cam", "not a cam file");
        QVERIFY(PickImport());
        QCOMPARE(m_pSink->shown.size(), std::size_t(1));
        QVERIFY(m_pSink->shown[0].text.find("not a valid cam file") != std::string::npos);
        QVERIFY(!Doc().IsModified());
    }
};

QTEST_MAIN(CamImportFormTest)
#include "CamImportFormTest.moc"
