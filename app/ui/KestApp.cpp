#include "app/ui/KestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSplashScreen>
#include <QTimer>
#include <QUrl>

#include "app/KestDoc.h"
#include "app/ui/AboutDlg.h"
#include "app/ui/Commands.h"
#include "app/ui/KestAppSettings.h"
#include "app/ui/KestDocument.h"
#include "app/ui/MainFrame.h"
#include "base/ErrCode.h"
#include "base/Paths.h"
#include "controls/ColorScheme.h"
#include "controls/ui/LowColorDlg.h"
#include "platform/DocManager.h"
#include "platform/PlatformDocument.h"
#include "platform/PlatformView.h"
#include "platform/Printing.h"
#include "platform/QtMessageSink.h"
#include "platform/SettingsStore.h"
#include "platform/SoundPlayer.h"
#include "report/ui/ReportCommands.h"

namespace kst {
namespace {

CKestApp::LowColorNotice g_lowColorNotice;

CKestApp* g_pInstance = nullptr;

QPixmap SplashPixmap() {
    QPixmap pixmap(420, 220);
    pixmap.fill(QColor(24, 38, 66));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 120, 420, 120);
    band.setColorAt(0, QColor(190, 40, 25));
    band.setColorAt(1, QColor(245, 150, 30));
    painter.fillRect(QRect(0, 118, 420, 6), band);
    QFont title;
    title.setPixelSize(44);
    title.setBold(true);
    title.setItalic(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 40, 420, 70), Qt::AlignCenter, "KESTRUNE");
    QFont small;
    small.setPixelSize(14);
    painter.setFont(small);
    painter.setPen(QColor(200, 210, 230));
    painter.drawText(QRect(0, 135, 420, 30), Qt::AlignCenter, "Engine Dynamometer Simulation");
    painter.drawText(QRect(0, 180, 410, 30), Qt::AlignRight | Qt::AlignVCenter,
                     QString("Version ") + CAboutDlg::kVersion);
    painter.end();
    return pixmap;
}

// The program's icon (the main window's, its document windows' and its
// dialogs'): the splash's colours at icon size.
QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(24, 38, 66));
        painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        painter.fillRect(QRectF(0, size * 0.78, size, size / 10.0), QColor(245, 150, 30));
        QFont letter;
        letter.setPixelSize(size * 3 / 4);
        letter.setBold(true);
        painter.setFont(letter);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, size, size * 4 / 5), Qt::AlignCenter, "K");
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

void CKestApp::SetLowColorNotice(LowColorNotice notice) { g_lowColorNotice = std::move(notice); }

CKestApp::CKestApp(CDocTemplate::DocumentFactory makeDocument, CDocTemplate::ViewFactory makeView,
                   KestAppOptions options)
    : m_options(options),
      m_pDocManager(std::make_unique<CDocManager>()),
      m_makeDocument(std::move(makeDocument)),
      m_makeView(std::move(makeView)) {
    RegisterCommands();
    g_pInstance = this;
}

CKestApp::~CKestApp() {
    if (g_pInstance == this) g_pInstance = nullptr;
    if (m_pMainFrame) CKestDoc::SetRunProgress(nullptr);
    if (m_bMessageSinkInstalled) SetMessageSink(nullptr);
    // Windows go before the documents they show.
    m_pMainFrame.reset();
}

CKestApp* CKestApp::Instance() { return g_pInstance; }

QString CKestApp::EngineFileFolder() {
    const std::filesystem::path dir = UserDataDir() / "Engine Files" / "EngineFiles (.KVR)";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return QString::fromStdString(dir.string());
}

QString CKestApp::ExampleEngineFolder() {
    return QString::fromStdString((DataRoot() / "Engine Files").string());
}

void CKestApp::RegisterCommands() {
    OnCommand(Cmd::kAppAbout, [this] { OnAppAbout(); });
    OnCommand(Cmd::kFileNew, [this] { OnFileNew(); });
    OnCommand(Cmd::kFileOpen, [this] { OnFileOpen(); });
    OnCommand(Cmd::kFilePrintSetup, [this] { OnFilePrintSetup(); });
    OnCommand(Cmd::kUserManual, [this] { OnUserManual(); });
    OnCommand(Cmd::kProductInfo, [this] { OnProductInfo(); });
    OnCommand(Cmd::kCreateBestResultDocs, [this] { OnCreateBestResultDocs(); });
    OnCommand(Cmd::kTimerOneTick, [] {});  // accepted and ignored
    OnCommand(Cmd::kIgnored33444, [] {});
    OnCommand(Cmd::kAppExit, [this] {
        if (m_pMainFrame) m_pMainFrame->close();
    });
}

