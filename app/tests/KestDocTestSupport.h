/*
 * Swaps in a message sink and an assertion reporter for the lifetime of a scope object, whose
 * destructor puts back the one it replaced. Nested scopes of one kind must therefore end in
 * reverse order. The free functions take a document's text, cut it into lines and rebuild its
 * leading lines.
 */
#pragma once
// Shared pieces of the engine-document tests: a message sink that records
// every box and answers from a script, an assertion scope, and the engine
// file text of a document.

#include <deque>
#include <string>
#include <vector>

#include "app/KestDoc.h"
#include "base/Assert.h"
#include "base/MessageSink.h"
#include "base/TextStream.h"

namespace kst::test {

class CRecordingSink : public MessageSink {
public:
    CRecordingSink() : m_previous(SetMessageSink(this)) {}
    ~CRecordingSink() override { SetMessageSink(m_previous); }
    // A copy would restore the previous sink a second time, when it is destroyed.
    CRecordingSink(const CRecordingSink&) = delete;
    CRecordingSink& operator=(const CRecordingSink&) = delete;

    int Show(const MessageBoxRequest& request) override {
        shown.push_back(request);
        // Each box uses up one answer: with only IDCANCEL queued, the first box gets IDCANCEL and
        // the second IDOK.
        if (answers.empty()) return IDOK;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Case-sensitive; an empty fragment matches once any box was recorded.
    bool Saw(const std::string& fragment) const {
        for (const MessageBoxRequest& r : shown) {
            if (r.text.find(fragment) != std::string::npos ||
                r.caption.find(fragment) != std::string::npos)
                return true;
        }
        return false;
    }

    std::vector<MessageBoxRequest> shown;
    std::deque<int> answers;  // IDOK when empty

private:
    MessageSink* m_previous;
};

class CThrowingAsserts {
public:
    CThrowingAsserts() : m_previous(SetAssertionReporter(&ThrowingAssertionReporter)) {}
    ~CThrowingAsserts() { SetAssertionReporter(m_previous); }
    CThrowingAsserts(const CThrowingAsserts&) = delete;
    CThrowingAsserts& operator=(const CThrowingAsserts&) = delete;

private:
    AssertionReporter m_previous;
};

inline std::string EngineText(CKestDoc& doc) {
    CTextWriter writer;
    doc.WriteEngine(writer);
    return writer.Text();
}

// Keeps blank lines but adds none for a final newline: "a\n\nb\n" gives "a", "", "b".
inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A count past the end takes all lines. Each line gains a newline, even a last one that had none
// before SplitLines.
inline std::string JoinLines(const std::vector<std::string>& lines, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) text += lines[i] + "\n";
    return text;
}

}  // namespace kst::test
