/*
 * Walks pairs of neighbours in identifier order, starting at the given activity, until the prefix
 * changes or a pair leaves room for a number after its first member.
 */
#include "model/activityidproposal.h"

#include <vector>

#include "model/activitymanager.h"

namespace {

wxString numbered(const Activity& a, uint32_t add)
{
    // Unsigned 32-bit: a sum past the top wraps around.
    const uint32_t number = a.getIdNumber() + add;
    return wxString::Format("%s%lu", a.getIdPrefix(), static_cast<unsigned long>(number));
}

}  // namespace

wxString proposeActivityId(const ActivityManager& schedule, uint32_t increment,
                           const wxString& after)
{
    std::vector<const Activity*> listed;
    schedule.listActivities(listed, true);
    if (listed.empty())
        return "10";
    const std::size_t last = listed.size() - 1;

    std::size_t i = 0;
    while (i < last && listed[i]->getId() != after)
        ++i;
    // Consecutive numbers leave no room: move on to the next neighbour.
    for (; i < last; ++i) {
        const Activity& a = *listed[i];
        const Activity& b = *listed[i + 1];
        if (a.getIdPrefix() != b.getIdPrefix())
            return numbered(a, increment);
        // With an increment of 10, A10 before A20 has a gap of 10, not above 10, and gives A15; in
        // A10, A11, A20 the gap of 1 is passed over and A11 gives A15, 9 / 2 being 4.
        const uint32_t gap = b.getIdNumber() - a.getIdNumber();
        if (gap > increment)
            return numbered(a, increment);
        if (gap > 1)
            return numbered(a, gap / 2);
    }
    return numbered(*listed[last], increment);
}
