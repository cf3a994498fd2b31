// The project's storepoints: adding, deriving, removing and replacing
// them, and finding the newest.
#include <boost/uuid/nil_generator.hpp>

#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/timeorder.h"
#include "project/projectdata.h"
#include "project/storepointname.h"

StorepointPtr ProjectData::createStorepoint(const wxString& name, bool withDefaultCalendars)
{
    auto storepoint = std::make_shared<Storepoint>(name, this, baseUnit_, withDefaultCalendars);
    storepoints_.insert(storepoint);
    // Counted after the insertion, so this also applies when a project emptied by removals gets a
    // storepoint again. The layout switches before the signal fires, so receivers find the
    // newcomer both in the project and shown.
    if (storepoints_.size() == 1)
        activeLayoutShowNewest();
    storepointAdded(storepoint);
    return storepoint;
}

bool ProjectData::addStorepoint(const StorepointPtr& storepoint)
{
    if (!storepoint)
        return false;
    // Unlike createStorepoint, this asks no layout to show the storepoint; a caller that wants it
    // shown follows up, as abandonUpdate does with activeLayoutShow. For one already present the
    // insertion does nothing, but the signal still fires.
    storepoints_.insert(storepoint);
    storepointAdded(storepoint);
    return true;
}

StorepointPtr ProjectData::createChildStorepoint(const wxString& name, const StorepointPtr& base)
{
    if (!base)
        return nullptr;
    auto child = base->createChild(name);
    addStorepoint(child);
    return child;
}

StorepointPtr ProjectData::createChildOfShown(const wxString& name)
{
    return createChildStorepoint(name, shownStorepoint());
}

bool ProjectData::removeStorepoint(const StorepointPtr& storepoint)
{
    if (!storepoint || !hasStorepoint(storepoint))
        return false;
    // Held here so that the storepoint outlives its removal until the
    // receivers of the signal have seen it.
    const StorepointPtr keep = storepoint;
    const bool shown = activeLayoutShows(keep);
    // Erased before the layout clears its comparisons: the layout then falls back to the newest
    // storepoint in the set, which could otherwise be this very one. Other layouts are not touched
    // here; setActiveLayout brings them back when they are activated.
    storepoints_.erase(keep);
    if (shown)
        activeLayoutClearComparisons();
    storepointRemoved(keep);
    return true;
}

bool ProjectData::removeStorepointById(const boost::uuids::uuid& id)
{
    if (id.is_nil())
        return false;
    return removeStorepoint(findStorepoint(id));
}

bool ProjectData::replaceStorepoint(const boost::uuids::uuid& id, const StorepointPtr& replacement)
{
    if (id.is_nil() || !replacement)
        return false;
    // A pointer of its own keeps the old storepoint alive through the erasure, the swap in the
    // layouts and both signals.
    const StorepointPtr old = findStorepoint(id);
    if (!old)
        return false;
    storepoints_.erase(old);
    storepoints_.insert(replacement);
    // The replacement stands where the old one stood in every layout: it is
    // the same storepoint to the user.
    for (const LayoutPtr& layout : layouts_)
        layout->replaceStorepoint(old, replacement);
    storepointRemoved(old);
    storepointAdded(replacement);
    return true;
}

std::vector<StorepointPtr> ProjectData::storepoints() const
{
    // Copies of the pointers, so a caller can add or remove storepoints while walking the result.
    // The order is that of the hash set and carries no meaning.
    return {storepoints_.begin(), storepoints_.end()};
}

boost::signals2::connection ProjectData::connectStorepointAdded(const StorepointSlot& slot)
{
    return storepointAdded.connect(slot);
}

boost::signals2::connection ProjectData::connectStorepointRemoved(const StorepointSlot& slot)
{
    return storepointRemoved.connect(slot);
}

bool ProjectData::hasStorepoint(const StorepointPtr& storepoint) const
{
    return storepoint && storepoints_.count(storepoint) > 0;
}

StorepointPtr ProjectData::findStorepoint(const boost::uuids::uuid& id) const
{
    for (const auto& storepoint : storepoints_)
        if (storepoint->identifier == id)
            return storepoint;
    return nullptr;
}

namespace {

// Unset when the schedule has no activities; an activity with an unset
// creation time makes the whole answer unset (it sorts last).
boost::posix_time::ptime newestActivityCreation(const ActivityManager& schedule)
{
    std::vector<const Activity*> activities;
    schedule.listActivities(activities);
    // An empty schedule counts as unset and so as later than any real time: of two storepoints
    // equal in the first three keys, the one without activities is newer than one whose activities
    // all have dates.
    if (activities.empty())
        return boost::posix_time::not_a_date_time;
    boost::posix_time::ptime newest = activities.front()->getCreationTime();
    for (const Activity* activity : activities)
        if (rawTimeLess(newest, activity->getCreationTime()))
            newest = activity->getCreationTime();
    return newest;
}

// -1, 0 or 1 as a is older than, as old as or newer than b by one key.
int compareTimes(const boost::posix_time::ptime& a, const boost::posix_time::ptime& b)
{
    const int64_t ta = rawTimeTicks(a);
    const int64_t tb = rawTimeTicks(b);
    return ta < tb ? -1 : ta > tb ? 1 : 0;
}

// The first key that differs decides: with equal creation times, data dates of 1 and 8 March make
// the first storepoint older whatever the names. Both schedules are walked for their activities
// only when the three keys before tie.
bool olderThan(const StorepointPtr& a, const StorepointPtr& b)
{
    if (int c = compareTimes(a->creationTime(), b->creationTime()))
        return c < 0;
    if (int c = compareTimes(a->dataDate, b->dataDate))
        return c < 0;
    if (int c = compareTimes(a->proposedDataDate, b->proposedDataDate))
        return c < 0;
    if (int c = compareTimes(newestActivityCreation(*a->activityManager()),
                             newestActivityCreation(*b->activityManager())))
        return c < 0;
    return storepointNameLess(a, b);
}

}  // namespace

StorepointPtr ProjectData::newestStorepoint() const
{
    StorepointPtr newest;
    for (const auto& storepoint : storepoints_)
        if (!newest || olderThan(newest, storepoint))
            newest = storepoint;
    return newest;
}

bool ProjectData::nameTaken(const wxString& name) const
{
    for (const auto& storepoint : storepoints_)
        if (storepoint->getName() == name)
            return true;
    return false;
}

wxString ProjectData::uniqueStorepointName(const wxString& wanted) const
{
    // For "Update 3" the count starts at 4; if "Update 4" is taken, the answer is "Update 5". The
    // name is not reserved, so it stays free only until a storepoint takes it.
    return ::uniqueStorepointName(wanted, [this](const wxString& name) { return nameTaken(name); });
}
