/*
 * Holds a filter's criteria as owned raw pointers and runs sets of activities through them. Each
 * pointer in the list belongs to exactly one filter: copying clones the criteria, moving empties
 * the source, and whatever leaves the list is deleted. getCriteria and setCriteria form a pair for
 * editing, the first lending the pointers and the second taking back the edited list. apply can
 * shorten the list as it runs, so it is not a read-only operation.
 */
#include "filter/activityfilter.h"

#include <algorithm>
#include <unordered_set>

#include <glog/logging.h>

#include "filter/criteria.h"
#include "model/projectcontext.h"

ActivityFilter::ActivityFilter() = default;

ActivityFilter::ActivityFilter(const wxString& name, bool matchesAll)
    : name_(name), matchesAll_(matchesAll)
{
}

ActivityFilter::ActivityFilter(const ActivityFilter& other)
    : name_(other.name_), matchesAll_(other.matchesAll_)
{
    criteria_.reserve(other.criteria_.size());
    for (const Criteria* c : other.criteria_)
        if (Criteria* copy = c ? cloneCriteria(*c) : nullptr)
            criteria_.push_back(copy);
}

ActivityFilter& ActivityFilter::operator=(const ActivityFilter& other)
{
    if (this != &other) {
        // The clones are complete before anything held is deleted, and the move assignment then
        // takes them over, leaving copy with nothing to delete.
        ActivityFilter copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ActivityFilter::ActivityFilter(ActivityFilter&& other) noexcept
    : criteria_(std::move(other.criteria_)),
      name_(std::move(other.name_)),
      matchesAll_(other.matchesAll_)
{
    // The source's destructor deletes whatever its list still holds, so the list must be empty
    // once the pointers have moved.
    other.criteria_.clear();
}

ActivityFilter& ActivityFilter::operator=(ActivityFilter&& other) noexcept
{
    if (this != &other) {
        deleteCriteria();
        criteria_ = std::move(other.criteria_);
        other.criteria_.clear();
        name_ = std::move(other.name_);
        matchesAll_ = other.matchesAll_;
    }
    return *this;
}

ActivityFilter::~ActivityFilter()
{
    deleteCriteria();
}

void ActivityFilter::deleteCriteria()
{
    for (Criteria* c : criteria_)
        delete c;
    criteria_.clear();
}

bool ActivityFilter::addCriteria(const Criteria& criteria)
{
    Criteria* copy = cloneCriteria(criteria);
    if (!copy)
        return false;
    criteria_.push_back(copy);
    return true;
}

bool ActivityFilter::getCriteria(std::vector<Criteria*>& out) const
{
    out = criteria_;
    return true;
}

bool ActivityFilter::setCriteria(const std::vector<Criteria*>& criteria)
{
    // Collected before anything is deleted, so that pointers handed back survive. With A and B
    // held and the list B, C, B passed in, A is deleted and the filter ends with B, C.
    const std::unordered_set<Criteria*> kept(criteria.begin(), criteria.end());
    for (Criteria* c : criteria_)
        if (!kept.count(c))
            delete c;
    criteria_.clear();

    // A pointer listed twice would be owned, and deleted, twice.
    std::unordered_set<Criteria*> taken;
    for (Criteria* c : criteria) {
        if (!c) {
            LOG(ERROR) << "NULL criteria pointer attempted to be added to a filter";
            continue;
        }
        if (!taken.insert(c).second) {
            LOG(ERROR) << "The same criteria pointer attempted to be added to a filter twice";
            continue;
        }
        criteria_.push_back(c);
    }
    return true;
}

void ActivityFilter::apply(const ProjectContext* project, const ActivitySet& in, ActivitySet& out)
{
    for (const Activity* activity : in) {
        // The result when no criterion decides: all of them matched, or none did. The loop stops
        // at the first criterion that settles it, a failure in matches-all mode or a match
        // otherwise.
        bool passed = matchesAll_;
        for (auto it = criteria_.begin(); it != criteria_.end();) {
            Criteria* criteria = *it;
            if (!criteria) {
                LOG(ERROR) << "NULL criteria.  Find where this NULL pointer is being added!";
                ++it;
                continue;
            }
            // Looked up for every test: the project may switch what it shows.
            const ActivityManager* schedule = project ? project->shownSchedule() : nullptr;
            if (criteria->matches(activity, schedule)) {
                if (!matchesAll_) {
                    passed = true;
                    break;
                }
                ++it;
                continue;
            }
            // Validity is read only after matches has run, because that call is what clears it.
            // passed keeps its value, and the criterion is gone for the remaining activities too.
            if (criteria->getType() == Criteria::ActivityCode &&
                !static_cast<const ActivityCodeCriteria*>(criteria)->isValid()) {
                delete criteria;
                // erase returns the position of the next criterion, so the iterator is not
                // advanced again.
                it = criteria_.erase(it);
                continue;
            }
            if (matchesAll_) {
                passed = false;
                break;
            }
            ++it;
        }
        if (passed)
            out.insert(activity);
    }
}

bool operator==(const ActivityFilter& a, const ActivityFilter& b)
{
    // The counts must be equal before std::equal runs, since it is given no end for the second
    // list.
    if (a.getName() != b.getName() || a.matchesAll() != b.matchesAll() ||
        a.criteriaCount() != b.criteriaCount())
        return false;
    std::vector<Criteria*> x, y;
    a.getCriteria(x);
    b.getCriteria(y);
    return std::equal(x.begin(), x.end(), y.begin(), [](const Criteria* c, const Criteria* d) {
        return c == d || (c && d && sameCriteria(*c, *d));
    });
}
