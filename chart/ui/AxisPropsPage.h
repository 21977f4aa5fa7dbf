#pragma once
// The axis page of the chart property sheet: for X, Y1 and Y2 the graph
// data type, the range mode and, in Custom-Range, the minimum and maximum.
// A custom value outside the type's widest preset is refused as the field
// is left: a beep, the focus back in the field, and OK held back.

#include <QLineEdit>
#include <array>

#include "chart/AxisSetting.h"
#include "platform/PropertyPage.h"

class QComboBox;
class QLabel;

namespace kst {

class CChart2dPropSheet;

class CAxisPropsPage : public CPropertyPage {
    Q_OBJECT
public:
    CAxisPropsPage(CChart2dPropSheet& sheet, int nFocusId);

    bool OkAllowed() const { return m_bOkAllowed; }
    // 174, 175 or 176 when a custom maximum lies below its minimum.
    int Validate() const;
    void OnOK();
    void ResetAll();

    const std::array<AxisSetting, 3>& Axes() const { return m_aAxes; }
    // The types each list offers (view kind and multi-document mode).
    void Rebuild();
    bool HasCombination() const;
    // Several documents: a combination left axis takes Power (HP) in
    // Auto-Range (a crank-angle chart: Intake Pressure), a right one none.
    void ReplaceCombinations();
    void ChooseType(int nAxis, int nType);
    void ChooseMode(int nAxis, int nMode);
    // Takes a field's text as its focus leaves it; false when refused.
    bool CommitField(QWidget* field);
    void FocusStartField();
    QLineEdit* Field(int nAxis, bool bMax) const {
        return m_aRows[static_cast<size_t>(nAxis)].apEdit[bMax ? 1 : 0];
    }
    QLabel* StatusLine() const { return m_pStatus; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QComboBox* pType = nullptr;
        QComboBox* pMode = nullptr;
        QLineEdit* apEdit[2] = {nullptr, nullptr};
        QLabel* pTo = nullptr;
        QLabel* pUnit = nullptr;
    };
    void ShowRow(int nAxis);
    bool MultiDocument() const;
    int ViewKind() const;

    CChart2dPropSheet& m_sheet;
    std::array<AxisSetting, 3> m_aAxes;
    std::array<Row, 3> m_aRows;
    QLabel* m_pStatus;
    int m_nFocusId;
    bool m_bOkAllowed = true;
};

}  // namespace kst
