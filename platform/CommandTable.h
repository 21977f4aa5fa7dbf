#pragma once
// The command table: for each command id its menu text, icon, shortcut and
// status-bar prompt, apart from where menus and toolbars place it. One QAction
// per id is made from it and shared by every menu and toolbar that shows it.

#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <map>
#include <vector>

class QAction;
class QObject;

namespace kst {

struct CommandInfo {
    // Every member has its default, so a table row names only what it has.
    int id = 0;
    QString text{};           // menu text; an accelerator follows a tab ("&New\tCtrl+N")
    QString iconGlyph{};      // up to two letters drawn as the toolbar icon (empty: none)
    QKeySequence shortcut{};  // empty: taken from the text after the tab
    QString prompt{};         // status-bar prompt, and the tool tip after its "\n"
    bool checkable = false;
};

class CCommandTable {
public:
    void Add(const CommandInfo& info);
    void Add(const std::vector<CommandInfo>& infos);
    const CommandInfo* Find(int id) const;

    // The menu text without its accelerator part, and the shortcut the
    // command answers to.
    static QString MenuText(const CommandInfo& info);
    static QKeySequence Shortcut(const CommandInfo& info);
    static QString StatusPrompt(const CommandInfo& info);
    static QString ToolTip(const CommandInfo& info);
    // A toolbar icon drawn from the command's glyph (16 by 15, the buttons' size).
    static QIcon GlyphIcon(const QString& glyph);

    // A new action for `id`, owned by `parent`; the id is its data().
    QAction* CreateAction(int id, QObject* parent) const;
    static int ActionId(const QAction* action);

private:
    std::map<int, CommandInfo> m_commands;
};

}  // namespace kst
