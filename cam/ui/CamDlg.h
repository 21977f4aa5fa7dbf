#pragma once
// "Dravick™", the cam manager: edits the document's camshaft on working
// copies (CCamManager) in either timing method and for either lobe, with the
// descriptive texts, the lifter, variable valve timing and the lifter ramp
// rate; opens, saves, imports and clears cams. OK and Apply write the copies
// back into the document; Cancel drops them.

#include <QDialog>
#include <array>
#include <memory>

#include "cam/CamManager.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace kst {

class CKestDoc;
class CCamPage;
class CCamSpecsPropPage;
class CCamTimingPropPage;
class CCamTimingChart2D;
class CCamSearchPropPage;

class CCamDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCamDlg(CKestDoc& doc, QWidget* parent = nullptr);
    ~CCamDlg() override;

    CCamManager& Manager() { return m_mgr; }
    CKestDoc& Document() { return m_doc; }
    // Refreshes the dialog and every page but `except`.
    void UpdateControls(CCamPage* except);
    // A page's timing-method radio: 101 or 102 when the method changed.
    void OnTimingMethodButton(int nMethod);
    // Enables or disables everything but Import (while a search runs).
    void SetControlsEnabled(bool bEnable);

    CCamSpecsPropPage* SpecsPage() const { return m_pSpecs; }
    CCamTimingPropPage* TimingPage() const { return m_pTiming; }
    CCamSearchPropPage* SearchPage() const { return m_pSearch; }
    // A cam file into the working copies (the search page's choice).
    void OpenCamFile(const std::filesystem::path& path);
    // The search page's walk has ended: a close or import asked for during
    // it happens now.
    void SearchEnded();
    QTabWidget* Sheet() const { return m_pSheet; }
    CCamTimingChart2D* TimingChart() const { return m_pChart; }
    // True once OK or Apply wrote something into the document.
    bool ChangedDocument() const { return m_bChangedDocument; }

    // The buttons' work, callable by tests as the buttons call it.
    void OnOpen();
    void OnSave();
    void OnImport();
    void OnClear();
    bool OnApply();

public slots:
    void accept() override;
    // Closing and Escape stop a running search first.
    void reject() override;

private:
    void BuildControls();
    void ShowRampRate();
    void UpdateTimingDiagram();
    void OnAutomaticRamp();
    void OnManualRamp();
    void OnSlider(int nPosition);
    void CommitTexts();
    // OK's and Apply's steps 1 to 7; false keeps the dialog as it is.
    bool WriteBack(QPushButton* pFocus);

    CKestDoc& m_doc;
    CCamManager m_mgr;
    bool m_bChangedDocument = false;
    bool m_bUpdating = false;

    QCheckBox* m_pVvt = nullptr;
    QRadioButton* m_pLowLobe = nullptr;
    QRadioButton* m_pHighLobe = nullptr;
    QComboBox* m_pActivation = nullptr;
    QLineEdit* m_pFileName = nullptr;
    QLineEdit* m_pCamName = nullptr;
    QComboBox* m_pEngine = nullptr;
    QComboBox* m_pUsage = nullptr;
    QComboBox* m_pLifter = nullptr;
    QLineEdit* m_pManufacturer = nullptr;
    QLineEdit* m_pEmail = nullptr;
    QPlainTextEdit* m_pRecommended = nullptr;
    QPlainTextEdit* m_pApplication = nullptr;
    QRadioButton* m_pAutoRamp = nullptr;
    QRadioButton* m_pManualRamp = nullptr;
    QSlider* m_pSlider = nullptr;
    std::array<QLabel*, 6> m_rampLabels{};  // 6 "Maximum" .. 1 "Low"
    QLabel* m_pRampValue = nullptr;
    QPushButton* m_pOpen = nullptr;
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pImport = nullptr;
    QPushButton* m_pClear = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pApply = nullptr;
    QPushButton* m_pCancel = nullptr;
    QTabWidget* m_pSheet = nullptr;
    CCamSpecsPropPage* m_pSpecs = nullptr;
    CCamTimingPropPage* m_pTiming = nullptr;
    CCamSearchPropPage* m_pSearch = nullptr;
    enum class Pending { kNone, kClose, kImport };
    Pending m_pending = Pending::kNone;
    QGroupBox* m_pDiagram = nullptr;
    CCamTimingChart2D* m_pChart = nullptr;
    QString m_caption;
};

}  // namespace kst
