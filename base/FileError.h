#pragma once
// The one exception kind of file operations: it carries the number of the
// error message that describes the failure (43 open, 44 write, 45 read or
// early end, 46 close, 47 invalid value, 48 wrong version, and the format
// messages of the readers). The operation that opened the file catches it
// once and shows the message with ShowErrorMessage.

#include <cstdint>
#include <exception>

namespace kst {

class CFileException : public std::exception {
public:
    explicit CFileException(std::uint16_t nMessage) : m_nMessage(nMessage) {}
    std::uint16_t GetMessageNumber() const { return m_nMessage; }
    const char* what() const noexcept override { return "file error"; }

private:
    std::uint16_t m_nMessage;  // error message number of the catalogue
};

namespace FileError {
inline constexpr std::uint16_t Open = 43;
inline constexpr std::uint16_t Write = 44;
inline constexpr std::uint16_t Read = 45;
inline constexpr std::uint16_t Close = 46;
inline constexpr std::uint16_t InvalidValue = 47;
inline constexpr std::uint16_t WrongVersion = 48;
}  // namespace FileError

}  // namespace kst
