/*
 * Computes the first or last instant of numbered time slots counted from an origin. Fixed-length
 * units are multiplied out on each call. For months and years timeAt fills a deque through the
 * virtual timeOf, which both kinds build on boundary.
 */
#include "calendar/realcache.h"

#include <limits>
#include <stdexcept>

namespace schedule {

int64_t fixedUnitMicroseconds(BaseUnit unit)
{
    switch (unit) {
        case Second:
            return 1000000LL;
        case Minute:
            return 60LL * 1000000LL;
        case Hour:
            return 3600LL * 1000000LL;
        case Day:
            return 86400LL * 1000000LL;
        case Week:
            return 7LL * 86400LL * 1000000LL;
        default:
            return 0;
    }
}

RealCacheBase::RealCacheBase(BaseUnit unit, const boost::posix_time::ptime& origin)
    : unit_(unit), origin_(origin)
{
}

boost::posix_time::ptime RealCacheBase::boundary(int64_t i) const
{
    const int64_t length = fixedUnitMicroseconds(unit_);
    if (length > 0)
        return origin_ + boost::posix_time::microseconds(i * length);
    // The cast below would turn an index beyond 32 bits into another slot. RealLastCache asks for
    // i + 1, so its highest slot is one lower.
    if (i > std::numeric_limits<int32_t>::max() || i < std::numeric_limits<int32_t>::min())
        throw std::out_of_range("slot index out of range");
    return origin_ + BaseSpan(int32_t(i), unit_);
}

boost::posix_time::ptime RealCacheBase::timeAt(int64_t i) const
{
    if (fixedUnitMicroseconds(unit_) > 0)
        return timeOf(i);
    if (times_.empty())
        times_.push_back(timeOf(0));
    if (i < -frontCount_) {
        for (int64_t j = -frontCount_ - 1; j >= i; --j) {
            times_.push_front(timeOf(j));
            ++frontCount_;
        }
        return times_.front();
    }
    // Slot i sits at index i + frontCount_. After a first request for slot -2, slots -2 to 0 are
    // held, frontCount_ is 2 and slot 0 is at index 2.
    const int64_t pos = i + frontCount_;
    if (pos < int64_t(times_.size()))
        return times_[std::size_t(pos)];
    for (int64_t j = int64_t(times_.size()) - frontCount_; j <= i; ++j)
        times_.push_back(timeOf(j));
    return times_.back();
}

boost::posix_time::ptime RealStartCache::timeOf(int64_t i) const
{
    return boundary(i);
}

boost::posix_time::ptime RealLastCache::timeOf(int64_t i) const
{
    return boundary(i + 1) - boost::posix_time::microseconds(1);
}

}  // namespace schedule
