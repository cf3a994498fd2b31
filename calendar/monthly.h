// Monthly and yearly non-work rules, by day of month or by n-th weekday.
#pragma once

#include "calendar/nonwork.h"

namespace schedule {

// What Monthly and Yearly share: `snapsToEom` chooses, for day-of-month
// series, between landing on every step (true) and keeping only the steps
// that fall on the start's day of month (false); `nthDow` 0 means by day of
// month, 1 to 5 the first to fourth or the last (5) occurrence of the
// start's weekday in the month.
class MonthlyOptions : public NonWork {
public:
    bool snapsToEom() const { return snapsToEom_; }
    int32_t nthDow() const { return nthDow_; }

    bool setSnapsToEom(bool snaps);
    // Refuses n outside 0 to 5. For n > 0 moves the start to the n-th
    // weekday of its month when it is not there already; emits `changed`
    // once.
    bool setNthDow(int32_t n);

protected:
    // An `nthDow` outside 0 to 5 is stored as 0.
    MonthlyOptions(const boost::gregorian::date& start, const boost::gregorian::date& until,
                   int32_t interval, int32_t count, bool snapsToEom, int32_t nthDow);
    MonthlyOptions(const MonthlyOptions& other) = default;
    MonthlyOptions& operator=(const MonthlyOptions& other) = default;

    bool sameMonthlyFields(const MonthlyOptions& other) const;
    // Whether a series stepping `stepMonths` months from the start meets
    // `span`; `yearly` selects the yearly variants of the walk.
    bool seriesCovers(const TimeSpan& span, int64_t stepMonths, bool yearly) const;
    // The occurrences of that series from `from` up to, not including, `to`.
    void seriesVisit(const boost::gregorian::date& from, const boost::gregorian::date& to,
                     int64_t stepMonths, bool yearly, const DayVisitor& visit) const;

private:
    bool snapsToEom_;
    int32_t nthDow_;
};

// Every `interval` months from the start date.
class Monthly : public MonthlyOptions {
public:
    Monthly(const boost::gregorian::date& start, const boost::gregorian::date& until,
            int32_t interval, int32_t count, bool snapsToEom, int32_t nthDow);
    Monthly(const Monthly& other) = default;
    Monthly& operator=(const Monthly& other) = default;

    std::shared_ptr<NonWork> clone() const override;
    bool covers(const TimeSpan& span) const override;
    void forEachCoveredDay(const boost::gregorian::date& from, const boost::gregorian::date& to,
                           const DayVisitor& visit) const override;
    bool equals(const NonWork& other) const override;
};

// Every `interval` years from the start date.
class Yearly : public MonthlyOptions {
public:
    Yearly(const boost::gregorian::date& start, const boost::gregorian::date& until,
           int32_t interval, int32_t count, bool snapsToEom, int32_t nthDow);
    Yearly(const Yearly& other) = default;
    Yearly& operator=(const Yearly& other) = default;

    std::shared_ptr<NonWork> clone() const override;
    bool covers(const TimeSpan& span) const override;
    void forEachCoveredDay(const boost::gregorian::date& from, const boost::gregorian::date& to,
                           const DayVisitor& visit) const override;
    bool equals(const NonWork& other) const override;
};

// The n-th (1 to 4) or, for 5, the last date with `weekday` (0 Sunday) in
// the given month.
boost::gregorian::date nthWeekdayOfMonth(int year, int month, int weekday, int n);

}  // namespace schedule
