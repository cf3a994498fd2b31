// Dates of an XER file whose year lies outside the years a schedule holds
// (schedule::isScheduleYear): a typed 0215 or 9999 is left unset with a
// note saying so, rather than read and computed with.
#pragma once

#include <string_view>

// Whether `text` is a date of the XER form ("2015-03-02 08:00") whose year
// lies outside the years a schedule holds. Other texts are left to the
// date reader.
bool xerDateOutsideScheduleYears(std::string_view text);

// The note's words for such a date.
const char* xerDateOutsideScheduleYearsNote();
