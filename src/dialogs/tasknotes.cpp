#include "dialogs/tasknotes.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "command/activityselection.h"
#include "editor/keyboardfocus.h"
#include "model/activity.h"
#include "view/projectview.h"
#include "view/viewkeyboard.h"
#include "widgets/focusreturn.h"

wxIMPLEMENT_DYNAMIC_CLASS(TaskNotes, wxPanel);

wxBEGIN_EVENT_TABLE(TaskNotes, wxPanel)
    EVT_TEXT(TaskNotes::ID_TEXT, TaskNotes::onText)
    EVT_BUTTON(wxID_OK, TaskNotes::onSave)
    EVT_BUTTON(wxID_CANCEL, TaskNotes::onDiscard)
    EVT_CLOSE(TaskNotes::onClose)
wxEND_EVENT_TABLE()

TaskNotes::TaskNotes() = default;

TaskNotes::TaskNotes(ProjectView* view, wxWindow* parent, wxWindowID id, const wxString&,
                     const wxPoint& pos, const wxSize& size, long style)
    : view_(view)
{
    Create(parent, id, pos, size, style);
    if (view_)
        SetAcceleratorTable(view_->acceleratorTable());
}

bool TaskNotes::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    createControls();
    GetSizer()->Fit(this);
    return true;
}

void TaskNotes::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    text_ = new wxTextCtrl(this, ID_TEXT, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE);
    top->Add(text_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    save_ = new wxButton(this, wxID_OK, _("&Save"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    discard_ = new wxButton(this, wxID_CANCEL, _("&Discard"), wxDefaultPosition, wxDefaultSize,
                            wxBU_EXACTFIT);
    buttons->AddButton(save_);
    buttons->AddButton(discard_);
    buttons->Realize();
    top->Add(buttons, 0, wxALL, 5);
    // F8 reaches the panel from its text field too.
    text_->Bind(wxEVT_KEY_DOWN, &TaskNotes::onKeyDown, this);
    Bind(wxEVT_KEY_DOWN, &TaskNotes::onKeyDown, this);
    // Escape, from the notes or a button, hands the keys back to the
    // activities, as it does from the other panes; the typing is kept.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers() && view_) {
            focusActivities(*view_);
            return;
        }
        event.Skip();
    });
    updateButtons();
}

void TaskNotes::setNotes(const wxString& notes)
{
    stored_ = notes;
    // Not an edit: the editor that sets it is not told of it.
    text_->ChangeValue(notes);
    updateButtons();
}

wxString TaskNotes::getNotes() const
{
    return text_->GetValue();
}

void TaskNotes::enableNotes(bool on)
{
    text_->Enable(on);
    updateButtons();
}

bool TaskNotes::isModified() const
{
    return text_->GetValue() != stored_;
}

void TaskNotes::refreshPane()
{
    // The activity editor fills the pane when it reloads.
    if (!view_ || activityEditorPane(view_->getEditor()))
        return;
    const auto selection = view_->getSelection();
    const Activity* focused =
        selection && selection->count() == 1 ? selection->focusedActivity() : nullptr;
    setNotes(focused ? focused->getNotes() : wxString());
}

void TaskNotes::updateButtons()
{
    const bool modified = text_->IsThisEnabled() && isModified();
    // Save and Discard go grey once they have done their work: the keys
    // they held go back to the notes.
    enableKeepingFocus(save_, modified, text_);
    enableKeepingFocus(discard_, modified, text_);
}

void TaskNotes::onText(wxCommandEvent&)
{
    updateButtons();
    if (ActivityEditorPane* editor = view_ ? activityEditorPane(view_->getEditor()) : nullptr)
        editor->notesEdited();
}

void TaskNotes::onSave(wxCommandEvent&)
{
    // The notes go with the editor's other fields, as one "Activity Change";
    // its reload then shows the saved notes as stored. A field the editor
    // refuses holds them back, and the user is told which and why.
    if (view_)
        view_->keepTyping();
}

void TaskNotes::onDiscard(wxCommandEvent&)
{
    text_->SetValue(stored_);
    updateButtons();
}

void TaskNotes::onKeyDown(wxKeyEvent& event)
{
    // F8 is the window's Task Notes command, passed on like the pane's
    // other function keys.
    if (event.GetKeyCode() == WXK_F8 && view_) {
        if (!runMenuKey(*this, event))
            view_->togglePane("tasknotes");
        return;
    }
    event.Skip();
}

void TaskNotes::onClose(wxCloseEvent& event)
{
    if (event.CanVeto())
        event.Veto();
    if (view_)
        view_->togglePane("tasknotes");
}
