/*
 * Checks storepoints, each of which pairs an identity, dates and properties with an activity
 * manager of its own. The fixture replaces the clock with a fixed one, so creation times can be
 * compared exactly and tests move time on by hand. One group of tests fills a source and compares
 * what a child and a clone take over from it. The others cover property lookup, the update period,
 * the sort orders and the proposals for new activity identifiers.
 */
#include <algorithm>
#include <any>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "base/clock.h"
#include "calendar/calendar.h"
#include "managercompare.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"

namespace storepointtest {

using namespace schedule;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

namespace {

ptime at(const char* text)
{
    return time_from_string(text);
}

// By default the manager has no calendars. Passing true for calendars gives it the three standard
// ones, but without making one of them the default.
StorepointPtr makeStorepoint(const char* name = "Storepoint 1", bool calendars = false,
                             BaseUnit unit = Day)
{
    return std::make_shared<Storepoint>(name, nullptr, unit, calendars);
}

// ASSERT_TRUE leaves only the function it stands in, so after a failure here the calling test
// still runs on, with the remaining activities not added.
void addActivities(Storepoint& s, const std::vector<std::string>& ids)
{
    for (const std::string& id : ids)
        ASSERT_TRUE(s.activityManager()->addActivity(Activity(id, Day))) << id;
}

class StorepointTest : public ::testing::Test {
protected:
    // Must be declared before the member that installs it: members are destroyed in reverse order,
    // so the clock outlives its installation. The fraction of .75 seconds shows whether creation
    // times are cut to whole seconds.
    qrv::FixedClock clock{at("2014-06-15 13:14:15.75")};
    qrv::ScopedClock installed{clock};
};

TEST_F(StorepointTest, NewStorepoint)
{
    const StorepointPtr s = makeStorepoint("Baseline", true, Hour);
    EXPECT_EQ(s->getName(), "Baseline");
    EXPECT_EQ(s->identifier.version(), boost::uuids::uuid::version_random_number_based);
    EXPECT_EQ(s->identifier.variant(), boost::uuids::uuid::variant_rfc_4122);
    EXPECT_TRUE(s->parentIdentifier.is_nil());
    EXPECT_EQ(s->creationTime(), at("2014-06-15 13:14:15"));
    EXPECT_EQ(s->idIncrement(), 10u);
    EXPECT_TRUE(s->dataDate.is_not_a_date_time());
    EXPECT_TRUE(s->proposedDataDate.is_not_a_date_time());
    EXPECT_TRUE(s->properties().empty());
    EXPECT_EQ(s->activityManager()->baseUnit(), Hour);
    EXPECT_EQ(s->activityManager()->activityCount(), 0u);
    // No start has been set yet, and the answer is midnight of the clock's day.
    EXPECT_EQ(s->projectStart(), at("2014-06-15 00:00:00"));
    EXPECT_EQ(s->getActivityManager().get(), s->activityManager());

    std::vector<std::string> names;
    for (const auto& c : s->activityManager()->calendars())
        names.push_back(c->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"5 Day", "6 Day", "7 Day"}));
    EXPECT_FALSE(s->activityManager()->getDefaultCalendar());
    EXPECT_TRUE(makeStorepoint()->activityManager()->calendars().empty());

    // Identities are drawn anew each time.
    std::set<std::string> ids;
    // The clock stands still during the loop, so identifiers derived from the time alone would
    // collide and shrink the set.
    for (int i = 0; i < 50; ++i)
        ids.insert(boost::uuids::to_string(makeStorepoint()->identifier));
    EXPECT_EQ(ids.size(), 50u);

    // The start is kept in the activity manager, and setting it on the storepoint writes through
    // to there.
    s->setProjectStart(at("2014-07-01 08:00:00"));
    EXPECT_EQ(s->activityManager()->storedProjectStart(), at("2014-07-01 08:00:00"));
}

