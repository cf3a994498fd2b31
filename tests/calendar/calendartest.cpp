/*
 * Checks how a calendar keeps its non-work rules and the caches derived from them. The first query
 * builds the caches around its own time, and later queries extend them in both directions. Adding,
 * removing or editing a rule empties them, with edits arriving through the rule's change signal.
 * The tests therefore query once before each change, so that a stale cache would show, and count
 * signal connections to see that removed rules and destroyed calendars are let go.
 */
#include <memory>

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "calendar/calendar.h"
#include "calendar/monthly.h"

namespace calendartest {

using namespace schedule;
using boost::gregorian::date;
using boost::gregorian::days;
using boost::gregorian::from_simple_string;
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

// A calendar with weekends off that also keeps its two rules at hand, so tests can edit or remove
// them later. Sunday is added first, and the order of the list matters to the copy test, which
// takes the second rule for Saturday.
struct FiveDay {
    std::shared_ptr<InternalWeekly> sunday = std::make_shared<InternalWeekly>(0);
    std::shared_ptr<InternalWeekly> saturday = std::make_shared<InternalWeekly>(6);
    std::shared_ptr<Calendar> calendar = std::make_shared<Calendar>("5 Day");

    FiveDay()
    {
        calendar->addNonWork(sunday);
        calendar->addNonWork(saturday);
    }
};

// Work days from the Monday 2012-05-14 to the next Monday.
int32_t workDaysOfOneWeek(const Calendar& c)
{
    // The end is midnight of the next Monday and belongs to no counted day, so seven days are
    // looked at and five remain with weekends off.
    return c.workDuration(TimeRange(at("2012-05-14 00:00:00"), at("2012-05-21 00:00:00"), Day))
        .count;
}

}  // namespace

TEST(Calendar, SlotTestByUnit)
{
    FiveDay f;
    const Calendar& c = *f.calendar;
    EXPECT_TRUE(c.isNonWork(daySpan(d("2012-05-12")), Day));
    EXPECT_TRUE(
        c.isNonWork(spanOf(at("2012-05-12 10:00:00"), at("2012-05-12 10:59:59.999999")), Hour));
    // A week is not a non-work slot although it contains a weekend.
    EXPECT_FALSE(c.isNonWork(TimeSpan(at("2012-05-07 00:00:00"), at("2012-05-14 00:00:00")), Week));
    EXPECT_FALSE(c.isNonWork(daySpan(d("2012-05-11")), Day));
    EXPECT_TRUE(c.isWork(daySpan(d("2012-05-14")), Day));
    EXPECT_FALSE(Calendar("empty").isNonWork(daySpan(d("2012-05-12")), Second));
}

TEST(Calendar, DuplicateRulesAreRefused)
{
    FiveDay f;
    // Rules are compared by what they cover, so a second Sunday rule is refused although it is
    // another object. A null pointer is refused as well.
    EXPECT_FALSE(f.calendar->addNonWork(std::make_shared<InternalWeekly>(0)));
    EXPECT_FALSE(f.calendar->addNonWork(f.saturday));
    EXPECT_FALSE(f.calendar->addNonWork(nullptr));
    EXPECT_EQ(f.calendar->rules().size(), 2u);
    EXPECT_TRUE(f.calendar->addNonWork(std::make_shared<InternalWeekly>(3)));
    EXPECT_EQ(f.calendar->rules().back()->covers(daySpan(d("2012-05-16"))), true);
}

