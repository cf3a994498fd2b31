// The update check against a loopback server: the exact request, each kind
// of reply and the outcome it leaves, the links it lets through, and a
// check cut short.
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "app/settingsstore.h"
#include "app/updatechecker.h"
#include "logcapture.h"
#include "loopbackserver.h"
#include "tempdir.h"

namespace updatecheckertest {

namespace {

const char kLocalVersion[] = "3.6.0.9";

// The status is the whole first line without its line end, so a case can pass a damaged one. The
// empty line after the headers separates them from the body; no Content-Length is sent.
std::string reply(const std::string& status, const std::string& body)
{
    return status + "\r\nContent-Type: text/yaml\r\nX-Other: 1\r\n\r\n" + body;
}

// Builds the YAML with the version pasted in unquoted, which lets a case pass a quoted string or a
// list in its place. The extra text lands inside the "stable" mapping, so each line in it needs
// four spaces of indentation and a line end; otherwise the "Linux" key would no longer start its
// own line.
std::string document(const std::string& version, const std::string& extra)
{
    return "Windows:\n  stable:\n    version: " + version + "\n    filename: quorvia-" + version +
           ".exe\n" + extra + "Linux:\n  stable: {}\n";
}

const std::string kUrl = "    url: https://127.0.0.1/downloads/quorvia.exe\n";
const std::string kBlog = "    blog: https://127.0.0.1/blog/3.6.0.10\n";

// Points a check at the test server, whose port is known only once it has been created. The host
// is also the one that the links in a reply are measured against, which is why the sample links
// use 127.0.0.1. The request path keeps its default.
UpdateCheckConfig loopback(uint16_t port)
{
    UpdateCheckConfig config;
    config.host = "127.0.0.1";
    config.port = port;
    config.localVersion = kLocalVersion;
    return config;
}

enum class Outcome { Update, Latest, Failed };

// Use it only after run() has returned: exactly one of finished() and failed() must then be true.
// Failure is tested first, so updateAvailable() is asked only about a check that completed.
Outcome outcomeOf(const UpdateChecker& checker)
{
    EXPECT_NE(checker.finished(), checker.failed());
    if (checker.failed())
        return Outcome::Failed;
    return checker.updateAvailable() ? Outcome::Update : Outcome::Latest;
}

}  // namespace

TEST(UpdateCheck, SendsTheExactRequestAndReportsANewerVersion)
{
    qvtest::LoopbackServer server({reply("HTTP/1.1 200 OK", document("3.6.0.10", kBlog + kUrl))});
    qvtest::LogCapture log;
    UpdateChecker checker(loopback(server.port()));
    checker.run();

    EXPECT_EQ(outcomeOf(checker), Outcome::Update);
    EXPECT_EQ(checker.getFilename(), "quorvia-3.6.0.10.exe");
    EXPECT_EQ(checker.getUrl(), "https://127.0.0.1/downloads/quorvia.exe");
    EXPECT_EQ(checker.getBlog(), "https://127.0.0.1/blog/3.6.0.10");
    EXPECT_TRUE(log.contains("Querying Quorvia website for updates"));
    EXPECT_TRUE(log.contains("Update 3.6.0.10 is available"));

    // Waits until the server is done with the connection, so that the recorded request is complete
    // before it is compared.
    server.waitForEndedConnections(1);
    // The request is compared byte for byte. It speaks HTTP/1.0 and names the port in the Host
    // line, while the reply above answers as HTTP/1.1 and must be accepted all the same.
    const std::string expected = "GET /version_info.php?format=yaml HTTP/1.0\r\nHost: 127.0.0.1:" +
                                 std::to_string(server.port()) +
                                 "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
    EXPECT_EQ(server.requests(), std::vector<std::string>{expected});
}

TEST(UpdateCheck, EachReplyLeavesItsOutcomeAndLogLine)
{
    // The logged text is looked up as a part of the log, so a case can give just the beginning or
    // the end where the middle is a parser's own wording.
    struct Case {
        const char* name;
        std::string reply;
        Outcome outcome;
        std::string logged;
    };
    // The body alone has the size of the limit, and the status line and headers take the whole
    // reply past it. Read as YAML, a run of '#' is just a comment, so the expected size message
    // cannot come from the parser.
    const std::string big(UpdateCheckConfig::kMaxReplyBytes, '#');
    const Case cases[] = {
        {"same version", reply("HTTP/1.0 200 OK", document("3.6.0.9", kUrl)), Outcome::Latest,
         "Running latest version"},
        {"older version", reply("HTTP/1.0 200 OK", document("3.5.99.99", kUrl)), Outcome::Latest,
         "Running latest version"},
        {"not found", reply("HTTP/1.0 404 Not Found", ""), Outcome::Failed,
         "Status not 200 during update check"},
        {"moved", reply("HTTP/1.0 301 Moved Permanently", ""), Outcome::Failed,
         "Status not 200 during update check"},
        {"not HTTP", reply("ICY 200 OK", document("9.0.0.0", kUrl)), Outcome::Failed,
         "Invalid response during update check"},
        {"no reason phrase", reply("HTTP/1.0 200", document("3.6.0.9", kUrl)), Outcome::Latest,
         "Running latest version"},
        {"no reason phrase, not found", reply("HTTP/1.0 404", ""), Outcome::Failed,
         "Status not 200 during update check"},
        {"no status", reply("HTTP/1.0", ""), Outcome::Failed,
         "Invalid response during update check"},
        {"empty body", reply("HTTP/1.0 200 OK", ""), Outcome::Failed,
         "Error parsing update check YAML document"},
        {"no url", reply("HTTP/1.0 200 OK", document("3.6.0.10", kBlog)), Outcome::Failed,
         "Exception (invalid node; first invalid key: \"url\") during update check"},
        {"no Windows", reply("HTTP/1.0 200 OK", "Linux: {}\n"), Outcome::Failed,
         "Exception (invalid node; first invalid key: \"Windows\") during update check"},
        {"three groups", reply("HTTP/1.0 200 OK", document("3.6.0", kUrl)), Outcome::Failed,
         "Exception (invalid remote version format) during update check"},
        {"trailing word", reply("HTTP/1.0 200 OK", document("'3.6.0.3 beta'", kUrl)),
         Outcome::Failed, "Exception (invalid remote version format) during update check"},
        {"group too large", reply("HTTP/1.0 200 OK", document("3.6.0.99999999999", kUrl)),
         Outcome::Failed, "Exception (invalid remote version format) during update check"},
        {"scalar document", reply("HTTP/1.0 200 OK", "just text\n"), Outcome::Failed,
         "Exception ("},
        {"broken YAML", reply("HTTP/1.0 200 OK", "Windows: [unclosed\n"), Outcome::Failed,
         "Exception ("},
        {"version is a list", reply("HTTP/1.0 200 OK", document("[3, 6]", kUrl)), Outcome::Failed,
         "bad conversion) during update check"},
        {"too large", reply("HTTP/1.0 200 OK", big), Outcome::Failed,
         "Exception (reply larger than 65536 bytes) during update check"},
        {"plain http link",
         reply("HTTP/1.0 200 OK", document("3.6.0.10", "    url: http://127.0.0.1/q.exe\n")),
         Outcome::Failed, "is not offered"},
        {"link elsewhere",
         reply("HTTP/1.0 200 OK",
               document("3.6.0.10", "    url: https://127.0.0.1.evil.example/q.exe\n")),
         Outcome::Failed, "is not offered"},
        {"cut short", "HTTP/1.0 200 OK\r\nContent-Type: text/yaml\r\n", Outcome::Failed,
         "Exception (read_until: end of file) during update check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server, log and checker for each case, so neither a reply nor a log line is
        // carried over into the next count.
        qvtest::LoopbackServer server({c.reply});
        qvtest::LogCapture log;
        UpdateChecker checker(loopback(server.port()));
        checker.run();
        EXPECT_EQ(outcomeOf(checker), c.outcome);
        // No case here ends in an update, not even those that announce a newer version with a
        // refused link.
        EXPECT_FALSE(checker.updateAvailable());
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        // A failure is reported by exactly one error line, so an error must not be logged again
        // further up.
        if (c.outcome == Outcome::Failed)
            EXPECT_EQ(log.count(google::GLOG_ERROR), 1u);
    }
}

// A missing blog link and one on another host both leave getBlog() empty, and the update is still
// offered. The download link is stricter: without an acceptable one the whole check fails.
TEST(UpdateCheck, BlogIsOptionalAndOnlyOfferedOnTheUpdateHost)
{
    for (const std::string& blog : {std::string(), std::string("    blog: https://x.example/\n")}) {
        SCOPED_TRACE(blog);
        qvtest::LoopbackServer server({reply("HTTP/1.0 200 OK", document("4.0.0.0", blog + kUrl))});
        UpdateChecker checker(loopback(server.port()));
        checker.run();
        EXPECT_EQ(outcomeOf(checker), Outcome::Update);
        EXPECT_EQ(checker.getBlog(), "");
        EXPECT_EQ(checker.getFilename(), "quorvia-4.0.0.0.exe");
    }
}

TEST(UpdateCheck, VersionsCompareAsNumbers)
{
    UpdateChecker checker(loopback(80));
    EXPECT_TRUE(checker.isNewerVersion("3.6.0.10"));
    EXPECT_TRUE(checker.isNewerVersion("4.0.0.0"));
    EXPECT_TRUE(checker.isNewerVersion("3.7.0.0"));
    EXPECT_FALSE(checker.isNewerVersion("3.6.0.9"));
    EXPECT_FALSE(checker.isNewerVersion("3.6.0.8"));
    EXPECT_FALSE(checker.isNewerVersion("2.99.99.99"));
    EXPECT_THROW(checker.isNewerVersion("3.6.0"), std::runtime_error);
    EXPECT_THROW(checker.isNewerVersion(" 3.6.0.10"), std::runtime_error);

    // The remote version is well formed here, so the error can only concern the local one.
    UpdateCheckConfig unversioned = loopback(80);
    unversioned.localVersion = "No Version Information";
    try {
        UpdateChecker(unversioned).isNewerVersion("3.6.0.10");
        // Reached only if nothing was thrown. FAIL() records the failure and returns; it does not
        // throw, so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "invalid local version format");
    }
}

// The accepted addresses show that the case of scheme and host does not matter and that a numeric
// port or a missing path is allowed. The refused ones include the host as a mere prefix of another
// name, the host in the path only, a user name before it, a port that is not a number and a space.
TEST(UpdateCheck, SafeAddresses)
{
    const std::string host = "updates.example";
    for (const char* good : {"https://updates.example/q.exe", "HTTPS://Updates.Example/q.exe",
                             "https://updates.example:8443/q", "https://updates.example"})
        EXPECT_TRUE(UpdateChecker::isSafeAddress(good, host)) << good;
    for (const char* bad : {"http://updates.example/q.exe", "https://updates.example.evil/q.exe",
                            "https://evil/updates.example/", "https://user@updates.example/q",
                            "https://updates.example:x/q", "https://updates.example/a b",
                            "javascript:alert(1)", "file:///etc/passwd", ""})
        EXPECT_FALSE(UpdateChecker::isSafeAddress(bad, host)) << bad;
    // With no host to compare with, even a well-formed address is refused.
    EXPECT_FALSE(UpdateChecker::isSafeAddress("https://updates.example/", ""));
}

TEST(UpdateCheck, CancelEndsACheckThatWaitsForItsReply)
{
    // The server takes the connection but never answers, so run() stays blocked until it is
    // cancelled. That is why it runs in a thread of its own.
    qvtest::LoopbackServer server({qvtest::LoopbackServer::kNoReply});
    qvtest::LogCapture log;
    UpdateChecker checker(loopback(server.port()));
    std::thread thread([&] { checker.run(); });
    // Makes sure the check has connected before it is cancelled; otherwise the cancellation could
    // arrive before there was any waiting to interrupt.
    server.waitForConnections(1);
    checker.cancel();
    // The results are read only after the join, when run() has returned and no longer changes
    // them.
    thread.join();
    EXPECT_TRUE(checker.failed());
    EXPECT_FALSE(checker.finished());
    EXPECT_TRUE(log.contains("cancelled"));
}

// An empty host is what switches the check off. A host with a space, a port above 65535 or a path
// that is not usable clears the host, so one bad value disables the whole check. The bad path
// itself is kept as written, and port 99999 becomes 0. Missing values fall back to port 80 and the
// default path.
TEST(UpdateCheck, SettingsChooseTheServerOrSwitchItOff)
{
    qvtest::TempDir dir;
    struct Case {
        const char* xml;
        bool enabled;
        const char* host;
        uint16_t port;
        const char* path;
    };
    const Case cases[] = {
        {"<other/>", false, "", 80, "/version_info.php?format=yaml"},
        {"<update><host>updates.example</host></update>", true, "updates.example", 80,
         "/version_info.php?format=yaml"},
        {"<update><host>127.0.0.1</host><port>8080</port><path>/v?f=yaml</path></update>", true,
         "127.0.0.1", 8080, "/v?f=yaml"},
        {"<update><host>a b</host></update>", false, "", 80, "/version_info.php?format=yaml"},
        {"<update><host>h</host><port>99999</port></update>", false, "", 0,
         "/version_info.php?format=yaml"},
        {"<update><host>h</host><path>/a b</path></update>", false, "", 80, "/a b"},
        {"<update><host>h</host><path>relative</path></update>", false, "", 80, "relative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        {
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before load() reads the file. Opening it truncates what the previous case wrote.
            std::ofstream(dir.path() + "/settings.dat")
                << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                << c.xml;
        }
        // A new store each time, so a setting from one case cannot linger in the next.
        SettingsStore settings;
        settings.load(dir.at());
        const UpdateCheckConfig config = UpdateCheckConfig::fromSettings(settings, "1.0.0.0");
        EXPECT_EQ(config.enabled(), c.enabled);
        EXPECT_EQ(config.host, c.host);
        EXPECT_EQ(config.port, c.port);
        EXPECT_EQ(config.path, c.path);
        EXPECT_EQ(config.localVersion, "1.0.0.0");
    }
}

TEST(UpdateCheck, SwitchedOffContactsNobody)
{
    qvtest::LogCapture log;
    UpdateCheckConfig config = loopback(1);
    // Clearing the host is enough to switch the check off, although a port is still set. run()
    // then counts as failed, not as finished, and logs the reason.
    config.host.clear();
    UpdateChecker checker(config);
    checker.run();
    EXPECT_TRUE(checker.failed());
    EXPECT_TRUE(log.contains("no update host configured"));
}

}  // namespace updatecheckertest
