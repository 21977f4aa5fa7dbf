/*
 * Lets the user edit a document's report settings on a working copy, m_work, which reaches the
 * caller's object in accept and nowhere else. Text flows from the edits to m_work through
 * CommitEdits and back through FillControls, both driven by the bindings that AddEdit records.
 * Handlers that change one setting commit the typed text first, change the copy and then refill
 * the controls; Recall and Reset replace the copy and refill without committing. Save and OK share
 * the same check, but Save stores defaults and leaves the document's settings alone.
 */
#include "report/ui/SollentDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <system_error>

#include "base/Assert.h"
#include "base/ErrCode.h"
#include "base/FileError.h"
#include "base/TextStream.h"
#include "controls/ui/DialogControls.h"
#include "platform/FileDialogs.h"

namespace kst {
namespace fs = std::filesystem;

namespace {

// One hook serves every dialog in the process and stays installed until SetQuestionHook replaces
// it. An empty hook means the message box is shown.
CSollentDlg::QuestionHook& Question() {
    static CSollentDlg::QuestionHook hook;
    return hook;
}

bool Ask(QWidget* parent, const QString& caption, const QString& text) {
    if (Question()) return Question()(caption, text);
    // No is the default button, so pressing Enter at once does not count as consent; anything but
    // Yes gives false.
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

std::string Trimmed(const QString& text) { return text.trimmed().toStdString(); }

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// True when `file` lies directly in one of the report folders.
bool IsInReportFolder(const fs::path& file) {
    std::error_code ec;
    // Both sides are canonicalised so that links and ".." do not matter: "reports/../reports"
    // equals "reports". Only the direct parent is compared, so a file in a subfolder does not
    // count. An error on either side also means no match, and Browse then copies the file.
    const fs::path folder = fs::weakly_canonical(file.parent_path(), ec);
    for (const fs::path& reportFolder : CReportSpecs::ResourceFolders()) {
        std::error_code ec2;
        if (fs::weakly_canonical(reportFolder, ec2) == folder && !ec && !ec2) return true;
    }
    return false;
}

}  // namespace

CSollentDlg::QuestionHook CSollentDlg::SetQuestionHook(QuestionHook hook) {
    QuestionHook previous = Question();
    Question() = std::move(hook);
    return previous;
}

// Creates an edit and binds it to one string of the settings. The binding is a pointer to member,
// not an address inside m_work, so it stays valid when the whole copy is replaced.
QLineEdit* CSollentDlg::AddEdit(int nId, const QString& label, std::string CReportSpecs::*member) {
    auto* edit = new QLineEdit(this);
    // The limit counts QString units, not bytes: 100 letters "é" fit and become 200 bytes of UTF-8
    // in the member.
    edit->setMaxLength(kMaxTextLength);
    edit->setObjectName(QStringLiteral("edit%1").arg(nId));
    SetControlId(*edit, nId);
    edit->setAccessibleName(label);
    m_edits.push_back({edit, member});
    // An edit's text goes into its member when it loses the focus.
    connect(edit, &QLineEdit::editingFinished, this,
            [this, edit, member] { m_work.*member = Trimmed(edit->text()); });
    return edit;
}

CSollentDlg::CSollentDlg(const std::string& title, CReportSpecs* pSettings, QWidget* parent)
    : QDialog(parent), m_pSettings(pSettings), m_strTitle(title) {
    KST_ASSERT(pSettings != nullptr);
    // From here on the controls work on the copy, so Cancel has nothing to undo. The caller's
    // object must outlive the dialog because accept writes to it.
    m_work = *pSettings;
    setObjectName(QStringLiteral("SollentDlg"));
    setWindowTitle(QString::fromUtf8("Sollenting\u2122 Setup"));

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QGroupBox(QStringLiteral("Report Heading"), this);
    auto* grid = new QGridLayout(heading);
    // The order here is the order of the rows on screen; the ids need not ascend. A further
    // heading text needs just an id and an entry, since filling and committing run over m_edits.
    const struct {
        int nId;
        const char* label;
        std::string CReportSpecs::*member;
    } edits[] = {
        {kTitle, "Test/Engine Title:", &CReportSpecs::m_strTestEngine},
        {kCompany, "Company/Name:", &CReportSpecs::m_strCompanyName},
        {kAddress1, "Address Line 1:", &CReportSpecs::m_strAddressLine1},
        {kAddress2, "Address Line 2:", &CReportSpecs::m_strAddressLine2},
        {kPhoneFax, "Phone/Fax:", &CReportSpecs::m_strPhoneFax},
        {kEmailWeb, "Email/Web:", &CReportSpecs::m_strEmailWeb},
        {kTester, "Engine Tester:", &CReportSpecs::m_strTestedBy},
        {kDesigner, "Engine Designer:", &CReportSpecs::m_strDesignBy},
    };
    int row = 0;
    for (const auto& e : edits) {
        auto* label = new QLabel(QString::fromUtf8(e.label), heading);
        QLineEdit* edit = AddEdit(e.nId, label->text(), e.member);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, 1, 2);
        ++row;
    }
    layout->addWidget(heading);

