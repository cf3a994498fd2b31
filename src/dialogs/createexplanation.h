// The explanation dialog: the user's text explaining one ZAV Ivizozi
// finding on one activity. The dialog stores nothing; explainFinding,
// behind the Explain button of a checker note, records the text.
#pragma once

#include <wx/dialog.h>

#include "model/cpmchecker.h"

class ProjectView;
class wxStaticText;
class wxTextCtrl;

class CreateExplanation : public wxDialog {
public:
    enum : int { ID_TEXT = 10000 };

    CreateExplanation();
    // `activityId` is kept by reference: the activity outlives the dialog.
    CreateExplanation(ExplanationType type, const wxString& activityId, wxWindow* parent,
                      wxWindowID id = 10001, const wxString& caption = _("Create Explanation"),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 200),
                      long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(ExplanationType type, const wxString& activityId, wxWindow* parent, wxWindowID id,
                const wxString& caption, const wxPoint& pos, const wxSize& size, long style);

    // The text exactly as typed.
    wxString getText() const;

    wxTextCtrl* textControl() const { return text_; }
    wxStaticText* typeText() const { return typeValue_; }
    wxStaticText* activityText() const { return activityValue_; }

private:
    void createControls();

    wxStaticText* typeValue_ = nullptr;
    wxStaticText* activityValue_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    ExplanationType type_ = ExplanationType::NoExplanation;
    const wxString* activityId_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CreateExplanation);
};

// The Explain button of a ZAV Ivizozi note on the activity `activityId` of
// the shown storepoint: for a finding that can be explained, asks for the
// text and records it as one undoable change (replacing an explanation of
// that kind the activity had). Open starts and finishes are not explained
// here: nothing opens. True when an explanation was recorded.
bool explainFinding(ProjectView& view, wxWindow* parent, const wxString& activityId,
                    ExplanationType type);
