// The checker's findings and the user's explanations kept by a schedule:
// storing and looking up explanations, and keeping both in step with the
// activities they name (deletion, undo, deep copy).
#include <algorithm>
#include <stdexcept>

#include "model/activitymanager.h"

namespace {

// The slot of a kind in the per-kind arrays, or -1.
int slotOf(ExplanationType type)
{
    // The kind of value 1 takes slot 0. Callers test for -1 before they index an array with the
    // result.
    return isFindingKind(type) ? static_cast<int>(type) - 1 : -1;
}

}  // namespace

const ActivityManager::FindingList& ActivityManager::findings(ExplanationType kind) const
{
    // Static, because the function returns a reference that must outlive the call; kinds without a
    // slot share this empty list.
    static const FindingList none;
    const int slot = slotOf(kind);
    return slot < 0 ? none : findings_[slot];
}

const ActivityManager::ExplanationMap& ActivityManager::explanations(ExplanationType kind) const
{
    static const ExplanationMap none;
    const int slot = slotOf(kind);
    return slot < 0 ? none : explanations_[slot];
}

bool ActivityManager::addExplanation(const Activity* activity, const Explanation& explanation)
{
    const int slot = slotOf(explanation.type);
    // A key that is not one of ours would be read after it dangles.
    if (slot < 0 || !heldActivity(activity))
        return false;
    // One explanation is kept per activity and kind, so a second one replaces the first.
    explanations_[slot][activity] = explanation;
    return true;
}

void ActivityManager::replaceExplanations(const ExplanationList& explanations)
{
    for (ExplanationMap& map : explanations_)
        map.clear();
    // Entries that addExplanation refuses are skipped silently, and of two for the same activity
    // and kind the last wins.
    for (const auto& [activity, explanation] : explanations)
        addExplanation(activity, explanation);
}

// Throws both for a kind without a slot and for an activity without an explanation; isExplained
// answers false in these cases, so ask it first when unsure.
Explanation ActivityManager::explanationFor(ExplanationType type, const Activity* activity) const
{
    const int slot = slotOf(type);
    if (slot < 0)
        throw std::runtime_error("invalid explanation type requested");
    const auto found = explanations_[slot].find(activity);
    if (found == explanations_[slot].end())
        throw std::runtime_error("no explanation for requested activity");
    return found->second;
}

bool ActivityManager::isExplained(ExplanationType type, const Activity* activity) const
{
    const int slot = slotOf(type);
    return slot >= 0 && explanations_[slot].count(activity) != 0;
}

ActivityManager::ExplanationMultimap ActivityManager::allExplanations() const
{
    ExplanationMultimap all;
    // An activity explained under two kinds appears twice here, which is why the result is a
    // multimap.
    for (const ExplanationMap& map : explanations_)
        all.insert(map.begin(), map.end());
    return all;
}

// Removes what the checker arrays hold of the activity and returns it in the form
// restoreCheckerEntries takes. Kinds with no entry leave their fields as CheckerEntries starts
// them.
CheckerEntries ActivityManager::takeCheckerEntries(const Activity* activity)
{
    CheckerEntries taken;
    for (int k = 0; k < kFindingKinds; ++k) {
        FindingList& list = findings_[k];
        const auto place = std::find(list.begin(), list.end(), activity);
        if (place != list.end()) {
            // Worked out before the erase, which invalidates the iterator: taking B from A, B, C
            // records 1.
            taken.listPlaces[k] = static_cast<std::size_t>(place - list.begin());
            list.erase(place);
        }
        const auto explained = explanations_[k].find(activity);
        if (explained != explanations_[k].end()) {
            taken.explanations[k] = explained->second;
            explanations_[k].erase(explained);
        }
    }
    return taken;
}

bool ActivityManager::restoreCheckerEntries(const Activity* activity, const CheckerEntries& entries)
{
    // The activity must be back in the manager before its entries are restored; otherwise nothing
    // changes.
    if (!heldActivity(activity))
        return false;
    for (int k = 0; k < kFindingKinds; ++k) {
        if (entries.listPlaces[k]) {
            FindingList& list = findings_[k];
            // An activity already listed keeps its present place, so restoring twice adds no
            // duplicate.
            if (std::find(list.begin(), list.end(), activity) == list.end()) {
                // Later edits may have shortened the list; the end is the
                // nearest place then.
                const std::size_t at = std::min(*entries.listPlaces[k], list.size());
                // A recorded place of 5 in a list now 3 long becomes 3, which appends.
                list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), activity);
            }
        }
        if (entries.explanations[k])
            explanations_[k][activity] = *entries.explanations[k];
    }
    return true;
}

void ActivityManager::dropCheckerEntries()
{
    for (FindingList& list : findings_)
        list.clear();
    for (ExplanationMap& map : explanations_)
        map.clear();
}

// Adds to what is already here without clearing it, and finds only activities this manager already
// holds, so the activities must be copied first.
void ActivityManager::copyChecker(const ActivityManager& other)
{
    // By identifier: the copy's activities stand for the other's.
    const auto mine = [this](const Activity* theirs) -> const Activity* {
        // An identifier unknown here gives null, and the loops below then leave that entry out.
        return theirs && hasActivity(theirs->getId()) ? findActivity(theirs->getId()) : nullptr;
    };
    for (int k = 0; k < kFindingKinds; ++k) {
        for (const Activity* a : other.findings_[k])
            if (const Activity* copy = mine(a))
                findings_[k].push_back(copy);
        for (const auto& [a, explanation] : other.explanations_[k])
            if (const Activity* copy = mine(a))
                explanations_[k][copy] = explanation;
    }
    percentCritical_ = other.percentCritical_;
}
