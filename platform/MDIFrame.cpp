/*
 * Hosts the document windows in a workbook and routes commands from menus, toolbars and shortcuts
 * to whatever is active. A command placed in a menu layout or on a toolbar has one shared QAction
 * per id, so its state is the same wherever it shows. A change of the active window ends in
 * OnActiveChildChanged, which swaps the menu set and refreshes titles and command states. Toolbars
 * are rebuilt from the id lists kept in m_toolbars, and they must exist before LoadFrameState,
 * which lays out only the bars it finds there.
 */
#include "platform/MDIFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "platform/ChildFrame.h"
#include "platform/CommandTable.h"
#include "platform/DocManager.h"
#include "platform/PlatformDocument.h"
#include "platform/PlatformView.h"
#include "platform/SettingsStore.h"
#include "platform/ToolbarCustomizeDlg.h"

namespace kst {
// The manager is held by reference and must outlive the frame, which uses it for recent files and
// for closing.
CMDIFrame::CMDIFrame(const CCommandTable& commands, CDocManager& manager, QWidget* parent)
    : QMainWindow(parent),
      m_commands(commands),
      m_manager(manager),
      m_pMdiArea(new QMdiArea(this)) {
    setCentralWidget(m_pMdiArea);
    m_pMdiArea->setDocumentMode(true);
    m_pMdiArea->setTabsClosable(true);
    m_pMdiArea->setTabsMovable(true);
    SetWorkbookMode(true);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this] { OnActiveChildChanged(); });
    // One handler serves the whole id range: the distance from kRecentFileFirst is the index in
    // the list, so the third id opens File(2). An empty path opens nothing.
    OnCommandRange(kRecentFileFirst, kRecentFileLast, [this](int id) {
        const QString path = m_manager.RecentFiles().File(id - kRecentFileFirst);
        if (!path.isEmpty()) m_manager.OpenDocumentFile(path);
    });
}

// Members such as m_actions die before the base class deletes the workbook, and a late activation
// signal would make OnActiveChildChanged walk them.
CMDIFrame::~CMDIFrame() {
    // The workbook's windows go with the base class; they must not report to a
    // frame that is half gone.
    disconnect(m_pMdiArea, nullptr, this, nullptr);
}

// Creates the action of a command on first request and returns the same one afterwards. Sharing it
// is what lets UpdateCommandUI refresh a menu item and its toolbar button in one step.
QAction* CMDIFrame::Action(int id) {
    auto it = m_actions.find(id);
    if (it != m_actions.end()) return it->second;
    QAction* action = m_commands.CreateAction(id, this);
    connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
    addAction(action);  // shortcuts answer whichever menu bar is up
    m_actions.emplace(id, action);
    UpdateAction(action);  // a button made late shows its state at once
    return action;
}

void CMDIFrame::SetMenuLayouts(std::vector<MenuItem> noDocument, std::vector<MenuItem> document) {
    for (const MenuItem& item : noDocument)
        m_noDocMenus.push_back(BuildMenu(item.text, item.items));
    for (const MenuItem& item : document) m_docMenus.push_back(BuildMenu(item.text, item.items));
    // ShowMenus returns early when the wanted set is already marked as shown. The flag is set to
    // the opposite first, so this first call really fills the menu bar.
    m_bShowingDocMenus = !(ActiveDocument() != nullptr);
    ShowMenus(ActiveDocument() != nullptr);
}