    auto* parts = new QGroupBox(QStringLiteral("Report Contents"), this);
    auto* partGrid = new QGridLayout(parts);
    const auto check = [this, parts](int nId, const QString& text) {
        auto* box = new QCheckBox(text, parts);
        SetControlId(*box, nId);
        box->setObjectName(QStringLiteral("check%1").arg(nId));
        // Qt emits clicked for a user's action but not for setChecked, so FillControls can set the
        // boxes without coming back into OnCheck.
        connect(box, &QCheckBox::clicked, this, [this, nId](bool b) { OnCheck(nId, b); });
        return box;
    };
    const auto button = [this](QWidget* owner, int nId, const QString& text) {
        auto* b = new QPushButton(text, owner);
        SetControlId(*b, nId);
        b->setObjectName(QStringLiteral("button%1").arg(nId));
        // Buttons in a QDialog are auto-default, so the focused one would take the Enter key. With
        // that off, Enter in an edit goes to OK, the one made default below.
        b->setAutoDefault(false);
        return b;
    };
    m_pLogo = check(kIncludeLogo, QStringLiteral("Include Logo Bitmap:"));
    m_pLogoEdit = AddEdit(kLogoFile, m_pLogo->text(), &CReportSpecs::m_strLogoFile);
    m_pLogoBrowse = button(parts, kLogoBrowse, QStringLiteral("Browse..."));
    m_pBottom = check(kIncludeBottom, QStringLiteral("Include @ Page Bottom:"));
    m_pBottomEdit = AddEdit(kBottomFile, m_pBottom->text(), &CReportSpecs::m_strPageBottomFile);
    m_pBottomBrowse = button(parts, kBottomBrowse, QStringLiteral("Browse..."));
    m_pToc = check(kIncludeToc, QStringLiteral("Include Table of Contents"));
    m_pGlossary = check(kIncludeGlossary, QStringLiteral("Include Glossary:"));
    m_pFull = new QRadioButton(QStringLiteral("Full Glossary (5 pages)"), parts);
    m_pMini = new QRadioButton(QStringLiteral("Mini Glossary (1 page)"), parts);
    SetControlId(*m_pFull, kFullGlossary);
    SetControlId(*m_pMini, kMiniGlossary);
    m_pFull->setObjectName(QStringLiteral("radio%1").arg(kFullGlossary));
    m_pMini->setObjectName(QStringLiteral("radio%1").arg(kMiniGlossary));
    m_pGlossaryGroup = new QButtonGroup(this);
    m_pGlossaryGroup->addButton(m_pFull);
    m_pGlossaryGroup->addButton(m_pMini);
    // Each radio writes both flags, so a click leaves exactly one of them true whatever the
    // settings held before.
    connect(m_pFull, &QRadioButton::clicked, this, [this] {
        m_work.m_bFullGlossary = true;
        m_work.m_bMiniGlossary = false;
    });
    connect(m_pMini, &QRadioButton::clicked, this, [this] {
        m_work.m_bFullGlossary = false;
        m_work.m_bMiniGlossary = true;
    });
    // AddEdit makes its edits children of the dialog; these two move into the group box whose grid
    // lays them out.
    m_pLogoEdit->setParent(parts);
    m_pBottomEdit->setParent(parts);
    partGrid->addWidget(m_pLogo, 0, 0);
    partGrid->addWidget(m_pLogoEdit, 0, 1);
    partGrid->addWidget(m_pLogoBrowse, 0, 2);
    partGrid->addWidget(m_pBottom, 1, 0);
    partGrid->addWidget(m_pBottomEdit, 1, 1);
    partGrid->addWidget(m_pBottomBrowse, 1, 2);
    partGrid->addWidget(m_pToc, 2, 0, 1, 3);
    partGrid->addWidget(m_pGlossary, 3, 0);
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_pFull);
    radios->addWidget(m_pMini);
    radios->addStretch();
    partGrid->addLayout(radios, 3, 1, 1, 2);
    layout->addWidget(parts);
    connect(m_pLogoBrowse, &QPushButton::clicked, this, [this] { Browse(true); });
    connect(m_pBottomBrowse, &QPushButton::clicked, this, [this] { Browse(false); });

