// The find activity dialog (searches, what the layout hides, going to the
// chosen activity) and the date choice dialog with the chart's "Lag (A to
// B) To..." item.
#include <algorithm>

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "dialogs/findactdlg.h"
#include "dialogs/findcalendar.h"
#include "filter/activityfilter.h"
#include "filter/appliedfilters.h"
#include "filter/criteria.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "model/timeconvert.h"
#include "project/projectdata.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace findtest {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using Step = qvtest::ModalScript::Step;

void runFind(DialogShell& shell, Opened& o, Step step)
{
    qvtest::ModalScript script({std::move(step)});
    shell.app().hooks().findActivity(*o.view, o.view->getFrameWindow());
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 1u);
}

std::vector<wxString> rows(FindActDlg& d)
{
    std::vector<wxString> ids;
    for (long i = 0; i < d.listControl()->GetItemCount(); ++i)
        ids.push_back(d.listControl()->GetItemText(i));
    return ids;
}

void search(FindActDlg& d, int field, const wxString& text, date day = date())
{
    d.fieldControl()->SetSelection(field);
    wxCommandEvent chosen(wxEVT_RADIOBOX, FindActDlg::ID_FIELD);
    chosen.SetEventObject(d.fieldControl());
    chosen.SetInt(field);
    d.fieldControl()->GetEventHandler()->ProcessEvent(chosen);
    d.textControl()->ChangeValue(text);
    if (!day.is_special())
        d.dateControl()->SetValue(toWxDateTime(ptime(day)));
    qvtest::pressButton(d, FindActDlg::ID_SEARCH);
}

void selectRow(FindActDlg& d, long row)
{
    d.listControl()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Sets current (and when given actual) dates of an activity.
void setDates(Opened& o, const wxString& id, ptime start, ptime finish, bool started = false,
              bool finished = false)
{
    Activity a = *o.manager->findActivity(id);
    a.setCurrentStart(start);
    a.setCurrentFinish(finish);
    if (started)
        a.setActualStart(start);
    if (finished)
        a.setActualFinish(finish);
    o.manager->updateActivity(a);
}

class FindTest : public ::testing::Test {
protected:
    FindTest()
    {
        o = dialogtest::openSchedule(shell);
        dialogtest::addTask(o, "A100", 5, "Pour slab");
        dialogtest::addTask(o, "B-ARCH", 5, "Arch design");
        dialogtest::addTask(o, "a1", 1, "Audit");
        dialogtest::addTask(o, "C20", 2, "Roof");
        const ptime monday(date(2024, 3, 4));
        setDates(o, "10", monday + boost::gregorian::days(7), monday + boost::gregorian::days(8));
        setDates(o, "A100", monday, monday + boost::gregorian::days(5), true);
        setDates(o, "B-ARCH", monday + hours(8), monday + boost::gregorian::days(5));
        // Finishes at midnight at the end of the 5th, and at its start.
        setDates(o, "a1", ptime(date(2024, 3, 5)), ptime(date(2024, 3, 6)), true, true);
        setDates(o, "C20", ptime(date(2024, 3, 4)), ptime(date(2024, 3, 5)));
        o.document->Modify(false);
    }

    DialogShell shell;
    Opened o;
};

}  // namespace

