// Storage for a schedule's activities: blocks of slots handed out in the
// order activities are added, so that walking them in that order walks
// memory in order, and each activity starts on a cache line. Addresses are
// stable until the activity is destroyed; freed slots are reused. The pool
// tells by address alone whether a pointer is one of its live activities,
// without reading through it.
#pragma once

#include <cstddef>
#include <cstdint>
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
    // Whether `activity` is a live activity of this pool; never reads
    // through the pointer.
    bool holds(const Activity* activity) const;

private:
    struct alignas(64) Slot {
        unsigned char bytes[sizeof(Activity)];
    };
    // Blocks grow from a few slots, so small schedules stay small.
    static constexpr std::size_t kFirstBlock = 16;
    static constexpr std::size_t kLargestBlock = 4096;

    struct Block {
        std::unique_ptr<Slot[]> slots;
        std::size_t size = 0;
        // One bit per slot: set while it holds an activity.
        std::vector<uint64_t> live;
    };
    // The block holding the slot, or null.
    const Block* blockOf(const void* address) const;
    Block* blockOf(const void* address);
    static void setLive(Block& block, std::size_t slot, bool live);

    std::vector<Block> blocks_;
    // The blocks' address ranges in address order, for the search by
    // address; the last one found is tried first.
    struct Range {
        uintptr_t begin, end;
        uint32_t block;
    };
    std::vector<Range> byAddress_;
    mutable std::size_t lastFound_ = 0;
    std::size_t usedInLast_ = 0;
    std::vector<Slot*> free_;
};
