// The text field the project view opens over a network node to edit its
// description or its duration in place. It knows its view: Enter and the
// loss of the focus keep what was typed, Escape throws it away. The view
// owns the decision; the field only reports.
#pragma once

#include <wx/textctrl.h>

class ProjectView;
class wxFocusEvent;
class wxKeyEvent;

class DirectVisualTextCtrl : public wxTextCtrl {
public:
    static constexpr int kId = 159;
    // The narrowest field: a short node's text box can be a few pixels
    // wide, too narrow to see what is typed.
    static constexpr int kMinWidth = 80;

    // A field on `parent` (the chart canvas) at the client position and
    // size; `digitsOnly` for a duration.
    DirectVisualTextCtrl(wxWindow* parent, ProjectView* view, const wxPoint& position,
                         const wxSize& size, bool digitsOnly);

    // The view has let go of the field (it is about to be deleted): its
    // events reach nobody from now on.
    void detach() { view_ = nullptr; }
    bool digitsOnly() const { return digitsOnly_; }

private:
    void onEnter(wxCommandEvent& event);
    void onKillFocus(wxFocusEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onChar(wxKeyEvent& event);

    ProjectView* view_;
    bool digitsOnly_;
};
