/*
 * Checks the functions that turn the text of MPX fields into values: durations, numbers,
 * percentages, money, rates, keywords, times of day and task links. Most tests run a table of
 * texts through one parser and compare the optional it returns, where an empty result means the
 * text was refused. Settings decide how a text reads, so tests of notation pass either a project
 * built by the two helpers below or a currency_settings filled in place, while the keyword parsers
 * take the text alone. The tests share no state and may run in any order.
 */
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/mpxreader.h"
#include "convert/mpxvalues.h"
#include "convertfixtures.h"

namespace mpxvaluestest {

using namespace mpp;
using namespace mpp::mpx;
using converttest::utc;

namespace {

// The settings a file without settings records reads with.
project defaults()
{
    project p;
    // The header line alone goes through the real reader, so the tests see the settings that
    // reading leaves behind and not merely those of a freshly constructed project.
    std::istringstream in("MPX,Test,4.0,ANSI\n");
    read_mpx(in, p);
    return p;
}

}  // namespace

// A project whose numbers have a decimal comma and a thousands point.
project comma_decimal()
{
    project p = defaults();
    // Both separators have to change together. With only the decimal one replaced, the comma would
    // stand for the decimal mark and the thousands group at once, and "1.234,5" would have no
    // settled reading.
    p.currency.decimal_separator = ",";
    p.currency.thousands_separator = ".";
    return p;
}

TEST(MpxValues, Durations)
{
    const project p = defaults();  // 8-hour days, 40-hour weeks, days by default
    const project comma = comma_decimal();
    struct Case {
        const char* text;
        // The unit code for a text that names no unit of its own. In this table 0 reads as
        // minutes, 2 as days, 3 as weeks and 7 as seconds, so "2" gives 120, 57600, 288000 and 2
        // seconds. With 1, the elapsed "2e" gives two hours. A written unit wins over the code:
        // "3h" with code 2 is still 10800.
        int format;
        // Empty where the parser must refuse the text.
        std::optional<std::int64_t> seconds;
        bool elapsed;
        const project* settings;
    };
    // Working units follow the project's calendar lengths: "1w" is 40 hours or 144000 seconds, and
    // "1mo" is 576000 seconds, which is 20 days of 8 hours. The refused rows cover a missing
    // number, an unknown unit, a comma group without three digits, and values too large: "1e400d"
    // exceeds a double, and "1e18w" would need about 1.4e23 seconds, more than 64 bits hold.
    const Case cases[] = {
        {"2d", 2, 57600, false, &p},
        {"3h", 2, 10800, false, &p},
        {"30m", 2, 1800, false, &p},
        {"1mo", 2, 576000, false, &p},
        {"1w", 2, 144000, false, &p},
        {"2 d", 2, 57600, false, &p},
        {"2 days", 2, 57600, false, &p},
        {"2", 2, 57600, false, &p},
        {"2", 0, 120, false, &p},
        {"2", 3, 288000, false, &p},
        {"2", 7, 2, false, &p},
        {"-1d", 2, -28800, false, &p},
        {"0.25m", 2, 15, false, &p},
        {"1.5h", 2, 5400, false, &p},
        {"1d?", 2, 28800, false, &p},  // an estimated duration
        {"1,200h", 2, 1200 * 3600, false, &p},
        // Elapsed time is the clock's: days of 24 hours, weeks of 7 days,
        // months of 30 days.
        {"2ed", 2, 2 * 86400, true, &p},
        {"1ew", 2, 7 * 86400, true, &p},
        {"1emo", 2, 30 * 86400, true, &p},
        {"90em", 2, 5400, true, &p},
        {"2e", 1, 7200, true, &p},
        // German units and the decimal comma.
        {"10,5t", 2, 10 * 28800 + 14400, false, &comma},
        {"2 Tage", 2, 57600, false, &comma},
        {"3ft", 2, 3 * 86400, true, &comma},
        {"1,5Std.", 2, 5400, false, &comma},
        {"2fh", 2, 7200, true, &comma},
        {"1wo", 2, 144000, false, &comma},
        {"2 Min", 2, 120, false, &comma},
        {"1Mon", 2, 576000, false, &comma},
        {"1.000h", 2, 1000 * 3600, false, &comma},
        // What the grouping of thousands cannot read, the C notation can.
        {"1.5h", 2, 5400, false, &comma},
        {"2.25d", 2, 2 * 28800 + 7200, false, &comma},
        {"0.5", 2, 14400, false, &comma},
        {"2x", 2, std::nullopt, false, &p},
        {"d", 2, std::nullopt, false, &p},
        {"1,5d", 2, std::nullopt, false, &p},
        {"1e400d", 2, std::nullopt, false, &p},
        {"1e18w", 2, std::nullopt, false, &p},
        {"nan", 2, std::nullopt, false, &p},
        {"50%", 2, std::nullopt, false, &p},
    };
    for (const auto& c : cases) {
        const auto d = parse_duration(c.text, c.format, *c.settings);
        // Presence is compared first and stops the test on a mismatch, so both optionals are known
        // to hold a value when they are dereferenced below.
        ASSERT_EQ(d.has_value(), c.seconds.has_value()) << c.text;
        if (d) {
            EXPECT_EQ(d->seconds, *c.seconds) << c.text;
            EXPECT_EQ(d->elapsed, c.elapsed) << c.text;
            // The sign is carried by the seconds: "-1d" gives -28800 and this flag stays false for
            // it too.
            EXPECT_FALSE(d->negative) << c.text;
        }
    }
}

TEST(MpxValues, NumbersInTheFileNotation)
{
    const project p = defaults();
    const project comma = comma_decimal();
    EXPECT_EQ(parse_number("7.5", p), 7.5);
    EXPECT_EQ(parse_number("1,234.5", p), 1234.5);
    EXPECT_EQ(parse_number("7,5", p), std::nullopt);
    EXPECT_EQ(parse_number("1,23", p), std::nullopt);  // no group of three
    EXPECT_EQ(parse_number("8,00", comma), 8.0);
    EXPECT_EQ(parse_number("1.234,5", comma), 1234.5);
    EXPECT_EQ(parse_number("-0,25", comma), -0.25);
    EXPECT_EQ(parse_number("8 h", p), std::nullopt);
    // A plain number the declared notation cannot read is tried in the C
    // notation before it is refused.
    EXPECT_EQ(parse_number("37.5", comma), 37.5);
    // The declared notation goes first for plain numbers, so the point here groups thousands.
    // "37.5" above falls through to the C notation only because 5 is no group of three digits.
    EXPECT_EQ(parse_number("1.000", comma), 1000.0);

    // The percent sign is what divides by 100; the same digits without it come back unscaled, as
    // the 50.0 below shows.
    EXPECT_EQ(parse_percentage("50%", p), 0.5);
    EXPECT_EQ(parse_percentage("50 %", p), 0.5);
    EXPECT_EQ(parse_percentage("50", p), 50.0);
    EXPECT_EQ(parse_percentage("55,5%", comma), 0.555);
    EXPECT_EQ(parse_percentage("55,5%", p), std::nullopt);
    // Percentages as the program writes them, in the C notation, where the
    // point groups thousands: never a grouping.
    const std::pair<const char*, double> percentages[] = {
        {"42.8571%", 0.428571}, {"3.125%", 0.03125}, {"0.125%", 0.00125}, {"1.234,5%", 12.345}};
    // Percentages take the opposite order to plain numbers. Read as a group, "3.125%" would be
    // 3125 percent, or 31.25, instead of 0.03125. "1.234,5%" is no C number, so the file's
    // notation still applies and gives 12.345.
    for (const auto& [text, fraction] : percentages) {
        const std::optional<double> v = parse_percentage(text, comma);
        ASSERT_TRUE(v) << text;
        // Scaling by 100 can round differently from the literal in the table, so the comparison
        // allows a few units in the last place.
        EXPECT_DOUBLE_EQ(*v, fraction) << text;
    }
    EXPECT_EQ(parse_percentage("1,000%", p), 10.0);
    EXPECT_EQ(parse_percentage("50x", p), std::nullopt);
    EXPECT_EQ(parse_percentage("%", p), std::nullopt);
}

TEST(MpxValues, Money)
{
    struct Case {
        const char* text;
        // Where the symbol stands: 0 and 2 put it after the amount, 1 and 3 before it, with 2 and
        // 3 used here for the forms with a space.
        int position;
        const char* symbol;
        std::optional<money> amount;
    };
    // Amounts are whole ten-thousandths of the currency unit, so "1.5" is 15000. Further digits
    // are cut off, not rounded: "1234.56789" gives 12345678. With position 1 the symbol may be
    // missing, as in "1.5", but with position 0 a bare "5" is refused, and so is a symbol on the
    // wrong side.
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
    european.symbol = "\xE2\x82\xAC";  // the euro sign
    european.symbol_position = 2;
    EXPECT_EQ(parse_money("12.345,67 \xE2\x82\xAC", european), money{123456700});
    EXPECT_EQ(parse_money("-0,50 \xE2\x82\xAC", european), money{-5000});

    // Negative amounts as Windows writes them.
    const currency_settings dollars;
    EXPECT_EQ(parse_money("($5.00)", dollars), money{-50000});
    EXPECT_EQ(parse_money("-$5.00", dollars), money{-50000});
    EXPECT_EQ(parse_money("$-5.00", dollars), money{-50000});
}

TEST(MpxValues, Rates)
{
    const currency_settings cur;
    struct Case {
        const char* text;
        std::optional<int> unit;
    };
    // A rate without a unit, or with nothing after the slash, is per hour, code 2. The letter m
    // means month here, code 5, although in a duration it means minutes. A bad amount or an
    // unknown unit refuses the whole rate.
    const Case cases[] = {
        {"$10/h", 2},           {"$10", 2},   {"$10/", 2},  {"$10/d", 3},
        {"$10/w", 4},           {"$10/m", 5}, {"$10/y", 6}, {"$10/x", std::nullopt},
        {"$1x/h", std::nullopt}};
    for (const auto& c : cases) {
        const auto r = parse_rate(c.text, cur);
        ASSERT_EQ(r.has_value(), c.unit.has_value()) << c.text;
        if (r) {
            // Ten currency units in ten-thousandths, the same scale as parse_money.
            EXPECT_EQ(r->amount, 100000) << c.text;
            EXPECT_EQ(r->unit, *c.unit) << c.text;
        }
    }
    currency_settings euro;
    euro.symbol = "\xE2\x82\xAC";
    euro.symbol_position = 2;
    euro.thousands_separator = ".";
    euro.decimal_separator = ",";
    const struct {
        const char* text;
        int unit;
    } german[] = {{"10,00 \xE2\x82\xAC/h", 2},     {"10,00 \xE2\x82\xAC/Std.", 2},
                  {"10,00 \xE2\x82\xAC/Tag", 3},   {"10,00 \xE2\x82\xAC/Woche", 4},
                  {"10,00 \xE2\x82\xAC/Monat", 5}, {"10,00 \xE2\x82\xAC/Jahr", 6},
                  {"10,00 \xE2\x82\xAC/min", 1}};
    for (const auto& c : german) {
        const auto r = parse_rate(c.text, euro);
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->amount, 100000) << c.text;
        EXPECT_EQ(r->unit, c.unit) << c.text;
    }
}

