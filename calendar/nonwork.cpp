/*
 * Finds the whole non-work days of rules that recur by days, by weeks or on one weekday, using
 * arithmetic on day offsets instead of walking a series from its start. The base class holds the
 * shared fields and their limits, and builds masks and occurrence lists through the virtual
 * forEachCoveredDay, so a kind supplies its own stepping. That stepping and covers have to agree
 * on the same days. Setters write the fields first and signal afterwards.
 */
#include "calendar/nonwork.h"

#include <algorithm>
#include <typeinfo>

namespace schedule {

namespace {

using boost::gregorian::date;
using boost::gregorian::days;
using boost::posix_time::ptime;

// Whether the series S, S + step, S + 2 step, ... (days), of at most `count`
// occurrences (0: no limit) and ending before `until`, has a day from dq to
// dl. Worked out directly instead of walking the series from its start: the
// first occurrence on or after dq is the only one that can meet the span.
bool arithmeticSeriesMeets(const date& s, const date& until, int64_t step, int32_t count,
                           const date& dq, const date& dl)
{
    if (dl < dq)
        return false;
    int64_t i = 0;
    // The distance to dq is divided by step, rounding up. With step 3 and dq 4 days after s, i is
    // (4 + 2) / 3 = 2, the occurrence at offset 6. For dq at or before s it stays 0.
    if (dq > s)
        i = ((dq - s).days() + step - 1) / step;
    // Occurrences are numbered from 0, so i is also how many came before this one.
    if (count > 0 && i >= count)
        return false;
    const int64_t offset = i * step;
    if ((dl - s).days() < offset)
        return false;
    if (until.is_neg_infinity())
        return false;
    if (until.is_special())  // open end
        return true;
    return offset < (until - s).days();
}

// The days of that series from `from` up to, not including, `to`.
void visitArithmeticSeries(const date& s, const date& until, int64_t step, int32_t count,
                           const date& from, const date& to, const NonWork::DayVisitor& visit)
{
    if (to <= from || until.is_neg_infinity())
        return;
    int64_t i = 0;
    if (from > s)
        i = ((from - s).days() + step - 1) / step;
    const int64_t end = (to - s).days();
    // Both ends become exclusive offsets from s; a `to` at or before s gives 0 or less, and
    // nothing is visited.
    const int64_t limit = until.is_special() ? end : std::min(end, int64_t((until - s).days()));
    // i is the position in the whole series, not among the visited days, so count also holds for a
    // late window. With step 7, count 3 and `from` 10 days after s, i starts at (10 + 6) / 7 = 2,
    // offset 14 is visited if below limit, and i = 3 ends the loop.
    for (int64_t offset = i * step; offset < limit && (count <= 0 || i < count);
         ++i, offset += step)
        visit(s + days(offset));
}

}  // namespace

NonWork::NonWork(BaseUnit unit, const ptime& start, const ptime& until, int32_t interval,
                 int32_t count)
    : unit_(unit),
      start_(start),
      until_(until),
      interval_(interval < 1 ? 1 : interval),
      count_(count)
{
    const ptime earliestUntil = start_ + BaseSpan(1, unit_);
    if (until_ < earliestUntil)
        until_ = earliestUntil;
}

NonWork::NonWork(const NonWork& other)
    : unit_(other.unit_),
      suppressSignals_(other.suppressSignals_),
      start_(other.start_),
      until_(other.until_),
      interval_(other.interval_),
      count_(other.count_)
{
}

// The target keeps its own connections and nothing is emitted here, so a caller that wants
// listeners told must call notifyChanged.
NonWork& NonWork::operator=(const NonWork& other)
{
    unit_ = other.unit_;
    suppressSignals_ = other.suppressSignals_;
    start_ = other.start_;
    until_ = other.until_;
    interval_ = other.interval_;
    count_ = other.count_;
    return *this;
}

WorkMask NonWork::dayMask(const TimeSpan& span) const
{
    if (!isFiniteSpan(span))
        return WorkMask(span.begin(), unit_);
    const date first = span.begin().date();
    WorkMask mask{ptime(first), unit_};
    // The added microsecond turns the inclusive last instant into an exclusive end. A span ending
    // at 23:59:59.999999 on the 3rd stops at the 4th, so the 3rd gets a flag; one ending at noon
    // on the 3rd gives it none.
    const date stop = (span.last() + boost::posix_time::microseconds(1)).date();
    if (stop <= first)
        return mask;
    mask[std::size_t((stop - first).days() - 1)] = 0;  // one flag per date, all 0
    forEachCoveredDay(first, stop,
                      [&](const date& d) { mask[std::size_t((d - first).days())] = 1; });
    return mask;
}

bool NonWork::sameCommonFields(const NonWork& other) const
{
    return unit_ == other.unit_ && suppressSignals_ == other.suppressSignals_ &&
           start_ == other.start_ && until_ == other.until_ && interval_ == other.interval_ &&
           count_ == other.count_;
}

bool NonWork::equals(const NonWork& other) const
{
    // The type test has to come first: overrides call this before they cast `other` to their own
    // kind, and the cast is valid only once the kinds match.
    return typeid(*this) == typeid(other) && sameCommonFields(other);
}

void NonWork::forEachCoveredDay(const date& from, const date& to, const DayVisitor& visit) const
{
    for (date d = from; d < to; d += days(1))
        if (covers(daySpan(d)))
            visit(d);
}

std::vector<TimeSpan> NonWork::occurrences(const TimeSpan& span) const
{
    std::vector<TimeSpan> result;
    if (!isFiniteSpan(span))
        return result;
    const ptime from = std::max(start_, span.begin());
    // For a rule with infinite start and until, the span's own ends win, which keeps the walk
    // finite.
    const ptime to = std::min(until_, span.last() + boost::posix_time::microseconds(1));
    if (from.is_special() || to.is_special())
        return result;
    forEachCoveredDay(from.date(), to.date(),
                      [&result](const date& d) { result.push_back(daySpan(d)); });
    return result;
}

bool NonWork::setStart(const ptime& t)
{
    if (t == start_)
        return true;
    start_ = t;
    // until moves before the signal, so listeners see the new pair together.
    const ptime earliestUntil = t + BaseSpan(1, unit_);
    if (until_ < earliestUntil)
        until_ = earliestUntil;
    notifyChanged();
    return true;
}

bool NonWork::setUntil(const ptime& t)
{
    if (t == until_)
        return true;
    if (t < start_ + BaseSpan(1, unit_))
        return false;
    until_ = t;
    notifyChanged();
    return true;
}

bool NonWork::setInterval(int32_t n)
{
    if (n == interval_)
        return true;
    // A series steps forward from its start; zero or backward steps would
    // never reach a later day.
    if (n < 1)
        return false;
    interval_ = n;
    notifyChanged();
    return true;
}

void NonWork::notifyChanged()
{
    // Slots run synchronously, inside the setter. A change made while suppressed is not queued for
    // later; whoever suppressed it has to call this afterwards.
    if (!suppressSignals_)
        changed_(*this);
}

// ---- Daily

Daily::Daily(const date& start, const date& until, int32_t interval, int32_t count)
    : NonWork(Day, ptime(start), ptime(until), interval, count)
{
}

std::shared_ptr<NonWork> Daily::clone() const
{
    return std::make_shared<Daily>(*this);
}

bool Daily::covers(const TimeSpan& span) const
{
    if (!isFiniteSpan(span) || start().is_special())
        return false;
    const date s = start().date();
    const date dq = span.begin().date();
    const date dl = span.last().date();
    // A single day needs neither interval nor until. forEachCoveredDay has the same shortcut, and
    // the two must stay alike.
    if (count() == 1)
        return s >= dq && s <= dl;
    return arithmeticSeriesMeets(s, until().date(), interval(), count(), dq, dl);
}

void Daily::forEachCoveredDay(const date& from, const date& to, const DayVisitor& visit) const
{
    if (start().is_special())
        return;
    const date s = start().date();
    if (count() == 1) {
        if (s >= from && s < to)
            visit(s);
        return;
    }
    visitArithmeticSeries(s, until().date(), interval(), count(), from, to, visit);
}

bool Daily::equals(const NonWork& other) const
{
    return NonWork::equals(other);
}

// ---- Weekly

Weekly::Weekly(const date& start, const date& until, int32_t interval, int32_t count)
    : NonWork(Day, ptime(start), ptime(until), interval, count)
{
}

std::shared_ptr<NonWork> Weekly::clone() const
{
    return std::make_shared<Weekly>(*this);
}

bool Weekly::covers(const TimeSpan& span) const
{
    if (!isFiniteSpan(span) || start().is_special())
        return false;
    // Widening before multiplying keeps a very large interval from overflowing 32 bits.
    return arithmeticSeriesMeets(start().date(), until().date(), 7 * int64_t(interval()), count(),
                                 span.begin().date(), span.last().date());
}

void Weekly::forEachCoveredDay(const date& from, const date& to, const DayVisitor& visit) const
{
    if (start().is_special())
        return;
    visitArithmeticSeries(start().date(), until().date(), 7 * int64_t(interval()), count(), from,
                          to, visit);
}

bool Weekly::equals(const NonWork& other) const
{
    return NonWork::equals(other);
}

// ---- InternalWeekly

InternalWeekly::InternalWeekly(uint16_t weekday)
    : NonWork(Day, ptime(boost::posix_time::neg_infin), ptime(boost::posix_time::pos_infin), 1, 0),
      weekday_(weekday)
{
}

std::shared_ptr<NonWork> InternalWeekly::clone() const
{
    return std::make_shared<InternalWeekly>(*this);
}

bool InternalWeekly::covers(const TimeSpan& span) const
{
    // The constructor stores its weekday unchecked; a value above 6 makes a rule that covers
    // nothing.
    if (!isFiniteSpan(span) || weekday_ > 6)
        return false;
    const date dq = span.begin().date();
    const date dl = span.last().date();
    if (dl < dq)
        return false;
    // Days from dq forward to the weekday, 0 to 6; the + 7 keeps the left side of % from going
    // negative. For Monday (1) and a span beginning on Friday (5) this is (1 - 5 + 7) % 7 = 3, so
    // the span must reach 3 days past its first date.
    const int toWeekday = (int(weekday_) - weekdayOf(dq) + 7) % 7;
    return (dl - dq).days() >= toWeekday;
}

void InternalWeekly::forEachCoveredDay(const date& from, const date& to,
                                       const DayVisitor& visit) const
{
    if (weekday_ > 6 || to <= from)
        return;
    for (date d = from + days((int(weekday_) - weekdayOf(from) + 7) % 7); d < to; d += days(7))
        visit(d);
}

bool InternalWeekly::equals(const NonWork& other) const
{
    return NonWork::equals(other) && weekday_ == static_cast<const InternalWeekly&>(other).weekday_;
}

bool InternalWeekly::setWeekday(uint16_t weekday)
{
    if (weekday == weekday_)
        return true;
    if (weekday > 6)
        return false;
    weekday_ = weekday;
    notifyChanged();
    return true;
}

}  // namespace schedule
