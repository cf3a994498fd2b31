// Random networks: against a plain integer CPM on work-day numbers, the
// topological relaxation order against the depth-first one, and the same
// schedule built in different orders.
#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/text.h"
#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "managercompare.h"
#include "model/relationshiprules.h"
#include "schedulebuilder.h"

namespace cpmrandomtest {

using boost::posix_time::ptime;
using qvtest::days;
using qvtest::may;

namespace {

using Order = ActivityManager::RelaxationOrder;

wxString idOf(int i)
{
    return wxString::Format("A%d", i);
}

// The reference's calendars: weekdays off and single days off. Each is
// built twice, as the calendar under test (from its non-work rules) and as
// the reference's own list of work days (from the dates alone).
struct CalendarSpec {
    std::vector<boost::date_time::weekdays> weekdaysOff;
    std::vector<boost::gregorian::date> holidays;  // sorted
};

std::shared_ptr<schedule::Calendar> makeCalendar(const std::string& name, const CalendarSpec& spec)
{
    auto calendar = std::make_shared<schedule::Calendar>(name);
    for (const auto weekday : spec.weekdaysOff)
        calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(uint16_t(weekday)));
    for (const auto& day : spec.holidays)
        calendar->addNonWork(
            std::make_shared<schedule::Daily>(day, day + boost::gregorian::days(1), 1, 1));
    return calendar;
}

// Work days of one calendar, numbered from the first on or after Monday
// 2012-01-02, and the work arithmetic on midnights counted on them.
// Position n is the start of work day n, and equally the end of work day
// n - 1 (Saturday 00:00 after a Friday is position n, as is the Monday).
class WorkDays {
public:
    explicit WorkDays(const CalendarSpec& spec)
    {
        boost::gregorian::date d(2012, 1, 2);
        while (days_.size() < 3000) {
            const bool off = std::find(spec.weekdaysOff.begin(), spec.weekdaysOff.end(),
                                       d.day_of_week()) != spec.weekdaysOff.end() ||
                             std::binary_search(spec.holidays.begin(), spec.holidays.end(), d);
            if (!off)
                days_.push_back(ptime(d));
            d += boost::gregorian::days(1);
        }
    }

    // The start of work day n.
    ptime start(int n) const { return days_.at(std::size_t(n)); }
    // The end of work day n - 1.
    ptime end(int n) const { return start(n - 1) + boost::gregorian::days(1); }
    // The number of work days before t.
    int position(const ptime& t) const
    {
        return int(std::lower_bound(days_.begin(), days_.end(), t) - days_.begin());
    }
    bool isWorkStart(const ptime& t) const
    {
        return std::binary_search(days_.begin(), days_.end(), t);
    }
    // The start of the work day n work days after the first at or after t.
    ptime addWork(const ptime& t, int n) const { return start(position(t) + n); }
    // Where work of n days from t finishes; t itself for no work.
    ptime finishAfter(const ptime& t, int n) const { return n == 0 ? t : end(position(t) + n); }
    // Work days from t up to u (negative when u is earlier).
    int work(const ptime& t, const ptime& u) const { return position(u) - position(t); }

private:
    std::vector<ptime> days_;
};

// The reference: a plain CPM on each activity's own list of work days,
// links of all four types with lags in days, no progress or constraints.
// Forward, a link is counted in the successor's calendar; backward, in the
// predecessor's.
class IntegerCpm {
public:
    struct Link {
        int predecessor;
        Relationship::Type type;
        int lag;
    };
    struct Result {
        ptime earlyStart, earlyFinish, lateStart, lateFinish;
        int freeFloat, totalFloat;
        bool longestPath;
    };

    IntegerCpm(std::vector<CalendarSpec> specs, const ptime& projectStart)
        : projectStart_(projectStart)
    {
        for (const CalendarSpec& spec : specs)
            calendars_.emplace_back(spec);
    }

    // Starts counted back from a finish that the reference moved on from
    // the end of a work day to the start of the next one across non-work.
    int movedStarts = 0;

