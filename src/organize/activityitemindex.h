// From an activity to the organized item that stands for it. An
// organization looks an item up for every relationship end it lays out and
// every activity a paint asks about, so the index is one open table of
// pointer pairs: a lookup is a hash of the address and, mostly, a single
// slot read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Activity;
class OrganizedActivity;

class ActivityItemIndex {
public:
    // Room for `count` activities without growing.
    void reserve(std::size_t count);
    // Sets (or replaces) the item of `activity`, which is not null.
    void set(const Activity* activity, OrganizedActivity* item);
    // Null when the activity has no item.
    OrganizedActivity* find(const Activity* activity) const;
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear();

private:
    struct Slot {
        const Activity* key = nullptr;
        OrganizedActivity* item = nullptr;
    };

    std::size_t home(const Activity* activity) const
    {
        // Addresses differ in their middle bits; a multiplication spreads
        // them over the table.
        const auto a = reinterpret_cast<std::uintptr_t>(activity);
        return static_cast<std::size_t>((a * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void grow(std::size_t capacity);

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    unsigned shift_ = 64;
};
