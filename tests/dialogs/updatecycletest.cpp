// The progress-update cycle from the Schedule menu: Begin Update with its
// dialog, edits, Cancel Update or End Update, Update on Schedule with its
// dialog; the storepoints, the dates, update mode, the menu and the undo
// history after each step.
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "command/relationshipcommands.h"
#include "command/updatecommands.h"
#include "dialogs/beginupdatedlg.h"
#include "dialogs/updateonscheddlg.h"
#include "layout/layoutdata.h"
#include "layout/sightlines.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "model/timeconvert.h"
#include "project/projectdata.h"
#include "projectfile/projectserializer.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace updatecycletest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

struct MenuState {
    bool begin, end, cancel, onSchedule;
    bool operator==(const MenuState& o) const
    {
        return begin == o.begin && end == o.end && cancel == o.cancel &&
               onSchedule == o.onSchedule;
    }
};

constexpr MenuState kOutside{true, false, false, true};
constexpr MenuState kUpdating{false, true, true, false};

MenuState menuState(ProjectView& view)
{
    wxMenuBar* bar = view.menuBar();
    auto on = [bar](int id) {
        wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
        return item && item->IsEnabled();
    };
    return {on(viewcmd::BeginUpdate), on(viewcmd::EndUpdate), on(viewcmd::CancelUpdate),
            on(viewcmd::UpdateOnSchedule)};
}

// Where two files part: the text around their first difference, or empty
// when they are equal.
std::string difference(const std::string& a, const std::string& b)
{
    if (a == b)
        return {};
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const std::size_t from = at > 160 ? at - 160 : 0;
    return "\n  expected ..." + a.substr(from, 320) + "\n  found    ..." + b.substr(from, 320);
}

// The project as its file would hold it.
std::string filed(ProjectData& project)
{
    TiXmlElement root("project");
    ProjectSerializer(project).writeProject(root);
    TiXmlPrinter printer;
    root.Accept(&printer);
    return printer.CStr();
}

std::vector<wxString> history(ProjectDocument* document)
{
    std::vector<wxString> names;
    for (auto node = document->GetCommandProcessor()->GetCommands().GetFirst(); node;
         node = node->GetNext())
        names.push_back(static_cast<wxCommand*>(node->GetData())->GetName());
    return names;
}

wxFrame& frameOf(Opened& o)
{
    return *dynamic_cast<wxFrame*>(o.view->getFrameWindow());
}

// A small schedule: A (5 days) then B (3 days), and C (2 days) apart,
// scheduled, unmodified.
void twoTasks(Opened& o)
{
    Activity* a = dialogtest::addTask(o, "A", 5);
    Activity* b = dialogtest::addTask(o, "B", 3);
    dialogtest::addTask(o, "C", 2);
    Relationship r(a, b);
    r.setType(Relationship::FinishToStart);
    o.manager->relate(r, true);
    dialogtest::reschedule(o);
    o.document->GetCommandProcessor()->ClearCommands();
}

// An undoable edit: a relationship from `from` to `to`.
void link(Opened& o, const char* from, const char* to)
{
    ActivityManager* m = o.view->activityManager();
    Relationship r(m->findActivity(from), m->findActivity(to));
    r.setType(Relationship::StartToStart);
    ASSERT_TRUE(o.document->GetCommandProcessor()->Submit(
        new RelationshipCreateCommand({r}, o.view, false)));
}

bool linked(Opened& o, const char* from, const char* to)
{
    const Activity* a = o.view->activityManager()->findActivity(from);
    if (!a)
        return false;
    for (const Relationship& r : a->successors())
        if (r.getSuccessor()->getId() == to && r.getType() == Relationship::StartToStart)
            return true;
    return false;
}

