/*
 * Lets the user edit the personal words held by the spelling engine. The engine holds the real
 * list and the list box is only a copy: each button handler changes the engine first and then
 * calls fillWordList() to read the words back, so a change the engine refused does not show. The
 * engine pointer is not owned and may be null, in which case adding, removing and clearing do
 * nothing.
 */
#include "dialogs/personaldictdialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "base/notifier.h"
#include "dialogs/escapecloses.h"
#include "spell/spellcheckengine.h"
#include "widgets/listkeys.h"

wxIMPLEMENT_DYNAMIC_CLASS(PersonalDictDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(PersonalDictDialog, wxDialog)
    EVT_BUTTON(PersonalDictDialog::ID_ADD_WORD, PersonalDictDialog::onAddWord)
    EVT_BUTTON(PersonalDictDialog::ID_REMOVE, PersonalDictDialog::onRemove)
    EVT_BUTTON(PersonalDictDialog::ID_CLEAR, PersonalDictDialog::onClear)
    EVT_BUTTON(wxID_CLOSE, PersonalDictDialog::onCloseButton)
wxEND_EVENT_TABLE()
    // clang-format on

    PersonalDictDialog::PersonalDictDialog(wxWindow* parent, wxSpellCheckEngineInterface* engine,
                                           wxWindowID id, const wxString& title, const wxPoint& pos,
                                           const wxSize& size, long style)
    : engine_(engine)
{
    // The base was default-constructed, so the window does not exist yet and this style is in
    // place before Create() makes it.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    createControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // Needs the list box from createControls(). It runs after the sizing above, so long words do
    // not widen the dialog.
    fillWordList();
    closeOnEscape(*this);
}

void PersonalDictDialog::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* entry = new wxBoxSizer(wxHORIZONTAL);
    entry->Add(new wxStaticText(this, wxID_STATIC, _("New Word:")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Enter in the new word adds it.
    newWord_ = new wxTextCtrl(this, ID_NEW_WORD, wxEmptyString, wxDefaultPosition, wxSize(120, -1),
                              wxTE_PROCESS_ENTER);
    // The event arrives only because the field has wxTE_PROCESS_ENTER; going through the button
    // makes Enter take the same path as a click, onAddWord().
    newWord_->Bind(wxEVT_TEXT_ENTER,
                   [this](wxCommandEvent&) { EmulateButtonClickIfPresent(ID_ADD_WORD); });
    entry->Add(newWord_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    entry->Add(new wxButton(this, ID_ADD_WORD, _("Add Word")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
               5);
    top->Add(entry, 0, wxEXPAND | wxALL, 5);

    top->Add(new wxStaticText(this, wxID_STATIC, _("Static text")), 0, wxLEFT | wxRIGHT, 10);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    words_ =
        new wxListBox(this, ID_WORDS, wxDefaultPosition, wxSize(-1, 100), 0, nullptr, wxLB_SINGLE);
    keepCurrentRow(*words_);
    row->Add(words_, 1, wxEXPAND | wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxButton(this, ID_REMOVE, _("Remove")), 0, wxEXPAND | wxALL, 5);
    column->Add(new wxButton(this, ID_CLEAR, _("Clear")), 0, wxEXPAND | wxALL, 5);
    row->Add(column, 0, wxEXPAND);
    top->Add(row, 1, wxEXPAND | wxALL, 5);

    top->Add(new wxButton(this, wxID_CLOSE, _("&Close")), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizer(top);
}

// Clearing the list also drops the selection, so a handler that wants a word chosen must select it
// after this call. Without an engine the list is left as it is.
void PersonalDictDialog::fillWordList()
{
    if (!engine_)
        return;
    words_->Clear();
    for (const wxString& word : engine_->personalWords())
        words_->Append(word);
}

// Uses engine_ untested, so callers check it first. The entry is a copy, and trimming it leaves
// the caller's string alone. An empty entry is ignored without a message.
void PersonalDictDialog::removeWord(wxString entry)
{
    entry.Trim(true);
    if (entry.empty())
        return;
    if (!engine_->removePersonalWord(entry))
        qrv::showMessage(
            _("There was an error removing \"") + entry + _("\" from the custom dictionary."),
            _("Message"), wxOK);
}

void PersonalDictDialog::onAddWord(wxCommandEvent& event)
{
    if (engine_) {
        wxString word = newWord_->GetValue();
        word.Trim(true);
        if (!word.empty() && !engine_->addPersonalWord(word))
            qrv::showMessage(
                _("There was an error adding \"") + word + _("\" to the custom dictionary."),
                _("Message"), wxOK);
        // Runs after a failed add too, so a word that was refused but is already listed still gets
        // selected below.
        fillWordList();
        // The word added is chosen, for Remove, and in sight.
        const int added = word.empty() ? wxNOT_FOUND : words_->FindString(word, true);
        // The search is case-sensitive: after adding "May", a listed "may" is not selected in its
        // place.
        if (added != wxNOT_FOUND) {
            words_->SetSelection(added);
            words_->EnsureVisible(added);
        }
    }
    event.Skip();
}

// With nothing selected the string is empty, and removeWord() returns without touching the engine.
void PersonalDictDialog::onRemove(wxCommandEvent& event)
{
    if (engine_) {
        removeWord(words_->GetStringSelection());
        fillWordList();
    }
    event.Skip();
}

void PersonalDictDialog::onClear(wxCommandEvent& event)
{
    if (engine_) {
        // The words go one at a time, each failure showing its own message without stopping the
        // loop. The list is refilled only afterwards, and then shows whatever could not be
        // removed.
        for (const wxString& entry : words_->GetStrings())
            removeWord(entry);
        fillWordList();
    }
    event.Skip();
}

void PersonalDictDialog::onCloseButton(wxCommandEvent&)
{
    // EndModal() is valid only while the dialog runs modally. Shown any other way it is just
    // hidden, so the object lives on and can be shown again.
    if (IsModal())
        EndModal(wxID_CLOSE);
    else
        Hide();
}
