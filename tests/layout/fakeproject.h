// A project for layout tests: storepoints the test adds and removes, with
// the notices a real project gives, and an active layout the test chooses.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/signals2/signal.hpp>

#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/projectcontext.h"
#include "model/storepoint.h"

namespace layouttest {

class FakeProject : public ProjectContext {
public:
    ActivityManager* shownSchedule() const override
    {
        return active_ && active_->storepoint() ? active_->storepoint()->activityManager()
                                                : nullptr;
    }
    std::vector<std::shared_ptr<Storepoint>> storepoints() const override { return storepoints_; }
    // The last added counts as the newest: tests add them in time order.
    std::shared_ptr<Storepoint> newestStorepoint() const override
    {
        return storepoints_.empty() ? nullptr : storepoints_.back();
    }
    schedule::BaseUnit baseUnit() const override { return unit; }
    wxString title() const override { return projectTitle; }
    LayoutData* activeLayout() const override { return active_; }
    boost::signals2::connection connectStorepointAdded(const StorepointSlot& slot) override
    {
        return added_.connect(slot);
    }
    boost::signals2::connection connectStorepointRemoved(const StorepointSlot& slot) override
    {
        return removed_.connect(slot);
    }

    // A new storepoint named `name`, added and announced.
    std::shared_ptr<Storepoint> add(const wxString& name)
    {
        auto s = std::make_shared<Storepoint>(name, this, unit, false);
        storepoints_.push_back(s);
        added_(s);
        return s;
    }
    void remove(const std::shared_ptr<Storepoint>& s)
    {
        storepoints_.erase(std::remove(storepoints_.begin(), storepoints_.end(), s),
                           storepoints_.end());
        removed_(s);
    }
    void setActive(LayoutData* layout) { active_ = layout; }

    schedule::BaseUnit unit = schedule::Day;
    wxString projectTitle = "Bridge";

private:
    std::vector<std::shared_ptr<Storepoint>> storepoints_;
    LayoutData* active_ = nullptr;
    boost::signals2::signal<void(const std::shared_ptr<Storepoint>&)> added_;
    boost::signals2::signal<void(const std::shared_ptr<Storepoint>&)> removed_;
};

}  // namespace layouttest
