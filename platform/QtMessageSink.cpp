#include "platform/QtMessageSink.h"

#include <QApplication>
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
