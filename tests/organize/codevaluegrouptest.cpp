/*
 * Exercises the tree that groups bar rows by activity code value. Groups are built with an
 * ordering code and a parent pointer, filled through addChild, then read back through children(),
 * activityRows() and the collecting, counting and searching methods. The ordering code held by a
 * group places its child groups, while its activity rows are kept in a separate list. A parent
 * owns its children, and a child refers back through a plain pointer.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "model/activity.h"
#include "model/activitycode.h"
#include "model/storepoint.h"
#include "organize/baritems.h"
#include "organize/codevaluegroup.h"

namespace codevaluegrouptest {

namespace {

using Group = OrganizedActivityCodeValue;

ActivityCode codeWith(const CodeValueList& values)
{
    ActivityCode code("Phase");
    code.setValues(values);
    return code;
}

// The parent passed here is only a back pointer. The group becomes a child once the caller hands
// it to addChild on that same parent.
std::unique_ptr<Group> group(const wxString& value, Group* parent = nullptr,
                             const ActivityCode& ordering = ActivityCode())
{
    return std::make_unique<Group>("Phase", value, ordering, parent);
}

std::vector<wxString> childValues(const Group& g)
{
    std::vector<wxString> out;
    for (const auto& child : g.children())
        out.push_back(child->getValueName());
    return out;
}

class Rows : public ::testing::Test {
protected:
    std::unique_ptr<OrganizedBarActivity> row(const Activity& a, bool hidden = false)
    {
        auto item = std::make_unique<OrganizedBarActivity>();
        item->addActivity(sp, &a, true);
        item->hidden = hidden;
        return item;
    }

    std::shared_ptr<Storepoint> sp =
        std::make_shared<Storepoint>("own", nullptr, schedule::Day, false);
    Activity x{"X", schedule::Day};
    Activity y{"Y", schedule::Day};
    Activity z{"Z", schedule::Day};
};

TEST(CodeValueGroup, ChildrenFollowTheOrderingCode)
{
    // Values listed B then A; "Q" is carried by an activity but not listed.
    Group root("", "", codeWith({"B", "A"}), nullptr);
    // Added in scrambled order so that the result can only come from sorting: listed values by
    // their place in the code (B, A), then unlisted ones by name (P, Q), then "<unassigned>".
    for (const char* v : {"<unassigned>", "Q", "A", "P", "B"})
        root.addChild(group(v, &root));
    EXPECT_EQ(childValues(root), (std::vector<wxString>{"B", "A", "P", "Q", "<unassigned>"}));
}

TEST(CodeValueGroup, ValueListedTwiceTakesItsLaterPlace)
{
    // A stands at places 0 and 2 and B at 1. The later place counts for A, so B comes first
    // although A was also added first.
    Group root("", "", codeWith({"A", "B", "A"}), nullptr);
    root.addChild(group("A", &root));
    root.addChild(group("B", &root));
    EXPECT_EQ(childValues(root), (std::vector<wxString>{"B", "A"}));
}

TEST(CodeValueGroup, OnlyGroupsAndActivityRowsAreAdded)
{
    Group root("", "", codeWith({"A"}), nullptr);
    // A relationship line is neither a group nor an activity row, so it must show up in neither
    // list checked below.
    root.addChild(std::make_unique<OrganizedBarRelationship>());
    root.addChild(group("A", &root));
    // A second group of the same value is not kept beside the first.
    auto second = group("A", &root);
    // Marks the second group, so that the top of 0 found below proves the first one stayed.
    second->top = 99;
    root.addChild(std::move(second));
    ASSERT_EQ(root.children().size(), 1u);
    EXPECT_EQ(root.children()[0]->top, 0);
    EXPECT_TRUE(root.activityRows().empty());
}

TEST_F(Rows, CollectActivitiesListsSubGroupsFirst)
{
    Group g("", "", codeWith({"A"}), nullptr);
    g.addChild(row(x));
    g.addChild(row(y));
    // The sub-group is added after both rows, yet its z is collected before x and y. The group's
    // own rows keep the order they were added in.
    auto sub = group("A", &g);
    sub->addChild(row(z));
    g.addChild(std::move(sub));
    EXPECT_EQ(g.collectActivities(), (std::vector<const Activity*>{&z, &x, &y}));
}

TEST_F(Rows, ActivityCountCountsHiddenRowsOnlyWhenAsked)
{
    Group root("", "", codeWith({"A"}), nullptr);
    root.addChild(row(x));
    auto rolled = group("A", &root);
    rolled->rolledUp = true;
    rolled->addChild(row(y, true));
    rolled->addChild(row(z, true));
    // Moving the unique_ptr hands over ownership but leaves the group at its address, so this
    // pointer stays usable while root lives.
    Group* rolledPtr = rolled.get();
    root.addChild(std::move(rolled));

    EXPECT_EQ(rolledPtr->activityCount(false), 0);
    EXPECT_EQ(rolledPtr->activityCount(true), 2);
    // Only x is visible, which gives 1. Counting hidden rows adds y and z from the rolled-up
    // group, 1 + 2 = 3.
    EXPECT_EQ(root.activityCount(false), 1);
    EXPECT_EQ(root.activityCount(true), 3);
}

TEST_F(Rows, CloneCopiesTheTreeWithoutParents)
{
    Group root("", "", codeWith({"B", "A"}), nullptr);
    root.height = 97.0;
    // This group gets an ordering of its own for its child S, separate from the B, A ordering of
    // root.
    auto a = group("A", &root, codeWith({"S"}));
    a->top = 10;
    a->rolledUp = true;
    a->addChild(group("S", a.get()));
    a->addChild(row(x));
    root.addChild(std::move(a));
    root.addChild(group("B", &root));
    root.addChild(row(y));

    std::unique_ptr<OrganizedItem> copy = root.clone();
    ASSERT_EQ(copy->kind(), OrganizedItemKind::CodeValueGroup);
    const auto& clone = static_cast<const Group&>(*copy);
    EXPECT_EQ(clone.parent(), nullptr);
    EXPECT_EQ(clone.height, 97.0);
    EXPECT_EQ(childValues(clone), (std::vector<wxString>{"B", "A"}));
    // Index 1 is A, because the ordering puts B first although A was added first.
    const Group& ca = *clone.children()[1];
    EXPECT_EQ(ca.parent(), nullptr);
    EXPECT_EQ(ca.top, 10);
    EXPECT_TRUE(ca.rolledUp);
    ASSERT_EQ(ca.children().size(), 1u);
    EXPECT_EQ(ca.children()[0]->parent(), nullptr);
    // Rows are copies, not the same items.
    ASSERT_EQ(ca.activityRows().size(), 1u);
    EXPECT_NE(ca.activityRows()[0].get(), root.children()[1]->activityRows()[0].get());
    // Compares activity pointers: the cloned rows are new items but still refer to the same
    // activities.
    EXPECT_EQ(clone.collectActivities(), root.collectActivities());
    // The clone keeps the ordering of its children for later additions.
    auto& mutableClone = const_cast<Group&>(clone);
    // "<unassigned>" goes in before A0 and must still end up behind it, which shows that later
    // additions to a clone are sorted too.
    mutableClone.addChild(group("<unassigned>"));
    mutableClone.addChild(group("A0"));
    EXPECT_EQ(childValues(clone), (std::vector<wxString>{"B", "A", "A0", "<unassigned>"}));
}

TEST_F(Rows, BottomEdgeSearch)
{
    // A group at 0 of height 57.9 holding rows at 21.7 (18.6 tall) and
    // 39.2 (18); a sub-group at 60 of height 40.
    Group root("", "", codeWith({"A"}), nullptr);
    root.height = 100.5;
    auto a = group("A", &root);
    a->height = 57.9;
    auto r1 = row(x);
    r1->top = 21.7;
    // Top and height are each cut to whole units before they are added. The plain sum, 21.7 + 18.6
    // = 40.3, would give 40 instead.
    r1->height = 18.6;  // edge 21 + 18 = 39
    auto r2 = row(y, true);
    r2->top = 39.2;
    r2->height = 18.0;  // edge 57, hidden rows count too
    a->addChild(std::move(r1));
    a->addChild(std::move(r2));
    auto sub = group("S", a.get());
    sub->top = 60;
    sub->height = 40.0;  // edge 100
    a->addChild(std::move(sub));
    root.addChild(std::move(a));

    struct Case {
        double start, length, expected;
    };
    // The edges on offer are 39, 57 and 100, and the largest one not beyond start + length wins.
    // The limit is inclusive: 40 + 17 = 57 finds 57, and a length of 56 from 0 falls back to 39.
    // Results are positions, not distances from start.
    const Case cases[] = {
        {0, 60, 57}, {0, 56, 39}, {0, 38, 0}, {0, 100, 100}, {0, 1000, 100}, {40, 17, 57},
    };
    for (const Case& c : cases) {
        // Passed by reference and reset for each case. The 0 survives when no edge fits, as with
        // length 38.
        double best = 0.0;
        root.findBottomEdge(c.start, c.length, best);
        EXPECT_EQ(best, c.expected) << c.start << " " << c.length;
    }
}

}  // namespace

}  // namespace codevaluegrouptest
