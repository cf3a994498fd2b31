// Non-work rules: recurrences of whole non-work days that make up a
// calendar. Every time no rule of a calendar covers is work time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/signals2/signal.hpp>

#include "calendar/baseunit.h"
#include "calendar/timespan.h"
#include "calendar/workmask.h"

namespace schedule {

// Base of the rule kinds. A rule is held by shared pointers (the calendar,
// dialogs and readers share it); the owning calendar listens to `changed`.
class NonWork {
public:
    using ChangedSignal = boost::signals2::signal<void(NonWork&)>;
    using DayVisitor = std::function<void(const boost::gregorian::date&)>;

    virtual ~NonWork() = default;

    // A new rule of the same kind and values, without connections.
    virtual std::shared_ptr<NonWork> clone() const = 0;
    // True when some occurrence day meets `span` (both ends included).
    // A span with a special end meets nothing.
    virtual bool covers(const TimeSpan& span) const = 0;
    // One flag per date from the span's begin up to, not including, the date
    // of its exclusive end; 1 where the rule covers the day.
    virtual WorkMask dayMask(const TimeSpan& span) const;
    // Same kind and same fields (including `suppressSignals`).
    virtual bool equals(const NonWork& other) const;

    // Calls `visit` with every date from `from` up to, not including, `to`
    // whose day span the rule covers, in date order. The kinds step from
    // one occurrence to the next, so the cost follows the occurrences, not
    // the days; the base tests every date. Both dates must be real dates.
    virtual void forEachCoveredDay(const boost::gregorian::date& from,
                                   const boost::gregorian::date& to, const DayVisitor& visit) const;

    // The day spans of the occurrences within `span`, in date order.
    std::vector<TimeSpan> occurrences(const TimeSpan& span) const;

    BaseUnit unit() const { return unit_; }
    bool suppressSignals() const { return suppressSignals_; }
    const boost::posix_time::ptime& start() const { return start_; }
    const boost::posix_time::ptime& until() const { return until_; }
    int32_t interval() const { return interval_; }
    int32_t count() const { return count_; }

    // While true, setters change the rule without emitting `changed`.
    void setSuppressSignals(bool suppress) { suppressSignals_ = suppress; }

    // Each setter returns false when it refuses the value (nothing changes)
    // and emits `changed` when it changed the rule.
    // Raises `until` to t + 1 unit when it would end earlier.
    bool setStart(const boost::posix_time::ptime& t);
    // Refuses a time earlier than start + 1 unit.
    bool setUntil(const boost::posix_time::ptime& t);
    // Refuses an interval below 1.
    bool setInterval(int32_t n);
    // Emits `changed` unless suppressed.
    void notifyChanged();

    ChangedSignal& changed() { return changed_; }

protected:
    // Rules of a dated series. An interval below 1 is stored as 1, and an
    // `until` earlier than start + 1 unit is raised to it.
    NonWork(BaseUnit unit, const boost::posix_time::ptime& start,
            const boost::posix_time::ptime& until, int32_t interval, int32_t count);
    // Copies the values, never the signal or its connections.
    NonWork(const NonWork& other);
    NonWork& operator=(const NonWork& other);

    // True when `other` has the common fields of this rule.
    bool sameCommonFields(const NonWork& other) const;

private:
    BaseUnit unit_;
    bool suppressSignals_ = false;
    boost::posix_time::ptime start_;
    boost::posix_time::ptime until_;
    int32_t interval_;
    int32_t count_;
    ChangedSignal changed_;
};

// Every `interval` days from the start date, before the until date, at most
// `count` days (0: no limit). Count 1 is a single non-work day.
class Daily : public NonWork {
public:
    Daily(const boost::gregorian::date& start, const boost::gregorian::date& until,
          int32_t interval, int32_t count);
    Daily(const Daily& other) = default;
    Daily& operator=(const Daily& other) = default;

    std::shared_ptr<NonWork> clone() const override;
    bool covers(const TimeSpan& span) const override;
    void forEachCoveredDay(const boost::gregorian::date& from, const boost::gregorian::date& to,
                           const DayVisitor& visit) const override;
    bool equals(const NonWork& other) const override;
};

// The start date's weekday every `interval` weeks.
class Weekly : public NonWork {
public:
    Weekly(const boost::gregorian::date& start, const boost::gregorian::date& until,
           int32_t interval, int32_t count);
    Weekly(const Weekly& other) = default;
    Weekly& operator=(const Weekly& other) = default;

    std::shared_ptr<NonWork> clone() const override;
    bool covers(const TimeSpan& span) const override;
    void forEachCoveredDay(const boost::gregorian::date& from, const boost::gregorian::date& to,
                           const DayVisitor& visit) const override;
    bool equals(const NonWork& other) const override;
};

// One weekday of every week, without bounds: the rules of a calendar's work
// week. Weekdays run from 0 Sunday to 6 Saturday.
class InternalWeekly : public NonWork {
public:
    explicit InternalWeekly(uint16_t weekday);
    InternalWeekly(const InternalWeekly& other) = default;
    InternalWeekly& operator=(const InternalWeekly& other) = default;

    std::shared_ptr<NonWork> clone() const override;
    bool covers(const TimeSpan& span) const override;
    void forEachCoveredDay(const boost::gregorian::date& from, const boost::gregorian::date& to,
                           const DayVisitor& visit) const override;
    bool equals(const NonWork& other) const override;

    uint16_t weekday() const { return weekday_; }
    // Refuses a weekday above 6.
    bool setWeekday(uint16_t weekday);

private:
    uint16_t weekday_;
};

}  // namespace schedule
