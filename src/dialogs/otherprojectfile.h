// What the import dialogs of filters, storepoints and layouts share: the
// file dialog that picks another project file, and reading that file into
// a scratch project of its own, which the import takes from and then drops.
#pragma once

#include <functional>
#include <memory>

#include <wx/string.h>
#include <wx/window.h>

class ProjectData;

// "Choose a file" over `parent` for "*.qvx" files: the path, or empty when
// the user cancelled.
wxString chooseOtherProjectFile(wxWindow* parent);

// Replaces the file dialog (tests answer it with a path); an empty function
// restores the dialog.
void setOtherProjectFileChooser(std::function<wxString(wxWindow* parent)> chooser);

// Reads the project file at `path` into a new scratch project, with a
// "Loading Project" progress dialog over `parent` when `showProgress`. A
// file that cannot be read whole (missing, unreadable, corrupt, of a
// version not read) is reported in a message box and gives null: an import
// must never offer the scratch project's defaults as if the file held them.
std::unique_ptr<ProjectData> readOtherProject(const wxString& path, wxWindow* parent,
                                              bool showProgress);

// The help section of the filter dialogs, of the comparison window.
constexpr int kFiltersHelpSection = 1020;
constexpr int kComparisonHelpSection = 1036;
// Opens the manual at `section` when the program has one.
void showDialogHelp(int section);
