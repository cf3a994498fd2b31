// The tasks of an XER file become activities: dates kept to their
// calendar days, durations and total float measured as work of the
// activity's calendar between dates, free float from its hour count.
#include <array>
#include <initializer_list>
#include <set>

#include <glog/logging.h>

#include "base/text.h"
#include "calendar/calendar.h"
#include "imex/atcompletion.h"
#include "imex/xerdatabase.h"
#include "imex/xerdaterange.h"
#include "imex/xerimportengine.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace qrvimp {

namespace {

enum TaskColumn {
    TaskId = 0,
    ProjId,
    WbsId,
    ClndrId,
    CompletePctType,
    TaskType,
    DurationType,
    StatusCode,
    TaskCode,
    TaskName,
    TotalFloatHours,
    FreeFloatHours,
    RemainingHours,
    TargetHours,
    ConstraintDate,
    ActualStart,
    ActualEnd,
    LateStart,
    LateEnd,
    EarlyStart,
    EarlyEnd,
    RemainingStart,
    RemainingEnd,
    ConstraintType,
    TargetStart,
    TargetEnd,
};

const char kTaskQuery[] =
    "SELECT task_id, proj_id, wbs_id, clndr_id, complete_pct_type, task_type, duration_type, "
    "status_code, task_code, task_name, total_float_hr_cnt, free_float_hr_cnt, "
    "remain_drtn_hr_cnt, target_drtn_hr_cnt, cstr_date, act_start_date, act_end_date, "
    "late_start_date, late_end_date, early_start_date, early_end_date, restart_date, reend_date, "
    "cstr_type, target_start_date, target_end_date FROM TASK";

const char* const kColumnNames[] = {
    "task_id",
    "proj_id",
    "wbs_id",
    "clndr_id",
    "complete_pct_type",
    "task_type",
    "duration_type",
    "status_code",
    "task_code",
    "task_name",
    "total_float_hr_cnt",
    "free_float_hr_cnt",
    "remain_drtn_hr_cnt",
    "target_drtn_hr_cnt",
    "cstr_date",
    "act_start_date",
    "act_end_date",
    "late_start_date",
    "late_end_date",
    "early_start_date",
    "early_end_date",
    "restart_date",
    "reend_date",
    "cstr_type",
    "target_start_date",
    "target_end_date",
};

Activity::Type activityType(std::string_view text)
{
    if (text == "TT_Mile")
        return Activity::StartMilestone;
    if (text == "TT_FinMile")
        return Activity::FinishMilestone;
    return Activity::Task;
}

Constraint::Type constraintType(std::string_view text)
{
    static const std::pair<const char*, Constraint::Type> kTypes[] = {
        {"CS_ALAP", Constraint::AsLateAsPossible}, {"CS_MEOA", Constraint::FinishNoEarlier},
        {"CS_MEOB", Constraint::FinishNoLater},    {"CS_MANDSTART", Constraint::MustStartOn},
        {"CS_MSO", Constraint::MustStartOn},       {"CS_MANDFIN", Constraint::MustFinishOn},
        {"CS_MEO", Constraint::MustFinishOn},      {"CS_MSOA", Constraint::StartNoEarlier},
        {"CS_MSOB", Constraint::StartNoLater},
    };
    for (const auto& [name, type] : kTypes)
        if (text == name)
            return type;
    return Constraint::AsSoonAsPossible;
}

boost::posix_time::ptime startOfDay(const boost::posix_time::ptime& t)
{
    return boost::posix_time::ptime(t.date());
}

// 00:00 of the next day: the exclusive end of the day.
boost::posix_time::ptime endOfDay(const boost::posix_time::ptime& t)
{
    return boost::posix_time::ptime(t.date() + boost::gregorian::days(1));
}

// Reads the dates of one task row, noting each that is present but no date.
class TaskRow {
public:
    TaskRow(const XerStatement& row, ImportProblems& problems) : row_(row), problems_(problems) {}

    // The name the row goes by in messages.
    void setLabel(const wxString& label) { label_ = label; }

    std::optional<std::string_view> text(int column) const { return row_.text(column); }

    // Each date column is read, and a bad one noted, once per row.
    std::optional<boost::posix_time::ptime> date(int column)
    {
        auto& memo = dates_[std::size_t(column)];
        if (!memo)
            memo = readDate(column);
        return *memo;
    }

    std::optional<double> hours(int column) const
    {
        const std::optional<std::string_view> t = row_.text(column);
        if (!t)
            return std::nullopt;
        const std::optional<double> value = parseXerHours(*t);
        if (!value)
            note(column, "is not a number of hours");
        return value;
    }

