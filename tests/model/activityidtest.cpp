/*
 * Checks how splitActivityId cuts an identifier into a text prefix and a number, through a table
 * of ordinary and refused identifiers and one very long identifier.
 */
#include <gtest/gtest.h>

#include "model/activityid.h"

namespace activityidtest {

TEST(ActivityIdSplit, TextPartAndNumber)
{
    struct Case {
        const char* id;
        bool ok;
        const char* prefix;
        uint32_t number;
    };
    // Digits at the very end win, at most nine of them: A1234567890 gives A1 and 234567890.
    const Case cases[] = {
        {"A100", true, "A", 100},
        {"1", true, "", 1},
        {"X-12-3", true, "X-12-", 3},
        {"A1234567890", true, "A1", 234567890},
        {"B12X", true, "B", 12},
        {"A0010", true, "A", 10},
        {"Q999999999", true, "Q", 999999999},
        {"R1234567890123Z", true, "R", 123456789},  // first run, at most nine digits
        {"ABC", false, "keep", 77},
        {"", false, "keep", 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Both outputs start with marker values, so the refused cases also prove that a failed
        // split leaves them untouched.
        wxString prefix = "keep";
        uint32_t number = 77;
        EXPECT_EQ(splitActivityId(c.id, prefix, number), c.ok);
        EXPECT_EQ(prefix, c.prefix);
        EXPECT_EQ(number, c.number);
    }
}

TEST(ActivityIdSplit, VeryLongIdentifierDoesNotRecurse)
{
    wxString id(wxUniChar('x'), 200000);
    id += "42";
    wxString prefix;
    uint32_t number = 0;
    ASSERT_TRUE(splitActivityId(id, prefix, number));
    EXPECT_EQ(prefix.length(), 200000u);
    EXPECT_EQ(number, 42u);
}

}  // namespace activityidtest
