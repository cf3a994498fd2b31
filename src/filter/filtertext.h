// The number and date texts of the filter XML, which never depend on the
// user's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <boost/date_time/posix_time/posix_time_types.hpp>

// Two decimals ("6.00", "0.01") when they give the value back exactly,
// otherwise the shortest text that does ("99.999", "1e+300", "nan").
// Point as the decimal separator.
std::string filterNumberText(double value);

// The leading number of the text as the C library reads it in the C locale
// (blanks, sign, decimals, exponent, hexadecimal, "inf", "nan"); whatever
// follows is ignored. 0 when the text does not begin with a number.
double parseFilterNumber(const std::string& text);

// "Wed, 29 Aug 2012 08:00:00" (`qrv::englishDateTimeText`). The special
// values, which have no such text, are written "not-a-date-time",
// "+infinity" and "-infinity".
std::string filterDateText(const boost::posix_time::ptime& t);

// Reads either form above, with blanks around the text; the date form as
// `qrv::parseEnglishDateTime` reads it. Nothing for any other text.
std::optional<boost::posix_time::ptime> parseFilterDate(std::string_view text);
