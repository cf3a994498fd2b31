// Refreshing the bar organization after the schedule's values changed: the
// result is always that of a fresh organize, and it is reached by keeping
// the rows when nothing moved, re-placing them when only their order
// changed, and organizing anew otherwise.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "barsnapshot.h"
#include "filter/activityfilter.h"
#include "filter/appliedfilters.h"
#include "filter/criteria.h"
#include "logcapture.h"
#include "model/activitycode.h"
#include "organizefixture.h"

namespace barrefreshtest {

namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;
using organizetest::snapshotOf;

const ptime kStart = time_from_string("2024-01-01 00:00:00");

// One storepoint shown by one layout; everything public, so that each case
// of a table can set it up its own way.
struct BarRefresh {
    // The code is added before the layout syncs its options, so the rows are grouped by Phase.
    // Counted in working days, A1 runs 0 to 2, A2 2 to 4, A3 4 to 5, B1 0 to 5 and B2 5 to 7; the
    // cases below rely on these numbers.
    BarRefresh()
    {
        project.list.push_back(sp);
        project.layout = layout.get();
        layout->setStorepoint(sp, true);
        schedule().setDefaultCalendar(schedule().findCalendar("5 Day"));
        ActivityCode phase("Phase");
        phase.setValues({"A", "B"});
        schedule().addActivityCode(phase);
        layout->syncCodeOptions();

        // A1 -> A2 -> A3 and B1 -> B2; C1 and D1 alone. A3 starts on day 4,
        // before B2 on day 5, in the same group.
        task("A1", 2);
        task("A2", 2);
        task("A3", 1);
        task("B1", 5);
        task("B2", 2);
        task("C1", 4);
        task("D1", 1);
        link("A1", "A2");
        link("A2", "A3");
        link("B1", "B2");
        for (const char* id : {"A1", "A2"})
            schedule().setCodeValue(id, "Phase", "A");
        for (const char* id : {"A3", "B1", "B2"})
            schedule().setCodeValue(id, "Phase", "B");
        schedule().setCodeValue("D1", "Phase", noneCodeValue);  // C1 has none
    }

    ActivityManager& schedule() { return *sp->activityManager(); }
    Activity* find(const char* id) { return schedule().findActivity(id); }

    std::shared_ptr<Storepoint> addStorepoint(const char* name)
    {
        auto s = std::make_shared<Storepoint>(name, &project, schedule::Day, true);
        project.list.push_back(s);
        return s;
    }

    // All three durations are equal, as for a task on which no work has been done yet.
    void task(const char* id, int days)
    {
        Activity a(id, schedule::Day);
        a.setDuration({days, schedule::Day});
        a.setAtCompletionDuration({days, schedule::Day});
        a.setRemainingDuration({days, schedule::Day});
        EXPECT_TRUE(schedule().addActivity(a));
    }

    void link(const char* p, const char* s)
    {
        Relationship r(find(p), find(s));
        r.setType(Relationship::FinishToStart);
        EXPECT_EQ(schedule().relate(r, true), ActivityManager::RelateAdded);
    }

    // Adds to the duration rather than replacing it: lengthen("A1", 3) turns 2 days into 5.
    // Successors move only at the next reschedule().
    void lengthen(const char* id, int days)
    {
        Activity changed = *find(id);
        const schedule::BaseSpan d{changed.duration().count + days, schedule::Day};
        changed.setDuration(d);
        changed.setAtCompletionDuration(d);
        changed.setRemainingDuration(d);
        EXPECT_TRUE(schedule().updateActivity(changed));
    }

    void finish(const char* id)
    {
        Activity done = *find(id);
        done.setActualStart(kStart);
        done.setActualFinish(time_from_string("2024-01-03 17:00:00"));
        EXPECT_TRUE(schedule().updateActivity(done));
    }

    void reschedule() { EXPECT_TRUE(schedule().schedule(kStart)); }

    void filterBy(const Criteria& criteria)
    {
        ActivityFilter filter("Long", true);
        filter.addCriteria(criteria);
        layout->appliedFilters().addFilter(AppliedFilter(filter, true, AppliedFilter::Include));
    }

    // The same project organized afresh.
    organizetest::BarSnapshot fresh()
    {
        // A second organization without a view leaves t.org as it is. The snapshot holds text and
        // numbers only, so it outlives this local object.
        ActivityCodeBarOrganization other(&project);
        EXPECT_TRUE(other.organize());
        return snapshotOf(other);
    }

