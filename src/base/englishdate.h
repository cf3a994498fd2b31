// Date texts with the English day and month names and AM/PM, whatever
// locale the user runs: files always hold these, and the layouts show them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace qrv {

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

// "Wed, 29 Aug 2012 08:00:00": the time point's own fields with English
// names, whole seconds. A special time point gives the empty text: the form
// has none for it, and each file format says how it writes one.
std::string englishDateTimeText(const boost::posix_time::ptime& t);

// Reads the form above: a weekday abbreviation, "," and blanks, a day of one
// or two digits, a month abbreviation, a four-digit year and two-digit
// hours, minutes and seconds separated by ":". Names in any letter case;
// runs of blanks (spaces and tabs) count as one; blanks around the text are
// allowed. The weekday is not checked against the date. Anything else, a
// date outside the calendar and a year outside 1400 to 9999 give nothing.
std::optional<boost::posix_time::ptime> parseEnglishDateTime(std::string_view text);

}  // namespace qrv
