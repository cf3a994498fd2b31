#include "model/activitypool.h"

#include <algorithm>
#include <functional>
#include <new>

namespace {

bool before(const void* a, const void* b)
{
    return std::less<const void*>()(a, b);
}

}  // namespace

const ActivityPool::Block* ActivityPool::blockOf(const void* address) const
{
    // The last block whose slots start at or before the address.
    const auto it = std::upper_bound(byAddress_.begin(), byAddress_.end(), address,
                                     [this](const void* a, uint32_t b) {
                                         return before(a, blocks_[b].slots.get());
                                     });
    if (it == byAddress_.begin())
        return nullptr;
    const Block& block = blocks_[*(it - 1)];
    return before(address, block.slots.get() + block.size) ? &block : nullptr;
}

ActivityPool::Block* ActivityPool::blockOf(const void* address)
{
    return const_cast<Block*>(static_cast<const ActivityPool*>(this)->blockOf(address));
}

void ActivityPool::setLive(Block& block, std::size_t slot, bool live)
{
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
            const std::size_t size = blocks_.empty()
                                         ? kFirstBlock
                                         : std::min(2 * blocks_.back().size, kLargestBlock);
            Block block;
            block.slots = std::make_unique<Slot[]>(size);
            block.size = size;
            block.live.assign((size + 63) / 64, 0);
            blocks_.push_back(std::move(block));
            const uint32_t added = uint32_t(blocks_.size() - 1);
            byAddress_.insert(std::upper_bound(byAddress_.begin(), byAddress_.end(), added,
                                               [this](uint32_t a, uint32_t b) {
                                                   return before(blocks_[a].slots.get(),
                                                                 blocks_[b].slots.get());
                                               }),
                              added);
            usedInLast_ = 0;
        }
        slot = &blocks_.back().slots[usedInLast_++];
    }
    Activity* activity = nullptr;
    try {
        activity = new (slot->bytes) Activity(values);
    } catch (...) {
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
    Slot* slot = reinterpret_cast<Slot*>(activity);
    Block* block = blockOf(slot);
    setLive(*block, std::size_t(slot - block->slots.get()), false);
    free_.push_back(slot);
}

void ActivityPool::release()
{
    blocks_.clear();
    byAddress_.clear();
    free_.clear();
    usedInLast_ = 0;
}
