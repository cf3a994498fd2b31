#include "app/fontbutton.h"

#include <wx/cmndata.h>
#include <wx/fontdlg.h>
#include <wx/gdicmn.h>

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
    font = wxTheFontList->FindOrCreateFont(
        picked.GetPointSize(), picked.GetFamily(), picked.GetStyle(), picked.GetWeight(),
        picked.GetUnderlined(), picked.GetFaceName(), wxFONTENCODING_DEFAULT);
    textColour = chosen.GetColour();
    return true;
}
