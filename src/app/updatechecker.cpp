/*
 * Asks the configured host over HTTP for the newest version, reads the YAML reply and publishes
 * the outcome for another thread to poll. run() makes a single pass through check(), which goes
 * from request to status line, headers, body, version comparison and address test. A pass ends in
 * either the failed or the finished flag, and exceptions from the steps become the failed flag in
 * run(). The texts are plain strings without a lock, so a reader must see the finished flag before
 * taking them.
 */
#include "app/updatechecker.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <glog/logging.h>
#include <yaml-cpp/yaml.h>

#include "app/settingsstore.h"

namespace {

// Four decimal groups; the only form a version text takes.
const std::regex& versionPattern()
{
    static const std::regex pattern(R"(^(\d+)\.(\d+)\.(\d+)\.(\d+)$)");
    return pattern;
}

std::array<int32_t, 4> versionNumbers(const std::string& text, const char* error)
{
    std::smatch groups;
    if (!std::regex_match(text, groups, versionPattern()))
        throw std::runtime_error(error);
    std::array<int32_t, 4> numbers{};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string group = groups[i + 1].str();
        const auto [end, code] =
            std::from_chars(group.data(), group.data() + group.size(), numbers[i]);
        // The pattern sets no limit on digits, so a group such as 4294967296 matches but does not
        // fit 32 bits; it is refused here instead of wrapping.
        if (code != std::errc() || end != group.data() + group.size())
            throw std::runtime_error(error);
    }
    return numbers;
}

