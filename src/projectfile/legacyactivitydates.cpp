#include "projectfile/legacyactivitydates.h"

#include <cstdlib>
#include <initializer_list>

#include <glog/logging.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/englishdate.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "calendar/timerange.h"
#include "layout/timetext.h"

using boost::posix_time::ptime;
using schedule::BaseSpan;

namespace {

// Slots of `unit` from a to b, as a magnitude; months and years count as
// the shortest month.
int64_t slotDistance(const ptime& a, const ptime& b, schedule::BaseUnit unit)
{
    static const int64_t seconds[] = {1, 60, 3600, 86400, 604800, 28 * 86400, 365 * 86400};
    const int64_t elapsed = std::llabs((b - a).total_seconds());
    const bool valid = unit >= schedule::Second && unit <= schedule::Year;
    return valid ? elapsed / seconds[unit] : 0;
}

// Whether the calendar can count from its first query to each of `times`
// in `unit` within the limit. Unset and infinite times cost nothing.
bool withinCountingLimit(const schedule::Calendar& calendar, schedule::BaseUnit unit,
                         std::initializer_list<ptime> times)
{
    ptime from = calendar.cacheOrigin();
    for (const ptime& t : times) {
        if (t.is_special())
            continue;
        if (from.is_special())
            from = ptime(t.date());
        if (slotDistance(from, t, unit) > kOldDerivationSlotLimit)
            return false;
    }
    return true;
}

// Where a span from t reaches by plain arithmetic; t itself when that
// leaves the date library's years (the calendar would not count there
// either).
ptime plainReach(const ptime& t, const BaseSpan& span)
{
    if (t.is_special())
        return t;
    try {
        return t + span;
    } catch (const std::exception&) {
        return t;
    }
}

void warnWithoutCalendar(const Activity& a, const BaseSpan& span)
{
    LOG(WARNING) << "Deriving the dates of activity " << qrv::toUtf8(a.getId())
                 << " as if all time were work: too many "
                 << schedule::baseUnitLabel(span.unit, true, 2) << " for its calendar to count";
}

}  // namespace

ptime oldTime(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    if (!text)
        return ptime();
    return qrv::parseEnglishDateTime(text).value_or(ptime());
}

void deriveOldDates(const TiXmlElement& element, Activity& a, const std::string& startType,
                    const std::string& finishType, const schedule::Calendar& calendar)
{
    const ptime start = oldTime(element, "start");
    const ptime finishDay = oldTime(element, "finish");
    // The finish day counts whole: its midnight plus one base unit.
    const ptime finish =
        finishDay.is_special() ? finishDay : ptime(finishDay.date()) + BaseSpan(1, a.getBaseUnit());
    a.setCurrentStart(start);
    a.setCurrentFinish(finish);
    if (startType != "Early")
        a.setActualStart(start);
    if (finishType != "Early")
        a.setActualFinish(finish);
    a.setEarlyStart(start);
    a.setEarlyFinish(finish);

    const BaseSpan slack = a.totalFloat();
    const ptime lateStart = plainReach(start, slack), lateFinish = plainReach(finish, slack);
    if (withinCountingLimit(calendar, slack.unit, {start, finish, lateStart, lateFinish})) {
        a.setLateStart(calendar.addWork(start, slack));
        a.setLateFinish(calendar.finishAfter(finish, slack));
    } else {
        warnWithoutCalendar(a, slack);
        a.setLateStart(lateStart);
        a.setLateFinish(lateFinish);
    }
}

BaseSpan oldAtCompletionDuration(const Activity& a, const schedule::Calendar& calendar)
{
    const schedule::TimeRange range(a.currentStart(), a.currentFinish(), a.getBaseUnit());
    if (withinCountingLimit(calendar, range.unit, {range.start, range.finish}))
        return calendar.workDuration(range);
    warnWithoutCalendar(a, BaseSpan(0, range.unit));
    return BaseSpan(range.realUnits, range.unit);
}
