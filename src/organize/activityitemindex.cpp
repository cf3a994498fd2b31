/*
 * Linear probing over a power-of-two array in which a null key marks a free slot; set() grows the
 * table before it would pass half full, so each probe run meets a free slot and ends.
 */
#include "organize/activityitemindex.h"

#include <algorithm>
#include <utility>

void ActivityItemIndex::reserve(std::size_t count)
{
    // At most half full.
    std::size_t capacity = 16;
    // For 100 activities the capacity goes 16, 32, 64, 128, 256.
    while (capacity < 2 * count)
        capacity *= 2;
    if (capacity > slots_.size())
        grow(capacity);
}

void ActivityItemIndex::grow(std::size_t capacity)
{
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(capacity));
    // Ends as 64 minus the base-2 logarithm of the capacity: 16 slots give 60, so home() keeps
    // four bits, 0 to 15.
    shift_ = 64;
    for (std::size_t c = capacity; c > 1; c /= 2)
        --shift_;
    // set() counts the entries again as it puts them back.
    size_ = 0;
    for (const Slot& slot : old) {
        if (slot.key)
            set(slot.key, slot.item);
    }
}

void ActivityItemIndex::set(const Activity* activity, OrganizedActivity* item)
{
    if (2 * (size_ + 1) > slots_.size())
        grow(slots_.empty() ? 16 : 2 * slots_.size());
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(activity);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.key == activity) {
            slot.item = item;
            return;
        }
        if (slot.key == nullptr) {
            slot = {activity, item};
            ++size_;
            return;
        }
    }
}

OrganizedActivity* ActivityItemIndex::find(const Activity* activity) const
{
    if (slots_.empty() || activity == nullptr)
        return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(activity);; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.key == activity)
            return slot.item;
        if (slot.key == nullptr)
            return nullptr;
    }
}

void ActivityItemIndex::clear()
{
    // A table that held a large project is given back.
    if (slots_.size() > 1024) {
        slots_ = std::vector<Slot>();
        // home() is not reached with this shift: find() returns early on an empty table and set()
        // grows it first.
        shift_ = 64;
    } else {
        std::fill(slots_.begin(), slots_.end(), Slot());
    }
    size_ = 0;
}
