#include "imex/prjconvimport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include <glog/logging.h>
#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "base/clock.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "convert/codes.h"
#include "convert/mspdivalues.h"
#include "convert/project.h"
#include "imex/atcompletion.h"
#include "imex/importui.h"
#include "imex/prjconvoutline.h"
#include "imex/prjconvvalues.h"
#include "layout/layoutdata.h"
#include "model/activityid.h"
#include "model/activitymanager.h"
#include "model/defaultcalendars.h"
#include "model/relationshiprules.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace qrvimp {

namespace {

using boost::posix_time::ptime;

// The extra text columns a task's values become activity codes from.
constexpr std::size_t kCodeColumns = 6;
// How far a calendar's chain of base calendars is followed.
constexpr int kBaseDepth = 16;

ptime midnightOf(const ptime& t)
{
    return ptime(t.date());
}

ptime nextDay(const ptime& t)
{
    return ptime(t.date() + boost::gregorian::days(1));
}

// The calendar of the model that `cal` takes its days "as the base" from.
const mpp::calendar* baseOf(const mpp::project& model, const mpp::calendar& cal)
{
    if (cal.is_base_calendar || cal.base_calendar_uid < 0 || cal.base_calendar_uid == cal.uid)
        return nullptr;
    for (const auto& entry : model.calendars)
        if (entry.second && entry.second->uid == cal.base_calendar_uid)
            return entry.second.get();
    return nullptr;
}

// Whether weekday d is worked, following days "as the base calendar" to
// the base; a day that names no base is worked.
bool worksOn(const mpp::project& model, const mpp::calendar& cal, int d)
{
    const mpp::calendar* c = &cal;
    for (int depth = 0; c && depth < kBaseDepth; ++depth) {
        const int working = c->week[std::size_t(d)].working;
        if (working != mpp::calendar_day::as_base)
            return working != 0;
        c = baseOf(model, *c);
    }
    return true;
}

Relationship::Type wantedType(int linkType)
{
    switch (linkType) {
        case 0:
            return Relationship::FinishToFinish;
        case 1:
            return Relationship::FinishToStart;
        case 2:
            return Relationship::StartToFinish;
        case 3:
            return Relationship::StartToStart;
        default:
            return Relationship::Unset;
    }
}

}  // namespace

PrjconvImportHelper::PrjconvImportHelper(PrjconvImportOptions& options, ProjectData& project,
                                         const mpp::project& model, ImportProblems& problems,
                                         ImportProgress* progress)
    : options_(options),
      project_(project),
      model_(model),
      problems_(problems),
      progress_(progress),
      outline_(std::make_unique<PrjconvOutline>(model))
{
    progressMaximum_ = int(model_.calendars.size() + 13 * model_.tasks.size() +
                           model_.task_field_names.size() + 25);
}

PrjconvImportHelper::~PrjconvImportHelper() = default;

std::size_t PrjconvImportHelper::importableTasks(const mpp::project& model)
{
    const PrjconvOutline outline(model);
    std::size_t count = 0;
    for (const auto& [uid, task] : model.tasks)
        if (task && !task->is_null && !outline.isSummary(uid))
            ++count;
    return count;
}

const wxString& PrjconvImportHelper::outlineCode()
{
    static const wxString name("Outline");
    return name;
}

bool PrjconvImportHelper::switchOn(ImExOption option) const
{
    return isSwitchOn(options_.switches, option);
}

LayoutData& PrjconvImportHelper::layout() const
{
    LayoutData* layout = project_.activeLayout();
    if (!layout || !layout->storepoint())
        throw std::runtime_error("Import failure: The project has no storepoint to import into");
    return *layout;
}

Storepoint& PrjconvImportHelper::storepoint() const
{
    return *layout().storepoint();
}

ActivityManager& PrjconvImportHelper::schedule() const
{
    return *storepoint().activityManager();
}

void PrjconvImportHelper::showProgress(int value, const wxString& message)
{
    if (progress_)
        progress_->update(int(std::min<long long>(100, 100LL * value / progressMaximum_)), message);
}

