// Whole-schedule comparison for tests: a deep copy, an undo, a save and
// load must give a manager that agrees with the original field by field.
// Each part of the manager has its own compare function in the .cpp; a new
// member of the manager adds one there and a call in managerDifferences.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian_types.hpp>

class ActivityManager;

namespace qvtest {

// One line per difference ("activity A10: current start ... vs ..."); empty
// when the two agree. Activities are matched by identifier, calendars and
// activity codes by their place in the list.

// when the two agree. Activities are matched by identifier, calendars by
// their place in the list, resources by name, assignments by activity
// identifier and resource name, cost accounts by their place in the list,
// checker findings and explanations by activity identifier.
std::vector<std::string> managerDifferences(const ActivityManager& expected,
                                            const ActivityManager& actual);

// For EXPECT_TRUE: success, or the differences as the failure message.
::testing::AssertionResult sameManager(const ActivityManager& expected,
                                       const ActivityManager& actual);

// Success when no activity, relationship end, calendar or activity code
// object of one manager is also one of the other's.

// Success when no activity, relationship end, calendar, resource,
// assignment's activity, finding or explained activity of one manager is
// also one of the other's.
::testing::AssertionResult sharesNothing(const ActivityManager& a, const ActivityManager& b);

// What a save on `day` and a load make of the schedule: a constraint
// without a date is saved as the day of the save and reads back as that day
// at 00:00.
void dateUndatedConstraints(ActivityManager& manager, boost::gregorian::date day);

}  // namespace qvtest
