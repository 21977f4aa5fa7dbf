#pragma once
// "  Search for Cam File  ": finds cam files by words in their names or
// text and by ranges of valve events, and opens a listed file in the cam
// manager. The search walks the folder on the window's own thread, letting
// the window answer between two entries; Stop acts before the next one.

#include <array>

#include "cam/CamSearch.h"
#include "cam/ui/CamPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace kst {

class CCamSearchPropPage : public CCamPage {
    Q_OBJECT
public:
    enum {
        kNameWords = 1806,
        kTextWords = 1810,
        kFolder = 1813,
        kBrowse = 1838,
        kSpecSearch = 2119,
        kResults = 1787,
        kSearched = 1791,
        kMatches = 1795,
        kSearchStop = 1797,
        kRevert = 1800,
    };
    static constexpr int kCombos[4] = {1814, 1815, 1820, 1821};
    static constexpr int kFromEdits[4] = {1822, 1823, 1824, 1825};
    static constexpr int kToEdits[4] = {1826, 1827, 1828, 1829};

    explicit CCamSearchPropPage(CCamDlg& dialog, QWidget* parent = nullptr);

    void RefreshPage() override;
    void EnableControls(bool bEnable) override;
    void ResetSearch();

    bool IsSearching() const { return m_bSearching; }
    void RequestStop() { m_bStop = true; }
    // Search/Stop as the button does it.
    void OnSearchStop();
    int FilesSearched() const { return m_nSearched; }
    int MatchesFound() const { return m_nMatches; }
    CCamSearch& Search() { return m_search; }
    QTreeWidget* Results() const { return m_pResults; }
    void SetFolder(const QString& folder);

private:
    void RefreshRange(int nRow, bool bSelectCombo);
    void CommitTexts();
    void ShowCounts();

    CCamSearch m_search;
    QString m_folder;
    bool m_bSearching = false;
    bool m_bStop = false;
    int m_nSearched = 0;
    int m_nMatches = 0;
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pText = nullptr;
    QLineEdit* m_pFolder = nullptr;
    QPushButton* m_pBrowse = nullptr;
    QCheckBox* m_pSpec = nullptr;
    std::array<QComboBox*, 4> m_combos{};
    QTreeWidget* m_pResults = nullptr;
    QLabel* m_pSearched = nullptr;
    QLabel* m_pMatches = nullptr;
    QPushButton* m_pSearchStop = nullptr;
    QPushButton* m_pRevert = nullptr;
};

}  // namespace kst
