// The check for a newer version: one HTTP/1.0 request to the update host
// named in the settings, whose YAML reply announces the newest stable
// release. It runs once, on a thread of its own that the start page starts;
// the outcome is left in atomic flags and, before the finished flag is set,
// in three texts the start page reads on the GUI thread. Every step is
// logged and no failure is shown to the user.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/tcpclient.h"

class SettingsStore;

struct UpdateCheckConfig {
    // Settings keys of the host, port and path. An empty host switches the
    // check off.
    static constexpr const char* kHostKey = "update.host";
    static constexpr const char* kPortKey = "update.port";
    static constexpr const char* kPathKey = "update.path";
    static constexpr const char* kDefaultPath = "/version_info.php?format=yaml";
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

    std::string host;
    uint16_t port = 80;
    std::string path = kDefaultPath;
    // The running program's version text.
    std::string localVersion;
    std::chrono::milliseconds connectTimeout{5000};
    // For the whole reply, from the end of the request.
    std::chrono::milliseconds readTimeout{10000};

    // The check is made only with a host and a path fit to send.
    bool enabled() const;

    // From the settings; a port that is not a number from 1 to 65535 or a
    // path that does not start with '/' or holds spaces or control
    // characters leaves the check off (and is logged).
    static UpdateCheckConfig fromSettings(const SettingsStore& settings,
                                          const std::string& localVersion);
};

class UpdateChecker {
public:
    explicit UpdateChecker(UpdateCheckConfig config);

    // The thread body: the whole check, once. Never throws.
    void run();
    // Ends a check in progress soon (its network waits fail); thread-safe.
    void cancel() { cancel_.raise(); }

    // The outcome: finished (a newer version found, or the latest running),
    // or failed, or neither while the check runs.
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    bool failed() const { return failed_.load(std::memory_order_acquire); }
    bool updateAvailable() const { return updateAvailable_.load(std::memory_order_acquire); }
    // Valid once finished() has been seen.
    std::string getFilename() const { return filename_; }
    std::string getUrl() const { return url_; }
    std::string getBlog() const { return blog_; }

    // Whether `remote` is newer than the running version, comparing the four
    // numbers in order. Throws std::runtime_error "invalid remote version
    // format" or "invalid local version format" for a text that is not four
    // dot-separated decimal numbers (or holds one beyond 32 bits).
    bool isNewerVersion(const std::string& remote) const;

    // Whether `url` may be offered as a link: https on `host` (any case,
    // optionally with a port) and nothing but printable ASCII without spaces.
    static bool isSafeAddress(const std::string& url, const std::string& host);

    const UpdateCheckConfig& config() const { return config_; }

private:
    // The request, the reply and its document; throws for network and YAML
    // errors, sets failed for the rest.
    void check();
    void fail();

    UpdateCheckConfig config_;
    qrv::CancelSignal cancel_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> failed_{false};
    std::atomic<bool> updateAvailable_{false};
    std::string filename_;
    std::string blog_;
    std::string url_;
};
