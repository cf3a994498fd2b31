/*
 * Puts the create, create-related, delete and change commands through do, undo and redo on a small
 * schedule and checks what each step leaves behind. A test prepares the schedule directly through
 * manager(), hands a new command to expectCycle or to the processor, and then reads the schedule,
 * the selection, the notifier's messages and the masks sent to the view. Direct edits stay outside
 * the undo history, so a test can change the schedule behind a command's back between two steps.
 * Expected masks depend on how many steps ran before them, so adding a step to a test shifts them.
 */
#include <gtest/gtest.h>

#include "command/activitycreatecommands.h"
#include "command/activitydeletecommand.h"
#include "command/activitymanipcommand.h"
#include "commandfixture.h"
#include "model/relationshipqueries.h"
#include "model/resource.h"

namespace activitycommandstest {

namespace {

using qvtest::CommandTest;
using R = Relationship;

// Every test starts with A, B and C, added in this order. The order matters where undoing a
// creation selects the activity listed before the new one, which here is C.
class ActivityCommands : public CommandTest {
protected:
    ActivityCommands()
    {
        add("A");
        add("B");
        add("C");
    }
    // Identifiers come in the order in which the selection holds them. A test that does not care
    // about that order has to sort the result first.
    std::vector<wxString> selectedIds() const
    {
        std::vector<wxString> ids;
        for (const Activity* a : *view.selection)
            ids.push_back(a->getId());
        return ids;
    }
};

// expectCycle leaves the command done, since N is there afterwards and one more Undo is needed to
// take it away.
TEST_F(ActivityCommands, CreateSelectsTheNewActivityAndUndoSelectsTheOneListedBefore)
{
    auto* command = new ActivityCreateCommand(values("N", 3), view.document.get(), &view);
    EXPECT_EQ("New Activity", command->GetName());
    expectCycle(command);
    EXPECT_TRUE(manager().hasActivity("N"));
    EXPECT_EQ(std::vector<wxString>{"N"}, selectedIds());
    ASSERT_TRUE(processor.Undo());
    EXPECT_FALSE(manager().hasActivity("N"));
    EXPECT_EQ(std::vector<wxString>{"C"}, selectedIds());
    // The masks alternate between do and undo. expectCycle accounts for the first five (do, undo,
    // redo, undo, redo) and the Undo above for the sixth, so a creation sends 0x580c and its undo
    // 0x180c.
    EXPECT_EQ((std::vector<int>{0x580c, 0x180c, 0x580c, 0x180c, 0x580c, 0x180c}), masks());
}

TEST_F(ActivityCommands, UndoOfTheOnlyActivityLeavesNothingSelected)
{
    // Emptied directly, so N becomes the only activity and its undo finds no neighbour to pass the
    // selection to.
    for (const char* id : {"A", "B", "C"})
        manager().deleteActivity(id);
    ASSERT_TRUE(
        processor.Submit(new ActivityCreateCommand(values("N", 3), view.document.get(), &view)));
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(0u, selection().count());
}

TEST_F(ActivityCommands, CreateUnderATakenIdentifierIsRefusedForGood)
{
    // Do is called by hand because Submit deletes a command that fails, and this one has to be
    // tried a second time. For the same reason the test deletes it itself.
    auto* command = new ActivityCreateCommand(values("B", 3), view.document.get(), &view);
    const ActivityManager before(manager());
    EXPECT_FALSE(command->Do());
    manager().deleteActivity("B");
    EXPECT_FALSE(command->Do());  // the identifier is free now, but the command stays refused
    delete command;
    // The identifier "-1" and a null document are refused as well, each by a command of its own.
    EXPECT_FALSE(
        processor.Submit(new ActivityCreateCommand(values("-1", 3), view.document.get(), &view)));
    EXPECT_FALSE(processor.Submit(new ActivityCreateCommand(values("X", 3), nullptr, &view)));
    EXPECT_FALSE(modified());
}

TEST_F(ActivityCommands, CreateRelatedPassesOverForbiddenKindsAndTurnsHammocksRound)
{
    add("FM", 0, Activity::FinishMilestone);
    add("H", 0, Activity::Hammock);
    // With an empty relationship list the command gives this name; with the list below it is
    // called "Create Activity".
    EXPECT_EQ("Create Related Activity",
              CreateRelatedActivityCommand(values("N", 2), {}, &view).GetName());

    // One record for each outcome: the start of a finish milestone may not be related, so N to FM
    // is refused; H to N touches a hammock and is turned round; A to N is accepted as it stands;
    // GONE names no activity in the schedule.
    const std::vector<IndirectRelationship> relationships = {
        {R::StartToStart, "N", "FM", {0, schedule::Day}},
        {R::StartToFinish, "H", "N", {3, schedule::Day}},
        {R::FinishToStart, "A", "N", {1, schedule::Day}},
        {R::FinishToStart, "GONE", "N", {0, schedule::Day}},
    };
    auto* command = new CreateRelatedActivityCommand(values("N", 2), relationships, &view);
    EXPECT_EQ("Create Activity", command->GetName());
    expectCycle(command);

    ASSERT_FALSE(notifier.messages().empty());
    EXPECT_EQ("Activity FM is a Finish Milestone and may not have its start relate to anything.",
              notifier.messages()[0].message);
    EXPECT_EQ("Cannot create relationship", notifier.messages()[0].caption);
    // A partner that is not there is explained too, once: the record goes,
    // while the forbidden one stays and is explained again by each Redo.
    ASSERT_EQ(4u, notifier.messages().size());
    // The four messages are FM on the first Do and on both Redos, and GONE on the first Do alone.
    // GONE comes second because its record follows that of FM in the list.
    EXPECT_EQ("One of the activities specified in this new relationship is not a valid activity",
              notifier.messages()[1].message);
    EXPECT_EQ("Could not create relationship", notifier.messages()[1].caption);
    const Activity* n = manager().findActivity("N");
    EXPECT_FALSE(hasRelationship(n, manager().findActivity("FM"), R::StartToStart));
    // From the new activity to the hammock, SF turned into FS, without lag.
    const R turned = findRelationship(n, manager().findActivity("H"), R::FinishToStart);
    // A null predecessor means that no such relationship was found, so this has to hold before the
    // lag is compared. The lag of 3 days given for the hammock has become 0.
    ASSERT_NE(nullptr, turned.getPredecessor());
    EXPECT_EQ(schedule::BaseSpan(0, schedule::Day), turned.getLag());
    EXPECT_TRUE(hasRelationship(manager().findActivity("A"), n, R::FinishToStart));
    EXPECT_EQ(0x180d, masks().back());
    ASSERT_TRUE(processor.Undo());
    // The mask before this Undo was already 0x180d, so finding 0x180c in front of the last one
    // shows that the Undo sends two masks, 0x180c and then 0x180d.
    EXPECT_EQ((std::vector<int>{0x180c, 0x180d}),
              std::vector<int>(masks().end() - 2, masks().end()));
}

TEST_F(ActivityCommands, DeleteAndUndoRestoresEverythingAttached)
{
    // A to B joins two activities that are both deleted, so both of them carry it and it could be
    // restored twice. The other two links lead to C, which stays.
    link("A", "B", R::FinishToStart, 2);
    link("B", "C");
    link("A", "C", R::StartToStart);
    manager().addActivityCode("Phase");
    manager().setCodeValue("A", "Phase", "Design");
    manager().setCodeValue("B", "Phase", "Build");
    auto crane =
        std::make_shared<Resource>("Crane", Resource::NonLabor, "h", 1, schedule::Day, 8, 90, 0);
    manager().resourceLibrary().addResource(crane);
    manager().resourceLibrary().addAssignment({manager().findActivity("A"), crane,
                                               ResourceAssignment::Base, 1.5,
                                               ResourceAssignment::End});
    manager().setActivityCalendar(manager().findActivity("B"), manager().calendars()[2]);
    CPMParameters parameters;
    parameters.openstart = 0;
    parameters.excessdur = 2;
    CPMResults results;
    manager().runCpmChecker(parameters, results, [](const Activity&) { return false; });
    manager().addExplanation(manager().findActivity("A"),
                             Explanation("starts the job", ExplanationType::OpenStart));
    // Makes sure that the checker left findings, so that the cycle below has some to lose and
    // bring back.
    ASSERT_EQ(3u, manager().findings(ExplanationType::ExcessiveDuration).size());

    // Drops what the preparation logged, so the check for refused duplicates sees the command's
    // own steps alone.
    log.clear();
    auto* command = new ActivityDeleteCommand(
        {manager().findActivity("A"), manager().findActivity("B")}, &view);
    EXPECT_EQ("Delete Activities", command->GetName());
    expectCycle(command);
    EXPECT_FALSE(manager().hasActivity("A"));
    EXPECT_TRUE(manager().findActivity("C")->predecessors().empty());
    EXPECT_EQ(std::vector<int>(5, 0x180d), masks());
    // Each relationship is restored once, without a refused duplicate.
    EXPECT_FALSE(log.contains("already exists"));

    ASSERT_TRUE(processor.Undo());
    std::vector<wxString> selected = selectedIds();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ((std::vector<wxString>{"A", "B"}), selected);
}

// The undo still succeeds when A is taken again. It keeps the new A with its 9 days and does not
// hang the old link to B on it.
TEST_F(ActivityCommands, UndoLeavesAnActivityThatTookADeletedIdentifierAlone)
{
    link("A", "B");
    ASSERT_TRUE(processor.Submit(new ActivityDeleteCommand({manager().findActivity("A")}, &view)));
    manager().addActivity(values("A", 9));  // outside the history
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(schedule::BaseSpan(9, schedule::Day), manager().findActivity("A")->duration());
    EXPECT_TRUE(manager().findActivity("B")->predecessors().empty());
}

TEST_F(ActivityCommands, ChangeFollowsTheActivityThroughUndoAndRedoOfItsCreation)
{
    const ActivityManager empty(manager());
    ASSERT_TRUE(
        processor.Submit(new ActivityCreateCommand(values("N", 3), view.document.get(), &view)));
    // The edit is made on a copy, so the schedule keeps its old description until the command
    // runs.
    Activity changed = *manager().findActivity("N");
    changed.setDescription("pour slab");
    auto* change = new ActivityManipCommand(*manager().findActivity("N"), &view);
    change->setChangedActivity(changed);
    ASSERT_TRUE(processor.Submit(change));
    const ActivityManager done(manager());

    // The second Undo removes N altogether. The change that is redone last therefore meets an N
    // created anew and has to apply to that one.
    ASSERT_TRUE(processor.Undo());
    ASSERT_TRUE(processor.Undo());
    EXPECT_TRUE(qvtest::sameSchedule(empty, manager()));
    ASSERT_TRUE(processor.Redo());
    ASSERT_TRUE(processor.Redo());
    EXPECT_TRUE(qvtest::sameSchedule(done, manager()));
    EXPECT_EQ("pour slab", manager().findActivity("N")->getDescription());
}

}  // namespace

}  // namespace activitycommandstest
