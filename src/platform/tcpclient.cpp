/*
 * Runs a TCP connection with deadlines and an optional cancel signal on top of non-blocking
 * sockets. connect resolves the host on a separate thread, then tries the addresses in turn until
 * one accepts. Later reads and writes share wait, which polls the socket together with the cancel
 * descriptor, so either can end the wait. Failures are thrown as NetworkError with the step's name
 * in front. Lookups go through a replaceable resolver guarded by a mutex.
 */
#include "platform/tcpclient.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qrv {

namespace {

[[noreturn]] void fail(const std::string& step, int code)
{
    throw NetworkError(step + ": " + std::strerror(code));
}

struct AddrInfoDeleter {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

int remainingMillis(TcpClient::Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TcpClient::Clock::now());
    // Never negative, since poll takes a negative timeout as waiting forever. A deadline 5 ms in
    // the past gives 0, so poll still reports what is ready and returns at once. The upper bound
    // keeps the value within int.
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
}

std::vector<ResolvedAddress> systemResolve(const std::string& host, uint16_t port)
{
    addrinfo hints{};
    // Asks for IPv4 and IPv6 alike; AI_ADDRCONFIG leaves out families this machine has no address
    // for. The order of the answer is kept, and connect tries the addresses in it.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0)
        throw NetworkError("resolve: " + std::string(::gai_strerror(rc)));
    // Owns the list from here on, so it is freed even if adding to the vector throws.
    std::unique_ptr<addrinfo, AddrInfoDeleter> list(found);
    std::vector<ResolvedAddress> addresses;
    for (const addrinfo* a = list.get(); a; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        ResolvedAddress address;
        address.family = a->ai_family;
        address.socktype = a->ai_socktype;
        address.protocol = a->ai_protocol;
        std::memcpy(&address.address, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
        addresses.push_back(address);
    }
    return addresses;
}

std::mutex& resolverMutex()
{
    // A static inside the function is constructed on first use, so it is ready even for a call
    // made during static initialization.
    static std::mutex mutex;
    return mutex;
}

HostResolver& installedResolver()
{
    static HostResolver resolver;
    return resolver;
}

HostResolver currentResolver()
{
    std::lock_guard<std::mutex> lock(resolverMutex());
    const HostResolver& installed = installedResolver();
    // An empty function stands for the system's lookup. The result is a copy, so a slow lookup
    // runs without holding the mutex.
    return installed ? installed : HostResolver(systemResolve);
}

// A lookup's outcome, shared by the client that waits for it and the thread
// that makes it: whichever ends last frees it. The descriptor becomes
// readable once the outcome is there.
struct Lookup {
    Lookup() : fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Lookup()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;

    const int fd;
    std::mutex mutex;
    std::vector<ResolvedAddress> addresses;
    std::string error;
};

}  // namespace

// Returns the resolver that was installed, so the caller can put it back later; an empty one
// restores the system's lookup. Lookups already started keep the copy they were given.
HostResolver setHostResolver(HostResolver resolver)
{
    std::lock_guard<std::mutex> lock(resolverMutex());
    HostResolver previous = std::move(installedResolver());
    installedResolver() = std::move(resolver);
    return previous;
}

// Nothing here reads the counter back down, so once raised the signal stays raised, and each
// client using it is stopped in its waits.
CancelSignal::CancelSignal() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

CancelSignal::~CancelSignal()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void CancelSignal::raise()
{
    if (fd_ < 0)
        return;
    const uint64_t one = 1;
    // The counter only grows, so the descriptor stays readable; a full
    // counter means it is raised already.
    [[maybe_unused]] const ssize_t n = ::write(fd_, &one, sizeof one);
}

bool CancelSignal::raised() const
{
    if (fd_ < 0)
        return false;
    pollfd p{fd_, POLLIN, 0};
    // A zero timeout asks for the state without waiting.
    return ::poll(&p, 1, 0) > 0;
}

// Keeps the pointer without owning it, so the signal must outlive the client. Null means the
// client cannot be cancelled.
TcpClient::TcpClient(const CancelSignal* cancel) : cancel_(cancel)
{
}

TcpClient::~TcpClient()
{
    close();
}

void TcpClient::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Marks the client as unconnected, so closing again does nothing and reads and writes are
    // refused.
    fd_ = -1;
}

