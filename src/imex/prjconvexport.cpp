#include "imex/prjconvexport.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <glog/logging.h>
#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "calendar/timerange.h"
#include "calendar/timespan.h"
#include "convert/codes.h"
#include "convert/project.h"
#include "imex/constraintexport.h"
#include "imex/exporteddates.h"
#include "imex/prjconvvalues.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace qrvexp {

namespace {

using boost::posix_time::hours;
using boost::posix_time::ptime;
using qrvimp::utf8Of;

bool isReal(const ptime& t)
{
    return !t.is_special();
}

// The date of `t` at the given hour, as a time stamp; 0 for an unset time.
mpp::datetime atHour(const ptime& t, int hour)
{
    return isReal(t) ? stampOf(ptime(t.date(), hours(hour))) : 0;
}

int linkType(Relationship::Type type)
{
    switch (type) {
        case Relationship::StartToStart:
            return mpp::link_type::start_start;
        case Relationship::StartToFinish:
            return mpp::link_type::start_finish;
        case Relationship::FinishToFinish:
            return mpp::link_type::finish_finish;
        default:
            return mpp::link_type::finish_start;
    }
}

int workFormatOf(schedule::BaseUnit unit)
{
    switch (unit) {
        case schedule::Minute:
            return mpp::work_format::minutes;
        case schedule::Hour:
            return mpp::work_format::hours;
        case schedule::Day:
            return mpp::work_format::days;
        case schedule::Week:
            return mpp::work_format::weeks;
        default:
            return 7;
    }
}

// The non-work days of the calendar's rules other than its work week, from
// the project start to the last early finish (the dates a reschedule of
// the exported file can reach), as runs of consecutive days: the days a
// file holds as calendar exceptions.
std::vector<std::pair<boost::gregorian::date, boost::gregorian::date>> nonWorkRuns(
    const schedule::Calendar& calendar, const Storepoint& storepoint)
{
    const ActivityManager& activities = *storepoint.activityManager();
    ptime last = activities.latestEarlyFinish();
    if (last.is_special())
        last = activities.projectFinish();
    const ptime first = storepoint.projectStart();
    if (first.is_special() || last.is_special() || last < first)
        return {};
    const schedule::TimeSpan span(first, last + boost::posix_time::microseconds(1));
    std::set<boost::gregorian::date> days;
    for (const auto& rule : calendar.rules()) {
        if (!rule || dynamic_cast<const schedule::InternalWeekly*>(rule.get()))
            continue;
        for (const schedule::TimeSpan& day : rule->occurrences(span))
            days.insert(day.begin().date());
    }
    std::vector<std::pair<boost::gregorian::date, boost::gregorian::date>> runs;
    for (const boost::gregorian::date& day : days) {
        if (!runs.empty() && runs.back().second + boost::gregorian::days(1) == day)
            runs.back().second = day;
        else
            runs.emplace_back(day, day);
    }
    return runs;
}

}  // namespace

PrjconvExportHelper::PrjconvExportHelper(ProjectData& project, const PrjconvExportOptions& options)
    : project_(project), options_(options)
{
    std::vector<const Activity*> activities;
    schedule().listActivities(activities, true);
    int number = 0;
    for (const Activity* activity : activities) {
        ++number;
        taskIds_[activity] = number;
        taskUniqueIds_[activity] = number;
    }
}

bool PrjconvExportHelper::switchOn(ImExOption option) const
{
    return isSwitchOn(options_.switches, option);
}

LayoutData& PrjconvExportHelper::layout() const
{
    LayoutData* layout = project_.activeLayout();
    if (!layout || !layout->storepoint())
        throw std::runtime_error("Export failure: The project has no schedule to export");
    return *layout;
}

ActivityManager& PrjconvExportHelper::schedule() const
{
    return *layout().storepoint()->activityManager();
}

int PrjconvExportHelper::taskNumber(const Activity* activity) const
{
    const auto it = taskUniqueIds_.find(activity);
    return it == taskUniqueIds_.end() ? 0 : it->second;
}

bool PrjconvExportHelper::convert(mpp::project& model) const
{
    model.code_page = "1252";
    bool ok = convertDefaults(model);
    ok = convertCurrency(model) && ok;
    ok = convertProperties(model) && ok;
    ok = convertCalendars(model) && ok;
    ok = convertTasks(model) && ok;
    return ok;
}

bool PrjconvExportHelper::convertDefaults(mpp::project& model) const
{
    if (switchOn(ImExOption::WorkUnit))
        model.work_format = workFormatOf(project_.baseUnit());
    if (isXml())
        model.new_task_start_date = project_.properties().newTasksStartToday;
    return true;
}

