#include "platform/QtMessageSink.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace kst {
namespace {

QMessageBox::Icon IconOf(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Stop: return QMessageBox::Critical;
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Warning: return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

int CQtMessageSink::MinimumWidthForTitle(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);  // title bars mostly draw their text bold
    const QFontMetrics metrics(font);
    // The icon at the left and three buttons at the right, each about a
    // title bar high, and the margins.
    return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

std::unique_ptr<QMessageBox> CQtMessageSink::BuildBox(const MessageBoxRequest& request,
                                                      QWidget* owner) {
    auto box = std::make_unique<QMessageBox>(owner);
    box->setWindowTitle(QString::fromStdString(request.caption));
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(request.text));
    box->setIcon(IconOf(request.icon));
    if (request.buttons == MsgButtons::OkCancel) {
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setEscapeButton(QMessageBox::Cancel);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
    }
    box->setDefaultButton(QMessageBox::Ok);
    // A short text gives a narrow box, and the window manager then cuts its
    // title ("Sport-Compact Vardel Import Error"): the box is made at least
    // as wide as its title with the title bar's icon and buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const int width = MinimumWidthForTitle(box->windowTitle());
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

QWidget* CQtMessageSink::OwnerFor(const MessageBoxRequest& request) {
    if (request.ownerless) return nullptr;
    // Without a focus widget the active window still keeps the box above the
    // program's windows.
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : QApplication::activeWindow();
}

int CQtMessageSink::Show(const MessageBoxRequest& request) {
    if (!QApplication::instance()) {
        // No widgets to show (a tool started without its window): the
        // message is still seen.
        std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
        return IDOK;
    }
    std::unique_ptr<QMessageBox> box = BuildBox(request, OwnerFor(request));
    box->exec();
    // Ok is the only answer that lets a caller go on; closing the box any
    // other way is Cancel where Cancel is offered.
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (request.buttons == MsgButtons::Ok) return IDOK;
    return box->clickedButton() == ok ? IDOK : IDCANCEL;
}

}  // namespace kst
