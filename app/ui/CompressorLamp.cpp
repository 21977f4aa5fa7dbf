/*
 * Draws one compressor indicator: a caption label with a small square painted in the margin to its
 * left. SetLevel stores the state, which picks both the fill colour at the next paint and the
 * words PrintText returns. The normal fill follows the surrounding form group, while amber and red
 * are fixed.
 */
#include "app/ui/CompressorLamp.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "app/ui/FormGroup.h"
#include "controls/ui/ColorSchemeStyle.h"

namespace kst {

namespace {

constexpr int kLampSize = 12;  // pixels, outline included
// The group's face colours in the scheme table (as the groups paint them).
constexpr int kFaceHighlighted = 4;
constexpr int kFace = 5;
// Warning colours, the same in every scheme so they read alike.
const QColor kAmberColor(255, 176, 0);
const QColor kRedColor(224, 0, 0);
const QColor kOutlineColor(64, 64, 64);

}  // namespace

CCompressorLamp::CCompressorLamp(int nId, const QString& caption,
                                 const std::array<QString, 3>& levelTexts, QWidget* parent)
    : QWidget(parent), m_nId(nId), m_strCaption(caption), m_texts(levelTexts) {
    setObjectName(QStringLiteral("indicator%1").arg(nId));
    auto* layout = new QHBoxLayout(this);
    // The left margin of 12 + 4 = 16 pixels keeps the caption clear of the lamp, which is painted
    // and not part of the layout.
    layout->setContentsMargins(kLampSize + 4, 0, 0, 0);
    layout->setSpacing(0);
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("caption%1").arg(nId));
    layout->addWidget(label);
    // Room for the printed words as well as the caption.
    QString longest;
    for (const QString& text : m_texts)
        if (text.size() > longest.size()) longest = text;
    setMinimumWidth(kLampSize + 4 +
                    fontMetrics().horizontalAdvance(caption + QStringLiteral(": ") + longest));
    setMinimumHeight(kLampSize);
}

void CCompressorLamp::SetLevel(int nLevel) {
    // The level indexes the three texts, so a value such as 3 or -1 must not be stored.
    if (nLevel != kAmber && nLevel != kRed) nLevel = kNormal;
    if (nLevel == m_nLevel) return;
    m_nLevel = nLevel;
    update();
}

QString CCompressorLamp::PrintText() const {
    return m_strCaption + QStringLiteral(": ") + LevelText();
}

QColor CCompressorLamp::FillColor(int nLevel, bool bHighlighted) {
    if (nLevel == kRed) return kRedColor;
    if (nLevel == kAmber) return kAmberColor;
    const QColor face = CColorSchemeStyle::Color(bHighlighted ? kFaceHighlighted : kFace);
    // Without a valid scheme colour the lamp takes the palette's base colour.
    return face.isValid() ? face : QApplication::palette().color(QPalette::Base);
}

bool CCompressorLamp::IsGroupHighlighted() const {
    // Climbs to the nearest group, since the lamp may sit in a row widget inside it.
    for (const QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget())
        if (const auto* group = qobject_cast<const CFormGroup*>(w)) return group->IsHighlighted();
    return false;
}

void CCompressorLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A one-pixel outline adds a pixel to the rectangle's size, so 11 paints 12. In a widget 20
    // high the top is (20 - 12) / 2 = 4.
    const QRect lamp(0, (height() - kLampSize) / 2, kLampSize - 1, kLampSize - 1);
    painter.setPen(QPen(kOutlineColor, 1));
    painter.setBrush(FillColor(m_nLevel, IsGroupHighlighted()));
    painter.drawRect(lamp);
}

}  // namespace kst
