#pragma once
// "Air/Fuel Ratio Entry": the per-RPM air/fuel table of the engine, ten
// rows at a time beside a chart of ratio against RPM (see CAirFuelTable).
// OK writes the table into the engine and puts it in use in place of the
// single ratio; Cancel changes nothing.

#include <QDialog>
#include <array>
#include <memory>

#include "calc/AirFuelTable.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace kst {

class CChart2D;
class CEditFloatPt;
class CKestDoc;

class CAFRatioDlg : public QDialog {
    Q_OBJECT
public:
    enum {
        kRpm0 = 2803,
        kRatio0 = 2813,
        kScroll = 2823,
        kFillDefault = 2824,
        kGraph = 1005,
        kOk = 1,
        kCancel = 2,
    };

    // The table's points of the engine's range, or 0 with the engine
    // check's message number when the range makes no table.
    static int PointCount(const CKestDoc& doc, std::uint16_t& nCode);
    // n: PointCount's result (at least 1).
    CAFRatioDlg(CKestDoc& doc, int n, QWidget* parent = nullptr);
    ~CAFRatioDlg() override;

    CAirFuelTable& Table() { return *m_pTable; }
    CChart2D* Chart() const { return m_pChart; }
    QScrollBar* ScrollBar() const { return m_pScroll; }
    CEditFloatPt* RowEdit(int nRow) const { return m_edits[static_cast<std::size_t>(nRow)]; }
    QLabel* RowRpm(int nRow) const { return m_rpms[static_cast<std::size_t>(nRow)]; }

    void accept() override;

private:
    void FillRows();
    void LoadChart();
    void OnScroll(int nTop);
    void OnFillDefault();

    CKestDoc& m_doc;
    std::unique_ptr<CAirFuelTable> m_pTable;
    std::array<QLabel*, CAirFuelTable::kRows> m_rpms{};
    std::array<CEditFloatPt*, CAirFuelTable::kRows> m_edits{};
    QScrollBar* m_pScroll = nullptr;
    CChart2D* m_pChart = nullptr;
    QPushButton* m_pOk = nullptr;
};

}  // namespace kst
