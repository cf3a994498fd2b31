/*
 * Turns the schedule into the fixed-column text of an SDEF file and writes it to the chosen path.
 * fileText first lets prepareIdentifiers give the calendars and activities their codes, then sends
 * one stream through the record writers in file order. Those writers look the codes up through
 * activityId and calendarCode, so they depend on that first step. The ACTV, PRED, UNIT and PROG
 * writers are in sdefactivityrecords.cpp; the others, the option checks and the date format they
 * share are here.
 */
#include "imex/sdefexportengine.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "base/englishdate.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "calendar/monthly.h"
#include "calendar/nonwork.h"
#include "imex/exportfile.h"
#include "model/activity.h"
#include "model/activityid.h"
#include "model/activitymanager.h"
#include "model/milestoneday.h"
#include "model/storepoint.h"

namespace qrvexp {

namespace {

const char kLineEnd[] = "\r\n";
// Holiday texts on one HOLI line.
constexpr std::size_t kHolidaysPerLine = 15;

// Indexed by role number, like kRoleWidths below, so both must keep the order of CodeMapping. The
// empty slot 0 puts the first role at 1.
const char* const kRoleNames[] = {"",
                                  "Workers Per Day",
                                  "Responsibility Code",
                                  "Work Area Code",
                                  "Mod/Claim Code",
                                  "Bid Item Code",
                                  "Phase of Work Code",
                                  "Category of Work Code",
                                  "Feature of Work"};
const int kRoleWidths[] = {0, 3, 4, 4, 6, 6, 2, 1, 30};

bool isRole(int role)
{
    return role >= 1 && role <= 8;
}

}  // namespace

wxString codeMappingName(SdefExportOptions::CodeMapping role)
{
    return isRole(role) ? wxString(kRoleNames[role]) : wxString();
}

SdefExportOptions::CodeMapping codeMappingFromName(const wxString& name)
{
    // Starts at 1 so that an empty name does not match slot 0; like an unknown name, it gives
    // None.
    for (int role = 1; role <= 8; ++role)
        if (name == kRoleNames[role])
            return SdefExportOptions::CodeMapping(role);
    return SdefExportOptions::None;
}

int codeMappingWidth(SdefExportOptions::CodeMapping role)
{
    return isRole(role) ? kRoleWidths[role] : 0;
}

std::string sdefDate(const boost::posix_time::ptime& t)
{
    if (t.is_special())
        return {};
    return qrv::toUtf8(qrv::formatEnglishDate(t, "%d%b%y"));
}

SdefExportEngine::SdefExportEngine(ProjectData* project, ExportOptions* options)
    : ExportEngine(project, options)
{
    // The cast is tested first, so format() is called only on options of the right type. The
    // static_casts in the record writers rely on this check.
    if (!dynamic_cast<SdefExportOptions*>(options) || options->format() != ExportSdef)
        throw std::runtime_error("Export failure: Could not get the export options");
}

const SdefExportOptions& SdefExportEngine::sdef() const
{
    return static_cast<const SdefExportOptions&>(*options_);
}

bool SdefExportEngine::chooseFile()
{
    return chooseExportFile("Export SDEF File...", "SDEF Files|*.txt", ".txt");
}

bool SdefExportEngine::run()
{
    if (path_.empty())
        return false;
    return writeExportFile(path_, fileText());
}

std::string SdefExportEngine::fileText()
{
    std::ostringstream out;
    // Must come before the writers, which would otherwise find no codes and leave those columns
    // blank.
    prepareIdentifiers();
    // In the lines below the call stands before "&& ok", so a writer that returns false does not
    // keep the later records from being written.
    bool ok = writeVolume(out);
    ok = writeProject(out) && ok;
    ok = writeCalendars(out) && ok;
    ok = writeHolidays(out) && ok;
    ok = writeActivities(out) && ok;
    ok = writeRelationships(out) && ok;
    ok = writeUnits(out) && ok;
    ok = writeProgress(out) && ok;
    ok = writeEnd(out) && ok;
    return out.str();
}

void SdefExportEngine::prepareIdentifiers()
{
    const ActivityManager& schedule = exportedSchedule(project_);
    unsigned n = 1;
    for (const auto& calendar : schedule.calendars()) {
        std::string code;
        // The first nine calendars get the digits 1 to 9. With letters allowed the tenth gets
        // character 10 + 55 = 65, "A", and the next "B"; otherwise the count goes on as 10.
        if (n <= 9)
            code = std::to_string(n);
        else if (sdef().allowAlphaCalendarCodes)
            code = std::string(1, char(uint8_t(n + 55)));
        else
            code = std::to_string(n);
        calendarCodes_[calendar.get()] = code;
        ++n;
    }

    std::vector<const Activity*> activities;
    schedule.listActivities(activities, true);
    if (sdef().allowAlphaActivityIds) {
        for (const Activity* a : activities)
            activityIds_[a] = qrv::toUtf8(a->getId());
        return;
    }
    // By number; activities sharing one (A10 and B10) keep the first on it
    // in identifier order, the others move to the next numbers free.
    std::map<uint64_t, std::vector<const Activity*>> table;
    for (const Activity* a : activities)
        table[a->getIdNumber()].push_back(a);
    for (auto entry = table.begin(); entry != table.end(); ++entry) {
        std::vector<const Activity*>& sharing = entry->second;
        // With A10, B10 and C10 on 10 and another activity on 11, A10 keeps 10, B10 finds 11 taken
        // and gets 12, and C10 gets 13. Inserting into a std::map leaves the iterator and the
        // sharing reference valid, so the table can grow during the walk.
        for (std::size_t i = 1; i < sharing.size(); ++i) {
            uint64_t number = entry->first;
            while (table.count(number + 1))
                ++number;
            // Sorts after this entry and is passed over as one of one.
            table[number + 1].push_back(sharing[i]);
        }
        // The moved activities now have entries of their own, so each number ends up with exactly
        // one.
        sharing.resize(1);
    }
    for (const auto& [number, sharing] : table)
        activityIds_[sharing.front()] = std::to_string(number);
}

const std::string& SdefExportEngine::activityId(const Activity* activity) const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    const auto found = activityIds_.find(activity);
    return found == activityIds_.end() ? none : found->second;
}

