// Quoting a field of a CSV file as RFC 4180 does, so that any reader of the
// format, ours included, reads the text back as it was written.
#pragma once

#include <string>
#include <string_view>

namespace qrvexp {

// The field unchanged, or, when it holds the delimiter, a double quote, a
// carriage return or a line feed, enclosed in double quotes with every
// double quote inside doubled.
std::string quoteCsvField(std::string_view field, char delimiter = ',');

}  // namespace qrvexp
