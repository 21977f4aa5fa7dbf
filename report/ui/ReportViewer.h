#pragma once
// The finished report on paper or in the desktop's viewer. Printing lays the
// report out in-process (QTextDocument, Qt's rich-text subset of HTML) and
// prints it through the print dialog; the document loads pictures and style
// sheets only by plain name from the report folders, so a report never
// reaches another file or the network. Previewing hands the report's file
// URL to the desktop, which starts the viewer it associates with HTML; no
// shell command is ever built.

#include <QString>
#include <QUrl>
#include <QVariant>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "report/KestReport.h"

class QPrinter;
class QTextDocument;
class QWidget;

namespace kst {

class CReportViewer : public CReportHandOff {
public:
    // Opens a URL with the desktop's viewer; true when it started one.
    using UrlOpener = std::function<bool(const QUrl& url)>;

    Result Print(const std::filesystem::path& report,
                 const std::vector<std::filesystem::path>& folders) override;
    Result Open(const std::filesystem::path& report) override;

    // The report laid out for printing, resources from `folders` only; null
    // when the report cannot be read.
    static std::unique_ptr<QTextDocument> LoadReport(
        const std::filesystem::path& report, const std::vector<std::filesystem::path>& folders);

    // The report without the table rows its style sheet hides by class.
    static QString DropHiddenRows(const QString& html);

    // A resource of a report: by plain name from `folders` only, else nothing.
    static QVariant LoadResource(int type, const QUrl& name,
                                 const std::vector<std::filesystem::path>& folders);

    // Tests: a printer used in place of the print dialog's (not owned;
    // nullptr gives the dialog again) and an opener in place of the
    // desktop's. Each returns the one installed before.
    static QPrinter* SetTestPrinter(QPrinter* pPrinter);
    static UrlOpener SetUrlOpener(UrlOpener opener);
};

}  // namespace kst
