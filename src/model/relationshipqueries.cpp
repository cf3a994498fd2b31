/*
 * Read-only searches over the links that activities hold, plus a comparison of two lists of such
 * links. The single lookups share one helper, so the copy and the yes/no answer agree on which
 * link is meant. The collecting functions walk the activities' own link lists and hand out copies.
 * Following a link works on the two given vectors alone and only compares the activity pointers in
 * them.
 */
#include "model/relationshipqueries.h"

#include <algorithm>
#include <unordered_set>

#include "model/activity.h"

namespace {

// The result points into the predecessor's own list, so it holds only until that list changes;
// both callers use it at once.
const Relationship* firstLink(const Activity* predecessor, const Activity* successor,
                              Relationship::Type type)
{
    if (!predecessor)
        return nullptr;
    for (const Relationship& r : predecessor->successors())
        if (r.getType() == type && r.getSuccessor() == successor)
            return &r;
    return nullptr;
}

}  // namespace

Relationship findRelationship(const Activity* predecessor, const Activity* successor,
                              Relationship::Type type)
{
    const Relationship* found = firstLink(predecessor, successor, type);
    return found ? *found : Relationship();
}

bool hasRelationship(const Activity* predecessor, const Activity* successor,
                     Relationship::Type type)
{
    return firstLink(predecessor, successor, type) != nullptr;
}

void relationshipsWithin(const std::vector<const Activity*>& activities,
                         std::vector<Relationship>& out)
{
    const std::unordered_set<const Activity*> members(activities.begin(), activities.end());
    std::unordered_set<const Activity*> done;
    for (const Activity* a : activities) {
        // The insertion into `done` fails for an activity listed a second time, which keeps its
        // links from being appended twice.
        if (!a || !done.insert(a).second)
            continue;
        // Only successor links are walked: a link inside the group is met once, from its
        // predecessor. Walking predecessor links as well would double it.
        for (const Relationship& r : a->successors())
            if (members.count(r.getSuccessor()))
                out.push_back(r);
    }
}

std::vector<Relationship> relationshipsOfActivities(const std::vector<const Activity*>& activities)
{
    std::vector<Relationship> out;
    for (const Activity* a : activities) {
        if (!a)
            continue;
        out.insert(out.end(), a->successors().begin(), a->successors().end());
        out.insert(out.end(), a->predecessors().begin(), a->predecessors().end());
    }
    return out;
}

std::vector<Relationship> relationshipsOfActivity(const Activity* activity)
{
    // A null activity becomes a one-entry list whose entry is skipped, so the result is empty.
    return relationshipsOfActivities({activity});
}

bool sameLink(const Relationship& a, const Relationship& b)
{
    return a.getPredecessor() == b.getPredecessor() && a.getSuccessor() == b.getSuccessor() &&
           a.getType() == b.getType();
}

std::optional<Relationship> followLink(const Relationship& link,
                                       const std::vector<Relationship>& before,
                                       const std::vector<Relationship>& after)
{
    // The copy comes from `after`, so it carries the current lag rather than the one in `link`.
    for (const Relationship& r : after)
        if (sameLink(r, link))
            return r;
    auto samePair = [&](const Relationship& r) {
        return r.getPredecessor() == link.getPredecessor() &&
               r.getSuccessor() == link.getSuccessor();
    };
    auto within = [](const std::vector<Relationship>& list, const Relationship& r) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Relationship& each) { return sameLink(each, r); });
    };
    std::vector<Relationship> gone;
    std::vector<Relationship> came;
    // Example: `before` holds FS and SS between A and B, `after` holds FF and SS. Following FS
    // gives gone = {FS} and came = {FF}, so FF is returned; SS is in both lists and counts in
    // neither.
    for (const Relationship& r : before)
        if (samePair(r) && !within(after, r))
            gone.push_back(r);
    for (const Relationship& r : after)
        if (samePair(r) && !within(before, r))
            came.push_back(r);
    // With two gone or two come there is no telling which replaced which, so no guess is made.
    if (gone.size() == 1 && came.size() == 1)
        return came.front();
    return std::nullopt;
}
