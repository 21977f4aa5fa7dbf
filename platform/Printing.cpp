/*
 * Prints an IPrintable page by page through a QPainter. PrintTo does the work for the PDF, print
 * dialog and preview functions, which differ in how they prepare the printer. Failures come back
 * as a PrintResult with a message; a dismissed print dialog gives one with empty text.
 */
#include "platform/Printing.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

namespace kst {

PrintResult PrintTo(QPrinter& printer, IPrintable& printable) {
    // The main window keeps one printer for the session: the job (and a PDF's
    // title) is named after the document printed now, not the first one.
    printer.setDocName(printable.DocumentName());
    const int count = std::max(1, printable.PageCount(printer));
    int first = 1;
    int last = count;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage(), 1, count);
        // The range is clamped to the existing pages: of 5 pages, a request for 3 to 9 prints 3 to
        // 5, and 7 to 9 prints page 5 alone. An end of 0 means the last page.
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() : count, first, count);
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return PrintResult::Failed(
            printer.outputFileName().isEmpty()
                ? QString("The printer could not be started.")
                : QString("%1 could not be written.").arg(printer.outputFileName()));
    }
    const QRectF pageRect = printer.pageRect(QPrinter::DevicePixel);
    for (int page = first; page <= last; ++page) {
        // Beginning the painter already opens the first page, so newPage is needed only between
        // pages.
        if (page > first && !printer.newPage()) {
            painter.end();
            return PrintResult::Failed(QString("Page %1 could not be started.").arg(page));
        }
        // Saving and restoring around each page keeps its pen, transform or clipping from carrying
        // over to the next.
        painter.save();
        const bool painted =
            printable.PaintPage(painter, page - 1, QRectF(QPointF(0, 0), pageRect.size()));
        painter.restore();
        if (!painted) {
            painter.end();
            return PrintResult::Failed(QString("Page %1 could not be printed.").arg(page));
        }
    }
    if (!painter.end()) return PrintResult::Failed("The print job could not be finished.");
    return PrintResult::Ok();
}

PrintResult PrintToPdf(IPrintable& printable, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return PrintTo(printer, printable);
}

PrintResult PrintWithDialog(QWidget* parent, QPrinter& printer, IPrintable& printable) {
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return PrintResult::Failed(QString());
    return PrintTo(printer, printable);
}

PrintResult PrintPreview(QWidget* parent, QPrinter& printer, IPrintable& printable) {
    // The preview's caption takes the document name when the dialog is made.
    printer.setDocName(printable.DocumentName());
    QPrintPreviewDialog dialog(&printer, parent);
    PrintResult last;
    // The preview can request painting more than once, for instance after a change of page setup;
    // the result returned is that of the latest run.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* target) { last = PrintTo(*target, printable); });
    dialog.exec();
    return last;
}

}  // namespace kst
