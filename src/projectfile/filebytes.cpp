/*
 * Loads a file through POSIX calls under a size limit, with helpers that word paths and sizes for
 * the error messages. The type and size are checked on the open descriptor, and the limit is
 * checked again as data arrives. After a failure the output is empty.
 */
#include "projectfile/filebytes.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/text.h"

wxString displayPath(const boost::filesystem::path& path)
{
    return qrv::fromUtf8(path.string());
}

// Uses a larger unit only when it divides exactly: 1610612736 gives "1536 MiB", 1048577 gives
// "1048577 bytes" and 0 gives "0 bytes".
wxString sizeText(size_t bytes)
{
    const size_t mib = size_t(1) << 20, gib = size_t(1) << 30;
    if (bytes >= gib && bytes % gib == 0)
        return wxString::Format("%zu GiB", bytes / gib);
    if (bytes >= mib && bytes % mib == 0)
        return wxString::Format("%zu MiB", bytes / mib);
    return wxString::Format("%zu bytes", bytes);
}

bool readFileBytes(const boost::filesystem::path& path, size_t maxBytes, std::string& bytes,
                   wxString& error)
{
    bytes.clear();
    // Without O_NONBLOCK, opening a pipe that has no writer would hang before its type could be
    // checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = wxString::Format("Could not open %s: %s.", displayPath(path), std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = wxString::Format("%s is not a regular file.", displayPath(path));
        ::close(fd);
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = wxString::Format("%s is larger than the limit of %s.", displayPath(path),
                                 sizeText(maxBytes));
        ::close(fd);
        return false;
    }
    bytes.reserve(static_cast<size_t>(st.st_size));
    // The size is only a hint: the file may change while it is read.
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // The message is built before close, which may overwrite errno.
            error =
                wxString::Format("Could not read %s: %s.", displayPath(path), std::strerror(errno));
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (n == 0)
            break;
        // Checked before appending, so `bytes` never grows past `maxBytes` even if the file does.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            error = wxString::Format("%s is larger than the limit of %s.", displayPath(path),
                                     sizeText(maxBytes));
            ::close(fd);
            bytes.clear();
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}
