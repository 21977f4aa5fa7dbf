#pragma once
// A property sheet that lives as a child window inside a dialog, rather
// than as a dialog of its own: the tabs of the cam manager and of the
// Morvane iterator. Its background is colour 53 of the colour scheme.

#include <QTabWidget>

class QDialog;

namespace kst {

class CEmbeddedPropSheet : public QTabWidget {
    Q_OBJECT
public:
    explicit CEmbeddedPropSheet(QWidget* parent = nullptr, int nSelectedPage = 0);

    // Places the sheet in `dialog` at `rect` and shows it; every page is
    // activated once (so each builds what it shows) before the selected one
    // comes back. False without a dialog, with an empty rectangle, without
    // pages, or when the sheet is placed already.
    bool CreateInDialog(QDialog* dialog, const QRect& rect);
    bool IsCreated() const { return m_bCreated; }

private:
    int m_nSelectedPage = 0;
    bool m_bCreated = false;
};

}  // namespace kst
