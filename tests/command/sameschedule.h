// Comparison of a schedule before a command and after its undo. Deleting
// and re-adding activities or relationships cannot give them back their
// place in the manager's listing or in an activity's relationship lists,
// so this compares everything the whole-manager comparison does except
// those orders, and the relationship lists as multisets. A calendar use
// count of 0 counts as no count.
#pragma once

#include <gtest/gtest.h>

class ActivityManager;

namespace qvtest {

::testing::AssertionResult sameSchedule(const ActivityManager& expected,
                                        const ActivityManager& actual);

}  // namespace qvtest