TEST(Calendar, CachesAreBuiltByTheFirstQueryAndGrowBothWays)
{
    FiveDay f;
    const Calendar& c = *f.calendar;
    EXPECT_FALSE(c.cachesBuilt());
    EXPECT_TRUE(c.cacheOrigin().is_not_a_date_time());
    EXPECT_EQ(c.workIndex(Day), nullptr);

    // The answer is the start of the day that holds the time asked, and that midnight becomes the
    // origin.
    EXPECT_EQ(c.nextWorkStart(at("2012-05-09 15:00:00"), Day), at("2012-05-09 00:00:00"));
    EXPECT_TRUE(c.cachesBuilt());
    EXPECT_EQ(c.cacheOrigin(), at("2012-05-09 00:00:00"));
    ASSERT_NE(c.workIndex(Day), nullptr);
    EXPECT_EQ(c.workIndex(Day)->firstNumber(), 0);

    // Backwards: 2011-01-03 is a Monday. Days are answered from the table
    // of work weeks, which grows back to the day asked.
    EXPECT_EQ(c.addWork(at("2011-01-01 12:00:00"), BaseSpan(0, Day)), at("2011-01-03 00:00:00"));
    // Growing backwards leaves the origin where it was; slot numbers count from it and would
    // otherwise change their meaning.
    EXPECT_EQ(c.cacheOrigin(), at("2012-05-09 00:00:00"));
    ASSERT_NE(c.currentWorkWeeks(), nullptr);
    EXPECT_LE(c.currentWorkWeeks()->firstDay(), int64_t(d("2011-01-01").day_number()));

    // Work masks grow the cached flags (durations are counted on the table
    // instead).
    EXPECT_EQ(c.workMask(TimeRange(at("2011-01-03 00:00:00"), at("2011-01-10 00:00:00"), Day))
                  .countWork(),
              5);
    EXPECT_EQ(c.cachedMask(Day).origin(), at("2011-01-03 00:00:00"));  // the mask's own day
    EXPECT_EQ(c.workMask(TimeRange(at("2013-01-07 00:00:00"), at("2013-01-14 00:00:00"), Day))
                  .countWork(),
              5);
    const WorkMask cached = c.cachedMask(Day);
    EXPECT_EQ(cached.origin(), at("2011-01-03 00:00:00"));
    // The mask has no gap although only two separate weeks were asked for: from 2011-01-03 to
    // 2013-01-14 it holds 742 days.
    EXPECT_EQ(cached.size(), std::size_t((d("2013-01-14") - d("2011-01-03")).days()));

    // Calendar-length units remember their slot boundaries.
    EXPECT_EQ(c.addWork(at("2010-03-15 00:00:00"), BaseSpan(27, Month)), at("2012-06-09 00:00:00"));
    // Month slots are counted from the origin, 2012-05-09. Slot -26 starts on 2010-03-09 and holds
    // the 15th asked above; 27 months on is slot 1, which starts on 2012-06-09.
    const RealStartCache* months = c.startCache(Month);
    ASSERT_NE(months, nullptr);
    EXPECT_LE(months->firstIndex(), -26);
    EXPECT_EQ(months->timeAt(-26), at("2010-03-09 00:00:00"));
}

TEST(Calendar, RuleChangesEmptyTheCaches)
{
    FiveDay f;
    Calendar& c = *f.calendar;
    // Fills the caches first, so the changes below have something to empty.
    EXPECT_EQ(workDaysOfOneWeek(c), 5);

    // A holiday added after the build is seen by the next query.
    auto holiday = std::make_shared<Daily>(d("2012-05-16"), d("2012-05-16"), 1, 1);
    ASSERT_TRUE(c.addNonWork(holiday));
    // The mask is empty straight after the change, before another query is made.
    EXPECT_TRUE(c.cachedMask(Day).empty());
    EXPECT_EQ(workDaysOfOneWeek(c), 4);
    EXPECT_EQ(c.addWork(at("2012-05-15 00:00:00"), BaseSpan(1, Day)), at("2012-05-17 00:00:00"));

    // Editing a listed rule reaches the calendar through its change signal.
    ASSERT_TRUE(holiday->setStart(at("2012-05-17 00:00:00")));
    EXPECT_TRUE(c.cachedMask(Day).empty());
    EXPECT_EQ(c.addWork(at("2012-05-15 00:00:00"), BaseSpan(1, Day)), at("2012-05-16 00:00:00"));

    auto everyOtherDay = std::make_shared<Daily>(d("2012-05-14"), d("2012-06-01"), 2, 0);
    ASSERT_TRUE(c.addNonWork(everyOtherDay));
    EXPECT_EQ(workDaysOfOneWeek(c), 1);  // 14th, 16th, 18th by the series, 17th the holiday
    // With seven days between them only the 14th is left of the series in this week. The 17th is
    // still the holiday, so the 15th, 16th and 18th remain.
    ASSERT_TRUE(everyOtherDay->setInterval(7));
    EXPECT_EQ(workDaysOfOneWeek(c), 3);
}

