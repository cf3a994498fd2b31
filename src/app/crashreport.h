// The crash report: when the program dies of a fatal signal, the signal
// handler leaves a short report file behind (platform/fatalsignal.h). The
// next start finds it, gathers what it will send (that file, the version
// and this user's newest log files), shows the list to the user and, only
// when the user agrees, zips it and posts it to the report host named in
// the settings.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

namespace qrv {
class CancelSignal;
}
class SettingsStore;

struct CrashReportConfig {
    static constexpr const char* kHostKey = "report.host";
    static constexpr const char* kPortKey = "report.port";
    // Replies are read up to their status line only.
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

    // Empty: reports are never sent.
    std::string host;
    uint16_t port = 80;
    std::chrono::milliseconds connectTimeout{5000};
    // For sending the report and reading the status line.
    std::chrono::milliseconds replyTimeout{30000};

    bool enabled() const;
    static CrashReportConfig fromSettings(const SettingsStore& settings);
};

struct ReportFile {
    std::string name;         // its name in the report
    std::string description;  // what the user is told it is
    std::string bytes;
};

class CrashReport {
public:
    static constexpr int kMaxLogFiles = 6;
    // Only the end of a longer log file is sent.
    static constexpr std::size_t kMaxLogBytes = 1 << 20;
    static constexpr std::size_t kMaxPendingBytes = 64 * 1024;

    // Where the fatal-signal handler leaves its report in the user data
    // folder.
    static wxString pendingReportPath(const wxString& userDataDir);
    // The first lines the handler writes, prepared at start-up.
    static std::string pendingReportHeader(const wxString& version);

    // The report left by the last run, with the version and the newest log
    // files of `logDir` (but none of the process `currentPid`); nothing when
    // no report is waiting.
    static std::optional<CrashReport> loadPending(const wxString& userDataDir,
                                                  const wxString& logDir, long currentPid,
                                                  const wxString& version);

    // The files a report of `logDir` would hold besides the crash and
    // version files: up to six log files of the program (names "quorvia...
    // .log....", any case) that are regular files of this user, newest
    // first, described "log file 1" to "log file 6".
    static std::vector<ReportFile> logFiles(const wxString& logDir, long currentPid);

    const std::vector<ReportFile>& files() const { return files_; }
    // Adds "user_notes.txt" ("user report") unless `text` is empty.
    void addUserNotes(const std::string& text);

    // The files in one zip archive.
    std::string zip() const;
    static constexpr const char* kZipName = "QuorviaCrashReport.zip";

private:
    std::vector<ReportFile> files_;
};

// A multipart boundary of 32 random hexadecimal digits after a fixed
// prefix; nothing about the user or the machine goes into it.
std::string makeReportBoundary();

// Posts the zip file to the report host as the part "report" of a
// multipart form ("POST /submit HTTP/1.1"); true exactly when the host
// answers with status 200. Never throws; failures are logged.
bool uploadCrashReport(const CrashReportConfig& config, const std::string& zipName,
                       const std::string& zipBytes, const std::string& userAgent,
                       const qrv::CancelSignal* cancel = nullptr);