TEST_F(FindTest, SearchesByTextAndByDay)
{
    runFind(shell, o, [&](wxDialog& dialog) {
        auto& d = dynamic_cast<FindActDlg&>(dialog);
        EXPECT_EQ(d.GetTitle(), "Find Activity");
        EXPECT_EQ(d.fieldControl()->GetSelection(), FindActDlg::ById);
        EXPECT_TRUE(d.textControl()->IsShown());
        EXPECT_FALSE(d.dateControl()->IsShown());

        // Any case, anywhere; the list in the reverse of the visiting order.
        search(d, FindActDlg::ById, "a");
        EXPECT_EQ(rows(d), (std::vector<wxString>{"a1", "B-ARCH", "A100"}));
        EXPECT_EQ(d.listControl()->GetItemText(2, 1), "Pour slab");
        search(d, FindActDlg::ByDescription, "ROOF");
        EXPECT_EQ(rows(d), (std::vector<wxString>{"C20"}));
        search(d, FindActDlg::ById, "");
        EXPECT_EQ(rows(d).size(), 5u);
        search(d, FindActDlg::ById, "zz");
        EXPECT_TRUE(rows(d).empty());

        // A date field swaps the text for the picker, and back without
        // losing the text.
        d.textControl()->ChangeValue("slab");
        search(d, FindActDlg::ByEarlyStart, "slab", date(2024, 3, 4));
        EXPECT_FALSE(d.textControl()->IsShown());
        EXPECT_TRUE(d.dateControl()->IsShown());
        // Midnight only: B-ARCH starts at 08:00 that day.
        EXPECT_EQ(rows(d), (std::vector<wxString>{"C20", "A100"}));
        EXPECT_GT(dialogtest::screenshot(d, "find-activity.png"), 8u);
        search(d, FindActDlg::ByDescription, "slab");
        EXPECT_TRUE(d.textControl()->IsShown());
        EXPECT_EQ(d.textControl()->GetValue(), "slab");

        // The finish's last microsecond decides the day.
        search(d, FindActDlg::ByEarlyFinish, "", date(2024, 3, 5));
        EXPECT_EQ(rows(d), (std::vector<wxString>{"a1"}));
        search(d, FindActDlg::ByEarlyFinish, "", date(2024, 3, 4));
        EXPECT_EQ(rows(d), (std::vector<wxString>{"C20"}));
        // Only what has started or finished.
        search(d, FindActDlg::ByActualStart, "", date(2024, 3, 4));
        EXPECT_EQ(rows(d), (std::vector<wxString>{"A100"}));
        search(d, FindActDlg::ByActualFinish, "", date(2024, 3, 5));
        EXPECT_EQ(rows(d), (std::vector<wxString>{"a1"}));
        dialogtest::pressAndClose(d, wxID_CANCEL);
    });
}

// A milestone is found on the day the table names it by. The data date is
// Monday 4 March 2024, on a calendar of five days a week: a finish
// milestone waiting at the data date, and one a constraint puts where
// Monday 11 March's work starts, are named by those Mondays, not by the
// Sundays before; one at Saturday 00:00 ends Friday's work.
TEST_F(FindTest, AMilestoneIsFoundOnTheDayTheTableNames)
{
    const auto milestone = [&](const wxString& id, ptime moment, bool finished) {
        dialogtest::addTask(o, id, 1);
        Activity m = *o.manager->findActivity(id);
        m.setType(Activity::FinishMilestone);
        o.manager->updateActivity(m);
        setDates(o, id, moment, moment, finished, finished);
    };
    milestone("M1", ptime(date(2024, 3, 11)), false);
    milestone("M2", ptime(date(2024, 3, 4)), false);
    milestone("M3", ptime(date(2024, 3, 9)), false);
    milestone("M4", ptime(date(2024, 3, 4)), true);
    runFind(shell, o, [&](wxDialog& dialog) {
        auto& d = dynamic_cast<FindActDlg&>(dialog);
        const auto found = [&](int field, date day) {
            search(d, field, "", day);
            std::vector<wxString> ids = rows(d);
            std::sort(ids.begin(), ids.end());
            return ids;
        };
        using Ids = std::vector<wxString>;
        EXPECT_EQ(found(FindActDlg::ByEarlyFinish, date(2024, 3, 11)), (Ids{"10", "M1"}));
        EXPECT_EQ(found(FindActDlg::ByEarlyFinish, date(2024, 3, 10)), Ids{});
        EXPECT_EQ(found(FindActDlg::ByEarlyFinish, date(2024, 3, 4)), (Ids{"C20", "M2", "M4"}));
        EXPECT_EQ(found(FindActDlg::ByEarlyFinish, date(2024, 3, 3)), Ids{});
        EXPECT_EQ(found(FindActDlg::ByEarlyFinish, date(2024, 3, 8)),
                  (Ids{"A100", "B-ARCH", "M3"}));
        EXPECT_EQ(found(FindActDlg::ByActualFinish, date(2024, 3, 4)), Ids{"M4"});
        dialogtest::pressAndClose(d, wxID_CANCEL);
    });
}

TEST_F(FindTest, ActivitiesTheLayoutHidesAreNeverFound)
{
    ActivityFilter filter("Only A", true);
    filter.setCriteria({new StringCriteria("ID", "Contains", "A", "")});
    AppliedFilters& applied = o.document->getProject()->activeLayout()->appliedFilters();
    applied.addFilter(AppliedFilter(filter, true, AppliedFilter::Include));
    applied.setDisplayMode(AppliedFilters::Hide);
    runFind(shell, o, [&](wxDialog& dialog) {
        auto& d = dynamic_cast<FindActDlg&>(dialog);
        search(d, FindActDlg::ById, "");
        EXPECT_EQ(rows(d), (std::vector<wxString>{"C20", "10"}));
        dialogtest::pressAndClose(d, wxID_CANCEL);
    });
}

