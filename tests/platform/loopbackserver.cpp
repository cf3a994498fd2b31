/*
 * Serves canned replies on a loopback port from a single background thread, one connection at a
 * time. Each request is read up to its announced length and recorded before the reply goes out. A
 * mutex guards the recorded requests and the two connection counters, and a condition variable
 * wakes tests waiting on those counters. An event descriptor is polled beside each socket, so
 * destruction can interrupt a blocked wait.
 */
#include "loopbackserver.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qvtest {

// The length is given because the text begins with a NUL byte, at which a plain C string would
// end. The NULs also keep it distinct from an ordinary text reply.
const std::string LoopbackServer::kNoReply = std::string("\0no reply\0", 10);

namespace {

// The length the request's Content-Length header names, 0 without one.
std::size_t contentLength(const std::string& head)
{
    // The leading line break makes the name match only at the start of a header line. sizeof
    // counts the terminating NUL, hence the - 1 below.
    const char name[] = "\r\nContent-Length:";
    const std::size_t at = head.find(name);
    if (at == std::string::npos)
        return 0;
    return std::strtoul(head.c_str() + at + sizeof name - 1, nullptr, 10);
}

}  // namespace

LoopbackServer::LoopbackServer(std::vector<std::string> replies) : replies_(std::move(replies))
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port is left at 0, so the system picks a free one and getsockname reads it back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) < 0 ||
        ::listen(listener_, 8) < 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) < 0)
        throw std::runtime_error(std::string("loopback server: ") + std::strerror(errno));
    port_ = ntohs(address.sin_port);
    stop_ = ::eventfd(0, EFD_CLOEXEC);
    // Started last, because serve() uses both descriptors at once.
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer()
{
    // Nobody reads the event back, so it stays readable and ends the poll in handle() as well as
    // the one in serve(). The descriptors are closed only after the join, when the thread no
    // longer uses them.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(stop_, &one, sizeof one);
    thread_.join();
    ::close(listener_);
    ::close(stop_);
}

std::vector<std::string> LoopbackServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LoopbackServer::waitForConnections(std::size_t count) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return accepted_ >= count; });
}

void LoopbackServer::waitForEndedConnections(std::size_t count) const
{
    // Counts all connections ended since the start. By then the request has been recorded, which
    // waitForConnections does not promise.
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return ended_ >= count; });
}

void LoopbackServer::serve()
{
    for (std::size_t n = 0;; ++n) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno == EINTR)
            continue;
        if (fds[1].revents)
            return;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        {
            // The lock must be released before handle(), which takes the same mutex to record the
            // request.
            std::lock_guard<std::mutex> lock(mutex_);
            ++accepted_;
        }
        changed_.notify_all();
        // The last reply repeats: with two replies, n of 0, 1 and 2 picks replies 0, 1 and 1.
        handle(client,
               replies_.empty() ? std::string() : replies_[std::min(n, replies_.size() - 1)]);
        ::close(client);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++ended_;
        }
        changed_.notify_all();
    }
}

void LoopbackServer::handle(int client, const std::string& reply)
{
    std::string request;
    std::size_t wanted = std::string::npos;
    bool closed = false;
    char chunk[4096];
    // npos means the end of the head has not been seen yet. With kNoReply reading goes on past the
    // full request, holding the connection open until the client closes it or the server stops.
    while (!closed &&
           (wanted == std::string::npos || request.size() < wanted || reply == kNoReply)) {
        pollfd fds[2] = {{client, POLLIN, 0}, {stop_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno == EINTR)
            continue;
        if (fds[1].revents)
            break;
        const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
        if (n <= 0) {
            closed = true;
            break;
        }
        request.append(chunk, static_cast<std::size_t>(n));
        if (wanted == std::string::npos) {
            const std::size_t head = request.find("\r\n\r\n");
            // A head ending at offset 50 with a Content-Length of 10 gives 50 + 4 + 10 = 64 bytes.
            // The substring keeps the last header's line break.
            if (head != std::string::npos)
                wanted = head + 4 + contentLength(request.substr(0, head + 2));
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
    }
    if (reply == kNoReply || closed)
        return;
    std::size_t done = 0;
    while (done < reply.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished
        // client into an error result instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(client, reply.data() + done, reply.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace qvtest
