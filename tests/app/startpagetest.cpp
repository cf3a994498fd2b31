// The start page in the running shell: its recent projects and buttons, the
// projects it opens, closing it, and the update strip fed by a loopback
// update server.
#include <chrono>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/panel.h>

#include "app/startpage.h"
#include "loopbackserver.h"
#include "modalscript.h"
#include "shellfixture.h"
#include "silentresolver.h"

namespace startpagetest {

using shelltest::Shell;

namespace {

void press(wxWindow* button)
{
    // Hands the event straight to the button's handler, so it is processed before this returns and
    // also reaches a disabled button, which a real click would not.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void select(wxListView* list, long row, bool on)
{
    list->Select(row, on);
    // Lets events that follow from the selection run before the caller looks at the buttons.
    shelltest::pump();
}

std::string updateSettings(uint16_t port)
{
    // The port comes from the running server, so the server has to exist before the settings are
    // written.
    return "<update><host>127.0.0.1</host><port>" + std::to_string(port) + "</port></update>";
}

std::string updateReply(const std::string& extra)
{
    // There is no Content-Length, so the body ends where the connection does. The extra text
    // continues the "stable" block and therefore needs four spaces of indentation and its own line
    // end, as the "blog" line in the strip test has.
    return "HTTP/1.0 200 OK\r\nContent-Type: text/yaml\r\n\r\n"
           "Windows:\n  stable:\n    version: 99.0.0.0\n    filename: quorvia-99.exe\n"
           "    url: https://127.0.0.1/get/quorvia-99.exe\n" +
           extra;
}

// Lets the check end and the page take its outcome, as its timer would.
void settleUpdateCheck(Dashboard& page)
{
    // The wait has to come first: a poll made while the check is still running finds no outcome
    // and leaves the strip hidden.
    page.waitForUpdateCheck();
    page.pollUpdateCheck();
    shelltest::pump();
}

}  // namespace

TEST(StartPage, RecentProjectsAndTheirButtons)
{
    Shell shell;
    const wxString older = shell.makeFile("Tower.qvx");
    const wxString newer = shell.makeFile("Bridge deck.qvx");
    shell.start();
    Dashboard& page = *shell.startPage();
    EXPECT_EQ(page.recentList()->GetItemCount(), 0);
    EXPECT_FALSE(page.openRecentButton()->IsEnabled());
    EXPECT_FALSE(page.showInFolderButton()->IsEnabled());

    // The history puts the latest file first, so Tower, added before Bridge deck, ends up in row
    // 1.
    shell.docs().AddFileToHistory(older);
    shell.docs().AddFileToHistory(newer);
    shell.app().showStartPage(true);
    ASSERT_EQ(page.recentList()->GetItemCount(), 2);
    EXPECT_EQ(page.recentList()->GetItemText(0), "Bridge deck");
    EXPECT_EQ(page.recentList()->GetItemText(1), "Tower");
    // Filling the list selects nothing, so the buttons stay disabled until a row is chosen.
    EXPECT_FALSE(page.openRecentButton()->IsEnabled());

    select(page.recentList(), 1, true);
    EXPECT_TRUE(page.openRecentButton()->IsEnabled());
    EXPECT_TRUE(page.showInFolderButton()->IsEnabled());
    std::vector<wxString> opened;
    // Stands in for the desktop's file manager, so no window opens and the folder asked for can be
    // checked.
    page.setFolderOpener([&](const wxString& folder) {
        opened.push_back(folder);
        return true;
    });
    press(page.showInFolderButton());
    // The page passes on the folder that holds the file, not the file; both projects lie directly
    // in the temporary home.
    EXPECT_EQ(opened, std::vector<wxString>{shell.home().at("")});

    select(page.recentList(), 1, false);
    EXPECT_FALSE(page.openRecentButton()->IsEnabled());
    EXPECT_FALSE(page.showInFolderButton()->IsEnabled());
    // Without a selection the buttons would do nothing even if pressed.
    press(page.showInFolderButton());
    press(page.openRecentButton());
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(shell.docs().GetDocumentsVector().empty());
}

TEST(StartPage, OpenRecentAndNewProjectOpenThroughTheDocumentsAndHideThePage)
{
    Shell shell;
    const wxString plan = shell.makeFile("plan.qvx");
    shell.start();
    Dashboard& page = *shell.startPage();
    shell.docs().AddFileToHistory(plan);
    shell.app().showStartPage(true);

    select(page.recentList(), 0, true);
    press(page.openRecentButton());
    // The fake reader notes each path it is asked for, so this shows the project was opened once
    // and from the path in the history.
    EXPECT_EQ(shell.files.loaded, std::vector<wxString>{plan});
    EXPECT_EQ(shell.docs().GetDocumentsVector().size(), 1u);
    EXPECT_FALSE(page.IsShown());
    EXPECT_TRUE(shell.notifier.messages().empty());

    shell.app().showStartPage(true);
    // Can be set this late because the New Project hook reads the field when it is called. Left
    // empty, it would mean Cancel and no second document.
    shell.newProject = NewProjectChoice{"Fresh", "", boost::gregorian::date(2024, 3, 4), "5 Day"};
    press(page.FindWindow(Dashboard::ID_NEW_PROJECT));
    // The project opened before stays open beside the new one.
    ASSERT_EQ(shell.docs().GetDocumentsVector().size(), 2u);
    EXPECT_FALSE(page.IsShown());
}

TEST(StartPage, CloseBoxOnlyHidesAndShowingAgainRefreshes)
{
    Shell shell;
    shell.start();
    Dashboard& page = *shell.startPage();
    ASSERT_TRUE(page.IsShown());
    // Close answers false when the window vetoes it: the page hides itself and lives on, which is
    // why the same object is still there below.
    EXPECT_FALSE(page.Close());
    EXPECT_FALSE(page.IsShown());
    EXPECT_EQ(shell.startPage(), &page);

    // Added while the page is hidden, so the row can appear only if showing the page reads the
    // history again.
    shell.docs().AddFileToHistory(shell.makeFile("late.qvx"));
    shell.app().showStartPage(true);
    EXPECT_TRUE(page.IsShown());
    ASSERT_EQ(page.recentList()->GetItemCount(), 1);
    EXPECT_EQ(page.recentList()->GetItemText(0), "late");
}

TEST(StartPage, NewerVersionShowsTheStripWithItsLinks)
{
    // Declared ahead of the shell, so the server is listening before start-up begins the check and
    // goes away after the application has ended.
    qvtest::LoopbackServer server({updateReply("    blog: https://127.0.0.1/notes/99\n")});
    Shell shell;
    shell.writeSettings(updateSettings(server.port()));
    shell.start();
    Dashboard& page = *shell.startPage();
    EXPECT_TRUE(page.isPolling());
    EXPECT_FALSE(page.updatePanel()->IsShown());
    for (const char* name : {"Harbour Terminal.qvx", "Riverside Clinic.qvx", "Tower.qvx"})
        shell.docs().AddFileToHistory(shell.makeFile(name));
    shell.app().showStartPage(true);

    // Set by the strip's first paint and handed to the screenshot as its condition, so the picture
    // is not taken before the strip has been drawn. Skipping the event leaves the normal painting
    // in place.
    bool stripPainted = false;
    page.updatePanel()->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        stripPainted = true;
        event.Skip();
    });
    settleUpdateCheck(page);
    EXPECT_TRUE(page.updatePanel()->IsShown());
    EXPECT_EQ(page.fileLink()->GetLabel(), "quorvia-99.exe");
    EXPECT_EQ(page.fileLink()->GetURL(), "https://127.0.0.1/get/quorvia-99.exe");
    EXPECT_TRUE(page.whatsNewLink()->IsShown());
    EXPECT_EQ(page.whatsNewLink()->GetURL(), "https://127.0.0.1/notes/99");
    // With the outcome taken there is nothing left to ask for, so the polling has ended.
    EXPECT_FALSE(page.isPolling());