// Builds a menu and, by recursion, its popups; each gets its own aboutToShow hook, so nested menus
// refresh just before they open too. The slot maps are keyed by menu, so a menu can hold one
// recent-files list and one window list.
QMenu* CMDIFrame::BuildMenu(const QString& title, const std::vector<MenuItem>& items) {
    auto* menu = new QMenu(title, this);
    for (const MenuItem& item : items) {
        switch (item.kind) {
            case MenuItem::Kind::Command: menu->addAction(Action(item.id)); break;
            case MenuItem::Kind::Separator: menu->addSeparator(); break;
            case MenuItem::Kind::Popup: menu->addMenu(BuildMenu(item.text, item.items)); break;
            case MenuItem::Kind::RecentFiles: {
                QAction* placeholder = menu->addAction("Recent File");
                placeholder->setEnabled(false);
                // The disabled placeholder marks where the files go: FillRecentFiles inserts them
                // before it and hides it while there are any.
                m_recentSlots[menu] = RecentSlot{placeholder, item.id, {}};
                break;
            }
            case MenuItem::Kind::WindowList: m_windowSlots[menu] = {}; break;
        }
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
    return menu;
}

const std::vector<QMenu*>& CMDIFrame::CurrentMenus() const {
    return m_bShowingDocMenus ? m_docMenus : m_noDocMenus;
}

void CMDIFrame::ShowMenus(bool bDocument) {
    if (bDocument == m_bShowingDocMenus) return;
    m_bShowingDocMenus = bDocument;
    QMenuBar* bar = menuBar();
    // Removing an action only takes the menu off the bar; the menu belongs to the frame and comes
    // back with the next switch.
    for (QAction* action : bar->actions()) bar->removeAction(action);
    for (QMenu* menu : CurrentMenus()) bar->addMenu(menu);
}

// Replaces the entries of the last showing with the current list. With firstId 100 and three files
// the entries get ids 100, 101 and 102. The constructor's handler subtracts kRecentFileFirst from
// such an id, so firstId must be that value for an entry to open the file it names.
void CMDIFrame::FillRecentFiles(QMenu* menu, QAction* before, int firstId) {
    RecentSlot& slot = m_recentSlots[menu];
    for (QAction* entry : slot.entries) {
        menu->removeAction(entry);
        // The entry leaves the menu now but is deleted from the event loop, in case its own signal
        // is still being handled.
        entry->deleteLater();
    }
    slot.entries.clear();
    const CRecentFileList& recent = m_manager.RecentFiles();
    before->setVisible(recent.Count() == 0);
    for (int i = 0; i < recent.Count(); ++i) {
        auto* entry = new QAction(recent.MenuText(i), menu);
        const int id = firstId + i;
        entry->setData(id);
        entry->setStatusTip(recent.File(i));
        connect(entry, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
        menu->insertAction(before, entry);
        slot.entries.push_back(entry);
    }
}

// Rebuilds the window entries at the end of the menu, wherever the layout listed them. The
// separator is stored as an entry as well, so it goes with the others, and without windows not
// even the separator is added.
void CMDIFrame::FillWindowList(QMenu* menu) {
    std::vector<QAction*>& entries = m_windowSlots[menu];
    for (QAction* entry : entries) {
        menu->removeAction(entry);
        entry->deleteLater();
    }
    entries.clear();
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList();
    if (windows.isEmpty()) return;
    entries.push_back(menu->addSeparator());
    for (int i = 0; i < windows.size() && i < kMaxWindowEntries; ++i) {
        QMdiSubWindow* window = windows[i];
        QString title = window->windowTitle();
        // The placeholder means nothing in a menu, so it is resolved here: "Kestrune1[*]" reads
        // "Kestrune1*" when modified and "Kestrune1" otherwise.
        title.replace("[*]", window->isWindowModified() ? "*" : "");
        title.replace('&', "&&");  // a title's own ampersand is no mnemonic
        auto* entry = new QAction(QString("&%1 %2").arg(i + 1).arg(title), menu);
        entry->setCheckable(true);
        entry->setChecked(window == m_pMdiArea->currentSubWindow());
        // The guarded pointer turns null if the window is destroyed while the menu still holds its
        // entry.
        connect(entry, &QAction::triggered, this, [this, target = QPointer<QMdiSubWindow>(window)] {
            if (target) m_pMdiArea->setActiveSubWindow(target);
        });
        menu->addAction(entry);
        entries.push_back(entry);
    }
}

// The lists are filled first, so the pass over the actions sees the new entries. Separators and
// popups are skipped: they carry no command, and a popup updates itself when it opens.
void CMDIFrame::UpdateMenu(QMenu* menu) {
    if (auto it = m_recentSlots.find(menu); it != m_recentSlots.end()) {
        FillRecentFiles(menu, it->second.before, it->second.firstId);
    }
    if (m_windowSlots.count(menu)) FillWindowList(menu);
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu()) continue;
        if (CCommandTable::ActionId(action) != 0) UpdateAction(action);
    }
}

