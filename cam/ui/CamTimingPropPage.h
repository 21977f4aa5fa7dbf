#pragma once
// "  Valve Event Timing  ": the four valve events of both timing methods
// side by side and the maximum lifts at the valve.

#include "cam/ui/CamPage.h"

class QGroupBox;
class QRadioButton;

namespace kst {

class CCamTimingPropPage : public CCamPage {
    Q_OBJECT
public:
    enum {
        kSeatToSeat = 2112,
        kFiftyThou = 2114,
        kSeatIvo = 1779,
        kSeatIvc = 1781,
        kSeatEvo = 1783,
        kSeatEvc = 1785,
        kFiftyIvo = 1796,
        kFiftyIvc = 1801,
        kFiftyEvo = 1805,
        kFiftyEvc = 1809,
        kIntakeLift = 1788,
        kExhaustLift = 1792,
        kHelp = 2110,
        kNote = 2122,
    };
    explicit CCamTimingPropPage(CCamDlg& dialog, QWidget* parent = nullptr);
    void RefreshPage() override;
    void EnableControls(bool bEnable) override;

private:
    QRadioButton* m_pSeat = nullptr;
    QRadioButton* m_pFifty = nullptr;
    QGroupBox* m_pSeatGroup = nullptr;
    QGroupBox* m_pFiftyGroup = nullptr;
    QLabel* m_pNote = nullptr;
};

}  // namespace kst
