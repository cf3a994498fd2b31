// The natural order of resource names: digit runs by value, and an order
// that std::sort may rely on (irreflexive, asymmetric, transitive, with
// equivalent names only when they are the same text).
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resource/naturalorder.h"

namespace naturalordertest {

namespace {

TEST(NaturalOrder, PairsOfNames)
{
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    const Case cases[] = {
        {"Crane 2", "Crane 10", true},
        {"Crane 10", "Crane 2", false},
        {"10", "A1", true},      // a digit run before a text run
        {"B", "b", true},        // bytes: upper case first
        {"b", "B", false},
        {"R2", "R10", true},
        {"R", "R1", true},       // a shorter prefix is less
        {"R1", "R", false},
        {"R1", "R01", false},    // equal by value: the bytes decide ("0" < "1")
        {"R01", "R1", true},
        {"007", "7", true},
        {"x", "x", false},
        {"", "a", true},
        {"a", "", false},
        // Digit runs longer than any integer type compare by value.
        {"Lot 123456789012345678901234567890", "Lot 99", false},
        {"Lot 99", "Lot 123456789012345678901234567890", true},
        {"Lot 000000000000000000000000000001", "Lot 2", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(naturalLess(std::string(c.a), std::string(c.b)), c.less)
            << c.a << " < " << c.b;
}

TEST(NaturalOrder, IsAStrictOrderOverManyNames)
{
    const std::vector<std::string> names = {
        "", "R", "R1", "R01", "R2", "R10", "R1a", "R1b", "Ra", "r", "1", "01", "10", "A",
        "A1", "A 1", "A 01", "Crane 2", "Crane 10", "crane 1", "Bulldozer", "007", "7",
        "99999999999999999999999", "100000000000000000000000", "x9y", "x10y", "x9"};
    for (const auto& a : names) {
        EXPECT_FALSE(naturalLess(a, a)) << a;
        for (const auto& b : names) {
            if (a != b)
                EXPECT_NE(naturalLess(a, b), naturalLess(b, a)) << a << " / " << b;
            for (const auto& c : names)
                if (naturalLess(a, b) && naturalLess(b, c))
                    EXPECT_TRUE(naturalLess(a, c)) << a << " < " << b << " < " << c;
        }
    }
}

TEST(NaturalOrder, SortsResourceNamesAsTheListShowsThem)
{
    std::vector<wxString> names = {"Crane 10", "Crane 2", "crane 1", "Bulldozer"};
    std::sort(names.begin(), names.end(),
              [](const wxString& a, const wxString& b) { return naturalLess(a, b); });
    EXPECT_EQ(names, (std::vector<wxString>{"Bulldozer", "Crane 2", "Crane 10", "crane 1"}));
}

}  // namespace

}  // namespace naturalordertest
