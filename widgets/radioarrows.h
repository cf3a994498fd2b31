// The arrow keys of a radio box choose, as in every other radio group of
// the desktop: the button they move to becomes the chosen one, and the box
// reports the choice as a click on it does (wxEVT_RADIOBOX), so Enter then
// confirms what the user sees chosen. The toolkit's own radio box moves only
// the focus ring between its buttons.
//
// Call it once, right after the box is made:
//
//     auto* box = new wxRadioBox(this, ID_SIDE, _("Side"), wxDefaultPosition, wxDefaultSize,
//                                WXSIZEOF(sides), sides);
//     chooseByArrows(*box);
#pragma once

class wxRadioBox;

void chooseByArrows(wxRadioBox& box);
