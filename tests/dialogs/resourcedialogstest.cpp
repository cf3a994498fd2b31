// The resource windows and dialogs in a real project window: the
// utilisation window and its graph under the bar chart, the assignments
// panel, the add-assignment, resource library, add/edit resource and graph
// configuration dialogs, and the cost account dialogs, reached from the
// menus and buttons as a user reaches them. OK that changes the project is
// one undo step and marks the document modified; Cancel changes nothing.
#include <algorithm>
#include <cstdint>
#include <functional>

#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "app/colorbutton.h"
#include "app/projectdocument.h"
#include "base/notifier.h"
#include "chart/tableregions.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/addeditresource.h"
#include "dialogs/addresourceassignment.h"
#include "dialogs/configureresourcegraph.h"
#include "dialogs/costaccountassign.h"
#include "dialogs/costaccountdlg.h"
#include "dialogs/promptradio.h"
#include "dialogs/resourcelibrarydlg.h"
#include "editor/costaccountchooser.h"
#include "layout/column.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/resourcelibrary.h"
#include "model/storepoint.h"
#include "mousefixture.h"
#include "print/quorviaprintout.h"
#include "project/projectdata.h"
#include "resource/assignresources.h"
#include "resource/fixedfieldctrl.h"
#include "resource/graphwindow.h"
#include "resource/utilizationdata.h"
#include "resource/utilizationwindow.h"
#include "schedulefixture.h"
#include "testenv.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/treelistctrl.h"

namespace resourcedialogstest {

using dialogtest::DialogShell;
using dialogtest::Opened;
using Step = qvtest::ModalScript::Step;

using dialogtest::findChild;

namespace {

// Builds an hourly billed labor resource with 8 units to the day at 12.5 each, which the library
// dialog shows as $100 per 8 hour day. The result is in no library until a test passes it to
// addResource(), and tests that check identity after an edit or an undo keep the returned pointer.
std::shared_ptr<Resource> makeResource(const wxString& name, double maximum = 8,
                                       const wxString& units = "hours")
{
    return std::make_shared<Resource>(name, Resource::Labor, units, maximum, schedule::Hour, 8,
                                      12.5, 0);
}

// Tests count this processor's commands before and after an action to prove that it made exactly
// one undo step. It belongs to the document, so the document must still be open when this is
// called.
wxCommandProcessor& commands(Opened& o)
{
    return *o.document->GetCommandProcessor();
}

// Clears first, so that exactly one activity is selected and focused afterwards. The tests follow
// it with a refresh of the panel or of the view before they look at the panel's rows.
void focus(Opened& o, const Activity* a)
{
    auto selection = o.view->getSelection();
    selection->clear();
    selection->select(a);
    selection->focus(a);
}

// Searches downwards from the project frame. EXPECT is used because ASSERT returns nothing and
// cannot stand in a function with a result. The reference is to the window's own panel, so it ends
// with the project window.
AssignResources& panel(Opened& o)
{
    auto* p = findChild<AssignResources>(o.view->getFrameWindow());
    EXPECT_NE(p, nullptr);
    return *p;
}

// Replaces the whole text rather than appending to it. SetValue is needed here: ChangeValue would
// set the same text without the event, and the checks that run on typing would not see it.
void typeInto(wxTextCtrl* text, const wxString& value)
{
    text->SetValue(value);  // sends the text-changed event
}

// wxChoice::SetSelection sends no event, so the event a user's choice would send is built by hand.
// The index goes into the event as well, because a handler may read it there instead of asking the
// control.
void choose(wxChoice* choice, int index)
{
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
}

// Selects the radio button and tells its owner, as a click would.
void pick(wxRadioButton* button)
{
    // SetValue moves the mark to this button without sending an event, so a form that rechecks
    // itself on a click needs the event below too.
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
    event.SetEventObject(button);
    event.SetInt(1);
    button->GetEventHandler()->ProcessEvent(event);
}

// Selects the row and tells the list's owner, as a click would.
void selectRow(wxListView* list, long row)
{
    list->Select(row);
    wxListEvent event(wxEVT_LIST_ITEM_SELECTED, list->GetId());
    event.SetEventObject(list);
    // A handler reads the row through GetIndex(), which returns this field.
    event.m_itemIndex = row;
    list->GetEventHandler()->ProcessEvent(event);
    // Runs the event loop so that work put off by the handlers is done before the caller looks at
    // the buttons.
    dialogtest::pump();
}

// --- Menus -----------------------------------------------------------------

TEST(ResourceMenus, LibraryItemsOpenTheirDialogs)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    // The first pair names its type in full because the list's element type is deduced from it;
    // the second can then be a bare pair of braces.
    for (const auto& [id, title] :
         {std::pair<int, const char*>{viewcmd::CostAccounts, "Cost Accounts"},
          {viewcmd::OpenResourceLibrary, "Resource Library"}}) {
        wxMenuItem* item = o.view->menuBar()->FindItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->IsEnabled()) << title;
        // The script must be in place before the menu command is sent: the dialog runs its own
        // loop inside the handler, and the test gets control back only when the dialog has ended.
        // A fresh script each turn keeps the count at one.
        qvtest::ModalScript script({[](wxDialog& d) { qvtest::endDialog(d, wxID_CANCEL); }});
        dialogtest::sendMenu(*o.view->getFrameWindow(), id);
        dialogtest::pump();
        ASSERT_EQ(script.shown(), 1u);
        EXPECT_EQ(script.titles()[0], title);
    }
    EXPECT_FALSE(o.document->IsModified());
}

// --- Assignments panel and add-assignment dialog ----------------------------

