// The activities of a schedule: adding, finding, changing, deleting and
// listing them, their identifiers, and the project start and finish.
#include <algorithm>
#include <memory>

#include <glog/logging.h>

#include "base/text.h"
#include "model/activitymanager.h"
#include "model/activityorder.h"

Activity* ActivityManager::heldActivity(const Activity* activity) const
{
    return pool_.holds(activity) ? const_cast<Activity*>(activity) : nullptr;
}

void ActivityManager::placeInHeaps(const Activity* activity)
{
    startHeap_.set(activity, activity->currentStart());
    finishHeap_.set(activity, activity->currentFinish());
}

const Activity* ActivityManager::addActivity(const Activity& values)
{
    if (hasActivity(values.getId()))
        return nullptr;
    Activity* activity = pool_.create(values);
    try {
        activities_.push_back(activity);
    } catch (...) {
        pool_.destroy(activity);
        throw;
    }
    noteLogicChange();
    placeInHeaps(activity);
    activityAdded(activity, nullptr);
    return activity;
}

std::size_t ActivityManager::listingPlace(const wxString& id) const
{
    const Activity* held = activities_.find(id);
    if (!held)
        return SIZE_MAX;
    std::size_t place = 0;
    for (const Activity* a : activities_) {
        if (a == held)
            return place;
        ++place;
    }
    return SIZE_MAX;
}

void ActivityManager::moveToListingPlace(const wxString& id, std::size_t place)
{
    Activity* held = activities_.find(id);
    if (!held)
        return;
    activities_.moveTo(held, place);
    noteLogicChange();
}

Activity* ActivityManager::findActivity(const wxString& id)
{
    Activity* found = activities_.find(id);
    if (!found)
        LOG(ERROR) << "Invalid Activity requested \"" << qrv::toUtf8(id) << "\" (deleted?)";
    return found;
}

const Activity* ActivityManager::findActivity(const wxString& id) const
{
    return const_cast<ActivityManager*>(this)->findActivity(id);
}

bool ActivityManager::hasActivity(const wxString& id) const
{
    return activities_.contains(id);
}

ActivityManager::PointerIterator ActivityManager::findActivityIterator(
    const Activity* activity) const
{
    return heldActivity(activity);
}

ActivityManager::PointerIterator ActivityManager::activitiesEnd() const
{
    return nullptr;
}

bool ActivityManager::updateActivity(const Activity& values, const wxString& oldId)
{
    if (oldId == "-1") {
        Activity* held = activities_.find(values.getId());
        if (!held)
            return false;
        if (held->getType() != values.getType())
            noteLogicChange();
        // Assignment leaves the relationship lists of the target alone, and
        // the identifier, the only key, is the same.
        *held = values;
        placeInHeaps(held);
        return true;
    }

    Activity* held = activities_.find(oldId);
    if (!held)
        return false;
    if (values.getId() != oldId && hasActivity(values.getId()))
        return false;
    if (held->getType() != values.getType())
        noteLogicChange();
    // The calendar assignment is keyed by the activity's address, which does
    // not change, so it stays attached as it is.
    const Activity previous(*held);
    activities_.unkey(held);
    *held = values;
    if (!activities_.rekey(held)) {
        *held = previous;
        activities_.rekey(held);
        return false;
    }
    moveCodeValues(previous.getId(), held->getId());
    placeInHeaps(held);
    return true;
}

bool ActivityManager::deleteActivity(const wxString& id, CheckerEntries* removed)
{
    Activity* doomed = activities_.find(id);
    if (!doomed) {
        LOG(ERROR) << "Attempt to delete an activity not in the ActivityManager.";
        return false;
    }
    forgetCodeValues(id);
    clearActivityCalendar(doomed);
    // Work on copies: unrelating edits the lists being walked.
    const std::vector<Relationship> predecessors = doomed->predecessors();
    const std::vector<Relationship> successors = doomed->successors();
    for (const Relationship& r : predecessors)
        unrelate(r);
    for (const Relationship& r : successors)
        unrelate(r);
    resources_.removeAssignmentsOf(doomed);  // Resources
    // Checker and explanations: no list or map may keep the pointer.
    CheckerEntries entries = takeCheckerEntries(doomed);
    if (removed)
        *removed = std::move(entries);
    startHeap_.erase(doomed);
    finishHeap_.erase(doomed);
    activities_.erase(doomed);
    noteLogicChange();
    // Destroyed even when a receiver throws.
    struct Destroy {
        ActivityPool& pool;
        Activity* activity;
        ~Destroy() { pool.destroy(activity); }
    } destroy{pool_, doomed};
    activityRemoved(doomed);
    return true;
}

bool ActivityManager::clearActivityIndexes()
{
    // Identifiers outlive the activities: a later activity of the same
    // identifier must not inherit their code values.
    for (const Activity* a : activities_)
        forgetCodeValues(a->getId());
    destroyActivities();
    sourceCleared();
    return true;
}

void ActivityManager::cloneActivities(std::vector<Activity*>& out) const
{
    out.reserve(out.size() + activities_.size());
    for (const Activity* a : activities_)
        out.push_back(new Activity(*a));
}

void ActivityManager::listActivities(std::vector<const Activity*>& out, bool sorted) const
{
    out.reserve(out.size() + activities_.size());
    out.insert(out.end(), activities_.begin(), activities_.end());
    if (sorted)
        std::sort(out.begin(), out.end(), lessById);
}

void ActivityManager::listRelationships(std::vector<Relationship>& out) const
{
    for (const Activity* a : activities_)
        out.insert(out.end(), a->successors().begin(), a->successors().end());
}

boost::posix_time::ptime ActivityManager::projectStart() const
{
    return startHeap_.empty() ? storedProjectStart_ : startHeap_.topKey();
}

boost::posix_time::ptime ActivityManager::projectFinish() const
{
    return finishHeap_.empty() ? storedProjectStart_ : finishHeap_.topKey();
}

void ActivityManager::collectIdNumbers(std::set<uint32_t>& numbers, const wxString& prefix) const
{
    for (const Activity* a : activities_)
        if (a->getIdPrefix() == prefix)
            numbers.insert(a->getIdNumber());
}

wxString ActivityManager::uniqueActivityId(const wxString& prefix, uint32_t start, uint32_t step,
                                           const std::set<uint32_t>& used) const
{
    std::set<uint32_t> collected;
    const std::set<uint32_t>* numbers = &used;
    if (used.empty()) {
        collectIdNumbers(collected, prefix);
        numbers = &collected;
    }
    const auto format = [&prefix](uint32_t n) {
        return wxString::Format("%s%lu", prefix, static_cast<unsigned long>(n));
    };
    // The first size + 1 numbers of the run are all different unless the
    // run cycles back (a step of 0, or one sharing a large power of two with
    // 2^32); one of them is free unless the cycle is all taken.
    uint32_t n = start;
    for (std::size_t k = 0; k <= numbers->size(); ++k, n += step)
        if (!numbers->count(n))
            return format(n);
    LOG(ERROR) << "Identifier step " << step << " finds no free number for \""
               << qrv::toUtf8(prefix) << "\"; counting by one";
    n = start;
    for (std::size_t k = 0; k <= numbers->size(); ++k, ++n)
        if (!numbers->count(n))
            return format(n);
    return format(n);
}
