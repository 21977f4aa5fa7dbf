#pragma once
// The application object: start-up (settings, document template, main frame,
// preferences, the first document or the file named on the command line),
// the application-level commands, the preferences written at exit, and the
// opening of an iterator's best results as new documents.

#include <QPrinter>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

#include "app/ui/KestAppBestResults.h"
#include "app/ui/KestAppCommandLine.h"
#include "platform/CommandTarget.h"
#include "platform/DocTemplate.h"

class QSplashScreen;

namespace kst {

class CDocManager;
class CKestDoc;
class CKestDocument;
class CMainFrame;
class CPlatformDocument;
class MessageSink;
class CSoundPlayer;

struct KestAppOptions {
    bool bSplash = true;         // the splash window, at least 2000 ms
    bool bSound = true;          // the start-up sound
    bool bShowMaximized = true;  // false: shown at its saved or default size
    bool bMessageSink = true;    // install the message-box sink (tests keep their own)
};

class CKestApp : public CCommandTarget {
public:
    // The document template's string: window title, document name, new-file
    // name, filter name and extension, file type id and name.
    static constexpr const char* kDocString =
        "\nKestrune\nKestrune\nKestrune Engine Files (*.kvr)\n.kvr\nKestrune.Document\nKestrune "
        "Document";
    static constexpr int kSplashMilliseconds = 2000;

    CKestApp(CDocTemplate::DocumentFactory makeDocument, CDocTemplate::ViewFactory makeView,
             KestAppOptions options = {});
    ~CKestApp() override;

    // The application object while one exists (the tools and iterators ask it
    // for documents), else null.
    static CKestApp* Instance();

    // Start-up; false ends the process (as after printing a file named on
    // the command line). `args` without the program name.
    bool InitInstance(const QStringList& args);
    // Writes the preferences; returns the process's exit code (1 when a file
    // named on the command line could not be printed).
    int ExitInstance();

    void LoadPreferences();
    void SavePreferences();

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    CDocManager& DocManager() const { return *m_pDocManager; }
    QPrinter& Printer() { return m_printer; }

    int GetColorScheme() const;
    int SuppressLowColorInfo() const { return m_nSuppressLowColorInfo; }
    int HighColorModeLastUsed() const { return m_nHighColorModeLastUsed; }

    // Shows the low-colour notice; returns true when the user asked not to
    // see it again. Tests install their own.
    using LowColorNotice = std::function<bool()>;
    static void SetLowColorNotice(LowColorNotice notice);

    // Commands
    CPlatformDocument* OnFileNew();
    void OnFileOpen();
    CPlatformDocument* OpenDocumentFile(const QString& path);
    void OnAppAbout();
    void OnUserManual();
    void OnProductInfo();
    void OnFilePrintSetup();

    // The maker's product information program: a fixed program below the
    // data root, started without a shell.
    static QString ProductInfoProgram();

    // An iterator run's best results, opened one document per 100 ms tick.
    // A set that arrives while another is being opened waits its turn.
    void SetIteratorResults(std::weak_ptr<IBestResultSet> results);
    // The results of iterator `nIterator` (0 or 1) of `owner`.
    void SetIteratorResults(const CKestDoc& owner, int nIterator);
    void OnCreateBestResultDocs();
    bool HasPendingResults() const { return !m_pending.empty(); }

    // A document showing a copy of `engine` (its records and results) to
    // compare runs with, titled "CompareRun1", "CompareRun2" … (the open
    // document of that title is reused); the window that was active before
    // stays active. Null when no engine document could be made.
    CKestDocument* CreateCompareRunDoc(const CKestDoc& engine);

    // Where the file dialogs open: the user's engine-file folder.
    static QString EngineFileFolder();
    // The example engines that ship with the program (read-only data), which
    // the file dialogs offer beside the user's folder.
    static QString ExampleEngineFolder();

private:
    void RegisterCommands();
    void ShowSplash();
    void PlayStartupSound();
    void CheckLowColor();
    // False when the program is to end: the file was printed (or could not be).
    bool ProcessCommandLine(const CCommandLineInfo& info);
    bool PrintFromCommandLine(const CCommandLineInfo& info);
    void OnFrameClosing();

    KestAppOptions m_options;
    std::unique_ptr<CDocManager> m_pDocManager;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<MessageSink> m_pMessageSink;  // message boxes, or lines when printing
    std::unique_ptr<CSoundPlayer> m_pSound;
    QSplashScreen* m_pSplash = nullptr;  // deletes itself when it closes
    QPrinter m_printer;
    CDocTemplate::DocumentFactory m_makeDocument;
    CDocTemplate::ViewFactory m_makeView;
    int m_nSuppressLowColorInfo = 0;
    int m_nHighColorModeLastUsed = 0;
    int m_nColorSchemeLastUsed = 1;
    struct PendingResults {
        std::weak_ptr<IBestResultSet> set;
        std::shared_ptr<IBestResultSet> owned;  // a set the application made itself
    };
    std::deque<PendingResults> m_pending;
    int m_nCompareRunCounter = 1;
    bool m_bMessageSinkInstalled = false;
    int m_nExitCode = 0;
};

}  // namespace kst
