#include <gtest/gtest.h>

#include "model/relationshiprules.h"

namespace relationshiprulestest {

namespace {

using R = Relationship;
using A = Activity;

}  // namespace

TEST(RelationshipRules, AllowedTypesByKindOfEnds)
{
    // Written from the kinds' ends: a start milestone has only a start, a
    // finish milestone only a finish; flags and hammocks lead nowhere.
    const struct {
        A::Type predecessor;
        A::Type successor;
        const char* allowed;  // SS SF FS FF
    } cases[] = {
        {A::Task, A::Task, "1111"},
        {A::Task, A::StartMilestone, "1010"},
        {A::Task, A::FinishMilestone, "0101"},
        {A::Task, A::StartFlag, "1111"},
        {A::Task, A::FinishFlag, "1111"},
        {A::Task, A::Hammock, "1111"},
        {A::StartMilestone, A::Task, "1100"},
        {A::StartMilestone, A::StartMilestone, "1000"},
        {A::StartMilestone, A::FinishMilestone, "0100"},
        {A::StartMilestone, A::Hammock, "1100"},
        {A::FinishMilestone, A::Task, "0011"},
        {A::FinishMilestone, A::StartMilestone, "0010"},
        {A::FinishMilestone, A::FinishMilestone, "0001"},
        {A::FinishMilestone, A::FinishFlag, "0011"},
        {A::StartFlag, A::Task, "0000"},
        {A::FinishFlag, A::StartMilestone, "0000"},
        {A::Hammock, A::Task, "0000"},
        {A::Type(9), A::StartMilestone, "1010"},  // unknown kinds lead like tasks
        {A::Type(-1), A::Task, "1111"},
    };
    for (const auto& c : cases) {
        const AllowedRelationshipTypes allowed =
            allowedRelationshipTypes(c.predecessor, c.successor);
        std::string text;
        for (uint8_t flag : allowed)
            text += char('0' + flag);
        EXPECT_EQ(text, c.allowed) << c.predecessor << " -> " << c.successor;
    }
}

TEST(RelationshipRules, NearestAllowedType)
{
    const struct {
        A::Type predecessor;
        A::Type successor;
        R::Type wanted;
        R::Type expected;
    } cases[] = {
        {A::Task, A::Task, R::StartToFinish, R::StartToFinish},
        {A::Task, A::Task, R::FinishToFinish, R::FinishToFinish},
        // FF is refused; its substitutes FS, SF, SS are tried in that order.
        {A::Task, A::StartMilestone, R::FinishToFinish, R::FinishToStart},
        {A::Task, A::StartMilestone, R::StartToFinish, R::StartToStart},
        {A::Task, A::FinishMilestone, R::FinishToStart, R::FinishToFinish},
        {A::Task, A::FinishMilestone, R::StartToStart, R::StartToFinish},
        // A single allowed type wins whatever was wanted.
        {A::FinishMilestone, A::StartMilestone, R::StartToStart, R::FinishToStart},
        {A::FinishMilestone, A::StartMilestone, R::Unset, R::FinishToStart},
        {A::StartMilestone, A::Task, R::FinishToStart, R::StartToStart},
        {A::StartMilestone, A::Task, R::FinishToFinish, R::StartToFinish},
        {A::FinishMilestone, A::Task, R::StartToStart, R::FinishToStart},
        {A::FinishMilestone, A::Task, R::StartToFinish, R::FinishToFinish},
        // Several allowed and no type wanted: nothing to go by.
        {A::Task, A::StartMilestone, R::Unset, R::Unset},
        {A::Task, A::Task, R::Type(7), R::Unset},
        {A::StartFlag, A::Task, R::FinishToStart, R::Unset},
        {A::FinishFlag, A::Task, R::StartToStart, R::Unset},
        {A::Hammock, A::Task, R::FinishToFinish, R::Unset},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearestAllowedRelationshipType(c.predecessor, c.successor, c.wanted), c.expected)
            << c.predecessor << " -> " << c.successor << " wanting " << c.wanted;
}

}  // namespace relationshiprulestest
