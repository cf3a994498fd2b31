/*
 * Gathers the crash record of an earlier run with recent logs, packs them as a zip and posts that
 * over HTTP. loadPending builds the report and takes its logs from logFiles; the user's notes are
 * added last, and zip turns the list into the bytes that uploadCrashReport sends. fromSettings
 * decides beforehand whether there is a usable host. File problems lead to a smaller report or
 * none, and upload failures to a logged message and false.
 */
#include "app/crashreport.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <glog/logging.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/regex.h>
#include <wx/zipstrm.h>

#include "app/settingsstore.h"
#include "base/text.h"
#include "platform/names.h"
#include "platform/safefile.h"
#include "platform/tcpclient.h"

namespace {

// Entries of the log folder looked at, at most: a folder flooded with files
// must not stall the start.
constexpr int kMaxLogEntries = 4096;

// A log file that passed the name, type and owner checks. Only its time and name are needed for
// sorting, so contents are read later, and just for the newest files.
struct LogCandidate {
    wxString path;
    wxString name;
    time_t modified;
};

// The last `maxBytes` of a file; nothing when it cannot be read.
std::optional<std::string> readTail(const wxString& path, std::size_t maxBytes)
{
    // O_NOFOLLOW makes the open fail if the path has become a link since logFiles checked it with
    // lstat.
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> result;
    struct stat status {};
    // The check is made on the open descriptor, so it concerns the very file that is read,
    // whatever happens to the path meanwhile.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        const off_t size = status.st_size;
        // With a limit of 1048576, a file of 1500000 bytes is read from offset 451424; a file
        // within the limit is read from 0.
        const off_t start =
            size > static_cast<off_t>(maxBytes) ? size - static_cast<off_t>(maxBytes) : 0;
        std::string bytes(static_cast<std::size_t>(size - start), '\0');
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done,
                                      start + static_cast<off_t>(done));
            if (n < 0 && errno == EINTR)
                continue;
            // Zero means the file became shorter after its size was taken. Then, as after a read
            // error, the bytes read so far are kept and the unused rest is trimmed below.
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
        result = std::move(bytes);
    }
    ::close(fd);
    return result;
}

}  // namespace

bool CrashReportConfig::enabled() const
{
    // Port 0 is how fromSettings marks a port it could not accept, so it must count as switched
    // off.
    return qrv::isPlainHostName(host) && port != 0;
}

CrashReportConfig CrashReportConfig::fromSettings(const SettingsStore& settings)
{
    CrashReportConfig config;
    config.host = settings.get<std::string>(kHostKey).value_or("");
    const std::string port = settings.get<std::string>(kPortKey).value_or("80");
    unsigned value = 0;
    // The whole text must be a number: "80x" stops before the end, "70000" exceeds 65535 and an
    // empty text does not parse, so each gives port 0. Only a missing setting falls back to 80.
    const auto [end, code] = std::from_chars(port.data(), port.data() + port.size(), value);
    config.port = code == std::errc() && end == port.data() + port.size() && value <= 65535
                      ? static_cast<uint16_t>(value)
                      : 0;
    // The warning is for a host that was named but cannot be used; leaving the host unset is a
    // normal choice and stays silent.
    if (!config.host.empty() && !config.enabled()) {
        LOG(WARNING) << "Crash reports switched off: the settings name no usable report host "
                        "and port";
        config.host.clear();
    }
    return config;
}

wxString CrashReport::pendingReportPath(const wxString& userDataDir)
{
    // loadPending looks in this same place, so the writer of the report and its reader must both
    // use this path.
    return userDataDir + wxFILE_SEP_PATH + "crash-report.txt";
}

std::string CrashReport::pendingReportHeader(const wxString& version)
{
    return std::string(qrv::kApplicationName) + " " + qrv::toUtf8(version) + "\n";
}

std::vector<ReportFile> CrashReport::logFiles(const wxString& logDir, long currentPid)
{
    // Keeps wxWidgets from showing its own error message when the log folder cannot be opened; the
    // result is then simply empty.
    wxLogNull quiet;
    std::vector<ReportFile> files;
    wxDir dir(logDir);
    if (!dir.IsOpened())
        return files;
    // Something must stand between "quorvia" and ".log.": "quorvia.x.log.INFO.1234" matches,
    // "quorvia.log.INFO" does not.
    static const wxRegEx pattern("^quorvia.+\\.log\\..+$", wxRE_EXTENDED | wxRE_ICASE | wxRE_NOSUB);
    // For process 1234 this is ".1234"; names ending so are left out, which keeps the running
    // program's own logs from the report.
    const wxString ownSuffix = wxString::Format(".%ld", currentPid);
    std::vector<LogCandidate> candidates;
    wxString name;
    int seen = 0;
    // The limit counts every entry the folder yields, matching or not. Sorting comes afterwards,
    // so it covers only the entries seen.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
         more && seen < kMaxLogEntries; more = dir.GetNext(&name), ++seen) {
        if (!pattern.Matches(name) || name.EndsWith(ownSuffix))
            continue;
        const wxString path = logDir + wxFILE_SEP_PATH + name;
        struct stat status {};
        // Regular files of this user only, never what a link points to.
        if (::lstat(path.fn_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != ::getuid())
            continue;
        candidates.push_back({path, name, status.st_mtime});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const LogCandidate& a, const LogCandidate& b) {
                         // Times are compared in whole seconds; files of the same second are
                         // ordered by name, the greater first, so that the result does not depend
                         // on the folder's own order.
                         if (a.modified != b.modified)
                             return a.modified > b.modified;
                         return a.name > b.name;
                     });
    for (const LogCandidate& candidate : candidates) {
        if (static_cast<int>(files.size()) == kMaxLogFiles)
            break;
        // A file that cannot be read takes none of the places: the next older one moves up, and
        // the numbering in the descriptions has no gaps.
        std::optional<std::string> bytes = readTail(candidate.path, kMaxLogBytes);
        if (!bytes)
            continue;
        files.push_back({qrv::toUtf8(candidate.name),
                         "log file " + std::to_string(files.size() + 1), std::move(*bytes)});
    }
    return files;
}

