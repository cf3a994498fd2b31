// One entry per activity keyed by one of its times, with the earliest (or
// the latest) key on top. Each entry is reached through its activity, so an
// add, change or removal repositions one entry instead of a rescan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "model/activity.h"

enum class HeapTop { Earliest, Latest };

// A four-ary heap in one array; each activity keeps the place of its entry
// (Activity::places(): the start index for the earliest-first heap, the
// finish index for the latest-first one), so an activity is in at most one
// heap of each kind. Sixteen bytes per activity.
template <HeapTop top>
class ActivityTimeHeap {
public:
    ActivityTimeHeap() = default;
    ActivityTimeHeap(const ActivityTimeHeap&) = delete;
    ActivityTimeHeap& operator=(const ActivityTimeHeap&) = delete;

    // Adds the activity's entry, or moves it when it has one already.
    void set(const Activity* activity, const boost::posix_time::ptime& key);
    // Gives each of the `count` activities activityAt(0), activityAt(1), ...
    // the key keyAt(k) (adding an entry where it has none) and puts the
    // heap back in order in one bottom-up pass, then notes each entry's
    // place once. When most keys change at once this reads each activity
    // once instead of moving entries, and their places, a whole path at a
    // time for each key.
    template <class ActivityAt, class KeyAt>
    void setAll(std::size_t count, ActivityAt activityAt, KeyAt keyAt);
    // Leaves exactly the `count` activities activityAt(k) in a start index
    // and a finish index, keyed by startAt(k) and finishAt(k), each put in
    // order in one bottom-up pass. Only the activities' places are written,
    // once each, in the order given: when they are many and lie spread over
    // memory (a project's first schedule), that costs less than going to
    // them in the order of each index.
    template <class ActivityAt, class StartAt, class FinishAt>
    friend void replaceDateIndexes(ActivityTimeHeap<HeapTop::Earliest>& starts,
                                   ActivityTimeHeap<HeapTop::Latest>& finishes,
                                   std::size_t count, ActivityAt activityAt, StartAt startAt,
                                   FinishAt finishAt);
    // False when the activity has no entry.
    bool erase(const Activity* activity);
    void clear();

    bool empty() const { return heap_.empty(); }
    std::size_t size() const { return heap_.size(); }
    bool contains(const Activity* activity) const { return placeOf(activity) != kNowhere; }
    // The key on top in raw tick order (an unset time is later than every
    // real time); the heap must not be empty.
    boost::posix_time::ptime topKey() const { return heap_.front().key; }
    const Activity* topActivity() const { return heap_.front().activity; }

private:
    struct Entry {
        boost::posix_time::ptime key;
        const Activity* activity;
    };
    static constexpr std::size_t kArity = 4;
    static constexpr uint32_t kNowhere = UINT32_MAX;

    static uint32_t& place(const Activity* activity)
    {
        return top == HeapTop::Earliest ? activity->places().startIndex
                                        : activity->places().finishIndex;
    }
    // The activity's entry, or kNowhere.
    uint32_t placeOf(const Activity* activity) const
    {
        const uint32_t p = place(activity);
        return p < heap_.size() && heap_[p].activity == activity ? p : kNowhere;
    }

    // Whether a belongs strictly nearer the top than b: equal keys never
    // move, so an entry on top stays there against a tie.
    static bool above(const Entry& a, const Entry& b);
    void put(std::size_t place, const Entry& entry);
    // The child of `place` that belongs above `entry` (the one nearest the
    // top), or kNoChild.
    static constexpr std::size_t kNoChild = SIZE_MAX;
    std::size_t childAbove(std::size_t place, const Entry& entry) const;
    // Moves the entry at `place` up or down to where it belongs.
    void settle(std::size_t place);
    // Moves the entry at `place` down to where it belongs among entries in
    // order, leaving the places to be noted afterwards.
    void sinkUnplaced(std::size_t place);
    // Puts the whole heap in order, bottom-up, leaving the places.
    void order();

    std::vector<Entry> heap_;
};

template <HeapTop top>
template <class ActivityAt, class KeyAt>
void ActivityTimeHeap<top>::setAll(std::size_t count, ActivityAt activityAt, KeyAt keyAt)
{
    for (std::size_t k = 0; k < count; ++k) {
        const Activity* activity = activityAt(k);
        const uint32_t at = placeOf(activity);
        if (at == kNowhere)
            heap_.push_back(Entry{keyAt(k), activity});
        else
            heap_[at].key = keyAt(k);
    }
    order();
    for (std::size_t p = 0; p < heap_.size(); ++p)
        place(heap_[p].activity) = uint32_t(p);
}

template <class ActivityAt, class StartAt, class FinishAt>
void replaceDateIndexes(ActivityTimeHeap<HeapTop::Earliest>& starts,
                        ActivityTimeHeap<HeapTop::Latest>& finishes, std::size_t count,
                        ActivityAt activityAt, StartAt startAt, FinishAt finishAt)
{
    // Allocated before either index is touched, so that running out of
    // memory leaves both as they were; every element is written before it
    // is read.
    const std::unique_ptr<uint32_t[]> startPlace(new uint32_t[count]);
    const std::unique_ptr<uint32_t[]> finishPlace(new uint32_t[count]);
    starts.heap_.reserve(count);
    finishes.heap_.reserve(count);
    starts.heap_.resize(count);
    finishes.heap_.resize(count);
    // Each entry carries its position in the given order until its index
    // is in order; only the keys are compared meanwhile.
    for (std::size_t k = 0; k < count; ++k) {
        const auto tag = reinterpret_cast<const Activity*>(uintptr_t(k));
        starts.heap_[k] = {startAt(k), tag};
        finishes.heap_[k] = {finishAt(k), tag};
    }
    const auto attach = [&](auto& index, uint32_t* placeAt) {
        index.order();
        for (std::size_t p = 0; p < count; ++p) {
            const std::size_t k = reinterpret_cast<uintptr_t>(index.heap_[p].activity);
            placeAt[k] = uint32_t(p);
            index.heap_[p].activity = activityAt(k);
        }
    };
    attach(starts, startPlace.get());
    attach(finishes, finishPlace.get());
    constexpr std::size_t kAhead = 16;
    for (std::size_t k = 0; k < count; ++k) {
        if (k + kAhead < count)
            __builtin_prefetch(&activityAt(k + kAhead)->places(), 1);
        Activity::Places& places = activityAt(k)->places();
        places.startIndex = startPlace[k];
        places.finishIndex = finishPlace[k];
    }
}

using EarliestFirstHeap = ActivityTimeHeap<HeapTop::Earliest>;
using LatestFirstHeap = ActivityTimeHeap<HeapTop::Latest>;

extern template class ActivityTimeHeap<HeapTop::Earliest>;
extern template class ActivityTimeHeap<HeapTop::Latest>;
