// The paths that ask the document manager for a document imported from
// another format instead of read from a project file, and the import kinds
// they stand for.
#pragma once

#include <wx/string.h>

namespace importtag {

constexpr const char* kMpx = "<:IMPORT/MPX";
constexpr const char* kMsXml = "<:IMPORT/MSXML";
constexpr const char* kCsv = "<:IMPORT/CSV";
constexpr const char* kP3 = "<:IMPORT/P3:>";
constexpr const char* kSuretrak = "<:IMPORT/Suretrak:>";
constexpr const char* kXer = "<:IMPORT/XER";

enum Kind : int {
    None = 0,
    Mpx = 1,
    MsXml = 2,
    P3 = 4,
    Suretrak = 8,
    Csv = 16,
    Xer = 32,
};

// The kind whose tag is exactly `path`; None for anything else (a file).
Kind kindOf(const wxString& path);

}  // namespace importtag
