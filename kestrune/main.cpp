// Kestrune: ./kestrune [file.kvr] starts with that engine file (or a new
// engine document); -p file.kvr prints it on the default printer and
// -pt file.kvr printer on the named one (or into a file named *.pdf);
// --help prints the usage.

#include <QApplication>

#include "app/ui/EngineWorkbookView.h"
#include "app/ui/KestApp.h"
#include "app/ui/KestAppCommandLine.h"
#include "app/ui/KestDocument.h"
#include "cam/ui/CamCommands.h"

namespace {

// Printing from the command line shows no window, so it needs no display:
// without one (a server, a job run by cron) the offscreen platform stands in,
// where the toolkit would abort trying to reach the display.
QStringList Arguments(int argc, char* argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

void UseOffscreenPlatformToPrintWithoutDisplay(const kst::CCommandLineInfo& commandLine) {
    if (!commandLine.IsPrint()) return;
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace

int main(int argc, char* argv[]) {
    // The usage, asked for or owed to a line that names too little, needs
    // neither a display nor a window: it is answered before the toolkit starts.
    const kst::CCommandLineInfo commandLine = kst::CCommandLineInfo::Parse(Arguments(argc, argv));
    if (const int nUsageExit = commandLine.PrintUsageIfAsked(); nUsageExit >= 0) return nUsageExit;
    UseOffscreenPlatformToPrintWithoutDisplay(commandLine);
    QApplication qapp(argc, argv);
    QApplication::setOrganizationName("Bramwick");
    QApplication::setApplicationName("Kestrune");

    kst::CKestApp app([] { return std::make_unique<kst::CKestDocument>(); },
                      [](kst::CPlatformDocument& document) -> kst::CPlatformView* {
                          auto* engine = qobject_cast<kst::CKestDocument*>(&document);
                          return engine ? new kst::CEngineWorkbookView(*engine) : nullptr;
                      });
    // The engine document's cam tools (the foreign cam import and its dialog).
    kst::InstallCamCommands();
    QStringList args = QApplication::arguments();
    args.removeFirst();
    if (!app.InitInstance(args)) return app.ExitInstance();
    const int rc = QApplication::exec();
    const int exitCode = app.ExitInstance();
    return rc != 0 ? rc : exitCode;
}
