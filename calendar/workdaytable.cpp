#include "calendar/workdaytable.h"

#include <algorithm>
#include <atomic>

namespace schedule {

namespace {
std::atomic<uint64_t> versions{0};
}

void WorkDayTable::nextVersion()
{
    version_ = ++versions;
}

void WorkDayTable::reset(int64_t minDay, int64_t maxDay)
{
    clear();
    minDay_ = minDay;
    maxDay_ = maxDay;
}

void WorkDayTable::clear()
{
    lo_ = 0;
    flags_.clear();
    before_.clear();
    workDays_.clear();
    nextVersion();
}

bool WorkDayTable::cover(int64_t from, int64_t to, const std::function<bool(int64_t)>& isWork)
{
    if (!empty() && from >= lo_ && to <= endDay())
        return true;
    if (from < minDay_ || to > maxDay_ || to - from > kMaxDays)
        return false;
    // Grow by at least the table's own length, so that a run of queries
    // moving away from it rebuilds the counts a logarithmic number of times;
    // a new table starts with a few years around the first day asked.
    int64_t newLo = from, newEnd = to;
    if (empty()) {
        newLo = from - 2 * 366;
        newEnd = to + 4 * 366;
    } else {
        const int64_t length = endDay() - lo_;
        newLo = std::min(lo_, from < lo_ ? std::min(from, lo_ - length) : lo_);
        newEnd = std::max(endDay(), to > endDay() ? std::max(to, endDay() + length) : endDay());
    }
    newLo = std::max(newLo, minDay_);
    newEnd = std::min(newEnd, maxDay_);
    if (newEnd - newLo > kMaxDays) {
        newLo = std::max(newLo, to - kMaxDays);
        newEnd = std::min(newEnd, newLo + kMaxDays);
    }

    std::vector<uint8_t> flags;
    flags.reserve(std::size_t(newEnd - newLo));
    const bool had = !empty();
    for (int64_t d = newLo; d < newEnd; ++d) {
        if (had && d >= lo_ && d < endDay())
            flags.push_back(flags_[std::size_t(d - lo_)]);
        else
            flags.push_back(isWork(d) ? 1 : 0);
    }
    flags_.swap(flags);
    lo_ = newLo;
    rebuildCounts();
    nextVersion();
    return true;
}

void WorkDayTable::rebuildCounts()
{
    before_.assign(flags_.size() + 1, 0);
    workDays_.clear();
    for (std::size_t i = 0; i < flags_.size(); ++i) {
        before_[i + 1] = before_[i] + flags_[i];
        if (flags_[i])
            workDays_.push_back(int32_t(i));
    }
}

}  // namespace schedule
