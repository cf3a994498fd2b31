/*
 * Checks work arithmetic on calendars: moving by work slots, finishing times, durations and masks.
 * Tables of worked dates fix the meaning of each query, then edge cases cover unset times, bad
 * units, the limits of the date range and calendars without work. Two random tests compare the
 * cached answers with simple models: one asks the rules slot by slot while they change, the other
 * takes a snapshot of every day over thousands of years.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "calendar/calendar.h"
#include "calendar/monthly.h"
#include "logcapture.h"

namespace calendarworktest {

using namespace schedule;
using boost::gregorian::date;
using boost::gregorian::days;
using boost::gregorian::from_simple_string;
using boost::posix_time::hours;
using boost::posix_time::microseconds;
using boost::posix_time::minutes;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

namespace {

date d(const char* text)
{
    return from_simple_string(text);
}
ptime at(const char* text)
{
    return time_from_string(text);
}

// Gives each test a calendar of its own, since the first query fixes the cache origin and would
// otherwise influence the tests that follow.
std::shared_ptr<Calendar> fiveDay()
{
    auto c = std::make_shared<Calendar>("5 Day");
    c->addNonWork(std::make_shared<InternalWeekly>(0));
    c->addNonWork(std::make_shared<InternalWeekly>(6));
    return c;
}

}  // namespace

// 2012-05-11 is a Friday.
TEST(CalendarWork, FiveDayWeekInDays)
{
    const auto c = fiveDay();
    enum Query { AddWork, FinishAfter, LastAfter, NextStart, NextEnd };
    struct Case {
        Query query;
        const char* t;
        // Only the queries that move by a count use this; the two that look for the next work slot
        // ignore it.
        int32_t n;
        const char* expected;
    };
    // A start in non-work time first moves forward to work, whatever the sign of the count. From
    // Saturday the 12th with -3 the count starts on Monday the 14th and goes back over the 11th
    // and 10th to the 9th. A finish is the end of the slot reached with one step less: from the
    // 15th with -1 that slot is Friday the 11th, which ends at midnight on the 12th.
    const Case cases[] = {
        {AddWork, "2012-05-11 00:00:00", 1, "2012-05-14 00:00:00"},
        {AddWork, "2012-05-14 00:00:00", -1, "2012-05-11 00:00:00"},
        {AddWork, "2012-05-14 00:00:00", 0, "2012-05-14 00:00:00"},
        {AddWork, "2012-05-16 13:45:00", 0, "2012-05-16 00:00:00"},  // the part below a day drops
        {AddWork, "2012-05-12 08:00:00", -3, "2012-05-09 00:00:00"},
        {AddWork, "2012-05-14 00:00:00", 10, "2012-05-28 00:00:00"},
        {AddWork, "2012-05-28 00:00:00", -10, "2012-05-14 00:00:00"},
        {NextStart, "2012-05-12 00:00:00", 0, "2012-05-14 00:00:00"},
        {NextEnd, "2012-05-12 00:00:00", 0, "2012-05-15 00:00:00"},
        {NextStart, "2012-05-11 10:00:00", 0, "2012-05-14 00:00:00"},  // no whole day from 10:00
        {NextStart, "2012-05-10 10:00:00", 0, "2012-05-10 00:00:00"},
        {FinishAfter, "2012-05-14 00:00:00", 5, "2012-05-19 00:00:00"},
        {LastAfter, "2012-05-14 00:00:00", 5, "2012-05-18 23:59:59.999999"},
        {FinishAfter, "2012-05-11 00:00:00", 2, "2012-05-15 00:00:00"},
        {FinishAfter, "2012-05-12 00:00:00", 0, "2012-05-12 00:00:00"},  // zero work stays put
        {LastAfter, "2012-05-12 00:00:00", 0, "2012-05-12 00:00:00"},
        {FinishAfter, "2012-05-15 00:00:00", -1, "2012-05-12 00:00:00"},  // end of Friday
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.t) + " n=" + std::to_string(k.n) + " query " +
                     std::to_string(k.query));
        const ptime t = at(k.t);
        const BaseSpan n(k.n, Day);
        // Starts as not-a-date-time, which equals none of the expected values.
        ptime got;
        switch (k.query) {
            case AddWork:
                got = c->addWork(t, n);
                break;
            case FinishAfter:
                got = c->finishAfter(t, n);
                break;
            case LastAfter:
                got = c->lastAfter(t, n);
                break;
            case NextStart:
                got = c->nextWorkStart(t, Day);
                break;
            case NextEnd:
                got = c->nextWorkEnd(t, Day);
                break;
        }
        EXPECT_EQ(got, at(k.expected));
    }
    // One work day after Friday is Monday the 14th. This gives the last microsecond of that slot,
    // the call below its end, which is the start of the 15th.
    EXPECT_EQ(c->addWorkLastCore(at("2012-05-11 00:00:00"), BaseSpan(1, Day)),
              at("2012-05-14 23:59:59.999999"));
    EXPECT_EQ(c->addWorkEnd(at("2012-05-11 00:00:00"), BaseSpan(1, Day)),
              at("2012-05-15 00:00:00"));
}

TEST(CalendarWork, DurationsAndMasks)
{
    const auto c = fiveDay();
    struct Case {
        const char* start;
        const char* finish;
        BaseUnit unit;
        int32_t expected;
    };
    // A duration counts work slots from the one holding the start up to, but without, the one
    // holding the finish. A finish in the last microsecond of the 18th therefore leaves that day
    // out and gives 4. In hours, Friday 16:30 to Monday 02:00 counts 8 slots from 16:00 on Friday
    // and 2 on Monday. A finish before the start gives the negative count.
    const Case cases[] = {
        {"2012-05-14 00:00:00", "2012-05-21 00:00:00", Day, 5},
        {"2012-05-21 00:00:00", "2012-05-14 00:00:00", Day, -5},
        {"2012-05-14 00:00:00", "2012-05-18 23:59:59.999999", Day, 4},
        {"2012-05-12 00:00:00", "2012-05-14 00:00:00", Day, 0},
        {"2012-05-14 10:00:00", "2012-05-14 10:00:00", Day, 0},
        {"2012-05-11 16:30:00", "2012-05-14 02:00:00", Hour, 10},
        {"2012-05-11 00:00:00", "2012-05-14 00:00:00", Minute, 24 * 60},
        {"2012-05-01 00:00:00", "2012-07-01 00:00:00", Day, 44},
        {"2012-05-09 00:00:00", "2012-06-09 00:00:00", Month, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.start) + " .. " + k.finish);
        EXPECT_EQ(c->workDuration(TimeRange(at(k.start), at(k.finish), k.unit)),
                  BaseSpan(k.expected, k.unit));
    }

    const WorkMask weekend =
        c->workMask(TimeRange(at("2012-05-12 00:00:00"), at("2012-05-14 00:00:00"), Day));
    // Non-work slots still take their place in a mask; only their flags are 0.
    EXPECT_EQ(weekend.size(), 2u);
    EXPECT_EQ(weekend.countWork(), 0);

    // The ends are put in order first. The mask then starts at the exact earlier time, not at
    // midnight, and holds the five whole days that fit before 10:30 on the 15th.
    const WorkMask swapped =
        c->workMask(TimeRange(at("2012-05-15 10:30:00"), at("2012-05-10 08:00:00"), Day));
    EXPECT_EQ(swapped.origin(), at("2012-05-10 08:00:00"));
    EXPECT_EQ(std::vector<int>(swapped.flags().begin(), swapped.flags().end()),
              (std::vector<int>{1, 1, 0, 0, 1}));
    // With an unset end there is nothing to count, and the answer is zero in the unit asked for.
    EXPECT_EQ(c->workDuration(TimeRange(ptime(), at("2012-05-14 00:00:00"), Day)),
              BaseSpan(0, Day));
}

TEST(CalendarWork, HoursAcrossAWeekend)
{
    const auto c = fiveDay();
    // Fixes the cache origin on 1 May, so that the cases in April lie before it.
    ASSERT_EQ(c->nextWorkStart(at("2012-05-01 09:00:00"), Hour), at("2012-05-01 09:00:00"));
    struct Case {
        const char* t;
        int32_t n;
        const char* addWork;
        const char* finishAfter;
    };
    // A whole hour from the time asked must be work. At 23:30 on Friday the hour reaches into
    // Saturday, so the count starts with Monday's first hour and one more gives 01:00. With a
    // count of 0 a finish stays exactly where it was asked, even on a Saturday.
    const Case cases[] = {
        {"2012-05-11 16:30:00", 10, "2012-05-14 02:00:00", "2012-05-14 02:00:00"},
        {"2012-05-14 02:00:00", -10, "2012-05-11 16:00:00", "2012-05-11 16:00:00"},
        {"2012-05-12 09:15:00", 0, "2012-05-14 00:00:00", "2012-05-12 09:15:00"},
        {"2012-05-11 23:30:00", 1, "2012-05-14 01:00:00", "2012-05-14 01:00:00"},
        {"2012-04-20 23:10:00", 2, "2012-04-23 02:00:00", "2012-04-23 02:00:00"},  // before origin
        {"2012-04-20 22:10:00", 0, "2012-04-20 22:00:00", "2012-04-20 22:10:00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.t) + " n=" + std::to_string(k.n));
        EXPECT_EQ(c->addWork(at(k.t), BaseSpan(k.n, Hour)), at(k.addWork));
        EXPECT_EQ(c->finishAfter(at(k.t), BaseSpan(k.n, Hour)), at(k.finishAfter));
    }
    // Friday and Monday give 24 hours each.
    EXPECT_EQ(
        c->workDuration(TimeRange(at("2012-05-11 00:00:00"), at("2012-05-15 00:00:00"), Hour)),
        BaseSpan(48, Hour));
}

TEST(CalendarWork, WeeksFollowTheGridOfTheFirstQuery)
{
    const auto c = fiveDay();
    // The first query (a Wednesday) lays the week grid.
    EXPECT_EQ(c->addWork(at("2012-05-09 12:00:00"), BaseSpan(1, Week)), at("2012-05-16 00:00:00"));
    // The grid starts at midnight of 9 May. Sunday the 13th lies in the week from the 9th, so one
    // week on is the 16th. The 1st lies in the week from 25 April, and one week back is the 18th.
    EXPECT_EQ(c->addWork(at("2012-05-13 12:00:00"), BaseSpan(1, Week)), at("2012-05-16 00:00:00"));
    EXPECT_EQ(c->addWork(at("2012-05-01 12:00:00"), BaseSpan(-1, Week)), at("2012-04-18 00:00:00"));
    // The 15th and the 17th lie in neighbouring weeks of this grid, which counts as 1 although
    // only two days pass. The six days of the next check stay within one week and count as 0.
    EXPECT_EQ(
        c->workDuration(TimeRange(at("2012-05-15 00:00:00"), at("2012-05-17 00:00:00"), Week)),
        BaseSpan(1, Week));
    EXPECT_EQ(
        c->workDuration(TimeRange(at("2012-05-16 00:00:00"), at("2012-05-22 00:00:00"), Week)),
        BaseSpan(0, Week));
}

TEST(CalendarWork, AnswersDoNotDependOnWhichQueryCameFirst)
{
    // Hours before the cache origin belong to the slot that holds them.
    const auto late = fiveDay();
    const auto early = fiveDay();
    // The two calendars get origins on either side of the time asked below. For the later origin
    // that time has a negative offset, which must be rounded down: cutting towards zero would put
    // 08:30 into the slot of 09:00.
    ASSERT_EQ(late->nextWorkStart(at("2013-01-02 00:00:00"), Hour), at("2013-01-02 00:00:00"));
    ASSERT_EQ(early->nextWorkStart(at("2011-01-03 00:00:00"), Hour), at("2011-01-03 00:00:00"));
    const ptime t = at("2012-05-10 08:30:00");
    for (const auto& c : {late, early}) {
        EXPECT_EQ(c->nextWorkStart(t, Hour), at("2012-05-10 08:00:00"));
        EXPECT_EQ(c->addWork(t, BaseSpan(3, Hour)), at("2012-05-10 11:00:00"));
        EXPECT_EQ(c->workDuration(TimeRange(t, at("2012-05-10 10:15:00"), Hour)),
                  BaseSpan(2, Hour));
        // The slots of 22:00 and 23:00 are on Sunday and do not count, and the slot of 01:00 holds
        // the finish, which leaves only the first hour of Monday.
        EXPECT_EQ(
            c->workDuration(TimeRange(at("2012-05-13 22:30:00"), at("2012-05-14 01:30:00"), Hour)),
            BaseSpan(1, Hour));
    }
}

TEST(CalendarWork, UnsetTimesBadUnitsAndTheDateRange)
{
    const auto c = fiveDay();
    // Special times come back as they are, whatever the count.
    EXPECT_TRUE(c->addWork(ptime(), BaseSpan(3, Day)).is_not_a_date_time());
    EXPECT_TRUE(c->finishAfter(ptime(), BaseSpan(3, Day)).is_not_a_date_time());
    EXPECT_TRUE(c->lastAfter(ptime(), BaseSpan(3, Day)).is_not_a_date_time());
    EXPECT_TRUE(c->nextWorkStart(ptime(boost::posix_time::pos_infin), Day).is_pos_infinity());
    EXPECT_EQ(c->workDuration(TimeRange(ptime(), at("2012-05-14 00:00:00"), Day)),
              BaseSpan(0, Day));
    // None of the queries so far had a usable time, so none may have fixed the origin.
    EXPECT_FALSE(c->cachesBuilt());

    EXPECT_THROW(c->addWork(at("2012-05-11 00:00:00"), BaseSpan(1, BaseUnit(9))), std::range_error);
    TimeRange bad(at("2012-05-11 00:00:00"), at("2012-05-14 00:00:00"), Day);
    // Set after construction, so that the bad unit arrives in the query itself.
    bad.unit = BaseUnit(7);
    EXPECT_THROW(c->workDuration(bad), std::range_error);

    // Results beyond the date library's years raise its range error at once,
    // before any cache grows towards them.
    EXPECT_THROW(c->addWork(at("9999-12-20 00:00:00"), BaseSpan(30, Day)), std::out_of_range);
    // Two billion hours are about 228,000 years.
    EXPECT_THROW(c->addWork(at("2012-05-11 00:00:00"), BaseSpan(2000000000, Hour)),
                 std::out_of_range);
    // The smallest 32-bit count, written as a difference because 2147483648 does not fit an int.
    // It has no positive counterpart in 32 bits, so neither negating it nor taking one more step
    // may be done in that width.
    EXPECT_THROW(c->finishAfter(at("2012-05-11 00:00:00"), BaseSpan(-2147483647 - 1, Day)),
                 std::out_of_range);
    // Within the years, but more slots than the caches may hold.
    EXPECT_THROW(c->finishAfter(at("9000-01-03 00:00:00"), BaseSpan(-2147483647 - 1, Minute)),
                 std::length_error);
    // The refused queries left no large index of hours behind. A missing index counts as empty.
    EXPECT_LT(c->workIndex(Hour) ? c->workIndex(Hour)->size() : 0u, 10u);
}

TEST(CalendarWork, ACalendarWithoutWorkTimeFailsEveryQueryInBoundedTime)
{
    // Seven weekday rules leave no work day at all, so a search without a bound would never end.
    auto noWeekdays = std::make_shared<Calendar>("never");
    for (uint16_t w = 0; w < 7; ++w)
        noWeekdays->addNonWork(std::make_shared<InternalWeekly>(w));

    // Rules that cover every day for longer than any search looks.
    auto longShutdown = std::make_shared<Calendar>("shutdown");
    longShutdown->addNonWork(std::make_shared<Daily>(d("1900-01-01"), d("2900-01-01"), 1, 0));

    for (const auto& c : {noWeekdays, longShutdown}) {
        SCOPED_TRACE(c->getName());
        // The smaller the unit, the more slots lie in the same stretch of time, so a search going
        // slot by slot would take longest for seconds.
        for (BaseUnit unit : {Second, Minute, Hour, Day}) {
            SCOPED_TRACE(unit);
            // A new capture for each unit, so a message logged for an earlier unit cannot satisfy
            // the check below.
            qvtest::LogCapture log;
            const ptime t = at("2012-05-11 10:00:00");
            EXPECT_TRUE(c->addWork(t, BaseSpan(1, unit)).is_not_a_date_time());
            EXPECT_TRUE(c->nextWorkStart(t, unit).is_not_a_date_time());
            EXPECT_TRUE(c->nextWorkEnd(t, unit).is_not_a_date_time());
            EXPECT_TRUE(c->finishAfter(t, BaseSpan(3, unit)).is_not_a_date_time());
            EXPECT_TRUE(c->lastAfter(t, BaseSpan(3, unit)).is_not_a_date_time());
            // A duration needs no work slot to exist, so it answers 0 where the other queries
            // return an unset time.
            EXPECT_EQ(c->workDuration(TimeRange(t, t + hours(50), unit)).count, 0);
            EXPECT_TRUE(log.contains("Calendar '" + c->getName() + "' has no work time in",
                                     google::GLOG_ERROR));
        }
        // Weeks, months and years are never non-work.
        EXPECT_FALSE(c->addWork(at("2012-05-11 10:00:00"), BaseSpan(1, Week)).is_special());
    }

    // Work that returns after a long stretch is still found.
    auto longBreak = std::make_shared<Calendar>("sabbatical");
    // Thirty years without work must not be taken for a calendar that has none. The searches cross
    // the break in both directions and find work again on 2042-05-14 itself.
    longBreak->addNonWork(std::make_shared<Daily>(d("2012-05-14"), d("2042-05-14"), 1, 0));
    EXPECT_EQ(longBreak->addWork(at("2012-05-13 00:00:00"), BaseSpan(1, Day)),
              at("2042-05-14 00:00:00"));
    EXPECT_EQ(longBreak->addWork(at("2042-05-14 00:00:00"), BaseSpan(-1, Day)),
              at("2012-05-13 00:00:00"));
    EXPECT_EQ(longBreak->addWork(at("2012-05-13 12:00:00"), BaseSpan(1, Hour)),
              at("2012-05-13 13:00:00"));
    // The break is close to 16 million minutes long, so the search has to get past it without
    // visiting each of them.
    EXPECT_EQ(longBreak->nextWorkStart(at("2012-05-14 12:00:00"), Minute),
              at("2042-05-14 00:00:00"));
}

// A slow reference: walks slot by slot asking the rules directly, with no
// cache at all. Grids of days and hours start at midnight.
namespace {

// Knows days and hours only; every unit but Day is treated as an hour. It asks the calendar's
// rules on each call and keeps nothing, so it follows rule changes at once. The calendar is held
// by reference and must outlive it.
struct Reference {
    const Calendar& calendar;
    BaseUnit unit;

    boost::posix_time::time_duration length() const { return unit == Day ? hours(24) : hours(1); }
    ptime slotStart(const ptime& t) const
    {
        return unit == Day ? ptime(t.date()) : ptime(t.date(), hours(t.time_of_day().hours()));
    }
    bool work(const ptime& slot) const
    {
        return calendar.isWork(TimeSpan(slot, slot + length()), unit);
    }
    // Works in two stages: t moves forward until a whole unit from it is work, then whole slots
    // are stepped, counting only work ones. No limit ends the search, so the calendar must have
    // work within reach.
    ptime addWork(ptime t, int n) const
    {
        // The span ends one microsecond early, so a start on the grid does not touch the next
        // slot. Off the grid it reaches into that slot, as the calendar's own rule demands.
        while (calendar.isNonWork(TimeSpan(t, t + length() - microseconds(1)), unit))
            t += length();
        ptime slot = slotStart(t);
        for (; n > 0; --n)
            do
                slot += length();
            while (!work(slot));
        for (; n < 0; ++n)
            do
                slot -= length();
            while (!work(slot));
        return slot;
    }
    // Counts the slots from the one holding the earlier time up to, but without, the one holding
    // the later time, then puts the sign back.
    int workDuration(const ptime& a, const ptime& b) const
    {
        int count = 0;
        for (ptime s = slotStart(std::min(a, b)); s < slotStart(std::max(a, b)); s += length())
            count += work(s);
        return b < a ? -count : count;
    }
};

}  // namespace

TEST(CalendarWork, CachedAnswersAgreeWithASlowReference)
{
    // A fixed seed makes a failing round happen again on the next run.
    std::mt19937 rng(511);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const date base(2010, 1, 1);
    auto randomTime = [&] {
        return ptime(base + days(pick(0, 4 * 365)), minutes(pick(0, 24 * 60 - 1)));
    };

    for (int round = 0; round < 12; ++round) {
        Calendar c("random");
        // Each weekday is off with a chance of one in four, so a round may have no weekday rule at
        // all.
        for (uint16_t w = 0; w < 7; ++w)
            if (pick(0, 3) == 0)
                c.addNonWork(std::make_shared<InternalWeekly>(w));
        for (int i = pick(0, 4); i > 0; --i) {
            const date start = base + days(pick(0, 4 * 365));
            const date until = start + days(pick(1, 900));
            switch (pick(0, 3)) {
                case 0:
                    c.addNonWork(std::make_shared<Daily>(start, until, pick(1, 5), pick(0, 20)));
                    break;
                case 1:
                    c.addNonWork(std::make_shared<Weekly>(start, until, pick(1, 3), pick(0, 20)));
                    break;
                case 2:
                    c.addNonWork(std::make_shared<Monthly>(start, until, pick(1, 2), 0,
                                                           pick(0, 1) == 1, pick(0, 5)));
                    break;
                default:
                    c.addNonWork(std::make_shared<Yearly>(start, until, 1, 0, true, pick(0, 5)));
                    break;
            }
        }
        for (int q = 0; q < 150; ++q) {
            // Now and then the rules change under the caches.
            if (q % 50 == 49 && !c.rules().empty())
                c.removeNonWork(c.rules()[std::size_t(pick(0, int(c.rules().size()) - 1))]);
            // Adds up to ten consecutive days off at queries 24, 74 and 124. Together with the
            // removals at 49, 99 and 149 this makes caches filled by earlier queries go stale, and
            // the next comparison would show it.
            if (q % 50 == 24)
                c.addNonWork(std::make_shared<Daily>(base + days(pick(0, 1400)), base + days(1500),
                                                     1, pick(1, 10)));

            const BaseUnit unit = pick(0, 2) == 0 ? Hour : Day;
            const Reference ref{c, unit};
            // Half the times lie on the unit's grid, where the work-day table
            // answers; the others take the general way.
            const bool onGrid = pick(0, 1) == 0;
            // Times come with minutes, so without the rounding nearly all of them would miss the
            // grid.
            const ptime t = onGrid ? ref.slotStart(randomTime()) : randomTime();
            const int n = unit == Day ? pick(-60, 60) : pick(-400, 400);
            SCOPED_TRACE("round " + std::to_string(round) + " query " + std::to_string(q) + " " +
                         boost::posix_time::to_simple_string(t) + " n " + std::to_string(n) +
                         (unit == Day ? " days" : " hours"));
            ASSERT_EQ(c.addWork(t, BaseSpan(n, unit)), ref.addWork(t, n));
            // A positive or negative finish is the end of the slot reached with one step less,
            // which the reference works out that way. Zero is left out because a finish after no
            // work is the time itself, not a slot's end.
            if (n != 0)
                ASSERT_EQ(c.finishAfter(t, BaseSpan(n, unit)),
                          ref.addWork(t, n - 1) + ref.length());
            // Days are added in multiples of 24 hours, so a start on the grid gets a finish on the
            // grid. The count may be negative, which also tests swapped ends.
            const ptime finish =
                t + (unit == Day ? hours(24 * pick(-400, 400)) : hours(pick(-1500, 1500))) +
                (onGrid ? minutes(0) : minutes(pick(0, 59)));
            ASSERT_EQ(c.workDuration(TimeRange(t, finish, unit)).count,
                      ref.workDuration(t, finish));
        }
    }
}

// Work arithmetic over spans of thousands of years, against the rules
// asked day by day: a calendar answers such spans from its table of work
// weeks, filled rule by rule, and the answers must be the ones a walk over
// the days gives.
namespace {

// A snapshot of a calendar with one flag for each day and a running total of work days. Hours need
// no data of their own, because here a day is work or non-work as a whole. Rules changed after
// construction are not seen.
struct DayByDay {
    // About 273 years. The limit applies to one stretch without work, not to the whole walk.
    static constexpr int64_t kGiveUp = 100000;  // days without work: no answer
    date first;
    std::vector<uint8_t> work;
    // Entry i is the number of work days before day i, so there is one entry more than there are
    // flags, and the work days from i up to j are entry j minus entry i.
    std::vector<int64_t> before;

    // Asks the rules once for each day from first up to, but without, end.
    DayByDay(const Calendar& calendar, const date& first_, const date& end) : first(first_)
    {
        before.push_back(0);
        for (date day = first; day < end; day += days(1)) {
            work.push_back(calendar.isWork(daySpan(day), Day) ? 1 : 0);
            before.push_back(before.back() + work.back());
        }
    }
    int64_t index(const date& day) const { return (day - first).days(); }
    bool holds(const ptime& t) const
    {
        return t.date() >= first && index(t.date()) < int64_t(work.size());
    }
    // The day must lie within the snapshot; the index is not checked.
    bool workDay(const date& day) const { return work[std::size_t(index(day))] != 0; }

    // The calendar's addWork walked slot by slot (slots counted from the
    // first day), or nothing when the walk leaves the days or finds no work
    // for too long.
    std::optional<ptime> addWork(const ptime& t, int64_t n, BaseUnit unit) const
    {
        const int64_t perDay = unit == Day ? 1 : 24;
        const int64_t slots = int64_t(work.size()) * perDay;
        const int64_t micros = unit == Day ? 86400000000LL : 3600000000LL;
        // Microseconds over these 8,600 years come to about 2.7e17, well within 64 bits.
        const int64_t sinceFirst = (t - ptime(first)).total_microseconds();
        // The division rounds down because t is not before the first day.
        int64_t slot = sinceFirst / micros;
        const bool onGrid = sinceFirst % micros == 0;
        // Here free means free for work. Dividing by the slots of a day turns an hour slot into
        // its day.
        auto free = [&](int64_t s) { return work[std::size_t(s / perDay)] != 0; };
        // A whole unit from t must be work: off the grid it reaches into the
        // next slot, whose day counts too.
        for (int64_t steps = 0;; ++slot) {
            // The slot after this one must exist as well, since a start off the grid reads it.
            if (slot < 0 || slot + 1 >= slots || ++steps > kGiveUp * perDay)
                return std::nullopt;
            // The condition after the colon takes both slots together. For Friday 23:30 the second
            // one is Saturday's first hour, so the search goes on to Monday.
            if (onGrid ? free(slot) : free(slot) && free(slot + 1))
                break;
        }
        // The idle count starts again at each work slot found, so long walks are allowed as long
        // as no single gap is too wide.
        for (int64_t left = n > 0 ? n : -n, idle = 0; left > 0;) {
            slot += n > 0 ? 1 : -1;
            if (slot < 0 || slot >= slots || ++idle > kGiveUp * perDay)
                return std::nullopt;
            if (free(slot)) {
                --left;
                idle = 0;
            }
        }
        return ptime(first) + boost::posix_time::microseconds(slot * micros);
    }
    // Work slots from the slot holding a to the slot holding b.
    int64_t workBetween(const ptime& a, const ptime& b, BaseUnit unit) const
    {
        const ptime lo = std::min(a, b), hi = std::max(a, b);
        // Work days from the day of lo up to, but without, the day of hi, read from the running
        // totals without a walk.
        int64_t count =
            before[std::size_t(index(hi.date()))] - before[std::size_t(index(lo.date()))];
        // Whole days count 24 hours each, then the part days at both ends are corrected. From
        // Friday 16:30 to Monday 02:00 with the weekend off, one day gives 24, Monday adds 2 and
        // Friday takes off 16, which leaves 10.
        if (unit == Hour) {
            count *= 24;
            if (workDay(hi.date()))
                count += hi.time_of_day().hours();
            if (workDay(lo.date()))
                count -= lo.time_of_day().hours();
        }
        return b < a ? -count : count;
    }
};

}  // namespace

TEST(CalendarWork, SpansOfThousandsOfYearsAgreeWithTheRulesDayByDay)
{
    std::mt19937 rng(7000);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // One day inside both ends of the date library's range, 1400-01-01 and 9999-12-31.
    const date first(1400, 1, 2), end(9999, 12, 30);
    const date open(boost::gregorian::pos_infin);
    // Keeps fifty years or so away from both ends of the snapshot, so that short counts seldom run
    // out of it.
    auto randomDay = [&] {
        return date(1450, 1, 1) + days(pick(0, (date(9950, 1, 1) - date(1450, 1, 1)).days()));
    };

    for (int round = 0; round < 2; ++round) {
        Calendar c("millennia");
        for (uint16_t w = 0; w < 7; ++w)
            if (pick(0, 3) == 0)
                c.addNonWork(std::make_shared<InternalWeekly>(w));
        // Many rules of whole days, one of months or years (those cost the
        // day-by-day reference the most; their own walk is tested with the
        // rules).
        bool monthly = false;
        for (int i = pick(3, 8); i > 0; --i) {
            const date start = randomDay();
            // One rule in three has no end. The others last up to about 1,100 years and are cut
            // off at the start of 9999.
            const date until =
                pick(0, 2) == 0 ? open : std::min(start + days(pick(1, 400000)), date(9999, 1, 1));
            switch (pick(0, 4)) {
                case 0:
                    c.addNonWork(std::make_shared<Daily>(start, until, pick(3, 9), pick(0, 40)));
                    break;
                case 1:
                    c.addNonWork(std::make_shared<Daily>(start, open, 1, 1));
                    break;
                case 2:
                    c.addNonWork(std::make_shared<Weekly>(start, until, pick(1, 3), pick(0, 40)));
                    break;
                case 3:
                    // When a rule of months or years is already there, this turn adds nothing, so
                    // a round may have fewer rules than the loop has turns.
                    if (!monthly)
                        c.addNonWork(std::make_shared<Monthly>(
                            start, until, pick(1, 2), pick(0, 1) * 6, pick(0, 1) == 1, pick(0, 5)));
                    monthly = true;
                    break;
                default:
                    if (!monthly)
                        c.addNonWork(std::make_shared<Yearly>(start, until, 1, 0, pick(0, 1) == 1,
                                                              pick(0, 5)));
                    monthly = true;
                    break;
            }
        }
        // Built once the rules are complete, as it would not notice later ones. It asks them about
        // some 3.1 million days, which is why there are only two rounds.
        const DayByDay model(c, first, end);

        for (int q = 0; q < 200; ++q) {
            const BaseUnit unit = pick(0, 2) == 0 ? Hour : Day;
            const bool onGrid = pick(0, 1) == 0;
            ptime t(randomDay(), minutes(pick(0, 24 * 60 - 1)));
            if (onGrid)
                t = unit == Day ? ptime(t.date()) : ptime(t.date(), hours(t.time_of_day().hours()));
            // Short counts, and counts across thousands of years.
            const int64_t n = pick(0, 1) == 0 ? pick(-60, 60)
                              : unit == Day   ? pick(-900000, 900000)
                                              : pick(-200000, 200000);
            SCOPED_TRACE("round " + std::to_string(round) + " query " + std::to_string(q) + " " +
                         boost::posix_time::to_simple_string(t) + " n " + std::to_string(n) +
                         (unit == Day ? " days" : " hours"));
            // Where the model has no answer, because the walk leaves its days or meets too long a
            // gap, the calendar's result is not compared. The duration below is compared in each
            // query.
            if (const auto expected = model.addWork(t, n, unit)) {
                ASSERT_EQ(c.addWork(t, BaseSpan(int32_t(n), unit)), *expected);
                if (n != 0) {
                    // The slot one step short of n; its end is the finish expected from the
                    // calendar.
                    const auto last = model.addWork(t, n - 1, unit);
                    ASSERT_TRUE(last);
                    ASSERT_EQ(c.finishAfter(t, BaseSpan(int32_t(n), unit)),
                              *last + (unit == Day ? hours(24) : hours(1)));
                }
            }
            // Midnight lies on the grid of both units, so one form serves days and hours alike.
            const ptime finish(randomDay(), minutes(onGrid ? 0 : pick(0, 24 * 60 - 1)));
            ASSERT_EQ(c.workBetween(t, finish, unit).count, model.workBetween(t, finish, unit))
                << boost::posix_time::to_simple_string(finish);
        }
    }
}

}  // namespace calendarworktest
