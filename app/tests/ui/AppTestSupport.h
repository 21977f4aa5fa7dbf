#pragma once
// Helpers of the application's window tests: start-up options that keep a
// test quiet, and the application made with the shell's small text
// documents or with engine documents.

#include <memory>

#include "app/ui/EngineWorkbookView.h"
#include "app/ui/KestApp.h"
#include "app/ui/KestDocument.h"
#include "app/ui/KestDocumentView.h"
#include "app/ui/MainFrame.h"
#include "platform/tests/ui/ShellTestSupport.h"

namespace kst::test {

// No splash, sound or maximised window; message boxes go to the test's sink.
inline KestAppOptions QuietOptions() {
    KestAppOptions options;
    options.bSplash = false;
    options.bSound = false;
    options.bShowMaximized = false;
    options.bMessageSink = false;
    return options;
}

// The shell alone: text documents in text views. Not started yet.
inline std::unique_ptr<CKestApp> MakeTextApp(const KestAppOptions& options = QuietOptions()) {
    return std::make_unique<CKestApp>(
        [] { return std::make_unique<TextDocument>(); },
        [](CPlatformDocument& d) -> CPlatformView* { return new TextView(d); }, options);
}

// Engine documents, in the record view (whose list the tests read) or in
// the engine workbook as the program shows them. Not started yet.
enum class EngineView { kRecords, kWorkbook };
inline std::unique_ptr<CKestApp> MakeEngineApp(EngineView view = EngineView::kRecords,
                                               const KestAppOptions& options = QuietOptions()) {
    return std::make_unique<CKestApp>([] { return std::make_unique<CKestDocument>(); },
                                      [view](CPlatformDocument& d) -> CPlatformView* {
                                          auto& engine = static_cast<CKestDocument&>(d);
                                          if (view == EngineView::kWorkbook)
                                              return new CEngineWorkbookView(engine);
                                          return new CKestDocumentView(engine);
                                      },
                                      options);
}

inline CKestDocument& ActiveEngine(CKestApp& app) {
    return *static_cast<CKestDocument*>(app.MainFrame()->ActiveDocument());
}

}  // namespace kst::test