TEST_F(FindTest, OkMakesTheChosenActivityTheOnlySelectedOne)
{
    const auto selection = o.view->getSelection();
    selection->select(o.manager->findActivity("C20"));
    // OK without a chosen row leaves the selection.
    runFind(shell, o, [&](wxDialog& dialog) {
        auto& d = dynamic_cast<FindActDlg&>(dialog);
        search(d, FindActDlg::ById, "a");
        dialogtest::pressAndClose(d, wxID_OK);
    });
    EXPECT_TRUE(selection->isSelected(o.manager->findActivity("C20")));

    runFind(shell, o, [&](wxDialog& dialog) {
        auto& d = dynamic_cast<FindActDlg&>(dialog);
        search(d, FindActDlg::ById, "a");
        selectRow(d, 1);  // B-ARCH
        dialogtest::pressAndClose(d, wxID_OK);
    });
    EXPECT_EQ(selection->count(), 1u);
    EXPECT_TRUE(selection->isSelected(o.manager->findActivity("B-ARCH")));

    // A double click on a row does the same and closes.
    int result = 0;
    runFind(shell, o, [&](wxDialog& dialog) {
        auto& d = dynamic_cast<FindActDlg&>(dialog);
        search(d, FindActDlg::ByDescription, "roof");
        selectRow(d, 0);
        wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, FindActDlg::ID_LIST);
        activated.SetEventObject(d.listControl());
        d.listControl()->GetEventHandler()->ProcessEvent(activated);
        result = d.IsModal() ? -1 : d.GetReturnCode();
        if (d.IsModal())
            d.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(selection->count(), 1u);
    EXPECT_TRUE(selection->isSelected(o.manager->findActivity("C20")));
    // Nothing in the project changed.
    EXPECT_FALSE(o.document->IsModified());
}

TEST(DateChoice, HandsTheDayBackAtMidnight)
{
    DialogShell shell;
    // 08:00 confirmed as it is comes back as midnight of that day.
    ptime time(date(2024, 3, 12), hours(8));
    {
        qvtest::ModalScript script({[](wxDialog& dialog) {
            auto& d = dynamic_cast<FindCalendar&>(dialog);
            EXPECT_EQ(d.GetTitle(), "Lag To...");
            EXPECT_EQ(d.promptControl()->GetLabel(), "Lag successor until");
            EXPECT_EQ(toPtime(d.dateControl()->GetValue()).date(), date(2024, 3, 12));
            EXPECT_GT(dialogtest::screenshot(d, "date-choice.png"), 8u);
            dialogtest::pressAndClose(d, wxID_OK);
        }});
        EXPECT_TRUE(chooseDate(shell.app().mainFrame(), time, "Lag successor until", "Lag To..."));
    }
    EXPECT_EQ(time, ptime(date(2024, 3, 12)));

    // A changed day and Cancel: the variable stays.
    {
        qvtest::ModalScript script({[](wxDialog& dialog) {
            auto& d = dynamic_cast<FindCalendar&>(dialog);
            d.dateControl()->SetValue(toWxDateTime(ptime(date(2024, 4, 1))));
            dialogtest::pressAndClose(d, wxID_CANCEL);
        }});
        EXPECT_FALSE(chooseDate(shell.app().mainFrame(), time, "Lag successor until", "Lag To..."));
    }
    EXPECT_EQ(time, ptime(date(2024, 3, 12)));

    // Unset: today's midnight at once, whatever the answer.
    ptime unset;
    {
        qvtest::ModalScript script({[](wxDialog& dialog) {
            auto& d = dynamic_cast<FindCalendar&>(dialog);
            EXPECT_EQ(toPtime(d.dateControl()->GetValue()).date(), dialogtest::kToday);
            dialogtest::pressAndClose(d, wxID_CANCEL);
        }});
        chooseDate(shell.app().mainFrame(), unset, "Lag successor until", "Lag To...");
    }
    EXPECT_EQ(unset, ptime(dialogtest::kToday));
}

TEST(DateChoice, LagToGivesTheLagThatReachesTheChosenDay)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    dialogtest::addTask(o, "20", 5);
    dialogtest::addTask(o, "30", 2);
    Relationship link(o.manager->findActivity("20"), o.manager->findActivity("30"));
    link.setType(Relationship::FinishToStart);
    link.setLag({0, schedule::Day});
    ASSERT_EQ(o.manager->relate(link, true), ActivityManager::RelateAdded);
    dialogtest::reschedule(o);
    // 20 works Monday 4 to Friday 8 March; 30 starts Monday 11.
    ASSERT_EQ(o.manager->findActivity("30")->currentStart(), ptime(date(2024, 3, 11)));

    o.view->setContextRelationship(link);
    qvtest::ModalScript script({[](wxDialog& dialog) {
        auto& d = dynamic_cast<FindCalendar&>(dialog);
        EXPECT_EQ(toPtime(d.dateControl()->GetValue()).date(), date(2024, 3, 11));
        d.dateControl()->SetValue(toWxDateTime(ptime(date(2024, 3, 13))));
        dialogtest::pressAndClose(d, wxID_OK);
    }});
    dialogtest::sendMenu(*o.view->getFrameWindow(), ViewCommand::LagTo);
    dialogtest::pump();
    ASSERT_EQ(script.shown(), 1u);
    // Monday and Tuesday lie between Friday's end and Wednesday.
    const Relationship changed = findRelationship(
        o.manager->findActivity("20"), o.manager->findActivity("30"), Relationship::FinishToStart);
    EXPECT_EQ(changed.getLag(), schedule::BaseSpan(2, schedule::Day));
    wxCommandProcessor& commands = *o.document->GetCommandProcessor();
    EXPECT_EQ(commands.GetCurrentCommand()->GetName(), "Change Relationship");
    EXPECT_TRUE(o.document->IsModified());
    ASSERT_TRUE(commands.Undo());
    EXPECT_EQ(findRelationship(o.manager->findActivity("20"), o.manager->findActivity("30"),
                               Relationship::FinishToStart)
                  .getLag(),
              schedule::BaseSpan(0, schedule::Day));
}