bool CKestApp::InitInstance(const QStringList& args) {
    // No display name: the toolkit would append it to every window title,
    // and the main window's title names the program already.
    QApplication::setWindowIcon(AppIcon());
    const CCommandLineInfo commandLine = CCommandLineInfo::Parse(args);
    if (m_options.bMessageSink) {
        // Printing from the command line is a batch job: nobody is there to
        // press OK, so its messages are lines on standard error.
        if (commandLine.IsBatch()) {
            m_pMessageSink = std::make_unique<CLineMessageSink>();
        } else {
            m_pMessageSink = std::make_unique<CQtMessageSink>();
        }
        SetMessageSink(m_pMessageSink.get());
        m_bMessageSinkInstalled = true;
    }
    // A file printed from the command line needs no window of its own on screen.
    const bool bPrintOnly = commandLine.IsBatch();
    if (m_options.bSplash && !bPrintOnly) ShowSplash();

    const CSettingsStore settings;
    m_pDocManager->RecentFiles().Load(settings);
    m_pDocManager->SetInitialDirectory(EngineFileFolder());
    // Both folders are called "Engine Files" on disk: the side bar names them.
    m_pDocManager->SetPlaces(
        {{EngineFileFolder(), "My Engine Files"}, {ExampleEngineFolder(), "Example Engines"}});
    m_pDocManager->SetReadOnlyFolders({ExampleEngineFolder()});
    m_pDocManager->AddDocTemplate(
        std::make_unique<CDocTemplate>(kDocString, m_makeDocument, m_makeView));

    LoadPreferences();
    if (!AppColors::IsInitialized()) AppColors::Initialize(CMainFrame::IsLowColorDisplay());
    // Schemes run 0..3; anything else is the system's look.
    const int scheme =
        m_nColorSchemeLastUsed >= 0 && m_nColorSchemeLastUsed <= 3 ? m_nColorSchemeLastUsed : 0;

    m_pMainFrame = std::make_unique<CMainFrame>(*m_pDocManager, m_printer, scheme);
    m_pMainFrame->SetAppTarget(this);
    CKestDoc::SetRunProgress(&m_pMainFrame->RunProgress());
    // The File menu's report commands (print, preview, setup) of every engine document.
    InstallReportCommands();
    m_pDocManager->SetDialogParent(m_pMainFrame.get());
    m_pDocManager->FirstTemplate()->SetFrameHost(m_pMainFrame.get());
    m_pMainFrame->LoadFrameState(settings);
    QObject::connect(m_pMainFrame.get(), &CMDIFrame::FrameClosing, m_pMainFrame.get(),
                     [this] { OnFrameClosing(); });
    QObject::connect(m_pMainFrame.get(), &CMainFrame::ColorSchemeChosen, m_pMainFrame.get(),
                     [this](int n) { m_nColorSchemeLastUsed = n; });
    m_pMainFrame->MaximizeActiveChild();

    if (bPrintOnly) return ProcessCommandLine(commandLine);
    CheckLowColor();
    ProcessCommandLine(commandLine);

    auto show = [this] {
        if (m_options.bShowMaximized) {
            m_pMainFrame->showMaximized();
        } else {
            m_pMainFrame->show();
        }
        if (m_pSplash) m_pSplash->finish(m_pMainFrame.get());
        m_pSplash = nullptr;
        m_pMainFrame->UpdateCommandUI();
    };
    if (m_pSplash) {
        // The splash stays its time without holding up the event loop. A
        // coarse timer may fire 5 % early: this one must not.
        QTimer::singleShot(kSplashMilliseconds, Qt::PreciseTimer, m_pMainFrame.get(), show);
    } else {
        show();
    }
    if (m_options.bSound) PlayStartupSound();
    return true;
}

void CKestApp::ShowSplash() {
    m_pSplash = new QSplashScreen(SplashPixmap());
    m_pSplash->setAttribute(Qt::WA_DeleteOnClose);
    m_pSplash->show();
    QApplication::processEvents();
}

void CKestApp::PlayStartupSound() {
    m_pSound = std::make_unique<CSoundPlayer>();
    const std::filesystem::path sound = DataRoot() / "Sounds" / "Startup.wav";
    m_pSound->Play(QString::fromStdString(sound.string()));  // silence is fine
}

void CKestApp::CheckLowColor() {
    if (!CMainFrame::IsLowColorDisplay()) return;
    m_pMainFrame->ApplyColorScheme(0);
    if (m_nSuppressLowColorInfo == 0 || m_nHighColorModeLastUsed != 0) {
        m_nSuppressLowColorInfo = 0;
        const bool bDontShowAgain =
            g_lowColorNotice ? g_lowColorNotice() : CLowColorDlg::ShowNotice(m_pMainFrame.get());
        if (bDontShowAgain) m_nSuppressLowColorInfo = 1;
    }
}

