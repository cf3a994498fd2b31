/*
 * Checks how a project keeps its set of storepoints: adding, replacing and removing them, the
 * signals sent on the way, the choice of the newest and the making of free names. Notices
 * subscribes to the signals and logs them as signed names, so one comparison covers both what
 * happened and in which order. The newest is chosen by creation time, data date, proposed data
 * date, activity creation times and name, a later key counting only when the earlier ones are
 * equal.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/nil_generator.hpp>

#include "base/clock.h"
#include "model/activity.h"
#include "base/text.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"

namespace storepointstest {

using boost::posix_time::not_a_date_time;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

namespace {

// Records the project's storepoint notices in the order they came.
struct Notices {
    explicit Notices(ProjectData& project)
        : added(project.storepointAdded.connect(
              [this](StorepointPtr s) { log.push_back("+" + qrv::toUtf8(s->getName())); })),
          removed(project.storepointRemoved.connect(
              [this](StorepointPtr s) { log.push_back("-" + qrv::toUtf8(s->getName())); }))
    {
    }
    // Declared before the connections, so it exists before the first notice and outlives the last.
    std::vector<std::string> log;
    boost::signals2::scoped_connection added;
    boost::signals2::scoped_connection removed;
};

// A null created leaves the activity without a creation time.
void addActivity(Storepoint& s, const char* id, const char* created)
{
    Activity values(id, schedule::Day);
    values.setCreationTime(created ? time_from_string(created) : ptime(not_a_date_time));
    ASSERT_TRUE(s.activityManager()->addActivity(values));
}

}  // namespace

TEST(ProjectStorepoints, AddRemoveAndReplaceNotifyAndRefuse)
{
    ProjectData project;
    Notices notices(project);

    auto one = project.createStorepoint("One", true);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->project(), &project);
    EXPECT_EQ(one->activityManager()->calendars().size(), 3u);
    EXPECT_FALSE(project.addStorepoint(nullptr));
    EXPECT_TRUE(project.addStorepoint(one));  // already there: stays once
    EXPECT_EQ(project.storepointSet().size(), 1u);

    auto child = project.createChildStorepoint("Child", one);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->parentIdentifier, one->identifier);
    EXPECT_TRUE(project.hasStorepoint(child));
    EXPECT_EQ(project.createChildStorepoint("Orphan", nullptr), nullptr);

    // Made for this project but not added to it, so the project treats it as unknown until
    // replaceStorepoint puts it in.
    auto stranger = std::make_shared<Storepoint>("Stranger", &project, schedule::Day, false);
    EXPECT_FALSE(project.hasStorepoint(stranger));
    EXPECT_FALSE(project.removeStorepoint(stranger));
    EXPECT_FALSE(project.removeStorepoint(nullptr));
    EXPECT_FALSE(project.removeStorepointById(boost::uuids::nil_uuid()));
    EXPECT_FALSE(project.removeStorepointById(stranger->identifier));
    EXPECT_FALSE(project.replaceStorepoint(stranger->identifier, stranger));
    EXPECT_FALSE(project.replaceStorepoint(boost::uuids::nil_uuid(), stranger));
    EXPECT_FALSE(project.replaceStorepoint(one->identifier, nullptr));
    EXPECT_EQ(project.storepointSet().size(), 2u);

    EXPECT_TRUE(project.replaceStorepoint(one->identifier, stranger));
    EXPECT_FALSE(project.hasStorepoint(one));
    EXPECT_TRUE(project.hasStorepoint(stranger));
    EXPECT_TRUE(project.removeStorepointById(child->identifier));
    EXPECT_TRUE(project.removeStorepoint(stranger));
    EXPECT_TRUE(project.storepointSet().empty());

    // The second +One comes from adding a storepoint that was already there. Replacing sends the
    // removal first and then the addition, and the refused calls leave no entry.
    const std::vector<std::string> expected{"+One",     "+One",    "+Child",  "-One",
                                            "+Stranger", "-Child", "-Stranger"};
    EXPECT_EQ(notices.log, expected);
}

TEST(ProjectStorepoints, NewestGoesByTheFiveKeysInTurn)
{
    // A standing clock gives the storepoints equal creation times, so the later keys get their
    // turn.
    const qrv::FixedClock clock(time_from_string("2024-03-01 09:00:00"));
    const qrv::ScopedClock scoped(clock);
    ProjectData project;
    EXPECT_EQ(project.newestStorepoint(), nullptr);
    auto a = project.createStorepoint("A", false);
    auto b = project.createStorepoint("B", false);

    // All times equal and no activities: the greater name.
    EXPECT_EQ(project.newestStorepoint(), b);

    // An activity created later outweighs the name.
    addActivity(*a, "A10", "2024-02-01 08:00:00");
    // Both of B's activities are older than A10 of 1 February, so A wins although B has more
    // activities and the greater name.
    addActivity(*b, "B10", "2024-01-15 08:00:00");
    addActivity(*b, "B20", "2024-01-31 08:00:00");
    EXPECT_EQ(project.newestStorepoint(), a);
    // A schedule without activities counts as the newest of all.
    auto c = project.createStorepoint("C", false);
    EXPECT_EQ(project.newestStorepoint(), c);
    // C would otherwise still beat A at the next check, where neither has a proposed data date.
    ASSERT_TRUE(project.removeStorepoint(c));

    // The proposed data date outweighs the activities, the data date
    // outweighs that, an unset date counting as later than a real one.
    b->proposedDataDate = time_from_string("2024-03-10 00:00:00");
    EXPECT_EQ(project.newestStorepoint(), a);  // a's is unset
    a->proposedDataDate = time_from_string("2024-03-09 00:00:00");
    EXPECT_EQ(project.newestStorepoint(), b);
    a->dataDate = time_from_string("2024-03-02 00:00:00");
    b->dataDate = time_from_string("2024-03-01 00:00:00");
    EXPECT_EQ(project.newestStorepoint(), a);

    // The creation time outweighs everything.
    b->creationTime() = time_from_string("2024-03-01 09:00:01");
    // One second is enough. The keys were changed after the storepoints had been added, so the
    // newest has to be found from their present values.
    EXPECT_EQ(project.newestStorepoint(), b);
}

TEST(ProjectStorepoints, UniqueNameSkipsTheProjectsNames)
{
    ProjectData project;
    project.createStorepoint("Update 9", false);
    project.createStorepoint("Update 10", false);
    // Counting on from 9 meets the taken Update 10 and stops at 11; without digits the count
    // starts at 1, which is free.
    EXPECT_EQ(project.uniqueStorepointName("Update 9"), "Update 11");
    EXPECT_EQ(project.uniqueStorepointName("Update"), "Update 1");
}

}  // namespace storepointstest
