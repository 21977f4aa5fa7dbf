#pragma once
// Writing a file so that a failure never costs the file that stood there.
//
// Every file the program writes (engine, cam and flow files, reports, chart
// pictures, settings and their copies) goes through CSafeFileWriter: the
// bytes go to a temporary file beside the target, which replaces the target
// by a rename only when everything was written. A failed write removes the
// temporary file and leaves the old one whole.
//
// What stands at the target decides first, before a byte is written:
// - nothing: a new file is made, with the usual 0666 less the umask;
// - a symbolic link: it is followed (the file it points to is replaced, the
//   link stays a link); a loop of links is refused;
// - a regular file: it is replaced, keeping its owner, group and mode where
//   the system allows (the superuser saving another user's file leaves it
//   that user's); a file without any write permission bit is refused, even
//   for the superuser, as editors refuse it;
// - anything else (a folder, a named pipe, a device): refused, nothing opened.
// Refusals and failures raise CFileException: 43 when the target is refused
// or no temporary file can be made beside it, 44 when writing fails, 46 when
// the written file cannot be flushed, closed or put in place.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string_view>

namespace kst {

class CSafeFileWriter {
public:
    // Checks the target and opens the temporary file beside it.
    explicit CSafeFileWriter(const std::filesystem::path& target);
    // Removes the temporary file unless Commit() put it in place.
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    // A stream onto the temporary file, for writers that stream; its fail
    // state tells a failed write. Write() is the same with an exception.
    std::ostream& Stream();
    void Write(std::string_view bytes);

    // Flushes and closes the temporary file, gives it the replaced file's
    // owner and mode, and renames it over the target.
    void Commit();

private:
    class FdBuf;

    std::filesystem::path m_target;  // the file replaced: the target, links followed
    std::filesystem::path m_temp;
    int m_fd = -1;
    std::unique_ptr<FdBuf> m_buf;
    std::unique_ptr<std::ostream> m_stream;
    bool m_bCommitted = false;
};

// The whole of `bytes` to `path` through a CSafeFileWriter.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace kst
