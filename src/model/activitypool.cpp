/*
 * Places activities in raw slots inside blocks and finds the block of an address by binary search.
 * Creating takes a freed slot if there is one, else the next unused slot of the last block, adding
 * a block when that is full. A bit per slot records which ones hold an activity, and holds()
 * answers from these bits. All activities must be destroyed before release(), which runs no
 * activity destructors.
 */
#include "model/activitypool.h"

#include <algorithm>
#include <new>

// The cached index is checked against its range before use, so it may go stale when an insertion
// shifts the ranges. The lookup writes lastFound_ although it is const. The returned pointer lasts
// only until blocks_ grows or is cleared.
const ActivityPool::Block* ActivityPool::blockOf(const void* address) const
{
    const uintptr_t a = reinterpret_cast<uintptr_t>(address);
    if (lastFound_ < byAddress_.size() && a >= byAddress_[lastFound_].begin &&
        a < byAddress_[lastFound_].end)
        return &blocks_[byAddress_[lastFound_].block];
    // The last range that begins at or before the address.
    const auto it = std::upper_bound(byAddress_.begin(), byAddress_.end(), a,
                                     [](uintptr_t x, const Range& r) { return x < r.begin; });
    if (it == byAddress_.begin() || a >= (it - 1)->end)
        return nullptr;
    lastFound_ = std::size_t(it - 1 - byAddress_.begin());
    return &blocks_[(it - 1)->block];
}

ActivityPool::Block* ActivityPool::blockOf(const void* address)
{
    return const_cast<Block*>(static_cast<const ActivityPool*>(this)->blockOf(address));
}

void ActivityPool::setLive(Block& block, std::size_t slot, bool live)
{
    // Slot 70, for example, is bit 6 of word 1.
    const uint64_t bit = uint64_t(1) << (slot % 64);
    if (live)
        block.live[slot / 64] |= bit;
    else
        block.live[slot / 64] &= ~bit;
}

bool ActivityPool::holds(const Activity* activity) const
{
    const Block* block = blockOf(activity);
    if (!block)
        return false;
    const std::size_t offset =
        std::size_t(reinterpret_cast<const unsigned char*>(activity) -
                    reinterpret_cast<const unsigned char*>(block->slots.get()));
    // An address inside a slot but not at its start cannot be an activity of the pool.
    if (offset % sizeof(Slot) != 0)
        return false;
    const std::size_t slot = offset / sizeof(Slot);
    return (block->live[slot / 64] >> (slot % 64)) & 1;
}

Activity* ActivityPool::create(const Activity& values)
{
    Slot* slot = nullptr;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        if (blocks_.empty() || usedInLast_ == blocks_.back().size) {
            // Sizes double from 16 to 32, 64 and so on, up to 4096.
            const std::size_t size = blocks_.empty()
                                         ? kFirstBlock
                                         : std::min(2 * blocks_.back().size, kLargestBlock);
            Block block;
            block.slots = std::make_unique<Slot[]>(size);
            block.size = size;
            // Rounds up to whole words: 16 slots need (16 + 63) / 64 = 1 word.
            block.live.assign((size + 63) / 64, 0);
            blocks_.push_back(std::move(block));
            const Block& added = blocks_.back();
            // The range keeps the block's index, not its address, because blocks_ may move its
            // elements as it grows. The slot arrays stay where they are.
            const Range range{reinterpret_cast<uintptr_t>(added.slots.get()),
                              reinterpret_cast<uintptr_t>(added.slots.get() + added.size),
                              uint32_t(blocks_.size() - 1)};
            byAddress_.insert(std::upper_bound(byAddress_.begin(), byAddress_.end(), range,
                                               [](const Range& x, const Range& y) {
                                                   return x.begin < y.begin;
                                               }),
                              range);
            usedInLast_ = 0;
        }
        slot = &blocks_.back().slots[usedInLast_++];
    }
    Activity* activity = nullptr;
    try {
        activity = new (slot->bytes) Activity(values);
    } catch (...) {
        // If the copy throws, the slot goes to the free list for reuse, and its live bit was never
        // set.
        free_.push_back(slot);
        throw;
    }
    Block* block = blockOf(slot);
    setLive(*block, std::size_t(slot - block->slots.get()), true);
    return activity;
}

void ActivityPool::destroy(Activity* activity)
{
    if (!activity)
        return;
    activity->~Activity();
    // The activity was built at the very start of its slot, so its address is also the slot's.
    Slot* slot = reinterpret_cast<Slot*>(activity);
    Block* block = blockOf(slot);
    setLive(*block, std::size_t(slot - block->slots.get()), false);
    free_.push_back(slot);
}

void ActivityPool::release()
{
    blocks_.clear();
    byAddress_.clear();
    lastFound_ = 0;
    // The free list points into the blocks just released, so it must be emptied with them.
    free_.clear();
    usedInLast_ = 0;
}