    // The project is declared first because the storepoint, layout and organization below are all
    // constructed with its address.
    organizetest::FakeProject project;
    std::shared_ptr<Storepoint> sp =
        std::make_shared<Storepoint>("Current", &project, schedule::Day, true);
    std::shared_ptr<LayoutData> layout = std::make_shared<LayoutData>("Layout", &project);
    organizetest::FakeView view;
    ActivityCodeBarOrganization org{&project};
};

// Seen from outside, Kept logs no organize message and keeps the generation, Reordered logs none
// but changes the generation, and Organized logs the message.
enum class Outcome { Kept, Reordered, Organized };

TEST(BarRefresh, ComesOutAsAFreshOrganize)
{
    struct Case {
        const char* what;
        std::function<void(BarRefresh&)> setUp;   // before the first organize
        std::function<void(BarRefresh&)> change;  // values only, then rescheduled
        Outcome outcome;
    };
    // Lengthening A1 by 3 pushes A3 from day 4 to day 7, past B2 on day 5, so their order by start
    // flips. Lengthening B2 itself leaves its start on day 5. D1 is alone in the root, so its
    // longer duration moves no row within a group; what changes is the index, which counts across
    // groups.
    const Case cases[] = {
        {"a longer duration moves no row sorted by identifier", [](BarRefresh&) {},
         [](BarRefresh& t) { t.lengthen("A1", 3); }, Outcome::Kept},
        {"later starts re-sort the group sorted by start",
         [](BarRefresh& t) { t.layout->setSort(LayoutData::SortByStart, true); },
         [](BarRefresh& t) { t.lengthen("A1", 3); }, Outcome::Reordered},
        {"descending by finish, inside a rolled-up group",
         [](BarRefresh& t) {
             // By finish, B2 on day 7 comes before A3 on day 5. The longer A1 moves A3's finish to
             // day 8, so A3 goes first, though both are hidden in the rolled-up group.
             t.layout->setSort(LayoutData::SortByFinish, false);
             t.layout->collapseGroup({{"Phase", "B"}});
         },
         [](BarRefresh& t) { t.lengthen("A1", 3); }, Outcome::Reordered},
        {"a start that moves past no other keeps the order",
         [](BarRefresh& t) { t.layout->setSort(LayoutData::SortByStart, true); },
         [](BarRefresh& t) { t.lengthen("B2", 1); }, Outcome::Kept},
        {"a sorted duration re-sorts",
         [](BarRefresh& t) { t.layout->setSort(LayoutData::SortByOriginalDuration, true); },
         [](BarRefresh& t) { t.lengthen("D1", 4); }, Outcome::Reordered},
        {"a filter on the duration lets one more in",
         [](BarRefresh& t) {
             // Only B1 with 5 days and C1 with 4 pass at first. A1 grows from 2 to 5 and joins
             // them, so the set of rows changes and re-placing is not enough.
             t.filterBy(NumberCriteria("Original Duration", "Greater Than", 3, 0));
         },
         [](BarRefresh& t) { t.lengthen("A1", 3); }, Outcome::Organized},
        {"a filter whose result stays",
         [](BarRefresh& t) {
             // C1 passes with 4 days and still passes with 5, so the same activities remain.
             t.filterBy(NumberCriteria("Original Duration", "Greater Than", 3, 0));
         },
         [](BarRefresh& t) { t.lengthen("C1", 1); }, Outcome::Kept},
        {"a finished activity leaves when only work remaining is shown",
         [](BarRefresh& t) { t.layout->setWorkRemaining(true); },
         [](BarRefresh& t) { t.finish("C1"); }, Outcome::Organized},
        {"a new activity is organized anew", [](BarRefresh&) {},
         [](BarRefresh& t) { t.task("E1", 2); }, Outcome::Organized},
        {"a new relationship is organized anew", [](BarRefresh&) {},
         [](BarRefresh& t) { t.link("C1", "D1"); }, Outcome::Organized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarRefresh t;
        t.org.setView(&t.view);
        c.setUp(t);
        // Starts and finishes come from scheduling, so this has to precede the first organize()
        // for sorts by date to mean anything.
        t.reschedule();
        ASSERT_TRUE(t.org.organize());
        const auto before = snapshotOf(t.org);
        const uint64_t generation = t.org.generation();

        c.change(t);
        t.reschedule();
        // The capture begins after the first organize(), whose message would otherwise count as
        // one from the refresh.
        qvtest::LogCapture log;
        ASSERT_TRUE(t.org.refreshValues());
        // Read before fresh() is called below, because that organizes too and logs the same
        // message while the capture is still active.
        const bool organized = log.contains("Time to organize project: ");

        EXPECT_SAME_ORGANIZATION(snapshotOf(t.org), t.fresh());
        switch (c.outcome) {
            case Outcome::Kept:
                EXPECT_FALSE(organized);
                EXPECT_EQ(t.org.generation(), generation);
                EXPECT_EQ(snapshotOf(t.org).rows, before.rows);
                break;
            case Outcome::Reordered:
                EXPECT_FALSE(organized);
                EXPECT_NE(t.org.generation(), generation);
                // The drawn rows are compared instead of getRows, since in the rolled-up case the
                // activities that trade places are hidden and appear only in the paint order.
                EXPECT_NE(snapshotOf(t.org).drawn, before.drawn);
                break;
            case Outcome::Organized:
                EXPECT_TRUE(organized);
                break;
        }
    }
}

// With nothing organized yet there are no rows to keep, so a refresh must do the full work. The
// same holds once the layout shows another storepoint; that one has no activities, hence no rows.
TEST(BarRefresh, OrganizesWhenTheLayoutOrItsStorepointIsNotTheOneOrganized)
{
    BarRefresh t;
    ActivityCodeBarOrganization& org = t.org;
    t.reschedule();
    // Never organized: refreshing organizes.
    {
        // The inner scope ends this capture, so the message of the first refresh cannot satisfy
        // the second check.
        qvtest::LogCapture log;
        ASSERT_TRUE(org.refreshValues());
        EXPECT_TRUE(log.contains("Time to organize project: "));
    }
    auto other = t.addStorepoint("Other");
    t.layout->setTrackNewest(false);
    t.layout->setStorepoint(other, true);
    qvtest::LogCapture log;
    ASSERT_TRUE(org.refreshValues());
    EXPECT_TRUE(log.contains("Time to organize project: "));
    EXPECT_EQ(org.rowCount(), 0);
}

}  // namespace

}  // namespace barrefreshtest
