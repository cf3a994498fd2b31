/*
 * Pins down how a QuorviaVersion reads its text and how it compares, both with plain text and with
 * another version. The tables run each row through the constructor and then through the accessors
 * or the six operators. The last test covers text that is no version: the constructor logs an
 * error and leaves the version empty, while set() keeps the text already in force and logs
 * nothing.
 */
#include <climits>

#include <gtest/gtest.h>

#include "logcapture.h"
#include "model/quorviaversion.h"

namespace quorviaversiontest {

TEST(QuorviaVersion, NumberParts)
{
    struct Case {
        const char* text;
        int major;
        int minor;
    };
    // Both parts are whole numbers, not a decimal fraction, so "0.10" has minor 10. A missing part
    // counts as 0, and a part too large for int stops at INT_MAX. The text itself is kept as
    // written: "007.08" gives 7 and 8 but still reads back with its zeros.
    const Case cases[] = {
        {"0.54", 0, 54},  {"0.9", 0, 9},
        {"0.10", 0, 10},  {"3", 3, 0},
        {"12.", 12, 0},   {".7", 0, 7},
        {".", 0, 0},      {"", 0, 0},
        {"007.08", 7, 8}, {"99999999999.1", INT_MAX, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QuorviaVersion v(c.text);
        EXPECT_EQ(v.text(), c.text);
        EXPECT_EQ(v.major(), c.major);
        EXPECT_EQ(v.minor(), c.minor);
    }
}

// Each row: version, text it is compared with, and the expected results of
// <, >, <=, >=, ==, != in this order.
TEST(QuorviaVersion, GatesAgainstText)
{
    struct Case {
        const char* version;
        const char* text;
        bool lt, gt, le, ge, eq, ne;
    };
    const Case cases[] = {
        {"0.54", "0.53", false, true, false, true, false, true},
        {"0.54", "0.54", false, false, true, true, true, false},
        {"1.0", "0.99", false, true, false, true, false, true},
        {"0.9", "0.10", true, false, true, false, false, true},  // minor 9 < minor 10
        {"3", "3.0", false, false, true, true, true, false},
        {"", "0.00", false, false, true, true, true, false},  // empty counts as 0.0
        {"", "0.25", true, false, true, false, false, true},
        {"0.52", "0.52", false, false, true, true, true, false},
        {"0.51", "0.52", true, false, true, false, false, true},
        // Text that is no version makes every gate false, != included.
        {"0.54", "1.2.3", false, false, false, false, false, false},
        {"0.54", "0.5b", false, false, false, false, false, false},
        {"", "x", false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " vs " + c.text);
        const QuorviaVersion v(c.version);
        // Turning invalid text into a version first would give other results: "1.2.3" would become
        // the empty version, which counts as 0.0, and "0.54" > it would be true instead of false.
        const wxString t(c.text);
        EXPECT_EQ(v < t, c.lt);
        EXPECT_EQ(v > t, c.gt);
        EXPECT_EQ(v <= t, c.le);
        EXPECT_EQ(v >= t, c.ge);
        EXPECT_EQ(v == t, c.eq);
        EXPECT_EQ(v != t, c.ne);
    }
    // The usual form of a gate in a section reader.
    EXPECT_TRUE(QuorviaVersion("0.53") >= "0.52");
    EXPECT_TRUE(QuorviaVersion("0.51") < "0.52");
}

TEST(QuorviaVersion, ComparesVersions)
{
    // The minors compare as the integers 9 and 10; read as decimals, 0.9 would be the larger.
    EXPECT_LT(QuorviaVersion("0.9"), QuorviaVersion("0.10"));
    EXPECT_GT(QuorviaVersion("1.0"), QuorviaVersion("0.99"));
    EXPECT_EQ(QuorviaVersion("3"), QuorviaVersion("3.0"));
    EXPECT_EQ(QuorviaVersion(), QuorviaVersion("0.00"));
    EXPECT_NE(QuorviaVersion("0.54"), QuorviaVersion("0.53"));
    EXPECT_LE(QuorviaVersion("0.54"), QuorviaVersion("0.54"));
    EXPECT_GE(QuorviaVersion("0.54"), QuorviaVersion("0.53"));
}

TEST(QuorviaVersion, InvalidTextIsRefused)
{
    for (const char* text : {"1.2.3", "0.5b", "x.y", " 0.54", "0,54", "-1"}) {
        SCOPED_TRACE(text);
        // A fresh capture for each text, so an error logged for an earlier one cannot satisfy the
        // check.
        qvtest::LogCapture log;
        const QuorviaVersion v(text);
        EXPECT_EQ(v.text(), "");
        EXPECT_TRUE(log.contains("Invalid version string entered into a QuorviaVersion",
                                 google::GLOG_ERROR));
    }

    // Setting ignores invalid text silently and returns the text in force.
    qvtest::LogCapture log;
    QuorviaVersion v("0.54");
    EXPECT_EQ(v.set("x.y"), "0.54");
    EXPECT_EQ(v.text(), "0.54");
    EXPECT_EQ(v.set("0.53"), "0.53");
    // Empty text is valid, unlike "x.y": it replaces "0.53" and leaves the version empty.
    EXPECT_EQ(v.set(""), "");
    EXPECT_EQ(log.count(google::GLOG_ERROR), 0u);
}

}  // namespace quorviaversiontest
