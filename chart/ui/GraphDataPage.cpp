/*
 * Chooses which documents feed a chart, working on copies of the view's multi-document flag and
 * its four sources. Slot 0 stands for the view's own document and is never changed here, while
 * slots 1 to 3 are the sets shown as 2 to 4. Switching mode empties those three slots and makes
 * the axis page rebuild itself. OnOK writes the flag and the three slots back to the view.
 */
#include "chart/ui/GraphDataPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/KestDoc.h"
#include "base/ErrCode.h"
#include "chart/ui/AxisPropsPage.h"
#include "chart/ui/Chart2dPropSheet.h"
#include "controls/ui/DialogControls.h"

namespace kst {

CGraphDataPage::CGraphDataPage(CChart2dPropSheet& sheet)
    : CPropertyPage("Graph Data"), m_sheet(sheet), m_bMulti(sheet.View().GetMultiDocument()) {
    for (int i = 0; i < 4; ++i) m_aSources[static_cast<size_t>(i)] = sheet.View().GetSource(i);
    m_pSingle = new QRadioButton("Use current Document only", this);
    m_pMulti = new QRadioButton("Use multiple Documents", this);
    SetControlId(*m_pSingle, 1717);
    SetControlId(*m_pMulti, 1718);
    auto* group = new QGroupBox("Graph Data Sets", this);
    SetControlId(*group, 1344);
    auto* form = new QFormLayout(group);
    m_pTitle = new QLabel(group);
    SetControlId(*m_pTitle, 1368);
    form->addRow("Set 1:", m_pTitle);
    // Combo i edits source i + 1 and is labelled set i + 2: the first one has control number 1361,
    // is titled "Set 2:" and fills m_aSources[1].
    for (int i = 0; i < 3; ++i) {
        QComboBox* combo = new QComboBox(group);
        SetControlId(*combo, 1361 + i);
        m_apSets[static_cast<size_t>(i)] = combo;
        form->addRow(QString("Set %1:").arg(i + 2), combo);
        // activated comes from the user's choice alone, so filling the combos in Redisplay does
        // not call ChooseSet.
        connect(combo, &QComboBox::activated, this,
                [this, i](int index) { ChooseSet(i + 1, index); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pSingle);
    layout->addWidget(m_pMulti);
    layout->addWidget(group);
    layout->addStretch();
    // clicked is not sent by setChecked, so Redisplay can set the buttons without switching the
    // mode again.
    connect(m_pSingle, &QRadioButton::clicked, this, &CGraphDataPage::UseCurrentDocumentOnly);
    connect(m_pMulti, &QRadioButton::clicked, this, [this] { UseMultipleDocuments(); });
    Redisplay();
}

// The open documents without null entries and the view's own one, or an empty list when the host
// supplies no callback. Redisplay fills the combos in this order and ChooseSet looks an index up
// in it, so both must use the same list.
std::vector<CKestDoc*> CGraphDataPage::OtherDocuments() const {
    std::vector<CKestDoc*> docs;
    if (CChart2dView::Host().openDocuments)
        for (CKestDoc* doc : CChart2dView::Host().openDocuments())
            if (doc && doc != &m_sheet.View().Doc()) docs.push_back(doc);
    return docs;
}

void CGraphDataPage::Redisplay() {
    m_pTitle->setText(QString::fromStdString(m_aSources[0].strTitle));
    const std::vector<CKestDoc*> docs = OtherDocuments();
    for (int i = 0; i < 3; ++i) {
        QComboBox* combo = m_apSets[static_cast<size_t>(i)];
        combo->clear();
        combo->addItem("(None)");
        // Entry 0 is "(None)", so document d stands at d + 1: with two documents and the second as
        // source, entry 2 is selected. A source whose document is not in the list shows as
        // "(None)".
        int selected = 0;
        for (size_t d = 0; d < docs.size(); ++d) {
            combo->addItem(QString::fromStdString(docs[d]->GetTitle()));
            if (docs[d] == m_aSources[static_cast<size_t>(i + 1)].pDoc)
                selected = static_cast<int>(d) + 1;
        }
        combo->setCurrentIndex(selected);
        combo->setEnabled(m_bMulti);
    }
    (m_bMulti ? m_pMulti : m_pSingle)->setChecked(true);
    (m_bMulti ? m_pMulti : m_pSingle)->setFocus();
}

void CGraphDataPage::UseCurrentDocumentOnly() {
    for (int i = 1; i < 4; ++i) m_aSources[static_cast<size_t>(i)] = ChartSource{};
    m_bMulti = false;
    // The flag and the sources are changed first, so MultiDocument() and Source() already give the
    // new state during the rebuild.
    m_sheet.AxisPage()->Rebuild();
    Redisplay();
    SetModified();
}

bool CGraphDataPage::UseMultipleDocuments() {
    CAxisPropsPage& axes = *m_sheet.AxisPage();
    // The question comes before any change, so that cancelling leaves the axes, the sources and
    // m_bMulti alone. Without a combination there is nothing to lose and no question.
    if (axes.HasCombination()) {
        if (ShowImportantMessage(InfoMsg(111), true) != IDOK) {
            Redisplay();  // the radio buttons as they were
            return false;
        }
        axes.ReplaceCombinations();
    }
    for (int i = 1; i < 4; ++i) m_aSources[static_cast<size_t>(i)] = ChartSource{};
    m_bMulti = true;
    axes.Rebuild();
    Redisplay();
    SetModified();
    return true;
}

// Set 0 is refused because it is the view's own document. Index 0 or one past the list stores an
// empty source, and index 2 takes docs[1].
void CGraphDataPage::ChooseSet(int nSet, int nIndex) {
    if (nSet < 1 || nSet > 3) return;
    const std::vector<CKestDoc*> docs = OtherDocuments();
    ChartSource source;
    if (nIndex >= 1 && nIndex <= static_cast<int>(docs.size())) {
        CKestDoc* doc = docs[static_cast<size_t>(nIndex - 1)];
        source.pDoc = doc;
        source.nIdentity = doc->DocumentIdentity();
        source.strTitle = doc->GetTitle();
    }
    m_aSources[static_cast<size_t>(nSet)] = source;
    SetModified();
}

void CGraphDataPage::OnOK() {
    CChart2dView& view = m_sheet.View();
    view.SetMultiDocument(m_bMulti);
    // Starts at 1, as the view's own source is not this page's to replace.
    for (int i = 1; i < 4; ++i) view.SetSource(i, m_aSources[static_cast<size_t>(i)]);
    view.Doc().SetModifiedFlag();
}

// Keeps slot 0, and the view sees nothing of the reset until OnOK.
void CGraphDataPage::ResetAll() {
    for (int i = 1; i < 4; ++i) m_aSources[static_cast<size_t>(i)] = ChartSource{};
    m_bMulti = false;
    Redisplay();
    SetModified();
}

}  // namespace kst
