/*
 * Checks the conversions between schedule values and the texts that project files hold. The tests
 * call the conversion functions directly, with no project or file, and share no state. Enum values
 * must come back from their own text unchanged, while unknown input either falls back to a default
 * or throws ValueConversionError, depending on the function. Older forms are read more leniently
 * than current ones.
 */
#include <string>

#include <gtest/gtest.h>

#include "layout/valueerror.h"
#include "projectfile/scheduletexts.h"

namespace scheduletextstest {

using schedule::BaseSpan;

TEST(ScheduleTexts, EnumTextsRoundTripAndDefaults)
{
    // The loops step through the numeric values, so the enumerators between the two bounds must
    // have no gaps. One added after the upper bound is not covered until the bound moves.
    for (int t = Activity::Task; t <= Activity::Hammock; ++t)
        EXPECT_EQ(activityTypeFromText(activityTypeText(Activity::Type(t))), t);
    for (int t = Constraint::AsSoonAsPossible; t <= Constraint::StartNoLater; ++t)
        EXPECT_EQ(constraintTypeFromText(constraintTypeText(Constraint::Type(t))), t);
    for (int t = Relationship::StartToStart; t <= Relationship::FinishToFinish; ++t)
        EXPECT_EQ(relationshipTypeFromText(relationshipTypeText(Relationship::Type(t))), t);

    EXPECT_EQ(activityTypeText(Activity::FinishFlag), "FinishFlag");
    EXPECT_EQ(constraintTypeText(Constraint::MustFinishOn), "MustFinishOn");
    EXPECT_EQ(relationshipTypeText(Relationship::FinishToStart), "FinishToStart");

    // Out of range writes nothing; unknown or differently cased texts read
    // as the first value.
    EXPECT_EQ(activityTypeText(Activity::Type(9)), "");
    EXPECT_EQ(constraintTypeText(Constraint::Type(-1)), "");
    // Unset does not survive a round trip: it writes an empty text, and an empty text reads as
    // StartToStart.
    EXPECT_EQ(relationshipTypeText(Relationship::Unset), "");
    EXPECT_EQ(activityTypeFromText("task"), Activity::Task);
    EXPECT_EQ(activityTypeFromText("hammock"), Activity::Task);
    EXPECT_EQ(constraintTypeFromText("mustStartOn"), Constraint::AsSoonAsPossible);
    EXPECT_EQ(relationshipTypeFromText(""), Relationship::StartToStart);
    EXPECT_EQ(relationshipTypeFromText("FS"), Relationship::StartToStart);
}

TEST(ScheduleTexts, LegacyConstraintNames)
{
    struct Case {
        const char* name;
        bool mandatory;
        Constraint::Type expected;
    };
    // The flag picks within a pair: EarlyConstraint gives StartNoEarlier without it and
    // MustStartOn with it. The last row is no legacy name, so even a mandatory one gives
    // AsSoonAsPossible.
    const Case cases[] = {
        {"NoConstraint", false, Constraint::AsSoonAsPossible},
        {"NoConstraint", true, Constraint::AsSoonAsPossible},
        {"EarlyConstraint", false, Constraint::StartNoEarlier},
        {"EarlyConstraint", true, Constraint::MustStartOn},
        {"LateConstraint", false, Constraint::FinishNoEarlier},
        {"LateConstraint", true, Constraint::MustFinishOn},
        {"StartNoEarlier", true, Constraint::AsSoonAsPossible},
    };
    for (const Case& c : cases)
        EXPECT_EQ(legacyConstraintTypeFromText(c.name, c.mandatory), c.expected)
            << c.name << " " << c.mandatory;
}

TEST(ScheduleTexts, SpanTexts)
{
    // The singular goes by the absolute amount: -1 is singular, 0 is plural.
    EXPECT_EQ(spanText({5, schedule::Day}), "5 days");
    EXPECT_EQ(spanText({1, schedule::Day}), "1 day");
    EXPECT_EQ(spanText({-1, schedule::Week}), "-1 week");
    EXPECT_EQ(spanText({0, schedule::Hour}), "0 hours");

    struct Good {
        const char* text;
        BaseSpan span;
    };
    // Units match in any case, and singular or plural need not agree with the amount. The lowest
    // amount is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    const Good good[] = {
        {"5 days", {5, schedule::Day}},     {"1 Day", {1, schedule::Day}},
        {"-3 WEEKS", {-3, schedule::Week}}, {"+2 month", {2, schedule::Month}},
        {"7_hours", {7, schedule::Hour}},   {"2147483647 seconds", {2147483647, schedule::Second}},
        {"-0 days", {0, schedule::Day}},    {"0000000001 MINUTES", {1, schedule::Minute}},
        {"-2147483648 seconds", {-2147483647 - 1, schedule::Second}},
    };
    for (const Good& g : good)
        EXPECT_EQ(parseSpanText(g.text), g.span) << g.text;

    // Exactly one separator is allowed and nothing may surround the text. 2147483648 is one past
    // the largest 32-bit amount and must throw, not wrap.
    for (const char* bad : {"", "5", "5 ", "days", "5 fortnights", " 5 days", "5 days ", "5  days",
                            "5 days!", "2147483648 days", "3d", "5 dayss", "5 da", "- 5 days", "5 s"})
        EXPECT_THROW(parseSpanText(bad), ValueConversionError) << "'" << bad << "'";

    // Here m means minutes, not months. An unknown letter does not throw but drops the amount too:
    // "3x" gives 0 days, not 3.
    EXPECT_EQ(parseOldSpanText("3d"), BaseSpan(3, schedule::Day));
    EXPECT_EQ(parseOldSpanText("2W"), BaseSpan(2, schedule::Week));
    EXPECT_EQ(parseOldSpanText("4m"), BaseSpan(4, schedule::Minute));
    EXPECT_EQ(parseOldSpanText(""), BaseSpan(0, schedule::Day));
    EXPECT_EQ(parseOldSpanText("3x"), BaseSpan(0, schedule::Day));
}

TEST(ScheduleTexts, BaseUnitsByVersion)
{
    const QuorviaVersion current("0.53"), older("0.52");
    EXPECT_EQ(baseUnitText(schedule::Hour), "Hours");
    EXPECT_EQ(parseBaseUnitForVersion("Hours", current), schedule::Hour);
    EXPECT_EQ(parseBaseUnitForVersion("week", current), schedule::Week);
    EXPECT_THROW(parseBaseUnitForVersion("fortnights", current), ValueConversionError);
    EXPECT_EQ(parseBaseUnitForVersion("MONTHS", older), schedule::Month);
    // Older files knew only the plural; anything else was seconds.
    EXPECT_EQ(parseBaseUnitForVersion("day", older), schedule::Second);
    EXPECT_EQ(parseBaseUnitForVersion("fortnights", older), schedule::Second);
}

}  // namespace scheduletextstest
