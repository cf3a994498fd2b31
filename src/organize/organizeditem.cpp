/*
 * Keeps an item's entries, one per storepoint, and sends every lookup through one linear search by
 * storepoint address. The own storepoint is only ever set to one that has an entry, so activity()
 * can find it.
 */
#include "organize/organizeditem.h"

#include <stdexcept>

OrganizedActivity::Entry* OrganizedActivity::find(const StorepointPtr& sp)
{
    for (auto& [storepoint, entry] : entries_) {
        if (storepoint == sp)
            return &entry;
    }
    return nullptr;
}

const OrganizedActivity::Entry* OrganizedActivity::entryIn(const StorepointPtr& sp) const
{
    // The cast merely shares the search; the entry is handed out as const again.
    return const_cast<OrganizedActivity*>(this)->find(sp);
}

bool OrganizedActivity::addActivity(const StorepointPtr& sp, const Activity* activity, bool makeOwn)
{
    if (find(sp))
        return false;
    entries_.emplace_back(sp, Entry{activity, nullptr});
    if (makeOwn)
        storepoint_ = sp;
    return true;
}

bool OrganizedActivity::setStorepoint(const StorepointPtr& sp)
{
    if (!find(sp))
        return false;
    storepoint_ = sp;
    return true;
}

const Activity* OrganizedActivity::activityIn(const StorepointPtr& sp) const
{
    const Entry* entry = entryIn(sp);
    return entry ? entry->activity : nullptr;
}

bool OrganizedActivity::setBarStyle(const StorepointPtr& sp, const StylePtr& style)
{
    Entry* entry = find(sp);
    if (!entry)
        return false;
    entry->barStyle = style;
    return true;
}

OrganizedActivity::StylePtr OrganizedActivity::barStyleIn(const StorepointPtr& sp) const
{
    const Entry* entry = entryIn(sp);
    // A null result could not signal a missing entry, because addActivity starts each entry
    // without a style.
    if (!entry)
        throw std::runtime_error("invalid storepoint specified");
    return entry->barStyle;
}