TEST(AssignmentsPanel, AddThroughTheDialogIsOneUndoStep)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    Activity* a = dialogtest::addTask(o, "A1000", 10);
    ResourceLibrary& library = o.manager->resourceLibrary();
    // Crew 10 goes in before Crew 2, and plain text order would put it first as well, since "1"
    // sorts before "2". Finding Crew 2 in the dialog's row 0 therefore shows that the number in
    // the name is compared as a number.
    ASSERT_TRUE(library.addResource(makeResource("Crew 10")));
    ASSERT_TRUE(library.addResource(makeResource("Crew 2")));
    focus(o, a);
    AssignResources& p = panel(o);
    p.refresh();
    EXPECT_EQ(p.list()->getRowCount(), 0u);

    qvtest::ModalScript script({[&](wxDialog& d) {
        // A cast to a reference throws std::bad_cast if some other dialog has opened, so the step
        // cannot go on against the wrong window.
        auto& dialog = dynamic_cast<AddResourceAssignmentDialog&>(d);
        EXPECT_EQ(d.GetTitle(), "Add Resource Assignment");
        ASSERT_EQ(dialog.list()->GetItemCount(), 2);
        EXPECT_EQ(dialog.list()->GetItemText(0), "Crew 2");
        EXPECT_FALSE(d.FindWindow(wxID_OK)->IsEnabled());
        selectRow(dialog.list(), 0);
        EXPECT_TRUE(d.FindWindow(wxID_OK)->IsEnabled());
        EXPECT_EQ(dialog.allocationText()->GetValue(), "0 hours");
        // Outside the field the amount is shown with the resource's units, "0 hours"; gaining the
        // focus strips them for typing. Losing it puts them back if the text is a number, as the
        // "12" further down shows.
        dialog.onAllocationFocus(true);
        EXPECT_EQ(dialog.allocationText()->GetValue(), "0");
        typeInto(dialog.allocationText(), "12");
        typeInto(dialog.allocationText(), "12x");  // not a number: 12 stays
        EXPECT_EQ(dialog.getAllocation(), 12);
        // Text that is no number stays as typed, to be mended.
        dialog.onAllocationFocus(false);
        EXPECT_EQ(dialog.allocationText()->GetValue(), "12x");
        typeInto(dialog.allocationText(), "12");
        dialog.onAllocationFocus(false);
        EXPECT_EQ(dialog.allocationText()->GetValue(), "12 hours");
        // Daily and Start turn up as ResourceAssignment::Base and ResourceAssignment::Start in the
        // assignment that Apply stores.
        dialog.radio(AddResourceAssignmentDialog::ID_DAILY)->SetValue(true);
        dialog.radio(AddResourceAssignmentDialog::ID_START)->SetValue(true);
        dialogtest::screenshot(d, "add_resource_assignment.png");
        dialogtest::pressAndClose(d, wxID_OK);
    }});
    qvtest::pressButton(p, AssignResources::ID_ADD);
    dialogtest::pump();
    ASSERT_EQ(script.shown(), 1u);
    ASSERT_EQ(p.list()->getRowCount(), 1u);
    // The dialog's OK has added a row to the panel and nothing more. The library stays empty until
    // Apply, which is why the command count is taken after this point.
    EXPECT_TRUE(p.isModified());
    EXPECT_TRUE(library.assignments().empty());

    const std::size_t before = commands(o).GetCommands().GetCount();
    qvtest::pressButton(p, AssignResources::ID_APPLY);
    dialogtest::pump();
    EXPECT_EQ(commands(o).GetCommands().GetCount(), before + 1);
    EXPECT_TRUE(o.document->IsModified());
    ASSERT_EQ(library.assignments().size(), 1u);
    const ResourceAssignment& held = *library.assignments().begin();
    EXPECT_EQ(held.resource->getName(), "Crew 2");
    EXPECT_EQ(held.fixedType, ResourceAssignment::Base);
    EXPECT_EQ(held.allocation, 12);
    EXPECT_EQ(held.accrueAt, ResourceAssignment::Start);
    EXPECT_FALSE(p.isModified());
    // The panel itself, shown as the View menu shows it.
    if (!p.IsShownOnScreen())
        o.view->togglePane("resources");
    // The toggle above runs only for a hidden panel, because toggling one that is on screen would
    // hide it.
    dialogtest::screenshot(p, "resource_assignments_panel.png");

    commands(o).Undo();
    dialogtest::pump();
    EXPECT_TRUE(library.assignments().empty());
}

TEST(AssignmentsPanel, DuplicateAndCancel)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    Activity* a = dialogtest::addTask(o, "A1000", 10);
    ResourceLibrary& library = o.manager->resourceLibrary();
    const auto crew = makeResource("Crew");
    ASSERT_TRUE(library.addResource(crew));
    // Put into the library directly and not through a command, so this setup leaves the document
    // unmodified. The last check of the test relies on that.
    ASSERT_TRUE(library.addAssignment(
        ResourceAssignment(a, crew, ResourceAssignment::Total, 5, ResourceAssignment::Start)));
    focus(o, a);
    AssignResources& p = panel(o);
    p.refresh();
    ASSERT_EQ(p.list()->getRowCount(), 1u);
    // Delete the applied assignment, then add the same resource: refused.
    p.list()->selectRow(p.list()->getRowId(0));
    qvtest::pressButton(p, AssignResources::ID_DELETE);
    EXPECT_EQ(p.list()->getRowCount(), 0u);
    qvtest::ModalScript script({[&](wxDialog& d) {
        auto& dialog = dynamic_cast<AddResourceAssignmentDialog&>(d);
        selectRow(dialog.list(), 0);
        dialogtest::pressAndClose(d, wxID_OK);
    }});
    qvtest::pressButton(p, AssignResources::ID_ADD);
    dialogtest::pump();
    // The panel has no row for Crew by now, yet adding it is refused. The deletion has not been
    // applied, so the library still holds the Crew assignment that the new row would repeat.
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].caption, "Duplicate resource assignment");
    EXPECT_EQ(p.list()->getRowCount(), 0u);
    // Cancel restores the rows and changes nothing.
    qvtest::pressButton(p, AssignResources::ID_CANCEL);
    EXPECT_EQ(p.list()->getRowCount(), 1u);
    EXPECT_FALSE(p.isModified());
    // The panel's Delete took away a row, not the stored assignment, so there is nothing to put
    // back in the library.
    EXPECT_EQ(library.assignments().size(), 1u);
    EXPECT_FALSE(o.document->IsModified());
}

TEST(AssignmentsPanel, TypingIntoTheLockedFieldComputesThePartner)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    Activity* a = dialogtest::addTask(o, "A1000", 10);
    ResourceLibrary& library = o.manager->resourceLibrary();
    const auto crew = makeResource("Crew");
    ASSERT_TRUE(library.addResource(crew));
    ASSERT_TRUE(library.addAssignment(
        ResourceAssignment(a, crew, ResourceAssignment::Total, 20, ResourceAssignment::Start)));
    focus(o, a);
    AssignResources& p = panel(o);
    p.refresh();
    ASSERT_EQ(p.list()->getRowCount(), 1u);
    // The activity lasts 10 days, so a total of 20 makes 2 a day.
    EXPECT_EQ(p.totalField(0)->text()->GetValue(), "20");
    EXPECT_EQ(p.dailyField(0)->text()->GetValue(), "2");
    // Total and daily amounts differ by the 10 days of the activity. A total of 46 gives 4.6 a
    // day, shown rounded as 5; a total of 0.7 gives 0.07, which is shown in full; 2.5 a day gives
    // a total of 25.
    const struct {
        bool total;
        const char* typed;
        const char* partner;
    } cases[] = {{true, "46", "5"}, {true, "0.7", "0.07"}, {false, "2.5", "25"}};
    // The cases run on one panel with no reset between them, and the last one decides what Apply
    // stores below. A new case that locks the total belongs before the daily one.
    for (const auto& c : cases) {
        FixedFieldCtrl* field = c.total ? p.totalField(0) : p.dailyField(0);
        FixedFieldCtrl* partner = c.total ? p.dailyField(0) : p.totalField(0);
        // Locking comes before typing: the locked field is the one the user sets, and its partner
        // is the one computed from it.
        field->lock();
        // Exactly one lock radio shows as chosen: the one just locked.
        EXPECT_TRUE(field->lockRadio()->GetValue()) << c.typed;
        EXPECT_FALSE(partner->lockRadio()->GetValue()) << c.typed;
        typeInto(field->text(), c.typed);
        EXPECT_EQ(partner->text()->GetValue(), c.partner) << c.typed;
        // Computing the partner must not write back into the field being typed in, or the text
        // would change under the user's hands.
        EXPECT_EQ(field->text()->GetValue(), c.typed);
    }
    // Daily locked with 2.5 typed: stored per day.
    qvtest::pressButton(p, AssignResources::ID_APPLY);
    dialogtest::pump();
    ASSERT_EQ(library.assignments().size(), 1u);
    EXPECT_EQ(library.assignments().begin()->fixedType, ResourceAssignment::Base);
    EXPECT_EQ(library.assignments().begin()->allocation, 2.5);
}

