#include "app/ui/ResultsTableView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/KestDoc.h"
#include "app/ui/KestDocument.h"
#include "controls/ui/ColorSchemeStyle.h"

namespace kst {

namespace {

// Application colours of the tables in the scheme table.
constexpr int kBackgroundColor = 53;
constexpr int kTitleColor = 54;
constexpr int kTextColor = 55;
constexpr int kRuleColor = 57;

constexpr qreal kLeft = 20.0;
constexpr qreal kTitleTop = 8.0;
constexpr qreal kHeadingTop = 43.0;
constexpr int kHeadingLines = 3;

struct Metrics {
    qreal h;                  // text height
    qreal cw;                 // average character width
    std::vector<qreal> left;  // each column's left edge
    qreal right;              // the table's right edge
};

// Columns of ten average characters, as the table has always had them; a
// column whose widest text (a heading, a value, "Averages:") would not fit
// one character in from its edge and one before the next is widened to it,
// so no text runs into the next column on screen or on paper.
Metrics MetricsOf(const CResultsTable& table, const QFont& tableFont, QPaintDevice* device) {
    const QFontMetricsF fm = device ? QFontMetricsF(tableFont, device) : QFontMetricsF(tableFont);
    Metrics m{fm.height(), fm.averageCharWidth(), {}, 0.0};
    qreal w = 10.0 * m.cw;
    if (w <= 0.0) w = 50.0;
    qreal x = kLeft;
    const std::vector<std::string>& averages = table.Averages();
    for (int col = 0; col < table.ColumnCount(); ++col) {
        qreal widest = 0.0;
        auto widen = [&](const QString& text) {
            widest = std::max(widest, fm.horizontalAdvance(text));
        };
        for (int line = 0; line < kHeadingLines; ++line)
            widen(QString::fromUtf8(table.Heading(col, line)));
        for (int row = 0; row < table.RowCount(); ++row)
            widen(QString::fromStdString(table.Cell(row, col)));
        if (col < static_cast<int>(averages.size())) widen(QString::fromStdString(averages[col]));
        if (col == 0) widen(QString::fromUtf8(CResultsTable::kAveragesLabel));
        m.left.push_back(x);
        x += std::max(w, widest + 2.0 * m.cw);
    }
    m.right = x;
    return m;
}

// Two lines one unit apart.
void DoubleRule(QPainter& painter, qreal x0, qreal x1, qreal y) {
    painter.drawLine(QPointF(x0, y), QPointF(x1, y));
    painter.drawLine(QPointF(x0, y + 1.0), QPointF(x1, y + 1.0));
}

void VerticalDoubleRule(QPainter& painter, qreal x, qreal y0, qreal y1) {
    painter.drawLine(QPointF(x, y0), QPointF(x, y1));
    painter.drawLine(QPointF(x + 1.0, y0), QPointF(x + 1.0, y1));
}

void TextAt(QPainter& painter, qreal x, qreal y, const QString& text) {
    painter.drawText(QRectF(x, y, 1000.0, 200.0), Qt::AlignLeft | Qt::AlignTop, text);
}

qreal FirstRowTop(const Metrics& m) { return kHeadingTop + (kHeadingLines + 1.5) * m.h; }

}  // namespace

ResultsTableColors ResultsTableColors::Screen() {
    return {CColorSchemeStyle::Color(kBackgroundColor), CColorSchemeStyle::Color(kTitleColor),
            CColorSchemeStyle::Color(kTextColor), CColorSchemeStyle::Color(kRuleColor)};
}

ResultsTableColors ResultsTableColors::Paper() {
    return {Qt::white, Qt::black, Qt::black, Qt::black};
}

QFont ResultsHeadingFont() {
    QFont font("Liberation Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(11);
    font.setWeight(QFont::Black);
    font.setItalic(true);
    return font;
}

QFont ResultsTableFont() {
    QFont font("DejaVu Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

std::vector<qreal> ResultsColumnEdges(const CResultsTable& table, const QFont& tableFont,
                                      QPaintDevice* device) {
    Metrics m = MetricsOf(table, tableFont, device);
    m.left.push_back(m.right);
    return m.left;
}

QSizeF ResultsTableExtent(const CResultsTable& table, const QFont& headingFont,
                          const QFont& tableFont) {
    const Metrics m = MetricsOf(table, tableFont, nullptr);
    const qreal right = m.right;
    const qreal rows = table.RowCount() * 2.0 + (table.HasRows() ? 3.0 : 0.0);
    return {right + kLeft, FirstRowTop(m) + rows * m.h + 2.0 * m.h};
}

qreal DrawResultsTable(QPainter& painter, const CResultsTable& table, bool bPaper,
                       const QFont& headingFont, const QFont& tableFont,
                       const ResultsTableColors& colors) {
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    QPen pen(colors.rule);
    pen.setCosmetic(true);
    pen.setWidth(1);

    // 1. Title.
    painter.setFont(headingFont);
    painter.setPen(colors.title);
    TextAt(painter, kLeft, kTitleTop,
           bPaper ? CResultsTable::kPaperTitle : CResultsTable::kScreenTitle);

    // 2. Columns of ten average characters.
    painter.setFont(tableFont);
    const Metrics m = MetricsOf(table, tableFont, painter.device());
    const int nColumns = table.ColumnCount();
    const qreal right = m.right;
    const auto columnLeft = [&](int k) { return m.left[static_cast<std::size_t>(k)]; };

    // 3. Headings, one average character into each column.
    painter.setPen(colors.text);
    for (int line = 0; line < kHeadingLines; ++line) {
        for (int col = 0; col < nColumns; ++col) {
            TextAt(painter, columnLeft(col) + m.cw, kHeadingTop + line * m.h,
                   QString::fromUtf8(table.Heading(col, line)));
        }
    }
    const qreal top = kHeadingTop - m.h / 4.0;
    const qreal headingBottom = kHeadingTop + (kHeadingLines + 0.5) * m.h;
    painter.setPen(pen);
    DoubleRule(painter, kLeft, right, top);
    DoubleRule(painter, kLeft, right, headingBottom);

    // 4. Rows two text heights apart, a rule after every fourth.
    qreal y = FirstRowTop(m);
    for (int row = 0; row < table.RowCount(); ++row) {
        painter.setPen(colors.text);
        for (int col = 0; col < nColumns; ++col)
            TextAt(painter, columnLeft(col) + m.cw, y,
                   QString::fromStdString(table.Cell(row, col)));
        y += 2.0 * m.h;
        if ((row + 1) % CResultsTable::kRowsPerRule == 0 && row + 1 < table.RowCount()) {
            painter.setPen(pen);
            DoubleRule(painter, kLeft, right, y - 0.75 * m.h);
        }
    }

    // 5. Averages row between double rules, the first column framed.
    qreal bottom = headingBottom + 2.0;
    if (table.HasRows()) {
        painter.setPen(pen);
        const qreal lastRule = y - 0.75 * m.h;
        DoubleRule(painter, kLeft, right, lastRule);
        painter.setPen(colors.text);
        const std::vector<std::string>& averages = table.Averages();
        for (int col = 0; col < static_cast<int>(averages.size()); ++col)
            TextAt(painter, columnLeft(col) + m.cw, y, QString::fromStdString(averages[col]));
        bottom = y + 1.25 * m.h;
        painter.setPen(pen);
        DoubleRule(painter, kLeft, right, bottom);
        VerticalDoubleRule(painter, kLeft, top, bottom + 1.0);
        VerticalDoubleRule(painter, nColumns > 1 ? columnLeft(1) : right, top, bottom + 1.0);
    }
    painter.restore();
    return bottom;
}

// --- printing ------------------------------------------------------------------------

QPointF HalfInchOrigin(const QPainter& painter) {
    const auto* printer = dynamic_cast<const QPrinter*>(painter.device());
    if (printer == nullptr) return {};
    const qreal half = printer->logicalDpiX() / 2.0;
    const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
    const QRectF page = printer->pageRect(QPrinter::DevicePixel);
    return {std::max(0.0, half - (page.left() - paper.left())),
            std::max(0.0, half - (page.top() - paper.top()))};
}

CResultsTablePrint::CResultsTablePrint(const CKestDoc& doc, ResultsTableKind kind,
                                       int nScalePercent)
    : m_doc(doc), m_eKind(kind), m_nScalePercent(nScalePercent) {}

QString CResultsTablePrint::DocumentName() const {
    return QString::fromStdString(m_doc.GetTitle());
}

int CResultsTablePrint::PageCount(const QPrinter&) { return 1; }

bool CResultsTablePrint::PaintPage(QPainter& painter, int, const QRectF& pageRect) {
    // 64 logical units per printed inch at 100 %, narrowed to the page's
    // width when the table would not fit; the printer's margins frame it.
    const qreal dpi = painter.device()->logicalDpiX();
    const CResultsTable table(m_doc.GetSimResults(), m_eKind, m_doc.IsForeignUnits() != 0);
    const QSizeF extent = ResultsTableExtent(table, ResultsHeadingFont(), ResultsTableFont());
    const QPointF origin = HalfInchOrigin(painter);
    const qreal width = pageRect.width() - origin.x();
    qreal scale = dpi / 64.0 * m_nScalePercent / 100.0;
    if (extent.width() * scale > width) scale = width / extent.width();
    painter.save();
    painter.translate(origin);
    painter.scale(scale, scale);
    PaintMapped(painter, QSizeF(width, pageRect.height() - origin.y()) / scale);
    painter.restore();
    return true;
}

void CResultsTablePrint::PaintMapped(QPainter& painter, const QSizeF& room) const {
    const CResultsTable table(m_doc.GetSimResults(), m_eKind, m_doc.IsForeignUnits() != 0);
    // Fonts in logical units of the mapping: 10 points is 10/72 of 64 units.
    QFont heading = ResultsHeadingFont();
    heading.setPixelSize(10);
    QFont body = ResultsTableFont();
    body.setPixelSize(9);
    painter.save();
    const QSizeF extent = ResultsTableExtent(table, heading, body);
    if (!room.isEmpty() && !extent.isEmpty()) {
        const qreal fit = std::min(room.width() / extent.width(), room.height() / extent.height());
        if (fit < 1.0) painter.scale(fit, fit);
    }
    DrawResultsTable(painter, table, true, heading, body, ResultsTableColors::Paper());
    painter.restore();
}

// --- the view ------------------------------------------------------------------------------

class CResultsTableView::Canvas : public QWidget {
public:
    explicit Canvas(CResultsTableView& view) : m_view(view) {}

    void Refresh() {
        const CResultsTable table = m_view.CurrentTable();
        // At least 130 average characters by 50 lines, as the table scrolls.
        const QFontMetricsF fm(ResultsTableFont());
        const QSizeF extent = ResultsTableExtent(table, ResultsHeadingFont(), ResultsTableFont());
        setMinimumSize(QSizeF(std::max(extent.width(), 130.0 * fm.averageCharWidth()),
                              std::max(extent.height(), 50.0 * fm.height()))
                           .toSize());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const ResultsTableColors colors = ResultsTableColors::Screen();
        painter.fillRect(rect(), colors.background);
        const CResultsTable table = m_view.CurrentTable();
        DrawResultsTable(painter, table, false, ResultsHeadingFont(), ResultsTableFont(), colors);
        // An empty table says why it is empty.
        const QString reason = table.HasRows() ? QString() : m_view.NoResultsText();
        if (!reason.isEmpty()) {
            painter.setFont(ResultsTableFont());
            painter.setPen(colors.text);
            const QFontMetricsF fm(ResultsTableFont());
            const Metrics m = MetricsOf(table, ResultsTableFont(), this);
            const qreal width = std::max(m.right - kLeft, 60.0 * fm.averageCharWidth());
            painter.drawText(QRectF(kLeft, FirstRowTop(m), width, 6.0 * fm.height()),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, reason);
        }
    }

private:
    CResultsTableView& m_view;
};

CResultsTableView::CResultsTableView(CKestDocument& document, ResultsTableKind kind,
                                     QWidget* parent)
    : QWidget(parent),
      m_doc(document.Doc()),
      m_eKind(kind),
      m_pScroll(new QScrollArea(this)),
      m_pCanvas(new Canvas(*this)),
      m_print(document.Doc(), kind) {
    setObjectName(kind == ResultsTableKind::Basic ? "ResultsTableView" : "ProResultsTableView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pScroll);
    m_pScroll->setWidget(m_pCanvas);
    m_pScroll->setWidgetResizable(true);
    m_pCanvas->Refresh();
}

CResultsTableView::~CResultsTableView() = default;

QString CResultsTableView::NoResultsText() const { return CKestDocument::NoResultsReason(m_doc); }

CResultsTable CResultsTableView::CurrentTable() const {
    return CResultsTable(m_doc.GetSimResults(), m_eKind, m_doc.IsForeignUnits() != 0);
}

void CResultsTableView::OnUpdate(long lHint) {
    // The tables show the last run's results in the display units; a record
    // typed or the RPM point shown elsewhere leaves them as they are.
    const auto nHint = static_cast<unsigned>(lHint);
    if (nHint != DocHint::kAll && (nHint & (DocHint::kResults | DocHint::kUnits)) == 0) return;
    m_pCanvas->Refresh();
}

}  // namespace kst
