// The MS Project XML writer.
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "convert/project.h"

namespace mpp {

// Writes the whole model as an MS Project XML document, two blanks of
// indentation a level, UTF-8 without a declared encoding. Values go back
// into the document's units: lags, slack and delays in tenths of minutes
// (a lag in percent in tenths of a percent), variances in thousandths of
// minutes, percentages from 0 to 100. Unset dates, zero durations and empty
// texts are left out. Line ends are "\n". Stream failures are the caller's
// to check.
void write_mspdi(std::ostream& output, const project& model);

// The order the tasks are written in: by unique ID, except that a task
// comes after the tasks its predecessor links name. Links that close a
// loop are not followed again, so every task is listed exactly once
// whatever the links; the walk uses no recursion.
std::vector<std::shared_ptr<task>> mspdi_task_order(const project& model);

}  // namespace mpp
