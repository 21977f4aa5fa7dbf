#pragma once
// "  Camshaft Specs  ": a cam entered as cam cards state it (durations at
// seat-to-seat and 0.050 in, intake centreline, lifts, lobe centre angle);
// the valve events follow from them.

#include "cam/ui/CamPage.h"

class QRadioButton;

namespace kst {

class CCamSpecsPropPage : public CCamPage {
    Q_OBJECT
public:
    enum {
        kSeatToSeat = 2116,
        kFiftyThou = 2117,
        kSeatIntakeDuration = 1757,
        kFiftyIntakeDuration = 1759,
        kIntakeCenterline = 1761,
        kIntakeLift = 1763,
        kSeatExhaustDuration = 1766,
        kFiftyExhaustDuration = 1768,
        kExhaustCenterline = 1770,
        kExhaustLift = 1772,
        kLobeCenter = 1775,
        kOverlap = 1774,
        kHelp = 2118,
        kNote = 2121,
    };
    explicit CCamSpecsPropPage(CCamDlg& dialog, QWidget* parent = nullptr);
    void RefreshPage() override;
    void EnableControls(bool bEnable) override;

private:
    QRadioButton* m_pSeat = nullptr;
    QRadioButton* m_pFifty = nullptr;
    CEditFloatPt* m_pExhaustCenterline = nullptr;  // shown only
    CEditFloatPt* m_pOverlap = nullptr;            // shown only
    QLabel* m_pNote = nullptr;
};

}  // namespace kst
