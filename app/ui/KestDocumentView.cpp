#include "app/ui/KestDocumentView.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <string>

#include "app/KestDoc.h"
#include "app/ui/KestDocument.h"
#include "sim/SimSpec.h"

namespace kst {

CKestDocumentView::CKestDocumentView(CKestDocument& document, QWidget* parent)
    : CPlatformView(document, parent), m_document(document), m_pTree(new QTreeWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTree);
    m_pTree->setColumnCount(2);
    m_pTree->setHeaderLabels({"Item", "Value"});
    m_pTree->setRootIsDecorated(false);
    m_pTree->setAlternatingRowColors(true);
    m_pTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

void CKestDocumentView::OnUpdate(CPlatformView*, long) {
    m_pTree->clear();
    m_document.Doc().ForEachRecord([this](const CSimSpec& record) {
        if (record.IsNotes()) return;
        std::string value;
        if (record.IsValid()) record.GetStringWithUnits(value);
        auto* item = new QTreeWidgetItem(m_pTree);
        item->setText(0, QString::fromUtf8(record.GetLabel() ? record.GetLabel() : ""));
        item->setText(1, QString::fromStdString(value));
    });
}

}  // namespace kst
