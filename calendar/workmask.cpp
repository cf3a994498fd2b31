/*
 * Stores and combines runs of flags, with unitsBetween turning times into flag positions. The
 * assigning operators check the units, then combine grows both sides to the union of their ranges,
 * so that flags can be paired by index. The binary operators do the same on a copy of the left
 * mask and leave both arguments unchanged.
 */
#include "calendar/workmask.h"

#include <algorithm>
#include <utility>

#include "calendar/timerange.h"

namespace schedule {

namespace {

void requireSameUnit(const WorkMask& a, const WorkMask& b, const char* op)
{
    if (a.unit() != b.unit())
        throw WorkMask::IncompatibleWorkMask(std::string("WorkMask::") + op +
                                             " cannot operate on masks with differing base units");
}

}  // namespace

WorkMask::WorkMask(const boost::posix_time::ptime& origin, BaseUnit unit)
    : origin_(origin), unit_(unit)
{
}

WorkMask::WorkMask(const boost::posix_time::ptime& origin, BaseUnit unit, std::deque<uint8_t> flags)
    : origin_(origin), unit_(unit), flags_(std::move(flags))
{
}

uint8_t WorkMask::at(std::size_t i) const
{
    if (i >= flags_.size())
        throw std::out_of_range("outside mask range");
    return flags_[i];
}

uint8_t& WorkMask::operator[](std::size_t i)
{
    if (i >= flags_.size())
        flags_.resize(i + 1, 0);
    return flags_[i];
}

WorkMask WorkMask::extract(const boost::posix_time::ptime& from,
                           const boost::posix_time::ptime& to) const
{
    WorkMask result(from, unit_);
    const int64_t a = unitsBetween(origin_, from, unit_);
    const int64_t c = unitsBetween(origin_, to, unit_);
    // Tested before the bounds, so an empty range gives an empty mask even where this mask has no
    // flags.
    if (c <= a)
        return result;
    // Since c > a here, ruling out a negative a also keeps the unsigned cast of c from wrapping.
    // In an hour mask from 08:00, the range 10:00 to 13:00 gives a = 2 and c = 5 and copies flags
    // 2 to 4.
    if (a < 0 || std::size_t(c) > flags_.size())
        throw std::out_of_range("outside mask range");
    result.flags_.assign(flags_.begin() + a, flags_.begin() + c);
    return result;
}

void WorkMask::mergeRange(const WorkMask& other)
{
    requireSameUnit(*this, other, "mergeRange");
    const int32_t front = unitsBetween(other.origin_, origin_, unit_);
    if (front > 0) {
        flags_.insert(flags_.begin(), std::size_t(front), uint8_t(0));
        origin_ -= BaseSpan(front, unit_);
    }
    // Both ends are taken after the front has grown. Two hours from 10:00 merged with six from
    // 08:00: front = 2 makes four flags from 08:00, the ends are 12:00 and 14:00, and back = 2
    // makes six.
    const auto thisEnd = origin_ + BaseSpan(int32_t(flags_.size()), unit_);
    const auto otherEnd = other.origin_ + BaseSpan(int32_t(other.flags_.size()), unit_);
    const int32_t back = unitsBetween(thisEnd, otherEnd, unit_);
    if (back > 0)
        flags_.resize(flags_.size() + std::size_t(back), 0);
}

int32_t WorkMask::countWork() const
{
    return int32_t(std::count(flags_.begin(), flags_.end(), uint8_t(1)));
}

void WorkMask::closeGaps()
{
    const auto first = std::find(flags_.begin(), flags_.end(), uint8_t(1));
    if (first == flags_.end())
        return;
    // The base() of the reverse iterator is one past the last 1, the open end that std::fill
    // needs: 0 1 0 0 1 0 becomes 0 1 1 1 1 0.
    const auto last = std::find(flags_.rbegin(), flags_.rend(), uint8_t(1)).base();
    std::fill(first, last, uint8_t(1));
}

void WorkMask::combine(const WorkMask& other, Op op)
{
    mergeRange(other);
    // The other mask is const and may be the shorter one, so a copy of it is padded instead.
    WorkMask aligned(other);
    aligned.mergeRange(*this);
    // Origins that do not sit on each other's grid can leave the copy one
    // flag short; a missing flag counts as 0.
    for (std::size_t i = 0; i < flags_.size(); ++i) {
        const uint8_t theirs = i < aligned.flags_.size() ? aligned.flags_[i] : 0;
        switch (op) {
            case Op::And:
                // Slots outside the other mask's range meet a 0 here, so And clears them.
                flags_[i] = theirs & flags_[i];
                break;
            case Op::Or:
                flags_[i] = theirs | flags_[i];
                break;
            case Op::Xor:
                flags_[i] = theirs ^ flags_[i];
                break;
        }
    }
}

WorkMask& WorkMask::operator&=(const WorkMask& other)
{
    // Checked before combine, so that the message names this operator rather than mergeRange.
    requireSameUnit(*this, other, "operator &=");
    combine(other, Op::And);
    return *this;
}

WorkMask& WorkMask::operator|=(const WorkMask& other)
{
    requireSameUnit(*this, other, "operator |=");
    combine(other, Op::Or);
    return *this;
}

WorkMask& WorkMask::operator^=(const WorkMask& other)
{
    requireSameUnit(*this, other, "operator ^=");
    combine(other, Op::Xor);
    return *this;
}

WorkMask operator&(const WorkMask& left, const WorkMask& right)
{
    requireSameUnit(left, right, "operator &");
    WorkMask result(left);
    result &= right;
    return result;
}

WorkMask operator|(const WorkMask& left, const WorkMask& right)
{
    requireSameUnit(left, right, "operator |");
    WorkMask result(left);
    result |= right;
    return result;
}

WorkMask operator^(const WorkMask& left, const WorkMask& right)
{
    requireSameUnit(left, right, "operator ^");
    WorkMask result(left);
    result ^= right;
    return result;
}

}  // namespace schedule
