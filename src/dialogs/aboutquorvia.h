// The About dialog: the product picture and the program's version.
#pragma once

#include <wx/dialog.h>

class wxStaticBitmap;
class wxStaticText;

class AboutQuorvia : public wxDialog {
public:
    enum : int { ID_NOTEBOOK = 10001, ID_ABOUT_PAGE = 10004 };

    AboutQuorvia();
    AboutQuorvia(wxWindow* parent, wxWindowID id = 10000,
                 const wxString& caption = _("About Quorvia"),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);

    wxStaticBitmap* picture() const { return picture_; }
    wxStaticText* versionLabel() const { return version_; }

private:
    void createControls();

    wxStaticBitmap* picture_ = nullptr;
    wxStaticText* version_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(AboutQuorvia);
    wxDECLARE_EVENT_TABLE();
};

// The main frame's About command: the dialog as a child of `parent`, shown
// modally.
void showAboutQuorvia(wxWindow* parent);