std::string SdefExportEngine::calendarCode(const schedule::Calendar* calendar) const
{
    const auto found = calendarCodes_.find(calendar);
    return found == calendarCodes_.end() ? std::string() : found->second;
}

bool SdefExportEngine::writeVolume(std::ostream& out)
{
    out << "VOLM " << padded("1", 2, false) << kLineEnd;
    return true;
}

bool SdefExportEngine::writeProject(std::ostream& out)
{
    const Storepoint& storepoint = exportedStorepoint(project_);
    const SdefExportOptions& o = sdef();
    out << "PROJ " << padded(sdefDate(storepoint.dataDate), 7, false) << ' '
        << padded(o.projectIdentifier, 4, true) << ' ' << padded(o.projectName, 48, true) << ' '
        << padded(o.contractorName, 36, true) << " P " << padded(o.contractNumber, 6, true) << ' '
        << padded(sdefDate(storepoint.projectStart()), 7, false) << ' '
        << padded(sdefDate(MilestoneDays(&storepoint).projectLast()), 7, false) << kLineEnd;
    return true;
}

bool SdefExportEngine::writeCalendars(std::ostream& out)
{
    for (const auto& calendar : exportedSchedule(project_).calendars()) {
        // One letter per weekday, at the index weekday() gives. InternalWeekly rules turn their
        // day to N; the other rules do not show here and are left to the HOLI records.
        std::string days = "YYYYYYY";
        for (const auto& rule : calendar->rules())
            if (const auto* weekly = dynamic_cast<const schedule::InternalWeekly*>(rule.get()))
                if (weekly->weekday() < 7)
                    days[weekly->weekday()] = 'N';
        out << "CLDR " << padded(calendarCode(calendar.get()), 1, false) << ' ' << days << ' '
            << padded(firstCharacters(calendar->getName(), 30), 30, true) << kLineEnd;
    }
    return true;
}

