/*
 * Edits a copy of a toolbar layout held entirely in the list widget: row order is button order,
 * the check mark is visibility, and the id sits in each item's data. Fill turns a layout into rows
 * and Result reads the rows back, so the editing methods only touch the list. The caller's layout
 * is never changed; Run returns a new one after OK.
 */
#include "platform/ToolbarCustomizeDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/CommandTable.h"

namespace kst {
namespace {

// Holds the command id of a row, with 0 marking a separator; the row's text is for display only.
constexpr int kIdRole = Qt::UserRole;
constexpr const char* kSeparatorText = "---- Separator ----";

// Adds the button to the column and returns it, so that the caller can connect it in the same
// statement.
QPushButton* Button(QWidget* parent, QVBoxLayout* column, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    column->addWidget(button);
    return button;
}

}  // namespace

CToolbarCustomizeDlg::CToolbarCustomizeDlg(const CCommandTable& commands,
                                           const ToolbarLayout& current, ToolbarLayout defaults,
                                           QWidget* parent)
    : QDialog(parent),
      m_commands(commands),
      m_defaults(std::move(defaults)),
      m_pList(new QListWidget(this)) {
    setObjectName("ToolbarCustomizeDlg");
    setWindowTitle("Customize Toolbar");
    m_pList->setObjectName("Buttons");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(m_pList, 1);
    auto* column = new QVBoxLayout;
    connect(Button(this, column, "MoveUp", "Move &Up"), &QPushButton::clicked, this,
            [this] { MoveCurrent(-1); });
    connect(Button(this, column, "MoveDown", "Move &Down"), &QPushButton::clicked, this,
            [this] { MoveCurrent(1); });
    connect(Button(this, column, "AddSeparator", "Add &Separator"), &QPushButton::clicked, this,
            [this] { AddSeparator(); });
    connect(Button(this, column, "RemoveSeparator", "&Remove Separator"), &QPushButton::clicked,
            this, [this] { RemoveSeparator(); });
    connect(Button(this, column, "Reset", "Rese&t"), &QPushButton::clicked, this,
            [this] { Reset(); });
    column->addStretch(1);
    row->addLayout(column);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    Fill(current);
}

std::optional<ToolbarLayout> CToolbarCustomizeDlg::Run(const CCommandTable& commands,
                                                       const ToolbarLayout& current,
                                                       const ToolbarLayout& defaults,
                                                       QWidget* parent) {
    CToolbarCustomizeDlg dialog(commands, current, defaults, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Result();
}

void CToolbarCustomizeDlg::Fill(const ToolbarLayout& layout) {
    m_pList->clear();
    for (int id : layout.order) {
        // Passing the list as parent appends the item at the end, which keeps the rows in layout
        // order.
        auto* item = new QListWidgetItem(m_pList);
        item->setData(kIdRole, id);
        if (id == 0) {
            item->setText(kSeparatorText);
            // A separator gets no check state, as it can be removed but not hidden.
            continue;
        }
        const CommandInfo* info = m_commands.Find(id);
        // An id the command table does not know still gets a row, showing its number, so that
        // Result does not lose it.
        item->setText(info ? CCommandTable::ToolTip(*info) : QString::number(id));
        if (info && !info->iconGlyph.isEmpty())
            item->setIcon(CCommandTable::GlyphIcon(info->iconGlyph));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool hidden =
            std::find(layout.hidden.begin(), layout.hidden.end(), id) != layout.hidden.end();
        item->setCheckState(hidden ? Qt::Unchecked : Qt::Checked);
    }
    if (m_pList->count() > 0) m_pList->setCurrentRow(0);
}

ToolbarLayout CToolbarCustomizeDlg::Result() const {
    ToolbarLayout layout;
    for (int row = 0; row < m_pList->count(); ++row) {
        const QListWidgetItem* item = m_pList->item(row);
        const int id = item->data(kIdRole).toInt();
        layout.order.push_back(id);
        // A separator's unset check state reads as Unchecked, so without the id test it would be
        // listed as hidden.
        if (id != 0 && item->checkState() != Qt::Checked) layout.hidden.push_back(id);
    }
    return layout;
}

void CToolbarCustomizeDlg::MoveCurrent(int step) {
    const int row = m_pList->currentRow();
    const int target = row + step;
    // Covers an empty list or no selection (row -1) and a move past either end.
    if (row < 0 || target < 0 || target >= m_pList->count()) return;
    QListWidgetItem* item = m_pList->takeItem(row);
    // The target needs no correction for the row taken out: moving row 1 of 3 down leaves two
    // rows, and inserting at 2 puts it last.
    m_pList->insertItem(target, item);
    // Keeps the moved entry selected, so that repeated clicks carry it further.
    m_pList->setCurrentRow(target);
}

void CToolbarCustomizeDlg::AddSeparator() {
    // Behind the current entry, or at the end.
    const int row = m_pList->currentRow() < 0 ? m_pList->count() : m_pList->currentRow() + 1;
    auto* item = new QListWidgetItem(kSeparatorText);
    item->setData(kIdRole, 0);
    m_pList->insertItem(row, item);
    // Selects the new separator, so Move Up and Move Down act on it straight away.
    m_pList->setCurrentRow(row);
}

void CToolbarCustomizeDlg::RemoveSeparator() {
    const int row = m_pList->currentRow();
    if (row < 0 || m_pList->item(row)->data(kIdRole).toInt() != 0)
        return;  // buttons are hidden, not removed
    // takeItem gives the item up to the caller, so it must be deleted here.
    delete m_pList->takeItem(row);
}

// Only refills the list; the defaults take effect when the dialog is accepted, and Cancel still
// drops them.
void CToolbarCustomizeDlg::Reset() { Fill(m_defaults); }

}  // namespace kst
