// Which days are work days, a week at a time: for each week of an unbroken
// run of weeks a mask of its seven days and the number of work days before
// it. With rules that cover whole days this answers the work arithmetic in
// units up to a day by two lookups and a count of bits, and it is filled
// rule by rule rather than day by day.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace schedule {

namespace detail {
constexpr std::array<uint8_t, 128> sevenBitCounts()
{
    std::array<uint8_t, 128> counts{};
    for (unsigned i = 0; i < 128; ++i)
        for (unsigned bits = i; bits != 0; bits &= bits - 1)
            ++counts[i];
    return counts;
}
}  // namespace detail

// Days are absolute day numbers: the date library's day number of a date,
// which is also a time's microsecond count (timeCount) divided by the
// length of a day. Week w holds days 7w to 7w + 6; bit i of its mask is day
// 7w + i.
//
// A table never changes once made: a calendar makes a larger one when it
// needs more weeks, and whoever holds one (a scheduler's run) keeps using
// it unchanged. It takes a little over two bytes a week, so that a span of
// thousands of years stays small.
class WorkWeeks {
public:
    // `masks` holds one mask per week from `firstWeek` on, in the low seven
    // bits. Runs of at least `longGapWeeks` weeks without work are listed
    // (see crossesLongGap).
    WorkWeeks(int64_t firstWeek, std::vector<uint16_t> masks, int64_t longGapWeeks);

    int64_t firstWeek() const { return firstWeek_; }
    int64_t weekCount() const { return int64_t(weeks_.size()); }
    int64_t firstDay() const { return firstWeek_ * 7; }
    int64_t endDay() const { return (firstWeek_ + weekCount()) * 7; }
    bool holds(int64_t from, int64_t to) const { return from >= firstDay() && to <= endDay(); }

    // The mask of week firstWeek + w.
    unsigned mask(int64_t w) const { return weeks_[std::size_t(w)] & kMaskBits; }
    // Day in [firstDay, endDay).
    bool isWork(int64_t day) const
    {
        const int64_t i = day - firstDay();
        return (weeks_[std::size_t(i / 7)] >> (i % 7)) & 1;
    }
    // Work days in [firstDay, day), day in [firstDay, endDay].
    int64_t workBefore(int64_t day) const
    {
        const int64_t i = day - firstDay();
        const int64_t w = i / 7;
        if (w == weekCount())
            return total_;
        return before(w) + bitCount(weeks_[std::size_t(w)] & ((1u << (i % 7)) - 1u));
    }
    int64_t workDayCount() const { return total_; }
    // The day of work day k of the table (0 <= k < workDayCount), looked
    // for from the week of `near`, so that nearby answers cost a step or
    // two whatever the table's length.
    int64_t workDay(int64_t k, int64_t near) const;

    // Whether days [from, to] meet a listed run of weeks without work. A
    // calendar's own search for work looks only so far, so an answer that
    // crosses such a run is left to it.
    bool crossesLongGap(int64_t from, int64_t to) const
    {
        for (const auto& [first, end] : longGaps_)
            if (from < end * 7 && to >= first * 7)
                return true;
        return false;
    }

private:
    static constexpr unsigned kMaskBits = 0x7f;
    // Weeks are counted in blocks of 64: a week keeps the work days before
    // it within its block (at most 63 * 7, nine bits) above its mask.
    static constexpr int kBlockShift = 6;

    static constexpr std::array<uint8_t, 128> kBitCounts = detail::sevenBitCounts();
    static int bitCount(unsigned bits) { return kBitCounts[bits & kMaskBits]; }
    // Work days of the weeks before week firstWeek + w, w up to weekCount.
    int64_t before(int64_t w) const
    {
        if (w == weekCount())
            return total_;
        return blockBefore_[std::size_t(w >> kBlockShift)] + (weeks_[std::size_t(w)] >> 7);
    }
    int64_t weekOf(int64_t k, int64_t near) const;

    int64_t firstWeek_;
    std::vector<uint16_t> weeks_;       // mask | work days before it in its block << 7
    std::vector<int32_t> blockBefore_;  // work days before each block
    int64_t total_ = 0;
    // Runs of weeks without work: [first week, end week).
    std::vector<std::pair<int64_t, int64_t>> longGaps_;
};

}  // namespace schedule
