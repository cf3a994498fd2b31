/*
 * Checks which days the repeating non-working-day rules hit (daily, weekly, monthly, yearly and a
 * fixed weekday) and how the rules react to edits. Fixed cases come first: expected occurrence
 * dates, spans that just touch an occurrence, setters with their change signals, constructor
 * corrections, and copies. Two randomised tests follow, each setting a rule's answer against a
 * plainer one: covers() against a walk of the series from its start, then forEachCoveredDay()
 * against covers() asked day by day. Since the second takes covers() as its reference, a failure
 * of both is best settled in the first.
 */
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "calendar/monthly.h"
#include "calendar/nonwork.h"

namespace nonworktest {

using namespace schedule;
using boost::gregorian::date;
using boost::gregorian::days;
using boost::gregorian::from_simple_string;
using boost::posix_time::microseconds;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

namespace {

// Boost throws on text that is no valid date, such as "2012-02-30", which fails the test using it.
date d(const char* text)
{
    return from_simple_string(text);
}
ptime at(const char* text)
{
    return time_from_string(text);
}

// The dates of a rule's occurrences from `first` to `last`, both included.
std::vector<std::string> occurrenceDates(const NonWork& rule, const char* first, const char* last)
{
    std::vector<std::string> result;
    // The span's end is exclusive, so it is set to the midnight after `last`: for 2012-05-31 it
    // ends at 2012-06-01 00:00, and an occurrence on the 31st is still found.
    for (const TimeSpan& s : rule.occurrences(TimeSpan(ptime(d(first)), ptime(d(last) + days(1)))))
        result.push_back(boost::gregorian::to_iso_extended_string(s.begin().date()));
    return result;
}

// An until later than the dates queried with it in the table below, so there the count or the
// query window ends the series, not until.
const date kFar(2030, 1, 1);

}  // namespace

// Two things shape a monthly date. The start sets the aim: one on the last day of its month aims
// at month ends, another at its own day number. The snap flag then decides what happens when the
// date reached has a different day number: kept if set, passed over if not. From 2012-04-30, May
// aims at the 31st and is passed over, while June 30th matches. From 2012-01-30 without snapping,
// February reaches only the 29th and drops out.
TEST(NonWorkRules, OccurrencesByKind)
{
    using Dates = std::vector<std::string>;
    struct Case {
        const char* name;
        std::shared_ptr<NonWork> rule;
        const char* first;
        const char* last;
        Dates expected;
    };
    // Rules take start, exclusive until, interval and count, where a count of 0 sets no limit.
    // Monthly and yearly add the snap flag and the weekday position: 0 for none, 1 to 4 from the
    // month's start, 5 for the last. Every third day from May 1st ends on May 31st, since 1 + 10 *
    // 3 = 31 and the next step, June 3rd, is past until. With a count of 2 it stops after May 4th.
    const std::vector<Case> cases = {
        {"one-off day",
         std::make_shared<Daily>(d("2012-05-01"), d("2012-05-01"), 1, 1),
         "2012-04-25",
         "2012-05-10",
         {"2012-05-01"}},
        {"every third day before until",
         std::make_shared<Daily>(d("2012-05-01"), d("2012-06-01"), 3, 0),
         "2012-04-01",
         "2012-06-30",
         {"2012-05-01", "2012-05-04", "2012-05-07", "2012-05-10", "2012-05-13", "2012-05-16",
          "2012-05-19", "2012-05-22", "2012-05-25", "2012-05-28", "2012-05-31"}},
        {"count limits a daily series",
         std::make_shared<Daily>(d("2012-05-01"), d("2012-06-01"), 3, 2),
         "2012-04-01",
         "2012-06-30",
         {"2012-05-01", "2012-05-04"}},
        {"every second Wednesday",
         std::make_shared<Weekly>(d("2012-05-02"), d("2012-07-01"), 2, 0),
         "2012-04-01",
         "2012-07-31",
         {"2012-05-02", "2012-05-16", "2012-05-30", "2012-06-13", "2012-06-27"}},
        {"Sundays",
         std::make_shared<InternalWeekly>(0),
         "2012-05-01",
         "2012-05-31",
         {"2012-05-06", "2012-05-13", "2012-05-20", "2012-05-27"}},
        {"monthly on the 30th, February passed over",
         std::make_shared<Monthly>(d("2012-01-30"), kFar, 1, 0, false, 0),
         "2012-01-01",
         "2012-04-30",
         {"2012-01-30", "2012-03-30", "2012-04-30"}},
        {"monthly on the 30th snapping to month end",
         std::make_shared<Monthly>(d("2012-01-30"), kFar, 1, 0, true, 0),
         "2012-01-01",
         "2012-04-30",
         {"2012-01-30", "2012-02-29", "2012-03-30", "2012-04-30"}},
        {"monthly from January 31st",
         std::make_shared<Monthly>(d("2012-01-31"), kFar, 1, 0, false, 0),
         "2012-01-01",
         "2012-08-31",
         {"2012-01-31", "2012-03-31", "2012-05-31", "2012-07-31", "2012-08-31"}},
        {"monthly from January 31st snapping",
         std::make_shared<Monthly>(d("2012-01-31"), kFar, 1, 0, true, 0),
         "2012-01-01",
         "2012-04-30",
         {"2012-01-31", "2012-02-29", "2012-03-31", "2012-04-30"}},
        {"monthly from a month end aims at month ends",
         std::make_shared<Monthly>(d("2012-04-30"), kFar, 1, 0, false, 0),
         "2012-04-01",
         "2012-12-31",
         {"2012-04-30", "2012-06-30", "2012-09-30", "2012-11-30"}},
        {"second Tuesday",
         std::make_shared<Monthly>(d("2012-05-08"), kFar, 1, 0, false, 2),
         "2012-05-01",
         "2012-07-31",
         {"2012-05-08", "2012-06-12", "2012-07-10"}},
        {"last Tuesday (5), June has four",
         std::make_shared<Monthly>(d("2012-05-29"), kFar, 1, 0, false, 5),
         "2012-05-01",
         "2012-07-31",
         {"2012-05-29", "2012-06-26", "2012-07-31"}},
        {"monthly by weekday occurs on its start first",
         std::make_shared<Monthly>(d("2012-05-01"), kFar, 1, 0, false, 2),
         "2012-05-01",
         "2012-07-31",
         {"2012-05-01", "2012-06-12", "2012-07-10"}},
        {"monthly count counts occurrences, not positions passed over",
         std::make_shared<Monthly>(d("2012-01-31"), kFar, 1, 3, false, 0),
         "2012-01-01",
         "2012-12-31",
         {"2012-01-31", "2012-03-31", "2012-05-31"}},
        {"yearly from the end of a short February",
         std::make_shared<Yearly>(d("2011-02-28"), kFar, 1, 0, true, 0),
         "2011-01-01",
         "2013-12-31",
         {"2011-02-28", "2012-02-28", "2013-02-28"}},
        {"yearly without snapping passes a leap year over",
         std::make_shared<Yearly>(d("2011-02-28"), kFar, 1, 0, false, 0),
         "2011-01-01",
         "2013-12-31",
         {"2011-02-28", "2013-02-28"}},
        {"yearly by weekday lands on the weekday, not the start",
         std::make_shared<Yearly>(d("2012-05-01"), kFar, 1, 0, false, 2),
         "2012-01-01",
         "2013-12-31",
         {"2012-05-08", "2013-05-14"}},
        {"yearly by weekday earlier in the month than the start's day",
         std::make_shared<Yearly>(d("2013-11-28"), kFar, 1, 0, false, 4),
         "2013-01-01",
         "2015-12-31",
         {"2013-11-28", "2014-11-27", "2015-11-26"}},
        {"yearly every second year before until",
         std::make_shared<Yearly>(d("2012-07-04"), d("2018-07-04"), 2, 0, false, 0),
         "2010-01-01",
         "2022-12-31",
         {"2012-07-04", "2014-07-04", "2016-07-04"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(occurrenceDates(*c.rule, c.first, c.last), c.expected);
    }
}

TEST(NonWorkRules, SpansMeetOccurrencesAtTheirEdges)
{
    // Until is given equal to the start but comes out as the following midnight: it is exclusive,
    // so the start's own day fits only if until is at least one day later.
    const Daily once(d("2012-05-01"), d("2012-05-01"), 1, 1);
    EXPECT_EQ(once.until(), at("2012-05-02 00:00:00"));

    const InternalWeekly sunday(0);
    struct Case {
        const char* begin;
        const char* last;
        bool covered;
    };
    // `last` is the final instant inside the span, not an exclusive end. So a span from Monday the
    // 14th to Sunday the 20th at 00:00:00 is covered, while the uncovered ones stop a microsecond
    // before midnight.
    const Case cases[] = {
        {"2012-05-13 10:00:00", "2012-05-13 10:59:59.999999", true},  // an hour on a Sunday
        {"2012-05-12 23:00:00", "2012-05-13 01:00:00", true},         // Saturday into Sunday
        {"2012-05-12 00:00:00", "2012-05-12 23:59:59.999999", false},
        {"2012-05-14 00:00:00", "2012-05-19 23:59:59.999999", false},
        {"2012-05-14 00:00:00", "2012-05-20 00:00:00", true},  // last instant touches Sunday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " .. " + c.last);
        EXPECT_EQ(sunday.covers(spanOf(at(c.begin), at(c.last))), c.covered);
    }
    // A span with an end that is no real time, here not-a-date-time or infinity, is not covered,
    // even though its other end lies on a Sunday.
    EXPECT_FALSE(sunday.covers(spanOf(ptime(), at("2012-05-13 00:00:00"))));
    EXPECT_FALSE(
        sunday.covers(spanOf(at("2012-05-13 00:00:00"), ptime(boost::posix_time::pos_infin))));
}

TEST(NonWorkRules, DayMaskStopsBeforeTheDateOfTheExclusiveEnd)
{
    // This rule holds for May 7th alone. The mask has one flag per day from the 6th; the span ends
    // at noon on the 9th, and that part day gets no flag, which leaves the 6th, 7th and 8th as 0,
    // 1, 0.
    const Daily rule(d("2012-05-07"), d("2012-05-08"), 1, 0);
    const WorkMask m = rule.dayMask(spanOf(at("2012-05-06 00:00:00"), at("2012-05-09 12:00:00")));
    EXPECT_EQ(m.origin(), at("2012-05-06 00:00:00"));
    EXPECT_EQ(std::vector<int>(m.flags().begin(), m.flags().end()), (std::vector<int>{0, 1, 0}));
}

TEST(NonWorkRules, SettersRefuseBadValuesAndSignalOnce)
{
    Monthly rule(d("2012-05-01"), kFar, 1, 0, false, 0);
    int signals = 0;
    NonWork* sender = nullptr;
    rule.changed().connect([&](NonWork& r) {
        ++signals;
        sender = &r;
    });

    EXPECT_TRUE(rule.setNthDow(3));  // 2012-05-01 is a Tuesday; the third is the 15th
    EXPECT_EQ(rule.start(), at("2012-05-15 00:00:00"));
    EXPECT_EQ(rule.nthDow(), 3);
    // Both the position and the start have changed, yet listeners hear once. Signals must also be
    // switched on again afterwards, or later edits would go unheard.
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(sender, &rule);
    EXPECT_FALSE(rule.suppressSignals());

    EXPECT_FALSE(rule.setNthDow(6));
    EXPECT_FALSE(rule.setNthDow(-1));
    EXPECT_TRUE(rule.setNthDow(3));  // unchanged: no signal
    EXPECT_FALSE(rule.setInterval(0));
    // Until must leave room for one whole day after the start, so start + 1 day is the least value
    // accepted and one microsecond less is refused. Refused calls return false and send no signal.
    EXPECT_FALSE(rule.setUntil(rule.start() + days(1) - microseconds(1)));
    EXPECT_EQ(signals, 1);

    EXPECT_TRUE(rule.setUntil(rule.start() + days(1)));
    EXPECT_TRUE(rule.setInterval(2));
    EXPECT_TRUE(rule.setSnapsToEom(true));
    EXPECT_EQ(signals, 4);

    // Moving the start past until drags until along.
    EXPECT_TRUE(rule.setStart(at("2012-09-01 00:00:00")));
    EXPECT_EQ(rule.until(), at("2012-09-02 00:00:00"));
    // Start and until both moved, from May 15th and 16th to September 1st and 2nd, in a single
    // signal.
    EXPECT_EQ(signals, 5);

    rule.setSuppressSignals(true);
    EXPECT_TRUE(rule.setInterval(3));
    EXPECT_TRUE(rule.setNthDow(1));
    EXPECT_TRUE(rule.suppressSignals());  // a compound edit leaves the caller's choice alone
    EXPECT_EQ(signals, 5);
}

TEST(NonWorkRules, ConstructorsNormaliseValues)
{
    // Constructors correct what setters refuse. Intervals of 0 and -3 become 1, weekday positions
    // 7 and -2 become 0, and an until of April 1st, before the start, becomes the midnight that
    // ends the start's day.
    const Daily zeroInterval(d("2012-05-01"), d("2012-04-01"), 0, 0);
    EXPECT_EQ(zeroInterval.interval(), 1);
    EXPECT_EQ(zeroInterval.until(), at("2012-05-02 00:00:00"));
    EXPECT_EQ(Weekly(d("2012-05-01"), kFar, -3, 0).interval(), 1);
    EXPECT_EQ(Monthly(d("2012-05-01"), kFar, 1, 0, false, 7).nthDow(), 0);
    EXPECT_EQ(Yearly(d("2012-05-01"), kFar, 1, 0, true, -2).nthDow(), 0);

    const InternalWeekly saturday(6);
    // Both bounds are infinite, so stepping from start() to find occurrences, as walkCovers does,
    // cannot be used on this kind of rule.
    EXPECT_TRUE(saturday.start().is_neg_infinity());
    EXPECT_TRUE(saturday.until().is_pos_infinity());
    EXPECT_EQ(saturday.interval(), 1);
    EXPECT_EQ(saturday.count(), 0);
    EXPECT_EQ(saturday.unit(), Day);

    // An open end, as readers of older files build single days.
    const Daily open(d("2012-05-01"), date(boost::gregorian::pos_infin), 1, 1);
    // An infinite until is kept as it is. The count of 1 alone ends the series, which is why May
    // 2nd is not covered.
    EXPECT_TRUE(open.until().is_pos_infinity());
    EXPECT_TRUE(open.covers(daySpan(d("2012-05-01"))));
    EXPECT_FALSE(open.covers(daySpan(d("2012-05-02"))));
}

TEST(NonWorkRules, EqualityAndClones)
{
    const Monthly monthly(d("2012-05-01"), kFar, 1, 0, true, 0);
    const Yearly yearly(d("2012-05-01"), kFar, 1, 0, true, 0);
    // The two hold the same values, so only their kind can tell them apart. It is asked both ways
    // because equals() runs on the left-hand rule.
    EXPECT_FALSE(monthly.equals(yearly));
    EXPECT_FALSE(yearly.equals(monthly));
    EXPECT_TRUE(Daily(d("2012-05-01"), kFar, 2, 0).equals(Daily(d("2012-05-01"), kFar, 2, 0)));
    EXPECT_FALSE(Daily(d("2012-05-01"), kFar, 2, 0).equals(Daily(d("2012-05-01"), kFar, 3, 0)));
    EXPECT_FALSE(Daily(d("2012-05-01"), kFar, 1, 0).equals(Weekly(d("2012-05-01"), kFar, 1, 0)));
    EXPECT_FALSE(InternalWeekly(0).equals(InternalWeekly(6)));
    EXPECT_FALSE(Monthly(d("2012-05-01"), kFar, 1, 0, true, 0)
                     .equals(Monthly(d("2012-05-01"), kFar, 1, 0, false, 0)));

    Monthly original(d("2012-05-08"), kFar, 1, 0, false, 2);
    int signals = 0;
    original.changed().connect([&](NonWork&) { ++signals; });
    const auto copy = original.clone();
    EXPECT_NE(copy.get(), &original);
    EXPECT_TRUE(copy->equals(original));
    // Listeners belong to one object and are not part of its value: the copy equals the original
    // but has no slots, so editing it leaves `signals` at 0.
    EXPECT_EQ(copy->changed().num_slots(), 0u);
    // ASSERT, not EXPECT, because the next line calls through the result of the same cast, which
    // would be null if the clone had lost its type.
    ASSERT_TRUE(std::dynamic_pointer_cast<Monthly>(copy));
    std::dynamic_pointer_cast<Monthly>(copy)->setInterval(4);
    EXPECT_EQ(signals, 0);
    EXPECT_EQ(original.interval(), 1);

    Monthly assigned(d("2001-01-01"), kFar, 1, 0, false, 0);
    assigned = original;
    EXPECT_TRUE(assigned.equals(original));
    EXPECT_EQ(assigned.changed().num_slots(), 0u);
}

TEST(NonWorkRules, SetWeekdayRefusesDaysBeyondSaturday)
{
    InternalWeekly rule(0);
    EXPECT_FALSE(rule.setWeekday(7));
    EXPECT_TRUE(rule.setWeekday(3));
    EXPECT_EQ(rule.weekday(), 3);
    EXPECT_TRUE(rule.covers(daySpan(d("2012-05-16"))));  // a Wednesday
}

// The series rules answer without walking their whole history; a literal walk
// of each series from its start is the reference.
namespace {

using boost::gregorian::gregorian_calendar;

int lastDay(int y, int m)
{
    return gregorian_calendar::end_of_month_day(y, m);
}

// Finds the n-th given weekday of a month by listing them all. n must be 1 to 5: 5 takes the last
// one, whether the month has four or five, and 1 to 4 always exist because a month has at least 28
// days. 0 would index out of range, so callers test nthDow() > 0 first.
date nth(int y, int m, int weekday, int n)
{
    std::vector<date> found;
    for (int day = 1; day <= lastDay(y, m); ++day)
        if (date(y, m, day).day_of_week() == weekday)
            found.push_back(date(y, m, day));
    return n == 5 ? found.back() : found[std::size_t(n - 1)];
}

// Tells whether an occurrence falls on a day from dq to dl, both included, by visiting the series
// in order from its start. The first occurrence at or after dq decides, unless the series or the
// query has ended before it. Rules other than daily and weekly must have MonthlyOptions, as the
// reference cast below throws otherwise.
bool walkCovers(const NonWork& rule, const date& dq, const date& dl)
{
    const date s = rule.start().date();
    const date u = rule.until().date();
    const int count = rule.count();
    // `i` is the zero-based number of occurrence x, so a count of 3 allows 0, 1 and 2. The dl < x
    // test also ends the walk for series with neither count nor until.
    auto stops = [&](int i, const date& x) {
        return (count > 0 && i >= count) || dl < x || !(u.is_special() || x < u);
    };
    if (dynamic_cast<const Daily*>(&rule) || dynamic_cast<const Weekly*>(&rule)) {
        const int step = rule.interval() * (dynamic_cast<const Weekly*>(&rule) ? 7 : 1);
        for (int i = 0;; ++i) {
            const date x = s + days(i * step);
            if (stops(i, x))
                return false;
            if (x >= dq)
                return true;
        }
    }
    const auto& options = dynamic_cast<const MonthlyOptions&>(rule);
    const bool yearly = dynamic_cast<const Yearly*>(&rule) != nullptr;
    const int stepMonths = rule.interval() * (yearly ? 12 : 1);
    const bool monthEnd = s.day() == lastDay(s.year(), s.month());
    // Counts months from the start, not from the previous date, so a short month does not shift
    // the later ones. From 2012-01-31 in steps of one month, k = 1 gives total 2012 * 12 + 0 + 1 =
    // 24145, so year 2012, month 2 and the 29th; k = 2 is back at March 31st.
    auto position = [&](int k) {
        const int total = s.year() * 12 + s.month() - 1 + stepMonths * k;
        const int y = total / 12, m = total % 12 + 1;
        return date(y, m, monthEnd ? lastDay(y, m) : std::min<int>(s.day(), lastDay(y, m)));
    };
    // `k` numbers positions and `i` occurrences. A position passed over goes on to the next k
    // without raising i, so it does not use up the count.
    int i = 0;
    for (int k = 0;; ++k) {
        const date p = position(k);
        // The order of these cases matters. Yearly with a weekday is tested before k == 0, so even
        // its first occurrence falls on that weekday, whereas monthly always occurs on its start
        // first. The last case keeps a yearly February 28th on the 28th when the month-end aim
        // gives the 29th in a leap year.
        date x = p;
        if (yearly && options.nthDow() > 0)
            x = nth(p.year(), p.month(), s.day_of_week(), options.nthDow());
        else if (k == 0)
            x = s;
        else if (options.nthDow() > 0)
            x = nth(p.year(), p.month(), s.day_of_week(), options.nthDow());
        else if (!options.snapsToEom() && p.day() != s.day())
            continue;
        else if (yearly && s.month() == 2 && s.day() == 28 && p.day() == 29)
            x = date(p.year(), 2, 28);
        if (stops(i, x))
            return false;
        if (x >= dq)
            return true;
        ++i;
    }
}

}  // namespace

TEST(NonWorkRules, CoversAgreesWithAWalkOfTheSeries)
{
    // The fixed seed repeats the same rounds on each run, so a reported round can be found again.
    // An added or removed pick() shifts every draw after it.
    std::mt19937 rng(20120511);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const date base(2008, 1, 1);
    for (int round = 0; round < 400; ++round) {
        const date start = base + days(pick(0, 1500));
        const date until = start + days(pick(1, 4000));
        const int interval = pick(1, 4);
        const int count = pick(0, 1) ? 0 : pick(1, 12);
        std::shared_ptr<NonWork> rule;
        switch (pick(0, 3)) {
            case 0:
                rule = std::make_shared<Daily>(start, until, interval, count);
                break;
            case 1:
                rule = std::make_shared<Weekly>(start, until, interval, count);
                break;
            case 2:
                rule = std::make_shared<Monthly>(start, until, interval, count, pick(0, 1) == 1,
                                                 pick(0, 5));
                break;
            default:
                rule = std::make_shared<Yearly>(start, until, interval, count, pick(0, 1) == 1,
                                                pick(0, 5));
                break;
        }
        for (int q = 0; q < 40; ++q) {
            // Starts lie up to 1500 days after base and untils up to 5500, so queries from -100 to
            // 6000 fall before, within and after the series.
            const date dq = base + days(pick(-100, 6000));
            const date dl = dq + days(pick(0, 40));
            // The end's hour is at least 1 because the end is exclusive: at hour 0 the span's last
            // instant would fall on the day before dl. Hour 24 is the midnight that closes dl.
            const TimeSpan span(ptime(dq) + boost::posix_time::hours(pick(0, 23)),
                                ptime(dl) + boost::posix_time::hours(pick(1, 24)));
            ASSERT_EQ(rule->covers(span),
                      walkCovers(*rule, span.begin().date(), span.last().date()))
                << "round " << round << " rule start " << start << " until " << until
                << " interval " << interval << " count " << count << " span " << span;
        }
    }
}

// The calendars fill their tables of work weeks from each rule's covered
// days, found by stepping from occurrence to occurrence; testing every day
// with covers is the reference.
namespace {

// Draws a wider mix than the test above: about one until in four is open, a third of the daily
// rules are forced to a count of 1, and the fixed weekday joins in.
std::shared_ptr<NonWork> randomRule(const std::function<int(int, int)>& pick, const date& start)
{
    const date open(boost::gregorian::pos_infin);
    const date until = pick(0, 3) == 0 ? open : start + days(pick(1, 4000));
    const int interval = pick(1, 4);
    const int count = pick(0, 1) ? 0 : pick(1, 12);
    switch (pick(0, 5)) {
        case 0:
            return std::make_shared<Daily>(start, until, interval, pick(0, 2) == 0 ? 1 : count);
        case 1:
            return std::make_shared<Weekly>(start, until, interval, count);
        case 2:
            return std::make_shared<Monthly>(start, until, interval, count, pick(0, 1) == 1,
                                             pick(0, 5));
        case 3:
            return std::make_shared<Yearly>(start, until, interval, count, pick(0, 1) == 1,
                                            pick(0, 5));
        case 4:
            return std::make_shared<InternalWeekly>(uint16_t(pick(0, 7)));
        default: {
            // Month ends and leap days, where the series aim at other days.
            int leap = start.year();
            // Moves on to the next leap year so that February 29th exists: 2009 becomes 2012.
            // Building that date in another year would throw.
            while (!boost::gregorian::gregorian_calendar::is_leap_year(leap))
                ++leap;
            return std::make_shared<Yearly>(
                pick(0, 1) ? date(start.year(), 2, 28) : date(leap, 2, 29), until, 1, count,
                pick(0, 1) == 1, 0);
        }
    }
}

std::vector<date> coveredDays(const NonWork& rule, const date& from, const date& to)
{
    std::vector<date> result;
    rule.forEachCoveredDay(from, to, [&result](const date& day) { result.push_back(day); });
    return result;
}

// The slow reference for coveredDays, with `from` included and `to` excluded. Vectors compare in
// order, so forEachCoveredDay must report days ascending and without repeats to match.
std::vector<date> coveredDaysByDay(const NonWork& rule, const date& from, const date& to)
{
    std::vector<date> result;
    for (date day = from; day < to; day += days(1))
        if (rule.covers(daySpan(day)))
            result.push_back(day);
    return result;
}

}  // namespace

TEST(NonWorkRules, CoveredDaysAreTheDaysCoversFinds)
{
    std::mt19937 rng(9015);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const date base(2008, 1, 1);
    for (int round = 0; round < 600; ++round) {
        const auto rule = randomRule(pick, base + days(pick(0, 1500)));
        const date from = base + days(pick(-400, 5000));
        // The length may be 0, in which case neither side may report a day.
        const date to = from + days(pick(0, 1200));
        ASSERT_EQ(coveredDays(*rule, from, to), coveredDaysByDay(*rule, from, to))
            << "round " << round << " from " << from << " to " << to;
    }
    // Open series over the whole range of the date library, from its first
    // years to its last.
    for (int round = 0; round < 4; ++round) {
        const auto rule = randomRule(pick, date(pick(1400, 9990), 1, 1) + days(pick(0, 364)));
        // These bounds stay one day inside the library's limits, 1400-01-01 and 9999-12-31. The
        // reference asks covers() about some 3.1 million days per round, so more rounds make the
        // test noticeably slower.
        const date from(1400, 1, 2), to(9999, 12, 30);
        ASSERT_EQ(coveredDays(*rule, from, to), coveredDaysByDay(*rule, from, to))
            << "round " << round << " start " << rule->start();
    }
}

}  // namespace nonworktest