// Begin Update from the menu, its dialog answered.
void beginUpdate(Opened& o, date day, bool createStorepoint, const wxString& name)
{
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& d = dynamic_cast<BeginUpdateDlg&>(dialog);
        d.datePicker()->SetValue(toWxDateTime(ptime(day)));
        d.updateGauge();
        dialogtest::clickCheckBox(*d.createBox(), createStorepoint);
        d.nameField()->SetValue(name);
        dialogtest::screenshot(d, "begin-update-dialog.png");
        dialogtest::pressAndClose(d, wxID_OK);
    }});
    dialogtest::sendMenu(frameOf(o), viewcmd::BeginUpdate);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 1u);
}

}  // namespace

TEST(UpdateCycle, BeginUpdateIsOfferedWithAProjectOpen)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    EXPECT_EQ(menuState(*o.view), kOutside);
}

TEST(UpdateCycle, BeginEditCancelRestoresTheScheduleAndHistory)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    twoTasks(o);
    ProjectData& project = *o.document->getProject();
    const std::size_t storepoints = project.storepoints().size();
    const StorepointPtr original = project.activeLayout()->getStorepoint();
    const ptime dataDate = original->dataDate;
    // Made a day before the update's storepoint (the test's clock stands
    // still), so that the newest storepoint is the update's.
    original->creationTime() -= boost::gregorian::days(1);

    beginUpdate(o, date(2024, 3, 15), true, "March update");
    ASSERT_TRUE(project.isUpdating());
    EXPECT_EQ(project.storepoints().size(), storepoints + 1);
    Storepoint* shown = project.activeLayout()->storepoint();
    EXPECT_NE(shown, original.get());
    EXPECT_EQ(shown->getName(), "March update");
    EXPECT_EQ(shown->proposedDataDate, ptime(date(2024, 3, 15)));
    EXPECT_EQ(shown->dataDate, dataDate);
    EXPECT_TRUE(project.activeLayout()->getSightlines().dataDateShown);
    EXPECT_TRUE(o.document->IsModified());
    EXPECT_EQ(menuState(*o.view), kUpdating);
    EXPECT_EQ(history(o.document), std::vector<wxString>{"Begin Update"});

    link(o, "A", "C");
    EXPECT_TRUE(linked(o, "A", "C"));
    dialogtest::screenshot(frameOf(o), "update-in-progress.png");

    dialogtest::sendMenu(frameOf(o), viewcmd::CancelUpdate);
    dialogtest::pump();
    EXPECT_FALSE(project.isUpdating());
    EXPECT_EQ(project.storepoints().size(), storepoints);
    EXPECT_EQ(project.activeLayout()->storepoint()->identifier, original->identifier);
    EXPECT_FALSE(linked(o, "A", "C"));
    EXPECT_EQ(menuState(*o.view), kOutside);
    // Both commands are undone, and both can be done again: the update on
    // the very storepoint it made, the edit in it.
    wxCommandProcessor* processor = o.document->GetCommandProcessor();
    EXPECT_EQ(processor->GetCurrentCommand(), nullptr);
    EXPECT_EQ(history(o.document),
              (std::vector<wxString>{"Begin Update", "New Relationship(s)"}));
    ASSERT_TRUE(processor->Redo());
    EXPECT_TRUE(project.isUpdating());
    EXPECT_EQ(project.activeLayout()->storepoint(), shown);
    ASSERT_TRUE(processor->Redo());
    EXPECT_TRUE(linked(o, "A", "C"));
}

// Cancel Update counts only the commands that are done: an edit undone
// during the update is not counted again, so work done before the update
// stays.
TEST(UpdateCycle, CancelUpdateKeepsTheWorkDoneBeforeTheUpdate)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    twoTasks(o);
    link(o, "A", "C");  // before the update
    beginUpdate(o, date(2024, 3, 15), false, "");
    link(o, "B", "C");
    o.document->GetCommandProcessor()->Undo();
    EXPECT_FALSE(linked(o, "B", "C"));

    dialogtest::sendMenu(frameOf(o), viewcmd::CancelUpdate);
    dialogtest::pump();
    EXPECT_FALSE(o.document->getProject()->isUpdating());
    EXPECT_TRUE(linked(o, "A", "C"));
    const wxCommand* current = o.document->GetCommandProcessor()->GetCurrentCommand();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetName(), history(o.document).front());
}

