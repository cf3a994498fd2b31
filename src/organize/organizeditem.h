// Organized items: what the bar chart and the network diagram draw, print
// and hit-test. An organization turns the activities of the shown schedule
// into items, each of which knows where it is placed; a view never lays out
// activities itself.
//
// Items are told apart by their kind number; a run-time type test is used
// only to view an activity item as an OrganizedActivity or one of its
// subclasses.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include <boost/container/small_vector.hpp>

class Activity;
class Storepoint;
struct BarDrawingInfo;

namespace OrganizedItemKind {
enum : int32_t {
    BarActivity = 0,           // OrganizedBarActivity: one activity row of the bar chart
    BarRelationship = 1,       // OrganizedBarRelationship: a line between two bar rows
    NetworkActivity = 2,       // OrganizedNetworkActivity: a node on a network line
    LooseNetworkActivity = 3,  // OrganizedLooseNetworkActivity: a node while dragged
    CodeValueGroup = 4,        // OrganizedActivityCodeValue: a code value group or the root
};
}

class OrganizedItem {
public:
    virtual ~OrganizedItem() = default;
    OrganizedItem& operator=(const OrganizedItem&) = delete;

    // A new heap copy of the same class.
    virtual std::unique_ptr<OrganizedItem> clone() const = 0;

    int32_t kind() const { return kind_; }

protected:
    explicit OrganizedItem(int32_t kind) : kind_(kind) {}
    OrganizedItem(const OrganizedItem&) = default;

private:
    int32_t kind_;
};

// An item that stands for one activity, in its own storepoint and in each
// storepoint the layout compares with it (the comparison bars of one row).
class OrganizedActivity : public OrganizedItem {
public:
    using StorepointPtr = std::shared_ptr<Storepoint>;
    using StylePtr = std::shared_ptr<BarDrawingInfo>;

    struct Entry {
        // Not owned; null when the activity does not exist in the storepoint.
        const Activity* activity = nullptr;
        StylePtr barStyle;
    };
    // One per storepoint (told apart by address), in the order added: a
    // row has one for each storepoint the layout compares, rarely more
    // than two, so they are kept in the row itself.
    using Entries = boost::container::small_vector<std::pair<StorepointPtr, Entry>, 2>;

    // Adds the entry {activity, no style} for `sp`, which becomes the own
    // storepoint when `makeOwn` is set. When `sp` has an entry already
    // nothing changes (makeOwn included) and the result is false.
    bool addActivity(const StorepointPtr& sp, const Activity* activity, bool makeOwn);
    // False, and nothing changes, when `sp` has no entry.
    bool setStorepoint(const StorepointPtr& sp);

    // Null when `sp` has no entry.
    const Activity* activityIn(const StorepointPtr& sp) const;
    // The activity of the own storepoint; null when there is none.
    const Activity* activity() const { return activityIn(storepoint_); }

    // False when `sp` has no entry.
    bool setBarStyle(const StorepointPtr& sp, const StylePtr& style);
    // Throws std::runtime_error "invalid storepoint specified" when `sp` has
    // no entry.
    StylePtr barStyleIn(const StorepointPtr& sp) const;
    StylePtr barStyle() const { return barStyleIn(storepoint_); }

    const StorepointPtr& storepoint() const { return storepoint_; }
    const Entries& entries() const { return entries_; }
    // Null when `sp` has no entry.
    const Entry* entryIn(const StorepointPtr& sp) const;

protected:
    explicit OrganizedActivity(int32_t kind) : OrganizedItem(kind) {}
    OrganizedActivity(const OrganizedActivity&) = default;
    // A copy of `other`'s storepoint and entries under another kind.
    OrganizedActivity(int32_t kind, const OrganizedActivity& other)
        : OrganizedItem(kind), storepoint_(other.storepoint_), entries_(other.entries_)
    {
    }

private:
    Entry* find(const StorepointPtr& sp);

    StorepointPtr storepoint_;
    Entries entries_;
};