// The first target that answers decides, so a view can overrule its document and the document the
// frame. A command nobody answers for is disabled, which also keeps ExecuteCommand from running
// it.
CCmdUI CMDIFrame::QueryCommand(int id) {
    CCmdUI ui(id);
    for (CCommandTarget* target : RoutingChain()) {
        if (target && target->OnUpdateCmdUI(ui)) return ui;
    }
    ui.Enable(false);
    return ui;
}

void CMDIFrame::UpdateAction(QAction* action) {
    const int id = CCommandTable::ActionId(action);
    const CCmdUI ui = QueryCommand(id);
    action->setEnabled(ui.IsEnabled());
    if (ui.HasCheck()) {
        action->setCheckable(true);
        action->setChecked(ui.IsChecked());
    } else if (const CommandInfo* info = m_commands.Find(id); info && info->checkable) {
        action->setChecked(false);
    }
    if (!ui.Text().isEmpty()) action->setText(ui.Text());
}

void CMDIFrame::UpdateCommandUI() {
    for (auto& [id, action] : m_actions) UpdateAction(action);
}

// Asks for the state again instead of relying on the action's, since a caller may pass an id whose
// action is stale or was never made. False means the command was disabled or no target took it.
bool CMDIFrame::ExecuteCommand(int id) {
    if (!QueryCommand(id).IsEnabled()) return false;
    bool handled = false;
    for (CCommandTarget* target : RoutingChain()) {
        if (target && target->OnCmdMsg(id)) {
            handled = true;
            // Stops at once: the command may have deleted the view or document that the remaining
            // pointers refer to.
            break;
        }
    }
    // A command may have closed the frame's last document; the chain is asked anew.
    UpdateCommandUI();
    return handled;
}

// Order is priority: active view, its document, the frame, then the application target if one is
// set. The list holds plain pointers and is built for each use, so it must not be kept across a
// command.
std::vector<CCommandTarget*> CMDIFrame::RoutingChain() const {
    std::vector<CCommandTarget*> chain;
    if (CPlatformView* view = ActiveView()) {
        chain.push_back(view);
        if (CPlatformDocument* document = view->GetDocument()) chain.push_back(document);
    }
    chain.push_back(const_cast<CMDIFrame*>(this));
    if (m_pAppTarget) chain.push_back(m_pAppTarget);
    return chain;
}

QToolBar* CMDIFrame::CreateToolBar(const QString& objectName, const QString& title,
                                   const std::vector<int>& ids) {
    auto* toolbar = addToolBar(title);
    toolbar->setObjectName(objectName);
    toolbar->setIconSize(QSize(16, 15));
    toolbar->setMovable(true);
    toolbar->setFloatable(true);
    toolbar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(toolbar, &QToolBar::customContextMenuRequested, this,
            [this, toolbar](const QPoint& pos) { ShowToolBarMenu(toolbar, pos); });
    // The given ids serve both as the current order and as the defaults that Reset Toolbar returns
    // to; nothing is hidden at first.
    m_toolbars[toolbar] = ToolbarInfo{ids, ids, {}};
    RebuildToolBar(toolbar);
    return toolbar;
}

