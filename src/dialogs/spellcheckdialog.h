// The dialog the spelling engine asks about each misspelt word: the word,
// the engine's suggestions and an editable replacement, with Replace,
// Ignore, their "All" forms, adding the word to the personal dictionary,
// editing that dictionary, and Close, which stops the whole check. When
// asked to, it makes the project view show the activity being checked.
#pragma once

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "spell/spellcheckdialoginterface.h"

class ProjectView;

class SpellCheckDialog : public wxSpellCheckDialogInterface {
public:
    enum {
        ID_CHECK_WORD = 10001,
        ID_REPLACE = 10002,
        ID_IGNORE = 10003,
        ID_ADD_WORD = 10004,
        ID_REPLACE_ALL = 10005,
        ID_IGNORE_ALL = 10006,
        ID_SUGGESTIONS = 10007,
        ID_REPLACEMENT = 10008,
        ID_WORD = 10009,
        ID_RECHECK_PAGE = 10011,
        ID_EDIT_DICTIONARY = 10012,
    };

    SpellCheckDialog(wxWindow* parent, wxSpellCheckEngineInterface* engine, ProjectView* view,
                     bool showActivity, wxWindowID id = 10000,
                     const wxString& title = _("Spell Checker"),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 250),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    void setWord(const wxString& word) override;

    // The user closed the dialog: the check is to end.
    bool stopped() const { return stopped_; }

    wxTextCtrl* wordText() const { return wordText_; }
    wxTextCtrl* replacementText() const { return replacementText_; }
    wxListBox* suggestionList() const { return suggestions_; }

private:
    void createControls();
    // Ends the question: the modal loop returns, the dialog stays for the
    // next one.
    void finish();
    void stop();

    void onCheckWord(wxCommandEvent& event);
    void onSuggestionSelected(wxCommandEvent& event);
    void onSuggestionActivated(wxCommandEvent& event);
    void onReplace(wxCommandEvent& event);
    void onIgnore(wxCommandEvent& event);
    void onReplaceAll(wxCommandEvent& event);
    void onIgnoreAll(wxCommandEvent& event);
    void onAddWord(wxCommandEvent& event);
    void onEditDictionary(wxCommandEvent& event);
    void onRecheckPage(wxCommandEvent& event);
    void onCloseButton(wxCommandEvent& event);
    void onClose(wxCloseEvent& event);

    ProjectView* view_;
    bool showActivity_;
    bool stopped_ = false;
    wxTextCtrl* wordText_ = nullptr;
    wxTextCtrl* replacementText_ = nullptr;
    wxListBox* suggestions_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
