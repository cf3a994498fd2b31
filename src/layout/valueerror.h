// Errors of the strict value conversions used by the project file and the
// layouts. Readers that can repair a bad value catch them; elsewhere they end
// the reading of the file.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A text that is not a value of the expected kind.
class ValueConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A date whose month or day is outside the calendar. Caught together with
// every other conversion error by readers that repair.
class DateRangeError : public ValueConversionError {
public:
    using ValueConversionError::ValueConversionError;
};

// "<what>: '<text>'", the text cut to a readable length, for the messages of
// both errors.
std::string conversionMessage(std::string_view what, std::string_view text);
