// Which relationship types make sense between two kinds of activity: a
// start milestone has only a start, a finish milestone only a finish, and
// flags and hammocks never drive other activities.
#pragma once

#include <array>
#include <cstdint>

#include "model/activity.h"
#include "model/relationship.h"

// One flag per relationship type in the order SS, SF, FS, FF; 1 allowed.
using AllowedRelationshipTypes = std::array<uint8_t, 4>;

// A predecessor type outside the known kinds counts as a task.
AllowedRelationshipTypes allowedRelationshipTypes(Activity::Type predecessor,
                                                  Activity::Type successor);

// The wanted type when it is allowed, else the closest allowed one;
// Relationship::Unset when none is allowed (or when several are but the
// wanted value is no type at all).
Relationship::Type nearestAllowedRelationshipType(Activity::Type predecessor,
                                                  Activity::Type successor,
                                                  Relationship::Type wanted);
