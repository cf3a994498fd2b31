// Conversions of the fixed-width fields of record-manager records: texts
// padded with blanks, date numbers written as decimal YYYYMMDD, numbers
// packed as pairs of decimal digits.
#pragma once

#include <string>
#include <string_view>

namespace mpp {

struct DateParts {
    int day = 0;
    int month = 0;
    int year = 0;
};

// The text up to its first zero byte, cut to its first `length` characters
// (0: all of it), without blanks at either end. Never reads past `text`.
std::string trimmedFieldText(std::string_view text, std::size_t length = 0);

// The text with "0"s in front until it is `width` long.
std::string zeroPadded(const std::string& text, std::size_t width);

// The two decimal digits at `index` pairs from the start of the last
// `length` characters of the text (for the one case of a text one shorter
// than `length`, index 0 is its first character alone). 0 for an index at
// or past length / 2, for positions outside the text and for characters
// that are not digits.
int digitPairAt(const std::string& text, int index, int length);

// A date number: the decimal digits of a positive value read as YYYYMMDD.
// Values not above 0, and values of fewer than six digits (no day, month
// and year to read), give all zeros: no date.
DateParts splitDateNumber(long value);

}  // namespace mpp
