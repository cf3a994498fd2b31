/*
 * Turns relationships into identifier records and back, and uses the records to add or remove
 * relationships in the model. Both helpers look the ends up afresh through toDirect on each call,
 * so a record stays usable after an activity object has been replaced. A missing end makes them
 * return false before they change anything.
 */
#include "command/indirectrelationship.h"

#include <glog/logging.h>

#include "base/text.h"
#include "command/relationshiplegality.h"
#include "model/activitymanager.h"

namespace {

wxString idOf(const Activity* activity)
{
    return activity ? activity->getId() : wxString();
}

}  // namespace

IndirectRelationship::IndirectRelationship(const Relationship& r)
    : type(r.getType()),
      predecessor(idOf(r.getPredecessor())),
      successor(idOf(r.getSuccessor())),
      lag(r.getLag())
{
}

std::optional<Relationship> IndirectRelationship::toDirect(ActivityManager& manager) const
{
    Activity* p = manager.findActivity(predecessor);
    Activity* s = manager.findActivity(successor);
    // The ends are tested separately, so a record missing both logs two errors.
    if (!p)
        LOG(ERROR) << "could not retreive predecessor to create direct relationship ("
                   << qrv::toUtf8(predecessor) << ")";
    if (!s)
        LOG(ERROR) << "could not retreive successor to create direct relationship ("
                   << qrv::toUtf8(successor) << ")";
    if (!p || !s)
        return std::nullopt;
    Relationship r(p, s);
    r.setType(type);
    r.setLag(lag);
    return r;
}

bool relateIndirect(ActivityManager& manager, const IndirectRelationship& r)
{
    const auto direct = r.toDirect(manager);
    return direct && manager.relate(*direct, true) == ActivityManager::RelateAdded;
}

// Records taken from the schedule name a relationship as stored; those a
// command handed to the model may have been turned round by it.
bool unrelateIndirect(ActivityManager& manager, const IndirectRelationship& r)
{
    const auto direct = r.toDirect(manager);
    // The || stops at the first success: the stored form is tried only when the given form removed
    // nothing.
    return direct &&
           (ActivityManager::unrelate(*direct) || ActivityManager::unrelate(storedForm(*direct)));
}
