/*
 * Replaces a file through a temporary copy and reads files up to a size limit. Writing goes
 * through create, set permissions, write, sync, close, read back and rename, and the order
 * matters: the target's name changes hands only after the copy has been compared. Reading opens
 * first and then examines the open descriptor. Fd closes descriptors on every way out, and fail
 * turns errno into the caller's message.
 */
#include "platform/safefile.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

namespace qrv {

namespace {

// The default argument is evaluated at each call, so it picks up errno there. It returns false so
// that callers can return its result directly.
bool fail(std::string* error, const std::string& what, int code = errno)
{
    if (error)
        *error = what + ": " + std::strerror(code);
    return false;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now so that the result of the close can be checked.
    bool close()
    {
        const int fd = fd_;
        // Cleared before closing, so the destructor does not close the number again, even after a
        // failed close, when it may already belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that makes no progress counts as a failure, so the loop cannot spin.
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads at most `limit` + 1 bytes so that a longer file is noticed.
bool readUpTo(int fd, size_t limit, std::string& out)
{
    out.clear();
    char buffer[65536];
    // The size is tested before each read of up to 65536 bytes, so `out` can pass the limit by a
    // whole buffer: with a limit of 10 and a file of 100000 bytes, one read may leave 65536 bytes.
    // At exactly the limit it reads once more, to tell the end of the file from a longer one.
    while (out.size() <= limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        out.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool writeFileReplacing(const wxString& path, const std::string& bytes, std::string* error)
{
    const std::string target(path.fn_str());
    // In the same folder, and so on the same file system, where rename can replace the target in
    // one step.
    std::string pattern = target + ".tmp-XXXXXX";
    // mkstemp writes the chosen name over the X's, so it needs a modifiable, terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    Fd fd(::mkstemp(name.data()));
    if (fd.get() < 0)
        return fail(error, "cannot create a temporary file beside '" + target + "'");
    const std::string temp(name.data());
    auto failAndRemove = [&](const std::string& what) {
        // Saved first, because unlink may change errno.
        const int code = errno;
        ::unlink(temp.c_str());
        return fail(error, what, code);
    };

    // A replaced file keeps its permissions; a new one gets the usual ones.
    struct stat old {};
    // mkstemp creates the file for its owner alone, so the mode has to be set explicitly.
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd.get(), mode) != 0)
        return failAndRemove("cannot set the permissions of '" + temp + "'");
    if (!writeAll(fd.get(), bytes))
        return failAndRemove("cannot write '" + temp + "'");
    if (::fsync(fd.get()) != 0)
        return failAndRemove("cannot sync '" + temp + "'");
    if (!fd.close())
        return failAndRemove("cannot close '" + temp + "'");

    std::string back;
    {
        Fd in(::open(temp.c_str(), O_RDONLY | O_CLOEXEC));
        // Limiting the read to the expected size still reveals extra bytes, which then fail the
        // comparison.
        if (in.get() < 0 || !readUpTo(in.get(), bytes.size(), back))
            return failAndRemove("cannot read back '" + temp + "'");
    }
    if (back != bytes) {
        // No system call failed here, so errno is given a value for the message to report.
        errno = EIO;
        return failAndRemove("the copy read back from '" + temp + "' differs");
    }

    if (::rename(temp.c_str(), target.c_str()) != 0)
        return failAndRemove("cannot replace '" + target + "'");

    // The rename itself must reach the disk too.
    const std::string dir(wxFileName(path).GetPath(wxPATH_GET_VOLUME).fn_str());
    // A bare file name has no folder part; its folder is the current one.
    Fd dirFd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The result is not reported: the file has already been replaced by now.
    if (dirFd.get() >= 0)
        ::fsync(dirFd.get());
    return true;
}

ReadStatus readFileLimited(const wxString& path, std::size_t maxBytes, std::string& out,
                           std::string* error)
{
    out.clear();
    const std::string name(path.fn_str());
    // Non-blocking, so that a pipe of that name cannot hang the caller.
    Fd fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        const int code = errno;
        fail(error, "cannot open '" + name + "'", code);
        // Only a missing file or folder on the path gives NotFound; a refused permission, for
        // instance, gives Failed.
        return code == ENOENT ? ReadStatus::NotFound : ReadStatus::Failed;
    }
    struct stat status {};
    // Asking about the descriptor, not the name, describes the very file that will be read, even
    // if the name is replaced meanwhile.
    if (::fstat(fd.get(), &status) != 0) {
        fail(error, "cannot read the status of '" + name + "'");
        return ReadStatus::Failed;
    }
    if (!S_ISREG(status.st_mode)) {
        if (error)
            *error = "'" + name + "' is not a regular file";
        return ReadStatus::Failed;
    }
    if (!readUpTo(fd.get(), maxBytes, out)) {
        fail(error, "cannot read '" + name + "'");
        out.clear();
        return ReadStatus::Failed;
    }
    if (out.size() > maxBytes) {
        if (error)
            *error = "'" + name + "' is larger than " + std::to_string(maxBytes) + " bytes";
        // Cleared so that a caller never sees part of a file.
        out.clear();
        return ReadStatus::TooLarge;
    }
    return ReadStatus::Ok;
}

}  // namespace qrv
