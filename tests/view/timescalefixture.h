// A visualizer over a project whose stored start is Monday 1 Jan 2024 (in
// days), for the timescale tests: with the default offset of 7 days the
// chart starts on Monday 25 Dec 2023, and at u device units a day a time t
// lies at u * (7 + days from 1 Jan 2024 to t).
#pragma once

#include <map>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "chart/schedulevisualizer.h"
#include "chart/visualizerview.h"
#include "layout/drawingresources.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"

namespace {

inline boost::posix_time::ptime at(int year, int month, int day, int hour = 0)
{
    return boost::posix_time::ptime(boost::gregorian::date(year, month, day),
                                    boost::posix_time::hours(hour));
}

class TimescaleView : public VisualizerView {
public:
    ProjectData* visualizedProject() const override { return project; }
    int viewType() const override { return BarChart; }
    double zoom(int) const override { return 1.0; }
    Organization* organization() const override { return nullptr; }
    const BalloonResources& balloonResources() const override { return resources.balloon; }
    MouseFeedback mouseFeedback() const override { return {}; }
    const PenDescription& relationshipPen() const override { return resources.barRelationshipPen; }

    ProjectData* project = nullptr;
    DrawingResources resources;
};

class TimescaleFixture : public ::testing::Test {
protected:
    TimescaleFixture()
    {
        storepoint = project.createStorepoint("Current", true);
        storepoint->activityManager()->setStoredProjectStart(at(2024, 1, 1));
        view.project = &project;
        visualizer.setView(&view);
    }

    // Device units per day.
    void setScale(double u) { ASSERT_TRUE(visualizer.setDeviceUnitsPerBaseUnit(u, 0, true)); }

    // The hand-worked position of a day at u units a day.
    static double dayX(double u, const boost::posix_time::ptime& t)
    {
        return u * (7 + (t.date() - boost::gregorian::date(2024, 1, 1)).days());
    }

    ProjectData project;
    StorepointPtr storepoint;
    TimescaleView view;
    ScheduleVisualizer visualizer;
};

}  // namespace
