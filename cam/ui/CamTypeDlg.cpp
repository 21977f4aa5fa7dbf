/*
 * Asks for a description and a keep-data choice, and hands both back only through accept. The
 * description is read from Description(), while the choice is written straight into the caller's
 * integer.
 */
#include "cam/ui/CamTypeDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ErrCode.h"
#include "controls/ui/DialogControls.h"

namespace kst {

CCamTypeDlg::CCamTypeDlg(const QString& description, int& nKeepData, QWidget* parent)
    : QDialog(parent), m_description(description), m_nKeepData(nKeepData) {
    setWindowTitle("Enter a Custom Cam Description");
    m_pEdit = new QLineEdit(description, this);
    // Qt also cuts text already in the field, so a longer description passed in is shortened here.
    m_pEdit->setMaxLength(kMaxLength);
    m_pEdit->setMinimumWidth(280);
    SetControlId(*m_pEdit, kDescription);
    m_pKeep = new QCheckBox("Keep Existing Data", this);
    m_pKeep->setChecked(true);
    SetControlId(*m_pKeep, kKeepData);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(*buttons->button(QDialogButtonBox::Ok), kOk);
    SetControlId(*buttons->button(QDialogButtonBox::Cancel), kCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCamTypeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCamTypeDlg::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Description:", this));
    row->addWidget(m_pEdit, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_pKeep);
    layout->addWidget(buttons);
    m_pEdit->selectAll();
}

void CCamTypeDlg::accept() {
    m_description = m_pEdit->text().trimmed();
    // A description of blanks alone is empty after trimming; the dialog then stays open and the
    // caller's integer is untouched.
    if (m_description.isEmpty()) {
        ShowErrorMessage(28);
        return;
    }
    m_nKeepData = m_pKeep->isChecked() ? 1 : 0;
    QDialog::accept();
}

}  // namespace kst
