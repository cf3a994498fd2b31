// Looking relationships up and collecting them for copying, pasting,
// dialogs and the resource view. Relationships change only through
// ActivityManager::relate and unrelate.
#pragma once

#include <optional>
#include <vector>

#include "model/relationship.h"

class Activity;

// A copy of the first link of that type from predecessor to successor (the
// lag is not compared); a default Relationship when there is none or the
// predecessor is null.
Relationship findRelationship(const Activity* predecessor, const Activity* successor,
                              Relationship::Type type);
bool hasRelationship(const Activity* predecessor, const Activity* successor,
                     Relationship::Type type);

// Appends every relationship whose two ends are both listed, once each,
// grouped by predecessor in the order the predecessors are listed.
void relationshipsWithin(const std::vector<const Activity*>& activities,
                         std::vector<Relationship>& out);

// For each activity in order its successor links, then its predecessor
// links: a link between two listed activities appears twice.
std::vector<Relationship> relationshipsOfActivities(const std::vector<const Activity*>& activities);
std::vector<Relationship> relationshipsOfActivity(const Activity* activity);

// The same link, whatever its lag.
bool sameLink(const Relationship& a, const Relationship& b);

// The relationship of `after` that stands where `link`, one of `before`,
// stood: the same link, or the one relationship between the same two
// activities that took the place of the one gone (its type changed, by
// the row's own cell or by the editor's change of an activity's type).
// None when the link has gone and no single one took its place.
std::optional<Relationship> followLink(const Relationship& link,
                                       const std::vector<Relationship>& before,
                                       const std::vector<Relationship>& after);
