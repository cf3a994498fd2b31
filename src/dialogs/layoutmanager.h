// The layout manager: every layout of the project, the active one light
// green, created, renamed in place, deleted, made active or imported from
// another project file. Every action takes effect on the project at once,
// as one step of the project's history; the views then follow the
// (possibly new) active layout.
#pragma once

#include "command/projectshapecommand.h"
#include "dialogs/itemmanagerdlg.h"
#include "dialogs/layoutlist.h"

class ProjectView;

class LayoutManager : public ItemManagerDlg {
public:
    LayoutManager(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
                  const wxString& caption = _("Manage Layouts"),
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    LayoutDataPtr selectedLayout() const;

    void onCreate(wxCommandEvent& event) override;
    void onDelete(wxCommandEvent& event) override;
    void onEndLabelEdit(wxListEvent& event) override;
    void onMakeActive(wxCommandEvent& event) override;
    void onImport(wxCommandEvent& event) override;

private:
    void fillList() override;
    // Each action is one step of the project's history; false when it was
    // not done.
    bool submit(const wxString& name, ProjectShapeCommand::Change change);

    ProjectView* view_;
};

// View > Manage Layouts...
void showLayoutManager(ProjectView& view, wxWindow* parent);
