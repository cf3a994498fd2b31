/*
 * Keeps activities in a four-ary heap by time while each activity records where its entry lies.
 * Single changes go through settle, which updates those places as entries move; bulk loads go
 * through order, which leaves them stale until its caller writes them.
 */
#include "model/activitytimeheap.h"

#include "model/timeorder.h"

template <HeapTop top>
bool ActivityTimeHeap<top>::above(const Entry& a, const Entry& b)
{
    // Swapping the operands turns the same strict comparison into latest-first.
    if constexpr (top == HeapTop::Earliest)
        return rawTimeLess(a.key, b.key);
    else
        return rawTimeLess(b.key, a.key);
}

template <HeapTop top>
void ActivityTimeHeap<top>::put(std::size_t place, const Entry& entry)
{
    heap_[place] = entry;
    // Qualified because the parameter hides the static function of that name.
    ActivityTimeHeap::place(entry.activity) = uint32_t(place);
}

template <HeapTop top>
std::size_t ActivityTimeHeap<top>::childAbove(std::size_t place, const Entry& entry) const
{
    // The children of place 1 are 5 to 8, and (6 - 1) / 4 leads from 6 back to 1.
    const std::size_t first = place * kArity + 1;
    if (first >= heap_.size())
        return kNoChild;
    std::size_t best = first;
    const std::size_t last = std::min(first + kArity, heap_.size());
    for (std::size_t child = first + 1; child < last; ++child)
        if (above(heap_[child], heap_[best]))
            best = child;
    return above(heap_[best], entry) ? best : kNoChild;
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
    // After a climb this stops at once, since the entries passed now lie below; only an entry that
    // did not rise can sink.
    for (std::size_t child; (child = childAbove(place, entry)) != kNoChild; place = child)
        put(place, heap_[child]);
    put(place, entry);
}

template <HeapTop top>
void ActivityTimeHeap<top>::sinkUnplaced(std::size_t place)
{
    const Entry entry = heap_[place];
    for (std::size_t child; (child = childAbove(place, entry)) != kNoChild; place = child)
        heap_[place] = heap_[child];
    heap_[place] = entry;
}

template <HeapTop top>
void ActivityTimeHeap<top>::order()
{
    // Starts at the last place with a child: for ten entries (10 - 2) / 4 = 2, the parent of place
    // 9.
    if (heap_.size() > 1)
        for (std::size_t p = (heap_.size() - 2) / kArity + 1; p-- > 0;)
            sinkUnplaced(p);
}

template <HeapTop top>
void ActivityTimeHeap<top>::set(const Activity* activity, const boost::posix_time::ptime& key)
{
    const uint32_t at = placeOf(activity);
    if (at == kNowhere) {
        heap_.push_back(Entry{key, activity});
        place(activity) = uint32_t(heap_.size() - 1);
        settle(heap_.size() - 1);
        return;
    }
    heap_[at].key = key;
    settle(at);
}

template <HeapTop top>
bool ActivityTimeHeap<top>::erase(const Activity* activity)
{
    const uint32_t at = placeOf(activity);
    if (at == kNowhere)
        return false;
    place(activity) = kNowhere;
    const Entry last = heap_.back();
    heap_.pop_back();
    // The last entry fills the gap unless it was the one erased. Coming from another branch, it
    // may have to rise or sink.
    if (at < heap_.size()) {
        heap_[at] = last;
        place(last.activity) = at;
        settle(at);
    }
    return true;
}

template <HeapTop top>
void ActivityTimeHeap<top>::clear()
{
    // Writes to each activity, so they must still exist when the heap is cleared.
    for (const Entry& e : heap_)
        place(e.activity) = kNowhere;
    heap_.clear();
}

template class ActivityTimeHeap<HeapTop::Earliest>;
template class ActivityTimeHeap<HeapTop::Latest>;