TEST(UpdateCycle, UpdateOnScheduleThenBeginAndEndUpdate)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    twoTasks(o);
    ProjectData& project = *o.document->getProject();
    const std::size_t storepoints = project.storepoints().size();
    Storepoint* storepoint = project.activeLayout()->storepoint();
    const ptime dataDate = storepoint->dataDate;
    ASSERT_FALSE(dataDate.is_special());

    // Two weeks after the data date: A (one week) and B are done.
    {
    qvtest::ModalScript script({[](wxDialog& dialog) {
        auto& d = dynamic_cast<UpdateOnSchedDlg&>(dialog);
        EXPECT_TRUE(d.todayOption()->GetValue());
        // The date row starts on the same today as the Today row.
        EXPECT_EQ(d.dateResult()->GetLabel(), d.todayResult()->GetLabel());
        d.countControl()->SetValue(2);
        wxSpinEvent spin(wxEVT_SPINCTRL, d.countControl()->GetId());
        spin.SetEventObject(d.countControl());
        d.countControl()->GetEventHandler()->ProcessEvent(spin);
        EXPECT_TRUE(d.offsetOption()->GetValue());
        EXPECT_TRUE(d.offsetResult()->IsEnabled());
        EXPECT_FALSE(d.todayResult()->IsEnabled());
        dialogtest::screenshot(d, "update-on-schedule-dialog.png");
        dialogtest::pressAndClose(d, wxID_OK);
    }});
    dialogtest::sendMenu(frameOf(o), viewcmd::UpdateOnSchedule);
    dialogtest::pump();
    ASSERT_EQ(script.shown(), 1u);
    }
    const ptime twoWeeks = dataDate + boost::gregorian::days(14);
    EXPECT_EQ(storepoint->dataDate, twoWeeks);
    EXPECT_EQ(storepoint->proposedDataDate, twoWeeks);
    const Activity* a = o.manager->findActivity("A");
    EXPECT_EQ(a->actualStart(), a->currentStart());
    EXPECT_FALSE(a->actualFinish().is_special());
    EXPECT_EQ(history(o.document), std::vector<wxString>{"Update on Schedule"});

    beginUpdate(o, date(2024, 3, 25), false, "");
    EXPECT_EQ(project.storepoints().size(), storepoints);
    // The update works on an exact copy in the storepoint's place.
    EXPECT_EQ(project.activeLayout()->storepoint()->identifier, storepoint->identifier);
    storepoint = project.activeLayout()->storepoint();
    EXPECT_EQ(storepoint->proposedDataDate, ptime(date(2024, 3, 25)));
    dialogtest::sendMenu(frameOf(o), viewcmd::EndUpdate);
    dialogtest::pump();
    EXPECT_FALSE(project.isUpdating());
    EXPECT_EQ(storepoint->dataDate, ptime(date(2024, 3, 25)));
    EXPECT_EQ(menuState(*o.view), kOutside);
    EXPECT_EQ(history(o.document),
              (std::vector<wxString>{"Update on Schedule", "Begin Update", "End Update"}));

    // Undo End Update: update mode and the old data date are back.
    wxCommandProcessor* processor = o.document->GetCommandProcessor();
    processor->Undo();
    EXPECT_TRUE(project.isUpdating());
    EXPECT_EQ(storepoint->dataDate, twoWeeks);
    EXPECT_EQ(menuState(*o.view), kUpdating);
    processor->Undo();  // Begin Update
    processor->Undo();  // Update on Schedule
    storepoint = project.activeLayout()->storepoint();
    EXPECT_EQ(storepoint->dataDate, dataDate);
    // Undoing Begin Update put the storepoint itself back, as it was then.
    EXPECT_TRUE(o.view->activityManager()->findActivity("A")->actualStart().is_special());
    EXPECT_EQ(menuState(*o.view), kOutside);
}

