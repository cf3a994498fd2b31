/*
 * Pairs a vector of pointers, which gives the order, with a hash set, which finds by identifier;
 * each activity stores its slot in the vector. Adding and erasing update both, while unkey and
 * rekey touch the set alone, so an activity keeps its place while its identifier changes.
 */
#include "model/activityindex.h"

#include <algorithm>

bool ActivityIndex::push_back(Activity* activity)
{
    // Room first, so that a failure leaves both as they were.
    if (order_.size() == order_.capacity())
        order_.reserve(std::max<std::size_t>(16, order_.capacity() + order_.capacity() / 2));
    if (!byId_.insert(activity).second)
        return false;
    activity->places().listing = uint32_t(order_.size());
    order_.push_back(activity);
    ++size_;
    return true;
}

void ActivityIndex::erase(Activity* activity)
{
    byId_.erase(activity);
    order_[activity->places().listing] = nullptr;
    activity->places().listing = UINT32_MAX;
    // With 100 activities left, closing up waits until there are 265 slots.
    --size_;
    // Holes are closed up once they outnumber the activities, so that a
    // walk costs at most twice the activities.
    if (order_.size() > 2 * size_ + 64)
        closeUp();
}

void ActivityIndex::moveTo(Activity* activity, std::size_t rank)
{
    // Without holes, ranks equal slots, and the renumbering below meets no null.
    closeUp();
    const std::size_t from = activity->places().listing;
    if (from >= order_.size() || order_[from] != activity)
        return;
    // In A B C D, moving D to rank 1 rotates slots 1 to 3 and gives A D B C.
    const std::size_t to = std::min(rank, order_.size() - 1);
    if (to < from)
        std::rotate(order_.begin() + std::ptrdiff_t(to), order_.begin() + std::ptrdiff_t(from),
                    order_.begin() + std::ptrdiff_t(from + 1));
    else if (to > from)
        std::rotate(order_.begin() + std::ptrdiff_t(from),
                    order_.begin() + std::ptrdiff_t(from + 1),
                    order_.begin() + std::ptrdiff_t(to + 1));
    for (std::size_t i = std::min(from, to); i <= std::max(from, to); ++i)
        order_[i]->places().listing = uint32_t(i);
}

void ActivityIndex::closeUp()
{
    std::size_t kept = 0;
    for (Activity* a : order_)
        if (a) {
            a->places().listing = uint32_t(kept);
            order_[kept++] = a;
        }
    order_.resize(kept);
}

void ActivityIndex::clear()
{
    // This writes to each held activity, so they must still exist; destroyActivities clears the
    // index before destroying them.
    for (Activity* a : order_)
        if (a)
            a->places().listing = UINT32_MAX;
    std::vector<Activity*>().swap(order_);
    byId_ = decltype(byId_)();
    size_ = 0;
}

void ActivityIndex::reserve(std::size_t n)
{
    order_.reserve(n);
    byId_.reserve(n);
}

Activity* ActivityIndex::find(const wxString& id) const
{
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : *found;
}

void ActivityIndex::unkey(Activity* activity)
{
    // The set hashes the current identifier, so this must come before the change.
    byId_.erase(activity);
}

bool ActivityIndex::rekey(Activity* activity)
{
    return byId_.insert(activity).second;
}
