/*
 * Turns base units into words and words back into units. Reading tries plainUnitWord first, which
 * needs no stream, and falls back on the stream operator of the unit, whose failure becomes the
 * exception.
 */
#include "layout/unitword.h"

#include <array>
#include <sstream>

#include "layout/valueerror.h"

std::string unitWordText(schedule::BaseUnit unit)
{
    std::ostringstream out;
    out << unit;
    return out.str();
}

std::optional<schedule::BaseUnit> plainUnitWord(std::string_view text)
{
    // The longest word is "minutes" or "seconds".
    constexpr size_t kLongest = 7;
    // The upper limit also keeps the loop below inside the buffer.
    if (text.empty() || text.size() > kLongest)
        return std::nullopt;
    char lower[kLongest];
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= 'A' && c <= 'Z')
            lower[i] = char(c - 'A' + 'a');
        else if (c >= 'a' && c <= 'z')
            lower[i] = c;
        else
            return std::nullopt;
    }
    const std::string_view word(lower, text.size());
    // Built once, on the first call. The index is the unit's own value, so the units must stay
    // numbered 0 to 6 from Second to Year.
    static const std::array<std::string, 7> stems = [] {
        std::array<std::string, 7> all;
        for (int u = schedule::Second; u <= schedule::Year; ++u)
            all[size_t(u)] = schedule::baseUnitLabel(schedule::BaseUnit(u), true, 1);
        return all;
    }();
    for (size_t u = 0; u < stems.size(); ++u) {
        const std::string_view stem = stems[u];
        // Accepts the stem itself or the stem plus one "s": "days" has one character more than
        // "day" and starts with it.
        if (word == stem || (word.size() == stem.size() + 1 && word.back() == 's' &&
                             word.substr(0, stem.size()) == stem))
            return schedule::BaseUnit(u);
    }
    return std::nullopt;
}

schedule::BaseUnit parseUnitWord(std::string_view text)
{
    if (const auto unit = plainUnitWord(text))
        return *unit;
    std::istringstream in{std::string(text)};
    schedule::BaseUnit unit = schedule::Day;
    if (!(in >> unit))
        throw ValueConversionError(conversionMessage("not a unit word", text));
    return unit;
}
