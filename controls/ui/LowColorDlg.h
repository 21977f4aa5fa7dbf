#pragma once
// The start-up notice of a display with 256 colours or fewer ("Important!"):
// the enhanced colour features need a high-colour or true-colour display.
// The user may ask not to see it again; the dialog reports that choice after
// it closes and the application remembers it.

#include <QDialog>
#include <functional>

class QCheckBox;

namespace kst {

class CLowColorDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kIconId = 1660;
    static constexpr int kDoNotShowId = 1659;

    explicit CLowColorDlg(QWidget* parent = nullptr);

    // The state of "Please do not show me this dialog again" when the
    // dialog ended.
    bool DoNotShowAgain() const { return m_bDoNotShow; }
    QCheckBox* DoNotShowBox() const { return m_pDoNotShow; }

    // Runs the dialog modally; true when the box was ticked.
    static bool ShowNotice(QWidget* parent = nullptr);

    // The start-up check on a display of nDepthBits bits per pixel. A
    // low-colour display falls back to scheme 0 without the high-colour
    // flag and shows the notice (through `show`, which returns the ticked
    // state) unless the user suppressed it and the last run was low-colour
    // too. `bSuppress` is the choice to store for later starts.
    struct StartCheck {
        bool bLowColor = false;
        bool bShown = false;
        bool bSuppress = false;
    };
    static StartCheck CheckAtStartUp(int nDepthBits, bool bSuppressed, bool bLastRunHighColor,
                                     const std::function<bool()>& show);

private:
    QCheckBox* m_pDoNotShow;  // owned by the dialog
    bool m_bDoNotShow = false;
};

}  // namespace kst
