/*
 * Checks how an activity manager ties activities to calendars. The fixture gives a manager four
 * activities and the three default calendars, with "5 Day" as the default. The tests then assign,
 * clear and remove calendars, and watch the same state from several sides: the calendar an
 * activity resolves to, the use counts, the calendar list and the combined non-work answer.
 * Calendars are compared as shared pointers, so equality here means the same object and not equal
 * content.
 */
#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "logcapture.h"
#include "model/activitymanager.h"
#include "model/defaultcalendars.h"

namespace schedulecalendarstest {

using namespace schedule;
using boost::gregorian::date;

namespace {

using CalendarPtr = ActivityManager::CalendarPtr;

// 2024-06-01 is a Saturday.
const date kSaturday(2024, 6, 1), kSunday(2024, 6, 2), kMonday(2024, 6, 3);

class ScheduleCalendars : public ::testing::Test {
protected:
    ScheduleCalendars()
    {
        for (const char* id : {"A", "B", "C", "D"})
            m.addActivity(Activity(id, Day));
        const auto defaults = createDefaultCalendars();
        fiveDay = defaults[0];
        sixDay = defaults[1];
        sevenDay = defaults[2];
        for (const CalendarPtr& c : defaults)
            m.addCalendar(c);
        m.setDefaultCalendar(fiveDay);
    }

    const Activity* activity(const char* id) { return m.findActivity(id); }
    // The at() throws for a calendar that has no entry, so tests look up calendars without one
    // through count() instead.
    unsigned uses(const CalendarPtr& c) { return m.calendarUseCounts().at(c); }

