// Spans and unit words as older project files and the clipboard write them.
#pragma once

#include <wx/string.h>

#include "calendar/baseunit.h"

// A count followed by one unit letter, case-sensitive: "H" hour, "M" month,
// "W" week, "Y" year, "d" day, "m" minute, "s" second ("15d", "2M"). The
// count is read like strtol: leading blanks and a sign accepted, reading
// stops at the first other character, no digits give 0, and counts beyond
// 32 bits give the nearest limit. Any other letter, and an empty text, give
// 0 days. Never throws.
schedule::BaseSpan parseBaseSpan(const wxString& text);

// "seconds" .. "years" in any case; anything else (singular forms
// included) gives second. Never throws.
schedule::BaseUnit baseUnitFromWord(const wxString& text);
