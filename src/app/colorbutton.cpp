/*
 * Keeps a button's picture in step with its colour and size. Both constructors go through create,
 * which makes the native window and then paints; setColour repaints in the same way. Painting
 * first asks fitSwatch for the size, which may resize the button itself. chooseColour also updates
 * the custom colours that the buttons share.
 */
#include "app/colorbutton.h"

#include <wx/dcmemory.h>

ColorButton::ColorButton(wxWindow* parent, wxWindowID id, const wxBitmap&, const wxPoint& pos,
                         const wxSize& size, long style, const wxValidator& validator,
                         const wxString& name)
{
    // The bitmap argument is ignored and the colour stays at the member's white default.
    create(parent, id, pos, size, style, validator, name);
}

ColorButton::ColorButton(wxWindow* parent, wxWindowID id, const wxColour& colour,
                         const wxPoint& pos, const wxSize& size, long style,
                         const wxValidator& validator, const wxString& name)
    : colour_(colour)
{
    create(parent, id, pos, size, style, validator, name);
}

void ColorButton::create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style, const wxValidator& validator, const wxString& name)
{
    // The base needs some picture; the swatch takes its place at once.
    swatch_ = wxBitmap(5, 5);
    // Two-step creation: the window must exist before paintSwatch, which reads its size and sets
    // its label.
    wxBitmapButton::Create(parent, id, swatch_, pos, size, style, validator, name);
#ifdef __WXGTK3__
    // The desktop's padding round a button's picture is wider than the
    // margin the swatch keeps: it would show cut. The frame and its
    // highlight stay.
    GTKApplyCssStyle("* { padding: 1px; min-width: 0; min-height: 0; }");
#endif
    paintSwatch();
}

wxColourData& ColorButton::sharedColourData()
{
    static wxColourData data;
    return data;
}

void ColorButton::pushCustomColour(wxColourData& data, const wxColour& colour)
{
    // Runs from the end so that each slot is copied before it is overwritten: 14 goes to 15, then
    // 13 to 14, down to 0 to 1. Duplicates are not looked for, so a colour chosen twice takes two
    // slots.
    for (int n = 14; n >= 0; --n)
        data.SetCustomColour(n + 1, data.GetCustomColour(n));
    data.SetCustomColour(0, colour);
}

void ColorButton::setColour(const wxColour& colour)
{
    colour_ = colour;
    paintSwatch();
}

wxSize ColorButton::fitSwatch()
{
    const wxSize button = GetSize();
    // A 30 by 20 button gets a 22 by 12 swatch, which already fits. A side of 10 gets 5, so that
    // side grows to 5 + 2 * 4 = 13.
    const wxSize swatch(button.GetWidth() < kMinSize ? 5 : button.GetWidth() - 2 * kMargin,
                        button.GetHeight() < kMinSize ? 5 : button.GetHeight() - 2 * kMargin);
    const wxSize fitting(swatch.GetWidth() + 2 * kMargin, swatch.GetHeight() + 2 * kMargin);
    if (button != fitting) {
        SetSize(fitting);
        SetMinSize(fitting);
    }
    return swatch;
}

void ColorButton::paintSwatch()
{
    const wxSize size = fitSwatch();
    if (!swatch_.IsOk() || swatch_.GetSize() != size)
        swatch_ = wxBitmap(size);
    {
        wxMemoryDC dc(swatch_);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        if (showSwatch_) {
            dc.SetPen(wxPen(border_, 1, wxPENSTYLE_SOLID));
            dc.SetBrush(wxBrush(colour_, wxBRUSHSTYLE_SOLID));
            // The desktop's buttons are themed here: the rounded form.
            dc.DrawRoundedRectangle(0, 0, size.GetWidth(), size.GetHeight(), 2.0);
            dc.SetPen(wxNullPen);
            dc.SetBrush(wxNullBrush);
        }
        // The bitmap must be released from the drawing context before the button takes it as its
        // label.
        dc.SelectObject(wxNullBitmap);
    }
    SetBitmapLabel(swatch_);
}

bool ColorButton::chooseColour()
{
    wxColourData& shared = sharedColourData();
    shared.SetColour(colour_);
    // The dialog works on a copy, so custom colours edited in it do not reach the shared list;
    // only the colour chosen with OK is added.
    wxColourData data = shared;
    wxColourDialog dialog(this, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    setColour(dialog.GetColourData().GetColour());
    pushCustomColour(shared, colour_);
    Refresh();
    return true;
}
