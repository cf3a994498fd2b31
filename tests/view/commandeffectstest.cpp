// What two of the view's commands leave beside their own change: Fill Cell
// moves cost account totals only for the cost columns, and Group by
// Activity Codes, undone, puts activities that had no network line each on
// a line of its own. Both sent as the menu items send them.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/cmdproc.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "filter/activityfilter.h"
#include "filter/appliedfilters.h"
#include "filter/criteria.h"
#include "layout/columnkind.h"
#include "layout/layoutdata.h"
#include "menufixture.h"
#include "model/activitymanager.h"
#include "model/treeaccount.h"
#include "projectviewfixture.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace commandeffectstest {

namespace {

using pvtest::ViewShell;

std::vector<std::pair<double, double>> accountTotals(const ActivityManager& schedule)
{
    std::vector<TreeAccount> accounts;
    schedule.listCostAccounts(accounts);
    std::vector<std::pair<double, double>> totals;
    for (const TreeAccount& a : accounts)
        totals.emplace_back(a.budget, a.billed);
    return totals;
}

void change(ActivityManager& schedule, const wxString& id,
            const std::function<void(Activity&)>& edit)
{
    Activity a = *schedule.findActivity(id);
    edit(a);
    ASSERT_TRUE(schedule.updateActivity(a));
}

}  // namespace

TEST(FillCellCosts, OnlyTheCostColumnsMoveTheAccounts)
{
    ViewShell shell;
    ProjectDocument* document = shell.newProject(3);
    ProjectView& view = *ViewShell::viewOf(document);
    ActivityManager& schedule = ViewShell::scheduleOf(document);
    schedule.addCostAccount(0, "Site", 0);  // 2, after "Misc - Project" (1)
    // A1, the source, finished (so it bills all its 400); A2 started with
    // all its work left. Both on "Site", whose totals start at nothing.
    for (const char* id : {"A1", "A2"})
        change(schedule, id, [](Activity& a) {
            a.setCostAccount(2);
            a.setTotalCost(400);
            a.setActualStart(a.currentStart());
            a.setRemainingDuration(a.duration());
        });
    ASSERT_EQ(schedule.findActivity("A2")->billed(), 0);
    change(schedule, "A1", [](Activity& a) { a.setRemainingDuration({0, schedule::Day}); });
    ASSERT_EQ(schedule.findActivity("A1")->billed(), 400);
    const auto fill = [&](ColumnKind kind) {
        menutest::select(view, {"A1", "A2"});
        view.getSelection()->focus(schedule.findActivity("A1"));
        view.getSelection()->setFocusedField(static_cast<int>(kind), "");
        ASSERT_TRUE(menutest::send(view, viewcmd::FillCell));
        ASSERT_EQ(menutest::history(view).back(), "Fill Cell (" + columnKindName(kind) + ")");
    };

    // Progress and durations: A2 bills part of its cost now, and no
    // account total moves.
    const auto untouched = accountTotals(schedule);
    for (ColumnKind kind : {ColumnKind::PercentComplete, ColumnKind::RemainingDuration}) {
        SCOPED_TRACE(columnKindName(kind).ToStdString());
        const double billed = schedule.findActivity("A2")->billed();
        fill(kind);
        EXPECT_NE(schedule.findActivity("A2")->billed(), billed);
        EXPECT_EQ(accountTotals(schedule), untouched);
        ASSERT_TRUE(menutest::commands(view).Undo());
        EXPECT_EQ(schedule.findActivity("A2")->billed(), billed);
        EXPECT_EQ(accountTotals(schedule), untouched);
    }

    // Cost To Date: A1's billed 400 into A2 raises the account's billed
    // total by the difference; Undo takes it back.
    const double a2Billed = schedule.findActivity("A2")->billed();
    fill(ColumnKind::CostToDate);
    EXPECT_EQ(schedule.getCostAccount(2).billed, 400 - a2Billed);
    EXPECT_EQ(schedule.getCostAccount(2).budget, 0);
    ASSERT_TRUE(menutest::commands(view).Undo());
    EXPECT_EQ(accountTotals(schedule), untouched);
    view.activeLayout()->setModified(false);
}

TEST(NetworkLines, GroupByCodesUndoneLeavesUnplacedActivitiesOnLinesOfTheirOwn)
{
    ViewShell shell;
    ProjectDocument* document = shell.newProject(6);
    ProjectView& view = *ViewShell::viewOf(document);
    view.switchViewType(1);
    pvtest::pump();
    LayoutData& layout = *view.activeLayout();
    // A5 and A6 hidden by a filter and never placed on a line.
    for (const char* id : {"A5", "A6"}) {
        ActivityFilter filter(wxString("Not ") + id, true);
        ASSERT_TRUE(filter.addCriteria(StringCriteria("ID", CriteriaOperator::Contains, id, "")));
        layout.appliedFilters().addFilter(AppliedFilter(filter, true, AppliedFilter::Exclude));
    }
    view.updateViews(0x184c);
    layout.removeNetworkLines({"A5", "A6"});
    ASSERT_FALSE(layout.networkLineStore().has("A5"));
    ASSERT_FALSE(layout.networkLineStore().has("A6"));
    const int32_t highest = layout.maxNetworkLine();
    const NetworkLineMap shown = layout.networkLines();

    view.getSelection()->clear();
    wxCommandEvent event(wxEVT_MENU, ViewCommand::GroupByActivityCodes);
    view.ProcessEvent(event);
    pvtest::pump();
    ASSERT_EQ(menutest::history(view).back(), "Change multiple activity line numbers");
    ASSERT_TRUE(menutest::commands(view).Undo());

    // The placed activities are back where they were; the two others on
    // the two lines after the highest, one each.
    for (const auto& [id, line] : shown)
        EXPECT_EQ(layout.networkLines().at(id), line) << id;
    std::vector<int32_t> given = {layout.networkLines().at("A5"), layout.networkLines().at("A6")};
    std::sort(given.begin(), given.end());
    EXPECT_EQ(given, (std::vector<int32_t>{highest + 1, highest + 2}));
    layout.setModified(false);
}

}  // namespace commandeffectstest