TEST(AssignmentsPanel, ChangingOnlyAccrueAtKeepsTheExactAllocation)
{
    // The display rounds 0.125 to 0.1; storing the display would change the
    // amount the user never touched.
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    Activity* a = dialogtest::addTask(o, "A1000", 10);
    ResourceLibrary& library = o.manager->resourceLibrary();
    const auto crew = makeResource("Crew");
    ASSERT_TRUE(library.addResource(crew));
    ASSERT_TRUE(library.addAssignment(
        ResourceAssignment(a, crew, ResourceAssignment::Base, 0.125, ResourceAssignment::Start)));
    focus(o, a);
    AssignResources& p = panel(o);
    p.refresh();
    EXPECT_EQ(p.dailyField(0)->text()->GetValue(), "0.1");
    p.list()->selectRow(p.list()->getRowId(0));
    // Index 1 is End, as the stored accrueAt shows after Apply. The allocation fields are not
    // touched at all in this test.
    choose(p.accrueChoice(0), 1);
    EXPECT_TRUE(p.isModified());
    qvtest::pressButton(p, AssignResources::ID_APPLY);
    dialogtest::pump();
    ASSERT_EQ(library.assignments().size(), 1u);
    EXPECT_EQ(library.assignments().begin()->accrueAt, ResourceAssignment::End);
    // An exact comparison is fair because 0.125 is an eighth, which a double holds without
    // rounding. Had Apply read the amount back from the shown "0.1", this would fail.
    EXPECT_EQ(library.assignments().begin()->allocation, 0.125);
}

TEST(AssignmentsPanel, PendingEditsAreStoredWhenTheViewRefreshes)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    Activity* a = dialogtest::addTask(o, "A1000", 10);
    Activity* b = dialogtest::addTask(o, "A1010", 5);
    ResourceLibrary& library = o.manager->resourceLibrary();
    const auto crew = makeResource("Crew");
    ASSERT_TRUE(library.addResource(crew));
    ASSERT_TRUE(library.addAssignment(
        ResourceAssignment(a, crew, ResourceAssignment::Total, 20, ResourceAssignment::Start)));
    focus(o, a);
    AssignResources& p = panel(o);
    p.refresh();
    // Taken after the setup and before the typing, so the one extra command can come only from the
    // refresh; Apply is not pressed in this test.
    const std::size_t before = commands(o).GetCommands().GetCount();
    typeInto(p.totalField(0)->text(), "30");
    // The selection is already on b when the refresh comes. The panel must therefore file the 30
    // under a, the activity it was showing, and not under whatever is selected at that moment.
    focus(o, b);
    o.view->updateViews(UpdateMask::SidePanels);
    dialogtest::pump();
    EXPECT_EQ(commands(o).GetCommands().GetCount(), before + 1);
    EXPECT_EQ(library.assignmentsOfActivity(a).begin()->allocation, 30);
    EXPECT_EQ(p.list()->getRowCount(), 0u);  // b has none
}

namespace {

// The client point in the middle of an activity's description cell of the
// table.
wxPoint cellOf(Opened& o, const wxString& id)
{
    return pvtest::descriptionCellOf(*o.view->getTable(), id);
}

// Answers the close's question about saving, running the event loop while
// it asks as a message box does.
class SaveQuestion : public qrv::Notifier {
public:
    // The answer is what messageBox() returns to the code that asks. The flag decides whether the
    // event loop runs while the question is up.
    SaveQuestion(int answer, bool waits) : answer_(answer), waits_(waits) {}
    int messageBox(const wxString& message, const wxString&, long) override
    {
        asked.push_back(message);
        // Events already waiting, such as the panel's delayed storing, get their turn inside the
        // question here. Without this they stay queued until the question has been answered.
        if (waits_)
            dialogtest::pump();
        // Called after the pump, so the hook sees the project as the waiting events left it. It
        // may be left empty, in which case nothing is called.
        if (whileAsking)
            whileAsking();
        return answer_;
    }
    // One entry for each question, in the order asked. The test expects exactly one, so a second
    // question during the close would show up here.
    std::vector<wxString> asked;
    std::function<void()> whileAsking;

private:
    int answer_;
    bool waits_;
};

}  // namespace

// A click on another activity stores the panel's pending edits once the
// click's update is over. When the project window closes before then, its
// panel with it, the edits are not lost: the close asks whether to save,
// and they land as one undoable command while it asks. Answered at once,
// without waiting, they have no document left to land in and nothing of
// them stays behind.
TEST(AssignmentsPanel, EditsStoredAfterAClickLandEvenWhenTheWindowClosesFirst)
{
    // Each round builds its own shell and project, because the close at the end of a round takes
    // the project with it.
    for (const bool waits : {true, false}) {
        SCOPED_TRACE(waits ? "the question waits" : "answered at once");
        DialogShell shell;
        Opened o = dialogtest::openSchedule(shell);
        Activity* a = dialogtest::addTask(o, "A1000", 10, "Pour");
        dialogtest::addTask(o, "A1010", 5, "Cure");
        dialogtest::reschedule(o);
        ResourceLibrary& library = o.manager->resourceLibrary();
        const auto crew = makeResource("Crew");
        ASSERT_TRUE(library.addResource(crew));
        ASSERT_TRUE(library.addAssignment(
            ResourceAssignment(a, crew, ResourceAssignment::Total, 20, ResourceAssignment::Start)));
        focus(o, a);
        AssignResources& p = panel(o);
        p.refresh();
        // Unmodified drops typing not applied: the project is made so
        // before the edit.
        o.document->Modify(false);
        typeInto(p.totalField(0)->text(), "30");
        ASSERT_TRUE(p.isModified());

        // No to saving lets the close go ahead without writing a file. The check below that no
        // document is left depends on that.
        SaveQuestion question(wxNO, waits);
        double landed = 0;
        wxString stored;
        // The hook runs while the question is up, when the project still exists. It copies the
        // amount and the command's name into locals because the library, the activity and the view
        // are gone once the close is through; the checks afterwards must use the copies.
        question.whileAsking = [&] {
            landed = library.assignmentsOfActivity(a).begin()->allocation;
            const wxCommand* last = commands(o).GetCurrentCommand();
            // GetCurrentCommand() is null when the history is empty, as it is if the edits have
            // not landed yet.
            stored = last ? last->GetName() : wxString();
        };
        // Takes the place of the shell's notifier for the rest of the round. It is declared after
        // the question it refers to and so is destroyed before it.
        qrv::ScopedNotifier answering(question);
        // The click and the close come in before the program is idle again.
        pvtest::Pointer pointer(*o.view->getTable());
        const wxPoint cure = cellOf(o, "A1010");
        // Press, release and close follow one another with no pump between them. A pump here would
        // let the click's delayed storing finish early, and the close would no longer meet edits
        // that are still waiting.
        pointer.press(cure);
        pointer.release(cure);
        dialogtest::sendMenu(*o.view->getFrameWindow(), wxID_CLOSE);
        dialogtest::pump();

        EXPECT_EQ(shell.onlyDocument(), nullptr);
        ASSERT_EQ(question.asked.size(), 1u);
        // Answered at once, the question gives the waiting store no turn, so there is no amount or
        // command name to expect in that round. What is checked there is that the window closes
        // and asks once.
        if (waits) {
            EXPECT_EQ(landed, 30);
            EXPECT_EQ(stored, "Modify resource assignments");
        }
    }
}

