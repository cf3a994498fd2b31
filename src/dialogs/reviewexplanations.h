// The explanation review: steps through the explanations of the shown
// storepoint one at a time, lets the user edit each text and tick
// explanations for deletion, and on OK puts the edited set in place as one
// undoable change.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <wx/dialog.h>

#include "command/explanationscommand.h"

class ProjectView;
class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class ReviewExplanations : public wxDialog {
public:
    enum : int { ID_TEXT = 10001, ID_PREVIOUS = 10002, ID_NEXT = 10003, ID_DELETE = 10004 };

    ReviewExplanations();
    ReviewExplanations(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
                       const wxString& caption = _("Review Explanations"),
                       const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(400, 300),
                       long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos, const wxSize& size, long style);

    // Shows the entry under the cursor; keeps the control's edits in it.
    void showCurrent();
    void storeCurrent();

    // The entries as OK would put them in place (after storeCurrent).
    ExplanationEntries edited() const;

    wxButton* previousButton() const { return previous_; }
    wxButton* nextButton() const { return next_; }
    wxStaticText* typeText() const { return typeValue_; }
    wxStaticText* positionText() const { return position_; }
    wxStaticText* activityText() const { return activityValue_; }
    wxTextCtrl* textControl() const { return text_; }
    wxCheckBox* deleteBox() const { return delete_; }

private:
    using Key = std::pair<wxString, ExplanationType>;

    void createControls();
    bool markedForDeletion(const Key& key) const;
    void onPrevious(wxCommandEvent& event);
    void onNext(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);

    wxButton* previous_ = nullptr;
    wxButton* next_ = nullptr;
    wxStaticText* typeValue_ = nullptr;
    wxStaticText* position_ = nullptr;
    wxStaticText* activityValue_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    wxCheckBox* delete_ = nullptr;
    ProjectView* view_ = nullptr;
    ExplanationEntries before_;
    ExplanationEntries entries_;
    std::size_t cursor_ = 0;
    std::vector<Key> deletions_;

    wxDECLARE_DYNAMIC_CLASS(ReviewExplanations);
    wxDECLARE_EVENT_TABLE();
};

// "Review CPM Explanations..." of `view`, over `parent`; without
// explanations a message says there are none. True when OK changed them.
bool reviewExplanations(ProjectView& view, wxWindow* parent);