    auto* buttons = new QHBoxLayout;
    QPushButton* save = button(this, kSave, QStringLiteral("Save"));
    QPushButton* recall = button(this, kRecall, QStringLiteral("Recall Saved"));
    QPushButton* reset = button(this, kReset, QStringLiteral("Reset All"));
    QPushButton* ok = button(this, kOk, QStringLiteral("OK"));
    QPushButton* cancel = button(this, kCancel, QStringLiteral("Cancel"));
    ok->setDefault(true);
    connect(save, &QPushButton::clicked, this, &CSollentDlg::OnSave);
    connect(recall, &QPushButton::clicked, this, &CSollentDlg::OnRecall);
    connect(reset, &QPushButton::clicked, this, &CSollentDlg::OnReset);
    connect(ok, &QPushButton::clicked, this, &CSollentDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CSollentDlg::reject);
    buttons->addWidget(save);
    buttons->addWidget(recall);
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // A document that was never set up starts from the saved defaults.
    if (!m_work.isSetUp) {
        // A failed Recall that leaves the code at 0 falls back to the defaults without a message;
        // a nonzero code is shown first.
        int nCode = 0;
        if (!m_work.Recall(m_strTitle, &nCode)) {
            // A damaged saved file is said once; the document takes the defaults.
            if (nCode != 0) ShowErrorMessage(ErrorMsg::FromNumber(nCode));
            m_work.SetDefaults(m_strTitle);
        }
    }
    // This comes last because it touches controls made throughout the constructor and needs the
    // settings chosen just above.
    FillControls();
}

// Runs modally and blocks until the dialog closes. On false the settings are as they were passed
// in.
bool CSollentDlg::Run(QWidget* parent, const std::string& title, CReportSpecs& settings) {
    CSollentDlg dlg(title, &settings, parent);
    return dlg.exec() == QDialog::Accepted;
}

// Overwrites the text of every bound edit, so a caller that wants to keep typed but uncommitted
// text must call CommitEdits first. A file name stays in its disabled edit when its box is
// cleared, and returns to use when the box is ticked again.
void CSollentDlg::FillControls() {
    for (const EditBinding& b : m_edits) b.edit->setText(FromStd(m_work.*(b.member)));
    m_pLogo->setChecked(m_work.m_bIncludeLogo);
    m_pBottom->setChecked(m_work.m_bIncludePageBottom);
    m_pToc->setChecked(m_work.m_bIncludeToc);
    m_pGlossary->setChecked(m_work.m_bIncludeGlossary);
    m_pLogoEdit->setEnabled(m_work.m_bIncludeLogo);
    m_pLogoBrowse->setEnabled(m_work.m_bIncludeLogo);
    m_pBottomEdit->setEnabled(m_work.m_bIncludePageBottom);
    m_pBottomBrowse->setEnabled(m_work.m_bIncludePageBottom);
    m_pFull->setEnabled(m_work.m_bIncludeGlossary);
    m_pMini->setEnabled(m_work.m_bIncludeGlossary);
    // Neither radio is checked when neither glossary is chosen.
    m_pGlossaryGroup->setExclusive(false);
    // An exclusive group refuses to uncheck its checked button. If Full was checked and both flags
    // are now false, it would stay checked without the switch around these two lines.
    m_pFull->setChecked(m_work.m_bFullGlossary);
    m_pMini->setChecked(m_work.m_bMiniGlossary);
    m_pGlossaryGroup->setExclusive(true);
}

void CSollentDlg::CommitEdits() {
    // Needed besides the editingFinished connections: a button pressed by code or a shortcut can
    // leave the focus, and so unsaved text, in an edit.
    for (const EditBinding& b : m_edits) m_work.*(b.member) = Trimmed(b.edit->text());
}

void CSollentDlg::OnCheck(int nId, bool bChecked) {
    // The refill at the end would otherwise replace text still being typed with the older text in
    // m_work.
    CommitEdits();
    switch (nId) {
        case kIncludeLogo: m_work.m_bIncludeLogo = bChecked; break;
        case kIncludeBottom: m_work.m_bIncludePageBottom = bChecked; break;
        case kIncludeToc: m_work.m_bIncludeToc = bChecked; break;
        case kIncludeGlossary: m_work.m_bIncludeGlossary = bChecked; break;
        default: break;
    }
    // Refilling brings the enabled state of the dependent edits, buttons and radios in line with
    // the new flag.
    FillControls();
}

