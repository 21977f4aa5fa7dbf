// The cam tools as the Tools menu opens them in the application: the cam
// manager ("Dravick™...") shows the engine's cam and writes an edit back on
// OK; "Cam Math..." computes and applies a lobe.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/KestDoc.h"
#include "app/tests/ui/AppTestSupport.h"
#include "app/ui/Commands.h"
#include "base/MessageSink.h"
#include "base/Paths.h"
#include "cam/ui/CamCommands.h"
#include "cam/ui/CamDlg.h"
#include "cam/ui/CamMathDlg.h"
#include "cam/ui/CamSpecsPropPage.h"
#include "controls/ui/DialogControls.h"
#include "platform/CommandTable.h"

using namespace kst;
using namespace kst::test;
namespace fs = std::filesystem;

namespace {

// Answers each message box with OK and records its text, so that no box waits for a user during a
// test. The previous sink returns when this one is destroyed.
class OkSink : public MessageSink {
public:
    OkSink() : m_pPrevious(SetMessageSink(this)) {}
    ~OkSink() override { SetMessageSink(m_pPrevious); }
    int Show(const MessageBoxRequest& request) override {
        shown.push_back(request.text);
        return IDOK;
    }
    std::vector<std::string> shown;

private:
    MessageSink* m_pPrevious;
};

// Runs `work` on the modal dialog of type D once the menu command has opened it.
template <typename D>
bool WithDialog(std::function<void(D&)> work, const std::function<void()>& open) {
    // A modal dialog keeps open() from returning until it closes, so the work can't simply follow
    // that call. The timer is started first and fires inside the dialog's own event loop, where it
    // finds the dialog and drives it.
    bool bSeen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        // A modal widget of another type, or one not yet visible, is left alone and looked at
        // again 20 ms later.
        if (dialog == nullptr || !dialog->isVisible()) return;
        // The work itself runs the event loop while it waits and types. Without stopping first,
        // the timer would fire again and start the work a second time.
        poll.stop();
        bSeen = true;
        dialog->activateWindow();
        (void)QTest::qWaitForWindowActive(dialog);
        work(*dialog);
        // A failed check in the work returns from it before its accept(). Rejecting the dialog
        // here lets open() return, so the test ends instead of hanging.
        if (dialog->isVisible()) dialog->reject();
    });
    poll.start();
    open();
    // False means that open() came back without the dialog having been seen, for example when the
    // menu item was missing or disabled.
    return bSeen;
}

// Replaces a field's text as a user would: selecting all makes the keys overwrite the old value,
// and Tab moves the focus on, which ends the edit. A failed check returns from this function only,
// and the caller carries on.
void Type(QWidget& parent, int nId, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(FindControl(&parent, nId));
    QVERIFY(edit != nullptr);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

}  // namespace

class CamToolsMenuTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TempSettings> m_settings;
    std::unique_ptr<OkSink> m_sink;
    std::unique_ptr<CKestApp> m_app;

    CKestDoc& Doc() { return ActiveEngine(*m_app).Doc(); }
    // Triggers the Tools menu item with this command id and returns false if it is absent or
    // disabled. For a command that opens a modal dialog, trigger() returns once that dialog has
    // closed, which is what WithDialog expects of its open function.
    bool ToolsItem(int nId) {
        for (QMenu* menu : m_app->MainFrame()->CurrentMenus()) {
            if (menu->title() != QStringLiteral("&Tools")) continue;
            // The menu is never really shown, so the signal is sent by hand to let its listeners
            // bring the items up to date before they are read.
            emit menu->aboutToShow();
            for (QAction* action : menu->actions()) {
                if (CCommandTable::ActionId(action) != nId) continue;
                if (!action->isEnabled()) return false;
                action->trigger();
                return true;
            }
        }
        return false;
    }

