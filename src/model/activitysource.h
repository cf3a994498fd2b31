// A source of activities that views watch: the schedule's manager, and the
// view's selection. Receivers connect to the signals and keep
// scoped_connections, so a destroyed receiver is never called.
#pragma once

#include <cstddef>

#include <boost/signals2/signal.hpp>

class Activity;

class ActivitySource {
public:
    virtual ~ActivitySource();

    virtual std::size_t count() const = 0;
    virtual bool isEmpty() const { return count() == 0; }

    // After the source has emptied itself: the selection when cleared, the
    // manager when it destroys its activities in bulk (clearing or becoming
    // a copy), so that holders of activity pointers can drop them.
    boost::signals2::signal<void()> sourceCleared;
    // An activity has joined; the manager passes the new activity and null.
    boost::signals2::signal<void(const Activity*, const Activity*)> activityAdded;
    // An activity is leaving; it may still be read inside the slot.
    boost::signals2::signal<void(const Activity*)> activityRemoved;

protected:
    ActivitySource() = default;
    // A copy is a new source: receivers of the original are not carried
    // over.
    ActivitySource(const ActivitySource&) {}
    ActivitySource& operator=(const ActivitySource&) { return *this; }
};