// Id 0 stands for a separator, which is only noted and then added before the next visible button.
// So leading, trailing and doubled separators vanish: 0, 5, 0, 0, 7, 0 gives 5, separator, 7, and
// with 5 hidden just 7.
void CMDIFrame::RebuildToolBar(QToolBar* toolbar) {
    const ToolbarInfo& info = m_toolbars.at(toolbar);
    toolbar->clear();
    bool pendingSeparator = false;
    for (int id : info.ids) {
        if (id == 0) {
            pendingSeparator = !toolbar->actions().isEmpty();
            continue;
        }
        if (std::find(info.hidden.begin(), info.hidden.end(), id) != info.hidden.end()) continue;
        if (pendingSeparator) toolbar->addSeparator();
        pendingSeparator = false;
        toolbar->addAction(Action(id));
    }
}

void CMDIFrame::SetToolbarButtonHidden(QToolBar* toolbar, int id, bool bHidden) {
    auto it = m_toolbars.find(toolbar);
    if (it == m_toolbars.end()) return;
    std::vector<int>& hidden = it->second.hidden;
    const auto found = std::find(hidden.begin(), hidden.end(), id);
    if (bHidden && found == hidden.end()) hidden.push_back(id);
    if (!bHidden && found != hidden.end()) hidden.erase(found);
    RebuildToolBar(toolbar);
}

std::vector<int> CMDIFrame::HiddenToolbarButtons(QToolBar* toolbar) const {
    auto it = m_toolbars.find(toolbar);
    return it == m_toolbars.end() ? std::vector<int>() : it->second.hidden;
}