TEST_F(StorepointTest, Properties)
{
    const StorepointPtr s = makeStorepoint();
    // The const reference selects the read-only overload of property(), which throws on a missing
    // key where the other one inserts.
    const Storepoint& readOnly = *s;
    try {
        readOnly.property("legacy-version");
        ADD_FAILURE() << "read-only lookup of a missing key";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "invalid metadata key");
    }
    // The lookup that threw has left no entry behind.
    EXPECT_FALSE(s->hasProperty("legacy-version"));
    EXPECT_FALSE(s->property("legacy-version").has_value());  // inserts an empty value
    EXPECT_TRUE(s->hasProperty("legacy-version"));
    // The key now exists with an empty value, so the read-only lookup returns that instead of
    // throwing. A caller who only wants to know whether a key is there should use hasProperty(),
    // which inserts nothing.
    EXPECT_FALSE(readOnly.property("legacy-version").has_value());

    // The non-const overload returns a reference, so assigning to the result stores the value
    // under the key.
    s->property("legacy-version") = 3;
    s->property("legacy-revision") = 14;
    EXPECT_EQ(std::any_cast<int>(readOnly.property("legacy-version")), 3);
    EXPECT_EQ(std::any_cast<int>(readOnly.property("legacy-revision")), 14);
}

// A source with every copied field set away from its default.
StorepointPtr populatedSource()
{
    const StorepointPtr s = makeStorepoint("Update 3", true);
    addActivities(*s, {"A10", "A20"});
    ActivityManager& m = *s->activityManager();
    Relationship r(m.findActivity("A10"), m.findActivity("A20"));
    r.setType(Relationship::FinishToStart);
    m.relate(r, true);
    m.setDefaultCalendar(m.calendars()[1]);
    m.addExplanation(m.findActivity("A20"), Explanation("client", ExplanationType::OpenFinish));
    s->setProjectStart(at("2014-01-06 08:00:00"));
    // Differs from the initial 10, so a copy that lost the setting would show.
    s->setIdIncrement(5);
    s->dataDate = at("2014-03-01 00:00:00");
    s->proposedDataDate = at("2014-03-10 00:00:00");
    // Gives the source a parent of its own. A child must replace it with the source's identifier,
    // while a clone must keep it.
    s->parentIdentifier = newStorepointIdentifier();
    s->property("legacy-version") = 2;
    return s;
}

TEST_F(StorepointTest, ChildIsANewIdentityWithAnIndependentSchedule)
{
    const StorepointPtr source = populatedSource();
    // A copy taken before the child exists, to prove at the end that editing the child left the
    // source's schedule as it was.
    const ActivityManager sourceBefore(*source->activityManager());
    // Moves time on so that the child's creation time can be told from the source's.
    clock.set(at("2014-06-16 09:00:00"));

    const StorepointPtr child = source->createChild("Update 4");
    EXPECT_EQ(child->getName(), "Update 4");
    EXPECT_NE(child->identifier, source->identifier);
    EXPECT_EQ(child->identifier.version(), boost::uuids::uuid::version_random_number_based);
    EXPECT_EQ(child->parentIdentifier, source->identifier);
    EXPECT_EQ(child->creationTime(), at("2014-06-16 09:00:00"));
    EXPECT_EQ(child->idIncrement(), 5u);
    EXPECT_EQ(child->dataDate, source->dataDate);
    EXPECT_EQ(child->proposedDataDate, source->proposedDataDate);
    EXPECT_EQ(child->projectStart(), at("2014-01-06 08:00:00"));
    EXPECT_EQ(std::any_cast<int>(child->property("legacy-version")), 2);

    // Equal content and separate objects are checked apart, since a copy that shared activities
    // with the source would pass the first check and still let edits leak across.
    EXPECT_TRUE(qvtest::sameManager(*source->activityManager(), *child->activityManager()));
    EXPECT_TRUE(qvtest::sharesNothing(*source->activityManager(), *child->activityManager()));

    // Edits of the child reach neither the source's schedule nor its
    // properties.
    child->activityManager()->deleteActivity("A10");
    child->activityManager()->addActivity(Activity("B1", Day));
    child->setProjectStart(at("2015-01-01 00:00:00"));
    child->property("legacy-version") = 7;
    EXPECT_TRUE(qvtest::sameManager(sourceBefore, *source->activityManager()));
    EXPECT_EQ(std::any_cast<int>(source->property("legacy-version")), 2);
}

