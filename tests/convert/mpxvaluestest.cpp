#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/mpxreader.h"
#include "convert/mpxvalues.h"
#include "convertfixtures.h"

using namespace mpp;
using namespace mpp::mpx;
using converttest::utc;

namespace {

// The settings a file without settings records reads with.
project defaults()
{
    project p;
    std::istringstream in("MPX,Test,4.0,ANSI\n");
    read_mpx(in, p);
    return p;
}

}  // namespace

TEST(MpxValues, Durations)
{
    const project p = defaults();  // 8-hour days, 40-hour weeks, days by default
    struct Case {
        const char* text;
        int format;
        std::optional<std::int64_t> seconds;
        bool elapsed;
    };
    const Case cases[] = {
        {"2d", 2, 57600, false},
        {"3h", 2, 10800, false},
        {"30m", 2, 1800, false},
        {"1mo", 2, 576000, false},
        {"1w", 2, 144000, false},
        {"2ed", 2, 57600, true},
        {"2 d", 2, 57600, false},
        {"2", 2, 57600, false},
        {"2", 0, 120, false},
        {"2", 3, 288000, false},
        {"2", 7, 2, false},
        {"-1d", 2, -28800, false},
        {"0.25m", 2, 15, false},
        {"1.5h", 2, 5400, false},
        {"2e", 1, 7200, true},
        {"2x", 2, std::nullopt, false},
        {"d", 2, std::nullopt, false},
        {"1e400d", 2, std::nullopt, false},
        {"1e18w", 2, std::nullopt, false},
        {"nan", 2, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto d = parse_duration(c.text, c.format, p);
        ASSERT_EQ(d.has_value(), c.seconds.has_value()) << c.text;
        if (d) {
            EXPECT_EQ(d->seconds, *c.seconds) << c.text;
            EXPECT_EQ(d->elapsed, c.elapsed) << c.text;
            EXPECT_FALSE(d->negative) << c.text;
        }
    }
}

TEST(MpxValues, Money)
{
    struct Case {
        const char* text;
        int position;
        const char* symbol;
        std::optional<money> amount;
    };
    const Case cases[] = {
        {"1.5", 1, "$", 15000},          {"$1,234.56", 1, "$", 12345600},
        {"1234.5678", 1, "$", 12345678}, {"1234.56789", 1, "$", 12345678},
        {"$ 12", 1, "$", 120000},        {"-0.0001", 1, "$", -1},
        {"$-5", 1, "$", -50000},         {"12a", 1, "$", std::nullopt},
        {"1.2x", 1, "$", std::nullopt},  {"99999999999999999999", 1, "$", std::nullopt},
        {"5$", 0, "$", 50000},           {"5 $", 2, "$", 50000},
        {"5", 0, "$", std::nullopt},     {"$5", 0, "$", std::nullopt},
        {"EUR 5", 3, "EUR", 50000},
    };
    for (const auto& c : cases) {
        currency_settings cur;
        cur.symbol_position = c.position;
        cur.symbol = c.symbol;
        EXPECT_EQ(parse_money(c.text, cur), c.amount) << c.text;
    }

    currency_settings european;
    european.thousands_separator = ".";
    european.decimal_separator = ",";
    EXPECT_EQ(parse_money("1.234,5", european), money{12345000});
}

TEST(MpxValues, Rates)
{
    const currency_settings cur;
    struct Case {
        const char* text;
        std::optional<int> unit;
    };
    const Case cases[] = {
        {"$10/h", 2},           {"$10", 2},   {"$10/", 2},  {"$10/d", 3},
        {"$10/w", 4},           {"$10/m", 5}, {"$10/y", 6}, {"$10/x", std::nullopt},
        {"$1x/h", std::nullopt}};
    for (const auto& c : cases) {
        const auto r = parse_rate(c.text, cur);
        ASSERT_EQ(r.has_value(), c.unit.has_value()) << c.text;
        if (r) {
            EXPECT_EQ(r->amount, 100000) << c.text;
            EXPECT_EQ(r->unit, *c.unit) << c.text;
        }
    }
}

TEST(MpxValues, PercentagesFlagsKeywords)
{
    EXPECT_EQ(parse_percentage("50%"), 0.5);
    EXPECT_EQ(parse_percentage("50 %"), 0.5);
    EXPECT_EQ(parse_percentage("50"), 50.0);
    EXPECT_EQ(parse_percentage("50x"), std::nullopt);
    EXPECT_EQ(parse_percentage("%"), std::nullopt);

    EXPECT_EQ(parse_flag("Yes"), true);
    EXPECT_EQ(parse_flag("TRUE"), true);
    EXPECT_EQ(parse_flag("0"), false);
    EXPECT_EQ(parse_flag("No"), false);
    EXPECT_EQ(parse_flag("y"), std::nullopt);

    EXPECT_EQ(parse_constraint("As Soon As Possible"), 0);
    EXPECT_EQ(parse_constraint("Must Start On"), 4);
    EXPECT_EQ(parse_constraint("START NO LATER THAN"), 7);
    EXPECT_EQ(parse_constraint("soon"), std::nullopt);

    EXPECT_EQ(parse_priority("Highest"), std::int16_t{900});
    EXPECT_EQ(parse_priority("medium"), std::int16_t{500});
    EXPECT_EQ(parse_priority("123"), std::int16_t{123});
    EXPECT_EQ(parse_priority("abc"), std::nullopt);

    EXPECT_EQ(parse_integer(" -12"), -12);
    EXPECT_EQ(parse_integer("12 "), std::nullopt);
    EXPECT_EQ(parse_integer("99999999999"), std::nullopt);
}

TEST(MpxValues, TimesOfDay)
{
    const project p = defaults();
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    const Case cases[] = {
        {"8:30 AM", 30600},
        {"8:30AM", 30600},
        {"12:00 AM", 0},
        {"12:00 PM", 43200},
        {"1:00 PM", 46800},
        {"13:00", 46800},
        {"0:00", 0},
        {"13:00 PM", std::nullopt},
        {"24:00", std::nullopt},
        {"8:60", std::nullopt},
        {"8.30", std::nullopt},
        {"8:30 XM", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto t = parse_time(c.text, p);
        ASSERT_EQ(t.has_value(), c.seconds.has_value()) << c.text;
        if (t) {
            EXPECT_EQ(t->seconds, *c.seconds) << c.text;
        }
    }
}

class MpxDates : public converttest::UtcTest {};

TEST_F(MpxDates, OrderSeparatorAndCentury)
{
    project p = defaults();
    struct Case {
        int order;
        const char* separator;
        const char* text;
        std::optional<datetime> stamp;
    };
    const Case cases[] = {
        {0, "/", "1/5/12", utc(2012, 1, 5)},      {0, "/", "1/5/29", utc(2029, 1, 5)},
        {0, "/", "1/5/30", utc(1930, 1, 5)},      {0, "/", "1/5/1999", utc(1999, 1, 5)},
        {0, "/", "1/5/2012  ", utc(2012, 1, 5)},  {0, "/", "NA", 0},
        {0, "/", "1/5/2012 08:00", std::nullopt}, {0, "/", "1/5", std::nullopt},
        {0, "/", "1-5-2012", std::nullopt},       {1, ".", "5.1.2012", utc(2012, 1, 5)},
        {2, "-", "2012-1-5", utc(2012, 1, 5)},
    };
    for (const auto& c : cases) {
        p.date_order = c.order;
        p.date_separator = c.separator;
        EXPECT_EQ(parse_date(c.text, p), c.stamp) << c.text;
    }
}

TEST(MpxValues, TaskLinks)
{
    const project p = defaults();
    const auto links = parse_links("3,4FF,5SS+2d,6FS-1d,7SF", p);
    ASSERT_TRUE(links.has_value());
    struct Expected {
        int task;
        int type;
        std::int64_t lag;
    };
    const Expected expected[] = {{3, 1, 0}, {4, 0, 0}, {5, 3, 57600}, {6, 1, -28800}, {7, 2, 0}};
    ASSERT_EQ(links->size(), std::size(expected));
    for (std::size_t i = 0; i < links->size(); ++i) {
        EXPECT_EQ((*links)[i].task_uid, expected[i].task) << i;
        EXPECT_EQ((*links)[i].type, expected[i].type) << i;
        EXPECT_EQ((*links)[i].lag.seconds, expected[i].lag) << i;
        EXPECT_EQ((*links)[i].lag_format, 2) << i;
        EXPECT_FALSE((*links)[i].cross_project) << i;
    }
    EXPECT_TRUE(parse_links("", p)->empty());
    for (const char* bad : {"0FS", "3X", "3+2d", "3,,4", "FS", "3FS+2x", "3fs"}) {
        EXPECT_EQ(parse_links(bad, p), std::nullopt) << bad;
    }
}