// --- Resource library and add/edit resource ---------------------------------

TEST(ResourceLibrary, AddEditDeleteAsOneCommand)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    Activity* a = dialogtest::addTask(o, "A1000", 10);
    ResourceLibrary& library = o.manager->resourceLibrary();
    // The pointers to Crane 10 and Truck are kept to compare identity later: a rename must change
    // the same object, and an undone deletion must bring the same object back.
    const auto crane = makeResource("Crane 10");
    const auto truck = makeResource("Truck");
    ASSERT_TRUE(library.addResource(crane));
    ASSERT_TRUE(library.addResource(truck));
    ASSERT_TRUE(library.addResource(makeResource("Crane 2")));
    // Gives the deletion of Truck something to take along. The assignment must go with the
    // resource and return on undo.
    ASSERT_TRUE(library.addAssignment(
        ResourceAssignment(a, truck, ResourceAssignment::Total, 1, ResourceAssignment::Start)));

    // One step is enough although three forms' worth of work is done, because runForm stands in
    // for showing the add/edit form and no second modal dialog opens.
    qvtest::ModalScript script({
        [&](wxDialog& d) {
            auto& dialog = dynamic_cast<ResourceLibraryDialog&>(d);
            ASSERT_EQ(dialog.list()->GetItemCount(), 3);
            EXPECT_EQ(dialog.list()->GetItemText(0), "Crane 2");
            EXPECT_EQ(dialog.list()->GetItemText(1), "Crane 10");
            wxListItem rate;
            rate.SetId(0);
            rate.SetColumn(4);
            rate.SetMask(wxLIST_MASK_TEXT);
            // GetItem() fills in the text only for the row, column and mask set beforehand.
            // Columns count from 0, so 4 is the fifth.
            dialog.list()->GetItem(rate);
            // 12.5 an hour times 8 hours makes the $100 a day.
            EXPECT_EQ(rate.GetText(), "$12.50 ($100 per 8 hour day)");
            EXPECT_FALSE(d.FindWindow(wxID_OK)->IsEnabled());
            // The dialog hands the form it has prepared to this function instead of running it.
            // The resource returned counts as a confirmed form. A name and a maximum are enough to
            // make a new resource valid, since the other fields start with usable values.
            dialog.runForm = [](AddEditResourceDialog& form) -> std::shared_ptr<Resource> {
                typeInto(form.field(AddEditResourceDialog::ID_NAME), "Welder");
                typeInto(form.field(AddEditResourceDialog::ID_MAXIMUM), "2");
                EXPECT_TRUE(form.isValid());
                dialogtest::screenshot(form, "add_edit_resource.png");
                return form.getResource();
            };
            dialog.add();
            EXPECT_TRUE(d.FindWindow(wxID_OK)->IsEnabled());
            // Rename Crane 10 to Crane 3 (row 1 in name order), chosen alone,
            // as a click chooses it: the resource just added was chosen.
            for (long i = 0; i < dialog.list()->GetItemCount(); ++i)
                dialog.list()->Select(i, i == 1);
            dialog.runForm = [](AddEditResourceDialog& form) -> std::shared_ptr<Resource> {
                EXPECT_EQ(form.field(AddEditResourceDialog::ID_NAME)->GetValue(), "Crane 10");
                typeInto(form.field(AddEditResourceDialog::ID_NAME), "Crane 3");
                return form.getResource();
            };
            dialog.edit();
            // Delete the truck (last in name order: Crane 2, Crane 3, Truck, Welder).
            for (long i = 0; i < dialog.list()->GetItemCount(); ++i)
                dialog.list()->Select(i, dialog.list()->GetItemText(i) == "Truck");
            // Works on the selection, which is why the loop above sets the state of each row and
            // not just the one wanted. Welder or Crane 3 left selected would be at risk of going
            // too.
            dialog.remove();
            // Three rows at the start, one more for Welder and one less for Truck.
            EXPECT_EQ(dialog.list()->GetItemCount(), 3);
            dialogtest::screenshot(d, "resource_library.png");
            dialogtest::pressAndClose(d, wxID_OK);
        },
    });
    const std::size_t before = commands(o).GetCommands().GetCount();
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::OpenResourceLibrary);
    dialogtest::pump();
    ASSERT_EQ(script.shown(), 1u);
    // The addition, the rename and the deletion were held in the dialog and reach the project
    // together, so one Undo takes back all three.
    EXPECT_EQ(commands(o).GetCommands().GetCount(), before + 1);
    EXPECT_TRUE(o.document->IsModified());
    // The lookup by the new name gives the same object as before, so whatever refers to the
    // resource keeps referring to it.
    EXPECT_EQ(library.findResource("Crane 3"), crane);
    EXPECT_FALSE(library.findResource("Truck"));
    EXPECT_TRUE(library.findResource("Welder"));
    EXPECT_TRUE(library.assignments().empty());

    commands(o).Undo();
    EXPECT_EQ(library.findResource("Crane 10"), crane);
    EXPECT_EQ(library.findResource("Truck"), truck);
    EXPECT_FALSE(library.findResource("Welder"));
    // The truck's assignment is back along with the truck.
    EXPECT_EQ(library.assignments().size(), 1u);
}

TEST(ResourceLibrary, CancelAndUndoneEditsChangeNothing)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    ResourceLibrary& library = o.manager->resourceLibrary();
    ASSERT_TRUE(library.addResource(makeResource("Crew")));
    qvtest::ModalScript script({[&](wxDialog& d) {
        auto& dialog = dynamic_cast<ResourceLibraryDialog&>(d);
        dialog.list()->Select(0);
        dialog.runForm = [](AddEditResourceDialog& form) -> std::shared_ptr<Resource> {
            typeInto(form.field(AddEditResourceDialog::ID_RATE), "99");
            return form.getResource();
        };
        // The rate goes from 12.5 to 99, which makes one pending change.
        dialog.edit();
        EXPECT_EQ(dialog.modified().size(), 1u);
        // Chosen again, so that the second edit does not depend on the first having left the row
        // selected.
        dialog.list()->Select(0);
        dialog.runForm = [](AddEditResourceDialog& form) -> std::shared_ptr<Resource> {
            typeInto(form.field(AddEditResourceDialog::ID_RATE), "12.5");
            return form.getResource();
        };
        dialog.edit();
        // Typing 12.5 back empties the list of changes. What counts is whether the resource
        // differs from the library's, not how often it was edited, so OK goes off again as well.
        EXPECT_TRUE(dialog.modified().empty());
        EXPECT_FALSE(d.FindWindow(wxID_OK)->IsEnabled());
        d.EndModal(wxID_CANCEL);
    }});
    // Called directly instead of through the menu. It returns when the dialog has ended, so the
    // checks can follow without a pump.
    showResourceLibrary(*o.view, o.view->getFrameWindow());
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_FALSE(o.document->IsModified());
    EXPECT_FALSE(commands(o).CanUndo());
}

