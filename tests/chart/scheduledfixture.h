// A visualizer over a project whose schedule is built in days on the "5 Day"
// calendar from Monday 1 Jan 2024, scheduled and organized by the project's
// bar organization, with helpers to paint the row and relationship passes
// and to pick queued operations and registered regions apart.
#pragma once

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "chart/activityregions.h"
#include "chart/baroperations.h"
#include "chart/renderoperations.h"
#include "chart/textoperations.h"
#include "layout/layoutdata.h"
#include "model/activitycode.h"
#include "organize/baritems.h"
#include "organize/barorganization.h"
#include "organize/codevaluegroup.h"
#include "visualizerfixture.h"

namespace charttest {

class ScheduledFixture : public VisualizerFixture {
protected:
    ScheduledFixture()
    {
        view.rowsOf = &project.barOrganization();
        schedule().setDefaultCalendar(schedule().findCalendar("5 Day"));
    }

    LayoutData& layout() { return *project.activeLayout(); }

    Activity* task(const char* id, int duration, Activity::Type type = Activity::Task)
    {
        Activity a(id, schedule::Day);
        a.setType(type);
        a.setDescription(wxString("Work ") + id);
        a.setDuration({duration, schedule::Day});
        a.setAtCompletionDuration({duration, schedule::Day});
        a.setRemainingDuration({duration, schedule::Day});
        return schedule().addActivity(a) ? schedule().findActivity(id) : nullptr;
    }

    void link(const char* p, const char* s, Relationship::Type type = Relationship::FinishToStart,
              int lag = 0)
    {
        Relationship r(schedule().findActivity(p), schedule().findActivity(s));
        r.setType(type);
        r.setLag({lag, schedule::Day});
        ASSERT_EQ(schedule().relate(r, true), ActivityManager::RelateAdded) << p << " " << s;
    }

    void scheduleAndOrganize()
    {
        ASSERT_TRUE(schedule().schedule(day(2024, 1, 1)));
        visualizer.clearCaches();
        ASSERT_TRUE(project.barOrganization().organize());
    }

    // The row and relationship passes over the visible area, as a paint.
    void paint(cairo_t* context, const wxPoint& topLeft, const wxSize& size)
    {
        visualizer.renderItems(context, regions, VisualizerView::BarChart, topLeft, size, true);
        visualizer.renderBarchartRelationships(context, regions, VisualizerView::BarChart, topLeft,
                                               size);
    }

    // The queued operations of one class, in queueing order.
    template <class Operation>
    std::vector<const Operation*> queued() const
    {
        std::vector<const Operation*> out;
        for (const auto& op :
             const_cast<ScheduleVisualizer&>(visualizer).renderQueue().operations())
            if (const auto* o = dynamic_cast<const Operation*>(op.get()))
                out.push_back(o);
        return out;
    }

    template <class Region>
    std::vector<const Region*> registered() const
    {
        std::vector<const Region*> out;
        for (const auto& region : regions.regions())
            if (const auto* r = dynamic_cast<const Region*>(region.get()))
                out.push_back(r);
        return out;
    }

    // The activities whose rows registered a bar region, in order.
    std::vector<wxString> drawnRows() const
    {
        std::vector<wxString> ids;
        for (const MR_BarchartActivity* r : registered<MR_BarchartActivity>())
            ids.push_back(r->activity()->getId());
        return ids;
    }

    const OrganizedBarActivity* rowOf(const char* id)
    {
        return static_cast<const OrganizedBarActivity*>(
            project.barOrganization().itemOf(schedule().findActivity(id)));
    }

    // Device x of a date: origin 1 Jan 2024 at 7 units of 6.
    static int dev(const boost::posix_time::ptime& t)
    {
        return 6 * (7 + static_cast<int>((t.date() - day(2024, 1, 1).date()).days()));
    }

    MouseRegionList regions;
};

}  // namespace charttest
