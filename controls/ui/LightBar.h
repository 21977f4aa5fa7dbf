#pragma once
// The status lamp of the engine form's groups: green when the group is
// complete, red when it is not, in a brighter shade while highlighted.
// Colours 25 (on, highlighted), 26 (on), 27 (off, highlighted) and 28 (off)
// of the current scheme, inside a black one-pixel outline.

#include <QWidget>

namespace kst {

class CLightBar : public QWidget {
    Q_OBJECT
public:
    explicit CLightBar(QWidget* parent = nullptr);

    // Each redraws the lamp only when the state changes.
    void SetOn();
    void SetOff();
    void SetHighlighted();
    void ClearHighlighted();

    bool IsOn() const { return m_bOn; }
    bool IsHighlighted() const { return m_bHighlighted; }
    // The colour number the lamp is filled with in a state.
    static int FillColorNumber(bool bOn, bool bHighlighted);

    QSize sizeHint() const override { return QSize(12, 12); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetState(bool bOn, bool bHighlighted);

    bool m_bOn = false;
    bool m_bHighlighted = false;
};

}  // namespace kst
