// The code library's one command and the code selector's assignment: what
// Do leaves in the schedule (hand-worked), and that Undo and Redo cycle
// back to the schedule before and after.
#include <gtest/gtest.h>

#include "command/activitycodecommands.h"
#include "command/projectviewupdatehints.h"
#include "commandfixture.h"

namespace activitycodecommandstest {

namespace {

using qvtest::CommandTest;

// Holds two codes and four activities. Phase is Design on A10, A20 and A30 and Build on A40, while
// Test is on none; Area is North on A10 and South on A40 only. After expectCycle the tests find
// the command done, so that one Undo brings back this state.
class CodeCommandTest : public CommandTest {
protected:
    CodeCommandTest()
    {
        // The values are listed in the order they are added, and the tests compare that order
        // after Undo.
        manager().addActivityCode(ActivityCode("Phase"));
        for (const char* v : {"Design", "Build", "Test"})
            manager().addActivityCodeValue("Phase", v);
        manager().addActivityCode(ActivityCode("Area"));
        for (const char* v : {"North", "South"})
            manager().addActivityCodeValue("Area", v);
        for (const char* id : {"A10", "A20", "A30", "A40"})
            add(id);
        manager().setCodeValue("A10", "Phase", "Design");
        manager().setCodeValue("A20", "Phase", "Design");
        manager().setCodeValue("A30", "Phase", "Design");
        manager().setCodeValue("A40", "Phase", "Build");
        manager().setCodeValue("A10", "Area", "North");
        manager().setCodeValue("A40", "Area", "South");
    }

