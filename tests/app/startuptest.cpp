// Start-up and shutdown of the application: what the command line opens,
// the menus the settings ask for, and the recent-files list across runs.
#include <algorithm>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/listctrl.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/menu.h>

#include "app/embeddedgraphics.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/startpage.h"
#include "layout/pagelayout.h"
#include "logcapture.h"
#include "shellfixture.h"

namespace startuptest {

using shelltest::Shell;

namespace {

// Reads the titles from left to right, and GetLabelText() drops the mnemonic ampersands, so a
// label such as "&File" compares equal to plain "File".
std::vector<wxString> menuTitles(wxMenuBar* bar)
{
    std::vector<wxString> titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        titles.push_back(wxMenuItem::GetLabelText(bar->GetMenuLabel(i)));
    return titles;
}

// Compares the raw colour bytes, three per pixel: two 240 by 64 pictures are equal when all 46080
// bytes agree. Transparency is not part of the comparison. The checks before std::equal must stay
// first, because the equal sizes guarantee that b holds as many bytes as are read from a. An
// invalid image equals nothing, not even another invalid one.
bool samePixels(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// Converts the embedded bitmap to a wxImage, since only that gives samePixels() direct access to
// the colour bytes.
wxImage pictureOf(const char* name)
{
    return EmbeddedGraphics::getBitmap(name).ConvertToImage();
}

// Goes through a bitmap because a wxIcon has no conversion to wxImage of its own.
wxImage imageOf(const wxIcon& icon)
{
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    return bitmap.ConvertToImage();
}

}  // namespace

TEST(Startup, WithoutArgumentsShowsStartPageAndNoDocument)
{
    Shell shell;
    shell.start();

    // A fatal assertion, because the next lines dereference the page.
    ASSERT_NE(shell.startPage(), nullptr);
    EXPECT_TRUE(shell.startPage()->IsShown());
    EXPECT_EQ(shell.startPage()->recentList()->GetItemCount(), 0);
    EXPECT_TRUE(shell.docs().GetDocumentsVector().empty());
    EXPECT_EQ(shell.frame().GetTitle(), "Quorvia Project Manager");
    EXPECT_EQ(wxTheApp->GetAppName(), "Quorvia Project Manager");
    EXPECT_EQ(wxTheApp->GetVendorName(), "Quorvia Project Zezezozara Systems");
    EXPECT_EQ(shell.app().barStyleCatalogue().size(), 7u);
    // The schedules folder is where open and save dialogs start.
    EXPECT_EQ(shell.docs().GetLastDirectory(), shell.app().getSchedulesPath());
}

// The second file also exists on disk, so its absence from the loaded list comes from the start-up
// rule and not from a missing file. The start page object is still created; it is just not shown.
TEST(Startup, ProjectArgumentOpensOnlyTheFirstWithoutStartPage)
{
    Shell shell;
    const wxString first = shell.makeFile("first.qvx");
    const wxString second = shell.makeFile("second.qvx");
    shell.start({first, second});

    ASSERT_EQ(shell.files.loaded.size(), 1u);
    EXPECT_EQ(shell.files.loaded[0], first);
    ASSERT_EQ(shell.docs().GetDocumentsVector().size(), 1u);
    EXPECT_EQ(shell.docs().GetDocumentsVector()[0]->GetFilename(), first);
    EXPECT_FALSE(shell.startPage()->IsShown());
    EXPECT_TRUE(shell.notifier.messages().empty());
}

TEST(Startup, FailedOpenFromCommandLineLeavesNoDocument)
{
    Shell shell;
    // Must be set before start(), because the file from the command line is opened during that
    // call.
    shell.files.loadSucceeds = false;
    shell.start({shell.makeFile("broken.qvx")});

    EXPECT_TRUE(shell.docs().GetDocumentsVector().empty());
    // Fatal, so that the index below is never applied to an empty list.
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message,
              "There were errors while attempting to open file");
}

// Runs start-up once for each settings text. The settings have to be on disk before start(), and
// the menu bar is built during start-up, so every case needs a Shell of its own.
TEST(Startup, DebugMenuOnlyWithDeveloperTools)
{
    // One settings text and the full list of menu titles, in order, that it must lead to.
    struct Case {
        const char* settings;
        std::vector<wxString> menus;
    };
    const Case cases[] = {
        {"<other/>", {"File", "Format", "Tools", "Help"}},
        {"<developer><tools><enable>false</enable></tools></developer>",
         {"File", "Format", "Tools", "Help"}},
        {"<developer><tools><enable>true</enable></tools></developer>",
         {"File", "Format", "Tools", "Debug", "Help"}},
        // A damaged file does not stop start-up; the defaults answer.
        {"<developer><tools><enable>true</enable>", {"File", "Format", "Tools", "Help"}},
    };
    // The last case lacks its closing developer tag. Although it says "true", the four default
    // menus are expected, so no value may be taken from a file that is only half readable.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Shell shell;
        shell.writeSettings(c.settings);
        shell.start();
        EXPECT_EQ(menuTitles(shell.frame().GetMenuBar()), c.menus);
        // Only the list with "Debug" has five titles, so the count tells whether debugMenu() must
        // be set.
        EXPECT_EQ(shell.frame().debugMenu() != nullptr, c.menus.size() == 5);
    }
}

