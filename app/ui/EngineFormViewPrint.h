#pragma once
// The engine form's printout: the upper groups of the form, the exhaust,
// camshaft and notes groups, the cylinder-head flow data, the results table,
// the extended results table at 75 % and the document's four result charts.
// Every page carries a header with the document's title, the program and
// version, and "Page n of N".

#include "platform/Printing.h"

namespace kst {

class CEngineFormView;

class CEngineFormPrint : public IPrintable {
public:
    static constexpr int kPageCount = 9;
    static constexpr int kFirstChartPage = 5;  // pages 6 to 9: chart slots 0 to 3

    explicit CEngineFormPrint(CEngineFormView& view) : m_view(view) {}

    QString DocumentName() const override;
    int PageCount(const QPrinter& printer) override;
    bool PaintPage(QPainter& painter, int page, const QRectF& pageRect) override;

    // The header line of page `page` (0-based): title, centre and page texts.
    static QString CentreText();
    static QString PageText(int page);

private:
    void EnsureLaidOut() const;
    void PaintHeader(QPainter& painter, int page, const QRectF& pageRect) const;
    void PaintFormGroups(QPainter& painter, int nFirstGroup, int nLastGroup,
                         const QRectF& area) const;

    CEngineFormView& m_view;  // the printout belongs to its view
};

}  // namespace kst
