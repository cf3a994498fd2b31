// Imports into a new document. The main frame's import commands hand the
// document an explicit request before the document is created; nothing is
// ever recognised from a path, so a path from the command line or the
// recent-files list is always a file, whatever its text.
#pragma once

#include <wx/string.h>

class ProjectDocument;
class wxDocManager;

namespace importtag {

// The names the requests go by. A new document carries its request's name
// in place of a file name until the import has made it a new project.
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

// The name of a kind; empty for None and unknown values.
wxString tagOf(Kind kind);

}  // namespace importtag

struct ImportRequest {
    importtag::Kind kind = importtag::None;
};

// Creates a new project document through the document manager's project
// template and runs the requested import into it. Null when the import
// failed or was cancelled: the document is then discarded.
ProjectDocument* createImportedDocument(wxDocManager& manager, const ImportRequest& request);
