#pragma once
// A menu in the colours of the current scheme, for context menus and for
// menus that live outside the frame's styled windows. It carries the
// scheme's menu rules itself (pop-up: background 105, text 106, selected
// 107/108, grayed 109, separators 110), so it is coloured wherever it is
// parented; with scheme 0 it is a plain menu of the system's look. It takes
// the scheme that is current when it opens and when the application's
// colours change, so a menu built before a scheme switch follows it.

#include <QMenu>

namespace kst {

class CColorMenu : public QMenu {
    Q_OBJECT
public:
    explicit CColorMenu(QWidget* parent = nullptr);
    CColorMenu(const QString& title, QWidget* parent = nullptr);

    // Takes the current scheme's colours again (the scheme changed).
    void ApplyScheme();

    // A sub-menu of the same kind.
    CColorMenu* AddColorMenu(const QString& title);

protected:
    bool event(QEvent* event) override;

private:
    void Init();
};

}  // namespace kst