TEST(MpxValues, KeywordsInEnglishGermanAndNumbers)
{
    struct Flag {
        const char* text;
        std::optional<bool> value;
    };
    // Case does not matter, but the word must be complete: "y" is not taken for "Yes".
    for (const Flag& c : {Flag{"Yes", true}, Flag{"TRUE", true}, Flag{"1", true}, Flag{"Ja", true},
                          Flag{"No", false}, Flag{"0", false}, Flag{"nein", false},
                          Flag{"y", std::nullopt}, Flag{"oui", std::nullopt}}) {
        EXPECT_EQ(parse_flag(c.text), c.value) << c.text;
    }

    struct Code {
        const char* text;
        std::optional<int> value;
    };
    // A number is accepted as the code itself within 0 to 7, so "5" passes and "8" does not. The
    // row in capitals holds an upper-case umlaut, so ignoring case has to reach beyond ASCII.
    const Code constraints[] = {
        {"As Soon As Possible", 0},
        {"Must Start On", 4},
        {"START NO LATER THAN", 7},
        {"5", 5},
        {"So fr\xC3\xBCh wie m\xC3\xB6glich", 0},
        {"So sp\xC3\xA4t wie m\xC3\xB6glich", 1},
        {"Ende nicht fr\xC3\xBCher als", 2},
        {"Ende nicht sp\xC3\xA4ter als", 3},
        {"Muss anfangen am", 4},
        {"Mu\xC3\x9F enden am", 5},
        {"Anfang nicht fr\xC3\xBCher als", 6},
        {"ANFANG NICHT SP\xC3\x84TER ALS", 7},
        {"soon", std::nullopt},
        {"8", std::nullopt},
        {"D\xC3\xA8s que possible", std::nullopt},  // French is not read
    };
    for (const Code& c : constraints) {
        EXPECT_EQ(parse_constraint(c.text), c.value) << c.text;
    }

    // The ten priorities in order, in both languages.
    const char* const english[] = {"Lowest", "Very Low", "Lower",     "Low",     "Medium",
                                   "High",   "Higher",   "Very High", "Highest", "Do Not Level"};
    // The c of the ninth name is written as \x63 because a hexadecimal escape takes in every hex
    // digit that follows; a plain c would become part of the byte before it.
    const char* const german[] = {
        "Niedrigste", "Sehr niedrig", "Niedriger", "Niedrig",           "Mittel",
        "Hoch",       "H\xC3\xB6her", "Sehr hoch", "H\xC3\xB6\x63hste", "Nicht abgleichen"};
    // Runs parallel to the two name tables, so an entry added or moved in one must be matched in
    // the others.
    const std::int16_t values[] = {100, 150, 200, 250, 500, 750, 800, 850, 900, 1000};
    for (int i = 0; i < 10; ++i) {
        const std::int16_t expected = values[i];
        EXPECT_EQ(parse_priority(english[i]), expected) << english[i];
        EXPECT_EQ(parse_priority(german[i]), expected) << german[i];
    }
    EXPECT_EQ(parse_priority("normal"), std::int16_t{500});
    // A number is kept as it stands and not moved to the nearest named level.
    EXPECT_EQ(parse_priority("123"), std::int16_t{123});
    EXPECT_EQ(parse_priority("abc"), std::nullopt);

    const Code accruals[] = {
        {"Start", 0}, {"End", 1},      {"Prorated", 2}, {"Anfang", 0},
        {"Ende", 1},  {"Anteilig", 2}, {"1", 1},        {"later", std::nullopt}};
    for (const Code& c : accruals) {
        EXPECT_EQ(parse_accrual(c.text), c.value) << c.text;
    }
    const Code types[] = {{"Fixed Units", 0}, {"Fixed Duration", 1}, {"Fixed Work", 2},
                          {"Feste Dauer", 1}, {"Feste Arbeit", 2},   {"0", 0},
                          {"1", 1},           {"Fix", std::nullopt}};
    for (const Code& c : types) {
        EXPECT_EQ(parse_task_type(c.text), c.value) << c.text;
    }

    // Leading blanks are skipped, while trailing ones refuse the text. The last value does not fit
    // a 32-bit integer.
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
    // Twelve o'clock is the special case: "12:00 AM" is 0 and "12:00 PM" is 43200. Without a
    // marker the hour runs from 0 to 23, but 13 together with PM is refused. Minutes are required,
    // seconds are optional: "17:30:15" is 61200 + 1800 + 15 = 63015.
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
        {"8:30 am", 30600},
        {"17:30:15", 63015},
        {"8", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto t = parse_time(c.text, p);
        ASSERT_EQ(t.has_value(), c.seconds.has_value()) << c.text;
        if (t) {
            EXPECT_EQ(t->seconds, *c.seconds) << c.text;
        }
    }
    // The file's own texts and separator.
    project own = defaults();
    own.am_text = "vorm.";
    own.pm_text = "nachm.";
    own.time_separator = ".";
    own.date_separator = ".";
    EXPECT_EQ(parse_time("8.30 nachm.", own)->seconds, 20 * 3600 + 1800);
    EXPECT_EQ(parse_time("8.30", own)->seconds, 8 * 3600 + 1800);
    // The colon is still read when the file declares another separator.
    EXPECT_EQ(parse_time("8:30 vorm.", own)->seconds, 8 * 3600 + 1800);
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
    // Type codes are 0 for FF, 1 for FS, 2 for SF and 3 for SS. A bare task number such as "3"
    // means FS without lag.
    const Expected expected[] = {{3, 1, 0}, {4, 0, 0}, {5, 3, 57600}, {6, 1, -28800}, {7, 2, 0}};
    ASSERT_EQ(links->size(), std::size(expected));
    for (std::size_t i = 0; i < links->size(); ++i) {
        EXPECT_EQ((*links)[i].task_uid, expected[i].task) << i;
        EXPECT_EQ((*links)[i].type, expected[i].type) << i;
        EXPECT_EQ((*links)[i].lag.seconds, expected[i].lag) << i;
        // Holds for links without a lag as well, which take the days code.
        EXPECT_EQ((*links)[i].lag_format, 2) << i;
        EXPECT_FALSE((*links)[i].cross_project) << i;
    }
    // Empty text is a valid, empty list, not a refusal.
    EXPECT_TRUE(parse_links("", p)->empty());
    // One bad item refuses the whole list. A lag needs a link type before it, type letters must be
    // capitals, task number 0 and empty items are not accepted, and neither is a lag in percent.
    for (const char* bad : {"0FS", "3X", "3+2d", "3,,4", "FS", "3FS+2x", "3fs", "3F", "3FS+50%"}) {
        EXPECT_EQ(parse_links(bad, p), std::nullopt) << bad;
    }
}