// Accepts visible ASCII only. Spaces and line ends are refused, so a path cannot break up the
// request line it is put into. Bytes from 0x80 up fail whether `char` is signed or not. Empty text
// passes, so callers must test for that themselves.
bool isSendableText(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

// Port 0 is how fromSettings() marks a port setting it could not use.
bool UpdateCheckConfig::enabled() const
{
    return qrv::isPlainHostName(host) && !path.empty() && path[0] == '/' && isSendableText(path) &&
           port != 0;
}

UpdateCheckConfig UpdateCheckConfig::fromSettings(const SettingsStore& settings,
                                                  const std::string& localVersion)
{
    UpdateCheckConfig config;
    config.localVersion = localVersion;
    config.host = settings.get<std::string>(kHostKey).value_or("");
    config.path = settings.get<std::string>(kPathKey).value_or(kDefaultPath);
    const std::string port = settings.get<std::string>(kPortKey).value_or("80");
    unsigned value = 0;
    const auto [end, code] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The whole text must be a number in range: "8080" is taken, "80x" leaves a rest and gives 0,
    // and "70000" gives 0 rather than being cut to 4464.
    config.port = code == std::errc() && end == port.data() + port.size() && value <= 65535
                      ? static_cast<uint16_t>(value)
                      : 0;
    // An empty host is the ordinary way to have no check, so it brings no warning.
    if (!config.host.empty() && !config.enabled()) {
        LOG(WARNING) << "Update check switched off: the settings name no usable host, port "
                        "and path";
        config.host.clear();
    }
    return config;
}

UpdateChecker::UpdateChecker(UpdateCheckConfig config) : config_(std::move(config))
{
}

// Accepts an address only if it is https and names exactly `host`, with or without a port. Scheme
// and host are compared without regard to case.
bool UpdateChecker::isSafeAddress(const std::string& url, const std::string& host)
{
    const std::string scheme = "https://";
    if (host.empty() || !isSendableText(url) || lowerAscii(url.substr(0, scheme.size())) != scheme)
        return false;
    // Without a path `end` is npos; the length is then larger than what is left, and substr()
    // stops at the end of the text.
    const std::size_t end = url.find_first_of("/?#", scheme.size());
    const std::string authority = lowerAscii(url.substr(scheme.size(), end - scheme.size()));
    const std::string wanted = lowerAscii(host);
    if (authority == wanted)
        return true;
    // For host "updates", "updates:8443" goes on to the port test. "updates.other" fails for want
    // of the colon, and "updates:" is too short to hold a port.
    if (authority.size() <= wanted.size() + 1 || authority.compare(0, wanted.size(), wanted) != 0 ||
        authority[wanted.size()] != ':')
        return false;
    const std::string port = authority.substr(wanted.size() + 1);
    return port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool UpdateChecker::isNewerVersion(const std::string& remote) const
{
    const auto theirs = versionNumbers(remote, "invalid remote version format");
    const auto ours = versionNumbers(config_.localVersion, "invalid local version format");
    return theirs > ours;
}

void UpdateChecker::fail()
{
    failed_.store(true, std::memory_order_release);
}

// Entry point of the check's thread. An exception that left it would end the program, so it is
// logged and turned into a failure.
void UpdateChecker::run()
{
    LOG(INFO) << "Querying Quorvia website for updates";
    try {
        check();
    } catch (const std::exception& e) {
        LOG(ERROR) << "Exception (" << e.what() << ") during update check";
        fail();
    }
}

void UpdateChecker::check()
{
    if (!config_.enabled())
        throw std::runtime_error("no update host configured");
    using Clock = qrv::TcpClient::Clock;
    qrv::TcpClient client(&cancel_);
    client.connect(config_.host, config_.port, config_.connectTimeout);
    // HTTP/1.0 with a closing connection lets the body run to the end of the stream, so no length
    // or chunks need to be parsed.
    const std::string request = "GET " + config_.path + " HTTP/1.0\r\n" +
                                "Host: " + qrv::hostHeader(config_.host, config_.port) + "\r\n" +
                                "Accept: */*\r\n" + "Connection: close\r\n\r\n";
    // One deadline covers the request and the whole reply, so a reply that trickles in cannot
    // extend it. Connecting has its own limit.
    const Clock::time_point deadline = Clock::now() + config_.readTimeout;
    client.writeAll(request, deadline);

    std::string reply;
    const std::size_t maxBytes = UpdateCheckConfig::kMaxReplyBytes;
    const std::size_t lineEnd = client.readUntil(reply, "\r\n", 0, maxBytes, deadline);
    // The line is read with its line end, so that a status without a reason
    // phrase ("HTTP/1.0 200") still leaves a rest of the line to take.
    std::istringstream status(lineEnd == std::string::npos ? std::string()
                                                           : reply.substr(0, lineEnd + 2));
    std::string version;
    unsigned code = 0;
    std::string message;
    status >> version >> code;
    std::getline(status, message);
    if (lineEnd == std::string::npos || !status || version.compare(0, 5, "HTTP/") != 0 ||
        version.size() < 5) {
        LOG(ERROR) << "Invalid response during update check";
        fail();
        return;
    }
    if (code != 200) {
        LOG(ERROR) << "Status not 200 during update check";
        fail();
        return;
    }
    // The search starts at the status line's own line end, because a reply without header lines
    // has its blank line right there.
    const std::size_t head = client.readUntil(reply, "\r\n\r\n", lineEnd, maxBytes, deadline);
    if (head == std::string::npos)
        throw qrv::NetworkError("read_until: end of file");
    client.readToEnd(reply, maxBytes, deadline);
    client.close();

    // The body starts after the four bytes of the blank line; part of it may have been read along
    // with the headers.
    const std::vector<YAML::Node> documents = YAML::LoadAll(reply.substr(head + 4));
    if (documents.empty()) {
        LOG(ERROR) << "Error parsing update check YAML document";
        fail();
        return;
    }
    // Looked up through a const node: a missing key is an invalid node, and
    // reading it throws instead of adding it.
    const YAML::Node& document = documents.front();
    const YAML::Node stable = document["Windows"]["stable"];
    const std::string remoteVersion = stable["version"].as<std::string>();
    const std::string filename = stable["filename"].as<std::string>();
    std::string blog;
    // The release notes are optional, so a missing entry is tested for instead of read, which
    // would throw.
    if (const YAML::Node node = stable["blog"]; node.IsDefined())
        blog = node.as<std::string>();
    const std::string url = stable["url"].as<std::string>();

    if (!isNewerVersion(remoteVersion)) {
        LOG(INFO) << "Running latest version";
        // Finished without `updateAvailable_` means up to date; this is not a failure.
        finished_.store(true, std::memory_order_release);
        return;
    }
    if (!isSafeAddress(url, config_.host)) {
        LOG(ERROR) << "Update " << remoteVersion
                   << " is announced with a download address that is not https on the update "
                      "host; it is not offered";
        fail();
        return;
    }
    // A bad notes address costs only that link, while a bad download address above fails the
    // check.
    if (!blog.empty() && !isSafeAddress(blog, config_.host)) {
        LOG(WARNING) << "The release notes address is not https on the update host; it is not "
                        "offered";
        blog.clear();
    }
    LOG(INFO) << "Update " << remoteVersion << " is available";
    // Texts first, then `updateAvailable_`, then `finished_`: a reader that sees the last finds
    // the others in place.
    filename_ = filename;
    blog_ = blog;
    url_ = url;
    updateAvailable_.store(true, std::memory_order_release);
    // Last: the reader takes the texts once it sees this.
    finished_.store(true, std::memory_order_release);
}
