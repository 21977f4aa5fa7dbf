/*
 * Stores a page's caption and its modified flag, and signals only when that flag really changes.
 */
#include "platform/PropertyPage.h"

namespace kst {

CPropertyPage::CPropertyPage(const QString& caption, QWidget* parent)
    : QWidget(parent), m_strCaption(caption) {}

void CPropertyPage::SetModified(bool bChanged) {
    if (m_bModified == bChanged) return;
    m_bModified = bChanged;
    emit ModifiedChanged();
}

}  // namespace kst
