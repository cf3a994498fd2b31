// A relationship kept by the identifiers of its ends, the form in which
// commands keep relationships: deleting and re-adding an activity makes a
// new object, so a command must find the ends again in every Do and Undo.
#pragma once

#include <optional>

#include <wx/string.h>

#include "calendar/baseunit.h"
#include "model/relationship.h"

class ActivityManager;

struct IndirectRelationship {
    Relationship::Type type = Relationship::Unset;
    wxString predecessor;
    wxString successor;
    schedule::BaseSpan lag{0, schedule::Day};

    IndirectRelationship() = default;
    // The ends by identifier; a null end gives an empty identifier.
    explicit IndirectRelationship(const Relationship& r);
    IndirectRelationship(Relationship::Type type_, const wxString& predecessor_,
                         const wxString& successor_, const schedule::BaseSpan& lag_)
        : type(type_), predecessor(predecessor_), successor(successor_), lag(lag_)
    {
    }

    // The relationship between the manager's activities of the two
    // identifiers; empty, with each missing end logged, when either is not
    // held.
    std::optional<Relationship> toDirect(ActivityManager& manager) const;

    bool operator==(const IndirectRelationship& other) const
    {
        return type == other.type && predecessor == other.predecessor &&
               successor == other.successor && lag == other.lag;
    }
    bool operator!=(const IndirectRelationship& other) const { return !(*this == other); }
};

// Relates the record's relationship with the loop test; true when added.
// A record with a missing end is logged and skipped.
bool relateIndirect(ActivityManager& manager, const IndirectRelationship& r);
// Removes the record's relationship as given or, failing that, in the form
// the model stores it (turned round from a hammock predecessor); true when
// something was removed.
bool unrelateIndirect(ActivityManager& manager, const IndirectRelationship& r);