    // Activities in order, each with links to earlier ones only, each on
    // the calendar of its index.
    std::vector<Result> solve(const std::vector<int>& durations, const std::vector<int>& calendars,
                              const std::vector<std::vector<Link>>& links)
    {
        const int n = int(durations.size());
        std::vector<Result> r(n);
        std::vector<std::vector<std::pair<int, Link>>> successors(n);
        for (int i = 0; i < n; ++i) {
            const WorkDays& c = calendars_.at(std::size_t(calendars[i]));
            const int d = durations[i];
            // Every start is held at or after the first work day at or
            // after the project start.
            ptime es = c.addWork(projectStart_, 0);
            for (const Link& l : links[i]) {
                const Result& p = r[l.predecessor];
                const bool fromStart =
                    l.type == Relationship::StartToStart || l.type == Relationship::StartToFinish;
                const ptime from = fromStart ? p.earlyStart : p.earlyFinish;
                ptime candidate;
                if (l.type == Relationship::StartToStart || l.type == Relationship::FinishToStart) {
                    candidate = c.addWork(from, l.lag);
                } else {
                    // The successor finishes where the predecessor's end
                    // plus the lag finishes, and starts where the first of
                    // its d work days before that finish starts; zero-length
                    // work starts at its finish.
                    const ptime finish = c.finishAfter(from, l.lag);
                    candidate = d == 0 ? finish : c.start(c.position(finish) - d);
                    if (d != 0 && candidate != c.end(c.position(finish) - d))
                        ++movedStarts;
                }
                es = std::max(es, candidate);
                successors[l.predecessor].push_back({i, l});
            }
            r[i].earlyStart = es;
            r[i].earlyFinish = c.finishAfter(es, d);
        }
        ptime projectFinish = r[0].earlyFinish;
        for (const Result& x : r)
            projectFinish = std::max(projectFinish, x.earlyFinish);

        for (int i = n - 1; i >= 0; --i) {
            const WorkDays& c = calendars_.at(std::size_t(calendars[i]));
            Result& x = r[i];
            const int toProjectFinish = c.work(x.earlyFinish, projectFinish);
            x.longestPath = x.earlyFinish == projectFinish;
            if (successors[i].empty()) {
                x.freeFloat = x.totalFloat = toProjectFinish;
            } else {
                x.freeFloat = x.totalFloat = INT32_MAX;
                for (const auto& [s, l] : successors[i]) {
                    const bool fromStart = l.type == Relationship::StartToStart ||
                                           l.type == Relationship::StartToFinish;
                    const bool toStart = l.type == Relationship::StartToStart ||
                                         l.type == Relationship::FinishToStart;
                    const ptime from = fromStart ? x.earlyStart : x.earlyFinish;
                    const ptime to = toStart ? r[s].earlyStart : r[s].earlyFinish;
                    const int relationshipFloat = c.work(from, to) - l.lag;
                    int candidate = r[s].totalFloat + relationshipFloat;
                    if (c.finishAfter(x.earlyFinish, candidate) > projectFinish)
                        candidate = toProjectFinish;
                    x.freeFloat = std::min(x.freeFloat, relationshipFloat);
                    x.totalFloat = std::min(x.totalFloat, candidate);
                    // A link drives when it holds the successor's end where
                    // it is: a start at the lag's work from the
                    // predecessor's end, a finish no work away from where
                    // the lag's work from that end finishes.
                    const bool drives = toStart ? c.addWork(from, l.lag) == to
                                                : c.work(c.finishAfter(from, l.lag), to) == 0;
                    x.longestPath = x.longestPath || (drives && r[s].longestPath);
                }
            }
            x.lateStart = c.addWork(x.earlyStart, x.totalFloat);
            x.lateFinish = c.finishAfter(x.earlyFinish, x.totalFloat);
        }
        return r;
    }

