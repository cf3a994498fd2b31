// The docked "Task Notes Editor": the notes of the view's one selected
// activity, edited as free text. "&Save" stores them as one undoable
// "Activity Change"; "&Discard" puts back the notes as last shown. The
// text follows the selection: unsaved edits go when another activity is
// shown.
#pragma once

#include <wx/panel.h>

#include "view/viewpanes.h"

class ProjectView;
class wxButton;
class wxKeyEvent;
class wxTextCtrl;

class TaskNotes : public wxPanel, public RefreshedPane {
public:
    enum : int { ID_TEXT = 10001 };

    TaskNotes();
    TaskNotes(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
              const wxString& caption = _("Task Notes"), const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                long style);

    // Shows `notes` as the stored text.
    void setNotes(const wxString& notes);
    wxString getNotes() const;
    // Whether the field differs from the notes as last set.
    bool isModified() const;

    // Shows the notes of the view's one selected activity, or nothing.
    void refreshPane() override;

    wxTextCtrl* textControl() const { return text_; }
    wxButton* saveButton() const { return save_; }
    wxButton* discardButton() const { return discard_; }

private:
    void createControls();
    void updateButtons();
    void onText(wxCommandEvent& event);
    void onSave(wxCommandEvent& event);
    void onDiscard(wxCommandEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onClose(wxCloseEvent& event);

    ProjectView* view_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    wxButton* save_ = nullptr;
    wxButton* discard_ = nullptr;
    wxString stored_;

    wxDECLARE_DYNAMIC_CLASS(TaskNotes);
    wxDECLARE_EVENT_TABLE();
};