TEST(Calendar, RemovingARuleEmptiesTheCachesAndDropsItsConnection)
{
    FiveDay f;
    Calendar& c = *f.calendar;
    EXPECT_EQ(workDaysOfOneWeek(c), 5);

    EXPECT_TRUE(c.removeNonWork(f.saturday));
    // The second removal finds nothing and reports false.
    EXPECT_FALSE(c.removeNonWork(f.saturday));
    EXPECT_EQ(f.saturday->changed().num_slots(), 0u);
    EXPECT_FALSE(c.isNonWork(daySpan(d("2012-05-19")), Day));
    EXPECT_EQ(workDaysOfOneWeek(c), 6);  // the week counted before now has its Saturday
    EXPECT_EQ(c.addWork(at("2012-05-18 00:00:00"), BaseSpan(1, Day)), at("2012-05-19 00:00:00"));

    // Edits of the removed rule no longer touch this calendar.
    c.ensureMaskCovers(TimeRange(at("2012-05-14 00:00:00"), at("2012-05-21 00:00:00"), Day));
    EXPECT_FALSE(c.cachedMask(Day).empty());
    f.saturday->setWeekday(5);
    EXPECT_FALSE(c.cachedMask(Day).empty());
    EXPECT_EQ(workDaysOfOneWeek(c), 6);

    // Removing by span: a Sunday span takes the Sunday rule only.
    c.addNonWork(f.saturday);  // now a Friday rule
    ASSERT_EQ(workDaysOfOneWeek(c), 5);
    // The Friday rule does not touch this span and stays. The second call finds no rule left to
    // remove.
    EXPECT_TRUE(c.removeNonWorkIn(daySpan(d("2012-05-20"))));
    EXPECT_FALSE(c.removeNonWorkIn(daySpan(d("2012-05-20"))));
    ASSERT_EQ(c.rules().size(), 1u);
    EXPECT_EQ(c.rules().front(), f.saturday);
    EXPECT_EQ(f.sunday->changed().num_slots(), 0u);
    EXPECT_EQ(workDaysOfOneWeek(c), 6);
}

TEST(Calendar, CopiesAreIndependent)
{
    FiveDay f;
    EXPECT_EQ(workDaysOfOneWeek(*f.calendar), 5);

    Calendar copy(*f.calendar);
    EXPECT_EQ(copy.getName(), "5 Day");
    EXPECT_FALSE(copy.cachesBuilt());
    ASSERT_EQ(copy.rules().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // The copy has rules of its own, equal in content but not shared. Shared rules would let
        // an edit of one calendar change the other.
        EXPECT_NE(copy.rules()[i], f.calendar->rules()[i]);
        EXPECT_TRUE(copy.rules()[i]->equals(*f.calendar->rules()[i]));
    }
    // The second rule is the Saturday one and has the type of the cast, because the fixture adds
    // its rules in that order.
    std::static_pointer_cast<InternalWeekly>(copy.rules()[1])->setWeekday(3);
    EXPECT_EQ(workDaysOfOneWeek(copy), 5);  // Sunday and Wednesday off
    EXPECT_TRUE(copy.isNonWork(daySpan(d("2012-05-16")), Day));
    EXPECT_FALSE(f.calendar->isNonWork(daySpan(d("2012-05-16")), Day));
    EXPECT_NE(f.calendar->currentWorkWeeks(), nullptr);  // its own caches stay

    // Assignment keeps identity and cache origin, takes name and rules; a
    // self-assignment changes nothing.
    Calendar other("other");
    other.addNonWork(std::make_shared<InternalWeekly>(1));
    // Read before the assignment, which must leave the origin as it is.
    const ptime origin = f.calendar->cacheOrigin();
    *f.calendar = other;
    EXPECT_EQ(f.calendar->getName(), "other");
    EXPECT_EQ(f.calendar->cacheOrigin(), origin);
    EXPECT_EQ(workDaysOfOneWeek(*f.calendar), 6);
    // Rules replaced by an assignment are disconnected, as after a removal.
    EXPECT_EQ(f.sunday->changed().num_slots(), 0u);
    *f.calendar = *f.calendar;
    // A self-assignment that cleared the list before copying it would leave no rules here.
    EXPECT_EQ(f.calendar->rules().size(), 1u);
    EXPECT_EQ(workDaysOfOneWeek(*f.calendar), 6);
}

TEST(Calendar, ADestroyedCalendarIsNeverCalled)
{
    // The rule outlives the calendar, so its signal could still hold a connection to a destroyed
    // object.
    auto rule = std::make_shared<InternalWeekly>(0);
    {
        Calendar c("short lived");
        c.addNonWork(rule);
        EXPECT_EQ(rule->changed().num_slots(), 1u);
    }
    EXPECT_EQ(rule->changed().num_slots(), 0u);
    // This edit raises the change signal; with a connection left over it would call into the
    // destroyed calendar.
    EXPECT_TRUE(rule->setWeekday(2));
}

}  // namespace calendartest