TEST(Startup, LogsItsStepsInOrder)
{
    // Created before the shell, so that it is already listening when start() writes its first
    // line.
    qvtest::LogCapture log;
    Shell shell;
    shell.start();

    // Whole lines, or the ends of the "Using '<path>' as ..." lines.
    const std::vector<std::string> steps = {
        "Begin application initialization",
        "Setting application name to 'Quorvia Project Manager'",
        "Setting vendor name to 'Quorvia Project Zezezozara Systems'",
        "' as application path",
        "' as application pathname",
        "' as user default schedules path",
        "First execution of Quorvia detected. Performing one-time initializations.",
        "' as application installation path",
        "Preloading embedded graphics",
        "Finished application initialization",
    };
    // Index of the step still waited for. Lines that match nothing are passed over, so other
    // messages may stand between the steps. A step logged before its turn is passed over too; the
    // index then stays where it is and the final check fails.
    std::size_t next = 0;
    for (const qvtest::LogCapture::Line& line : log.lines()) {
        // Keeps steps[next] in range once the last step has been found.
        if (next == steps.size())
            break;
        const std::string& step = steps[next];
        // A step that begins with a quote is compared with the end of the line, any other with the
        // whole line. The size check comes first, so the subtraction cannot wrap below zero, and
        // it demands something before the quote. "' as application path" does not match a line
        // ending in "' as application pathname", because the comparison is anchored at the end of
        // the line.
        const bool matches = step[0] == '\''
                                 ? line.message.size() > step.size() &&
                                       line.message.compare(line.message.size() - step.size(),
                                                            step.size(), step) == 0
                                 : line.message == step;
        if (matches) {
            EXPECT_EQ(line.severity, google::GLOG_INFO) << step;
            ++next;
        }
    }
    // On failure, next is the index of the first step that was not found, and the message names
    // it.
    EXPECT_EQ(next, steps.size()) << "missing or out of order: "
                                  << steps[std::min(next, steps.size() - 1)];
}

// The second start() gets no arguments, so the entry in the history can only have been carried
// over from the first run. Both runs use the same Shell.
TEST(Startup, RecentProjectsSurviveARestart)
{
    Shell shell;
    const wxString path = shell.makeFile("plan.qvx");
    shell.start({path});
    shell.stop();

    shell.start();
    wxFileHistory* history = shell.docs().GetFileHistory();
    ASSERT_EQ(history->GetCount(), 1u);
    EXPECT_EQ(history->GetHistoryFile(0), path);
    // The Recent Projects submenu lists it.
    EXPECT_GE(shell.frame().recentMenu()->GetMenuItemCount(), 1u);
}

