// A project with one storepoint shown by one layout, a view that answers
// zoom and time positions, and balloon notes that record their anchors.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/projectcontext.h"
#include "model/storepoint.h"
#include "organize/organizationview.h"

namespace organizetest {

// Answers from two plain fields that the fixture fills in. No change is ever announced, so code
// under test has to be told to look again.
class FakeProject : public ProjectContext {
public:
    ActivityManager* shownSchedule() const override
    {
        // Null until the project has a layout and that layout has a storepoint.
        return layout && layout->storepoint() ? layout->storepoint()->activityManager() : nullptr;
    }
    std::vector<std::shared_ptr<Storepoint>> storepoints() const override { return list; }
    std::shared_ptr<Storepoint> newestStorepoint() const override
    {
        // Newest means last appended, so the order of addStorepoint calls matters.
        return list.empty() ? nullptr : list.back();
    }
    schedule::BaseUnit baseUnit() const override { return schedule::Day; }
    wxString title() const override { return "Test"; }
    LayoutData* activeLayout() const override { return layout; }
    boost::signals2::connection connectStorepointAdded(const StorepointSlot&) override
    {
        // An empty connection: the slot is dropped and will not be called.
        return {};
    }
    boost::signals2::connection connectStorepointRemoved(const StorepointSlot&) override
    {
        return {};
    }

    std::vector<std::shared_ptr<Storepoint>> list;
    // Not owned; in ProjectFixture the shared pointer of the same name keeps it alive.
    LayoutData* layout = nullptr;
};

// Stands on either a relationship or an activity, fixed by the constructor used. Just one of the
// two getters then returns something other than null.
class FakeNote : public AnchoredNote {
public:
    explicit FakeNote(const Relationship& r) : relationship_(r), isLoop_(true) {}
    explicit FakeNote(const Activity* a) : activity_(a), isLoop_(false) {}

    const Relationship* noteRelationship() const override
    {
        return isLoop_ ? &relationship_ : nullptr;
    }
    const Activity* noteActivity() const override { return isLoop_ ? nullptr : activity_; }
    void setAnchor(int32_t value, Axis axis) override { anchors[axis] = value; }
    bool isLoop() const { return isLoop_; }

    // Keyed by axis. Reading an axis that was not set with operator[] gives 0, so tests should
    // expect a value other than 0.
    std::map<int, int32_t> anchors;

private:
    Relationship relationship_;
    const Activity* activity_ = nullptr;
    bool isLoop_;
};

class FakeView : public OrganizationView {
public:
    double zoom() const override { return zoomFactor; }
    double timeToDevice(const boost::posix_time::ptime& t) const override
    {
        auto it = positions.find(t);
        // Only exact times are found; any other time lies at 0.
        return it == positions.end() ? 0.0 : it->second;
    }
    void collectNotes(AnchoredNote::Kind kind, std::vector<AnchoredNote*>& out) const override
    {
        for (FakeNote* note : notes) {
            // Loop asks for the relationship notes, and any other kind gets the activity notes.
            // Matches are appended and out is not cleared.
            if (note->isLoop() == (kind == AnchoredNote::Loop))
                out.push_back(note);
        }
    }

    double zoomFactor = 1.0;
    std::map<boost::posix_time::ptime, double> positions;
    std::vector<FakeNote*> notes;
};

// One storepoint shown by one layout of the project.
class ProjectFixture : public ::testing::Test {
protected:
    ProjectFixture()
    {
        sp = addStorepoint("Current");
        layout = std::make_shared<LayoutData>("Layout", &project);
        project.layout = layout.get();
        layout->setStorepoint(sp, true);
    }

    std::shared_ptr<Storepoint> addStorepoint(const char* name)
    {
        auto s = std::make_shared<Storepoint>(name, &project, schedule::Day, true);
        project.list.push_back(s);
        return s;
    }

    ActivityManager& schedule() { return *sp->activityManager(); }

    const Activity* add(const char* id, ActivityManager* manager = nullptr,
                        Activity::Type type = Activity::Task)
    {
        Activity a(id, schedule::Day);
        a.setType(type);
        // Without a manager the activity goes into the schedule of sp. The local copy ends here,
        // so tests work with the returned pointer or with find().
        return (manager ? *manager : schedule()).addActivity(a);
    }

    Activity* find(const char* id) { return schedule().findActivity(id); }

    // Declared first and so destroyed last, because the storepoint and layout below were given its
    // address.
    FakeProject project;
    std::shared_ptr<Storepoint> sp;
    std::shared_ptr<LayoutData> layout;
    FakeView view;
};

}  // namespace organizetest
