// Filling the focused cell down the selection, renumbering every activity
// at once, and moving activities between network lines.
#include <gtest/gtest.h>

#include "command/changenetworklinecommand.h"
#include "command/fillcellcommand.h"
#include "command/renumberactivitiescommand.h"
#include "commandfixture.h"
#include "layout/columnkind.h"
#include "model/relationshipqueries.h"

namespace fillrenumbertest {

namespace {

using qvtest::CommandTest;
using R = Relationship;

// S is the source and T1 and T2 are the targets. Their durations of 4, 2 and 7 days differ, so a
// filled duration shows in both. X stays out of the selection and serves as a partner for links.
class FillCell : public CommandTest {
protected:
    FillCell()
    {
        add("S", 4);
        add("T1", 2);
        add("T2", 7);
        add("X", 3);
    }

    // S focused in `kind`, then T1 and T2 selected.
    FillCellCommand* fill(ColumnKind kind, const wxString& field = wxString())
    {
        // Selecting adds to what is already selected, so a test that fills twice clears the
        // selection in between.
        selection().select(manager().findActivity("S"));
        selection().select(manager().findActivity("T1"));
        selection().select(manager().findActivity("T2"));
        selection().setFocusedField(static_cast<int>(kind), field);
        // The caller must submit the command, since the processor then owns it and deletes it if
        // it fails.
        return new FillCellCommand(view.selection, &view);
    }

