// A schedule in days on the "5 Day" calendar from Monday 1 Jan 2024, shown
// as the network diagram: the visualizer's item pass, line numbers, loose
// texts and images and code headings queue into its render queue, which the
// tests read before (or instead of) flushing it.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "chart/networkregions.h"
#include "organize/networkitems.h"
#include "organize/networkorganization.h"
#include "scheduledfixture.h"

namespace charttest {

class NetworkFixture : public ScheduledFixture {
protected:
    NetworkFixture()
    {
        view.type = VisualizerView::Network;
        view.rowsOf = &project.networkOrganization();
    }

    NetworkOrganization& network() { return project.networkOrganization(); }

    void organize()
    {
        ASSERT_TRUE(schedule().schedule(day(2024, 1, 1)));
        visualizer.clearCaches();
        ASSERT_TRUE(network().organize());
    }

    // The item pass over the visible area, without a box selection unless
    // given.
    void paint(cairo_t* context, const wxPoint& topLeft, const wxSize& size,
               bool interactive = true)
    {
        visualizer.renderItems(context, regions, VisualizerView::Network, topLeft, size,
                               interactive);
    }

    void clear()
    {
        visualizer.renderQueue().clear();
        regions.reset();
    }

    template <class Operation>
    std::vector<const Operation*> queuedIn(int32_t layer) const
    {
        std::vector<const Operation*> out;
        for (const Operation* op : queued<Operation>())
            if (op->layer() == layer)
                out.push_back(op);
        return out;
    }

    const MR_NetworkActivity* nodeOf(const char* id) const
    {
        for (const MR_NetworkActivity* node : registered<MR_NetworkActivity>())
            if (node->activity() && node->activity()->getId() == id)
                return node;
        return nullptr;
    }

    static const MR_Rectangle& partOf(const MR_NetworkActivity& node, int key)
    {
        return static_cast<const MR_Rectangle&>(*node.part(key));
    }
};

}  // namespace charttest
