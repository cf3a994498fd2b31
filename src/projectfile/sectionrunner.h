// Calling the readers of a project file's sections in their order.
#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

#include "projectfile/projectfileprogress.h"

struct SectionReader {
    wxString progressText;       // "Loading Settings", ...
    std::function<bool()> read;  // true when the section was read
    wxString what;               // "the settings", ... as a failure names it
};

// Calls every reader in order, each after its progress step, whatever the
// earlier ones returned: what a section reads stays in the project even
// when another fails. A reader that throws counts as failed; its message is
// logged. True only when every reader succeeded; `failed`, when given, gets
// the `what` of each reader that failed, in order, followed by the message
// in parentheses for one that threw: "layouts (no key storepoint)".
bool runSectionReaders(const std::vector<SectionReader>& readers, ProjectFileProgress* progress,
                       std::vector<wxString>* failed = nullptr);
