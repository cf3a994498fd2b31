// Progress of reading a project file, shown by the caller (a progress
// dialog in the document) without this library knowing about windows.
#pragma once

#include <wx/string.h>

class ProjectFileProgress {
public:
    virtual ~ProjectFileProgress() = default;

    // One step done; `text` says what is being done now ("Reading file",
    // "Loading Settings", ...).
    virtual void step(const wxString& text) = 0;
};
