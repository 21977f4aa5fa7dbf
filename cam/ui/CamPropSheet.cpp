/*
 * Creates the pages without a parent and hands each to addTab, which makes it the sheet's child;
 * the pointers kept here serve the accessors and own nothing.
 */
#include "cam/ui/CamPropSheet.h"

#include "cam/ui/CamSearchPropPage.h"
#include "cam/ui/CamSpecsPropPage.h"
#include "cam/ui/CamTimingPropPage.h"

namespace kst {

CCamPropSheet::CCamPropSheet(CCamDlg& dialog, QWidget* parent)
    : CEmbeddedPropSheet(parent),
      m_pSpecs(new CCamSpecsPropPage(dialog)),
      m_pTiming(new CCamTimingPropPage(dialog)),
      m_pSearch(new CCamSearchPropPage(dialog)) {
    setWindowTitle(QString());  // the cam manager's sheet has no caption
    addTab(m_pSpecs, "  Camshaft Specs  ");
    addTab(m_pTiming, "  Valve Event Timing  ");
    addTab(m_pSearch, "  Search for Cam File  ");
}

}  // namespace kst
