#include <set>

#include <gtest/gtest.h>

#include "project/storepointname.h"

namespace storepointnametest {

namespace {

wxString unique(const wxString& wanted, const std::set<wxString>& taken)
{
    return uniqueStorepointName(wanted,
                                [&taken](const wxString& name) { return taken.count(name) > 0; });
}

}  // namespace

TEST(StorepointName, CountsOnFromTrailingDigits)
{
    const struct {
        const char* wanted;
        std::set<wxString> taken;
        const char* expected;
    } cases[] = {
        {"Storepoint 1", {"Storepoint 1"}, "Storepoint 2"},
        {"Baseline", {}, "Baseline 1"},
        {"Update 007", {}, "Update 8"},
        {"Update 9", {"Update 9", "Update 10"}, "Update 11"},
        // The base is empty: a blank and the number.
        {"12", {}, " 13"},
        // Digits glued to the text and blanks around the base.
        {"  Run42", {}, "Run 43"},
        {"Plan 2 ", {}, "Plan 2 1"},
        {"", {}, " 1"},
        // Trailing digits are never those of other scripts.
        {"Plan \xd9\xa3", {}, "Plan \xd9\xa3 1"},
        // The largest number that can still be counted on from.
        {"Big 2147483646", {}, "Big 2147483647"},
        // Too large to count on from: the digits stay in the base.
        {"Big 2147483647", {}, "Big 2147483647 1"},
        {"Big 99999999999999999999999", {}, "Big 99999999999999999999999 1"},
        // Leading zeros do not make a number large.
        {"Zero 0000000000000000000001", {}, "Zero 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unique(wxString::FromUTF8(c.wanted), c.taken), wxString::FromUTF8(c.expected))
            << c.wanted;
}

TEST(StorepointName, NeverAnswersTheWantedTextItself)
{
    // "Baseline 1" is free and equals the wanted text, yet a number is
    // always added after the base.
    EXPECT_EQ(unique("Baseline", {}), "Baseline 1");
    EXPECT_EQ(unique("Baseline 1", {}), "Baseline 2");
    // Comparison is exact: another letter case does not take a name.
    EXPECT_EQ(unique("Plan", {"plan 1", "Plan 1 "}), "Plan 1");
}

}  // namespace storepointnametest
