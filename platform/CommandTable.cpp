/*
 * Stores one row per command id and derives from it what a QAction shows. The menu text is split
 * at its tab and the prompt at its newline, so one string serves two uses. A row must be added
 * before CreateAction is called for its id; the action then carries the id, which ActionId reads
 * back.
 */
#include "platform/CommandTable.h"

#include <QAction>
#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "base/Assert.h"

namespace kst {

void CCommandTable::Add(const CommandInfo& info) {
    KST_ASSERT(info.id > 0);
    // emplace never overwrites, so with a duplicate id the first row stays and the assertion below
    // fails.
    const bool inserted = m_commands.emplace(info.id, info).second;
    KST_ASSERT(inserted);
}

void CCommandTable::Add(const std::vector<CommandInfo>& infos) {
    for (const CommandInfo& info : infos) Add(info);
}

const CommandInfo* CCommandTable::Find(int id) const {
    auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : &it->second;
}

QString CCommandTable::MenuText(const CommandInfo& info) { return info.text.section('\t', 0, 0); }

// An explicit shortcut wins over the text: "&New\tCtrl+N" gives Ctrl+N only when the shortcut
// field is empty.
QKeySequence CCommandTable::Shortcut(const CommandInfo& info) {
    if (!info.shortcut.isEmpty()) return info.shortcut;
    const QString accel = info.text.section('\t', 1);
    return accel.isEmpty() ? QKeySequence() : QKeySequence(accel, QKeySequence::PortableText);
}

QString CCommandTable::StatusPrompt(const CommandInfo& info) {
    return info.prompt.section('\n', 0, 0);
}

// Without a second line in the prompt the tip comes from the menu text: "&Open...\tCtrl+O" becomes
// "Open".
QString CCommandTable::ToolTip(const CommandInfo& info) {
    const QString tip = info.prompt.section('\n', 1);
    if (!tip.isEmpty()) return tip;
    QString text = MenuText(info);
    text.remove('&');
    if (text.endsWith("...")) text.chop(3);
    return text;
}

QIcon CCommandTable::GlyphIcon(const QString& glyph) {
    QPixmap pixmap(16, 15);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(40, 60, 110));
    painter.setBrush(QColor(214, 224, 242));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 14), 3, 3);
    QFont font;
    font.setPixelSize(glyph.size() > 1 ? 8 : 10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(20, 30, 70));
    painter.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, glyph);
    // Painting has to finish before the icon takes the pixmap.
    painter.end();
    return QIcon(pixmap);
}

QAction* CCommandTable::CreateAction(int id, QObject* parent) const {
    const CommandInfo* info = Find(id);
    KST_ASSERT(info != nullptr);
    auto* action = new QAction(MenuText(*info), parent);
    action->setData(id);
    action->setShortcut(Shortcut(*info));
    action->setStatusTip(StatusPrompt(*info));
    action->setToolTip(ToolTip(*info));
    action->setCheckable(info->checkable);
    if (!info->iconGlyph.isEmpty()) action->setIcon(GlyphIcon(info->iconGlyph));
    action->setEnabled(false);  // until an update handler is asked
    return action;
}

// Returns 0 for a null action or one whose data is no number; Add asserts that ids are positive,
// so 0 can mean no command.
int CCommandTable::ActionId(const QAction* action) {
    bool ok = false;
    const int id = action ? action->data().toInt(&ok) : 0;
    return ok ? id : 0;
}

}  // namespace kst