bool CKestApp::ProcessCommandLine(const CCommandLineInfo& info) {
    if (const int nUsageExit = info.PrintUsageIfAsked(); nUsageExit >= 0) {
        m_nExitCode = nUsageExit;
        return false;
    }
    if (info.m_nShellCommand == CCommandLineInfo::FileNew) {
        OnFileNew();
        return true;
    }
    CPlatformDocument* document = OpenDocumentFile(info.m_strFileName);
    if (!document) {
        // The file could not be read (its message was shown).
        if (info.IsPrint()) {
            m_nExitCode = 1;
            return false;
        }
        OnFileNew();  // start as usual
        return true;
    }
    if (!info.IsPrint()) return true;
    if (!PrintFromCommandLine(info)) m_nExitCode = 1;
    // Printing from the command line ends the program, as it always has.
    m_pDocManager->CloseAllDocuments();
    return false;
}

namespace {

// A printing failure as the catalogue's message (129 no printer, 44 the
// output cannot be written) followed by what exactly failed.
void ShowPrintError(ErrorMsg message, const QString& why) {
    MessageBoxRequest request = BuildErrorMessage(message);
    if (!why.isEmpty()) request.text += ".\n" + why.toStdString();
    CurrentMessageSink().Show(request);
}

}  // namespace

bool CKestApp::PrintFromCommandLine(const CCommandLineInfo& info) {
    if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo) {
        const QString& name = info.m_strPrinterName;
        if (name.endsWith(".pdf", Qt::CaseInsensitive)) {
            const QFileInfo output(name);
            // The toolkit only warns when the folder is missing; say so and fail.
            if (!output.absoluteDir().exists()) {
                ShowPrintError(44,
                               QString("The folder %1 does not exist.").arg(output.absolutePath()));
                return false;
            }
            m_printer.setOutputFormat(QPrinter::PdfFormat);
            m_printer.setOutputFileName(output.absoluteFilePath());
        } else {
            m_printer.setOutputFormat(QPrinter::NativeFormat);
            m_printer.setPrinterName(name);
            if (!m_printer.isValid() || m_printer.printerName() != name) {
                ShowPrintError(129, QString("The printer %1 is not available.").arg(name));
                return false;
            }
        }
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        ShowPrintError(129, QString());
        return false;
    }
    CPlatformView* view = m_pMainFrame->ActiveView();
    IPrintable* printable = view ? view->GetPrintable() : nullptr;
    if (!printable) {
        const QString name = QFileInfo(info.m_strFileName).fileName();
        ShowPrintError(44, QString("%1 has no printable window.").arg(name));
        return false;
    }
    const PrintResult result = PrintTo(m_printer, *printable);
    if (!result.bOk) ShowPrintError(44, result.error);
    return result.bOk;
}

int CKestApp::ExitInstance() {
    SavePreferences();
    // Documents whose windows closed are deleted once their calls returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return m_nExitCode;
}

void CKestApp::OnFrameClosing() {
    CSettingsStore settings;
    m_pMainFrame->SaveFrameState(settings);
    m_pDocManager->RecentFiles().Save(settings);
    settings.Sync();
}

void CKestApp::LoadPreferences() {
    const CSettingsStore settings;
    m_nSuppressLowColorInfo = settings.Get(KestPrefs::kSuppressLowColorInfo) != 0 ? 1 : 0;
    m_nHighColorModeLastUsed = settings.Get(KestPrefs::kHighColorModeLastUsed) != 0 ? 1 : 0;
    m_nColorSchemeLastUsed = settings.Get(KestPrefs::kColorSchemeLastUsed);
}

void CKestApp::SavePreferences() {
    CSettingsStore settings;
    settings.Set(KestPrefs::kSuppressLowColorInfo, m_nSuppressLowColorInfo);
    settings.Set(KestPrefs::kHighColorModeLastUsed, CMainFrame::IsLowColorDisplay() ? 0 : 1);
    settings.Set(KestPrefs::kColorSchemeLastUsed, GetColorScheme());
    settings.Sync();
}

int CKestApp::GetColorScheme() const {
    if (!m_pMainFrame) {
        return m_nColorSchemeLastUsed >= 0 && m_nColorSchemeLastUsed <= 3 ? m_nColorSchemeLastUsed
                                                                          : 0;
    }
    return m_pMainFrame->GetColorScheme();
}

CPlatformDocument* CKestApp::OnFileNew() {
    CPlatformDocument* document = m_pDocManager->OnFileNew();
    if (m_pMainFrame) m_pMainFrame->MaximizeActiveChild();
    return document;
}

