// The activities of a schedule in the order they were added, with a hash
// index by identifier. Removing an activity leaves a hole in the order,
// closed up once holes outnumber the activities; each activity knows its
// place in the order (Activity::places().listing), so removal is constant
// time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include <boost/unordered/unordered_flat_set.hpp>
#include <wx/string.h>

#include "model/activity.h"
#include "model/stringhash.h"

class ActivityIndex {
public:
    // Walks the activities in order, passing over the holes.
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Activity*;
        using difference_type = std::ptrdiff_t;
        using pointer = Activity* const*;
        using reference = Activity* const&;

        iterator() = default;
        iterator(Activity* const* at, Activity* const* end) : at_(at), end_(end) { skip(); }
        reference operator*() const { return *at_; }
        iterator& operator++()
        {
            ++at_;
            skip();
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        void skip()
        {
            while (at_ != end_ && !*at_)
                ++at_;
        }
        Activity* const* at_ = nullptr;
        Activity* const* end_ = nullptr;
    };
    using const_iterator = iterator;

    iterator begin() const { return {order_.data(), order_.data() + order_.size()}; }
    iterator end() const
    {
        return {order_.data() + order_.size(), order_.data() + order_.size()};
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // Appends an activity whose identifier no other holds; false (nothing
    // changes) when one does.
    bool push_back(Activity* activity);
    // Drops a held activity.
    void erase(Activity* activity);
    // Moves a held activity to place `rank` among the held ones (the last
    // place for a rank past it); the others keep their order.
    void moveTo(Activity* activity, std::size_t rank);
    void clear();
    void reserve(std::size_t n);

    Activity* find(const wxString& id) const;
    bool contains(const wxString& id) const { return byId_.find(id) != byId_.end(); }

    // Changing a held activity's identifier: take it out of the identifier
    // index first, change it, then put it back (false when the new
    // identifier is taken: it stays out until put back under its old one).
    void unkey(Activity* activity);
    bool rekey(Activity* activity);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const Activity* a) const { return hash_value(a->getId()); }
        std::size_t operator()(const wxString& id) const { return hash_value(id); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const Activity* a, const Activity* b) const
        {
            return a == b || a->getId() == b->getId();
        }
        bool operator()(const wxString& id, const Activity* a) const { return id == a->getId(); }
        bool operator()(const Activity* a, const wxString& id) const { return id == a->getId(); }
    };
    void closeUp();

    std::vector<Activity*> order_;
    std::size_t size_ = 0;
    boost::unordered_flat_set<Activity*, Hash, Equal> byId_;
};
