// The resource, assignment and cost-account commands through the command
// processor: one undo step each, the document marked modified, views told
// with the usual mask, and Undo restoring the schedule exactly.
#include <memory>

#include <gtest/gtest.h>

#include "command/projectviewupdatehints.h"
#include "command/resourcecommands.h"
#include "commandfixture.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"

namespace resourcecommandstest {

namespace {

using qvtest::CommandTest;

// Drives the resource, assignment and cost-account commands through the command processor and
// checks the schedule they leave behind. The tests put resources and assignments straight into the
// library as the starting state, submit one command, then read the library or manager again.
// Resources are compared by shared pointer, so a test notices when an object was replaced instead
// of changed or put back. Undo and Redo run on the same processor, so the order of submits and
// undos within a test matters.
class ResourceCommands : public CommandTest {
protected:
    // The resource is built but not put in the library, so it can serve as an addition or as the
    // new values of a change.
    std::shared_ptr<Resource> resource(const wxString& name, double rate = 10)
    {
        return std::make_shared<Resource>(name, Resource::Labor, "hours", 8, schedule::Hour, 8,
                                          rate, 0);
    }
    // Returns the very pointer handed to the library, which lets a test check identity later. The
    // check is an EXPECT because ASSERT macros can't be used in a function that returns a value.
    std::shared_ptr<Resource> filed(const wxString& name)
    {
        auto r = resource(name);
        EXPECT_TRUE(library().addResource(r));
        return r;
    }
    ResourceLibrary& library() { return manager().resourceLibrary(); }
    // Goes through the view because library() isn't const.
    std::size_t assignmentCount() const
    {
        return view.manager->resourceLibrary().assignments().size();
    }
};

TEST_F(ResourceCommands, AssignmentsAddedRemovedAndChangedInOneStep)
{
    const Activity* a = add("A1000", 10);
    const Activity* b = add("A1010", 5);
    const auto crew = filed("Crew");
    const auto crane = filed("Crane");
    const ResourceAssignment loaded(a, crew, ResourceAssignment::Total, 40,
                                    ResourceAssignment::Start);
    const ResourceAssignment gone(b, crew, ResourceAssignment::Base, 1, ResourceAssignment::End);
    ASSERT_TRUE(library().addAssignment(loaded));
    ASSERT_TRUE(library().addAssignment(gone));
    // The change is given as a pair of old and new assignment. 0.125 has an exact binary form, so
    // the equality check further down is fair.
    ResourceAssignment changed = loaded;
    changed.fixedType = ResourceAssignment::Base;
    changed.allocation = 0.125;
    const ResourceAssignment added(a, crane, ResourceAssignment::Total, 3,
                                   ResourceAssignment::Prorated);

    expectCycle(new ResourceAssignmentsManipCommand(&view, {added}, {gone}, {{loaded, changed}}));
    EXPECT_EQ(processor.GetCurrentCommand()->GetName(), "Modify resource assignments");
    EXPECT_TRUE(modified());
    EXPECT_EQ(masks().back(), UpdateMask::RowsUnchanged);
    const auto now = library().assignmentsOfActivity(a);
    // Activity a began with one assignment, which was changed in place of being removed, and
    // gained the one for the crane: 1 + 1 = 2.
    ASSERT_EQ(std::distance(now.begin(), now.end()), 2);
    // Without this flag the loop would pass even if the crew's assignment had vanished.
    bool sawChanged = false;
    for (const ResourceAssignment& held : now)
        if (held.resource == crew) {
            sawChanged = true;
            EXPECT_EQ(held.fixedType, ResourceAssignment::Base);
            EXPECT_EQ(held.allocation, 0.125);  // exact, not rounded
        }
    EXPECT_TRUE(sawChanged);
    EXPECT_TRUE(library().assignmentsOfActivity(b).empty());
}

TEST_F(ResourceCommands, RefusedAssignmentIsNotKeptButOthersStay)
{
    const Activity* a = add("A1000", 10);
    const auto crew = filed("Crew");
    const auto crane = filed("Crane");
    const ResourceAssignment existing(a, crew, ResourceAssignment::Total, 1,
                                      ResourceAssignment::Start);
    ASSERT_TRUE(library().addAssignment(existing));
    const ResourceAssignment fresh(a, crane, ResourceAssignment::Total, 2,
                                   ResourceAssignment::Start);
    // The library already holds the first assignment and refuses it, while the second goes in: 1 +
    // 1 = 2 held. The processor keeps no undo step for a command that reports failure, yet the
    // document has changed and must be marked modified.
    processor.Submit(new ResourceAssignmentsManipCommand(&view, {existing, fresh}, {}, {}));
    EXPECT_FALSE(processor.CanUndo());
    EXPECT_EQ(assignmentCount(), 2u);
    EXPECT_TRUE(modified());
}

TEST_F(ResourceCommands, RemovingAResourceTakesItsAssignmentsAndUndoBringsThemBack)
{
    const Activity* a = add("A1000", 10);
    const Activity* b = add("A1010", 5);
    const Activity* c = add("A1020", 5);
    const auto crew = filed("Crew");
    for (const Activity* act : {a, b, c})
        ASSERT_TRUE(library().addAssignment(
            ResourceAssignment(act, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start)));
    // Only the resource is named for removal; its three assignments, spread over three activities,
    // have to be found by the command itself.
    expectCycle(new ResourcesManipCommand(&view, {}, {crew}, {}));
    EXPECT_EQ(processor.GetCurrentCommand()->GetName(), "Resources modification");
    EXPECT_FALSE(library().findResource("Crew"));
    EXPECT_EQ(assignmentCount(), 0u);
    processor.Undo();
    // Undo must bring back the same object, not an equal copy.
    EXPECT_EQ(library().findResource("Crew"), crew);
    EXPECT_EQ(assignmentCount(), 3u);
}

TEST_F(ResourceCommands, ChangedValuesKeepTheLibraryObject)
{
    const Activity* a = add("A1000", 10);
    const auto crew = filed("Crew");
    ASSERT_TRUE(library().addAssignment(
        ResourceAssignment(a, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start)));
    // A separate object that only carries values: the rate must be copied into the filed resource,
    // because assignments point to that one.
    auto values = resource("Crew", 55);
    processor.Submit(new ResourcesManipCommand(&view, {}, {}, {{crew, values}}));
    EXPECT_EQ(library().findResource("Crew"), crew);
    EXPECT_EQ(crew->monetaryRate, 55);
    EXPECT_EQ(library().assignmentsOfActivity(a).begin()->resource, crew);
    processor.Undo();
    EXPECT_EQ(crew->monetaryRate, 10);
    processor.Redo();
    EXPECT_EQ(crew->monetaryRate, 55);
}

TEST_F(ResourceCommands, NamesSwappedOrFreedWithinOneEdit)
{
    // Two resources exchange names, and a new resource takes a name that a
    // rename gives up: each passes the dialog's check, so the command must
    // apply them in an order that frees names first.
    const auto x = filed("X");
    const auto y = filed("Y");
    const auto z = filed("Z");
    // Not filed here, since "Z" is still held by z until the command renames it to "W".
    const auto added = resource("Z");
    processor.Submit(new ResourcesManipCommand(
        &view, {added}, {}, {{x, resource("Y")}, {y, resource("X")}, {z, resource("W")}}));
    ASSERT_TRUE(processor.CanUndo());
    // The names move while the objects stay: the resource filed as "X" is now found under "Y".
    EXPECT_EQ(library().findResource("Y"), x);
    EXPECT_EQ(library().findResource("X"), y);
    EXPECT_EQ(library().findResource("W"), z);
    EXPECT_EQ(library().findResource("Z"), added);
    processor.Undo();
    EXPECT_EQ(library().findResource("X"), x);
    EXPECT_EQ(library().findResource("Y"), y);
    EXPECT_EQ(library().findResource("Z"), z);
    // Undo also takes the added resource out again: 4 - 1 = 3.
    EXPECT_EQ(library().resources().size(), 3u);
}

TEST_F(ResourceCommands, RefusedAdditionIsReportedAndNothingChanges)
{
    const auto x = filed("X");
    const auto y = filed("Y");
    // "Y" is still taken: the addition is refused, and so is everything.
    processor.Submit(new ResourcesManipCommand(&view, {resource("Y"), resource("Q")}, {x},
                                               {}));
    // Removing x would free "X", not "Y". That removal and the addition of "Q", fine by itself,
    // are dropped with the refused one.
    EXPECT_FALSE(processor.CanUndo());
    EXPECT_EQ(library().findResource("X"), x);
    EXPECT_EQ(library().findResource("Y"), y);
    EXPECT_FALSE(library().findResource("Q"));
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0].caption, "Resource Library");
}

