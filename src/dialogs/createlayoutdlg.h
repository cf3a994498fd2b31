// Makes a new layout, a copy of one of the project's layouts or a blank
// one with the layout defaults, under a name no layout has, and adds it to
// the project (without making it active).
#pragma once

#include <wx/dialog.h>

#include "dialogs/layoutlist.h"

class ProjectView;
class wxButton;
class wxListEvent;
class wxListView;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CreateLayoutDlg : public wxDialog {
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
    void updateCreateButton();
    void updateNameWarning();

    wxTextCtrl* nameField() const { return name_; }
    wxStaticText* warning() const { return warning_; }
    wxRadioButton* cloneButton() const { return clone_; }
    wxRadioButton* blankButton() const { return blank_; }
    wxListView* list() const { return list_; }
    wxButton* createButton() const { return create_; }

private:
    void createControls();
    void onNameChanged(wxCommandEvent& event);
    void onRadio(wxCommandEvent& event);
    void onSelectionChanged(wxListEvent& event);
    void onCreate(wxCommandEvent& event);

    ProjectView* view_ = nullptr;
    LayoutDataPtr offered_;
    wxTextCtrl* name_ = nullptr;
    wxStaticText* warning_ = nullptr;
    wxBoxSizer* nameRow_ = nullptr;
    wxRadioButton* clone_ = nullptr;
    wxRadioButton* blank_ = nullptr;
    wxListView* list_ = nullptr;
    wxButton* create_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CreateLayoutDlg);
    wxDECLARE_EVENT_TABLE();
};
