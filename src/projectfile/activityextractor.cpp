/*
 * Resolves activity identifiers by asking the schedule's manager for each one.
 */
#include "projectfile/activityextractor.h"

#include "model/activitymanager.h"

Activity* ActivityManagerExtractor::find(const wxString& id) const
{
    return manager_->findActivity(id);
}
