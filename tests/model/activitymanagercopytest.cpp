/*
 * Checks that copying an ActivityManager, by constructor or by copyContents, yields an equal
 * manager that shares no objects with its source. Fixture builds one varied schedule, and the
 * tests copy it and compare the two managers with the qvtest helpers. Another test listens to
 * activityAdded during a copy. The last one edits copies one aspect at a time to show that
 * sameManager notices, without which the equality checks would prove little.
 */
#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "managercompare.h"
#include "model/activitymanager.h"
#include "model/defaultcalendars.h"

namespace activitymanagercopytest {

using namespace schedule;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

namespace {

using R = Relationship;
ptime at(const char* text)
{
    return time_from_string(text);
}

// Fills a local Activity and adds it. The manager stores an object of its own, so the pointer that
// the links and calendars need has to be fetched by identifier afterwards.
Activity* add(ActivityManager& m, const char* id, Activity::Type type, const char* start)
{
    Activity a(id, Hour);
    a.setType(type);
    a.setDescription(wxString::FromUTF8("Bauabschnitt \xc3\xa4 ") + id);
    a.setNotes("notes of " + wxString(id));
    a.setCurrentStart(at(start));
    // Thirty hours on the clock match the 30 Hour durations set below: a start on 5 March at 08:00
    // gives a finish on 6 March at 14:00.
    a.setCurrentFinish(at(start) + boost::posix_time::hours(30));
    a.setEarlyStart(at(start));
    a.setLateFinish(at(start) + boost::posix_time::hours(40));
    a.setDuration({30, Hour});
    a.setAtCompletionDuration({30, Hour});
    a.setConstraint(Constraint(Constraint::StartNoEarlier, at(start)));
    a.setCostAccount(3);
    a.setTotalCost(1250.5);
    m.addActivity(a);
    return m.findActivity(id);
}

// A failed ASSERT returns from this helper only, so a refused link fails the test while the
// fixture goes on building.
void relate(ActivityManager& m, Activity* p, Activity* s, R::Type type, BaseSpan lag)
{
    R r(p, s);
    r.setType(type);
    r.setLag(lag);
    ASSERT_EQ(m.relate(r, true), ActivityManager::RelateAdded);
}

// A schedule with every kind of activity, links of every type with lags, a
// hammock, calendars that share a name (the default is the second of them),
// an assignment per calendar and a use count that fell back to zero.
struct Fixture {
    Fixture()
    {
        m.setStoredProjectStart(at("2012-02-01 00:00:00"));
        Activity* a = add(m, "A10", Activity::Task, "2012-03-05 08:00:00");
        Activity* b = add(m, "B20", Activity::Task, "2012-03-06 08:00:00");
        Activity* c = add(m, "C30", Activity::Task, "2012-03-08 08:00:00");
        Activity* s = add(m, "MS1", Activity::StartMilestone, "2012-03-05 08:00:00");
        Activity* f = add(m, "MF1", Activity::FinishMilestone, "2012-03-12 08:00:00");
        Activity* h = add(m, "H1", Activity::Hammock, "2012-03-05 08:00:00");
        add(m, "FL1", Activity::StartFlag, "2012-03-02 08:00:00");
        // C30's predecessors in an order other than the listing's.
        relate(m, b, c, R::FinishToStart, {2, Hour});
        relate(m, a, c, R::StartToStart, {-1, Day});
        relate(m, s, a, R::StartToStart, {0, Hour});
        relate(m, c, f, R::FinishToFinish, {1, Week});
        relate(m, a, b, R::StartToFinish, {4, Hour});
        relate(m, h, a, R::FinishToStart, {0, Day});  // stored as A10 SF H1
        relate(m, c, h, R::FinishToFinish, {0, Day});

        // The default calendars take indexes 0 to 2. The one added after them gets index 3, which
        // the copy test looks up.
        for (const auto& c : createDefaultCalendars())
            m.addCalendar(c);
        auto otherFive = std::make_shared<Calendar>("5 Day");
        otherFive->addNonWork(std::make_shared<InternalWeekly>(3));
        m.addCalendar(otherFive);
        m.setDefaultCalendar(otherFive);
        m.setActivityCalendar(a, m.calendars()[0]);
        m.setActivityCalendar(b, m.calendars()[2]);
        m.setActivityCalendar(f, m.calendars()[2]);
        // Assigned here and cleared at once, so calendars()[1] has been in use but ends with no
        // users.
        m.setActivityCalendar(h, m.calendars()[1]);
        m.clearActivityCalendar(h);

        // Resources, one of them unused, and accounts two levels deep.
        ResourceLibrary& lib = m.resourceLibrary();
        const auto crane =
            std::make_shared<Resource>("Crane", Resource::NonLabor, "h", 2, Hour, 7.9, 120, 300);
        const auto welder =
            std::make_shared<Resource>("Welder", Resource::Labor, "h", 1, Day, 8, 45, 0);
        lib.addResource(crane);
        lib.addResource(welder);
        lib.addResource(
            std::make_shared<Resource>("Idle", Resource::Material, "t", 0, Day, 0, 0, 0));
        lib.addAssignment({a, crane, ResourceAssignment::Base, 2.5, ResourceAssignment::End});
        lib.addAssignment({a, welder, ResourceAssignment::Total, 40, ResourceAssignment::Prorated});
        lib.addAssignment({c, crane, ResourceAssignment::Total, 12, ResourceAssignment::Start});
        m.addCostAccount(500, "Category 1", 0);
        m.addCostAccount(0, "Sub", 2);
        m.addToAccountBilled(3, 75);
    }

