// Base units as words in layout XML ("Days", "months", "Year").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/baseunit.h"

// "Seconds" .. "Years"; the empty text for a value outside the seven units.
std::string unitWordText(schedule::BaseUnit unit);

// One word in any letter case, plural or singular ("days", "Day", "WEEKS").
// Any other text throws ValueConversionError.
schedule::BaseUnit parseUnitWord(std::string_view text);

// The unit of a text that is nothing but one unit word of ASCII letters in
// any case, singular or plural; nothing for any other text. Readers of many
// values try this before the stream rules.
std::optional<schedule::BaseUnit> plainUnitWord(std::string_view text);
