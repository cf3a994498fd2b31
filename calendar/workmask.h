// A run of one-byte flags, one per slot of a base unit, laid out from an
// origin time: flag i stands for origin + i units up to origin + i + 1 units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "calendar/baseunit.h"

namespace schedule {

// In calendar masks 1 means work and 0 non-work. The day masks of non-work
// rules use 1 for a day the rule covers; the two kinds are never combined.
class WorkMask {
public:
    // Combining masks of different base units.
    class IncompatibleWorkMask : public std::runtime_error {
    public:
        explicit IncompatibleWorkMask(const std::string& message) : std::runtime_error(message) {}
    };

    WorkMask(const boost::posix_time::ptime& origin, BaseUnit unit);
    WorkMask(const boost::posix_time::ptime& origin, BaseUnit unit, std::deque<uint8_t> flags);

    const boost::posix_time::ptime& origin() const { return origin_; }
    BaseUnit unit() const { return unit_; }
    std::size_t size() const { return flags_.size(); }
    bool empty() const { return flags_.empty(); }
    const std::deque<uint8_t>& flags() const { return flags_; }

    // Reads flag i; std::out_of_range("outside mask range") past the end.
    uint8_t at(std::size_t i) const;
    // Grows the mask with 0 flags until flag i exists, then returns it.
    uint8_t& operator[](std::size_t i);
    // No growth; the flag store's std::out_of_range past the end.
    uint8_t& flag(std::size_t i) { return flags_.at(i); }
    uint8_t flag(std::size_t i) const { return flags_.at(i); }

    // The flags of the slots from the one holding `from` up to, not
    // including, the one holding `to`, in a new mask whose origin is `from`
    // itself. Empty when `to` is not after `from`'s slot. This mask must
    // already cover the range (std::out_of_range otherwise).
    WorkMask extract(const boost::posix_time::ptime& from,
                     const boost::posix_time::ptime& to) const;

    // Grows this mask with 0 flags at either end until it covers the other's
    // range; existing flags keep their slots. Throws IncompatibleWorkMask for
    // differing units.
    void mergeRange(const WorkMask& other);

    // Number of flags equal to 1.
    int32_t countWork() const;

    // Every flag from the first 1 to the last 1 becomes 1.
    void closeGaps();

    // Combine over the union of both ranges; a slot missing on one side
    // counts as 0 there. Throw IncompatibleWorkMask for differing units.
    WorkMask& operator&=(const WorkMask& other);
    WorkMask& operator|=(const WorkMask& other);
    WorkMask& operator^=(const WorkMask& other);

private:
    enum class Op { And, Or, Xor };
    void combine(const WorkMask& other, Op op);

    boost::posix_time::ptime origin_;
    BaseUnit unit_;
    std::deque<uint8_t> flags_;
};

WorkMask operator&(const WorkMask& left, const WorkMask& right);
WorkMask operator|(const WorkMask& left, const WorkMask& right);
WorkMask operator^(const WorkMask& left, const WorkMask& right);

}  // namespace schedule
