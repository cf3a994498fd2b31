// A small schedule to copy activities from, as Copy does: activities in
// days on the standard calendars, with helpers for what travels with them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "command/activitybundle.h"
#include "model/activitymanager.h"
#include "model/resource.h"

namespace qvtest {

class BundleSource {
public:
    // Default calendar "5 Day", also holding "6 Day" and "7 Day".
    BundleSource();

    // A task of `duration` days starting on the project start.
    Activity* add(const wxString& id, int duration = 5);
    void link(const wxString& predecessor, const wxString& successor,
              Relationship::Type type = Relationship::FinishToStart, int lagDays = 0);
    // A calendar of the standard work week with the listed days off,
    // added to the schedule.
    std::shared_ptr<schedule::Calendar> calendar(const std::string& name,
                                                 const std::vector<int>& holidays);
    std::shared_ptr<Resource> resource(const wxString& name, double rate = 90);
    void assign(const wxString& id, const std::shared_ptr<Resource>& resource,
                double allocation = 1);

    // Copy of the listed activities in that order, with `lines`.
    ActivityBundle copy(const std::vector<wxString>& ids, const NetworkLineMap& lines = {}) const;

    ActivityManager manager{schedule::Day};
};

// A calendar with the given days of May 2012 off, not added anywhere.
std::shared_ptr<schedule::Calendar> calendarWithHolidays(const std::string& name,
                                                         const std::vector<int>& mayDays);

}  // namespace qvtest