void CSollentDlg::Browse(bool bLogo) {
    FileDialogRequest request;
    request.bOpen = true;
    request.title = QStringLiteral("Open");
    request.directory = QString::fromStdString(CReportSpecs::ReportFolder().string());
    if (bLogo) {
        request.fileName = QStringLiteral("*.bmp");
        request.filters = {{QStringLiteral("Bitmap Files (*.bmp)"), {QStringLiteral("*.bmp")}},
                           {QStringLiteral("All Files (*.*)"), {QStringLiteral("*")}}};
        request.defaultExtension = QStringLiteral(".bmp");
    } else {
        request.fileName = QStringLiteral("*.txt");
        request.filters = {{QStringLiteral("Text Files (*.txt)"), {QStringLiteral("*.txt")}},
                           {QStringLiteral("All Files (*.*)"), {QStringLiteral("*")}}};
        request.defaultExtension = QStringLiteral(".txt");
    }
    const std::optional<QString> chosen = PromptFileName(this, request);
    // No value or an empty name leaves the settings as they are.
    if (!chosen || chosen->isEmpty()) return;
    const fs::path path(chosen->toStdString());
    // Choosing /home/u/pics/logo.bmp gives the name logo.bmp. If that folder is no report folder,
    // the file is copied to the user report folder and the setting becomes just logo.bmp.
    const std::string name = path.filename().string();
    // The settings hold a plain name only; a file from elsewhere is copied
    // into the per-user report folder, so that the name finds it.
    if (!CReportSpecs::IsPlainFileName(name)) {
        if (bLogo) {
            ShowErrorMessage(133);
        } else {
            ShowErrorMessage(134);
        }
        return;
    }
    if (!IsInReportFolder(path)) {
        // Copied as every file is saved: a failed copy leaves the file of
        // that name whole, and what is not a regular file is refused.
        try {
            // The source is read in full before the write begins, so an unreadable source throws
            // before the target is touched. On failure the setting keeps its former name.
            WriteFileAtomically(CReportSpecs::UserReportFolder() / name, ReadFileBytes(path));
        } catch (const CFileException&) {
            ShowErrorMessage(43);
            return;
        }
    }
    // The order matters: committing after the assignment would put the edit's old text back over
    // the chosen name.
    CommitEdits();
    (bLogo ? m_work.m_strLogoFile : m_work.m_strPageBottomFile) = name;
    FillControls();
}

// Validate, then the two names a user can type: a typed folder or URL is no
// report file (and an engine file holding one would be refused on reading).
bool CSollentDlg::Check(int& nCode) const {
    // The caller must pass nCode as 0, because the result at the end is read from it and not set
    // to 0 here.
    if (!m_work.Validate(nCode)) return false;
    // Empty names pass, and names are checked even when their part is not included. Only one
    // problem is reported: with a bad logo name the code is 133 and the page bottom name is not
    // looked at.
    if (!m_work.m_strLogoFile.empty() && !CReportSpecs::IsPlainFileName(m_work.m_strLogoFile)) {
        nCode = 133;
    } else if (!m_work.m_strPageBottomFile.empty() &&
               !CReportSpecs::IsPlainFileName(m_work.m_strPageBottomFile)) {
        nCode = 134;
    }
    return nCode == 0;
}

void CSollentDlg::OnSave() {
    CommitEdits();
    int nCode = 0;
    // Checked before the question, so the user is not asked to confirm settings that would be
    // turned down.
    if (!Check(nCode)) {
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        return;
    }
    const QString text = QStringLiteral(
        "Do you want to change the default settings for Sollent setup? \n\n"
        "This change will affect new documents and documents without Sollent settings "
        "specified.");
    if (!Ask(this, QStringLiteral("Sollent"), text)) return;
    if (!m_work.SaveAsDefault(&nCode)) ShowErrorMessage(ErrorMsg::FromNumber(nCode));
}

void CSollentDlg::OnRecall() {
    int nCode = 0;
    if (!m_work.Recall(m_strTitle, &nCode)) {
        // Nothing saved yet is a file that cannot be opened for reading.
        ShowErrorMessage(ErrorMsg::FromNumber(nCode != 0 ? nCode : 43));
        return;
    }
    FillControls();
}

void CSollentDlg::OnReset() {
    // Clearing comes first, as it would otherwise wipe the defaults just set. The document still
    // keeps its settings until OK.
    m_work.Clear();
    m_work.SetDefaults(m_strTitle);
    FillControls();
}

// Returning early without calling the base class keeps the dialog open, with the typed values in
// place to be corrected.
void CSollentDlg::accept() {
    CommitEdits();
    int nCode = 0;
    if (!Check(nCode)) {
        ShowErrorMessage(ErrorMsg::FromNumber(nCode));
        return;
    }
    *m_pSettings = m_work;
    // Ends exec with Accepted, which makes Run return true. The settings are already written by
    // then, and that holds even if the user changed nothing.
    QDialog::accept();
}

}  // namespace kst
