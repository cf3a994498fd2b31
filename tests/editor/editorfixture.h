// The project view with the activity editor and the code selector as its
// panes, on the shipped sample project or on a new one.
#pragma once

#include <string>

#include <wx/string.h>

#include "projectviewfixture.h"

class ActivityCodeSelector;
class EditActivity;
class ProjectDocument;
class ProjectView;
class wxCommandProcessor;
class wxWindow;

namespace edtest {

// Makes the project windows' editor and code selector panes from this
// library while it lives.
class EditorPanes {
public:
    EditorPanes();
    ~EditorPanes();
};

struct Opened {
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
    EditActivity* editor = nullptr;
    ActivityCodeSelector* codes = nullptr;

    wxCommandProcessor& commands() const;
    // Selects the activities alone and lets the panes follow.
    void select(std::initializer_list<wxString> ids) const;
};

// The view's panes of a document.
Opened panesOf(ProjectDocument* document);

// Sends a key-down event to `window`; true when a handler consumed it.
bool pressKey(wxWindow& window, int keyCode, bool control = false);

// A picture of the window in the artifact folder.
void screenshot(wxWindow& window, const std::string& name);

const char* samplePath();

}  // namespace edtest
