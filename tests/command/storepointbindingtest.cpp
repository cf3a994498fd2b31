// Commands stay with the storepoint they were made in: undone and redone
// after the view moved to another storepoint holding the same identifiers,
// they change the first one and leave the one shown alone.
#include <gtest/gtest.h>

#include "bundlesource.h"
#include "command/activitycreatecommands.h"
#include "command/activitydeletecommand.h"
#include "command/activitymanipcommand.h"
#include "command/pasteactivitycommand.h"
#include "command/relationshipcommands.h"
#include "commandfixture.h"
#include "model/relationshipqueries.h"

namespace storepointbindingtest {

namespace {

using qvtest::CommandTest;
using R = Relationship;

class BoundCommands : public CommandTest {
protected:
    BoundCommands()
    {
        for (const char* id : {"A", "B", "C", "D", "E"})
            add(id);
        link("D", "E");
        link("A", "E");
        first = view.shown;
        second = view.addStorepoint("Storepoint 2");
    }

    // Every kind of command, submitted in the first storepoint.
    void submitOneOfEach()
    {
        ASSERT_TRUE(processor.Submit(
            new ActivityCreateCommand(values("N", 3), view.document.get(), &view)));
        ASSERT_TRUE(processor.Submit(new CreateRelatedActivityCommand(
            values("M", 2), {IndirectRelationship(R::FinishToStart, "M", "C", {0, schedule::Day})},
            &view)));
        Activity changed = *manager().findActivity("B");
        changed.setDescription("Changed in storepoint 1");
        auto* change = new ActivityManipCommand(*manager().findActivity("B"), &view);
        change->setChangedActivity(changed);
        ASSERT_TRUE(processor.Submit(change));
        ASSERT_TRUE(
            processor.Submit(new RelationshipCreateCommand({relationship("A", "B")}, &view, true)));
        ASSERT_TRUE(processor.Submit(new RelationshipManipCommand(
            relationship("A", "E"), relationship("A", "E", R::StartToStart, 1), &view)));
        ASSERT_TRUE(processor.Submit(new BulkRelationshipManipCommand(
            &view, {{relationship("D", "E"), relationship("D", "E", R::FinishToFinish)}}, {})));
        ASSERT_TRUE(
            processor.Submit(new RelationshipDeleteCommand({relationship("A", "B")}, &view)));
        ASSERT_TRUE(
            processor.Submit(new ActivityDeleteCommand({manager().findActivity("C")}, &view)));
        qvtest::BundleSource source;
        source.add("P1");
        PasteOptions keep;
        keep.behaviour = PasteOptions::Merge;
        ASSERT_TRUE(processor.Submit(new PasteActivityCommand(source.copy({"P1"}), keep, &view)));
    }

    static constexpr int kCommands = 9;
    std::shared_ptr<Storepoint> first;
    std::shared_ptr<Storepoint> second;
};

TEST_F(BoundCommands, UndoAndRedoActOnTheStorepointTheCommandsWereMadeIn)
{
    const ActivityManager firstBefore(manager());
    submitOneOfEach();
    const ActivityManager firstAfter(manager());

    // The second storepoint holds every identifier the commands touched.
    second->activityManager()->copyContents(manager());
    const ActivityManager secondBefore(*second->activityManager());
    view.show(second);
    view.selection->select(second->activityManager()->findActivity("A"));

    for (int i = 0; i < kCommands; ++i)
        ASSERT_TRUE(processor.Undo()) << "undo " << i;
    EXPECT_TRUE(qvtest::sameSchedule(firstBefore, *first->activityManager()));
    EXPECT_TRUE(qvtest::sameSchedule(secondBefore, *second->activityManager()));
    // The selection of the storepoint shown is not the commands' business.
    ASSERT_EQ(1u, view.selection->count());
    EXPECT_EQ("A", view.selection->focusedActivity()->getId());

    for (int i = 0; i < kCommands; ++i)
        ASSERT_TRUE(processor.Redo()) << "redo " << i;
    EXPECT_TRUE(qvtest::sameSchedule(firstAfter, *first->activityManager()));
    EXPECT_TRUE(qvtest::sameSchedule(secondBefore, *second->activityManager()));
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(BoundCommands, ACommandWhoseStorepointLeftTheProjectRefusesWithAMessage)
{
    ASSERT_TRUE(
        processor.Submit(new RelationshipCreateCommand({relationship("A", "B")}, &view, true)));
    second->activityManager()->copyContents(manager());
    const ActivityManager secondBefore(*second->activityManager());
    view.show(second);
    view.storepoints.erase(view.storepoints.begin());
    const auto masksBefore = masks().size();

    EXPECT_FALSE(processor.Undo());
    EXPECT_TRUE(qvtest::sameSchedule(secondBefore, *second->activityManager()));
    EXPECT_EQ(masksBefore, masks().size());
    ASSERT_EQ(1u, notifier.messages().size());
    EXPECT_EQ(
        "This change was made in the storepoint \"Storepoint 1\", which is no longer part of "
        "the project. Nothing was changed.",
        notifier.messages()[0].message);
    EXPECT_EQ("Storepoint not found", notifier.messages()[0].caption);

    // Back in the project (an abandoned update puts an exact copy in its
    // place): the command finds it by its identity.
    const auto copy = first->clone();
    view.storepoints.push_back(copy);
    EXPECT_TRUE(processor.Undo());
    const ActivityManager& restored = *copy->activityManager();
    EXPECT_FALSE(
        findRelationship(restored.findActivity("A"), restored.findActivity("B"), R::FinishToStart)
            .getPredecessor());
    EXPECT_TRUE(qvtest::sameSchedule(secondBefore, *second->activityManager()));
}

}  // namespace

}  // namespace storepointbindingtest