TEST_F(StorepointTest, CloneIsAnExactDuplicateWithItsOwnSchedule)
{
    const StorepointPtr source = populatedSource();
    clock.set(at("2014-06-16 09:00:00"));
    const StorepointPtr copy = source->clone();
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->getName(), source->getName());
    EXPECT_EQ(copy->identifier, source->identifier);
    EXPECT_EQ(copy->parentIdentifier, source->parentIdentifier);
    // The clock has moved on to 16 June, so this shows that a clone keeps the original creation
    // time, unlike a child.
    EXPECT_EQ(copy->creationTime(), at("2014-06-15 13:14:15"));
    EXPECT_EQ(copy->idIncrement(), 5u);
    EXPECT_NE(copy->activityManager(), source->activityManager());
    EXPECT_TRUE(qvtest::sameManager(*source->activityManager(), *copy->activityManager()));
    EXPECT_TRUE(qvtest::sharesNothing(*source->activityManager(), *copy->activityManager()));
}

TEST_F(StorepointTest, UpdatePeriod)
{
    const StorepointPtr s = makeStorepoint();
    struct Case {
        const char *from, *to;
        bool overlaps;
    };
    // The period is closed at both ends: with 1 to 10 March, a span that only touches 1 March or
    // 10 March still overlaps.
    const std::vector<Case> cases = {
        {"2014-03-05", "2014-03-20", true},   // starts inside
        {"2014-02-20", "2014-03-01", true},   // ends on the data date
        {"2014-02-20", "2014-03-15", true},   // covers the period
        {"2014-03-10", "2014-03-11", true},   // starts on the proposed data date
        {"2014-03-11", "2014-03-20", false},  // after
        {"2014-02-01", "2014-02-28", false},  // before
    };
    const auto day = [](const char* d) { return ptime(boost::gregorian::from_string(d)); };
    // Both dates are still unset here, and without an update period no span overlaps, whatever its
    // dates.
    for (const Case& c : cases)
        EXPECT_FALSE(s->overlapsUpdatePeriod(day(c.from), day(c.to))) << "no update: " << c.from;

    s->dataDate = day("2014-03-01");
    s->proposedDataDate = day("2014-03-10");
    for (const Case& c : cases)
        EXPECT_EQ(s->overlapsUpdatePeriod(day(c.from), day(c.to)), c.overlaps)
            << c.from << " to " << c.to;

    EXPECT_TRUE(s->isInUpdatePeriod(day("2014-03-01")));
    EXPECT_TRUE(s->isInUpdatePeriod(day("2014-03-10")));
    // The end is the instant of midnight and not the whole day, so one microsecond later on 10
    // March is already outside.
    EXPECT_FALSE(s->isInUpdatePeriod(day("2014-03-10") + boost::posix_time::microseconds(1)));
    EXPECT_FALSE(s->isInUpdatePeriod(day("2014-02-28")));
}

TEST_F(StorepointTest, Orderings)
{
    const StorepointPtr a = makeStorepoint("Zeta"), b = makeStorepoint("alpha"),
                        c = makeStorepoint("Beta");
    a->dataDate = at("2014-03-01 00:00:00");
    c->dataDate = at("2014-02-01 00:00:00");  // b's stays unset, after every date
    // One second is the smallest step that counts, because creation times keep whole seconds.
    clock.set(at("2014-06-15 13:14:16"));
    const StorepointPtr d = makeStorepoint("Beta");

    std::vector<StorepointPtr> list = {a, b, c};
    // Captures the list by reference, so each call reports the order left by the latest sort.
    const auto names = [&list] {
        std::vector<std::string> out;
        for (const auto& s : list)
            out.emplace_back(s->getName().utf8_str());
        return out;
    };
    std::sort(list.begin(), list.end(), storepointNameLess);
    // The comparison is case-sensitive: capitals come before small letters, which puts "Zeta"
    // ahead of "alpha".
    EXPECT_EQ(names(), (std::vector<std::string>{"Beta", "Zeta", "alpha"}));
    std::sort(list.begin(), list.end(), storepointDataDateLess);
    EXPECT_EQ(names(), (std::vector<std::string>{"Beta", "Zeta", "alpha"}));
    // Swapping the arguments gives descending order, and the storepoint without a data date moves
    // from last to first.
    std::sort(list.begin(), list.end(),
              [](const auto& x, const auto& y) { return storepointDataDateLess(y, x); });
    EXPECT_EQ(names(), (std::vector<std::string>{"alpha", "Zeta", "Beta"}));
    EXPECT_TRUE(storepointCreationLess(a, d));
    // Equal creation times compare as not less, and so do the equal names below. std::sort needs
    // this strictness from a comparison.
    EXPECT_FALSE(storepointCreationLess(a, b));
    EXPECT_FALSE(storepointNameLess(c, d));
}