TEST(Shutdown, ClosingFrameHidesStartPageAndCancelledSaveKeepsIt)
{
    Shell shell;
    shell.start({shell.makeFile("plan.qvx")});
    wxDocument* document = shell.docs().GetDocumentsVector()[0];
    // An unchanged document would close without a question, and the scripted answers below would
    // have nothing to answer.
    document->Modify(true);
    // The desktop may confirm that the page appeared only after the frame
    // has hidden it again; the page stays hidden all the same.
    shell.app().showStartPage(true);
    shelltest::pump();

    // The answer must be waiting before Close(), because the question is asked inside that call.
    // Passing false lets the frame refuse to close.
    shell.notifier.scriptAnswers({wxCANCEL});
    shell.frame().Close(false);
    // wxWidgets destroys a closed top-level window later, from the event loop. Pumping gives a
    // wrongly accepted close the time to take effect before the frame is checked.
    shelltest::pump();

    // The frame stays, the start page stays hidden and the project is open.
    ASSERT_NE(shell.app().mainFrame(), nullptr);
    EXPECT_FALSE(shell.startPage()->IsShown());
    EXPECT_EQ(shell.docs().GetDocumentsVector().size(), 1u);

    // Answering No lets it close without saving.
    shell.notifier.scriptAnswers({wxNO});
    // The document is still modified after the cancelled close, so the question comes up again
    // here.
    shell.stop();
    EXPECT_TRUE(shell.files.saved.empty());
}

TEST(StartPage, HiddenBeforeTheDesktopShowedItStaysHiddenAndShowsAgain)
{
    Shell shell;
    shell.start({shell.makeFile("plan.qvx")});
    Dashboard* page = shell.startPage();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->IsShown());
    int shows = 0;
    // Counts only the events that say "shown", as IsShown() adds 1 or 0. Skip() passes the event
    // on, so the page's other handlers still run.
    page->Bind(wxEVT_SHOW, [&](wxShowEvent& event) {
        shows += event.IsShown();
        event.Skip();
    });

    // Shown and hidden again before the desktop has answered the first:
    // its late notice that the page appeared arrives afterwards.
    shell.app().showStartPage(true);
    // No events are pumped between the two calls; otherwise the notice could arrive while the page
    // was still meant to be visible.
    shell.app().showStartPage(false);
    // Two "shown" events are awaited although the page was shown once: the second is the late
    // notice. Waiting for it matters, because a check made earlier would pass before the notice
    // could bring the page back.
    shelltest::waitForEvents([&] { return shows >= 2; });
    EXPECT_EQ(shows, 2);
    EXPECT_FALSE(page->IsShown());

    shell.app().showStartPage(true);
    // Checked at once and again after pumping, so neither the call nor an event that follows it
    // may leave the page hidden.
    EXPECT_TRUE(page->IsShown());
    shelltest::pump();
    EXPECT_TRUE(page->IsShown());
}

TEST(Startup, RegistersTheBuiltInLogoForPageLayouts)
{
    Shell shell;
    shell.start();

    // A layout reset for printing takes the program's logo as its second
    // logo, as the Page Layout dialog and every printed footer show it.
    PageLayoutSettings settings;
    // Comes after start(), since the logo that reset() hands out is registered during start-up.
    settings.reset("Tower");
    ASSERT_TRUE(settings.logo2.IsOk());
    const wxImage logo = pictureOf("quorvia_logo_white_png");
    EXPECT_EQ(settings.logo2.GetSize(), wxSize(240, 64));
    EXPECT_TRUE(samePixels(settings.logo2, logo));
    EXPECT_TRUE(samePixels(settings.builtInLogo, logo));
}

TEST(Startup, MainWindowCarriesTheProgramsIconNotTheDocumentPicture)
{
    Shell shell;
    shell.start();

    const wxIconBundle icons = shell.frame().GetIcons();
    ASSERT_FALSE(icons.IsEmpty());
    // The first element spells out its pair type because the list's element type is deduced from
    // it; the bare braces after it cannot supply one.
    for (const auto& [size, name] : {std::pair<int, const char*>{16, "quorvia_icon_16_png"},
                                     {32, "quorvia_icon_32_png"},
                                     {48, "quorvia_icon_48_png"}}) {
        // Asks for the exact size, so a size missing from the bundle gives an invalid icon and not
        // a scaled neighbour.
        const wxIcon icon = icons.GetIconOfExactSize(wxSize(size, size));
        ASSERT_TRUE(icon.IsOk()) << size;
        EXPECT_TRUE(samePixels(imageOf(icon), pictureOf(name))) << size;
    }
    const wxImage document = pictureOf("quorvia_document_16_png");
    // The loop has already shown that this icon is valid, so the difference does not come from a
    // missing icon.
    EXPECT_FALSE(samePixels(imageOf(icons.GetIconOfExactSize(wxSize(16, 16))), document));
}

}  // namespace startuptest
