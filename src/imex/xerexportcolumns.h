// The columns of the tables an XER export writes, in the order written,
// each with the value it computes from its row; and the calendar text of
// the CALENDAR table.
#pragma once

#include <string>
#include <vector>

#include "imex/xerexporttable.h"

namespace qrvexp {

const std::vector<XerColumn>& xerCalendarColumns();
const std::vector<XerColumn>& xerProjectColumns();
const std::vector<XerColumn>& xerWbsColumns();
const std::vector<XerColumn>& xerTaskColumns();
const std::vector<XerColumn>& xerRelationshipColumns();
const std::vector<XerColumn>& xerObsColumns();

// The clndr_data text of a calendar: which weekdays work (08:00 to 12:00
// and 13:00 to 17:00) and the non-work days of its other rules from the
// schedule's stored start to its latest early finish (the latest finish
// of its activities while it was never scheduled).
std::string calendarDataText(const schedule::Calendar& calendar, const Storepoint& storepoint);

}  // namespace qrvexp
