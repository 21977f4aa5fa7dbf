#pragma once
// Line-oriented text streams of the engine, cam, flow and settings files.
//
// On disk the files are Windows-1252 with CR LF line ends; in memory text is
// UTF-8 with '\n'. A reader takes the whole file at once (LF or CR LF ends,
// lines of any length) and a writer collects the lines and replaces the
// target file only when everything was written, so a failed save leaves the
// old file whole. Failures raise CFileException with the catalogue's file
// message numbers (43 open, 44 write, 45 read, 46 close).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/FileError.h"
#include "base/SafeFile.h"

namespace kst {

class CTextReader {
public:
    // Reads the file whole (ReadFileBytes: 43 when it cannot be opened or is
    // not a regular file, 45 when it is too large). A file with NUL bytes is
    // no text file at all (a binary file, a record of another program):
    // CFileException(nNotText), the reader's message for a file of another
    // kind where it has one.
    static CTextReader FromFile(const std::filesystem::path& path,
                                std::uint16_t nNotText = FileError::Read);
    // From text already in memory (UTF-8, '\n' or "\r\n" ends).
    explicit CTextReader(std::string_view utf8Text);

    // The next line without its line end. False at the end of the text.
    bool ReadLine(std::string& line);
    // The next line, or CFileException(45) at the end of the text.
    std::string ReadLineOrThrow();
    // The next `count` characters (Unicode code points, line breaks count as
    // one), or false when the text ends first.
    bool ReadChars(std::size_t count, std::string& out);
    // The next character (-1 at the end) without or with taking it.
    int PeekChar() const;
    int GetChar();

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // 1-based number of the line the next read starts on (for messages).
    int LineNumber() const { return m_line; }
    std::size_t Position() const { return m_pos; }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;  // UTF-8, '\n' line ends
    std::size_t m_pos = 0;
    int m_line = 1;
};

class CTextWriter {
public:
    void Write(std::string_view utf8);
    void WriteLine(std::string_view utf8) {
        Write(utf8);
        Write("\n");
    }
    const std::string& Text() const { return m_text; }
    void Clear() { m_text.clear(); }

    // Replaces `path` with the collected text (Windows-1252, CR LF) through
    // CSafeFileWriter. Throws CFileException 43, 44 or 46; on any failure the
    // old file is left as it was.
    void SaveToFile(const std::filesystem::path& path, bool append = false) const;

private:
    std::string m_text;  // UTF-8, '\n' line ends
};

// Windows-1252 <-> UTF-8. Characters that Windows-1252 cannot hold are
// written as '?'; undefined Windows-1252 bytes read as U+FFFD.
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view utf8);

// No file the program reads comes near this: engine files are some tens of
// kilobytes, the largest data files a few megabytes.
inline constexpr std::size_t kMaxReadFileBytes = 64u * 1024u * 1024u;
// Reads a whole file as bytes. Throws CFileException(43) when it cannot be
// opened or is not a regular file (a folder, a named pipe, a device: nothing
// waits for a writer), CFileException(45) when it cannot be read or is larger
// than kMaxReadFileBytes.
std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace kst
