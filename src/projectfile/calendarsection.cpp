/*
 * Writes calendars and their non-work rules to an "allcalendars" element and reads them back. The
 * element functions work on plain lists of calendars, and the two functions at the end connect
 * them to a schedule's manager. Rules go through writeRule and readRule, which must agree on type
 * texts and attributes; files without ISO texts take another path, where addLegacyNonWork fills
 * the calendar.
 */
#include "projectfile/calendarsection.h"

#include <cstdint>
#include <optional>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/englishdate.h"
#include "calendar/calendar.h"
#include "calendar/monthly.h"
#include "calendar/nonwork.h"
#include "layout/numbertext.h"
#include "layout/timetext.h"
#include "layout/valueerror.h"
#include "layout/xmltext.h"
#include "model/activitymanager.h"
#include "projectfile/legacycalendars.h"
#include "projectfile/scheduletexts.h"
#include "projectfile/sectionxml.h"

using boost::gregorian::date;
using boost::posix_time::ptime;

namespace {

// Rule counts, intervals and weekday numbers are unsigned in the file.
std::string unsignedText(int64_t value)
{
    // The cast wraps a negative number modulo 2^32: -1 is written as 4294967295, which readRule's
    // cast to int32_t turns back into -1.
    return wholeText(static_cast<uint32_t>(value));
}

// An unsigned decimal; a leading minus negates it modulo 2^32, as the
// stream conversion of an unsigned number does.
uint32_t parseUnsigned(std::string_view text)
{
    // Parsed in 64 bits so that the range can be checked before narrowing: "4294967296" throws,
    // while "-1" passes and becomes 4294967295.
    const int64_t value = parseWholeStrict<int64_t>(text);
    constexpr int64_t kLimit = int64_t(UINT32_MAX);
    if (value > kLimit || value < -kLimit)
        throw ValueConversionError(conversionMessage("not a 32-bit unsigned number", text));
    return static_cast<uint32_t>(value);
}

bool parseRuleFlag(std::string_view text)
{
    if (text == "1")
        return true;
    if (text == "0")
        return false;
    throw ValueConversionError(conversionMessage("not a flag (1 or 0)", text));
}

void writeRule(TiXmlElement& calendarElement, const schedule::NonWork& rule)
{
    using namespace schedule;
    const char* type = nullptr;
    // Tested apart from the type text, because the month options belong to more than one kind:
    // readRule hands them to both Monthly and Yearly.
    const auto* monthly = dynamic_cast<const MonthlyOptions*>(&rule);
    if (dynamic_cast<const Daily*>(&rule))
        type = "daily";
    else if (dynamic_cast<const InternalWeekly*>(&rule))
        type = "internal_weekly";
    else if (dynamic_cast<const Weekly*>(&rule))
        type = "weekly";
    else if (dynamic_cast<const Monthly*>(&rule))
        type = "monthly";
    else if (dynamic_cast<const Yearly*>(&rule))
        type = "yearly";
    // Leaving before the element is appended keeps a "non_work" without a type out of the file;
    // readRule would throw on it, as it requires that attribute.
    if (!type)
        return;  // no kind the file knows

    TiXmlElement& element = appendElement(calendarElement, "non_work");
    setAttribute(element, "type", type);
    // This kind is fully described by its weekday, the one value readRule passes to its
    // constructor, so the dates and counts are left out.
    if (const auto* workWeek = dynamic_cast<const InternalWeekly*>(&rule)) {
        setAttribute(element, "weekday", qrv::englishWeekdayAbbreviation(workWeek->weekday()));
    } else {
        setAttribute(element, "start", isoTimeText(rule.start()));
        setAttribute(element, "until", isoTimeText(rule.until()));
        setAttribute(element, "interval", unsignedText(rule.interval()));
        setAttribute(element, "count", unsignedText(rule.count()));
        if (monthly) {
            setAttribute(element, "snaps_to_eom", monthly->snapsToEom() ? "1" : "0");
            setAttribute(element, "nth_dow", unsignedText(monthly->nthDow()));
        }
    }
}

uint16_t weekdayFromText(std::string_view text)
{
    // The comparison is exact, case included. Text that matches none of the seven abbreviations
    // gives weekday 0, the same result as the abbreviation of day 0.
    for (uint16_t d = 0; d < 7; ++d)
        if (text == qrv::englishWeekdayAbbreviation(d))
            return d;
    return 0;
}

// Builds the rule named by "type", or returns null for an unknown type, which the caller skips.
// Every attribute present is converted before the type is looked at, so a malformed number throws
// even in a rule whose kind makes no use of it.
std::shared_ptr<schedule::NonWork> readRule(const TiXmlElement& element)
{
    using namespace schedule;
    const std::string type = requiredAttribute(element, "type");

    // Both start out as not-a-date-time, and an absent attribute leaves them so; the dates taken
    // from them below are then not-a-date too.
    ptime start, until;
    if (const auto text = attributeText(element, "start"))
        start = parseWrittenTime(*text);
    if (const auto text = attributeText(element, "until"))
        until = parseWrittenTime(*text);
    uint32_t interval = 0, count = 0, nthDow = 0;
    if (const auto text = attributeText(element, "interval"))
        interval = parseUnsigned(*text);
    if (const auto text = attributeText(element, "count"))
        count = parseUnsigned(*text);
    if (const auto text = attributeText(element, "nth_dow"))
        nthDow = parseUnsigned(*text);
    uint16_t weekday = 0;
    if (const auto text = attributeText(element, "weekday"))
        weekday = weekdayFromText(*text);
    bool snaps = false;
    if (const auto text = attributeText(element, "snaps_to_eom"))
        snaps = parseRuleFlag(*text);

    // Rules count whole days.
    const date from = start.date(), to = until.date();
    // Undoes the wrapping of unsignedText: 4294967295 becomes -1 again, while values up to
    // 2147483647 stay as they are.
    const auto n = static_cast<int32_t>(interval);
    const auto c = static_cast<int32_t>(count);
    const auto nth = static_cast<int32_t>(nthDow);
    if (type == "daily")
        return std::make_shared<Daily>(from, to, n, c);
    if (type == "internal_weekly")
        return std::make_shared<InternalWeekly>(weekday);
    if (type == "weekly")
        return std::make_shared<Weekly>(from, to, n, c);
    if (type == "monthly")
        return std::make_shared<Monthly>(from, to, n, c, snaps, nth);
    if (type == "yearly")
        return std::make_shared<Yearly>(from, to, n, c, snaps, nth);
    return nullptr;
}

}  // namespace

