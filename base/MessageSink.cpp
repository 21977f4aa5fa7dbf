/*
 * Decides where a message goes and supplies two sinks that write to standard error. A message is
 * handed to the sink that CurrentMessageSink picks at that moment: the calling thread's own, then
 * the program-wide one, then the built-in one. The installed sinks are kept as bare pointers, so
 * whoever installs one must keep it alive until it has been replaced, and can put back the earlier
 * one with the pointer the setter returned.
 */
#include "base/MessageSink.h"

#include <cstdio>
#include <string>

namespace kst {
namespace {

class StderrSink final : public MessageSink {
public:
    // Answers OK even when the request offers Cancel, so a caller that asks before going on will
    // go on.
    int Show(const MessageBoxRequest& request) override {
        std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
        return IDOK;
    }
};

StderrSink g_stderrSink;
MessageSink* g_sink = nullptr;               // not owned
// Each thread starts with null here, so a new thread uses the program's sink and doesn't inherit
// the one set by the thread that started it.
thread_local MessageSink* t_sink = nullptr;  // not owned; the thread's own, if any

}  // namespace

std::string OneLineMessage(const MessageBoxRequest& request) {
    std::string line = request.number > 0 ? std::to_string(request.number) : request.caption;
    line += ' ';
    // Starts true because the line already ends in the space after the number or caption, so
    // leading blanks of the text are dropped as well. For number 43 and the text "Unable to
    // \n\nOpen\n" the loop builds "43 Unable to Open ", and the trimming below removes the last
    // space. An empty text leaves just "43".
    bool bSpace = true;  // no doubled spaces where a line break followed one
    for (char c : request.text) {
        if (c == '\n' || c == '\r') c = ' ';
        if (c == ' ' && bSpace) continue;
        bSpace = c == ' ';
        line += c;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// Each message counts, whatever its icon or buttons, so a count above zero means that something
// was reported, not that something failed. The OK answer also goes to requests that offer Cancel.
int CLineMessageSink::Show(const MessageBoxRequest& request) {
    ++m_nCount;
    std::fprintf(stderr, "%s\n", OneLineMessage(request).c_str());
    std::fflush(stderr);
    return IDOK;
}

MessageSink& CurrentMessageSink() {
    if (t_sink != nullptr) return *t_sink;
    return g_sink ? *g_sink : g_stderrSink;
}

// A null result means the thread had no sink of its own. Passing the result back later restores
// the earlier state in that case too, so nested uses work if they are undone in reverse order.
MessageSink* SetThreadMessageSink(MessageSink* sink) {
    MessageSink* previous = t_sink;
    t_sink = sink;
    return previous;
}

// Threads with a sink of their own are not affected by this change until they clear it.
MessageSink* SetMessageSink(MessageSink* sink) {
    MessageSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

}  // namespace kst
