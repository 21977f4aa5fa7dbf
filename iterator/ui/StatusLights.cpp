/*
 * Paints round lamps as pixmaps and hands them out from a cache that lasts as long as the program.
 * A label from MakeStatusLight starts without a picture, so its owner has to set one from
 * StatusLightPixmap.
 */
#include "iterator/ui/StatusLights.h"

#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QRadialGradient>

namespace kst {

namespace {
QPixmap PaintLight(StatusLight light, int nSize) {
    const bool bGreen = light == StatusLight::GreenLit || light == StatusLight::GreenDark;
    const bool bLit = light == StatusLight::GreenLit || light == StatusLight::RedLit;
    QColor base = bGreen ? QColor(0, 200, 0) : QColor(220, 0, 0);
    // Dark lamps keep their hue at a third of the brightness: green 200 drops to about 66.
    if (!bLit) base = base.darker(300);
    QPixmap pixmap(nSize, nSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset keeps the outline inside the pixmap; at size 16 the lamp is 14 across.
    const QRectF lamp(1, 1, nSize - 2, nSize - 2);
    // A highlight up and left, as a lens catching the light.
    QRadialGradient glow(lamp.center() - QPointF(nSize * 0.15, nSize * 0.15), nSize * 0.6);
    glow.setColorAt(0.0, bLit ? base.lighter(170) : base.lighter(130));
    glow.setColorAt(1.0, base);
    painter.setBrush(glow);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.drawEllipse(lamp);
    return pixmap;
}
}  // namespace

QPixmap StatusLightPixmap(StatusLight light, int nSize) {
    // The status panels set their lights after every test: paint each once.
    static QHash<int, QPixmap> cache;
    // Keys stay distinct for sizes below 1000: GreenLit at 16 gives 202016.
    const int key = static_cast<int>(light) * 1000 + nSize;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.insert(key, PaintLight(light, nSize));
    return *it;
}

QLabel* MakeStatusLight(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFixedSize(18, 18);
    return label;
}

}  // namespace kst
