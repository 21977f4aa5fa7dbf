#include "base/ErrCode.h"

#include <system_error>

#include "base/Assert.h"
#include "base/ErrCodeCatalog.h"
#include "base/FileProblem.h"

namespace kst {
namespace errcode_detail {

void NoSuchMessage() {
    // A message number that its family does not have: the code that asked
    // for it is wrong.
    AssertionFailure(__FILE__, __LINE__);
}

namespace {

const MessageDef& DefOf(MsgKind kind, std::uint16_t number) {
    const MessageDef* def = nullptr;
    switch (kind) {
        case MsgKind::Error: def = FindErrorDef(number); break;
        case MsgKind::Information: def = FindInformationDef(number); break;
        case MsgKind::Warning: def = FindWarningDef(number); break;
    }
    // Only reachable if a table lost an entry that the number list has; the
    // tables are checked against the lists when they are compiled.
    if (!def) NoSuchMessage();
    return *def;
}

MessageBoxRequest Request(const MessageDef& def, const char* detail, MsgIcon icon,
                          MsgButtons buttons) {
    if (def.detail == DetailUse::Required && detail == nullptr) {
        // The caller must pass the text this message is about.
        AssertionFailure(__FILE__, __LINE__);
    }
    if (!def.text && !def.compose) AssertionFailure(__FILE__, __LINE__);  // a table fault
    MessageBoxRequest box;
    box.caption = def.caption;
    box.text = def.text ? std::string(def.text) : def.compose(detail);
    box.icon = icon;
    box.buttons = buttons;
    box.number = def.number;
    return box;
}

// Only OK and Cancel are answers; a box with OK alone can only be answered OK
// (closing it any other way counts as OK).
int Answer(const MessageBoxRequest& box) {
    const int result = CurrentMessageSink().Show(box);
    if (box.buttons == MsgButtons::Ok) return IDOK;
    return result == IDOK ? IDOK : IDCANCEL;
}

}  // namespace
}  // namespace errcode_detail

using namespace errcode_detail;

MessageBoxRequest BuildErrorMessage(ErrorMsg message, bool bChoice, const char* detail) {
    return Request(DefOf(MsgKind::Error, message.Number()), detail,
                   bChoice ? MsgIcon::Information : MsgIcon::Stop,
                   bChoice ? MsgButtons::OkCancel : MsgButtons::Ok);
}

MessageBoxRequest BuildImportantMessage(InfoMsg message, bool bChoice) {
    return Request(DefOf(MsgKind::Information, message.Number()), nullptr, MsgIcon::Information,
                   bChoice ? MsgButtons::OkCancel : MsgButtons::Ok);
}

MessageBoxRequest BuildWarningMessage(WarningMsg message) {
    return Request(DefOf(MsgKind::Warning, message.Number()), nullptr, MsgIcon::Warning,
                   MsgButtons::OkCancel);
}

MessageBoxRequest BuildSystemErrorMessage(std::uint32_t code) {
    MessageBoxRequest box;
    box.caption = "Error";
    // The C library's text for the errno value ("Unknown error N" for one it
    // does not know); thread-safe, unlike strerror.
    box.text = std::generic_category().message(static_cast<int>(code));
    box.icon = MsgIcon::Information;
    box.buttons = MsgButtons::Ok;
    return box;
}

int ShowErrorMessage(ErrorMsg message, bool bChoice, const char* detail) {
    return Answer(BuildErrorMessage(message, bChoice, detail));
}

int ShowImportantMessage(InfoMsg message, bool bChoice) {
    return Answer(BuildImportantMessage(message, bChoice));
}

int ShowWarningMessage(WarningMsg message) { return Answer(BuildWarningMessage(message)); }

int ShowSystemErrorMessage(std::uint32_t code) { return Answer(BuildSystemErrorMessage(code)); }

int AskQuestion(const std::string& caption, const std::string& text) {
    MessageBoxRequest box;
    box.caption = caption;
    box.text = text;
    box.icon = MsgIcon::Warning;
    box.buttons = MsgButtons::OkCancel;
    return Answer(box);
}

int ShowFileErrorMessage(const CFileException& error) {
    return ShowErrorMessage(ErrorMsg::FromNumber(error.GetMessageNumber()));
}

MessageBoxRequest BuildFileErrorMessage(const CFileException& error,
                                        const std::filesystem::path& path, bool bWriting) {
    const std::uint16_t number = error.GetMessageNumber();
    MessageBoxRequest box = BuildErrorMessage(ErrorMsg::FromNumber(number));
    if (number == FileError::Open || number == FileError::Write) {
        const std::string cause = DescribeFileProblem(path, bWriting);
        if (!cause.empty()) box.text += ".\n" + cause;
    }
    return box;
}

int ShowFileErrorMessage(const CFileException& error, const std::filesystem::path& path,
                         bool bWriting) {
    return Answer(BuildFileErrorMessage(error, path, bWriting));
}

}  // namespace kst
