/*
 * Checks the items an organization is made of: activity rows and relationship lines. A row holds
 * one entry per storepoint, each with an activity and a style, and one storepoint is its own,
 * which activity() and barStyle() read from. A relationship line derives its end flags from the
 * relationship given to it. Cloning must yield the same kind of item with the same field values.
 */
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "layout/barstyle.h"
#include "model/activity.h"
#include "model/storepoint.h"
#include "organize/baritems.h"

namespace organizeditemtest {

namespace {

std::shared_ptr<Storepoint> makeStorepoint(const char* name)
{
    return std::make_shared<Storepoint>(name, nullptr, schedule::Day, false);
}

TEST(OrganizedActivity, EntriesPerStorepoint)
{
    auto own = makeStorepoint("own");
    auto compared = makeStorepoint("compared");
    Activity a("A100", schedule::Day);
    Activity other("A200", schedule::Day);

    OrganizedBarActivity item;
    EXPECT_EQ(item.activity(), nullptr);

    // The last argument makes this storepoint the item's own one.
    EXPECT_TRUE(item.addActivity(own, &a, true));
    // The second entry for a storepoint is refused whatever it asks.
    EXPECT_FALSE(item.addActivity(own, &other, true));
    EXPECT_TRUE(item.addActivity(compared, nullptr, false));
    // Being refused, this call must not switch the own storepoint either, which the next checks
    // confirm.
    EXPECT_FALSE(item.addActivity(compared, &other, true));

    EXPECT_EQ(item.storepoint(), own);
    EXPECT_EQ(item.activity(), &a);
    // A null result does not tell an entry without activity from a storepoint without entry. The
    // style lookup does tell them apart, because it throws for the latter.
    EXPECT_EQ(item.activityIn(compared), nullptr);
    EXPECT_EQ(item.activityIn(makeStorepoint("unknown")), nullptr);

    // A fresh entry has no style; an entry without activity takes one.
    EXPECT_EQ(item.barStyle(), nullptr);
    auto style = std::make_shared<BarDrawingInfo>();
    EXPECT_TRUE(item.setBarStyle(compared, style));
    EXPECT_EQ(item.barStyleIn(compared), style);

    auto unknown = makeStorepoint("unknown");
    EXPECT_FALSE(item.setBarStyle(unknown, style));
    EXPECT_FALSE(item.setStorepoint(unknown));
    EXPECT_EQ(item.storepoint(), own);
    // Written out instead of using EXPECT_THROW so that the message can be compared as well.
    try {
        item.barStyleIn(unknown);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "invalid storepoint specified");
    }

    // Switching the own storepoint redirects both getters at once: the activity becomes null and
    // the style is the one set for compared.
    EXPECT_TRUE(item.setStorepoint(compared));
    EXPECT_EQ(item.activity(), nullptr);
    EXPECT_EQ(item.barStyle(), style);
}

TEST(OrganizedActivity, NoOwnStorepointMeansNoStyle)
{
    OrganizedBarActivity item;
    // Unlike activity(), which returns null on an empty item, the style getter throws.
    EXPECT_THROW(item.barStyle(), std::runtime_error);
}

TEST(OrganizedBarActivity, CloneKeepsFieldsAndSharesStyles)
{
    auto own = makeStorepoint("own");
    Activity a("A100", schedule::Day);
    OrganizedBarActivity item;
    item.addActivity(own, &a, true);
    auto style = std::make_shared<BarDrawingInfo>();
    item.setBarStyle(own, style);
    item.index = 4;
    item.top = 21.5;
    item.height = 18.0;
    item.hidden = true;

    std::unique_ptr<OrganizedItem> copy = item.clone();
    ASSERT_EQ(copy->kind(), OrganizedItemKind::BarActivity);
    auto* bar = dynamic_cast<OrganizedBarActivity*>(copy.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->storepoint(), own);
    EXPECT_EQ(bar->activity(), &a);
    // Compares pointers: the clone shares the style object, so a change to the style would show in
    // both rows.
    EXPECT_EQ(bar->barStyle(), style);
    EXPECT_EQ(bar->index, 4);
    EXPECT_EQ(bar->top, 21.5);
    EXPECT_EQ(bar->height, 18.0);
    EXPECT_TRUE(bar->hidden);
}

TEST(OrganizedBarRelationship, EndFlagsFollowTheType)
{
    struct Case {
        Relationship::Type type;
        bool fromStart;
        bool toStart;
    };
    // The first word of a type decides the predecessor's end and the second the successor's.
    // StartToFinish, for example, leaves from the start (true) and arrives at the finish (false).
    const Case cases[] = {
        {Relationship::StartToStart, true, true},
        {Relationship::StartToFinish, true, false},
        {Relationship::FinishToStart, false, true},
        {Relationship::FinishToFinish, false, false},
    };
    Activity p("P", schedule::Day);
    Activity s("S", schedule::Day);
    for (const Case& c : cases) {
        Relationship r(&p, &s);
        r.setType(c.type);
        r.setLag({2, schedule::Day});
        OrganizedBarRelationship line;
        line.setRelationship(r);
        EXPECT_EQ(line.predecessorFromStart, c.fromStart) << c.type;
        EXPECT_EQ(line.successorToStart, c.toStart) << c.type;
        EXPECT_EQ(line.type, c.type);
        EXPECT_EQ(line.relationship, r);

        auto copy = line.clone();
        ASSERT_EQ(copy->kind(), OrganizedItemKind::BarRelationship);
        // The static_cast is valid only because the kind was asserted just before.
        EXPECT_EQ(static_cast<OrganizedBarRelationship&>(*copy).relationship, r);
    }
}

TEST(OrganizedBarRelationship, FreshLineHasUnknownGeometry)
{
    OrganizedBarRelationship line;
    EXPECT_EQ(line.relationship.getType(), Relationship::Unset);
    // -1 marks a position or height not yet computed, since 0 would be a valid one.
    EXPECT_EQ(line.predecessorTop, -1.0);
    EXPECT_EQ(line.successorHeight, -1.0);
    EXPECT_EQ(line.barStyle, nullptr);
}

}  // namespace

}  // namespace organizeditemtest
