// What the organizations need of the project view that shows them, and of
// the balloon notes it places over the charts. Declared here, implemented
// by the view, so that the organizations need not link the window layers.
#pragma once

#include <cstdint>
#include <vector>

#include <boost/date_time/posix_time/ptime.hpp>

class Activity;
class Relationship;

// A pending balloon note the organizations anchor beside the row or line it
// concerns.
class AnchoredNote {
public:
    enum Kind : int32_t {
        Loop = 1,     // a relationship that seems to close a loop
        Checker = 2,  // a finding of the schedule checker on one activity
    };
    enum Axis : int32_t {
        Vertical = 0,     // a vertical position in the bar chart's units
        NetworkLine = 1,  // a signed network line
    };

    virtual ~AnchoredNote() = default;

    // Loop notes: the relationship; null for other notes.
    virtual const Relationship* noteRelationship() const = 0;
    // Checker notes: the activity of the finding; null for other notes.
    virtual const Activity* noteActivity() const = 0;
    // Marks the note placed and stores the anchor for the axis.
    virtual void setAnchor(int32_t value, Axis axis) = 0;

protected:
    AnchoredNote() = default;
    AnchoredNote(const AnchoredNote&) = default;
    AnchoredNote& operator=(const AnchoredNote&) = default;
};

class OrganizationView {
public:
    virtual ~OrganizationView() = default;

    // The zoom factor of the view type the view shows now (1.0 unzoomed).
    virtual double zoom() const = 0;
    // The device position of `t` on the view's time scale, from the view's
    // own origin.
    virtual double timeToDevice(const boost::posix_time::ptime& t) const = 0;
    // Appends the project's pending notes of `kind` in list order; the
    // notes stay owned by their list.
    virtual void collectNotes(AnchoredNote::Kind kind, std::vector<AnchoredNote*>& out) const = 0;

protected:
    OrganizationView() = default;
    OrganizationView(const OrganizationView&) = default;
    OrganizationView& operator=(const OrganizationView&) = default;
};