bool PrjconvExportHelper::convertCurrency(mpp::project& model) const
{
    const CurrencyOptions& c = layout().currencyOptions();
    model.currency.symbol = utf8Of(c.symbol);
    model.currency.symbol_position = c.position;
    model.currency.digits = c.digits;
    model.currency.thousands_separator = utf8Of(c.thousandsSeparator);
    model.currency.decimal_separator = utf8Of(c.decimalSeparator);
    return true;
}

bool PrjconvExportHelper::convertProperties(mpp::project& model) const
{
    mpp::project_info& info = model.info;
    const ProjectProperties& properties = project_.properties();
    const Storepoint& storepoint = *layout().storepoint();
    if (switchOn(ImExOption::ProjectName))
        info.title = utf8Of(project_.title());
    if (switchOn(ImExOption::Company))
        info.company = utf8Of(properties.company);
    if (switchOn(ImExOption::Manager))
        info.manager = utf8Of(properties.manager);
    if (switchOn(ImExOption::Comments))
        info.comments = utf8Of(properties.comments);
    if (switchOn(ImExOption::BaseCalendarName))
        info.calendar_name = utf8Of(options_.baseCalendar);
    if (switchOn(ImExOption::ProjectStart))
        info.start_date = stampOf(storepoint.projectStart());
    if (switchOn(ImExOption::Subject))
        info.subject = utf8Of(properties.subject);
    if (switchOn(ImExOption::Author))
        info.author = utf8Of(properties.author);
    if (isXml() && switchOn(ImExOption::Category))
        info.category = utf8Of(properties.category);
    if (switchOn(ImExOption::Keywords))
        info.keywords = utf8Of(properties.keywords);
    if (isXml() && switchOn(ImExOption::Revision))
        info.revision = int(std::min<uint32_t>(properties.revision, INT32_MAX));
    // The data date names the first day of work still to do; a status date
    // names the last moment of work done, and one at the end of the day's
    // work (17:00, as MS Project writes it) has that day done. The start of
    // the data date's day says the one without the other.
    if (isXml() && switchOn(ImExOption::StatusDate) && !storepoint.dataDate.is_special())
        info.status_date = stampOf(ptime(storepoint.dataDate.date()));
    if (isXml() && switchOn(ImExOption::CreationDate))
        info.creation_date = stampOf(project_.creationTime());
    return true;
}

bool PrjconvExportHelper::convertCalendars(mpp::project& model) const
{
    if (!switchOn(ImExOption::Calendars))
        return false;
    // By name, so that the calendars' numbers do not depend on the order
    // the set happens to keep.
    std::set<std::string> names;
    for (const wxString& name : options_.calendarNames)
        names.insert(utf8Of(name));
    const ActivityManager& activities = schedule();
    if (isXml() && switchOn(ImExOption::Tasks)) {
        // A task names its own calendar, which the file must then hold.
        std::vector<const Activity*> listed;
        activities.listActivities(listed, true);
        for (const Activity* activity : listed)
            if (!activities.usesDefaultCalendar(activity))
                if (const auto calendar = activities.calendarOf(activity))
                    names.insert(calendar->getName());
    }
    const Storepoint& storepoint = *layout().storepoint();
    int uid = 0;
    for (const std::string& name : names) {
        std::shared_ptr<schedule::Calendar> found;
        for (const auto& calendar : activities.calendars())
            if (calendar && calendar->getName() == name)
                found = calendar;
        if (!found) {
            LOG(WARNING) << "No calendar \"" << name << "\" to export";
            continue;
        }
        auto cal = std::make_shared<mpp::calendar>();
        cal->uid = ++uid;
        cal->name = name;
        cal->is_base_calendar = name == utf8Of(options_.baseCalendar);
        cal->base_calendar_uid = -1;
        for (mpp::week_day& day : cal->week) {
            day.working = mpp::calendar_day::working;
            day.count = 2;
            day.times[0] = {mpp::duration(8, 0, 0), mpp::duration(12, 0, 0)};
            day.times[1] = {mpp::duration(13, 0, 0), mpp::duration(17, 0, 0)};
        }
        for (const auto& rule : found->rules()) {
            const auto weekly = std::dynamic_pointer_cast<schedule::InternalWeekly>(rule);
            if (!weekly || weekly->weekday() > 6)
                continue;
            mpp::week_day& day = cal->week[weekly->weekday()];
            day = mpp::week_day{};
            day.working = mpp::calendar_day::non_working;
        }
        // Holidays and the other non-work rules go as the days they give,
        // as far as the schedule reaches.
        for (const auto& [from, to] : nonWorkRuns(*found, storepoint)) {
            auto exception = std::make_shared<mpp::calendar_exception>();
            exception->from_date = stampOf(ptime(from));
            exception->to_date = stampOf(ptime(to, boost::posix_time::minutes(23 * 60 + 59)));
            exception->working = mpp::calendar_day::non_working;
            cal->exceptions.push_back(exception);
        }
        model.calendars.emplace(name, cal);
    }
    return uid > 0;
}

