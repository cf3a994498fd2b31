// "Add Successor" / "Add Predecessor": the user checks any number of the
// schedule's activities and one relationship type; the caller then relates
// its activity to each of them. The dialog changes nothing itself.
#pragma once

#include <map>
#include <vector>

#include <wx/dialog.h>

#include "model/relationship.h"

class Activity;
class ProjectView;
class wxCheckListBox;
class wxRadioBox;

class MultiRelateDlg : public wxDialog {
public:
    enum : int { ID_TYPE = 10002, ID_LIST = 10003 };

    MultiRelateDlg();
    MultiRelateDlg(ProjectView* view, Activity* activity, bool addSuccessors,
                   Relationship::Type preselected, wxWindow* parent, wxWindowID id = 10000,
                   const wxString& caption = _("Add"), const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(400, 300),
                   long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);

    Relationship::Type getRelationshipType() const;
    void getCheckedActivities(std::vector<Activity*>& out) const;

    wxRadioBox* typeBox() const { return typeBox_; }
    wxCheckListBox* activityList() const { return activityList_; }

private:
    void createControls();
    void fillList();
    void onRelate(wxCommandEvent& event);

    ProjectView* view_ = nullptr;
    Activity* activity_ = nullptr;
    wxRadioBox* typeBox_ = nullptr;
    wxCheckListBox* activityList_ = nullptr;
    std::map<wxString, Activity*> itemActivities_;

    wxDECLARE_DYNAMIC_CLASS(MultiRelateDlg);
    wxDECLARE_EVENT_TABLE();
};

// Opens the dialog over the view's frame for `activity` and answers the
// relationships chosen (lag 0, the chosen type; `activity` the predecessor
// when adding successors), or nothing after Cancel.
bool chooseRelatedActivities(ProjectView& view, Activity& activity, bool addSuccessors,
                             Relationship::Type preselected, std::vector<Relationship>& out);
