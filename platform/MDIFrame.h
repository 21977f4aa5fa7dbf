#pragma once
// The main window of the document/view framework: a QMainWindow whose
// central QMdiArea shows one child window per view, as workbook tabs or as
// sub-windows. It builds menus and toolbars from the command table, routes
// commands along active view, its document, the frame and the application,
// and asks the update handlers whenever a menu opens, the active window
// changes or a command ran: a command that nothing handles is disabled.

#include <QMainWindow>
#include <QString>
#include <map>
#include <vector>

#include "platform/CommandTarget.h"
#include "platform/DocTemplate.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace kst {

class CChildFrame;
class CCommandTable;
class CDocManager;
class CPlatformDocument;
class CPlatformView;
class CSettingsStore;

// One entry of a menu layout.
struct MenuItem {
    enum class Kind { Command, Separator, Popup, RecentFiles, WindowList };
    Kind kind = Kind::Command;
    int id = 0;
    QString text;  // pop-ups only
    std::vector<MenuItem> items;

    static MenuItem Cmd(int id) { return {Kind::Command, id, {}, {}}; }
    static MenuItem Sep() { return {Kind::Separator, 0, {}, {}}; }
    static MenuItem Popup(const QString& text, std::vector<MenuItem> items) {
        return {Kind::Popup, 0, text, std::move(items)};
    }
    // The recent files; "Recent File" (disabled) while there are none.
    static MenuItem Recent(int firstId) { return {Kind::RecentFiles, firstId, {}, {}}; }
    // The open windows, numbered, the active one checked; choosing one activates it.
    static MenuItem Windows() { return {Kind::WindowList, 0, {}, {}}; }
};

class CMDIFrame : public QMainWindow, public CCommandTarget, public IFrameHost {
    Q_OBJECT
public:
    static constexpr int kRecentFileFirst = 57616;  // ..57631
    static constexpr int kRecentFileLast = 57631;
    static constexpr int kMaxWindowEntries = 9;

    CMDIFrame(const CCommandTable& commands, CDocManager& manager, QWidget* parent = nullptr);
    ~CMDIFrame() override;

    // The menus without a document and while a document is active.
    void SetMenuLayouts(std::vector<MenuItem> noDocument, std::vector<MenuItem> document);
    // A toolbar of command buttons (0 is a separator). From its context menu
    // the user hides and shows buttons, rearranges them ("Customize...") or
    // resets it to this layout.
    QToolBar* CreateToolBar(const QString& objectName, const QString& title,
                            const std::vector<int>& ids);
    void SetToolbarButtonHidden(QToolBar* toolbar, int id, bool bHidden);
    std::vector<int> HiddenToolbarButtons(QToolBar* toolbar) const;
    // The buttons' order with its separators. A new order keeps only the
    // toolbar's own buttons, each once; those it leaves out go at the end.
    void SetToolbarOrder(QToolBar* toolbar, const std::vector<int>& order);
    std::vector<int> ToolbarOrder(QToolBar* toolbar) const;
    // The customize dialog for `toolbar`; false when cancelled.
    bool CustomizeToolBar(QToolBar* toolbar);

    // The shared action of a command (made on first use).
    QAction* Action(int id);
    // The application, last in the routing chain (not owned).
    void SetAppTarget(CCommandTarget* target) { m_pAppTarget = target; }

    // Runs a command along the chain; false when it is disabled or unhandled.
    bool ExecuteCommand(int id);
    // What the update handlers say of a command now.
    CCmdUI QueryCommand(int id);
    // Asks the update handlers of every action (toolbar buttons and menus).
    void UpdateCommandUI();

    QMdiArea* MdiArea() const { return m_pMdiArea; }
    QMenuBar* CurrentMenuBar() const { return menuBar(); }
    const std::vector<QMenu*>& CurrentMenus() const;
    CChildFrame* ActiveChild() const;
    CPlatformView* ActiveView() const;
    CPlatformDocument* ActiveDocument() const;

    void SetWorkbookMode(bool bOn);
    bool IsWorkbookMode() const;
    void MaximizeActiveChild();

    // Toolbars, docking, window geometry, hidden buttons and workbook mode.
    void SaveFrameState(CSettingsStore& store) const;
    void LoadFrameState(const CSettingsStore& store);

    // IFrameHost
    void AddDocumentWindow(CPlatformDocument& document, CPlatformView* view) override;
    void ActivateDocument(CPlatformDocument& document) override;
    void CloseDocumentWindows(CPlatformDocument& document) override;
    void ShowStatusMessage(CPlatformDocument& document, const QString& text) override;

    // The base title ("Kestrune"); the active document's title follows " - ".
    void SetBaseTitle(const QString& title);

signals:
    void FrameClosing();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    virtual std::vector<CCommandTarget*> RoutingChain() const;

private:
    struct ToolbarInfo {
        std::vector<int> defaults;  // the layout the program made
        std::vector<int> ids;       // the order shown, separators included
        std::vector<int> hidden;
    };

    QMenu* BuildMenu(const QString& title, const std::vector<MenuItem>& items);
    void FillRecentFiles(QMenu* menu, QAction* before, int firstId);
    void FillWindowList(QMenu* menu);
    void UpdateMenu(QMenu* menu);
    void UpdateAction(QAction* action);
    void OnActiveChildChanged();
    void RestoreActiveChild();
    void ShowMenus(bool bDocument);
    void RebuildToolBar(QToolBar* toolbar);
    void ShowToolBarMenu(QToolBar* toolbar, const QPoint& pos);
    void UpdateTitles();
    std::vector<CChildFrame*> ChildrenOf(const CPlatformDocument& document) const;

    const CCommandTable& m_commands;
    CDocManager& m_manager;
    QMdiArea* m_pMdiArea;
    CCommandTarget* m_pAppTarget = nullptr;  // not owned
    std::map<int, QAction*> m_actions;       // owned by the frame (QObject children)
    std::vector<QMenu*> m_noDocMenus;        // owned by the frame
    std::vector<QMenu*> m_docMenus;
    bool m_bShowingDocMenus = false;
    struct RecentSlot {
        QAction* before;  // the placeholder the entries go in front of
        int firstId;
        std::vector<QAction*> entries;
    };
    std::map<QMenu*, RecentSlot> m_recentSlots;
    std::map<QMenu*, std::vector<QAction*>> m_windowSlots;  // the entries the menu shows now
    std::map<QToolBar*, ToolbarInfo> m_toolbars;
    QString m_strBaseTitle;
};

}  // namespace kst
