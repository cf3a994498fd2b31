/*
 * Exercises ActivityManager: adding, finding, updating, deleting and listing activities, their
 * links and calendars, the project dates and the making of unused identifiers. The tests build
 * small managers from task and link, then read back state, recorded signals and captured log
 * lines. A refusal may be silent or logged, and the tests pin down which. Project dates are also
 * compared with a plain scan through a long run of random edits. The manager owns its activities,
 * so a pointer to one stays good through updates but must not be followed after a delete.
 */
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/clock.h"
#include "calendar/calendar.h"
#include "logcapture.h"
#include "model/activitymanager.h"
#include "model/timeorder.h"
#include "projectdatescan.h"

namespace activitymanagertest {

using namespace schedule;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

namespace {

ptime at(const char* text)
{
    return time_from_string(text);
}

// Dates left out stay unset, as not_a_date_time, which the project date tests use on purpose.
Activity task(const char* id, const char* start = nullptr, const char* finish = nullptr)
{
    Activity a(id, Day);
    if (start)
        a.setCurrentStart(at(start));
    if (finish)
        a.setCurrentFinish(at(finish));
    return a;
}

// Builds the value only. Neither activity knows of the link until it is passed to relate.
Relationship link(Activity* p, Activity* s, Relationship::Type type = Relationship::FinishToStart)
{
    Relationship r(p, s);
    r.setType(type);
    return r;
}

// Records the signals of a source.
struct SignalLog {
    // The slots capture this, so a log must stay where it was built. It sees only signals sent
    // after its construction, which some tests use to leave out their set-up.
    explicit SignalLog(ActivitySource& source)
        : added(source.activityAdded.connect([this](const Activity* a, const Activity* b) {
              this->added_.push_back({a, b});
          })),
          removed(source.activityRemoved.connect([this](const Activity* a) {
              removedIds.push_back(a->getId());  // still readable inside the slot
              this->removed_.push_back(a);
          })),
          cleared(source.sourceCleared.connect([this] { ++clears; }))
    {
    }
    boost::signals2::scoped_connection added, removed, cleared;
    std::vector<std::pair<const Activity*, const Activity*>> added_;
    // Kept for comparing addresses. The activity does not outlive its deletion, so its identifier
    // is copied into removedIds while the slot runs.
    std::vector<const Activity*> removed_;
    std::vector<wxString> removedIds;
    int clears = 0;
};

}  // namespace

TEST(ActivityManager, NewManagerIsEmptyAndStartsToday)
{
    // With the clock fixed, the expected midnight does not depend on the day the test runs.
    const qrv::FixedClock clock(at("2012-05-14 09:30:15"));
    const qrv::ScopedClock useClock(clock);
    const ActivityManager m(Hour);
    EXPECT_EQ(m.baseUnit(), Hour);
    EXPECT_EQ(m.count(), 0u);
    EXPECT_TRUE(m.isEmpty());
    EXPECT_FALSE(m.getDefaultCalendar());
    EXPECT_TRUE(m.calendars().empty());
    EXPECT_EQ(m.storedProjectStart(), at("2012-05-14 00:00:00"));
    // Without activities, both project dates fall back to the stored start, which a new manager
    // sets to midnight of the current day.
    EXPECT_EQ(m.projectStart(), at("2012-05-14 00:00:00"));
    EXPECT_EQ(m.projectFinish(), at("2012-05-14 00:00:00"));
}

TEST(ActivityManager, AddFindAndRefusals)
{
    ActivityManager m(Day);
    SignalLog signals(m);
    qvtest::LogCapture log;

    Activity values = task("A1");
    values.setDescription("Pour footings");
    const Activity* a1 = m.addActivity(values);
    ASSERT_NE(a1, nullptr);
    // The manager keeps a copy, so later changes to values reach it only through updateActivity.
    EXPECT_NE(a1, &values);
    EXPECT_EQ(a1->getDescription(), "Pour footings");
    ASSERT_EQ(signals.added_.size(), 1u);
    EXPECT_EQ(signals.added_[0].first, a1);
    EXPECT_EQ(signals.added_[0].second, nullptr);

    // The taken identifier is refused silently and nothing changes.
    values.setDescription("other");
    EXPECT_EQ(m.addActivity(values), nullptr);
    EXPECT_EQ(m.count(), 1u);
    EXPECT_EQ(m.findActivity("A1")->getDescription(), "Pour footings");
    EXPECT_EQ(signals.added_.size(), 1u);
    EXPECT_TRUE(log.lines().empty());

    // Identifiers compare exactly.
    EXPECT_TRUE(m.hasActivity("A1"));
    EXPECT_FALSE(m.hasActivity("a1"));
    // hasActivity asks quietly, while findActivity logs an error on a miss. Code that merely wants
    // to know whether an identifier is taken should use the first.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(m.findActivity("a1"), nullptr);
    EXPECT_TRUE(log.contains("Invalid Activity requested \"a1\" (deleted?)", google::GLOG_ERROR));

    EXPECT_NE(m.findActivityIterator(a1), m.activitiesEnd());
    // The same identifier is not enough: the iterator lookup has to find this very object, and the
    // stranger was never added.
    const Activity stranger = task("A1");
    EXPECT_EQ(m.findActivityIterator(&stranger), m.activitiesEnd());

    log.clear();
    EXPECT_FALSE(m.deleteActivity("A2"));
    EXPECT_TRUE(log.contains("Attempt to delete an activity not in the ActivityManager.",
                             google::GLOG_ERROR));
    EXPECT_EQ(m.count(), 1u);
    EXPECT_TRUE(signals.removed_.empty());
    EXPECT_EQ(signals.clears, 0);
}

TEST(ActivityManager, ProjectStartAndFinishFollowEdits)
{
    ActivityManager m(Day);
    m.addActivity(task("A1", "2012-06-03 00:00:00", "2012-06-10 00:00:00"));
    m.addActivity(task("A2", "2012-06-01 00:00:00", "2012-06-04 00:00:00"));
    m.addActivity(task("A3", "2012-06-02 00:00:00", "2012-06-12 00:00:00"));
    EXPECT_EQ(m.projectStart(), at("2012-06-01 00:00:00"));
    EXPECT_EQ(m.projectFinish(), at("2012-06-12 00:00:00"));

    // A2 held the earliest start, 1 June. Moved to 5 June, it must hand that place to A3, which
    // starts on 2 June.
    EXPECT_TRUE(m.updateActivity(task("A2", "2012-06-05 00:00:00", "2012-06-08 00:00:00")));
    EXPECT_EQ(m.projectStart(), at("2012-06-02 00:00:00"));
    EXPECT_TRUE(m.deleteActivity("A2"));
    EXPECT_EQ(m.projectStart(), at("2012-06-02 00:00:00"));

    // An unset finish counts as the latest time, an unset start never as
    // the earliest.
    m.addActivity(task("A4"));
    EXPECT_TRUE(m.projectFinish().is_not_a_date_time());
    EXPECT_EQ(m.projectStart(), at("2012-06-02 00:00:00"));
    // Once the activity without dates is gone, the finish is a real date again, the 12 June of A3.
    m.deleteActivity("A4");
    EXPECT_EQ(m.projectFinish(), at("2012-06-12 00:00:00"));
}

TEST(ActivityManager, HeapsAgreeWithAScanThroughRandomEdits)
{
    using qvtest::scanProjectDate;
    // A fixed seed gives the same edits on each run, so a failing step number can be reproduced.
    std::mt19937 random(7);
    const ptime base = at("2012-01-01 00:00:00");
    // random() % 8 is zero for about one activity in eight, which then has no dates. The others
    // start 0 to 59 days after base and last 1 to 20 days.
    const auto randomActivity = [&](int id) {
        Activity a(wxString::Format("A%d", id), Day);
        if (random() % 8 != 0) {  // some stay unset
            const ptime start = base + boost::gregorian::days(random() % 60);
            a.setCurrentStart(start);
            a.setCurrentFinish(start + boost::gregorian::days(1 + random() % 20));
        }
        return a;
    };
    ActivityManager m(Day);
    for (int step = 0; step < 2000; ++step) {
        // With 40 identifiers for 2000 steps, adds often meet a taken identifier and updates an
        // absent one. Those refusals must leave the project dates right as well.
        const int id = int(random() % 40);
        switch (random() % 3) {
            case 0:
                m.addActivity(randomActivity(id));
                break;
            case 1:
                m.updateActivity(randomActivity(id));
                break;
            default:
                // Deleting an unknown identifier logs an error, so its presence is checked first.
                if (m.hasActivity(wxString::Format("A%d", id)))
                    m.deleteActivity(wxString::Format("A%d", id));
        }
        // An empty manager answers with its stored start, and there is no activity to scan for a
        // comparison.
        if (m.isEmpty())
            continue;
        ASSERT_EQ(m.projectStart(), scanProjectDate(m, true)) << "step " << step;
        ASSERT_EQ(m.projectFinish(), scanProjectDate(m, false)) << "step " << step;
    }
}

TEST(ActivityManager, UpdateKeepsTheActivityItsLinksAndCalendar)
{
    ActivityManager m(Day);
    SignalLog signals(m);
    // addActivity returns a pointer to const. The cast gives write access to the same object that
    // findActivity would return.
    Activity* a1 = const_cast<Activity*>(m.addActivity(task("A1")));
    m.addActivity(task("B1"));
    m.addActivity(task("C1"));
    Activity* b1 = m.findActivity("B1");
    ASSERT_EQ(m.relate(link(a1, b1), true), ActivityManager::RelateAdded);
    const auto calendar = std::make_shared<Calendar>("Night shift");
    m.addCalendar(calendar);
    m.setActivityCalendar(a1, calendar);

    // Same identifier: values change, links stay, no signal.
    Activity values = task("A1", "2012-06-01 00:00:00", "2012-06-05 00:00:00");
    values.setDescription("changed");
    EXPECT_TRUE(m.updateActivity(values));
    EXPECT_EQ(a1->getDescription(), "changed");
    EXPECT_EQ(a1->successors().size(), 1u);

    // A new identifier re-keys the same object.
    qvtest::LogCapture log;
    values.setId("A2");
    // The second argument names the activity to change, and values carries its new identifier.
    // Without that argument, the identifier in values does the lookup, as in the call above.
    EXPECT_TRUE(m.updateActivity(values, "A1"));
    EXPECT_EQ(m.findActivity("A2"), a1);
    EXPECT_EQ(a1->getIdPrefix(), "A");
    EXPECT_EQ(a1->getIdNumber(), 2u);
    EXPECT_EQ(m.findActivity("A1"), nullptr);
    EXPECT_TRUE(log.contains("Invalid Activity requested \"A1\"", google::GLOG_ERROR));
    // Links refer to the activity by address. Changing the identifier in place keeps them good,
    // whereas a replacement object would leave B1 pointing at the old one.
    ASSERT_EQ(b1->predecessors().size(), 1u);
    EXPECT_EQ(b1->predecessors()[0].getPredecessor(), a1);
    EXPECT_EQ(a1->successors()[0].getSuccessor(), b1);
    EXPECT_EQ(m.calendarOf(a1), calendar);
    // The use count is still one: changing the identifier neither drops the calendar assignment
    // nor counts it twice.
    EXPECT_EQ(m.calendarUseCounts().at(calendar), 1u);
    // It keeps its place in the listing.
    std::vector<const Activity*> listed;
    m.listActivities(listed);
    EXPECT_EQ(listed.front(), a1);
    EXPECT_EQ(m.projectStart(), at("2012-06-01 00:00:00"));

    // Refusals change nothing.
    values.setId("B1");
    values.setDescription("stolen");
    EXPECT_FALSE(m.updateActivity(values, "A2"));  // another activity's identifier
    EXPECT_FALSE(m.updateActivity(values, "Z9"));  // no such activity
    values.setId("Z9");
    EXPECT_FALSE(m.updateActivity(values));
    EXPECT_EQ(a1->getId(), "A2");
    EXPECT_EQ(a1->getDescription(), "changed");
    EXPECT_EQ(b1->getDescription(), "");
    EXPECT_EQ(m.count(), 3u);
    EXPECT_TRUE(m.hasActivity("B1"));
    // The three additions from the set-up are the whole record, so neither an accepted update nor
    // a refused one sends an added or removed signal.
    EXPECT_EQ(signals.added_.size(), 3u);
    EXPECT_TRUE(signals.removed_.empty());
}

TEST(ActivityManager, DeleteUnlinksPartnersAndSignalsOnce)
{
    ActivityManager m(Day);
    m.addActivity(task("A"));
    m.addActivity(task("B"));
    m.addActivity(task("C"));
    Activity *a = m.findActivity("A"), *b = m.findActivity("B"), *c = m.findActivity("C");
    m.relate(link(a, b), true);
    m.relate(link(b, c, Relationship::StartToStart), true);
    m.relate(link(a, c), true);
    const auto calendar = std::make_shared<Calendar>("C");
    m.setActivityCalendar(b, calendar);

    SignalLog signals(m);
    EXPECT_TRUE(m.deleteActivity("B"));
    ASSERT_EQ(signals.removed_.size(), 1u);
    EXPECT_EQ(signals.removed_[0], b);
    EXPECT_EQ(signals.removedIds[0], "B");
    // From the deletion on, b may serve as an address to look for but must not be followed.
    EXPECT_EQ(m.findActivityIterator(b), m.activitiesEnd());
    EXPECT_FALSE(m.hasActivity("B"));
    // A had links to B and C, and C had links from B and A. Just the link from A to C is left, and
    // both ends must agree on it.
    ASSERT_EQ(a->successors().size(), 1u);
    EXPECT_EQ(a->successors()[0].getSuccessor(), c);
    ASSERT_EQ(c->predecessors().size(), 1u);
    EXPECT_EQ(c->predecessors()[0].getPredecessor(), a);
    // The count falls to zero but the entry for the calendar stays; at() would throw if it were
    // gone.
    EXPECT_EQ(m.calendarUseCounts().at(calendar), 0u);
    EXPECT_TRUE(signals.added_.empty());
}

TEST(ActivityManager, ClearingTheIndexesKeepsEverythingElse)
{
    ActivityManager m(Day);
    // Well before the activities' own dates, so the fallback after clearing cannot be mistaken for
    // a date left over from them.
    m.setStoredProjectStart(at("2011-03-01 00:00:00"));
    m.addActivity(task("A1", "2012-06-01 00:00:00", "2012-06-03 00:00:00"));
    m.addActivity(task("A2", "2012-06-02 00:00:00", "2012-06-05 00:00:00"));
    m.relate(link(m.findActivity("A1"), m.findActivity("A2")), true);
    const auto calendar = std::make_shared<Calendar>("C");
    m.addCalendar(calendar);
    m.setDefaultCalendar(calendar);
    m.setActivityCalendar(m.findActivity("A1"), calendar);

    SignalLog signals(m);
    EXPECT_TRUE(m.clearActivityIndexes());
    EXPECT_EQ(m.count(), 0u);
    EXPECT_FALSE(m.hasActivity("A1"));
    EXPECT_FALSE(m.hasActivity("A2"));
    EXPECT_EQ(m.projectStart(), at("2011-03-01 00:00:00"));
    EXPECT_EQ(m.projectFinish(), at("2011-03-01 00:00:00"));
    // No removal is sent for each activity. A listener that holds activity pointers has to handle
    // sourceCleared too.
    EXPECT_TRUE(signals.removed_.empty());
    EXPECT_EQ(signals.clears, 1);  // holders of activity pointers are told once
    EXPECT_EQ(m.calendars().size(), 1u);
    EXPECT_EQ(m.getDefaultCalendar(), calendar);
    // The dropped activity's assignment went with it.
    EXPECT_EQ(m.calendarUseCounts().at(calendar), 0u);

    // The identifiers are free again.
    EXPECT_NE(m.addActivity(task("A1")), nullptr);
    // The new A1 has no calendar of its own, the old assignment having gone with the old activity,
    // so calendarOf answers with the default.
    EXPECT_EQ(m.calendarOf(m.findActivity("A1")), calendar);
}

TEST(ActivityManager, ListingCloningAndRelationshipLists)
{
    ActivityManager m(Day);
    for (const char* id : {"A10", "B1", "A2", "A1"})
        m.addActivity(task(id));
    m.relate(link(m.findActivity("A10"), m.findActivity("B1")), true);
    m.relate(link(m.findActivity("A2"), m.findActivity("B1")), true);

    const auto ids = [](const std::vector<const Activity*>& list) {
        std::vector<wxString> out;
        for (const Activity* a : list)
            out.push_back(a->getId());
        return out;
    };
    std::vector<const Activity*> listed;
    m.listActivities(listed);
    EXPECT_EQ(ids(listed), (std::vector<wxString>{"A10", "B1", "A2", "A1"}));
    listed.clear();
    m.listActivities(listed, true);
    // Sorted by prefix, then by number as a number: A2 comes before A10, which plain text order
    // would reverse.
    EXPECT_EQ(ids(listed), (std::vector<wxString>{"A1", "A2", "A10", "B1"}));

    // The clones belong to the caller, who has to delete them, as the loop below does.
    std::vector<Activity*> clones;
    m.cloneActivities(clones);
    ASSERT_EQ(clones.size(), 4u);
    EXPECT_EQ(clones[0]->getId(), "A10");
    EXPECT_NE(clones[0], m.findActivity("A10"));
    // A10 has a successor in the manager, so the empty list shows that clones leave the links
    // behind.
    EXPECT_TRUE(clones[0]->successors().empty());
    for (Activity* a : clones)
        delete a;

    std::vector<Relationship> relationships;
    m.listRelationships(relationships);
    ASSERT_EQ(relationships.size(), 2u);
    // The links follow the unsorted listing, in which A10 stands before A2.
    EXPECT_EQ(relationships[0].getPredecessor()->getId(), "A10");
    EXPECT_EQ(relationships[1].getPredecessor()->getId(), "A2");
}

TEST(ActivityManager, UniqueActivityIds)
{
    ActivityManager m(Day);
    for (const char* id : {"A10", "A20", "B30", "a40", "AB50"})
        m.addActivity(task(id));

    std::set<uint32_t> numbers;
    m.collectIdNumbers(numbers, "A");
    // The prefix has to match exactly: a40 differs in case, and AB50 has the longer prefix AB.
    EXPECT_EQ(numbers, (std::set<uint32_t>{10, 20}));

    // The search begins at start and adds step until the number is free: with 10, 20, 30 and 50
    // taken, it passes 10, 20 and 30 and stops at 40. An empty set makes it collect the numbers in
    // use from the manager, so B from 30 gives B40. Numbers are 32 bits wide: 4294967290 plus 10
    // is 4294967300, which wraps to 4.
    const struct {
        const char* prefix;
        uint32_t start;
        uint32_t step;
        std::set<uint32_t> used;
        const char* expected;
    } cases[] = {
        {"A", 10, 10, {10, 20}, "A30"},
        {"A", 10, 10, {}, "A30"},  // collects A10 and A20 itself
        {"B", 10, 10, {}, "B10"},
        {"B", 30, 10, {}, "B40"},
        {"a", 40, 10, {}, "a50"},
        {"C", 10, 10, {}, "C10"},
        {"A", 10, 10, {10, 20, 30, 50}, "A40"},
        {"A", 4294967290u, 10, {4294967290u}, "A4"},  // 32-bit wrap-around
        {"", 1, 1, {1, 2}, "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m.uniqueActivityId(c.prefix, c.start, c.step, c.used), c.expected)
            << c.prefix << " " << c.start << " " << c.step;

    // A step that cannot leave a taken number counts on by one instead of
    // looping for ever.
    qvtest::LogCapture log;
    // With a step of 0 the search would stay at 10, which A10 holds, so it goes on to 11.
    EXPECT_EQ(m.uniqueActivityId("A", 10, 0, {}), "A11");
    // Twice 2147483648 is 4294967296, which wraps to nothing. The search would swing between 10
    // and 2147483658, both taken, for ever.
    EXPECT_EQ(m.uniqueActivityId("A", 10, 2147483648u, {10, 2147483658u}), "A11");
    EXPECT_EQ(log.count(google::GLOG_ERROR), 2u);
}

}  // namespace activitymanagertest