std::optional<ptime> PrjconvImportHelper::timeOf(mpp::datetime stamp, const wxString& what)
{
    if (stamp == 0)
        return std::nullopt;
    const std::optional<ptime> t = localTimeOf(stamp);
    if (!t)
        problems_.add(what + " lies outside the years 1400 to 9999 and is left out");
    return t;
}

std::optional<ptime> PrjconvImportHelper::dateOf(mpp::datetime stamp, const wxString& what)
{
    const std::optional<ptime> t = timeOf(stamp, what);
    return t ? std::optional<ptime>(midnightOf(*t)) : std::nullopt;
}

std::optional<schedule::BaseSpan> PrjconvImportHelper::spanOf(const mpp::duration& length,
                                                              const wxString& what)
{
    const std::optional<schedule::BaseSpan> span = daysOf(length, secondsPerDay_);
    if (!span)
        problems_.add(what + " is longer than a span can hold and is left out");
    return span;
}

bool PrjconvImportHelper::importProject()
{
    layout();
    bool ok = true;
    const auto stepWith = [this, &ok](const wxString& message, int weight, auto&& action) {
        showProgress(progressValue_, message);
        ok = action() && ok;
        progressValue_ += weight;
    };
    const auto nothing = [] { return true; };
    const int tasks = int(model_.tasks.size());
    stepWith("File Information", 5, nothing);
    stepWith("Project Defaults", 5, [this] { return importDefaults(); });
    stepWith("Currency Information", 5, [this] { return importCurrency(); });
    stepWith("Date/Time Information", 5, nothing);
    stepWith("Project Information", 5, [this] { return importProperties(); });
    stepWith("Task Fields", int(model_.task_field_names.size()), nothing);
    stepWith("Project Calendars", int(model_.calendars.size()),
             [this] { return importCalendars(); });
    stepWith("Tasks", 10 * tasks, [this] { return importTasks(); });
    stepWith("Task Relationships", 3 * tasks, [this] { return importRelationships(); });
    settleImportedSchedule(project_, unstatedFloats_, problems_, statusDateStated_);
    showProgress(progressMaximum_, "Importing complete");
    return ok;
}

bool PrjconvImportHelper::importDefaults()
{
    // Every file unit converts to days: durations are whole days here.
    if (switchOn(ImExOption::WorkUnit))
        project_.setBaseUnit(schedule::Day);
    if (isXml())
        project_.properties().newTasksStartToday = model_.new_task_start_date;
    return true;
}

bool PrjconvImportHelper::importCurrency()
{
    const mpp::currency_settings& c = model_.currency;
    CurrencyOptions currency;
    currency.symbol = wxOf(c.symbol);
    currency.position = c.symbol_position;
    currency.digits = c.digits;
    currency.thousandsSeparator = wxOf(c.thousands_separator);
    currency.decimalSeparator = wxOf(c.decimal_separator);
    layout().setCurrencyOptions(currency);
    return true;
}

