#pragma once
// Command routing. Every command has a numeric id (the ids are data keys:
// menus, toolbar, tests). A target registers handlers and update handlers by
// id; the frame asks a chain of targets (active view, its document, the frame,
// the application) in order, and the first target that knows the id decides.
// A command that no target handles is disabled.

#include <QString>
#include <functional>
#include <map>

namespace kst {

// The state an update handler gives a command's menu item and button.
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_nID(id) {}

    int GetID() const { return m_nID; }
    void Enable(bool bOn = true) { m_bEnabled = bOn; }
    void SetCheck(bool bChecked = true) {
        m_bChecked = bChecked;
        m_bCheckSet = true;
    }
    void SetText(const QString& text) { m_strText = text; }

    bool IsEnabled() const { return m_bEnabled; }
    bool IsChecked() const { return m_bChecked; }
    bool HasCheck() const { return m_bCheckSet; }
    const QString& Text() const { return m_strText; }  // empty: keep the table's text

private:
    int m_nID;
    bool m_bEnabled = false;
    bool m_bChecked = false;
    bool m_bCheckSet = false;
    QString m_strText;
};

class CCommandTarget {
public:
    using Handler = std::function<void(int id)>;
    using UpdateHandler = std::function<void(CCmdUI&)>;

    virtual ~CCommandTarget() = default;

    // Registers a handler for one id or a closed range of ids.
    void OnCommand(int id, std::function<void()> handler);
    void OnCommandRange(int first, int last, Handler handler);
    // Registers an update handler; without one a handled command is enabled.
    void OnUpdate(int id, UpdateHandler update);
    void OnUpdateRange(int first, int last, UpdateHandler update);

    // Runs the handler of `id`; false when this target has none.
    virtual bool OnCmdMsg(int id);
    // Fills `ui` when this target knows the id (a handler or an update
    // handler); false to pass it on along the chain.
    virtual bool OnUpdateCmdUI(CCmdUI& ui);

private:
    struct Range {
        int last;
        Handler handler;
        UpdateHandler update;
    };
    const Range* Find(int id) const;
    Range& Slot(int first, int last);

    std::map<int, Range> m_ranges;  // keyed by first id; ranges never overlap
};

}  // namespace kst
