#pragma once
// The coloured workbook window that holds the engine form and the results
// tables: a tab widget with the coloured tab strip and a two-pixel frame
// whose eight edges (outer left, top, right, bottom, then the inner ones)
// each take a colour number of the current scheme.

#include <QTabWidget>
#include <array>

namespace kst {

class CColorTabControl;

class CColorTabWnd : public QTabWidget {
    Q_OBJECT
public:
    explicit CColorTabWnd(QWidget* parent = nullptr);

    CColorTabControl* TabControl() const { return m_pTabs; }
    // Outer left, top, right, bottom, inner left, top, right, bottom.
    void SetBorderColors(const std::array<int, 8>& colors);
    const std::array<int, 8>& BorderColors() const { return m_border; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CColorTabControl* m_pTabs;  // owned by the widget
    std::array<int, 8> m_border{74, 74, 74, 74, 76, 76, 76, 76};
    bool m_bBorderSet = false;
};

}  // namespace kst
