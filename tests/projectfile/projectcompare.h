// Whole-project comparison for the project file tests: a project saved and
// loaded must agree with the original field by field.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian_types.hpp>

class ProjectData;

namespace pftest {

// One line per difference; empty when the two agree. Storepoints (and the
// update copy) are matched by identity, layouts by name; the schedules are
// compared by qvtest::managerDifferences. The project's creation time is
// not compared (the file does not hold it).
std::vector<std::string> projectDifferences(const ProjectData& expected, const ProjectData& actual);

::testing::AssertionResult sameProject(const ProjectData& expected, const ProjectData& actual);

// qvtest::dateUndatedConstraints for every storepoint and the update copy.
void dateUndatedConstraints(ProjectData& project, boost::gregorian::date day);

}  // namespace pftest
