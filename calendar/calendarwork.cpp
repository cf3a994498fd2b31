// Work arithmetic of a calendar: every query answers from the caches.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <typeinfo>

#include <glog/logging.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "calendar/calendar.h"
#include "calendar/timecount.h"

namespace schedule {

using boost::gregorian::date;
using boost::gregorian::days;
using boost::posix_time::microseconds;
using boost::posix_time::ptime;

namespace {

void requireUnit(BaseUnit unit)
{
    if (uint32_t(unit) > uint32_t(Year))
        throw std::range_error("invalid base unit type");
}

constexpr int64_t kUnitMicroseconds[] = {1000000LL, 60LL * 1000000LL, 3600LL * 1000000LL,
                                         86400LL * 1000000LL};

// Work reaches at least as far as plain arithmetic, so a count whose plain
// reach leaves the date library's years has no answer: raise the library's
// range error before any cache grows towards it.
void requireReachable(const ptime& t, BaseUnit unit, int64_t n)
{
    // More than the library's whole range of years, in microseconds.
    constexpr int64_t kRange = int64_t(9000) * 366 * 86400 * 1000000;
    const int64_t length = fixedUnitMicroseconds(unit);
    if (length > 0) {
        if (n > kRange / length || n < -kRange / length)
            throw boost::gregorian::bad_year();
        (void)(t + microseconds(n * length)).date();
    } else {
        if (n > std::numeric_limits<int32_t>::max() || n < std::numeric_limits<int32_t>::min())
            throw boost::gregorian::bad_year();
        (void)(t + BaseSpan(int32_t(n), unit)).date();
    }
}

constexpr int64_t kDayMicroseconds = 86400LL * 1000000LL;

int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

bool Calendar::tableServes(BaseUnit unit) const
{
    if (!built_ || unit > Day)
        return false;
    if (!ruleSummary_) {
        const RuleSummary& summary = ruleSummary();
        (void)summary;
    }
    return ruleSummary_->onlyDayRules && !ruleSummary_->everyWeekdayOff;
}

// The table holds whole weeks that keep a day inside the date library's
// years at each end, so that the end of its last day is still a time.
namespace {
const int64_t kTableFirstDay = (date(1400, 1, 2).day_number() + 6) / 7 * 7;
const int64_t kTableEndDay = date(9999, 12, 30).day_number() / 7 * 7;
}  // namespace

bool Calendar::tableCovers(int64_t fromDay, int64_t toDay) const
{
    if (fromDay < kTableFirstDay || toDay > kTableEndDay)
        return false;
    if (weeks_ && weeks_->holds(fromDay, toDay))
        return true;
    // A first table takes a few years around the days asked. A larger one
    // grows by its own length, up to 64 years, past the days asked, so that
    // queries moving away from it make few new tables (at most one per 64
    // years of the date library's range), and a table that reaches from
    // one end of a long project to the other does not double for a day.
    int64_t lo = fromDay - 2 * 366, end = toDay + 4 * 366;
    if (weeks_) {
        const int64_t step = std::min<int64_t>(weeks_->endDay() - weeks_->firstDay(), 64 * 366);
        lo = fromDay < weeks_->firstDay() ? std::min(fromDay, weeks_->firstDay()) - step
                                          : weeks_->firstDay();
        end =
            toDay > weeks_->endDay() ? std::max(toDay, weeks_->endDay()) + step : weeks_->endDay();
    }
    lo = std::max(lo, kTableFirstDay);
    end = std::min(end, kTableEndDay);
    const int64_t firstWeek = floorDiv(lo, 7), endWeek = floorDiv(end - 1, 7) + 1;

    std::vector<uint16_t> masks(std::size_t(endWeek - firstWeek));
    if (weeks_) {
        // The weeks already worked out are taken over as they are.
        const int64_t keptFirst = weeks_->firstWeek() - firstWeek;
        for (int64_t w = 0; w < weeks_->weekCount(); ++w)
            masks[std::size_t(keptFirst + w)] = uint16_t(weeks_->mask(w));
        fillWeeks(firstWeek, weeks_->firstWeek(), masks.data());
        fillWeeks(weeks_->firstWeek() + weeks_->weekCount(), endWeek,
                  masks.data() + (weeks_->firstWeek() + weeks_->weekCount() - firstWeek));
    } else {
        fillWeeks(firstWeek, endWeek, masks.data());
    }
    // A run of non-work that a search for work could pass over entirely is
    // left to that search.
    weeks_ = std::make_shared<const WorkWeeks>(firstWeek, std::move(masks), kSearchDays / 7 - 2);
    return true;
}

void Calendar::fillWeeks(int64_t fromWeek, int64_t toWeek, uint16_t* masks) const
{
    if (toWeek <= fromWeek)
        return;
    // The weekday rules make every week's pattern; day 7w + i falls on
    // weekday (i + 1) % 7 (0 Sunday).
    uint16_t pattern = 0x7f;
    for (const auto& rule : rules_)
        if (typeid(*rule) == typeid(InternalWeekly)) {
            const unsigned weekday = static_cast<const InternalWeekly&>(*rule).weekday();
            if (weekday <= 6)
                pattern &= uint16_t(~(1u << ((weekday + 6) % 7)));
        }
    std::fill(masks, masks + (toWeek - fromWeek), pattern);

    const int64_t from = fromWeek * 7, to = toWeek * 7;
    auto clear = [&](int64_t day) {
        const int64_t i = day - from;
        masks[i / 7] &= uint16_t(~(1u << (i % 7)));
    };
    const date epoch(1400, 1, 1);
    const date first = epoch + days(from - epoch.day_number());
    const date stop = epoch + days(to - epoch.day_number());
    for (const auto& rule : rules_)
        if (typeid(*rule) != typeid(InternalWeekly))
            rule->forEachCoveredDay(first, stop, [&](const date& d) { clear(d.day_number()); });
}

std::shared_ptr<const WorkWeeks> Calendar::workWeeks(int64_t fromDay, int64_t toDay) const
{
    if (!tableServes(Day) || toDay <= fromDay || !tableCovers(fromDay, toDay))
        return nullptr;
    return weeks_;
}

bool Calendar::everySlotWorks(BaseUnit unit) const
{
    const RuleSummary& summary = ruleSummary();
    return !summary.hasRules || summary.largestRuleUnit < unit;
}

ptime Calendar::fixedSlotStart(int64_t r, BaseUnit unit) const
{
    return timeOfCount(timeCount(cacheOrigin_) + r * kUnitMicroseconds[unit]);
}

namespace {

// Slot and offset within it of a time `elapsed` microseconds after the
// origin, for the units up to a day; the division by a constant stays
// cheap.
template <int64_t Length>
std::pair<int64_t, int64_t> slotAndRest(int64_t elapsed)
{
    int64_t r = elapsed / Length;
    int64_t rest = elapsed - r * Length;
    if (rest < 0) {
        --r;
        rest += Length;
    }
    return {r, rest};
}

std::pair<int64_t, int64_t> slotAndRest(int64_t elapsed, BaseUnit unit)
{
    switch (unit) {
        case Second:
            return slotAndRest<1000000LL>(elapsed);
        case Minute:
            return slotAndRest<60LL * 1000000LL>(elapsed);
        case Hour:
            return slotAndRest<3600LL * 1000000LL>(elapsed);
        default:
            return slotAndRest<kDayMicroseconds>(elapsed);
    }
}

template <int64_t PerDay>
std::pair<int64_t, int64_t> dayAndWithin(int64_t r)
{
    int64_t day = r / PerDay;
    int64_t within = r - day * PerDay;
    if (within < 0) {
        --day;
        within += PerDay;
    }
    return {day, within};
}

std::pair<int64_t, int64_t> dayAndWithin(int64_t r, BaseUnit unit)
{
    switch (unit) {
        case Second:
            return dayAndWithin<86400>(r);
        case Minute:
            return dayAndWithin<1440>(r);
        case Hour:
            return dayAndWithin<24>(r);
        default:
            return {r, 0};
    }
}

}  // namespace

// Slots up to a day never cross midnight, so with rules of whole days a
// slot is work exactly when its day is: the m slots of a work day are work
// slots m * (work days before it) to m * (work days before it) + m - 1.
std::optional<int64_t> Calendar::tableWorkSlot(const ptime& t, BaseUnit unit, int64_t n) const
{
    if (!built_ && unit <= Day) {
        // The first query builds the caches where its work starts, as the
        // general way would.
        const auto from = skipNonWork(t, unit);
        if (!from)
            return std::nullopt;
        refreshCaches(*from);
    }
    if (!tableServes(unit) || n > kMaxCachedSlots || n < -kMaxCachedSlots)
        return std::nullopt;
    auto [r, rest] = slotAndRest(timeCount(t) - timeCount(cacheOrigin_), unit);
    if (rest != 0) {
        // Off the grid a whole unit from t reaches into the next slot: work
        // starts where a whole unit is free, in a slot that is work.
        const auto from = skipNonWork(t, unit);
        if (!from)
            return std::nullopt;  // the general way reports it
        r = slotAndRest(timeCount(*from) - timeCount(cacheOrigin_), unit).first;
    }
    const int64_t perDay = kDayMicroseconds / kUnitMicroseconds[unit];
    const auto [relativeDay, within] = dayAndWithin(r, unit);
    const int64_t day = originDay_ + relativeDay;
    // Work days needed on either side, with room for a whole week of
    // non-work per work day (more is asked for when it is not enough).
    const int64_t reach = (n >= 0 ? n : -n) / perDay + 1;
    int64_t from = day - (n < 0 ? 2 * reach + 7 : 0), to = day + 1 + (n > 0 ? 2 * reach + 7 : 0);
    for (;;) {
        if (!tableCovers(from, to))
            return std::nullopt;
        const WorkWeeks& weeks = *weeks_;
        const int64_t k = weeks.workBefore(day) * perDay + (weeks.isWork(day) ? within : 0) + n;
        if (k >= 0 && k < weeks.workDayCount() * perDay) {
            const int64_t workDay = weeks.workDay(k / perDay, day);
            if (weeks.crossesLongGap(std::min(day, workDay), std::max(day, workDay)))
                return std::nullopt;
            return (workDay - originDay_) * perDay + k % perDay;
        }
        if (k < 0)
            from = std::min(from, weeks.firstDay()) - 7 - (-k / perDay) * 2;
        else
            to = std::max(to, weeks.endDay()) + 7 + (k / perDay) * 2;
    }
}

std::optional<int64_t> Calendar::tableWorkCount(const ptime& lo, const ptime& hi,
                                                BaseUnit unit) const
{
    if (!tableServes(unit))
        return std::nullopt;
    const int64_t first = slotAndRest(timeCount(lo) - timeCount(cacheOrigin_), unit).first;
    const int64_t end = slotAndRest(timeCount(hi) - timeCount(cacheOrigin_), unit).first;
    if (end - first > kMaxCachedSlots)
        return std::nullopt;
    const int64_t perDay = kDayMicroseconds / kUnitMicroseconds[unit];
    auto [firstDay, firstWithin] = dayAndWithin(first, unit);
    auto [endDay, endWithin] = dayAndWithin(end, unit);
    firstDay += originDay_;
    endDay += originDay_;
    if (!tableCovers(firstDay, endDay + 1))
        return std::nullopt;
    const WorkWeeks& weeks = *weeks_;
    const auto position = [&](int64_t day, int64_t within) {
        return weeks.workBefore(day) * perDay + (weeks.isWork(day) ? within : 0);
    };
    return position(endDay, endWithin) - position(firstDay, firstWithin);
}

std::optional<ptime> Calendar::skipNonWork(const ptime& start, BaseUnit unit) const
{
    if (unit <= Day && ruleSummary().everyWeekdayOff)
        return std::nullopt;
    const date from = start.date();
    const int64_t length = fixedUnitMicroseconds(unit);
    ptime t = start;
    for (;;) {
        // A whole unit of work must be available from t itself: no date the
        // unit from t touches may be non-work.
        const ptime next = t + BaseSpan(1, unit);
        bool nonWork = false;
        if (unit <= Day) {
            const date last = (next - microseconds(2)).date();
            for (date d = t.date(); d <= last && !nonWork; d += days(1))
                nonWork = dateIsNonWork(d, unit);
        } else {
            nonWork = isNonWork(TimeSpan(t, next - microseconds(1)), unit);
        }
        if (!nonWork)
            return t;
        if (unit < Day && dateIsNonWork(t.date(), unit)) {
            // Every step that still starts on this date meets it.
            const int64_t gap = (ptime(t.date() + days(1)) - t).total_microseconds();
            t += microseconds((gap + length - 1) / length * length);
        } else {
            t = next;
        }
        if (std::abs((t.date() - from).days()) > kSearchDays)
            return std::nullopt;
    }
}

void Calendar::logNoWork(const ptime& t, BaseUnit unit) const
{
    LOG(ERROR) << "Calendar '" << name_ << "' has no work time in " << baseUnitLabel(unit, true, 2)
               << " within 400 years of " << boost::posix_time::to_simple_string(t);
}

std::optional<int64_t> Calendar::workSlot(const ptime& t, BaseUnit unit, int64_t n) const
{
    const auto from = skipNonWork(t, unit);
    if (!from) {
        logNoWork(t, unit);
        return std::nullopt;
    }
    requireReachable(*from, unit, n);
    if (n > kMaxCachedSlots || n < -kMaxCachedSlots)
        throw std::length_error("work index range too large");

    refreshCaches(*from);
    // No rule reaches slots of this unit: each is work, and the index would
    // only number them one by one.
    if (everySlotWorks(unit))
        return slotOf(*from, unit) + n;
    WorkUnitIndex& index = workIndexes_[std::size_t(unit)];
    const auto k = index.numberOf(slotOf(*from, unit));
    const auto raw = k ? index.at(*k + n) : std::nullopt;
    if (!raw)
        logNoWork(*from, unit);
    return raw;
}

ptime Calendar::addWork(const ptime& t, const BaseSpan& n) const
{
    requireUnit(n.unit);
    if (t.is_special())
        return t;
    if (const auto fast = tableWorkSlot(t, n.unit, n.count))
        return fixedSlotStart(*fast, n.unit);
    const auto raw = workSlot(t, n.unit, n.count);
    return raw ? slotStart(*raw, n.unit) : ptime();
}

ptime Calendar::addWorkEnd(const ptime& t, const BaseSpan& n) const
{
    requireUnit(n.unit);
    if (t.is_special())
        return t;
    if (const auto fast = tableWorkSlot(t, n.unit, n.count))
        return fixedSlotStart(*fast + 1, n.unit);
    const auto raw = workSlot(t, n.unit, n.count);
    return raw ? slotStart(*raw + 1, n.unit) : ptime();
}

ptime Calendar::addWorkLastCore(const ptime& t, const BaseSpan& n) const
{
    requireUnit(n.unit);
    if (t.is_special())
        return t;
    if (const auto fast = tableWorkSlot(t, n.unit, n.count))
        return fixedSlotStart(*fast + 1, n.unit) - microseconds(1);
    const auto raw = workSlot(t, n.unit, n.count);
    return raw ? lastCaches_[std::size_t(n.unit)].timeAt(*raw) : ptime();
}

ptime Calendar::finishAfter(const ptime& t, const BaseSpan& n) const
{
    requireUnit(n.unit);
    if (n.count == 0 || t.is_special())
        return t;
    if (const auto fast = tableWorkSlot(t, n.unit, int64_t(n.count) - 1))
        return fixedSlotStart(*fast + 1, n.unit);
    const auto raw = workSlot(t, n.unit, int64_t(n.count) - 1);
    return raw ? slotStart(*raw + 1, n.unit) : ptime();
}

ptime Calendar::lastAfter(const ptime& t, const BaseSpan& n) const
{
    requireUnit(n.unit);
    if (n.count == 0 || t.is_special())
        return t;
    const ptime finish = finishAfter(t, n);
    return finish.is_special() ? finish : finish - microseconds(1);
}

ptime Calendar::nextWorkStart(const ptime& t, BaseUnit unit) const
{
    return addWork(t, BaseSpan(0, unit));
}

ptime Calendar::nextWorkEnd(const ptime& t, BaseUnit unit) const
{
    return addWorkEnd(t, BaseSpan(0, unit));
}

std::pair<int64_t, int64_t> Calendar::coverRange(const TimeRange& range) const
{
    const ptime lo = std::min(range.start, range.finish);
    const ptime hi = std::max(range.start, range.finish);
    refreshCaches(lo);
    const int64_t first = slotOf(lo, range.unit);
    const int64_t end = slotOf(hi, range.unit);
    growFlags(range.unit, first, end);
    return {first, end};
}

void Calendar::ensureMaskCovers(const TimeRange& range) const
{
    requireUnit(range.unit);
    if (range.start.is_special() || range.finish.is_special())
        return;
    coverRange(range);
}

WorkMask Calendar::workMask(const TimeRange& range) const
{
    requireUnit(range.unit);
    const ptime lo = std::min(range.start, range.finish);
    if (range.start.is_special() || range.finish.is_special())
        return WorkMask(lo, range.unit);
    const auto [first, end] = coverRange(range);
    const FlagCache& m = masks_[std::size_t(range.unit)];
    if (end <= first)
        return WorkMask(lo, range.unit);
    const auto begin = m.flags.begin() + (first - m.first);
    return WorkMask(lo, range.unit, std::deque<uint8_t>(begin, begin + (end - first)));
}

BaseSpan Calendar::workDuration(const TimeRange& range) const
{
    return workBetween(range.start, range.finish, range.unit);
}

BaseSpan Calendar::workBetween(const ptime& start, const ptime& finish, BaseUnit unit) const
{
    requireUnit(unit);
    if (start.is_special() || finish.is_special())
        return BaseSpan(0, unit);
    const bool backwards = finish < start;
    const ptime& lo = backwards ? finish : start;
    const ptime& hi = backwards ? start : finish;
    refreshCaches(lo);
    if (const auto fast = tableWorkCount(lo, hi, unit))
        return BaseSpan(int32_t(backwards ? -*fast : *fast), unit);
    const TimeRange range(start, finish, unit);
    // No rule reaches slots of a week or longer: each is work.
    if (unit > Day && everySlotWorks(unit)) {
        const int64_t count = slotOf(hi, unit) - slotOf(lo, unit);
        return BaseSpan(int32_t(backwards ? -count : count), unit);
    }
    const auto [first, end] = coverRange(range);
    int32_t count = 0;
    if (end > first) {
        const FlagCache& m = masks_[std::size_t(range.unit)];
        count = m.running[std::size_t(end - m.first)] - m.running[std::size_t(first - m.first)];
    }
    return BaseSpan(backwards ? -count : count, unit);
}

WorkMask Calendar::computeMask(const TimeRange& range) const
{
    requireUnit(range.unit);
    WorkMask mask(range.start, range.unit);
    if (range.start.is_special() || range.realUnits <= 0)
        return mask;
    if (range.realUnits > kMaxCachedSlots)
        throw std::length_error("work mask range too large");
    for (int32_t i = 0; i < range.realUnits; ++i) {
        const ptime from = range.start + BaseSpan(i, range.unit);
        const ptime next = range.start + BaseSpan(i + 1, range.unit);
        mask[std::size_t(i)] = isWork(TimeSpan(from, next - microseconds(1)), range.unit) ? 1 : 0;
    }
    return mask;
}

}  // namespace schedule
