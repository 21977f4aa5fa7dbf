#include "app/ui/MainFrame.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <array>

#include "app/ui/Commands.h"
#include "app/ui/ToolWindows.h"
#include "base/ErrCode.h"
#include "base/MessageSink.h"
#include "calc/ui/CalculatorTools.h"
#include "controls/ColorScheme.h"
#include "controls/ui/ColorSchemeStyle.h"
#include "iterator/ui/IteratorTools.h"
#include "platform/ChildFrame.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/LockKeyPanes.h"
#include "platform/PlatformDocument.h"
#include "platform/PlatformView.h"
#include "platform/Printing.h"

namespace kst {
namespace {

constexpr std::array<int, 4> kSchemeCommands = {Cmd::kSchemeStandard, Cmd::kSchemeBasicBlue,
                                                Cmd::kSchemeDeepBlue, Cmd::kSchemeOrange};

int g_lowColorOverride = -1;

// Runs block the interface thread, so each step paints the pane at once.
class StatusBarProgress final : public CRunProgress {
public:
    StatusBarProgress(QStatusBar& bar, QProgressBar& pane) : m_bar(bar), m_pane(pane) {}
    void Begin(const char* pszTitle, int nRange) override {
        m_bar.showMessage(QString::fromUtf8(pszTitle ? pszTitle : ""));
        m_pane.setRange(0, nRange > 0 ? nRange : 100);
        m_pane.setValue(0);
        m_pane.show();
        // The run holds the thread until its end: the window is painted now,
        // so the menu or dialog that started it does not stay drawn over it.
        m_bar.window()->repaint();
    }
    void SetPosition(int nPercent) override {
        m_pane.setValue(std::clamp(nPercent, m_pane.minimum(), m_pane.maximum()));
        m_pane.repaint();
    }
    void End() override {
        m_pane.hide();
        m_bar.showMessage("Ready");
    }

private:
    QStatusBar& m_bar;
    QProgressBar& m_pane;
};

// The system's palette, which scheme 0 gives back.
const QPalette& SystemPalette() {
    static const QPalette system = QApplication::palette();
    return system;
}

MenuItem ViewMenu() {
    return MenuItem::Popup(
        "&View", {MenuItem::Cmd(Cmd::kViewToolbar), MenuItem::Cmd(Cmd::kViewStatusBar),
                  MenuItem::Cmd(Cmd::kViewWorkbook), MenuItem::Sep(),
                  MenuItem::Cmd(Cmd::kSchemeStandard), MenuItem::Cmd(Cmd::kSchemeBasicBlue),
                  MenuItem::Cmd(Cmd::kSchemeDeepBlue), MenuItem::Cmd(Cmd::kSchemeOrange)});
}

}  // namespace

const std::vector<int>& CMainFrame::ToolbarButtons() {
    static const std::vector<int> buttons = {Cmd::kFileNew,
                                             0,
                                             Cmd::kFileOpen,
                                             Cmd::kFileSave,
                                             0,
                                             Cmd::kTessickTesting,
                                             Cmd::kMorvaneTesting,
                                             Cmd::kCustomPortFlow,
                                             Cmd::kCompressionMath,
                                             Cmd::kAirflowConverter,
                                             0,
                                             Cmd::kEngineDisplay3D,
                                             Cmd::kCrankAngleWindow,
                                             0,
                                             Cmd::kFilePrint,
                                             Cmd::kAppAbout};
    return buttons;
}

std::vector<MenuItem> CMainFrame::FrameMenus() {
    return {
        MenuItem::Popup("&File", {MenuItem::Cmd(Cmd::kFileNew), MenuItem::Cmd(Cmd::kFileOpen),
                                  MenuItem::Sep(), MenuItem::Cmd(Cmd::kFilePrintSetup),
                                  MenuItem::Sep(), MenuItem::Recent(Cmd::kFileMruFirst),
                                  MenuItem::Sep(), MenuItem::Cmd(Cmd::kAppExit)}),
        ViewMenu(),
        MenuItem::Popup("&Help", {MenuItem::Cmd(Cmd::kContest), MenuItem::Sep(),
                                  MenuItem::Cmd(Cmd::kAppAbout)}),
    };
}

std::vector<MenuItem> CMainFrame::DocumentMenus() {
    return {
        MenuItem::Popup(
            "&File",
            {MenuItem::Cmd(Cmd::kFileNew), MenuItem::Cmd(Cmd::kFileOpen),
             MenuItem::Cmd(Cmd::kFileClose), MenuItem::Cmd(Cmd::kFileSave),
             MenuItem::Cmd(Cmd::kFileSaveAs), MenuItem::Sep(),
             MenuItem::Popup(
                 "Import Other Simulation Engine File",
                 {MenuItem::Cmd(Cmd::kImportDosEngine), MenuItem::Cmd(Cmd::kImportSvdEngine),
                  MenuItem::Cmd(Cmd::kImportVrdEngine)}),
             MenuItem::Sep(), MenuItem::Cmd(Cmd::kFilePrint), MenuItem::Cmd(Cmd::kFilePrintPreview),
             MenuItem::Cmd(Cmd::kFilePrintSetup), MenuItem::Sep(), MenuItem::Cmd(Cmd::kReportPrint),
             MenuItem::Cmd(Cmd::kReportPreview), MenuItem::Cmd(Cmd::kReportSetup), MenuItem::Sep(),
             MenuItem::Recent(Cmd::kFileMruFirst), MenuItem::Sep(), MenuItem::Cmd(Cmd::kAppExit)}),
        MenuItem::Popup("&Edit", {MenuItem::Cmd(Cmd::kClearComponents)}),
        ViewMenu(),
        MenuItem::Popup("&Simulation", {MenuItem::Cmd(Cmd::kRun), MenuItem::Cmd(Cmd::kAutoRun)}),
        MenuItem::Popup("&Units",
                        {MenuItem::Cmd(Cmd::kDomesticUnits), MenuItem::Cmd(Cmd::kMetricUnits)}),
        MenuItem::Popup(
            "&Tools", {MenuItem::Cmd(Cmd::kTessickTesting), MenuItem::Cmd(Cmd::kMorvaneTesting),
                       MenuItem::Sep(), MenuItem::Cmd(Cmd::kCamMath), MenuItem::Sep(),
                       MenuItem::Cmd(Cmd::kCrankAngleWindow), MenuItem::Cmd(Cmd::kEngineDisplay3D),
                       MenuItem::Sep(), MenuItem::Cmd(Cmd::kCompressionMath),
                       MenuItem::Cmd(Cmd::kAirflowConverter), MenuItem::Cmd(Cmd::kCamManager),
                       MenuItem::Cmd(Cmd::kInductionCalculator)}),
        MenuItem::Popup("&Window",
                        {MenuItem::Cmd(Cmd::kWindowNew), MenuItem::Cmd(Cmd::kWindowCascade),
                         MenuItem::Cmd(Cmd::kWindowTile), MenuItem::Cmd(Cmd::kWindowArrange),
                         MenuItem::Windows()}),
        MenuItem::Popup("&Help", {MenuItem::Cmd(Cmd::kUserManual), MenuItem::Sep(),
                                  MenuItem::Cmd(Cmd::kContest), MenuItem::Cmd(Cmd::kAppAbout)}),
    };
}

CMainFrame::CMainFrame(CDocManager& manager, QPrinter& printer, int nColorScheme, QWidget* parent)
    : CMDIFrame(AppCommandTable(), manager, parent), m_printer(printer), m_nScheme(nColorScheme) {
    setObjectName("MainFrame");
    SetBaseTitle("Kestrune");
    SetMenuLayouts(FrameMenus(), DocumentMenus());
    m_pToolBar = CreateToolBar(kToolbarName, "Toolbar", ToolbarButtons());
    CreateStatusBar();
    CreateLogo();

    // A recent file opens as the application opens every file: maximised.
    OnCommandRange(kRecentFileFirst, kRecentFileLast, [this, &manager](int id) {
        const QString path = manager.RecentFiles().File(id - kRecentFileFirst);
        if (!path.isEmpty() && manager.OpenDocumentFile(path)) MaximizeActiveChild();
    });
    OnCommand(Cmd::kViewToolbar, [this] { m_pToolBar->setVisible(!m_pToolBar->isVisible()); });
    OnUpdate(Cmd::kViewToolbar, [this](CCmdUI& ui) { ui.SetCheck(!m_pToolBar->isHidden()); });
    OnCommand(Cmd::kViewStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
    OnUpdate(Cmd::kViewStatusBar, [this](CCmdUI& ui) { ui.SetCheck(!statusBar()->isHidden()); });
    OnCommand(Cmd::kViewWorkbook, [this] {
        SetWorkbookMode(!IsWorkbookMode());
        if (IsWorkbookMode()) MaximizeActiveChild();
    });
    OnUpdate(Cmd::kViewWorkbook, [this](CCmdUI& ui) { ui.SetCheck(IsWorkbookMode()); });

    for (int scheme = 0; scheme < static_cast<int>(kSchemeCommands.size()); ++scheme) {
        OnCommand(kSchemeCommands[scheme], [this, scheme] { OnColorScheme(scheme); });
        OnUpdate(kSchemeCommands[scheme], [this, scheme](CCmdUI& ui) {
            ui.Enable(!IsLowColorDisplay());
            ui.SetCheck(m_nScheme == scheme);
        });
    }

    // Printing goes to the active view's printable.
    auto printable = [this] {
        CPlatformView* view = ActiveView();
        return view ? view->GetPrintable() : nullptr;
    };
    OnCommand(Cmd::kFilePrint, [this] { OnPrint(false); });
    OnUpdate(Cmd::kFilePrint, [printable](CCmdUI& ui) { ui.Enable(printable() != nullptr); });
    OnCommand(Cmd::kFilePrintPreview, [this] { OnPrint(true); });
    OnUpdate(Cmd::kFilePrintPreview,
             [printable](CCmdUI& ui) { ui.Enable(printable() != nullptr); });

    OnCommand(Cmd::kWindowNew, [this] {
        CPlatformDocument* document = ActiveDocument();
        if (document && document->GetDocTemplate())
            document->GetDocTemplate()->CreateNewWindow(*document);
    });
    OnUpdate(Cmd::kWindowNew, [this](CCmdUI& ui) { ui.Enable(ActiveDocument() != nullptr); });
    // Cascade, tile and arrange only mean something while windows float.
    OnCommand(Cmd::kWindowCascade, [this] { MdiArea()->cascadeSubWindows(); });
    OnUpdate(Cmd::kWindowCascade,
             [this](CCmdUI& ui) { ui.Enable(!IsWorkbookMode() && ActiveChild()); });
    OnCommand(Cmd::kWindowTile, [this] { MdiArea()->tileSubWindows(); });
    OnUpdate(Cmd::kWindowTile,
             [this](CCmdUI& ui) { ui.Enable(!IsWorkbookMode() && ActiveChild()); });
    OnCommand(Cmd::kWindowArrange, [this] { OnWindowArrange(); });
    OnUpdate(Cmd::kWindowArrange,
             [this](CCmdUI& ui) { ui.Enable(!IsWorkbookMode() && ActiveChild()); });

    m_timer1.setSingleShot(true);
    m_timer2.setSingleShot(true);
    connect(&m_timer1, &QTimer::timeout, this, [this] { ExecuteCommand(Cmd::kTimerOneTick); });
    connect(&m_timer2, &QTimer::timeout, this,
            [this] { ExecuteCommand(Cmd::kCreateBestResultDocs); });

    RegisterToolWindows(*this);
    // The side calculators open on the active engine document.
    InstallCalculatorTools();
    // The iterators open on the active engine document.
    InstallIteratorTools();
    ApplyColorScheme(m_nScheme);
    UpdateCommandUI();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    m_pProgress = new QProgressBar(bar);
    m_pProgress->setObjectName("ProgressPane");  // pane 59142
    m_pProgress->setRange(0, 100);
    m_pProgress->setMaximumWidth(160);
    m_pProgress->setTextVisible(false);
    m_pProgress->hide();
    bar->addPermanentWidget(m_pProgress);
    // Caps, Num and Scroll Lock (panes 59137 to 59139), where the platform
    // tells their state.
    bar->addPermanentWidget(new CLockKeyPanes(bar));
    bar->showMessage("Ready");
    m_pRunProgress = std::make_unique<StatusBarProgress>(*bar, *m_pProgress);
}

void CMainFrame::CreateLogo() {
    // The logo at the right end of the menu bar, drawn rather than loaded.
    QPixmap pixmap(84, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = QApplication::font("QMenuBar");
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QColor(170, 30, 20));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, "KESTRUNE");
    painter.end();
    m_pLogo = new QLabel(this);
    m_pLogo->setObjectName("LogoGoesHere");  // item 33620
    m_pLogo->setPixmap(pixmap);
    m_pLogo->setContentsMargins(0, 0, 6, 0);
    menuBar()->setCornerWidget(m_pLogo, Qt::TopRightCorner);
}

void CMainFrame::ApplyColorScheme(int nScheme) {
    m_nScheme = nScheme >= 0 && nScheme <= 3 ? nScheme : 0;
    // Scheme 0 is the system's look; the others paint through the provider's sheet.
    m_bApplyingScheme = true;
    CColorSchemeStyle::ApplyToApplication(m_nScheme, SystemPalette());
    // Windows polished under the previous scheme's style sheet keep its
    // colours when the sheet goes; those that set no palette of their own
    // take the new one.
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (!widget->testAttribute(Qt::WA_SetPalette)) widget->setPalette(QPalette());
    }
    m_bApplyingScheme = false;
}

