/*
 * Checks the money facet that money_locale_for builds from a project's currency settings, the
 * constructors of duration, and the flags packed into a duration format code. The facet is tested
 * in two ways: fields spells out its layout patterns as words, and show prints an amount through a
 * stream that carries the locale, so layout and punctuation are each compared with plain text.
 */
#include <iterator>
#include <locale>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "convert/codes.h"
#include "convert/moneypunct.h"
#include "convert/project.h"

namespace modeltest {

using namespace mpp;

namespace {

using pattern = std::money_base::pattern;

std::string fields(const pattern& p)
{
    // Indexed by std::money_base::part, whose values run none, space, symbol, sign, value from 0;
    // the names must keep that order.
    static const char* names[] = {"none", "space", "symbol", "sign", "value"};
    std::string out;
    for (char f : p.field) {
        out += std::string(out.empty() ? "" : ",") + names[static_cast<int>(f)];
    }
    return out;
}

// Formats an amount in cents through the project's money locale, as a
// caller showing model money would.
std::string show(const currency_settings& c, long double cents)
{
    std::ostringstream os;
    // money_put takes its punctuation from the stream's locale, so the stream is imbued before the
    // facet is used. Without showbase below, the currency symbol would be left out.
    os.imbue(money_locale_for(c));
    os << std::showbase;
    std::use_facet<std::money_put<char>>(os.getloc())
        .put(std::ostreambuf_iterator<char>(os), false, os, ' ', cents);
    return os.str();
}

}  // namespace

TEST(ProjectMoneypunct, SymbolPositionChoosesPattern)
{
    struct Case {
        int position;
        const char* format;
    };
    const Case cases[] = {
        {0, "sign,value,symbol,none"},  {1, "symbol,sign,value,none"},
        {2, "sign,value,space,symbol"}, {3, "symbol,space,sign,value"},
        {7, "symbol,sign,value,none"},
    };
    for (const auto& c : cases) {
        currency_settings cur;
        cur.symbol_position = c.position;
        // The facet belongs to the locale, so loc has to outlive punct.
        const std::locale loc = money_locale_for(cur);
        const auto& punct = std::use_facet<std::moneypunct<char, false>>(loc);
        EXPECT_EQ(fields(punct.pos_format()), c.format) << c.position;
        EXPECT_EQ(fields(punct.neg_format()), c.format) << c.position;
    }
}

TEST(ProjectMoneypunct, PunctuationFollowsCurrencySettings)
{
    currency_settings cur;
    cur.symbol = "EUR";
    cur.symbol_position = 3;
    cur.thousands_separator = ".";
    cur.decimal_separator = ",";
    cur.digits = 2;
    EXPECT_EQ(show(cur, 123456789), "EUR 1.234.567,89");
    EXPECT_EQ(show(cur, -150), "EUR -1,50");

    // Without a separator the digits must run on in one group: 123456789 cents print as
    // 1234567,89.
    cur.thousands_separator.clear();
    const std::locale loc = money_locale_for(cur);
    const auto& punct = std::use_facet<std::moneypunct<char, false>>(loc);
    EXPECT_EQ(punct.grouping(), "");
    EXPECT_EQ(show(cur, 123456789), "EUR 1234567,89");
}

TEST(ProjectMoneypunct, HugeDigitCountFromAFileStaysBounded)
{
    currency_settings cur;
    cur.digits = 1 << 30;
    const std::locale loc = money_locale_for(cur);
    const auto& punct = std::use_facet<std::moneypunct<char, false>>(loc);
    EXPECT_LE(punct.frac_digits(), 9);
}

TEST(Duration, HelperConstructors)
{
    EXPECT_EQ(duration(8, 30, 15).seconds, 30615);
    // Fractions are cut toward zero, and a value too large for 64 bits stops at the largest one.
    EXPECT_EQ(duration(-2.9).seconds, -2);
    EXPECT_EQ(duration(1e300).seconds, INT64_MAX);
    const duration d(90.5);
    EXPECT_FALSE(d.elapsed);
    EXPECT_FALSE(d.negative);
}

TEST(DurationFormat, FlagsAndUnit)
{
    EXPECT_EQ(duration_format::unit(35), duration_format::weeks);
    EXPECT_TRUE(duration_format::is_elapsed(35));
    EXPECT_FALSE(duration_format::is_estimated(35));
    EXPECT_EQ(duration_format::unit(54), duration_format::percent);
    EXPECT_TRUE(duration_format::is_elapsed(54));
    EXPECT_TRUE(duration_format::is_estimated(54));
}

}  // namespace modeltest
