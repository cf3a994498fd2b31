/*
 * Builds and shows a modal dialog with a picture on a notebook page and a version line beside a
 * Close button. Create() makes the window and its empty controls; the constructor with arguments
 * calls it and then fills in the picture and the version text. The default constructor creates no
 * window, so Create() has to follow it.
 */
#include "dialogs/aboutquorvia.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/embeddedgraphics.h"
#include "platform/version.h"

wxIMPLEMENT_DYNAMIC_CLASS(AboutQuorvia, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(AboutQuorvia, wxDialog)
wxEND_EVENT_TABLE()
    // clang-format on

    AboutQuorvia::AboutQuorvia() = default;

AboutQuorvia::AboutQuorvia(wxWindow* parent, wxWindowID id, const wxString& caption,
                           const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
    picture_->SetBitmap(EmbeddedGraphics::getBitmap("about_png"));
    version_->SetLabel(qrv::versionText());
    // Fitted a second time, because the version label was still empty when Create() measured the
    // layout.
    GetSizer()->SetSizeHints(this);
}

bool AboutQuorvia::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                          const wxPoint& pos, const wxSize& size, long style)
{
    // Keeps command events of the dialog's controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void AboutQuorvia::createControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto* notebook = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxBK_TOP);
    auto* page = new wxPanel(notebook, ID_ABOUT_PAGE, wxDefaultPosition, wxDefaultSize,
                             wxNO_BORDER | wxTAB_TRAVERSAL);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(pageSizer);
    // The null bitmap is a placeholder; the explicit 300 by 425 size with wxFIXED_MINSIZE reserves
    // the room before the picture is set.
    picture_ =
        new wxStaticBitmap(page, wxID_STATIC, wxNullBitmap, wxDefaultPosition, wxSize(300, 425), 0);
    pageSizer->Add(picture_, 0, wxALIGN_CENTER_HORIZONTAL | wxALL | wxFIXED_MINSIZE, 0);
    notebook->AddPage(page, _("About"));
    sizer->Add(notebook, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(bottom, 0, wxEXPAND | wxALL, 5);
    // Two columns, no gaps: the caption on the left and the version text on the right.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Version:")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    version_ = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    grid->Add(version_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bottom->Add(grid, 0, wxALIGN_CENTER_VERTICAL, 0);
    // Takes up the spare width, which pushes the Close button to the right edge.
    bottom->AddStretchSpacer(1);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // wxID_OK lets wxDialog's own handling end the modal loop, so the event table needs no entry.
    buttons->Add(new wxButton(this, wxID_OK, _("Close")), 0, wxALL, 0);
    bottom->Add(buttons, 0, wxALIGN_CENTER_VERTICAL, 0);
}

void showAboutQuorvia(wxWindow* parent)
{
    AboutQuorvia dialog(parent, 10000, _("About Quorvia"), wxDefaultPosition, wxSize(400, 300),
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    dialog.ShowModal();
}
