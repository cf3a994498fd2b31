// The scheduling options a project takes from its active layout, the
// layout's sort and its rule for critical activities.
#include "layout/layoutdata.h"
#include "layout/sortkeys.h"
#include "model/activity.h"

// The two status flags are kept opposite: passing false here switches the other one on, so after
// either setter exactly one holds.
void LayoutData::setStatusOnMaster(bool on)
{
    statusOnMaster_ = on;
    statusOnCurrent_ = !on;
    modified_ = true;
}

void LayoutData::setStatusOnCurrent(bool on)
{
    statusOnCurrent_ = on;
    statusOnMaster_ = !on;
    modified_ = true;
}

// Paired with progress override in the same way, so switching one off chooses the other.
void LayoutData::setRetainedLogic(bool on)
{
    retainedLogic_ = on;
    progressOverride_ = !on;
    modified_ = true;
}

void LayoutData::setProgressOverride(bool on)
{
    progressOverride_ = on;
    retainedLogic_ = !on;
    modified_ = true;
}

void LayoutData::setWorkRemaining(bool on)
{
    workRemaining_ = on;
    modified_ = true;
}

// The key is stored unchecked; `sortComparator` copes with unknown ones.
void LayoutData::setSort(int32_t key, bool ascending)
{
    sortKey_ = key;
    sortAscending_ = ascending;
    modified_ = true;
}

ActivityOrder LayoutData::sortComparator() const
{
    const ActivityLess less = ascendingOrderOfKey(sortKey_);
    // Unknown keys: by identifier, ascending whatever the direction says.
    if (sortAscending_ || !isKnownSortKey(sortKey_))
        return less;
    // Descending swaps the arguments instead of negating the result: a negated test would put
    // equal activities before each other, which sorting does not allow.
    return [less](const Activity* a, const Activity* b) { return less(b, a); };
}

bool LayoutData::isCritical(const Activity& activity) const
{
    switch (criticalityMethod_) {
        case TotalFloatCriticality:
            // The limit is inclusive: at threshold 0, floats of 0 and -2 are critical and 1 is
            // not.
            return activity.totalFloat().count <= criticalThreshold_;
        case LongestPathCriticality:
            return activity.isOnLongestPath();
        default:
            return false;
    }
}

// The method stays as chosen; only the look and the threshold return to these values.
void LayoutData::resetCriticality()
{
    criticalColour_ = wxColour(213, 95, 74);
    criticalTasks_ = true;
    criticalEndpoints_ = true;
    criticalMilestones_ = true;
    criticalRelationships_ = true;
    criticalThreshold_ = 0;
}