void CKestApp::OnFileOpen() {
    m_pDocManager->OnFileOpen();
    if (m_pMainFrame) m_pMainFrame->MaximizeActiveChild();
}

CPlatformDocument* CKestApp::OpenDocumentFile(const QString& path) {
    CPlatformDocument* document = m_pDocManager->OpenDocumentFile(path);
    if (m_pMainFrame) m_pMainFrame->MaximizeActiveChild();
    return document;
}

void CKestApp::OnAppAbout() {
    CAboutDlg dialog(m_pMainFrame.get());
    dialog.exec();
}

void CKestApp::OnUserManual() {
    const std::filesystem::path manual =
        DataRoot() / "Manuals & Videos" / "Kestrune-UsersManual.pdf";
    const QString path = QString::fromStdString(manual.string());
    if (!QFileInfo(path).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        ShowErrorMessage(76, false, manual.string().c_str());
    }
}

QString CKestApp::ProductInfoProgram() {
    return QString::fromStdString((DataRoot() / "Product Info" / "kestrune-products").string());
}

void CKestApp::OnProductInfo() {
    // A fixed, absolute program path and no shell: nothing found through the
    // current folder or the search path is started.
    const QString program = ProductInfoProgram();
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable() || !QProcess::startDetached(program, {}))
        ShowErrorMessage(77);
}

void CKestApp::OnFilePrintSetup() {
    QPageSetupDialog dialog(&m_printer, m_pMainFrame.get());
    dialog.exec();
}

void CKestApp::SetIteratorResults(std::weak_ptr<IBestResultSet> results) {
    if (results.expired()) return;
    m_pending.push_back({std::move(results), nullptr});
    if (m_pMainFrame && !m_pMainFrame->IsTimerActive(2)) m_pMainFrame->StartTimer(2, 100);
}

void CKestApp::SetIteratorResults(const CKestDoc& owner, int nIterator) {
    auto results = std::make_shared<CIteratorBestResults>(owner, nIterator);
    m_pending.push_back({results, results});
    if (m_pMainFrame && !m_pMainFrame->IsTimerActive(2)) m_pMainFrame->StartTimer(2, 100);
}

void CKestApp::OnCreateBestResultDocs() {
    // The set in front, unless its run went away (its document closed).
    std::shared_ptr<IBestResultSet> results;
    while (!m_pending.empty() && !(results = m_pending.front().set.lock())) m_pending.pop_front();
    if (!results) return;

    int index = -1;
    for (int i = 0; i < IBestResultSet::kMaxResults; ++i) {
        if (results->HasResult(i)) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        m_pending.pop_front();  // this set is done; the next one starts on the next tick
        if (!m_pending.empty() && m_pMainFrame) m_pMainFrame->StartTimer(2, 100);
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    results->SetResultTaken(index);
    CPlatformDocument* document = OnFileNew();
    if (!document || !results->CopyInto(index, *document)) {
        ShowErrorMessage(66);
    } else {
        const QString name = results->EngineName(index).section('.', 0, 0);
        document->SetTitle(QString("Best%1-%2").arg(index + 1).arg(name));
        document->SetModifiedFlag(true);
        document->UpdateAllViews(nullptr);
    }
    QApplication::restoreOverrideCursor();
    if (m_pMainFrame) m_pMainFrame->StartTimer(2, 100);
}

}  // namespace kst

namespace kst {

CKestDocument* CKestApp::CreateCompareRunDoc(const CKestDoc& engine) {
    QMdiSubWindow* previous = m_pMainFrame ? m_pMainFrame->MdiArea()->currentSubWindow() : nullptr;
    const QString name = QString("CompareRun%1").arg(m_nCompareRunCounter++);
    CPlatformDocument* document = nullptr;
    for (CPlatformDocument* open : m_pDocManager->Documents()) {
        if (open->GetTitle() == name) {
            document = open;
            break;
        }
    }
    if (!document) document = m_pDocManager->OnFileNew();
    auto* compare = qobject_cast<CKestDocument*>(document);
    if (!compare || &compare->Doc() == &engine) return nullptr;

    // The comparison shows the run it was made from: the results come along
    // and only the derived values are brought up to date (no new run).
    CKestDoc& target = compare->Doc();
    CopyEngineAsNewDocument(engine, target);
    compare->SetTitle(name);
    compare->SetModifiedFlag(true);
    target.UpdateDerivedSpecs();
    target.UpdateAllViews();
    if (previous && m_pMainFrame->MdiArea()->subWindowList().contains(previous)) {
        m_pMainFrame->MdiArea()->setActiveSubWindow(previous);
    }
    return compare;
}

}  // namespace kst
