/*
 * Runs a font button that opens the font dialog, and a separate swatch for the text colour. Both
 * dialogs end in the public fields font and textColour, and showColour brings the swatch into line
 * with the latter. The swatch is optional, and the colour methods allow for its absence.
 */
#include "app/fontbutton.h"

#include <wx/cmndata.h>
#include <wx/fontdlg.h>
#include <wx/gdicmn.h>

#include "app/colorbutton.h"

namespace {

// What the swatch shows while the text colour is unset.
const wxColour kUnsetColour(0, 0, 0);

}  // namespace

FontButton::FontButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style, const wxValidator& validator, const wxString& name)
{
    create(parent, id, pos, size, style, validator, name);
}

FontButton::FontButton(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                       const wxSize& size, long style, const wxValidator& validator,
                       const wxString& name)
{
    create(parent, id, pos, size, style, validator, name);
}

void FontButton::create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                        long style, const wxValidator& validator, const wxString& name)
{
    wxButton::Create(parent, id, _("Font..."), pos, size, style | wxBU_EXACTFIT, validator, name);
}

bool FontButton::chooseFont()
{
    wxFontData data;
    if (font)
        data.SetInitialFont(*font);
    data.SetColour(textColour);
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxFontData& chosen = dialog.GetFontData();
    const wxFont picked = chosen.GetChosenFont();
    // The font comes from the shared list, which keeps ownership, so the previous pointer is
    // simply dropped and nothing is deleted here.
    font = wxTheFontList->FindOrCreateFont(
        picked.GetPointSize(), picked.GetFamily(), picked.GetStyle(), picked.GetWeight(),
        picked.GetUnderlined(), picked.GetFaceName(), wxFONTENCODING_DEFAULT);
    setTextColour(chosen.GetColour());
    return true;
}

ColorButton* FontButton::makeColourButton(wxWindowID id)
{
    // A second call ignores `id` and returns the existing button.
    if (colour_)
        return colour_;
    // As tall as the font button, so the two stand as one pair.
    colour_ = new ColorButton(GetParent(), id, textColour.IsOk() ? textColour : kUnsetColour,
                              wxDefaultPosition, wxSize(40, GetBestSize().y));
    colour_->SetToolTip(_("Font color"));
    return colour_;
}

bool FontButton::chooseColour()
{
    if (!colour_)
        return false;
    // The owner may have written textColour directly, so the swatch is updated first and its
    // dialog starts from the current colour.
    showColour();
    if (!colour_->chooseColour())
        return false;
    textColour = colour_->getColour();
    return true;
}

void FontButton::setTextColour(const wxColour& colour)
{
    textColour = colour;
    showColour();
}

void FontButton::showColour()
{
    // An unset colour leaves the swatch as it is, and an equal one is not set again.
    if (colour_ && textColour.IsOk() && colour_->getColour() != textColour)
        colour_->setColour(textColour);
}
