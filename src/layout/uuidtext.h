// Texts of identities (storepoints and their parents) in files.
#pragma once

#include <string>
#include <string_view>

#include <boost/uuid/uuid.hpp>

// 32 lower-case hexadecimal digits in groups 8-4-4-4-12 separated by "-".
std::string uuidText(const boost::uuids::uuid& id);

// Exactly the form above, hexadecimal digits of either case; anything else
// (braces, missing or extra dashes, blanks) throws ValueConversionError.
boost::uuids::uuid parseUuid(std::string_view text);