    const WorkDays& calendar(int k) const { return calendars_.at(std::size_t(k)); }

private:
    ptime projectStart_;
    std::vector<WorkDays> calendars_;
};

// Five-, six- and seven-day weeks with days off: single days, and runs of
// days (a week off, a long weekend) so that non-work periods of every length
// meet the links. Monday 2012-05-14, the project start, is work in all.
std::vector<CalendarSpec> calendarSpecs(std::mt19937& random)
{
    using boost::gregorian::date;
    std::vector<CalendarSpec> specs = {
        // The default "5 Day" as it is.
        {{boost::date_time::Saturday, boost::date_time::Sunday}, {}},
        {{boost::date_time::Saturday, boost::date_time::Sunday}, {}},
        {{boost::date_time::Sunday}, {}},
        {{}, {}},
    };
    for (std::size_t k = 1; k < specs.size(); ++k) {
        std::vector<date>& off = specs[k].holidays;
        for (int i = 0; i < 40; ++i) {
            const date d = date(2012, 5, 15) + boost::gregorian::days(int(random() % 500));
            const int run = random() % 4 == 0 ? 1 + int(random() % 7) : 1;
            for (int j = 0; j < run; ++j)
                off.push_back(d + boost::gregorian::days(j));
        }
        std::sort(off.begin(), off.end());
        off.erase(std::unique(off.begin(), off.end()), off.end());
    }
    return specs;
}

TEST(CpmRandom, MatchesAnIntegerCpmOnWorkDays)
{
    const Relationship::Type types[] = {Relationship::FinishToStart, Relationship::StartToStart,
                                        Relationship::FinishToFinish, Relationship::StartToFinish};
    std::mt19937 random(20120514);
    int flagged = 0, finishLinks = 0, negativeLags = 0, positiveLags = 0, onHolidayCalendars = 0;
    int movedStarts = 0;
    for (int round = 0; round < 60; ++round) {
        const std::vector<CalendarSpec> specs = calendarSpecs(random);
        IntegerCpm reference(specs, may(14));
        const int n = 80;
        // Half the rounds have finish-to-start and start-to-start links
        // only, and every third round is all on the default calendar.
        const unsigned typeCount = round % 2 ? 4 : 2;
        const bool defaultOnly = round % 3 == 0;
        std::vector<int> durations(n), calendars(n);
        std::vector<std::vector<IntegerCpm::Link>> links(n);
        for (int i = 0; i < n; ++i) {
            durations[i] = int(random() % 6);
            calendars[i] = defaultOnly || random() % 2 ? 0 : 1 + int(random() % 3);
            onHolidayCalendars += calendars[i] != 0 ? 1 : 0;
            const int count = i == 0 ? 0 : int(random() % 4);
            for (int k = 0; k < count; ++k) {
                const int p = std::max(0, i - 1 - int(random() % 10));
                if (std::any_of(links[i].begin(), links[i].end(),
                                [p](const IntegerCpm::Link& l) { return l.predecessor == p; }))
                    continue;
                const int lag = random() % 3 == 0 ? int(random() % 7) - 3 : 0;
                const Relationship::Type type = types[random() % typeCount];
                links[i].push_back({p, type, lag});
                if (type == Relationship::FinishToFinish || type == Relationship::StartToFinish)
                    ++finishLinks;
                negativeLags += lag < 0 ? 1 : 0;
                positiveLags += lag > 0 ? 1 : 0;
            }
        }
        const auto expected = reference.solve(durations, calendars, links);
        movedStarts += reference.movedStarts;

        // The run reads a calendar's table of work weeks day by day while
        // it spans a project's years, and searches it by the week once it
        // spans centuries (dates far apart made it grow): both ways must
        // give the same dates.
        const struct {
            Order order;
            bool centuriesOfWeeks;
        } runs[] = {
            {Order::Automatic, false}, {Order::DepthFirst, false}, {Order::Automatic, true}};
        for (const auto& [order, centuriesOfWeeks] : runs) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " order " << int(order)
                                              << (centuriesOfWeeks ? " centuries of weeks" : ""));
            qvtest::ScheduleBuilder s;
            std::vector<ActivityManager::CalendarPtr> own = {s.fiveDay};
            for (std::size_t k = 1; k < specs.size(); ++k) {
                own.push_back(makeCalendar("Holidays " + std::to_string(k), specs[k]));
                s.manager().addCalendar(own.back());
            }
            if (centuriesOfWeeks)
                for (const ActivityManager::CalendarPtr& c : own) {
                    c->nextWorkStart(may(14), schedule::Day);
                    ASSERT_NE(c->workWeeks(boost::gregorian::date(2000, 1, 1).day_number(),
                                           boost::gregorian::date(2400, 1, 1).day_number()),
                              nullptr);
                }
            std::vector<Activity*> activities;
            for (int i = 0; i < n; ++i) {
                activities.push_back(s.add(idOf(i), durations[i]));
                if (calendars[i] != 0)
                    s.manager().setActivityCalendar(activities[i], own[calendars[i]]);
                for (const IntegerCpm::Link& l : links[i])
                    s.link(activities[l.predecessor], activities[i], l.type, days(l.lag));
            }
            s.manager().setRelaxationOrder(order);
            ASSERT_TRUE(s.manager().schedule(may(14)));
            for (int i = 0; i < n; ++i) {
                SCOPED_TRACE(::testing::Message() << "activity " << i << " calendar "
                                                  << calendars[i] << " duration " << durations[i]);
                const Activity* a = activities[i];
                const IntegerCpm::Result& e = expected[i];
                EXPECT_EQ(a->earlyStart(), e.earlyStart);
                EXPECT_EQ(a->earlyFinish(), e.earlyFinish);
                EXPECT_EQ(a->lateStart(), e.lateStart);
                EXPECT_EQ(a->lateFinish(), e.lateFinish);
                // What the bar is drawn from.
                EXPECT_EQ(a->currentStart(), e.earlyStart);
                EXPECT_EQ(a->currentFinish(), e.earlyFinish);
                EXPECT_EQ(a->freeFloat(), days(e.freeFloat));
                EXPECT_EQ(a->totalFloat(), days(e.totalFloat));
                EXPECT_EQ(a->isOnLongestPath(), e.longestPath);
                // Work starts on a work day of the activity's calendar.
                if (durations[i] > 0) {
                    EXPECT_TRUE(reference.calendar(calendars[i]).isWorkStart(a->earlyStart()))
                        << a->earlyStart();
                    EXPECT_TRUE(reference.calendar(calendars[i]).isWorkStart(a->lateStart()))
                        << a->lateStart();
                }
                flagged += e.longestPath ? 1 : 0;
            }
        }
    }
    // The rounds must exercise what they claim to.
    EXPECT_GT(finishLinks, 500);
    EXPECT_GT(negativeLags, 200);
    EXPECT_GT(positiveLags, 200);
    EXPECT_GT(onHolidayCalendars, 1000);
    EXPECT_GT(movedStarts, 100);
    EXPECT_GT(flagged, 500);
}