bool PrjconvImportHelper::importProperties()
{
    const mpp::project_info& info = model_.info;
    ProjectProperties& properties = project_.properties();
    Storepoint& sp = storepoint();
    const ptime today(qrv::today());

    if (switchOn(ImExOption::ProjectName)) {
        wxString title = wxOf(info.title);
        if (title.empty() && isXml()) {
            // MS Project files often leave the title empty and name the file.
            title = wxOf(model_.name);
            if (title.Lower().EndsWith(".xml"))
                title.RemoveLast(4);
        }
        project_.setTitle(title);
    }
    if (switchOn(ImExOption::Company))
        properties.company = wxOf(info.company);
    if (switchOn(ImExOption::Manager))
        properties.manager = wxOf(info.manager);
    if (switchOn(ImExOption::Comments))
        properties.comments = wxOf(info.comments);
    const ptime start = dateOf(info.start_date, "The project start").value_or(today);
    if (switchOn(ImExOption::ProjectStart))
        sp.setProjectStart(start);
    if (switchOn(ImExOption::Subject))
        properties.subject = wxOf(info.subject);
    if (switchOn(ImExOption::Author))
        properties.author = wxOf(info.author);
    if (isXml() && switchOn(ImExOption::Category))
        properties.category = wxOf(info.category);
    if (switchOn(ImExOption::Keywords))
        properties.keywords = wxOf(info.keywords);
    if (isXml() && switchOn(ImExOption::Revision))
        properties.revision = uint32_t(std::max(0, info.revision));
    if (isXml() && switchOn(ImExOption::CreationDate))
        if (const auto created = timeOf(info.creation_date, "The project's creation date"))
            project_.setCreationTime(*created);

    std::optional<ptime> status;
    if (isXml() && switchOn(ImExOption::StatusDate))
        status = timeOf(info.status_date, "The status date");
    // A file that states the moment its progress stands at has its work
    // under way left from there on (a task whose work left the file moves
    // past it would, taken as done from its start, finish earlier than the
    // file says), unless its dates keep the work left of a task behind it
    // right after the work done, as MS Project does unless told otherwise:
    // the import's end takes the rule that keeps the file's dates. The
    // moment is the end of the work done by it: a status date at 17:00 has
    // that day's work done, and the data date is the next day's start,
    // where counted from the day's own start the work left, and work not
    // yet started, would stand on a day the file says is done. A file that
    // states none (MPX has no place for it) leaves the data date unset, for
    // the import's end to take the one the file's progress implies.
    undatedStart_ = start;
    statusDateStated_ = status.has_value();
    if (status) {
        layout().setStatusOnCurrent(true);
        sp.dataDate = dataDateOfStatus(*status, model_.default_finish_time);
        sp.proposedDataDate = sp.dataDate;
        undatedStart_ = sp.dataDate;
    }
    return true;
}

bool PrjconvImportHelper::importCalendars()
{
    secondsPerDay_ = model_.minutes_per_day.seconds;
    ActivityManager& activities = schedule();
    std::string defaultName = model_.info.calendar_name;
    int converted = 0;
    const int start = progressValue_;
    if (switchOn(ImExOption::Calendars)) {
        for (const auto& [name, cal] : model_.calendars) {
            if (!cal)
                continue;
            const wxString wxName = wxOf(name);
            if (!options_.calendarNames.empty() &&
                std::find(options_.calendarNames.begin(), options_.calendarNames.end(), wxName) ==
                    options_.calendarNames.end())
                continue;
            std::shared_ptr<schedule::Calendar> target = activities.findCalendar(name);
            if (!target) {
                target = std::make_shared<schedule::Calendar>(name);
                activities.addCalendar(target);
            }
            if (defaultName.empty() && cal->is_base_calendar)
                defaultName = name;
            for (uint16_t d = 0; d < 7; ++d)
                if (!worksOn(model_, *cal, d))
                    target->addNonWork(std::make_shared<schedule::InternalWeekly>(d));

            // A calendar derived from another keeps the other's holidays.
            std::vector<const mpp::calendar*> chain{cal.get()};
            for (const mpp::calendar* base = baseOf(model_, *cal);
                 base && chain.size() < std::size_t(kBaseDepth); base = baseOf(model_, *base)) {
                if (std::find(chain.begin(), chain.end(), base) != chain.end())
                    break;
                chain.push_back(base);
            }
            for (const mpp::calendar* c : chain) {
                for (const auto& exception : c->exceptions) {
                    if (!exception || exception->working != 0)
                        continue;
                    const wxString what = "A holiday of the calendar \"" + wxName + "\"";
                    const auto from = dateOf(exception->from_date, what);
                    const auto to = dateOf(
                        exception->to_date ? exception->to_date : exception->from_date, what);
                    if (!from || !to)
                        continue;
                    const long days = (to->date() - from->date()).days() + 1;
                    if (days < 1) {
                        problems_.add(what + " ends before it starts and is left out");
                        continue;
                    }
                    target->addNonWork(std::make_shared<schedule::Daily>(
                        from->date(), boost::gregorian::date(boost::gregorian::pos_infin), 1,
                        int32_t(std::min<long>(days, INT32_MAX))));
                }
            }
            ++converted;
            showProgress(start + converted, "Project Calendars");
        }
    }

    if (activities.calendars().empty()) {
        // A file without calendars: the program's own, as a new project has.
        LOG(WARNING) << "The imported file brings no calendars; the default calendars are used";
        for (const auto& calendar : createDefaultCalendars())
            activities.addCalendar(calendar);
    }
    const std::string chosen =
        options_.baseCalendar.empty() ? defaultName : utf8Of(options_.baseCalendar);
    std::shared_ptr<schedule::Calendar> calendar = activities.findCalendar(chosen);
    if (!calendar && !activities.calendars().empty())
        calendar = activities.calendars().front();
    if (!calendar) {
        LOG(ERROR) << "No calendars available during import.";
        return false;
    }
    activities.setDefaultCalendar(calendar);
    return true;
}

