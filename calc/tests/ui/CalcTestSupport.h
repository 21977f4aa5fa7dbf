#pragma once
// Helpers of the calculator window tests: a message sink that records the
// boxes and answers from a script, a beep counter, typing into a field as a
// user does, and a generated flow-bench file.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <bit>
#include <cstdint>
#include <deque>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/MessageSink.h"
#include "controls/ui/DialogControls.h"

namespace kst::calctest {

class Sink : public MessageSink {
public:
    Sink() : m_pPrevious(SetMessageSink(this)) {}
    ~Sink() override { SetMessageSink(m_pPrevious); }
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;
    int Show(const MessageBoxRequest& request) override {
        numbers.push_back(request.number);
        if (answers.empty()) return IDOK;
        const int n = answers.front();
        answers.pop_front();
        return n;
    }
    bool Saw(int n) const {
        for (int m : numbers)
            if (m == n) return true;
        return false;
    }
    std::vector<int> numbers;
    std::deque<int> answers;

private:
    MessageSink* m_pPrevious;
};

class BeepCounter {
public:
    BeepCounter() : m_previous(SetBeepHandler([this] { ++count; })) {}
    ~BeepCounter() { SetBeepHandler(m_previous); }
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;
    int count = 0;

private:
    BeepHandler m_previous;
};

// Types text into an edit over what it held and leaves it with Tab.
inline void Type(QLineEdit* edit, const QString& text, bool bLeave = true) {
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    if (bLeave) QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

template <class W>
W* Control(QWidget* dialog, int nId) {
    return qobject_cast<W*>(FindControl(dialog, nId));
}

// A flow-bench file of generation 5 with the given (lift, flow) pairs.
inline void WriteFlowBenchFile(const std::string& path,
                               const std::vector<std::pair<float, float>>& pairs,
                               const std::string& description) {
    constexpr std::size_t kHeader = 158, kRecord = 82;
    std::string b(517 + kHeader + pairs.size() * kRecord, '\0');
    b[0] = 'F';
    b[1] = 'P';
    b[2] = '\x1E';
    b[3] = 'E';
    b.replace(4, description.size(), description);
    b[517] = static_cast<char>(pairs.size() & 0xFF);
    const auto put = [&b](std::size_t at, float f) {
        const auto v = std::bit_cast<std::uint32_t>(f);
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        put(517 + kHeader + i * kRecord, pairs[i].first);
        put(517 + kHeader + i * kRecord + 8, pairs[i].second);
    }
    std::ofstream(path, std::ios::binary) << b;
}

}  // namespace kst::calctest
