#pragma once
// The numbered messages shown to the user. Callers never compose these texts:
// they pass a message number (and, for the few messages that take one, a detail
// text) and act on the button returned.
//
// Three families, each with its own numbers (the ranges overlap: 101 is both an
// error and an information message, so the function called picks the table):
//   errors       ShowErrorMessage      1..240   stop icon, OK; with a choice:
//                                               information icon, OK and Cancel
//   information  ShowImportantMessage  101..130 information icon, OK [Cancel]
//   warnings     ShowWarningMessage    200..213 warning icon, OK and Cancel
//
// A number is checked against its family when the code is compiled:
// ShowErrorMessage(217) or ShowWarningMessage(199) does not build, because the
// message types have consteval constructors. A number known only at run time
// (from a CFileException, say) goes through ErrorMsg::FromNumber, which treats
// a number without a message as a broken invariant (AssertionFailure).

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string_view>

#include "base/FileError.h"
#include "base/MessageSink.h"

namespace kst {

// The program's version as the file-version messages quote it.
inline constexpr std::string_view kProgramVersion = "4.23.0308";

enum class MsgKind { Error, Information, Warning };

// The numbers that have a message, per family, ascending. The catalogue's own
// tables are checked against these lists when they are compiled.
inline constexpr std::uint16_t kErrorMessageNumbers[] = {
    1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,
    19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,
    37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,
    55,  56,  57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,
    73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,
    91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108,
    109, 110, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138,
    139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 162, 163, 164, 166, 167, 168, 169,
    170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187,
    188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205,
    206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 221, 222, 223, 224, 225, 226, 227,
    228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240,
};
inline constexpr std::uint16_t kInformationMessageNumbers[] = {
    101, 102, 103, 104, 105, 106, 107, 108, 109, 111, 112, 113, 114, 115, 116,
    117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130,
};
inline constexpr std::uint16_t kWarningMessageNumbers[] = {
    200, 201, 202, 203, 204, 205, 206, 207, 208, 210, 211, 212, 213,
};

namespace errcode_detail {
template <std::size_t N>
constexpr bool Contains(const std::uint16_t (&numbers)[N], long long number) {
    return number >= 0 && number <= 0xFFFF &&
           std::binary_search(std::begin(numbers), std::end(numbers),
                              static_cast<std::uint16_t>(number));
}
}  // namespace errcode_detail

constexpr bool IsErrorNumber(long long number) {
    return errcode_detail::Contains(kErrorMessageNumbers, number);
}
constexpr bool IsInformationNumber(long long number) {
    return errcode_detail::Contains(kInformationMessageNumbers, number);
}
constexpr bool IsWarningNumber(long long number) {
    return errcode_detail::Contains(kWarningMessageNumbers, number);
}
constexpr bool IsMessageNumber(MsgKind kind, long long number) {
    switch (kind) {
        case MsgKind::Error: return IsErrorNumber(number);
        case MsgKind::Information: return IsInformationNumber(number);
        case MsgKind::Warning: return IsWarningNumber(number);
    }
    return false;
}

// A message number known to exist in family K.
template <MsgKind K>
class MessageId {
public:
    // From a constant: a number without a message in this family is a
    // compile error ("call to consteval function is not a constant expression").
    consteval MessageId(int number) : m_nNumber(Checked(number)) {}

    // From a number known only at run time (only its low 16 bits count, as
    // they always have). A number without a message is an internal fault: the
    // code that produced it is wrong, so this reports an assertion failure.
    static MessageId FromNumber(long long number);

    constexpr std::uint16_t Number() const { return m_nNumber; }
    static constexpr MsgKind Kind() { return K; }

private:
    struct Trusted {};
    constexpr MessageId(Trusted, std::uint16_t number) : m_nNumber(number) {}

    static consteval std::uint16_t Checked(int number) {
        if (!IsMessageNumber(K, number)) {
            // Not a constant expression, so the constant call fails to build.
            throw "no message with this number in this family";
        }
        return static_cast<std::uint16_t>(number);
    }

    std::uint16_t m_nNumber;
};

using ErrorMsg = MessageId<MsgKind::Error>;
using InfoMsg = MessageId<MsgKind::Information>;
using WarningMsg = MessageId<MsgKind::Warning>;

namespace errcode_detail {
// Reports a message number that has no message (an assertion failure).
[[noreturn]] void NoSuchMessage();
}  // namespace errcode_detail

template <MsgKind K>
MessageId<K> MessageId<K>::FromNumber(long long number) {
    const auto low = static_cast<std::uint16_t>(static_cast<unsigned long long>(number) & 0xFFFFu);
    if (!IsMessageNumber(K, low)) errcode_detail::NoSuchMessage();
    return MessageId(Trusted{}, low);
}

// The boxes, built without showing them. `detail` is used by error messages
// 76, 108, 145 to 149, 166, 169 and 170 and ignored by the others; 76, 108,
// 145 and 166 need it (null is an assertion failure).
MessageBoxRequest BuildErrorMessage(ErrorMsg message, bool bChoice = false,
                                    const char* detail = nullptr);
MessageBoxRequest BuildImportantMessage(InfoMsg message, bool bChoice = false);
MessageBoxRequest BuildWarningMessage(WarningMsg message);
// The system's text for an errno value, caption "Error".
MessageBoxRequest BuildSystemErrorMessage(std::uint32_t code);

// Show the box through the current message sink; IDOK or IDCANCEL.
int ShowErrorMessage(ErrorMsg message, bool bChoice = false, const char* detail = nullptr);
int ShowImportantMessage(InfoMsg message, bool bChoice = false);
int ShowWarningMessage(WarningMsg message);
int ShowSystemErrorMessage(std::uint32_t code);
// A question the catalogue has no message for (before work that cannot be
// undone): a warning box with OK and Cancel; IDOK or IDCANCEL.
int AskQuestion(const std::string& caption, const std::string& text);
// The error message a file operation failed with.
int ShowFileErrorMessage(const CFileException& error);
// The same for an operation on `path`: a file that could not be opened or
// written (43, 44) gets a further line with the cause, as the system sees
// what stands at the path ("The folder /x does not exist.").
MessageBoxRequest BuildFileErrorMessage(const CFileException& error,
                                        const std::filesystem::path& path, bool bWriting);
int ShowFileErrorMessage(const CFileException& error, const std::filesystem::path& path,
                         bool bWriting);

}  // namespace kst
