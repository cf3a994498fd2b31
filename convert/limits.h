// Bounds on what a file may make the readers hold. Files written by
// scheduling tools stay far below them; a damaged or hostile file that goes
// beyond one is refused with a format error instead of exhausting memory.
#pragma once

#include <cstddef>
#include <string>

namespace mpp::limits {

// Characters of one MPX field or of the text of one XML element.
constexpr std::size_t max_text = 4u << 20;
// Columns one MPX table record may declare.
constexpr std::size_t max_columns = 1000;
// Records of each kind: tasks, resources, calendars, assignments, calendar
// exceptions, project names.
constexpr std::size_t max_records = 1000000;
// Task links over a whole MPX file, where a link takes two characters.
constexpr std::size_t max_links = 8000000;
// Warnings kept of one read.
constexpr std::size_t max_warnings = 1000;
// Extra text cells (records times undeclared columns) over a whole MPX file.
constexpr std::size_t max_extra_cells = 8000000;

// The expected text of a format error for a bound: "<at most 1000 columns>".
inline std::string at_most(std::size_t count, const char* what)
{
    return "<at most " + std::to_string(count) + " " + what + ">";
}

// Text of a file named in a message: at most `size` bytes of its UTF-8,
// cut before a character, not inside one, and marked where cut.
inline std::string shown(const std::string& text, std::size_t size = 60)
{
    if (text.size() <= size) {
        return text;
    }
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) {
        --size;
    }
    return text.substr(0, size) + "...";
}

}  // namespace mpp::limits