bool PrjconvExportHelper::convertTasks(mpp::project& model) const
{
    if (!switchOn(ImExOption::Tasks))
        return true;
    std::vector<const Activity*> activities;
    schedule().listActivities(activities, true);
    for (const Activity* activity : activities) {
        auto task = std::make_shared<mpp::task>();
        convertTask(*activity, *task);
        // MS Project XML names a task's own calendar; MPX has no place for
        // it, so its tasks follow the base calendar.
        if (isXml() && !schedule().usesDefaultCalendar(activity))
            if (const auto calendar = schedule().calendarOf(activity)) {
                const auto exported = model.calendars.find(calendar->getName());
                if (exported != model.calendars.end()) {
                    task->calendar = exported->second;
                    task->calendar_uid = exported->second->uid;
                }
            }
        model.tasks.emplace(task->uid, task);
    }
    return true;
}

void PrjconvExportHelper::convertTask(const Activity& a, mpp::task& t) const
{
    const auto id = taskIds_.find(&a);
    t.id = id == taskIds_.end() ? -1 : id->second;
    t.uid = taskNumber(&a);
    t.name = utf8Of(a.getDescription());
    t.outline_level = "1";
    t.priority = 500;
    t.fixed_cost_accrual = mpp::accrual::prorated;
    t.type = 0;
    if (isXml())
        t.created = stampOf(a.getCreationTime());

    // A start at the start of its day's work, a finish at its end; a
    // milestone's one moment as both.
    const MilestoneDays days(layout().storepoint());
    const auto startOf = [&a, &days](const ptime& start, const ptime& last) {
        const ShownPeriod p = shownPeriod(days, a, start, last);
        return atHour(p.start, p.startAtDayEnd ? 17 : 8);
    };
    const auto finishOf = [&a, &days](const ptime& start, const ptime& last) {
        const ShownPeriod p = shownPeriod(days, a, start, last);
        return atHour(p.finish, p.finishAtDayEnd ? 17 : 8);
    };
    t.start = startOf(a.currentStart(), a.currentLast());
    t.finish = finishOf(a.currentStart(), a.currentLast());
    t.early_start = t.start;
    t.early_finish = t.finish;
    // A finish milestone goes as a task without duration, which is what
    // the import takes for one; flagged, it would come back as a start
    // milestone and lose the relationships only a finish allows.
    t.milestone = a.getType() == Activity::StartMilestone;
    t.critical = a.totalFloat().count < 1;
    t.late_start = startOf(a.lateStart(), a.lateLast());
    t.late_finish = finishOf(a.lateStart(), a.lateLast());
    // A schedule never run has no floats to state: its tasks go without
    // slack rather than with a slack of 0, which would call them critical.
    if (isReal(a.earlyFinish())) {
        t.free_slack = lengthOf(a.earlyFinish(), a.freeFloat());
        t.total_slack = lengthOf(a.earlyFinish(), a.totalFloat());
        t.free_slack_stated = true;
        t.total_slack_stated = true;
    }
    t.percent_complete = a.percentComplete() / 100.0;
    t.cost = moneyOf(a.totalCost());

    const bool started = a.isStarted();
    const bool finished = a.isFinished();
    if (started)
        t.actual_start = t.start;
    if (finished)
        t.actual_finish = t.finish;
    if ((started || finished) && isReal(a.actualStart()) && isReal(a.earlyFinish())) {
        try {
            const ptime worked = schedule::operator-(a.earlyFinish(), a.remainingDuration());
            t.actual_duration.seconds =
                std::int64_t(schedule::unitsBetween(a.actualStart(), worked, schedule::Day)) * 8 *
                3600;
        } catch (const std::exception&) {
            t.actual_duration = mpp::duration();
        }
    }
    t.actual_cost = started || finished ? moneyOf(a.billed()) : 0;
    t.duration = lengthOf(a.currentStart(), a.duration());
    t.remaining_duration = lengthOf(a.currentStart(), a.remainingDuration());
    t.remaining_cost = t.cost - t.actual_cost;

    const Constraint& constraint = a.getConstraint();
    if (constraint.type != Constraint::AsSoonAsPossible) {
        t.constraint_type = constraint.type >= 1 && constraint.type <= 7 ? int(constraint.type) : 0;
        t.constraint_date = stampOf(exportedConstraintTime(constraint));
    }

    t.notes = utf8Of(notesWithIdentifier(a.getNotes(), a.getId()));

    const ptime epoch(boost::gregorian::date(1970, 1, 1));
    for (const Relationship& r : a.predecessors()) {
        mpp::task_link link;
        link.task_uid = taskNumber(r.getPredecessor());
        link.type = linkType(r.getType());
        link.lag = lengthOf(epoch, r.getLag());
        link.lag_format = mpp::duration_format::days;
        t.predecessors.push_back(link);
    }
}

}  // namespace qrvexp
