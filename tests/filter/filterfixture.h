// A project that shows a schedule the test chooses, and small helpers for
// building activities and reading results by identifier.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/text.h"
#include "filter/activityset.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/projectcontext.h"

namespace filtertest {

// Stands in for an open project. The shown schedule can be chosen, through the constructor or
// show; the other answers are fixed, and empty apart from the base unit, Day. The schedule is held
// by plain pointer and not deleted here, so the test has to keep it alive as long as the project
// is used.
class FakeProject : public ProjectContext {
public:
    explicit FakeProject(ActivityManager* shown = nullptr) : shown_(shown) {}
    ActivityManager* shownSchedule() const override { return shown_; }
    std::vector<std::shared_ptr<Storepoint>> storepoints() const override { return {}; }
    std::shared_ptr<Storepoint> newestStorepoint() const override { return nullptr; }
    schedule::BaseUnit baseUnit() const override { return schedule::Day; }
    wxString title() const override { return wxString(); }
    LayoutData* activeLayout() const override { return nullptr; }
    // The slot is not stored; the caller gets an empty connection and is not notified later.
    boost::signals2::connection connectStorepointAdded(const StorepointSlot&) override
    {
        return {};
    }
    boost::signals2::connection connectStorepointRemoved(const StorepointSlot&) override
    {
        return {};
    }
    void show(ActivityManager* schedule) { shown_ = schedule; }

private:
    ActivityManager* shown_;
};

// Takes text such as 2024-06-03 08:00:00, optionally with a fraction of a second.
inline boost::posix_time::ptime at(const char* text)
{
    return boost::posix_time::time_from_string(text);
}

using IdSet = std::set<std::string>;

// Order and repeats are lost in the set. The pointers must not be null.
inline IdSet idsOf(const ActivitySet& activities)
{
    IdSet ids;
    for (const Activity* a : activities)
        ids.insert(qrv::toUtf8(a->getId()));
    return ids;
}

inline IdSet idsOf(const std::vector<const Activity*>& activities)
{
    IdSet ids;
    for (const Activity* a : activities)
        ids.insert(qrv::toUtf8(a->getId()));
    return ids;
}

}  // namespace filtertest