// Undoing End Update brings the update back with the copy kept at its
// beginning, so cancelling it afterwards still restores the schedule and
// drops the storepoint the update made.
TEST(UpdateCycle, CancelAfterUndoingEndUpdateRestoresTheSchedule)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    twoTasks(o);
    ProjectData& project = *o.document->getProject();
    const std::size_t storepoints = project.storepoints().size();
    const StorepointPtr original = project.activeLayout()->getStorepoint();
    beginUpdate(o, date(2024, 3, 15), true, "Update 1");
    link(o, "A", "C");
    dialogtest::sendMenu(frameOf(o), viewcmd::EndUpdate);
    dialogtest::pump();
    ASSERT_FALSE(project.isUpdating());
    o.document->GetCommandProcessor()->Undo();
    ASSERT_TRUE(project.isUpdating());

    dialogtest::sendMenu(frameOf(o), viewcmd::CancelUpdate);
    dialogtest::pump();
    EXPECT_FALSE(project.isUpdating());
    EXPECT_EQ(project.storepoints().size(), storepoints);
    EXPECT_EQ(project.activeLayout()->storepoint()->identifier, original->identifier);
    EXPECT_FALSE(linked(o, "A", "C"));
}

// Undo of Update on Schedule gives back the proposed data date the
// storepoint had, not the data date.
TEST(UpdateCycle, UndoUpdateOnScheduleRestoresTheProposedDataDate)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    twoTasks(o);
    Storepoint* storepoint = o.document->getProject()->activeLayout()->storepoint();
    const ptime proposed(date(2024, 3, 8));
    const ptime dataDate = storepoint->dataDate;
    storepoint->proposedDataDate = proposed;
    wxCommandProcessor* processor = o.document->GetCommandProcessor();
    ASSERT_TRUE(processor->Submit(new UpdateOnSchedCommand(o.view, ptime(date(2024, 3, 6)))));
    EXPECT_EQ(storepoint->proposedDataDate, ptime(date(2024, 3, 6)));
    processor->Undo();
    EXPECT_EQ(storepoint->proposedDataDate, proposed);
    EXPECT_EQ(storepoint->dataDate, dataDate);
    processor->Redo();
    EXPECT_EQ(storepoint->dataDate, ptime(date(2024, 3, 6)));
}

TEST(UpdateDialogs, CancelSubmitsNothing)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    twoTasks(o);
    for (int id : {viewcmd::BeginUpdate, viewcmd::UpdateOnSchedule}) {
        SCOPED_TRACE(id);
        qvtest::ModalScript script(
            {[](wxDialog& dialog) { dialogtest::pressAndClose(dialog, wxID_CANCEL); }});
        dialogtest::sendMenu(frameOf(o), id);
        dialogtest::pump();
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_FALSE(o.document->getProject()->isUpdating());
        EXPECT_TRUE(history(o.document).empty());
        EXPECT_FALSE(o.document->IsModified());
    }
}

TEST(UpdateDialogs, BeginUpdateDialogStartsAtTheLaterOfTodayAndTheDataDate)
{
    DialogShell shell;  // today is 4 March 2024
    Opened o = dialogtest::openSchedule(shell);
    twoTasks(o);
    Storepoint* storepoint = o.document->getProject()->activeLayout()->storepoint();
    storepoint->dataDate = ptime(date(2024, 3, 20));
    {
        BeginUpdateDlg dialog(o.view, nullptr);
        EXPECT_EQ(dialog.updateDate(), ptime(date(2024, 3, 20)));
        EXPECT_TRUE(dialog.createBox()->GetValue());
        EXPECT_FALSE(dialog.nameField()->GetValue().empty());
        // After the finish the gauge is full; before the start it is off.
        dialog.datePicker()->SetValue(toWxDateTime(ptime(date(2024, 6, 1))));
        dialog.updateGauge();
        EXPECT_TRUE(dialog.gauge()->IsEnabled());
        EXPECT_EQ(dialog.gauge()->GetValue(), dialog.gauge()->GetRange());
        dialog.datePicker()->SetValue(toWxDateTime(ptime(date(2024, 2, 1))));
        dialog.updateGauge();
        EXPECT_FALSE(dialog.gauge()->IsEnabled());
        EXPECT_EQ(dialog.gauge()->GetValue(), 0);
        dialogtest::clickCheckBox(*dialog.createBox(), false);
        EXPECT_FALSE(dialog.nameField()->IsEnabled());
    }
    storepoint->dataDate = ptime(date(2024, 2, 20));
    BeginUpdateDlg dialog(o.view, nullptr);
    EXPECT_EQ(dialog.updateDate(), ptime(date(2024, 3, 4)));
}

