// Storage for a schedule's activities: blocks of slots handed out in the
// order activities are added, so that walking them in that order walks
// memory in order, and each activity starts on a cache line. Addresses are
// stable until the activity is destroyed; freed slots are reused.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "model/activity.h"

class ActivityPool {
public:
    ActivityPool() = default;
    ActivityPool(const ActivityPool&) = delete;
    ActivityPool& operator=(const ActivityPool&) = delete;
    // Every activity must have been destroyed.
    ~ActivityPool() = default;

    // A new activity, a copy of `values` (without relationships).
    Activity* create(const Activity& values);
    // Runs the activity's destructor and frees its slot.
    void destroy(Activity* activity);
    // Gives the memory back; every activity must have been destroyed.
    void release();

private:
    struct alignas(64) Slot {
        unsigned char bytes[sizeof(Activity)];
    };
    // Blocks grow from a few slots, so small schedules stay small.
    static constexpr std::size_t kFirstBlock = 16;
    static constexpr std::size_t kLargestBlock = 4096;

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    std::size_t lastBlockSize_ = 0;
    std::size_t usedInLast_ = 0;
    std::vector<Slot*> free_;
};
