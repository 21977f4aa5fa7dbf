#pragma once
// Answers the next modal QMessageBox from the event loop it runs in: polls
// until one is active, keeps what it showed, then lets `answer` press a button
// or a key. A box that never appears leaves `seen` false; the polling ends
// with the SeenBox at the latest.

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
    std::unique_ptr<QTimer> poll;
};

inline void AnswerNextBox(SeenBox& seen, std::function<void(QMessageBox*)> answer) {
    seen.poll = std::make_unique<QTimer>();
    QTimer* timer = seen.poll.get();
    timer->setInterval(10);
    int tries = 0;
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, answer, tries]() mutable {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (++tries > 500) timer->stop();  // 5 s: give up, the test fails on `seen`
            return;
        }
        timer->stop();
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.parent = box->parentWidget();
        answer(box);
    });
    timer->start();
}
