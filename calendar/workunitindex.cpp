/*
 * Keeps a sorted run of work slots that grows one search at a time at either end, as far as a
 * question needs. Work number k sits at position k + frontCount_, and work number 0 must be found
 * first, since both directions grow from it. The failure flags spare repeated searches until reset
 * clears them.
 */
#include "calendar/workunitindex.h"

#include <algorithm>
#include <stdexcept>

#include "calendar/calendar.h"

namespace schedule {

WorkUnitIndex::WorkUnitIndex(BaseUnit unit, const Calendar* calendar)
    : unit_(unit), calendar_(calendar)
{
}

void WorkUnitIndex::reset()
{
    raw_.clear();
    frontCount_ = 0;
    buildFailed_ = false;
    forwardExhausted_ = false;
    backwardExhausted_ = false;
}

bool WorkUnitIndex::ensureBuilt()
{
    if (!raw_.empty())
        return true;
    if (buildFailed_)
        return false;
    const auto first = calendar_->findWorkSlot(0, 1, unit_);
    if (!first) {
        buildFailed_ = true;
        return false;
    }
    raw_.push_back(*first);
    return true;
}

void WorkUnitIndex::requireRoom() const
{
    // The limit is on both directions together.
    if (int64_t(raw_.size()) >= Calendar::kMaxCachedSlots)
        throw std::length_error("work index range too large");
}

bool WorkUnitIndex::growForward()
{
    if (forwardExhausted_)
        return false;
    requireRoom();
    const auto next = calendar_->findWorkSlot(raw_.back() + 1, 1, unit_);
    if (!next) {
        forwardExhausted_ = true;
        return false;
    }
    raw_.push_back(*next);
    return true;
}

bool WorkUnitIndex::growBackward()
{
    if (backwardExhausted_)
        return false;
    requireRoom();
    const auto previous = calendar_->findWorkSlot(raw_.front() - 1, -1, unit_);
    if (!previous) {
        backwardExhausted_ = true;
        return false;
    }
    raw_.push_front(*previous);
    // Must rise with each push_front, or every stored slot would change its work number.
    ++frontCount_;
    return true;
}

std::optional<int64_t> WorkUnitIndex::at(int64_t k)
{
    if (!ensureBuilt())
        return std::nullopt;
    while (k >= int64_t(raw_.size()) - frontCount_)
        if (!growForward())
            return std::nullopt;
    while (k < -frontCount_)
        if (!growBackward())
            return std::nullopt;
    // With raw_ = {-3, 2, 5} and frontCount_ = 1, number -1 is slot -3 and number 1 is slot 5.
    return raw_[std::size_t(k + frontCount_)];
}

std::optional<int64_t> WorkUnitIndex::numberOf(int64_t r)
{
    if (!ensureBuilt())
        return std::nullopt;
    if (r >= 0) {
        // The work slot at or before r.
        if (raw_[std::size_t(frontCount_)] > r) {
            // Slot r lies before work number 0, so the answer is -1, provided that such a slot
            // exists.
            if (frontCount_ == 0 && !growBackward())
                return std::nullopt;
            return -1;
        }
        while (raw_.back() < r)
            if (!growForward())
                return std::nullopt;  // work beyond the search limit is unknown
        // The slot of number 0 is at most r here, so stepping back one stays inside the run. In
        // {-3, 2, 5}, r = 4 finds 5, steps back to 2 and gives number 0.
        const auto it = std::upper_bound(raw_.begin(), raw_.end(), r) - 1;
        return int64_t(it - raw_.begin()) - frontCount_;
    }
    // The work slot at or after r.
    while (raw_.front() > r)
        if (!growBackward())
            return std::nullopt;
    // Cannot reach the end, because number 0 has a slot of at least 0, above r. In the same run, r
    // = -2 finds slot 2, number 0.
    const auto it = std::lower_bound(raw_.begin(), raw_.end(), r);
    return int64_t(it - raw_.begin()) - frontCount_;
}

}  // namespace schedule
