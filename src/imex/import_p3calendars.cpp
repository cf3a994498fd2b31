// The calendar step of the P3 import: the numbered calendars of DIR.P3 with
// their work weeks, the holidays of HOL.P3, annual holidays moved off
// non-work days, and the default calendar by use.
#include <set>

#include <glog/logging.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include "base/legacytext.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "calendar/monthly.h"
#include "calendar/nonwork.h"
#include "convert/p3projectreader.h"
#include "imex/import_p3.h"
#include "model/activitymanager.h"
#include "model/defaultcalendars.h"

namespace qrvimp {

namespace {

using boost::gregorian::date;
using boost::gregorian::days;
using boost::posix_time::ptime;

constexpr std::uint8_t kCalendarExists = 5;
// Longer holiday periods, and longer ranges for moving annual holidays,
// are taken for damaged data rather than walked day by day.
constexpr long kMaxHolidayDays = 3660;
constexpr long kMaxShiftRangeDays = 36525;

const date kOpenEnd(boost::gregorian::pos_infin);

// The class chosen here matters later: addShiftedHolidays finds annual holidays by casting to
// Yearly, so it passes over a day made Daily.
std::shared_ptr<schedule::NonWork> dayRule(const date& day, bool everyYear)
{
    if (everyYear)
        return std::make_shared<schedule::Yearly>(day, kOpenEnd, 1, 0, false, 0);
    return std::make_shared<schedule::Daily>(day, kOpenEnd, 1, 1);
}

// Tries the plain name, then numbers from 1: with "Site" and "Site(1)" taken the result is
// "Site(2)". Nothing is reserved, so each calendar has to be added before the next name is asked
// for.
std::string uniqueCalendarName(const ActivityManager& schedule, const std::string& name)
{
    std::string candidate = name;
    for (int n = 1; schedule.findCalendar(candidate); ++n)
        candidate = name + "(" + std::to_string(n) + ")";
    return candidate;
}

}  // namespace

// The order of the steps matters: addHolidays looks calendars up in calendarMap_, filled here, and
// addShiftedHolidays works on the annual rules addHolidays made. If the calendar records cannot be
// read, it returns false with the reason in refusal_, before the schedule is touched.
bool P3ImportEngine::importCalendars()
{
    mpp::P3DirRecord names;
    mpp::P3DirRecord weeks;
    if (!reader_->readCalendarRecords(projectName_, projectDirectory_, names, weeks)) {
        refusal_ = wxString::Format(
            "The directory file %sDIR.P3 of the project \"%s\" holds no "
            "calendars. Nothing was imported.",
            qrv::textFromFile(projectName_), qrv::textFromFile(projectName_));
        return false;
    }

    ActivityManager& s = schedule();
    for (int n = 1; n <= mpp::P3DirRecord::calendarCount; ++n) {
        if (weeks.calendarFlag(n) != kCalendarExists)
            continue;
        std::string name = qrv::toUtf8(qrv::textFromFile(names.calendarName(n)));
        if (name.empty())
            name = "Unnamed";
        auto calendar = std::make_shared<schedule::Calendar>(uniqueCalendarName(s, name));
        s.addCalendar(calendar);
        // Keyed by the file's number, which holidays and activities refer to; the name may have
        // been changed to make it unique.
        calendarMap_[static_cast<int16_t>(n)] = calendar;
        // The file's week runs Monday to Sunday; weekdays here from Sunday.
        for (uint16_t weekday = 0; weekday < 7; ++weekday) {
            // Sunday, 0 here, is day 6 in the file; Monday, 1, is day 0 and Saturday, 6, is day 5.
            const int day = weekday == 0 ? 6 : weekday - 1;
            if (weeks.workWeekValue(n, day) == 0)
                calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(weekday));
        }
    }

    addHolidays();

    // Stays 0 when the project has no activities; the map's numbers start at 1, so the search
    // below then finds nothing and the fallback applies.
    int16_t mostUsed = 0;
    const ptime latestFinish = scanActivities(mostUsed);
    const ptime finish = p3Date(reader_->finishDate());
    // The header's finish ends the range; the activities' finishes, already
    // a day after their last day, stand in where the header has none.
    const ptime rangeEnd = finish.is_special() ? latestFinish : finish;
    if (reader_->holidayShift())
        addShiftedHolidays(rangeEnd);

    const auto used = calendarMap_.find(mostUsed);
    if (used != calendarMap_.end()) {
        s.setDefaultCalendar(used->second);
    } else {
        // Default calendars are added only to a schedule that has none at all, so that front()
        // below has something to return.
        if (s.calendars().empty())
            for (const auto& calendar : createDefaultCalendars())
                s.addCalendar(calendar);
        s.setDefaultCalendar(s.calendars().front());
    }
    return true;
}

