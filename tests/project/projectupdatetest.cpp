/*
 * Checks the life of an update: beginUpdate starts it, and commitUpdate or abandonUpdate ends it.
 * An update works either on a copy put in the place of the shown storepoint or on a new child
 * beside it. The storepoint it began from is kept meanwhile, so that abandoning can bring it back
 * and take out what the update made. The fixture supplies a project with one storepoint holding
 * activity A10; the tests add A20 to the updated one to tell the two schedules apart.
 */
#include <memory>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/clock.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"

namespace projectupdatetest {

using boost::posix_time::time_from_string;

namespace {

class ProjectUpdate : public testing::Test {
protected:
    ProjectUpdate() : scoped_(clock_)
    {
        base_ = project_.createStorepoint("Storepoint 1", true);
        addActivity(*base_, "A10");
    }

    // A fatal assertion needs a function returning void, and it ends only this helper, not the
    // test that called it.
    static void addActivity(Storepoint& s, const char* id)
    {
        ASSERT_TRUE(s.activityManager()->addActivity(Activity(id, schedule::Day))) << id;
    }

    // Looks by identifier because an in-place update swaps the object while the identifier stays;
    // null when the project has none.
    StorepointPtr withId(const boost::uuids::uuid& id) const
    {
        for (const auto& s : project_.storepointSet())
            if (s->identifier == id)
                return s;
        return nullptr;
    }

