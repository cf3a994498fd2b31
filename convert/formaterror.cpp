/*
 * Composes the text of a reading error and keeps its parts for whoever catches it. The public
 * constructor assembles the text through message(), while told() hands a finished text to a
 * private, tagged constructor.
 */
#include "convert/formaterror.h"

#include <utility>

namespace mpp {

namespace {

std::string message(int line, int column, const std::string& expected, const std::string& found,
                    const std::string& reason)
{
    std::string text = "Format error in line " + std::to_string(line) + ", column " +
                       std::to_string(column) + ". Expected '" + expected + "', found '" + found +
                       "'";
    if (!reason.empty()) {
        text += " (" + reason + ")";
    }
    return text;
}

}  // namespace

// The base class is initialised first, so message() reads the strings before the members move them
// away.
format_error::format_error(int line_, int column_, std::string expected_, std::string found_,
                           std::string reason_)
    : std::runtime_error(message(line_, column_, expected_, found_, reason_)),
      line(line_),
      column(column_),
      expected(std::move(expected_)),
      found(std::move(found_)),
      reason(std::move(reason_))
{
}

format_error format_error::told(int line_, int column_, const std::string& message_)
{
    return format_error(told_tag{}, line_, column_, message_);
}

// The expected, found and reason texts stay empty here, so a catcher has to rely on what().
format_error::format_error(told_tag, int line_, int column_, const std::string& message_)
    : std::runtime_error(message_), line(line_), column(column_)
{
}

}  // namespace mpp
