/*
 * Nests a white panel in a coloured one, puts a strip with one label on top, and switches that
 * label between a name and a note. Each look sets font, colour and text together and ends in
 * relayout, so either may follow the other. The windows belong to their wxWidgets parents; this
 * object only points at them.
 */
#include "dialogs/dialogbanner.h"

#include "widgets/nofocuspanel.h"

DialogBanner::DialogBanner(wxWindow* parent, const wxString& placeholder, int width)
{
    // The banner shows texts only: none of its panels is a focus stop.
    outer_ = new NoFocusPanel(parent, wxID_ANY);
    outer_->SetBackgroundColour(wxColour(127, 157, 185));
    auto* frame = new wxBoxSizer(wxVERTICAL);
    outer_->SetSizer(frame);

    body_ = new NoFocusPanel(outer_, wxID_ANY, wxDefaultPosition, wxSize(width, wxDefaultCoord));
    body_->SetBackgroundColour(*wxWHITE);
    // The margin of 1 leaves the outer panel's colour showing on all sides, which is the frame.
    frame->Add(body_, 1, wxGROW | wxALL, 1);
    rows_ = new wxBoxSizer(wxVERTICAL);
    body_->SetSizer(rows_);

    auto* strip = new NoFocusPanel(body_, wxID_ANY);
    strip->SetBackgroundColour(wxColour(233, 244, 255));
    auto* stripSizer = new wxBoxSizer(wxHORIZONTAL);
    strip->SetSizer(stripSizer);
    // The banner keeps its width: a longer name ends in an ellipsis where
    // it is cut.
    name_ = new wxStaticText(strip, wxID_ANY, placeholder, wxDefaultPosition, wxDefaultSize,
                             wxST_ELLIPSIZE_END);
    nameFont_ = font(11, true);
    name_->SetFont(nameFont_);
    name_->SetForegroundColour(wxColour(0, 70, 213));
    name_->SetBackgroundColour(wxColour(233, 244, 255));
    stripSizer->Add(name_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    rows_->Add(strip, 0, wxGROW);
}

wxFont DialogBanner::font(int points, bool bold)
{
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                  bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false, "Verdana");
}

void DialogBanner::setName(const wxString& name)
{
    // A note shown before has left the label italic and light blue, so both are set back.
    name_->SetFont(nameFont_);
    name_->SetForegroundColour(wxColour(0, 70, 213));
    wxString shown = name;
    // Doubled, "R&D" becomes "R&&D", which the label draws as "R&D".
    shown.Replace("&", "&&");
    name_->SetLabel(shown);
    relayout();
}

void DialogBanner::setNameOrNote(const wxString& name, const wxString& note)
{
    if (!name.empty()) {
        setName(name);
        return;
    }
    // Italic() returns a changed copy, so nameFont_ stays upright for the next setName.
    name_->SetFont(nameFont_.Italic());
    name_->SetForegroundColour(wxColour(150, 220, 255));
    name_->SetLabel(note);
    relayout();
}

void DialogBanner::relayout()
{
    // Goes from the strip outwards, within the outer panel's present size; the dialog's own sizer
    // is not run.
    name_->GetParent()->Layout();
    body_->Layout();
    outer_->Layout();
}