    // The order of these members matters: the clock is made first, then put in force, and only
    // then is the project built. They are destroyed the other way round.
    qrv::FixedClock clock_{time_from_string("2024-03-01 09:00:00")};
    qrv::ScopedClock scoped_;
    ProjectData project_;
    StorepointPtr base_;
};

}  // namespace

TEST_F(ProjectUpdate, AbandoningRestoresTheShownStorepoint)
{
    base_->dataDate = time_from_string("2024-03-01 00:00:00");
    StorepointPtr updated = project_.beginUpdate("ignored", false);
    // An exact copy is updated; the storepoint itself is set aside.
    EXPECT_NE(updated, base_);
    EXPECT_EQ(updated->identifier, base_->identifier);
    EXPECT_EQ(project_.shownStorepoint(), updated);
    EXPECT_TRUE(project_.isUpdating());
    EXPECT_EQ(project_.updateStorepoint(), base_);

    addActivity(*updated, "A20");
    updated->proposedDataDate = time_from_string("2024-03-08 00:00:00");
    project_.abandonUpdate();

    EXPECT_FALSE(project_.isUpdating());
    EXPECT_EQ(project_.updateStorepoint(), nullptr);
    ASSERT_EQ(project_.storepointSet().size(), 1u);
    const StorepointPtr restored = withId(base_->identifier);
    // The very storepoint comes back.
    EXPECT_EQ(restored, base_);
    EXPECT_EQ(project_.shownStorepoint(), restored);
    EXPECT_TRUE(restored->activityManager()->hasActivity("A10"));
    EXPECT_FALSE(restored->activityManager()->hasActivity("A20"));
    EXPECT_TRUE(restored->proposedDataDate.is_not_a_date_time());
    EXPECT_EQ(restored->creationTime(), base_->creationTime());
}

TEST_F(ProjectUpdate, AbandoningRemovesTheChildItMade)
{
    // With true the base stays in the project and the child names it as its parent.
    StorepointPtr child = project_.beginUpdate("Update 1", true);
    ASSERT_TRUE(child);
    EXPECT_NE(child, base_);
    EXPECT_EQ(child->parentIdentifier, base_->identifier);
    EXPECT_TRUE(project_.hasStorepoint(child));
    // As the begin-update command does: show the newest, which is the child.
    project_.activeLayout()->showNewestStorepoint();
    ASSERT_EQ(project_.shownStorepoint(), child);
    addActivity(*child, "A20");

    project_.abandonUpdate();
    EXPECT_FALSE(project_.hasStorepoint(child));
    ASSERT_EQ(project_.storepointSet().size(), 1u);
    EXPECT_EQ(project_.shownStorepoint()->identifier, base_->identifier);
    EXPECT_FALSE(project_.shownSchedule()->hasActivity("A20"));
}

TEST_F(ProjectUpdate, AbandoningKeepsAStorepointTheLayoutShowsThatTheUpdateDidNotMake)
{
    StorepointPtr other = project_.createStorepoint("Other", false);
    LayoutData& layout = *project_.activeLayout();
    // Tracking is off so that the layout shows what it is told instead of moving to the new child.
    layout.setTrackNewest(false);
    ASSERT_TRUE(layout.setStorepoint(base_, true));

    StorepointPtr child = project_.beginUpdate("Update 1", true);
    ASSERT_TRUE(child);
    // The user turns to another storepoint before cancelling.
    ASSERT_TRUE(layout.setStorepoint(other, true));
    project_.abandonUpdate();

    EXPECT_TRUE(project_.hasStorepoint(other));
    EXPECT_FALSE(project_.hasStorepoint(child));
    EXPECT_TRUE(withId(base_->identifier));
    // Base and Other remain; only the child made by the update is taken out, although the layout
    // shows something else.
    EXPECT_EQ(project_.storepointSet().size(), 2u);
}

TEST_F(ProjectUpdate, AbandoningBringsBackTheStorepointItBeganFromWhenThatHasLeft)
{
    for (const bool createNew : {false, true}) {
        SCOPED_TRACE(createNew ? "new child" : "in place");
        ProjectData project;
        const StorepointPtr base = project.createStorepoint("Storepoint 1", true);
        addActivity(*base, "A10");
        // In place, the copy carries the base's identifier, so the removal below takes the copy;
        // with a child it takes the base itself. In both cases the base is out of the project when
        // the update is abandoned.
        const StorepointPtr updated = project.beginUpdate("Update 1", createNew);
        ASSERT_TRUE(updated);
        addActivity(*updated, "A20");
        // The copy in its place goes.
        ASSERT_TRUE(project.removeStorepointById(base->identifier));

        project.abandonUpdate();
        EXPECT_FALSE(project.isUpdating());
        // One storepoint in both cases: the base is back, and the child, if there was one, is
        // gone.
        ASSERT_EQ(project.storepointSet().size(), 1u);
        const StorepointPtr back = *project.storepointSet().begin();
        EXPECT_EQ(back->identifier, base->identifier);
        EXPECT_TRUE(back->activityManager()->hasActivity("A10"));
        EXPECT_FALSE(back->activityManager()->hasActivity("A20"));
        EXPECT_EQ(project.shownStorepoint(), back);
    }
}

TEST_F(ProjectUpdate, CommitKeepsTheChangesAndAbandonOutsideAnUpdateDoesNothing)
{
    StorepointPtr child = project_.beginUpdate("Update 1", true);
    addActivity(*child, "A20");
    project_.commitUpdate();
    EXPECT_FALSE(project_.isUpdating());
    EXPECT_EQ(project_.updateStorepoint(), nullptr);

    // After a commit no update is open, so abandoning changes nothing and the child with A20
    // stays.
    project_.abandonUpdate();
    EXPECT_TRUE(project_.hasStorepoint(child));
    EXPECT_TRUE(withId(base_->identifier));
    EXPECT_TRUE(child->activityManager()->hasActivity("A20"));
}

TEST(ProjectUpdateWithoutStorepoint, IsRefused)
{
    ProjectData project;
    // A new project shows no storepoint, so there is nothing to begin from and the answer is null.
    EXPECT_EQ(project.beginUpdate("Update 1", true), nullptr);
    EXPECT_FALSE(project.isUpdating());
    EXPECT_TRUE(project.storepointSet().empty());
}

}  // namespace projectupdatetest
