#include "model/activitypool.h"

#include <algorithm>
#include <new>

Activity* ActivityPool::create(const Activity& values)
{
    Slot* slot = nullptr;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        if (blocks_.empty() || usedInLast_ == lastBlockSize_) {
            const std::size_t size =
                blocks_.empty() ? kFirstBlock : std::min(2 * lastBlockSize_, kLargestBlock);
            blocks_.push_back(std::make_unique<Slot[]>(size));
            lastBlockSize_ = size;
            usedInLast_ = 0;
        }
        slot = &blocks_.back()[usedInLast_++];
    }
    try {
        return new (slot->bytes) Activity(values);
    } catch (...) {
        free_.push_back(slot);
        throw;
    }
}

void ActivityPool::destroy(Activity* activity)
{
    if (!activity)
        return;
    activity->~Activity();
    free_.push_back(reinterpret_cast<Slot*>(activity));
}

void ActivityPool::release()
{
    blocks_.clear();
    free_.clear();
    lastBlockSize_ = usedInLast_ = 0;
}