// Everything a schedule can hold: all relationship types (and a few of no
// known type), lags in days and hours, milestones, hammocks, constraints of
// every type, finished and started activities, two calendars. Kept as a
// recipe so that the same schedule can be built in different orders.
struct ScheduleRecipe {
    struct Link {
        int predecessor, successor;
        Relationship::Type type;
        schedule::BaseSpan lag;
    };
    ptime projectStart;
    std::vector<Activity> activities;
    std::vector<char> sixDay;
    std::vector<Link> links;
};

ScheduleRecipe randomRecipe(std::mt19937& random, int n, const ptime& start)
{
    ScheduleRecipe recipe;
    recipe.projectStart = start;
    const auto pick = [&random](int k) { return int(random() % unsigned(k)); };
    for (int i = 0; i < n; ++i) {
        Activity::Type type = Activity::Task;
        const int kind = pick(20);
        if (kind == 0)
            type = Activity::StartMilestone;
        else if (kind == 1)
            type = Activity::FinishMilestone;
        else if (kind == 2 && i > 3)
            type = Activity::Hammock;
        Activity values = qvtest::ScheduleBuilder::values(idOf(i), pick(7), type);
        if (pick(5) == 0)
            values.setConstraint(Constraint(
                Constraint::Type(1 + pick(7)),
                may(10 + pick(20), pick(4) == 0 ? 12 : 0) + boost::gregorian::days(pick(10))));
        const int progress = pick(8);
        if (progress == 0) {
            const ptime start = may(7 + pick(10));
            values.setActualStart(start);
            values.setActualFinish(start + boost::gregorian::days(1 + pick(5)));
        } else if (progress == 1 && values.hasDuration()) {
            values.setActualStart(may(9 + pick(10)));
            values.setRemainingDuration(days(1 + pick(5)));
        }
        recipe.activities.push_back(values);
        recipe.sixDay.push_back(pick(3) == 0 ? 1 : 0);

        const int links = i == 0 ? 0 : pick(type == Activity::Hammock ? 3 : 4);
        for (int k = 0; k < links; ++k) {
            const int p = std::max(0, i - 1 - pick(12));
            if (recipe.activities[p].getType() == Activity::Hammock)
                continue;
            Relationship::Type relType = Relationship::Type(pick(4));
            if (pick(40) == 0)
                relType = Relationship::Unset;
            else if (!allowedRelationshipTypes(recipe.activities[p].getType(), type)[relType])
                continue;
            schedule::BaseSpan lag = days(0);
            if (pick(3) == 0)
                lag = pick(5) == 0 ? schedule::BaseSpan{pick(25) - 8, schedule::Hour}
                                   : days(pick(8) - 3);
            // A second link of the same type between the same two would be
            // refused, and which lag stays would depend on the order.
            const bool taken = std::any_of(
                recipe.links.begin(), recipe.links.end(), [&](const ScheduleRecipe::Link& l) {
                    return l.predecessor == p && l.successor == i && l.type == relType;
                });
            if (!taken)
                recipe.links.push_back({p, i, relType, lag});
        }
    }
    return recipe;
}

