#pragma once
// The iterator dialogs' status lights, painted at run time: a round lamp,
// lit or dark, in green (running, the phase in work) or red (stopped).

#include <QColor>
#include <QPixmap>

class QLabel;
class QWidget;

namespace kst {

// The colours of the dialogs' current, baseline and best curves and bars.
inline const QColor kIteratorBestColor(255, 0, 0);
inline const QColor kIteratorBaselineColor(128, 128, 128);
inline const QColor kIteratorCurrentColor(0, 255, 0);

enum class StatusLight { RedLit = 200, RedDark = 201, GreenLit = 202, GreenDark = 203 };

QPixmap StatusLightPixmap(StatusLight light, int nSize = 16);
// An empty 18 × 18 label for a light.
QLabel* MakeStatusLight(QWidget* parent);

}  // namespace kst
