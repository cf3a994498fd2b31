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

    // An error told in the user's words where expected and found texts
    // would say nothing (a file cut short, a document of another kind):
    // `message` is the whole message, with the line and column where they
    // are real.
    static format_error told(int line, int column, const std::string& message);

    int line;
    int column;
    std::string expected;
    std::string found;
    std::string reason;

private:
    struct told_tag {};
    format_error(told_tag, int line, int column, const std::string& message);
};

}  // namespace mpp
