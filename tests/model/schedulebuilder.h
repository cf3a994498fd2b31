// Small schedules built in code for the CPM tests: a manager in days with
// the three default calendars ("5 Day" as default) and a stored project
// start, plus short helpers for dates, activities and relationships.
#pragma once

#include <memory>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "calendar/calendar.h"
#include "model/activitymanager.h"
#include "model/defaultcalendars.h"

namespace qvtest {

// Midnight (or the hour) of a day in May 2012; 2012-05-14 is a Monday.
inline boost::posix_time::ptime may(int day, int hour = 0)
{
    return boost::posix_time::ptime(boost::gregorian::date(2012, 5, day),
                                    boost::posix_time::hours(hour));
}

inline schedule::BaseSpan days(int n)
{
    return {n, schedule::Day};
}

class ScheduleBuilder {
public:
    explicit ScheduleBuilder(boost::posix_time::ptime projectStart = may(14))
        : manager_(std::make_unique<ActivityManager>(schedule::Day))
    {
        const auto calendars = createDefaultCalendars();
        fiveDay = calendars[0];
        sixDay = calendars[1];
        sevenDay = calendars[2];
        for (const auto& c : calendars)
            manager_->addCalendar(c);
        manager_->setDefaultCalendar(fiveDay);
        manager_->setStoredProjectStart(projectStart);
    }

    ActivityManager& manager() { return *manager_; }

    static Activity values(const wxString& id, int duration, Activity::Type type = Activity::Task)
    {
        Activity a(id, schedule::Day);
        a.setDuration(days(duration));
        a.setAtCompletionDuration(days(duration));
        a.setRemainingDuration(days(duration));
        a.setType(type);
        return a;
    }

    Activity* add(const Activity& a)
    {
        manager_->addActivity(a);
        return manager_->findActivity(a.getId());
    }
    Activity* add(const wxString& id, int duration, Activity::Type type = Activity::Task)
    {
        return add(values(id, duration, type));
    }

    // Relates without the loop test when `testLoops` is false, as a file
    // reader does.
    void link(Activity* predecessor, Activity* successor,
              Relationship::Type type = Relationship::FinishToStart,
              schedule::BaseSpan lag = days(0), bool testLoops = true)
    {
        Relationship r(predecessor, successor);
        r.setType(type);
        r.setLag(lag);
        manager_->relate(r, testLoops);
    }

    ActivityManager::CalendarPtr fiveDay, sixDay, sevenDay;

private:
    std::unique_ptr<ActivityManager> manager_;
};

}  // namespace qvtest
