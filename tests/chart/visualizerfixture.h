// A project with one shown storepoint whose stored start is 1 Jan 2024 (in
// days), a view that answers what the visualizer asks, and a visualizer
// attached to it.
#pragma once

#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "chart/chartballoonnote.h"
#include "chart/schedulevisualizer.h"
#include "chart/visualizerview.h"
#include "layout/drawingresources.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "organize/organization.h"
#include "project/balloonnotelist.h"
#include "project/projectdata.h"

namespace charttest {

// Midnight unless an hour is given. A finish at midnight is exclusive: day(2024, 1, 25) ends an
// activity with 24 Jan.
inline boost::posix_time::ptime day(int year, int month, int dayOfMonth, int hour = 0)
{
    return boost::posix_time::ptime(boost::gregorian::date(year, month, dayOfMonth),
                                    boost::posix_time::hours(hour));
}

// Rows handed out by the test.
class FakeOrganization : public Organization {
public:
    // It is built without a project, so its answers come from the rows map and fixed values alone.
    FakeOrganization() : Organization(nullptr, OrganizationKind::BarChart) {}
    bool organize() override { return true; }
    std::vector<const Activity*> getActivities() const override { return {}; }
    double snap(double start, double length) const override { return start + length; }
    double extent() const override { return 0; }
    // Counts activities, not distinct row numbers, so two activities put on one row count twice.
    int rowCount() const override { return static_cast<int>(rows.size()); }
    // An activity that the test gave no row yields -1.
    int rowOf(const Activity* activity) const override
    {
        auto it = rows.find(activity);
        return it == rows.end() ? -1 : it->second;
    }
    double rowHeight(int) const override { return 18; }

    std::map<const Activity*, int> rows;
};

// Answers from public fields that a test sets directly, so a change takes effect at the
// visualizer's next question. The project and organization pointers are borrowed and start out
// null.
class FakeView : public VisualizerView {
public:
    ProjectData* visualizedProject() const override { return project; }
    int viewType() const override { return type; }
    // A view type of -1 stands for the current one. A type without an entry in zooms makes at()
    // throw, so a test with another view type must add its zoom first.
    double zoom(int viewType) const override { return zooms.at(viewType == -1 ? type : viewType); }
    Organization* organization() const override { return rowsOf; }
    const BalloonResources& balloonResources() const override { return resources.balloon; }
    MouseFeedback mouseFeedback() const override { return feedback; }
    bool isSelected(const Activity* activity) const override
    {
        return selected.count(activity) != 0;
    }
    const PenDescription& relationshipPen() const override { return resources.barRelationshipPen; }
    int selectedLooseText() const override { return looseText; }
    int selectedLooseImage() const override { return looseImage; }
    bool isPrinting() const override { return printing; }
    // The out parameter may be null. If given, it is filled even when no activity is being edited.
    const Activity* inPlaceEditActivity(bool* description) const override
    {
        if (description)
            *description = editedDescription;
        return edited;
    }
    // The toolkit's colour needs a display, which these tests have none of.
    wxColour highlightColour() const override { return wxColour(51, 136, 170); }

    ProjectData* project = nullptr;
    int looseText = -1;
    int looseImage = -1;
    bool printing = false;
    int type = BarChart;
    std::map<int, double> zooms{{BarChart, 1.0}, {Network, 1.0}};
    Organization* rowsOf = nullptr;
    DrawingResources resources;
    MouseFeedback feedback;
    std::set<const Activity*> selected;
    // The activity under the in-place text field, and which text it edits.
    const Activity* edited = nullptr;
    bool editedDescription = true;
};

// A note of the project's list that the chart can draw.
class TestNote : public BN_CPM, public ChartBalloonNote {
public:
    // The note has two bases: BN_CPM lets the project's list hold it, and ChartBalloonNote lets
    // the chart draw it. A plain BN_CPM lacks the second and is passed over by the chart.
    TestNote(int32_t mask, const wxString& title, const wxString& text)
        : BN_CPM(wxString(), 0), mask_(mask), title_(title), text_(text)
    {
    }

    int32_t styleMask() const override { return mask_; }
    void setStyleMask(int32_t mask) override { mask_ = mask; }
    wxString title() const override { return title_; }
    wxString text() const override { return text_; }
    bool isBalloonPlaced() const override { return placed; }
    bool isBalloonAnswered() const override { return answered; }
    // View types other than the network diagram get the bar anchor.
    wxRealPoint anchorIn(const ScheduleVisualizer&, int viewType) const override
    {
        return viewType == VisualizerView::Network ? networkAnchor : barAnchor;
    }

    bool placed = true;
    bool answered = false;
    wxRealPoint barAnchor{400, 300};
    wxRealPoint networkAnchor{400, 3};

private:
    int32_t mask_;
    wxString title_;
    wxString text_;
};

// Wires project, view, organization and visualizer together so that a test can start adding
// activities at once.
class VisualizerFixture : public ::testing::Test {
protected:
    VisualizerFixture()
    {
        // The storepoint must exist before the next line, as schedule() goes through it.
        storepoint = project.createStorepoint("Current", true);
        schedule().setStoredProjectStart(day(2024, 1, 1));
        view.project = &project;
        view.rowsOf = &rows;
        visualizer.setView(&view);
    }

    // Reaches the schedule through the storepoint at each call and returns a reference, so changes
    // made through it apply to the shown schedule.
    ActivityManager& schedule() { return *storepoint->activityManager(); }

    // A task of the shown schedule from `start` to the exclusive `finish`.
    Activity* addActivity(const char* id, const boost::posix_time::ptime& start,
                          const boost::posix_time::ptime& finish,
                          Activity::Type type = Activity::Task)
    {
        // The local activity ends with this function, so the pointer returned is the one looked up
        // in the schedule. It is null if the schedule refuses the activity.
        Activity a(id, schedule::Day);
        a.setType(type);
        a.setCurrentStart(start);
        a.setCurrentFinish(finish);
        return schedule().addActivity(a) ? schedule().findActivity(id) : nullptr;
    }

    // Members are destroyed in reverse order, so the visualizer goes first, while the view, rows
    // and project it reaches by pointer still exist. Keep it declared last.
    ProjectData project;
    StorepointPtr storepoint;
    FakeOrganization rows;
    FakeView view;
    ScheduleVisualizer visualizer;
};

}  // namespace charttest