// Adds the activities and then the relationships in the given orders.
std::unique_ptr<ActivityManager> build(const ScheduleRecipe& recipe,
                                       const std::vector<int>& activityOrder,
                                       const std::vector<int>& linkOrder)
{
    qvtest::ScheduleBuilder s(recipe.projectStart);
    std::vector<Activity*> activities(recipe.activities.size());
    for (const int i : activityOrder) {
        activities[i] = s.add(recipe.activities[i]);
        if (recipe.sixDay[i])
            s.manager().setActivityCalendar(activities[i], s.sixDay);
    }
    for (const int k : linkOrder) {
        const ScheduleRecipe::Link& l = recipe.links[k];
        s.link(activities[l.predecessor], activities[l.successor], l.type, l.lag);
    }
    return std::make_unique<ActivityManager>(s.manager());
}

std::vector<int> inOrder(std::size_t n)
{
    std::vector<int> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = int(i);
    return order;
}

std::unique_ptr<ActivityManager> randomSchedule(std::mt19937& random, int n, const ptime& start)
{
    const ScheduleRecipe recipe = randomRecipe(random, n, start);
    return build(recipe, inOrder(recipe.activities.size()), inOrder(recipe.links.size()));
}

// What a run gives an activity, as text, so that a difference shows what
// differs.
std::string runResultOf(const Activity& a)
{
    std::ostringstream out;
    out << a.earlyStart() << " " << a.earlyFinish() << " " << a.lateStart() << " " << a.lateFinish()
        << " " << a.currentStart() << " " << a.currentFinish() << " " << a.duration() << " "
        << a.freeFloat() << " " << a.totalFloat() << " " << a.isOnLongestPath();
    return out.str();
}

}  // namespace

TEST(CpmRandom, TopologicalOrderGivesTheDepthFirstDates)
{
    const struct {
        const char* mode;
        bool onMaster, retainedLogic;
    } modes[] = {
        {"status on master", true, true},
        {"status on master, progress override", true, false},
        {"status on current, progress override", false, false},
        {"status on current, retained logic", false, true},
    };
    std::mt19937 random(1456);
    for (int round = 0; round < 40; ++round) {
        // Every other project starts on a Saturday.
        const auto original = randomSchedule(random, 60, round % 2 ? may(12) : may(14));
        for (const auto& mode : modes) {
            SCOPED_TRACE(::testing::Message() << "round " << round << ", " << mode.mode);
            original->setStatusOnMaster(mode.onMaster);
            original->setRetainedLogic(mode.retainedLogic);
            ActivityManager depthFirst(*original), topological(*original);
            depthFirst.setRelaxationOrder(Order::DepthFirst);
            topological.setRelaxationOrder(Order::Topological);
            const ptime dataDate = may(16 + int(round % 3) * 5);
            const bool completed = depthFirst.schedule(dataDate);
            EXPECT_EQ(topological.schedule(dataDate), completed);
            EXPECT_TRUE(completed);
            topological.setRelaxationOrder(Order::DepthFirst);
            EXPECT_TRUE(qvtest::sameManager(depthFirst, topological));
            EXPECT_LE(topological.scheduleComplexity(), int(topological.activityCount() * 4));
        }
    }
}

