#include <gtest/gtest.h>

#include "model/activity.h"
#include "model/relationship.h"

using namespace schedule;

TEST(Relationship, DefaultsAndTexts)
{
    const Relationship a, b;
    EXPECT_EQ(a.getType(), Relationship::Unset);
    EXPECT_EQ(a.getPredecessor(), nullptr);
    EXPECT_EQ(a.getSuccessor(), nullptr);
    EXPECT_EQ(a.getLag(), BaseSpan(0, Day));
    EXPECT_EQ(a, b);
    EXPECT_EQ(hash_value(a), hash_value(b));
    EXPECT_EQ(a.typeName(), "Unknown");
    EXPECT_EQ(a.typeAbbreviation(), "Unknown");

    const struct {
        Relationship::Type type;
        const char* name;
        const char* abbreviation;
        bool predecessorStart;
        bool successorStart;
    } types[] = {
        {Relationship::StartToStart, "Start to Start", "SS", true, true},
        {Relationship::StartToFinish, "Start to Finish", "SF", true, false},
        {Relationship::FinishToStart, "Finish to Start", "FS", false, true},
        {Relationship::FinishToFinish, "Finish to Finish", "FF", false, false},
    };
    for (const auto& t : types) {
        EXPECT_EQ(relationshipTypeName(t.type), t.name);
        EXPECT_EQ(relationshipTypeAbbreviation(t.type), t.abbreviation);
        EXPECT_EQ(relationshipTypeFromEnds(t.predecessorStart, t.successorStart), t.type);
    }
    EXPECT_EQ(relationshipTypeName(Relationship::Type(9)), "Unknown");
}

TEST(Relationship, LagTakesPartInEqualityButNotInHash)
{
    Activity p("A10", Day), s("A20", Day);
    Relationship week(&p, &s), days(&p, &s);
    week.setType(Relationship::FinishToStart);
    days.setType(Relationship::FinishToStart);
    week.setLag({1, Week});
    days.setLag({5, Day});
    EXPECT_NE(week, days);
    EXPECT_EQ(hash_value(week), hash_value(days));

    days.setLag({1, Week});
    EXPECT_EQ(week, days);

    Relationship reversed(&s, &p);
    reversed.setType(Relationship::FinishToStart);
    reversed.setLag({1, Week});
    EXPECT_NE(week, reversed);
    EXPECT_EQ(week.describe(), "A10 to A20 (Finish to Start)");
}