    void note(int column, const char* what) const
    {
        problems_.add(wxString::Format("TASK %s: %s \"%s\" %s", label_, kColumnNames[column],
                                       row_.wxText(column), what));
    }

private:
    std::optional<boost::posix_time::ptime> readDate(int column) const
    {
        const std::optional<std::string_view> t = row_.text(column);
        if (!t)
            return std::nullopt;
        if (xerDateOutsideScheduleYears(*t)) {
            note(column, xerDateOutsideScheduleYearsNote());
            return std::nullopt;
        }
        try {
            const boost::posix_time::ptime value = parseXerDateTime(*t);
            // Day arithmetic needs room on both sides of the date.
            if (!value.is_special() && value.date().year() < 9999 && value.date().year() > 1400)
                return value;
        } catch (const std::runtime_error&) {
        }
        note(column, "is not a date");
        return std::nullopt;
    }

    const XerStatement& row_;
    ImportProblems& problems_;
    wxString label_;
    std::array<std::optional<std::optional<boost::posix_time::ptime>>, 26> dates_;
};

// The work of `calendar` between two instants, in `unit`; nothing when the
// calendar cannot measure it.
std::optional<schedule::BaseSpan> workBetween(const schedule::Calendar& calendar,
                                              const boost::posix_time::ptime& from,
                                              const boost::posix_time::ptime& to,
                                              schedule::BaseUnit unit)
{
    if (from.is_special() || to.is_special())
        return std::nullopt;
    try {
        return calendar.workDuration(schedule::TimeRange(from, to, unit));
    } catch (const std::exception& e) {
        LOG(WARNING) << "Could not measure work time: " << e.what();
        return std::nullopt;
    }
}

}  // namespace

