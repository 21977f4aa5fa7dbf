#pragma once
// The application's main window: the workbook of engine documents with the
// menus of the frame (no document) and of engine documents, the toolbar, the
// status bar with its progress pane, the colour-scheme and workbook commands,
// the singleton tool windows and the timers through which the application
// opens an iterator's best results.

#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "app/DocObserver.h"
#include "platform/MDIFrame.h"
#include "platform/Printing.h"

class QLabel;
class QPrinter;
class QProgressBar;
class QToolBar;

namespace kst {

class CMainFrame : public CMDIFrame {
    Q_OBJECT
public:
    static constexpr const char* kToolbarName = "MainToolBar";
    // The toolbar's buttons in order (0: separator).
    static const std::vector<int>& ToolbarButtons();
    // The menus of the frame without a document, and of engine documents.
    static std::vector<MenuItem> FrameMenus();
    static std::vector<MenuItem> DocumentMenus();

    CMainFrame(CDocManager& manager, QPrinter& printer, int nColorScheme,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    QToolBar* ToolBar() const { return m_pToolBar; }
    QProgressBar* ProgressPane() const { return m_pProgress; }
    // The progress display of runs: the progress pane of the status bar,
    // with the run's title in the message pane.
    CRunProgress& RunProgress() { return *m_pRunProgress; }
    QLabel* LogoItem() const { return m_pLogo; }

    // The one place where a colour scheme's palette and style sheet are put
    // on the program's windows. Schemes are applied at start-up; a scheme
    // chosen later is stored and takes effect at the next start.
    void ApplyColorScheme(int nScheme);
    // The scheme stored at exit (the one in use, or the one chosen for the next start).
    int GetColorScheme() const { return m_nScheme; }

    // A display with at most 256 colours; tests force the answer (the
    // colour-scheme module's depth override works too).
    static bool IsLowColorDisplay();
    static void SetLowColorDisplayOverride(int nForced);  // -1 asks the screen, 0 or 1 forces
    // The display switched colour depth (Qt reports it as a palette or screen change).
    void OnSysColorChange();

    // Opens a tool window at most once, on the active document; the window
    // is made by `factory` (parented to the frame) and kept until it closes.
    using ToolWindowFactory =
        std::function<QWidget*(CMainFrame& frame, CPlatformDocument& document)>;
    void RegisterToolWindow(int nCommandId, ToolWindowFactory factory);
    QWidget* ToolWindow(int nCommandId) const;

    // Refreshes every view of the active document; a closing document asks
    // for it once it is gone, so views that showed it let it go.
    void RefreshActiveDocumentViews();
    void AddDocumentWindow(CPlatformDocument& document, CPlatformView* view) override;

    // Tells the user why printing failed (nothing for a cancelled print dialog).
    static void ShowPrintFailure(const PrintResult& result);

    // Timer 1 and timer 2: after `msec` the frame routes command 33442 or 33443.
    void StartTimer(int nTimer, int msec);
    bool IsTimerActive(int nTimer) const;

signals:
    // The user confirmed a scheme change and the frame is closing for it.
    void ColorSchemeChosen(int nScheme);

protected:
    void changeEvent(QEvent* event) override;

private:
    void CreateStatusBar();
    void CreateLogo();
    void OnColorScheme(int nScheme);
    void OnPrint(bool bPreview);
    void OnWindowArrange();

    QPrinter& m_printer;  // the application's printer (not owned)
    QToolBar* m_pToolBar = nullptr;
    QProgressBar* m_pProgress = nullptr;
    std::unique_ptr<CRunProgress> m_pRunProgress;
    QLabel* m_pLogo = nullptr;
    int m_nScheme;
    bool m_bApplyingScheme = false;
    QTimer m_timer1;
    QTimer m_timer2;
    std::map<int, ToolWindowFactory> m_toolFactories;
    std::map<int, QPointer<QWidget>> m_toolWindows;
};

}  // namespace kst