// A resource billed by the week (as an imported one may be) is opened with
// Edit from the library: neither billing choice shows as chosen and the
// form cannot be confirmed until the user picks one, so Edit never turns it
// into an hourly resource unasked.
TEST(ResourceLibrary, EditingAResourceBilledOtherwiseWaitsForABillingChoice)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    ResourceLibrary& library = o.manager->resourceLibrary();
    // Billed at 400 by the week, a base that the form has no radio button for.
    const auto hire = std::make_shared<Resource>("Crane hire", Resource::NonLabor, "days", 1,
                                                 schedule::Week, 8, 400, 50);
    ASSERT_TRUE(library.addResource(hire));
    // Answers the two buttons as (hourly, daily), so (false, false) means that no billing is
    // chosen.
    const auto billingShown = [](AddEditResourceDialog& form) {
        return std::make_pair(form.radio(AddEditResourceDialog::ID_HOURLY)->GetValue(),
                              form.radio(AddEditResourceDialog::ID_DAILY)->GetValue());
    };

    // Steps are taken in the order in which dialogs open, not in which they close. The library
    // opens first, and the two forms open while its step is still running, one for each press of
    // Edit.
    qvtest::ModalScript script({
        [&](wxDialog& d) {
            auto& dialog = dynamic_cast<ResourceLibraryDialog&>(d);
            ASSERT_EQ(dialog.list()->GetItemCount(), 1);
            selectRow(dialog.list(), 0);
            // Edit, then Cancel: nothing is pending.
            qvtest::pressButton(d, ResourceLibraryDialog::ID_EDIT);
            // The press of Edit returns after its form has been answered, so the result of the
            // cancelled form can be checked straight away.
            EXPECT_TRUE(dialog.modified().empty());
            EXPECT_FALSE(d.FindWindow(wxID_OK)->IsEnabled());
            // Edit again, choose Daily and confirm.
            qvtest::pressButton(d, ResourceLibraryDialog::ID_EDIT);
            EXPECT_EQ(dialog.modified().size(), 1u);
            dialogtest::pressAndClose(d, wxID_OK);
        },
        [&](wxDialog& d) {
            auto& form = dynamic_cast<AddEditResourceDialog&>(d);
            EXPECT_EQ(form.GetTitle(), "Edit Resource");
            EXPECT_EQ(billingShown(form), std::make_pair(false, false));
            EXPECT_FALSE(form.isValid());
            EXPECT_FALSE(d.FindWindow(wxID_OK)->IsEnabled());
            // The other fields show the resource as it is.
            EXPECT_EQ(form.field(AddEditResourceDialog::ID_RATE)->GetValue(), "400");
            dialogtest::screenshot(d, "edit_resource_unknown_billing.png");
            dialogtest::pressAndClose(d, wxID_CANCEL);
        },
        [&](wxDialog& d) {
            auto& form = dynamic_cast<AddEditResourceDialog&>(d);
            EXPECT_EQ(billingShown(form), std::make_pair(false, false));
            EXPECT_FALSE(d.FindWindow(wxID_OK)->IsEnabled());
            // The pick sends the event that makes the form check itself again. Billing was the one
            // thing missing, so OK comes on without another change.
            pick(form.radio(AddEditResourceDialog::ID_DAILY));
            EXPECT_EQ(billingShown(form), std::make_pair(false, true));
            EXPECT_TRUE(d.FindWindow(wxID_OK)->IsEnabled());
            dialogtest::pressAndClose(d, wxID_OK);
        },
    });
    const std::size_t before = commands(o).GetCommands().GetCount();
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::OpenResourceLibrary);
    dialogtest::pump();
    ASSERT_EQ(script.shown(), 3u);
    EXPECT_EQ(commands(o).GetCommands().GetCount(), before + 1);
    EXPECT_TRUE(o.document->IsModified());
    EXPECT_EQ(library.findResource("Crane hire"), hire);
    // Choosing Daily changes the base and leaves the number alone: 400 a week becomes 400 a day
    // with no conversion. The edit is applied to the same object, so hire shows it directly, as it
    // shows the undo.
    EXPECT_EQ(hire->monetaryBase, schedule::Day);
    EXPECT_EQ(hire->monetaryRate, 400);
    EXPECT_EQ(hire->type, Resource::NonLabor);

    commands(o).Undo();
    EXPECT_EQ(hire->monetaryBase, schedule::Week);
}

TEST(AddEditResource, FieldRules)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    // The names already in use, which a new resource may not repeat. The form gets them here
    // directly, without a library dialog around it.
    AddEditResourceDialog::NameIndex taken;
    taken["Crew"] = makeResource("Crew");
    // The form is built but not run, so its checks can be driven from the test without a modal
    // script.
    AddEditResourceDialog form(AddEditResourceDialog::Add, *o.view, taken,
                               o.view->getFrameWindow());
    EXPECT_EQ(form.GetTitle(), "Add Resource");
    EXPECT_FALSE(form.FindWindow(wxID_OK)->IsEnabled());
    const auto set = [&](int id, const wxString& text) { typeInto(form.field(id), text); };
    set(AddEditResourceDialog::ID_NAME, "Welder");
    EXPECT_FALSE(form.isValid());  // no maximum yet
    set(AddEditResourceDialog::ID_MAXIMUM, "0");
    // A maximum of 0 is accepted. Units, hours and rate have not been touched, so their starting
    // values pass too.
    EXPECT_TRUE(form.FindWindow(wxID_OK)->IsEnabled());
    // The cases share one form, and a field keeps its text when the next case changes another
    // field. The cases for a field therefore end with a valid text; ending with an invalid one
    // would make the following fields fail for the wrong reason.
    const struct {
        int id;
        const char* text;
        bool valid;
    } cases[] = {
        {AddEditResourceDialog::ID_NAME, " Crew ", false},
        {AddEditResourceDialog::ID_NAME, "crew", true},
        {AddEditResourceDialog::ID_NAME, "   ", false},
        {AddEditResourceDialog::ID_NAME, "Welder", true},
        {AddEditResourceDialog::ID_UNITS, "  ", false},
        {AddEditResourceDialog::ID_UNITS, "units", true},
        {AddEditResourceDialog::ID_HOURS, "24", true},
        {AddEditResourceDialog::ID_HOURS, "25", false},
        {AddEditResourceDialog::ID_HOURS, "24.5", true},
        {AddEditResourceDialog::ID_HOURS, "-0.5", true},
        {AddEditResourceDialog::ID_HOURS, "-1", false},
        {AddEditResourceDialog::ID_HOURS, "8", true},
        {AddEditResourceDialog::ID_RATE, "1,5", false},
        {AddEditResourceDialog::ID_RATE, "1e", false},
        {AddEditResourceDialog::ID_RATE, "1e3", true},
        {AddEditResourceDialog::ID_MAXIMUM, "-4", true},
        {AddEditResourceDialog::ID_MAXIMUM, " 4", false},
        {AddEditResourceDialog::ID_MAXIMUM, "4", true},
    };
    // Names are compared trimmed but with case, so " Crew " clashes with "Crew" and "crew" does
    // not. Hours are cut to a whole number towards zero and must then lie from 0 to 24: 24.5
    // counts as 24 and -0.5 as 0, while 25 and -1 are refused. A maximum may be negative but may
    // not start with a space.
    for (const auto& c : cases) {
        set(c.id, c.text);
        EXPECT_EQ(form.isValid(), c.valid) << c.id << " '" << c.text << "'";
        EXPECT_EQ(form.FindWindow(wxID_OK)->IsEnabled(), c.valid);
    }
    set(AddEditResourceDialog::ID_NAME, "Crew");
    // A name that is taken gets its own message besides switching OK off, and the message goes
    // away as soon as the name is free.
    EXPECT_TRUE(form.nameErrorShown());
    set(AddEditResourceDialog::ID_NAME, "Welder");
    EXPECT_FALSE(form.nameErrorShown());
    set(AddEditResourceDialog::ID_HOURS, "7.5");
    // Reads the texts left in the form: hours 7.5 are cut to 7, the rate 1e3 becomes 1000, and the
    // maximum is the 4 of the last case.
    const auto made = form.getResource();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->unitsPerBase, 7);
    EXPECT_EQ(made->monetaryRate, 1000);
    EXPECT_EQ(made->maximum, 4);
}

