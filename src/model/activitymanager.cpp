// Construction, deep copy and destruction of a schedule. Members that later
// join the manager add a line to resetContents and a step to copyContents.
#include "model/activitymanager.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include <glog/logging.h>

#include "base/clock.h"
#include "calendar/calendar.h"
#include "model/cpmrun.h"

ActivityManager::ActivityManager(schedule::BaseUnit baseUnit)
    : baseUnit_(baseUnit), storedProjectStart_(qrv::today())
{
}

ActivityManager::ActivityManager(const ActivityManager& other)
    : ActivitySource(), baseUnit_(schedule::Day), storedProjectStart_(qrv::today())
{
    copyContents(other);
}

ActivityManager::~ActivityManager()
{
    destroyActivities();
}

void ActivityManager::destroyActivities()
{
    noteLogicChange();
    std::vector<Activity*> doomed(activities_.begin(), activities_.end());
    activities_.clear();
    startHeap_.clear();
    finishHeap_.clear();
    // The use-count entries stay (at zero), as when each activity is
    // unassigned on its own.
    for (const CalendarAssignment& a : calendarAssignments_) {
        const auto count = calendarUseCounts_.find(a.calendar);
        if (count != calendarUseCounts_.end() && count->second > 0)
            --count->second;
    }
    calendarAssignments_.clear();
    // Resources: no assignment may outlive its activity.
    for (Activity* a : doomed) {
        const auto attached = resources_.assignmentsOfActivity(a);
        const std::vector<ResourceAssignment> doomedAssignments(attached.begin(), attached.end());
        for (const ResourceAssignment& r : doomedAssignments)
            resources_.eraseAssignment(a, r.resource);
    }
    dropCheckerEntries();  // Checker and explanations
    // Relationships live inside the activities, so they go with them.
    for (Activity* a : doomed)
        pool_.destroy(a);
    pool_.release();
}

void ActivityManager::resetContents()
{
    destroyActivities();
    calendars_.clear();
    defaultCalendar_.reset();
    calendarUseCounts_.clear();
    // Activity codes.
    activityCodes_.clear();
    codeAssignments_.clear();
    codeValueIndex_.clear();
    storedProjectStart_ = boost::posix_time::ptime(qrv::today());
    resources_.clear();   // Resources
    resetCostAccounts();  // Cost accounts
    // Checker and explanations: the lists and maps went with the activities.
    percentCritical_ = 0;
    // CPM run state.
    statusOnMaster_ = true;
    retainedLogic_ = true;
    relaxationOrder_ = RelaxationOrder::Automatic;
    earliestEarlyStart_ = latestEarlyFinish_ = earliestLateStart_ = latestLateFinish_ =
        boost::posix_time::ptime();
    scheduledCount_ = 0;
    scheduleComplexity_ = 0;
}

void ActivityManager::copyContents(const ActivityManager& other)
{
    if (&other == this)
        return;
    resetContents();
    // Pointers to the old activities are now dangling.
    sourceCleared();
    baseUnit_ = other.baseUnit_;
    copyActivities(other);
    copyCalendars(other);
    copyRelationships(other);
    copyActivityCodes(other);

    // Resources: copies whose assignments point at this manager's activities.
    resources_.assign(other.resources_);
    resources_.rebindActivities(this);
    storedProjectStart_ = other.storedProjectStart_;
    copyCostAccounts(other);  // Cost accounts
    copyChecker(other);       // Checker and explanations
    copyRunState(other);
}

void ActivityManager::copyRunState(const ActivityManager& other)
{
    statusOnMaster_ = other.statusOnMaster_;
    retainedLogic_ = other.retainedLogic_;
    relaxationOrder_ = other.relaxationOrder_;
    earliestEarlyStart_ = other.earliestEarlyStart_;
    latestEarlyFinish_ = other.latestEarlyFinish_;
    earliestLateStart_ = other.earliestLateStart_;
    latestLateFinish_ = other.latestLateFinish_;
    scheduledCount_ = other.scheduledCount_;
    scheduleComplexity_ = other.scheduleComplexity_;
}

void ActivityManager::copyActivities(const ActivityManager& other)
{
    for (const Activity* a : other.activities_)
        addActivity(*a);
}

void ActivityManager::copyCalendars(const ActivityManager& other)
{
    // Calendars are matched by object, not by name: names may repeat, and
    // the copy's default must be the copy of the other's default.
    std::unordered_map<const schedule::Calendar*, CalendarPtr> copies;
    const auto copyOf = [&copies](const CalendarPtr& original) {
        CalendarPtr& copy = copies[original.get()];
        if (!copy)
            copy = std::make_shared<schedule::Calendar>(*original);
        return copy;
    };
    for (const CalendarPtr& c : other.calendars_)
        calendars_.push_back(copyOf(c));
    if (other.defaultCalendar_)
        defaultCalendar_ = copyOf(other.defaultCalendar_);

    for (const Activity* a : other.activities_) {
        const auto assigned = other.calendarAssignments_.find(a);
        if (assigned != other.calendarAssignments_.end())
            setActivityCalendar(findActivity(a->getId()), copyOf(assigned->calendar));
    }
    // Entries that fell back to zero are kept by the original too.
    for (const auto& [calendar, uses] : other.calendarUseCounts_)
        if (uses == 0)
            calendarUseCounts_.emplace(copyOf(calendar), 0);
}

void ActivityManager::copyRelationships(const ActivityManager& other)
{
    for (const Activity* a : other.activities_)
        for (const Relationship& r : a->successors()) {
            Relationship copy;
            copy.setPredecessor(r.getPredecessor() ? findActivity(r.getPredecessor()->getId())
                                                   : nullptr);
            copy.setSuccessor(r.getSuccessor() ? findActivity(r.getSuccessor()->getId()) : nullptr);
            copy.setType(r.getType());
            copy.setLag(r.getLag());
            relate(copy, false);
        }

    // Relating appends predecessors in the order the successor lists are
    // walked; give each copy the predecessor order of its original.
    for (const Activity* a : other.activities_) {
        Activity* mine = findActivity(a->getId());
        if (!mine || mine->predecessors().size() != a->predecessors().size())
            continue;
        std::unordered_set<Relationship> held(mine->predecessors().begin(),
                                              mine->predecessors().end());
        std::vector<Relationship> ordered;
        ordered.reserve(held.size());
        for (const Relationship& r : a->predecessors()) {
            Relationship copy(
                r.getPredecessor() ? findActivity(r.getPredecessor()->getId()) : nullptr, mine);
            copy.setType(r.getType());
            copy.setLag(r.getLag());
            if (!held.count(copy))
                break;
            ordered.push_back(copy);
        }
        if (ordered.size() == held.size() && held.size() == mine->predecessors().size())
            mine->swapPredecessors(ordered);
    }
}

void ActivityManager::copyActivityCodes(const ActivityManager& other)
{
    for (const CodePtr& code : other.activityCodes_)
        activityCodes_.push_back(std::make_shared<ActivityCode>(*code));
    // Keyed by identifier, so they hold for the copied activities as well.
    codeAssignments_ = other.codeAssignments_;
    codeValueIndex_ = other.codeValueIndex_;
}