TEST_F(ResourceCommands, CostAccountsAndReassignedActivitiesInOneStep)
{
    Activity* a = add("A1000", 10);
    ASSERT_TRUE(manager().addCostAccount(0, "Site", 0));
    std::vector<TreeAccount> before;
    manager().listCostAccounts(before);
    // Relies on the account just added being listed last.
    const TreeAccount site = before.back();
    a->setCostAccount(site.id);
    // Read after "Site" was added, so this id is still free and can go to "Design".
    const int32_t nextBefore = manager().nextAccountId();

    // Delete "Site", moving its activity to the root, and add "Design".
    std::vector<TreeAccount> after;
    for (const TreeAccount& t : before)
        if (t.id != site.id)
            after.push_back(t);
    // An account is also named in its parent's list of children, so dropping the entry alone would
    // leave a dangling id there.
    for (TreeAccount& t : after)
        t.children.erase(std::remove(t.children.begin(), t.children.end(), site.id),
                         t.children.end());
    TreeAccount design(0, "Design", nextBefore, 0);
    after.push_back(design);
    // The new account hangs under the first one listed, and needs this link as well as its own
    // entry.
    after.front().children.push_back(design.id);
    // The new account is set on copies, so the live activity keeps "Site" until the command runs.
    std::vector<Activity*> copies;
    manager().cloneActivities(copies);
    for (Activity* copy : copies)
        copy->setCostAccount(0);

    // "Design" used up nextBefore, so the counter moves on by one. The list of copies is handed
    // over to the command.
    expectCycle(new CostAccountManipCommand(&view, nextBefore + 1, after, std::move(copies)));
    EXPECT_EQ(processor.GetCurrentCommand()->GetName(), "Cost Account Change(s)");
    EXPECT_EQ(manager().nextAccountId(), nextBefore + 1);
    EXPECT_FALSE(manager().hasCostAccount(site.id));
    EXPECT_EQ(manager().getCostAccount(design.id).description, "Design");
    // Looked up by its code instead of through a, so the check reads the activity the manager
    // holds now.
    EXPECT_EQ(manager().findActivity("A1000")->getCostAccount(), 0);
    processor.Undo();
    // The id counter must go back too, or undo would not restore the schedule exactly.
    EXPECT_EQ(manager().nextAccountId(), nextBefore);
    EXPECT_TRUE(manager().hasCostAccount(site.id));
    EXPECT_EQ(manager().findActivity("A1000")->getCostAccount(), site.id);
}

}  // namespace

}  // namespace resourcecommandstest