TEST(UpdateDialogs, OffsetsAddCalendarMonthsAndWeeks)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    Storepoint* storepoint = o.document->getProject()->activeLayout()->storepoint();
    const struct {
        date dataDate;
        int count;
        int unit;  // 0 days, 1 weeks, 2 months, 3 years
        date expected;
    } cases[] = {
        {date(2024, 1, 31), 1, 2, date(2024, 2, 29)},
        {date(2024, 4, 30), 1, 2, date(2024, 5, 31)},
        {date(2024, 3, 1), 2, 1, date(2024, 3, 15)},
        {date(2024, 3, 1), 10, 0, date(2024, 3, 11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(to_simple_string(c.dataDate));
        storepoint->dataDate = ptime(c.dataDate);
        qvtest::ModalScript script({[&](wxDialog& dialog) {
            auto& d = dynamic_cast<UpdateOnSchedDlg&>(dialog);
            d.countControl()->SetValue(c.count);
            d.unitChoice()->SetSelection(c.unit);
            wxCommandEvent chosen(wxEVT_CHOICE, d.unitChoice()->GetId());
            chosen.SetEventObject(d.unitChoice());
            d.unitChoice()->GetEventHandler()->ProcessEvent(chosen);
            dialogtest::pressAndClose(d, wxID_OK);
        }});
        wxCommandProcessor* processor = o.document->GetCommandProcessor();
        dialogtest::sendMenu(frameOf(o), viewcmd::UpdateOnSchedule);
        dialogtest::pump();
        EXPECT_EQ(storepoint->dataDate, ptime(c.expected));
        processor->Undo();
        EXPECT_EQ(storepoint->dataDate, ptime(c.dataDate));
    }
}

// A project opened while being updated has no Begin Update in its history:
// Cancel Update ends update mode by a step of its own, back to the kept
// copy; Undo puts the update back as it stood, and Redo ends it again.
TEST(UpdateCycle, CancelWithoutBeginUpdateInTheHistoryIsAStepOfItsOwn)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    twoTasks(o);
    ProjectData& project = *o.document->getProject();
    ASSERT_TRUE(project.beginUpdate("", false));
    o.view->setUpdateMenuState(true);
    o.view->activityManager()->findActivity("C")->setDescription("changed");
    ASSERT_EQ(menuState(*o.view), kUpdating);
    const std::string updating = filed(project);

    dialogtest::sendMenu(frameOf(o), viewcmd::CancelUpdate);
    dialogtest::pump();
    EXPECT_FALSE(project.isUpdating());
    EXPECT_EQ(o.view->activityManager()->findActivity("C")->getDescription(), "");
    EXPECT_EQ(menuState(*o.view), kOutside);
    EXPECT_TRUE(o.document->IsModified());
    EXPECT_EQ(history(o.document), std::vector<wxString>{"Cancel Update"});
    const std::string cancelled = filed(project);

    wxCommandProcessor& processor = *o.document->GetCommandProcessor();
    ASSERT_TRUE(processor.Undo());
    EXPECT_TRUE(project.isUpdating());
    EXPECT_EQ(o.view->activityManager()->findActivity("C")->getDescription(), "changed");
    EXPECT_EQ(menuState(*o.view), kUpdating);
    EXPECT_EQ(difference(updating, filed(project)), "");
    ASSERT_TRUE(processor.Redo());
    EXPECT_FALSE(project.isUpdating());
    EXPECT_EQ(difference(cancelled, filed(project)), "");
}

