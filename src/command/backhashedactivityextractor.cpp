/*
 * Indexes a vector's activities by identifier once, so that each look-up is a hash probe instead
 * of a scan.
 */
#include "command/backhashedactivityextractor.h"

BackHashedActivityExtractor::BackHashedActivityExtractor(std::vector<Activity>& activities)
{
    byId_.reserve(activities.size());
    for (Activity& a : activities)
        byId_.emplace(a.getId(), &a);
}

Activity* BackHashedActivityExtractor::find(const wxString& id) const
{
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second;
}
