// The shipped sample project open in the real project view, and the few
// steps the menu tests repeat: sending a command as its menu item does,
// selecting rows, and reading the undo history.
#pragma once

#include <initializer_list>
#include <vector>

#include <wx/string.h>

#include "projectviewfixture.h"

class ActivityManager;
class ProjectDocument;
class ProjectView;
class wxCommandProcessor;

namespace menutest {

class SampleShell : public pvtest::ViewShell {
public:
    SampleShell();

    // Opens the sample; null when it did not open.
    ProjectDocument* openSample();
};

// The sample, open, with its view and schedule.
struct Sample {
    explicit Sample(SampleShell& shell);
    bool ok() const { return document && view && schedule; }

    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
    ActivityManager* schedule = nullptr;
};

// Sends the command as a click on its menu item does, to the project
// window; true when a handler took it.
bool send(ProjectView& view, int id);
// The identifiers of the rows the view shows, in order.
std::vector<wxString> rows(const ProjectView& view);
// Selects exactly these activities, in this order (the first is focused).
void select(ProjectView& view, std::initializer_list<wxString> ids);
void select(ProjectView& view, const std::vector<wxString>& ids);
// The selected identifiers in selection order, and the focused one.
std::vector<wxString> selected(const ProjectView& view);
wxString focused(const ProjectView& view);
// The names of the commands in the history, oldest first.
std::vector<wxString> history(const ProjectView& view);
wxCommandProcessor& commands(const ProjectView& view);

}  // namespace menutest
