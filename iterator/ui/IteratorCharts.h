#pragma once
// Chart helpers the iterator dialogs share: a result curve of an engine
// (its valid points only), the legend swatch beside a chart.

#include <QColor>
#include <QLabel>

namespace kst {

class CChart2D;
class CKestDoc;

// Set `nSet` of group `nGroup` takes the engine's curve (2 horsepower, 3
// torque) against RPM over its valid points; none: the set is hidden.
void ShowEngineCurve(CChart2D& chart, int nGroup, int nSet, const CKestDoc* engine, int nCurve);

// A small coloured square with a caption after it.
QWidget* LegendSwatch(const QColor& color, const QString& caption, QWidget* parent);

}  // namespace kst
