/*
 * Checks the text forms of filter values. Numbers and dates are written to text and read back, and
 * the tables add hand-written text that the parsers must accept or turn down. The two parsers
 * differ on bad input: a number falls back to what could be read, or to 0, while a date yields no
 * result.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "filter/filtertext.h"
#include "filterfixture.h"

namespace filtertexttest {

using boost::posix_time::ptime;
using filtertest::at;

TEST(FilterText, NumbersKeepTwoDecimalsWhereThatIsExact)
{
    // Two decimals are used when they read back as the same number. 99.999 would become 100.00 and
    // so keeps its three decimals; 0.1 + 0.2 needs all 17 digits.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {6, "6.00"},
        {0, "0.00"},
        {0.01, "0.01"},
        {99.99, "99.99"},
        {-2.5, "-2.50"},
        {123456789012.25, "123456789012.25"},
        {99.999, "99.999"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(filterNumberText(c.value), c.text);
        EXPECT_EQ(parseFilterNumber(filterNumberText(c.value)), c.value);
    }
    // NaN is unequal to itself, so it cannot go in the table.
    EXPECT_TRUE(std::isnan(parseFilterNumber(filterNumberText(std::nan("")))));
}

TEST(FilterText, NumbersReadTheirLeadingNumber)
{
    // Reading stops at the first character that no longer fits: 1e gives 1, as an exponent needs
    // digits, and - 3 gives 0, as the sign must touch the number.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"6.00", 6},
        {"  12abc", 12},
        {"", 0},
        {"abc", 0},
        {"1e3", 1000},
        {"-0.5x", -0.5},
        {"+7", 7},
        {"0x10", 16},
        {"1,5", 1},  // the point is the decimal
                     // separator in every locale
        {".25", 0.25},
        {"1e", 1},
        {"- 3", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseFilterNumber(c.text), c.value);
    }
}

TEST(FilterText, DatesUseEnglishNamesInEveryLocale)
{
    EXPECT_EQ(filterDateText(at("2012-08-29 08:00:00")), "Wed, 29 Aug 2012 08:00:00");
    // The fraction of a second is cut off, not rounded: 09.75 becomes 09.
    EXPECT_EQ(filterDateText(at("2024-12-01 23:05:09.75")), "Sun, 01 Dec 2024 23:05:09");
    EXPECT_EQ(filterDateText(ptime()), "not-a-date-time");
    EXPECT_EQ(filterDateText(ptime(boost::posix_time::pos_infin)), "+infinity");
    EXPECT_EQ(filterDateText(ptime(boost::posix_time::neg_infin)), "-infinity");

    // The whole text must fit the form, so a trailing GMT or missing seconds fail. The weekday has
    // to be an English name but need not suit the date. Year 1399 lies before 1400, where Boost's
    // calendar begins.
    const struct {
        const char* text;
        const char* expected;  // null: not a date
    } cases[] = {
        {"Wed, 29 Aug 2012 08:00:00", "2012-08-29 08:00:00"},
        {"wed, 29 AUG 2012 08:00:00", "2012-08-29 08:00:00"},
        {"  Wed,  9 Aug 2012  17:30:59 ", "2012-08-09 17:30:59"},
        {"Mon, 29 Aug 2012 08:00:00", "2012-08-29 08:00:00"},  // weekday not checked
        {"Thu, 29 Feb 2024 00:00:00", "2024-02-29 00:00:00"},
        {"Mi, 29 Aug 2012 08:00:00", nullptr},
        {"Wed, 29 Okt 2012 08:00:00", nullptr},
        {"Wed, 30 Feb 2012 00:00:00", nullptr},
        {"Wed, 29 Aug 1399 00:00:00", nullptr},
        {"Wed, 29 Aug 2012 24:00:00", nullptr},
        {"Wed, 29 Aug 2012 08:00", nullptr},
        {"Wed, 29 Aug 2012 08:00:00 GMT", nullptr},
        {"Wed 29 Aug 2012 08:00:00", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseFilterDate(c.text);
        if (!c.expected) {
            EXPECT_FALSE(parsed);
        } else {
            ASSERT_TRUE(parsed);
            EXPECT_EQ(*parsed, at(c.expected));
        }
    }
    // This is a successful result that holds an unset time, unlike the empty result for text that
    // is no date.
    EXPECT_TRUE(parseFilterDate("not-a-date-time")->is_not_a_date_time());
    EXPECT_TRUE(parseFilterDate("+infinity")->is_pos_infinity());
    EXPECT_TRUE(parseFilterDate("-infinity")->is_neg_infinity());
}

}  // namespace filtertexttest
