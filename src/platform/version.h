// The program's version and the user it runs for.
#pragma once

#include <wx/string.h>

namespace qrv {

// The version compiled in from the build as "%d.%d.%d.%d", or the translated
// "No Version Information" when the build gave none.
wxString versionText();

// The login name of the user running the program; empty when unknown.
wxString userName();

}  // namespace qrv
