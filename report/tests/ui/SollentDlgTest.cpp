// The report settings dialog: what it shows, how its check boxes govern
// their controls, the checks of OK and Save, Browse, and what it leaves in
// the document's settings.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "base/Paths.h"
#include "base/TextStream.h"
#include "controls/ui/DialogControls.h"
#include "platform/FileDialogs.h"
#include "platform/tests/ui/ShellTestSupport.h"
#include "report/ReportSpecs.h"
#include "report/ui/SollentDlg.h"

using namespace kst;
using namespace kst::test;
namespace fs = std::filesystem;

namespace {

// Finds a control by its id and casts it to the widget class the test expects. The cast gives null
// for a control of another class, and the tests use the result directly, so id and class must
// match.
template <typename W>
W* Control(CSollentDlg& dlg, int nId) {
    return qobject_cast<W*>(FindControl(&dlg, nId));
}

// Types into an edit as a user does: the text, then the focus leaves.
void Type(CSollentDlg& dlg, int nId, const QString& text) {
    QLineEdit* edit = Control<QLineEdit>(dlg, nId);
    edit->setText(text);
    // setText does not send this signal, so it is sent by hand. The tests rely on it to bring the
    // typed text into the dialog's working copy.
    emit edit->editingFinished();
}

// Looks for part of a message, so a test may give just its beginning.
bool Said(const ScriptedSink& sink, const char* text) {
    for (const MessageBoxRequest& r : sink.shown) {
        if (r.text.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// Runs the settings dialog without a user: edits and clicks go to its controls by id, while a
// scripted sink and hooks take the place of message boxes, questions and file dialogs. Qt Test
// calls each private slot as a test, with init before it and cleanup after it, so every test
// starts with empty scratch folders and no saved settings. Checks compare the controls, the
// dialog's working copy and the document's settings, which change only when OK succeeds.
class SollentDlgTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        const fs::path root(m_dir->path().toStdString());
        fs::create_directories(root / "data" / "Manuals & Videos" / "Sollent");
        SetDataRoot(root / "data");
        SetUserDataDir(root / "user");
    }
    void cleanup() {
        // The paths are cleared first, because resetting the pointer deletes the folder they lead
        // to.
        SetDataRoot({});
        SetUserDataDir({});
        m_dir.reset();
    }

    void ANewDocumentShowsTheDefaultsWithItsTitleAndKeepsThemOnCancel() {
        CReportSpecs settings;  // never set up, nothing saved
        CSollentDlg dlg("Kestrune1", &settings);
        QCOMPARE(Control<QLineEdit>(dlg, CSollentDlg::kTitle)->text(), QString("Kestrune1"));
        QCOMPARE(Control<QLineEdit>(dlg, CSollentDlg::kLogoFile)->text(),
                 QString("DefaultLogo.bmp"));
        QCOMPARE(Control<QLineEdit>(dlg, CSollentDlg::kCompany)->maxLength(), 100);
        QVERIFY(Control<QRadioButton>(dlg, CSollentDlg::kFullGlossary)->isChecked());
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("Sollenting\u2122 Setup"));
        Type(dlg, CSollentDlg::kCompany, "  Race Shop  ");
        // The edit's text reaches the working copy with the spaces at both ends removed.
        QCOMPARE(dlg.WorkingCopy().m_strCompanyName, std::string("Race Shop"));
        dlg.reject();
        // Even the defaults shown on opening stay in the working copy, so after Cancel the
        // document still counts as never set up.
        QVERIFY(!settings.isSetUp);
        QVERIFY(settings.m_strCompanyName.empty());
    }

    void CheckBoxesGovernTheirControlsAndKeepTheGlossaryChoice() {
        CReportSpecs settings;
        settings.SetDefaults("T");
        settings.m_bFullGlossary = false;
        settings.m_bMiniGlossary = true;
        CSollentDlg dlg("T", &settings);
        QRadioButton* mini = Control<QRadioButton>(dlg, CSollentDlg::kMiniGlossary);
        QVERIFY(mini->isChecked() && mini->isEnabled());
        // This click clears the box. It disables both radio buttons but leaves the mini glossary
        // checked, so the choice is still there when the box is set again.
        Control<QCheckBox>(dlg, CSollentDlg::kIncludeGlossary)->click();
        QVERIFY(!mini->isEnabled());
        QVERIFY(!Control<QRadioButton>(dlg, CSollentDlg::kFullGlossary)->isEnabled());
        QVERIFY(mini->isChecked());
        Control<QCheckBox>(dlg, CSollentDlg::kIncludeLogo)->click();
        QVERIFY(!Control<QLineEdit>(dlg, CSollentDlg::kLogoFile)->isEnabled());
        QVERIFY(!Control<QPushButton>(dlg, CSollentDlg::kLogoBrowse)->isEnabled());
        Control<QCheckBox>(dlg, CSollentDlg::kIncludeLogo)->click();
        QVERIFY(Control<QPushButton>(dlg, CSollentDlg::kLogoBrowse)->isEnabled());
        // The glossary must be switched on again first, since click() does nothing on a disabled
        // button.
        Control<QCheckBox>(dlg, CSollentDlg::kIncludeGlossary)->click();
        Control<QRadioButton>(dlg, CSollentDlg::kFullGlossary)->click();
        // The two flags follow the radio buttons as a pair: choosing one glossary clears the
        // other.
        QVERIFY(dlg.WorkingCopy().m_bFullGlossary && !dlg.WorkingCopy().m_bMiniGlossary);

        // Neither glossary chosen: neither radio shows checked.
        settings.m_bFullGlossary = false;
        settings.m_bMiniGlossary = false;
        CSollentDlg none("T", &settings);
        QVERIFY(!Control<QRadioButton>(none, CSollentDlg::kFullGlossary)->isChecked());
        QVERIFY(!Control<QRadioButton>(none, CSollentDlg::kMiniGlossary)->isChecked());
    }

    void OkChecksTheNamesAndStaysOpenOnAFault() {
        ScriptedSink sink;
        CReportSpecs settings;
        settings.SetDefaults("T");
        const CReportSpecs before = settings;
        const struct {
            int nId;
            const char* text;
            const char* message;
        } cases[] = {
            {CSollentDlg::kLogoFile, "", "Invalid Logo File name specified."},
            {CSollentDlg::kLogoFile, "../../etc/logo.bmp", "Invalid Logo File name specified."},
            {CSollentDlg::kBottomFile, "http://x.example/f.txt", "Invalid Page Bottom File name"},
        };
        for (const auto& c : cases) {
            // Messages are cleared and a new dialog is made for each case, so neither an earlier
            // message nor an earlier edit can make a later case pass.
            sink.shown.clear();
            CSollentDlg dlg("T", &settings);
            // A dialog that was never shown is not visible, so without this the check that it
            // stays open would fail.
            dlg.show();
            Type(dlg, c.nId, c.text);
            Control<QPushButton>(dlg, CSollentDlg::kOk)->click();
            QVERIFY2(Said(sink, c.message), c.text);
            QVERIFY(dlg.isVisible());
            QVERIFY(dlg.result() != QDialog::Accepted);
            QVERIFY(settings == before);
        }
        // The accepted path: OK finds no fault, closes with Accepted and copies the working copy
        // into the document's settings.
        CSollentDlg dlg("T", &settings);
        Type(dlg, CSollentDlg::kTester, "J. Doe");
        Control<QPushButton>(dlg, CSollentDlg::kOk)->click();
        // QCOMPARE needs the same type on both sides, hence the conversion of the enumerator to
        // the int that result() returns.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(settings.m_strTestedBy, std::string("J. Doe"));
    }

    void SaveAsksThenRecallAndResetRefill() {
        ScriptedSink sink;
        QStringList asked;
        bool bYes = false;
        // Answers the question in place of a box that would wait for a user. bYes is captured by
        // reference, so changing it later changes the answer for the same hook.
        CSollentDlg::SetQuestionHook([&](const QString& caption, const QString& text) {
            asked << caption + "|" + text;
            return bYes;
        });
        CReportSpecs settings;
        settings.SetDefaults("Doc");
        CSollentDlg dlg("Doc", &settings);
        Type(dlg, CSollentDlg::kCompany, "Saved Co");
        Control<QPushButton>(dlg, CSollentDlg::kSave)->click();  // answered No
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].startsWith("Sollent|Do you want to change the default settings"));
        // Answering No must leave no file behind, which also sets up the next step, a Recall with
        // nothing to read.
        QVERIFY(!fs::exists(CReportSpecs::SharedSettingsPath()));
        Control<QPushButton>(dlg, CSollentDlg::kRecall)->click();  // nothing saved yet
        QVERIFY(Said(sink, "Unable to Open the Selected File"));
        // A failed Recall shows its message and keeps what was typed.
        QCOMPARE(dlg.WorkingCopy().m_strCompanyName, std::string("Saved Co"));

