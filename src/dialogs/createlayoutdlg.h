// Makes a new layout, a copy of one of the project's layouts or a blank
// one with the layout defaults, under a name no layout has, and adds it to
// the project (without making it active).
#pragma once

#include "dialogs/cloneorblankdlg.h"
#include "dialogs/layoutlist.h"

class ProjectView;
class wxStaticText;

class CreateLayoutDlg : public CloneOrBlankDlg {
public:
    CreateLayoutDlg();
    CreateLayoutDlg(ProjectView* view, const LayoutDataPtr& offered, wxWindow* parent,
                    wxWindowID id = 10007, const wxString& caption = _("Create Layout"),
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                                 wxTAB_TRAVERSAL);

    void fillList();
    // Some layout of the project has exactly the name field's text.
    bool nameInUse() const;
    void updateListState();
    void updateCreateButton() override;
    void updateNameWarning();

    wxStaticText* warning() const { return warning_; }

private:
    void createControls();
    void onNameChanged(wxCommandEvent& event) override;
    void onRadio(wxCommandEvent& event) override;
    void onCreate(wxCommandEvent& event) override;

    ProjectView* view_ = nullptr;
    LayoutDataPtr offered_;
    wxStaticText* warning_ = nullptr;
    wxBoxSizer* nameRow_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CreateLayoutDlg);
};
