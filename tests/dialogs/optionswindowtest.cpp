// The Format window from the project window's Format menu: its nine tabs,
// the page each item opens, OK as one refresh, Cancel and Help.
#include <gtest/gtest.h>
#include <wx/notebook.h>

#include "app/commandids.h"
#include "app/projectdocument.h"
#include "command/projectviewupdatehints.h"
#include "dialogfixture.h"
#include "dialogs/optionswindow.h"
#include "logcapture.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/listheaderwindow.h"
#include "view/projectview.h"

namespace optionswindowtest {

using dialogtest::DialogShell;

namespace {

// Drives the Format window as a real modal dialog and checks which page comes up and what its
// buttons do. A test makes a project in a DialogShell, takes the project's view, and sets up a
// ModalScript before it opens the window, because the opening call does not return until the
// dialog closes. The script's lambda therefore runs inside that call: it reads the window, copies
// what it saw into locals of the test and presses a button to end the dialog. The checks on those
// locals follow once the call is back.
ProjectView* openProject(DialogShell& shell)
{
    ProjectDocument* document =
        shell.newProject(NewProjectChoice{"Depot", "", dialogtest::kToday, "5 Day"});
    return DialogShell::viewOf(document);
}

}  // namespace

TEST(OptionsWindow, EachFormatItemOpensItsPage)
{
    DialogShell shell;
    ProjectView* view = openProject(shell);
    ASSERT_NE(view, nullptr);
    // A menu command, the notebook index it should select, and the help section the window should
    // then name. Organization and Critical share section 1022, so the help number alone does not
    // identify a page.
    struct Case {
        int item;
        int page;
        int help;
    };
    const Case cases[] = {
        {cmd::FormatTimescale, 0, 1025},  {cmd::FormatColumns, 1, 1026},
        {cmd::FormatBars, 2, 1027},       {cmd::FormatNetwork, 3, 1028},
        {cmd::FormatSightlines, 4, 1029}, {cmd::FormatOrganization, 5, 1022},
        {cmd::FormatRows, 6, 1030},       {cmd::FormatDates, 7, 1031},
        {cmd::FormatCritical, 8, 1022},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Neither a page index nor a help section is -1, so a script that did not run cannot pass
        // the checks below.
        int selected = -1;
        int help = -1;
        std::vector<wxString> tabs;
        qvtest::ModalScript script({[&](wxDialog& dialog) {
            // The cast is to a reference, so a dialog of another type throws instead of giving a
            // null to test for.
            auto& window = dynamic_cast<OptionsWindow&>(dialog);
            EXPECT_EQ(window.GetTitle(), "Format");
            selected = window.notebook()->GetSelection();
            help = window.helpSection();
            for (size_t i = 0; i < window.notebook()->GetPageCount(); ++i)
                tabs.push_back(window.notebook()->GetPageText(i));
            qvtest::pressButton(window, wxID_CANCEL);
        }});
        dialogtest::sendMenu(*view->getFrameWindow(), c.item);
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_EQ(selected, c.page);
        EXPECT_EQ(help, c.help);
        EXPECT_EQ(tabs,
                  (std::vector<wxString>{"Timescale", "Columns", "Bars", "Network", "Sightlines",
                                         "Organization", "Rows", "Dates", "Critical"}));
    }
}

TEST(OptionsWindow, EveryPageIsBuiltAndOkRefreshesOnce)
{
    DialogShell shell;
    ProjectView* view = openProject(shell);
    ASSERT_NE(view, nullptr);
    wxDocument* document = view->GetDocument();
    // Clears the mark a new project may carry, so that IsModified() at the end speaks for the OK.
    document->Modify(false);
    std::vector<int> served;
    view->setUpdateObserver([&served](int bit) { served.push_back(bit); });

    const char* const pictures[] = {
        "format-window-timescale.png",  "format-window-columns.png",
        "format-window-bars.png",       "format-window-network.png",
        "format-window-sightlines.png", "format-window-organization.png",
        "format-window-rows.png",       "format-window-dates.png",
        "format-window-critical.png",
    };
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& window = dynamic_cast<OptionsWindow&>(dialog);
        for (int i = 0; i < OptionsWindow::kPageCount; ++i) {
            ASSERT_NE(dynamic_cast<OptionsPage*>(window.page(i)), nullptr) << i;
            window.notebook()->SetSelection(i);
            EXPECT_GT(qvtest::saveScreenshot(window, pictures[i]), 4u) << i;
        }
        // The loop ended on Critical, whose section is 1022; going back to Timescale is what makes
        // Help ask for 1025.
        window.notebook()->SetSelection(OptionsWindow::Timescale);
        // Help shows the manual (not installed here) and leaves the window.
        qvtest::LogCapture log;
        qvtest::pressButton(window, wxID_HELP);
        EXPECT_TRUE(window.IsModal());
        EXPECT_TRUE(log.contains("Help asked for section 1025"));
        // Drops the updates served while the window opened and turned its pages, leaving the count
        // below to what OK sets off.
        served.clear();
        qvtest::pressButton(window, wxID_OK);
    }});
    showFormatOptions(*view, view->getFrameWindow(), OptionsWindow::Timescale);
    // The observer holds a reference to `served`, which is destroyed before `shell`; taken off
    // here, it cannot write to a dead vector while the shell closes.
    view->setUpdateObserver(nullptr);

    EXPECT_EQ(script.shown(), 1u);
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message, "The manual is not installed.");
    // One update: the load mask's re-organisation ran once.
    EXPECT_EQ(std::count(served.begin(), served.end(), UpdateMask::ReorganizeCurrent), 1);
    // An OK counts as looking after the project, as a change would.
    EXPECT_TRUE(document->IsModified());
}

TEST(OptionsWindow, TableMenusOpenTheColumnsPage)
{
    DialogShell shell;
    ProjectView* view = openProject(shell);
    ASSERT_NE(view, nullptr);
    for (wxWindow* window :
         {static_cast<wxWindow*>(view->getHeader()), static_cast<wxWindow*>(view->getTable())}) {
        ASSERT_NE(window, nullptr);
        int selected = -1;
        // Starts as the frame, not null, so that the nullptr expected below has to come from the
        // dialog itself.
        wxWindow* parent = view->getFrameWindow();
        qvtest::ModalScript script({[&](wxDialog& dialog) {
            selected = dynamic_cast<OptionsWindow&>(dialog).notebook()->GetSelection();
            parent = dialog.GetParent();
            qvtest::pressButton(dialog, wxID_CANCEL);
        }});
        dialogtest::sendMenu(*window, cmd::FormatColumns);
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_EQ(selected, OptionsWindow::Columns);
        EXPECT_EQ(parent, nullptr);
    }
}

}  // namespace optionswindowtest