bool CMainFrame::IsLowColorDisplay() {
    if (g_lowColorOverride >= 0) return g_lowColorOverride != 0;
    return CColorSchemeStyle::IsLowColorDisplay();
}

void CMainFrame::SetLowColorDisplayOverride(int nForced) { g_lowColorOverride = nForced; }

void CMainFrame::OnSysColorChange() {
    if (!IsLowColorDisplay()) {
        AppColors::SetHighColor();
    } else {
        AppColors::SetLowColor();
        ApplyColorScheme(0);
        ShowImportantMessage(106);
    }
    UpdateCommandUI();
}

void CMainFrame::changeEvent(QEvent* event) {
    // A change of the system's colours reaches Qt windows as a palette change.
    if (event->type() == QEvent::PaletteChange && !m_bApplyingScheme) OnSysColorChange();
    CMDIFrame::changeEvent(event);
}

void CMainFrame::OnColorScheme(int nScheme) {
    if (nScheme == m_nScheme) return;
    if (ShowImportantMessage(113, true) != IDOK) return;
    const int previous = m_nScheme;
    m_nScheme = nScheme;  // stored at exit; painted at the next start
    emit ColorSchemeChosen(nScheme);
    close();
    if (isVisible()) {
        // The user cancelled a save prompt: the program goes on, with the old scheme.
        m_nScheme = previous;
        emit ColorSchemeChosen(previous);
    }
}