TEST(MpxValues, GermanTaskLinks)
{
    // Ende-Anfang, Anfang-Anfang, Ende-Ende, Anfang-Ende; parted by semicolons
    // because the comma is the decimal separator of the lags.
    const project p = comma_decimal();
    // Splitting at commas would tear "16EE-0,5t" apart; kept whole, its lag is half of an 8-hour
    // day, -14400 seconds. The blank before 18 is skipped.
    const auto links = parse_links("10EA+1t;14AA;16EE-0,5t; 18AE", p);
    ASSERT_TRUE(links.has_value());
    struct Expected {
        int task;
        int type;
        std::int64_t lag;
    };
    const Expected expected[] = {{10, 1, 28800}, {14, 3, 0}, {16, 0, -14400}, {18, 2, 0}};
    ASSERT_EQ(links->size(), std::size(expected));
    for (std::size_t i = 0; i < links->size(); ++i) {
        EXPECT_EQ((*links)[i].task_uid, expected[i].task) << i;
        EXPECT_EQ((*links)[i].type, expected[i].type) << i;
        EXPECT_EQ((*links)[i].lag.seconds, expected[i].lag) << i;
    }
    // An English file parts links by commas and semicolons alike.
    EXPECT_EQ(parse_links("3;4FF,5", defaults())->size(), 3u);
}

}  // namespace mpxvaluestest
