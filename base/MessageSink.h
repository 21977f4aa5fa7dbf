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
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows the box modally and returns IDOK or IDCANCEL.
    virtual int Show(const MessageBoxRequest& request) = 0;
};

// The installed sink (never null: a standard-error sink when none is set).
MessageSink& CurrentMessageSink();
// Installs a sink (not owned; nullptr restores the standard-error sink).
// Returns the one installed before.
MessageSink* SetMessageSink(MessageSink* sink);

}  // namespace kst
