// The calendars of an XER file: global calendars first, then project
// calendars, which may start as a copy of a global one; then the default.
#include <glog/logging.h>

#include "base/text.h"
#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "imex/xercalendardata.h"
#include "imex/xerdatabase.h"
#include "imex/xerimportengine.h"
#include "model/activitymanager.h"

namespace qrvimp {

namespace {

// The values are the result column positions of the two calendar queries below, so the order here
// must match their SELECT lists. BaseId exists in the project query only and is read only in that
// pass.
enum CalendarColumn {
    Id = 0,
    DefaultFlag,
    Name,
    Data,
    DayHours,
    WeekHours,
    MonthHours,
    YearHours,
    BaseId,
};

const char kGlobalCalendars[] =
    "SELECT clndr_id, default_flag, clndr_name, clndr_data, day_hr_cnt, week_hr_cnt, "
    "month_hr_cnt, year_hr_cnt FROM CALENDAR WHERE clndr_type='CA_Base'";
// A row without a clndr_type counts as a project calendar. A row with a type other than these two
// matches neither query and is not imported.
const char kProjectCalendars[] =
    "SELECT clndr_id, default_flag, clndr_name, clndr_data, day_hr_cnt, week_hr_cnt, "
    "month_hr_cnt, year_hr_cnt, base_clndr_id FROM CALENDAR WHERE clndr_type='CA_Project' OR "
    "clndr_type IS NULL";
// Ties go to the calendar whose first task row was staged earliest: if two calendars have 40 tasks
// each, the one with the lower MIN(rowid) wins.
const char kMostUsedCalendar[] =
    "SELECT clndr_id FROM TASK GROUP BY clndr_id ORDER BY COUNT(*) DESC, MIN(rowid) ASC LIMIT 1";

// A figure of hours per unit between 0 (excluded) and the hours the unit
// can hold at most; nothing otherwise.
std::optional<double> hoursFigure(const XerStatement& row, int column, double most)
{
    const std::optional<std::string_view> text = row.text(column);
    const std::optional<double> value = text ? parseXerHours(*text) : std::nullopt;
    // The negated comparison also turns away a NaN, which a plain test for <= 0 would let through.
    // With most at 24, a figure of 24 is kept while 0 and 24.5 are dropped.
    if (!value || !(*value > 0.0) || *value > most)
        return std::nullopt;
    return value;
}

// The non-work days and weekdays of the calendar text. A calendar derived
// from another keeps the other's non-work weekdays unless its own text
// makes them work.
void applyCalendarData(schedule::Calendar& calendar, const XerCalendar& data, bool derived)
{
    // The rules are collected first, because removeNonWork below must not change the list while it
    // is being walked. For a calendar that is not derived the list stays empty, so its work days
    // need no action.
    std::vector<std::shared_ptr<schedule::InternalWeekly>> weekly;
    if (derived)
        for (const auto& rule : calendar.rules())
            if (auto w = std::dynamic_pointer_cast<schedule::InternalWeekly>(rule))
                weekly.push_back(w);
    // Day 0 is Sunday, as in XerCalendar::workDays. A base with rules for days 0 and 6, under a
    // text that makes day 0 work and day 6 not, loses its rule for day 0.
    for (uint16_t day = 0; day < 7; ++day) {
        if (!data.workDays[day]) {
            calendar.addNonWork(std::make_shared<schedule::InternalWeekly>(day));
            continue;
        }
        for (auto it = weekly.begin(); it != weekly.end(); ++it) {
            if ((*it)->weekday() == day) {
                calendar.removeNonWork(*it);
                // Erasing invalidates the iterator, so the loop has to end here; at most one rule
                // is removed for each weekday.
                weekly.erase(it);
                break;
            }
        }
    }
    // Exceptions that work add no rule. If the text lists a day both ways, the set holds both
    // entries and the non-work one still takes effect.
    for (const XerCalendar::Exception& exception : data.exceptions) {
        if (exception.work)
            continue;
        calendar.addNonWork(std::make_shared<schedule::Daily>(
            exception.date.date(), boost::gregorian::date(boost::gregorian::pos_infin), 1, 1));
    }
}

}  // namespace

// The order matters: the project pass looks up base calendars in calendars_, which the global pass
// fills, and the default can be chosen only once both have run. Returns false when stepping a
// query fails, and the steps after it are then not run.
bool XerImportEngine::importCalendars()
{
    if (!readCalendarRows(false))
        return false;
    if (!readCalendarRows(true))
        return false;
    return chooseDefaultCalendar();
}

bool XerImportEngine::readCalendarRows(bool projectCalendars)
{
    XerStatement rows(*database_, projectCalendars ? kProjectCalendars : kGlobalCalendars);
    // Preparing fails when the table or a column named in the query is absent from the staged
    // data. That counts as having no such calendars, not as a failed import.
    if (!rows.prepared())
        return true;
    ActivityManager& activities = schedule();
    bool first = true;
    for (XerStatement::Step step; (step = rows.step()) != XerStatement::Step::Done;) {
        if (step == XerStatement::Step::Error)
            return false;
        // Existing calendars are dropped only once a global row has arrived, so a file without
        // global calendars leaves them in place. The loop walks a copy of the list because
        // removeCalendar changes the original.
        if (first && !projectCalendars) {
            // The imported file brings the project's calendars.
            for (const CalendarPtr& calendar : std::vector<CalendarPtr>(activities.calendars()))
                activities.removeCalendar(calendar);
            activities.setDefaultCalendar(nullptr);
        }
        first = false;

        const std::optional<std::string_view> idText = rows.text(Id);
        const std::optional<uint32_t> id = idText ? parseXerId(*idText) : std::nullopt;
        const wxString name = rows.wxText(Name);
        if (!id) {
            problems_.add("CALENDAR: the calendar \"" + name + "\" with the clndr_id \"" +
                          rows.wxText(Id) + "\" is not read");
            continue;
        }
        if (name.empty()) {
            problems_.add(wxString::Format("CALENDAR: calendar %u has no name and is not read",
                                           unsigned(*id)));
            continue;
        }

        auto calendar = std::make_shared<schedule::Calendar>(qrv::toUtf8(name));
        activities.addCalendar(calendar);
        const std::optional<std::string_view> flag = rows.text(DefaultFlag);
        // A missing or empty flag does not make a default. When several rows are flagged the last
        // one read wins, so a project calendar takes precedence over a global one.
        if (flag && *flag != "N")
            activities.setDefaultCalendar(calendar);

        bool derived = false;
        if (projectCalendars) {
            if (const std::optional<std::string_view> baseText = rows.text(BaseId)) {
                const std::optional<uint32_t> baseId = parseXerId(*baseText);
                // Calendars are entered in calendars_ at the end of their row, so a base must have
                // been read before this one; it may also be an earlier project calendar. An
                // unknown base number is passed over without a message, and the calendar starts
                // out plain.
                const auto base = baseId ? calendars_.find(*baseId) : calendars_.end();
                if (!baseId) {
                    problems_.add("CALENDAR: the base calendar \"" + rows.wxText(BaseId) +
                                  "\" of calendar \"" + name + "\" is not a number");
                } else if (base != calendars_.end()) {
                    *calendar = *base->second;
                    // The name is set again after the assignment so that the copy does not go by
                    // its base's name.
                    calendar->setName(qrv::toUtf8(name));
                    derived = true;
                    // The hour figures are kept outside the calendar, keyed by its address, so the
                    // assignment above does not bring them along.
                    const auto hours = calendarHours_.find(base->second.get());
                    if (hours != calendarHours_.end())
                        calendarHours_[calendar.get()] = hours->second;
                }
            }
        }

        if (const std::optional<std::string_view> data = rows.text(Data)) {
            const XerCalendar parsed = parseCalendarData(*data);
            applyCalendarData(*calendar, parsed, derived);
            if (!parsed.wellFormed)
                problems_.add("CALENDAR: the calendar data of \"" + name +
                              "\" is cut short or malformed; it is read as far as it goes");
        }

        // Starting from hoursOf lets a figure that is missing or out of range keep its present
        // value, such as one taken over from the base calendar.
        XerHours hours = hoursOf(calendar.get());
        bool ownHours = false;
        // Each entry pairs a field with its column and the most hours the unit can hold: 7 * 24 =
        // 168 for a week, 31 * 24 = 744 for a month and 366 * 24 = 8784 for a leap year.
        const std::pair<double XerHours::*, std::pair<int, double>> figures[] = {
            {&XerHours::day, {DayHours, 24.0}},
            {&XerHours::week, {WeekHours, 168.0}},
            {&XerHours::month, {MonthHours, 744.0}},
            {&XerHours::year, {YearHours, 8784.0}},
        };
        for (const auto& [field, column] : figures) {
            if (const auto value = hoursFigure(rows, column.first, column.second)) {
                hours.*field = *value;
                ownHours = true;
            }
        }
        if (ownHours)
            calendarHours_[calendar.get()] = hours;

        // If a clndr_id occurs twice, later lookups find the calendar read last.
        calendars_[*id] = calendar;
    }
    return true;
}

// Keeps a default that is already set, then tries the calendar most tasks use, then the first in
// the list. With no calendars at all, the default stays unset.
bool XerImportEngine::chooseDefaultCalendar()
{
    ActivityManager& activities = schedule();
    if (activities.getDefaultCalendar())
        return true;
    const auto firstCalendar = [&activities] {
        if (!activities.calendars().empty())
            activities.setDefaultCalendar(activities.calendars().front());
    };
    XerStatement mostUsed(*database_, kMostUsedCalendar);
    if (!mostUsed.prepared()) {
        firstCalendar();
        return true;
    }
    const XerStatement::Step step = mostUsed.step();
    // A first calendar is still chosen here, so the schedule has a default even though the failure
    // is reported.
    if (step == XerStatement::Step::Error) {
        firstCalendar();
        return false;
    }
    // The largest group can be the tasks without a calendar. Its clndr_id is NULL, text() gives
    // nothing, and the first calendar is taken.
    const std::optional<std::string_view> idText =
        step == XerStatement::Step::Row ? mostUsed.text(0) : std::nullopt;
    const std::optional<uint32_t> id = idText ? parseXerId(*idText) : std::nullopt;
    const auto found = id ? calendars_.find(*id) : calendars_.end();
    if (found != calendars_.end())
        activities.setDefaultCalendar(found->second);
    else
        firstCalendar();
    return true;
}

}  // namespace qrvimp
