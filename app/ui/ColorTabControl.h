#pragma once
// The tab strip of the coloured workbook window: tabs in the narrow face
// (the current one bold), filled with colour 75 on a strip of colour 74, the
// current and marked tabs' text in colour 77 and the others' in 78, outlined
// in 76. Painted last to first: other tabs, marked tabs, then the current tab
// over the strip's base line, which is broken under it. With scheme 0 or a
// low-colour display the toolkit draws the strip as usual.

#include <QFont>
#include <QList>
#include <QTabBar>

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

protected:
    QSize tabSizeHint(int nIndex) const override;
    void tabInserted(int nIndex) override;
    void tabRemoved(int nIndex) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintTab(QPainter& painter, int nIndex, bool bCurrent) const;
    int TabHeight() const;

    QList<bool> m_marked;  // one per tab
};

}  // namespace kst
