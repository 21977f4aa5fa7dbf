#pragma once
// The toolkit's style with the scroll bars painted in the current scheme's
// colours: trough 111, thumb 96 and arrow buttons 95, each outlined in 114
// with a light edge in 97, arrows 101 (grayed 109 at the end of the range). The geometry stays the
// toolkit's. The style sheet of the scheme sits above it; with scheme 0 or a low-colour display the
// toolkit paints the scroll bars as usual.

#include <QProxyStyle>

class QPainter;

namespace kst {

class CColorSchemeStyleProxy : public QProxyStyle {
    Q_OBJECT
public:
    // Takes the application's current style as its base.
    CColorSchemeStyleProxy();

    // True while scroll bars paint in scheme colours.
    static bool UsesSchemeColors();

    // A filled arrow triangle, 0.3 of the box wide and 0.55 of it high
    // across its direction, centred in `box`.
    static void DrawArrow(QPainter& painter, const QRectF& box, Qt::ArrowType arrow,
                          const QColor& ink);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    // A maximised document window keeps its own title bar: its buttons do
    // not take the menu bar's corner, where the logo stays.
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace kst
