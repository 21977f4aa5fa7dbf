#pragma once
// Printing: one path for paper, PDF and preview. Whatever prints implements
// IPrintable; PrintTo drives a QPrinter page by page, the preview dialog and
// PDF output call the same PrintTo. A failure comes back as a value for the
// caller to show; nothing here shows a box.

#include <QString>

class QPainter;
class QPrinter;
class QRectF;
class QWidget;

namespace kst {

class IPrintable {
public:
    virtual ~IPrintable() = default;
    virtual QString DocumentName() const = 0;
    // Pages for this printer's page size (at least 1).
    virtual int PageCount(const QPrinter& printer) = 0;
    // Paints page `page` (0-based) into `pageRect` (device pixels); false on failure.
    virtual bool PaintPage(QPainter& painter, int page, const QRectF& pageRect) = 0;
};

struct PrintResult {
    bool bOk = true;
    QString error;  // what failed, for the caller's message
    static PrintResult Ok() { return {}; }
    static PrintResult Failed(const QString& why) { return {false, why}; }
};

// Prints every page (or the printer's page range) of `printable` on `printer`.
PrintResult PrintTo(QPrinter& printer, IPrintable& printable);
// Prints to a PDF file at `path`.
PrintResult PrintToPdf(IPrintable& printable, const QString& path);
// The print dialog, then PrintTo; an empty error with bOk false means cancelled.
PrintResult PrintWithDialog(QWidget* parent, QPrinter& printer, IPrintable& printable);
// The preview dialog, painting through PrintTo.
PrintResult PrintPreview(QWidget* parent, QPrinter& printer, IPrintable& printable);

}  // namespace kst
