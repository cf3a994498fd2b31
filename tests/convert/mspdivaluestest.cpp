/*
 * Checks the functions that turn the texts and codes of an MS Project XML file into the model's
 * values. Where a test walks a table, each row holds an input and its expected result, and an
 * empty optional means that the text must be refused. The date tests stand apart because their
 * results depend on the local time zone, so they run under a zone fixture or guard.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "convert/mspdivalues.h"
#include "convert/timestamp.h"
#include "convertfixtures.h"

namespace mspdivaluestest {

using namespace mpp;
using namespace mpp::mspdi;
using converttest::utc;

TEST(MspdiValues, Currency)
{
    struct Case {
        const char* text;
        std::optional<money> amount;
    };
    // Amounts are counted in ten-thousandths, and digits past the fourth decimal are cut, not
    // rounded: 12.3456789 gives 123456, where rounding would give 123457. An empty text is 0, but
    // a blank or a currency sign in front is refused.
    const Case cases[] = {
        {"12.3456789", 123456},
        {"-7", -70000},
        {"12.5", 125000},
        {"-0.01", -100},
        {"-0.0001", -1},
        {"", 0},
        {".5", 5000},
        {"1.", 10000},
        {"1-2", std::nullopt},
        {"1.2x", std::nullopt},
        {"$5", std::nullopt},
        {" 5", std::nullopt},
        {"99999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_currency(c.text), c.amount) << c.text;
    }
}

TEST(MspdiValues, DurationsAndTimes)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    // Hours, minutes and seconds must all be there: 8 * 3600 + 30 * 60 = 30600, while PT1H and a
    // day part are refused. The last entry is about 3.6e14 seconds, which 64 bits would hold, so
    // the accepted range ends below that.
    const Case durations[] = {
        {"PT8H30M0S", 30600},         {"PT0H0M0S", 0},
        {"PT800H0M0S", 2880000},      {"PT8H30M0", 30600},  // the closing S is not needed
        {"P1DT0H0M0S", std::nullopt}, {"PT1H", std::nullopt},
        {"", std::nullopt},           {"PT99999999999H0M0S", std::nullopt},
    };
    for (const auto& c : durations) {
        const auto d = parse_duration(c.text);
        // Presence is compared first, because reading the expected seconds of a refused case would
        // be undefined.
        ASSERT_EQ(d.has_value(), c.seconds.has_value()) << c.text;
        if (d) {
            EXPECT_EQ(d->seconds, *c.seconds) << c.text;
            EXPECT_FALSE(d->elapsed);
        }
    }
    const Case times[] = {
        {"08:30:00", 30600},         {"8:00:00", 28800},      {"17:00:00", 61200},
        {"123:00:00", std::nullopt}, {"08:00", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : times) {
        const auto t = parse_time(c.text);
        ASSERT_EQ(t.has_value(), c.seconds.has_value()) << c.text;
        if (t) {
            EXPECT_EQ(t->seconds, *c.seconds) << c.text;
        }
    }
}

TEST(MspdiValues, IntegersBooleansNumbers)
{
    EXPECT_EQ(parse_integer(""), 0);
    // A blank is taken before the digits but not after them.
    EXPECT_EQ(parse_integer(" 5"), 5);
    EXPECT_EQ(parse_integer("5 "), std::nullopt);
    EXPECT_EQ(parse_integer("abc"), std::nullopt);
    EXPECT_EQ(parse_boolean("Yes"), true);
    EXPECT_EQ(parse_boolean("FALSE"), false);
    EXPECT_EQ(parse_boolean("0"), false);
    EXPECT_EQ(parse_boolean("y"), std::nullopt);
    // An empty text has no truth value, though it counts as 0 for integers and numbers.
    EXPECT_EQ(parse_boolean(""), std::nullopt);
    EXPECT_EQ(parse_number(""), 0.0);
    EXPECT_EQ(parse_number("1.5"), 1.5);
    EXPECT_EQ(parse_number("1,5"), std::nullopt);
    EXPECT_EQ(parse_number("inf"), std::nullopt);
}

TEST(MspdiValues, CodeMaps)
{
    const std::pair<int, int> durations[] = {{3, 0},  {7, 2},   {8, 34}, {11, 4}, {19, 6},
                                             {53, 7}, {13, -1}, {0, -1}, {54, 2}, {-1, 2}};
    for (auto [from, to] : durations) {
        EXPECT_EQ(map_duration_format(from), to) << from;
    }
    const std::pair<int, int> works[] = {{1, 0}, {5, 4}, {7, 5}, {6, 1}, {0, 1}, {9, 1}};
    for (auto [from, to] : works) {
        EXPECT_EQ(map_work_format(from), to) << from;
    }
    const std::pair<int, int> rates[] = {{1, 1}, {2, 2}, {3, 3}, {8, 6}, {7, 2}};
    for (auto [from, to] : rates) {
        EXPECT_EQ(map_rate_format(from), to) << from;
    }
    // Neighbours trade places: 0 with 1, and 2 with 3.
    EXPECT_EQ(map_symbol_position(1), 0);
    EXPECT_EQ(map_symbol_position(2), 3);
    EXPECT_EQ(map_symbol_position(3), 2);
    EXPECT_EQ(map_symbol_position(0), 1);
    EXPECT_EQ(map_project_accrual(3), 1);
    EXPECT_EQ(map_task_accrual(3), 1);
    EXPECT_EQ(map_task_accrual(2), 2);
    // Code 3 is 1 for a task but 2 for a resource, so these two maps cannot share a table.
    EXPECT_EQ(map_resource_accrual(2), 1);
    EXPECT_EQ(map_resource_accrual(3), 2);
    EXPECT_EQ(map_constraint_type(2), 4);
    EXPECT_EQ(map_constraint_type(6), 2);
    EXPECT_EQ(map_constraint_type(8), std::nullopt);
}

// The texts name no zone, so the expected UTC values hold only while local time is UTC.
class MspdiDates : public converttest::UtcTest {};

TEST_F(MspdiDates, WallClockTimes)
{
    EXPECT_EQ(parse_date_time("2012-01-05T08:00:00"), utc(2012, 1, 5, 8));
    // Years after 2037 stay what they are.
    EXPECT_EQ(parse_date_time("2040-01-01T08:00:00"), utc(2040, 1, 1, 8));
    EXPECT_EQ(parse_date_time("2012-01-05"), std::nullopt);
    EXPECT_EQ(parse_date_time("2012/01/05T08:00:00"), std::nullopt);
}

TEST(MspdiDatesInSummer, KeepTheWallClock)
{
    // A zone with daylight saving: 08:00 in July is 06:00 UTC, and reads
    // back as 08:00.
    converttest::ZoneGuard zone("Europe/Berlin");
    const auto summer = parse_date_time("2012-07-05T08:00:00");
    ASSERT_TRUE(summer);
    EXPECT_EQ(*summer, utc(2012, 7, 5, 6));
    EXPECT_EQ(local_fields_of(*summer)->hour, 8);
    // The offset is that of the date being read: Berlin is one hour ahead of UTC in January, two
    // in July.
    EXPECT_EQ(parse_date_time("2012-01-05T08:00:00"), utc(2012, 1, 5, 7));
}

}  // namespace mspdivaluestest
