#include "base/MessageSink.h"

#include <cstdio>

namespace kst {
namespace {

class StderrSink final : public MessageSink {
public:
    int Show(const MessageBoxRequest& request) override {
        std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
        return IDOK;
    }
};

StderrSink g_stderrSink;
MessageSink* g_sink = nullptr;  // not owned

}  // namespace

MessageSink& CurrentMessageSink() { return g_sink ? *g_sink : g_stderrSink; }

MessageSink* SetMessageSink(MessageSink* sink) {
    MessageSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

}  // namespace kst
