// "Paste": how activities from the clipboard enter the schedule: how their
// identifiers are formed (or whether they overwrite activities of the same
// identifiers) and what travels with them. The dialog only asks; the view
// pastes with the answers as one undoable command.
#pragma once

#include <wx/dialog.h>

#include "command/pasteoptions.h"

class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

class PasteDialog : public wxDialog {
public:
    enum : int {
        ID_AUTO_NUMBER = 10001,
        ID_PREFIX_SUFFIX,
        ID_PREFIX_CHOICE,
        ID_PREFIX_TEXT,
        ID_AUTO_INCREMENT,
        ID_INCREMENT_ID,
        ID_INCREMENT,
        ID_ADD_TO_ID,
        ID_ADD_VALUE,
        ID_MERGE,
        ID_APPLY_CODES,
        ID_COPY_RELATIONSHIPS,
        ID_COPY_CALENDARS,
        ID_MERGE_CALENDARS,
        ID_COPY_ASSIGNMENTS,
        ID_MERGE_RESOURCES,
    };

    PasteDialog();
    PasteDialog(wxWindow* parent, wxWindowID id = 10000, const wxString& caption = _("Paste"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);

    // The answers; the values of modes not chosen are left at their defaults.
    PasteOptions options() const;

    // Chooses a mode as a click on its radio button does.
    void chooseMode(PasteOptions::Behaviour mode);
    wxRadioButton* modeButton(PasteOptions::Behaviour mode) const { return modes_[mode]; }
    wxChoice* prefixChoice() const { return prefixChoice_; }
    wxTextCtrl* prefixText() const { return prefixText_; }
    wxTextCtrl* incrementIdText() const { return incrementId_; }
    wxSpinCtrl* incrementSpin() const { return increment_; }
    wxSpinCtrl* addValueSpin() const { return addValue_; }
    wxCheckBox* checkBox(int id) const;

private:
    void createControls();
    void applyMode(PasteOptions::Behaviour mode);
    void onMode(wxCommandEvent& event);
    void onCopyAssignments(wxCommandEvent& event);

    wxRadioButton* modes_[5] = {};
    wxChoice* prefixChoice_ = nullptr;
    wxTextCtrl* prefixText_ = nullptr;
    wxStaticText* incrementIdLabel_ = nullptr;
    wxTextCtrl* incrementId_ = nullptr;
    wxStaticText* incrementLabel_ = nullptr;
    wxSpinCtrl* increment_ = nullptr;
    wxSpinCtrl* addValue_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(PasteDialog);
    wxDECLARE_EVENT_TABLE();
};

// Asks over `parent`; false after Cancel or the close box.
bool askPasteOptions(wxWindow* parent, PasteOptions& options);