bool PrjconvImportHelper::importTasks()
{
    activityByTask_.clear();
    codeValues_.clear();
    if (!switchOn(ImExOption::Tasks))
        return true;
    bool ok = true;
    const int start = progressValue_;
    int visited = 0;
    int line = 0;
    for (const auto& [uid, task] : model_.tasks) {
        ++visited;
        // Blank rows hold no task; a summary row (the project's own, task 0,
        // among them) is not work but the sum of the tasks under it.
        if (!task || task->is_null || outline_->isSummary(uid))
            continue;
        if (convertTask(*task, line + 1))
            ++line;
        else
            ok = false;
        showProgress(start + 8 * visited, "Tasks");
    }

    ActivityManager& activities = schedule();
    addOutlineCode();
    for (const auto& [name, values] : codeValues_) {
        activities.addActivityCode(name);
        for (const wxString& value : values)
            activities.addActivityCodeValue(name, value);
    }
    layout().syncCodeOptions();
    assignTaskCodes();
    assignTaskCalendars();
    return ok;
}

bool PrjconvImportHelper::convertTask(const mpp::task& t, int line)
{
    ActivityManager& activities = schedule();
    const wxString number = wxString::Format("%d", t.id);
    const wxString label = "Task " + number;

    wxString id = number;
    wxString notes = wxOf(t.notes);
    if (const std::optional<IdentifierNotes> tagged = takeQuorviaId(notes)) {
        const wxString identifier = wxString(tagged->identifier).Trim(true).Trim(false);
        if (!identifier.empty()) {
            id = identifier;
            notes = tagged->notes;
        }
    }
    if (activities.hasActivity(id)) {
        wxString prefix = id;
        uint32_t n = 0;
        splitActivityId(id, prefix, n);
        id = activities.uniqueActivityId(prefix, n + 1, 1);
    }
    if (id != number) {
        if (!notes.empty())
            notes += "\n\n";
        notes += (isXml() ? "XML ID: " : "MPX ID: ") + number;
    }

    Activity a(id, project_.baseUnit());
    a.setDescription(wxOf(t.name));
    a.setNotes(notes);
    if (isXml())
        if (const auto created = timeOf(t.created, label + ": its creation date"))
            a.setCreationTime(*created);
    if (t.milestone)
        a.setType(Activity::StartMilestone);
    else if (t.duration.seconds == 0)
        a.setType(Activity::FinishMilestone);

    // MS Project XML gives an elapsed task's lengths in clock hours and
    // says so only in its duration format: 10 elapsed days are PT240H.
    mpp::duration length = t.duration;
    mpp::duration left = t.remaining_duration;
    if (hasElapsedLengths(t)) {
        length.elapsed = true;
        left.elapsed = true;
    }
    std::optional<schedule::BaseSpan> duration = spanOf(length, label + ": its duration");
    // A task shorter than a day (half a day, an hour, a minute) still works
    // on the day the file gives: counted in whole days it keeps that day,
    // instead of none, which a schedule run would end the day before its
    // start.
    if (duration && !t.milestone)
        duration = keepingItsDay(*duration, length);
    const std::shared_ptr<schedule::Calendar> calendar = calendarOfTask(t);
    if (duration)
        a.setDuration(*duration);
    if (a.isMilestoneOrFlag())
        placeMilestone(a, t, label);
    else
        placeTask(a, t, label, calendar.get());
    // The work left in days as the file gives it, where it counts no whole
    // day and the remaining duration is rounded up to one: the share done
    // is then that of a day mostly done, not of a duration at completion
    // grown to fit a whole day left. Elsewhere the whole days left are what
    // the file's share done is kept against.
    std::optional<double> statedLeft;
    if (a.isStarted() && !a.isFinished()) {
        std::optional<schedule::BaseSpan> remaining;
        // Work left that counts no whole day (4 hours of five days, half of
        // a one-hour task) is still a day of work: none left would make the
        // task finished.
        if (left.seconds != 0 || t.percent_complete >= 1.0) {
            remaining = spanOf(left, label + ": its remaining duration");
            if (remaining && remaining->count == 0 && left.seconds > 0 && !left.negative) {
                remaining = keepingItsDay(*remaining, left);
                statedLeft = dayCountOf(left, secondsPerDay_);
            }
        } else if (duration) {
            // The file gives no remaining duration: what its percent
            // complete leaves of the duration.
            const double share = duration->count * (1.0 - std::max(0.0, t.percent_complete));
            int32_t days = int32_t(std::lround(share));
            if (days == 0 && share > 0.0) {
                days = 1;
                statedLeft = share;
            }
            remaining = schedule::BaseSpan(days, duration->unit);
        }
        if (remaining && !a.setRemainingDuration(*remaining))
            problems_.add(label + ": its remaining duration is negative and is left out");
    }
    // The file's share done holds for a task under way; a finished one
    // took the work between its dates.
    settleAtCompletion(a, calendar.get(),
                       std::isfinite(t.percent_complete)
                           ? std::optional<double>(std::max(0.0, t.percent_complete))
                           : std::nullopt,
                       statedLeft);
    // The file's slack is what the schedule it was written from left; until
    // the next run it is the floats the table shows and the chart colours
    // by, where a new activity's single unit would call nothing critical.
    // A slack the file does not state is not 0, which would call every
    // task of a file without slack critical: it is what a schedule run
    // gives once every task and link is in.
    UnstatedFloats unstated{id, true, true};
    if (t.total_slack_stated)
        if (const auto slack = spanOf(t.total_slack, label + ": its total slack")) {
            a.setTotalFloat(*slack);
            unstated.total = false;
        }
    if (t.free_slack_stated)
        if (const auto slack = spanOf(t.free_slack, label + ": its free slack")) {
            a.setFreeFloat(*slack);
            unstated.free = false;
        }

    // The cost is the whole budget, the actual cost what is spent of it:
    // taking the spent part as the budget would cut every task under way
    // down to its cost to date. A file that leaves the cost out has only
    // the actual cost to go by.
    const double total = double(t.cost == 0 ? t.actual_cost : t.cost) / 10000.0;
    a.setTotalCost(total);
    a.setBilled(total - double(t.remaining_cost) / 10000.0, false);

    if (t.constraint_type >= 0 && t.constraint_type <= 7) {
        // The day of the constraint: a time of day inside it would make
        // the scheduler look for a whole working day after that time.
        const std::optional<ptime> date =
            dateOf(t.constraint_date, label + ": its constraint date");
        a.setConstraint(Constraint(Constraint::Type(t.constraint_type), date.value_or(ptime())));
    }

    for (std::size_t k = 0;
         k < kCodeColumns && k < model_.task_field_names.size() && k < t.extra_text.size(); ++k)
        if (!t.extra_text[k].empty())
            codeValues_[wxOf(model_.task_field_names[k])].insert(wxOf(t.extra_text[k]));

    if (!activities.addActivity(a)) {
        LOG(ERROR) << "The activity " << qrv::toUtf8(id) << " could not be added";
        problems_.add(label + " could not become the activity " + id);
        return false;
    }
    if (unstated.total || unstated.free)
        unstatedFloats_.push_back(unstated);
    activityByTask_[t.uid] = id;
    layout().setNetworkLine(id, line);
    return true;
}

