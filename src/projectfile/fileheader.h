// The one-line text header in front of a project file's XML:
// "QVX!!!!|VERSION=0.54|COMPRESSION=yes|!!!!XVQ" and a line feed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <wx/string.h>

#include "model/quorviaversion.h"

// The line (without its line feed) begins with "QVX!!!!" and ends with
// "!!!!XVQ". A line that ends in a carriage return is no header line.
bool isHeaderLine(std::string_view line);

// The text after the first "VERSION=" up to the next "|" (or the end of the
// line), made into a version; no such field gives the empty version.
QuorviaVersion headerVersion(std::string_view line);
// That text as the file has it; nothing when the line has no such field.
std::optional<wxString> headerVersionText(std::string_view line);

// "yes" or "no" after the first "COMPRESSION=" (up to the next "|", trailing
// white space removed, letter case significant). Anything else is logged
// and read as no compression.
bool headerCompression(std::string_view line);

// The header line for `version`, line feed included.
std::string writeHeaderLine(const QuorviaVersion& version, bool compressed);
