// The program's own logo for printed footers. The application registers it
// at start-up from its embedded images; until then it is an empty image.
// Used on the GUI thread only.
#pragma once

#include <wx/image.h>

void registerBuiltInLogo(const wxImage& logo);
wxImage registeredBuiltInLogo();
