// The TCP client against a loopback server: requests go out whole, replies
// are capped, and a raised cancel signal ends a wait at once.
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <gtest/gtest.h>

#include "loopbackserver.h"
#include "platform/tcpclient.h"
#include "silentresolver.h"

namespace tcpclienttest {

using qrv::NetworkError;
using qrv::TcpClient;

namespace {

// Gives an absolute time, worked out afresh at each call. The reads and writes take such a
// deadline, while connect takes a duration.
TcpClient::Clock::time_point later()
{
    // Generous: the waits below end through the server, never the clock.
    return TcpClient::Clock::now() + std::chrono::seconds(60);
}

}  // namespace

TEST(TcpClient, SendsTheRequestAndReadsTheReplyInParts)
{
    qvtest::LoopbackServer server({"HTTP/1.0 200 OK\r\nA: b\r\n\r\nbody"});
    TcpClient client;
    client.connect("127.0.0.1", server.port(), std::chrono::seconds(60));
    EXPECT_EQ(client.localAddress(), "127.0.0.1");
    const std::string request = "GET / HTTP/1.0\r\nHost: x\r\n\r\n";
    client.writeAll(request, later());

    std::string reply;
    // The result is the delimiter's offset in the buffer: "HTTP/1.0 200 OK" has 15 characters, so
    // the first line break is at 15.
    EXPECT_EQ(client.readUntil(reply, "\r\n", 0, 1024, later()), 15u);
    // Searches the same buffer from 0 again, since the first read may already have brought in more
    // than one line. "A: b" fills offsets 17 to 20, which puts the blank line at 21; the body
    // starts 4 further on.
    const std::size_t head = client.readUntil(reply, "\r\n\r\n", 0, 1024, later());
    EXPECT_EQ(head, 21u);
    client.readToEnd(reply, 1024, later());
    EXPECT_EQ(reply.substr(head + 4), "body");
    // Nothing more arrives: the delimiter is never found.
    EXPECT_EQ(client.readUntil(reply, "zz", 0, 1024, later()), std::string::npos);

    // The server records on its own thread, so the test waits for the connection to end before
    // comparing the requests.
    server.waitForEndedConnections(1);
    EXPECT_EQ(server.requests(), std::vector<std::string>{request});
}

TEST(TcpClient, ReplyBeyondTheCapFails)
{
    qvtest::LoopbackServer server({std::string(5000, 'x')});
    TcpClient client;
    client.connect("127.0.0.1", server.port(), std::chrono::seconds(60));
    client.writeAll("GET / HTTP/1.0\r\n\r\n", later());
    std::string reply;
    // Caught by hand, not with EXPECT_THROW, so that the message can be compared too.
    try {
        client.readToEnd(reply, 4096, later());
        FAIL() << "no error";
    } catch (const NetworkError& e) {
        EXPECT_STREQ(e.what(), "reply larger than 4096 bytes");
    }
    // The cap also holds for the buffer: the 5000 bytes sent must not push it past 4096 before the
    // error.
    EXPECT_LE(reply.size(), 4096u);
}

TEST(TcpClient, CancelEndsAWaitForASilentServer)
{
    qvtest::LoopbackServer server({qvtest::LoopbackServer::kNoReply});
    // Declared before the client, which keeps its address, so that it is destroyed after it.
    qrv::CancelSignal cancel;
    TcpClient client(&cancel);
    client.connect("127.0.0.1", server.port(), std::chrono::seconds(60));
    client.writeAll("GET / HTTP/1.0\r\n\r\n", later());

    // Started only after connect and writeAll have returned, so the cancel cannot hit either of
    // them; it ends the read.
    std::thread canceller([&] {
        server.waitForConnections(1);
        cancel.raise();
    });
    std::string reply;
    EXPECT_THROW(client.readToEnd(reply, 1024, later()), NetworkError);
    // The thread uses server and cancel by reference and must finish before they go out of scope.
    canceller.join();
    EXPECT_TRUE(cancel.raised());
    // Once raised, a new connection is refused before it starts.
    EXPECT_THROW(client.connect("127.0.0.1", server.port(), std::chrono::seconds(60)),
                 NetworkError);
}

TEST(TcpClient, RefusedAndUnresolvableHostsFail)
{
    uint16_t closedPort;
    {
        // Started only to obtain a port number. Once the scope has destroyed the server nothing
        // listens there, so a connection is refused.
        qvtest::LoopbackServer gone({""});
        closedPort = gone.port();
    }
    TcpClient client;
    EXPECT_THROW(client.connect("127.0.0.1", closedPort, std::chrono::seconds(60)), NetworkError);
    // The .invalid domain is reserved and never resolves.
    EXPECT_THROW(client.connect("host.invalid", 80, std::chrono::seconds(60)), NetworkError);
    std::string reply;
    // With no connection made, a read has to fail at once and not wait for its deadline.
    EXPECT_THROW(client.readToEnd(reply, 10, later()), NetworkError);
}

TEST(TcpClient, HostNameLookupEndsAtTheDeadlineOrTheCancel)
{
    // Declared first and so destroyed last: its destructor releases the lookups still waiting and
    // waits until they have ended.
    qvtest::SilentResolver resolver;
    TcpClient client;
    try {
        // The resolver lets go only in its destructor or after a minute, so the 200 ms limit is
        // what ends this call.
        client.connect("updates.example", 80, std::chrono::milliseconds(200));
        FAIL() << "connected";
    } catch (const NetworkError& e) {
        EXPECT_STREQ(e.what(), "resolve: timed out");
    }

    qrv::CancelSignal cancel;
    TcpClient cancelled(&cancel);
    // The count is already 1 from the lookup above. Waiting for 2 makes sure that the second one
    // is under way; a signal raised earlier would make connect refuse before it asks.
    std::thread canceller([&] {
        // The first lookup is still waiting too.
        resolver.waitUntilAsked(2);
        cancel.raise();
    });
    try {
        cancelled.connect("updates.example", 80, std::chrono::seconds(60));
        FAIL() << "connected";
    } catch (const NetworkError& e) {
        EXPECT_STREQ(e.what(), "resolve: cancelled");
    }
    canceller.join();
}

TEST(TcpClient, InstalledResolverNamesTheAddresses)
{
    qvtest::LoopbackServer server({"hello"});
    std::vector<std::string> asked;
    // Keeps the earlier resolver so that it can be put back: the setting outlives this test, while
    // the lambda refers to its local list.
    const qrv::HostResolver previous =
        qrv::setHostResolver([&asked](const std::string& host, uint16_t port) {
            asked.push_back(host + ":" + std::to_string(port));
            qrv::ResolvedAddress loopback;
            loopback.family = AF_INET;
            loopback.socktype = SOCK_STREAM;
            // The address field is general storage, filled here as an IPv4 address. Port and
            // address go in network byte order, and length tells how much of the storage is used.
            auto* address = reinterpret_cast<sockaddr_in*>(&loopback.address);
            address->sin_family = AF_INET;
            address->sin_port = htons(port);
            address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            loopback.length = sizeof(sockaddr_in);
            return std::vector<qrv::ResolvedAddress>{loopback};
        });
    TcpClient client;
    client.connect("updates.example", server.port(), std::chrono::seconds(60));
    // The name is needed only while connecting, so the earlier resolver returns before the
    // exchange starts.
    qrv::setHostResolver(previous);
    client.writeAll("GET / HTTP/1.0\r\n\r\n", later());
    std::string reply;
    client.readToEnd(reply, 1024, later());
    EXPECT_EQ(reply, "hello");
    // Exactly one lookup, given the host and port as they were passed to connect.
    EXPECT_EQ(asked, std::vector<std::string>{"updates.example:" + std::to_string(server.port())});
}

TEST(TcpClient, HostNamesAndHeaders)
{
    // Port 80 is the default for HTTP and is left out of the header; 8080 is spelled out.
    EXPECT_EQ(qrv::hostHeader("updates.example", 80), "updates.example");
    EXPECT_EQ(qrv::hostHeader("127.0.0.1", 8080), "127.0.0.1:8080");
    for (const char* good : {"updates.example", "127.0.0.1", "a-b.c"})
        EXPECT_TRUE(qrv::isPlainHostName(good)) << good;
    // Each of these would change the meaning of a request or address; the line break, for one,
    // would end the Host line and start a header of its own.
    for (const char* bad : {"", "a b", "a\r\nX: y", "a/b", "user@host", "[::1]"})
        EXPECT_FALSE(qrv::isPlainHostName(bad)) << bad;
    // One character more than the 253 that a DNS name may have.
    EXPECT_FALSE(qrv::isPlainHostName(std::string(254, 'a')));
}

}  // namespace tcpclienttest
