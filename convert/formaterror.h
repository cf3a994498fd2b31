// The one error of the conversion library's readers.
#pragma once

#include <stdexcept>
#include <string>

namespace mpp {

// "Format error in line L, column C. Expected 'E', found 'F'".
class format_error : public std::runtime_error {
public:
    format_error(int line, int column, std::string expected, std::string found);

    int line;
    int column;
    std::string expected;
    std::string found;
};

}  // namespace mpp