    // Edits a copy and hands it back through the manager, so the change is no command and cannot
    // be undone. It leaves account totals alone: targets given 200 each on an account still leave
    // its budget at 0, and the cost tests count on that.
    void change(const wxString& id, const std::function<void(Activity&)>& edit)
    {
        Activity a = *manager().findActivity(id);
        edit(a);
        ASSERT_TRUE(manager().updateActivity(a));
    }
};

TEST_F(FillCell, ColumnsTakeTheSourcesValueAndUndoRestoresThem)
{
    // `source` prepares S before the fill, and `check` then runs on each target.
    struct Case {
        ColumnKind kind;
        std::function<void(Activity&)> source;
        std::function<void(const Activity&)> check;
    };
    // The order matters, because each fill stays in the schedule for the rows after it. The
    // duration row expects the targets to start on 14 May, so it has to run before the row that
    // moves them to 16 May.
    const Case cases[] = {
        {ColumnKind::Description, [](Activity& a) { a.setDescription("Pour slab"); },
         [](const Activity& t) { EXPECT_EQ("Pour slab", t.getDescription()); }},
        {ColumnKind::OriginalDuration, [](Activity&) {},
         [](const Activity& t) {
             EXPECT_EQ(schedule::BaseSpan(4, schedule::Day), t.duration());
             EXPECT_EQ(boost::posix_time::ptime(boost::gregorian::date(2012, 5, 14)),
                       t.currentStart());
         }},
        {ColumnKind::EarlyStart,
         [](Activity& a) {
             a.setCurrentStart(boost::posix_time::ptime(boost::gregorian::date(2012, 5, 16)));
         },
         [](const Activity& t) {
             EXPECT_EQ(boost::posix_time::ptime(boost::gregorian::date(2012, 5, 16)),
                       t.currentStart());
         }},
        {ColumnKind::ActivityType, [](Activity& a) { a.setType(Activity::StartMilestone); },
         [](const Activity& t) { EXPECT_EQ(Activity::StartMilestone, t.getType()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(columnKindName(c.kind).ToStdString());
        change("S", c.source);
        FillCellCommand* command = fill(c.kind);
        EXPECT_EQ("Fill Cell (" + columnKindName(c.kind) + ")", command->GetName());
        expectCycle(command);
        c.check(*manager().findActivity("T1"));
        c.check(*manager().findActivity("T2"));
        // The last mask comes from the second Redo in expectCycle, so this checks what a repeated
        // command sends, not the first Do.
        EXPECT_EQ(0x180d, masks().back());
        // Clearing the history deletes the command without undoing it, so the pointer must not be
        // used afterwards.
        processor.ClearCommands();
        selection().clear();
    }
}

TEST_F(FillCell, CostsMoveThroughTheAccounts)
{
    manager().addCostAccount(0, "Site", 0);   // 2 (and Misc - Project, 1)
    manager().addCostAccount(0, "Plant", 0);  // 3
    change("S", [](Activity& a) {
        a.setCostAccount(3);
        a.setTotalCost(500);
    });
    for (const char* id : {"T1", "T2"})
        change(id, [](Activity& a) {
            a.setCostAccount(2);
            a.setTotalCost(200);
            a.setBilled(50, true);
        });
    const auto budget = [this](int id) { return manager().getCostAccount(id).budget; };
    const auto billed = [this](int id) { return manager().getCostAccount(id).billed; };

    // 500 into two targets of 200 on account 2: that account rises by 600.
    expectCycle(fill(ColumnKind::BudgetedCost));
    // The account began at 0, so it holds only the differences, 2 × (500 − 200) = 600, and not the
    // targets' new total of 1000.
    EXPECT_EQ(600, budget(2));
    EXPECT_EQ(500, manager().findActivity("T1")->totalCost());
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(0, budget(2));

    // The account: the targets' 500 and 50 each leave 2 for 3.
    selection().clear();
    expectCycle(fill(ColumnKind::CostAccount));
    // The Undo above put both targets back to 200, so 2 × 200 leaves account 2, and with it 2 × 50
    // billed. Starting from 0, the account goes negative by what account 3 gains.
    EXPECT_EQ(-400, budget(2));
    EXPECT_EQ(-100, billed(2));
    EXPECT_EQ(400, budget(3));
    EXPECT_EQ(100, billed(3));
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(0, budget(2));
    EXPECT_EQ(0, budget(3));
    EXPECT_EQ(0, billed(3));
}

TEST_F(FillCell, OnlyTheCostColumnsMoveAccountTotals)
{
    manager().addCostAccount(0, "Site", 0);  // 2 (and Misc - Project, 1)
    // Billed follows the progress of a started activity: the targets, with
    // all their work left, bill nothing of 200; the source, with 1 day of 4
    // left, bills 300 of 400.
    change("S", [](Activity& a) {
        a.setCostAccount(2);
        a.setTotalCost(400);
        a.setDuration({4, schedule::Day});
        a.setAtCompletionDuration({4, schedule::Day});
        a.setActualStart(a.currentStart());
        a.setRemainingDuration({1, schedule::Day});
    });
    // Three of the four days are done, so 3/4 of 400 is billed. Checking it here makes sure the
    // source really has progress to copy.
    ASSERT_EQ(300, manager().findActivity("S")->billed());
    for (const char* id : {"T1", "T2"})
        change(id, [](Activity& a) {
            a.setCostAccount(2);
            a.setTotalCost(200);
            a.setActualStart(a.currentStart());
        });
    // The baseline is taken once, after the setup, and every round below is compared with it.
    std::vector<TreeAccount> accounts;
    manager().listCostAccounts(accounts);
    const auto totals = [](const std::vector<TreeAccount>& list) {
        std::vector<std::pair<double, double>> out;
        for (const TreeAccount& a : list)
            out.emplace_back(a.budget, a.billed);
        return out;
    };

    struct Case {
        ColumnKind kind;
        // False only skips the check; it does not claim that the billed cost stays the same.
        bool movesBilled;  // the target's own billed cost
    };
    for (const Case& c :
         {Case{ColumnKind::PercentComplete, true}, Case{ColumnKind::OriginalPercentComplete, true},
          Case{ColumnKind::RemainingDuration, true}, Case{ColumnKind::OriginalDuration, false}}) {
        SCOPED_TRACE(columnKindName(c.kind).ToStdString());
        // Read anew in each round. The Undo at the end of the round puts T1 back, so every column
        // starts from the same progress.
        const double billedBefore = manager().findActivity("T1")->billed();
        expectCycle(fill(c.kind));
        // The target's billed cost moved with its progress ...
        if (c.movesBilled)
            EXPECT_NE(billedBefore, manager().findActivity("T1")->billed());
        // ... but no account total did.
        std::vector<TreeAccount> now;
        manager().listCostAccounts(now);
        EXPECT_EQ(totals(accounts), totals(now));
        // expectCycle leaves the command done, so this Undo is what keeps one column's fill out of
        // the next round.
        ASSERT_TRUE(processor.Undo());
        processor.ClearCommands();
        selection().clear();
    }

    // Budgeted Cost moves the budget only: each target's billed cost
    // follows its new total (0 % of it), the account's billed total stays.
    change("T1", [](Activity& a) { a.setRemainingDuration({1, schedule::Day}); });
    const double t1Billed = manager().findActivity("T1")->billed();
    // T1 now has one of its two days done. If it billed nothing here, the fill would have no
    // billed cost to change and the comparison below would fail.
    ASSERT_GT(t1Billed, 0.0);
    expectCycle(fill(ColumnKind::BudgetedCost));
    EXPECT_NE(t1Billed, manager().findActivity("T1")->billed());
    // The targets go from 200 to 400 each, so the account rises from 0 by 2 × (400 − 200) = 400.
    EXPECT_EQ(400, manager().getCostAccount(2).budget);
    EXPECT_EQ(0, manager().getCostAccount(2).billed);
}

TEST_F(FillCell, AFlagLosesTheSuccessorsItMayNotHave)
{
    // T1 gets two successors of different relationship types and, from P, one predecessor. Both
    // successors must go when T1 becomes a flag, while the predecessor stays.
    link("T1", "X");
    link("T1", "T2", R::StartToStart);
    add("P");
    link("P", "T1");
    // S has no links of its own, so turning it into a flag directly costs it none.
    change("S", [](Activity& a) { a.setType(Activity::FinishFlag); });
    expectCycle(fill(ColumnKind::ActivityType));
    const Activity* t1 = manager().findActivity("T1");
    EXPECT_TRUE(t1->successors().empty());
    ASSERT_EQ(1u, t1->predecessors().size());
    // A flag may follow anything.
    EXPECT_EQ(R::FinishToStart, t1->predecessors()[0].getType());
}

TEST_F(FillCell, ACodeColumnCopiesOnlyThatCode)
{
    manager().addActivityCode("Phase");
    manager().addActivityCode("Area");
    manager().setCodeValue("S", "Phase", "Frame");
    manager().setCodeValue("T1", "Phase", "Site");
    manager().setCodeValue("T1", "Area", "North");
    // The column kind alone does not say which code is meant; the field carries its name.
    expectCycle(fill(ColumnKind::ActivityCode, "Phase"));
    EXPECT_EQ("Frame", manager().codeValueOf("T1", "Phase"));
    EXPECT_EQ("North", manager().codeValueOf("T1", "Area"));
    // T2 had no Phase value before, so a fill also adds a value where there was none.
    EXPECT_EQ("Frame", manager().codeValueOf("T2", "Phase"));

    // A source without a value takes the targets' values away rather than
    // storing "<unassigned>".
    ASSERT_TRUE(processor.Undo());
    selection().clear();
    expectCycle(fill(ColumnKind::ActivityCode, "Area"));
    // Asks whether a value exists instead of comparing text, so a stored placeholder would fail
    // the check.
    EXPECT_FALSE(manager().hasCodeValue("T1", "Area"));
    // "Site" is back through the Undo above, which shows that filling Area left Phase alone.
    EXPECT_EQ("Site", manager().codeValueOf("T1", "Phase"));
}

TEST_F(FillCell, TheCalendarColumnGivesTheSourcesCalendar)
{
    // The targets start out differently: T1 is given no calendar, T2 one other than the source's.
    // Undo therefore has to restore both the default and an assigned calendar.
    const auto own = manager().calendars().at(1);
    manager().setActivityCalendar(manager().findActivity("S"), own);
    manager().setActivityCalendar(manager().findActivity("T2"), manager().calendars().at(2));
    expectCycle(fill(ColumnKind::Calendar));
    EXPECT_EQ(own, manager().calendarOf(manager().findActivity("T1")));
    EXPECT_EQ(own, manager().calendarOf(manager().findActivity("T2")));
    ASSERT_TRUE(processor.Undo());
    EXPECT_TRUE(manager().usesDefaultCalendar(manager().findActivity("T1")));
    EXPECT_EQ(manager().calendars().at(2), manager().calendarOf(manager().findActivity("T2")));
}

TEST_F(FillCell, NothingToFillIsKeptButAColumnThatCannotBeFilledIsNot)
{
    // Only S is selected, so there are no targets. The command still succeeds and takes a place in
    // the history.
    selection().select(manager().findActivity("S"));
    selection().setFocusedField(static_cast<int>(ColumnKind::Description), "");
    ASSERT_TRUE(processor.Submit(new FillCellCommand(view.selection, &view)));
    EXPECT_EQ(1u, processor.GetCommands().size());

    const ActivityManager before(manager());
    EXPECT_FALSE(processor.Submit(fill(ColumnKind::TotalFloat)));
    // Still the one entry from above: a command whose Do fails is deleted by the processor and not
    // stored.
    EXPECT_EQ(1u, processor.GetCommands().size());
    EXPECT_TRUE(qvtest::sameSchedule(before, manager()));
}

// Each activity carries something different that must follow its identifier: A a network line, B a
// code value, C a calendar and a line. B has no line, so a renumbering that invents one shows up.
class Renumber : public CommandTest {
protected:
    Renumber()
    {
        add("A");
        add("B");
        add("C");
        link("A", "B");
        link("B", "C", R::StartToStart, 2);
        manager().addActivityCode("Phase");
        manager().setCodeValue("B", "Phase", "Frame");
        manager().setActivityCalendar(manager().findActivity("C"), manager().calendars().at(1));
        view.lines.set("A", 1);
        view.lines.set("C", 3);
    }
};

TEST_F(Renumber, EveryActivityTakesItsNewIdentifierWithWhatBelongsToIt)
{
    auto* command = new RenumberActivitiesCommand(&view, {{"A", "10"}, {"B", "20"}, {"C", "30"}});
    EXPECT_EQ("Renumber Activities", command->GetName());
    expectCycle(command);
    EXPECT_TRUE(hasRelationship(manager().findActivity("10"), manager().findActivity("20"),
                                R::FinishToStart));
    EXPECT_EQ("Frame", manager().codeValueOf("20", "Phase"));
    EXPECT_FALSE(manager().usesDefaultCalendar(manager().findActivity("30")));
    // B had no line, so "20" must not appear in the map.
    EXPECT_EQ((NetworkLineMap{{"10", 1}, {"30", 3}}), view.lines.map());
    EXPECT_EQ(0x180c, masks().back());

    ASSERT_TRUE(processor.Undo());
    // The lines are kept in the view and not in the schedule, so expectCycle does not compare them
    // and they need their own check after Undo.
    EXPECT_EQ((NetworkLineMap{{"A", 1}, {"C", 3}}), view.lines.map());
}

TEST_F(Renumber, IdentifiersCanBeExchangedButNotShared)
{
    // The address is kept to show that the same object carries the new identifier, not a copy made
    // under it.
    const Activity* a = manager().findActivity("A");
    // Each new identifier is still in use when the command starts, so a clash can only be judged
    // against the identifiers as they will be after the whole renumbering.
    expectCycle(new RenumberActivitiesCommand(&view, {{"A", "B"}, {"B", "A"}}));
    EXPECT_EQ(a, manager().findActivity("B"));
    EXPECT_EQ((NetworkLineMap{{"B", 1}, {"C", 3}}), view.lines.map());

    const ActivityManager before(manager());
    // C is held by an activity that is not in the list, so it does not become free. The next
    // command fails in another way: two activities ask for the same unused identifier.
    EXPECT_FALSE(processor.Submit(new RenumberActivitiesCommand(&view, {{"A", "C"}})));
    EXPECT_FALSE(processor.Submit(new RenumberActivitiesCommand(&view, {{"A", "X"}, {"B", "X"}})));
    EXPECT_TRUE(qvtest::sameSchedule(before, manager()));
}

class NetworkLineCommand : public CommandTest {
protected:
    NetworkLineCommand()
    {
        for (const char* id : {"A", "B", "C", "D"})
            add(id);
        view.lines.set("A", 1);
        view.lines.set("B", 2);
        view.lines.set("C", 5);
    }
    // Looks the activities up in the order given. The pointers stay the manager's, so they must
    // not be deleted or kept beyond the activities.
    std::vector<const Activity*> activities(std::initializer_list<const char*> ids)
    {
        std::vector<const Activity*> out;
        for (const char* id : ids)
            out.push_back(manager().findActivity(id));
        return out;
    }
};

TEST_F(NetworkLineCommand, OneLineForSeveralAndBackOnUndo)
{
    // D has no line: it stands one past the highest, and Undo puts it there.
    ASSERT_TRUE(
        processor.Submit(new ChangeNetworkLineCommand(activities({"A", "C", "D"}), 4, &view)));
    EXPECT_EQ("Change multiple activity line numbers", processor.GetCurrentCommand()->GetName());
    EXPECT_EQ((NetworkLineMap{{"A", 4}, {"B", 2}, {"C", 4}, {"D", 4}}), view.lines.map());
    EXPECT_EQ(0x180c, masks().back());
    ASSERT_TRUE(processor.Undo());
    // D's 6 is one past C's 5, the highest line before the command. Counting from the lines after
    // the move, where 4 is the highest, would give 5.
    EXPECT_EQ((NetworkLineMap{{"A", 1}, {"B", 2}, {"C", 5}, {"D", 6}}), view.lines.map());
    ASSERT_TRUE(processor.Redo());
    EXPECT_EQ(4, view.lines.map().at("D"));
}

TEST_F(NetworkLineCommand, ActivitiesWithoutALineGetOneEachAndUndoKeepsThemApart)
{
    add("E");
    // D and E have no line: the command gives them 6 and 7 (one each, in
    // list order, past the highest) and records them, so Undo puts them
    // on lines of their own rather than together.
    ASSERT_TRUE(
        processor.Submit(new ChangeNetworkLineCommand({{"A", 3}, {"D", 3}, {"E", 3}}, &view)));
    EXPECT_EQ((NetworkLineMap{{"A", 3}, {"B", 2}, {"C", 5}, {"D", 3}, {"E", 3}}), view.lines.map());
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ((NetworkLineMap{{"A", 1}, {"B", 2}, {"C", 5}, {"D", 6}, {"E", 7}}), view.lines.map());
    ASSERT_TRUE(processor.Redo());
    ASSERT_TRUE(processor.Undo());
    // The second Undo has to give the same lines as the first, so repeating the command must not
    // hand out new numbers.
    EXPECT_EQ(6, view.lines.map().at("D"));
    EXPECT_EQ(7, view.lines.map().at("E"));
}

TEST_F(NetworkLineCommand, WhatWouldMoveNothingIsNotKept)
{
    // Never submitted: a line of -2 already leaves the command not ready once it is constructed.
    EXPECT_FALSE(ChangeNetworkLineCommand(activities({"A"}), -2, &view).isReady());
    // Both activities already stand on these lines, so the command fails and is not stored. The
    // empty list after it is refused as well.
    EXPECT_FALSE(processor.Submit(new ChangeNetworkLineCommand({{"A", 1}, {"B", 2}}, &view)));
    EXPECT_FALSE(processor.Submit(
        new ChangeNetworkLineCommand(std::vector<std::pair<wxString, int32_t>>{}, &view)));
    EXPECT_TRUE(processor.GetCommands().empty());

    // -1 is accepted and ignored by the layout.
    ASSERT_TRUE(processor.Submit(new ChangeNetworkLineCommand(activities({"A"}), -1, &view)));
    EXPECT_EQ(1, view.lines.map().at("A"));

    // B already stands on 2, but A moves from 1 to 3, and one real move is enough for the command
    // to be kept.
    ASSERT_TRUE(processor.Submit(new ChangeNetworkLineCommand({{"A", 3}, {"B", 2}}, &view)));
    EXPECT_EQ(3, view.lines.map().at("A"));
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(1, view.lines.map().at("A"));
}

}  // namespace

}  // namespace fillrenumbertest
