/*
 * Decides at start-up whether to warn the user about a display with few colours, and collects the
 * choice for later starts. CheckAtStartUp tests the depth, switches the colour scheme and only
 * then shows the notice, through the caller's function or else ShowNotice. ShowNotice runs the
 * dialog to its end and returns the state of its box, which becomes the choice to store.
 */
#include "controls/ui/LowColorDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "controls/ColorScheme.h"
#include "controls/ui/DialogControls.h"

namespace kst {

CLowColorDlg::CLowColorDlg(QWidget* parent)
    : QDialog(parent),
      m_pDoNotShow(new QCheckBox("Please do not show me this dialog again", this)) {
    setWindowTitle("Important!");
    setModal(true);

    auto* icon = new QLabel(this);
    SetControlId(*icon, kIconId);
    const int nIcon = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this)
                        .pixmap(nIcon, nIcon));
    icon->setAlignment(Qt::AlignTop);

    auto* first = new QLabel(
        "The Display Monitor's current color depth setting is less than or equal to 256 colors. "
        "This is considered to be a low color mode setting. ",
        this);
    auto* second = new QLabel(
        "If you can switch the Monitor's color depth setting to either a High Color(16 bit) or "
        "True "
        "Color(24,32 bit) mode, the program can make available enhanced color features that are "
        "not "
        "available when running in low color modes.",
        this);
    for (QLabel* text : {first, second}) {
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
    }
    SetControlId(*m_pDoNotShow, kDoNotShowId);
    // The choice is recorded at each toggle, so it holds however the dialog is closed, by OK or by
    // Escape; ShowNotice can therefore ignore the result of exec().
    connect(m_pDoNotShow, &QCheckBox::toggled, this,
            [this](bool bChecked) { m_bDoNotShow = bChecked; });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(first);
    texts->addWidget(second);
    texts->addWidget(m_pDoNotShow);
    auto* body = new QHBoxLayout;
    body->addWidget(icon);
    body->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

bool CLowColorDlg::ShowNotice(QWidget* parent) {
    CLowColorDlg dialog(parent);
    dialog.exec();
    return dialog.DoNotShowAgain();
}

CLowColorDlg::StartCheck CLowColorDlg::CheckAtStartUp(int nDepthBits, bool bSuppressed,
                                                      bool bLastRunHighColor,
                                                      const std::function<bool()>& show) {
    StartCheck check;
    check.bSuppress = bSuppressed;
    check.bLowColor = AppColors::IsLowColorDepth(nDepthBits);
    // On this path the colour scheme stays untouched and the stored choice goes back as it came.
    if (!check.bLowColor) return check;
    AppColors::SetLowColor();
    // With 8 bits, bSuppressed true and a high-colour last run, the notice appears again. The box
    // starts unticked, so leaving it alone returns bSuppress false and replaces the earlier
    // choice.
    if (!bSuppressed || bLastRunHighColor) {
        check.bShown = true;
        check.bSuppress = show ? show() : ShowNotice();
    }
    return check;
}

}  // namespace kst
