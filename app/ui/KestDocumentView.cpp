/*
 * Shows a document's records as a two-column tree and prints the same list page by page.
 * RecordRows supplies both, reading the document afresh at each call, so a printout follows the
 * document and not the tree. The view owns the RecordListPrintable that GetPrintable hands out.
 * PageCount and PaintPage share one font and one rows-per-page rule, which keeps the page total
 * and the page breaks in agreement.
 */
#include "app/ui/KestDocumentView.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/KestDoc.h"
#include "app/ui/AboutDlg.h"
#include "app/ui/KestDocument.h"
#include "platform/Printing.h"
#include "sim/SimSpec.h"

namespace kst {
namespace {

using RecordRow = std::pair<QString, QString>;  // label, value with its unit

std::vector<RecordRow> RecordRows(const CKestDoc& doc) {
    std::vector<RecordRow> rows;
    doc.ForEachRecord([&rows](const CSimSpec& record) {
        if (record.IsNotes()) return;
        std::string value;
        // An invalid record keeps its row with an empty value, so its label still shows and the
        // row count does not depend on which values are set.
        if (record.IsValid()) record.GetStringWithUnits(value);
        rows.emplace_back(QString::fromUtf8(record.GetLabel() ? record.GetLabel() : ""),
                          QString::fromStdString(value));
    });
    return rows;
}

// The record list on paper: a header of title, program and page number, then
// label and value columns, as many rows as the page holds.
class RecordListPrintable final : public IPrintable {
public:
    explicit RecordListPrintable(const CKestDocument& document) : m_document(document) {}

    QString DocumentName() const override { return m_document.GetTitle(); }

    int PageCount(const QPrinter& printer) override {
        // Page height and font metrics are both in the printer's device pixels; mixing in screen
        // metrics would give a wrong row count.
        const int perPage = RowsPerPage(printer.pageRect(QPrinter::DevicePixel).height(), printer);
        const int rows = static_cast<int>(RecordRows(m_document.Doc()).size());
        // Rounds up: 45 rows at 20 a page give (45 + 19) / 20 = 3 pages. An empty list still
        // prints one page, with the header alone.
        return std::max(1, (rows + perPage - 1) / perPage);
    }

    bool PaintPage(QPainter& painter, int page, const QRectF& pageRect) override {
        QPaintDevice* device = painter.device();
        if (!device) return false;
        const std::vector<RecordRow> rows = RecordRows(m_document.Doc());
        // Worked out from the rectangle passed in, so the total in the header equals PageCount as
        // long as both see the same page height.
        const int perPage = RowsPerPage(pageRect.height(), *device);
        const int pages = std::max(1, (static_cast<int>(rows.size()) + perPage - 1) / perPage);
        const QFont font = PrintFont();
        painter.setFont(font);
        const QFontMetricsF metrics(font, device);
        const qreal line = metrics.lineSpacing();

        // Title, program and page number share one rectangle and differ only in alignment. Drawing
        // starts at 0,0 and uses just the width and height of pageRect, so the painter's origin
        // must already be the corner of the page area.
        painter.drawText(QRectF(0, 0, pageRect.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                         m_document.GetTitle());
        painter.drawText(
            QRectF(0, 0, pageRect.width(), line), Qt::AlignHCenter | Qt::AlignVCenter,
            QString("%1  Version %2").arg(CAboutDlg::kProductName, CAboutDlg::kVersion));
        painter.drawText(QRectF(0, 0, pageRect.width(), line), Qt::AlignRight | Qt::AlignVCenter,
                         QString(" Page %1 of %2").arg(page + 1).arg(pages));
        // The rule lies a quarter line below the header text, within the two lines kept free above
        // the first row.
        painter.drawLine(QPointF(0, line * 1.25), QPointF(pageRect.width(), line * 1.25));

        const qreal valueX = pageRect.width() * 0.55;
        qreal y = line * kHeaderLines;
        // Pages count from 0: at 20 rows a page, page 2 starts at row 40 and is labelled "Page 3".
        // A page past the end gets its header and no rows.
        const int first = page * perPage;
        const int last = std::min(static_cast<int>(rows.size()), first + perPage);
        for (int i = first; i < last; ++i) {
            painter.drawText(QRectF(0, y, valueX, line), Qt::AlignLeft | Qt::AlignVCenter,
                             rows[i].first);
            painter.drawText(QRectF(valueX, y, pageRect.width() - valueX, line),
                             Qt::AlignLeft | Qt::AlignVCenter, rows[i].second);
            y += line;
        }
        return true;
    }

private:
    // RowsPerPage subtracts these lines and PaintPage starts the rows below them; both must use
    // the same number or the last rows run off the page.
    static constexpr int kHeaderLines = 2;

    static QFont PrintFont() {
        QFont font("Liberation Sans");
        font.setPointSize(10);
        return font;
    }
    static int RowsPerPage(qreal pageHeight, const QPaintDevice& device) {
        const qreal line = QFontMetricsF(PrintFont(), &device).lineSpacing();
        // With a height of 1000 and a line spacing of 30, 33 whole lines fit and 31 are left for
        // rows. The minimum of 1 keeps the page divisions from dividing by zero on a very short
        // page.
        return std::max(1, static_cast<int>(pageHeight / line) - kHeaderLines);
    }

    // Held by reference, so the document must outlive this object.
    const CKestDocument& m_document;
};

}  // namespace

CKestDocumentView::CKestDocumentView(CKestDocument& document, QWidget* parent)
    : CPlatformView(document, parent),
      m_document(document),
      m_pTree(new QTreeWidget(this)),
      m_pPrintable(std::make_unique<RecordListPrintable>(document)) {
    // Only the columns are set up here; the rows come with OnUpdate.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTree);
    m_pTree->setColumnCount(2);
    m_pTree->setHeaderLabels({"Item", "Value"});
    m_pTree->setRootIsDecorated(false);
    m_pTree->setAlternatingRowColors(true);
    m_pTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

CKestDocumentView::~CKestDocumentView() = default;

IPrintable* CKestDocumentView::GetPrintable() { return m_pPrintable.get(); }

void CKestDocumentView::OnUpdate(CPlatformView*, long lHint) {
    // The tree shows the records in their units: a run or the RPM point
    // shown elsewhere leaves it as it is.
    constexpr unsigned kShown =
        DocHint::kRecords | DocHint::kUnits | DocHint::kCompression | DocHint::kEditPopup;
    const auto nHint = static_cast<unsigned>(lHint);
    // One shared bit is enough to rebuild, so a hint that joins a run with a unit change still
    // refreshes the tree. kAll is compared by itself and does not depend on sharing a bit with
    // kShown.
    if (nHint != DocHint::kAll && (nHint & kShown) == 0) return;
    // Deletes the old items, so no pointer to an item may be kept across updates. The new ones
    // belong to the tree through their parent argument.
    m_pTree->clear();
    for (const RecordRow& row : RecordRows(m_document.Doc())) {
        auto* item = new QTreeWidgetItem(m_pTree);
        item->setText(0, row.first);
        item->setText(1, row.second);
    }
}

}  // namespace kst
