/*
 * Feeds an engine's results into the sets of a chart and builds the coloured captions that stand
 * beside it as a legend.
 */
#include "iterator/ui/IteratorCharts.h"

#include <QHBoxLayout>

#include "app/KestDoc.h"
#include "chart/ui/Chart2D.h"

namespace kst {

void ShowEngineCurve(CChart2D& chart, int nGroup, int nSet, const CKestDoc* engine, int nCurve) {
    // A null engine counts as zero points, so a caller can pass nullptr to hide a set; the
    // dereference below needs n >= 1.
    const int n = engine ? engine->GetSimResults().Count() : 0;
    if (n < 1) {
        chart.SetDisplay(nGroup, nSet, CChart2D::kHidden);
        return;
    }
    const CSimResults& results = engine->GetSimResults();
    chart.SetCurve(nGroup, nSet, results.Curve(1), results.Curve(nCurve), n);
    chart.SetFirstPoint(nGroup, nSet, 0);
    // First and last are inclusive indices from zero: 40 results show points 0 to 39.
    chart.SetLastPoint(nGroup, nSet, n - 1);
    chart.SetDisplay(nGroup, nSet, CChart2D::kShown);
}

QWidget* LegendSwatch(const QColor& color, const QString& caption, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* swatch = new QLabel(box);
    swatch->setFixedSize(14, 10);
    swatch->setStyleSheet(
        QString("background-color: %1; border: 1px solid #404040;").arg(color.name()));
    row->addWidget(swatch);
    row->addWidget(new QLabel(caption, box));
    row->addStretch();
    return box;
}

}  // namespace kst
