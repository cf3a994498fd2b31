#include "organize/organization.h"

Organization::Organization(ProjectContext* project, int32_t kind) : kind_(kind), project_(project)
{
}

Organization::~Organization() = default;

OrganizedActivity* Organization::itemOf(const Activity* activity) const
{
    auto it = activityIndex_.find(activity);
    return it == activityIndex_.end() ? nullptr : it->second;
}

void Organization::clearItems()
{
    noteChange();
    activityIndex_.clear();
    items_.clear();
}
