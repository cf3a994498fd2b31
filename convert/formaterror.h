// The one error of the conversion library's readers.
#pragma once

#include <stdexcept>
#include <string>

namespace mpp {

// "Format error in line L, column C. Expected 'E', found 'F'", followed by
// " (R)" when the reason R is not empty: what a parser beneath the reader
// found wrong, such as an XML parser's "mismatched tag".
class format_error : public std::runtime_error {
public:
    format_error(int line, int column, std::string expected, std::string found,
                 std::string reason = std::string());

    int line;
    int column;
    std::string expected;
    std::string found;
    std::string reason;
};

}  // namespace mpp