        bYes = true;
        Control<QPushButton>(dlg, CSollentDlg::kSave)->click();
        QVERIFY(fs::exists(CReportSpecs::SharedSettingsPath()));
        // Reset goes back to the defaults with the document's own title, so the company is blank
        // again although it has just been saved. The Recall that follows can then only get "Saved
        // Co" from the file.
        Control<QPushButton>(dlg, CSollentDlg::kReset)->click();
        QCOMPARE(Control<QLineEdit>(dlg, CSollentDlg::kCompany)->text(), QString());
        QCOMPARE(Control<QLineEdit>(dlg, CSollentDlg::kTitle)->text(), QString("Doc"));
        Control<QPushButton>(dlg, CSollentDlg::kRecall)->click();
        QCOMPARE(Control<QLineEdit>(dlg, CSollentDlg::kCompany)->text(), QString("Saved Co"));
        // The hook refers to local variables of this test, so it must be gone before they are.
        CSollentDlg::SetQuestionHook(nullptr);

        // A saved file that chooses both glossaries is refused on reading
        // and never reaches the dialog's radio buttons.
        WriteFileAtomically(CReportSpecs::SharedSettingsPath(),
                            "1\nT\n***\n***\n***\n***\n***\n***\n***\n1\nDefaultLogo.bmp\n1\n"
                            "DefaultCopyright.txt\n1\n1\n1\n1\n");
        sink.shown.clear();
        CReportSpecs fresh;
        // The settings were never set up, so opening the dialog already reads the saved file. The
        // refusal shows one message and the dialog falls back to the defaults.
        CSollentDlg recalled("New", &fresh);
        // Unequal flags mean that exactly one glossary is chosen.
        QVERIFY(recalled.WorkingCopy().m_bFullGlossary != recalled.WorkingCopy().m_bMiniGlossary);
        QCOMPARE(int(sink.shown.size()), 1);
        QCOMPARE(sink.shown[0].caption, std::string("File Error"));
        QCOMPARE(recalled.WorkingCopy().m_strCompanyName, std::string());
    }

    void BrowseKeepsAPlainNameAndCopiesAFileFromElsewhere() {
        ScriptedSink sink;
        // A folder outside both report folders, so the picked file has to be copied before a plain
        // name can refer to it.
        QTemporaryDir elsewhere;
        const QString picked = elsewhere.filePath("Shop Logo.bmp");
        WriteFileAtomically(picked.toStdString(), "BM");
        SetFileDialogHook([&](const FileDialogRequest& request) -> std::optional<QString> {
            // Gives the file only to a request whose first pattern is for bitmaps. Any other
            // request counts as cancelled, and the name expected below would then not appear.
            if (request.filters.front().patterns.front() != "*.bmp") return std::nullopt;
            return picked;
        });
        CReportSpecs settings;
        settings.SetDefaults("T");
        CSollentDlg dlg("T", &settings);
        Control<QPushButton>(dlg, CSollentDlg::kLogoBrowse)->click();
        SetFileDialogHook(nullptr);
        QCOMPARE(Control<QLineEdit>(dlg, CSollentDlg::kLogoFile)->text(), QString("Shop Logo.bmp"));
        QCOMPARE(dlg.WorkingCopy().m_strLogoFile, std::string("Shop Logo.bmp"));
        QVERIFY(fs::exists(CReportSpecs::UserReportFolder() / "Shop Logo.bmp"));
        // The empty path stands in when nothing is found, so a miss fails the comparison instead
        // of throwing.
        QCOMPARE(CReportSpecs::FindReportFile("Shop Logo.bmp").value_or(fs::path()),
                 CReportSpecs::UserReportFolder() / "Shop Logo.bmp");
        QVERIFY(sink.shown.empty());

        // The copy is saved as any file: one of that name made read-only
        // is refused and kept, and the name is not taken.
        const fs::path copy = CReportSpecs::UserReportFolder() / "Shop Logo.bmp";
        fs::permissions(copy, fs::perms::owner_read | fs::perms::group_read);
        // The source now differs from the earlier copy, so the bytes read below tell whether that
        // copy was replaced.
        WriteFileAtomically(picked.toStdString(), "BM new logo");
        // Puts another name in the edit. If the refused file's name were taken after all, "Shop
        // Logo.bmp" would show here again.
        Control<QLineEdit>(dlg, CSollentDlg::kLogoFile)->setText("DefaultLogo.bmp");
        SetFileDialogHook(
            [&](const FileDialogRequest&) -> std::optional<QString> { return picked; });
        Control<QPushButton>(dlg, CSollentDlg::kLogoBrowse)->click();
        SetFileDialogHook(nullptr);
        QVERIFY(Said(sink, "Unable to Open the Selected File"));
        QCOMPARE(ReadFileBytes(copy), std::string("BM"));
        QCOMPARE(Control<QLineEdit>(dlg, CSollentDlg::kLogoFile)->text(),
                 QString("DefaultLogo.bmp"));
        // Write permission is given back so that a read-only file cannot hinder the removal of the
        // scratch folder on systems that refuse to delete one.
        fs::permissions(copy, fs::perms::owner_all);
    }

private:
    // Held by pointer because the folder lives from init to cleanup, not as long as the test
    // object.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Supplies main and creates the application object that widgets need before the tests run. The
// include after it brings in the meta-object code, needed because the Q_OBJECT class is defined in
// a source file.
QTEST_MAIN(SollentDlgTest)
#include "SollentDlgTest.moc"