    // The page as a user sees it, kept for people to look at.
    EXPECT_GT(qvtest::saveScreenshot(page, "start-page.png", [&] { return stripPainted; }), 8u);
}

TEST(StartPage, OutcomesWithoutAStrip)
{
    struct Case {
        const char* name;
        std::string reply;
        bool strip;
        bool whatsNew;
    };
    const Case cases[] = {
        {"no release notes", updateReply(""), true, false},
        {"latest",
         "HTTP/1.0 200 OK\r\n\r\nWindows:\n  stable:\n    version: 1.0.0.0\n"
         "    filename: f\n    url: https://127.0.0.1/f\n",
         false, false},
        {"failed", "HTTP/1.0 500 Oops\r\n\r\n", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own server and shell, as the check belongs to a start-up and its
        // page.
        qvtest::LoopbackServer server({c.reply});
        Shell shell;
        shell.writeSettings(updateSettings(server.port()));
        shell.start();
        Dashboard& page = *shell.startPage();
        settleUpdateCheck(page);
        EXPECT_EQ(page.updatePanel()->IsShown(), c.strip);
        if (c.strip)
            EXPECT_EQ(page.whatsNewLink()->IsShown(), c.whatsNew);
        EXPECT_FALSE(page.isPolling());
    }
}

TEST(StartPage, StillRunningCheckKeepsPollingAndEndsWithThePage)
{
    qvtest::LoopbackServer server({qvtest::LoopbackServer::kNoReply});
    Shell shell;
    shell.writeSettings(updateSettings(server.port()));
    shell.start();
    Dashboard& page = *shell.startPage();
    // Once the connection has arrived, the check is known to be waiting for a reply, so the poll
    // below meets a running check and not one that has yet to begin.
    server.waitForConnections(1);
    page.pollUpdateCheck();
    EXPECT_TRUE(page.isPolling());
    EXPECT_FALSE(page.updatePanel()->IsShown());
    // Belongs to the page, so it must not be used after the shell stops.
    const UpdateChecker* checker = page.updateChecker();
    ASSERT_NE(checker, nullptr);
    EXPECT_FALSE(checker->finished() || checker->failed());

    // Closing the program while the check waits for its reply ends the
    // check with the page; the server sees the connection go.
    shell.stop();
    server.waitForEndedConnections(1);
}

TEST(StartPage, ClosingDoesNotWaitForAHostNameLookup)
{
    // Has to be in place before start-up, which sets off the lookup, and has to last until the
    // shell has stopped.
    qvtest::SilentResolver resolver;
    Shell shell;
    shell.writeSettings("<update><host>updates.example</host></update>");
    shell.start();
    ASSERT_NE(shell.startPage()->updateChecker(), nullptr);
    // Without this wait the shell could stop before the lookup had begun, and the measured time
    // would prove nothing.
    ASSERT_TRUE(resolver.waitUntilAsked());

    // A steady clock, so that an adjustment of the system time cannot distort the measurement.
    const auto before = std::chrono::steady_clock::now();
    shell.stop();
    const auto waited = std::chrono::steady_clock::now() - before;
    // Closing cancels the lookup at once. A cancel that does not work
    // waits for the connect deadline (5 s from the check's start), so the
    // bound stays well below it, with room for a loaded machine.
    EXPECT_LT(waited, std::chrono::milliseconds(1000))
        << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() << " ms";
}

TEST(StartPage, NoUpdateHostMeansNoCheck)
{
    // No settings file is written here, so the update host has no user value and start-up creates
    // no checker.
    Shell shell;
    shell.start();
    EXPECT_EQ(shell.startPage()->updateChecker(), nullptr);
    EXPECT_FALSE(shell.startPage()->isPolling());
}

}  // namespace startpagetest