void P3ImportEngine::addHolidays()
{
    mpp::BtrieveFile cursor = reader_->newCursor();
    mpp::P3HolidayRecord record;
    while (reader_->readHolidays(projectName_, projectDirectory_, record, &cursor)) {
        int number = record.calendar();
        if (number == 32)
            number = 1;
        const auto calendar = calendarMap_.find(static_cast<int16_t>(number));
        // The test against 32 works on the full number: a large one, such as 65537, would wrap to
        // 1 in the cast to int16_t and hit a real calendar.
        if (number > 32 || calendar == calendarMap_.end())
            continue;
        const ptime first = p3DateNumber(record.firstDay());
        if (first.is_special()) {
            LOG(ERROR) << "Could not import holiday " << record.firstDay() << " of calendar "
                       << number << ": not a date";
            continue;
        }
        const ptime last = record.lastDay() > 0 ? p3DateNumber(record.lastDay()) : ptime();
        // A first day in 1970 marks a holiday that returns every year. The first day alone
        // decides, so a period from 31 December 1970 to 1 January 1971 is annual on both days.
        const bool everyYear = first.date().year() == 1970;
        if (last.is_special() || last == first) {
            calendar->second->addNonWork(dayRule(first.date(), everyYear));
            continue;
        }
        // One less than the days covered: 24 to 26 December gives 2, and the loop below, which
        // includes both ends, adds three rules. A last day before the first gives a negative
        // length and adds none.
        const long length = (last.date() - first.date()).days();
        if (length > kMaxHolidayDays) {
            LOG(ERROR) << "Could not import holiday period " << record.firstDay() << " to "
                       << record.lastDay() << " of calendar " << number << ": too long";
            continue;
        }
        for (date d = first.date(); d <= last.date(); d += days(1))
            calendar->second->addNonWork(dayRule(d, everyYear));
    }
}

// Gathers two results in one pass: the calendar number used most, and the day after the latest
// finish. With no activities mostUsed keeps the caller's value; with no usable finish the result
// is not a date.
ptime P3ImportEngine::scanActivities(int16_t& mostUsed)
{
    std::map<int16_t, unsigned> uses;
    bool first = true;
    ptime latest;
    mpp::BtrieveFile cursor = reader_->newCursor();
    mpp::P3ActivityRecord r;
    while (reader_->readActivities(projectName_, projectDirectory_, r, &cursor)) {
        const int16_t number = r.calendar();
        // Counts are compared as they grow, so on a tie the number that reached the count first
        // stays: for 2, 3, 3, 2 the result is 3, since the last 2 only draws level.
        const unsigned count = ++uses[number];
        if (first) {
            mostUsed = number;
            first = false;
        } else if (count > uses[mostUsed]) {
            mostUsed = number;
        }

        ptime finish;
        switch (r.finishCode()) {
            case 4:
                finish = p3Date(r.secondFinish());
                break;
            case 99:
                finish = p3DateNumber(r.finishDate());
                break;
            default:
                finish = p3Date(r.firstFinish());
                break;
        }
        // Without a finish of its own, an activity may still give one through its start
        // constraint: codes 1 and 10 count the duration on from the constraint date, 3 and 11 take
        // that date as the finish.
        if (finish.is_special() && r.startCode() <= 97) {
            const ptime constraint = p3DateNumber(r.startDate());
            switch (r.startCode()) {
                case 1:
                case 10:
                    if (!constraint.is_special()) {
                        try {
                            finish = constraint + schedule::BaseSpan{r.duration(), baseUnit()};
                        } catch (const std::out_of_range&) {
                            finish = ptime();
                        }
                    }
                    break;
                case 3:
                case 11:
                    finish = constraint;
                    break;
                default:
                    break;
            }
        }
        if (finish.is_special())
            continue;
        finish += days(1);
        if (latest.is_special() || finish > latest)
            latest = finish;
    }
    return latest;
}

// Gives an annual holiday that falls on a non-work weekday a substitute on the nearest work day.
// The annual rule stays; the substitute is a rule for one date, so each year of the range gets its
// own.
void P3ImportEngine::addShiftedHolidays(const ptime& rangeEnd)
{
    const ptime start = p3Date(reader_->startDate());
    if (start.is_special() || rangeEnd.is_special() || rangeEnd <= start)
        return;
    ptime end = rangeEnd;
    if ((end.date() - start.date()).days() > kMaxShiftRangeDays) {
        LOG(WARNING) << "Annual holidays are moved off non-work days for the first "
                     << kMaxShiftRangeDays << " days of the project only";
        end = start + days(kMaxShiftRangeDays);
    }
    const schedule::TimeSpan range(start, end);

    for (const auto& calendar : schedule().calendars()) {
        bool work[7] = {true, true, true, true, true, true, true};
        for (const auto& rule : calendar->rules())
            if (const auto* weekly = dynamic_cast<const schedule::InternalWeekly*>(rule.get()))
                work[weekly->weekday() % 7] = false;
        const auto isWork = [&work](const date& d) { return work[schedule::weekdayOf(d)]; };

        // Collected first, so that no rule is added while the calendar's rules are being walked;
        // the set also merges holidays that get the same substitute.
        std::set<date> substitutes;
        for (const auto& rule : calendar->rules()) {
            if (!dynamic_cast<const schedule::Yearly*>(rule.get()))
                continue;
            const schedule::WorkMask mask = rule->dayMask(range);
            for (std::size_t i = 0; i < mask.size(); ++i) {
                if (!mask.flag(i))
                    continue;
                const date d = start.date() + days(static_cast<long>(i));
                if (isWork(d))
                    continue;
                // Three days either way reach all seven weekdays, so a substitute is found
                // whenever the week has a work day. At equal distance the earlier day wins. With
                // work from Monday to Friday, a Saturday goes to Friday; a Sunday finds no work on
                // Saturday and goes to Monday.
                for (long k = 1; k <= 3; ++k) {
                    if (isWork(d - days(k))) {
                        substitutes.insert(d - days(k));
                        break;
                    }
                    if (isWork(d + days(k))) {
                        substitutes.insert(d + days(k));
                        break;
                    }
                }
            }
        }
        for (const date& d : substitutes)
            calendar->addNonWork(dayRule(d, false));
    }
}

}  // namespace qrvimp