TEST_F(StorepointTest, UniqueActivityIdStepsFromStartPlusOffset)
{
    const StorepointPtr s = makeStorepoint();
    addActivities(*s, {"A10", "A20", "A30"});
    s->setIdIncrement(10);
    // With the increment of 10 as the step, 10, 20 and 30 are taken, so 40 is the first free
    // number.
    EXPECT_EQ(s->uniqueActivityId("A", 10, 0, 0), "A40");  // step 0: the increment
    // Steps of 5 from 10: 10 is taken and 15 is free.
    EXPECT_EQ(s->uniqueActivityId("A", 10, 5, 0), "A15");
    EXPECT_EQ(s->uniqueActivityId("A", 0, 10, 20), "A40");  // from 20 on
    // The numbers passed in stand in for those of the activities: only 10 and 20 count as taken,
    // so A30 is proposed although the schedule already has it.
    EXPECT_EQ(s->uniqueActivityId("A", 10, 10, 0, {10, 20}), "A30");
}

// Proposals among activities, against hand-worked answers.
TEST_F(StorepointTest, NextActivityId)
{
    struct Case {
        std::vector<std::string> ids;
        uint32_t increment;
        const char* after;
        const char* expected;
    };
    // When the gap to the next number is above the increment, the proposal is the number plus the
    // increment: A10 before A40 gives A20. Otherwise it is halfway, rounded down: A11 before A20
    // gives A15. A gap of 1 has no room, so the search moves on, as from A9 to A10 and then past
    // the end to A20. An identifier that is not found counts as the last one, and an empty
    // schedule gives "10" whatever the increment.
    const std::vector<Case> cases = {
        {{}, 5, "", "10"},
        {{}, 10, "A10", "10"},
        {{"A10", "A20", "A30"}, 10, "A30", "A40"},
        {{"A10", "A20", "A30"}, 10, "X99", "A40"},
        {{"A10", "A20", "A30"}, 10, "", "A40"},
        {{"A10", "A20", "A30"}, 10, "a10", "A40"},  // case-sensitive
        {{"A10", "A20", "A30"}, 10, "A10", "A15"},  // gap 10 is not above the increment
        {{"A30", "A10", "A20"}, 10, "A10", "A15"},  // identifier order, not addition order
        {{"A10", "A11", "A20"}, 10, "A10", "A15"},  // no room after A10: go on from A11
        {{"A10", "A11", "A12"}, 10, "A10", "A22"},  // no room at all: after the last
        {{"A10", "A12"}, 10, "A10", "A11"},
        {{"A10", "A40"}, 10, "A10", "A20"},
        {{"A10", "B5"}, 10, "A10", "A20"},         // next one has another prefix
        {{"A10", "A11", "B5"}, 10, "A10", "A21"},  // ... also after moving on
        {{"A10", "A20"}, 3, "A10", "A13"},
        {{"A10", "A9"}, 10, "A9", "A20"},  // numbers, not texts, order
    };
    for (const Case& c : cases) {
        const StorepointPtr s = makeStorepoint();
        addActivities(*s, c.ids);
        s->setIdIncrement(c.increment);
        const std::size_t before = s->activityManager()->activityCount();
        EXPECT_EQ(s->nextActivityId(c.after), c.expected)
            << "after " << c.after << " among " << c.ids.size();
        // A proposal only names an identifier; adding the activity is left to the caller.
        EXPECT_EQ(s->activityManager()->activityCount(), before);
    }
}

TEST_F(StorepointTest, NextActivityIdWrapsAround)
{
    const StorepointPtr s = makeStorepoint();
    ASSERT_TRUE(s->activityManager()->addActivity(Activity("Z999999999", Day)));
    s->setIdIncrement(4294967295u);  // adding it is subtracting one
    // The sum wraps at 32 bits: 999999999 + 4294967295 - 4294967296 = 999999998. That number is
    // free, so it is accepted although it lies below the last one.
    EXPECT_EQ(s->nextActivityId("Z999999999"), "Z999999998");
}

}  // namespace

}  // namespace storepointtest
