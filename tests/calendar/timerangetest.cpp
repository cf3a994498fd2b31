/*
 * Checks how unitsBetween counts whole units between two times and how TimeRange stores that
 * count. Hand-worked cases run through one loop, so a new rule can be covered by adding a row.
 * Separate tests cover a unit outside the known ones and the fields of a built range.
 */
#include <stdexcept>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "calendar/timerange.h"

namespace timerangetest {

using namespace schedule;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

namespace {
ptime at(const char* text) { return time_from_string(text); }
}  // namespace

TEST(UnitsBetween, ByUnit)
{
    struct Case {
        const char* from;
        const char* to;
        BaseUnit unit;
        int32_t expected;
    };
    // Months and years step from the first date and clamp to the month's last day: January 31 plus
    // one month is February 29, so February 28 still gives 0. Days compare calendar dates, so
    // 23:00 to 01:00 is 1 day but 2 hours. Weeks drop the remainder: 13 days give 1, or -1
    // backwards.
    const Case cases[] = {
        {"2012-01-31 00:00:00", "2012-02-28 00:00:00", Month, 0},
        {"2012-01-31 00:00:00", "2012-02-29 00:00:00", Month, 1},
        {"2012-01-31 00:00:00", "2012-03-31 00:00:00", Month, 2},
        {"2012-03-31 00:00:00", "2012-02-29 00:00:00", Month, -1},
        {"2012-03-31 00:00:00", "2012-02-28 00:00:00", Month, -1},
        {"2012-03-31 00:00:00", "2012-03-01 00:00:00", Month, 0},
        {"2012-03-15 00:00:00", "2012-02-16 00:00:00", Month, 0},
        {"2012-01-15 23:00:00", "2012-02-15 01:00:00", Month, 1},  // times of day ignored
        {"2012-05-20 00:00:00", "2012-05-20 00:00:00", Month, 0},
        {"2012-02-29 00:00:00", "2013-02-28 00:00:00", Year, 1},
        {"2012-03-01 00:00:00", "2013-02-28 00:00:00", Year, 0},
        {"2015-06-01 00:00:00", "2012-06-01 00:00:00", Year, -3},
        {"2012-05-14 23:00:00", "2012-05-15 01:00:00", Day, 1},
        {"2012-05-14 23:00:00", "2012-05-15 01:00:00", Hour, 2},
        {"2012-05-15 01:00:00", "2012-05-14 23:00:00", Hour, -2},
        {"2012-05-14 00:00:00", "2012-05-14 00:59:59", Hour, 0},
        {"2012-05-14 00:00:00", "2012-05-14 00:59:59", Minute, 59},
        {"2012-05-14 00:01:00", "2012-05-14 00:00:00.5", Minute, 0},  // toward zero
        {"2012-05-14 00:00:00", "2012-05-14 00:00:01.999", Second, 1},
        {"2012-05-01 00:00:00", "2012-05-14 00:00:00", Week, 1},
        {"2012-05-14 00:00:00", "2012-05-01 00:00:00", Week, -1},
        {"2012-05-01 00:00:00", "2012-05-15 00:00:00", Week, 2},
    };
    for (const Case& c : cases) {
        // One expectation serves the whole table, so this trace is what identifies a failing row.
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to + " unit " + std::to_string(c.unit));
        EXPECT_EQ(unitsBetween(at(c.from), at(c.to), c.unit), c.expected);
    }
}

TEST(UnitsBetween, InvalidUnitThrows)
{
    try {
        unitsBetween(at("2012-01-01 00:00:00"), at("2012-01-02 00:00:00"), BaseUnit(7));
        // FAIL returns without throwing, so the handler below cannot mistake it for the expected
        // error.
        FAIL() << "expected runtime_error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "invalid base unit type specified");
    }
}

TEST(TimeRange, CountsWholeUnits)
{
    // The finish day is not counted: May 14 to May 21 gives 21 - 14 = 7.
    const TimeRange r(at("2012-05-14 00:00:00"), at("2012-05-21 00:00:00"), Day);
    EXPECT_EQ(r.start, at("2012-05-14 00:00:00"));
    EXPECT_EQ(r.finish, at("2012-05-21 00:00:00"));
    EXPECT_EQ(r.unit, Day);
    EXPECT_EQ(r.realUnits, 7);
}

}  // namespace timerangetest
