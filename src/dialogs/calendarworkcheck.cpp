#include "dialogs/calendarworkcheck.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>

#include <glog/logging.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include "calendar/calendar.h"
#include "calendar/nonwork.h"
#include "calendar/timespan.h"

namespace {

using boost::gregorian::date;
using boost::gregorian::days;
using boost::posix_time::ptime;
using schedule::Calendar;
using schedule::NonWork;
using Rules = std::vector<std::shared_ptr<NonWork>>;

// The last day whose end is still a time the date library can hold.
const date kLastDay(9999, 12, 30);

// A rule that makes every day (weekday -1), or one weekday of every week,
// non-work without a gap from its first occurrence to its last.
struct Unbroken {
    date first;
    date last;  // kLastDay when the rule never ends
    int weekday;
};

// Daily and weekly rules repeating every time: their occurrences are the
// start plus whole steps, fewer than `count` of them when a count is set,
// and before `until` when it is a date.
std::optional<Unbroken> unbrokenRun(const NonWork& rule)
{
    const bool daily = dynamic_cast<const schedule::Daily*>(&rule) != nullptr;
    const bool weekly = dynamic_cast<const schedule::Weekly*>(&rule) != nullptr;
    if ((!daily && !weekly) || rule.interval() != 1 || rule.start().is_special())
        return std::nullopt;
    const date s = rule.start().date();
    if (s > kLastDay)
        return std::nullopt;
    const int64_t step = daily ? 1 : 7;
    int64_t lastIndex = (kLastDay - s).days() / step;
    if (rule.count() > 0)
        lastIndex = std::min<int64_t>(lastIndex, rule.count() - 1);
    const date until = rule.until().date();
    if (until.is_neg_infinity())
        return std::nullopt;
    if (!until.is_special()) {
        const int64_t before = (until - s).days();
        if (before <= 0)
            return std::nullopt;
        lastIndex = std::min(lastIndex, (before - 1) / step);
    }
    return Unbroken{s, s + days(lastIndex * step), daily ? -1 : schedule::weekdayOf(s)};
}

// Which weekdays the rules keep non-work around a day, and from when to
// when, with the stretch that rules of every day give.
struct Cover {
    std::array<std::optional<date>, 7> weekday;
    std::optional<date> everyDay;
};

// What the rules in force on `d` say about the days after it (`forward`)
// or before it: how far every day stays non-work without a look at each.
Cover coverAround(const Rules& rules, const date& d, bool forward)
{
    Cover cover;
    const auto further = [forward](std::optional<date>& held, const date& reach) {
        if (!held || (forward ? reach > *held : reach < *held))
            held = reach;
    };
    const date open = forward ? kLastDay : date(boost::gregorian::min_date_time);
    for (const auto& rule : rules) {
        if (const auto* week = dynamic_cast<const schedule::InternalWeekly*>(rule.get())) {
            if (week->weekday() <= 6)
                cover.weekday[week->weekday()] = open;
            continue;
        }
        const auto run = unbrokenRun(*rule);
        if (!run || d < run->first || d > run->last)
            continue;
        const date reach = forward ? run->last : run->first;
        if (run->weekday < 0)
            further(cover.everyDay, reach);
        else
            further(cover.weekday[std::size_t(run->weekday)], reach);
    }
    return cover;
}

// The farthest day, from the non-work day `d` on in the direction, up to
// which the rules alone keep every day non-work; `d` itself when they do
// not tell at once.
date nonWorkReach(const Rules& rules, const date& d, bool forward)
{
    const Cover cover = coverAround(rules, d, forward);
    date reach = d;
    const auto farther = [&](const date& other) {
        reach = forward ? std::max(reach, other) : std::min(reach, other);
    };
    if (cover.everyDay)
        farther(*cover.everyDay);
    // Every weekday non-work: the week stays so until the first of those
    // rules ends.
    if (std::all_of(cover.weekday.begin(), cover.weekday.end(),
                    [](const std::optional<date>& w) { return w.has_value(); })) {
        date nearest = *cover.weekday[0];
        for (const auto& w : cover.weekday)
            nearest = forward ? std::min(nearest, *w) : std::max(nearest, *w);
        farther(nearest);
    }
    return reach;
}

}  // namespace

bool calendarLacksWork(const Calendar& calendar, const ptime& from)
{
    if (from.is_special() || from.date() > kLastDay)
        return false;
    // A search for work time looks at the day it starts on and this many
    // days after it: a longer stretch of non-work is never crossed.
    const int64_t reach = Calendar::kSearchDays;
    const date first = from.date();
    const Rules& rules = calendar.rules();
    const auto nonWork = [&](const date& d) {
        return calendar.isNonWork(schedule::daySpan(d), schedule::Day);
    };
    try {
        // Any stretch longer than `reach` holds one of these probes, so only
        // the stretches around non-work probes need measuring.
        for (date probe = first;; probe += days(reach)) {
            if (nonWork(probe)) {
                date lo = probe, hi = probe;
                const auto tooLong = [&] { return (hi - lo).days() + 1 > reach; };
                for (;;) {
                    hi = std::min(nonWorkReach(rules, hi, true), kLastDay);
                    if (tooLong())
                        return true;
                    if (hi >= kLastDay || !nonWork(hi + days(1)))
                        break;
                    hi += days(1);
                }
                for (;;) {
                    lo = std::max(nonWorkReach(rules, lo, false), first);
                    if (tooLong())
                        return true;
                    if (lo <= first || !nonWork(lo - days(1)))
                        break;
                    lo -= days(1);
                }
            }
            if ((kLastDay - probe).days() < reach)
                break;
        }
    } catch (const std::exception& e) {
        // Rules the date library cannot follow that far: nothing to refuse.
        LOG(WARNING) << "Work of calendar '" << calendar.getName() << "' not checked: " << e.what();
    }
    return false;
}
