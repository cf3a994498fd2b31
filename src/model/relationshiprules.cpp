/*
 * Decides from the types of two activities which of the four link types may join them, and picks a
 * substitute when the wanted one may not. A link type is treated as two independent choices, one
 * end of each activity, so the allowed set follows from the ends each side offers. The substitute
 * search starts from that set and then follows a fixed order of preference. Nothing here keeps
 * state.
 */
#include "model/relationshiprules.h"

namespace {

// Guards the array lookups below: Unset or another value outside 0 to 3 must not be used as an
// index.
bool isType(int value)
{
    return value >= 0 && value <= 3;
}

}  // namespace

AllowedRelationshipTypes allowedRelationshipTypes(Activity::Type predecessor,
                                                  Activity::Type successor)
{
    // Which ends each side offers: the predecessor's linked end is bit 1 of
    // the type, the successor's bit 0.
    bool predecessorStart = true, predecessorFinish = true;
    switch (predecessor) {
        case Activity::StartMilestone:
            predecessorFinish = false;
            break;
        case Activity::FinishMilestone:
            predecessorStart = false;
            break;
        case Activity::StartFlag:
        case Activity::FinishFlag:
        case Activity::Hammock:
            return {0, 0, 0, 0};
        default:
            break;
    }
    bool successorStart = true, successorFinish = true;
    // Flags and hammocks match neither test here and so offer both ends as successors; they are
    // refused only as predecessors.
    if (successor == Activity::StartMilestone)
        successorFinish = false;
    else if (successor == Activity::FinishMilestone)
        successorStart = false;

    // Example: a start milestone before a finish milestone leaves only the predecessor's start and
    // the successor's finish, giving {0, 1, 0, 0}, that is SF alone.
    AllowedRelationshipTypes allowed{};
    allowed[Relationship::StartToStart] = predecessorStart && successorStart;
    allowed[Relationship::StartToFinish] = predecessorStart && successorFinish;
    allowed[Relationship::FinishToStart] = predecessorFinish && successorStart;
    allowed[Relationship::FinishToFinish] = predecessorFinish && successorFinish;
    return allowed;
}

Relationship::Type nearestAllowedRelationshipType(Activity::Type predecessor,
                                                  Activity::Type successor,
                                                  Relationship::Type wanted)
{
    const AllowedRelationshipTypes allowed = allowedRelationshipTypes(predecessor, successor);
    int count = 0;
    int only = Relationship::Unset;
    for (int t = 0; t < 4; ++t)
        if (allowed[t]) {
            ++count;
            only = t;
        }
    if (count == 0)
        return Relationship::Unset;
    if (isType(wanted) && allowed[wanted])
        return wanted;
    // A single allowed type wins even when the wanted value is no type; `only` is meaningful just
    // for this count.
    if (count == 1)
        return Relationship::Type(only);
    if (!isType(wanted))
        return Relationship::Unset;

    using R = Relationship;
    // The row is the wanted type, tried from left to right. Example: FS wanted from a start
    // milestone to a task has {1, 1, 0, 0} allowed; FF is refused, SS is next and is returned.
    static const Relationship::Type substitutes[4][3] = {
        {R::FinishToStart, R::StartToFinish, R::FinishToFinish},  // SS
        {R::StartToStart, R::FinishToFinish, R::FinishToStart},   // SF
        {R::FinishToFinish, R::StartToStart, R::StartToFinish},   // FS
        {R::FinishToStart, R::StartToFinish, R::StartToStart},    // FF
    };
    for (Relationship::Type t : substitutes[wanted])
        if (allowed[t])
            return t;
    return Relationship::Unset;
}
