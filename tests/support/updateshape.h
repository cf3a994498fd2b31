// What a cancelled update must give back, as lines to compare: every
// storepoint with its identity, dates and the progress of its activities,
// every layout with what it shows and compares, the active layout and
// whether the project is being updated.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "project/projectdata.h"

namespace qvtest {

// Writes the storepoints by identifier, each followed by its activities, then the layouts as
// sorted text, the active layout and the updating flag. Shapes taken before and after an update
// can then be compared line by line, and a different order of storepoints or layouts within the
// project makes no difference.
inline std::vector<std::string> updateShapeOf(const ProjectData& project)
{
    using boost::posix_time::to_iso_string;
    std::vector<std::string> lines;
    std::vector<StorepointPtr> storepoints = project.storepoints();
    std::sort(storepoints.begin(), storepoints.end(),
              [](const StorepointPtr& a, const StorepointPtr& b) {
                  return a->identifier < b->identifier;
              });
    for (const StorepointPtr& s : storepoints) {
        // Times are compared as text: midnight on 4 March 2024 reads 20240304T000000, and an unset
        // time reads as not-a-date-time, so a date gained or lost shows too.
        lines.push_back("storepoint " + s->getName().ToStdString() + " " +
                        boost::uuids::to_string(s->identifier) + " of " +
                        boost::uuids::to_string(s->parentIdentifier) + " made " +
                        to_iso_string(s->creationTime()) + " data " + to_iso_string(s->dataDate) +
                        " proposed " + to_iso_string(s->proposedDataDate));
        std::vector<const Activity*> activities;
        s->activityManager()->listActivities(activities, true);
        // Activities are not sorted here: they keep the order listActivities gave, so a change in
        // that order changes the shape.
        for (const Activity* a : activities)
            lines.push_back("  " + a->getId().ToStdString() + " " +
                            to_iso_string(a->actualStart()) + " " +
                            to_iso_string(a->actualFinish()) + " left " +
                            std::to_string(a->remainingDuration().count) + " of " +
                            std::to_string(a->duration().count));
    }
    std::vector<std::string> layouts;
    for (const auto& layout : project.layouts()) {
        std::string text =
            "layout " + layout->getName().ToStdString() +
            (layout->trackNewest() ? " newest" : " fixed") + " shows " +
            (layout->storepoint() ? boost::uuids::to_string(layout->storepoint()->identifier)
                                  : std::string("none"));
        // Comparisons join the layout's line in the order the layout holds them, so swapping two
        // of them counts as a difference. A colour that is not set reads "none".
        for (const Comparison& c : layout->comparisons())
            text += " | " + boost::uuids::to_string(c.storepoint->identifier) + " " +
                    c.name().ToStdString() + " " +
                    (c.colour().IsOk() ? std::to_string(c.colour().GetRGB()) : std::string("none"));
        layouts.push_back(text);
    }
    // Sorted only once each line is complete, so a layout's comparisons move with it.
    std::sort(layouts.begin(), layouts.end());
    lines.insert(lines.end(), layouts.begin(), layouts.end());
    lines.push_back("active " + (project.activeLayout()
                                     ? project.activeLayout()->getName().ToStdString()
                                     : std::string("none")));
    lines.push_back(project.isUpdating() ? "updating" : "not updating");
    return lines;
}

}  // namespace qvtest
