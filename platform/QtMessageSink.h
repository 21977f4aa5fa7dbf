#pragma once
// The message sink of the application: each numbered message, system error
// text and assertion report is a modal QMessageBox.

#include <memory>

#include "base/MessageSink.h"

class QMessageBox;
class QString;
class QWidget;

namespace kst {

class CQtMessageSink final : public MessageSink {
public:
    // Shows the box modally, owned by the widget with the keyboard focus (no
    // owner for an ownerless request), and returns IDOK or IDCANCEL.
    int Show(const MessageBoxRequest& request) override;

    // The box Show would run, configured but not shown. The text is shown as
    // plain text: a detail (a file path, say) is never read as markup.
    static std::unique_ptr<QMessageBox> BuildBox(const MessageBoxRequest& request, QWidget* owner);

    // The owner Show gives the box: the focus widget (else the active window),
    // or none for an ownerless request.
    static QWidget* OwnerFor(const MessageBoxRequest& request);

    // The width a window needs so that its title bar shows `title` whole.
    static int MinimumWidthForTitle(const QString& title);
};

}  // namespace kst
