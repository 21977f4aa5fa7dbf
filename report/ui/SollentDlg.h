#pragma once
// The report settings dialog ("Sollent Setup..."): the heading texts of a
// report, which optional parts it includes, and the saved defaults that new
// documents take. It edits a working copy and writes it back on OK.

#include <QDialog>
#include <functional>
#include <string>

#include "report/ReportSpecs.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kst {

class CSollentDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids.
    enum : int {
        kTitle = 2301,
        kCompany = 2304,
        kAddress1 = 2310,
        kAddress2 = 2312,
        kPhoneFax = 2314,
        kEmailWeb = 2316,
        kTester = 2306,
        kDesigner = 2308,
        kIncludeLogo = 2318,
        kLogoFile = 2325,
        kLogoBrowse = 2326,
        kIncludeBottom = 2321,
        kBottomFile = 2323,
        kBottomBrowse = 2324,
        kIncludeToc = 2320,
        kIncludeGlossary = 2322,
        kFullGlossary = 2327,
        kMiniGlossary = 2328,
        kSave = 2329,
        kRecall = 2331,
        kReset = 2330,
        kOk = 1,
        kCancel = 2,
    };
    static constexpr int kMaxTextLength = 100;

    CSollentDlg(const std::string& title, CReportSpecs* pSettings, QWidget* parent = nullptr);

    // Runs the dialog on the document's settings; true after OK (the
    // settings then hold the edited copy).
    static bool Run(QWidget* parent, const std::string& title, CReportSpecs& settings);

    const CReportSpecs& WorkingCopy() const { return m_work; }

    // The Yes/No question of Save; tests answer it. Returns the one installed before.
    using QuestionHook = std::function<bool(const QString& caption, const QString& text)>;
    static QuestionHook SetQuestionHook(QuestionHook hook);

    void accept() override;

private:
    QLineEdit* AddEdit(int nId, const QString& label, std::string CReportSpecs::*member);
    void FillControls();
    void CommitEdits();
    bool Check(int& nCode) const;
    void OnCheck(int nId, bool bChecked);
    void Browse(bool bLogo);
    void OnSave();
    void OnRecall();
    void OnReset();

    CReportSpecs* m_pSettings;  // the document's; not owned
    CReportSpecs m_work;
    std::string m_strTitle;
    struct EditBinding {
        QLineEdit* edit;
        std::string CReportSpecs::*member;
    };
    std::vector<EditBinding> m_edits;
    QCheckBox* m_pLogo = nullptr;
    QCheckBox* m_pBottom = nullptr;
    QCheckBox* m_pToc = nullptr;
    QCheckBox* m_pGlossary = nullptr;
    QLineEdit* m_pLogoEdit = nullptr;
    QLineEdit* m_pBottomEdit = nullptr;
    QPushButton* m_pLogoBrowse = nullptr;
    QPushButton* m_pBottomBrowse = nullptr;
    QRadioButton* m_pFull = nullptr;
    QRadioButton* m_pMini = nullptr;
    QButtonGroup* m_pGlossaryGroup = nullptr;
};

}  // namespace kst
