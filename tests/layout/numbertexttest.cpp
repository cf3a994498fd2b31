/*
 * Tests the conversion between numbers or booleans and their text. Writers and readers are checked
 * against tables and against each other, with real numbers compared by their bits. The strict
 * readers throw ValueConversionError for text that is not wholly a number, whereas the lenient
 * ones take the leading number and fall back to 0.
 */
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "layout/numbertext.h"

namespace numbertexttest {

namespace {

// Comparing bits tells -0.0 from 0.0, which == does not. The copy through memcpy is the defined
// way to see the bits of a double.
uint64_t bitsOf(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

}  // namespace

TEST(NumberText, WholeNumbersWrittenAsDecimal)
{
    EXPECT_EQ(wholeText(0), "0");
    EXPECT_EQ(wholeText(-42), "-42");
    EXPECT_EQ(wholeText(1234567), "1234567");
    // The smallest value has no positive counterpart in long long, so a writer that negates first
    // would overflow here.
    EXPECT_EQ(wholeText(LLONG_MIN), "-9223372036854775808");
}

TEST(NumberText, StrictWholeNumbers)
{
    const struct {
        const char* text;
        int value;
    } kGood[] = {{"0", 0},     {"42", 42},
                 {"-17", -17}, {"+5", 5},
                 {"007", 7},   {"2147483647", INT_MAX},
                 {"-0", 0},    {"-2147483648", INT_MIN}};
    for (const auto& c : kGood) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseWholeStrict<int>(c.text), c.value);
        // The trip is by value and not by text: "007" and "+5" are written back as "7" and "5".
        EXPECT_EQ(parseWholeStrict<int>(wholeText(c.value)), c.value);
    }

    // The limits are tried one step outside the range of int. A blank on either side, a second
    // sign, a fraction, an exponent and a digit outside ASCII are refused as well.
    const char* const kBad[] = {
        "",  " 1",  "1 ",  "1.0",         "0x10", "2147483648", "+-1", "-",
        "+", "--1", "1e3", "-2147483649", "12a",  "\t7",        "١",   "99999999999999999999999"};
    for (const char* text : kBad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseWholeStrict<int>(text), ValueConversionError);
    }
}

TEST(NumberText, StrictWholeNumbersOfOtherWidths)
{
    EXPECT_EQ(parseWholeStrict<uint32_t>("4294967295"), 4294967295u);
    EXPECT_EQ(parseWholeStrict<uint32_t>("+40"), 40u);
    // A minus sign is not refused as such for an unsigned type: "-0" is in range, "-1" is not.
    EXPECT_EQ(parseWholeStrict<uint32_t>("-0"), 0u);
    EXPECT_THROW(parseWholeStrict<uint32_t>("-1"), ValueConversionError);
    EXPECT_THROW(parseWholeStrict<uint32_t>("4294967296"), ValueConversionError);
    EXPECT_EQ(parseWholeStrict<int64_t>("-9223372036854775808"), INT64_MIN);
    EXPECT_THROW(parseWholeStrict<int16_t>("32768"), ValueConversionError);
}