// Accepts an order from outside but keeps the bar's own set of buttons: foreign and repeated ids
// are dropped, and missing ones are appended in default order. With defaults 1, 0, 2, 3 the order
// 3, 0, 9, 3 becomes 3, 0, 1, 2. Separators are taken as given, since 0 may occur often.
void CMDIFrame::SetToolbarOrder(QToolBar* toolbar, const std::vector<int>& order) {
    auto it = m_toolbars.find(toolbar);
    if (it == m_toolbars.end()) return;
    ToolbarInfo& info = it->second;
    auto own = [&info](int id) {
        return std::find(info.defaults.begin(), info.defaults.end(), id) != info.defaults.end();
    };
    std::vector<int> ids;
    for (int id : order) {
        if (id == 0 || (own(id) && std::find(ids.begin(), ids.end(), id) == ids.end()))
            ids.push_back(id);
    }
    for (int id : info.defaults) {
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    info.ids = std::move(ids);
    std::erase_if(info.hidden, [&info](int id) {
        return std::find(info.ids.begin(), info.ids.end(), id) == info.ids.end();
    });
    RebuildToolBar(toolbar);
}

std::vector<int> CMDIFrame::ToolbarOrder(QToolBar* toolbar) const {
    auto it = m_toolbars.find(toolbar);
    return it == m_toolbars.end() ? std::vector<int>() : it->second.ids;
}

bool CMDIFrame::CustomizeToolBar(QToolBar* toolbar) {
    auto it = m_toolbars.find(toolbar);
    if (it == m_toolbars.end()) return false;
    // The dialog works on copies, so cancelling leaves the bar as it was.
    const ToolbarLayout current{it->second.ids, it->second.hidden};
    const ToolbarLayout defaults{it->second.defaults, {}};
    const std::optional<ToolbarLayout> chosen =
        CToolbarCustomizeDlg::Run(m_commands, current, defaults, this);
    if (!chosen) return false;
    // The order goes first because it settles which ids the bar has; the hidden list is then
    // checked against that result. SetToolbarOrder rebuilt the bar with the old hidden buttons,
    // hence the second rebuild below.
    SetToolbarOrder(toolbar, chosen->order);
    ToolbarInfo& info = m_toolbars.at(toolbar);
    info.hidden.clear();
    for (int id : chosen->hidden) {
        if (std::find(info.ids.begin(), info.ids.end(), id) != info.ids.end())
            info.hidden.push_back(id);
    }
    RebuildToolBar(toolbar);
    return true;
}

void CMDIFrame::ShowToolBarMenu(QToolBar* toolbar, const QPoint& pos) {
    QMenu menu(this);
    const ToolbarInfo& info = m_toolbars.at(toolbar);
    for (int id : info.ids) {
        if (id == 0) continue;
        const CommandInfo* command = m_commands.Find(id);
        if (!command) continue;
        QAction* item = menu.addAction(CCommandTable::ToolTip(*command));
        item->setCheckable(true);
        // The mark is set before the signal is connected, so showing the current state does not
        // count as a toggle.
        item->setChecked(std::find(info.hidden.begin(), info.hidden.end(), id) ==
                         info.hidden.end());
        connect(item, &QAction::toggled, this,
                [this, toolbar, id](bool shown) { SetToolbarButtonHidden(toolbar, id, !shown); });
    }
    menu.addSeparator();
    QAction* customize = menu.addAction("Customize...");
    connect(customize, &QAction::triggered, this, [this, toolbar] { CustomizeToolBar(toolbar); });
    QAction* reset = menu.addAction("Reset Toolbar");
    connect(reset, &QAction::triggered, this, [this, toolbar] {
        // The bar's entry is looked up when the item is chosen, and the bar is rebuilt because
        // changing the lists alone shows nothing.
        ToolbarInfo& bar = m_toolbars.at(toolbar);
        bar.ids = bar.defaults;
        bar.hidden.clear();
        RebuildToolBar(toolbar);
    });
    menu.exec(toolbar->mapToGlobal(pos));
}

CChildFrame* CMDIFrame::ActiveChild() const {
    // The current window, not only while the application has the focus: a
    // command from a script or a timer routes the same way as a click.
    return qobject_cast<CChildFrame*>(m_pMdiArea->currentSubWindow());
}

CPlatformView* CMDIFrame::ActiveView() const {
    CChildFrame* child = ActiveChild();
    return child ? child->GetView() : nullptr;
}

CPlatformDocument* CMDIFrame::ActiveDocument() const {
    CPlatformView* view = ActiveView();
    return view ? view->GetDocument() : nullptr;
}

void CMDIFrame::SetWorkbookMode(bool bOn) {
    m_pMdiArea->setViewMode(bOn ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    // The tab bar exists only in tabbed view, so it is looked up after the mode is set, and again
    // after each return to that mode.
    if (bOn) {
        if (auto* tabs = m_pMdiArea->findChild<QTabBar*>()) tabs->setElideMode(Qt::ElideRight);
    }
}

bool CMDIFrame::IsWorkbookMode() const { return m_pMdiArea->viewMode() == QMdiArea::TabbedView; }

void CMDIFrame::MaximizeActiveChild() {
    if (CChildFrame* child = ActiveChild()) child->showMaximized();
}

// Hidden buttons are stored one per entry as "bar:id", orders one per bar as "bar:1,0,2". The
// object name is the key in both and in Qt's own layout state, so it must be unique, stay the same
// between runs and contain no colon.
void CMDIFrame::SaveFrameState(CSettingsStore& store) const {
    store.Set(PlatformSettings::kFrameGeometry, saveGeometry());
    store.Set(PlatformSettings::kFrameState, saveState());
    store.Set(PlatformSettings::kWorkbookMode, IsWorkbookMode());
    QStringList hidden;
    for (const auto& [toolbar, info] : m_toolbars) {
        for (int id : info.hidden) hidden.append(toolbar->objectName() + ":" + QString::number(id));
    }
    store.Set(PlatformSettings::kToolbarHidden, hidden);
    QStringList orders;
    for (const auto& [toolbar, info] : m_toolbars) {
        QStringList ids;
        for (int id : info.ids) ids.append(QString::number(id));
        orders.append(toolbar->objectName() + ":" + ids.join(','));
    }
    store.Set(PlatformSettings::kToolbarOrder, orders);
}

// Applies stored settings to the toolbars that exist now. Each list falls back by itself: a bar
// without a usable order gets its defaults, and a hidden entry that is no number or names no
// button of the bar is passed over.
void CMDIFrame::LoadFrameState(const CSettingsStore& store) {
    const QByteArray geometry = store.Get(PlatformSettings::kFrameGeometry);
    if (!geometry.isEmpty()) restoreGeometry(geometry);
    // Order and hidden buttons first: restoring the layout does not rebuild the bars.
    const QStringList orders = store.Get(PlatformSettings::kToolbarOrder);
    for (auto& [toolbar, info] : m_toolbars) {
        info.ids = info.defaults;
        for (const QString& entry : orders) {
            if (entry.section(':', 0, 0) != toolbar->objectName()) continue;
            std::vector<int> order;
            bool ok = true;
            for (const QString& part : entry.section(':', 1).split(',', Qt::SkipEmptyParts)) {
                // One bad number rejects the whole order: "bar:5,x,7" stops at x with ok false,
                // and the defaults set above remain.
                const int id = part.toInt(&ok);
                if (!ok) break;
                order.push_back(id);
            }
            if (ok && !order.empty())
                SetToolbarOrder(toolbar, order);  // a damaged entry leaves the program's order
        }
    }
    const QStringList hidden = store.Get(PlatformSettings::kToolbarHidden);
    for (auto& [toolbar, info] : m_toolbars) {
        info.hidden.clear();
        for (const QString& entry : hidden) {
            if (entry.section(':', 0, 0) != toolbar->objectName()) continue;
            bool ok = false;
            const int id = entry.section(':', 1).toInt(&ok);
            // Checked against the final order, which is why the orders are read in an earlier
            // loop.
            if (ok && std::find(info.ids.begin(), info.ids.end(), id) != info.ids.end()) {
                info.hidden.push_back(id);
            }
        }
        RebuildToolBar(toolbar);
    }
    const QByteArray state = store.Get(PlatformSettings::kFrameState);
    if (!state.isEmpty()) restoreState(state);  // a damaged state is ignored by Qt
    SetWorkbookMode(store.Get(PlatformSettings::kWorkbookMode));
}

// Wraps the view in a child window and makes it current. The signal of a destroyed window is
// queued, so the menus and commands are refreshed only after the workbook has finished removing
// it. The explicit refresh at the end covers a frame in which the activation sends no signal.
void CMDIFrame::AddDocumentWindow(CPlatformDocument& document, CPlatformView* view) {
    auto* child = new CChildFrame(view);
    m_pMdiArea->addSubWindow(child);
    connect(&document, &CPlatformDocument::TitleChanged, this, [this] { UpdateTitles(); });
    connect(&document, &CPlatformDocument::ModifiedChanged, this, [this] {
        UpdateTitles();  // the unsaved-changes mark
        UpdateCommandUI();
    });
    // A window closed by its tab button leaves another one current.
    connect(
        child, &QObject::destroyed, this, [this] { OnActiveChildChanged(); }, Qt::QueuedConnection);
    child->show();
    m_pMdiArea->setActiveSubWindow(child);
    UpdateTitles();
    OnActiveChildChanged();
}

// Returns a separate list, so CloseDocumentWindows can delete windows while walking it. Windows
// that are not child frames are ignored.
std::vector<CChildFrame*> CMDIFrame::ChildrenOf(const CPlatformDocument& document) const {
    std::vector<CChildFrame*> children;
    for (QMdiSubWindow* sub : m_pMdiArea->subWindowList()) {
        auto* child = qobject_cast<CChildFrame*>(sub);
        if (child && child->GetView()->GetDocument() == &document) children.push_back(child);
    }
    return children;
}

void CMDIFrame::ActivateDocument(CPlatformDocument& document) {
    const std::vector<CChildFrame*> children = ChildrenOf(document);
    // The workbook lists windows in order of creation, so the front one is the document's oldest.
    if (!children.empty()) m_pMdiArea->setActiveSubWindow(children.front());
}

void CMDIFrame::CloseDocumentWindows(CPlatformDocument& document) {
    for (CChildFrame* child : ChildrenOf(document)) {
        child->close();
        // Closed windows go at once, so the document is gone before the next command.
        delete child;
    }
    UpdateTitles();
    OnActiveChildChanged();
}

void CMDIFrame::ShowStatusMessage(CPlatformDocument& document, const QString& text) {
    // A document in the background must not overwrite the message of the active one.
    if (ActiveDocument() == &document && statusBar()) statusBar()->showMessage(text);
}

void CMDIFrame::SetBaseTitle(const QString& title) {
    m_strBaseTitle = title;
    UpdateTitles();
}

void CMDIFrame::UpdateTitles() {
    for (QMdiSubWindow* sub : m_pMdiArea->subWindowList()) {
        if (auto* child = qobject_cast<CChildFrame*>(sub)) child->UpdateTitle();
    }
    CPlatformDocument* document = ActiveDocument();
    // "[*]" is where the toolkit puts the desktop's unsaved-changes mark.
    setWindowTitle(document ? m_strBaseTitle + " - " + document->GetTitle() + "[*]"
                            : m_strBaseTitle);
    // The mark appears only while this flag is set; with no document it is cleared.
    setWindowModified(document && document->IsModified());
}

// The common end of activation, adding, closing and showing. Menus, titles and command states all
// depend on the active document, so they are renewed together.
void CMDIFrame::OnActiveChildChanged() {
    ShowMenus(ActiveDocument() != nullptr);
    UpdateTitles();
    UpdateCommandUI();
}

void CMDIFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Windows added while the frame was hidden become active once it shows.
    if (!m_pMdiArea->currentSubWindow() && !m_pMdiArea->subWindowList().isEmpty()) {
        // With no window current, the one created last is chosen.
        m_pMdiArea->setActiveSubWindow(m_pMdiArea->subWindowList().last());
    }
    OnActiveChildChanged();
}

void CMDIFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A workbook whose window became active before the frame did has none
    // current once the frame is activated (the client area marks itself
    // active first and then finds no active window to resume), and every
    // document command would be disabled. Once the activation is handled,
    // the window that was active last becomes active again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // A zero delay runs this after the present event is dealt with, and not at all if the
        // frame is destroyed first.
        QTimer::singleShot(0, this, [this] { RestoreActiveChild(); });
    }
}

