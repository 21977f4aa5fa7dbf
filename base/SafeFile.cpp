#include "base/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <streambuf>
#include <string>
#include <system_error>

#include "base/FileError.h"

namespace kst {

namespace fs = std::filesystem;

namespace {

// Writes all of `size` bytes, riding out interruptions; false on failure.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The target with its links followed. Each link is followed in turn, so a
// link whose file is not there yet names the file to create.
fs::path FollowLinks(const fs::path& target) {
    std::error_code ec;
    fs::path path = target;
    for (int hops = 0; fs::is_symlink(fs::symlink_status(path, ec)); ++hops) {
        const fs::path to = fs::read_symlink(path, ec);
        if (ec || hops == 40) throw CFileException(FileError::Open);
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return path;
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace

// A stream buffer over the temporary file's descriptor: a failed write puts
// the stream in its fail state.
class CSafeFileWriter::FdBuf : public std::streambuf {
public:
    explicit FdBuf(int fd) : m_fd(fd) { setp(m_buffer, m_buffer + sizeof m_buffer); }

    bool Flush() {
        const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
        if (n > 0 && !WriteAll(m_fd, pbase(), n)) return false;
        setp(m_buffer, m_buffer + sizeof m_buffer);
        return true;
    }

protected:
    int_type overflow(int_type ch) override {
        if (!Flush()) return traits_type::eof();
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
        return ch;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n >= static_cast<std::streamsize>(epptr() - pptr())) {
            if (!Flush() || !WriteAll(m_fd, s, static_cast<std::size_t>(n))) return 0;
            return n;
        }
        traits_type::copy(pptr(), s, static_cast<std::size_t>(n));
        pbump(static_cast<int>(n));
        return n;
    }
    int sync() override { return Flush() ? 0 : -1; }

private:
    int m_fd;
    char m_buffer[65536];
};

CSafeFileWriter::CSafeFileWriter(const fs::path& target) : m_target(FollowLinks(target)) {
    std::error_code ec;
    const fs::file_status existing = fs::status(m_target, ec);
    if (!ec && fs::exists(existing)) {
        if (!fs::is_regular_file(existing)) throw CFileException(FileError::Open);
        // The rename below would replace a file its owner made read-only
        // silently, even for the superuser whom the permission bits let by.
        const auto writable =
            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if ((existing.permissions() & writable) == fs::perms::none ||
            ::access(m_target.c_str(), W_OK) != 0)
            throw CFileException(FileError::Open);
    }
    const fs::path dir = m_target.has_parent_path() ? m_target.parent_path() : fs::path(".");
    std::string name = (dir / ("." + m_target.filename().string() + ".XXXXXX")).string();
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0) throw CFileException(FileError::Open);
    m_temp = name;
    m_buf = std::make_unique<FdBuf>(m_fd);
    m_stream = std::make_unique<std::ostream>(m_buf.get());
}

CSafeFileWriter::~CSafeFileWriter() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_bCommitted && !m_temp.empty()) ::unlink(m_temp.c_str());
}

std::ostream& CSafeFileWriter::Stream() { return *m_stream; }

void CSafeFileWriter::Write(std::string_view bytes) {
    if (!m_stream->write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw CFileException(FileError::Write);
}

void CSafeFileWriter::Commit() {
    if (m_bCommitted || m_fd < 0) throw CFileException(FileError::Close);
    if (!*m_stream || !m_buf->Flush()) throw CFileException(FileError::Write);
    if (::fsync(m_fd) != 0) throw CFileException(FileError::Close);

    // The replaced file keeps its owner and mode. Giving a file away needs
    // the superuser; for anyone else the new file is theirs, and then it
    // keeps no set-id bit that would act with their rights.
    struct stat st {};
    mode_t mode = 0666 & ~CurrentUmask();
    if (::stat(m_target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        mode = st.st_mode & 07777;
        if (::fchown(m_fd, st.st_uid, st.st_gid) != 0) {
            struct stat mine {};
            if (::fstat(m_fd, &mine) != 0 || mine.st_uid != st.st_uid || mine.st_gid != st.st_gid)
                mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
        }
    }
    if (::fchmod(m_fd, mode) != 0) throw CFileException(FileError::Close);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) throw CFileException(FileError::Close);
    if (std::rename(m_temp.c_str(), m_target.c_str()) != 0) throw CFileException(FileError::Close);
    m_bCommitted = true;
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    CSafeFileWriter file(path);
    file.Write(bytes);
    file.Commit();
}

}  // namespace kst
