#pragma once
// Helpers of the custom-control tests: a message sink that answers without
// showing anything, a beep counter, and a window brought to the front.

#include <QTest>
#include <QWidget>
#include <functional>
#include <vector>

#include "base/MessageSink.h"
#include "controls/ui/DialogControls.h"

namespace kst::test {

// Records every box and answers OK; `onShow` runs while the "box is up".
class ScriptedSink : public MessageSink {
public:
    ScriptedSink() : m_pPrevious(SetMessageSink(this)) {}
    ~ScriptedSink() override { SetMessageSink(m_pPrevious); }
    int Show(const MessageBoxRequest& request) override {
        shown.push_back(request);
        if (onShow) onShow();
        return IDOK;
    }
    std::vector<MessageBoxRequest> shown;
    std::function<void()> onShow;

private:
    MessageSink* m_pPrevious;
};

// Counts beeps instead of sounding them while it lives.
class BeepCounter {
public:
    BeepCounter() : m_previous(SetBeepHandler([this] { ++count; })) {}
    ~BeepCounter() { SetBeepHandler(std::move(m_previous)); }
    int count = 0;

private:
    BeepHandler m_previous;
};

inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace kst::test