// Neither the order in which activities were added nor that of their
// relationships may change a date or a float, in any status and logic mode.
TEST(CpmRandom, DatesDoNotDependOnTheOrderOfAdding)
{
    const struct {
        const char* mode;
        bool onMaster, retainedLogic;
    } modes[] = {
        {"status on master", true, true},
        {"status on master, progress override", true, false},
        {"status on current, retained logic", false, true},
        {"status on current, progress override", false, false},
    };
    std::mt19937 random(20120516);
    for (int round = 0; round < 20; ++round) {
        const ScheduleRecipe recipe = randomRecipe(random, 60, round % 2 ? may(12) : may(14));
        const ptime dataDate = may(16 + int(round % 3) * 5, round % 4 == 3 ? 12 : 0);
        std::vector<std::unique_ptr<ActivityManager>> builds;
        std::vector<int> activityOrder = inOrder(recipe.activities.size());
        std::vector<int> linkOrder = inOrder(recipe.links.size());
        builds.push_back(build(recipe, activityOrder, linkOrder));
        std::reverse(activityOrder.begin(), activityOrder.end());
        std::reverse(linkOrder.begin(), linkOrder.end());
        builds.push_back(build(recipe, activityOrder, linkOrder));
        for (int k = 0; k < 3; ++k) {
            std::shuffle(activityOrder.begin(), activityOrder.end(), random);
            std::shuffle(linkOrder.begin(), linkOrder.end(), random);
            builds.push_back(build(recipe, activityOrder, linkOrder));
        }
        for (const auto& mode : modes) {
            std::vector<std::string> first;
            for (std::size_t b = 0; b < builds.size(); ++b) {
                SCOPED_TRACE(::testing::Message()
                             << "round " << round << ", " << mode.mode << ", build " << b);
                ActivityManager& m = *builds[b];
                m.setStatusOnMaster(mode.onMaster);
                m.setRetainedLogic(mode.retainedLogic);
                ASSERT_TRUE(m.schedule(dataDate));
                std::vector<std::string> results;
                for (const Activity& values : recipe.activities)
                    results.push_back(qrv::toUtf8(values.getId()) + ": " +
                                      runResultOf(*m.findActivity(values.getId())));
                if (b == 0) {
                    first = results;
                    continue;
                }
                for (std::size_t i = 0; i < results.size(); ++i)
                    EXPECT_EQ(results[i], first[i]);
                EXPECT_EQ(m.projectFinish(), builds[0]->projectFinish());
            }
        }
    }
}

// A run keeps the network it laid out while the logic stays as it was: after
// every kind of edit, a run must give what a run of a fresh copy gives.
TEST(CpmRandom, ARunAfterAnEditSeesTheEdit)
{
    std::mt19937 random(4501);
    const auto pick = [&random](int k) { return int(random() % unsigned(k)); };
    for (int round = 0; round < 6; ++round) {
        std::unique_ptr<ActivityManager> m = randomSchedule(random, 50, may(14));
        ASSERT_TRUE(m->schedule(may(16)));
        int added = 0;
        for (int edit = 0; edit < 30; ++edit) {
            std::vector<const Activity*> all;
            m->listActivities(all);
            Activity* a = m->findActivity(all[std::size_t(pick(int(all.size())))]->getId());
            Activity* b = m->findActivity(all[std::size_t(pick(int(all.size())))]->getId());
            const int kind = edit % 6;
            std::string what;
            if (kind == 0 && !a->successors().empty()) {
                what = "unrelate";
                ActivityManager::unrelate(a->successors().front());
            } else if (kind == 1) {
                what = "relate";
                Relationship r(a, b);
                r.setType(Relationship::Type(pick(4)));
                r.setLag(days(pick(3)));
                m->relate(r, true);
            } else if (kind == 2) {
                what = "calendar";
                if (m->usesDefaultCalendar(a))
                    m->setActivityCalendar(a, m->calendars()[1]);
                else
                    m->clearActivityCalendar(a);
            } else if (kind == 3 && (a->getType() == Activity::Hammock || a->successors().empty())) {
                // A copy turns round a link from a hammock, so only
                // activities that precede nothing become hammocks.
                what = "kind";
                Activity values(*a);
                values.setType(a->getType() == Activity::Hammock ? Activity::Task
                                                                 : Activity::Hammock);
                m->updateActivity(values);
            } else if (kind == 4) {
                what = "delete";
                m->deleteActivity(a->getId());
            } else {
                what = "add";
                Activity values = qvtest::ScheduleBuilder::values(
                    wxString::Format("N%d", added++), 1 + pick(4));
                Activity* n = m->findActivity(m->addActivity(values)->getId());
                Relationship r(b, n);
                r.setType(Relationship::FinishToStart);
                m->relate(r, true);
            }
            SCOPED_TRACE(::testing::Message() << "round " << round << " edit " << edit << " "
                                              << what);
            ActivityManager fresh(*m);
            EXPECT_EQ(m->schedule(may(16)), fresh.schedule(may(16)));
            EXPECT_TRUE(qvtest::sameManager(fresh, *m));
        }
    }
}

}  // namespace cpmrandomtest
