// Date texts with the English day and month names and AM/PM, whatever
// locale the user runs: files always hold these, and the layouts show them.
#pragma once

#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

// "Sun" .. "Sat" for 0 (Sunday) .. 6, "Sunday" .. "Saturday"; the empty text
// outside.
const char* englishWeekdayAbbreviation(int weekday);
const char* englishWeekdayName(int weekday);
// "Jan" .. "Dec" for 1 .. 12, "January" .. "December"; the empty text
// outside.
const char* englishMonthAbbreviation(int month);
const char* englishMonthName(int month);

// Expands the strftime tokens %a %A %b %B %d %H %I %m %M %p %S %y %Y and %%
// from the time point's own fields (no time zone shift). Every other
// character, an unknown token and a "%" at the end included, is copied as
// it is. A special time point gives the empty text.
wxString formatEnglishDate(const boost::posix_time::ptime& t, const wxString& pattern);

// `text` with every "%" doubled, so that it stands for itself in a pattern.
wxString escapeDatePattern(const wxString& text);
