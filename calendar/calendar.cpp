// The calendar's rule list, its change tracking and its caches.
#include "calendar/calendar.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

namespace schedule {

using boost::gregorian::date;
using boost::gregorian::days;
using boost::posix_time::ptime;

Calendar::Calendar(const std::string& name) : name_(name)
{
}

Calendar::Calendar(const Calendar& other) : Calendar(other.name_)
{
    *this = other;
}

// Clones the rules, so the two calendars do not share rule objects. Caches are not copied: a
// target that is already built keeps its own origin and only drops what depended on its old rules.
Calendar& Calendar::operator=(const Calendar& other)
{
    // Without this check, clearing the rules below would also empty the source.
    if (this == &other)
        return *this;
    name_ = other.name_;
    rules_.clear();
    ruleConnections_.clear();
    for (const auto& rule : other.rules_)
        addNonWork(rule->clone());
    // Needed when the source has no rules, because addNonWork() then never runs to invalidate
    // anything.
    invalidateCaches();
    return *this;
}

Calendar::~Calendar()
{
    // Dropped before the members are destroyed, since the handlers touch this calendar's caches.
    ruleConnections_.clear();
}

// Refuses null, a rule already listed and one equal to a listed rule. rules_ and ruleConnections_
// grow and shrink together, so index i means the same rule in both.
bool Calendar::addNonWork(const std::shared_ptr<NonWork>& rule)
{
    if (!rule)
        return false;
    for (const auto& listed : rules_)
        if (listed == rule || listed->equals(*rule))
            return false;
    rules_.push_back(rule);
    // The connection lives in this calendar, so a destroyed calendar is
    // never called.
    ruleConnections_.emplace_back(
        rule->changed().connect([this](NonWork&) { invalidateCaches(); }));
    invalidateCaches();
    return true;
}

// Matches by pointer, not by equals(): an equal clone of a listed rule is not found.
bool Calendar::removeNonWork(const std::shared_ptr<NonWork>& rule)
{
    const auto it = std::find(rules_.begin(), rules_.end(), rule);
    if (it == rules_.end())
        return false;
    // The index is taken first because erasing invalidates the iterator.
    const auto i = it - rules_.begin();
    rules_.erase(it);
    ruleConnections_.erase(ruleConnections_.begin() + i);
    invalidateCaches();
    return true;
}

bool Calendar::removeNonWorkIn(const TimeSpan& span)
{
    bool removed = false;
    // The index advances only when a rule stays, since erasing moves the next rule into the same
    // place.
    for (std::size_t i = 0; i < rules_.size();) {
        if (rules_[i]->covers(span)) {
            rules_.erase(rules_.begin() + i);
            ruleConnections_.erase(ruleConnections_.begin() + i);
            removed = true;
        } else {
            ++i;
        }
    }
    if (removed)
        invalidateCaches();
    return removed;
}

bool Calendar::isNonWork(const TimeSpan& span, BaseUnit unit) const
{
    // A rule counts only for units no coarser than its own: a day rule applies to an hour query,
    // an hour rule not to a day query. One rule must cover the span by itself; partial covers are
    // not added up.
    for (const auto& rule : rules_)
        if (rule->unit() >= unit && rule->covers(span))
            return true;
    return false;
}

void Calendar::invalidateCaches()
{
    clearDerived();
}

void Calendar::clearDerived() const
{
    // These two can be filled before the caches are built, so they are reset ahead of the check.
    dayMemo_ = DayMemo{};
    ruleSummary_.reset();
    if (!built_)
        return;
    // The start and last caches stay, as they are set up from the unit and the origin alone and a
    // rule change does not affect them.
    for (auto& index : workIndexes_)
        index.reset();
    for (auto& mask : masks_)
        mask = FlagCache{};
    weeks_.reset();
}

void Calendar::refreshCaches(const ptime& t) const
{
    // Only the first call fixes the origin, at midnight of t's date; later calls ignore t, so slot
    // numbers keep their meaning.
    if (built_)
        return;
    cacheOrigin_ = ptime(t.date());
    startCaches_.clear();
    lastCaches_.clear();
    workIndexes_.clear();
    for (int u = Second; u <= Year; ++u) {
        startCaches_.emplace_back(BaseUnit(u), cacheOrigin_);
        lastCaches_.emplace_back(BaseUnit(u), cacheOrigin_);
        workIndexes_.emplace_back(BaseUnit(u), this);
        masks_[std::size_t(u)] = FlagCache{};
    }
    originDay_ = cacheOrigin_.date().day_number();
    weeks_.reset();
    built_ = true;
}

// Null until refreshCaches() has run, and for an invalid unit; the two accessors below behave
// alike.
const RealStartCache* Calendar::startCache(BaseUnit unit) const
{
    return built_ && isValidBaseUnit(unit) ? &startCaches_[std::size_t(unit)] : nullptr;
}

const RealLastCache* Calendar::lastCache(BaseUnit unit) const
{
    return built_ && isValidBaseUnit(unit) ? &lastCaches_[std::size_t(unit)] : nullptr;
}

const WorkUnitIndex* Calendar::workIndex(BaseUnit unit) const
{
    return built_ && isValidBaseUnit(unit) ? &workIndexes_[std::size_t(unit)] : nullptr;
}

WorkMask Calendar::cachedMask(BaseUnit unit) const
{
    if (!built_ || !isValidBaseUnit(unit) || masks_[std::size_t(unit)].flags.empty())
        return WorkMask(cacheOrigin_, unit);
    const FlagCache& m = masks_[std::size_t(unit)];
    return WorkMask(slotStart(m.first, unit), unit, m.flags);
}

// ---- Grid

int64_t Calendar::slotOf(const ptime& t, BaseUnit unit) const
{
    if (unit == Day)
        return (t.date() - cacheOrigin_.date()).days();
    const int64_t length = fixedUnitMicroseconds(unit);
    if (length > 0) {
        const int64_t elapsed = (t - cacheOrigin_).total_microseconds();
        // Division truncates towards zero, so times before the origin need a step down: 30 minutes
        // before it, the hour quotient is 0 and the slot becomes -1.
        int64_t r = elapsed / length;
        if (elapsed % length != 0 && elapsed < 0)
            --r;
        return r;
    }
    // Calendar months: start from the whole steps and settle on the slot
    // that holds t.
    int64_t r = unitsBetween(cacheOrigin_, t, unit);
    const RealStartCache& starts = startCaches_[std::size_t(unit)];
    while (starts.timeAt(r) > t)
        --r;
    while (starts.timeAt(r + 1) <= t)
        ++r;
    return r;
}

// Needs built caches and a valid unit; neither is checked here.
ptime Calendar::slotStart(int64_t r, BaseUnit unit) const
{
    return startCaches_[std::size_t(unit)].timeAt(r);
}

bool Calendar::ruleDateIsNonWork(const date& d, BaseUnit unit) const
{
    // Remembers one answer, so stepping through the hours of a date evaluates the rules once. A
    // rule change must clear it, which clearDerived() does.
    if (dayMemo_.day != d || dayMemo_.unit != unit)
        dayMemo_ = DayMemo{d, unit, isNonWork(daySpan(d), unit)};
    return dayMemo_.nonWork;
}

// Rules of whole days make a date non-work for every unit up to a day alike,
// so the table of work weeks serves the finer units too.
bool Calendar::dateIsNonWork(const date& d, BaseUnit unit) const
{
    // A single rule finer than a day turns this shortcut off, because hours and days could then
    // get different answers.
    if (built_ && unit <= Day && ruleSummary().onlyDayRules) {
        const int64_t day = d.day_number();
        if (tableCovers(day, day + 1))
            return !weeks_->isWork(day);
    }
    return ruleDateIsNonWork(d, unit);
}

// Rules cover whole days and slots up to a day never cross midnight, so such
// a slot is non-work exactly when its date is.
bool Calendar::slotIsNonWork(int64_t r, BaseUnit unit) const
{
    if (unit <= Day)
        return dateIsNonWork(slotStart(r, unit).date(), unit);
    return isNonWork(TimeSpan(slotStart(r, unit), slotStart(r + 1, unit)), unit);
}

const Calendar::RuleSummary& Calendar::ruleSummary() const
{
    if (!ruleSummary_) {
        RuleSummary summary;
        unsigned weekdays = 0;
        for (const auto& rule : rules_) {
            summary.onlyDayRules = summary.onlyDayRules && rule->unit() >= Day;
            summary.largestRuleUnit = std::max(summary.largestRuleUnit, rule->unit());
            summary.hasRules = true;
            // One bit per weekday: rules for weekdays 0 and 6 give 0x41, and all seven give 0x7f,
            // which lets findWorkSlot() give up at once.
            if (const auto* weekly = dynamic_cast<const InternalWeekly*>(rule.get()))
                if (weekly->weekday() <= 6)
                    weekdays |= 1u << weekly->weekday();
        }
        summary.everyWeekdayOff = weekdays == 0x7f;
        ruleSummary_ = summary;
    }
    return *ruleSummary_;
}

// Returns the nearest working slot from r onwards, r itself included, or nothing once the walk is
// more than kSearchDays from its start. The direction should be 1 or -1, as it is added to r for
// units from a day up.
std::optional<int64_t> Calendar::findWorkSlot(int64_t r, int direction, BaseUnit unit) const
{
    if (unit <= Day && ruleSummary().everyWeekdayOff)
        return std::nullopt;
    const date from = slotStart(r, unit).date();
    for (;;) {
        const date d = slotStart(r, unit).date();
        if (std::abs((d - from).days()) > kSearchDays)
            return std::nullopt;
        if (!slotIsNonWork(r, unit))
            return r;
        // With hours, slot 30 is 06:00 on the day after the origin: forwards the search jumps to
        // slot 48, the next midnight, backwards to slot 23, the last hour of the day before.
        if (unit < Day)  // the whole date is non-work: leave it
            r = direction > 0 ? slotOf(ptime(d + days(1)), unit) : slotOf(ptime(d), unit) - 1;
        else
            r += direction;
    }
}

// Extends the cached flags to include [lo, hi). The range stays contiguous, so gaps are filled
// too: with 10 to 19 cached, asking for [30, 35) also computes 20 to 29.
void Calendar::growFlags(BaseUnit unit, int64_t lo, int64_t hi) const
{
    if (hi <= lo)
        return;
    FlagCache& m = masks_[std::size_t(unit)];
    const bool empty = m.flags.empty();
    const int64_t first = empty ? lo : std::min(lo, m.first);
    const int64_t end = empty ? hi : std::max(hi, m.first + int64_t(m.flags.size()));
    // Checked before the cache is touched, so a refused request leaves it unchanged.
    if (end - first > kMaxCachedSlots)
        throw std::length_error("work mask range too large");
    auto flagOf = [&](int64_t r) { return uint8_t(slotIsNonWork(r, unit) ? 0 : 1); };
    auto append = [&](int64_t r) {
        const uint8_t flag = flagOf(r);
        m.flags.push_back(flag);
        m.running.push_back(m.running.back() + flag);
    };
    if (empty) {
        m.first = lo;
        // running holds one entry more than flags, and the difference of two entries is the number
        // of working slots between them.
        m.running.assign(1, 0);
        for (int64_t r = lo; r < hi; ++r)
            append(r);
        return;
    }
    while (m.first > lo) {
        const uint8_t flag = flagOf(m.first - 1);
        m.flags.push_front(flag);
        // Subtracting at the front spares the later entries: running 0, 1, 1 becomes -1, 0, 1, 1
        // after a working slot is put in front. Entries may be negative; only differences count.
        m.running.push_front(m.running.front() - flag);
        --m.first;
    }
    for (int64_t r = m.first + int64_t(m.flags.size()); r < hi; ++r)
        append(r);
}

}  // namespace schedule
