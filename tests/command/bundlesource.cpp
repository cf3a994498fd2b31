/*
 * Builds a small schedule step by step and copies activities out of it into a bundle. Activities
 * come first, because links, assignments and copies look them up by identifier in the schedule.
 * Every activity starts on the same fixed day, so expected dates can be worked out by hand.
 */
#include "bundlesource.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include "calendar/nonwork.h"
#include "model/defaultcalendars.h"

namespace qvtest {

namespace {

// A Monday; a time built from a date alone is midnight.
const boost::posix_time::ptime kStart(boost::gregorian::date(2012, 5, 14));

}  // namespace

std::shared_ptr<schedule::Calendar> calendarWithHolidays(const std::string& name,
                                                         const std::vector<int>& mayDays)
{
    // Works on a copy of the first standard calendar, so the days off go into a calendar of its
    // own.
    auto c = std::make_shared<schedule::Calendar>(*createDefaultCalendars()[0]);
    c->setName(name);
    for (int day : mayDays) {
        // The day must exist in May: the date class throws for 0 or 32.
        const boost::gregorian::date d(2012, 5, day);
        c->addNonWork(std::make_shared<schedule::Daily>(d, d + boost::gregorian::days(1), 1, 1));
    }
    return c;
}

BundleSource::BundleSource()
{
    const auto calendars = createDefaultCalendars();
    for (const auto& c : calendars)
        manager.addCalendar(c);
    manager.setDefaultCalendar(calendars[0]);
    manager.setStoredProjectStart(kStart);
}

Activity* BundleSource::add(const wxString& id, int duration)
{
    Activity a(id, schedule::Day);
    a.setDuration({duration, schedule::Day});
    // All three durations are equal, as for work that has not begun.
    a.setAtCompletionDuration({duration, schedule::Day});
    a.setRemainingDuration({duration, schedule::Day});
    a.setCurrentStart(kStart);
    // Counts full days of 24 hours and ignores the calendar: 5 days from 14 May end at midnight on
    // 19 May, a Saturday.
    a.setCurrentFinish(kStart + boost::posix_time::hours(24 * duration));
    a.setDescription("work on " + id);
    manager.addActivity(a);
    // Looked up in the schedule, as the local activity ends with this function.
    return manager.findActivity(id);
}

void BundleSource::link(const wxString& predecessor, const wxString& successor,
                        Relationship::Type type, int lagDays)
{
    // Both activities must have been added before.
    Relationship r(manager.findActivity(predecessor), manager.findActivity(successor));
    r.setType(type);
    r.setLag({lagDays, schedule::Day});
    manager.relate(r, true);
}

std::shared_ptr<schedule::Calendar> BundleSource::calendar(const std::string& name,
                                                           const std::vector<int>& holidays)
{
    auto c = calendarWithHolidays(name, holidays);
    manager.addCalendar(c);
    return c;
}

std::shared_ptr<Resource> BundleSource::resource(const wxString& name, double rate)
{
    auto r = std::make_shared<Resource>(name, Resource::Labor, "h", 8, schedule::Hour, 1, rate, 0);
    manager.resourceLibrary().addResource(r);
    return r;
}

void BundleSource::assign(const wxString& id, const std::shared_ptr<Resource>& resource,
                          double allocation)
{
    manager.resourceLibrary().addAssignment({manager.findActivity(id), resource,
                                             ResourceAssignment::Total, allocation,
                                             ResourceAssignment::Prorated});
}

ActivityBundle BundleSource::copy(const std::vector<wxString>& ids,
                                  const NetworkLineMap& lines) const
{
    // The order of ids carries over to the bundle: asking for A20 and then A10 puts A20 at index
    // 0.
    std::vector<const Activity*> taken;
    for (const wxString& id : ids)
        taken.push_back(manager.findActivity(id));
    return bundleActivities(manager, taken, lines);
}

}  // namespace qvtest
