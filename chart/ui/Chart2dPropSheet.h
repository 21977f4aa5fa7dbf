#pragma once
// The "2D Chart Properties" sheet of a result chart view: the graph data
// page (which documents give curves), the axis page (type and range of each
// axis) and the data zones page. The pages work on copies; nothing reaches
// the view before OK or Apply. Only one sheet is open at a time.

#include <QDialog>

class QPushButton;
class QTabWidget;

namespace kst {

class CAxisPropsPage;
class CChart2dView;
class CDataZonesPage;
class CGraphDataPage;

class CChart2dPropSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kApplyId = 12321;
    static constexpr int kResetAllId = 1610;

    // nPage 0 graph data, 1 axes, 2 zones; nFocusId the minimum field of
    // an axis (1345, 1353, 1357) to start in, 0 for none.
    CChart2dPropSheet(CChart2dView& view, int nPage, int nFocusId, QWidget* parent = nullptr);
    ~CChart2dPropSheet() override;

    // The sheet open now, or null.
    static CChart2dPropSheet* Current();

    int DoModal();
    // OK: the field being edited is taken first; the pages are validated in
    // order and the first failing message is shown; else every page applies.
    void accept() override;
    // Apply: the same without closing; the view updates at once.
    bool Apply();
    void ResetAll();

    CChart2dView& View() const { return m_view; }
    CGraphDataPage* GraphPage() const { return m_pGraph; }
    CAxisPropsPage* AxisPage() const { return m_pAxis; }
    CDataZonesPage* ZonesPage() const { return m_pZones; }
    QTabWidget* Tabs() const { return m_pTabs; }
    QPushButton* OkButton() const { return m_pOk; }

private:
    bool ValidateAndApply();

    CChart2dView& m_view;
    QTabWidget* m_pTabs;
    CGraphDataPage* m_pGraph;
    CAxisPropsPage* m_pAxis;
    CDataZonesPage* m_pZones;
    QPushButton* m_pOk;
    QPushButton* m_pApply;
};

}  // namespace kst
