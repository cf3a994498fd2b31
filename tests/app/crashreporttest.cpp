// The crash report: what it gathers from this user's log folder, the zip
// archive, the upload to a loopback report host, and the offer at the next
// start, with the user's answer.
#include <fstream>
#include <regex>

#include <sys/stat.h>
#include <utime.h>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/mstream.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/zipstrm.h>

#include "app/crashreport.h"
#include "app/crashreportdlg.h"
#include "app/startpage.h"
#include "loopbackserver.h"
#include "modalscript.h"
#include "shellfixture.h"
#include "tempdir.h"

namespace crashreporttest {

using shelltest::Shell;

namespace {

void writeFile(const std::string& path, const std::string& text, time_t modified)
{
    std::ofstream(path) << text;
    // The temporary stream above is destroyed, and so closed, at the end of its statement. The
    // times must be set after that, since a later flush would put the current time back.
    utimbuf times{modified, modified};
    ::utime(path.c_str(), &times);
}

// Keeps the order of the files, so a comparison with the result checks the order as well as the
// names.
std::vector<std::string> namesOf(const std::vector<ReportFile>& files)
{
    std::vector<std::string> names;
    for (const ReportFile& f : files)
        names.push_back(f.name);
    return names;
}

// name -> content of every entry of a zip archive.
std::map<std::string, std::string> unzip(const std::string& bytes)
{
    std::map<std::string, std::string> entries;
    // The stream reads straight from the caller's string without copying it, so `bytes` has to
    // outlive the archive.
    wxMemoryInputStream memory(bytes.data(), bytes.size());
    wxZipInputStream archive(memory);
    while (wxZipEntry* raw = archive.GetNextEntry()) {
        // GetNextEntry hands the entry over to the caller; the pointer frees it at the end of each
        // round.
        std::unique_ptr<wxZipEntry> entry(raw);
        std::string content;
        char chunk[4096];
        // LastRead is the size of the chunk just read, and 0 ends the entry. Content longer than
        // 4096 bytes takes several rounds.
        while (archive.Read(chunk, sizeof chunk).LastRead() > 0)
            content.append(chunk, archive.LastRead());
        // Two entries of the same name would become one here, the later replacing the earlier, so
        // the size of the map counts distinct names.
        entries[std::string(entry->GetName().utf8_str())] = content;
    }
    return entries;
}

// The request a report upload must send, for the boundary it chose.
std::string expectedUpload(const std::string& request, uint16_t port, const std::string& zip)
{
    // The boundary is random, so it is the one part taken from the request itself; everything else
    // is built here independently. A failed search leaves `found[1]` empty, and the comparison in
    // the caller then fails too.
    std::smatch found;
    EXPECT_TRUE(
        std::regex_search(request, found, std::regex("boundary=(QuorviaReport[0-9a-f]{32})\r\n")));
    const std::string boundary = found[1].str();
    const std::string body = "--" + boundary + "\r\n" +
                             "Content-Disposition: form-data; name=\"report\"; "
                             "filename=\"QuorviaCrashReport.zip\"\r\n" +
                             "Content-Type: application/x-zip-compressed\r\n\r\n" + zip + "\r\n--" +
                             boundary + "--\r\n";
    // The length counts the whole body, from the dashes before the first boundary to the line end
    // after the closing one, and not just the zip.
    return "POST /submit HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nUser-Agent: Quorvia Project Manager/1.0.0.0\r\nAccept: */*\r\n"
           "Content-Type: multipart/form-data; boundary=" +
           boundary + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

CrashReportConfig loopback(uint16_t port)
{
    CrashReportConfig config;
    config.host = "127.0.0.1";
    config.port = port;
    return config;
}

}  // namespace

TEST(CrashReport, TakesTheSixNewestLogFilesOfThisUserAndNoneOfThisRun)
{
    qvtest::TempDir dir;
    // The ten logs are a minute apart, so the number in a name also gives its age: 0 is the
    // oldest, at `base`, and 9 the newest, at `base` + 540.
    const time_t base = 1700000000;
    for (int i = 0; i < 10; ++i)
        writeFile(dir.path() + "/quorvia.host.user.log.INFO.2024010" + std::to_string(i) + ".100",
                  "log " + std::to_string(i), base + i * 60);
    // This file and the next are newer than all ten logs. If either were taken, it would push its
    // way to the front of the six and shift the names checked below.
    writeFile(dir.path() + "/notes.txt", "not a log", base + 3600);
    // The name ends in 4242, the number passed to logFiles below, which marks it as a log of the
    // running process.
    writeFile(dir.path() + "/quorvia.host.user.log.INFO.20240201.4242", "this run", base + 7200);
    ::symlink("/etc/passwd", (dir.path() + "/quorvia.host.user.log.INFO.link").c_str());

    const std::vector<ReportFile> logs = CrashReport::logFiles(dir.at(), 4242);
    ASSERT_EQ(logs.size(), 6u);
    for (int n = 0; n < 6; ++n) {
        // Newest first: n = 0 is log 9 and n = 5 is log 4, so logs 0 to 3 are left out. The
        // descriptions count from 1 in the same order.
        const int i = 9 - n;
        EXPECT_EQ(logs[n].name, "quorvia.host.user.log.INFO.2024010" + std::to_string(i) + ".100");
        EXPECT_EQ(logs[n].description, "log file " + std::to_string(n + 1));
        EXPECT_EQ(logs[n].bytes, "log " + std::to_string(i));
    }

    // An empty folder and one that does not exist both give an empty list.
    qvtest::TempDir empty;
    EXPECT_TRUE(CrashReport::logFiles(empty.at(), 1).empty());
    EXPECT_TRUE(CrashReport::logFiles(empty.at("missing"), 1).empty());
}

TEST(CrashReport, PendingReportHoldsTheCrashTheVersionAndTheLogs)
{
    qvtest::TempDir data;
    qvtest::TempDir logs;
    // Without a crash record there is nothing pending, and the result is an empty optional.
    EXPECT_FALSE(CrashReport::loadPending(data.at(), logs.at(), 999999, "1.0.0.0"));

    // The log is 13 bytes over the limit: 10 more x's and the three letters of "end". Cutting it
    // to size must drop 13 x's from the front.
    writeFile(logs.path() + "/Quorvia.host.log.ERROR.1",
              std::string(CrashReport::kMaxLogBytes + 10, 'x') + "end", 1);
    const std::string crash = CrashReport::pendingReportHeader("1.0.0.0") + "signal: 11\ntime: 5\n";
    // The program name, a space, the version and the line end make exactly 32 characters.
    EXPECT_EQ(crash.substr(0, 32), "Quorvia Project Manager 1.0.0.0\n");
    writeFile(std::string(CrashReport::pendingReportPath(data.at()).utf8_str()), crash, 1);

    std::optional<CrashReport> report =
        CrashReport::loadPending(data.at(), logs.at(), 999999, "1.0.0.0");
    ASSERT_TRUE(report);
    // Empty notes add no file. Only the second call does, which is why user_notes.txt appears
    // once, and last, in the list below.
    report->addUserNotes("");
    report->addUserNotes("I pressed F9 twice.");
    EXPECT_EQ(namesOf(report->files()),
              (std::vector<std::string>{"crash.txt", "version.txt", "Quorvia.host.log.ERROR.1",
                                        "user_notes.txt"}));
    EXPECT_EQ(report->files()[3].description, "user report");

    const auto entries = unzip(report->zip());
    ASSERT_EQ(entries.size(), 4u);
    // `at` throws for a name that is not in the archive, so a missing entry fails the test instead
    // of comparing as empty text.
    EXPECT_EQ(entries.at("crash.txt"), crash);
    EXPECT_EQ(entries.at("version.txt"), "1.0.0.0");
    EXPECT_EQ(entries.at("user_notes.txt"), "I pressed F9 twice.");
    // Only the end of a long log goes.
    EXPECT_EQ(entries.at("Quorvia.host.log.ERROR.1").size(), CrashReport::kMaxLogBytes);
    EXPECT_EQ(entries.at("Quorvia.host.log.ERROR.1").substr(CrashReport::kMaxLogBytes - 3), "end");
}

TEST(CrashReport, UploadSendsOneMultipartPostAndSucceedsOnlyOn200)
{
    // The zero bytes make sure the upload goes by the length of the data; treated as a C string,
    // it would end after the first four bytes.
    const std::string zip = std::string("PK\x03\x04", 4) + std::string(3000, '\0') + "zipped";
    struct Case {
        std::string reply;
        bool sent;
    };
    // Only the status decides: a 200 counts even over HTTP/1.0 and without the blank line that
    // ends the headers, while a redirect, a server error, a reply that is not HTTP and no reply at
    // all count as not sent.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true},
        {"HTTP/1.0 200 OK\r\n", true},
        {"HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\n\r\n", false},
        {"HTTP/1.1 500 Internal Server Error\r\n\r\n", false},
        {"SMTP ready\r\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        qvtest::LoopbackServer server({c.reply});
        EXPECT_EQ(uploadCrashReport(loopback(server.port()), CrashReport::kZipName, zip,
                                    "Quorvia Project Manager/1.0.0.0"),
                  c.sent);
        server.waitForEndedConnections(1);
        const std::vector<std::string> requests = server.requests();
        // Exactly one request in each case, so a redirect is not followed and a failure is not
        // retried.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0], expectedUpload(requests[0], server.port(), zip));
    }
}

TEST(CrashReport, BoundariesAreRandomAndSayNothingOfTheUser)
{
    const std::string a = makeReportBoundary();
    const std::string b = makeReportBoundary();
    EXPECT_NE(a, b);
    // regex_match has to cover the whole string: a fixed prefix and 32 hex digits leave no room
    // for a user or host name.
    EXPECT_TRUE(std::regex_match(a, std::regex("QuorviaReport[0-9a-f]{32}")));
}

TEST(CrashReport, NoHostOrNoServerMeansNotSent)
{
    EXPECT_FALSE(uploadCrashReport(CrashReportConfig{}, "r.zip", "x", "agent"));
    // The port comes from a server that is gone by the end of the block, so nothing should be
    // listening there when the upload tries it.
    uint16_t closed;
    {
        qvtest::LoopbackServer gone({""});
        closed = gone.port();
    }
    EXPECT_FALSE(uploadCrashReport(loopback(closed), "r.zip", "x", "agent"));
}

namespace {

// A run that crashed before: its report and a log file wait in the home.
void leaveCrashBehind(Shell& shell)
{
    const std::string data = shell.home().path() + "/data/Quorvia Project Manager";
    // Making the logs folder with its parents also makes the data folder, where the crash record
    // goes.
    wxFileName::Mkdir(data + "/logs", 0700, wxPATH_MKDIR_FULL);
    writeFile(data + "/crash-report.txt",
              "Quorvia Project Manager 1.0.0.0\nsignal: 11\ntime: 1700000000\n", 1700000000);
    writeFile(data + "/logs/quorvia.host.user.log.INFO.20231114-221320.77", "last words",
              1700000000);
}

bool pendingReportExists(Shell& shell)
{
    return wxFileExists(shell.home().at("data/Quorvia Project Manager/crash-report.txt"));
}

}  // namespace

TEST(CrashReport, NextStartListsTheFilesAndSendsWhatTheUserAgreedTo)
{
    // The server comes first because the settings need its port, and both the settings and the
    // crash must be in place before the start.
    qvtest::LoopbackServer server({"HTTP/1.1 200 OK\r\n\r\n"});
    Shell shell;
    shell.writeSettings("<report><host>127.0.0.1</host><port>" + std::to_string(server.port()) +
                        "</port></report>");
    leaveCrashBehind(shell);

    std::vector<wxString> listed;
    // The dialog is modal and opens inside `shell.start()`, so the script must exist before that
    // call. What it sees is kept in `listed` and checked afterwards.
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& report = dynamic_cast<CrashReportDlg&>(dialog);
        EXPECT_EQ(report.GetTitle(), "Fatal Error");
        EXPECT_TRUE(report.FindWindow(wxID_OK)->IsEnabled());
        EXPECT_EQ(report.FindWindow(CrashReportDlg::ID_NO_HOST), nullptr);
        for (unsigned i = 0; i < report.fileList()->GetCount(); ++i)
            listed.push_back(report.fileList()->GetString(i));
        report.notesControl()->SetValue("Opened the sample, pressed F9.");
        EXPECT_GT(qvtest::saveScreenshot(report, "crash-report-dialog.png"), 8u);
        qvtest::pressButton(report, wxID_OK);
    }});
    shell.start();

    EXPECT_EQ(script.shown(), 1u);
    // The user's notes are not among the three, being typed while the list is already on show.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_TRUE(listed[0].StartsWith("crash.txt - "));
    EXPECT_TRUE(listed[1].StartsWith("version.txt - version information"));
    EXPECT_TRUE(listed[2].StartsWith("quorvia.host.user.log.INFO.20231114-221320.77 - log file 1"));

    server.waitForEndedConnections(1);
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The first zip signature starts the archive. Its end is the last boundary, hence rfind: the
    // opening boundary of the body also follows a line end and would match a forward search.
    const std::size_t zipStart = requests[0].find("PK\x03\x04");
    ASSERT_NE(zipStart, std::string::npos);
    const std::size_t zipEnd = requests[0].rfind("\r\n--QuorviaReport");
    const auto entries = unzip(requests[0].substr(zipStart, zipEnd - zipStart));
    EXPECT_EQ(entries.at("user_notes.txt"), "Opened the sample, pressed F9.");
    EXPECT_EQ(entries.at("quorvia.host.user.log.INFO.20231114-221320.77"), "last words");

    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].caption, "Report sent");
    EXPECT_EQ(shell.notifier.messages()[0].message, "Thank you for your report!");
    EXPECT_FALSE(pendingReportExists(shell));
    EXPECT_TRUE(shell.startPage()->IsShown());
}