// --- Graph configuration and the utilisation window -------------------------

TEST(ResourceGraph, ConfigureDialogOkIsOneStepCancelChangesNothing)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    auto* window = dynamic_cast<ResourceUtilizationWindow*>(o.view->getResourceWindow());
    ASSERT_NE(window, nullptr);
    LayoutData* layout = o.view->activeLayout();
    // The bars are hidden in the layout and in the window alike, so that both start from the same
    // settings. The modified flag is cleared after that, which leaves a later change of the flag
    // to the dialog's OK.
    ResourceGraphSettings settings;
    settings.allocationBars.shown = false;
    layout->setResourceGraphSettings(settings);
    layout->setModified(false);
    window->setGraphSettings(settings);

    // One step for each call of configure(): the first confirms, the second cancels.
    qvtest::ModalScript script({
        [&](wxDialog& d) {
            auto& dialog = dynamic_cast<ConfigureResourceGraph&>(d);
            EXPECT_EQ(d.GetTitle(), "Configure Resource Graph");
            // Sub-options of hidden bars keep their ticks but are disabled.
            EXPECT_TRUE(dialog.checkBox(1)->GetValue());
            EXPECT_FALSE(dialog.checkBox(1)->IsEnabled());
            EXPECT_FALSE(dialog.colourButton(2)->IsEnabled());
            // Box 0 shows or hides the allocation bars. Ticking it enables their sub-options
            // again, which were ticked all the while.
            dialogtest::clickCheckBox(*dialog.checkBox(0), true);
            EXPECT_TRUE(dialog.checkBox(1)->IsEnabled());
            EXPECT_TRUE(dialog.colourButton(1)->IsEnabled());
            // Box 3 is the accumulation curve, as the stored settings show after the OK. Clearing
            // it disables the curve's colour button.
            dialogtest::clickCheckBox(*dialog.checkBox(3), false);
            EXPECT_FALSE(dialog.colourButton(3)->IsEnabled());
            dialog.colourButton(0)->setColour(wxColour(1, 2, 3));
            dialogtest::screenshot(d, "configure_resource_graph.png");
            dialogtest::pressAndClose(d, wxID_OK);
        },
        [&](wxDialog& d) {
            auto& dialog = dynamic_cast<ConfigureResourceGraph&>(d);
            dialog.colourButton(0)->setColour(wxColour(9, 9, 9));
            d.EndModal(wxID_CANCEL);
        },
    });
    window->configure();
    EXPECT_TRUE(layout->resourceGraphSettings().allocationBars.shown);
    EXPECT_FALSE(layout->resourceGraphSettings().accumulationCurve.shown);
    EXPECT_EQ(layout->resourceGraphSettings().allocationBars.colour, wxColour(1, 2, 3));
    EXPECT_TRUE(layout->isModified());
    // The graph must take over the new settings at once and not only the layout, or the picture
    // would differ from what is saved.
    EXPECT_EQ(window->graphWindow()->renderer().settings(), layout->resourceGraphSettings());
    // The OK is one step of the history.
    ASSERT_TRUE(commands(o).CanUndo());
    EXPECT_EQ(commands(o).GetCurrentCommand()->GetName(), "Configure Resource Graph");

    // A copy, so that the comparisons below are with the settings as they were after the OK,
    // whatever happens to the layout's own in the meantime.
    const ResourceGraphSettings kept = layout->resourceGraphSettings();
    const std::size_t steps = commands(o).GetCommands().GetCount();
    window->configure();
    EXPECT_EQ(script.shown(), 2u);
    // The cancelled dialog had set colour button 0 to (9, 9, 9). Neither that colour nor a further
    // command may be left behind.
    EXPECT_EQ(layout->resourceGraphSettings(), kept);
    EXPECT_EQ(commands(o).GetCommands().GetCount(), steps);

    // Undo gives back the settings before the OK, in the layout and in the
    // graph; Redo the OK's.
    ASSERT_TRUE(commands(o).Undo());
    EXPECT_EQ(layout->resourceGraphSettings(), settings);
    EXPECT_EQ(window->graphWindow()->renderer().settings(), settings);
    ASSERT_TRUE(commands(o).Redo());
    EXPECT_EQ(layout->resourceGraphSettings(), kept);
    EXPECT_EQ(window->graphWindow()->renderer().settings(), kept);
}