std::optional<ptime> PrjconvImportHelper::milestoneDay(const Activity& a, mpp::datetime start,
                                                       mpp::datetime finish, const wxString& what)
{
    // A milestone's two dates are one in the file; either places it.
    const bool atStart = a.getType() == Activity::StartMilestone;
    std::optional<ptime> day = dateOf(atStart ? start : finish, what);
    if (!day)
        day = dateOf(atStart ? finish : start, what);
    // A start milestone stands at the start of its day, a finish milestone
    // at the end of it, as a schedule run places one: the table and the
    // chart then show the day the file gives.
    return day && !atStart ? std::optional<ptime>(nextDay(*day)) : day;
}

void PrjconvImportHelper::placeMilestone(Activity& a, const mpp::task& t, const wxString& label)
{
    // Its ends move together: setting one sets both.
    if (const auto d = milestoneDay(a, t.early_start, t.early_finish, label + ": its early date"))
        a.setEarlyStart(*d);
    if (const auto d = milestoneDay(a, t.late_start, t.late_finish, label + ": its late date"))
        a.setLateStart(*d);
    if (const auto d =
            milestoneDay(a, t.actual_start, t.actual_finish, label + ": its actual date"))
        a.setActualStart(*d);
    if (const auto d = milestoneDay(a, t.start, t.finish, label + ": its date"))
        a.setCurrentStart(*d);
    else if (a.isStarted() || a.isFinished())
        a.setCurrentStart(a.actualStart());
    else if (!a.earlyStart().is_not_a_date_time())
        a.setCurrentStart(a.earlyStart());
    else
        a.setCurrentStart(undatedStart_);
}

