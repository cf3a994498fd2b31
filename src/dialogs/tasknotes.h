// The docked "Task Notes Editor": the notes of the view's one selected
// activity, edited as free text. The text is one of the activity editor's
// fields: the editor fills it when it loads the selection, counts an edit
// of it as a change (Enter and Cancel of the editor take it too) and reads
// it into the one "Activity Change" it applies. "&Save" asks the editor to
// apply; "&Discard" puts back the notes as last shown.
#pragma once

#include <wx/panel.h>

#include "view/activityeditorpane.h"
#include "view/viewpanes.h"

class ProjectView;
class wxButton;
class wxKeyEvent;
class wxTextCtrl;

class TaskNotes : public wxPanel, public RefreshedPane, public TaskNotesPane {
public:
    enum : int { ID_TEXT = 10001 };

    TaskNotes();
    TaskNotes(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
              const wxString& caption = _("Task Notes"), const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                long style);

    // Shows `notes` as the stored text.
    void setNotes(const wxString& notes) override;
    wxString getNotes() const override;
    // The text field and the two buttons (which still follow the text).
    void enableNotes(bool on) override;
    // Whether the field differs from the notes as last set.
    bool isModified() const;

    // Without an activity editor to fill it, shows the notes of the view's
    // one selected activity, or nothing.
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