void CMainFrame::OnPrint(bool bPreview) {
    CPlatformView* view = ActiveView();
    IPrintable* printable = view ? view->GetPrintable() : nullptr;
    if (!printable) return;
    const PrintResult result = bPreview ? PrintPreview(this, m_printer, *printable)
                                        : PrintWithDialog(this, m_printer, *printable);
    ShowPrintFailure(result);
}

void CMainFrame::ShowPrintFailure(const PrintResult& result) {
    if (result.bOk || result.error.isEmpty()) return;
    MessageBoxRequest request;
    request.caption = "Print";
    request.text = result.error.toStdString();
    request.icon = MsgIcon::Warning;
    CurrentMessageSink().Show(request);
}

void CMainFrame::OnWindowArrange() {
    // Minimised windows in a row along the bottom of the client area.
    int x = 0;
    const int bottom = MdiArea()->viewport()->height();
    for (QMdiSubWindow* sub : MdiArea()->subWindowList()) {
        if (!sub->isMinimized()) continue;
        sub->move(x, bottom - sub->height());
        x += sub->width();
    }
}

void CMainFrame::RegisterToolWindow(int nCommandId, ToolWindowFactory factory) {
    m_toolFactories[nCommandId] = std::move(factory);
    OnCommand(nCommandId, [this, nCommandId] {
        if (m_toolWindows[nCommandId]) return;  // open already: nothing
        CPlatformDocument* document = ActiveDocument();
        if (!document) return;
        QWidget* window = m_toolFactories.at(nCommandId)(*this, *document);
        if (!window) return;
        m_toolWindows[nCommandId] = window;
        window->show();
        window->update();
    });
    // A tool window shows a document's data: without one it cannot open.
    OnUpdate(nCommandId, [this](CCmdUI& ui) { ui.Enable(ActiveDocument() != nullptr); });
}