void PrjconvImportHelper::placeTask(Activity& a, const mpp::task& t, const wxString& label,
                                    const schedule::Calendar* calendar)
{
    if (const auto d = dateOf(t.early_start, label + ": its early start"))
        a.setEarlyStart(*d);
    if (const auto d = dateOf(t.late_start, label + ": its late start"))
        a.setLateStart(*d);
    if (const auto d = dateOf(t.actual_start, label + ": its actual start"))
        a.setActualStart(*d);
    // Finishes are exclusive: the finish day is fully inside the activity,
    // also for a task shorter than a day (an hour, a minute), which works
    // on that day; a finish at the start of its day would show the day
    // before.
    const auto finishOf = [this](mpp::datetime stamp,
                                 const wxString& what) -> std::optional<ptime> {
        const std::optional<ptime> d = dateOf(stamp, what);
        return d ? std::optional<ptime>(nextDay(*d)) : std::nullopt;
    };
    if (const auto d = finishOf(t.early_finish, label + ": its early finish"))
        a.setEarlyFinish(*d);
    if (const auto d = finishOf(t.late_finish, label + ": its late finish"))
        a.setLateFinish(*d);
    const std::optional<ptime> actualFinish =
        finishOf(t.actual_finish, label + ": its actual finish");

    std::optional<ptime> start = dateOf(t.start, label + ": its start");
    if (!start && a.isStarted())
        start = a.actualStart();
    else if (!start && !a.earlyStart().is_not_a_date_time())
        start = a.earlyStart();
    std::optional<ptime> finish = finishOf(t.finish, label + ": its finish");
    if (!finish)
        finish = actualFinish;
    if (!finish && !a.earlyFinish().is_not_a_date_time())
        finish = a.earlyFinish();
    // Only a task without either end starts at the data date. One with a
    // single end takes the other from its duration of work on its
    // calendar: counted from the data date, a task with a finish and no
    // start could end before it starts. A task of no whole day works on
    // the one day the file gives.
    if (!start && !finish)
        start = undatedStart_;
    if (a.duration().count == 0) {
        if (start && !finish)
            finish = nextDay(midnightOf(*start));
        else if (finish && !start)
            start = midnightOf(*finish - boost::posix_time::microseconds(1));
    }
    if (start)
        a.setCurrentStart(*start);
    if (finish)
        a.setCurrentFinish(*finish);
    settleOpenEnd(a, calendar);
    // Once the current start is known: a finish without an actual start
    // takes it as its actual start.
    if (actualFinish)
        a.setActualFinishAndStart(*actualFinish);
}