std::optional<CrashReport> CrashReport::loadPending(const wxString& userDataDir,
                                                    const wxString& logDir, long currentPid,
                                                    const wxString& version)
{
    const wxString path = pendingReportPath(userDataDir);
    std::string crash;
    std::string error;
    const qrv::ReadStatus status = qrv::readFileLimited(path, kMaxPendingBytes, crash, &error);
    // No waiting report is the usual case and is not logged; any other failure is. The file is not
    // removed here in either case.
    if (status == qrv::ReadStatus::NotFound)
        return std::nullopt;
    if (status != qrv::ReadStatus::Ok) {
        LOG(WARNING) << "Cannot read the crash report '" << qrv::toUtf8(path) << "': " << error;
        return std::nullopt;
    }
    CrashReport report;
    // The order here is the order of the list shown to the user and of the entries in the zip:
    // crash record, version, then logs.
    report.files_.push_back({"crash.txt", "what was recorded about the error", crash});
    report.files_.push_back({"version.txt", "version information", qrv::toUtf8(version)});
    for (ReportFile& log : logFiles(logDir, currentPid))
        report.files_.push_back(std::move(log));
    return report;
}

void CrashReport::addUserNotes(const std::string& text)
{
    // Each call appends an entry of the same name, so call this once, before zip.
    if (!text.empty())
        files_.push_back({"user_notes.txt", "user report", text});
}

std::string CrashReport::zip() const
{
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream archive(memory);
        for (const ReportFile& file : files_) {
            archive.PutNextEntry(wxString::FromUTF8(file.name));
            archive.Write(file.bytes.data(), file.bytes.size());
        }
        // Closing writes the zip's directory at the end of the stream; the bytes are complete only
        // after this and must not be copied out earlier.
        archive.Close();
    }
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::string makeReportBoundary()
{
    std::random_device random;
    std::ostringstream text;
    text << "QuorviaReport";
    static const char kHex[] = "0123456789abcdef";
    // Each digit uses four random bits, 128 in all. The zip bytes are not searched for the
    // boundary; its length is what makes a chance match practically impossible.
    for (int i = 0; i < 32; ++i)
        text << kHex[random() & 0xf];
    return text.str();
}

bool uploadCrashReport(const CrashReportConfig& config, const std::string& zipName,
                       const std::string& zipBytes, const std::string& userAgent,
                       const qrv::CancelSignal* cancel)
{
    if (!config.enabled()) {
        LOG(WARNING) << "No report host is configured; the crash report is not sent";
        return false;
    }
    // Connecting, sending and reading can throw; the handler below turns any standard exception
    // into a logged failure.
    try {
        using Clock = qrv::TcpClient::Clock;
        qrv::TcpClient client(cancel);
        client.connect(config.host, config.port, config.connectTimeout);

        const std::string boundary = makeReportBoundary();
        std::string quotedName;
        for (const char c : zipName) {
            if (c == '"' || c == '&')
                quotedName += '&';
            quotedName += c;
        }
        // In the body the boundary is preceded by two hyphens, and the closing one is also
        // followed by two, while the Content-Type header names it bare.
        std::string body = "--" + boundary + "\r\n";
        body +=
            "Content-Disposition: form-data; name=\"report\"; filename=\"" + quotedName + "\"\r\n";
        body += "Content-Type: application/x-zip-compressed\r\n";
        body += "\r\n";
        body += zipBytes;
        // This leading line break belongs to the boundary, not to the zip data.
        body += "\r\n--" + boundary + "--\r\n";

        std::string request = "POST /submit HTTP/1.1\r\n";
        request += "Host: " + qrv::hostHeader(config.host, config.port) + "\r\n";
        request += "User-Agent: " + userAgent + "\r\n";
        request += "Accept: */*\r\n";
        request += "Content-Type: multipart/form-data; boundary=" + boundary + "\r\n";
        // The length covers the part headers and both boundary lines too, so the body has to be
        // complete before the header is written.
        request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        request += "\r\n";
        request += body;

        // One deadline covers both sending and waiting: with the default 30 seconds, an upload
        // that takes 20 leaves 10 for the status line.
        const Clock::time_point deadline = Clock::now() + config.replyTimeout;
        client.writeAll(request, deadline);
        std::string reply;
        const std::size_t lineEnd =
            client.readUntil(reply, "\r\n", 0, CrashReportConfig::kMaxReplyBytes, deadline);
        if (lineEnd == std::string::npos) {
            LOG(ERROR) << "The report host closed the connection without a status";
            return false;
        }
        std::istringstream status(reply.substr(0, lineEnd));
        std::string protocol;
        unsigned code = 0;
        // "HTTP/1.1 200 OK" yields the protocol and 200; a second word that is not a number puts
        // the stream in a failed state, which the next check rejects.
        status >> protocol >> code;
        if (!status || protocol.compare(0, 5, "HTTP/") != 0) {
            LOG(ERROR) << "The report host answered with no HTTP status line";
            return false;
        }
        // Other success codes such as 204, and redirects, count as failures too; no redirect is
        // followed.
        if (code != 200) {
            LOG(ERROR) << "The report host answered with status " << code;
            return false;
        }
        LOG(INFO) << "Crash report sent";
        return true;
    } catch (const std::exception& e) {
        LOG(ERROR) << "Exception (" << e.what() << ") while sending the crash report";
        return false;
    }
}