// The default is recognised by name, so each calendar in the list that bears defaultName gets the
// mark. Null handles are skipped.
bool writeCalendarElements(TiXmlElement& parent, const std::vector<CalendarHandle>& calendars,
                           const std::string& defaultName)
{
    TiXmlElement& all = appendElement(parent, "allcalendars");
    for (const CalendarHandle& calendar : calendars) {
        if (!calendar)
            continue;
        TiXmlElement& element = appendElement(all, "calendar");
        setAttribute(element, "name", calendar->getName());
        if (calendar->getName() == defaultName)
            setAttribute(element, "default", "true");
        for (const auto& rule : calendar->rules())
            if (rule)
                writeRule(element, *rule);
    }
    return true;
}

// Appends to `calendars` without clearing it. If a later calendar throws, those read before it
// remain in the caller's list.
bool readCalendarElements(const TiXmlElement& element, const QuorviaVersion& version,
                          std::vector<CalendarHandle>& calendars, CalendarHandle& defaultCalendar)
{
    if (!isReadableScheduleVersion(version))
        return false;
    const bool current = hasIsoTexts(version);
    const TiXmlElement& all = requiredChild(element, "allcalendars");
    for (const TiXmlElement* c = all.FirstChildElement("calendar"); c;
         c = c->NextSiblingElement("calendar")) {
        const std::string name =
            current ? requiredUtf8Attribute(*c, "name") : utf8Attribute(*c, "name");
        auto calendar = std::make_shared<schedule::Calendar>(name);
        // The attribute's presence counts, not its value. With several marked calendars the last
        // one wins; with none, defaultCalendar keeps what the caller put there.
        if (c->Attribute("default"))
            defaultCalendar = calendar;
        // The two formats also differ in the element name, "non_work" against "nonwork", so rules
        // under the other format's name are passed over.
        if (current) {
            for (const TiXmlElement* r = c->FirstChildElement("non_work"); r;
                 r = r->NextSiblingElement("non_work"))
                if (auto rule = readRule(*r))
                    calendar->addNonWork(rule);
        } else {
            for (const TiXmlElement* r = c->FirstChildElement("nonwork"); r;
                 r = r->NextSiblingElement("nonwork"))
                addLegacyNonWork(*r, *calendar);
        }
        // Added only once its rules are read, so a rule that throws keeps its half-filled calendar
        // out of the list.
        calendars.push_back(calendar);
    }
    return true;
}

bool writeCalendars(TiXmlElement& storepointElement, const ActivityManager& manager)
{
    return writeCalendarElements(storepointElement, manager.calendars(), std::string());
}

bool readCalendars(const TiXmlElement& storepointElement, const QuorviaVersion& version,
                   ActivityManager& manager)
{
    // Collected locally first: a throw halfway through the element leaves the manager without any
    // of its calendars. For a version that is refused the list stays empty and the loop adds
    // nothing.
    std::vector<CalendarHandle> calendars;
    // Receives the calendar marked as default, which is not passed on to the manager here.
    CalendarHandle ignored;
    const bool ok = readCalendarElements(storepointElement, version, calendars, ignored);
    for (const CalendarHandle& calendar : calendars)
        manager.addCalendar(calendar);
    return ok;
}
