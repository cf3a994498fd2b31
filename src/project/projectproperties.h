// The properties of a project that files of other tools carry beside its
// title and description: kept while the document is open, so that an
// imported project exports them again, but not written to the project
// file. Empty and zero in a project that was not imported.
#pragma once

#include <cstdint>

#include <wx/string.h>

struct ProjectProperties {
    wxString company;
    wxString manager;
    wxString comments;
    wxString subject;
    wxString author;
    wxString category;
    wxString keywords;
    uint32_t revision = 0;
    // New tasks start on the current date rather than the project start.
    bool newTasksStartToday = false;
};
