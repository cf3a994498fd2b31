/*
 * Checks the conversion of text to time spans and of unit words to units. Both conversions give a
 * fallback value for text they don't recognise instead of reporting an error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "model/spantext.h"

namespace spantexttest {

using namespace schedule;

TEST(SpanText, ParseBaseSpan)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // The unit comes from the last character and the count from the front, independently: "x5s"
    // has no leading digits but still gives seconds. Case matters, as "2m" is minutes and "2M"
    // months. Counts beyond 32 bits are held at the nearest limit.
    const struct {
        const char* text;
        BaseSpan expected;
    } cases[] = {
        {"15d", {15, Day}},
        {"3W", {3, Week}},
        {"2m", {2, Minute}},
        {"2M", {2, Month}},
        {"8H", {8, Hour}},
        {"1Y", {1, Year}},
        {"30s", {30, Second}},
        {"-4H", {-4, Hour}},
        {" \t+12Y", {12, Year}},
        // Unknown or missing letter: zero days whatever the count.
        {"7D", {0, Day}},
        {"7", {0, Day}},
        {"", {0, Day}},
        {"5h", {0, Day}},
        // The count stops at the first character that is not a digit.
        {"3.5d", {3, Day}},
        {"5 d", {5, Day}},
        {"x5s", {0, Second}},
        {"d", {0, Day}},
        {"99999999999999999999s", {kMax, Second}},
        {"-99999999999999999999m", {kMin, Minute}},
        {"-2147483648W", {kMin, Week}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseBaseSpan(c.text), c.expected) << '"' << c.text << '"';

    // The last character is a non-ASCII letter, so it matches no unit and the count of 4 is
    // dropped.
    EXPECT_EQ(parseBaseSpan(wxString::FromUTF8("4\xC3\xA9")), BaseSpan(0, Day));
}

TEST(SpanText, BaseUnitFromWord)
{
    // Case is ignored here, but the whole word must match: the trailing space in "days " is enough
    // to miss.
    const struct {
        const char* word;
        BaseUnit expected;
    } cases[] = {
        {"seconds", Second},
        {"Minutes", Minute},
        {"HOURS", Hour},
        {"Days", Day},
        {"DAYS", Day},
        {"weeks", Week},
        {"Months", Month},
        {"years", Year},
        // Singular forms and other words fall back to second.
        {"day", Second},
        {"", Second},
        {"days ", Second},
    };
    for (const auto& c : cases)
        EXPECT_EQ(baseUnitFromWord(c.word), c.expected) << '"' << c.word << '"';
}

}  // namespace spantexttest