TEST(CrashReport, DeclinedOrUnsentReportsAreOfferedOnce)
{
    {
        // Don't Send: no server is contacted, nothing more is said.
        qvtest::LoopbackServer server({"HTTP/1.1 200 OK\r\n\r\n"});
        Shell shell;
        shell.writeSettings("<report><host>127.0.0.1</host><port>" + std::to_string(server.port()) +
                            "</port></report>");
        leaveCrashBehind(shell);
        qvtest::ModalScript script(
            {[](wxDialog& dialog) { qvtest::pressButton(dialog, wxID_CANCEL); }});
        shell.start();
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_TRUE(server.requests().empty());
        EXPECT_TRUE(shell.notifier.messages().empty());
        EXPECT_FALSE(pendingReportExists(shell));
        // The same shell, and so the same home, starts again. A record still on disk would bring
        // up a second dialog and raise the count.
        shell.stop();
        shell.start();
        EXPECT_EQ(script.shown(), 1u);
    }
    {
        // A host that refuses the report: the user is told it failed.
        qvtest::LoopbackServer server({"HTTP/1.1 302 Found\r\n\r\n"});
        Shell shell;
        shell.writeSettings("<report><host>127.0.0.1</host><port>" + std::to_string(server.port()) +
                            "</port></report>");
        leaveCrashBehind(shell);
        qvtest::ModalScript script(
            {[](wxDialog& dialog) { qvtest::pressButton(dialog, wxID_OK); }});
        shell.start();
        // Stops here if there is no message, as the lines below index the first one.
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].caption, "Report failed");
        EXPECT_EQ(shell.notifier.messages()[0].message,
                  "There was an error submitting the report.");
    }
}

