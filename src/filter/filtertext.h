// Text conversions of the filter library: UTF-8 byte comparisons for the
// criteria, and the number and date texts of the filter XML, which never
// depend on the user's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

// ASCII letters lower-cased, every other byte kept: the same mapping in
// every locale.
std::string lowerAscii(std::string_view text);
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// Two decimals ("6.00", "0.01") when they give the value back exactly,
// otherwise the shortest text that does ("99.999", "1e+300", "nan").
// Point as the decimal separator.
std::string filterNumberText(double value);

// The leading number of the text as the C library reads it in the C locale
// (blanks, sign, decimals, exponent, hexadecimal, "inf", "nan"); whatever
// follows is ignored. 0 when the text does not begin with a number.
double parseFilterNumber(const std::string& text);

// "Wed, 29 Aug 2012 08:00:00": the time point's own fields, English names,
// whole seconds. The special values, which have no such text, are written
// "not-a-date-time", "+infinity" and "-infinity".
std::string filterDateText(const boost::posix_time::ptime& t);

// Reads either form above. The date form takes names in any letter case,
// a day of one or two digits, runs of blanks and blanks around the text;
// the weekday is not checked against the date. Nothing for any other text
// and for dates outside the calendar or the years 1400 to 9999.
std::optional<boost::posix_time::ptime> parseFilterDate(std::string_view text);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing beyond
// U+10FFFF.
bool isWellFormedUtf8(std::string_view text);

// Attribute texts are UTF-8; an old file's text that is not well-formed
// UTF-8 is read as CP1252. Either way the text can be written back.
wxString filterTextFromFile(std::string_view text);
