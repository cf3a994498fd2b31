// Makes a new storepoint, a copy of an existing one or a blank schedule on
// a chosen default calendar, under a name the user may change; the active
// layout then shows it. Nothing changes before "&Create".
#pragma once

#include <memory>

#include "dialogs/cloneorblankdlg.h"
#include "dialogs/storepointlist.h"

class ProjectView;
class wxChoice;
class wxStaticText;

class CreateStorepoint : public CloneOrBlankDlg {
public:
    CreateStorepoint();
    CreateStorepoint(ProjectView* view, const StorepointPtr& proposed, wxWindow* parent,
                     wxWindowID id = wxID_ANY, const wxString& caption = _("Create Storepoint"),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    // The storepoint of the first selected row; null when none is selected
    // or the project no longer holds it.
    StorepointPtr selectedStorepoint() const;

    wxChoice* calendarChoice() const { return calendar_; }
    wxStaticText* calendarLabel() const { return calendarLabel_; }

    void fillList();
    void updateChoiceControls();
    void updateCreateButton() override;

private:
    void createControls();
    void onInitDialog(wxInitDialogEvent& event);
    void onNameChanged(wxCommandEvent&) override { updateCreateButton(); }
    void onRadio(wxCommandEvent&) override { updateChoiceControls(); }
    void onColumnClick(wxListEvent& event);
    void onCreate(wxCommandEvent& event) override;

    ProjectView* view_ = nullptr;
    StorepointPtr proposed_;
    StorepointOrder order_ = StorepointOrder::Creation;
    wxStaticText* calendarLabel_ = nullptr;
    wxChoice* calendar_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CreateStorepoint);
    wxDECLARE_EVENT_TABLE();
};

// Schedule > Create Storepoint...: the dialog on the storepoint on screen.
void showCreateStorepoint(ProjectView& view, wxWindow* parent);
