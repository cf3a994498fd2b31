/*
 * Exercises WorkMask as a row of 0/1 slots, one per base unit, counted from an origin. The tests
 * build masks from integer lists, apply an operation and compare the slots, often the origin too,
 * with values worked out by hand. Together they fix how a mask grows, what missing slots count as
 * and which calls throw instead of growing.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "calendar/workmask.h"

namespace workmasktest {

using namespace schedule;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

namespace {

ptime at(const char* text)
{
    return time_from_string(text);
}

// Relies on operator[] growing the mask, so trailing zeros become real slots and an empty list
// leaves the mask empty.
WorkMask mask(const char* origin, BaseUnit unit, std::vector<int> flags)
{
    WorkMask m(at(origin), unit);
    for (std::size_t i = 0; i < flags.size(); ++i)
        m[i] = uint8_t(flags[i]);
    return m;
}

std::vector<int> flagsOf(const WorkMask& m)
{
    return std::vector<int>(m.flags().begin(), m.flags().end());
}

}  // namespace

TEST(WorkMask, MergeRangeGrowsFrontAndBackKeepingSlots)
{
    WorkMask m = mask("2012-03-05 00:00:00", Day, {1, 1, 0, 0, 1});
    // March 3 lies two slots before the origin, so two zeros go in front. Only the range is
    // merged: the argument's own 1s are not copied.
    m.mergeRange(mask("2012-03-03 00:00:00", Day, {1, 1}));
    EXPECT_EQ(m.origin(), at("2012-03-03 00:00:00"));
    EXPECT_EQ(flagsOf(m), (std::vector<int>{0, 0, 1, 1, 0, 0, 1}));

    // March 12 is slot 9 from the new origin, so the seven slots grow to ten.
    m.mergeRange(mask("2012-03-12 00:00:00", Day, {1}));  // two days past the end
    EXPECT_EQ(m.origin(), at("2012-03-03 00:00:00"));
    EXPECT_EQ(flagsOf(m), (std::vector<int>{0, 0, 1, 1, 0, 0, 1, 0, 0, 0}));
}

TEST(WorkMask, BitwiseOperatorsCombineOverTheUnion)
{
    // Monday to Wednesday, and Friday to Saturday.
    const WorkMask early = mask("2012-05-14 00:00:00", Day, {1, 1, 1});
    const WorkMask late = mask("2012-05-18 00:00:00", Day, {1, 1});

    // Friday is slot 4 from Monday; Thursday, slot 3, is in neither mask and comes out 0.
    const WorkMask both = early | late;
    EXPECT_EQ(both.origin(), at("2012-05-14 00:00:00"));
    EXPECT_EQ(flagsOf(both), (std::vector<int>{1, 1, 1, 0, 1, 1}));

    // The union covers May 14 to 17, and a slot missing from one side counts as 0, so only May 15,
    // set in both, survives.
    const WorkMask overlap =
        mask("2012-05-14 00:00:00", Day, {1, 1, 0}) & mask("2012-05-15 00:00:00", Day, {1, 1, 1});
    EXPECT_EQ(overlap.origin(), at("2012-05-14 00:00:00"));
    EXPECT_EQ(flagsOf(overlap), (std::vector<int>{0, 1, 0, 0}));

    WorkMask x = mask("2012-05-14 00:00:00", Day, {1, 0, 1});
    x ^= mask("2012-05-14 00:00:00", Day, {1, 1, 0});
    EXPECT_EQ(flagsOf(x), (std::vector<int>{0, 1, 1}));
}

TEST(WorkMask, DifferingUnitsAreRefusedWithTheOperatorsName)
{
    const WorkMask hours = mask("2012-05-14 00:00:00", Hour, {1, 0});
    const WorkMask days = mask("2012-05-14 00:00:00", Day, {1});
    const std::string tail = " cannot operate on masks with differing base units";
    // Gives each modifying operator a fresh mask, since hours is const and is reused by the later
    // cases.
    auto copy = [&] { return hours; };
    struct Case {
        std::string name;
        std::function<void()> op;
    };
    const std::vector<Case> cases = {
        {"mergeRange", [&] { copy().mergeRange(days); }},
        {"operator &=", [&] { copy() &= days; }},
        {"operator |=", [&] { copy() |= days; }},
        {"operator ^=", [&] { copy() ^= days; }},
        {"operator &", [&] { (void)(hours & days); }},
        {"operator |", [&] { (void)(hours | days); }},
        {"operator ^", [&] { (void)(hours ^ days); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.op();
            // Unlike FAIL, this does not return, so the remaining operators are still checked.
            ADD_FAILURE() << "expected IncompatibleWorkMask";
        } catch (const WorkMask::IncompatibleWorkMask& e) {
            EXPECT_EQ(std::string(e.what()), "WorkMask::" + c.name + tail);
        }
    }
    // A refused operation must leave its target as it was, both slots and origin.
    WorkMask unchanged = hours;
    EXPECT_THROW(unchanged |= days, std::runtime_error);
    EXPECT_EQ(flagsOf(unchanged), flagsOf(hours));
    EXPECT_EQ(unchanged.origin(), hours.origin());
}

TEST(WorkMask, IndexingAndRangeErrors)
{
    WorkMask m(at("2012-05-14 00:00:00"), Day);
    EXPECT_EQ(m.countWork(), 0);
    // Writing slot 5 of an empty mask creates slots 0 to 5, the new ones before it zero.
    m[5] = 1;
    EXPECT_EQ(flagsOf(m), (std::vector<int>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(m.at(5), 1);
    try {
        m.at(6);
        FAIL() << "expected out_of_range";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "outside mask range");
    }
    EXPECT_THROW(m.flag(6), std::out_of_range);
    EXPECT_EQ(m.size(), 6u);  // neither read grew the mask
}

TEST(WorkMask, ExtractCutsSlotsAndKeepsTheGivenOrigin)
{
    const WorkMask m = mask("2012-05-14 00:00:00", Day, {1, 0, 1, 1, 0});
    // 10:30 falls in slot 1 and the end, slot 4, is excluded, which leaves slots 1 to 3. The
    // origin is not rounded down to midnight.
    const WorkMask piece = m.extract(at("2012-05-15 10:30:00"), at("2012-05-18 00:00:00"));
    EXPECT_EQ(piece.origin(), at("2012-05-15 10:30:00"));
    EXPECT_EQ(flagsOf(piece), (std::vector<int>{0, 1, 1}));

    EXPECT_TRUE(m.extract(at("2012-05-16 00:00:00"), at("2012-05-16 00:00:00")).empty());
    EXPECT_TRUE(m.extract(at("2012-05-17 00:00:00"), at("2012-05-15 00:00:00")).empty());
    // May 25 is slot 11 of a five-slot mask; extract throws rather than padding with zeros.
    EXPECT_THROW(m.extract(at("2012-05-16 00:00:00"), at("2012-05-25 00:00:00")),
                 std::out_of_range);
}

TEST(WorkMask, CloseGaps)
{
    // Zeros between the first and last 1 are filled, slots 1 to 6 in the first case, while zeros
    // outside them stay. A single 1 or none leaves nothing to fill.
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> cases = {
        {{0, 1, 0, 0, 1, 0, 1, 0}, {0, 1, 1, 1, 1, 1, 1, 0}},
        {{0, 0, 1, 0}, {0, 0, 1, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{}, {}},
    };
    for (const auto& [before, after] : cases) {
        WorkMask m = mask("2012-05-14 00:00:00", Day, before);
        m.closeGaps();
        EXPECT_EQ(flagsOf(m), after);
    }
}

}  // namespace workmasktest
