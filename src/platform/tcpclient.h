// A small blocking TCP client for the program's two conversations with the
// maker's servers (the update check and the crash report upload). Every
// wait has a deadline, every read a size cap, and another thread can cut a
// wait short, so a slow or hostile server never holds the program.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>

namespace qrv {

// What the client throws: the step that failed and why ("connect:
// Connection refused", "read: timed out", "reply larger than 65536 bytes").
class NetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Ends a client's waits from another thread. Raising it is thread-safe and
// lasts: every later wait of a client that watches it fails at once.
class CancelSignal {
public:
    CancelSignal();
    ~CancelSignal();
    CancelSignal(const CancelSignal&) = delete;
    CancelSignal& operator=(const CancelSignal&) = delete;

    void raise();
    bool raised() const;
    // Readable once raised; for poll().
    int fd() const { return fd_; }

private:
    int fd_;
};

// One address a host name resolved to, ready for socket() and connect().
struct ResolvedAddress {
    int family = 0;
    int socktype = 0;
    int protocol = 0;
    sockaddr_storage address{};
    socklen_t length = 0;
};

// Turns a host name and port into the addresses to try, in order; throws
// NetworkError when the name does not resolve. It may block for as long as
// the system's resolver likes: clients run it on a thread of their own and
// stop waiting for it at their deadline or when cancelled.
using HostResolver =
    std::function<std::vector<ResolvedAddress>(const std::string& host, uint16_t port)>;

// The resolver every client uses from now on (the system's by default; an
// empty one puts the system's back). Answers the one it replaces.
HostResolver setHostResolver(HostResolver resolver);

class TcpClient {
public:
    using Clock = std::chrono::steady_clock;

    // `cancel` (not owned, may be null) must outlive the client.
    explicit TcpClient(const CancelSignal* cancel = nullptr);
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Resolves `host` and connects to the first of its addresses that
    // accepts; the lookup and all attempts together end at `timeout`, and a
    // raised cancel signal ends them at once (a lookup still running is left
    // to finish on its own thread, its answer dropped). Throws NetworkError.
    void connect(const std::string& host, uint16_t port, std::chrono::milliseconds timeout);

    // Writes every byte before `deadline`. Throws NetworkError.
    void writeAll(std::string_view bytes, Clock::time_point deadline);

    // Appends what arrives to `buffer` until it holds `delimiter` at or after
    // `from`. Answers where the delimiter starts, or std::string::npos when
    // the peer closed first. Throws NetworkError when the buffer would grow
    // beyond `maxBytes` or the deadline passes.
    std::size_t readUntil(std::string& buffer, std::string_view delimiter, std::size_t from,
                          std::size_t maxBytes, Clock::time_point deadline);

    // Appends everything until the peer closes, with the same limits.
    void readToEnd(std::string& buffer, std::size_t maxBytes, Clock::time_point deadline);

    // The numeric address of this end of the connection; empty when none.
    std::string localAddress() const;

    void close();

private:
    // The addresses of `host` from the installed resolver, run on a thread
    // of its own; throws at the deadline or a raised cancel signal.
    std::vector<ResolvedAddress> resolve(const std::string& host, uint16_t port,
                                         Clock::time_point deadline);
    // Waits until the socket is ready for `events` (poll flags); throws on
    // the deadline or a raised cancel signal.
    void wait(short events, Clock::time_point deadline, const char* step);
    // One read of what is there; 0 when the peer closed.
    std::size_t readSome(std::string& buffer, std::size_t maxBytes, Clock::time_point deadline);

    const CancelSignal* cancel_;
    int fd_ = -1;
};

// The text of an HTTP Host header: the host alone for port 80, else
// "host:port".
std::string hostHeader(const std::string& host, uint16_t port);

// Whether `host` can be sent in a request line or header as it stands: not
// empty, at most 253 characters, and only letters, digits, '.' and '-' (a
// name or an IPv4 address).
bool isPlainHostName(const std::string& host);

}  // namespace qrv
