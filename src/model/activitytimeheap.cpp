#include "model/activitytimeheap.h"

#include "model/timeorder.h"

template <HeapTop top>
bool ActivityTimeHeap<top>::Compare::operator()(const Entry& a, const Entry& b) const
{
    if constexpr (top == HeapTop::Earliest)
        return rawTimeLess(b.key, a.key);
    else
        return rawTimeLess(a.key, b.key);
}

template <HeapTop top>
void ActivityTimeHeap<top>::set(const Activity* activity, const boost::posix_time::ptime& key)
{
    const auto found = handles_.find(activity);
    if (found == handles_.end()) {
        handles_.emplace(activity, heap_.push(Entry{activity, key}));
        return;
    }
    heap_.update(found->second, Entry{activity, key});
}

template <HeapTop top>
bool ActivityTimeHeap<top>::erase(const Activity* activity)
{
    const auto found = handles_.find(activity);
    if (found == handles_.end())
        return false;
    heap_.erase(found->second);
    handles_.erase(found);
    return true;
}

template <HeapTop top>
void ActivityTimeHeap<top>::clear()
{
    heap_.clear();
    handles_.clear();
}

template class ActivityTimeHeap<HeapTop::Earliest>;
template class ActivityTimeHeap<HeapTop::Latest>;
