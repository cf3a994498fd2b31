// The font picker of the formatting pages: a button that shows the font
// it holds, described and written in that font ("Arial 8 Bold"), and opens
// the font dialog when clicked. It holds the font as the layout describes
// it, so a face this computer lacks is shown and kept by its name.
#pragma once

#include <wx/button.h>

#include "layout/fontdescription.h"

class FontDescriptionPicker : public wxButton {
public:
    FontDescriptionPicker(wxWindow* parent, wxWindowID id,
                          const FontDescription& font = FontDescription(),
                          const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize);

    const FontDescription& fontDescription() const { return font_; }
    // Shows `font`; sends nothing.
    void setFontDescription(const FontDescription& font);
    // What the user's choice in the dialog does: shows `font` and sends the
    // picker's font-changed event (wxEVT_FONTPICKER_CHANGED).
    void choose(const FontDescription& font);

    // "Arial 8", with " Bold", " Light", " Italic" and " Underlined" as the
    // font has them.
    static wxString describe(const FontDescription& font);

private:
    void onClick(wxCommandEvent& event);

    FontDescription font_;
};
