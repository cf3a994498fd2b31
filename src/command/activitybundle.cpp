/*
 * Builds a self-contained copy of a set of activities with the relationships, network lines, cost
 * accounts, code values, resources and calendars that go with them. bundleActivities copies the
 * activities first, then points the copied relationships at those copies by id, and finally syncs
 * the resource assignments. The copied relationships hold raw pointers into the bundle's activity
 * vector, so adding or removing activities later can leave them dangling.
 */
#include "command/activitybundle.h"

#include <unordered_map>

#include <glog/logging.h>

#include "base/text.h"
#include "calendar/calendar.h"
#include "model/relationshipqueries.h"

ActivityBundle::ActivityBundle() : resources(std::make_shared<ResourceLibrary>())
{
}
ActivityBundle::ActivityBundle(ActivityBundle&&) noexcept = default;
ActivityBundle& ActivityBundle::operator=(ActivityBundle&&) noexcept = default;
ActivityBundle::~ActivityBundle() = default;

void ActivityBundle::syncAssignments()
{
    // A bundle that has been moved from no longer holds a library, and then there is nothing to
    // sync.
    if (resources)
        resources->syncAssignments(activities);
}

ActivityBundle bundleActivities(const ActivityManager& manager,
                                const std::vector<const Activity*>& activities,
                                const NetworkLineMap& lines)
{
    ActivityBundle bundle;
    std::vector<const Activity*> taken;
    for (const Activity* a : activities)
        if (a)
            taken.push_back(a);

    bundle.activities.reserve(taken.size());
    std::unordered_map<wxString, Activity*, WxStringHash> copies;
    for (const Activity* a : taken) {
        bundle.activities.push_back(*a);
        const auto line = lines.find(a->getId());
        if (line != lines.end())
            bundle.networkLines[a->getId()] = line->second;
    }
    // Addresses are taken only after the vector is complete, since growth could move the elements.
    // If an id occurs twice, the first copy is kept in the map.
    for (Activity& copy : bundle.activities)
        copies.emplace(copy.getId(), &copy);

    std::vector<Relationship> within;
    relationshipsWithin(taken, within);
    // Each relationship is taken by value, so redirecting its ends leaves the source's
    // relationship untouched.
    for (Relationship r : within) {
        const wxString predecessor = r.getPredecessor()->getId();
        const wxString successor = r.getSuccessor()->getId();
        const auto p = copies.find(predecessor);
        const auto s = copies.find(successor);
        if (p == copies.end())
            LOG(ERROR) << "null predecessor (" << qrv::toUtf8(predecessor) << ")";
        if (s == copies.end())
            LOG(ERROR) << "null successor (" << qrv::toUtf8(successor) << ")";
        // An end without a copy is logged and set to null, and the relationship is still added.
        r.setPredecessor(p == copies.end() ? nullptr : p->second);
        r.setSuccessor(s == copies.end() ? nullptr : s->second);
        bundle.relationships.push_back(r);
    }

    for (const Activity* a : taken)
        if (manager.hasCostAccount(a->getCostAccount()))
            bundle.costAccounts[a->getCostAccount()] =
                manager.getCostAccount(a->getCostAccount()).description;
    bundle.codeValues = manager.codeValuesOfActivities(taken);
    bundle.resources->copyFrom(manager.resourceLibrary(), taken, true);

    if (const auto defaultCalendar = manager.getDefaultCalendar())
        bundle.defaultCalendar = std::make_shared<schedule::Calendar>(*defaultCalendar);
    for (const Activity* a : taken) {
        if (manager.usesDefaultCalendar(a))
            continue;
        const auto own = manager.calendarOf(a);
        // Calendars are keyed by name: two activities whose calendar is called Night share one
        // copy, made for the first of them.
        auto& entry = bundle.calendars[own->getName()];
        if (!entry)
            entry = std::make_shared<schedule::Calendar>(*own);
        bundle.activityCalendars[a->getId()] = entry;
    }
    // This comes last because it needs both the copied activities and the filled resource library.
    bundle.syncAssignments();
    return bundle;
}
