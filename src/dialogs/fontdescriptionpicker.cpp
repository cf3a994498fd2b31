/*
 * Keeps a font description and shows it as the button's own label and typeface. A click runs the
 * font dialog on the held font; OK passes the result through choose, which updates the button and
 * then sends the event, while setFontDescription alone stays silent.
 */
#include "dialogs/fontdescriptionpicker.h"

#include <wx/fontdlg.h>
#include <wx/fontpicker.h>

FontDescriptionPicker::FontDescriptionPicker(wxWindow* parent, wxWindowID id,
                                             const FontDescription& font, const wxPoint& pos,
                                             const wxSize& size)
    : wxButton(parent, id, wxEmptyString, pos, size)
{
    setFontDescription(font);
    Bind(wxEVT_BUTTON, &FontDescriptionPicker::onClick, this);
}

wxString FontDescriptionPicker::describe(const FontDescription& font)
{
    wxString text = font.face.empty() ? wxString(_("Default")) : font.face;
    text << " " << font.points;
    if (font.weight == FontWeight::Bold)
        text << " " << _("Bold");
    else if (font.weight == FontWeight::Light)
        text << " " << _("Light");
    // Any style but Normal reads as Italic.
    if (font.style != FontStyle::Normal)
        text << " " << _("Italic");
    if (font.underline)
        text << " " << _("Underlined");
    return text;
}

void FontDescriptionPicker::setFontDescription(const FontDescription& font)
{
    font_ = font;
    SetFont(makeWxFont(font));
    SetLabel(describe(font));
    // Font and label change the wanted size, so the cached one is dropped before the parent lays
    // out.
    InvalidateBestSize();
    if (GetParent())
        GetParent()->Layout();
}

void FontDescriptionPicker::choose(const FontDescription& font)
{
    setFontDescription(font);
    // Sent after font_ is set, so a handler can already read the new description.
    wxFontPickerEvent event(this, GetId(), makeWxFont(font));
    ProcessWindowEvent(event);
}

void FontDescriptionPicker::onClick(wxCommandEvent&)
{
    wxFontData data;
    data.SetInitialFont(makeWxFont(font_));
    data.EnableEffects(false);
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() == wxID_OK)
        choose(describeFont(dialog.GetFontData().GetChosenFont()));
}
