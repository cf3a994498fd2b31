// The project window's menu items that open the calendar editor, the code
// library, the ZAV Ivizozi settings, the explanation review and the find
// dialog: each is enabled and opens its dialog.
#include <gtest/gtest.h>
#include <wx/menu.h>

#include "app/projectdocument.h"
#include "dialogfixture.h"
#include "modalscript.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

using boost::gregorian::date;
using dialogtest::DialogShell;

TEST(ProjectWindowMenus, DialogItemsAreEnabledAndOpenTheirDialogs)
{
    DialogShell shell;
    ProjectDocument* document =
        shell.newProject(NewProjectChoice{"Depot", "Bus depot", date(2024, 3, 4), "5 Day"});
    ProjectView* view = DialogShell::viewOf(document);
    ASSERT_TRUE(view);
    wxFrame* frame = dynamic_cast<wxFrame*>(view->getFrameWindow());
    ASSERT_TRUE(frame && frame->GetMenuBar());

    const int ids[] = {viewcmd::Calendars, viewcmd::CodeLibrary, viewcmd::CheckerSettings,
                       viewcmd::FindActivity};
    for (int id : ids) {
        SCOPED_TRACE(id);
        wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->IsEnabled());
        qvtest::ModalScript script(
            {[](wxDialog& dialog) { dialog.EndModal(wxID_CANCEL); }});
        dialogtest::sendMenu(*frame, id);
        dialogtest::pump();
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_EQ(script.unexpected(), 0u);
    }
    // A new project has no explanations: the review says so instead.
    wxMenuItem* review = frame->GetMenuBar()->FindItem(viewcmd::ReviewExplanations);
    ASSERT_TRUE(review);
    EXPECT_TRUE(review->IsEnabled());
    shell.notifier.clear();
    dialogtest::sendMenu(*frame, viewcmd::ReviewExplanations);
    dialogtest::pump();
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].message, "There are no explanations to review.");
    EXPECT_FALSE(document->IsModified());
}