// Returns once the socket has something to report and throws on cancellation, timeout or a failed
// poll. The remaining time is computed anew in each round, so interruptions do not extend the
// deadline.
void TcpClient::wait(short events, Clock::time_point deadline, const char* step)
{
    for (;;) {
        pollfd fds[2] = {{fd_, events, 0}, {cancel_ ? cancel_->fd() : -1, POLLIN, 0}};
        const int n = ::poll(fds, cancel_ ? 2 : 1, remainingMillis(deadline));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(step, errno);
        // Tested before the socket's own events, so cancellation wins when both are ready.
        if (cancel_ && (fds[1].revents & POLLIN))
            throw NetworkError(std::string(step) + ": cancelled");
        if (n == 0)
            throw NetworkError(std::string(step) + ": timed out");
        // Errors and hang-ups count as well as the requested events; the caller's next socket call
        // then finds out which it was.
        if (fds[0].revents)
            return;
    }
}

void TcpClient::connect(const std::string& host, uint16_t port, std::chrono::milliseconds timeout)
{
    close();
    // One deadline covers the lookup and all connection attempts together: if the lookup takes 3
    // of 10 seconds, 7 are left for the addresses.
    const Clock::time_point deadline = Clock::now() + timeout;
    if (cancel_ && cancel_->raised())
        throw NetworkError("connect: cancelled");

    const std::vector<ResolvedAddress> addresses = resolve(host, port, deadline);

    // Reported when the resolver returns no addresses and the loop below does not run.
    int lastError = ECONNREFUSED;
    for (const ResolvedAddress& a : addresses) {
        // Drops the socket of the previous failed attempt before a new one is opened.
        close();
        fd_ = ::socket(a.family, a.socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a.protocol);
        if (fd_ < 0) {
            lastError = errno;
            continue;
        }
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&a.address), a.length) == 0)
            return;
        // On a non-blocking socket this code means the attempt is under way; any other one moves
        // on to the next address.
        if (errno != EINPROGRESS) {
            lastError = errno;
            continue;
        }
        // A timeout or cancellation throws out of the loop: the deadline is shared, so no time
        // would be left for another address.
        wait(POLLOUT, deadline, "connect");
        int error = 0;
        socklen_t length = sizeof error;
        // The socket becomes writable on failure as well as on success; SO_ERROR tells the two
        // apart.
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) < 0)
            error = errno;
        if (error == 0)
            return;
        lastError = error;
    }
    close();
    fail("connect", lastError);
}

std::vector<ResolvedAddress> TcpClient::resolve(const std::string& host, uint16_t port,
                                                Clock::time_point deadline)
{
    // The system's lookup can neither be given a deadline nor be stopped,
    // so it runs on a thread of its own that nobody waits for: this client
    // stops waiting at its deadline or its cancel signal, and a late answer
    // is dropped with the shared outcome.
    auto lookup = std::make_shared<Lookup>();
    if (lookup->fd < 0)
        fail("resolve", errno);
    // Everything is captured by value and `this` is left out, because the thread may outlive the
    // client and the caller's strings. The resolver is chosen here, on the calling thread.
    std::thread([lookup, resolver = currentResolver(), host, port] {
        std::vector<ResolvedAddress> addresses;
        std::string error;
        // An exception leaving a thread's function would end the whole program, so it is carried
        // over as text.
        try {
            addresses = resolver(host, port);
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "resolve: failed";
        }
        {
            std::lock_guard<std::mutex> lock(lookup->mutex);
            lookup->addresses = std::move(addresses);
            lookup->error = std::move(error);
        }
        // Signalled after the outcome is stored, so a client that wakes up finds it complete.
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(lookup->fd, &one, sizeof one);
    }).detach();

    for (;;) {
        pollfd fds[2] = {{lookup->fd, POLLIN, 0}, {cancel_ ? cancel_->fd() : -1, POLLIN, 0}};
        const int n = ::poll(fds, cancel_ ? 2 : 1, remainingMillis(deadline));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail("resolve", errno);
        if (cancel_ && (fds[1].revents & POLLIN))
            throw NetworkError("resolve: cancelled");
        if (n == 0)
            throw NetworkError("resolve: timed out");
        if (fds[0].revents)
            break;
    }
    std::lock_guard<std::mutex> lock(lookup->mutex);
    if (!lookup->error.empty())
        throw NetworkError(lookup->error);
    // The thread no longer touches the outcome once it has signalled, so the addresses can be
    // moved out.
    return std::move(lookup->addresses);
}

