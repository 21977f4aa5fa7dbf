#pragma once
// The illustrations of the Morvane's pages, painted at run time: a
// cylinder with its bore and stroke, and a valve-lift diagram with the four
// events marked on the crank circle's degrees.

#include <QPixmap>

namespace kst {

QPixmap BoreStrokePicture(const QSize& size = QSize(180, 200));
QPixmap ValveTimingPicture(const QSize& size = QSize(320, 150));

}  // namespace kst
