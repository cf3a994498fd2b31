// Relating activities and the loop test. A relationship is stored twice, in
// the predecessor's successor list and the successor's predecessor list;
// these are the only operations that change those lists.
#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include <glog/logging.h>

#include "base/text.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "model/relationshiprules.h"

namespace {

std::string idOf(const Activity* a)
{
    return qrv::toUtf8(a->getId());
}

bool isAllowed(const Relationship& r)
{
    const int type = r.getType();
    if (type < 0 || type > 3)
        return false;
    const Activity::Type from = r.getPredecessor()->linkKind();
    const Activity::Type to = r.getSuccessor()->linkKind();
    // Tasks offer both ends.
    if (from == Activity::Task && to == Activity::Task)
        return true;
    return allowedRelationshipTypes(from, to)[type] != 0;
}

// The same two ends stay linked with the hammock as the successor.
void turnRound(Relationship& r)
{
    Activity* hammock = r.getPredecessor();
    r.setPredecessor(r.getSuccessor());
    r.setSuccessor(hammock);
    if (r.getType() == Relationship::FinishToStart)
        r.setType(Relationship::StartToFinish);
    else if (r.getType() == Relationship::StartToFinish)
        r.setType(Relationship::FinishToStart);
}

std::atomic<uint64_t> logicChanges{1};

// Lists grow by doubling from two: most activities have a few links, and
// starting at one would cost relating a schedule an extra allocation for
// most lists.
void reserveOneMore(std::vector<Relationship>& list)
{
    if (list.size() == list.capacity())
        list.reserve(list.empty() ? 2 : 2 * list.size());
}

}  // namespace

uint64_t logicGeneration()
{
    return logicChanges.load(std::memory_order_relaxed);
}

// The model changes on one thread only (nothing in it is locked), so the
// count needs no locked increment, which would make every relate wait for
// its stores to reach memory.
void noteLogicChange()
{
    logicChanges.store(logicChanges.load(std::memory_order_relaxed) + 1,
                       std::memory_order_relaxed);
}

ActivityManager::RelateResult ActivityManager::relate(const Relationship& r, bool testLoops)
{
    Relationship link = r;
    // A reader relates the links of one activity after another, so the
    // predecessor is at hand and the successor seldom is: its relationship
    // lists are asked for first, to arrive while the predecessor's side is
    // checked. (Asking never reads through the pointer.)
    Activity::prefetchLinks(link.getSuccessor());
    // Ends that this manager does not hold may be gone already: they are
    // never dereferenced.
    if (!heldActivity(link.getPredecessor()) || !heldActivity(link.getSuccessor())) {
        LOG(ERROR) << "Attempt to relate an activity not in the ActivityManager. Predecessor: "
                   << static_cast<const void*>(link.getPredecessor())
                   << " Successor: " << static_cast<const void*>(link.getSuccessor());
        return RelateInvalidActivity;
    }
    if (link.getPredecessor() == link.getSuccessor()) {
        LOG(ERROR) << "Attempt to relate an activity to itself (" << idOf(link.getPredecessor())
                   << ")";
        return RelateSameActivity;
    }
    // The kinds as given are checked (and reported) before a hammock turns
    // the link round.
    const Relationship given = link;
    if (link.getPredecessor()->linkKind() == Activity::Hammock)
        turnRound(link);
    Activity* predecessor = link.getPredecessor();
    Activity* successor = link.getSuccessor();
    const bool exists = hasRelationship(predecessor, successor, link.getType());
    // Reported only: callers choose the type, and stored files may hold
    // types the rules would not offer.
    if (!isAllowed(given))
        LOG(ERROR) << "Invalid relationship type " << idOf(given.getPredecessor()) << " -> "
                   << idOf(given.getSuccessor()) << ".";

    // Only the error lines name the type; loading relates every link.
    const auto letters = [&link] { return qrv::toUtf8(link.typeAbbreviation()); };
    if (exists) {
        LOG(ERROR) << "Relationship already exists (" << idOf(predecessor) << " <=" << letters()
                   << "=> " << idOf(successor) << ")";
        return RelateExists;
    }
    if (testLoops && wouldCreateLoop(predecessor, successor)) {
        LOG(ERROR) << "New Relationship would cause a loop in the schedule (" << idOf(predecessor)
                   << " ==" << letters() << "=> " << idOf(successor) << ")";
        return RelateLoop;
    }
    // Room in both lists first, so that a failure leaves neither holding a
    // copy the other lacks.
    std::vector<Relationship>& successors = predecessor->successors();
    std::vector<Relationship>& predecessors = successor->predecessors();
    reserveOneMore(successors);
    reserveOneMore(predecessors);
    successors.push_back(link);
    predecessors.push_back(link);
    noteLogicChange();
    return RelateAdded;
}

bool ActivityManager::unrelate(const Relationship& r)
{
    Activity* predecessor = r.getPredecessor();
    Activity* successor = r.getSuccessor();
    if (!predecessor || !successor) {
        LOG(ERROR) << "Could not delete relationship due to NULL activities in relationship. "
                      "Predecessor: "
                   << static_cast<const void*>(predecessor)
                   << " Successor: " << static_cast<const void*>(successor);
        return false;
    }
    const std::size_t before = successor->predecessors().size();
    // `r` may be an element of one of these lists: compare against a copy.
    const Relationship target = r;
    auto& successors = predecessor->successors();
    successors.erase(std::remove(successors.begin(), successors.end(), target), successors.end());
    auto& predecessors = successor->predecessors();
    predecessors.erase(std::remove(predecessors.begin(), predecessors.end(), target),
                       predecessors.end());
    noteLogicChange();
    return successor->predecessors().size() < before;
}

bool ActivityManager::wouldCreateLoop(const Activity* predecessor, const Activity* successor) const
{
    std::unordered_set<const Activity*> visited;
    return reachesBySuccessors(predecessor, successor, visited);
}

bool ActivityManager::reachesBySuccessors(const Activity* target, const Activity* from,
                                          std::unordered_set<const Activity*>& visited)
{
    if (!from)
        return false;
    // Activities are marked when first reached, so a loop already in the
    // network (stored files are related without the test) cannot trap the
    // walk; the chain may be as long as the schedule, hence no recursion.
    if (from != target)
        visited.insert(from);
    std::vector<std::pair<const Activity*, std::size_t>> stack{{from, 0}};
    while (!stack.empty()) {
        const Activity* current = stack.back().first;
        const std::size_t next = stack.back().second;
        const auto& successors = current->successors();
        if (next >= successors.size()) {
            stack.pop_back();
            continue;
        }
        ++stack.back().second;
        const Activity* n = successors[next].getSuccessor();
        if (!n || visited.count(n))
            continue;
        if (n == target)
            return true;
        visited.insert(n);
        stack.emplace_back(n, 0);
    }
    return false;
}

bool ActivityManager::areRelated(const Activity* a, const Activity* b)
{
    std::vector<Relationship> within;
    relationshipsWithin({a, b}, within);
    return !within.empty();
}
