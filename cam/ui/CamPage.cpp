/*
 * Ties rows of numeric edits to records that can change under them. AddEdit stores a function that
 * finds the record, and RefreshPage calls it to bind the edit again. On focus the record's state
 * is saved, and on commit it goes to the row's changed callback.
 */
#include "cam/ui/CamPage.h"

#include <QGridLayout>
#include <QLabel>

#include "controls/ui/DialogControls.h"
#include "controls/ui/EditFloatPt.h"
#include "sim/FloatPtSpec.h"

namespace kst {

CCamPage::CCamPage(CCamDlg& dialog, const QString& helpTemplate, int nHelpId, QWidget* parent)
    : QWidget(parent), m_dlg(dialog), m_helpTemplate(helpTemplate) {
    m_pHelp = new QLabel(helpTemplate, this);
    m_pHelp->setWordWrap(true);
    if (nHelpId != 0) SetControlId(*m_pHelp, nHelpId);
}

int CCamPage::AddEdit(QGridLayout& grid, int nRow, int nLabelId, const QString& label, int nEditId,
                      std::function<CFloatPtSpec&()> record,
                      std::function<void(bool, float)> changed) {
    Edit e;
    e.label = new QLabel(label, this);
    if (nLabelId != 0) SetControlId(*e.label, nLabelId);
    e.edit = new CEditFloatPt(this);
    e.edit->setMinimumWidth(70);
    e.edit->setMaximumWidth(100);
    SetControlId(*e.edit, nEditId);
    e.record = std::move(record);
    e.changed = std::move(changed);
    grid.addWidget(e.label, nRow, 0);
    grid.addWidget(e.edit, nRow, 1);
    // The handlers capture the index because a later push_back may move the Edit entries; the
    // widget pointer itself stays valid.
    const int nIndex = static_cast<int>(m_edits.size());
    m_edits.push_back(std::move(e));
    CEditFloatPt* edit = m_edits.back().edit;
    connect(edit, &CEditFloatPt::PromptShown, this, [this, nIndex](const QString& prompt) {
        Edit& x = m_edits[static_cast<std::size_t>(nIndex)];
        const CFloatPtSpec& r = x.record();
        x.bHad = r.IsValid();
        x.fBefore = r.GetValue();
        m_pHelp->setText(prompt);
    });
    connect(edit, &CEditFloatPt::PromptCleared, this, [this] { m_pHelp->setText(m_helpTemplate); });
    connect(edit, &CEditFloatPt::ValueCommitted, this, [this, nIndex] {
        Edit& x = m_edits[static_cast<std::size_t>(nIndex)];
        x.changed(x.bHad, x.fBefore);
    });
    return nIndex;
}

// Call this after a change of lobe or method; until then the edits stay bound to the earlier
// records.
void CCamPage::RefreshPage() {
    for (Edit& e : m_edits) {
        e.edit->Bind(&e.record());
        e.edit->ShowSpecValue();
    }
}

// Treats all rows alike; a page with rows that depend on other settings overrides it.
void CCamPage::EnableControls(bool bEnable) {
    for (Edit& e : m_edits) {
        e.edit->setEnabled(bEnable);
        e.label->setEnabled(bEnable);
    }
    m_pHelp->setEnabled(bEnable);
}

}  // namespace kst