void CMDIFrame::RestoreActiveChild() {
    // The workbook may have recovered by itself before the delayed call arrives.
    if (m_pMdiArea->currentSubWindow()) return;
    const QList<QMdiSubWindow*> windows =
        m_pMdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (windows.isEmpty()) return;
    // Activation history runs from oldest to newest, so the last entry is the window used most
    // recently.
    QMdiSubWindow* window = windows.last();
    // The window still holds the active state the client area forgot, and
    // activating it again would change nothing: it lets that state go first
    // (the first notice may be swallowed as the one that follows an activation).
    for (int i = 0; i < 2 && window->windowState().testFlag(Qt::WindowActive); ++i) {
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(window, &deactivate);
    }
    // Goes through the normal activation, so subWindowActivated brings the menus and commands back
    // as well.
    m_pMdiArea->setActiveSubWindow(window);
}

// All questions come before any closing, so one cancelled save keeps the frame and all documents
// open. FrameClosing is emitted while the documents still exist, which gives listeners a last
// chance to read them.
void CMDIFrame::closeEvent(QCloseEvent* event) {
    if (!m_manager.SaveAllModified()) {
        event->ignore();
        return;
    }
    emit FrameClosing();
    m_manager.CloseAllDocuments();
    event->accept();
}

}  // namespace kst
