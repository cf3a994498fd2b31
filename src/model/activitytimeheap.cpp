#include "model/activitytimeheap.h"

#include "model/timeorder.h"

template <HeapTop top>
bool ActivityTimeHeap<top>::above(const Entry& a, const Entry& b)
{
    if constexpr (top == HeapTop::Earliest)
        return rawTimeLess(a.key, b.key);
    else
        return rawTimeLess(b.key, a.key);
}

template <HeapTop top>
void ActivityTimeHeap<top>::put(std::size_t place, const Entry& entry)
{
    heap_[place] = entry;
    places_[entry.activity] = uint32_t(place);
}

template <HeapTop top>
void ActivityTimeHeap<top>::settle(std::size_t place)
{
    const Entry entry = heap_[place];
    while (place > 0) {
        const std::size_t parent = (place - 1) / kArity;
        if (!above(entry, heap_[parent]))
            break;
        put(place, heap_[parent]);
        place = parent;
    }
    for (;;) {
        const std::size_t first = place * kArity + 1;
        if (first >= heap_.size())
            break;
        std::size_t best = first;
        const std::size_t last = std::min(first + kArity, heap_.size());
        for (std::size_t child = first + 1; child < last; ++child)
            if (above(heap_[child], heap_[best]))
                best = child;
        if (!above(heap_[best], entry))
            break;
        put(place, heap_[best]);
        place = best;
    }
    put(place, entry);
}

template <HeapTop top>
void ActivityTimeHeap<top>::set(const Activity* activity, const boost::posix_time::ptime& key)
{
    const auto found = places_.find(activity);
    if (found == places_.end()) {
        heap_.push_back(Entry{key, activity});
        places_.emplace(activity, uint32_t(heap_.size() - 1));
        settle(heap_.size() - 1);
        return;
    }
    const std::size_t place = found->second;
    heap_[place].key = key;
    settle(place);
}

template <HeapTop top>
bool ActivityTimeHeap<top>::erase(const Activity* activity)
{
    const auto found = places_.find(activity);
    if (found == places_.end())
        return false;
    const std::size_t place = found->second;
    places_.erase(found);
    const Entry last = heap_.back();
    heap_.pop_back();
    if (place < heap_.size()) {
        heap_[place] = last;
        places_[last.activity] = uint32_t(place);
        settle(place);
    }
    return true;
}

template <HeapTop top>
void ActivityTimeHeap<top>::clear()
{
    heap_.clear();
    places_.clear();
}

template class ActivityTimeHeap<HeapTop::Earliest>;
template class ActivityTimeHeap<HeapTop::Latest>;
