// "Add Successor" / "Add Predecessor": the user checks any number of the
// schedule's activities and one relationship type; the caller then relates
// its activity to each of them. The dialog changes nothing itself, but
// refuses, while it is open, a checked activity the relationship could not
// reach, so that the user's ticks are kept to mend.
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
    // The relationship of the dialog's activity to `other` that Relate
    // makes: the chosen type, lag 0, the activity the predecessor when
    // adding successors.
    Relationship relationshipTo(Activity* other) const;

    wxRadioBox* typeBox() const { return typeBox_; }
    wxCheckListBox* activityList() const { return activityList_; }

private:
    void createControls();
    void fillList();
    // Relate closes with OK only when every checked activity can be
    // related; otherwise the first one refused is told as the create
    // command would tell it, and the dialog stays open on that row.
    void onRelate(wxCommandEvent& event);
    // Shows the refusal of the relationship to `other`, on list row
    // `row`, if any; true then.
    bool refuse(unsigned row, Activity* other);

    ProjectView* view_ = nullptr;
    Activity* activity_ = nullptr;
    bool addSuccessors_ = true;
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
