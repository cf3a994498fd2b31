/*
 * Puts one misspelt word at a time to the user and records the answer. setWord loads the word and
 * its suggestions; a button or double click then sets an action and calls finish(), which ends the
 * modal loop but keeps the window for the next word. The text fields are tied to the inherited
 * word_ and replacement_ by validators, so typed text reaches the members only through
 * TransferDataFromWindow. Both ways of closing go through stop(), whose flag stays set for the
 * dialog's life.
 */
#include "dialogs/spellcheckdialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include "base/notifier.h"
#include "dialogs/escapecloses.h"
#include "dialogs/personaldictdialog.h"
#include "view/projectview.h"
#include "widgets/focusreturn.h"
#include "widgets/listkeys.h"

// clang-format off
wxBEGIN_EVENT_TABLE(SpellCheckDialog, wxDialog)
    EVT_BUTTON(SpellCheckDialog::ID_CHECK_WORD, SpellCheckDialog::onCheckWord)
    EVT_LISTBOX(SpellCheckDialog::ID_SUGGESTIONS, SpellCheckDialog::onSuggestionSelected)
    EVT_LISTBOX_DCLICK(SpellCheckDialog::ID_SUGGESTIONS, SpellCheckDialog::onSuggestionActivated)
    EVT_BUTTON(SpellCheckDialog::ID_REPLACE, SpellCheckDialog::onReplace)
    EVT_BUTTON(SpellCheckDialog::ID_IGNORE, SpellCheckDialog::onIgnore)
    EVT_BUTTON(SpellCheckDialog::ID_REPLACE_ALL, SpellCheckDialog::onReplaceAll)
    EVT_BUTTON(SpellCheckDialog::ID_IGNORE_ALL, SpellCheckDialog::onIgnoreAll)
    EVT_BUTTON(SpellCheckDialog::ID_ADD_WORD, SpellCheckDialog::onAddWord)
    EVT_BUTTON(SpellCheckDialog::ID_EDIT_DICTIONARY, SpellCheckDialog::onEditDictionary)
    EVT_BUTTON(SpellCheckDialog::ID_RECHECK_PAGE, SpellCheckDialog::onRecheckPage)
    EVT_BUTTON(wxID_CLOSE, SpellCheckDialog::onCloseButton)
    EVT_CLOSE(SpellCheckDialog::onClose)
