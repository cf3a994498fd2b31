// The layout manager: every layout of the project, the active one light
// green, created, renamed in place, deleted, made active or imported from
// another project file. Every action takes effect on the project at once;
// the views then follow the (possibly new) active layout.
#pragma once

#include <wx/dialog.h>

#include "dialogs/layoutlist.h"

class ProjectView;
class wxButton;
class wxListEvent;
class wxListView;

class LayoutManager : public wxDialog {
public:
    LayoutManager(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
                  const wxString& caption = _("Manage Layouts"),
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    void refreshList();
    void updateButtons();
    LayoutDataPtr selectedLayout() const;
    void refreshViews();

    wxListView* list() const { return list_; }
    wxButton* createButton() const { return create_; }
    wxButton* deleteButton() const { return delete_; }
    wxButton* renameButton() const { return rename_; }
    wxButton* makeActiveButton() const { return makeActive_; }
    wxButton* importButton() const { return import_; }

    void onCreate(wxCommandEvent& event);
    void onDelete(wxCommandEvent& event);
    void onRename(wxCommandEvent& event);
    void onEndLabelEdit(wxListEvent& event);
    void onMakeActive(wxCommandEvent& event);
    void onImport(wxCommandEvent& event);

private:
    void onSelectionChanged(wxListEvent& event);

    ProjectView* view_;
    wxListView* list_ = nullptr;
    wxButton* create_ = nullptr;
    wxButton* delete_ = nullptr;
    wxButton* rename_ = nullptr;
    wxButton* makeActive_ = nullptr;
    wxButton* import_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// View > Manage Layouts...
void showLayoutManager(ProjectView& view, wxWindow* parent);
