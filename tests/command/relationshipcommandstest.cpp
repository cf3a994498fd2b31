/*
 * Creates, deletes and changes relationships through the command processor and checks the
 * schedule, the messages shown and the undo history. A request may be carried out in part: a
 * command makes the changes the schedule allows and undoes exactly those. If nothing can be done
 * it is refused, leaves the schedule as it was and gets no place in the history. Refusals come
 * either from the kinds of the activities or from the model, for example for a loop or a
 * duplicate, and the two are reported under different captions.
 */
#include <gtest/gtest.h>

#include "command/indirectrelationship.h"
#include "command/relationshipcommands.h"
#include "commandfixture.h"
#include "model/relationshipqueries.h"

namespace relationshipcommandstest {

namespace {

using qvtest::CommandTest;
using R = Relationship;

// Starts each test with four activities, A to D, and no links between them, so a test makes the
// network it needs.
class RelationshipCommands : public CommandTest {
protected:
    RelationshipCommands()
    {
        for (const char* id : {"A", "B", "C", "D"})
            add(id);
    }
    // True only for a relationship with these ends, this type and exactly this lag. False can
    // therefore also mean that the relationship is there with another lag.
    bool linked(const wxString& p, const wxString& s, R::Type type, int lagDays = 0)
    {
        const R found =
            findRelationship(manager().findActivity(p), manager().findActivity(s), type);
        // A relationship that was not found comes back without a predecessor, so that is tested
        // before the lag is compared.
        return found.getPredecessor() &&
               found.getLag() == schedule::BaseSpan(lagDays, schedule::Day);
    }
};

// One request with a refusal in its middle: A -> B and A -> D are made, B -> C is not, and undo
// and redo then deal with the two that were made.
TEST_F(RelationshipCommands, CreateAddsKeepsAndUndoesExactlyWhatWasAdded)
{
    link("C", "A");
    // The middle one would close the loop A -> B -> C -> A.
    auto* command = new RelationshipCreateCommand({relationship("A", "B"), relationship("B", "C"),
                                                   relationship("A", "D", R::StartToStart, 2)},
                                                  &view, true);
    expectCycle(command);

    EXPECT_TRUE(linked("A", "B", R::FinishToStart));
    EXPECT_FALSE(linked("B", "C", R::FinishToStart));
    EXPECT_TRUE(linked("A", "D", R::StartToStart, 2));
    // The command drops the refused relationship from its own list, which is why a redo has
    // nothing left to complain about.
    ASSERT_EQ(2u, command->relationships().size());
    ASSERT_EQ(1u, notifier.messages().size());  // the first Do only: Redo retries the kept two
    EXPECT_EQ(
        "The specified relationship would create a loop in the schedule which makes "
        "scheduling impossible",
        notifier.messages()[0].message);
    EXPECT_EQ("Could not create relationship", notifier.messages()[0].caption);
    // One mask for each pass of the cycle: the first Do, two undos and two redos.
    EXPECT_EQ(std::vector<int>(5, 0x180d), masks());
    EXPECT_TRUE(modified());
}

// Refusals by the model, an activity linked to itself or a link already there, are shown only if
// the caller asked for messages. The link from A to B with a lag of 3 counts as existing although
// the stored one has no lag: the ends and the type decide, not the lag.
TEST_F(RelationshipCommands, CreateExplainsRefusalsOfTheModelOnlyWhenAsked)
{
    link("A", "B");
    struct Case {
        R r;
        bool showMessages;
        const char* message;  // null: none
    };
    const Case cases[] = {
        {relationship("A", "A"), true, "You cannot relate an activity to itself"},
        {relationship("A", "A"), false, nullptr},
        {relationship("A", "B", R::FinishToStart, 3), true,
         "The specified relationship already exists"},
        {relationship("A", "B", R::FinishToStart, 3), false, nullptr},
    };
    for (const Case& c : cases) {
        notifier.clear();
        // A full copy, so the comparison after the refusal covers the whole schedule and not just
        // the link in question.
        const ActivityManager before(manager());
        EXPECT_FALSE(processor.Submit(new RelationshipCreateCommand({c.r}, &view, c.showMessages)));
        EXPECT_TRUE(qvtest::sameManager(before, manager()));
        if (c.message) {
            ASSERT_EQ(1u, notifier.messages().size());
            EXPECT_EQ(c.message, notifier.messages()[0].message);
            EXPECT_EQ("Could not create relationship", notifier.messages()[0].caption);
        } else {
            EXPECT_TRUE(notifier.messages().empty());
        }
    }
    // After four refusals there is no modified document, no update of the view and nothing to
    // undo.
    EXPECT_FALSE(modified());
    EXPECT_TRUE(masks().empty());
    EXPECT_FALSE(processor.CanUndo());
}

// Forbidden ends are explained even though the commands are made with messages switched off,
// unlike the refusals by the model.
TEST_F(RelationshipCommands, CreateRefusesWhatTheActivityKindsForbid)
{
    add("SM", 0, Activity::StartMilestone);
    add("FM", 0, Activity::FinishMilestone);
    add("SFL", 0, Activity::StartFlag);
    add("FFL", 0, Activity::FinishFlag);
    // Shared endings of the messages; each kind of milestone is refused both as predecessor and as
    // successor.
    const std::string sm = " is a Start Milestone and may not have its finish relate to anything.";
    const std::string fm = " is a Finish Milestone and may not have its start relate to anything.";
    struct Case {
        const char* p;
        const char* s;
        R::Type type;
        std::string message;
    };
    // Which end is used depends on the side and the type. SM as predecessor of a finish-to-start
    // link gives its finish, and as successor of a start-to-finish link its finish again, so both
    // rows are refused with the same words. The flags are refused as predecessors whatever end is
    // used.
    const Case cases[] = {
        {"SFL", "A", R::StartToStart,
         "Activity SFL is a flag activity and may not have successors."},
        {"FFL", "A", R::FinishToFinish,
         "Activity FFL is a flag activity and may not have successors."},
        {"SM", "A", R::FinishToStart, "Activity SM" + sm},
        {"A", "SM", R::StartToFinish, "Activity SM" + sm},
        {"FM", "A", R::StartToStart, "Activity FM" + fm},
        {"A", "FM", R::FinishToStart, "Activity FM" + fm},
        {"A", "SFL", R::FinishToFinish,
         "Activity SFL is a Start Flag and may not have its finish relate to anything."},
        {"A", "FFL", R::StartToStart,
         "Activity FFL is a Finish Flag and may not have its start relate to anything."},
    };
    for (const Case& c : cases) {
        notifier.clear();
        EXPECT_FALSE(processor.Submit(
            new RelationshipCreateCommand({relationship(c.p, c.s, c.type)}, &view, false)));
        ASSERT_EQ(1u, notifier.messages().size()) << c.p << " -> " << c.s;
        EXPECT_EQ(c.message, notifier.messages()[0].message);
        EXPECT_EQ("Cannot Create Relationship", notifier.messages()[0].caption);
        EXPECT_TRUE(notifier.messages()[0].style & wxICON_EXCLAMATION);
    }
    EXPECT_FALSE(modified());

    // The allowed ends of the same activities pass.
    expectCycle(new RelationshipCreateCommand(
        {relationship("SM", "A", R::StartToStart), relationship("A", "FM", R::FinishToFinish),
         relationship("A", "SFL", R::StartToStart)},
        &view, true));
    EXPECT_TRUE(linked("A", "SFL", R::StartToStart));
}

// A hammock is never stored as the predecessor. H -> A, finish to start with a lag of 2, becomes A
// -> H, start to finish: the same two ends, seen from the other side, with the lag set to 0. Undo
// has to look for the stored form, since the requested one is not in the schedule.
TEST_F(RelationshipCommands, CreateFromAHammockIsStoredTurnedRoundAndUndoneInThatForm)
{
    add("H", 0, Activity::Hammock);
    expectCycle(
        new RelationshipCreateCommand({relationship("H", "A", R::FinishToStart, 2)}, &view, true));
    const Activity* hammock = manager().findActivity("H");
    ASSERT_EQ(1u, hammock->predecessors().size());
    const R& stored = hammock->predecessors()[0];
    EXPECT_EQ("A", stored.getPredecessor()->getId());
    EXPECT_EQ(R::StartToFinish, stored.getType());
    EXPECT_EQ(schedule::BaseSpan(0, schedule::Day), stored.getLag());
    EXPECT_TRUE(hammock->successors().empty());
}

// An end that is not in the schedule is treated as an error in the request: it is logged and shown
// whatever showMessages says, and the valid relationships are still made.
TEST_F(RelationshipCommands, RecordWithAMissingEndIsExplainedAndSkipped)
{
    const wxString invalid =
        "One of the activities specified in this new relationship is not a valid activity";
    // A local activity that is never added to the manager, so looking up GONE finds nothing. The
    // relationship points at it, so it has to stay alive while toGone is in use.
    Activity gone = values("GONE", 2);
    R toGone(&gone, manager().findActivity("B"));
    toGone.setType(R::FinishToStart);
    // Explained even when the model's other refusals are not.
    for (bool showMessages : {true, false}) {
        notifier.clear();
        auto* command =
            new RelationshipCreateCommand({toGone, relationship("C", "D")}, &view, showMessages);
        expectCycle(command);
        EXPECT_TRUE(
            log.contains("could not retreive predecessor to create direct relationship (GONE)",
                         google::GLOG_ERROR));
        EXPECT_TRUE(linked("C", "D", R::FinishToStart));
        // The invalid record is dropped after the first Do, which is why the whole cycle shows a
        // single message.
        EXPECT_EQ(1u, command->relationships().size());
        ASSERT_EQ(1u, notifier.messages().size());
        EXPECT_EQ(invalid, notifier.messages()[0].message);
        EXPECT_EQ("Could not create relationship", notifier.messages()[0].caption);
        // Takes C -> D out again; otherwise the second round would find it already there.
        ASSERT_TRUE(processor.Undo());
    }

    // Changing into a relationship with a missing end keeps the old one.
    const R old = link("A", "B");
    // The invalid new form has to be noticed without losing the old link, so the schedule is
    // compared as a whole.
    const ActivityManager before(manager());
    notifier.clear();
    EXPECT_FALSE(processor.Submit(new RelationshipManipCommand(old, toGone, &view)));
    EXPECT_TRUE(qvtest::sameSchedule(before, manager()));
    ASSERT_EQ(1u, notifier.messages().size());
    EXPECT_EQ(invalid, notifier.messages()[0].message);

    // A bulk change says so once per Do and makes the changes it can.
    notifier.clear();
    using Change = BulkRelationshipManipCommand::Change;
    // Both changes start from the same link. The first is refused and leaves A -> B in place, so
    // the second can still turn it into start to start.
    expectCycle(new BulkRelationshipManipCommand(
        &view, {Change(old, toGone), Change(old, relationship("A", "B", R::StartToStart))}, {}));
    EXPECT_TRUE(linked("A", "B", R::StartToStart));
    // Unlike the create command, a bulk change keeps its refused entries and tries them again on
    // each redo.
    ASSERT_EQ(3u, notifier.messages().size());  // the first Do and two Redos
    for (const auto& shown : notifier.messages())
        EXPECT_EQ(invalid, shown.message);
}

// A mixed request: two links that exist, with one between them that does not. The command has to
// remember which ones it really removed, because undo puts back only those.
TEST_F(RelationshipCommands, DeleteRemovesAndUndoPutsBackOnlyWhatWasThere)
{
    link("A", "B");
    link("B", "C", R::StartToStart, 1);
    link("A", "D");
    // B -> D never existed: undoing must not invent it.
    expectCycle(new RelationshipDeleteCommand({relationship("B", "C", R::StartToStart, 1),
                                               relationship("B", "D"), relationship("A", "B")},
                                              &view));
    EXPECT_FALSE(linked("A", "B", R::FinishToStart));
    EXPECT_FALSE(linked("B", "C", R::StartToStart, 1));
    EXPECT_TRUE(linked("A", "D", R::FinishToStart));
    EXPECT_EQ(std::vector<int>(5, 0x180d), masks());
    ASSERT_TRUE(processor.Undo());
    EXPECT_FALSE(linked("B", "D", R::FinishToStart));

    // Nothing to delete: refused, nothing recorded, and the user told why.
    notifier.clear();
    // C -> D was never made, so there is nothing to remove. The message spells out the ends, type
    // and lag the caller asked for.
    EXPECT_FALSE(processor.Submit(new RelationshipDeleteCommand({relationship("C", "D")}, &view)));
    ASSERT_EQ(1u, notifier.messages().size());
    EXPECT_EQ("The relationship C to D (Finish to Start) with a lag of 0 is not in the schedule as "
              "it was when it was chosen. Nothing was deleted.",
              notifier.messages()[0].message);
    EXPECT_EQ("Delete Relationship(s)", notifier.messages()[0].caption);
    // An empty list is no request: nothing to tell.
    notifier.clear();
    EXPECT_FALSE(processor.Submit(new RelationshipDeleteCommand({}, &view)));
    EXPECT_TRUE(notifier.messages().empty());
}

// A change made for a relationship the schedule no longer holds as it was
// (its lag or type changed since) changes nothing, and says so.
TEST_F(RelationshipCommands, ChangeOfARelationshipNoLongerThereSaysSo)
{
    // A copy of the link as it was, with a lag of 1. The next command changes the lag in the
    // schedule to 9, so this record no longer describes anything there.
    const R old = link("A", "B", R::FinishToStart, 1);
    ASSERT_TRUE(processor.Submit(
        new RelationshipManipCommand(old, relationship("A", "B", R::FinishToStart, 9), &view)));
    const ActivityManager before(manager());
    notifier.clear();
    // A -> B still exists, but with a lag of 9 where the record says 1. For a change the lag has
    // to match too, so the command is refused.
    EXPECT_FALSE(processor.Submit(
        new RelationshipManipCommand(old, relationship("A", "B", R::StartToStart, 1), &view)));
    EXPECT_TRUE(qvtest::sameSchedule(before, manager()));
    ASSERT_EQ(1u, notifier.messages().size());
    EXPECT_EQ("The relationship A to B (Finish to Start) with a lag of 1 is not in the schedule as "
              "it was when the change was made. Nothing was changed.",
              notifier.messages()[0].message);
    EXPECT_EQ("Change Relationship", notifier.messages()[0].caption);
}

// The plain case: type and lag change together, the old form is gone afterwards, and B -> C is
// there as a bystander for the comparison in the cycle.
TEST_F(RelationshipCommands, ChangeReplacesOneRelationship)
{
    const R old = link("A", "B", R::FinishToStart, 1);
    link("B", "C");
    expectCycle(
        new RelationshipManipCommand(old, relationship("A", "B", R::StartToStart, 4), &view));
    EXPECT_TRUE(linked("A", "B", R::StartToStart, 4));
    EXPECT_FALSE(linked("A", "B", R::FinishToStart, 1));
}

// The new form can be refused by the kind of an activity or by the model, and in both cases A -> B
// has to be there afterwards.
TEST_F(RelationshipCommands, ChangeRefusedByKindOrModelKeepsTheOldRelationship)
{
    add("F", 0, Activity::FinishFlag);
    const R old = link("A", "B");
    link("B", "C");
    const ActivityManager before(manager());

    EXPECT_FALSE(
        processor.Submit(new RelationshipManipCommand(old, relationship("F", "B"), &view)));
    ASSERT_EQ(1u, notifier.messages().size());
    // The wording is not that of the create command: the text has no full stop and the caption is
    // in lower case after its first word. The strings are compared exactly.
    EXPECT_EQ("Activity F is a flag activity and may not have successors",
              notifier.messages()[0].message);
    EXPECT_EQ("Cannot create relationship", notifier.messages()[0].caption);

    // C -> B would close a loop with B -> C: the model refuses, A -> B stays.
    notifier.clear();
    EXPECT_FALSE(
        processor.Submit(new RelationshipManipCommand(old, relationship("C", "B"), &view)));
    EXPECT_TRUE(qvtest::sameSchedule(before, manager()));
    ASSERT_EQ(1u, notifier.messages().size());
    EXPECT_EQ("Could not create relationship", notifier.messages()[0].caption);
    EXPECT_FALSE(modified());
    EXPECT_FALSE(processor.CanUndo());
}

// Three requests in one command: A -> B changes, C -> D is refused its new form, and B -> C is
// deleted through the last argument. Undo has to reverse the first and the third and leave the
// links of the second alone.
TEST_F(RelationshipCommands, BulkChangeUndoesExactlyWhatItChanged)
{
    const R ab = link("A", "B");
    const R bc = link("B", "C", R::FinishToStart, 2);
    const R cd = link("C", "D");
    const R ad = link("A", "D", R::StartToStart);
    using Change = BulkRelationshipManipCommand::Change;
    // The second change collides with A -> D SS, which must survive the undo.
    expectCycle(
        new BulkRelationshipManipCommand(&view,
                                         {Change(ab, relationship("A", "B", R::FinishToFinish, 1)),
                                          Change(cd, relationship("A", "D", R::StartToStart))},
                                         {bc}));
    EXPECT_TRUE(linked("A", "B", R::FinishToFinish, 1));
    EXPECT_TRUE(linked("C", "D", R::FinishToStart));  // kept: its new form was refused
    // This link was there before the command. An undo that counted the refused change as done
    // would remove it.
    EXPECT_TRUE(linked("A", "D", R::StartToStart));
    EXPECT_FALSE(linked("B", "C", R::FinishToStart, 2));
}

// A refused command must not disturb the history, while an accepted one made after an undo
// replaces whatever could still be redone.
TEST_F(RelationshipCommands, HistoryKeepsOnlyAcceptedCommandsAndCutsTheRedoTail)
{
    ASSERT_TRUE(
        processor.Submit(new RelationshipCreateCommand({relationship("A", "B")}, &view, false)));
    // The same link again is refused as a duplicate, so the history still holds one command.
    EXPECT_FALSE(
        processor.Submit(new RelationshipCreateCommand({relationship("A", "B")}, &view, false)));
    ASSERT_TRUE(processor.Undo());  // the first command, the refused one left no entry
    EXPECT_FALSE(linked("A", "B", R::FinishToStart));
    // Accepted after the undo, so it takes the place of the undone A -> B command. That leaves one
    // entry and nothing to redo.
    ASSERT_TRUE(
        processor.Submit(new RelationshipCreateCommand({relationship("C", "D")}, &view, false)));
    EXPECT_FALSE(processor.CanRedo());
    EXPECT_EQ(1u, processor.GetCommands().GetCount());
}

}  // namespace

}  // namespace relationshipcommandstest
