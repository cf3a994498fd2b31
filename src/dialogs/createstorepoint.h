// Makes a new storepoint, a copy of an existing one or a blank schedule on
// a chosen default calendar, under a name the user may change; the active
// layout then shows it. Nothing changes before "&Create".
#pragma once

#include <memory>

#include <wx/dialog.h>

#include "dialogs/storepointlist.h"

class ProjectView;
class wxButton;
class wxChoice;
class wxListView;
class wxListEvent;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CreateStorepoint : public wxDialog {
public:
    CreateStorepoint();
    CreateStorepoint(ProjectView* view, const StorepointPtr& proposed, wxWindow* parent,
                     wxWindowID id = wxID_ANY, const wxString& caption = _("Create Storepoint"),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    // The storepoint of the first selected row; null when none is selected
    // or the project no longer holds it.
    StorepointPtr selectedStorepoint() const;

    wxTextCtrl* nameField() const { return name_; }
    wxRadioButton* cloneButton() const { return clone_; }
    wxRadioButton* blankButton() const { return blank_; }
    wxListView* list() const { return list_; }
    wxChoice* calendarChoice() const { return calendar_; }
    wxStaticText* calendarLabel() const { return calendarLabel_; }
    wxButton* createButton() const { return create_; }

    void fillList();
    void updateChoiceControls();
    void updateCreateButton();

private:
    void createControls();
    void onInitDialog(wxInitDialogEvent& event);
    void onNameChanged(wxCommandEvent&) { updateCreateButton(); }
    void onRadio(wxCommandEvent&) { updateChoiceControls(); }
    void onSelectionChanged(wxListEvent& event);
    void onColumnClick(wxListEvent& event);
    void onCreate(wxCommandEvent& event);

    ProjectView* view_ = nullptr;
    StorepointPtr proposed_;
    StorepointOrder order_ = StorepointOrder::Creation;
    wxTextCtrl* name_ = nullptr;
    wxRadioButton* clone_ = nullptr;
    wxRadioButton* blank_ = nullptr;
    wxListView* list_ = nullptr;
    wxStaticText* calendarLabel_ = nullptr;
    wxChoice* calendar_ = nullptr;
    wxButton* create_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CreateStorepoint);
    wxDECLARE_EVENT_TABLE();
};

// Schedule > Create Storepoint...: the dialog on the storepoint on screen.
void showCreateStorepoint(ProjectView& view, wxWindow* parent);
