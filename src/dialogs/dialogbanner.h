// The banner the export dialog and the MPX and MS Project XML import dialog
// share: a frame of colour round a white panel, whose top strip shows the
// project's name in large blue letters; the dialogs add their own rows
// under the strip.
#pragma once

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

class DialogBanner {
public:
    // `placeholder` stands in the strip until setName.
    DialogBanner(wxWindow* parent, const wxString& placeholder, int width = wxDefaultCoord);

    // The framed banner, for the dialog's sizer.
    wxPanel* panel() const { return outer_; }
    // The white panel under the strip and the column its rows go into.
    wxPanel* body() const { return body_; }
    wxBoxSizer* rows() const { return rows_; }
    wxStaticText* nameLabel() const { return name_; }

    // Shows the text as it is ("&" shows as itself).
    void setName(const wxString& name);
    // An empty name shows `note` in italics, in a light blue.
    void setNameOrNote(const wxString& name, const wxString& note);
    // Lays the banner out again after its texts changed.
    void relayout();

    // Verdana at the size, bold or not.
    static wxFont font(int points, bool bold);

private:
    wxPanel* outer_ = nullptr;
    wxPanel* body_ = nullptr;
    wxBoxSizer* rows_ = nullptr;
    wxStaticText* name_ = nullptr;
    wxFont nameFont_;
};
