#include "calendar/monthly.h"

#include <algorithm>
#include <typeinfo>

namespace schedule {

namespace {

using boost::gregorian::date;
using boost::gregorian::gregorian_calendar;
using boost::posix_time::ptime;

constexpr int kLastYear = 9999;  // the date library's last year

int lastDayOf(int year, int month)
{
    return gregorian_calendar::end_of_month_day(year, month);
}

// Position k of a month series: k steps of `stepMonths` after the start, on
// the day aimed at from the start (its month end, or its day of month lowered
// to a shorter month's last day). Year and month only when `year` comes out
// beyond the date library's range, which no finite span reaches.
struct Position {
    int year;
    int month;
    int day;
};

Position positionAt(const Position& s, bool aimsAtMonthEnd, int64_t stepMonths, int64_t k)
{
    const int64_t total = int64_t(s.year) * 12 + (s.month - 1) + stepMonths * k;
    Position p{int(total / 12), int(total % 12) + 1, 0};
    if (p.year > kLastYear)
        return p;
    const int last = lastDayOf(p.year, p.month);
    p.day = aimsAtMonthEnd ? last : std::min(s.day, last);
    return p;
}

// Splitting a date into its fields is the costly part of date arithmetic;
// each date is split once.
Position fieldsOf(const date& d)
{
    const auto ymd = d.year_month_day();
    return Position{int(ymd.year), int(ymd.month), int(ymd.day)};
}

}  // namespace

date nthWeekdayOfMonth(int year, int month, int weekday, int n)
{
    if (n >= 5) {
        const date last(year, month, lastDayOf(year, month));
        const int back = (weekdayOf(last) - weekday + 7) % 7;
        return last - boost::gregorian::days(back);
    }
    const date first(year, month, 1);
    const int ahead = (weekday - weekdayOf(first) + 7) % 7;
    return first + boost::gregorian::days(ahead + 7 * (std::max(n, 1) - 1));
}

// ---- MonthlyOptions

MonthlyOptions::MonthlyOptions(const date& start, const date& until, int32_t interval,
                               int32_t count, bool snapsToEom, int32_t nthDow)
    : NonWork(Day, ptime(start), ptime(until), interval, count),
      snapsToEom_(snapsToEom),
      nthDow_(nthDow < 0 || nthDow > 5 ? 0 : nthDow)
{
}

bool MonthlyOptions::sameMonthlyFields(const MonthlyOptions& other) const
{
    return snapsToEom_ == other.snapsToEom_ && nthDow_ == other.nthDow_;
}

bool MonthlyOptions::setSnapsToEom(bool snaps)
{
    if (snaps == snapsToEom_)
        return true;
    snapsToEom_ = snaps;
    notifyChanged();
    return true;
}

bool MonthlyOptions::setNthDow(int32_t n)
{
    if (n == nthDow_)
        return true;
    if (n < 0 || n > 5)
        return false;
    nthDow_ = n;
    if (n > 0 && !start().is_special()) {
        const date s = start().date();
        const date d = nthWeekdayOfMonth(s.year(), s.month(), weekdayOf(s), n);
        if (d != s) {
            // One change signal for the whole edit.
            const bool wasSuppressed = suppressSignals();
            setSuppressSignals(true);
            setStart(ptime(d));
            setSuppressSignals(wasSuppressed);
        }
    }
    notifyChanged();
    return true;
}

// The series is walked from its start; with no occurrence limit the walk
// starts at the first position of the span's month instead, since nothing
// before that month can meet the span and none of the stop rules depends on
// how many occurrences came before.
bool MonthlyOptions::seriesCovers(const TimeSpan& span, int64_t stepMonths, bool yearly) const
{
    if (!isFiniteSpan(span) || start().is_special())
        return false;
    const date s = start().date();
    const date dq = span.begin().date();
    const date dl = span.last().date();
    if (dl < dq)
        return false;
    const date u = until().date();
    const bool openEnd = u.is_pos_infinity() || u.is_not_a_date();
    if (u.is_neg_infinity())
        return false;
    auto beforeUntil = [&](const date& d) { return openEnd || d < u; };

    const Position sf = fieldsOf(s);
    const bool aimsAtMonthEnd = sf.day == lastDayOf(sf.year, sf.month);
    const int weekday = weekdayOf(s);
    const bool february28 = sf.month == 2 && sf.day == 28;

    int64_t k = 0;
    if (count() <= 0) {
        const Position qf = fieldsOf(dq);
        const int64_t monthsAhead = (int64_t(qf.year) - sf.year) * 12 + (qf.month - sf.month);
        k = std::max<int64_t>(0, monthsAhead / stepMonths);
    }
    int64_t i = 0;  // occurrences walked, for the count limit

    for (;; ++k) {
        const Position p = positionAt(sf, aimsAtMonthEnd, stepMonths, k);
        if (p.year > kLastYear)
            return false;

        date occ;
        if (yearly && nthDow_ > 0) {
            // Every year's weekday, the start's year included. The stop rules
            // below look at that weekday, not at the step's day of month, so
            // that an occurrence earlier in its month than the start's day is
            // non-work for a single day as for a longer span.
            occ = nthWeekdayOfMonth(p.year, p.month, weekday, nthDow_);
        } else if (k == 0) {
            occ = s;
        } else if (nthDow_ > 0) {
            occ = nthWeekdayOfMonth(p.year, p.month, weekday, nthDow_);
        } else {
            const date pos(p.year, p.month, p.day);
            if (!snapsToEom_ && p.day != sf.day) {
                // Passed over. Every later occurrence lies after it.
                if (dl < pos || !beforeUntil(pos))
                    return false;
                continue;
            }
            occ = pos;
            if (yearly && february28 && p.month == 2 && p.day == 29)
                occ = date(p.year, 2, 28);
        }

        if ((count() > 0 && i >= count()) || dl < occ || !beforeUntil(occ))
            return false;
        if (occ >= dq)
            return true;
        ++i;
    }
}

// The walk of seriesCovers, going on past each occurrence instead of
// stopping at the first: the span's begin is `from` and its last day the
// day before `to`.
void MonthlyOptions::seriesVisit(const date& from, const date& to, int64_t stepMonths, bool yearly,
                                 const DayVisitor& visit) const
{
    if (start().is_special() || to <= from)
        return;
    const date s = start().date();
    const date u = until().date();
    const bool openEnd = u.is_pos_infinity() || u.is_not_a_date();
    if (u.is_neg_infinity())
        return;
    auto beforeUntil = [&](const date& d) { return openEnd || d < u; };

    const Position sf = fieldsOf(s);
    const bool aimsAtMonthEnd = sf.day == lastDayOf(sf.year, sf.month);
    const int weekday = weekdayOf(s);
    const bool february28 = sf.month == 2 && sf.day == 28;

    int64_t k = 0;
    if (count() <= 0) {
        const Position qf = fieldsOf(from);
        const int64_t monthsAhead = (int64_t(qf.year) - sf.year) * 12 + (qf.month - sf.month);
        k = std::max<int64_t>(0, monthsAhead / stepMonths);
    }
    int64_t i = 0;

    for (;; ++k) {
        const Position p = positionAt(sf, aimsAtMonthEnd, stepMonths, k);
        if (p.year > kLastYear)
            return;

        date occ;
        if (yearly && nthDow_ > 0) {
            occ = nthWeekdayOfMonth(p.year, p.month, weekday, nthDow_);
        } else if (k == 0) {
            occ = s;
        } else if (nthDow_ > 0) {
            occ = nthWeekdayOfMonth(p.year, p.month, weekday, nthDow_);
        } else {
            const date pos(p.year, p.month, p.day);
            if (!snapsToEom_ && p.day != sf.day) {
                if (pos >= to || !beforeUntil(pos))
                    return;
                continue;
            }
            occ = pos;
            if (yearly && february28 && p.month == 2 && p.day == 29)
                occ = date(p.year, 2, 28);
        }

        if ((count() > 0 && i >= count()) || occ >= to || !beforeUntil(occ))
            return;
        if (occ >= from)
            visit(occ);
        ++i;
    }
}

// ---- Monthly

Monthly::Monthly(const date& start, const date& until, int32_t interval, int32_t count,
                 bool snapsToEom, int32_t nthDow)
    : MonthlyOptions(start, until, interval, count, snapsToEom, nthDow)
{
}

std::shared_ptr<NonWork> Monthly::clone() const
{
    return std::make_shared<Monthly>(*this);
}

bool Monthly::covers(const TimeSpan& span) const
{
    return seriesCovers(span, interval(), false);
}

void Monthly::forEachCoveredDay(const date& from, const date& to, const DayVisitor& visit) const
{
    seriesVisit(from, to, interval(), false, visit);
}

bool Monthly::equals(const NonWork& other) const
{
    return NonWork::equals(other) && sameMonthlyFields(static_cast<const MonthlyOptions&>(other));
}

// ---- Yearly

Yearly::Yearly(const date& start, const date& until, int32_t interval, int32_t count,
               bool snapsToEom, int32_t nthDow)
    : MonthlyOptions(start, until, interval, count, snapsToEom, nthDow)
{
}

std::shared_ptr<NonWork> Yearly::clone() const
{
    return std::make_shared<Yearly>(*this);
}

bool Yearly::covers(const TimeSpan& span) const
{
    return seriesCovers(span, 12 * int64_t(interval()), true);
}

void Yearly::forEachCoveredDay(const date& from, const date& to, const DayVisitor& visit) const
{
    seriesVisit(from, to, 12 * int64_t(interval()), true, visit);
}

bool Yearly::equals(const NonWork& other) const
{
    return NonWork::equals(other) && sameMonthlyFields(static_cast<const MonthlyOptions&>(other));
}

}  // namespace schedule