bool XerImportEngine::importActivities()
{
    XerStatement count(*database_, "SELECT COUNT(*) FROM TASK");
    if (!count.prepared())
        return true;
    const double rows = count.step() == XerStatement::Step::Row
                            ? double(parseXerId(count.stdText(0)).value_or(0))
                            : 0.0;
    XerStatement tasks(*database_, kTaskQuery);
    if (!tasks.prepared())
        return true;

    ActivityManager& activities = schedule();
    std::vector<wxString> codeNames;
    activities.listActivityCodeNames(codeNames);
    const schedule::BaseUnit unit = project_->baseUnit();
    // Measures tasks that have no calendar at all, as the scheduler does.
    const schedule::Calendar allWork("");

    int shown = 0;
    double done = 0;
    for (XerStatement::Step step; (step = tasks.step()) != XerStatement::Step::Done; ++done) {
        if (step == XerStatement::Step::Error)
            return false;
        TaskRow row(tasks, problems_);

        // Identifier: the task code, unless it is missing or already taken.
        const std::optional<std::string_view> code = row.text(TaskCode);
        wxString id = code ? tasks.wxText(TaskCode) : wxString();
        row.setLabel(id.empty() ? "with task_id " + tasks.wxText(TaskId) : id);
        if (id.empty()) {
            id = fallbackActivityId();
        } else if (activities.hasActivity(id)) {
            const wxString taken = id;
            id = fallbackActivityId();
            problems_.add("TASK " + taken +
                          ": the activity ID is used by an earlier task; this "
                          "task (task_id " +
                          tasks.wxText(TaskId) + ") is imported as " + id);
        }
        Activity activity(id, unit);

        // Calendar: the task's own when the file has it, else the default.
        CalendarPtr calendar;
        bool ownCalendar = false;
        if (const auto clndr = row.text(ClndrId)) {
            const std::optional<uint32_t> clndrId = parseXerId(*clndr);
            const auto found = clndrId ? calendars_.find(*clndrId) : calendars_.end();
            if (found != calendars_.end()) {
                calendar = found->second;
                ownCalendar = true;
            } else {
                row.note(ClndrId, "names no calendar of the file; the default calendar is used");
            }
        }
        if (!calendar)
            calendar = activities.getDefaultCalendar();
        const schedule::Calendar& measure = calendar ? *calendar : allWork;

        if (row.text(TaskName))
            activity.setDescription(tasks.wxText(TaskName));
        if (const auto type = row.text(TaskType))
            activity.setType(activityType(*type));
        const bool startMilestone = activity.getType() == Activity::StartMilestone;

        // The dates the activity stands at: its early dates, else its
        // remaining ones (which newer files write instead), else, for work
        // done, its actual dates (where a reschedule puts them), else its
        // target dates.
        const auto firstDate =
            [&](std::initializer_list<int> columns) -> std::optional<boost::posix_time::ptime> {
            for (int column : columns)
                if (const auto t = row.date(column))
                    return t;
            return std::nullopt;
        };
        // An end at the very moment of its start, a time of day written, is
        // one moment. Dates written without their times (both at midnight)
        // are a task of that one day, which ends with the day.
        const bool milestone = activity.isMilestoneOrFlag();
        const auto atOneMoment = [milestone](const std::optional<boost::posix_time::ptime>& end,
                                             const std::optional<boost::posix_time::ptime>& start) {
            return !milestone && start && end && *end == *start &&
                   end->time_of_day() != boost::posix_time::time_duration(0, 0, 0);
        };
        // A task the row plans to be of no length ends at its one moment,
        // where it starts, not at the end of that day: its planned hours
        // are 0, else its target dates are one moment, else its own dates
        // are (the early or remaining ones of a task not started, which are
        // its plan; the actual ones of a finished task). Only such a task:
        // a task under way with no work left has its remaining dates at one
        // moment too (the data date), and ended there it would finish the
        // day before it started.
        const std::optional<double> targetHours = row.hours(TargetHours);
        const bool noPlannedLength = [&] {
            if (milestone)
                return false;
            if (targetHours)
                return *targetHours == 0.0;
            if (row.date(TargetStart) && row.date(TargetEnd))
                return atOneMoment(row.date(TargetEnd), row.date(TargetStart));
            if (!row.date(ActualStart))
                return atOneMoment(firstDate({EarlyEnd, RemainingEnd}),
                                   firstDate({EarlyStart, RemainingStart}));
            return atOneMoment(row.date(ActualEnd), row.date(ActualStart));
        }();
        const auto endsAtItsStart = [&](const boost::posix_time::ptime& end,
                                        const std::optional<boost::posix_time::ptime>& start) {
            return noPlannedLength && atOneMoment(end, start);
        };
        const auto endAt = [&](const boost::posix_time::ptime& end,
                               const std::optional<boost::posix_time::ptime>& start) {
            return endsAtItsStart(end, start) ? startOfDay(end) : endOfDay(end);
        };
        const auto start = firstDate({EarlyStart, RemainingStart, ActualStart, TargetStart});
        if (start)
            activity.setEarlyStart(startOfDay(*start));
        if (!startMilestone)
            if (const auto t = firstDate({EarlyEnd, RemainingEnd, ActualEnd, TargetEnd}))
                activity.setEarlyFinish(endAt(*t, start));
        if (const auto t = row.date(ActualStart))
            activity.setActualStart(startOfDay(*t));
        if (!startMilestone)
            if (const auto t = row.date(ActualEnd))
                activity.setActualFinishAndStart(endAt(*t, row.date(ActualStart)));
        activity.setCurrentStart(activity.isStarted() ? activity.actualStart()
                                                      : activity.earlyStart());
        activity.setCurrentFinish(activity.isFinished() ? activity.actualFinish()
                                                        : activity.earlyFinish());

        // Work from the start of one date's day to the end of another's; a
        // finish before its start measures nothing. Two dates at one moment
        // measure no work where `oneMomentIsNone` holds.
        const auto between = [&](int startColumn, int endColumn, schedule::BaseUnit spanUnit,
                                 bool oneMomentIsNone) -> std::optional<schedule::BaseSpan> {
            const auto from = row.date(startColumn);
            const auto to = row.date(endColumn);
            if (!from || !to)
                return std::nullopt;
            if (oneMomentIsNone && atOneMoment(to, from))
                return schedule::BaseSpan(0, spanUnit);
            const auto span = workBetween(measure, startOfDay(*from), endOfDay(*to), spanUnit);
            if (span && span->count < 0) {
                row.note(endColumn, "lies before its start");
                return std::nullopt;
            }
            return span;
        };

        // Original duration: the work between the target dates; where the
        // file has none to measure, its count of planned hours, which is the
        // duration the writing tool keeps for the task (a task under way has
        // early dates for its remaining work only, and a task not yet
        // scheduled may have no dates at all); else the early dates; an
        // activity not started has all of it still to do, so its remaining
        // dates serve as well.
        std::optional<schedule::BaseSpan> original =
            between(TargetStart, TargetEnd, activity.duration().unit, noPlannedLength);
        if (!original && targetHours && !milestone) {
            original = workSpanFromXerHours(*targetHours, activity.duration().unit,
                                            hoursOf(calendar.get()));
            if (!original) {
                row.note(TargetHours, "is out of range");
            } else if (original->count < 0) {
                row.note(TargetHours, "is negative; the duration is taken from the dates");
                original.reset();
            }
        }
        if (!original)
            original = between(EarlyStart, EarlyEnd, activity.duration().unit, noPlannedLength);
        if (!original && activity.isNotStarted())
            original =
                between(RemainingStart, RemainingEnd, activity.duration().unit, noPlannedLength);
        if (original)
            activity.setDuration(*original);
        // A row with a start and no finish (or the reverse) would leave the
        // activity without the other end.
        settleOpenEnd(activity, calendar.get());

        const auto atCompletion =
            workBetween(measure, activity.currentStart(), activity.currentFinish(),
                        activity.atCompletionDuration().unit);
        if (atCompletion && atCompletion->count >= 0)
            activity.setAtCompletionDuration(*atCompletion);
        else if (atCompletion)
            problems_.add("TASK " + id + ": its current finish lies before its start");

        // Remaining duration: the file's count of remaining hours, which is
        // what the writing tool schedules by whatever its percent-complete
        // type, else the work between the remaining dates.
        std::optional<schedule::BaseSpan> remaining;
        if (const auto hours = row.hours(RemainingHours)) {
            remaining = workSpanFromXerHours(*hours, activity.remainingDuration().unit,
                                             hoursOf(calendar.get()));
            if (!remaining)
                row.note(RemainingHours, "is out of range");
        }
        // Remaining dates at one moment leave no work: of a task under way
        // (the writing tool puts both at the data date), or of a task of no
        // length; for a task not started that has a length they are its
        // plan, which measures whole days.
        if (!remaining)
            remaining = between(RemainingStart, RemainingEnd, activity.remainingDuration().unit,
                                activity.isStarted() || noPlannedLength);
        // No work left is the work done only of a task that has some: a task
        // of no length not yet started has nothing to do, and is not
        // finished by it.
        if (remaining && remaining->count == 0 && noPlannedLength && activity.isNotStarted())
            remaining.reset();
        if (remaining && !activity.setRemainingDuration(*remaining))
            row.note(RemainingHours, "is negative; the remaining duration is left as it was");

        // The float is the work from where the activity stands to its late
        // date: a start milestone stands where its day's work starts, and
        // its late finish is that moment too; a task of no length ends late
        // at its late start, as it ends early at its early start.
        UnstatedFloats unstated{id, true, true};
        if (const auto lateEnd = row.date(LateEnd))
            if (const auto span =
                    startMilestone ? workBetween(measure, activity.currentStart(),
                                                 startOfDay(*lateEnd), activity.totalFloat().unit)
                                   : workBetween(measure, activity.currentFinish(),
                                                 endAt(*lateEnd, row.date(LateStart)),
                                                 activity.totalFloat().unit)) {
                activity.setTotalFloat(*span);
                unstated.total = false;
            }

        if (const auto hours = row.hours(FreeFloatHours)) {
            if (const auto span = spanFromXerHours(*hours, unit, hoursOf(calendar.get()))) {
                activity.setFreeFloat(*span);
                unstated.free = false;
            } else {
                row.note(FreeFloatHours, "is out of range");
            }
        }

        if (const auto type = row.text(ConstraintType))
            if (const auto t = row.date(ConstraintDate))
                activity.setConstraint(Constraint(constraintType(*type), startOfDay(*t)));

        // Floats the row does not state are a schedule run's, once every
        // activity and relationship is in.
        if (activities.addActivity(activity) && (unstated.total || unstated.free))
            unstatedFloats_.push_back(unstated);

        // WBS values: the node's own, its ancestors', "<none>" for the
        // levels below it.
        if (const auto wbsText = row.text(WbsId)) {
            const std::optional<uint32_t> wbsId = parseXerId(*wbsText);
            const auto parents = wbsId ? wbsParents_.find(*wbsId) : wbsParents_.end();
            const auto own = wbsId ? wbsCodes_.find(*wbsId) : wbsCodes_.end();
            if (parents != wbsParents_.end() && own != wbsCodes_.end()) {
                std::set<wxString> unset(codeNames.begin(), codeNames.end());
                activities.setCodeValue(id, own->second.first, own->second.second);
                unset.erase(own->second.first);
                for (uint32_t ancestor : parents->second) {
                    const auto entry = wbsCodes_.find(ancestor);
                    if (entry == wbsCodes_.end())
                        continue;
                    activities.setCodeValue(id, entry->second.first, entry->second.second);
                    unset.erase(entry->second.first);
                }
                for (const wxString& name : unset)
                    activities.setCodeValue(id, name, noneCodeValue);
            }
        }

        if (ownCalendar)
            activities.setActivityCalendar(activities.findActivity(id), calendar);
        if (const auto taskId = tasks.text(TaskId))
            taskIds_[std::string(*taskId)] = id;
        else
            problems_.add("TASK " + id + " has no task_id: nothing can refer to it");

        const int value = rows > 0 ? int(done / rows * 25.0) : 0;
        if (value != shown) {
            updateProgress(50 + value, "Creating activities");
            shown = value;
        }
    }
    return true;
}

}  // namespace qrvimp
