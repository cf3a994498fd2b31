/*
 * Packs weekly masks with running counts of work days, then answers which day holds the k-th work
 * day. The constructor fills the counts and the list of long gaps in one pass; workDay uses weekOf
 * to find the week by those counts and picks the day from its mask.
 */
#include "calendar/workweeks.h"

#include <algorithm>

namespace schedule {

WorkWeeks::WorkWeeks(int64_t firstWeek, std::vector<uint16_t> masks, int64_t longGapWeeks)
    : firstWeek_(firstWeek), weeks_(std::move(masks))
{
    blockBefore_.reserve((weeks_.size() >> kBlockShift) + 1);
    int64_t count = 0, inBlock = 0;
    std::size_t idleFrom = 0;
    for (std::size_t w = 0; w < weeks_.size(); ++w) {
        if ((w & ((1u << kBlockShift) - 1)) == 0) {
            blockBefore_.push_back(int32_t(count));
            inBlock = 0;
        }
        // Higher bits are dropped because the count within the block goes there.
        const unsigned mask = weeks_[w] & kMaskBits;
        weeks_[w] = uint16_t(mask | (inBlock << 7));
        const int days = bitCount(mask);
        count += days;
        inBlock += days;
        if (mask != 0) {
            if (int64_t(w - idleFrom) >= longGapWeeks)
                longGaps_.emplace_back(firstWeek_ + int64_t(idleFrom), firstWeek_ + int64_t(w));
            // The first week of a possible gap; a run still open at the table's end is listed
            // after the loop.
            idleFrom = w + 1;
        }
    }
    if (int64_t(weeks_.size() - idleFrom) >= longGapWeeks)
        longGaps_.emplace_back(firstWeek_ + int64_t(idleFrom), firstWeek_ + weekCount());
    total_ = count;
}

// The week holding work day k: the one whose count before it is at most k
// and whose count after it is more. Gallops from `near`'s week, then halves.
int64_t WorkWeeks::weekOf(int64_t k, int64_t near) const
{
    const int64_t last = weekCount() - 1;
    const int64_t w = std::clamp<int64_t>((near - firstDay()) / 7, 0, last);
    int64_t lo = w, hi = w + 1;  // before(lo) <= k < before(hi)
    if (before(w) > k) {
        int64_t step = 1;
        hi = w;
        do {
            lo = std::max<int64_t>(0, w - step);
            step *= 2;
        } while (lo > 0 && before(lo) > k);
    } else {
        int64_t step = 1;
        // Needs k below the total, which is the count at the table's end and so stops the gallop.
        while (hi <= last && before(hi) <= k) {
            lo = hi;
            step *= 2;
            hi = std::min(last + 1, w + step);
        }
    }
    while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        // Taking equal counts to the right skips weeks without work: with counts 0, 5, 5 and total
        // 10, k = 5 gives week 2, not the empty week 1.
        if (before(mid) <= k)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

int64_t WorkWeeks::workDay(int64_t k, int64_t near) const
{
    const int64_t w = weekOf(k, near);
    unsigned bits = mask(w);
    // With mask 0x3e and skip = 2, bits 1 and 2 go and bit 3 is the day. For a valid k a bit is
    // left, as __builtin_ctz requires.
    for (int64_t skip = k - before(w); skip > 0; --skip)
        bits &= bits - 1;  // drop the lowest work day
    return (firstWeek_ + w) * 7 + __builtin_ctz(bits);
}

}  // namespace schedule