void TcpClient::writeAll(std::string_view bytes, Clock::time_point deadline)
{
    if (fd_ < 0)
        throw NetworkError("write: not connected");
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a connection closed by the peer into an error code; otherwise SIGPIPE
        // could end the program.
        const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // The send buffer is full. The deadline matters only here: data that the socket accepts at
        // once is sent without looking at the clock.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            wait(POLLOUT, deadline, "write");
            continue;
        }
        fail("write", n < 0 ? errno : EPIPE);
    }
}

// Appends one chunk of at most 4096 bytes and returns its size; 0 means the peer has finished
// sending.
std::size_t TcpClient::readSome(std::string& buffer, std::size_t maxBytes,
                                Clock::time_point deadline)
{
    if (fd_ < 0)
        throw NetworkError("read: not connected");
    char chunk[4096];
    for (;;) {
        wait(POLLIN, deadline, "read");
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        // Readiness can turn out to be stale, so an empty socket leads back to waiting, not to an
        // error.
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n < 0)
            fail("read", errno);
        // The limit applies to the whole buffer, including what it held before: 4000 bytes plus a
        // chunk of 1500 exceeds a limit of 5000. The chunk is then not appended.
        if (buffer.size() + static_cast<std::size_t>(n) > maxBytes)
            throw NetworkError("reply larger than " + std::to_string(maxBytes) + " bytes");
        buffer.append(chunk, static_cast<std::size_t>(n));
        return static_cast<std::size_t>(n);
    }
}

std::size_t TcpClient::readUntil(std::string& buffer, std::string_view delimiter, std::size_t from,
                                 std::size_t maxBytes, Clock::time_point deadline)
{
    for (;;) {
        // Searching again from the same place finds a delimiter split over two reads: with "--",
        // "ab-" followed by "-c" gives position 2. Bytes after the delimiter stay in the buffer
        // for the caller.
        if (const std::size_t at = buffer.find(delimiter, from); at != std::string::npos)
            return at;
        // The peer closed before the delimiter came; what did arrive is still in the buffer.
        if (readSome(buffer, maxBytes, deadline) == 0)
            return std::string::npos;
    }
}

void TcpClient::readToEnd(std::string& buffer, std::size_t maxBytes, Clock::time_point deadline)
{
    // Ends when the peer closes; a reply that grows past the limit or the deadline throws from
    // readSome.
    while (readSome(buffer, maxBytes, deadline) > 0) {
    }
}

std::string TcpClient::localAddress() const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // Empty when not connected or when the system cannot tell, so callers need no exception
    // handling.
    if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) < 0)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw =
        address.ss_family == AF_INET6
            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr)
            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(&address)->sin_addr);
    return ::inet_ntop(address.ss_family, raw, text, sizeof text) ? text : std::string();
}

std::string hostHeader(const std::string& host, uint16_t port)
{
    // Port 80 is the HTTP default and is left out: port 8080 gives "host:8080", port 80 just
    // "host".
    return port == 80 ? host : host + ":" + std::to_string(port);
}

bool isPlainHostName(const std::string& host)
{
    if (host.empty() || host.size() > 253)
        return false;
    // Explicit ranges keep the test independent of the locale. Spaces, slashes, line breaks and
    // colons are refused, and with the colons IPv6 literals too.
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-';
    });
}

}  // namespace qrv