QWidget* CMainFrame::ToolWindow(int nCommandId) const {
    auto it = m_toolWindows.find(nCommandId);
    return it == m_toolWindows.end() ? nullptr : it->second.data();
}

void CMainFrame::RefreshActiveDocumentViews() {
    // The document that asked may have been the last one: then nothing is active.
    if (CPlatformDocument* document = ActiveDocument()) document->UpdateAllViews(nullptr);
}

void CMainFrame::AddDocumentWindow(CPlatformDocument& document, CPlatformView* view) {
    if (document.Views().size() == 1) {
        connect(
            &document, &QObject::destroyed, this,
            [this] {
                RefreshActiveDocumentViews();
                // The prompt of a field of the closed window is no longer true.
                if (!ActiveDocument()) statusBar()->showMessage("Ready");
            },
            Qt::QueuedConnection);
    }
    CMDIFrame::AddDocumentWindow(document, view);
}

void CMainFrame::StartTimer(int nTimer, int msec) {
    if (nTimer == 1) m_timer1.start(msec);
    if (nTimer == 2) m_timer2.start(msec);
}

bool CMainFrame::IsTimerActive(int nTimer) const {
    if (nTimer == 1) return m_timer1.isActive();
    if (nTimer == 2) return m_timer2.isActive();
    return false;
}

}  // namespace kst
