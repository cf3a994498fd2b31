#include <gtest/gtest.h>

#include "imex/xercalendardata.h"

namespace xercalendardatatest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using namespace qrvimp;

namespace {

using Week = std::array<bool, 7>;

// A working weekday as the writer puts it.
std::string workDay(int n)
{
    return "(0||" + std::to_string(n) + "()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))";
}

std::string offDay(int n)
{
    return "(0||" + std::to_string(n) + "()())";
}

std::string fiveDayWeek()
{
    std::string days = offDay(1);
    for (int d = 2; d <= 6; ++d)
        days += workDay(d);
    return days + offDay(7);
}

std::string calendarText(const std::string& days, const std::string& exceptions)
{
    return "(0||CalendarData()((0||DaysOfWeek()(" + days + "))(0||Exceptions()(" + exceptions +
           "))))";
}

TEST(XerCalendarData, WeekdaysAndNonWorkExceptions)
{
    const XerCalendar c =
        parseCalendarData(calendarText(fiveDayWeek(), "(0||0(d|39814)())(0||1(d|45292)())"));
    EXPECT_EQ(c.workDays, (Week{false, true, true, true, true, true, false}));
    ASSERT_EQ(c.exceptions.size(), 2u);
    EXPECT_EQ(c.exceptions.begin()->date, ptime(date(2009, 1, 1)));
    EXPECT_FALSE(c.exceptions.begin()->work);
    EXPECT_EQ(c.exceptions.rbegin()->date, ptime(date(2024, 1, 1)));
    EXPECT_TRUE(c.wellFormed);
}

TEST(XerCalendarData, WorkExceptionsAndRepeatsAreKeptApart)
{
    const XerCalendar c = parseCalendarData(
        calendarText(fiveDayWeek(),
                     "(0||0(d|45292)())(0||1(d|45292)())(0||2(d|45293)((0||0(s|08:00|f|12:00)())))"
                     "(0||3(d|45292)((0||0(s|08:00|f|12:00)())))"));
    // The same non-work day twice counts once; a worked day and a non-work
    // day on the same date are both kept.
    ASSERT_EQ(c.exceptions.size(), 3u);
    auto it = c.exceptions.begin();
    EXPECT_EQ(it->date, ptime(date(2024, 1, 1)));
    EXPECT_FALSE(it->work);
    ++it;
    EXPECT_EQ(it->date, ptime(date(2024, 1, 1)));
    EXPECT_TRUE(it->work);
    ++it;
    EXPECT_EQ(it->date, ptime(date(2024, 1, 2)));
    EXPECT_TRUE(it->work);
}

TEST(XerCalendarData, WhatCannotBeReadStaysWork)
{
    const struct {
        const char* what;
        std::string text;
        Week week;
    } cases[] = {
        {"no week section", "(0||CalendarData()((0||Exceptions()())))",
         Week{true, true, true, true, true, true, true}},
        {"empty week section", calendarText("", ""),
         Week{true, true, true, true, true, true, true}},
        {"day numbers 0 and 8", calendarText(offDay(0) + offDay(8) + offDay(3), ""),
         Week{true, true, false, true, true, true, true}},
        {"section name in other case", "(0||CalendarData()((0||daysofweek()(" + offDay(1) + "))))",
         Week{true, true, true, true, true, true, true}},
        {"a later entry wins", calendarText(offDay(2) + workDay(2), ""),
         Week{true, true, true, true, true, true, true}},
        {"empty text", "", Week{true, true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const XerCalendar parsed = parseCalendarData(c.text);
        EXPECT_EQ(parsed.workDays, c.week);
        EXPECT_TRUE(parsed.exceptions.empty());
    }
}

TEST(XerCalendarData, TextWithBlanksBetweenEntries)
{
    // Entries laid out with blanks and line breaks, as some versions write
    // them: a day without periods is still one whose list closes at once.
    const std::string text =
        "(0||CalendarData()(\r\n  (0||DaysOfWeek()(\r\n    (0||1()( ))\r\n    (0||2()(\r\n"
        "      (0||0(s|08:00|f|16:00)())))\r\n    (0||7()(  ))))\r\n  (0||Exceptions()(\r\n"
        "    (0||0(d|45292)( ))))))";
    const XerCalendar c = parseCalendarData(text);
    EXPECT_EQ(c.workDays, (Week{false, true, true, true, true, true, false}));
    ASSERT_EQ(c.exceptions.size(), 1u);
    EXPECT_FALSE(c.exceptions.begin()->work);
    EXPECT_TRUE(c.wellFormed);
}

TEST(XerCalendarData, RoundTheClockDaysAllWork)
{
    std::string days;
    for (int d = 1; d <= 7; ++d)
        days += "(0||" + std::to_string(d) + "()((0||0(s|00:00|f|00:00)())))";
    const XerCalendar c = parseCalendarData(calendarText(days, ""));
    EXPECT_EQ(c.workDays, (Week{true, true, true, true, true, true, true}));
    EXPECT_TRUE(c.wellFormed);
}

TEST(XerCalendarData, CutShortTextIsReadAsFarAsItGoes)
{
    const std::string full = calendarText(fiveDayWeek(), "(0||0(d|45292)())(0||1(d|45293)())");
    // Cut inside the second exception: the week and the first exception
    // are read, and the text is marked.
    const std::string cut = full.substr(0, full.find("(d|45293)") + 4);
    const XerCalendar c = parseCalendarData(cut);
    EXPECT_EQ(c.workDays, (Week{false, true, true, true, true, true, false}));
    ASSERT_EQ(c.exceptions.size(), 1u);
    EXPECT_EQ(c.exceptions.begin()->date, ptime(date(2024, 1, 1)));
    EXPECT_FALSE(c.wellFormed);

    // Cut right after a weekday's header: that day cannot be told.
    const std::string afterHeader = "(0||CalendarData()((0||DaysOfWeek()(" + offDay(1) + "(0||7()(";
    const XerCalendar d = parseCalendarData(afterHeader);
    EXPECT_FALSE(d.workDays[0]);
    EXPECT_TRUE(d.workDays[6]);
    EXPECT_FALSE(d.wellFormed);

    // Numbers too large for a day are passed over, the rest is read.
    const XerCalendar e = parseCalendarData(calendarText(
        offDay(1) + "(0||99999999999()())", "(0||0(d|99999999999)())(0||1(d|45292)())"));
    EXPECT_FALSE(e.workDays[0]);
    EXPECT_EQ(e.exceptions.size(), 1u);
    EXPECT_FALSE(e.wellFormed);
}

}  // namespace

}  // namespace xercalendardatatest