    ActivityManager m{Day};
    CalendarPtr fiveDay, sixDay, sevenDay;
};

}  // namespace

TEST(DefaultCalendars, NamesAndWorkWeeks)
{
    const auto calendars = createDefaultCalendars();
    // Stops the test here on a wrong size, because the loop below indexes elements 0 to 2.
    ASSERT_EQ(calendars.size(), 3u);
    const struct {
        const char* name;
        bool saturdayOff;
        bool sundayOff;
    } expected[] = {{"5 Day", true, true}, {"6 Day", false, true}, {"7 Day", false, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(calendars[i]->getName(), expected[i].name);
        EXPECT_EQ(calendars[i]->isNonWork(daySpan(kSaturday), Day), expected[i].saturdayOff);
        EXPECT_EQ(calendars[i]->isNonWork(daySpan(kSunday), Day), expected[i].sundayOff);
        // Monday 3 June plus 0 to 4 days covers Monday to Friday, which are work days in each of
        // the three calendars.
        for (int d = 0; d < 5; ++d)
            EXPECT_FALSE(
                calendars[i]->isNonWork(daySpan(kMonday + boost::gregorian::days(d)), Day));
    }
    EXPECT_NE(createDefaultCalendars()[0], calendars[0]);  // new objects each time
}

TEST_F(ScheduleCalendars, AssignmentsFallBackToTheDefault)
{
    EXPECT_EQ(m.calendarOf(activity("A")), fiveDay);
    // With neither an assignment nor a default there is nothing to fall back on, so callers of
    // calendarOf() must expect null.
    ActivityManager bare(Day);
    bare.addActivity(Activity("A", Day));
    EXPECT_EQ(bare.calendarOf(bare.findActivity("A")), nullptr);

    EXPECT_TRUE(m.setActivityCalendar(activity("A"), sixDay));
    EXPECT_EQ(m.calendarOf(activity("A")), sixDay);
    EXPECT_EQ(m.calendarOf(activity("B")), fiveDay);

    // Refusals leave the previous calendar in place.
    EXPECT_FALSE(m.setActivityCalendar(activity("A"), nullptr));
    EXPECT_FALSE(m.setActivityCalendar(nullptr, sevenDay));
    // Carries the same identifier as the manager's "A" but is a separate object. Assignments go by
    // the activity object and not by its identifier, so the manager refuses it, and calendarOf()
    // gives it the default rather than A's "6 Day".
    const Activity stranger("A", Day);
    EXPECT_FALSE(m.setActivityCalendar(&stranger, sevenDay));
    EXPECT_EQ(m.calendarOf(activity("A")), sixDay);
    EXPECT_EQ(m.calendarOf(&stranger), fiveDay);
    EXPECT_EQ(uses(sixDay), 1u);
    // The refused calls did not even create a zero entry for "7 Day".
    EXPECT_EQ(m.calendarUseCounts().count(sevenDay), 0u);

    EXPECT_TRUE(m.clearActivityCalendar(activity("A")));
    // The first call already dropped the assignment, and false reports that there was nothing left
    // to clear.
    EXPECT_FALSE(m.clearActivityCalendar(activity("A")));
    EXPECT_EQ(m.calendarOf(activity("A")), fiveDay);
}

TEST_F(ScheduleCalendars, UseCountsFollowAssignments)
{
    m.setActivityCalendar(activity("A"), sixDay);
    m.setActivityCalendar(activity("B"), sixDay);
    m.setActivityCalendar(activity("B"), sixDay);  // the same again changes nothing
    EXPECT_EQ(uses(sixDay), 2u);
    // Reassigning moves the count: "6 Day" goes from 2 to 1 and "7 Day" from none to 1.
    m.setActivityCalendar(activity("B"), sevenDay);
    EXPECT_EQ(uses(sixDay), 1u);
    EXPECT_EQ(uses(sevenDay), 1u);
    m.clearActivityCalendar(activity("A"));
    EXPECT_EQ(uses(sixDay), 0u);  // the entry stays at zero
    // Deleting an activity must release its calendar too, or the count would stay at 1 with no
    // activity behind it.
    m.deleteActivity("B");
    EXPECT_EQ(uses(sevenDay), 0u);
}

TEST_F(ScheduleCalendars, RemovingACalendar)
{
    const CalendarPtr night = std::make_shared<Calendar>("Night");
    m.addCalendar(night);
    // Three activities share the calendar, so the removal has to reset several assignments, while
    // D on "6 Day" shows that others are untouched.
    for (const char* id : {"A", "B", "C"})
        m.setActivityCalendar(activity(id), night);
    m.setActivityCalendar(activity("D"), sixDay);

    EXPECT_TRUE(m.removeCalendar(night));
    for (const char* id : {"A", "B", "C"})
        EXPECT_EQ(m.calendarOf(activity(id)), fiveDay);
    EXPECT_EQ(m.calendarOf(activity("D")), sixDay);
    // Removal erases the count entry altogether, unlike clearing an assignment, which leaves it at
    // zero.
    EXPECT_EQ(m.calendarUseCounts().count(night), 0u);
    EXPECT_EQ(m.calendars(), (ActivityManager::CalendarList{fiveDay, sixDay, sevenDay}));
    EXPECT_FALSE(m.removeCalendar(night));
    EXPECT_EQ(m.count(), 4u);

    // The default stays the default when it leaves the list; the handle
    // passed may be the list's own element.
    EXPECT_TRUE(m.removeCalendar(m.calendars()[0]));
    EXPECT_EQ(m.getDefaultCalendar(), fiveDay);
    EXPECT_EQ(m.calendars(), (ActivityManager::CalendarList{sixDay, sevenDay}));
}

TEST_F(ScheduleCalendars, ListAndLookUpByName)
{
    // A calendar already in the list is refused, and so is null; neither changes the list.
    EXPECT_FALSE(m.addCalendar(sixDay));
    EXPECT_FALSE(m.addCalendar(nullptr));
    EXPECT_EQ(m.calendars().size(), 3u);

    // Names need not be unique: a different object called "5 Day" is accepted and appended. Lookup
    // by name returns the earlier one, so the second can be reached only through its pointer or
    // the list.
    const CalendarPtr secondFive = std::make_shared<Calendar>("5 Day");
    EXPECT_TRUE(m.addCalendar(secondFive));
    EXPECT_EQ(m.calendars().back(), secondFive);
    EXPECT_EQ(m.findCalendar("5 Day"), fiveDay);
    EXPECT_EQ(m.findCalendar("5 day"), nullptr);
    EXPECT_EQ(m.findCalendar("7 Day"), sevenDay);

    // Only the list is searched.
    const CalendarPtr hidden = std::make_shared<Calendar>("Hidden");
    m.setDefaultCalendar(hidden);
    EXPECT_EQ(m.findCalendar("Hidden"), nullptr);
    EXPECT_EQ(m.getDefaultCalendar(), hidden);
}

TEST_F(ScheduleCalendars, NonWorkInAllCalendarsAsksTheDefaultAndTheCalendarsInUse)
{
    const struct {
        const char* what;
        date day;
        bool expected;
    } before[] = {
        {"Saturday", kSaturday, true}, {"Sunday", kSunday, true}, {"Monday", kMonday, false}};
    for (const auto& c : before)
        EXPECT_EQ(m.isNonWorkInAllCalendars(daySpan(c.day), Day), c.expected) << c.what;

    // A calendar in the list but unused is not asked; one in use is.
    m.setActivityCalendar(activity("A"), sixDay);
    // One calendar that works on the day is enough for false: "5 Day" has Saturday off, but "6
    // Day" works. Sunday is off in both, so it stays non-work until "7 Day" comes into use.
    EXPECT_FALSE(m.isNonWorkInAllCalendars(daySpan(kSaturday), Day));
    EXPECT_TRUE(m.isNonWorkInAllCalendars(daySpan(kSunday), Day));
    m.setActivityCalendar(activity("B"), sevenDay);
    EXPECT_FALSE(m.isNonWorkInAllCalendars(daySpan(kSunday), Day));

    // Entries that fell to zero are not asked any more.
    m.clearActivityCalendar(activity("A"));
    // Both counts are now zero, which leaves only the default "5 Day" to ask, and it has Saturday
    // off.
    m.clearActivityCalendar(activity("B"));
    EXPECT_TRUE(m.isNonWorkInAllCalendars(daySpan(kSaturday), Day));

    // The default is asked even when no activity relies on it.
    for (const char* id : {"A", "B", "C", "D"})
        m.setActivityCalendar(activity(id), sixDay);
    EXPECT_FALSE(m.isNonWorkInAllCalendars(daySpan(kSaturday), Day));
}

TEST(ScheduleCalendarsWithoutDefault, OnlyCalendarsInUseAreAsked)
{
    ActivityManager m(Day);
    m.addActivity(Activity("A", Day));
    // With no calendar to ask, the answer is false, so a day does not count as non-work merely
    // because no calendar objects.
    EXPECT_FALSE(m.isNonWorkInAllCalendars(daySpan(kSunday), Day));
    // This calendar was not added to the manager's list, yet it can be assigned and is then asked.
    // The vector it comes from is gone after this statement, so the manager's shared pointer keeps
    // it alive.
    m.setActivityCalendar(m.findActivity("A"), createDefaultCalendars()[1]);
    EXPECT_TRUE(m.isNonWorkInAllCalendars(daySpan(kSunday), Day));
    EXPECT_FALSE(m.isNonWorkInAllCalendars(daySpan(kSaturday), Day));
}

}  // namespace schedulecalendarstest
