// How much of a resource one activity uses, and when its cost accrues: the
// records a resource library keeps, at most one per activity and resource.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

class Activity;
class Resource;

struct ResourceAssignment {
    // What the allocation counts: the quantity for the whole activity, or
    // the quantity per base unit of the activity's duration.
    enum FixedType : int32_t {
        Total = 0,
        Base = 1,
    };
    enum AccrueAt : int32_t {
        Start = 0,
        End = 1,
        Prorated = 2,
    };

    ResourceAssignment() = default;
    ResourceAssignment(const Activity* activity_, std::shared_ptr<Resource> resource_,
                       FixedType fixedType_, double allocation_, AccrueAt accrueAt_);

    // Activity and resource by identity, the rest by value; a NaN
    // allocation equals nothing.
    bool operator==(const ResourceAssignment& other) const;
    bool operator!=(const ResourceAssignment& other) const { return !(*this == other); }

    std::shared_ptr<Resource> getResource() const { return resource; }

    // Both use only the count of the activity's at-completion duration,
    // whatever its unit; a count of 0 divides as 1.
    double totalUnits() const;
    double unitsPerBase() const;

    // Not owned: an activity of the schedule whose library holds this.
    const Activity* activity = nullptr;
    std::shared_ptr<Resource> resource;
    FixedType fixedType = Total;
    double allocation = 0.0;
    AccrueAt accrueAt = Start;
};

// "Total", "Base"; another value throws std::runtime_error.
std::ostream& operator<<(std::ostream& os, ResourceAssignment::FixedType type);
// One word in any case; another word throws std::runtime_error.
std::istream& operator>>(std::istream& is, ResourceAssignment::FixedType& type);
// "Start", "End", "Prorated"; another value throws std::runtime_error.
std::ostream& operator<<(std::ostream& os, ResourceAssignment::AccrueAt accrue);
// One word in any case; another word throws std::runtime_error.
std::istream& operator>>(std::istream& is, ResourceAssignment::AccrueAt& accrue);
