/*
 * Converts between Windows-1252 files with CR LF ends and UTF-8 text with '\n', and reads whole
 * files under a size limit. Reading goes from ReadFileBytes through Cp1252ToUtf8 into a
 * CTextReader, whose read calls then move one shared position and line count through the text in
 * memory. Saving runs the other way: the collected text is converted, its line ends are expanded,
 * and WriteFileAtomically puts the result in place.
 */
#include "base/TextStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "base/FileError.h"
#include "base/SafeFile.h"

namespace kst {
namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks an undefined byte.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The lead byte carries the top bits and each following byte six more: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i`; malformed bytes decode as themselves
// (read as Windows-1252) so nothing is lost.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // Checks the bound as well as the bit pattern, so a sequence cut off by the end of the text is
    // not read past it.
    auto cont = [&](std::size_t k) {
        return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
    };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0 && cont(i + 1)) {
        char32_t cp = ((b0 & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
        i += 2;
        return cp;
    }
    if ((b0 & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
        char32_t cp = ((b0 & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                      (static_cast<unsigned char>(s[i + 2]) & 0x3F);
        i += 3;
        return cp;
    }
    if ((b0 & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        char32_t cp = ((b0 & 0x07) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 12) |
                      ((static_cast<unsigned char>(s[i + 2]) & 0x3F) << 6) |
                      (static_cast<unsigned char>(s[i + 3]) & 0x3F);
        i += 4;
        return cp;
    }
    // A stray byte or a broken sequence yields U+FFFD and uses up one byte, so decoding resumes at
    // the very next one and the caller's loop keeps moving.
    ++i;
    return 0xFFFD;
}

// Judges by the lead byte alone. A byte that cannot lead a sequence counts as 1, so ReadChars
// advances on malformed text too.
std::size_t Utf8SequenceLength(unsigned char b0) {
    if (b0 < 0x80) return 1;
    if ((b0 & 0xE0) == 0xC0) return 2;
    if ((b0 & 0xF0) == 0xE0) return 3;
    if ((b0 & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else if (b < 0xA0) {
            // Bytes 0x80 to 0x9F are the ones whose code point differs from the byte value; from
            // 0xA0 up the two are equal and need no table.
            const char32_t cp = kCp1252High[b - 0x80];
            AppendUtf8(out, cp ? cp : 0xFFFD);
        } else {
            AppendUtf8(out, b);
        }
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = DecodeUtf8(utf8, i);
        // ASCII and U+00A0 to U+00FF map to the byte of the same value. Zero is settled here too,
        // so the table's 0 entries cannot match in the search below.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char byte = '?';
        // The index gives the byte: U+2013 stands at index 22 and becomes 0x96. A character that
        // is not found stays '?'.
        for (int k = 0; k < 32; ++k) {
            if (kCp1252High[k] == cp) {
                byte = static_cast<char>(0x80 + k);
                break;
            }
        }
        out += byte;
    }
    return out;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    // Opened without waiting: a named pipe with no writer would otherwise
    // block the open for ever. What is not a regular file (a pipe, a device,
    // a folder) is refused before a byte is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw CFileException(FileError::Open);
    struct stat st {};
    // The check uses the open descriptor, not the path, so it concerns the very file that is read
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw CFileException(FileError::Open);
    }
    // Tested before the reserve below, so an oversized file costs no memory.
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > kMaxReadFileBytes) {
        ::close(fd);
        throw CFileException(FileError::Read);
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    // The reported size serves for the reserve only; reading goes on until read() returns 0, so a
    // file that changes length meanwhile is taken as it is found.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            throw CFileException(FileError::Read);
        }
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxReadFileBytes) {
            ::close(fd);
            throw CFileException(FileError::Read);
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

CTextReader CTextReader::FromFile(const std::filesystem::path& path, std::uint16_t nNotText) {
    const std::string bytes = ReadFileBytes(path);
    // Tested on the raw bytes, before the conversion makes text of them.
    if (bytes.find('\0') != std::string::npos) throw CFileException(nNotText);
    return CTextReader(Cp1252ToUtf8(bytes));
}

CTextReader::CTextReader(std::string_view utf8Text) {
    m_text.reserve(utf8Text.size());
    for (std::size_t i = 0; i < utf8Text.size(); ++i) {
        // Drops a CR only when an LF follows; a lone CR stays in the text as an ordinary
        // character.
        if (utf8Text[i] == '\r' && i + 1 < utf8Text.size() && utf8Text[i + 1] == '\n') continue;
        m_text += utf8Text[i];
    }
}

// An empty line returns true with an empty string; false means the end. A final '\n' opens no
// further line, so "a\n" gives one line.
bool CTextReader::ReadLine(std::string& line) {
    line.clear();
    if (AtEnd()) return false;
    const std::size_t end = m_text.find('\n', m_pos);
    if (end == std::string::npos) {
        line.assign(m_text, m_pos, std::string::npos);
        m_pos = m_text.size();
    } else {
        line.assign(m_text, m_pos, end - m_pos);
        m_pos = end + 1;
        // Counted when a line end is consumed, so a last line without one leaves the number as it
        // is.
        ++m_line;
    }
    return true;
}

std::string CTextReader::ReadLineOrThrow() {
    std::string line;
    if (!ReadLine(line)) throw CFileException(FileError::Read);
    return line;
}

bool CTextReader::ReadChars(std::size_t count, std::string& out) {
    out.clear();
    // Works on local copies and stores them at the end, so a read that runs out of text leaves
    // position and line number unchanged, with `out` empty.
    std::size_t pos = m_pos;
    int lines = 0;
    for (std::size_t n = 0; n < count; ++n) {
        if (pos >= m_text.size()) return false;
        const auto b0 = static_cast<unsigned char>(m_text[pos]);
        if (b0 == '\n') ++lines;
        pos += Utf8SequenceLength(b0);
        // A sequence cut short at the end of the text would carry the position past it.
        if (pos > m_text.size()) pos = m_text.size();
    }
    out.assign(m_text, m_pos, pos - m_pos);
    m_pos = pos;
    m_line += lines;
    return true;
}

// Gives one byte of the UTF-8 text, so a character outside ASCII takes several GetChar calls. The
// unsigned cast keeps bytes in 0 to 255, apart from the -1 for the end.
int CTextReader::PeekChar() const {
    return AtEnd() ? -1 : static_cast<unsigned char>(m_text[m_pos]);
}

int CTextReader::GetChar() {
    if (AtEnd()) return -1;
    const int c = static_cast<unsigned char>(m_text[m_pos++]);
    if (c == '\n') ++m_line;
    return c;
}

void CTextWriter::Write(std::string_view utf8) { m_text.append(utf8); }

// The collected text is kept, so a second call with `append` adds the same text again unless
// Clear() comes between.
void CTextWriter::SaveToFile(const std::filesystem::path& path, bool append) const {
    std::string bytes;
    bytes.reserve(m_text.size() + m_text.size() / 16);
    const std::string cp = Utf8ToCp1252(m_text);
    for (char ch : cp) {
        // Each '\n' gains a CR, so the collected text must hold bare '\n' ends; one already
        // written as CR LF would get a second CR.
        if (ch == '\n') bytes += '\r';
        bytes += ch;
    }
    if (append) {
        std::error_code ec;
        // Appending rewrites the file whole: the old bytes go in front unconverted, with no line
        // end added between. The old file must therefore pass the checks and size limit of
        // ReadFileBytes.
        if (std::filesystem::exists(path, ec)) bytes.insert(0, ReadFileBytes(path));
    }
    WriteFileAtomically(path, bytes);
}

}  // namespace kst
