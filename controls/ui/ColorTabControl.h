#pragma once
// The tab strip of the coloured workbook window: tabs in the narrow face
// (the current one bold), filled with colour 75 on a strip of colour 74, the
// current and marked tabs' text in colour 77 and the others' in 78, outlined
// in 76. Painted last to first: other tabs, marked tabs, then the current tab
// over the strip's base line, which is broken under it. The strip's scroll
// buttons are framed boxes of colour 74, raised (sunken while pressed), with
// an arrow of colour 75 (the shadow colour when the button is disabled).
// With scheme 0 or a low-colour display the toolkit draws the strip as usual.

#include <QFont>
#include <QList>
#include <QPointer>
#include <QTabBar>

class QToolButton;

namespace kst {

class CColorTabControl : public QTabBar {
    Q_OBJECT
public:
    explicit CColorTabControl(QWidget* parent = nullptr);

    void SetTabMarked(int nIndex, bool bMarked);
    bool IsTabMarked(int nIndex) const;

    // True when the strip paints itself in scheme colours.
    static bool UsesSchemeColors();
    QFont TabFont(bool bCurrent) const;
    // The strip's scroll buttons (the toolkit's, painted here).
    QList<QToolButton*> ScrollButtons() const;

protected:
    QSize tabSizeHint(int nIndex) const override;
    void tabInserted(int nIndex) override;
    void tabRemoved(int nIndex) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void PaintScrollButton(QToolButton& button);
    void PaintTab(QPainter& painter, int nIndex, bool bCurrent) const;
    int TabHeight() const;

    QList<bool> m_marked;                          // one per tab
    QList<QPointer<QToolButton>> m_scrollButtons;  // the toolkit's children
};

}  // namespace kst
