#pragma once
// Where numbered messages and assertion reports are shown. The Qt application
// installs a sink over QMessageBox; tests install one with scripted answers.
// Without a sink, messages go to standard error and are answered with OK.

#include <string>

namespace kst {

enum class MsgIcon { Stop, Information, Warning };
enum class MsgButtons { Ok, OkCancel };

// Button results, with the values the message functions have always returned.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

struct MessageBoxRequest {
    std::string caption;
    std::string text;  // UTF-8; '\n' breaks lines
    MsgIcon icon = MsgIcon::Stop;
    MsgButtons buttons = MsgButtons::Ok;
    bool ownerless = false;  // the assertion box has no owner window
    int number = 0;          // the catalogue's number of the message (0: none)
};

// The message as one line: its number and its text with the line breaks
// made spaces ("43 Unable to Open the Selected File"); without a number the
// caption stands in its place.
std::string OneLineMessage(const MessageBoxRequest& request);

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows the box modally and returns IDOK or IDCANCEL.
    virtual int Show(const MessageBoxRequest& request) = 0;
};

// For work nobody watches (printing from the command line): every message
// is one line on standard error and is answered OK at once.
class CLineMessageSink final : public MessageSink {
public:
    int Show(const MessageBoxRequest& request) override;
    int Count() const { return m_nCount; }  // messages written so far

private:
    int m_nCount = 0;
};

// The installed sink (never null: a standard-error sink when none is set);
// on a thread with a sink of its own (SetThreadMessageSink), that one.
MessageSink& CurrentMessageSink();
// Installs a sink (not owned; nullptr restores the standard-error sink).
// Returns the one installed before.
MessageSink* SetMessageSink(MessageSink* sink);
// Installs a sink for the calling thread alone (not owned; nullptr: the
// program's sink again) and returns the thread's previous one. A worker
// thread that runs engines collects its messages this way, so they are
// shown by the thread that owns the windows.
MessageSink* SetThreadMessageSink(MessageSink* sink);

}  // namespace kst
