/*
 * Turns a finished report's HTML file into printed pages, or opens it through a file URL. For
 * paper, Print has LoadReport read the file, strip the hidden rows and set the HTML on a
 * CReportDocument, whose requests for resources end in LoadResource. Open takes none of these
 * steps and passes on the file's URL. Both consult a process-wide replacement, a printer or a URL
 * opener, which the two setters swap.
 */
#include "report/ui/ReportViewer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextDocument>

#include "report/ReportSpecs.h"

namespace kst {
namespace fs = std::filesystem;

namespace {

QPrinter*& TestPrinter() {
    static QPrinter* pPrinter = nullptr;
    return pPrinter;
}

CReportViewer::UrlOpener& Opener() {
    static CReportViewer::UrlOpener opener;
    return opener;
}

// A report laid out in-process: pictures and style sheets by plain name
// from the report folders, nothing else.
class CReportDocument : public QTextDocument {
public:
    // The folders are kept by value because Qt may ask for pictures during layout, after
    // LoadReport has returned and the caller's list is gone.
    explicit CReportDocument(std::vector<fs::path> folders) : m_folders(std::move(folders)) {}

protected:
    QVariant loadResource(int type, const QUrl& name) override {
        // The base class is not asked when this yields nothing, since QTextDocument's own loader
        // could look outside these folders.
        return CReportViewer::LoadResource(type, name, m_folders);
    }

private:
    std::vector<fs::path> m_folders;
};

}  // namespace

QString CReportViewer::DropHiddenRows(const QString& html) {
    // Qt's rich text does not honour "display: none": the table rows of a
    // class the report's style sheet hides ("tr.name { display: none; }")
    // are left out here, as a browser leaves them out.
    static const QRegularExpression rule(R"(tr\.([A-Za-z][\w-]*)\s*\{[^}]*display\s*:\s*none)",
                                         QRegularExpression::CaseInsensitiveOption);
    QString out = html;
    // The rules are read from the untouched html while rows leave the copy, so a removal cannot
    // disturb the iteration.
    for (auto it = rule.globalMatch(html); it.hasNext();) {
        const QString name = QRegularExpression::escape(it.next().captured(1));
        // For a rule on tr.hid, a row with class="hid" goes but one with class="hidden" stays,
        // because a quote, white space or > has to follow the name.
        const QRegularExpression row(
            QString(R"(<tr\b[^>]*\bclass\s*=\s*["']?%1["']?(?:\s[^>]*)?>.*?</tr\s*>\s*)").arg(name),
            QRegularExpression::CaseInsensitiveOption |
                QRegularExpression::DotMatchesEverythingOption);
        out.remove(row);
    }
    return out;
}

QVariant CReportViewer::LoadResource(int type, const QUrl& name,
                                     const std::vector<fs::path>& folders) {
    if (!name.isRelative() || name.hasQuery() || name.hasFragment()) return {};
    const std::string file = name.path().toStdString();
    if (!CReportSpecs::IsPlainFileName(file)) return {};
    for (const fs::path& folder : folders) {
        const fs::path path = folder / file;
        std::error_code ec;
        // The first folder that holds the file wins, so the order of the folders is a precedence.
        // A missing file or a failed lookup moves on to the next folder.
        if (!fs::is_regular_file(path, ec)) continue;
        if (type == QTextDocument::ImageResource) {
            QImage image(QString::fromStdString(path.string()));
            // A picture that is found but cannot be decoded ends the search; later folders are not
            // tried.
            if (image.isNull()) return {};
            return image;
        }
        QFile f(QString::fromStdString(path.string()));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
    return {};
}

QPrinter* CReportViewer::SetTestPrinter(QPrinter* pPrinter) {
    QPrinter* previous = TestPrinter();
    TestPrinter() = pPrinter;
    return previous;
}

CReportViewer::UrlOpener CReportViewer::SetUrlOpener(UrlOpener opener) {
    UrlOpener previous = Opener();
    Opener() = std::move(opener);
    return previous;
}

std::unique_ptr<QTextDocument> CReportViewer::LoadReport(const fs::path& report,
                                                         const std::vector<fs::path>& folders) {
    QFile file(QString::fromStdString(report.string()));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    // The report is UTF-8, as its own header declares.
    const QString html = DropHiddenRows(QString::fromUtf8(file.readAll()));
    auto doc = std::make_unique<CReportDocument>(folders);
    QFont font("DejaVu Sans");
    font.setPointSizeF(9.0);
    doc->setDefaultFont(font);
    doc->setHtml(html);
    return doc;
}

CReportHandOff::Result CReportViewer::Print(const fs::path& report,
                                            const std::vector<fs::path>& folders) {
    std::unique_ptr<QTextDocument> doc = LoadReport(report, folders);
    if (!doc) return Result::Failed;
    if (QPrinter* pTest = TestPrinter()) {
        doc->print(pTest);
        return Result::Done;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Sollent Report"));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    // The dialog stores the user's choices in the printer, so it has to run before the document is
    // printed. Leaving it without accepting prints nothing and is reported apart from a failure.
    if (dialog.exec() != QDialog::Accepted) return Result::Cancelled;
    doc->print(&printer);
    return printer.printerState() == QPrinter::Error ? Result::Failed : Result::Done;
}

CReportHandOff::Result CReportViewer::Open(const fs::path& report) {
    // A file URL needs a full path, so a relative one is first resolved against the current
    // directory.
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(fs::absolute(report).string()));
    const bool bStarted = Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
    return bStarted ? Result::Done : Result::Failed;
}

}  // namespace kst
