#pragma once
// One compressor indicator of the engine form's induction group ("Surge",
// "Choke", "Overspeed"): a small lamp with its caption beside it. The lamp
// is normal (the group's face colour inside a dark outline), amber or red;
// its state words print in its place ("Surge: OK").

#include <QWidget>
#include <array>

class QLabel;

namespace kst {

class CCompressorLamp : public QWidget {
    Q_OBJECT
public:
    enum Level : int { kNormal = 0, kAmber = 1, kRed = 2 };

    // The words of the three levels, normal first ("OK", "Near", "Surge").
    CCompressorLamp(int nId, const QString& caption, const std::array<QString, 3>& levelTexts,
                    QWidget* parent = nullptr);

    int Id() const { return m_nId; }
    // Out-of-range levels are normal; the lamp repaints only on a change.
    void SetLevel(int nLevel);
    int GetLevel() const { return m_nLevel; }
    const QString& Caption() const { return m_strCaption; }
    const QString& LevelText() const { return m_texts[static_cast<std::size_t>(m_nLevel)]; }
    // "Surge: OK": what the printed form shows in the lamp's place.
    QString PrintText() const;
    // The lamp's fill at a level (normal: the group's face, brighter while
    // the group is highlighted).
    static QColor FillColor(int nLevel, bool bHighlighted);
    bool IsGroupHighlighted() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nId;
    QString m_strCaption;
    std::array<QString, 3> m_texts;
    int m_nLevel = kNormal;
};

}  // namespace kst