bool PrjconvImportHelper::hasElapsedLengths(const mpp::task& task) const
{
    if (!isXml())
        return false;
    const auto& names = model_.task_field_names;
    const auto column = std::find(names.begin(), names.end(), std::string("DurationFormat"));
    const std::size_t k = std::size_t(column - names.begin());
    if (column == names.end() || k >= task.extra_text.size())
        return false;
    const std::string& text = task.extra_text[k];
    const std::optional<int> code = text.empty() ? std::nullopt : mpp::mspdi::parse_integer(text);
    if (!code)
        return false;
    const int format = mpp::mspdi::map_duration_format(*code);
    return format >= 0 && mpp::duration_format::is_elapsed(format);
}

void PrjconvImportHelper::addOutlineCode()
{
    // Only values some activity carries: a summary whose rows are all
    // summaries names no activity.
    std::set<wxString> carried;
    for (const auto& [uid, id] : activityByTask_)
        if (const wxString value = outline_->valueOf(uid); !value.empty())
            carried.insert(value);
    if (carried.empty())
        return;
    ActivityManager& activities = schedule();
    activities.addActivityCode(outlineCode());
    for (const wxString& value : outline_->values())
        if (carried.count(value))
            activities.addActivityCodeValue(outlineCode(), value);
}

void PrjconvImportHelper::assignTaskCodes()
{
    ActivityManager& activities = schedule();
    std::set<wxString> used;
    for (const auto& [uid, task] : model_.tasks) {
        const auto made = activityByTask_.find(uid);
        if (!task || made == activityByTask_.end())
            continue;
        if (const wxString value = outline_->valueOf(uid); !value.empty()) {
            activities.setCodeValueIfKnown(made->second, outlineCode(), value);
            used.insert(outlineCode());
        }
        for (std::size_t k = 0;
             k < kCodeColumns && k < model_.task_field_names.size() && k < task->extra_text.size();
             ++k) {
            const std::string& column = model_.task_field_names[k];
            if ((column != "Text1" && column != "Text2") || task->extra_text[k].empty())
                continue;
            activities.setCodeValueIfKnown(made->second, wxOf(column), wxOf(task->extra_text[k]));
            used.insert(wxOf(column));
        }
    }
    LayoutData& lay = layout();
    lay.networkLineStore().shift(0, int32_t(used.size()), true);
    std::vector<CodeOption> options = lay.codeOptions();
    for (CodeOption& option : options) {
        if (used.count(option.codeName()))
            option.show();
        else
            option.hide();
    }
    lay.setCodeOptions(options);
}

void PrjconvImportHelper::assignTaskCalendars()
{
    // A task on a calendar of its own keeps it, so that the schedule counts
    // its work as the file does.
    ActivityManager& activities = schedule();
    for (const auto& [uid, task] : model_.tasks) {
        const auto made = activityByTask_.find(uid);
        if (!task || !task->calendar || made == activityByTask_.end())
            continue;
        const auto calendar = calendarOfTask(*task);
        const Activity* activity = activities.findActivity(made->second);
        if (calendar && activity && calendar != activities.getDefaultCalendar())
            activities.setActivityCalendar(activity, calendar);
    }
}

std::shared_ptr<schedule::Calendar> PrjconvImportHelper::calendarOfTask(const mpp::task& task) const
{
    ActivityManager& activities = schedule();
    if (task.calendar)
        if (auto own = activities.findCalendar(task.calendar->name))
            return own;
    return activities.getDefaultCalendar();
}

