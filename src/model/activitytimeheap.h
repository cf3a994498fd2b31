// One entry per activity keyed by one of its times, with the earliest (or
// the latest) key on top. Each entry is reached through its activity, so an
// add, change or removal repositions one entry instead of a rescan.
#pragma once

#include <cstddef>
#include <unordered_map>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/heap/d_ary_heap.hpp>

class Activity;

enum class HeapTop { Earliest, Latest };

template <HeapTop top>
class ActivityTimeHeap {
public:
    ActivityTimeHeap() = default;
    ActivityTimeHeap(const ActivityTimeHeap&) = delete;
    ActivityTimeHeap& operator=(const ActivityTimeHeap&) = delete;

    // Adds the activity's entry, or moves it when it has one already.
    void set(const Activity* activity, const boost::posix_time::ptime& key);
    // False when the activity has no entry.
    bool erase(const Activity* activity);
    void clear();

    bool empty() const { return heap_.empty(); }
    std::size_t size() const { return heap_.size(); }
    bool contains(const Activity* activity) const { return handles_.count(activity) != 0; }
    // The key on top in raw tick order (an unset time is later than every
    // real time); the heap must not be empty.
    boost::posix_time::ptime topKey() const { return heap_.top().key; }
    const Activity* topActivity() const { return heap_.top().activity; }

private:
    struct Entry {
        const Activity* activity;
        boost::posix_time::ptime key;
    };
    // "Less" in the heap's sense: b belongs nearer the top than a. Equal
    // keys are never less, so an entry on top stays there against a tie.
    // Stateless: the heap's checks build comparators of their own.
    struct Compare {
        bool operator()(const Entry& a, const Entry& b) const;
    };
    using Heap = boost::heap::d_ary_heap<Entry, boost::heap::arity<4>, boost::heap::mutable_<true>,
                                         boost::heap::compare<Compare>>;

    Heap heap_;
    std::unordered_map<const Activity*, typename Heap::handle_type> handles_;
};

using EarliestFirstHeap = ActivityTimeHeap<HeapTop::Earliest>;
using LatestFirstHeap = ActivityTimeHeap<HeapTop::Latest>;

extern template class ActivityTimeHeap<HeapTop::Earliest>;
extern template class ActivityTimeHeap<HeapTop::Latest>;