private slots:
    // Runs once, before any application exists: user data goes to the temporary folder and the
    // data root to the source tree, so the tests leave the user's own settings alone.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        SetUserDataDir(m_dir.path().toStdString());
        SetDataRoot(fs::path(KST_SOURCE_DIR) / "data");
        InstallCamCommands();
    }
    void cleanupTestCase() {
        SetUserDataDir({});
        SetDataRoot({});
    }
    // Each test gets its own settings, sink and application with the engine file loaded, so an
    // edit made by one test doesn't reach the next. The sink is in place before the application
    // starts.
    void init() {
        m_settings = std::make_unique<TempSettings>();
        m_sink = std::make_unique<OkSink>();
        m_app = MakeEngineApp(EngineView::kWorkbook);
        const fs::path v8 =
            fs::path(KST_SOURCE_DIR) / "data" / "Engine Files" / "Small-Block V8 Street.kvr";
        QVERIFY(m_app->InitInstance({QString::fromStdString(v8.string())}));
    }
    void cleanup() {
        // The tests leave the engine modified. The flag is cleared before the frame closes, so
        // that closing doesn't treat the edits as unsaved work. The application then goes before
        // the sink and the settings it runs with.
        ActiveEngine(*m_app).SetModifiedFlag(false);
        m_app->MainFrame()->close();
        m_app->ExitInstance();
        m_app.reset();
        m_sink.reset();
        m_settings.reset();
    }

    void camManagerFromTheToolsMenu() {
        // Read before the dialog opens, since accepting it changes the document.
        const float fIntakeCenterline = Doc().camshaft.lowSpeedCam.intakeCenterline.GetValue();
        QVERIFY(WithDialog<CCamDlg>(
            [&](CCamDlg& dlg) {
                // The engine's own cam is shown.
                QCOMPARE(GetWidgetText(
                             GetControl(dlg.SpecsPage(), CCamSpecsPropPage::kIntakeCenterline)),
                         QString::number(static_cast<double>(fIntakeCenterline), 'f', 1));
                // The new value is typed with one decimal, so the comparison after OK needs a
                // centerline in the file with no more than one: 106.04 would be typed as 108.0 and
                // not match 108.04.
                Type(*dlg.SpecsPage(), CCamSpecsPropPage::kIntakeCenterline,
                     QString::number(static_cast<double>(fIntakeCenterline) + 2.0, 'f', 1));
                dlg.accept();
            },
            [this] { QVERIFY(ToolsItem(Cmd::kCamManager)); }));
        QCOMPARE(Doc().camshaft.lowSpeedCam.intakeCenterline.GetValue(), fIntakeCenterline + 2.0f);
        QVERIFY(ActiveEngine(*m_app).IsModified());
    }

    void camMathFromTheToolsMenu() {
        QVERIFY(WithDialog<CCamMathDlg>(
            [](CCamMathDlg& dlg) {
                Type(dlg, CCamMathDlg::kLobeCenter, "110");
                Type(dlg, CCamMathDlg::kIntakeCenterline, "106");
                Type(dlg, CCamMathDlg::kIntakeDuration, "280");
                Type(dlg, CCamMathDlg::kExhaustDuration, "290");
                // Half the intake duration less the intake centerline: 280 / 2 - 106 = 34. It is
                // checked while the dialog is still open, so the result must follow from leaving
                // the fields, without OK.
                QCOMPARE(GetWidgetText(GetControl(&dlg, CCamMathDlg::kIvo)), QString("34.0"));
                dlg.accept();
            },
            [this] { QVERIFY(ToolsItem(Cmd::kCamMath)); }));
        QCOMPARE(Doc().camshaft.lowSpeedCam.ivoA.GetValue(), 34.0f);
        // The exhaust centerline is 2 * 110 - 106 = 114, so the exhaust closes at 290 / 2 - 114 =
        // 31. This value depends on all the inputs but the intake duration, which the opening
        // above covers.
        QCOMPARE(Doc().camshaft.lowSpeedCam.evcA.GetValue(), 31.0f);
    }
};

QTEST_MAIN(CamToolsMenuTest)
#include "CamToolsMenuTest.moc"
