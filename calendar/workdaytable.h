// Which days are work days, as dense arrays over an unbroken run of dates:
// for each day the number of work days before it in the run, and the work
// days in order. With rules that cover whole days this answers the work
// arithmetic in units up to a day by a lookup and a subtraction.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace schedule {

// A copy of a calendar's table of work days for code that does its own day
// arithmetic, on absolute day numbers (a time's microsecond count,
// timeCount, divided by the length of a day).
struct WorkDayCopy {
    int64_t firstDay = 0;
    // Entry i: the work days in [firstDay, firstDay + i), i up to dayCount.
    std::vector<int32_t> before;
    // The work days in order, as offsets from firstDay.
    std::vector<int32_t> workDays;
    // The version of the table copied; 0 before the first copy.
    uint64_t version = 0;

    int64_t dayCount() const { return before.empty() ? 0 : int64_t(before.size()) - 1; }
};

class WorkDayTable {
public:
    // Days are numbered from the calendar's cache origin; the table never
    // reaches outside [minDay, maxDay).
    void reset(int64_t minDay, int64_t maxDay);
    void clear();

    // Grows the table to hold days [from, to), asking `isWork` of each day
    // new to it. False when that would leave the allowed days or exceed
    // kMaxDays; the caller then answers without the table.
    bool cover(int64_t from, int64_t to, const std::function<bool(int64_t)>& isWork);

    bool empty() const { return flags_.empty(); }
    int64_t firstDay() const { return lo_; }
    int64_t endDay() const { return lo_ + int64_t(flags_.size()); }

    // Work days in [firstDay, day), day in [firstDay, endDay].
    int64_t workBefore(int64_t day) const { return before_[std::size_t(day - lo_)]; }
    bool isWork(int64_t day) const { return flags_[std::size_t(day - lo_)] != 0; }
    int64_t workDayCount() const { return int64_t(workDays_.size()); }
    // The k-th work day of the table, 0 <= k < workDayCount.
    int64_t workDay(int64_t k) const { return lo_ + workDays_[std::size_t(k)]; }

    // The counts themselves: entry i of workBefore is workBefore(firstDay +
    // i), entry k of workDays is workDay(k) - firstDay.
    const std::vector<int32_t>& workBeforeCounts() const { return before_; }
    const std::vector<int32_t>& workDayOffsets() const { return workDays_; }
    // Changes (to a number no table had before) whenever the table is
    // emptied, reset or grown, so that a copy can tell whether it is current.
    uint64_t version() const { return version_; }

    // A table longer than this is not built (about 800 years).
    static constexpr int64_t kMaxDays = int64_t(2) * 146097;

private:
    void rebuildCounts();
    void nextVersion();

    int64_t minDay_ = 0, maxDay_ = 0;
    int64_t lo_ = 0;
    std::vector<uint8_t> flags_;
    std::vector<int32_t> before_;
    std::vector<int32_t> workDays_;  // relative to lo_
    uint64_t version_ = 0;
};

}  // namespace schedule
