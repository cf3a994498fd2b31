/*
 * Looks activities up in the index, and empties it before deleting the items that its non-owning
 * pointers refer to.
 */
#include "organize/organization.h"

Organization::Organization(ProjectContext* project, int32_t kind) : kind_(kind), project_(project)
{
}

Organization::~Organization() = default;

OrganizedActivity* Organization::itemOf(const Activity* activity) const
{
    return activityIndex_.find(activity);
}

void Organization::clearItems()
{
    noteChange();
    activityIndex_.clear();
    items_.clear();
}
