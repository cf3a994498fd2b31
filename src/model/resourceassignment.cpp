/*
 * Describes the use of a resource by an activity and converts its quantity between a total and an
 * amount per duration unit. The allocation is stored once, and the fixed type says which of the
 * two it is; the other is worked out on each call from the activity's current duration. A change
 * of duration therefore moves only the derived figure. The stream operators write the two
 * enumerations as words and read them back through a shared helper.
 */
#include "model/resourceassignment.h"

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "model/activity.h"
#include "model/resource.h"

ResourceAssignment::ResourceAssignment(const Activity* activity_,
                                       std::shared_ptr<Resource> resource_, FixedType fixedType_,
                                       double allocation_, AccrueAt accrueAt_)
    : activity(activity_),
      resource(std::move(resource_)),
      fixedType(fixedType_),
      allocation(allocation_),
      accrueAt(accrueAt_)
{
}

bool ResourceAssignment::operator==(const ResourceAssignment& other) const
{
    // Resources are compared as pointers, so assignments of two separate copies of one resource
    // differ even when the copies hold the same data.
    return activity == other.activity && resource == other.resource &&
           fixedType == other.fixedType && allocation == other.allocation &&
           accrueAt == other.accrueAt;
}

namespace {

int32_t durationCount(const Activity* activity)
{
    // An assignment without an activity counts as duration 0.
    return activity ? activity->atCompletionDuration().count : 0;
}

// One word from the stream, lower-cased in the C locale.
std::string lowerWord(std::istream& is)
{
    // An exhausted stream leaves the word empty; that matches no name, so both readers throw.
    std::string word;
    is >> word;
    for (char& c : word)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return word;
}

}  // namespace

double ResourceAssignment::totalUnits() const
{
    if (fixedType == Total)
        return allocation;
    // Example: 8 per base unit over a count of 5 gives 40; with a count of 0 the total is 0.
    return allocation * durationCount(activity);
}

double ResourceAssignment::unitsPerBase() const
{
    if (fixedType == Base)
        return allocation;
    const int32_t n = durationCount(activity);
    // Example: a total of 40 over a count of 5 gives 8. With a count of 0 the divisor becomes 1
    // and the whole 40 is returned, instead of a division by zero.
    return allocation / (n == 0 ? 1 : n);
}

std::ostream& operator<<(std::ostream& os, ResourceAssignment::FixedType type)
{
    // There is no default case: a value outside the enumeration, such as one cast from a number,
    // falls through to the throw.
    switch (type) {
        case ResourceAssignment::Total:
            return os << "Total";
        case ResourceAssignment::Base:
            return os << "Base";
    }
    throw std::runtime_error("cannot convert unknown ResourceAssignment::FixedType to string");
}

std::istream& operator>>(std::istream& is, ResourceAssignment::FixedType& type)
{
    const std::string word = lowerWord(is);
    // The target is assigned only on a match, so it keeps its value when the word is unknown.
    if (word == "total")
        type = ResourceAssignment::Total;
    else if (word == "base")
        type = ResourceAssignment::Base;
    else
        throw std::runtime_error("cannot convert unknown string to ResourceAssignment::FixedType");
    return is;
}

std::ostream& operator<<(std::ostream& os, ResourceAssignment::AccrueAt accrue)
{
    switch (accrue) {
        case ResourceAssignment::Start:
            return os << "Start";
        case ResourceAssignment::End:
            return os << "End";
        case ResourceAssignment::Prorated:
            return os << "Prorated";
    }
    throw std::runtime_error("cannot convert unknown ResourceAssignment::AccrueAt type to string");
}

std::istream& operator>>(std::istream& is, ResourceAssignment::AccrueAt& accrue)
{
    const std::string word = lowerWord(is);
    if (word == "start")
        accrue = ResourceAssignment::Start;
    else if (word == "end")
        accrue = ResourceAssignment::End;
    else if (word == "prorated")
        accrue = ResourceAssignment::Prorated;
    else
        throw std::runtime_error(
            "cannot convert unknown string to ResourceAssignment::AccrueAt type");
    return is;
}