wxString PrjconvImportHelper::activityOf(int taskUid) const
{
    const auto it = activityByTask_.find(taskUid);
    return it == activityByTask_.end() ? wxString() : it->second;
}

bool PrjconvImportHelper::importRelationships()
{
    if (!switchOn(ImExOption::TaskRelationships) || !switchOn(ImExOption::Tasks))
        return true;
    const int start = progressValue_;
    int visited = 0;
    int carried = 0;
    int carriedAs = 0;
    int lost = 0;
    for (const auto& [uid, task] : model_.tasks) {
        ++visited;
        if (!task)
            continue;
        for (const mpp::task_link& link : task->predecessors) {
            const bool summaryEnd =
                outline_->isSummary(link.task_uid) || outline_->isSummary(task->uid);
            if (!summaryEnd) {
                relate(*task, link, {link.task_uid}, {task->uid});
                continue;
            }
            // A summary row is not work: its logic binds the tasks under
            // it, the first of them by the link into it, the last by the
            // link out of it. A link within one summary binds nothing.
            const std::vector<int> predecessors = outline_->tasksOf(link.task_uid);
            const std::vector<int> successors = outline_->tasksOf(task->uid);
            if (outline_->nested(link.task_uid, task->uid) || predecessors.empty() ||
                successors.empty()) {
                ++lost;
                continue;
            }
            ++carried;
            carriedAs += relate(*task, link, predecessors, successors);
        }
        showProgress(start + 3 * visited, "Tasks Relationships");
    }
    if (carried > 0)
        problems_.add(wxString::Format(
            "%d relationship(s) to or from summary rows were carried to the tasks under those "
            "rows, as %d relationship(s)",
            carried, carriedAs));
    if (lost > 0)
        problems_.add(wxString::Format(
            "%d relationship(s) to or from summary rows were left out: they join a summary to "
            "a row under it, or a summary without tasks",
            lost));
    return true;
}

int PrjconvImportHelper::relate(const mpp::task& task, const mpp::task_link& link,
                                const std::vector<int>& predecessors,
                                const std::vector<int>& successors)
{
    ActivityManager& activities = schedule();
    const wxString what = "The lag of the link from task " + wxString::Format("%d", link.task_uid) +
                          " to task " + wxString::Format("%d", task.id);
    std::optional<schedule::BaseSpan> lag;
    if (mpp::duration_format::unit(link.lag_format) == mpp::duration_format::percent) {
        // A share of the predecessor's duration.
        const auto pred = model_.tasks.find(link.task_uid);
        mpp::duration share;
        if (pred != model_.tasks.end() && pred->second)
            share.seconds = pred->second->duration.seconds * link.lag.seconds / 100;
        lag = spanOf(share, what);
    } else {
        lag = spanOf(link.lag, what);
    }

    int made = 0;
    for (int from : predecessors) {
        for (int to : successors) {
            const wxString predecessorId = activityOf(from);
            const wxString successorId = activityOf(to);
            if (from == to || successorId.empty() || predecessorId.empty())
                continue;
            Activity* predecessor = activities.findActivity(predecessorId);
            Activity* successor = activities.findActivity(successorId);
            if (!predecessor || !successor)
                continue;
            Relationship r(predecessor, successor);
            const Relationship::Type wanted = wantedType(link.type);
            r.setType(wanted == Relationship::Unset
                          ? wanted
                          : nearestAllowedRelationshipType(predecessor->getType(),
                                                           successor->getType(), wanted));
            r.setLag(lag.value_or(schedule::BaseSpan(0, schedule::Day)));
            const ActivityManager::RelateResult result = activities.relate(r, true);
            if (result == ActivityManager::RelateAdded)
                ++made;
            else
                LOG(ERROR) << "The relationship " << qrv::toUtf8(r.describe()) << " was refused ("
                           << int(result) << ")";
        }
    }
    return made;
}

}  // namespace qrvimp
