// Element and value access shared by the schedule sections of the project
// file (calendars, activities, relationships).
#pragma once

#include <string>
#include <string_view>

#include <tinyxml.h>
#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

// A new element named `name` as the last child of `parent`, which owns
// it. Sections are built in place: appending a finished element would copy
// its whole tree.
TiXmlElement& appendElement(TiXmlNode& parent, const char* name);

// The first child element named `name`; a missing one throws
// ValueConversionError naming both elements.
const TiXmlElement& requiredChild(const TiXmlElement& parent, const char* name);

// The attribute as text, the empty text when absent. Bytes that are not
// well-formed UTF-8 are read as Windows-1252 characters: element readers
// are also handed text that never went through the project file's reader
// (the clipboard).
wxString fileTextAttribute(const TiXmlElement& element, const char* name);
// The same as well-formed UTF-8 bytes (calendar names are kept so).
std::string utf8Attribute(const TiXmlElement& element, const char* name);
// The attribute's text as well-formed UTF-8; missing throws
// ValueConversionError.
std::string requiredUtf8Attribute(const TiXmlElement& element, const char* name);

// A time point this program wrote: the ISO form, or one of the texts of the
// special values ("not-a-date-time", "+infinity", "-infinity"), which the
// writer uses for times that are unset or open; reading them back keeps a
// saved file loadable. Any other text throws ValueConversionError.
boost::posix_time::ptime parseWrittenTime(std::string_view text);