wxEND_EVENT_TABLE()
    // clang-format on

    SpellCheckDialog::SpellCheckDialog(wxWindow* parent, wxSpellCheckEngineInterface* engine,
                                       ProjectView* view, bool showActivity, wxWindowID id,
                                       const wxString& title, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxSpellCheckDialogInterface(engine), view_(view), showActivity_(showActivity)
{
    // Handlers below skip their command events after acting; blocking keeps these from climbing on
    // to the parent window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    createControls();
    // Fit replaces the size passed in with the one the controls need, and the size hints keep the
    // user from shrinking the window below it.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // Escape stops the run, as the close box does.
    closeOnEscape(*this);
}

void SpellCheckDialog::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* grid = new wxFlexGridSizer(3, 0, 0);
    // The grid fills row by row: label, field, button. Only the middle column grows, so a wider
    // dialog gives its extra width to the text fields.
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Misspelled Word:")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wordText_ = new wxTextCtrl(this, ID_WORD, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                               wxTextValidator(wxFILTER_NONE, &word_));
    grid->Add(wordText_, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxButton(this, ID_RECHECK_PAGE, _("Recheck Page")), 0, wxEXPAND | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Replace With:")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Enter in the replacement replaces with it.
    replacementText_ =
        new wxTextCtrl(this, ID_REPLACEMENT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                       wxTE_PROCESS_ENTER, wxTextValidator(wxFILTER_NONE, &replacement_));
    // The event arrives only with wxTE_PROCESS_ENTER. Going through the button runs onReplace, so
    // Enter also reads the field before the action is set.
    replacementText_->Bind(wxEVT_TEXT_ENTER,
                           [this](wxCommandEvent&) { EmulateButtonClickIfPresent(ID_REPLACE); });
    grid->Add(replacementText_, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxButton(this, ID_CHECK_WORD, _("Check Word")), 0, wxEXPAND | wxALL, 5);
    top->Add(grid, 0, wxEXPAND | wxALL, 5);

    top->Add(new wxStaticText(this, wxID_STATIC, _("Suggestions:")), 0, wxLEFT | wxRIGHT, 10);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    suggestions_ = new wxListBox(this, ID_SUGGESTIONS, wxDefaultPosition, wxSize(175, -1), 0,
                                 nullptr, wxLB_SINGLE);
    keepCurrentRow(*suggestions_);
    row->Add(suggestions_, 1, wxEXPAND | wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxGridSizer(2, 0, 0);
    buttons->Add(new wxButton(this, ID_REPLACE, _("Replace")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, ID_IGNORE, _("Ignore")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, ID_REPLACE_ALL, _("Replace All")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, ID_IGNORE_ALL, _("Ignore All")), 0, wxEXPAND | wxALL, 5);
    column->Add(buttons, 0, wxEXPAND);
    column->Add(new wxStaticText(this, wxID_STATIC, _("Custom Dictionary:")), 0,
                wxLEFT | wxRIGHT | wxTOP, 5);
    auto* dictionary = new wxBoxSizer(wxHORIZONTAL);
    dictionary->Add(new wxButton(this, ID_ADD_WORD, _("Add Word")), 1, wxALL, 5);
    dictionary->Add(new wxButton(this, ID_EDIT_DICTIONARY, _("Edit...")), 1, wxALL, 5);
    column->Add(dictionary, 0, wxEXPAND);
    row->Add(column, 0, wxEXPAND);
    top->Add(row, 1, wxEXPAND | wxALL, 5);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->AddStretchSpacer();
    bottom->Add(new wxButton(this, wxID_CLOSE, _("&Close")), 0, wxALL, 5);
    top->Add(bottom, 0, wxEXPAND | wxALL, 5);

    SetSizer(top);
}

void SpellCheckDialog::setWord(const wxString& word)
{
    word_ = word;
    if (showActivity_ && view_)
        view_->showSpellCheckActivity();
    if (engine_) {
        const std::vector<wxString> found = engine_->suggestionsFor(word);
        suggestions_->Clear();
        for (const wxString& suggestion : found)
            suggestions_->Append(suggestion);
        // A word without suggestions greys the list: the keys it held (a
        // suggestion chosen with Enter) go to the replacement.
        enableKeepingFocus(suggestions_, !found.empty(), replacementText_);
        // SetSelection sends no list event, so onSuggestionSelected does not run and the
        // replacement is set here. With "form" and "from" found, row 0 is selected and "form" is
        // proposed.
        if (!found.empty()) {
            suggestions_->SetSelection(0);
            replacement_ = found.front();
        }
    }
    TransferDataToWindow();
}

// EndModal is valid only while the dialog runs modally; a modeless one is hidden instead. The
// action must already be set when the caller resumes.
void SpellCheckDialog::finish()
{
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

// Records the end of the check in three places: the action for the question at hand, stopped_ for
// whoever runs the check, and the view's own flag. Nothing clears stopped_, so a new run needs a
// new dialog.
void SpellCheckDialog::stop()
{
    setAction(SpellAction::Stop);
    stopped_ = true;
    if (view_)
        view_->setSpellCheckStopped(true);
}

// Looks up what was typed as the replacement, not the misspelt word, and leaves the question open.
// Unlike setWord it selects no row and keeps the typed text, so a lookup does not overwrite the
// user's wording.
void SpellCheckDialog::onCheckWord(wxCommandEvent& event)
{
    TransferDataFromWindow();
    if (engine_) {
        const std::vector<wxString> found = engine_->suggestionsFor(replacement_);
        suggestions_->Clear();
        for (const wxString& suggestion : found)
            suggestions_->Append(suggestion);
        enableKeepingFocus(suggestions_, !found.empty(), replacementText_);
    }
    TransferDataToWindow();
    event.Skip();
}

void SpellCheckDialog::onSuggestionSelected(wxCommandEvent& event)
{
    replacement_ = suggestions_->GetStringSelection();
    TransferDataToWindow();
    event.Skip();
}

// A double click answers at once. The replacement comes straight from the list; reading the fields
// back here would put the field's text over it.
void SpellCheckDialog::onSuggestionActivated(wxCommandEvent& event)
{
    replacement_ = suggestions_->GetStringSelection();
    setAction(SpellAction::Replace);
    finish();
    event.Skip();
}

// The transfer comes first because replacement_ otherwise still holds the last suggestion or
// lookup, not what was typed since.
void SpellCheckDialog::onReplace(wxCommandEvent& event)
{
    TransferDataFromWindow();
    setAction(SpellAction::Replace);
    finish();
    event.Skip();
}

void SpellCheckDialog::onIgnore(wxCommandEvent& event)
{
    setAction(SpellAction::Ignore);
    finish();
    event.Skip();
}

void SpellCheckDialog::onReplaceAll(wxCommandEvent& event)
{
    // What the user typed is the replacement, for this occurrence and
    // every later one.
    TransferDataFromWindow();
    setAction(SpellAction::ReplaceAll);
    finish();
    event.Skip();
}

void SpellCheckDialog::onIgnoreAll(wxCommandEvent& event)
{
    setAction(SpellAction::IgnoreAll);
    finish();
    event.Skip();
}

// A failed add is reported, yet the question still ends. Without an engine the dialog stays open.
void SpellCheckDialog::onAddWord(wxCommandEvent& event)
{
    if (engine_) {
        if (!engine_->addPersonalWord(word_))
            qrv::showMessage(
                _("There was an error adding \"") + word_ + _("\" to the custom dictionary."),
                _("Message"), wxOK);
        // The action stays None, which the engine takes as Ignore.
        finish();
    }
    event.Skip();
}

// The editor runs its own modal loop over this dialog; no action is set, so the question about the
// current word is still open when it returns.
void SpellCheckDialog::onEditDictionary(wxCommandEvent& event)
{
    PersonalDictDialog dialog(this, engine_, 10013, _("Personal Dictionary"), wxDefaultPosition,
                              wxSize(400, 300),
                              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    dialog.ShowModal();
    event.Skip();
}

void SpellCheckDialog::onRecheckPage(wxCommandEvent& event)
{
    event.Skip();
}

// stop() comes before the loop ends, so that the caller finds the action and the flag set when it
// resumes.
void SpellCheckDialog::onCloseButton(wxCommandEvent&)
{
    stop();
    if (IsModal())
        EndModal(1);
    else
        Hide();
}

// In the modal case the event is not skipped, so the default close handling does not run on top of
// EndModal. A modeless dialog leaves the event to that default.
void SpellCheckDialog::onClose(wxCloseEvent& event)
{
    stop();
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        event.Skip();
}
