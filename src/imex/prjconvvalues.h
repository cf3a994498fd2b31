// Values between the conversion model of MPX and MS Project XML files and
// the program's model: time stamps and dates, lengths in days, money, and
// the identifier notes that carry an activity's identifier through a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "calendar/baseunit.h"
#include "convert/values.h"

namespace qrvimp {

// The local wall-clock time of a time stamp. Empty for 0 (unset) and for a
// time outside the years 1400 to 9999, which the program's dates cannot
// hold.
std::optional<boost::posix_time::ptime> localTimeOf(mpp::datetime stamp);

// A length of the model in whole days of the file's working day,
// `secondsPerDay` long (at least 1): its seconds cut to whole days, keeping
// the sign. Elapsed lengths count days of 24 hours. Empty when the count
// does not fit a span or the day has no length.
std::optional<schedule::BaseSpan> daysOf(const mpp::duration& length,
                                         std::int64_t secondsPerDay);

// The same length in days, a part of one kept; empty where daysOf is.
std::optional<double> dayCountOf(const mpp::duration& length, std::int64_t secondsPerDay);

// Work that counts no whole day (an hour, a minute) still takes the day it
// is done on: 1 day where `days` (the whole days of `length`) is 0 and
// `length` is some work, above 0.
schedule::BaseSpan keepingItsDay(const schedule::BaseSpan& days, const mpp::duration& length);

// The whole hours of the model's working day; 0 for a day shorter than an
// hour, which no length can be measured in.
int hoursPerDayOf(const mpp::duration& secondsPerDay);

// The data date of a status date, the moment the work done by it ends: a
// status date at or after the file's working day ends (`dayEnd`, seconds
// after midnight; MS Project writes status dates at that time, 17:00) has
// that day's work done, so the data date is the next day's start; an
// earlier one leaves the day's work to do, and the data date is that day's
// start. A day end of 0 or beyond the day counts as midnight at its end.
boost::posix_time::ptime dataDateOfStatus(const boost::posix_time::ptime& status,
                                          const mpp::duration& dayEnd);

// The text between the model's UTF-8 and the program's wxString.
wxString wxOf(const std::string& utf8);
std::string utf8Of(const wxString& text);

// The notes of a task split into the identifier their last line "Quorvia
// ID: <id>" names and the notes without that line (and without the empty
// line an export puts before it when it ends the notes); empty when no
// such line holds an identifier.
struct IdentifierNotes {
    wxString identifier;
    wxString notes;
};
std::optional<IdentifierNotes> takeQuorviaId(const wxString& notes);

}  // namespace qrvimp

namespace qrvexp {

// The time stamp of a local wall-clock time; 0 for an unset or infinite
// time.
mpp::datetime stampOf(const boost::posix_time::ptime& t);

// The model's length of a span measured from `t`: the whole days between t
// and t + span, each of 8 hours. A span shorter than a day is 0; a
// negative span gives a negative length.
mpp::duration lengthOf(const boost::posix_time::ptime& t, const schedule::BaseSpan& span);

// Money as ten-thousandths, cut toward zero and held to the 64-bit range.
mpp::money moneyOf(double amount);

// The activity's notes as a task's: a tag "MPX ID: " or "XML ID: " left by
// an earlier import removed (the last one, with the empty line the import
// put before it when it ends the notes), then the line "Quorvia ID: " and
// the identifier, after an empty line when notes remain.
wxString notesWithIdentifier(const wxString& notes, const wxString& identifier);

}  // namespace qrvexp
