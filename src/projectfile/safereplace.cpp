#include "projectfile/safereplace.h"

#include <cerrno>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <glog/logging.h>
#include <boost/filesystem/operations.hpp>

#include "base/text.h"
#include "projectfile/filebytes.h"

namespace fs = boost::filesystem;

namespace {

// Hops through symbolic links before the path counts as a loop.
constexpr int kMaxLinkHops = 40;

wxString systemError(const char* what, const fs::path& path, int error)
{
    return wxString::Format("%s %s: %s.", what, displayPath(path), std::strerror(error));
}

// Creates a new file with a name of its own beside `target`; its mode
// follows the umask, as any new file.
int createTemporary(const fs::path& target, fs::path& temporary, wxString& error)
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    int lastError = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        // Cut long names so that the temporary name stays within the
        // length a folder entry may have.
        const std::string name = target.filename().string().substr(0, 200);
        temporary = folder / ("." + name + "." + suffix + ".saving");
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        lastError = errno;
        if (lastError != EEXIST)
            break;
    }
    error = systemError("Could not create a temporary file in", folder, lastError);
    return -1;
}

bool writeAll(int fd, const std::string& bytes, int& failure)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failure = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here is not worth failing a
// save whose file is already in place.
void syncFolder(const fs::path& folder)
{
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fsync(fd) != 0)
        LOG(WARNING) << "Could not flush folder " << folder.string() << ": "
                     << std::strerror(errno);
    ::close(fd);
}

// A file the user has made read-only, or one this process may not write
// (another user's in a shared folder), stays as it is: renaming over it
// would replace it although it could not be opened for writing. A file
// without any write permission bit counts as read-only even for a process
// that the permissions do not bind. Answers 0, or why it may not be written.
int overwriteRefusal(const fs::path& target, const struct stat& status)
{
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return errno;
    return 0;
}

}  // namespace

bool resolveSaveTarget(const fs::path& path, fs::path& target, wxString& error)
{
    target = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        boost::system::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec)))
            return true;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            error = wxString::Format("Could not follow the link %s: %s.", displayPath(target),
                                     ec.message());
            return false;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    error = wxString::Format("%s is a loop of symbolic links.", displayPath(path));
    return false;
}

bool replaceFileSafely(const fs::path& path, const std::string& bytes, const ReadBackCheck& check,
                       wxString& error)
{
    fs::path target;
    if (!resolveSaveTarget(path, target, error))
        return false;

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        error = wxString::Format("%s is not a regular file.", displayPath(target));
        return false;
    }
    if (const int refusal = replacing ? overwriteRefusal(target, old) : 0) {
        error = systemError("Could not open for writing", target, refusal);
        return false;
    }

    fs::path temporary;
    const int fd = createTemporary(target, temporary, error);
    if (fd < 0)
        return false;

    auto fail = [&](const wxString& why) {
        error = why;
        if (::unlink(temporary.c_str()) != 0 && errno != ENOENT)
            LOG(WARNING) << "Could not remove " << temporary.string() << ": "
                         << std::strerror(errno);
        return false;
    };

    int failure = 0;
    if (!writeAll(fd, bytes, failure)) {
        ::close(fd);
        return fail(systemError("Could not write", temporary, failure));
    }
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0)
        LOG(WARNING) << "Could not give " << temporary.string() << " the permissions of "
                     << target.string() << ": " << std::strerror(errno);
    if (::fsync(fd) != 0) {
        failure = errno;
        ::close(fd);
        return fail(systemError("Could not flush", temporary, failure));
    }
    if (::close(fd) != 0)
        return fail(systemError("Could not close", temporary, errno));

    std::string readBack;
    wxString readError;
    if (!readFileBytes(temporary, bytes.size(), readBack, readError))
        return fail(readError);
    if (readBack != bytes)
        return fail(
            wxString::Format("%s does not hold what was written to it.", displayPath(temporary)));
    if (check && !check(readBack, readError))
        return fail(readError);

    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return fail(wxString::Format("Could not rename %s to %s: %s.", displayPath(temporary),
                                     displayPath(target), std::strerror(errno)));
    syncFolder(target.parent_path());
    return true;
}
