// The date forms of MPX files: every date format code of record 12 with both
// time formats, the date orders, separators and languages files are written
// in, and the dates that leave out their year.
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "convert/mpxdates.h"
#include "convert/mpxreader.h"
#include "convert/timestamp.h"
#include "convertfixtures.h"

namespace mpxdatestest {

using namespace mpp;
using namespace mpp::mpx;
using converttest::utc;

namespace {

project defaults()
{
    project p;
    std::istringstream in("MPX,Test,4.0,ANSI\n");
    read_mpx(in, p);
    return p;
}

class MpxDateForms : public converttest::UtcTest {
protected:
    // Monday 30 June 2003, noon: where dates without a year are placed.
    const datetime reference_ = utc(2003, 6, 30, 12);
};

}  // namespace

TEST_F(MpxDateForms, EveryFormatCodeWithBothTimeFormats)
{
    // Tuesday 1 July 2003, 14:30, as each code writes it in month-day-year
    // order with '/' and ':'. Codes without a year, a month or a date are
    // placed at the nearest date to the reference that fits them.
    struct Case {
        int code;
        const char* twelve_hour;
        const char* twenty_four_hour;
        datetime stamp;  // the same for both
        bool inferred;
    };
    const datetime with_time = utc(2003, 7, 1, 14, 30);
    const datetime date_only = utc(2003, 7, 1);
    const Case cases[] = {
        {0, "7/1/03 2:30 PM", "7/1/03 14:30", with_time, false},
        {1, "7/1/03", "07/01/03", date_only, false},
        {2, "July 1, 2003 2:30 PM", "July 1, 2003 14:30", with_time, false},
        {3, "July 1, 2003", "July 1, 2003", date_only, false},
        {4, "Jul 1 2:30 PM", "Jul 1 14:30", with_time, true},
        {5, "Jul 1 '03", "Jul 1 '03", date_only, false},
        {6, "July 1", "July 1", date_only, true},
        {7, "Jul 1", "Jul 1", date_only, true},
        {8, "Tue 7/1/03 2:30 PM", "Tue 7/1/03 14:30", with_time, false},
        {9, "Tue 7/1/03", "Tue 07/01/03", date_only, false},
        {10, "Tue Jul 1, '03", "Tue Jul 1, '03", date_only, false},
        {11, "Tue 2:30 PM", "Tue 14:30", with_time, true},
        {12, "7/1", "7/1", date_only, true},
        {13, "1", "1", date_only, true},
        // A time alone is placed on the reference's day.
        {14, "2:30 PM", "14:30", utc(2003, 6, 30, 14, 30), true},
        {15, "Tue Jul 1", "Tue Jul 1", date_only, true},
        {16, "Tue 7/1", "Tue 7/1", date_only, true},
        {17, "Tue 1", "Tue 1", date_only, true},
        // Week 27 (from Monday 30 December 2002), day 2.
        {18, "W27/2", "W27/2", date_only, true},
        {19, "W27/2/03 2:30 PM", "W27/2/03 14:30", with_time, false},
        {20, "7/1/2003", "07/01/2003", date_only, false},
    };
    project p = defaults();
    for (const Case& c : cases) {
        p.date_format = static_cast<std::int16_t>(c.code);
        for (int time_format : {0, 1}) {
            p.time_format = static_cast<std::uint8_t>(time_format);
            const char* text = time_format == 0 ? c.twelve_hour : c.twenty_four_hour;
            date_notes notes;
            EXPECT_EQ(parse_date(text, p, reference_, &notes), c.stamp)
                << "code " << c.code << ": " << text;
            EXPECT_EQ(notes.inferred, c.inferred) << "code " << c.code << ": " << text;
            EXPECT_FALSE(notes.weekday_mismatch) << "code " << c.code << ": " << text;
        }
    }
}

TEST_F(MpxDateForms, OrdersSeparatorsAndLanguages)
{
    struct Case {
        int order;
        const char* date_separator;
        const char* time_separator;
        const char* text;
        std::optional<datetime> stamp;
    };
    const Case cases[] = {
        // Day-month-year, as British and German files write it.
        {1, "/", ":", "1/7/03 2:30 PM", utc(2003, 7, 1, 14, 30)},
        {1, "/", ":", "1 July 2003 14:30", utc(2003, 7, 1, 14, 30)},
        {1, "/", ":", "14 November 2005 08:00", utc(2005, 11, 14, 8)},
        {1, "/", ":", "14 Nov 2005", utc(2005, 11, 14)},
        {1, ".", ":", "Di 01.07.03 08:00", utc(2003, 7, 1, 8)},
        {1, ".", ":", "Di 07.01.03", utc(2003, 1, 7)},
        {1, ".", ":", "1. Juli 2003 14:30", utc(2003, 7, 1, 14, 30)},
        {1, ".", ":", "Dienstag, 1. Juli 2003", utc(2003, 7, 1)},
        {1, ".", ":", "Di 1. Jul '03", utc(2003, 7, 1)},
        {1, ".", ":", "Mo 3. M\xC3\xA4rz 2003", utc(2003, 3, 3)},
        {1, ".", ":", "Mo 3. M\xC3\x84RZ 2003", utc(2003, 3, 3)},
        {1, ".", ":", "01.07.2003", utc(2003, 7, 1)},
        // Both separators a dot: the group after the date is the time.
        {1, ".", ".", "01.07.03 14.30", utc(2003, 7, 1, 14, 30)},
        // Year-month-day with '-'; a four-digit first number is a year in
        // any order.
        {2, "-", ":", "2003-07-01", utc(2003, 7, 1)},
        {2, "-", ":", "03-07-01 14:30", utc(2003, 7, 1, 14, 30)},
        {0, "/", ":", "2003-07-01", utc(2003, 7, 1)},
        {0, "-", ":", "7-1-03", utc(2003, 7, 1)},
        // Separators other than the declared one.
        {0, "/", ":", "7.1.03", utc(2003, 7, 1)},
        // Two-digit years: below 30 in this century.
        {0, "/", ":", "1/5/29", utc(2029, 1, 5)},
        {0, "/", ":", "1/5/30", utc(1930, 1, 5)},
        {0, "/", ":", "1/5/1999", utc(1999, 1, 5)},
        {0, "/", ":", "1/5/2012  ", utc(2012, 1, 5)},
        {0, "/", ":", "1/5/12 8:05:09 AM", utc(2012, 1, 5, 8, 5, 9)},
        {0, "/", ":", "12/31/03 12:00 AM", utc(2003, 12, 31)},
        {0, "/", ":", "12/31/03 12:00 PM", utc(2003, 12, 31, 12)},
        {0, "/", ":", "NA", 0},
        {1, ".", ":", "NV", 0},
        // Refused, with the value named by the reader.
        {0, "/", ":", "Foo 7/1/03", std::nullopt},
        {0, "/", ":", "Lun 7/1/03", std::nullopt},  // French
        {0, "/", ":", "13/1/03", std::nullopt},
        {0, "/", ":", "2/30/03", std::nullopt},
        {0, "/", ":", "7/1/03 25:00", std::nullopt},
        {0, "/", ":", "7/1/03 14:30 PM", std::nullopt},
        {0, "/", ":", "7/1/03 2:30 PM PM", std::nullopt},
        {0, "/", ":", "7/1/03 2:30 XM", std::nullopt},
        {0, "/", ":", "Tue Wed 7/1/03", std::nullopt},
        {0, "/", ":", "7/1/03/04", std::nullopt},
        {0, "/", ":", "1/5/1234567890", std::nullopt},
        {0, "/", ":", "", std::nullopt},
    };
    project p = defaults();
    for (const Case& c : cases) {
        p.date_order = c.order;
        p.date_separator = c.date_separator;
        p.time_separator = c.time_separator;
        EXPECT_EQ(parse_date(c.text, p, reference_), c.stamp) << c.text;
    }
}

TEST_F(MpxDateForms, WeekdayThatIsNotTheDatesIsNotedAndTheDateStands)
{
    const project p = defaults();
    date_notes notes;
    EXPECT_EQ(parse_date("Wed 7/1/03", p, reference_, &notes), utc(2003, 7, 1));
    EXPECT_TRUE(notes.weekday_mismatch);
    EXPECT_FALSE(notes.inferred);
}

TEST_F(MpxDateForms, DatesWithoutYearTakeTheNearestThatFits)
{
    const project p = defaults();
    // 1 July fell on a Tuesday in 2003, 2008 and 2014: from mid-2010 the
    // weekday makes it 2008, the nearest of them.
    const datetime in_2010 = utc(2010, 6, 30);
    EXPECT_EQ(parse_date("Tue Jul 1", p, in_2010), utc(2008, 7, 1));
    EXPECT_EQ(parse_date("Jul 1", p, in_2010), utc(2010, 7, 1));
    // Late in a year, early January is next year's.
    EXPECT_EQ(parse_date("Jan 5", p, utc(2003, 12, 20)), utc(2004, 1, 5));
    // A leap day goes to the nearest leap year.
    EXPECT_EQ(parse_date("Feb 29", p, reference_), utc(2004, 2, 29));
    // A day and a weekday alone: the nearest month where they meet.
    EXPECT_EQ(parse_date("Tue 31", p, reference_), utc(2002, 12, 31));
}

TEST(MpxDateFormsLocal, TimeOfDayStaysOnTheWallClockAcrossDaylightSaving)
{
    converttest::ZoneGuard zone("Europe/Berlin");
    const project p = defaults();
    for (const char* text : {"7/1/03 2:30 PM", "1/7/03 2:30 PM"}) {
        const auto stamp = parse_date(text, p, 0);
        ASSERT_TRUE(stamp) << text;
        const auto f = local_fields_of(*stamp);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->hour, 14) << text;
        EXPECT_EQ(f->minute, 30) << text;
    }
}

}  // namespace mpxdatestest