TEST(NumberText, LenientWholeNumbers)
{
    // Blanks are skipped, then a sign and digits are taken up to the first other character. "0x1F"
    // therefore gives 0 and "- 5" has no digits after its sign. Values out of range stop at the
    // nearest limit of int.
    const struct {
        const char* text;
        int value;
    } kCases[] = {
        {"  -12abc", -12},
        {"+7", 7},
        {"abc", 0},
        {"", 0},
        {"\t\n 3 4", 3},
        {"- 5", 0},
        {"12.9", 12},
        {"0x1F", 0},
        {"300", 300},
        {"-1", -1},
        {"99999999999999999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseWholeLenient(c.text), c.value);
    }
}

TEST(NumberText, RealNumbersWrittenWithSeventeenDigits)
{
    // Seventeen significant digits identify any double, at the price of a long text for 0.1.
    // Trailing zeros are dropped. The exponent form starts at 1e17 and below 0.0001, so 1e16 is
    // still written out.
    const struct {
        double value;
        const char* text;
    } kCases[] = {
        {2.5, "2.5"},
        {0.1, "0.10000000000000001"},
        {1e300, "1.0000000000000001e+300"},
        {0.0, "0"},
        {-0.0, "-0"},
        {100.0, "100"},
        {-3.75, "-3.75"},
        {1e-5, "1.0000000000000001e-05"},
        {0.0001, "0.0001"},
        {1e16, "10000000000000000"},
        {1e17, "1e+17"},
        {123456789012345678.0, "1.2345678901234568e+17"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(realText(c.value), c.text);
    }
}

TEST(NumberText, RealNumbersReadBackBitForBit)
{
    std::vector<double> values = {0.1,
                                  -0.0,
                                  1.0 / 3.0,
                                  M_PI,
                                  1e300,
                                  -1e-300,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::lowest(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    // Random bit patterns reach exponents and signs that a list by hand would miss. NaN is left
    // out, since its text does not carry all of its bits.
    std::mt19937_64 random(20120829);
    for (int i = 0; i < 2000; ++i) {
        const uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isnan(v))
            values.push_back(v);
    }
    for (double v : values) {
        const std::string text = realText(v);
        SCOPED_TRACE(text);
        EXPECT_EQ(bitsOf(parseReal(text)), bitsOf(v));
    }
    EXPECT_TRUE(std::isnan(parseReal(realText(std::nan("")))));
}

TEST(NumberText, RealNumbersReadStrictly)
{
    // "1e-310" is below the smallest normal double and is still accepted. Infinity may be all
    // lower or all upper case.
    const struct {
        const char* text;
        double value;
    } kGood[] = {
        {"1", 1.0},         {"-1.5e3", -1500.0},      {"+.5", 0.5},
        {"5.", 5.0},        {"1E2", 100.0},           {"007.25", 7.25},
        {"-0", -0.0},       {"1e-310", 1e-310},       {"inf", INFINITY},
        {"+INF", INFINITY}, {"-infinity", -INFINITY}, {"INFINITY", INFINITY},
    };
    for (const auto& c : kGood) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(bitsOf(parseReal(c.text)), bitsOf(c.value));
    }

    for (const char* text : {"nan", "NAN", "-nan", "+NAN", "nan(0x7ff)", "nan()"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(std::isnan(parseReal(text)));
    }
    // The sign of a NaN is kept, and signbit is needed to see it because a NaN compares unequal to
    // everything.
    EXPECT_TRUE(std::signbit(parseReal("-nan")));

    // Names in mixed case, unclosed brackets and hexadecimal are refused. So is "1e400": a number
    // too large is an error here and not an infinity.
    const char* const kBad[] = {"",      " 1",       "1 ",       "1,5",   "Inf",   "Nan",
                                "infin", "nan(",     "nan()x",   "nan(1", "0x1p3", "1e400",
                                "--1",   "+-1",      "e5",       ".",     "1e",    "abc",
                                "1.2.3", "Infinity", "inFINITY", "nAn"};
    for (const char* text : kBad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseReal(text), ValueConversionError);
    }
}

TEST(NumberText, Booleans)
{
    EXPECT_STREQ(boolText(true), "true");
    EXPECT_STREQ(boolText(false), "false");
    // Just the exact text "true" is true. Anything else, even "1" or "True", is false without an
    // error.
    EXPECT_TRUE(parseBool("true"));
    for (const char* text : {"false", "True", "TRUE", "1", "yes", "", " true"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseBool(text));
    }
}

TEST(NumberText, LenientRealsReadTheLeadingNumber)
{
    // An exponent without digits is ignored, so "1e" is 1, while "2E+2x" is 200. "1e999" and "nan"
    // give 0, unlike the lenient whole numbers, which stop at the limit.
    const std::pair<const char*, double> cases[] = {
        {"42", 42},     {"  -3.5kg", -3.5}, {"+.25", 0.25}, {"7.", 7},   {"1e", 1},
        {"2E+2x", 200}, {"abc", 0},         {"", 0},        {"-", 0},    {".", 0},
        {"--1", 0},     {"1e999", 0},       {"nan", 0},     {"0x10", 0}, {"\t9", 9},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parseRealLenient(text), value) << text;
}

}  // namespace numbertexttest
