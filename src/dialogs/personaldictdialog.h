// Shows and edits the user's personal dictionary through the spelling
// engine: add a typed word, remove the selected one, or remove them all.
#pragma once

#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

class wxSpellCheckEngineInterface;

class PersonalDictDialog : public wxDialog {
public:
    enum {
        ID_NEW_WORD = 10014,
        ID_ADD_WORD = 10015,
        ID_WORDS = 10016,
        ID_REMOVE = 10017,
        ID_CLEAR = 10018,
    };

    PersonalDictDialog() = default;
    PersonalDictDialog(wxWindow* parent, wxSpellCheckEngineInterface* engine, wxWindowID id = 10013,
                       const wxString& title = _("Personal Dictionary"),
                       const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(400, 300),
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    // Lists the engine's personal words again.
    void fillWordList();

    wxTextCtrl* newWordText() const { return newWord_; }
    wxListBox* wordList() const { return words_; }

private:
    void createControls();
    // Removes `entry` (trailing white space dropped) from the dictionary.
    void removeWord(wxString entry);

    void onAddWord(wxCommandEvent& event);
    void onRemove(wxCommandEvent& event);
    void onClear(wxCommandEvent& event);
    void onCloseButton(wxCommandEvent& event);

    wxSpellCheckEngineInterface* engine_ = nullptr;
    wxTextCtrl* newWord_ = nullptr;
    wxListBox* words_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(PersonalDictDialog);
    wxDECLARE_EVENT_TABLE();
};