bool SdefExportEngine::writeHolidays(std::ostream& out)
{
    const ActivityManager& schedule = exportedSchedule(project_);
    const boost::posix_time::ptime start = schedule.projectStart();
    // The last day the PROJ record names.
    const boost::posix_time::ptime finish =
        MilestoneDays(&exportedStorepoint(project_)).projectLast();
    const bool periodValid = !start.is_special() && !finish.is_special() && start < finish;
    // An annual holiday must last until the period ends, or at least until
    // it starts where the period is empty.
    const boost::posix_time::ptime periodEnd = periodValid ? finish : start;
    for (const auto& calendar : schedule.calendars()) {
        // The set removes days that several rules share. It orders the texts as characters, so by
        // day of the month first and not by date.
        std::set<std::string> texts;
        const auto addDays = [&](const schedule::NonWork& rule) {
            if (!periodValid)
                return;
            const schedule::WorkMask mask = rule.dayMask(schedule::TimeSpan(start, finish));
            // Flag i stands for the day i days after the mask's origin, so dates are counted from
            // there and not from the project start.
            const boost::gregorian::date first = mask.origin().date();
            for (std::size_t i = 0; i < mask.size(); ++i)
                if (mask.flag(i))
                    texts.insert(sdefDate(
                        boost::posix_time::ptime(first + boost::gregorian::days(long(i)))));
        };
        for (const auto& rule : calendar->rules()) {
            // These weekdays are already marked N in the CLDR record.
            if (dynamic_cast<const schedule::InternalWeekly*>(rule.get()))
                continue;
            if (dynamic_cast<const schedule::Daily*>(rule.get()) ||
                dynamic_cast<const schedule::Weekly*>(rule.get())) {
                addDays(*rule);
                continue;
            }
            // A monthly rule with an interval of 12 comes round once a year, the same as a yearly
            // rule with an interval of 1. Both qualify only with a count of 0.
            const bool monthly = dynamic_cast<const schedule::Monthly*>(rule.get()) &&
                                 rule->interval() == 12 && rule->count() == 0;
            const bool yearly = dynamic_cast<const schedule::Yearly*>(rule.get()) &&
                                rule->interval() == 1 && rule->count() == 0;
            if (!monthly && !yearly && !dynamic_cast<const schedule::MonthlyOptions*>(rule.get()))
                continue;
            // Only the period's start matters: a schedule without work
            // (no activities, or milestones only) still has its holidays
            // of every year.
            const bool annual = (monthly || yearly) && !start.is_special() &&
                                !rule->start().is_special() &&
                                rule->start().date().year() <= start.date().year() + 1 &&
                                !(rule->until() < periodEnd) && sdef().allowHolidayDatesWithoutYear;
            // For a project starting in 2024, a yearly rule that starts in 2025 or before can be
            // written once without its year; one starting in 2026 goes through addDays. Two spaces
            // stand in for the year, which keeps the column width.
            if (annual)
                texts.insert(qrv::toUtf8(qrv::formatEnglishDate(rule->start(), "%d%b  ")));
            else
                addDays(*rule);
        }
        if (texts.empty())
            continue;
        std::size_t onLine = 0;
        for (const std::string& text : texts) {
            if (onLine == 0)
                out << "HOLI " << calendarCode(calendar.get());
            out << ' ' << text;
            // A full line is closed at once and the count reset, so the next text opens a new HOLI
            // line: 20 texts give lines of 15 and 5. After exactly 30 the count is 0 and no extra
            // line end follows.
            if (++onLine == kHolidaysPerLine) {
                out << kLineEnd;
                onLine = 0;
            }
        }
        if (onLine)
            out << kLineEnd;
    }
    return true;
}

bool SdefExportEngine::writeEnd(std::ostream& out)
{
    out << "END" << kLineEnd;
    return true;
}

}  // namespace qrvexp
