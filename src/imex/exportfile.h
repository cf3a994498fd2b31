// What every exporter shares: the schedule it writes, and writing the
// finished file so that a failure never leaves a half-written one.
#pragma once

#include <string>
#include <string_view>

#include <wx/string.h>

class ActivityManager;
class ProjectData;
class Storepoint;

namespace qrvexp {

// The storepoint the project's active layout shows. Throws
// std::runtime_error when the project has none, which the dispatcher
// shows as "Export Error".
Storepoint& exportedStorepoint(ProjectData* project);
ActivityManager& exportedSchedule(ProjectData* project);

// Writes `bytes` to a temporary file beside `path`, checks every write and
// the close, then renames it into place. A failure leaves what was at
// `path` as it was, shows "Export Error" with the reason and gives false.
bool writeExportFile(const wxString& path, const std::string& bytes);

// Numbers in files are written the same whatever locale the user runs:
// fixed notation with `decimals` digits after the point, and the shortest
// form of at most six significant digits (as printf's "%g").
std::string fixedText(double value, int decimals);
std::string generalText(double value);

// The text padded with blanks to `width` characters (not bytes), on the
// right when `left`, else on the left; a longer text is kept whole.
std::string padded(std::string_view utf8, std::size_t width, bool left);
// The first `count` characters of a UTF-8 text.
std::string firstCharacters(std::string_view utf8, std::size_t count);

}  // namespace qrvexp
