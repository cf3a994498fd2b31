#include "model/activitytimeheap.h"

#include "model/timeorder.h"

bool ActivityTimeHeap::Compare::operator()(const Entry& a, const Entry& b) const
{
    return top == Top::Earliest ? rawTimeLess(b.key, a.key) : rawTimeLess(a.key, b.key);
}

ActivityTimeHeap::ActivityTimeHeap(Top top) : heap_(Compare{top})
{
}

void ActivityTimeHeap::set(const Activity* activity, const boost::posix_time::ptime& key)
{
    const auto found = handles_.find(activity);
    if (found == handles_.end()) {
        handles_.emplace(activity, heap_.push(Entry{activity, key}));
        return;
    }
    heap_.update(found->second, Entry{activity, key});
}

bool ActivityTimeHeap::erase(const Activity* activity)
{
    const auto found = handles_.find(activity);
    if (found == handles_.end())
        return false;
    heap_.erase(found->second);
    handles_.erase(found);
    return true;
}

void ActivityTimeHeap::clear()
{
    heap_.clear();
    handles_.clear();
}
