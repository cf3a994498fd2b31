// The project window's menu items that open the calendar editor, the code
// library, the ZAV Ivizozi settings, the explanation review and the find
// dialog: each is enabled and opens its dialog.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/radiobox.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "dialogs/nodedateoptionsdlg.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "dialogfixture.h"
#include "modalscript.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace menudialogstest {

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
            {[](wxDialog& dialog) { qvtest::endDialog(dialog, wxID_CANCEL); }});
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

// The network context menu's "Show Node Date..." asks for the options once
// and gives them to every selected node (or the pressed one alone); on a
// node that has one, the date goes from every target without a question.
TEST(NodeDates, ShownOnTheTargetsAndHiddenWithoutAsking)
{
    DialogShell shell;
    dialogtest::Opened o = dialogtest::openSchedule(shell);
    const Activity* a = dialogtest::addTask(o, "A1", 3);
    const Activity* b = dialogtest::addTask(o, "A2", 2);
    const Activity* c = dialogtest::addTask(o, "A3", 4);
    dialogtest::reschedule(o);
    NodeDateOptionsDialog::resetRemembered();
    ProjectView& view = *o.view;
    view.switchViewType(1);
    wxWindow& frame = *view.getFrameWindow();
    LayoutData& layout = *view.activeLayout();
    const NodeDateOptions none = NodeDateOptions::defaults();

    // Two selected nodes, the menu opened on one of them.
    view.getSelection()->select(a);
    view.getSelection()->select(b);
    view.setContextActivity(a);
    {
        qvtest::ModalScript script({[](wxDialog& d) {
            auto& dialog = dynamic_cast<NodeDateOptionsDialog&>(d);
            EXPECT_EQ(d.GetTitle(), "Start Node Date Options");
            dialog.alignmentBox()->SetStringSelection("Right");
            dialogtest::screenshot(d, "node-date-options.png");
            dialogtest::pressAndClose(d, wxID_OK);
        }});
        dialogtest::sendMenu(frame, viewcmd::StartNodeDate);
        dialogtest::pump();
        EXPECT_EQ(script.shown(), 1u);
    }
    for (const Activity* target : {a, b}) {
        const NodeDateOptions shown = layout.startNodeDateOptions(target);
        EXPECT_TRUE(shown.shown) << target->getId();
        EXPECT_EQ(shown.alignment, NodeDateOptions::Right) << target->getId();
        EXPECT_EQ(layout.finishNodeDateOptions(target), none) << target->getId();
    }
    EXPECT_EQ(layout.startNodeDateOptions(c), none);
    EXPECT_TRUE(o.document->IsModified());

    // On a node that shows one: gone from both, nothing asked.
    {
        qvtest::ModalScript script({});
        dialogtest::sendMenu(frame, viewcmd::StartNodeDate);
        dialogtest::pump();
        EXPECT_EQ(script.shown(), 0u);
    }
    EXPECT_EQ(layout.startNodeDateOptions(a), none);
    EXPECT_EQ(layout.startNodeDateOptions(b), none);

    // An unselected node alone; Cancel changes nothing.
    view.setContextActivity(c);
    for (int button : {wxID_CANCEL, wxID_OK}) {
        qvtest::ModalScript script({[button](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Finish Node Date Options");
            dialogtest::pressAndClose(d, button);
        }});
        dialogtest::sendMenu(frame, viewcmd::FinishNodeDate);
        dialogtest::pump();
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_EQ(layout.finishNodeDateOptions(c).shown, button == wxID_OK);
    }
    EXPECT_EQ(layout.finishNodeDateOptions(a), none);
    EXPECT_EQ(layout.finishNodeDateOptions(b), none);
}

}  // namespace menudialogstest
