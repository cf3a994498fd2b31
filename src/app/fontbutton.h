// The font picker of the dialogs and formatting pages: a button "Font..."
// that remembers a font and a text colour. The owner sets both after
// creating it, handles the click, calls chooseFont and reads the result.
#pragma once

#include <wx/button.h>
#include <wx/colour.h>
#include <wx/font.h>

class FontButton : public wxButton {
public:
    FontButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0,
               const wxValidator& validator = wxDefaultValidator,
               const wxString& name = wxButtonNameStr);
    // The label is always "Font..."; `label` is ignored.
    FontButton(wxWindow* parent, wxWindowID id, const wxString& label,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0, const wxValidator& validator = wxDefaultValidator,
               const wxString& name = wxButtonNameStr);

    // Shows the font dialog on the button's font and colour; on OK keeps the
    // chosen font (a shared font of the framework's font list) and colour
    // and answers true. Cancel changes nothing. Neither refreshes anything:
    // the owner does what follows.
    bool chooseFont();

    // A font of the framework's font list (not owned); null until the owner
    // sets one.
    wxFont* font = nullptr;
    // Unset until the owner or the dialog sets it.
    wxColour textColour;

private:
    void create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                const wxValidator& validator, const wxString& name);
};
