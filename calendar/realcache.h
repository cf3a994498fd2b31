// Boundary times of calendar slots, kept per base unit. Slot i of unit u
// runs from origin + {i, u} up to origin + {i + 1, u}; i may be negative.
#pragma once

#include <cstdint>
#include <deque>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "calendar/baseunit.h"

namespace schedule {

class RealCacheBase {
public:
    RealCacheBase(BaseUnit unit, const boost::posix_time::ptime& origin);
    virtual ~RealCacheBase() = default;

    BaseUnit unit() const { return unit_; }
    const boost::posix_time::ptime& origin() const { return origin_; }

    // The boundary of slot i, without memory.
    virtual boost::posix_time::ptime timeOf(int64_t i) const = 0;

    // The boundary of slot i. Months and years (calendar arithmetic) are
    // remembered, growing one unbroken run of slots in either direction;
    // the fixed units are one multiplication and are not stored.
    boost::posix_time::ptime timeAt(int64_t i) const;

    // The remembered run: slots from firstIndex() to firstIndex() + size() - 1.
    int64_t firstIndex() const { return -frontCount_; }
    std::size_t size() const { return times_.size(); }

protected:
    // Slot boundary origin + {i, unit}.
    boost::posix_time::ptime boundary(int64_t i) const;

private:
    BaseUnit unit_;
    boost::posix_time::ptime origin_;
    mutable std::deque<boost::posix_time::ptime> times_;
    mutable int64_t frontCount_ = 0;
};

// The first microsecond of each slot.
class RealStartCache : public RealCacheBase {
public:
    using RealCacheBase::RealCacheBase;
    boost::posix_time::ptime timeOf(int64_t i) const override;
};

// The last microsecond of each slot.
class RealLastCache : public RealCacheBase {
public:
    using RealCacheBase::RealCacheBase;
    boost::posix_time::ptime timeOf(int64_t i) const override;
};

// Microseconds in one slot of a fixed-length unit (second to week); 0 for
// month and year.
int64_t fixedUnitMicroseconds(BaseUnit unit);

}  // namespace schedule
