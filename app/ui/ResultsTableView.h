#pragma once
// The results tables of an engine document: the basic table (power, torque,
// engine pressures) and the extended table (losses, airflow, piston loads)
// of the last run, one row per RPM point and an averages row. The view reads
// the document's results store whenever it paints, so it shows the run that
// was made and follows every run and unit switch. Screen and paper share one
// drawing routine; paper is black on white with the upper-case title.

#include <QFont>
#include <QWidget>
#include <vector>

#include "app/ResultsTable.h"
#include "platform/Printing.h"

class QPainter;
class QScrollArea;

namespace kst {

class CKestDoc;
class CKestDocument;

// Colours of a drawn table: the colour scheme's on screen, black on white on paper.
struct ResultsTableColors {
    QColor background;
    QColor title;
    QColor text;
    QColor rule;
    static ResultsTableColors Screen();
    static ResultsTableColors Paper();
};

// Draws a table in logical units (screen pixels on screen; on paper the
// caller's mapping): the title at (20, 8) in `headingFont`, headings, rows
// and rules in `tableFont`. Returns the bottom of the drawing.
qreal DrawResultsTable(QPainter& painter, const CResultsTable& table, bool bPaper,
                       const QFont& headingFont, const QFont& tableFont,
                       const ResultsTableColors& colors);
// The left edge of each column and, last, the table's right edge, for
// `tableFont` on `device` (the screen when null): ten average characters a
// column, wider where a column's text needs it.
std::vector<qreal> ResultsColumnEdges(const CResultsTable& table, const QFont& tableFont,
                                      QPaintDevice* device = nullptr);
// The size a table needs when drawn with these fonts.
QSizeF ResultsTableExtent(const CResultsTable& table, const QFont& headingFont,
                          const QFont& tableFont);
// The fonts of the tables: a heavy italic 11-point heading face and an
// 8-point table face; on paper, sized in logical units of the print mapping.
QFont ResultsHeadingFont();
QFont ResultsTableFont();

// Where the engine pages start: half an inch in from the paper's left and
// top edge, less the printer's own margin (device pixels from the painter's
// origin; none on a device that is not a printer).
QPointF HalfInchOrigin(const QPainter& painter);

// Prints the document's table on its own page with the engine form's print
// mapping (64 logical units per inch, scaled by nScalePercent).
class CResultsTablePrint : public IPrintable {
public:
    CResultsTablePrint(const CKestDoc& doc, ResultsTableKind kind, int nScalePercent = 100);
    QString DocumentName() const override;
    int PageCount(const QPrinter& printer) override;
    bool PaintPage(QPainter& painter, int page, const QRectF& pageRect) override;
    // Draws into an already-mapped painter (the form's printing of its pages).
    // A table larger than `room` (logical units; empty for no limit) is drawn
    // smaller to fit it, so a long run keeps all its rows on the page.
    void PaintMapped(QPainter& painter, const QSizeF& room = QSizeF()) const;

private:
    const CKestDoc& m_doc;  // not owned
    ResultsTableKind m_eKind;
    int m_nScalePercent;
};

// A pane of the engine document's workbook, told of changes by it.
class CResultsTableView : public QWidget {
    Q_OBJECT
public:
    CResultsTableView(CKestDocument& document, ResultsTableKind kind, QWidget* parent = nullptr);
    ~CResultsTableView() override;

    ResultsTableKind Kind() const { return m_eKind; }
    // The table as it is shown now (built from the document's results).
    CResultsTable CurrentTable() const;
    // What the table shows while it has no rows: why (see
    // CKestDocument::NoResultsReason).
    QString NoResultsText() const;

    // The document changed: the table is drawn again from its results.
    void OnUpdate(long lHint);
    IPrintable* GetPrintable() { return &m_print; }

private:
    class Canvas;

    CKestDoc& m_doc;  // the document outlives its views
    ResultsTableKind m_eKind;
    QScrollArea* m_pScroll;
    Canvas* m_pCanvas;
    CResultsTablePrint m_print;
};

}  // namespace kst
