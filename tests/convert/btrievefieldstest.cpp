#include <gtest/gtest.h>

#include "convert/btrievefields.h"

namespace btrievefieldstest {

using namespace mpp;

TEST(BtrieveFields, TrimmedFieldTextStopsAtZeroWidthAndBlanks)
{
    struct Case {
        std::string text;
        std::size_t length;
        std::string expected;
    } cases[] = {
        {"  ABC  ", 0, "ABC"},
        {"ABCDEF", 3, "ABC"},
        {std::string("AB\0CD", 5), 0, "AB"},
        {std::string("AB\0CD", 5), 5, "AB"},
        {"      ", 0, ""},
        {"", 4, ""},
        {" A B ", 4, "A B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trimmedFieldText(c.text, c.length), c.expected) << c.text;
    }
}

TEST(BtrieveFields, ZeroPaddedFillsToWidthOnly)
{
    EXPECT_EQ(zeroPadded("1234567", 8), "01234567");
    EXPECT_EQ(zeroPadded("12345", 8), "00012345");
    EXPECT_EQ(zeroPadded("1234567890", 8), "1234567890");
    EXPECT_EQ(zeroPadded("", 3), "000");
}

TEST(BtrieveFields, DigitPairAtReadsPairsFromTheLeft)
{
    const std::string digits = "0102030400";
    EXPECT_EQ(digitPairAt(digits, 0, 10), 1);
    EXPECT_EQ(digitPairAt(digits, 2, 10), 3);
    EXPECT_EQ(digitPairAt(digits, 5, 10), 0);
    // One character short of the length: index 0 is the first character.
    EXPECT_EQ(digitPairAt("7123", 0, 5), 7);
    // Positions outside the text and characters that are no digits read 0.
    EXPECT_EQ(digitPairAt("12", 0, 1), 0);
    EXPECT_EQ(digitPairAt("0-12", 0, 4), 0);
    EXPECT_EQ(digitPairAt("1234", -1, 4), 0);
}

TEST(BtrieveFields, SplitDateNumberReadsYyyymmdd)
{
    struct Case {
        long value;
        int day, month, year;
    } cases[] = {
        {20120829, 29, 8, 2012},
        {19700101, 1, 1, 1970},
        {0, 0, 0, 0},
        {-20120829, 0, 0, 0},
        // Fewer than six digits hold no date at all.
        {1, 0, 0, 0},
        {99999, 0, 0, 0},
        // Six and seven digits: the day is missing or one digit.
        {201208, 0, 8, 2012},
        {2012083, 3, 8, 2012},
        // Digits past the eighth are ignored.
        {2012082912, 29, 8, 2012},
    };
    for (const Case& c : cases) {
        const DateParts d = splitDateNumber(c.value);
        EXPECT_EQ(d.day, c.day) << c.value;
        EXPECT_EQ(d.month, c.month) << c.value;
        EXPECT_EQ(d.year, c.year) << c.value;
    }
}

}  // namespace btrievefieldstest
