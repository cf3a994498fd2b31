/*
 * Checks the command that replaces an activity's values with edited ones, together with what hangs
 * on the activity: relationships, codes, calendar and cost accounts. Each test builds a command
 * from the activity as the schedule holds it and from an edited copy, and runs it through
 * expectCycle or the processor. It then looks at the schedule and at the last mask sent to the
 * view. Where a test runs a second change on the same activity, it first undoes the earlier one,
 * so that both start from the same values.
 */
#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "command/activitymanipcommand.h"
#include "commandfixture.h"
#include "model/relationshipqueries.h"

namespace activitymanipcommandtest {

namespace {

using qvtest::CommandTest;
using R = Relationship;

class ActivityManipCommandTest : public CommandTest {
protected:
    ActivityManipCommandTest()
    {
        add("A");
        add("B");
        add("C");
    }
    // A change command from the held activity to the edited copy.
    template <typename Edit>
    ActivityManipCommand* change(const wxString& id, Edit edit)
    {
        // The activity must exist, as the lookup is dereferenced at once. Both copies are separate
        // from the schedule, so nothing changes there until the command is run, and the caller has
        // to hand the command on to something that owns it.
        const Activity held = *manager().findActivity(id);
        auto* command = new ActivityManipCommand(held, &view);
        Activity after = held;
        edit(after);
        command->setChangedActivity(after);
        return command;
    }
    // Gives the type of the first matching link only, and Unset if there is none. Two activities
    // may be joined by several links of different types, in which case hasRelationship is the
    // better question.
    R::Type typeBetween(const wxString& p, const wxString& s) const
    {
        const auto& list = view.manager->findActivity(p)->successors();
        for (const R& r : list)
            if (r.getSuccessor()->getId() == s)
                return r.getType();
        return R::Unset;
    }
};

TEST_F(ActivityManipCommandTest, TypeChangeRetypesOrRemovesRelationshipsAndUndoRestoresThem)
{
    link("A", "B", R::FinishToStart, 3);
    link("C", "A", R::FinishToFinish);
    // A start milestone has no finish: A -> B FS becomes SS, C -> A FF
    // becomes FS.
    expectCycle(change("A", [](Activity& a) { a.setType(Activity::StartMilestone); }));
    EXPECT_EQ(R::StartToStart, typeBetween("A", "B"));
    EXPECT_EQ(R::FinishToStart, typeBetween("C", "A"));
    // The link from A to B changes its type but keeps its lag of 3 days.
    EXPECT_EQ((schedule::BaseSpan{3, schedule::Day}),
              manager().findActivity("A")->successors()[0].getLag());
    EXPECT_EQ(0x1804 | 0x4008 | 0x1, masks().back());

    // A finish flag takes no successors at all: A -> B goes, C -> A stays.
    ASSERT_TRUE(processor.Undo());
    expectCycle(change("A", [](Activity& a) { a.setType(Activity::FinishFlag); }));
    EXPECT_TRUE(manager().findActivity("A")->successors().empty());
    EXPECT_EQ(R::FinishToFinish, typeBetween("C", "A"));
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(R::FinishToStart, typeBetween("A", "B"));
}

TEST_F(ActivityManipCommandTest, RetypeRefusedByTheModelComesBackOnUndo)
{
    // A start milestone has no finish, so B -> A FF would become FS, which
    // B -> A already has: the model refuses it and it is removed instead.
    link("B", "A", R::FinishToStart);
    link("B", "A", R::FinishToFinish, 2);
    expectCycle(change("A", [](Activity& a) { a.setType(Activity::StartMilestone); }));
    const auto& predecessors = manager().findActivity("A")->predecessors();
    // Of the two links from B just the original FS is left; the FF with its lag of 2 days has
    // gone.
    ASSERT_EQ(1u, predecessors.size());
    EXPECT_EQ(R::FinishToStart, predecessors[0].getType());
    ASSERT_TRUE(processor.Undo());
    // Two links join B and A again after the undo, so the test asks for the FF by type instead of
    // taking the first one found.
    EXPECT_TRUE(hasRelationship(manager().findActivity("B"), manager().findActivity("A"),
                                R::FinishToFinish));
}

TEST_F(ActivityManipCommandTest, NewIdentifierKeepsWhatBelongsToTheActivity)
{
    link("A", "B");
    manager().addActivityCode("Phase");
    manager().setCodeValue("A", "Phase", "Design");
    manager().setActivityCalendar(manager().findActivity("A"), manager().calendars()[2]);

    expectCycle(change("A", [](Activity& a) { a.setId("A5"); }));
    EXPECT_FALSE(manager().hasActivity("A"));
    // Looked up again under the new identifier; the link, the code value and the calendar set up
    // under "A" must all be found from here.
    const Activity* renamed = manager().findActivity("A5");
    ASSERT_NE(nullptr, renamed);
    EXPECT_EQ(R::FinishToStart, typeBetween("A5", "B"));
    EXPECT_EQ("Design", manager().codeValueOf("A5", "Phase"));
    EXPECT_EQ(manager().calendars()[2], manager().calendarOf(renamed));
    EXPECT_EQ(0x1804 | 0x4008, masks().back());
}

TEST_F(ActivityManipCommandTest, CostMovesBetweenAccounts)
{
    manager().addCostAccount(0, "Site", 0);   // 2 (and Misc - Project, 1)
    manager().addCostAccount(0, "Plant", 0);  // 3
    {
        // Puts A on account 2 with a total of 100, of which 40 is billed. updateActivity does not
        // post these amounts to the account, which is why its budget starts from 0 below and goes
        // negative.
        Activity a = *manager().findActivity("A");
        a.setCostAccount(2);
        a.setTotalCost(100);
        a.setBilled(40, true);
        ASSERT_TRUE(manager().updateActivity(a));
    }
    const auto account = [this](int id) { return manager().getCostAccount(id); };

    // The whole amount leaves account 2 and arrives on account 3, so 0 becomes -100 on one and 100
    // on the other. Account 0 takes in both movements, and they cancel out.
    expectCycle(change("A", [](Activity& a) { a.setCostAccount(3); }));
    EXPECT_EQ(-100, account(2).budget);
    EXPECT_EQ(-40, account(2).billed);
    EXPECT_EQ(100, account(3).budget);
    EXPECT_EQ(40, account(3).billed);
    EXPECT_EQ(0, account(0).budget);

    // Same account, new amounts, together with a new identifier: the
    // difference still reaches the account.
    ASSERT_TRUE(processor.Undo());
    expectCycle(change("A", [](Activity& a) {
        a.setId("A7");
        a.setTotalCost(150);
    }));
    // Only the difference is posted, 150 - 100 = 50, and account 0 gets the same. The Undo before
    // this change had brought account 2 back to 0.
    EXPECT_EQ(50, account(2).budget);
    EXPECT_EQ(50, account(0).budget);
}

TEST_F(ActivityManipCommandTest, MaskFollowsWhatChanged)
{
    // The edits are plain function pointers, so the lambdas in the table cannot capture anything.
    struct Case {
        const char* what;
        int sortBy;
        void (*edit)(Activity&);
        int mask;
    };
    // The same edit of the description gives 0x580c when the view sorts by description and 0x1804
    // when it sorts by duration. The edits of duration, start and constraint have the lowest bit
    // set as well.
    const Case cases[] = {
        {"description, sorted by it", 1, [](Activity& a) { a.setDescription("x"); }, 0x580c},
        {"description, sorted by duration", 2, [](Activity& a) { a.setDescription("x"); }, 0x1804},
        {"remaining duration", 0,
         [](Activity& a) {
             a.setActualStart(a.currentStart());
             a.setRemainingDuration({2, schedule::Day});
         },
         0x1805},
        {"start, sorted by start", 3,
         [](Activity& a) { a.setCurrentStart(a.currentStart() + boost::posix_time::hours(24)); },
         0x580d},
        {"constraint", 0,
         [](Activity& a) {
             a.setConstraint({Constraint::StartNoEarlier, a.currentStart()});
         },
         0x1805},
    };
    for (const Case& c : cases) {
        // Has to be set before the command runs, since the mask depends on the sort column. It
        // stays in place for the Undo, which must send the same mask.
        view.sortBy = c.sortBy;
        ASSERT_TRUE(processor.Submit(change("B", c.edit))) << c.what;
        EXPECT_EQ(c.mask, masks().back()) << c.what;
        // Puts B back, so that each case starts from the same values.
        ASSERT_TRUE(processor.Undo());
        EXPECT_EQ(c.mask, masks().back()) << c.what;
    }
}

TEST_F(ActivityManipCommandTest, CalendarChoiceIsAppliedAndUndone)
{
    auto* command = change("A", [](Activity& a) { a.setDescription("night shift"); });
    command->setCalendar(false, manager().calendars()[1]);
    expectCycle(command);
    EXPECT_EQ(manager().calendars()[1], manager().calendarOf(manager().findActivity("A")));

    manager().setActivityCalendar(manager().findActivity("B"), manager().calendars()[2]);
    // The values are left as they are, which shows that a calendar choice alone is enough for the
    // command to run. With true the activity returns to the default calendar and no calendar is
    // passed.
    auto* back = change("B", [](Activity&) {});
    back->setCalendar(true, nullptr);
    expectCycle(back);
    EXPECT_TRUE(manager().usesDefaultCalendar(manager().findActivity("B")));
}

TEST_F(ActivityManipCommandTest, RefusedWhenTheActivityIsGoneOrNoValuesWereGiven)
{
    link("A", "B");
    const ActivityManager before(manager());
    // Without changed values nothing is renamed to "-1".
    EXPECT_FALSE(processor.Submit(new ActivityManipCommand(*manager().findActivity("C"), &view)));
    EXPECT_TRUE(qvtest::sameManager(before, manager()));

    // Built while C still exists and submitted after C has been deleted. The failed command does
    // not enter the history, so there is nothing to undo.
    auto* command = change("C", [](Activity& a) { a.setType(Activity::FinishFlag); });
    manager().deleteActivity("C");
    EXPECT_FALSE(processor.Submit(command));
    EXPECT_FALSE(modified());
    EXPECT_FALSE(processor.CanUndo());
}

}  // namespace

}  // namespace activitymanipcommandtest