TEST(ResourceGraph, ShownUnderTheBarChartWithTheSelectedResource)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    Activity* a = dialogtest::addTask(o, "A1000", 5);
    Activity* b = dialogtest::addTask(o, "A1010", 8);
    ResourceLibrary& library = o.manager->resourceLibrary();
    // A maximum of 3 lies below the 4 a day that the two assignments add up to, so the graph has
    // an overload to draw.
    const auto crew = makeResource("Crew", 3);
    ASSERT_TRUE(library.addResource(crew));
    ASSERT_TRUE(library.addAssignment(
        ResourceAssignment(a, crew, ResourceAssignment::Total, 10, ResourceAssignment::Start)));
    ASSERT_TRUE(library.addAssignment(
        ResourceAssignment(b, crew, ResourceAssignment::Base, 2, ResourceAssignment::Start)));
    // The allocation is spread over the activities' days, so the dates must be computed before the
    // graph reads them.
    dialogtest::reschedule(o);
    auto* window = dynamic_cast<ResourceUtilizationWindow*>(o.view->getResourceWindow());
    ASSERT_NE(window, nullptr);
    o.view->getFrameWindow()->SetSize(1400, 900);
    o.view->showResourceGraph(true);
    dialogtest::pump();
    EXPECT_TRUE(o.view->isResourceGraphShown());
    EXPECT_TRUE(window->IsSplit());
    EXPECT_EQ(window->GetSplitMode(), wxSPLIT_VERTICAL);
    // With no resource chosen the graph shows this hint in place of data.
    EXPECT_EQ(window->graphWindow()->emptyMessage(), "Select a resource to show utilization graph");
    ASSERT_EQ(window->resourceList()->GetItemCount(), 1);
    window->resourceList()->Select(0);
    // Called explicitly after the selection, so the test does not depend on Select() having sent
    // an event.
    window->showResource(window->getSelectedResource());
    const auto& data = window->graphWindow()->renderer().data();
    ASSERT_TRUE(data);
    // 2 a day from A's total of 10 over 5 days, 2 a day from B.
    EXPECT_DOUBLE_EQ(data->allocation(0), 4);
    // The peak equals the first day's 4, since 2 from A and 2 from B is the most that can fall on
    // one day.
    EXPECT_DOUBLE_EQ(data->peakAllocation(), 4);
    EXPECT_TRUE(window->graphWindow()->emptyMessage().empty());
    dialogtest::screenshot(*o.view->getFrameWindow(), "resource_graph_under_bar_chart.png");

    // On paper the graph gets the bottom page row and is drawn there, not
    // only framed.
    {
        QuorviaPrintout printout("t", o.view);
        PrintGeometry paper;
        paper.pageWidth = 842;  // A4 landscape in points
        paper.pageHeight = 595;
        // Pages must be planned before pageRows() or regionsOfPage() are asked, since they answer
        // from the plan.
        ASSERT_TRUE(printout.planPages(paper, 6, 13, 6, 13));
        // Pages count from 1, so 0 can stand for not found. The loop stops at the first page that
        // carries the graph.
        int graphPage = 0;
        for (int p = 1; p <= printout.pageRows() && !graphPage; ++p)
            if (printout.regionsOfPage(p).resourceGraphShown)
                graphPage = p;
        ASSERT_GT(graphPage, 0) << "no page row for the resource graph";
        const PageRegions regions = printout.regionsOfPage(graphPage);
        // The surface has one pixel for each point of the page and is drawn at scale 1.0, so the
        // regions of the plan can be used as pixel rectangles unchanged.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 842, 595);
        cairo_t* cr = cairo_create(surface);
        // A new RGB24 surface is black. Painted white first, it serves as paper; otherwise
        // untouched areas would count as ink.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        EXPECT_TRUE(printout.renderPage(graphPage, cr, 1.0));
        // Cairo requires a flush before the pixels are read directly, because drawing may still be
        // pending.
        cairo_surface_flush(surface);
        const unsigned char* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Pixels that are not white inside a rectangle, its frame left out.
        auto inkIn = [&](wxRect area) {
            // The rectangle is passed by value, so shrinking it leaves the planned region alone.
            // Three units off each side keep the frame from counting as content. The loops then
            // clamp to the page, so that a region reaching over its edge reads nothing outside the
            // surface.
            area.Deflate(3);
            long ink = 0;
            for (int y = std::max(area.y, 0); y < std::min(area.GetBottom(), 595); ++y)
                for (int x = std::max(area.x, 0); x < std::min(area.GetRight(), 842); ++x) {
                    // Rows are a stride apart, which may be more than 4 bytes times the width.
                    // Each pixel is 32 bits, of which RGB24 uses the lower 24; the mask drops the
                    // undefined upper byte.
                    const uint32_t pixel =
                        *reinterpret_cast<const uint32_t*>(pixels + y * stride + 4 * x);
                    if ((pixel & 0xffffff) != 0xffffff)
                        ++ink;
                }
            return ink;
        };
        EXPECT_GT(inkIn(regions.resourceGraph), 500) << "the graph's bars and curve";
        // Slice A carries the resource's legend in place of the table.
        EXPECT_TRUE(regions.legendShown);
        EXPECT_GT(inkIn(regions.resourceLegend), 100) << "the legend's name and figures";
        // Must come before the surface is destroyed. The picture is kept even if the ink counts
        // above fail, because those are EXPECT checks, which do not leave the test.
        cairo_surface_write_to_png(surface,
                                   (qvtest::artifactDir() + "/resource_graph_printed.png").c_str());
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }

    // Deselecting clears the graph.
    window->resourceList()->Select(0, false);
    // With the row deselected there is no resource to pass on, and the graph drops its data
    // instead of keeping the last curve.
    window->showResource(window->getSelectedResource());
    EXPECT_FALSE(window->graphWindow()->renderer().data());
}

TEST(ResourceGraph, ListFollowsTheLibraryOfTheStorepointShownNow)
{
    // The window listens to the library of the storepoint shown; after the
    // layout switches storepoint it must hear the new library's resources.
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    auto* window = dynamic_cast<ResourceUtilizationWindow*>(o.view->getResourceWindow());
    ASSERT_NE(window, nullptr);
    ProjectData* project = o.document->getProject();
    const auto second = project->createStorepoint("Second", true);
    ASSERT_TRUE(project->addStorepoint(second));
    // Switches the layout to the new storepoint. Its library is empty, so the list must be empty
    // after the pump.
    ASSERT_TRUE(o.view->activeLayout()->setStorepoint(second, true));
    dialogtest::pump();
    EXPECT_EQ(window->resourceList()->GetItemCount(), 0);
    // No pump follows: the list is brought up to date during addResource() itself, through the
    // library's notification.
    ASSERT_TRUE(second->activityManager()->resourceLibrary().addResource(makeResource("Newcomer")));
    ASSERT_EQ(window->resourceList()->GetItemCount(), 1);
    EXPECT_EQ(window->resourceList()->GetItemText(0), "Newcomer");
    // The first storepoint's library no longer reaches the window.
    ASSERT_TRUE(o.manager->resourceLibrary().addResource(makeResource("Elsewhere")));
    EXPECT_EQ(window->resourceList()->GetItemCount(), 1);
}

// --- Cost accounts ---------------------------------------------------------------