// A default installation names no report host: the crash is still shown,
// the report cannot be sent, and the record goes only once the user has
// seen it.
TEST(CrashReport, WithoutAReportHostTheDialogShowsAndCannotSend)
{
    Shell shell;
    leaveCrashBehind(shell);
    bool keptWhileShown = false;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        // Noted while the dialog is open, since the record is expected to be gone once start
        // returns.
        keptWhileShown = pendingReportExists(shell);
        auto& report = dynamic_cast<CrashReportDlg&>(dialog);
        EXPECT_EQ(report.GetTitle(), "Fatal Error");
        wxWindow* send = report.FindWindow(wxID_OK);
        ASSERT_NE(send, nullptr);
        EXPECT_EQ(dynamic_cast<wxButton*>(send)->GetLabel(), "&Send Report");
        EXPECT_FALSE(send->IsEnabled());
        auto* note = dynamic_cast<wxStaticText*>(report.FindWindow(CrashReportDlg::ID_NO_HOST));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->GetLabelText().StartsWith("No report address is set"));
        EXPECT_EQ(report.fileList()->GetCount(), 3u);
        EXPECT_GT(qvtest::saveScreenshot(report, "crash-report-no-host.png"), 8u);
        // Even an OK that reaches the dialog sends nothing.
        qvtest::pressButton(report, wxID_OK);
        // With sending disabled the OK should leave the dialog open, and Cancel then closes it.
        // The check avoids pressing a button in a dialog that has already ended.
        if (report.IsModal())
            qvtest::pressButton(report, wxID_CANCEL);
    }});
    shell.start();
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_TRUE(keptWhileShown);
    // Neither the thanks nor the error appears, as no sending was attempted.
    EXPECT_TRUE(shell.notifier.messages().empty());
    EXPECT_FALSE(pendingReportExists(shell));
    EXPECT_TRUE(shell.startPage()->IsShown());
    shell.stop();
    shell.start();
    EXPECT_EQ(script.shown(), 1u);
}

TEST(CrashReport, TheProgramLogsIntoThisUsersOwnFolder)
{
    Shell shell;
    shell.start();
    EXPECT_EQ(shell.app().getLogDir(), shell.home().at("data/Quorvia Project Manager/logs"));
    // The `struct` is needed because `stat` is also the name of the function called below.
    struct stat status {};
    ASSERT_EQ(::stat(shell.app().getLogDir().fn_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions: full access for the owner,
    // none for group or others. leaveCrashBehind is not used here, so the mode does not come from
    // that helper.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

}  // namespace crashreporttest
