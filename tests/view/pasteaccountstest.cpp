// A pasted activity's cost account, through Copy and Paste's menu ids: in
// another project it keeps its account only where that project holds the
// same account (same id and name), in its own project it always does.
#include <gtest/gtest.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "menufixture.h"
#include "model/activitymanager.h"
#include "model/treeaccount.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace pasteaccountstest {

namespace {

using menutest::Sample;
using menutest::SampleShell;
using menutest::select;
using menutest::send;

wxString accountOf(const ActivityManager& schedule, const Activity& activity)
{
    return schedule.getCostAccount(activity.getCostAccount()).description;
}

// The one activity the view has selected (a paste selects what it pasted).
const Activity* onlySelected(ProjectView& view)
{
    const auto selection = view.getSelection();
    return selection && selection->count() == 1 ? *selection->begin() : nullptr;
}

TEST(PasteAccounts, AnAccountOfTheSameIdButAnotherNameIsNotTaken)
{
    SampleShell shell;
    Sample sample(shell);
    ASSERT_TRUE(sample.ok());
    const Activity* steel = sample.schedule->findActivity("A1040");
    ASSERT_NE(steel, nullptr);
    ASSERT_EQ(accountOf(*sample.schedule, *steel), "05 Metals");

    // A new project's accounts: "Total Project" 0, "Misc - Project" 1,
    // "Category 1" to "Category 5" 2 to 6; the sample's "05 Metals" has an
    // id among them.
    ProjectDocument* other = shell.newProject(1);
    ProjectView* target = pvtest::ViewShell::viewOf(other);
    ASSERT_NE(target, nullptr);
    ActivityManager& into = pvtest::ViewShell::scheduleOf(other);
    ASSERT_TRUE(into.hasCostAccount(steel->getCostAccount()));
    ASSERT_NE(accountOf(into, *steel), "05 Metals");

    select(*sample.view, {"A1040"});
    ASSERT_TRUE(send(*sample.view, viewcmd::Copy));
    ASSERT_TRUE(send(*target, viewcmd::Paste));
    const Activity* pasted = onlySelected(*target);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->getDescription(), "Fabricate and deliver structural steel");
    // Unassigned: charged to the project's root, as a new activity is.
    EXPECT_EQ(pasted->getCostAccount(), 0);
    EXPECT_EQ(accountOf(into, *pasted), "Total Project");

    // Pasted into the sample itself, the account is the same one.
    ASSERT_TRUE(send(*sample.view, viewcmd::Paste));
    const Activity* again = onlySelected(*sample.view);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->getId(), "A1040");
    EXPECT_EQ(again->getCostAccount(), steel->getCostAccount());
    EXPECT_EQ(accountOf(*sample.schedule, *again), "05 Metals");
}

}  // namespace

}  // namespace pasteaccountstest