TEST(CostAccounts, AddDeleteAndOkAsOneCommand)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    Activity* a = dialogtest::addTask(o, "A1000", 5);
    ASSERT_TRUE(o.manager->addCostAccount(0, "Site", 0));
    std::vector<TreeAccount> accounts;
    o.manager->listCostAccounts(accounts);
    // addCostAccount() tells whether it succeeded, not which id it gave, so the id is read from
    // the end of the list, where the new account stands.
    const int32_t site = accounts.back().id;
    a->setCostAccount(site);
    // The id that the next new account will get, which is the child made in the dialog. That is
    // how the child can be looked for after it has been deleted again.
    const int32_t nextBefore = o.manager->nextAccountId();

    // The second and third steps run inside the first: addChild() opens the name prompt and
    // deleteSelected() opens the radio prompt. Changing the order of those two calls means
    // changing the order of the steps.
    qvtest::ModalScript script({
        [&](wxDialog& d) {
            auto& dialog = dynamic_cast<CostAccountDialog&>(d);
            EXPECT_FALSE(d.FindWindow(CostAccountDialog::ID_PANEL)->IsEnabled());
            dialog.tree()->SelectItem(dialog.itemOf(0));
            // Brings the buttons into line with the selection just made. The root, account 0, may
            // be given children but may not be deleted.
            dialog.updateButtons();
            EXPECT_TRUE(d.FindWindow(CostAccountDialog::ID_ADD_CHILD)->IsEnabled());
            EXPECT_FALSE(d.FindWindow(CostAccountDialog::ID_DELETE)->IsEnabled());
            dialog.tree()->SelectItem(dialog.itemOf(site));
            dialog.addChild();  // the name prompt and the move question follow
            dialogtest::screenshot(d, "cost_accounts.png");
            // Delete "Site" with its new child, moving the activity to the root.
            dialog.tree()->SelectItem(dialog.itemOf(site));
            dialog.deleteSelected();
            EXPECT_FALSE(dialog.itemOf(site).IsOk());
            dialogtest::pressAndClose(d, wxID_OK);
        },
        [](wxDialog& d) {
            auto& prompt = dynamic_cast<wxTextEntryDialog&>(d);
            prompt.SetValue("Foundations");
            d.EndModal(wxID_OK);
        },
        [](wxDialog& d) {
            auto& choice = dynamic_cast<PromptRadio&>(d);
            EXPECT_EQ(d.GetTitle(), "Delete Cost Account");
            EXPECT_EQ(choice.radioButton(1)->GetLabel(),
                      "Assign activities to the parent cost account.");
            ASSERT_TRUE(choice.radioButton(0)->GetValue());
            dialogtest::pressAndClose(d, wxID_OK);
        },
    });
    // Answers the move question that addChild() asks through the notifier. It is set before the
    // menu command because the question comes up while the dialog is running.
    shell.notifier.scriptAnswers({wxYES});
    const std::size_t before = commands(o).GetCommands().GetCount();
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::CostAccounts);
    dialogtest::pump();
    ASSERT_EQ(script.shown(), 3u);
    EXPECT_EQ(commands(o).GetCommands().GetCount(), before + 1);
    EXPECT_TRUE(o.document->IsModified());
    EXPECT_FALSE(o.manager->hasCostAccount(site));
    EXPECT_FALSE(o.manager->hasCostAccount(nextBefore));  // the child went too
    // The counter has moved on by one although the child no longer exists, so its id is not given
    // out again while this command stands.
    EXPECT_EQ(o.manager->nextAccountId(), nextBefore + 1);
    // Looked up again by its id, so the check does not rest on the pointer from before the
    // command.
    EXPECT_EQ(o.manager->findActivity("A1000")->getCostAccount(), 0);
    commands(o).Undo();
    EXPECT_TRUE(o.manager->hasCostAccount(site));
    EXPECT_EQ(o.manager->findActivity("A1000")->getCostAccount(), site);
    // Undo restores the counter together with the accounts and the activity's charge.
    EXPECT_EQ(o.manager->nextAccountId(), nextBefore);
}

TEST(CostAccounts, AccountsOutsideTheTreeAreKept)
{
    // A file may hold an account whose parent is missing. Saving the tree
    // must not silently delete it (and lose what is charged to it).
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    std::vector<TreeAccount> accounts;
    o.manager->listCostAccounts(accounts);
    // Account 40 names 77 as its parent, and there is no such account. The next free id is then
    // set to 41, just above it.
    TreeAccount stray(0, "Stray", 40, 77);
    accounts.push_back(stray);
    o.manager->setCostAccounts(accounts, 41);
    qvtest::ModalScript script({[](wxDialog& d) {
        auto& dialog = dynamic_cast<CostAccountDialog&>(d);
        // An account without a parent still gets an item in the tree, where the user can see it
        // and where OK finds it when it saves.
        EXPECT_TRUE(dialog.itemOf(40).IsOk());
        dialogtest::pressAndClose(d, wxID_OK);
    }});
    showCostAccounts(*o.view, o.view->getFrameWindow());
    ASSERT_EQ(script.shown(), 1u);
    ASSERT_TRUE(o.manager->hasCostAccount(40));
    // Pressing OK with nothing edited is enough to attach the stray account to the root.
    EXPECT_EQ(o.manager->getCostAccount(40).parentId, 0);
}

TEST(CostAccounts, CancelChangesNothing)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    std::vector<TreeAccount> before;
    o.manager->listCostAccounts(before);
    qvtest::ModalScript script({
        [](wxDialog& d) {
            auto& dialog = dynamic_cast<CostAccountDialog&>(d);
            dialog.tree()->SelectItem(dialog.itemOf(0));
            // Opens the name prompt, which the second step answers. The new account exists in the
            // dialog alone, so the Cancel that follows drops it.
            dialog.addChild();
            d.EndModal(wxID_CANCEL);
        },
        [](wxDialog& d) {
            dynamic_cast<wxTextEntryDialog&>(d).SetValue("Temporary");
            d.EndModal(wxID_OK);
        },
    });
    showCostAccounts(*o.view, o.view->getFrameWindow());
    std::vector<TreeAccount> after;
    o.manager->listCostAccounts(after);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_FALSE(o.document->IsModified());
    EXPECT_FALSE(commands(o).CanUndo());
}

TEST(CostAccountAssign, NeedsASelectionAndAnswersTheId)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    ASSERT_TRUE(o.manager->addCostAccount(0, "Site", 0));
    qvtest::ModalScript script({
        [&](wxDialog& d) {
            auto& dialog = dynamic_cast<CostAccountAssignDialog&>(d);
            EXPECT_EQ(d.GetTitle(), "Assign to Cost Account");
            // Pressed with nothing selected: the dialog must explain itself through the notifier
            // and stay open, which IsModal() confirms.
            qvtest::pressButton(d, wxID_OK);
            EXPECT_TRUE(d.IsModal());
            ASSERT_EQ(shell.notifier.messages().size(), 1u);
            EXPECT_EQ(shell.notifier.messages()[0].message, "No cost account has been selected.");
            dialog.tree()->SelectItem(dialog.itemOf(0));
            dialogtest::screenshot(d, "cost_account_assign.png");
            dialogtest::pressAndClose(d, wxID_OK);
        },
        [&](wxDialog& d) { d.EndModal(wxID_CANCEL); },
    });
    // The two calls use up the two steps in order. An answer of 0 is the root and a real choice,
    // different from nullopt for Cancel, so callers must ask whether there is a value and not
    // whether it is zero.
    EXPECT_EQ(chooseCostAccountId(o.view->getFrameWindow(), *o.view), std::optional<int32_t>(0));
    EXPECT_EQ(chooseCostAccountByName(o.view->getFrameWindow(), *o.view, "Site"), std::nullopt);
    EXPECT_FALSE(o.document->IsModified());
}

// The activity editor's account button goes through the editor's chooser;
// the program's dialogs put the account tree behind it.
TEST(CostAccountAssign, IsWhatTheActivityEditorOffers)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    ASSERT_TRUE(o.manager->addCostAccount(0, "Site", 0));
    qvtest::ModalScript script({
        [&](wxDialog& d) {
            auto& dialog = dynamic_cast<CostAccountAssignDialog&>(d);
            dialog.tree()->SelectItem(dialog.itemOf(0));
            dialogtest::pressAndClose(d, wxID_OK);
        },
        [&](wxDialog& d) { d.EndModal(wxID_CANCEL); },
    });
    // The editor's chooser deals in text: it is given the present account's id and answers the
    // chosen one as "0".
    EXPECT_EQ(chooseCostAccount(o.view->getFrameWindow(), *o.view, "1"),
              std::optional<wxString>("0"));
    // Cancel answers nothing at all, not the "1" passed in, so the caller can tell it from
    // choosing the same account again.
    EXPECT_EQ(chooseCostAccount(o.view->getFrameWindow(), *o.view, "1"), std::nullopt);
    EXPECT_EQ(script.shown(), 2u);
    EXPECT_EQ(script.unexpected(), 0u);
}

}  // namespace

}  // namespace resourcedialogstest
