/*
 * Takes apart fixed-width record fields: blank-padded text, packed digit pairs and decimal date
 * numbers. The numeric readers go through digitsAt, which answers 0 for anything unreadable, so a
 * caller cannot tell bad input from a real zero.
 */
#include "convert/btrievefields.h"

#include <algorithm>

namespace mpp {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal value of text[from, from + count), 0 when a character is no
// digit or lies outside the text.
int digitsAt(const std::string& text, long from, long count)
{
    if (from < 0 || count < 0 || from + count > static_cast<long>(text.size())) {
        return 0;
    }
    int value = 0;
    for (long i = from; i < from + count; ++i) {
        // One wrong character voids the whole number: a blank followed by 5 gives 0, not 5.
        if (!isDigit(text[static_cast<std::size_t>(i)])) {
            return 0;
        }
        value = value * 10 + (text[static_cast<std::size_t>(i)] - '0');
    }
    return value;
}

}  // namespace

std::string trimmedFieldText(std::string_view text, std::size_t length)
{
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    // The cut comes before the trimming, so leading blanks use up length: two blanks and ABC with
    // length 3 give A.
    if (length != 0 && text.size() > length) {
        text = text.substr(0, length);
    }
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::string();
    }
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string zeroPadded(const std::string& text, std::size_t width)
{
    if (text.size() >= width) {
        return text;
    }
    return std::string(width - text.size(), '0') + text;
}

int digitPairAt(const std::string& text, int index, int length)
{
    const long start = static_cast<long>(text.size()) - length;
    // A lost leading digit shifts the pairs by one. For 12345 with length 6, start is -1: index 0
    // gives 1, index 1 gives 23 and index 2 gives 45.
    if (index == 0 && start == -1) {
        return digitsAt(text, 0, 1);
    }
    if (index >= length / 2 || index < 0) {
        return 0;
    }
    return digitsAt(text, start + 2L * index, 2);
}

DateParts splitDateNumber(long value)
{
    DateParts parts;
    if (value <= 0) {
        return parts;
    }
    const std::string digits = std::to_string(value);
    if (digits.size() < 6) {
        return parts;
    }
    parts.year = digitsAt(digits, 0, 4);
    parts.month = digitsAt(digits, 4, 2);
    // 20240315 gives day 15, 2024031 gives day 1, and 202403 gives day 0. Month and day are not
    // checked against the calendar.
    parts.day = digitsAt(digits, 6, std::min<long>(2, static_cast<long>(digits.size()) - 6));
    return parts;
}

}  // namespace mpp
