#include "layout/valueerror.h"

namespace {

// Enough to recognise the value in a log; a corrupt file can hold megabytes.
constexpr std::size_t kShownChars = 80;

}  // namespace

std::string conversionMessage(std::string_view what, std::string_view text)
{
    std::string message(what);
    message += ": '";
    if (text.size() > kShownChars) {
        message.append(text.substr(0, kShownChars));
        message += "...";
    } else {
        message.append(text);
    }
    message += "'";
    return message;
}
