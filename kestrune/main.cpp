// Kestrune: ./kestrune [file.kvr] starts with that engine file (or a new
// engine document); -p file.kvr prints it on the default printer and
// -pt file.kvr printer on the named one (or into a file named *.pdf).

#include <QApplication>

#include "app/ui/KestApp.h"
#include "app/ui/KestDocument.h"
#include "app/ui/EngineWorkbookView.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    QApplication::setOrganizationName("Bramwick");
    QApplication::setApplicationName("Kestrune");

    kst::CKestApp app(
        [] { return std::make_unique<kst::CKestDocument>(); },
        [](kst::CPlatformDocument& document) -> kst::CPlatformView* {
            auto* engine = qobject_cast<kst::CKestDocument*>(&document);
            return engine ? new kst::CEngineWorkbookView(*engine) : nullptr;
        });
    QStringList args = QApplication::arguments();
    args.removeFirst();
    if (!app.InitInstance(args)) return app.ExitInstance();
    const int rc = QApplication::exec();
    const int exitCode = app.ExitInstance();
    return rc != 0 ? rc : exitCode;
}
