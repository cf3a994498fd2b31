// The font picker of the dialogs and formatting pages: a button "Font..."
// that remembers a font and a text colour. The owner sets both after
// creating it, handles the click, calls chooseFont and reads the result.
//
// The desktop's font dialog chooses no colours: whatever colour it is given
// it hands back. So the text colour has a button of its own, a swatch of it
// beside the font button (makeColourButton); the owner handles that
// button's click with chooseColour, as it handles this one's with
// chooseFont.
#pragma once

#include <wx/button.h>
#include <wx/colour.h>
#include <wx/font.h>

class ColorButton;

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

    // The colour button of the text colour, made once as a sibling of this
    // button (the owner lays it out beside it) and showing the text colour
    // from then on; the same button when asked again.
    ColorButton* makeColourButton(wxWindowID id = wxID_ANY);
    ColorButton* colourButton() const { return colour_; }

    // Shows the colour dialog on the text colour; on OK keeps the colour
    // chosen and answers true. Cancel, or no colour button, changes nothing.
    bool chooseColour();

    // The text colour, shown on the colour button too.
    void setTextColour(const wxColour& colour);

    // A font of the framework's font list (not owned); null until the owner
    // sets one.
    wxFont* font = nullptr;
    // Unset until the owner or the dialog sets it. Owners that made the
    // colour button set it with setTextColour, so that the swatch follows.
    wxColour textColour;

private:
    void create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                const wxValidator& validator, const wxString& name);
    void showColour();

    ColorButton* colour_ = nullptr;
};