    ActivityManager m{Hour};
};

}  // namespace

TEST(ActivityManagerCopy, DeepCopyEqualsTheOriginalAndSharesNothing)
{
    const Fixture f;
    const ActivityManager copy(f.m);
    EXPECT_TRUE(qvtest::sameManager(f.m, copy));
    EXPECT_TRUE(qvtest::sharesNothing(f.m, copy));

    // Spot checks the comparison relies on.
    EXPECT_EQ(copy.getDefaultCalendar(), copy.calendars()[3]);
    // The fixture's own "5 Day" calendar has exactly one rule. Finding it shows that the default
    // was matched as an object and not merely by its shared name.
    EXPECT_EQ(copy.getDefaultCalendar()->rules().size(), 1u);
    const Activity* a = copy.findActivity("A10");
    ASSERT_EQ(a->successors().size(), 3u);
    EXPECT_EQ(a->successors()[0].getSuccessor(), copy.findActivity("C30"));
    // A10 is the predecessor of C30 and B20. The third entry is the hammock link, given as H1 to
    // A10 finish-to-start and turned round when it was stored.
    EXPECT_EQ(a->successors()[2].getType(), R::StartToFinish);
    EXPECT_EQ(a->successors()[2].getSuccessor(), copy.findActivity("H1"));

    // A copy of a copy, and one through copyContents, agree as well.
    ActivityManager again(Second);
    // Leftovers that copyContents has to drop: an activity, a calendar, a resource and an account,
    // in a manager built with Second where the source has Hour.
    again.addActivity(Activity("Z1", Second));
    again.addCalendar(std::make_shared<Calendar>("stale"));
    again.resourceLibrary().addResource(
        std::make_shared<Resource>("Stale", Resource::Labor, "h", 1, Day, 8, 1, 0));
    again.addCostAccount(1, "Stale", 0);
    again.copyContents(copy);
    EXPECT_TRUE(qvtest::sameManager(f.m, again));
    // In a self-copy, clearing the target first would empty the source as well, so the contents
    // must survive this call.
    again.copyContents(again);
    EXPECT_TRUE(qvtest::sameManager(f.m, again));
}

TEST(ActivityManagerCopy, CopyingAnnouncesEachActivityInOrder)
{
    const Fixture f;
    ActivityManager copy(Day);
    std::vector<wxString> added;
    // The connection is declared after the vector and so destroyed before it; the slot cannot run
    // on a vector that is gone.
    const boost::signals2::scoped_connection connection =
        copy.activityAdded.connect([&added](const Activity* a, const Activity* second) {
            EXPECT_EQ(second, nullptr);
            added.push_back(a->getId());
        });
    copy.copyContents(f.m);
    // This is the order in which the fixture added them, not a sorted one: MS1 stands before MF1
    // and H1.
    EXPECT_EQ(added, (std::vector<wxString>{"A10", "B20", "C30", "MS1", "MF1", "H1", "FL1"}));
}

TEST(ActivityManagerCopy, TheComparisonSeesEachKindOfChange)
{
    const Fixture f;
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in this struct.
    const struct {
        const char* what;
        void (*change)(ActivityManager&);
    } changes[] = {
        {"description",
         [](ActivityManager& m) {
             Activity a(*m.findActivity("B20"));
             a.setDescription("changed");
             m.updateActivity(a);
         }},
        {"lag",
         [](ActivityManager& m) {
             Activity* a = m.findActivity("A10");
             // A copy, not a reference: unrelate takes the link out of the list that successors()
             // returns, and r is still needed to add it back. The lag goes from -1 Day to 3 Hour.
             R r = a->successors()[0];
             m.unrelate(r);
             r.setLag({3, Hour});
             m.relate(r, true);
         }},
        {"calendar",
         [](ActivityManager& m) {
             m.setActivityCalendar(m.findActivity("C30"), m.calendars()[1]);
         }},
        {"default", [](ActivityManager& m) { m.setDefaultCalendar(m.calendars()[0]); }},
        {"rules",
         [](ActivityManager& m) {
             // Calendars are held by shared pointer. If the copy shared them, this edit would
             // reach the source too and the managers would still compare equal.
             m.calendars()[2]->addNonWork(std::make_shared<InternalWeekly>(1));
         }},
        {"start", [](ActivityManager& m) { m.setStoredProjectStart(at("2012-02-02 00:00:00")); }},
        {"deleted", [](ActivityManager& m) { m.deleteActivity("FL1"); }},
        {"resource",
         [](ActivityManager& m) { m.resourceLibrary().findResource("Crane")->maximum = 3; }},
        {"assignment",
         [](ActivityManager& m) {
             ResourceLibrary& lib = m.resourceLibrary();
             // The assignment is replaced by one that differs only in its fourth value, 13 where
             // the fixture has 12.
             lib.eraseAssignment(m.findActivity("C30"), lib.findResource("Crane"));
             lib.addAssignment({m.findActivity("C30"), lib.findResource("Crane"),
                                ResourceAssignment::Total, 13, ResourceAssignment::Start});
         }},
        {"account", [](ActivityManager& m) { m.addToAccountBudget(3, 1); }},
    };
    for (const auto& c : changes) {
        // A new copy for each entry keeps the edits from adding up, so each has to be noticed by
        // itself.
        ActivityManager copy(f.m);
        c.change(copy);
        EXPECT_FALSE(qvtest::sameManager(f.m, copy)) << c.what;
    }
}

}  // namespace activitymanagercopytest
