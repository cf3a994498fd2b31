// The settings a model starts from when the program's export fills it: the
// program's name, MPX 4.0, US currency and dates, 8-hour days and 40-hour
// weeks, days as the units of durations and work, and the scheduling
// switches most tools start with.
#pragma once

#include "convert/project.h"

namespace mpp {

void set_export_defaults(project& model);

}  // namespace mpp
