// Texts of time points in files: the ISO form of current files and the
// toolkit date form of older ones.
#pragma once

#include <string>
#include <string_view>

#include <boost/date_time/posix_time/posix_time_types.hpp>

// "20120829T080000", with ".ffffff" after the seconds when the microseconds
// are not 0 ("20120829T175959.999999"). The special values are written
// "not-a-date-time", "+infinity" and "-infinity".
std::string isoTimeText(const boost::posix_time::ptime& t);

// Reads the form above: eight date digits, "T", six time digits, then
// optionally one separator character and one to six fraction digits; hours,
// minutes and seconds beyond their ranges carry into the next unit. The
// special-value texts and every other text throw ValueConversionError; a
// month or day outside the calendar, or a year outside 1400..9999, throws
// DateRangeError.
boost::posix_time::ptime parseIsoTime(std::string_view text);

// "Wed, 29 Aug 2012 08:00:00" (`qrv::englishDateTimeText`, read back by
// `qrv::parseEnglishDateTime`). A special value throws ValueConversionError:
// the form has no text for it.
std::string toolkitDateText(const boost::posix_time::ptime& t);
