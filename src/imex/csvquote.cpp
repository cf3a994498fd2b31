/*
 * Wraps and escapes the text of one CSV field; the reserve covers the enclosing quotes only, so
 * a"b (three characters) grows to "a""b" (six).
 */
#include "imex/csvquote.h"

namespace qrvexp {

std::string quoteCsvField(std::string_view field, char delimiter)
{
    const char special[] = {delimiter, '"', '\r', '\n'};
    if (field.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos)
        return std::string(field);
    std::string out;
    out.reserve(field.size() + 2);
    out.push_back('"');
    for (char c : field) {
        out.push_back(c);
        if (c == '"')
            out.push_back('"');
    }
    out.push_back('"');
    return out;
}

}  // namespace qrvexp
