// How the activity editor lets the user pick a cost account. A program that
// has a richer cost account dialog installs it here; without one, a plain
// list of the schedule's accounts serves.
#pragma once

#include <functional>
#include <optional>

#include <wx/string.h>

class ProjectView;
class wxWindow;

// Answers the chosen account's id as decimal text, or nothing when the user
// cancelled. `current` is the id the editor holds, as text.
using CostAccountChooser = std::function<std::optional<wxString>(
    wxWindow* parent, ProjectView& view, const wxString& current)>;

// Installs a chooser; an empty function restores the plain list.
void setCostAccountChooser(CostAccountChooser chooser);

// The installed chooser, or the plain list.
std::optional<wxString> chooseCostAccount(wxWindow* parent, ProjectView& view,
                                          const wxString& current);