    // A code that does not exist gives an empty list, so a test that asks under a wrong name fails
    // in its comparison and not on a null pointer.
    CodeValueList values(const wxString& code) const
    {
        const auto listed = view.manager->getActivityCode(code);
        return listed ? listed->getValues() : CodeValueList{};
    }
    std::vector<wxString> codeNames() const
    {
        std::vector<wxString> names;
        view.manager->listActivityCodeNames(names);
        return names;
    }
    wxString valueOf(const wxString& id, const wxString& code) const
    {
        return view.manager->codeValueOf(id, code);
    }
};

TEST_F(CodeCommandTest, DeletedValueLeavesItsCarriersAndUndoGivesItBack)
{
    CodeLibraryChanges changes;
    changes.deletedValues["Phase"] = {"Design"};
    // Names only the values that remain, in their final order; the deleted one is left out.
    changes.valueOrder["Phase"] = {"Build", "Test"};
    auto* command = new ActivityCodesManipCommand(&view, changes);
    expectCycle(command);

    EXPECT_EQ(command->GetName(), "Activity Codes modification");
    EXPECT_EQ(values("Phase"), (CodeValueList{"Build", "Test"}));
    // The carriers become unassigned; they do not move on to the next value in the list.
    for (const char* id : {"A10", "A20", "A30"})
        EXPECT_EQ(valueOf(id, "Phase"), unassignedCodeValue) << id;
    EXPECT_EQ(valueOf("A40", "Phase"), "Build");

    ASSERT_TRUE(processor.Undo());
    // Back in its place, and on the three activities again.
    EXPECT_EQ(values("Phase"), (CodeValueList{"Design", "Build", "Test"}));
    for (const char* id : {"A10", "A20", "A30"})
        EXPECT_EQ(valueOf(id, "Phase"), "Design") << id;
    EXPECT_TRUE(modified());
    // The last notification is the one sent by the Undo just made.
    EXPECT_EQ(masks().back(), UpdateMask::RowsChanged);
    EXPECT_EQ(view.events.back(), "refresh codes, rebuild");
}

TEST_F(CodeCommandTest, RenamesOfACodeAndItsValueAreUndoneTogether)
{
    CodeLibraryChanges changes;
    changes.codeRenames["Phase"] = "Stage";
    // The outer key is already the code's new name, while the inner key is the value's old name.
    // The order below uses the new names for both.
    changes.valueRenames["Stage"]["Build"] = "Construct";
    changes.valueOrder["Stage"] = {"Design", "Construct", "Test"};
    expectCycle(new ActivityCodesManipCommand(&view, changes));

    // The renamed code keeps its place ahead of Area.
    EXPECT_EQ(codeNames(), (std::vector<wxString>{"Stage", "Area"}));
    EXPECT_EQ(values("Stage"), (CodeValueList{"Design", "Construct", "Test"}));
    EXPECT_EQ(valueOf("A40", "Stage"), "Construct");
    // Design was not renamed itself, but its carriers must follow the code to its new name.
    EXPECT_EQ(valueOf("A10", "Stage"), "Design");

    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(codeNames(), (std::vector<wxString>{"Phase", "Area"}));
    EXPECT_EQ(valueOf("A40", "Phase"), "Build");
}

TEST_F(CodeCommandTest, OrderOnlyAndUndoGivesTheFormerOrder)
{
    CodeLibraryChanges changes;
    // No value is added, renamed or deleted, so the order alone has to be enough to change the
    // list.
    changes.valueOrder["Phase"] = {"Test", "Design", "Build"};
    expectCycle(new ActivityCodesManipCommand(&view, changes));
    EXPECT_EQ(values("Phase"), (CodeValueList{"Test", "Design", "Build"}));
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(values("Phase"), (CodeValueList{"Design", "Build", "Test"}));
}

// A value deleted from a code that is renamed in the same visit is named
// under the code's new name; its carriers must not keep it.
TEST_F(CodeCommandTest, ValueDeletedFromARenamedCodeLeavesNoCarrier)
{
    CodeLibraryChanges changes;
    changes.codeRenames["Phase"] = "Stage";
    changes.deletedValues["Stage"] = {"Design"};
    changes.valueOrder["Stage"] = {"Build", "Test"};
    expectCycle(new ActivityCodesManipCommand(&view, changes));

    for (const char* id : {"A10", "A20", "A30"}) {
        // Asks under both names, so that a value left behind under either the old or the new one
        // is found.
        EXPECT_EQ(valueOf(id, "Stage"), unassignedCodeValue) << id;
        EXPECT_EQ(valueOf(id, "Phase"), unassignedCodeValue) << id;
    }
    // Looks from the value to its activities, the opposite direction to the checks above.
    EXPECT_TRUE(view.manager->activitiesWithCodeValue({"Stage", "Design"}).empty());
}

// A sibling takes the name of a value deleted in the same visit: the
// deleted value's carriers lose it, the renamed value's carriers keep theirs.
TEST_F(CodeCommandTest, ValueRenamedToTheNameOfADeletedSibling)
{
    CodeLibraryChanges changes;
    // The two uses of "Design" mean different values: here the old one, in the rename below the
    // new name of Build. If the rename took effect first, deleting Design would take the value
    // from A40 as well.
    changes.deletedValues["Phase"] = {"Design"};
    changes.valueRenames["Phase"]["Build"] = "Design";
    changes.valueOrder["Phase"] = {"Design", "Test"};
    expectCycle(new ActivityCodesManipCommand(&view, changes));

    // This Design is the former Build, which is why it stands directly before Test.
    EXPECT_EQ(values("Phase"), (CodeValueList{"Design", "Test"}));
    EXPECT_EQ(valueOf("A10", "Phase"), unassignedCodeValue);
    EXPECT_EQ(valueOf("A40", "Phase"), "Design");

    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(values("Phase"), (CodeValueList{"Design", "Build", "Test"}));
    // Undo has to separate the two again: A10 goes back to the old Design and A40 to Build,
    // although both values went by the same name.
    EXPECT_EQ(valueOf("A10", "Phase"), "Design");
    EXPECT_EQ(valueOf("A40", "Phase"), "Build");
}

// A code takes the name of a code deleted in the same visit.
TEST_F(CodeCommandTest, CodeRenamedToTheNameOfADeletedCode)
{
    CodeLibraryChanges changes;
    // Deletion goes by the old name. In valueOrder below, "Phase" already means the renamed Area.
    changes.deletedCodes = {"Phase"};
    changes.codeRenames["Area"] = "Phase";
    changes.valueOrder["Phase"] = {"North", "South"};
    expectCycle(new ActivityCodesManipCommand(&view, changes));

    EXPECT_EQ(codeNames(), (std::vector<wxString>{"Phase"}));
    EXPECT_EQ(values("Phase"), (CodeValueList{"North", "South"}));
    // A10 had Design and North, and now shows the North it carried under Area. A20 had no Area
    // value, so it ends up unassigned and does not keep its old Design.
    EXPECT_EQ(valueOf("A10", "Phase"), "North");
    EXPECT_EQ(valueOf("A20", "Phase"), unassignedCodeValue);
    EXPECT_EQ(valueOf("A40", "Phase"), "South");

    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(codeNames(), (std::vector<wxString>{"Phase", "Area"}));
    EXPECT_EQ(valueOf("A20", "Phase"), "Design");
    EXPECT_EQ(valueOf("A40", "Area"), "South");
}

TEST_F(CodeCommandTest, AddedCodesAndValuesLeaveAgainOnUndo)
{
    CodeLibraryChanges changes;
    changes.addedCodes = {"Crew"};
    changes.addedValues["Crew"] = {"Day", "Night"};
    changes.addedValues["Area"] = {"East"};
    // Differs from the order in which the values are added, Day then Night, so the result shows
    // that valueOrder decides.
    changes.valueOrder["Crew"] = {"Night", "Day"};
    changes.valueOrder["Area"] = {"East", "North", "South"};
    expectCycle(new ActivityCodesManipCommand(&view, changes));

    // The added code goes to the end of the list.
    EXPECT_EQ(codeNames(), (std::vector<wxString>{"Phase", "Area", "Crew"}));
    EXPECT_EQ(values("Crew"), (CodeValueList{"Night", "Day"}));
    EXPECT_EQ(values("Area"), (CodeValueList{"East", "North", "South"}));
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(codeNames(), (std::vector<wxString>{"Phase", "Area"}));
    EXPECT_EQ(values("Area"), (CodeValueList{"North", "South"}));
}

// The command stays with the storepoint it was made in when the view shows
// another storepoint with the same identifiers.
TEST_F(CodeCommandTest, WorksOnTheStorepointItWasMadeIn)
{
    CodeLibraryChanges changes;
    changes.deletedValues["Phase"] = {"Design"};
    changes.valueOrder["Phase"] = {"Build", "Test"};
    // Made while the first storepoint is still shown; the view changes only afterwards, before the
    // command is submitted.
    auto* command = new ActivityCodesManipCommand(&view, changes);
    const auto first = view.shown;

    const auto second = view.addStorepoint("Storepoint 2");
    // With the same activities and values in both, a command that worked on the storepoint being
    // shown would find A10 there too and change it without any error.
    second->activityManager()->copyContents(*first->activityManager());
    view.show(second);
    ASSERT_TRUE(processor.Submit(command));
    EXPECT_EQ(first->activityManager()->codeValueOf("A10", "Phase"), unassignedCodeValue);
    EXPECT_EQ(second->activityManager()->codeValueOf("A10", "Phase"), "Design");
    // The second storepoint is still shown, so Undo must find its way back to the first one as
    // well.
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(first->activityManager()->codeValueOf("A10", "Phase"), "Design");
}

TEST_F(CodeCommandTest, AssigningANewValueToSeveralActivities)
{
    // Phase does not list "Commission", so the command has to add it as well as assign it. The
    // four activities start from different values, so Undo must remember each one's own.
    auto* command = new MultiActivityCodeAssignCommand({"A10", "A20", "A30", "A40"},
                                                       {{"Phase", "Commission"}}, &view);
    expectCycle(command);
    EXPECT_EQ(command->GetName(), "Activity code assignment");
    // An assignment reports a different mask from the RowsChanged seen after undoing a change to
    // the library.
    EXPECT_EQ(masks().back(), UpdateMask::CodesAssigned);
    for (const char* id : {"A10", "A20", "A30", "A40"})
        EXPECT_EQ(valueOf(id, "Phase"), "Commission") << id;
    EXPECT_EQ(values("Phase"), (CodeValueList{"Design", "Build", "Test", "Commission"}));
    // Other codes' values stay.
    EXPECT_EQ(valueOf("A10", "Area"), "North");

    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(valueOf("A10", "Phase"), "Design");
    EXPECT_EQ(valueOf("A40", "Phase"), "Build");
    // The value that came into the list with the assignment leaves it again.
    EXPECT_EQ(values("Phase"), (CodeValueList{"Design", "Build", "Test"}));
}

TEST_F(CodeCommandTest, AssigningAListedValueKeepsTheListOnUndo)
{
    // Added directly through the manager and not by a command, so the code and its value belong to
    // the state that Undo returns to.
    manager().addActivityCode(ActivityCode("Crew"));
    manager().addActivityCodeValue("Crew", "Day");
    expectCycle(new MultiActivityCodeAssignCommand({"A20", "A30"}, {{"Crew", "Day"}}, &view));
    EXPECT_EQ(valueOf("A20", "Crew"), "Day");
    ASSERT_TRUE(processor.Undo());
    EXPECT_EQ(valueOf("A20", "Crew"), unassignedCodeValue);
    // Day was listed before the assignment, so Undo takes it from the activities but not from the
    // code.
    EXPECT_EQ(values("Crew"), (CodeValueList{"Day"}));
}

}  // namespace

}  // namespace activitycodecommandstest