// An update given up (Cancel Update, or Undo of Begin Update) leaves the
// project as it was before it began: the layout shows and compares the
// storepoints it did, the baseline's comparison among them. Begun again
// (Redo), the update is the same one: its storepoint the very one it made.
TEST(UpdateCycle, AnUpdateGivenUpLeavesTheComparisonsAsTheyWere)
{
    for (bool createStorepoint : {true, false}) {
        SCOPED_TRACE(createStorepoint ? "on a new storepoint" : "on the shown storepoint");
        DialogShell shell;
        Opened o = dialogtest::openSchedule(shell);
        twoTasks(o);
        ProjectData& project = *o.document->getProject();
        LayoutData& layout = *project.activeLayout();
        // A baseline compared beside the schedule, made a day earlier.
        const StorepointPtr baseline = project.createChildOfShown("Baseline");
        baseline->creationTime() -= boost::gregorian::days(1);
        layout.setTrackNewest(false);
        layout.addComparison(baseline);
        layout.syncComparisonBars();
        ASSERT_EQ(layout.comparisonCount(), 2u);
        const std::string before = filed(project);

        beginUpdate(o, date(2024, 3, 15), createStorepoint, "March update");
        ASSERT_TRUE(project.isUpdating());
        const std::string begun = filed(project);
        link(o, "A", "C");

        dialogtest::sendMenu(frameOf(o), viewcmd::CancelUpdate);
        dialogtest::pump();
        EXPECT_FALSE(project.isUpdating());
        ASSERT_EQ(layout.comparisonCount(), 2u);
        EXPECT_EQ(layout.comparisons()[1].storepoint, baseline);
        EXPECT_EQ(difference(before, filed(project)), "");

        wxCommandProcessor& processor = *o.document->GetCommandProcessor();
        ASSERT_TRUE(processor.Redo());
        EXPECT_TRUE(project.isUpdating());
        EXPECT_EQ(difference(begun, filed(project)), "");
        ASSERT_TRUE(processor.Undo());
        EXPECT_EQ(difference(before, filed(project)), "");
    }
}

// Create Storepoint during an update is a step of its own: Undo takes away
// the storepoint it made and nothing else (the update, its storepoint and
// the edit made in it stay); the steps undone one by one lead back to the
// project as it was, and done again to the project as it became.
TEST(UpdateCycle, ACreatedStorepointIsAStepOfTheHistory)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    twoTasks(o);
    ProjectData& project = *o.document->getProject();
    const std::string first = filed(project);
    beginUpdate(o, date(2024, 3, 15), true, "March update");
    link(o, "A", "C");
    const StorepointPtr updated = project.shownStorepoint();
    const std::size_t storepoints = project.storepointSet().size();

    qvtest::ModalScript script(
        {[](wxDialog& dialog) { dialogtest::pressAndClose(dialog, wxID_OK); }});
    dialogtest::sendMenu(frameOf(o), viewcmd::CreateStorepoint);
    dialogtest::pump();
    ASSERT_EQ(script.shown(), 1u);
    ASSERT_EQ(project.storepointSet().size(), storepoints + 1);
    const std::string last = filed(project);
    EXPECT_EQ(history(o.document),
              (std::vector<wxString>{"Begin Update", "New Relationship(s)", "Create Storepoint"}));

    wxCommandProcessor& processor = *o.document->GetCommandProcessor();
    ASSERT_TRUE(processor.Undo());
    EXPECT_TRUE(project.isUpdating());
    EXPECT_EQ(project.storepointSet().size(), storepoints);
    EXPECT_EQ(project.shownStorepoint(), updated);
    EXPECT_TRUE(linked(o, "A", "C"));
    while (processor.CanUndo())
        ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(difference(first, filed(project)), "");
    while (processor.CanRedo())
        ASSERT_TRUE(processor.Redo());
    EXPECT_EQ(difference(last, filed(project)), "");
}

}  // namespace updatecycletest