// Lag To a finish milestone offers the day the table names it by: one a
// Must Start On of Saturday 9 March puts where Monday 11 March's work
// starts is offered that Monday, and Monday kept changes nothing. A day
// picked is the day whose work the milestone then ends.
TEST(DateChoice, LagToAMilestoneOffersTheDayTheTableNames)
{
    DialogShell shell;
    Opened o = dialogtest::openSchedule(shell);
    dialogtest::addTask(o, "20", 5);
    dialogtest::addTask(o, "M30", 1);
    Activity m = *o.manager->findActivity("M30");
    m.setType(Activity::FinishMilestone);
    m.setConstraint(Constraint(Constraint::MustStartOn, ptime(date(2024, 3, 9))));
    o.manager->updateActivity(m);
    Relationship link(o.manager->findActivity("20"), o.manager->findActivity("M30"));
    link.setType(Relationship::FinishToFinish);
    link.setLag({0, schedule::Day});
    ASSERT_EQ(o.manager->relate(link, true), ActivityManager::RelateAdded);
    dialogtest::reschedule(o);
    ASSERT_EQ(o.manager->findActivity("M30")->currentFinish(), ptime(date(2024, 3, 11)));
    o.view->setContextRelationship(link);
    wxCommandProcessor& commands = *o.document->GetCommandProcessor();
    const auto lagTo = [&](date picked) {
        qvtest::ModalScript script({[picked](wxDialog& dialog) {
            auto& d = dynamic_cast<FindCalendar&>(dialog);
            EXPECT_EQ(toPtime(d.dateControl()->GetValue()).date(), date(2024, 3, 11));
            d.dateControl()->SetValue(toWxDateTime(ptime(picked)));
            dialogtest::pressAndClose(d, wxID_OK);
        }});
        dialogtest::sendMenu(*o.view->getFrameWindow(), ViewCommand::LagTo);
        dialogtest::pump();
        EXPECT_EQ(script.shown(), 1u);
    };
    const auto lag = [&] {
        return findRelationship(o.manager->findActivity("20"), o.manager->findActivity("M30"),
                                Relationship::FinishToFinish)
            .getLag();
    };

    const wxCommand* before = commands.GetCurrentCommand();
    lagTo(date(2024, 3, 11));
    EXPECT_EQ(lag(), schedule::BaseSpan(0, schedule::Day));
    EXPECT_EQ(commands.GetCurrentCommand(), before);
    EXPECT_FALSE(o.document->IsModified());

    // Wednesday 13 March: Monday to Wednesday lie between Friday's end and
    // the end of Wednesday's work.
    lagTo(date(2024, 3, 13));
    EXPECT_EQ(lag(), schedule::BaseSpan(3, schedule::Day));
    EXPECT_EQ(commands.GetCurrentCommand()->GetName(), "Change Relationship");
}

}  // namespace findtest
