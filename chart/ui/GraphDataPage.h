#pragma once
// The graph data page of the chart property sheet: the view's own document
// only, or up to three further open engine documents as sets 2 to 4.

#include <array>

#include "chart/ui/Chart2dView.h"
#include "platform/PropertyPage.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace kst {

class CChart2dPropSheet;

class CGraphDataPage : public CPropertyPage {
    Q_OBJECT
public:
    explicit CGraphDataPage(CChart2dPropSheet& sheet);

    bool OkAllowed() const { return true; }
    int Validate() const { return 0; }
    void OnOK();
    void ResetAll();

    bool MultiDocument() const { return m_bMulti; }
    const ChartSource& Source(int n) const { return m_aSources[static_cast<size_t>(n)]; }
    // The radio buttons' actions (a click on 1717 or 1718).
    void UseCurrentDocumentOnly();
    bool UseMultipleDocuments();           // false when the user cancelled message 111
    void ChooseSet(int nSet, int nIndex);  // combo 1361 + nSet - 1 picks entry nIndex

private:
    void Redisplay();
    std::vector<CKestDoc*> OtherDocuments() const;

    CChart2dPropSheet& m_sheet;
    bool m_bMulti;
    std::array<ChartSource, 4> m_aSources;
    QRadioButton* m_pSingle;
    QRadioButton* m_pMulti;
    QLabel* m_pTitle;
    std::array<QComboBox*, 3> m_apSets{};
};

}  // namespace kst
