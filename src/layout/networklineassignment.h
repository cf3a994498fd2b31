// Placing activities on network lines: each activity-code group of the
// layout's grouping gets lines of its own, and within a group activities
// that do not meet in time share a line.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "layout/codeoption.h"
#include "layout/networklines.h"

class Activity;
class ActivityManager;

// The layout's activity order: true when the first comes before the second.
using ActivityOrder = std::function<bool(const Activity*, const Activity*)>;

// A new map from identifier to line for the given activities of the manager
// (the layout's own lines are not touched):
// - the activities, sorted by `order`, are grouped by their values of the
//   shown code options' codes, level by level, up to the first "<none>";
//   the children of a group follow the order of their code's value list,
//   with values the list lacks after it, then "<unassigned>";
// - groups are numbered breadth first from the root; a group with
//   activities of its own takes lines from the next free one on, and one
//   empty line then separates it from the next group;
// - within a group each activity goes on the first line where it neither
//   overlaps an activity in time (current start to current finish) nor
//   touches one it has no relationship with; else on a new line.
NetworkLineMap assignNetworkLines(const std::vector<const Activity*>& activities, int32_t firstLine,
                                  const std::vector<CodeOption>& shownOptions,
                                  const ActivityManager& manager, const ActivityOrder& order);

// assignNetworkLines of every activity of the manager from line 2, leaving
// line 1 empty.
NetworkLineMap defaultNetworkLines(const std::vector<CodeOption>& shownOptions,
                                   const ActivityManager& manager, const ActivityOrder& order);
