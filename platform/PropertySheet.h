#pragma once
// A property sheet: a dialog with one tab per page and OK, Cancel and Apply.
// Pages are activated on demand; OK and Apply ask the current page to let go
// and then apply every page that was shown.

#include <QDialog>
#include <vector>

class QDialogButtonBox;
class QPushButton;
class QTabWidget;

namespace kst {

class CPropertyPage;

class CPropertySheet : public QDialog {
    Q_OBJECT
public:
    explicit CPropertySheet(const QString& caption, QWidget* parent = nullptr);

    void AddPage(CPropertyPage* page);  // the sheet takes the page
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return m_nActive; }
    // Moves to page `index`; false when the current page refused to let go.
    bool SetActivePage(int index);

    // Shows the sheet modally: IDOK (1) or IDCANCEL (2).
    int DoModal();
    // Applies the shown pages as OK would, without closing; false when a page refused.
    bool Apply();

    QPushButton* ApplyButton() const;

    void accept() override;
    void reject() override;

private:
    void OnTabChanged(int index);
    void UpdateApplyButton();
    bool ApplyPages();

    QTabWidget* m_pTabs;
    QDialogButtonBox* m_pButtons;
    std::vector<CPropertyPage*> m_pages;  // owned through the widget tree
    int m_nActive = -1;
    bool m_bSwitching = false;
};

}  // namespace kst
