// An HTTP server on the loopback interface for the tests of the network
// clients: it records each request as it arrived, byte for byte, and
// answers with canned replies. Nothing leaves the machine.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qvtest {

class LoopbackServer {
public:
    // Connection n is answered with replies[n], the last reply for every
    // later one. A reply of kNoReply answers nothing: the connection stays
    // open until the client closes it or the server stops.
    static const std::string kNoReply;

    explicit LoopbackServer(std::vector<std::string> replies);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    uint16_t port() const { return port_; }

    // The requests received so far, each complete (head and, when it names a
    // Content-Length, its body).
    std::vector<std::string> requests() const;
    // Blocks until `count` connections have been accepted.
    void waitForConnections(std::size_t count) const;
    // Blocks until `count` connections have ended (answered, or closed by the
    // client).
    void waitForEndedConnections(std::size_t count) const;

private:
    void serve();
    void handle(int client, const std::string& reply);

    std::vector<std::string> replies_;
    int listener_ = -1;
    int stop_ = -1;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> requests_;
    std::size_t accepted_ = 0;
    std::size_t ended_ = 0;
    std::thread thread_;
};

}  // namespace qvtest
