/*
 * Computes the cells of the export's tables: each column pairs a field name with a getter that
 * turns one row's context into text. The getters share helpers that write spans as hours, place
 * starts and finishes within a day's work and pick XER codes. Identifiers come from the row's
 * allocator as a cell is computed, so the order of columns decides which item is numbered first. A
 * getter may read the row's pointers without checks, so the caller must fill the items named by
 * `needs` before the table is written.
 */
#include "imex/xerexportcolumns.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "base/text.h"
#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "imex/constraintexport.h"
#include "imex/exporteddates.h"
#include "imex/exportfile.h"
#include "imex/xerformat.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace qrvexp {

namespace {

using Row = XerRowContext;
using boost::posix_time::ptime;

std::string idText(uint32_t id)
{
    return std::to_string(id);
}

// Spans are written as hours by the hours per unit the import reads them
// with: a calendar written here carries no hour figures of its own, so
// days of 8 hours, weeks of 40, months of 172 and years of 2000. Minutes
// and seconds give fractions of an hour.
std::string xerHoursText(double hours)
{
    // Whole hours go out without a decimal point: 24.0 gives "24". The limit keeps the cast inside
    // int64_t and inside the whole numbers a double holds exactly; infinities and NaN fail the
    // test too.
    if (hours == std::trunc(hours) && std::fabs(hours) < 9.0e15)
        return std::to_string(int64_t(hours));
    char buffer[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same double,
    // with a point whatever the locale: 1.5 gives "1.5". A value too long for the buffer gives an
    // empty cell.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, hours, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string hours(const schedule::BaseSpan& span)
{
    // A span of 3 days becomes 3 * 8 = 24 hours, a negative one of 2 days -16. The multiplication
    // is done in double, so a large count of a long unit does not overflow an integer.
    return xerHoursText(double(span.count) * qrvimp::XerHours().perUnit(span.unit));
}

const ActivityManager* scheduleOf(const Row& row)
{
    return row.storepoint ? row.storepoint->activityManager() : nullptr;
}

// The names of the exported schedule's milestone days.
MilestoneDays milestoneDays(const Row& row)
{
    // A row without a project passes null instead of a storepoint, so the date helpers can be
    // called for it too.
    return MilestoneDays(row.project ? &exportedStorepoint(row.project) : nullptr);
}

// The start, or the finish, of the period from `start` to `last` of an
// activity as a row writes it: at the start or at the end of its day's
// work; a milestone's one moment as both.
std::string startText(const Row& row, const ptime& start, const ptime& last)
{
    // Both ends are needed even for one cell, since shownPeriod settles the two together.
    // finishText passes the same pair, which keeps the two cells of a period consistent.
    const ShownPeriod p = shownPeriod(milestoneDays(row), *row.activity, start, last);
    return p.startAtDayEnd ? qrvimp::formatXerFinish(p.start) : qrvimp::formatXerStart(p.start);
}

std::string finishText(const Row& row, const ptime& start, const ptime& last)
{
    const ShownPeriod p = shownPeriod(milestoneDays(row), *row.activity, start, last);
    return p.finishAtDayEnd ? qrvimp::formatXerFinish(p.finish) : qrvimp::formatXerStart(p.finish);
}

// The work day the remaining duration starts on: back from the finish by
// the remaining work of the row's calendar.
std::string earlyStartText(const Row& row)
{
    const Activity& a = *row.activity;
    // A finished activity has no remaining work, so its early start and restart cells stay empty;
    // act_start_date carries its start instead.
    if (a.isFinished())
        return {};
    if (a.isMilestoneOrFlag())
        return startText(row, a.currentStart(), a.currentLast());
    ptime start = a.currentStart();
    // Without a calendar, or with a finish that is no real date, there is nothing to count back
    // from and the current start is written.
    if (row.calendar && !a.currentFinish().is_special()) {
        const schedule::BaseSpan remaining = a.remainingDuration();
        try {
            // Adding a negative span counts backwards. With 4 of 10 days left, -4 days are added
            // to the finish, so the cell shows where the remaining work begins and not where the
            // activity began.
            start = row.calendar->addWork(a.currentFinish(),
                                          schedule::BaseSpan(-remaining.count, remaining.unit));
        } catch (const std::exception&) {
            // Out of the calendar's range: the current start stands.
        }
    }
    return qrvimp::formatXerStart(start);
}

// The original duration as the XER import measures it: from the day of
// the current start to the last day of that much work in the row's
// calendar. A milestone's two dates are its own date.
std::string targetDate(const Row& row, bool end)
{
    const Activity& a = *row.activity;
    const ptime start = a.currentStart();
    // Special values such as not_a_date_time cannot be written or computed with, so both target
    // cells stay empty.
    if (start.is_special())
        return {};
    if (a.isMilestoneOrFlag())
        return end ? finishText(row, start, a.currentLast())
                   : startText(row, start, a.currentLast());
    const schedule::BaseSpan duration = a.duration();
    // This test comes after the milestone branch, so a milestone still gets its dates whatever its
    // duration. For other activities no calendar or no positive duration leaves both cells empty.
    if (!row.calendar || duration.count <= 0)
        return {};
    if (!end)
        return qrvimp::formatXerStart(start);
    try {
        return qrvimp::formatXerFinish(row.calendar->lastAfter(start, duration));
    } catch (const std::exception&) {
        // Only the finish depends on the calendar's range: the start cell returned above, so it is
        // written even when this one is empty.
        return {};
    }
}

std::string earlyEndText(const Row& row)
{
    const Activity& a = *row.activity;
    // Complements act_end_date, which writes the same finish text for finished activities only: a
    // row fills the early finish or the actual one, not both.
    return a.isFinished() ? std::string() : finishText(row, a.currentStart(), a.currentLast());
}

const char* constraintCode(Constraint::Type type)
{
    // AsSoonAsPossible falls to the default and gives an empty type, in step with the cstr_date
    // column, which is empty for it as well.
    switch (type) {
        case Constraint::AsLateAsPossible:
            return "CS_ALAP";
        case Constraint::FinishNoEarlier:
            return "CS_MEOA";
        case Constraint::FinishNoLater:
            return "CS_MEOB";
        case Constraint::MustStartOn:
            return "CS_MANDSTART";
        case Constraint::MustFinishOn:
            return "CS_MANDFIN";
        case Constraint::StartNoEarlier:
            return "CS_MSOA";
        case Constraint::StartNoLater:
            return "CS_MSOB";
        default:
            return "";
    }
}

const char* relationshipCode(Relationship::Type type)
{
    // Finish to start is the default, so a type without a case of its own is written as PR_FS.
    switch (type) {
        case Relationship::StartToStart:
            return "PR_SS";
        case Relationship::StartToFinish:
            return "PR_SF";
        case Relationship::FinishToFinish:
            return "PR_FF";
        default:
            return "PR_FS";
    }
}

}  // namespace

std::string calendarDataText(const schedule::Calendar& calendar, const Storepoint& storepoint)
{
    // Sets, so a day named by two rules is written once and the days come out in ascending order
    // whatever the order of the rules.
    std::set<int> nonWorkWeekdays;
    std::set<int64_t> exceptionDays;
    // The storepoint must have an activity manager; it is read here without a check.
    const ActivityManager& schedule = *storepoint.activityManager();
    ptime last = schedule.latestEarlyFinish();
    if (last.is_special())
        last = schedule.projectFinish();
    const ptime first = storepoint.projectStart();
    // Without two real dates in order the other rules cannot be unrolled. The weekly rules need no
    // dates, so the weekdays are still written and only the exception list stays empty.
    const bool spanValid = !first.is_special() && !last.is_special() && first <= last;
    for (const auto& rule : calendar.rules()) {
        if (const auto* weekly = dynamic_cast<const schedule::InternalWeekly*>(rule.get())) {
            // A weekly rule becomes a weekday of the text and skips the unrolling below; otherwise
            // each of its days in the span would be listed as an exception as well.
            nonWorkWeekdays.insert(weekly->weekday());
            continue;
        }
        if (!spanValid)
            continue;
        // The extra microsecond keeps the span from being empty when `first` equals `last`.
        const schedule::TimeSpan span(first, last + boost::posix_time::microseconds(1));
        for (const schedule::TimeSpan& day : rule->occurrences(span))
            exceptionDays.insert(qrvimp::xerDayNumber(day.begin().date()));
    }

    std::string text = "(0||CalendarData()((0||DaysOfWeek()(";
    char buffer[160];
    for (int day = 1; day <= 7; ++day) {
        // The text counts weekdays from 1 and the rules from 0: weekday 0 of a rule is day 1 here,
        // weekday 6 is day 7. A non-work day is an entry with no shifts, a work day one with two.
        if (nonWorkWeekdays.count(day - 1))
            std::snprintf(buffer, sizeof buffer, "(0||%d()())", day);
        else
            std::snprintf(buffer, sizeof buffer,
                          "(0||%d()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))", day);
        text += buffer;
    }
    text += "))(0||Exceptions()(";
    // Exceptions are numbered from 0 in date order. A first day numbered 45000 gives
    // "(0||0(d|45000)())"; like a non-work weekday it lists no shifts.
    int index = 0;
    for (int64_t day : exceptionDays) {
        std::snprintf(buffer, sizeof buffer, "(0||%d(d|%lld)())", index++,
                      static_cast<long long>(day));
        text += buffer;
    }
    // Closes the four brackets still open: the exception list, Exceptions, the list of parts and
    // CalendarData. The parentheses in the pieces above must balance with these.
    text += "))))";
    return text;
}

const std::vector<XerColumn>& xerCalendarColumns()
{
    // Built once and shared by later exports; the getters hold no state of their own. CALENDAR is
    // the first table written, so its cells take the first identifiers: the first calendar gets
    // 1000, proj_id in the same row 1001, a second calendar 1002.
    static const std::vector<XerColumn> columns = {
        {"clndr_id", [](const Row& r) { return idText(r.idOf(XerCalendar)); }, XerCalendar},
        {"default_flag",
         [](const Row& r) {
             // Compares the calendar objects, not their names, so two calendars of one name are
             // told apart. Without a schedule the flag is "N".
             const ActivityManager* s = scheduleOf(r);
             return s && s->getDefaultCalendar() == r.calendar ? "Y" : "N";
         },
         XerCalendar | XerStorepoint},
        {"proj_id", [](const Row& r) { return idText(r.idOf(XerProject)); }, XerProject},
        {"clndr_type", [](const Row&) { return "CA_Project"; }, XerCalendar},
        {"clndr_name", [](const Row& r) { return r.calendar->getName(); }, XerCalendar},
        {"clndr_data", [](const Row& r) { return calendarDataText(*r.calendar, *r.storepoint); },
         XerCalendar | XerStorepoint},
    };
    return columns;
}

const std::vector<XerColumn>& xerProjectColumns()
{
    // The clndr_id getter tests for a calendar first: asking the allocator with a null pointer
    // would hand out an identifier that no CALENDAR row has.
    static const std::vector<XerColumn> columns = {
        {"proj_id", [](const Row& r) { return idText(r.idOf(XerProject)); }, XerProject},
        {"project_flag", [](const Row&) { return "Y"; }, 0},
        {"critical_drtn_hr_cnt",
         [](const Row& r) {
             // A project without an active layout has a threshold of 0. The count is taken in the
             // project's base unit: 2 with days as the base unit gives 2 * 8 = 16 hours.
             const LayoutData* layout = r.project->activeLayout();
             return hours(schedule::BaseSpan(layout ? layout->criticalThreshold() : 0,
                                             r.project->baseUnit()));
         },
         XerProject},
        {"last_recalc_date",
         [](const Row& r) { return qrvimp::formatXerDate(r.storepoint->dataDate, true); },
         XerStorepoint},
        {"plan_start_date",
         [](const Row& r) { return qrvimp::formatXerDate(r.storepoint->projectStart(), true); },
         XerStorepoint},
        {"name_sep_char", [](const Row&) { return "."; }, 0},
        {"proj_short_name", [](const Row& r) { return r.wbsNode->shortName; }, XerWbsNodeItem},
        {"clndr_id",
         [](const Row& r) { return r.calendar ? idText(r.idOf(XerCalendar)) : std::string(); },
         XerCalendar},
        {"loaded_scope_level", [](const Row&) { return "7"; }, 0},
    };
    return columns;
}

const std::vector<XerColumn>& xerWbsColumns()
{
    static const std::vector<XerColumn> columns = {
        {"wbs_id", [](const Row& r) { return idText(r.idOf(XerWbsNodeItem)); }, XerWbsNodeItem},
        {"proj_id", [](const Row& r) { return idText(r.idOf(XerProject)); }, XerProject},
        {"obs_id", [](const Row& r) { return idText(r.idOf(XerObs)); }, XerObs},
        {"proj_node_flag", [](const Row& r) { return r.wbsNode->parent ? "N" : "Y"; },
         XerWbsNodeItem},
        {"parent_wbs_id",
         [](const Row& r) {
             // The row's own idOf covers only its own node, so the parent is looked up in the
             // allocator directly. It returns the number the parent's row already got, since
             // parents are written before their children.
             return r.wbsNode->parent ? idText(r.ids->wbsId(r.wbsNode->parent)) : std::string();
         },
         XerWbsNodeItem},
        {"seq_num",
         [](const Row& r) {
             // The short name as a number when it is one.
             const std::string& name = r.wbsNode->shortName;
             char* end = nullptr;
             // strtoll sets errno on overflow but does not clear it on success, so an older error
             // would otherwise make a good number look bad.
             errno = 0;
             const long long value = std::strtoll(name.c_str(), &end, 10);
             // The whole text must be the number: "12" gives 12 and "007" gives 7, while "1a", an
             // empty name and one too large for long long give 0. The search for white space is
             // needed because strtoll skips it at the front, so " 5" would otherwise pass.
             const bool number = !name.empty() && end && *end == '\0' && errno == 0 &&
                                 name.find_first_of(" \t\n\r\f\v") == std::string::npos;
             return number ? std::to_string(value) : std::string("0");
         },
         XerWbsNodeItem},
        {"wbs_short_name", [](const Row& r) { return r.wbsNode->shortName; }, XerWbsNodeItem},
        {"wbs_name", [](const Row& r) { return r.wbsNode->name; }, XerWbsNodeItem},
    };
    return columns;
}

const std::vector<XerColumn>& xerTaskColumns()
{
    // An activity without a calendar gets an empty clndr_id, for the same reason as in PROJECT.
    // The early and restart columns share their getters, so each pair holds equal texts.
    static const std::vector<XerColumn> columns = {
        {"task_id", [](const Row& r) { return idText(r.idOf(XerActivity)); }, XerActivity},
        {"proj_id", [](const Row& r) { return idText(r.idOf(XerProject)); }, XerProject},
        {"wbs_id", [](const Row& r) { return idText(r.idOf(XerWbsNodeItem)); }, XerWbsNodeItem},
        {"clndr_id",
         [](const Row& r) { return r.calendar ? idText(r.idOf(XerCalendar)) : std::string(); },
         XerCalendar},
        {"complete_pct_type", [](const Row&) { return "CP_Drtn"; }, 0},
        {"task_type",
         [](const Row& r) {
             return r.activity->isStartMilestone()    ? "TT_Mile"
                    : r.activity->isFinishMilestone() ? "TT_FinMile"
                                                      : "TT_Task";
         },
         XerActivity},
        {"duration_type", [](const Row&) { return "DT_FixedDrtn"; }, 0},
        {"status_code",
         [](const Row& r) {
             // Finished is tested before started, so an activity that is both is written as
             // complete.
             return r.activity->isFinished()  ? "TK_Complete"
                    : r.activity->isStarted() ? "TK_Active"
                                              : "TK_NotStart";
         },
         XerActivity},
        {"task_code", [](const Row& r) { return qrv::toUtf8(r.activity->getId()); }, XerActivity},
        {"task_name", [](const Row& r) { return qrv::toUtf8(r.activity->getDescription()); },
         XerActivity},
        {"total_float_hr_cnt",
         [](const Row& r) {
             // Float is left empty once the activity is finished; a 0 would read as a float that
             // was computed.
             return r.activity->isFinished() ? std::string() : hours(r.activity->totalFloat());
         },
         XerActivity},
        {"free_float_hr_cnt",
         [](const Row& r) {
             return r.activity->isFinished() ? std::string() : hours(r.activity->freeFloat());
         },
         XerActivity},
        {"remain_drtn_hr_cnt", [](const Row& r) { return hours(r.activity->remainingDuration()); },
         XerActivity},
        {"target_drtn_hr_cnt", [](const Row& r) { return hours(r.activity->duration()); },
         XerActivity},
        {"cstr_date",
         [](const Row& r) {
             const Constraint& c = r.activity->getConstraint();
             return c.type == Constraint::AsSoonAsPossible
                        ? std::string()
                        : qrvimp::formatXerDate(qrvexp::exportedConstraintTime(c), true);
         },
         XerActivity},
        {"act_start_date",
         [](const Row& r) {
             const Activity& a = *r.activity;
             if (!a.isStarted())
                 return std::string();
             return startText(r, a.currentStart(), a.currentLast());
         },
         XerActivity},
        {"act_end_date",
         [](const Row& r) {
             const Activity& a = *r.activity;
             return a.isFinished() ? finishText(r, a.currentStart(), a.currentLast())
                                   : std::string();
         },
         XerActivity},
        {"late_start_date",
         [](const Row& r) {
             const Activity& a = *r.activity;
             if (a.isFinished())
                 return std::string();
             // The late dates go through the same period helper as the current ones, so a
             // milestone's late start and finish follow the same rule for the time of day.
             return startText(r, a.lateStart(), a.lateLast());
         },
         XerActivity},
        {"late_end_date",
         [](const Row& r) {
             const Activity& a = *r.activity;
             return a.isFinished() ? std::string() : finishText(r, a.lateStart(), a.lateLast());
         },
         XerActivity},
        {"early_start_date", earlyStartText, XerActivity},
        {"early_end_date", earlyEndText, XerActivity},
        {"restart_date", earlyStartText, XerActivity},
        {"reend_date", earlyEndText, XerActivity},
        {"cstr_type",
         [](const Row& r) { return std::string(constraintCode(r.activity->getConstraint().type)); },
         XerActivity},
        // Read back as the original duration; without them the import would
        // measure it between the early dates, which span only the remaining
        // work.
        {"target_start_date", [](const Row& r) { return targetDate(r, false); },
         XerActivity | XerCalendar},
        {"target_end_date", [](const Row& r) { return targetDate(r, true); },
         XerActivity | XerCalendar},
    };
    return columns;
}

const std::vector<XerColumn>& xerRelationshipColumns()
{
    // The row is the successor's: task_id names the activity that waits, pred_task_id the one it
    // waits for. TASK is written earlier, so both lookups return the numbers given there. The two
    // project columns are equal because both activities belong to the one exported project.
    static const std::vector<XerColumn> columns = {
        {"task_pred_id", [](const Row& r) { return idText(r.idOf(XerRelationship)); },
         XerRelationship},
        {"task_id",
         [](const Row& r) { return idText(r.ids->activityId(r.relationship.getSuccessor())); },
         XerRelationship | XerStorepoint},
        {"pred_task_id",
         [](const Row& r) { return idText(r.ids->activityId(r.relationship.getPredecessor())); },
         XerRelationship | XerStorepoint},
        {"proj_id", [](const Row& r) { return idText(r.idOf(XerProject)); }, XerProject},
        {"pred_proj_id", [](const Row& r) { return idText(r.idOf(XerProject)); }, XerProject},
        {"pred_type",
         [](const Row& r) { return std::string(relationshipCode(r.relationship.getType())); },
         XerRelationship},
        {"lag_hr_cnt", [](const Row& r) { return hours(r.relationship.getLag()); },
         XerRelationship},
    };
    return columns;
}

const std::vector<XerColumn>& xerObsColumns()
{
    // This identifier must equal obs_id in PROJWBS, which holds as long as both rows carry the
    // same `obs` pointer.
    static const std::vector<XerColumn> columns = {
        {"obs_id", [](const Row& r) { return idText(r.idOf(XerObs)); }, XerObs},
    };
    return columns;
}

}  // namespace qrvexp
