#pragma once
// The cam manager's tabs: the camshaft specs, the valve event timing and
// the cam file search pages, in that order, inside the cam manager dialog.

#include "controls/ui/EmbeddedPropSheet.h"

namespace kst {

class CCamDlg;
class CCamSpecsPropPage;
class CCamTimingPropPage;
class CCamSearchPropPage;

class CCamPropSheet : public CEmbeddedPropSheet {
    Q_OBJECT
public:
    // Builds the three pages for `dialog`, whose working copies they show.
    explicit CCamPropSheet(CCamDlg& dialog, QWidget* parent = nullptr);

    CCamSpecsPropPage* SpecsPage() const { return m_pSpecs; }
    CCamTimingPropPage* TimingPage() const { return m_pTiming; }
    CCamSearchPropPage* SearchPage() const { return m_pSearch; }

private:
    CCamSpecsPropPage* m_pSpecs;    // child
    CCamTimingPropPage* m_pTiming;  // child
    CCamSearchPropPage* m_pSearch;  // child
};

}  // namespace kst
