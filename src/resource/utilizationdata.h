// How much of one resource the schedule's activities claim in each period
// (day), and how much of it is available: the series behind the resource
// graph. Built on demand by adding the resource's assignments one by one;
// never stored.
#pragma once

#include <cstddef>
#include <deque>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "calendar/baseunit.h"

class ActivityManager;
struct ResourceAssignment;

class ResourceUtilizationData {
public:
    // `schedule` gives the activities' calendars (not owned; may be null,
    // which leaves every period working).
    ResourceUtilizationData(schedule::BaseUnit unit, const ActivityManager* schedule);

    // Adds the assignment's allocation to the periods its activity works
    // in, growing the series at either end as needed. The first assignment
    // fixes the origin. An activity without a current start is skipped.
    void addAssignment(const ResourceAssignment& assignment);

    std::size_t periodCount() const { return allocation_.size(); }
    double allocation(std::size_t i) const { return allocation_[i]; }
    double maximum(std::size_t i) const { return maximum_[i]; }
    const boost::posix_time::ptime& start() const { return start_; }
    schedule::BaseUnit unit() const { return unit_; }
    double peakAllocation() const { return peakAllocation_; }
    double highestMaximum() const { return highestMaximum_; }
    // -1 while no period exists.
    double lowestMaximum() const { return lowestMaximum_; }
    // The sum of every period's allocation.
    double totalAllocation() const;

private:
    void noteMaximum(double value);

    boost::posix_time::ptime start_;
    schedule::BaseUnit unit_;
    const ActivityManager* schedule_;
    std::deque<double> allocation_;
    std::deque<double> maximum_;
    double peakAllocation_ = 0.0;
    double highestMaximum_ = 0.0;
    double lowestMaximum_ = -1.0;
};
